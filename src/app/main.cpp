/*
 * Entry point with two modes. With --create-database FILE it only creates the database under a
 * console application and exits: 2 with no name, 1 on a database error, 0 on success. Otherwise
 * the GUI application starts, takes the data directory from --data-dir or JXC_DATA_DIR, runs the
 * splash and progress, creates the forms and opens the login window in the event loop. The forms
 * are destroyed and the database released after the loop ends.
 */
#include <QApplication>
#include <QCommandLineParser>
#include <QFontDatabase>
#include <cstdio>

#include "app/application.h"
#include "base/forms.h"
#include "app/startup.h"
#include "core/login.h"
#include "base/paths.h"
#include "db/database.h"

namespace {

QString optionValue(int argc, char** argv, const char* name)
{
    // The bound i + 1 < argc keeps a value after the name, so a name given last yields an empty
    // string.
    for (int i = 1; i + 1 < argc; ++i)
        if (qstrcmp(argv[i], name) == 0)
            return QString::fromLocal8Bit(argv[i + 1]);
    return QString();
}

int createDatabase(int argc, char** argv, const QString& file)
{
    // Console only: no GUI application is built in this mode.
    QCoreApplication app(argc, argv);
    try {
        db::createDatabase(file);
    } catch (const db::DbError& e) {
        const QString detail = e.detail().isEmpty() ? QString() : QStringLiteral(" (%1)").arg(e.detail());
        std::fprintf(stderr, "%s\n", qPrintable(e.message() + detail));
        return 1;
    }
    std::printf("%s\n", qPrintable(QStringLiteral("已创建数据库 %1").arg(file)));
    return 0;
}

bool hasOption(int argc, char** argv, const char* name)
{
    for (int i = 1; i < argc; ++i)
        if (qstrcmp(argv[i], name) == 0)
            return true;
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    if (hasOption(argc, argv, "--create-database")) {
        const QString create = optionValue(argc, argv, "--create-database");
        // A following option, such as --data-dir, counts as no file name.
        if (create.isEmpty() || create.startsWith(QLatin1String("--"))) {
            QCoreApplication app(argc, argv);
            std::fprintf(stderr, "%s\n", qPrintable(QStringLiteral("请指定要创建的数据库文件名: jxc --create-database 文件名")));
            return 2;
        }
        return createDatabase(argc, argv, create);
    }

    app::Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("jxc"));
    QString dir = optionValue(argc, argv, "--data-dir");
    if (dir.isEmpty())
        dir = qEnvironmentVariable("JXC_DATA_DIR");
    setDataDir(dir);

    QFont font(QStringLiteral("Noto Sans CJK SC"), 9);
    QApplication::setFont(font);

    // JXC_FAST_START set to a nonzero number drops the splash's 3000 ms and each step's 500 ms
    // pause to zero.
    const bool fast = qEnvironmentVariableIntValue("JXC_FAST_START") != 0;
    app::runStartup(fast ? 0 : 3000, fast ? 0 : 500);
    app::createForms();
    login_w->show();
    const int rc = app.exec();
    app::destroyForms();
    db::release();
    return rc;
}
