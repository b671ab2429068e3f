#include <QtTest>

#include "support/testmain.h"

#include "base/forms.h"
#include "app/startup.h"
#include "db/database.h"
#include "core/menu.h"
#include "support/fixture.h"

#include <QPushButton>
#include <sqlite3.h>

class TestApp : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void startupStepsCaptionsAndGauge();
    void registryCreatesInOrder();
    void escapedFailureEndsInErrorBox_data();
    void escapedFailureEndsInErrorBox();
    void oneActionOneBoxForOneCause();
};

// The goods categories opened again while another program holds the file: the showing meets
// the lock, and so does the tree as it settles on its first item. One box says so; the next
// action of the user may be told again.
void TestApp::oneActionOneBoxForOneCause()
{
    testing::Fixture fx;
    const auto settle = [](QDialog&) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 100)
            QCoreApplication::processEvents();
        return int(QDialog::Rejected);
    };
    fx.modal.expect("goodstypegl_w", settle);
    menu_w->activate(QStringLiteral("商品分类"));
    QCOMPARE(fx.messages.texts(), QStringList());
    sqlite3* other = nullptr;
    QCOMPARE(sqlite3_open(QFile::encodeName(db::databasePath()).constData(), &other), SQLITE_OK);
    QCOMPARE(sqlite3_exec(other, "begin exclusive", nullptr, nullptr, nullptr), SQLITE_OK);
    const QString locked = QStringLiteral("数据正被另一个程序使用,请稍后再试。");
    fx.modal.expect("goodstypegl_w", settle);
    menu_w->activate(QStringLiteral("商品分类"));
    QCOMPARE(fx.messages.texts(), QStringList({locked}));
    // A key pressed is a new action: its failure is shown.
    QPushButton b;
    QObject::connect(&b, &QPushButton::clicked, [] { db::scalar("select count(*) from shengku"); });
    b.show();
    QTest::keyClick(&b, Qt::Key_Space);
    QCOMPARE(fx.messages.texts(), QStringList({locked, locked}));
    sqlite3_exec(other, "rollback", nullptr, nullptr, nullptr);
    sqlite3_close(other);
}

void TestApp::escapedFailureEndsInErrorBox_data()
{
    QTest::addColumn<QString>("sql");      // what the click runs
    QTest::addColumn<QString>("fault");    // how the database stands meanwhile
    QTest::addColumn<QString>("message");  // the one box, Chinese only
    QTest::addColumn<QString>("detail");   // SQLite's words, on standard error
    QTest::newRow("program's fault") << "select * from nowhere" << "" << "数据库操作失败。" << "no such table: nowhere";
    QTest::newRow("locked by another program") << "insert into shengku (bianma, name) values ('71', 'y')" << "locked"
                                               << "数据正被另一个程序使用,请稍后再试。" << "database is locked";
    QTest::newRow("disk full") << "with recursive n(i) as (select 1 union all select i + 1 from n where i < 2000) "
                                  "insert into shengku (bianma, name) select i, printf('%.5000c', 'x') from n"
                               << "full" << "磁盘已满,数据没有写入。" << "database or disk is full";
    QTest::newRow("check constraint") << "insert into checked (a) values ('X')" << "check" << "数据不符合要求,没有保存。"
                                      << "CHECK constraint failed: a <> 'X'";
}

void TestApp::escapedFailureEndsInErrorBox()
{
    QFETCH(QString, sql);
    QFETCH(QString, fault);
    QFETCH(QString, message);
    QFETCH(QString, detail);
    testing::Fixture fx;
    sqlite3* other = nullptr;
    if (fault == "locked") {
        db::scalar("select 1");
        QCOMPARE(sqlite3_open(QFile::encodeName(db::databasePath()).constData(), &other), SQLITE_OK);
        QCOMPARE(sqlite3_exec(other, "begin exclusive", nullptr, nullptr, nullptr), SQLITE_OK);
    } else if (fault == "full") {
        // A file that may not grow stands for a full disk.
        db::exec(QStringLiteral("pragma max_page_count = %1").arg(db::scalar("pragma page_count").toInt() + 2));
    } else if (fault == "check") {
        db::exec("create table checked (a text check (a <> 'X'))");
    }
    QPushButton b;
    QObject::connect(&b, &QPushButton::clicked, [sql] { db::exec(sql); });
    b.show();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(detail)));
    QTest::mouseClick(&b, Qt::LeftButton);
    if (other) {
        sqlite3_exec(other, "rollback", nullptr, nullptr, nullptr);
        sqlite3_close(other);
    }
    QCOMPARE(fx.messages.texts(), QStringList({message}));
    QCOMPARE(fx.messages.messages[0].icon, ui::Icon::Error);
}

void TestApp::startupStepsCaptionsAndGauge()
{
    QStringList captions;
    QList<int> gauges;
    QElapsedTimer t;
    t.start();
    app::runStartup(0, 0, [&](Tdaorutishi_w& w) {
        captions << w.windowTitle();
        gauges << w.Gauge1->progress();
        // The splash is gone before the progress window shows.
        for (QWidget* top : QApplication::topLevelWidgets())
            QVERIFY(!(top->objectName() == "splash_w" && top->isVisible()));
    });
    const QString a = QStringLiteral("正在导入,请稍侯..");
    const QString b = QStringLiteral("正在导入,请稍侯...");
    const QString c = QStringLiteral("正在导入,请稍侯.");
    QCOMPARE(captions, QStringList({a, b, c, a, b, c, a, b}));
    QCOMPARE(gauges, QList<int>({12, 26, 40, 54, 68, 80, 96, 99}));
    // Nothing of start-up is left on screen.
    for (QWidget* top : QApplication::topLevelWidgets())
        QVERIFY2(!top->isVisible(), qPrintable(top->objectName()));
    // The waits are the caller's: the default sequence takes 3000 + 8 * 500 ms.
    QVERIFY(t.elapsed() < 3000);
}

void TestApp::registryCreatesInOrder()
{
    testing::ensureForms();
    const QStringList created = app::createdForms();
    QVERIFY(created.size() >= 3);
    QCOMPARE(created.mid(0, 3), QStringList({"login_w", "menu_w", "share_w"}));
    // Every registered form is created, each once, and every one the order names comes in that order.
    QCOMPARE(created.size(), app::registeredForms().size());
    int last = -1;
    for (const QString& name : created) {
        const int at = app::formOrder().indexOf(name);
        QVERIFY2(at >= 0, qPrintable(name + " is not in the creation order"));
        QVERIFY2(at > last, qPrintable(name));
        last = at;
        QVERIFY(app::form(name));
        QCOMPARE(app::form(name)->objectName(), name);
    }
    // Nothing is shown by creating the forms.
    for (const QString& name : created)
        if (auto* w = qobject_cast<QWidget*>(app::form(name)))
            QVERIFY2(!w->isVisible(), qPrintable(name));
}

JXC_TEST_CLASS(TestApp)
#include "tst_app.moc"
