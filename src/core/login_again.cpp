/*
 * Lets another operator log in while the program runs. Its show refills the staff-number list and
 * blanks both boxes. The confirm button checks the number and password with the shared login
 * helpers and lets every open form settle the leaving operator's work. It then sets the new
 * operator's globals, restarts every form and reruns the main window's show before closing.
 */
#include "core/login_again.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>

#include "base/forms.h"
#include "base/dispatch.h"
#include "base/globals.h"
#include "db/database.h"
#include "core/login.h"
#include "core/menu.h"
#include "base/password.h"
#include "base/messages.h"
#include "ui/widgets.h"

REGISTER_FORM(Tlogin_again_w, login_again_w)

MENU_SHOWS("重新登录", login_again_w);

Tlogin_again_w::Tlogin_again_w() : ui::Form(QStringLiteral("login_again_w"), QStringLiteral("重新登录"))
{
    setWindowFlags(Qt::Tool | Qt::WindowCloseButtonHint);
    auto* grid = new QGridLayout(this);
    label66 = new ui::ClickLabel(QStringLiteral("帐号"), QStringLiteral("label66"), this);
    Edit1 = ui::comboBox(QStringLiteral("Edit1"), this);
    Edit2 = ui::lineEdit(QStringLiteral("Edit2"), this);
    ui::maskAsPassword(Edit2);
    speedButton1 = ui::button(QStringLiteral("确定(&O)"), QStringLiteral("speedButton1"), this);
    speedButton2 = ui::button(QStringLiteral("退出(&C)"), QStringLiteral("speedButton2"), this);
    grid->addWidget(label66, 0, 0);
    grid->addWidget(Edit1, 0, 1, 1, 2);
    grid->addWidget(ui::label(QStringLiteral("密码"), this), 1, 0);
    grid->addWidget(Edit2, 1, 1, 1, 2);
    grid->addWidget(speedButton1, 2, 1);
    grid->addWidget(speedButton2, 2, 2);
    connect(label66, &ui::ClickLabel::clicked, this, [this] { label66Click(); });
    // Unlike the login form, the number box has no Enter handler here; only Enter in the password
    // box submits.
    ui::onEnter(Edit2, [this] { speedButton1Click(); });
    ui::onClick(speedButton1, [this] { speedButton1Click(); });
    ui::onClick(speedButton2, [this] { speedButton2Click(); });
    resize(280, 130);
}

void Tlogin_again_w::FormShow()
{
    label66Click();
    // The refill keeps the typed text, so the boxes are emptied after it.
    Edit1->setEditText(QString());
    Edit2->clear();
    Edit1->lineEdit()->selectAll();
    Edit1->setFocus();
}

void Tlogin_again_w::label66Click()
{
    const QStringList numbers = login::operatorNumbers();
    const QString typed = Edit1->currentText();
    Edit1->clear();
    Edit1->addItems(numbers);
    Edit1->setEditText(typed);
}

void Tlogin_again_w::speedButton1Click()
{
    const QString typed = Edit1->currentText().trimmed();
    // An empty number gets its own message before the shared check, which would otherwise refuse
    // it as an invalid number.
    if (typed.isEmpty()) {
        ui::messages().error(QStringLiteral("帐号不能为空值。"));
        Edit1->lineEdit()->selectAll();
        Edit1->setFocus();
        return;
    }
    if (!login::checkOperator(Edit1, Edit2, ADOQuery1))
        return;
    // What the screens hold is the leaving operator's: his typed work is asked about while he is
    // still the one logged in (a refused save keeps him, the work as typed), and then every screen
    // starts as the new operator's login finds it.
    if (!ui::leaveEveryForm())
        return;
    login::setOperatorGlobals(typed, ADOQuery1);
    ui::startEveryFormAfresh();
    Edit1->lineEdit()->selectAll();
    Edit1->setFocus();
    // The main window's show runs again, so it reflects the new operator.
    menu_w->FormShow();
    close();
}

void Tlogin_again_w::speedButton2Click() { close(); }
