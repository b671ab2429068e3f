/*
 * Qt Test cases drive the permission-setting dialog and the password-change dialog through their
 * widgets, then read the login tables to check what was stored. Each test class builds a new
 * Fixture in init and drops it in cleanup, so each test function starts from the Fixture's
 * database plus the operators init inserts. The helpers in the anonymous namespace insert
 * operators, read back the rights string and the per-grant rows, choose an operator or grant a
 * line in the permission dialog, and log in again through the re-login dialog. The tests act on
 * global dialog pointers and current_* login globals, so FormShow must run before the widgets are
 * driven.
 */
#include <QtTest>

#include "support/testmain.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

#include "base/globals.h"
#include "core/login.h"
#include "core/login_again.h"
#include "core/menu.h"
#include "core/passEditgl.h"
#include "base/password.h"
#include "base/permissions.h"
#include "core/quanxianset.h"
#include "db/database.h"
#include "support/fixture.h"

using namespace testing;

namespace {

// Inserts an operator with role 业务员, an empty department and the given rights string. Only
// hashPassword's result is stored, so tests check passwords through verifyPassword and never by
// text.
void addOperator(qint64 number, const QString& name, const QString& password, const QString& rights)
{
    db::exec("insert into login(gonghao,xingming,pass,juese,bumen,quanxian) values(?,?,?,?,?,?)",
             {number, name, hashPassword(password), QStringLiteral("业务员"), QString(), rights});
}

// Reads the concatenated rights string from login.quanxian; two grants give one joined string such
// as "商品毛利业务提成".
QString rightsOf(qint64 number)
{
    return db::select("select quanxian from login where gonghao=?", {number}).field("quanxian").asString();
}

// Per-grant names ordered by ID, which lets tests see that rows follow master-list positions and
// not the order the grants were added in.
QStringList rowsOf(qint64 number)
{
    QStringList names;
    const db::ResultSet r = db::select("select quanxiansm from login_quanxian where gonghao=? order by ID", {number});
    for (const auto& row : r.rows())
        names << row.value(0).toString();
    return names;
}

// Chooses an operator in the dialog by his position in the list.
void choose(int index)
{
    quanxianset_w->ComboBox1->setCurrentIndex(index);
    // setCurrentIndex emits only currentIndexChanged, not activated, so the signal is raised by
    // hand to run the dialog's slot that loads the chosen operator.
    Q_EMIT quanxianset_w->ComboBox1->activated(index);
}

void grant(const QString& line)
{
    const auto found = quanxianset_w->ListBox1->findItems(line, Qt::MatchExactly);
    // QVERIFY returns from this helper only: the test is marked failed, but the caller's next
    // steps still run.
    QVERIFY(!found.isEmpty());
    quanxianset_w->ListBox1->setCurrentItem(found[0]);
    // SpeedButton1 moves the current ListBox1 line into the granted list, subject to the rules
    // grantRules checks.
    QTest::mouseClick(quanxianset_w->SpeedButton1, Qt::LeftButton);
}

// Logs in again through the re-login dialog (the main window's show runs again).
bool relogin(const QString& number, const QString& password)
{
    login_again_w->FormShow();
    login_again_w->Edit1->setEditText(number);
    login_again_w->Edit2->setText(password);
    login_again_w->speedButton1Click();
    // The dialog returns nothing, so success is judged by the global current_gonghao matching the
    // typed number.
    return current_gonghao == number;
}

// Looks only at the first menu item with this caption, so the caption must name an existing item.
bool itemEnabled(const QString& caption) { return menu_w->items(caption).value(0)->isEnabled(); }

}  // namespace

class TestPermissions : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup() { fx.reset(); }

    void showListsOperatorsAndGrants();
    void catalogueGivesListAndAdministratorRights();
    void grantRules();
    void saveEverythingThenNothing();
    void onlyAdministratorSaves();
    void saveIsOneTransaction();
    void reloginSeesNewGating();

private:
    // Owns the Fixture for one test function; cleanup resets it so no state reaches the next test.
    std::unique_ptr<Fixture> fx;
};

