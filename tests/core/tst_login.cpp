/*
 * Exercises the login and re-login forms, password hashing, interface skin choice, the exit
 * question and how unusable database files are reported. init builds a Fixture, adds operators 7
 * (with a password) and 12 (empty password, a name containing an apostrophe), runs
 * login_w->FormShow to fill the operator list, then clears the messages that setup produced. Tests
 * type into the forms and click, then check the recorded messages, the current_* globals and which
 * modal dialogs were shown. Tests that change the data folder always point it back at the fixture
 * folder before returning so later tests open the fixture database.
 */
#include <QtTest>

#include "support/testmain.h"

#include "base/globals.h"
#include "core/login.h"
#include "core/login_again.h"
#include "core/menu.h"
#include "base/password.h"
#include "base/paths.h"
#include "db/database.h"
#include "support/fixture.h"
#include "ui/skin.h"

#include <sqlite3.h>

using namespace testing;

namespace {

// Stores only hashPassword's result in pass; role and department are the same for every operator
// added here.
void addOperator(qint64 number, const QString& name, const QString& password, const QString& rights)
{
    db::exec("insert into login(gonghao,xingming,pass,juese,bumen,quanxian) values(?,?,?,?,?,?)",
             {number, name, hashPassword(password), QStringLiteral("业务员"), QStringLiteral("销售部"), rights});
}

}  // namespace

class TestLogin : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup() { fx.reset(); }

    void showSetsUpNamesStyleAndOperatorList();
    void loginCases_data();
    void loginCases();
    void enterInStaffNumberBox_data();
    void enterInStaffNumberBox();
    void successfulLoginFillsGlobalsAndOpensMainWindow();
    void passwordsAreHashedAndCaseBlind();
    void reloginReplacesOperator_data();
    void reloginReplacesOperator();
    void interfaceStyles_data();
    void interfaceStyles();
    void closeAsksFirst();
    void missingDatabaseShowsErrorAndKeepsForm();
    void unusableDatabaseStopsAtLogin_data();
    void unusableDatabaseStopsAtLogin();

private:
    std::unique_ptr<Fixture> fx;
};

void TestLogin::init()
{
    fx = std::make_unique<Fixture>();
    addOperator(7, QStringLiteral("张三"), QStringLiteral("Secret1"), QStringLiteral("采购收货销售开单"));
    // The apostrophe in the name and the empty password cover quoting and the empty stored
    // password case.
    addOperator(12, QStringLiteral("O'Brien"), QString(), QStringLiteral("商品目录"));
    login_w->FormShow();
    // Drops messages from setup so each test counts only its own.
    fx->messages.clear();
}

void TestLogin::showSetsUpNamesStyleAndOperatorList()
{
    QCOMPARE(tab_login, QStringLiteral("login"));
    QCOMPARE(tab_kcdbku, QStringLiteral("kcdbku"));
    // The count of business tables is fixed at 42, and tab_pingzhenku is expected to stay empty.
    QCOMPARE(businessTableNames().size(), 42);
    QVERIFY(tab_pingzhenku.isEmpty());
    QCOMPARE(db::databasePath(), databaseFile());
    QStringList items;
    for (int i = 0; i < login_w->Edit1->count(); ++i)
        items << login_w->Edit1->itemText(i);
    // The list also holds 999, which this test does not add; the order is 7, 12, 999.
    QCOMPARE(items, QStringList({"7", "12", "999"}));
    // Clicking the caption refills without doubling.
    login_w->label12Click();
    QCOMPARE(login_w->Edit1->count(), 3);
}

