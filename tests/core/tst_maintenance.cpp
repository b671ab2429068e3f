#include <QtTest>

#include "support/testmain.h"

#include <QComboBox>
#include <QFileSystemModel>
#include <QListWidget>
#include <QSqlQuery>
#include <QTreeView>
#include <sqlite3.h>
#include <sys/inotify.h>
#include <unistd.h>
#include <thread>

#include "closing/yearend.h"
#include "core/bfyhfsjk.h"
#include "core/jiemianfg.h"
#include "core/maintenance.h"
#include "core/menu.h"
#include "db/database.h"
#include "db/schema.h"
#include "base/accountset.h"
#include "base/globals.h"
#include "ledger/accountsets.h"
#include "support/earlierschema.h"
#include "support/fixture.h"

using namespace testing;

namespace {

// Every row of every table, in table and row order.
QStringList dump(const QSqlDatabase& d)
{
    QStringList tables;
    QSqlQuery t(d);
    t.exec("select name from sqlite_master where type='table' and name not like 'sqlite%' order by name");
    while (t.next())
        tables << t.value(0).toString();
    QStringList out;
    for (const QString& table : tables) {
        QSqlQuery q(d);
        if (!q.exec(QStringLiteral("select * from \"%1\" order by rowid").arg(table)))
            qFatal("cannot read %s", qPrintable(table));
        while (q.next()) {
            QStringList row;
            for (int i = 0; i < q.record().count(); ++i)
                row << q.value(i).toString();
            out << table + ":" + row.join('|');
        }
    }
    return out;
}

QStringList dumpDatabase() { return dump(db::connection()); }

QStringList dumpFile(const QString& path)
{
    QStringList out;
    {
        QSqlDatabase d = QSqlDatabase::addDatabase("QSQLITE", "dump");
        d.setDatabaseName(path);
        d.setConnectOptions("QSQLITE_OPEN_READONLY");
        if (!d.open())
            qFatal("cannot open %s", qPrintable(path));
        out = dump(d);
        d.close();
    }
    QSqlDatabase::removeDatabase("dump");
    return out;
}

// The bytes of the program's database file.
QByteArray databaseBytes()
{
    QFile f(db::databasePath());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList filesIn(const QString& folder) { return QDir(folder).entryList(QDir::Files, QDir::Name); }

// Cuts the end off a file: a tenth of a percent less than 1% of it, or one page.
void cut(const QString& path, const QString& how)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    const qint64 size = f.size();
    QVERIFY(size > 4 * 4096);
    QVERIFY(f.resize(how == "one page" ? size - 4096 : size - size / 100));
}

// An account set of the code, with its copies.
void makeSet(qint64 code)
{
    ledger::AccountSet set;
    set.bianma = code;
    set.dw_name = QStringLiteral("测试单位");
    set.zgkj_name = QStringLiteral("王会计");
    set.start_date = QDate(2024, 1, 1);
    ledger::createSet(set);
}

void addRegions(int count, const QString& tag)
{
    db::Transaction t;
    for (int i = 0; i < count; ++i)
        db::exec("insert into shengku (bianma, name) values (?, ?)",
                 {QString::number(100 + i), tag + QString(200, QChar('x')) + QString::number(i)});
    t.commit();
}

// Runs one statement on a database file of its own.
void runOn(const QString& file, const QString& sql)
{
    {
        QSqlDatabase d = QSqlDatabase::addDatabase("QSQLITE", "other");
        d.setDatabaseName(file);
        QVERIFY(d.open());
        QSqlQuery q(d);
        QVERIFY2(q.exec(sql), qPrintable(sql));
        q.finish();
        d.close();
    }
    QSqlDatabase::removeDatabase("other");
}

// Runs statements on a database file, one connection for them all.
void runAllOn(const QString& file, const QStringList& statements)
{
    sqlite3* h = nullptr;
    QCOMPARE(sqlite3_open(QFile::encodeName(file).constData(), &h), SQLITE_OK);
    for (const QString& sql : statements) {
        char* error = nullptr;
        const int rc = sqlite3_exec(h, sql.toUtf8().constData(), nullptr, nullptr, &error);
        const QString text = QString::fromUtf8(error);
        sqlite3_free(error);
        if (rc != SQLITE_OK)
            sqlite3_close(h);
        QVERIFY2(rc == SQLITE_OK, qPrintable(sql + ": " + text));
    }
    sqlite3_close(h);
}

// A word of SQLite's or the system's in a message, besides the paths named and the program's
// table and column names; empty when there is none.
QString foreignWord(QString message, const QStringList& paths = {})
{
    for (const QString& path : paths)
        message.remove(QDir::toNativeSeparators(path));
    message.remove(QRegularExpression("(表|字段) [a-z_]+"));
    const QRegularExpressionMatch m = QRegularExpression("[A-Za-z]{2,}").match(message);
    return m.hasMatch() ? m.captured() : QString();
}

bool ownerOnly(const QString& path)
{
    const auto p = QFile::permissions(path);
    return (p & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther)) == 0;
}

}  // namespace