void TestPermissions::init()
{
    fx = std::make_unique<Fixture>();
    addOperator(7, QStringLiteral("张三"), QStringLiteral("pw"), QStringLiteral("采购收货"));
    // Operators 7 and 8 share a name so the tests can show that grants are keyed by number, not by
    // name.
    addOperator(8, QStringLiteral("张三"), QString(), QString());  // the same name, another person
    db::exec("insert into login_quanxian(gonghao,quanxiansm,ID) values(7,'采购收货',28)");
    // FormShow fills the combo and the lists, so it runs after the operators are inserted.
    quanxianset_w->FormShow();
}

void TestPermissions::showListsOperatorsAndGrants()
{
    QCOMPARE(quanxianset_w->ListBox1->count(), 108);
    // The administrator plus operators 7 and 8; index 0 is the administrator, shown first.
    QCOMPARE(quanxianset_w->ComboBox1->count(), 3);
    QCOMPARE(quanxianset_w->ComboBox1->currentText(), QStringLiteral("系统管理员"));
    QCOMPARE(quanxianset_w->ListBox2->count(), 98);
    QCOMPARE(quanxianset_w->ListBox2->item(0)->text(), QStringLiteral("=====系统管理====="));
    // Two operators of one name: each keeps his own grants.
    choose(1);
    QCOMPARE(quanxianset_w->chosenNumber(), 7);
    QCOMPARE(quanxianset_w->Label3->text(), QStringLiteral("7"));
    QCOMPARE(quanxianset_w->ListBox2->count(), 1);
    choose(2);
    QCOMPARE(quanxianset_w->chosenNumber(), 8);
    QCOMPARE(quanxianset_w->ListBox2->count(), 0);
}

void TestPermissions::catalogueGivesListAndAdministratorRights()
{
    const QStringList& master = permissionMasterList();
    QCOMPARE(master.size(), 108);
    const QList<QPair<int, QString>> lines = {{0, ""},           {1, "    =====系统管理====="}, {2, "操作员管理"},
                                              {13, "重新登录"},  {14, ""},  {38, "    =====仓库管理====="},
                                              {39, "库存调拨"},  {66, "合同收款情况"}, {73, "商品毛利"},
                                              {80, "收入费用报表"}, {83, "系统分析报表"},
                                              {84, ""}, {85, "    =====账务处理====="}, {86, "选择账套"},
                                              {107, "固定资产"}};
    for (const auto& [at, line] : lines)
        QCOMPARE(master[at], line);
    QCOMPARE(master.count("采购退货"), 1);  // listed once though two menus hold it
    // Every gating keyword can be granted.
    std::function<void(const std::vector<permissions::Item>&)> walk = [&](const auto& items) {
        for (const permissions::Item& i : items) {
            if (!i.gatingKeyword().isEmpty())
                QVERIFY2(master.contains(i.gatingKeyword()), qPrintable(i.caption));
            walk(i.items);
        }
    };
    for (const permissions::Menu& m : permissions::catalogue())
        walk(m.items);
    // A keyword may differ from its caption (商品入库 is gated by 采购收货), and ungated captions give an
    // empty optional.
    QCOMPARE(permissions::keywordOf("商品入库").value_or("-"), QStringLiteral("采购收货"));
    QCOMPARE(permissions::keywordOf("费用收入报表").value_or("-"), QStringLiteral("收入费用报表"));
    QVERIFY(!permissions::keywordOf("操作员管理"));
    QVERIFY(!permissions::keywordOf("采购订单明细表"));

    // The initial database holds the built-in administrator's rights as the catalogue gives them.
    QCOMPARE(rightsOf(999), fullPermissionString());
    auto stored = [](const QString& sql) {
        std::vector<std::pair<QString, int>> rows;
        const db::ResultSet rs = db::select(sql);
        for (const auto& r : rs.rows())
            rows.emplace_back(r.value(0).toString(), r.value(1).toInt());
        return rows;
    };
    // Both the administrator's rows and the login_quanxianlistku table must match the catalogue's
    // rows pair by pair, names and IDs.
    QVERIFY(stored("select quanxiansm, ID from login_quanxian where gonghao=999 order by ID") == fullPermissionRows());
    QVERIFY(stored("select qx_name, id from login_quanxianlistku order by id") == fullPermissionRows());
}