void TestLogin::loginCases_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("password");
    // Each row is the typed number, the password and the expected error; success rows show that
    // the password check ignores case and surrounding blanks.
    QTest::addColumn<QString>("message");  // empty: the login succeeds
    QTest::newRow("leading zeros") << "007" << "secret1" << "";
    QTest::newRow("case and blanks") << " 7 " << "  SECRET1 " << "";
    QTest::newRow("admin empty") << "999" << "" << "";
    QTest::newRow("letters") << "7a" << "secret1" << "帐号无效,请重新输入。";
    QTest::newRow("empty number") << "" << "" << "帐号无效,请重新输入。";
    // Numbers carrying SQL text or a quote get the same invalid-number message as letters, so they
    // never match a row.
    QTest::newRow("sql in number") << "7 or 1=1" << "" << "帐号无效,请重新输入。";
    QTest::newRow("quote in number") << "7'" << "" << "帐号无效,请重新输入。";
    QTest::newRow("unknown") << "55" << "" << "帐号为55的记录不存在。";
    QTest::newRow("wrong password") << "7" << "secret2" << "密码错,请重新输入。";
    // SQL text in the password is just a wrong password.
    QTest::newRow("sql in password") << "7" << "' or '1'='1" << "密码错,请重新输入。";
    // An empty password fails against a set one, and any text fails against an empty one.
    QTest::newRow("empty against set") << "7" << "" << "密码错,请重新输入。";
    QTest::newRow("text against empty") << "12" << "x" << "密码错,请重新输入。";
}

void TestLogin::loginCases()
{
    QFETCH(QString, number);
    QFETCH(QString, password);
    QFETCH(QString, message);
    // A sentinel: a failed login must leave it untouched.
    current_gonghao = QStringLiteral("unchanged");
    login_w->Edit1->setEditText(number);
    login_w->Edit2->setText(password);
    QTest::mouseClick(login_w->speedButton1, Qt::LeftButton);
    if (message.isEmpty()) {
        QCOMPARE(fx->messages.messages.size(), 0);
        // The number is kept trimmed but not normalised: " 7 " becomes "7" while "007" stays
        // "007".
        QCOMPARE(current_gonghao, number.trimmed());
        QCOMPARE(fx->modal.shown, QStringList({"menu_w"}));
    } else {
        QCOMPARE(fx->messages.texts(), QStringList({message}));
        QCOMPARE(fx->messages.messages[0].icon, ui::Icon::Error);
        QCOMPARE(fx->messages.messages[0].caption, QStringLiteral("提示"));
        QCOMPARE(current_gonghao, QStringLiteral("unchanged"));
        QVERIFY(fx->modal.shown.isEmpty());
    }
}

void TestLogin::enterInStaffNumberBox_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    // Enter on a known number moves focus to the password box with no message; otherwise the
    // message is shown and focus stays in Edit1.
    QTest::newRow("known") << "7" << "" << "Edit2";
    QTest::newRow("unknown") << "8" << "帐号为8的记录不存在。" << "Edit1";
    QTest::newRow("letters") << "abc" << "帐号无效,请重新输入。" << "Edit1";
}

void TestLogin::enterInStaffNumberBox()
{
    QFETCH(QString, number);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    login_w->show();
    login_w->Edit1->setEditText(number);
    login_w->Edit1->setFocus();
    QTest::keyClick(login_w->Edit1->lineEdit(), Qt::Key_Return);
    QCOMPARE(fx->messages.lastText(), message);
    QWidget* f = login_w->focusWidget();
    QVERIFY(f);
    // Focus may land on the combo box's inner line edit, which has no object name, so its parent's
    // name is used.
    const QString focused = f->objectName().isEmpty() && f->parentWidget() ? f->parentWidget()->objectName()
                                                                          : f->objectName();
    QCOMPARE(focused, focus);
    QVERIFY(fx->modal.shown.isEmpty());
    login_w->hide();
}

