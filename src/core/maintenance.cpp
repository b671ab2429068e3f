#include "core/maintenance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sqlite3.h>

#include "base/accountset.h"
#include "db/database.h"
#include "db/schema.h"

namespace maintenance {

namespace {

std::function<void(const QString&)> g_copyWritten;

db::DbError errorOf(sqlite3* h) { return h ? db::lastError(h) : db::DbError(QStringLiteral("out of memory")); }

// A connection of its own to a database file other than the program's connection.
class File {
public:
    File(const QString& path, int flags)
    {
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &h_, flags, nullptr) != SQLITE_OK) {
            const db::DbError e = errorOf(h_);
            sqlite3_close(h_);
            h_ = nullptr;
            throw e;
        }
        sqlite3_extended_result_codes(h_, 1);
        sqlite3_busy_timeout(h_, db::kBusyTimeoutMs);
    }
    ~File() { sqlite3_close(h_); }
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    sqlite3* handle() const { return h_; }

private:
    sqlite3* h_ = nullptr;
};

sqlite3* programConnection() { return db::sqliteHandle(); }

// What a copy must keep of its source: every object's definition and the schema version.
QStringList definitionOf(sqlite3* h)
{
    QStringList rows;
    for (const QStringList& row :
         db::rowsOn(h, QStringLiteral("select type || ' ' || name || ' ' || ifnull(sql, '') from sqlite_master"
                                      " union all select 'user_version ' || user_version from pragma_user_version"
                                      " order by 1")))
        rows << row.value(0);
    return rows;
}

// Writes a consistent copy of the database open on from into target (an empty file).
void vacuumInto(sqlite3* from, const QString& target)
{
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(from, "vacuum into ?1", -1, &st, nullptr);
    if (rc == SQLITE_OK) {
        const QByteArray name = QFile::encodeName(target);
        sqlite3_bind_text(st, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        rc = sqlite3_step(st);
    }
    const db::DbError e = errorOf(from);
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE)
        throw e;
    if (g_copyWritten)
        g_copyWritten(target);
}

// An empty file beside target under a name of its own, readable by its owner only. It is
// removed when the object goes, unless setAutoRemove(false) was called.
std::unique_ptr<QTemporaryFile> scratchBeside(const QString& target, const QString& suffix)
{
    const QDir dir = QFileInfo(target).absoluteDir();
    auto f = std::make_unique<QTemporaryFile>(dir.filePath(QStringLiteral("roduzazo-XXXXXX") + suffix));
    if (!f->open())
        throw db::DbError(QStringLiteral("无法在 %1 中建立文件。").arg(QDir::toNativeSeparators(dir.path())), 0,
                          f->errorString());
    f->close();
    return f;
}

// Renames from to to, replacing a file there in one step.
void replaceFile(const QString& from, const QString& to)
{
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        throw db::DbError(QStringLiteral("无法写入文件 %1。").arg(QDir::toNativeSeparators(to)), 0,
                          QString::fromLocal8Bit(std::strerror(errno)));
}

// A copy of the database open on from (whose file is fromPath), written beside target and
// checked: the source is whole before, the copy is whole and holds the source's definitions.
std::unique_ptr<QTemporaryFile> checkedCopy(sqlite3* from, const QString& fromPath, const QString& target)
{
    db::checkIntact(from, fromPath, true);
    const QStringList definition = definitionOf(from);
    auto copy = scratchBeside(target, QStringLiteral(".tmp"));
    vacuumInto(from, copy->fileName());
    try {
        const File written(copy->fileName(), SQLITE_OPEN_READONLY);
        db::checkIntact(written.handle(), copy->fileName(), true);
        if (definitionOf(written.handle()) != definition)
            throw db::DbError(QStringLiteral("副本与数据库的结构不同。"));
    } catch (const db::DbError& e) {
        throw db::DbError(QStringLiteral("写出的副本已损坏。\n") + e.message(), e.code(), e.detail());
    }
    return copy;
}

// Writes the database file copy into the program's database in one transaction.
void writeIntoDatabase(const QString& copy)
{
    sqlite3* live = programConnection();
    const File from(copy, SQLITE_OPEN_READONLY);
    sqlite3_backup* b = sqlite3_backup_init(live, "main", from.handle(), "main");
    if (!b)
        throw errorOf(live);
    const int rc = sqlite3_backup_step(b, -1);
    sqlite3_backup_finish(b);
    if (rc != SQLITE_DONE)
        throw db::DbError::fromSqlite(sqlite3_extended_errcode(live), QString::fromUtf8(sqlite3_errstr(rc)));
    // The next statement opens the file again and so meets the start-up checks.
    db::close();
}

QString notOurs() { return QStringLiteral("所选文件不是本系统的数据库。"); }

// A copy refused for what it holds, with a message of its own.
struct Refused : db::DbError {
    using db::DbError::DbError;
};