void TestPermissions::grantRules()
{
    choose(2);
    grant(QStringLiteral("业务提成明细"));
    // Refused because "业务提成" occurs inside the already granted "业务提成明细".
    grant(QStringLiteral("业务提成"));       // occurs in what is granted
    grant(QStringLiteral("业务提成明细"));   // already there
    grant(QStringLiteral("商品毛利"));
    // Blank master lines cannot be granted.
    quanxianset_w->ListBox1->setCurrentRow(0);  // a blank line
    QTest::mouseClick(quanxianset_w->SpeedButton1, Qt::LeftButton);
    QCOMPARE(quanxianset_w->grantedLines(), QStringList({"业务提成明细", "商品毛利"}));
    // "<" removes the chosen grant; then "业务提成" may come in.
    quanxianset_w->ListBox2->setCurrentRow(0);
    QTest::mouseClick(quanxianset_w->SpeedButton2, Qt::LeftButton);
    // Once "业务提成明细" is gone the substring rule no longer blocks it, and it is appended at the end.
    grant(QStringLiteral("业务提成"));
    QCOMPARE(quanxianset_w->grantedLines(), QStringList({"商品毛利", "业务提成"}));
    // Saved, and shown again in master-list order.
    QTest::mouseClick(quanxianset_w->Button1, Qt::LeftButton);
    QCOMPARE(fx->messages.texts(), QStringList({"权限已设置。"}));
    QCOMPARE(fx->messages.messages[0].icon, ui::Icon::Information);
    // The string keeps the order the lines had when saved, but the list is then reloaded in
    // master-list order and the rows follow that order too.
    QCOMPARE(rightsOf(8), QStringLiteral("商品毛利业务提成"));
    QCOMPARE(quanxianset_w->grantedLines(), QStringList({"业务提成", "商品毛利"}));
    QCOMPARE(rowsOf(8), QStringList({"业务提成", "商品毛利"}));
    QCOMPARE(rowsOf(7), QStringList({"采购收货"}));  // the namesake keeps his
}

void TestPermissions::saveEverythingThenNothing()
{
    choose(1);
    // SpeedButton3 grants all 108 master lines, blanks included.
    QTest::mouseClick(quanxianset_w->SpeedButton3, Qt::LeftButton);
    QCOMPARE(quanxianset_w->ListBox2->count(), 108);
    QTest::mouseClick(quanxianset_w->Button1, Qt::LeftButton);
    const QString all = rightsOf(7);
    QCOMPARE(all, permissionStringOf(permissionMasterList()));
    // The rights string is every master line joined, so heading blanks survive there, while the
    // rows below hold trimmed headings.
    QVERIFY(all.startsWith(QStringLiteral("    =====系统管理=====操作员管理")));  // headings keep their blanks
    const QStringList rows = rowsOf(7);
    QCOMPARE(rows.size(), 98);  // the ten blank lines are left out
    QVERIFY(!rows.contains(QString()));
    QCOMPARE(rows.first(), QStringLiteral("=====系统管理====="));
    // A row's ID is the line's master-list index: "系统分析报表" is master[83].
    QCOMPARE(db::scalar("select ID from login_quanxian where gonghao=7 and quanxiansm='系统分析报表'").toInt(), 83);
    // Saving rewrites the catalogue table, which still holds 98 rows, with IDs keyed the same way.
    QCOMPARE(db::scalar("select count(*) from login_quanxianlistku").toInt(), 98);
    QCOMPARE(db::scalar("select id from login_quanxianlistku where qx_name='计量单位'").toInt(), 16);

    // SpeedButton4 clears the granted list, and saving an empty list leaves an empty string and no
    // rows, while 999's rows stay.
    QTest::mouseClick(quanxianset_w->SpeedButton4, Qt::LeftButton);
    QCOMPARE(quanxianset_w->ListBox2->count(), 0);
    QTest::mouseClick(quanxianset_w->Button1, Qt::LeftButton);
    QCOMPARE(rightsOf(7), QString());
    QVERIFY(rowsOf(7).isEmpty());
    QCOMPARE(rowsOf(999).size(), 98);
}

void TestPermissions::onlyAdministratorSaves()
{
    // Operator 7 is logged in, not the administrator, so Button1 must refuse and leave both the
    // string and the rows unchanged.
    fx->loginAs(7);
    choose(1);
    QTest::mouseClick(quanxianset_w->SpeedButton4, Qt::LeftButton);
    QTest::mouseClick(quanxianset_w->Button1, Qt::LeftButton);
    QCOMPARE(fx->messages.texts(), QStringList({"不能设置权限。"}));
    QCOMPARE(fx->messages.messages[0].icon, ui::Icon::Error);
    QCOMPARE(rightsOf(7), QStringLiteral("采购收货"));
    QCOMPARE(rowsOf(7), QStringList({"采购收货"}));
}