class TestMaintenance : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup() { fx.reset(); }

    void backupReplacesTheCopyOfTheSameDay();
    void backupAsksAndNeedsAFolder();
    void backupTakesOnlyASelectedFolder();
    void failedBackupSaysItInChinese();
    void restoreBringsTheCopyBack();
    void restoreAsksForALoginAgain();
    void restoreRefusesOtherFiles_data();
    void restoreRefusesOtherFiles();
    void restoreNeedsAChosenFile();
    void compactionKeepsEveryRow();
    void failedCompactionLeavesTheFile();
    void damagedCopiesAreRefused_data();
    void damagedCopiesAreRefused();
    void writeByAnotherConnectionAfterCompactionStays();
    void writesByAnotherConnectionDuringCompactionStay();
    void restoreUpgradesABackupOfAnEarlierBuild();
    void restoreTakesOnlyWhatTheProgramMakes_data();
    void restoreTakesOnlyWhatTheProgramMakes();
    void restoreTakesACopyAfterAYearEnd();
    void earlierIndexDefinitionsAreRestorable_data();
    void earlierIndexDefinitionsAreRestorable();
    void copyLockedByAnotherProgramIsInUse();
    void backupGoesOnlyWhereConfirmed();
    void folderTreeReadsNoFile();

private:
    // Shows the backup dialog on folder and runs action in it.
    void inDialog(const QString& folder, const std::function<void()>& action);
    // Restores the first copy the backup folder lists, through the dialog.
    void restoreFirstListed()
    {
        inDialog(backups(), [] {
            bfyhfsjk_w->FileListBox1->setCurrentRow(0);
            QTest::mouseClick(bfyhfsjk_w->Button2, Qt::LeftButton);
        });
    }
    QString backups() const { return fx->path("bak"); }

    std::unique_ptr<Fixture> fx;
};

void TestMaintenance::init()
{
    fx = std::make_unique<Fixture>();
    QDir(fx->dir.path()).mkdir("bak");
}

void TestMaintenance::inDialog(const QString& folder, const std::function<void()>& action)
{
    fx->modal.expect("bfyhfsjk_w", [&](QDialog&) {
        bfyhfsjk_w->setFolder(folder);
        action();
        return 0;
    });
    menu_w->activate("数据库备份与恢复");
    QCOMPARE(fx->modal.shown.last(), QStringLiteral("bfyhfsjk_w"));
}

void TestMaintenance::backupReplacesTheCopyOfTheSameDay()
{
    const QString copy = QDir(backups()).filePath(maintenance::backupFileName(QDate::currentDate()));
    QCOMPARE(QFileInfo(copy).fileName(), "roduzazo" + QDate::currentDate().toString("yyyyMMdd") + ".mdb");
    for (int round = 0; round < 2; ++round) {
        addRegions(3, QStringLiteral("round%1").arg(round));
        fx->messages.clear();
        fx->messages.answer(true);
        inDialog(backups(), [] { QTest::mouseClick(bfyhfsjk_w->Button1, Qt::LeftButton); });
        QCOMPARE(fx->messages.texts(),
                 QStringList({"确定要将数据库文件备份到" + QDir::toNativeSeparators(backups()) + "中去吗？",
                              "数据库备份完毕。"}));
        QCOMPARE(fx->messages.messages[1].icon, ui::Icon::Information);
        // One copy, the latest, holding the same rows; no work file left behind.
        QCOMPARE(filesIn(backups()), QStringList({QFileInfo(copy).fileName()}));
        QCOMPARE(dumpFile(copy), dumpDatabase());
        QVERIFY(ownerOnly(copy));
        QCOMPARE(bfyhfsjk_w->FileListBox1->count(), 1);
    }
    QVERIFY(dumpFile(copy).join('\n').contains("round1"));
}

void TestMaintenance::backupAsksAndNeedsAFolder()
{
    // No folder chosen.
    inDialog(QString(), [] { QTest::mouseClick(bfyhfsjk_w->Button1, Qt::LeftButton); });
    QCOMPARE(fx->messages.texts(), QStringList({"请选择备份路径。"}));
    QCOMPARE(fx->messages.messages[0].icon, ui::Icon::Error);
    // "No" writes nothing.
    fx->messages.clear();
    fx->messages.answer(false);
    inDialog(backups(), [] { QTest::mouseClick(bfyhfsjk_w->Button1, Qt::LeftButton); });
    QCOMPARE(fx->messages.messages.size(), 1);
    QVERIFY(fx->messages.messages[0].question);
    QVERIFY(filesIn(backups()).isEmpty());
}

