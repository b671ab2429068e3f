#include "core/maintenance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sqlite3.h>

#include "db/database.h"

namespace maintenance {

namespace {

QString errorOf(sqlite3* h) { return h ? QString::fromUtf8(sqlite3_errmsg(h)) : QStringLiteral("out of memory"); }

// A connection of its own to a database file other than the program's connection.
class File {
public:
    File(const QString& path, int flags)
    {
        if (sqlite3_open_v2(path.toUtf8().constData(), &h_, flags, nullptr) != SQLITE_OK) {
            const QString message = errorOf(h_);
            sqlite3_close(h_);
            throw db::DbError(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), message));
        }
    }
    ~File() { sqlite3_close(h_); }
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    sqlite3* handle() const { return h_; }

private:
    sqlite3* h_ = nullptr;
};

sqlite3* programConnection() { return static_cast<sqlite3*>(db::sqliteHandle()); }

// The tables of a database, lower-case and sorted. Reading them is what tells a database
// from any other file.
QStringList tablesOf(sqlite3* h)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, "select lower(name) from sqlite_master where type='table'"
                              " and name not like 'sqlite\\_%' escape '\\' order by 1",
                           -1, &st, nullptr) != SQLITE_OK)
        throw db::DbError(errorOf(h));
    QStringList names;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        names << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    const QString message = errorOf(h);
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE)
        throw db::DbError(message);
    return names;
}

bool holdsAll(const QStringList& tables, const QStringList& wanted)
{
    for (const QString& t : wanted)
        if (!tables.contains(t))
            return false;
    return true;
}

// Writes a consistent copy of the database open on from into target (an empty file).
void vacuumInto(sqlite3* from, const QString& target)
{
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(from, "vacuum into ?1", -1, &st, nullptr);
    if (rc == SQLITE_OK) {
        const QByteArray name = target.toUtf8();
        sqlite3_bind_text(st, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        rc = sqlite3_step(st);
    }
    const QString message = errorOf(from);
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE)
        throw db::DbError(message);
}

// An empty file beside target under a name of its own, readable by its owner only. It is
// removed when the object goes, unless setAutoRemove(false) was called.
std::unique_ptr<QTemporaryFile> scratchBeside(const QString& target, const QString& suffix)
{
    const QDir dir = QFileInfo(target).absoluteDir();
    auto f = std::make_unique<QTemporaryFile>(dir.filePath(QStringLiteral("roduzazo-XXXXXX") + suffix));
    if (!f->open())
        throw db::DbError(QStringLiteral("无法在 %1 中建立文件: %2")
                              .arg(QDir::toNativeSeparators(dir.path()), f->errorString()));
    f->close();
    return f;
}

// Renames from to to, replacing a file there in one step.
void replaceFile(const QString& from, const QString& to)
{
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        throw db::DbError(QStringLiteral("无法写入文件 %1: %2")
                              .arg(QDir::toNativeSeparators(to), QString::fromLocal8Bit(std::strerror(errno))));
}

// A copy of the database open on from, written beside target and checked: it opens and holds
// exactly the source's tables.
std::unique_ptr<QTemporaryFile> checkedCopy(sqlite3* from, const QString& target)
{
    const QStringList tables = tablesOf(from);
    auto copy = scratchBeside(target, QStringLiteral(".tmp"));
    vacuumInto(from, copy->fileName());
    const File written(copy->fileName(), SQLITE_OPEN_READONLY);
    if (tablesOf(written.handle()) != tables)
        throw db::DbError(QStringLiteral("写出的副本不完整。"));
    return copy;
}

QString notOurs() { return QStringLiteral("所选文件不是本系统的数据库。"); }

}  // namespace

QString backupFileName(const QDate& day)
{
    return QStringLiteral("roduzazo") + day.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".mdb");
}

const QStringList& programTables()
{
    static const QStringList tables = [] {
        const File scratch(QStringLiteral(":memory:"), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        for (const QString& script : db::schemaScripts()) {
            QFile f(script);
            if (!f.open(QIODevice::ReadOnly))
                throw db::DbError(QStringLiteral("cannot read %1").arg(script));
            if (sqlite3_exec(scratch.handle(), f.readAll().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
                throw db::DbError(errorOf(scratch.handle()));
        }
        return tablesOf(scratch.handle());
    }();
    return tables;
}

QString backup(const QString& folder, const QDate& day)
{
    if (!QFileInfo(folder).isDir())
        throw db::DbError(QStringLiteral("文件夹 %1 不存在。").arg(QDir::toNativeSeparators(folder)));
    const QString target = QDir(folder).filePath(backupFileName(day));
    auto copy = checkedCopy(programConnection(), target);
    replaceFile(copy->fileName(), target);
    copy->setAutoRemove(false);
    return target;
}

bool isProgramDatabase(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return false;
    try {
        const File f(path, SQLITE_OPEN_READONLY);
        return holdsAll(tablesOf(f.handle()), programTables());
    } catch (const db::DbError&) {
        return false;
    }
}

void restore(const QString& source)
{
    if (!isProgramDatabase(source))
        throw db::DbError(notOurs());
    const QString target = db::databasePath();
    std::unique_ptr<QTemporaryFile> copy;
    {
        const File from(source, SQLITE_OPEN_READONLY);
        copy = checkedCopy(from.handle(), target);
    }
    db::close();
    // The current file steps aside until the restored one has opened.
    QString kept;
    {
        auto aside = scratchBeside(target, QStringLiteral(".bak"));
        aside->setAutoRemove(false);
        kept = aside->fileName();
    }
    replaceFile(target, kept);
    try {
        replaceFile(copy->fileName(), target);
        copy->setAutoRemove(false);
        if (!holdsAll(tablesOf(programConnection()), programTables()))
            throw db::DbError(notOurs());
    } catch (const db::DbError& e) {
        db::close();
        try {
            replaceFile(kept, target);
        } catch (const db::DbError&) {
            throw db::DbError(e.message() + QStringLiteral("\n原数据库文件保存在 %1。").arg(QDir::toNativeSeparators(kept)));
        }
        throw;
    }
    QFile::remove(kept);
}

void compact()
{
    const QString target = db::databasePath();
    auto copy = checkedCopy(programConnection(), target);
    db::close();
    replaceFile(copy->fileName(), target);
    copy->setAutoRemove(false);
}

}  // namespace maintenance
