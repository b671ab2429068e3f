#include <QtTest>

#include "support/testmain.h"

#include <QComboBox>
#include <QLockFile>
#include <QProcess>

#include "base/paths.h"
#include "core/login.h"
#include "db/database.h"
#include "support/fixture.h"

using namespace testing;

namespace {

QString program() { return QDir(QCoreApplication::applicationDirPath()).filePath("jxc"); }

// The process that holds the lock file, 0 when nobody does.
qint64 lockHolder(const QString& database)
{
    QLockFile probe(db::lockFileName(database));
    qint64 pid = 0;
    QString host, app;
    return QFileInfo::exists(db::lockFileName(database)) && probe.getLockInfo(&pid, &host, &app) ? pid : 0;
}

}  // namespace

class TestInstance : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void secondProgramOnTheSameDataIsRefused();
    void createDatabaseNeedsAFileName();
};

void TestInstance::secondProgramOnTheSameDataIsRefused()
{
    Fixture fx;
    const QString file = db::databasePath();
    QCOMPARE(lockHolder(file), QCoreApplication::applicationPid());
    // The lock goes when the program ends with the database.
    db::release();
    QVERIFY(!QFileInfo::exists(db::lockFileName(file)));

    {
        QProcess other;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("JXC_FAST_START", "1");
        other.setProcessEnvironment(env);
        other.start(program(), {"--data-dir", fx.dir.path()});
        QVERIFY2(other.waitForStarted(), qPrintable(program()));
        QTRY_COMPARE_WITH_TIMEOUT(lockHolder(file), other.processId(), 20000);

        fx.messages.clear();
        login_w->Edit1->clear();
        login_w->show();
        QCOMPARE(fx.messages.texts(), QStringList({"数据库正在被另一个程序使用。"}));
        QCOMPARE(login_w->Edit1->count(), 0);
        QVERIFY_THROWS_EXCEPTION(db::DbError, db::scalar("select 1"));
        login_w->hide();

        other.kill();  // SIGKILL: the lock file stays behind, its owner gone
        QVERIFY(other.waitForFinished());
        fx.messages.clear();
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
    p.start(program(), {"--create-database"});
    QVERIFY(p.waitForFinished(20000));
    QVERIFY(p.exitCode() != 0);
    QVERIFY(QString::fromLocal8Bit(p.readAllStandardError()).contains(QStringLiteral("请指定要创建的数据库文件名")));
}

JXC_TEST_CLASS(TestInstance)
#include "tst_instance.moc"