// The tree takes the focus and makes its first folder current without selecting it: that is
// no folder the user chose.
void TestMaintenance::backupTakesOnlyASelectedFolder()
{
    fx->messages.answer(true);
    inDialog(QString(), [] {
        QTreeView* tree = bfyhfsjk_w->ShellTreeView1;
        QTRY_VERIFY(tree->model()->rowCount(tree->rootIndex()) > 0);
        QFocusEvent focus(QEvent::FocusIn, Qt::TabFocusReason);
        QCoreApplication::sendEvent(tree, &focus);
        QVERIFY(tree->currentIndex().isValid());
        QVERIFY(!tree->selectionModel()->hasSelection());
        QCOMPARE(bfyhfsjk_w->folderPath(), QString());
        QTest::mouseClick(bfyhfsjk_w->Button1, Qt::LeftButton);
    });
    QCOMPARE(fx->messages.texts(), QStringList({"请选择备份路径。"}));
    // A folder selected, then unselected, is no longer the choice.
    fx->messages.clear();
    inDialog(backups(), [this] {
        QTreeView* tree = bfyhfsjk_w->ShellTreeView1;
        QCOMPARE(bfyhfsjk_w->folderPath(), backups());
        QVERIFY(tree->selectionModel()->isSelected(tree->currentIndex()));
        tree->selectionModel()->clearSelection();
        QCOMPARE(bfyhfsjk_w->folderPath(), QString());
        QTest::mouseClick(bfyhfsjk_w->Button1, Qt::LeftButton);
    });
    QCOMPARE(fx->messages.texts(), QStringList({"请选择备份路径。"}));
    QVERIFY(filesIn(backups()).isEmpty());
}

// The copy cannot take the backup's name (a folder holds it): the box says so in Chinese, the
// system's words go to standard error.
void TestMaintenance::failedBackupSaysItInChinese()
{
    const QString target = QDir(backups()).filePath(maintenance::backupFileName(QDate::currentDate()));
    QVERIFY(QDir().mkpath(target + "/kept"));
    fx->messages.answer(true);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("无法写入文件"));
    inDialog(backups(), [] { QTest::mouseClick(bfyhfsjk_w->Button1, Qt::LeftButton); });
    QCOMPARE(fx->messages.lastText(),
             QStringLiteral("数据库备份失败。\n无法写入文件 %1。").arg(QDir::toNativeSeparators(target)));
    QCOMPARE(filesIn(backups()), QStringList());
    QVERIFY(QFileInfo(target + "/kept").isDir());
}

void TestMaintenance::restoreBringsTheCopyBack()
{
    addRegions(2, QStringLiteral("kept"));
    db::exec("update fenggeku set fg_name='标准xp风格'");
    const QString copy = maintenance::backup(backups(), QDate(2006, 1, 5));
    QCOMPARE(QFileInfo(copy).fileName(), QStringLiteral("roduzazo20060105.mdb"));
    const QStringList before = dumpDatabase();
    db::exec("delete from shengku");
    db::exec("update fenggeku set fg_name='岚策风格'");
    QVERIFY(dumpDatabase() != before);

    fx->messages.answer(true);
    inDialog(backups(), [] {
        auto* list = bfyhfsjk_w->FileListBox1;
        QCOMPARE(list->count(), 1);
        list->setCurrentRow(0);
        QTest::mouseClick(bfyhfsjk_w->Button2, Qt::LeftButton);
    });
    QCOMPARE(fx->messages.texts(), QStringList({"确定要将该数据库还原成当前数据库吗？", "数据库恢复完毕。"}));
    QCOMPARE(dumpDatabase(), before);
    // The copy itself stays; beside the database there is nothing but the database.
    QVERIFY(QFileInfo::exists(copy));
    QCOMPARE(filesIn(fx->dir.path()), QStringList({"roduzazo.mdb"}));
    QVERIFY(ownerOnly(db::databasePath()));
    // The screens work on the restored file.
    menu_w->FormShow();
    QString style;
    fx->modal.expect("jiemianfg_w", [&](QDialog&) {
        style = jiemianfg_w->ComboBox1->currentText();
        return 0;
    });
    menu_w->activate("界面风格");
    QCOMPARE(style, QStringLiteral("标准xp风格"));
}

// A file restored holds operators, rights, settings and account sets of its own: the operator
// who restored it is logged out, with no rights and no set chosen, back at the login.
void TestMaintenance::restoreAsksForALoginAgain()
{
    const QString copy = maintenance::backup(backups(), QDate(2006, 1, 5));
    makeSet(5);
    ledger::chooseSet(5);
    menu_w->FormShow();
    QVERIFY(menu_w->items("年终结转").first()->isEnabled());
    fx->messages.answer(true);
    restoreFirstListed();
    QCOMPARE(fx->messages.texts(), QStringList({"确定要将该数据库还原成当前数据库吗？", "数据库恢复完毕。"}));
    QVERIFY(!db::tableExists("kemuku5"));
    QVERIFY(menu_w->loggedOut());
    QVERIFY(current_gonghao.isEmpty() && current_quanxian.isEmpty() && current_juese.isEmpty());
    QVERIFY(!ledger::setChosen());
    QVERIFY(tab_kemuku.isEmpty());
    QVERIFY(!menu_w->items("年终结转").first()->isEnabled());
    QVERIFY(!menu_w->items("数据库备份与恢复").first()->isEnabled());
    // The next login opens the main window for the operator of the file restored.
    fx->loginAs(999);
    menu_w->FormShow();
    QVERIFY(!menu_w->loggedOut());
    QVERIFY(menu_w->items("年终结转").first()->isEnabled());
}

void TestMaintenance::restoreRefusesOtherFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("text file") << "text";
    QTest::newRow("empty file") << "empty";
    QTest::newRow("database of another program") << "foreign";
    QTest::newRow("copy missing a column") << "incomplete";
}