// What a file of this program never holds: a trigger or a view the scripts do not make (one
// would run, or be read, as if it were the program's own), steps of a later build, or an
// archive of a year it did not carry over.
void refuseWhatIsNotOurs(sqlite3* h)
{
    QSet<QString> made;
    for (const db::SchemaStatement& st : db::schema().statements)
        if (st.kind == db::SchemaStatement::Create && st.type != QLatin1String("table") && st.type != QLatin1String("index"))
            made << st.type + QLatin1Char(' ') + st.name;
    for (const QStringList& row :
         db::rowsOn(h, QStringLiteral("select type, lower(name) from sqlite_master where type in ('trigger', 'view')"))) {
        if (made.contains(row.value(0) + QLatin1Char(' ') + row.value(1)))
            continue;
        throw Refused(row.value(0) == QLatin1String("trigger") ? QStringLiteral("备份文件含有触发器,不能恢复。")
                                                               : QStringLiteral("备份文件含有视图,不能恢复。"));
    }
    if (db::isNewer(h))
        throw Refused(QStringLiteral("备份文件来自较新的版本,不能恢复。"));
    // The years a file counts closed are those it holds every archive of: an archive of another
    // year would close nothing, yet stand where the program reads and writes its archives.
    if (const QString archive = db::partialYearArchive(h); !archive.isEmpty())
        throw Refused(QStringLiteral("备份文件的表 %1 不是已结转年度的存档,不能恢复。").arg(archive));
}
QString damaged() { return QStringLiteral("备份文件已损坏。"); }

bool isDamage(const db::DbError& e) { return (e.code() & 0xff) == SQLITE_CORRUPT; }

// Another program holds the file locked past the busy wait.
bool isLocked(const db::DbError& e) { return (e.code() & 0xff) == SQLITE_BUSY || (e.code() & 0xff) == SQLITE_LOCKED; }

// A file that no build of this program wrote (no operators' table, a version stamp below 0, not
// an SQLite file at all) is said to be one; what showed it goes to standard error.
void checkOurs(sqlite3* h)
{
    try {
        db::checkOurs(h);
    } catch (const db::DbError& e) {
        if (isDamage(e) || isLocked(e))
            throw;
        throw Refused(notOurs(), e.code(), e.detail().isEmpty() ? e.message() : e.message() + QLatin1Char(' ') + e.detail());
    }
}

// A copy brought up to this build holds its tables and indexes as this build makes them: an
// index of its own on a program table, or a program table or index defined otherwise (unique
// where the program's is not, a constraint of its own), would refuse the program's honest saves.
void refuseObject(const db::SchemaObject& other)
{
    if (other.type == QLatin1String("table"))
        throw Refused(QStringLiteral("备份文件的表 %1 与本系统的不同,不能恢复。").arg(other.name));
    if (!other.type.isEmpty())
        throw Refused(QStringLiteral("备份文件的索引 %1 与本系统的不同,不能恢复。").arg(other.name));
}

void refuseOtherDefinitions(sqlite3* h) { refuseObject(db::differentDefinition(h, sets::baseNames())); }

}  // namespace

void setCopyWrittenHook(std::function<void(const QString&)> hook) { g_copyWritten = std::move(hook); }

QString backupFileName(const QDate& day)
{
    return QStringLiteral("roduzazo") + day.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".mdb");
}

QString backup(const QString& folder, const QDate& day)
{
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        throw db::DbError(QStringLiteral("文件夹 %1 不存在。").arg(QDir::toNativeSeparators(folder)));
    const QString target = QDir(folder).filePath(backupFileName(day));
    auto copy = checkedCopy(programConnection(), db::databasePath(), target);
    replaceFile(copy->fileName(), target);
    copy->setAutoRemove(false);
    return target;
}

RestoreCopy::RestoreCopy(std::unique_ptr<QTemporaryFile> file) : file_(std::move(file)) {}
RestoreCopy::~RestoreCopy() = default;
QString RestoreCopy::fileName() const { return file_->fileName(); }

std::unique_ptr<RestoreCopy> prepareRestore(const QString& source)
{
    const QFileInfo info(source);
    if (!info.isFile() || info.size() == 0)
        throw db::DbError(notOurs());
    std::unique_ptr<QTemporaryFile> copy;
    try {
        const File from(source, SQLITE_OPEN_READONLY);
        checkOurs(from.handle());
        refuseWhatIsNotOurs(from.handle());
        // The upgrade would drop such an index to make the program's: the user's own is lost.
        refuseObject(db::misplacedObject(from.handle()));
        copy = checkedCopy(from.handle(), source, db::databasePath());
        // A backup of an earlier build is brought up to this one; its tables and columns are
        // then those of the program.
        const File written(copy->fileName(), SQLITE_OPEN_READWRITE);
        db::upgrade(written.handle());
        refuseOtherDefinitions(written.handle());
        db::checkIntact(written.handle(), copy->fileName(), true);
    } catch (const Refused&) {
        throw;
    } catch (const db::DbError& e) {
        if (isDamage(e))
            throw db::DbError(damaged(), e.code());
        if (isLocked(e))
            throw db::DbError(QStringLiteral("所选文件正被其他程序使用,不能恢复。"), e.code(), e.message());
        throw db::DbError(notOurs() + QLatin1Char('\n') + e.message(), e.code(), e.detail());
    }
    return std::make_unique<RestoreCopy>(std::move(copy));
}

void installRestore(const RestoreCopy& copy) { writeIntoDatabase(copy.fileName()); }

void restore(const QString& source) { installRestore(*prepareRestore(source)); }

bool isProgramDatabase(const QString& path)
{
    try {
        prepareRestore(path);
        return true;
    } catch (const db::DbError&) {
        return false;
    }
}

void compact()
{
    // In place, on the program's connection: VACUUM holds the write lock from its first read
    // to its last write, so a row another connection commits meanwhile waits for it and is
    // then kept, and SQLite's journal makes it all or nothing.
    sqlite3* live = programConnection();
    const QString path = db::databasePath();
    db::checkIntact(live, path, true);
    db::runScript(live, QStringLiteral("vacuum"));
    db::checkIntact(live, path, true);
}

}  // namespace maintenance
