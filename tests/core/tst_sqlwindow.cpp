/*
 * Tests the SQL window driven through its widgets. Typing into Memo1 keeps a scanned upper-case
 * copy of the text, and shows Panel_notice when that copy holds a delete or a drop. Button1 runs
 * only a statement that `readingStatement` accepts, fills DBGrid1 and writes the row count into
 * Label1; anything else is refused with one error message. Button3 runs a single statement, but
 * only after Edit1 holds the access code. The last tests cover the menu's permission gate and the
 * interface style dialog, whose choice is stored in fenggeku and applied when the login window
 * next shows. Messages and modal dialogs are caught by the Fixture rather than shown, and every
 * test starts from a new Fixture with the window shown and its memo empty.
 */
#include <QtTest>

#include "support/testmain.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressDialog>

#include "base/globals.h"
#include "core/jiemianfg.h"
#include "core/login.h"
#include "core/menu.h"
#include "core/sqlwindowsgl.h"
#include "db/database.h"
#include "support/fixture.h"
#include "ui/datagrid.h"
#include "ui/skin.h"

using namespace testing;

namespace {

// Every test reaches the window through this one global instance, so its state carries over
// between tests, which is why `init` clears the memo.
Tsqlwindowsgl_w* w() { return sqlwindowsgl_w; }

// Sends a real mouse press, so a disabled button ignores it, as `executeRunsBehindTheCode` relies
// on, and an enabled one emits `clicked` as it would for a user.
void click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

// What the statements could have touched.
QString state()
{
    QStringList parts;
    for (const char* sql : {"select count(*) from shengku", "select group_concat(xingming || bumen) from login",
                            "select count(*) from sqlite_master", "pragma user_version"})
        parts << db::scalar(QLatin1String(sql)).toString();
    // Joined into one string, so a single QCOMPARE checks all four values at once.
    return parts.join('/');
}

}  // namespace

// QtTest runs these slots in the order they are declared here, which differs from the order of the
// definitions below.
class TestSqlWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void noticePanel_data();
    void noticePanel();
    void accessCode_data();
    void accessCode();
    void queryShowsRows_data();
    void queryShowsRows();
    void queryRunsNothingThatWrites_data();
    void queryRunsNothingThatWrites();
    void emptyTextIsRefused();
    void executeRunsBehindTheCode();
    void executeRunsOneStatementOnly();
    void endlessQueryIsCancelled();
    void openedOnlyWithThePermission();
    void interfaceStyleIsSavedForTheNextStart();

private:
    // Owned here, created fresh in `init` and destroyed in `cleanup`, so each test gets its own
    // database and its own record of messages and modal dialogs.
    std::unique_ptr<Fixture> fx;
};

void TestSqlWindow::init()
{
    fx = std::make_unique<Fixture>();
    // Because `cleanup` hid the window, this show is a real transition each time, so the handler
    // clears Edit1 and disables Button3 again.
    w()->show();  // its show handler runs
    w()->Memo1->clear();
}

void TestSqlWindow::cleanup()
{
    // Hidden while the fixture still exists, so the window never outlives the database it reads
    // and the next `show` runs its handler again.
    w()->hide();
    fx.reset();
}

void TestSqlWindow::noticePanel_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("shown");
    // Detection ignores case and line breaks, while an update or a select leaves the panel hidden.
    QTest::newRow("delete") << "delete from shengku" << true;
    QTest::newRow("drop, mixed case") << "Drop Table shengku" << true;
    QTest::newRow("word split over lines") << "de\n  lete from x" << true;
    QTest::newRow("update") << "update shengku set name='x'" << false;
    QTest::newRow("select") << "select * from login" << false;
}

