/*
 * Checks that a running copy of the program keeps its database file to itself through a flock on
 * the file. lockHolder reads the kernel's lock table to find which process holds that lock.
 * startOn launches a second copy on a data folder and waits until that copy owns the lock. The
 * tests then show the login screen in this process and expect it to be refused while the other
 * copy runs, also when the copy reaches the file through a symlink or a hard link. Once the copy
 * is killed, the login is expected to succeed again.
 */
#include <QtTest>

#include "support/testmain.h"

#include <QComboBox>
#include <QProcess>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "base/paths.h"
#include "core/login.h"
#include "db/database.h"
#include "support/fixture.h"

using namespace testing;

namespace {

// The program under test is looked up beside the test binary, as jxc in the same directory.
QString program() { return QDir(QCoreApplication::applicationDirPath()).filePath("jxc"); }

// The process that holds the lock on the database file (as the system lists it), 0 when
// nobody does.
qint64 lockHolder(const QString& database)
{
    // A failing stat or an unreadable lock table both give 0, the same answer as an unlocked file.
    struct stat st;
    QFile locks("/proc/locks");
    if (::stat(QFile::encodeName(database).constData(), &st) != 0 || !locks.open(QIODevice::ReadOnly))
        return 0;
    // The kernel names a locked file as major:minor:inode, with the device numbers in two-digit
    // hex and the inode in decimal; device 254:0 with inode 5678 gives fe:00:5678. Matching on
    // this identity rather than on a path is what lets any link to the file find the same lock.
    const QByteArray file = QStringLiteral("%1:%2:%3")
                                .arg(major(st.st_dev), 2, 16, QLatin1Char('0'))
                                .arg(minor(st.st_dev), 2, 16, QLatin1Char('0'))
                                .arg(quint64(st.st_ino))
                                .toLatin1();
    // "1: FLOCK  ADVISORY  WRITE 1234 fe:00:5678 0 EOF"
    for (const QByteArray& line : locks.readAll().split('\n')) {
        // simplified() collapses runs of spaces so split gives one field per column: f[1] is the
        // lock type, f[4] the owning pid and f[5] the file identity. Lines with another word in
        // f[1], such as POSIX locks, are skipped, and the first matching line wins.
        const QList<QByteArray> f = line.simplified().split(' ');
        if (f.size() >= 6 && f[1] == "FLOCK" && f[5] == file)
            return f[4].toLongLong();
    }
    return 0;
}

// Starts the program on folder and waits until it holds the lock of database.
void startOn(QProcess& other, const QString& folder, const QString& database)
{
    // The child gets this process's environment plus the offscreen platform, so it runs without a
    // display, and JXC_FAST_START set to 1.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("JXC_FAST_START", "1");
    other.setProcessEnvironment(env);
    other.start(program(), {"--data-dir", folder});
    QVERIFY2(other.waitForStarted(), qPrintable(program()));
    // Polls for up to 20 seconds until the kernel lists the child's pid as the holder, so the
    // caller never acts while the child is still starting.
    QTRY_COMPARE_WITH_TIMEOUT(lockHolder(database), other.processId(), 20000);
}

}  // namespace

// QtTest runs each private slot below as one test, in the order declared.
class TestInstance : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void secondProgramOnTheSameDataIsRefused();
    void createDatabaseNeedsAFileName();
    void otherWaysToTheFileAreRefused_data();
    void otherWaysToTheFileAreRefused();
};

void TestInstance::secondProgramOnTheSameDataIsRefused()
{
    // The fixture opens the database in this process, which the first check expects to be holding
    // the lock.
    Fixture fx;
    const QString file = db::databasePath();
    QCOMPARE(lockHolder(file), QCoreApplication::applicationPid());
    // The lock goes when the program ends with the database.
    db::release();
    QCOMPARE(lockHolder(file), 0);

    {
        QProcess other;
        startOn(other, fx.dir.path(), file);

        // Messages and the login list are cleared first so the checks below see only what this
        // show produced: one in-use message, an empty list (nothing was read from the database)
        // and a query that throws.
        fx.messages.clear();
        login_w->Edit1->clear();
        login_w->show();
        QCOMPARE(fx.messages.texts(), QStringList({"数据库正在被另一个程序使用。"}));
        QCOMPARE(login_w->Edit1->count(), 0);
        QVERIFY_THROWS_EXCEPTION(db::DbError, db::scalar("select 1"));
        login_w->hide();

        other.kill();  // SIGKILL: the program has no chance to give up its lock
        QVERIFY(other.waitForFinished());
        fx.messages.clear();
        // The kernel drops a flock when its holder dies, so showing the login again is expected to
        // open the database and take the lock back for this process.
        login_w->show();
        QCOMPARE(fx.messages.texts(), QStringList());
        QVERIFY(login_w->Edit1->count() > 0);
        QCOMPARE(lockHolder(file), QCoreApplication::applicationPid());
        login_w->hide();
        db::release();
    }
}

void TestInstance::createDatabaseNeedsAFileName()
{
    QProcess p;
    // Started with the create option and no file name, the program is expected to exit with a
    // nonzero code and ask for a name on stderr.
    p.start(program(), {"--create-database"});
    QVERIFY(p.waitForFinished(20000));
    QVERIFY(p.exitCode() != 0);
    QVERIFY(QString::fromLocal8Bit(p.readAllStandardError()).contains(QStringLiteral("请指定要创建的数据库文件名")));
}

void TestInstance::otherWaysToTheFileAreRefused_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("symlinked folder") << "folder";
    QTest::newRow("symlinked file") << "symlink";
    QTest::newRow("hard link") << "hard link";
}

// A second program that reaches the same file by another path is refused as well.
void TestInstance::otherWaysToTheFileAreRefused()
{
    QFETCH(QString, way);
    Fixture fx;
    const QString file = db::databasePath();
    // The lock is given up first so that the child is the one that takes it.
    db::release();
    QTemporaryDir links;
    QString folder = links.filePath("data");
    // folder links the whole data directory; otherwise a fresh directory gets a link to the file
    // under the default file name, so the child finds the database where it looks for one. ::link
    // returns 0 when the hard link is made.
    if (way == "folder") {
        QVERIFY(QFile::link(fx.dir.path(), folder));
    } else {
        QVERIFY(QDir().mkpath(folder));
        const QString other = QDir(folder).filePath(db::defaultFileName());
        if (way == "symlink")
            QVERIFY(QFile::link(file, other));
        else
            QCOMPARE(::link(QFile::encodeName(file).constData(), QFile::encodeName(other).constData()), 0);
    }
    QProcess other;
    // The wait is on the real file: all three ways lead to the same device and inode, so the
    // child's lock shows against file.
    startOn(other, folder, file);
    fx.messages.clear();
    login_w->Edit1->clear();
    login_w->show();
    QCOMPARE(fx.messages.texts(), QStringList({"数据库正在被另一个程序使用。"}));
    QCOMPARE(login_w->Edit1->count(), 0);
    login_w->hide();
    other.kill();
    QVERIFY(other.waitForFinished());
}

JXC_TEST_CLASS(TestInstance)
#include "tst_instance.moc"
