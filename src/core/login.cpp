/*
 * Runs the program's login. Its show resets the chosen account set and database path, applies the
 * stored interface style and fills the staff-number list. The number and password go through the
 * login namespace helpers: these check the typed digits, fetch the operator row into ADOQuery1 and
 * verify the password. Only then are the operator globals set and the main menu shown modally. The
 * re-login dialog reuses the same helpers.
 */
#include "core/login.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHostInfo>
#include <QLineEdit>
#include <QRegularExpression>

#include "base/forms.h"
#include "base/globals.h"
#include "base/accountset.h"
#include "db/database.h"
#include "core/menu.h"
#include "base/password.h"
#include "base/paths.h"
#include "core/share.h"
#include "base/messages.h"
#include "ui/skin.h"
#include "ui/widgets.h"

REGISTER_FORM(Tlogin_w, login_w)

namespace login {

QStringList operatorNumbers()
{
    // This runs on share_w's shared query, so any result a caller held there is replaced by the
    // operator list.
    share_w->SQL(QStringLiteral("select * from ") + tab_login + QStringLiteral(" order by gonghao"));
    QStringList numbers;
    for (auto& q = share_w->ADOQuery1; !q.eof(); q.next())
        numbers << QString::number(q.field("gonghao").asInteger());
    return numbers;
}

bool parseStaffNumber(const QString& typed, qint64* number)
{
    // At most 18 digits are accepted after trimming, so toLongLong cannot overflow qint64. For
    // example, " 0999 " gives 999, while "", "-5" or "99a" fail.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,18}$"));
    const QString t = typed.trimmed();
    if (!digits.match(t).hasMatch())
        return false;
    *number = t.toLongLong();
    return true;
}

void setOperatorGlobals(const QString& typedNumber, const db::ResultSet& row)
{
    // The staff number is kept as typed (trimmed and upper-cased), not as read from the row, so
    // "0999" stays "0999".
    current_gonghao = typedNumber.trimmed().toUpper();
    current_juese = row.field("juese").trimmed();
    // No password is kept in the globals.
    current_pass.clear();
    current_quanxian = row.field("quanxian").trimmed();
    current_xingming = row.field("xingming").trimmed();
    current_bumen = row.field("bumen").trimmed();
}

bool confirmExit()
{
    if (!ui::messages().question(QStringLiteral("确定要退出系统吗？")))
        return false;
    try {
        QCoreApplication::exit(0);
    } catch (...) {
    }
    return true;
}

}  // namespace login

Tlogin_w::Tlogin_w() : ui::Form(QStringLiteral("login_w"), QStringLiteral("登录"))
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    auto* grid = new QGridLayout(this);
    auto* title = ui::label(QStringLiteral("商业进销存管理系统"), this, QStringLiteral("Label_title"));
    QFont tf = title->font();
    tf.setPointSize(tf.pointSize() + 6);
    tf.setBold(true);
    title->setFont(tf);
    auto* brand = ui::label(QStringLiteral("岚策"), this, QStringLiteral("Label_brand"));
    QFont bf = brand->font();
    bf.setPointSize(bf.pointSize() + 10);
    bf.setBold(true);
    brand->setFont(bf);
    brand->setStyleSheet(QStringLiteral("color:#1f6f69;"));
    // The brand spans rows 0 and 1 in column 0; the title and the hint sit beside it in columns 1
    // to 3.
    grid->addWidget(brand, 0, 0, 2, 1);
    grid->addWidget(title, 0, 1, 1, 3);
    grid->addWidget(ui::label(QStringLiteral("提示:超级用户帐号:999 密码:空"), this, QStringLiteral("Label_hint")), 1, 1, 1, 3);

    label12 = new ui::ClickLabel(QStringLiteral("用户帐号"), QStringLiteral("label12"), this);
    Edit1 = ui::comboBox(QStringLiteral("Edit1"), this);
    Edit2 = ui::lineEdit(QStringLiteral("Edit2"), this);
    ui::maskAsPassword(Edit2);
    grid->addWidget(label12, 2, 1);
    grid->addWidget(Edit1, 2, 2, 1, 2);
    grid->addWidget(ui::label(QStringLiteral("用户密码"), this), 3, 1);
    grid->addWidget(Edit2, 3, 2, 1, 2);

    speedButton1 = ui::button(QStringLiteral("确定(&O)"), QStringLiteral("speedButton1"), this);
    speedButton2 = ui::button(QStringLiteral("退出(&C)"), QStringLiteral("speedButton2"), this);
    grid->addWidget(speedButton1, 4, 2);
    grid->addWidget(speedButton2, 4, 3);

    connect(label12, &ui::ClickLabel::clicked, this, [this] { label12Click(); });
    // Enter in the number box only checks the number and moves to the password. Enter in the
    // password box runs the full login.
    ui::onEnter(Edit1, [this] { Edit1KeyPress(); });
    ui::onEnter(Edit2, [this] { SpeedButton1Click(); });
    ui::onClick(speedButton1, [this] { SpeedButton1Click(); });
    ui::onClick(speedButton2, [this] { SpeedButton2Click(); });
    resize(360, 200);
}