void TestLogin::successfulLoginFillsGlobalsAndOpensMainWindow()
{
    // Checks run while the menu is shown: the login form is already hidden and the menu carries
    // the product title.
    fx->modal.expect("menu_w", [](QDialog& d) {
        // The main window's show hides the login form and carries the title.
        [&] {
            QVERIFY(!login_w->isVisible());
            QCOMPARE(d.windowTitle(), kProductTitle);
        }();
        return QDialog::Accepted;
    });
    login_w->show();
    login_w->Edit1->setEditText("007");
    login_w->Edit2->setText("secret1");
    // Return in the password box logs in just as the button does.
    QTest::keyClick(login_w->Edit2, Qt::Key_Return);
    QCOMPARE(fx->modal.shown, QStringList({"menu_w"}));
    QCOMPARE(current_gonghao, QStringLiteral("007"));
    QCOMPARE(current_xingming, QStringLiteral("张三"));
    QCOMPARE(current_juese, QStringLiteral("业务员"));
    QCOMPARE(current_bumen, QStringLiteral("销售部"));
    QCOMPARE(current_quanxian, QStringLiteral("采购收货销售开单"));
    // The password is not kept in the globals, and the box shows seven mask characters, one per
    // letter of "secret1".
    QCOMPARE(current_pass, QString());
    QCOMPARE(login_w->Edit2->displayText(), QStringLiteral("*******"));
    QCOMPARE(product_title, kProductTitle);
    QVERIFY(!computer_name.isEmpty());
}

void TestLogin::passwordsAreHashedAndCaseBlind()
{
    const QString stored = db::scalar("select pass from login where gonghao=7").toString();
    // The stored value is an Argon2id encoded hash and holds the password in no letter case.
    QVERIFY(stored.startsWith("$argon2id$"));
    QVERIFY(!stored.contains("SECRET1", Qt::CaseInsensitive));
    QVERIFY(verifyPassword(" secret1 ", stored));
    QVERIFY(!verifyPassword("secret", stored));
    // An empty stored password matches only blank input: "  " passes and "x" fails.
    QVERIFY(verifyPassword("  ", QString()));
    QVERIFY(!verifyPassword("x", QString()));
    QVERIFY(!verifyPassword("", stored));
    // A stored value that is not a hash never matches (no clear-text passwords).
    QVERIFY(!verifyPassword("SECRET1", QStringLiteral("SECRET1")));
}

void TestLogin::reloginReplacesOperator_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("message");
    QTest::newRow("ok") << "7" << "SECRET1" << "";
    QTest::newRow("empty") << "  " << "" << "帐号不能为空值。";
    QTest::newRow("sql") << "1 or 1=1" << "" << "帐号无效,请重新输入。";
    // A number shaped like a UNION query forging a full operator row is refused as invalid.
    QTest::newRow("forged row") << "0 union select 1,'x','','系统管理','','','权限设置','',null" << ""
                                << "帐号无效,请重新输入。";
    QTest::newRow("unknown") << "3" << "" << "帐号为3的记录不存在。";
    QTest::newRow("wrong password") << "12" << "nope" << "密码错,请重新输入。";
}

void TestLogin::reloginReplacesOperator()
{
    QFETCH(QString, number);
    QFETCH(QString, password);
    QFETCH(QString, message);
    // Starts logged in as 999; computer_name is set to show a re-login leaves it unchanged.
    fx->loginAs(999);
    computer_name = QStringLiteral("host-a");
    int listed = -1;
    fx->modal.expect("login_again_w", [&](QDialog&) {
        listed = login_again_w->Edit1->count();
        login_again_w->Edit1->setEditText(number);
        login_again_w->Edit2->setText(password);
        QTest::mouseClick(login_again_w->speedButton1, Qt::LeftButton);
        // The callback's return becomes the dialog result; the test reads state from the globals,
        // not this value.
        return 0;
    });
    ui::showModal(*login_again_w);
    QCOMPARE(listed, 3);
    if (message.isEmpty()) {
        QVERIFY(fx->messages.messages.isEmpty());
        QCOMPARE(current_gonghao, QStringLiteral("7"));
        QCOMPARE(current_quanxian, QStringLiteral("采购收货销售开单"));
        QCOMPARE(computer_name, QStringLiteral("host-a"));
    } else {
        QCOMPARE(fx->messages.texts(), QStringList({message}));
        // After any failure the operator is still 999 with its role.
        QCOMPARE(current_gonghao, QStringLiteral("999"));
        QCOMPARE(current_juese, QStringLiteral("系统管理"));
    }
}