void TestMaintenance::restoreRefusesOtherFiles()
{
    QFETCH(QString, kind);
    const QString file = QDir(backups()).filePath("roduzazo20060105.mdb");
    if (kind == "text" || kind == "empty") {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        if (kind == "text")
            f.write(QByteArray("SQLite format 3\0 but not really", 32).repeated(200));
    } else {
        if (kind == "incomplete")
            maintenance::backup(backups(), QDate(2006, 1, 5));
        runOn(file, kind == "foreign" ? "create table login (a text)" : "alter table login drop column pass");
    }
    QVERIFY(!maintenance::isProgramDatabase(file));
    const QStringList before = dumpDatabase();

    fx->messages.answer(true);
    restoreFirstListed();
    QCOMPARE(fx->messages.messages.size(), 1);
    QCOMPARE(fx->messages.lastText().section('\n', 0, 0), QStringLiteral("所选文件不是本系统的数据库。"));
    if (kind == "incomplete")
        QVERIFY(fx->messages.lastText().contains(QStringLiteral("数据库表 login 缺少字段 pass。")));
    QCOMPARE(foreignWord(fx->messages.lastText()), QString());
    QCOMPARE(fx->messages.messages[0].icon, ui::Icon::Error);
    QVERIFY_THROWS_EXCEPTION(db::DbError, maintenance::restore(file));
    QCOMPARE(dumpDatabase(), before);
    QCOMPARE(filesIn(fx->dir.path()), QStringList({"roduzazo.mdb"}));
}

void TestMaintenance::restoreNeedsAChosenFile()
{
    maintenance::backup(backups(), QDate::currentDate());
    inDialog(backups(), [] {
        bfyhfsjk_w->FileListBox1->setCurrentRow(-1);
        QTest::mouseClick(bfyhfsjk_w->Button2, Qt::LeftButton);
    });
    QCOMPARE(fx->messages.texts(), QStringList({"请选择被还原的数据库。"}));
    QCOMPARE(fx->messages.messages[0].icon, ui::Icon::Information);
}

void TestMaintenance::compactionKeepsEveryRow()
{
    addRegions(3000, QStringLiteral("gone"));
    addRegions(5, QStringLiteral("stays"));
    db::exec("delete from shengku where name like 'gone%'");
    // A work file of that name left by someone else is no obstacle.
    QFile stray(fx->path("temp.mdb"));
    QVERIFY(stray.open(QIODevice::WriteOnly));
    stray.write("left over");
    stray.close();
    const QStringList before = dumpDatabase();
    const qint64 size = QFileInfo(db::databasePath()).size();

    menu_w->activate("压缩与修复数据库");
    QCOMPARE(fx->messages.texts(), QStringList({"压缩与修复数据库完毕。"}));
    QCOMPARE(fx->messages.messages[0].icon, ui::Icon::Information);
    QVERIFY(QFileInfo(db::databasePath()).size() < size / 2);
    QVERIFY(ownerOnly(db::databasePath()));
    QCOMPARE(dumpDatabase(), before);
    QCOMPARE(filesIn(fx->dir.path()), QStringList({"roduzazo.mdb", "temp.mdb"}));
}

void TestMaintenance::failedCompactionLeavesTheFile()
{
    addRegions(5, QStringLiteral("row"));
    const QStringList before = dumpDatabase();
    {
        // SQLite cannot copy the file while a transaction is open on the connection.
        db::Transaction open;
        menu_w->activate("压缩与修复数据库");
    }
    QCOMPARE(fx->messages.messages.size(), 1);
    QVERIFY(fx->messages.lastText().startsWith(QStringLiteral("压缩失败。\n")));
    QCOMPARE(fx->messages.messages[0].icon, ui::Icon::Error);
    QCOMPARE(filesIn(fx->dir.path()), QStringList({"roduzazo.mdb"}));
    db::close();
    QCOMPARE(dumpDatabase(), before);
}

void TestMaintenance::damagedCopiesAreRefused_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("message");  // its first line
    for (const char* how : {"1%", "one page"}) {
        QTest::addRow("restore, backup cut by %s", how) << "restore" << how << "备份文件已损坏。";
        QTest::addRow("backup, copy cut by %s", how) << "backup" << how << "数据库备份失败。";
    }
}

void TestMaintenance::damagedCopiesAreRefused()
{
    QFETCH(QString, action);
    QFETCH(QString, how);
    QFETCH(QString, message);
    addRegions(400, QStringLiteral("row"));
    const QString copy = maintenance::backup(backups(), QDate(2006, 1, 5));
    const QStringList before = dumpDatabase();
    const QByteArray live = databaseBytes();
    if (action == "restore") {
        db::exec("delete from shengku");
        const QStringList current = dumpDatabase();
        cut(copy, how);
        fx->messages.answer(true);
        restoreFirstListed();
        QCOMPARE(fx->messages.texts(), QStringList({message}));
        QCOMPARE(dumpDatabase(), current);
    } else {
        QFile::remove(copy);
        maintenance::setCopyWrittenHook([how](const QString& path) { cut(path, how); });
        fx->messages.answer(true);
        inDialog(backups(), [] { QTest::mouseClick(bfyhfsjk_w->Button1, Qt::LeftButton); });
        maintenance::setCopyWrittenHook({});
        QCOMPARE(fx->messages.lastText().section('\n', 0, 0), message);
        QVERIFY2(fx->messages.lastText().contains(QStringLiteral("损坏")), qPrintable(fx->messages.lastText()));
        QCOMPARE(fx->messages.messages.last().icon, ui::Icon::Error);
        QVERIFY(filesIn(backups()).isEmpty());
        db::close();
        QFile f(db::databasePath());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), live);
        QCOMPARE(dumpDatabase(), before);
    }
    QCOMPARE(filesIn(fx->dir.path()), QStringList({"roduzazo.mdb"}));
}