void TestSqlWindow::noticePanel()
{
    QFETCH(QString, text);
    QFETCH(bool, shown);
    // Lines are typed key by key with Return between them, so the change handler sees every
    // intermediate text, not only the final one.
    const QStringList lines = text.split('\n');
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0)
            QTest::keyClick(w()->Memo1, Qt::Key_Return);
        QTest::keyClicks(w()->Memo1, lines[i]);
    }
    QCOMPARE(!w()->Panel_notice->isHidden(), shown);
    // The expected scan is each line trimmed, upper-cased and joined with nothing between. For
    // example, "de\n  lete from x" becomes "DE" + "LETE FROM X" = "DELETE FROM X", so the split
    // word is still found.
    QString scanned;
    for (const QString& line : lines)
        scanned += line.trimmed().toUpper();
    QCOMPARE(w()->sql_window_text, scanned);
    // Taking the word away hides the panel again; clearing empties memo and text.
    w()->Memo1->setPlainText("select 1");
    QVERIFY(w()->Panel_notice->isHidden());
    w()->Memo1->setPlainText(text);
    // Button2 is the clear button: it empties the memo, and with it the scanned text, and hides
    // the panel.
    click(w()->Button2);
    QVERIFY(w()->Memo1->toPlainText().isEmpty());
    QVERIFY(w()->sql_window_text.isEmpty());
    QVERIFY(w()->Panel_notice->isHidden());
}

void TestSqlWindow::accessCode_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("runs");
    // The code is compared after trimming and without regard to case, while a single wrong or
    // missing letter refuses it.
    QTest::newRow("lower case") << "volbarquint" << true;
    QTest::newRow("upper case with blanks") << "  VOLBARQUINT " << true;
    QTest::newRow("one wrong letter") << "volbarquinx" << false;
    QTest::newRow("one letter short") << "volbarquin" << false;
}

void TestSqlWindow::accessCode()
{
    QFETCH(QString, typed);
    QFETCH(bool, runs);
    // The fixture's shengku holds 34 rows, so a successful delete of '01' leaves 33, which is the
    // count checked below.
    w()->Memo1->setPlainText("delete from shengku where bianma = '01'");
    // With Edit1 empty the button stays disabled, even though the delete has shown the panel.
    QVERIFY(!w()->Button3->isEnabled());
    // Typing only enables the button; the code is checked when it is pressed.
    w()->Edit1->setText(typed);
    QVERIFY(w()->Button3->isEnabled());
    QCOMPARE(w()->Edit1->echoMode(), QLineEdit::Password);
    click(w()->Button3);
    QCOMPARE(db::scalar("select count(*) from shengku").toInt(), runs ? 33 : 34);
    // A wrong code produces exactly one message and runs nothing; the right code produces none.
    QCOMPARE(fx->messages.texts(), runs ? QStringList() : QStringList({"访问码错,请重新输入。"}));
    // Enabling depends on the trimmed text, so blanks alone disable the button again.
    w()->Edit1->setText("  ");
    QVERIFY(!w()->Button3->isEnabled());
    // The next showing starts without the code.
    w()->Edit1->setText(typed);
    w()->hide();
    w()->show();
    QVERIFY(w()->Edit1->text().isEmpty());
    QVERIFY(!w()->Button3->isEnabled());
}

void TestSqlWindow::queryShowsRows_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("rows");
    // Four shengku codes sort below '05'. The other rows check that a trailing semicolon, a
    // trailing comment, a WITH query and a doubled quote inside a literal are all still read as a
    // single query.
    QTest::newRow("select") << "select * from shengku where bianma < '05'" << 4;
    QTest::newRow("semicolon and comment") << "select name from shengku;  -- every region" << 34;
    QTest::newRow("comment at the end") << "select name from shengku -- every region" << 34;
    QTest::newRow("with") << "with t as (select 1 as a union all select 2) select * from t" << 2;
    QTest::newRow("quote in a value") << "select * from login where xingming <> 'O''Brien'" << 1;
}