void TestLogin::interfaceStyles_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<int>("skin");
    // Style names are matched after trimming and without regard to case; an unknown name and an
    // empty style table both give the built-in skin.
    QTest::newRow("xp lower") << "标准xp风格" << int(ui::Skin::Xp);
    QTest::newRow("xp upper") << " 标准XP风格 " << int(ui::Skin::Xp);
    QTest::newRow("house") << "岚策风格" << int(ui::Skin::House);
    QTest::newRow("windows") << "标准windows风格" << int(ui::Skin::Plain);
    QTest::newRow("unknown") << "花哨风格" << int(ui::Skin::BuiltIn);
}

void TestLogin::interfaceStyles()
{
    QFETCH(QString, style);
    QFETCH(int, skin);
    // The skin files lie beside the program.
    for (const char* f : {"mxp1.skn", "mxp2.skn"})
        QVERIFY2(QFile::exists(QDir(programDir()).filePath(f)), f);
    db::exec("update fenggeku set fg_name=?", {style});
    login_w->FormShow();
    QCOMPARE(int(ui::currentSkin()), skin);
    // Only the plain skin leaves the application style sheet empty.
    QCOMPARE(qApp->styleSheet().isEmpty(), skin == int(ui::Skin::Plain));
    db::exec("delete from fenggeku");
    login_w->FormShow();
    QCOMPARE(ui::currentSkin(), ui::Skin::BuiltIn);
}

void TestLogin::closeAsksFirst()
{
    login_w->show();
    // A No answer to the exit question keeps the form visible; after Yes, speedButton2 closes it.
    fx->messages.answer(false);
    login_w->close();
    QVERIFY(login_w->isVisible());
    QCOMPARE(fx->messages.messages.last().text, QStringLiteral("确定要退出系统吗？"));
    QVERIFY(fx->messages.messages.last().question);
    fx->messages.answer(true);
    QTest::mouseClick(login_w->speedButton2, Qt::LeftButton);
    QVERIFY(!login_w->isVisible());
}

void TestLogin::missingDatabaseShowsErrorAndKeepsForm()
{
    // The new data folder holds no database, so the show handler reports one Error naming
    // roduzazo.mdb and leaves the operator list empty.
    setDataDir(fx->path("elsewhere"));
    login_w->Edit1->clear();
    login_w->show();  // the show handler fails on its first statement
    QCOMPARE(fx->messages.messages.size(), 1);
    QCOMPARE(fx->messages.messages[0].icon, ui::Icon::Error);
    QVERIFY(fx->messages.lastText().contains(QStringLiteral("roduzazo.mdb")));
    QVERIFY(login_w->isVisible());
    QCOMPARE(login_w->Edit1->count(), 0);
    // A login attempt then ends in the standard error box, not a crash.
    login_w->Edit1->setEditText("999");
    QTest::mouseClick(login_w->speedButton1, Qt::LeftButton);
    QCOMPARE(fx->messages.messages.size(), 2);
    QVERIFY(fx->modal.shown.isEmpty());
    login_w->hide();
    // Points back at the fixture folder so later tests open the fixture database again.
    setDataDir(fx->dir.path());
}

void TestLogin::unusableDatabaseStopsAtLogin_data()
{
    QTest::addColumn<QString>("fault");
    // Each row is a fault keyword handled below and text the message must contain.
    QTest::addColumn<QString>("cause");  // what the message must say
    QTest::newRow("no password column") << "drop column" << "数据库表 login 缺少字段 pass。";
    QTest::newRow("zero bytes") << "empty" << "数据库文件是空的";
    QTest::newRow("read-only file") << "read-only" << "数据库文件是只读的";
    QTest::newRow("not a database") << "text" << "文件不是数据库文件";
    QTest::newRow("damaged page") << "damaged" << "数据库文件已损坏。";
    QTest::newRow("another program's database") << "foreign" << "不是本系统的数据库";
    QTest::newRow("negative version stamp") << "negative" << "文件不是本系统的数据库(版本号 -1 无效)。";
}