void TestMaintenance::writeByAnotherConnectionAfterCompactionStays()
{
    addRegions(2000, QStringLiteral("gone"));
    db::exec("delete from shengku where name like 'gone%'");
    QFile::setPermissions(db::databasePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
    const auto mode = QFile::permissions(db::databasePath());
    {
        QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "second");
        other.setDatabaseName(db::databasePath());
        QVERIFY(other.open());
        QSqlQuery q(other);
        QVERIFY(q.exec("select count(*) from shengku"));
        q.finish();

        menu_w->activate("压缩与修复数据库");
        QCOMPARE(fx->messages.texts(), QStringList({"压缩与修复数据库完毕。"}));
        QVERIFY(q.exec("insert into shengku (bianma, name) values ('77', '压缩后写入')"));
        QCOMPARE(db::scalar("select count(*) from shengku where bianma = '77'").toInt(), 1);
        other.close();
    }
    QSqlDatabase::removeDatabase("second");
    QCOMPARE(QFile::permissions(db::databasePath()), mode);
    db::close();
    QCOMPARE(dumpFile(db::databasePath()).filter(QStringLiteral("压缩后写入")).size(), 1);
}

void TestMaintenance::writesByAnotherConnectionDuringCompactionStay()
{
    addRegions(300, QStringLiteral("gone"));
    db::exec("delete from shengku where name like 'gone%'");
    // While the compaction works (its statements run inside a transaction of the program's
    // connection), another program writes a row; once SQLite acknowledged it, it must stay.
    struct Writer {
        sqlite3* program;
        QByteArray file;
        std::thread thread;
        int rc = -1;
    } writer{db::sqliteHandle(), QFile::encodeName(db::databasePath()), {}, -1};
    sqlite3_progress_handler(
        writer.program, 100,
        [](void* data) {
            auto* w = static_cast<Writer*>(data);
            if (!w->thread.joinable() && !sqlite3_get_autocommit(w->program))
                w->thread = std::thread([w] {
                    sqlite3* h = nullptr;
                    sqlite3_open(w->file.constData(), &h);
                    sqlite3_busy_timeout(h, 20000);
                    w->rc = sqlite3_exec(h, "insert into shengku (bianma, name) values ('w', '压缩时写入')", nullptr,
                                         nullptr, nullptr);
                    sqlite3_close(h);
                });
            return 0;
        },
        &writer);
    menu_w->activate("压缩与修复数据库");
    if (db::isOpen() && db::sqliteHandle() == writer.program)
        sqlite3_progress_handler(writer.program, 0, nullptr, nullptr);
    QVERIFY(writer.thread.joinable());
    writer.thread.join();
    QCOMPARE(fx->messages.texts(), QStringList({"压缩与修复数据库完毕。"}));
    QCOMPARE(writer.rc, SQLITE_OK);
    QCOMPARE(db::scalar("select count(*) from shengku where name = '压缩时写入'").toInt(), 1);
}

void TestMaintenance::restoreUpgradesABackupOfAnEarlierBuild()
{
    addRegions(3, QStringLiteral("old"));
    const QString copy = maintenance::backup(backups(), QDate(2006, 1, 5));
    runOn(copy, "drop table fenggeku");
    runOn(copy, "pragma user_version = 0");
    db::exec("delete from shengku");
    maintenance::restore(copy);
    QCOMPARE(db::scalar("select count(*) from shengku where name like 'old%'").toInt(), 3);
    QCOMPARE(db::scalar("select fg_name from fenggeku").toString(), QStringLiteral("岚策风格"));
    QCOMPARE(db::scalar("pragma user_version").toInt(), db::upgradeSteps().size());
    // The backup itself is left as it was.
    QCOMPARE(dumpFile(copy).filter(QStringLiteral("fenggeku:")).size(), 0);
}