void TestSqlWindow::queryShowsRows()
{
    QFETCH(QString, text);
    QFETCH(int, rows);
    // The static check is run first and on its own, so a failure points to classification rather
    // than to running.
    QVERIFY(!Tsqlwindowsgl_w::readingStatement(text).isEmpty());
    // Blank lines and indentation around the text must not change what is accepted or how many
    // rows come back.
    w()->Memo1->setPlainText("\n  " + text + "\n");
    click(w()->Button1);
    QCOMPARE(fx->messages.texts(), QStringList());
    QCOMPARE(w()->DBGrid1->rowCount(), rows);
    // Label1 is the fixed prefix followed by the count, for example the prefix then "4" for the
    // first row.
    QCOMPARE(w()->Label1->text(), "符合条件的记录数:" + QString::number(rows));
}

void TestSqlWindow::queryRunsNothingThatWrites_data()
{
    QTest::addColumn<QString>("text");
    // Each row either writes, holds more than one statement, opens a transaction, attaches a file,
    // needs a bound value, names a missing table, or calls `money_units`. All of them must end in
    // the same single error message.
    QTest::newRow("update") << "update login set bumen='x'";
    QTest::newRow("delete") << "delete from shengku";
    QTest::newRow("drop") << "drop table shengku";
    QTest::newRow("insert") << "insert into shengku (bianma, name) values ('99', 'x')";
    QTest::newRow("create") << "create table t (a)";
    QTest::newRow("query, then a delete") << "select * from shengku; delete from shengku";
    QTest::newRow("returning") << "delete from shengku returning *";
    QTest::newRow("pragma that writes") << "pragma user_version = 7";
    QTest::newRow("begin") << "begin";
    QTest::newRow("attach") << "attach 'other.db' as other";
    QTest::newRow("value to bind") << "select * from shengku where name = ?";
    QTest::newRow("no such table") << "select * from nosuchtable";
    QTest::newRow("the exact sum without its decimals") << "select money_units(gonghao) from login";
}

void TestSqlWindow::queryRunsNothingThatWrites()
{
    QFETCH(QString, text);
    // Taken before the click, so any write the refused text managed to make would show as a
    // difference.
    const QString before = state();
    // The statement is kept from the database before anything runs.
    QVERIFY(Tsqlwindowsgl_w::readingStatement(text).isEmpty());
    w()->Memo1->setPlainText(text);
    click(w()->Button1);
    QCOMPARE(fx->messages.texts(), QStringList({"非法的SQL命令。"}));
    QCOMPARE(fx->messages.messages[0].icon, ui::Icon::Error);
    QCOMPARE(state(), before);
    // No transaction was left open: a statement of the program commits.
    db::exec("update fenggeku set fg_name='x'");
    db::close();
    QCOMPARE(db::scalar("select fg_name from fenggeku").toString(), QStringLiteral("x"));
    // The attach target must exist neither in the fixture's directory nor in the working
    // directory.
    QVERIFY(!QFile::exists(fx->path("other.db")) && !QFile::exists("other.db"));
}

void TestSqlWindow::emptyTextIsRefused()
{
    // Spaces, tabs and newlines alone count as empty text.
    w()->Memo1->setPlainText("   \n\t\n ");
    click(w()->Button1);
    QCOMPARE(fx->messages.texts(), QStringList({"SQL文本不能为空。"}));
    QCOMPARE(fx->messages.messages[0].icon, ui::Icon::Error);
    QCOMPARE(fx->messages.messages[0].caption, QStringLiteral("提示"));
}