void TestLogin::unusableDatabaseStopsAtLogin()
{
    QFETCH(QString, fault);
    QFETCH(QString, cause);
    const QString folder = fx->path("bad");
    QDir().mkpath(folder);
    const QString file = QDir(folder).filePath("roduzazo.mdb");
    // "empty" leaves a zero-byte file; "text" writes 300 copies of a 22-byte line, 6600 bytes that
    // are not SQLite data.
    if (fault == "empty" || fault == "text") {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        if (fault == "text")
            f.write(QByteArray("not a database at all\n").repeated(300));
    } else {
        // Other faults start from a real database made by the program, then change it through raw
        // SQLite calls.
        db::createDatabase(file);
        sqlite3* h = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(file).constData(), &h), SQLITE_OK);
        const char* sql = fault == "drop column" ? "alter table login drop column pass"
                          : fault == "foreign"   ? "drop table login"
                          : fault == "negative"  ? "pragma user_version = -1"
                                                 : "select 1";
        QCOMPARE(sqlite3_exec(h, sql, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        // Reads the root page of login_quanxian and the page size; pages count from 1, so the byte
        // offset is (rootpage-1)*page_size, e.g. page 5 at 4096 bytes starts at 16384.
        sqlite3_prepare_v2(h, "select rootpage, (select page_size from pragma_page_size) from sqlite_master where name = 'login_quanxian'", -1, &st, nullptr);
        sqlite3_step(st);
        const qint64 at = (sqlite3_column_int64(st, 0) - 1) * sqlite3_column_int64(st, 1);
        sqlite3_finalize(st);
        sqlite3_close(h);
        if (fault == "damaged") {
            QFile f(file);
            QVERIFY(f.open(QIODevice::ReadWrite));
            f.seek(at);
            // Overwrites the first 64 bytes of that page, corrupting the table's root page.
            f.write(QByteArray(64, '\x55'));
        }
        if (fault == "read-only")
            QVERIFY(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    }
    setDataDir(folder);
    login_w->Edit1->clear();
    // Three attempts follow: the show, Enter in the number box and the OK button; each must give
    // the same message.
    login_w->show();
    login_w->Edit1->setEditText("999");
    login_w->Edit2->clear();
    QTest::keyClick(login_w->Edit1->lineEdit(), Qt::Key_Return);
    QTest::mouseClick(login_w->speedButton1, Qt::LeftButton);
    login_w->hide();
    setDataDir(fx->dir.path());
    // The show, Enter and "确定" each end in the same message naming the cause; no menu.
    QCOMPARE(fx->messages.messages.size(), 3);
    for (const RecordedMessage& m : fx->messages.messages) {
        QCOMPARE(m.icon, ui::Icon::Error);
        QVERIFY2(m.text.contains(cause), qPrintable(m.text));
        QCOMPARE(m.text, fx->messages.messages[0].text);
    }
    // Chinese only: besides the file's path and the names of the program's tables and columns,
    // no word of SQLite's or the system's.
    QString said = fx->messages.messages[0].text;
    // Removes the file's path and any "表 name" or "字段 name" pair, then requires no run of two
    // Latin letters to remain.
    said.remove(QDir::toNativeSeparators(file)).remove(QRegularExpression("(表|字段) [a-z_]+"));
    QVERIFY2(!said.contains(QRegularExpression("[A-Za-z]{2,}")), qPrintable(fx->messages.messages[0].text));
    // The failed show leaves the operator list empty and no menu is opened.
    QCOMPARE(login_w->Edit1->count(), 0);
    QVERIFY(fx->modal.shown.isEmpty());
}

JXC_TEST_CLASS(TestLogin)
#include "tst_login.moc"