void TestMaintenance::restoreTakesOnlyWhatTheProgramMakes_data()
{
    QTest::addColumn<QStringList>("changes");  // made to the copy
    QTest::addColumn<QString>("refusal");      // empty: the copy is restored
    QTest::newRow("trigger") << QStringList({"create trigger wipe after insert on shoukuanmingxiku begin delete from kehuku; end"})
                             << "备份文件含有触发器,不能恢复。";
    QTest::newRow("view") << QStringList({"create view customers as select * from kehuku"}) << "备份文件含有视图,不能恢复。";
    QTest::newRow("newer build") << QStringList({QStringLiteral("pragma user_version = %1").arg(db::upgradeSteps().size() + 1)})
                                 << "备份文件来自较新的版本,不能恢复。";
    QTest::newRow("table of the user's own")
        << QStringList({"create table mine (a text)", "insert into mine values ('kept')", "create unique index mine_a on mine(a)"})
        << "";
    // A file no build of this program wrote.
    QTest::newRow("negative version stamp") << QStringList({"pragma user_version = -1"}) << "所选文件不是本系统的数据库。";
    // Tables and indexes of the program's as this build makes them, or the copy is refused.
    QTest::newRow("index of its own on a program table")
        << QStringList({"create unique index kehuku_phone on kehuku(movephone)"})
        << "备份文件的索引 kehuku_phone 与本系统的不同,不能恢复。";
    QTest::newRow("program index remade unique under a name of its own")
        << QStringList({"drop index goodsku_type_name", "create unique index goods_by_name on goodsku(type_typeN, goods_name)"})
        << "备份文件的索引 goods_by_name 与本系统的不同,不能恢复。";
    // An index of the program's name is the program's: the upgrade makes it again as the
    // scripts define it, whatever earlier build or hand defined it otherwise.
    QTest::newRow("program index remade unique")
        << QStringList({"drop index goodsku_type_name", "create unique index goodsku_type_name on goodsku(type_typeN, goods_name)"})
        << "";
    QTest::newRow("program index on other columns")
        << QStringList({"drop index goodsku_type_name", "create index goodsku_type_name on goodsku(goods_name)"})
        << "";
    // Unless a table of the user's own holds it: the upgrade would drop his index.
    QTest::newRow("program index's name on a table of its own")
        << QStringList({"create table mine (a text)", "drop index goodsku_type_code", "create index goodsku_type_code on mine(a)"})
        << "备份文件的索引 goodsku_type_code 与本系统的不同,不能恢复。";
    QTest::newRow("program table remade with a check")
        << QStringList({"pragma writable_schema = 1",
                        "update sqlite_master set sql = substr(sql, 1, length(sql) - 1) || ', check (name <> ''X''))' "
                        "where name = 'shengku'"})
        << "备份文件的表 shengku 与本系统的不同,不能恢复。";
    QTest::newRow("program table with a column of its own")
        << QStringList({"alter table shengku add column mine text"}) << "备份文件的表 shengku 与本系统的不同,不能恢复。";
    // What the upgrade brings up to this build is the program's own.
    QTest::newRow("earlier build without a column")
        << QStringList({"alter table goodsku drop column jldanwei_jg", "pragma user_version = 2"}) << "";
    QTest::newRow("earlier build's index")
        << QStringList({"drop index shouhuoku_ycl_batch_goods",
                        "create index shouhuoku_ycl_picihao_goods on shouhuoku_ycl(picihao)", "pragma user_version = 17"})
        << "";
    QTest::newRow("earlier build's indexes gone")
        << QStringList({"drop index goodsku_type_name", "drop index login_gonghao",
                        "create index login_gonghao on login(gonghao)", "pragma user_version = 0"})
        << "";
    // An account set's copies and a year's archives are the program's tables too.
    QTest::newRow("account set's copy with a column of its own")
        << QStringList({"alter table kemuku5 add column mine text"}) << "备份文件的表 kemuku5 与本系统的不同,不能恢复。";
    QTest::newRow("account set's copy with an index of its own")
        << QStringList({"create unique index kemuku5_mine on kemuku5(name)"})
        << "备份文件的索引 kemuku5_mine 与本系统的不同,不能恢复。";
    QTest::newRow("account set's copy's index remade unique")
        << QStringList({"drop index kemuku5_type", "create unique index kemuku5_type on kemuku5(type, ID_S)"})
        << "备份文件的索引 kemuku5_type 与本系统的不同,不能恢复。";
    // Choosing the set makes it again as this build defines it.
    QTest::newRow("account set's copy with an earlier build's index")
        << QStringList({"drop index pingzhenku5_account", "create index pingzhenku5_account on pingzhenku5(kemudm, pzdate)"})
        << "";
    QTest::newRow("year's archive with a column of its own")
        << QStringList({"alter table shouhuoku_ycl2024 add column mine text"})
        << "备份文件的表 shouhuoku_ycl2024 与本系统的不同,不能恢复。";
    QTest::newRow("year's archive with an index of its own")
        << QStringList({"create unique index shouhuoku_ycl2024_mine on shouhuoku_ycl2024(danhao)"})
        << "备份文件的索引 shouhuoku_ycl2024_mine 与本系统的不同,不能恢复。";
    // Only the copies the file holds are copies: tables of the user's own named after a program
    // table and digits that name no account set of the file and no year it carried over, or a
    // set the file lists after a table no set copies.
    QTest::newRow("user's tables named like copies")
        << QStringList({"create table goodsku2(mine text)", "create table kemuku7(mine text)",
                        "create index goodsku2_mine on goodsku2(mine)"})
        << "";
    // A year is carried over when the file holds every archive of it: one alone, of a year it
    // did not carry over, would close every year up to its own.
    QTest::newRow("lone archive of a year not carried over")
        << QStringList({"create table jxcchunaliushuizhangku2099 as select * from jxcchunaliushuizhangku"})
        << "备份文件的表 jxcchunaliushuizhangku2099 不是已结转年度的存档,不能恢复。";
    QTest::newRow("user's table named as an archive")
        << QStringList({"create table shouhuoku_ycl2023(mine text)"})
        << "备份文件的表 shouhuoku_ycl2023 不是已结转年度的存档,不能恢复。";
    QTest::newRow("kept openings of a year not carried over")
        << QStringList({"create table jxczhanghuku2023 as select * from jxczhanghuku"})
        << "备份文件的表 jxczhanghuku2023 不是已结转年度的存档,不能恢复。";
    QTest::newRow("year's kept openings with a column of their own")
        << QStringList({"alter table jxcgocomeqichuku2024 add column mine text"})
        << "备份文件的表 jxcgocomeqichuku2024 与本系统的不同,不能恢复。";
    QTest::newRow("user's table named after a listed set and a table no set copies")
        << QStringList({"create table goodsku5(mine text)", "create index goodsku5_mine on goodsku5(mine)"}) << "";
    QTest::newRow("early build's indexes no longer made")
        << QStringList({"create index alldanweiku_bianma on alldanweiku(bianma)",
                        "create index fahuoku_ycl_ysyf on fahuoku_ycl(kh_bianma, fhdate, fhjine, kh_name, danhao)",
                        "create index shoukuanmingxiku_zh on shoukuanmingxiku(zh_bianma)", "pragma user_version = 0"})
        << "";
}