void TestSqlWindow::executeRunsBehindTheCode()
{
    // Without the code the button does nothing.
    w()->Memo1->setPlainText("delete from shengku where bianma = '01'");
    // The button is still disabled here, so the click is ignored and the count stays at 34.
    click(w()->Button3);
    QCOMPARE(db::scalar("select count(*) from shengku").toInt(), 34);
    w()->Edit1->setText("volbarquint");
    click(w()->Button3);
    QCOMPARE(db::scalar("select count(*) from shengku").toInt(), 33);
    QCOMPARE(fx->messages.texts(), QStringList());
    // An update alone never shows the panel, so the code cannot run it.
    w()->Memo1->setPlainText("update shengku set name = 'x'");
    QVERIFY(w()->Panel_notice->isHidden());
    // Calling the handler directly skips the disabled button. It still changes nothing, because
    // the panel stays hidden for an update.
    w()->Button3Click();
    QCOMPARE(db::scalar("select count(*) from shengku where name = 'x'").toInt(), 0);
    // A failing command ends in the standard error box in Chinese; SQLite's text goes to
    // standard error.
    w()->Memo1->setPlainText("drop table nosuchtable");
    QVERIFY(w()->Button3->isEnabled());
    // Besides silencing the warning, `ignoreMessage` makes the test fail if SQLite's text is never
    // logged.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no such table: nosuchtable"));
    click(w()->Button3);
    QCOMPARE(fx->messages.texts(), QStringList({"非法的SQL命令。"}));
    QCOMPARE(fx->messages.messages[0].icon, ui::Icon::Error);
}

void TestSqlWindow::openedOnlyWithThePermission()
{
    w()->hide();
    // User 5 holds only the interface style permission, not the one for this window.
    db::exec("insert into login (gonghao, xingming, pass, juese, quanxian) values (5, '李四', '', '业务员', '系统设置界面风格')");
    fx->loginAs(5);
    menu_w->FormShow();
    // Gating disables the menu item. Activating it anyway must still be refused, with a message
    // and no dialog.
    QVERIFY(!menu_w->items("管理员查询")[0]->isEnabled());
    menu_w->activate("管理员查询");
    QVERIFY(!fx->modal.shown.contains("sqlwindowsgl_w"));
    QCOMPARE(fx->messages.texts(), QStringList({"无权使用管理员查询。"}));
    // 999 passes the gate, and `modal.shown` lists the one dialog that opened.
    fx->loginAs(999);
    menu_w->activate("管理员查询");
    QCOMPARE(fx->modal.shown, QStringList({"sqlwindowsgl_w"}));
}

void TestSqlWindow::interfaceStyleIsSavedForTheNextStart()
{
    w()->hide();
    QString shown;
    int offered = 0;
    // The handler runs while the dialog is modal: it records the offered choices, picks the xp
    // style and presses BitBtn1, the OK button. Returning 0 stands in for the dialog's exec
    // result.
    fx->modal.expect("jiemianfg_w", [&](QDialog&) {
        shown = jiemianfg_w->ComboBox1->currentText();
        offered = jiemianfg_w->ComboBox1->count();
        jiemianfg_w->ComboBox1->setCurrentIndex(jiemianfg_w->ComboBox1->findText("标准xp风格"));
        click(jiemianfg_w->BitBtn1);
        return 0;
    });
    menu_w->activate("界面风格");
    // The combo opens on the style currently stored, and exactly two styles are offered.
    QCOMPARE(shown, QStringLiteral("岚策风格"));
    QCOMPARE(offered, 2);
    QCOMPARE(db::scalar("select fg_name from fenggeku").toString(), QStringLiteral("标准xp风格"));
    QCOMPARE(fx->messages.texts(), QStringList({"界面设置完毕。"}));
    QCOMPARE(fx->messages.messages[0].icon, ui::Icon::Information);
    QVERIFY(!jiemianfg_w->isVisible());
    // The next start applies it.
    login_w->FormShow();
    // The stored style takes effect only when the login window shows.
    QCOMPARE(ui::currentSkin(), ui::Skin::Xp);
    // A typed name is stored as typed (trimmed); cancel changes nothing.
    fx->modal.expect("jiemianfg_w", [&](QDialog&) {
        jiemianfg_w->ComboBox1->setEditText("  O'Brien风格 ");
        click(jiemianfg_w->BitBtn1);
        return 0;
    });
    fx->modal.expect("jiemianfg_w", [&](QDialog&) {
        shown = jiemianfg_w->ComboBox1->currentText();
        jiemianfg_w->ComboBox1->setEditText("岚策风格");
        click(jiemianfg_w->BitBtn2);
        return 0;
    });
    menu_w->activate("界面风格");
    menu_w->activate("界面风格");
    // The second opening shows the name saved by the first, trimmed. After its cancel the stored
    // value is still that name.
    QCOMPARE(shown, QStringLiteral("O'Brien风格"));
    QCOMPARE(db::scalar("select fg_name from fenggeku").toString(), QStringLiteral("O'Brien风格"));
    login_w->FormShow();
    // A stored name that matches no known style starts with the built-in skin.
    QCOMPARE(ui::currentSkin(), ui::Skin::BuiltIn);
}