// The account suffix and chosen set are cleared and the database path is set before the first
// query, so the style read and the operator list both come from that file.
void Tlogin_w::FormShow()
{
    Edit1->setFocus();
    jxc_suffix.clear();
    sets::forgetChosenSet();
    db::setDatabasePath(databaseFile());
    share_w->SQL(QStringLiteral("select * from fenggeku"));
    ui::applyInterfaceStyle(share_w->ADOQuery1.field("fg_name").trimmed(), programDir());
    label12Click();
}

void Tlogin_w::label12Click()
{
    const QStringList numbers = login::operatorNumbers();
    const QString typed = Edit1->currentText();
    // clear() also empties the edit text, so the typed number is saved first and put back after
    // the refill.
    Edit1->clear();
    Edit1->addItems(numbers);
    Edit1->setEditText(typed);
}

namespace {

void refocus(QComboBox* box)
{
    // Selecting the whole entry lets the next keystroke replace the refused value.
    box->lineEdit()->selectAll();
    box->setFocus();
}

void refocus(QLineEdit* e)
{
    e->selectAll();
    e->setFocus();
}

}  // namespace

bool login::checkNumber(QComboBox* number, db::ResultSet& row)
{
    const QString typed = number->currentText().trimmed();
    qint64 n = 0;
    if (!parseStaffNumber(typed, &n)) {
        ui::messages().error(QStringLiteral("帐号无效,请重新输入。"));
        refocus(number);
        return false;
    }
    // A database that cannot be read ends in the standard error box with its cause.
    row = db::select(QStringLiteral("select * from ") + tab_login + QStringLiteral(" where gonghao=?"), {n});
    // The lookup uses the parsed number, so "0999" finds operator 999; the message repeats the
    // text as typed.
    if (row.isEmpty()) {
        ui::messages().error(QStringLiteral("帐号为") + typed + QStringLiteral("的记录不存在。"));
        refocus(number);
        return false;
    }
    return true;
}

bool login::checkOperator(QComboBox* number, QLineEdit* password, db::ResultSet& row)
{
    if (!checkNumber(number, row))
        return false;
    // The password is checked only after the number has found a row, and it is checked against
    // that row's pass field.
    if (!verifyPassword(password->text(), row.field("pass").asString())) {
        ui::messages().error(QStringLiteral("密码错,请重新输入。"));
        refocus(password);
        return false;
    }
    return true;
}

void Tlogin_w::Edit1KeyPress()
{
    if (login::checkNumber(Edit1, ADOQuery1))
        refocus(Edit2);
}

void Tlogin_w::SpeedButton1Click()
{
    const QString typed = Edit1->currentText().trimmed();
    if (!login::checkOperator(Edit1, Edit2, ADOQuery1))
        return;
    // ADOQuery1 still holds the row that the check fetched.
    login::setOperatorGlobals(typed, ADOQuery1);
    const QString host = QSysInfo::machineHostName();
    // An empty host name leaves computer_name as it was.
    if (!host.isEmpty())
        computer_name = host;
    refocus(Edit1);
    product_title = kProductTitle;
    menu_w->setProductTitle(product_title);
    ui::showModal(*menu_w);
    // Logged out (after a restore): the login form again, for the file as it is now.
    if (menu_w->loggedOut()) {
        // The password is cleared so that the next login must type it again.
        Edit2->clear();
        show();
    }
}

void Tlogin_w::SpeedButton2Click() { close(); }

// The result is confirmExit's, which is false when the question is answered No.
bool Tlogin_w::FormCloseQuery() { return login::confirmExit(); }