void TestMaintenance::restoreTakesOnlyWhatTheProgramMakes()
{
    QFETCH(QStringList, changes);
    QFETCH(QString, refusal);
    addRegions(2, QStringLiteral("copied"));
    // The file holds an account set's copies and a year's archives as the program makes them.
    makeSet(5);
    QStringList archives;
    for (const QString& table : db::yearArchivedTables()) {
        db::copyTableDefinition(table, table + "2024");
        archives << table + "2024";
    }
    QCOMPARE(archives, yearend::archivedTables(2024));
    for (const QString& table : yearend::keptOpenings(2024))
        db::copyTableDefinition(table.chopped(4), table);
    const QString copy = maintenance::backup(backups(), QDate(2006, 1, 5));
    runAllOn(copy, changes);
    db::exec("delete from shengku");
    db::close();
    const QByteArray before = databaseBytes();

    fx->messages.answer(true);
    restoreFirstListed();
    if (refusal.isEmpty()) {
        QCOMPARE(fx->messages.texts(), QStringList({"确定要将该数据库还原成当前数据库吗？", "数据库恢复完毕。"}));
        QCOMPARE(db::scalar("select count(*) from shengku where name like 'copied%'").toInt(), 2);
        if (db::tableExists("mine"))
            QCOMPARE(db::scalar("select a from mine").toString(), QStringLiteral("kept"));
        // The program's tables and indexes are now those of this build.
        QCOMPARE(db::differentDefinition(db::sqliteHandle(), sets::baseNames()).name, QString());
        QCOMPARE(db::scalar("pragma user_version").toInt(), db::upgradeSteps().size());
        return;
    }
    QCOMPARE(fx->messages.texts(), QStringList({refusal}));
    QCOMPARE(fx->messages.messages[0].icon, ui::Icon::Error);
    db::close();
    QFile f(db::databasePath());
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), before);
    QCOMPARE(db::scalar("select count(*) from shengku where name like 'copied%'").toInt(), 0);
    QCOMPARE(filesIn(fx->dir.path()), QStringList({"roduzazo.mdb"}));
}

// The year-end makes the movement tables again from their own definitions and indexes: the
// copy is still this build's own.
void TestMaintenance::restoreTakesACopyAfterAYearEnd()
{
    const int year = QDate::currentDate().year() - 1;
    db::exec("insert into shouhuoku_ycl (danhao, shdate, goods_bianma, goods_name, shquantity) values (?, ?, 'A1', '扳手', 2)",
             {QStringLiteral("RR%1010101001").arg(year), QStringLiteral("%1-01-01").arg(year)});
    yearend::run(year, QDate::currentDate());
    QVERIFY(db::tableExists(yearend::archiveName("shouhuoku_ycl", year)));
    const QString copy = maintenance::backup(backups(), QDate(2006, 1, 5));
    db::exec("delete from shengku");
    maintenance::restore(copy);
    QVERIFY(db::scalar("select count(*) from shengku").toInt() > 0);
    QCOMPARE(db::differentDefinition(db::sqliteHandle(), sets::baseNames()).name, QString());
}

void TestMaintenance::earlierIndexDefinitionsAreRestorable_data()
{
    QTest::addColumn<QStringList>("changes");
    for (const EarlierIndexes& earlier : earlierIndexDefinitions())
        QTest::newRow(earlier.what) << earlier.statements;
}