void TestSqlWindow::executeRunsOneStatementOnly()
{
    const QString before = state();
    // Two statements are refused as a whole: the first one does not run either, so the snapshot is
    // unchanged.
    w()->Memo1->setPlainText("delete from shengku where bianma = '01'; drop table login");
    w()->Edit1->setText("volbarquint");
    click(w()->Button3);
    QCOMPARE(fx->messages.texts(), QStringList({"一次只能执行一条SQL命令。"}));
    QCOMPARE(state(), before);
    // A trailing ";" and a comment are one statement.
    fx->messages.clear();
    // The second semicolon sits inside the comment, so this still counts as one statement.
    w()->Memo1->setPlainText("delete from shengku where bianma = '01';  -- one region; no more");
    click(w()->Button3);
    QCOMPARE(fx->messages.texts(), QStringList());
    QCOMPARE(db::scalar("select count(*) from shengku").toInt(), 33);
}

void TestSqlWindow::endlessQueryIsCancelled()
{
    bool noticeShown = false;
    // Someone presses "取消" on the notice as soon as it shows; a loaded machine may show it late,
    // so the press waits for it (and gives up after a while, failing rather than hanging).
    QElapsedTimer t;
    // The click on Button1 returns only after the query ends. The timer can fire in that time only
    // because the wait for the query processes events, and polling every 50 ms finds the notice
    // once it appears.
    QTimer press;
    press.setInterval(50);
    QObject::connect(&press, &QTimer::timeout, [&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* notice = qobject_cast<QProgressDialog*>(top); notice && notice->objectName() == "waitNotice" &&
                                                                   (notice->isVisible() || t.elapsed() > 3000)) {
                noticeShown = notice->isVisible();
                notice->cancel();
                press.stop();
            }
    });
    t.start();
    press.start();
    // The recursive CTE has no stop condition, so only the cancel can end it.
    w()->Memo1->setPlainText("with recursive r(n) as (select 1 union all select n + 1 from r) select n from r");
    click(w()->Button1);
    // Five seconds leaves room for the 3-second fallback, so a run that gets this far did not hang
    // on the query.
    QVERIFY(t.elapsed() < 5000);
    QVERIFY(noticeShown);
    QCOMPARE(fx->messages.texts(), QStringList({"查询已取消。"}));
    // A cancelled query shows the prefix with no count.
    QCOMPARE(w()->Label1->text(), QStringLiteral("符合条件的记录数:"));
    // The window and the connection work afterwards.
    fx->messages.clear();
    w()->Memo1->setPlainText("select * from shengku");
    click(w()->Button1);
    QCOMPARE(fx->messages.texts(), QStringList());
    QCOMPARE(w()->Label1->text(), QStringLiteral("符合条件的记录数:34"));
    // A write after the cancelled read goes through the same connection.
    db::exec("update fenggeku set fg_name = 'x'");
}

JXC_TEST_CLASS(TestSqlWindow)
#include "tst_sqlwindow.moc"
