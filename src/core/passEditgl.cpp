/*
 * Builds the password-change dialog and checks and stores the change. The constructor lays out
 * three masked fields for the old, new and repeated password. FormShow empties them each time the
 * form appears. Button1Click reads the stored hash for the logged-in staff number, verifies the
 * old password, compares the two new entries and writes a fresh hash. It stops with a message at
 * the first failure.
 */
#include "core/passEditgl.h"

#include <QGridLayout>
#include <QLineEdit>

#include "base/forms.h"
#include "core/caozuoyuangl.h"
#include "base/dispatch.h"
#include "base/globals.h"
#include "base/password.h"
#include "db/database.h"
#include "base/messages.h"
#include "ui/widgets.h"

REGISTER_FORM(TpassEditgl_w, passEditgl_w)

MENU_SHOWS("密码修改", passEditgl_w);

TpassEditgl_w::TpassEditgl_w() : ui::Form(QStringLiteral("passEditgl_w"), QStringLiteral("修改密码"))
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    auto* grid = new QGridLayout(this);
    auto masked = [this](const QString& name) {
        QLineEdit* e = ui::lineEdit(name, this);
        ui::maskAsPassword(e);
        return e;
    };
    Edit2 = masked(QStringLiteral("Edit2"));
    Edit1 = masked(QStringLiteral("Edit1"));
    Edit4 = masked(QStringLiteral("Edit4"));
    grid->addWidget(ui::label(QStringLiteral("旧密码"), this), 0, 0);
    grid->addWidget(Edit2, 0, 1, 1, 2);
    grid->addWidget(ui::label(QStringLiteral("新密码"), this), 1, 0);
    grid->addWidget(Edit1, 1, 1, 1, 2);
    grid->addWidget(ui::label(QStringLiteral("再输新密码"), this), 2, 0);
    grid->addWidget(Edit4, 2, 1, 1, 2);
    Button1 = ui::button(QStringLiteral("确定(&O)"), QStringLiteral("Button1"), this);
    Button2 = ui::button(QStringLiteral("退出(&C)"), QStringLiteral("Button2"), this);
    grid->addWidget(Button1, 3, 1);
    grid->addWidget(Button2, 3, 2);
    // Enter moves from old to new to repeat, and Enter in the repeat field confirms just as the
    // button does.
    ui::onEnter(Edit2, [this] { Edit1->setFocus(); });
    ui::onEnter(Edit1, [this] { Edit4->setFocus(); });
    ui::onEnter(Edit4, [this] { Button1Click(); });
    ui::onClick(Button1, [this] { Button1Click(); });
    ui::onClick(Button2, [this] { close(); });
    resize(300, 150);
}

void TpassEditgl_w::FormShow()
{
    Edit2->clear();
    Edit1->clear();
    Edit4->clear();
    Edit2->setFocus();
}

void TpassEditgl_w::Button1Click()
{
    // The table name passes through checkIdentifier before it is spliced into the statement text;
    // the staff number goes in as a bound parameter.
    const QString login = db::checkIdentifier(tab_login);
    const qint64 number = operators::loggedInNumber();
    const db::ResultSet row =
        db::select(QStringLiteral("select pass from ") + login + QStringLiteral(" where gonghao=?"), {number});
    // A staff number with no stored row is treated like a wrong old password.
    if (row.isEmpty() || !verifyPassword(Edit2->text(), row.field("pass").asString())) {
        ui::messages().error(QStringLiteral("旧密码不正确,请核实。"));
        return;
    }
    // Both new entries go through normalizePassword before they are compared, so entries that
    // normalize alike count as equal.
    if (normalizePassword(Edit1->text()) != normalizePassword(Edit4->text())) {
        ui::messages().error(QStringLiteral("新密码不一致,请核实。"));
        return;
    }
    const int changed = db::exec(QStringLiteral("update ") + login + QStringLiteral(" set pass=? where gonghao=?"),
                                 {hashPassword(Edit1->text()), number});
    // Zero changed rows means nothing was updated, and the dialog stays open.
    if (changed == 0) {
        ui::messages().error(QStringLiteral("密码未修改。"));
        return;
    }
    ui::messages().info(QStringLiteral("密码已修改。"));
    close();
}