// A file an earlier build made holds its indexes as that build defined them: its backups, and
// the backups of the file once this build has opened it, are restored.
void TestMaintenance::earlierIndexDefinitionsAreRestorable()
{
    QFETCH(QStringList, changes);
    auto restoreInDialog = [this](const QString& name) {
        fx->messages.clear();
        fx->messages.answer(true);
        inDialog(backups(), [name] {
            const QList<QListWidgetItem*> found = bfyhfsjk_w->FileListBox1->findItems(name, Qt::MatchExactly);
            QCOMPARE(found.size(), 1);
            bfyhfsjk_w->FileListBox1->setCurrentItem(found[0]);
            QTest::mouseClick(bfyhfsjk_w->Button2, Qt::LeftButton);
        });
        QCOMPARE(fx->messages.texts(), QStringList({"确定要将该数据库还原成当前数据库吗？", "数据库恢复完毕。"}));
        QCOMPARE(db::scalar("select count(*) from shengku where name like 'copied%'").toInt(), 2);
        QCOMPARE(db::differentDefinition(db::sqliteHandle(), sets::baseNames()).name, QString());
    };
    addRegions(2, QStringLiteral("copied"));
    // A backup the earlier build wrote.
    const QString earlier = maintenance::backup(backups(), QDate(2006, 1, 5));
    runAllOn(earlier, changes);
    db::exec("delete from shengku");
    restoreInDialog(QFileInfo(earlier).fileName());

    // The earlier build's file, opened by this build and backed up every day.
    db::close();
    runAllOn(db::databasePath(), changes);
    const QString daily = maintenance::backup(backups(), QDate(2006, 1, 6));
    db::exec("delete from shengku");
    restoreInDialog(QFileInfo(daily).fileName());
}

// Another program holds the copy locked past the busy wait: the box says the file is in use.
void TestMaintenance::copyLockedByAnotherProgramIsInUse()
{
    const QString copy = maintenance::backup(backups(), QDate(2006, 1, 5));
    sqlite3* other = nullptr;
    QCOMPARE(sqlite3_open(QFile::encodeName(copy).constData(), &other), SQLITE_OK);
    QCOMPARE(sqlite3_exec(other, "pragma locking_mode = exclusive; begin exclusive", nullptr, nullptr, nullptr), SQLITE_OK);
    const QByteArray before = databaseBytes();
    fx->messages.answer(true);
    restoreFirstListed();
    sqlite3_exec(other, "rollback", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    QCOMPARE(fx->messages.texts(), QStringList({"所选文件正被其他程序使用,不能恢复。"}));
    QCOMPARE(fx->messages.messages[0].icon, ui::Icon::Error);
    db::close();
    QCOMPARE(databaseBytes(), before);
}

void TestMaintenance::backupGoesOnlyWhereConfirmed()
{
    const QString chosen = fx->path("chosen"), neighbour = fx->path("neighbour");
    QDir().mkpath(chosen);
    QDir().mkpath(neighbour);
    // While the question is open the chosen folder disappears and the tree moves on.
    fx->messages.whileAsking = [&] {
        QDir(chosen).removeRecursively();
        bfyhfsjk_w->setFolder(neighbour);
    };
    fx->messages.answer(true);
    inDialog(chosen, [] { QTest::mouseClick(bfyhfsjk_w->Button1, Qt::LeftButton); });
    fx->messages.whileAsking = {};
    QCOMPARE(fx->messages.texts().value(0), "确定要将数据库文件备份到" + QDir::toNativeSeparators(chosen) + "中去吗？");
    QVERIFY(fx->messages.lastText().startsWith(QStringLiteral("数据库备份失败。\n")));
    QCOMPARE(foreignWord(fx->messages.lastText(), {chosen}), QString());
    QVERIFY(filesIn(neighbour).isEmpty());
    QVERIFY(!QFileInfo::exists(chosen));
}

// The folder tree tells a folder from a file by what the entry is, never by what a file holds:
// reading a file can wait for ever (an event counter under /proc/self/fd) and hang the program.
// A file without a known ending, whose contents alone would tell its kind, is never opened.
void TestMaintenance::folderTreeReadsNoFile()
{
    const QString folder = fx->path("kinds");
    QVERIFY(QDir().mkpath(folder + "/inner"));
    const QString file = folder + "/plain";
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4\n");
    }
    const int watch = inotify_init1(IN_NONBLOCK);
    QVERIFY(watch >= 0);
    QVERIFY(inotify_add_watch(watch, QFile::encodeName(file).constData(), IN_OPEN | IN_ACCESS) >= 0);
    inDialog(folder, [&] {
        auto* model = qobject_cast<QFileSystemModel*>(bfyhfsjk_w->ShellTreeView1->model());
        QVERIFY(model && model->iconProvider());
        model->iconProvider()->icon(QFileInfo(file));
        model->iconProvider()->type(QFileInfo(file));
        // The tree lists the folder's entries as a user opens it (an index of the folder taken
        // anew each time: the model drops the nodes of folders earlier tests removed).
        bfyhfsjk_w->ShellTreeView1->expand(model->index(folder));
        const auto listed = [&] {
            const QModelIndex at = model->index(folder);
            if (model->canFetchMore(at))
                model->fetchMore(at);
            return model->rowCount(at) == 1;
        };
        QTRY_VERIFY_WITH_TIMEOUT(listed(), 20000);
    });
    char events[4096];
    const ssize_t got = read(watch, events, sizeof events);
    ::close(watch);
    QCOMPARE(got, ssize_t(-1));  // nothing opened or read the file
}

JXC_TEST_CLASS(TestMaintenance)
#include "tst_maintenance.moc"