void TestPermissions::saveIsOneTransaction()
{
    // A failure while the rows are written leaves the string and the rows as they were.
    db::exec("create trigger refuse before insert on login_quanxian when new.quanxiansm='商品毛利' "
             "begin select raise(abort, 'refused'); end");
    choose(1);
    grant(QStringLiteral("计量单位"));
    grant(QStringLiteral("商品毛利"));
    // The trigger's English goes to standard error; the box says in Chinese that nothing was saved.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("refused"));
    QTest::mouseClick(quanxianset_w->Button1, Qt::LeftButton);
    QCOMPARE(fx->messages.texts(), QStringList({"数据不符合要求,没有保存。"}));
    QCOMPARE(fx->messages.messages[0].icon, ui::Icon::Error);
    // Both the string and the rows are unchanged, so the string update and the row writes are one
    // transaction.
    QCOMPARE(rightsOf(7), QStringLiteral("采购收货"));
    QCOMPARE(rowsOf(7), QStringList({"采购收货"}));
}

void TestPermissions::reloginSeesNewGating()
{
    QVERIFY(relogin("7", "pw"));
    QVERIFY(!itemEnabled(QStringLiteral("计量单位")));
    QVERIFY(itemEnabled(QStringLiteral("采购收货")));
    // The built-in administrator 999 logs in with an empty password.
    QVERIFY(relogin("999", ""));
    // Shown again so the dialog reloads operators and grants after the re-login.
    quanxianset_w->FormShow();
    choose(1);
    QTest::mouseClick(quanxianset_w->SpeedButton4, Qt::LeftButton);
    grant(QStringLiteral("计量单位"));
    grant(QStringLiteral("部门信息"));
    QTest::mouseClick(quanxianset_w->Button1, Qt::LeftButton);
    // The password was set as "pw" and "PW" is accepted, so login compares passwords without
    // regard to case.
    QVERIFY(relogin("7", "PW"));
    QCOMPARE(current_quanxian, QStringLiteral("计量单位部门信息"));
    QVERIFY(itemEnabled(QStringLiteral("计量单位")));
    QVERIFY(itemEnabled(QStringLiteral("部门信息")));
    QVERIFY(!itemEnabled(QStringLiteral("仓库设置")));
    QVERIFY(!itemEnabled(QStringLiteral("采购收货")));
    // Without the 权限设置 grant, operator 7 cannot reach the permission dialog.
    QVERIFY(!itemEnabled(QStringLiteral("权限设置")));
}

class TestPasswordChange : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup() { fx.reset(); }

    void change_data();
    void change();
    void enterWalksTheFields();
    void noRowChangedIsNoSuccess();

private:
    std::unique_ptr<Fixture> fx;
};

void TestPasswordChange::init()
{
    fx = std::make_unique<Fixture>();
    // The quote in the name checks that the stored operator's name does not break the dialog's
    // statements.
    addOperator(7, QStringLiteral("O'Brien"), QStringLiteral("Secret1"), QString());
    fx->loginAs(7);
    // The dialog must still find row 7 when the login number was typed with leading zeros.
    current_gonghao = QStringLiteral("007");  // as typed at login
    passEditgl_w->FormShow();
}

void TestPasswordChange::change_data()
{
    QTest::addColumn<QString>("old");
    QTest::addColumn<QString>("fresh");
    QTest::addColumn<QString>("again");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("logsIn");  // the password that opens the account afterwards
    QTest::newRow("wrong old") << "Secret2" << "abc" << "abc" << "旧密码不正确,请核实。" << "secret1";
    QTest::newRow("empty old") << "" << "abc" << "abc" << "旧密码不正确,请核实。" << "secret1";
    QTest::newRow("mismatch") << "Secret1" << "abc" << "abd" << "新密码不一致,请核实。" << "secret1";
    // The old password is matched ignoring case and outer blanks, and the confirmation "ABC"
    // matches "abc", so the stored password then opens with "Abc".
    QTest::newRow("old in other case, new in two cases") << " SECRET1 " << "abc" << "ABC" << "密码已修改。" << "Abc";
    // Quotes in the new password are kept as typed: the exact text opens the account afterwards.
    QTest::newRow("quote in new") << "Secret1" << "x' or '1'='1" << "X' OR '1'='1" << "密码已修改。" << "x' or '1'='1";
    // A blank confirmation matches an empty new password; the empty case is why the Argon2 check
    // below allows an empty fresh.
    QTest::newRow("empty new") << "Secret1" << "" << " " << "密码已修改。" << "";
}

void TestPasswordChange::change()
{
    QFETCH(QString, old);
    QFETCH(QString, fresh);
    QFETCH(QString, again);
    QFETCH(QString, message);
    QFETCH(QString, logsIn);
    passEditgl_w->Edit2->setText(old);
    passEditgl_w->Edit1->setText(fresh);
    passEditgl_w->Edit4->setText(again);
    QTest::mouseClick(passEditgl_w->Button1, Qt::LeftButton);
    QCOMPARE(fx->messages.texts(), QStringList({message}));
    QCOMPARE(fx->messages.messages[0].icon,
             message == QStringLiteral("密码已修改。") ? ui::Icon::Information : ui::Icon::Error);
    const QString stored = db::scalar("select pass from login where gonghao=7").toString();
    // Kept as an Argon2 string, never as typed (whose letters its random salt may hold by chance).
    QVERIFY(fresh.isEmpty() || stored.startsWith(QLatin1String("$argon2")));
    QVERIFY(verifyPassword(logsIn, stored));
    // After a change attempt the dialog leaves no password in the global current_pass.
    QVERIFY(current_pass.isEmpty());
    QVERIFY(relogin("7", logsIn));
}

void TestPasswordChange::enterWalksTheFields()
{
    passEditgl_w->show();
    QVERIFY(passEditgl_w->Edit1->text().isEmpty());
    passEditgl_w->Edit2->setText(QStringLiteral("secret1"));
    passEditgl_w->Edit2->setFocus();
    // Return in each field moves focus to the next, and Return in Edit4 submits as Button1 does.
    QTest::keyClick(passEditgl_w->Edit2, Qt::Key_Return);
    QCOMPARE(passEditgl_w->focusWidget(), passEditgl_w->Edit1);
    passEditgl_w->Edit1->setText(QStringLiteral("neu"));
    QTest::keyClick(passEditgl_w->Edit1, Qt::Key_Return);
    QCOMPARE(passEditgl_w->focusWidget(), passEditgl_w->Edit4);
    passEditgl_w->Edit4->setText(QStringLiteral("NEU"));
    QTest::keyClick(passEditgl_w->Edit4, Qt::Key_Return);
    QCOMPARE(fx->messages.texts(), QStringList({"密码已修改。"}));
    // A successful change hides the dialog.
    QVERIFY(!passEditgl_w->isVisible());
    QVERIFY(verifyPassword(QStringLiteral("neu"), db::scalar("select pass from login where gonghao=7").toString()));
}

void TestPasswordChange::noRowChangedIsNoSuccess()
{
    // The database leaves the row as it was: the dialog must not claim a change.
    db::exec("create trigger keep before update on login begin select raise(ignore); end");
    passEditgl_w->show();
    passEditgl_w->Edit2->setText(QStringLiteral("secret1"));
    passEditgl_w->Edit1->setText(QStringLiteral("neu"));
    passEditgl_w->Edit4->setText(QStringLiteral("neu"));
    QTest::mouseClick(passEditgl_w->Button1, Qt::LeftButton);
    QCOMPARE(fx->messages.texts(), QStringList({"密码未修改。"}));
    QCOMPARE(fx->messages.messages[0].icon, ui::Icon::Error);
    // On failure the dialog stays open; it is hidden so the next test does not start with it
    // visible.
    QVERIFY(passEditgl_w->isVisible());
    passEditgl_w->hide();
    QVERIFY(verifyPassword(QStringLiteral("secret1"), db::scalar("select pass from login where gonghao=7").toString()));
}

// Both Q_OBJECT classes are declared in this source file, so its moc output must be included at
// the end for them to link.
JXC_TEST_CLASS(TestPermissions)
JXC_TEST_CLASS(TestPasswordChange)
#include "tst_quanxianset.moc"
