#include "db/database.h"
#include "db/rows.h"
#include "db/schema.h"

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <memory>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

#include "db/schema.h"

namespace db {

namespace {

const char* const kConnection = "jxc";
QString g_path;
int g_savepointCounter = 0;
bool g_inPoll = false;  // an Interruptible's poll is running
// Counts the openings of the connection and the transactions rolled back (see schemaMark()).
qint64 g_schemaTurns = 0;

// The one-program lock: flock() on the database file itself. The kernel keeps it with the
// file (its device and inode), so every way to the file meets it: a symlinked folder, a link
// to the file, a second hard link. It goes with the descriptor, so a program that ends in any
// way, even killed, leaves no lock behind.
class FileLock {
public:
    FileLock(int fd, const struct stat& st) : fd_(fd), dev_(st.st_dev), ino_(st.st_ino) {}
    ~FileLock() { ::close(fd_); }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    bool holds(const struct stat& st) const { return st.st_dev == dev_ && st.st_ino == ino_; }
private:
    int fd_;
    dev_t dev_;
    ino_t ino_;
};
std::unique_ptr<FileLock> g_lock;
std::vector<void (*)(sqlite3*)>& setups()
{
    static std::vector<void (*)(sqlite3*)> list;
    return list;
}
struct OwnDatabase {
    QString name;
    void (*make)();
};
std::vector<OwnDatabase>& ownDatabases()
{
    static std::vector<OwnDatabase> list;
    return list;
}

// The connection's own databases keep their journals in memory: a refill copies there each page
// of the old rows that it writes over, and the end of the look-up frees them all. Freed memory
// at the top of the heap went back to the system beyond 128 KB (or twice the largest block freed
// so far), and the next look-up took it again a page at a time, a fault each: on a summary by
// customer and goods of a year the faults cost a quarter of the fill. The process's heap keeps
// what it frees, up to kKeptFree at its top, and serves blocks of up to kOwnBlocks itself, so
// that their memory is kept as well.
void keepFreedMemory()
{
#ifdef __GLIBC__
    constexpr int kKeptFree = 256 << 20;
    constexpr int kOwnBlocks = 32 << 20;  // the most the heap serves on its own as it tunes itself
    // Settings of the allocator given in the environment (to hold memory down on a small
    // machine) stand as given.
    for (const char* name : {"MALLOC_TRIM_THRESHOLD_", "MALLOC_MMAP_THRESHOLD_", "GLIBC_TUNABLES"})
        if (std::getenv(name))
            return;
    mallopt(M_MMAP_THRESHOLD, kOwnBlocks);
    mallopt(M_TRIM_THRESHOLD, kKeptFree);
#endif
}

#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target("avx"))) void zeroUpper() { _mm256_zeroupper(); }
#endif

// Called before SQLite steps a statement. Code that used the wide vector registers and left
// their upper halves in use (Qt's string hashing and glibc's string functions take the
// AVX-512 forms on processors that have them) makes every SSE instruction after it pay for
// merging with that state: SQLite's own SSE code then ran a scan 1.3 to 1.75 times slower in
// the program than in the sqlite3 shell. vzeroupper gives the registers back clean; it costs a
// cycle or so and exists wherever AVX does.
inline void cleanVectorState()
{
#if defined(__x86_64__) && defined(__GNUC__)
    static const bool avx = __builtin_cpu_supports("avx");
    if (avx)
        zeroUpper();
#endif
}

sqlite3* handleOf(const QSqlDatabase& d)
{
    const QVariant v = d.driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(v.constData());
}

DbError errorOf(const QSqlError& e) { return DbError::fromQt(e); }

DbError errorOf(sqlite3* h, int rc)
{
    return DbError::fromSqlite(h ? sqlite3_extended_errcode(h) : rc,
                               h ? QString::fromUtf8(sqlite3_errmsg(h)) : QString::fromUtf8(sqlite3_errstr(rc)));
}

void execOn(sqlite3* h, const QString& sql)
{
    cleanVectorState();
    char* err = nullptr;
    const int rc = sqlite3_exec(h, sql.toUtf8().constData(), nullptr, nullptr, &err);
    sqlite3_free(err);
    if (rc != SQLITE_OK)
        throw errorOf(h, rc);
}

// Calls f with each statement of sql, compiled on h, in order.
void forEachStatement(sqlite3* h, const QString& sql, const std::function<void(sqlite3_stmt*)>& f)
{
    const QByteArray utf8 = sql.toUtf8();
    const char* at = utf8.constData();
    while (*at) {
        sqlite3_stmt* st = nullptr;
        const char* tail = nullptr;
        const int rc = sqlite3_prepare_v2(h, at, -1, &st, &tail);
        if (rc != SQLITE_OK)
            throw errorOf(h, rc);
        at = tail;
        if (!st)
            continue;  // blanks or a comment
        try {
            f(st);
        } catch (...) {
            sqlite3_finalize(st);
            throw;
        }
        sqlite3_finalize(st);
    }
}

void runStatement(sqlite3* h, sqlite3_stmt* st)
{
    int rc;
    cleanVectorState();
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        throw errorOf(h, rc);
}

// The statements of execKept, compiled on the connection now open; finalized before it closes.
QHash<QString, sqlite3_stmt*>& keptStatements()
{
    static QHash<QString, sqlite3_stmt*> kept;
    return kept;
}

void finalizeKept()
{
    for (sqlite3_stmt* st : std::as_const(keptStatements()))
        sqlite3_finalize(st);
    keptStatements().clear();
}

QSqlQuery prepared(const QString& sql, const Params& params)
{
    QSqlQuery q(connection());
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw errorOf(q.lastError());
    for (int i = 0; i < params.size(); ++i)
        q.bindValue(i, params[i]);
    cleanVectorState();
    if (!q.exec())
        throw errorOf(q.lastError());
    return q;
}

DbError systemError(const QString& path, int err)
{
    const int code = err == EACCES || err == EPERM ? SQLITE_PERM : SQLITE_CANTOPEN;
    return DbError(QStringLiteral("无法打开数据库文件 %1:\n%2").arg(QDir::toNativeSeparators(path), describeCode(code)),
                   code, QString::fromLocal8Bit(std::strerror(err)));
}

// A value that holds nothing: no value, or a null text, bytes or date, or a time or date and time
// that is not one. Qt's driver binds each of these as a null; QVariant::isNull() is true only for
// the first.
bool holdsNothing(const QVariant& v)
{
    if (v.isNull())
        return true;
    switch (v.typeId()) {
    case QMetaType::QString: return static_cast<const QString*>(v.constData())->isNull();
    case QMetaType::QByteArray: return static_cast<const QByteArray*>(v.constData())->isNull();
    case QMetaType::QDate: return v.toDate().isNull();
    case QMetaType::QTime: return !v.toTime().isValid();
    case QMetaType::QDateTime: return !v.toDateTime().isValid();
    default: return false;
    }
}

// Binds a value as Qt's driver would (dates as their ISO text). With `keep`, a text or blob is
// bound where keep holds it, uncopied: keep must live until the statement has run.
int bindOn(sqlite3_stmt* st, int index, const QVariant& v, std::vector<QByteArray>* keep = nullptr)
{
    const auto bytes = [&](QByteArray b, bool text) {
        const auto lifetime = keep ? SQLITE_STATIC : SQLITE_TRANSIENT;
        if (keep) {
            keep->push_back(std::move(b));  // the bytes stay where they are when the vector grows
            const QByteArray& kept = keep->back();
            return text ? sqlite3_bind_text64(st, index, kept.constData(), kept.size(), lifetime, SQLITE_UTF8)
                        : sqlite3_bind_blob64(st, index, kept.constData(), kept.size(), lifetime);
        }
        return text ? sqlite3_bind_text64(st, index, b.constData(), b.size(), lifetime, SQLITE_UTF8)
                    : sqlite3_bind_blob64(st, index, b.constData(), b.size(), lifetime);
    };
    if (holdsNothing(v))
        return sqlite3_bind_null(st, index);
    switch (v.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Char:
        return sqlite3_bind_int64(st, index, v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(st, index, v.toDouble());
    case QMetaType::QByteArray:
        return bytes(v.toByteArray(), false);
    case QMetaType::QDate:
        return bytes(v.toDate().toString(Qt::ISODate).toUtf8(), true);
    default:
        return bytes(v.toString().toUtf8(), true);
    }
}

// sql compiled on h; throws what SQLite says when it cannot be.
sqlite3_stmt* compiledOn(sqlite3* h, const QString& sql)
{
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* st = nullptr;
    const int rc = sqlite3_prepare_v2(h, text.constData(), int(text.size()), &st, nullptr);
    if (rc != SQLITE_OK)
        throw errorOf(h, rc);
    return st;
}

// The statement of sql kept on the connection now open, compiled at its first use; reset after
// every run, so that it holds no lock between runs.
sqlite3_stmt* keptOn(sqlite3* h, const QString& sql)
{
    auto kept = keptStatements().constFind(sql);
    if (kept == keptStatements().cend())
        kept = keptStatements().insert(sql, compiledOn(h, sql));
    return *kept;
}

// Drops a kept statement that failed: it is compiled again at its next use.
void forgetKept(const QString& sql)
{
    if (sqlite3_stmt* st = keptStatements().take(sql))
        sqlite3_finalize(st);
}

// Binds values to the marks of st in order, from the first.
void bindAll(sqlite3_stmt* st, const Params& values)
{
    for (int i = 0; i < values.size(); ++i)
        if (const int rc = bindOn(st, i + 1, values[i]); rc != SQLITE_OK)
            throw errorOf(sqlite3_db_handle(st), rc);
}

void lock(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st;
    if (g_lock && ::stat(name.constData(), &st) == 0 && g_lock->holds(st))
        return;
    g_lock.reset();
    // Not inherited by programs started from this one: they would keep the lock past its end.
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw systemError(path, errno);
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fstat(fd, &st) != 0) {
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK)
            throw DbError(QStringLiteral("数据库正在被另一个程序使用。"));
        throw systemError(path, err);
    }
    g_lock = std::make_unique<FileLock>(fd, st);
}

void unlock() { g_lock.reset(); }

// What opening a file checks before the program works on it.
void prepareFile(sqlite3* h, const QString& path)
{
    checkIntact(h, path, false);
    checkOurs(h);
    checkWritable(h, path);
    upgrade(h);
}

}  // namespace

DbError::DbError(const QString& message, int code, const QString& detail)
    : std::runtime_error(message.toStdString()), code_(code), detail_(detail)
{
}

DbError DbError::fromSqlite(int code, const QString& sqliteText)
{
    // A sum beyond 64-bit whole units: SQLite refuses it (it never wraps) with a text of its own.
    if (sqliteText == QLatin1String("integer overflow"))
        return DbError(QStringLiteral("合计超出范围。"), code, sqliteText);
    // A trigger's RAISE says what its author wrote; written in Chinese, it is the message.
    static const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
    if (code == SQLITE_CONSTRAINT_TRIGGER && !sqliteText.trimmed().isEmpty() && !sqliteText.contains(latin))
        return DbError(sqliteText, code);
    QString described = describeCode(code);
    if (described.isEmpty())
        described = (code & 0xff) == SQLITE_CONSTRAINT ? QStringLiteral("数据不符合要求,没有保存。")
                                                       : QStringLiteral("数据库操作失败。");
    return DbError(described, code, sqliteText);
}

// Qt's SQLite driver puts the code SQLite returned into nativeErrorCode().
DbError DbError::fromQt(const QSqlError& e)
{
    bool ok = false;
    const int code = e.nativeErrorCode().toInt(&ok);
    QString text = e.databaseText();
    if (text.isEmpty())
        text = e.text();
    return fromSqlite(ok ? code : 0, text);
}

QString describeCode(int code)
{
    switch (code) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
        return QStringLiteral("已有相同的数据,不能重复保存。");
    case SQLITE_CONSTRAINT_NOTNULL:
        return QStringLiteral("必须填写的数据为空。");
    case SQLITE_READONLY_DIRECTORY:
        return QStringLiteral("数据库所在的文件夹是只读的,不能写入。");
    }
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("数据正被另一个程序使用,请稍后再试。");
    case SQLITE_READONLY:
        return QStringLiteral("数据库文件是只读的,不能写入。");
    case SQLITE_FULL:
        return QStringLiteral("磁盘已满,数据没有写入。");
    case SQLITE_CORRUPT:
        return QStringLiteral("数据库文件已损坏。");
    case SQLITE_NOTADB:
        return QStringLiteral("文件不是数据库文件,或已损坏。");
    case SQLITE_IOERR:
        return QStringLiteral("读写数据库文件时出错。");
    case SQLITE_CANTOPEN:
        return QStringLiteral("无法打开数据库文件。");
    case SQLITE_PERM:
        return QStringLiteral("没有访问数据库文件的权限。");
    case SQLITE_INTERRUPT:
        return QStringLiteral("操作已取消。");
    }
    return QString();
}

void setDatabasePath(const QString& path)
{
    if (path == g_path)
        return;
    release();
    g_path = path;
}

// SQLite keeps count of its memory behind a lock taken at every allocation and release, and
// nothing here reads the count: it is switched off before the library's first use.
[[maybe_unused]] const int g_memoryUncounted = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);

QString databasePath() { return g_path; }
QString defaultFileName() { return QStringLiteral("roduzazo.mdb"); }

QSqlDatabase connection()
{
    if (g_inPoll)
        throw DbError(QStringLiteral("另一条查询正在执行,请稍候。"), SQLITE_BUSY);
    if (QSqlDatabase::contains(kConnection)) {
        QSqlDatabase d = QSqlDatabase::database(kConnection, false);
        if (d.isOpen())
            return d;
    }
    if (g_path.isEmpty())
        throw DbError(QStringLiteral("没有指定数据库文件。"));
    const QString shown = QDir::toNativeSeparators(g_path);
    const QFileInfo info(g_path);
    if (!info.isFile())
        throw DbError(QStringLiteral("找不到数据库文件 %1。").arg(shown), SQLITE_CANTOPEN);
    // SQLite takes an empty file for a new database; it is a damaged one here.
    if (info.size() == 0)
        throw DbError(QStringLiteral("无法打开数据库文件 %1:\n数据库文件是空的(0字节)。").arg(shown), SQLITE_NOTADB);
    lock(g_path);
    QSqlDatabase d = QSqlDatabase::contains(kConnection) ? QSqlDatabase::database(kConnection, false)
                                                         : QSqlDatabase::addDatabase("QSQLITE", kConnection);
    d.setDatabaseName(g_path);
    d.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs));
    if (!d.open()) {
        const DbError e = errorOf(d.lastError());
        throw DbError(QStringLiteral("无法打开数据库文件 %1:\n%2").arg(shown, e.message()), e.code(), e.detail());
    }
    sqlite3* h = handleOf(d);
    sqlite3_extended_result_codes(h, 1);
    ++g_schemaTurns;
    try {
        // Reads go through a memory map (no copy of each page through a system call) and a
        // larger page cache keeps the indexes of a summary between one query and the next. The
        // connection's own tables (the stock summary of a million groups and the like) live in
        // the temporary database, whose cache is set apart: a larger one keeps them in memory
        // where they would otherwise be written to a temporary file and read back.
        // The temporary database's freed pages are not zeroed: it holds copies of what the file
        // holds and is gone with the connection, so the zeroing (a write of every page a refill
        // frees) protects nothing. Its journal stays a file: a refill emptied and written in one
        // transaction journals every page of the previous rows it reuses, which for the stock
        // summary of ten years would be hundreds of megabytes held in memory.
        execOn(h, QStringLiteral("pragma mmap_size=1073741824; pragma cache_size=-65536; pragma temp.cache_size=-262144; "
                                 "pragma temp.secure_delete=0"));
        for (const OwnDatabase& own : ownDatabases())
            execOn(h, QStringLiteral("attach ':memory:' as %1; pragma %1.secure_delete=0").arg(checkIdentifier(own.name)));
        for (auto setup : setups())
            setup(h);
        prepareFile(h, g_path);
        for (const OwnDatabase& own : ownDatabases())
            if (own.make)
                own.make();
    } catch (const DbError& e) {
        finalizeKept();
        d.close();
        throw DbError(QStringLiteral("无法打开数据库文件 %1:\n%2").arg(shown, e.message()), e.code(), e.detail());
    }
    return d;
}

bool isOpen()
{
    return QSqlDatabase::contains(kConnection) && QSqlDatabase::database(kConnection, false).isOpen();
}

void close()
{
    finalizeKept();
    if (QSqlDatabase::contains(kConnection)) {
        {
            QSqlDatabase d = QSqlDatabase::database(kConnection, false);
            d.close();
        }
        QSqlDatabase::removeDatabase(kConnection);
    }
}

void release()
{
    close();
    unlock();
}

sqlite3* sqliteHandle() { return handleOf(connection()); }

qint64 schemaMark()
{
    sqlite3* h = sqliteHandle();
    sqlite3_stmt* st = keptOn(h, QStringLiteral("pragma schema_version"));
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> reset(st, sqlite3_reset);
    const int rc = sqlite3_step(st);
    if (rc != SQLITE_ROW)
        throw errorOf(h, rc);
    return (g_schemaTurns << 32) | quint32(sqlite3_column_int(st, 0));
}

void onOpen(void (*setup)(sqlite3*)) { setups().push_back(setup); }

void ownDatabase(const QString& name, void (*make)())
{
    static const bool kept = (keepFreedMemory(), true);
    (void)kept;
    ownDatabases().push_back({name, make});
}

QSqlQuery query(const QString& sql, const Params& params) { return prepared(sql, params); }

namespace {

// A prepared statement with the value first and the statement's own values after it.
using Statement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;

Statement preparedOn(sqlite3* h, const QString& sql, const QVariant& value, const Params& params)
{
    Statement guard(compiledOn(h, sql), sqlite3_finalize);
    bindAll(guard.get(), Params{value} + params);
    return guard;
}

// How SQLite means to walk the rows of sql: the details of its query plan, in order.
QString planOf(sqlite3* h, const QString& sql, const QVariant& value, const Params& params)
{
    const Statement st = preparedOn(h, QStringLiteral("explain query plan ") + sql, value, params);
    QString plan;
    int rc;
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW)
        plan += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 3))) + QLatin1Char('\n');
    if (rc != SQLITE_DONE)
        throw errorOf(h, rc);
    return plan;
}

}  // namespace

RowWriter::RowWriter(const QString& table, const QStringList& columns, const QStringList& values)
{
    // The text of each shape is built once a run: numbering a few hundred marks costs more
    // than a save's rows.
    struct Shape {
        QString full, part;  // capacity() rows; fewer, the count bound last
        int width = 0, capacity = 0;
    };
    static QHash<QString, Shape> shapes;
    const QString key = table + QLatin1Char('\n') + columns.join(QLatin1Char(',')) + QLatin1Char('\n') + values.join(QLatin1Char('\n'));
    auto known = shapes.constFind(key);
    if (known == shapes.cend()) {
        Shape shape;
        QStringList names, parts;
        for (const QString& part : table.split(QLatin1Char('.')))
            parts << QLatin1Char('"') + checkIdentifier(part) + QLatin1Char('"');
        if (parts.size() > 2)
            throw DbError(QStringLiteral("bad table name: ") + table);
        for (const QString& c : columns)
            names << QLatin1Char('"') + checkIdentifier(c) + QLatin1Char('"');
        QStringList own;
        if (values.isEmpty())
            for (int c = 1; c <= columns.size(); ++c)
                own << QStringLiteral("?%1").arg(c);
        else if (values.size() != columns.size())
            throw DbError(QStringLiteral("%1 values for %2 columns of %3").arg(values.size()).arg(columns.size()).arg(table));
        const QString row = QLatin1Char('(') + (values.isEmpty() ? own : values).join(QLatin1Char(',')) + QLatin1Char(')');
        static const QRegularExpression mark(QStringLiteral("\\?(\\d+)"));
        for (auto it = mark.globalMatch(row); it.hasNext();)
            shape.width = qMax(shape.width, it.next().captured(1).toInt());
        // Up to 32 rows, within the 999 values an older SQLite takes, the count bound last.
        shape.capacity = qBound(1, 998 / qMax(1, shape.width), 32);
        QStringList rows;
        for (int r = 0; r < shape.capacity; ++r) {
            QString numbered;
            qsizetype at = 0;
            for (auto it = mark.globalMatch(row); it.hasNext();) {
                const QRegularExpressionMatch m = it.next();
                numbered += row.mid(at, m.capturedStart() - at) + QLatin1Char('?') +
                            QString::number(r * shape.width + m.captured(1).toInt());
                at = m.capturedEnd();
            }
            rows << numbered + row.mid(at);
        }
        // A full batch is a plain list of rows; a shorter one, the last of a run, takes the
        // first rows of that list (a tenth slower a row).
        const QString into = QStringLiteral("insert into %1(%2) ").arg(parts.join(QLatin1Char('.')), names.join(QLatin1Char(',')));
        shape.full = into + QStringLiteral("values ") + rows.join(QLatin1Char(','));
        shape.part = into + QStringLiteral("select * from (values %1) limit ?%2")
                                .arg(rows.join(QLatin1Char(',')))
                                .arg(shape.capacity * shape.width + 1);
        known = shapes.insert(key, shape);
    }
    sql_[0] = known->full;
    sql_[1] = known->part;
    width_ = known->width;
    capacity_ = known->capacity;
}

RowWriter::~RowWriter()
{
    for (int k = 0; k < 2; ++k) {
        sqlite3_stmt* st = st_[k];
        if (!st)
            continue;
        // No kept statement points at values gone with this writer.
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        if (keptStatements().contains(sql_[k]))
            sqlite3_finalize(st);
        else
            keptStatements().insert(sql_[k], st);
    }
}

sqlite3_stmt* RowWriter::statement(int rows)
{
    if (failed_)
        throw DbError(QStringLiteral("a failed writer of ") + sql_[0].left(60));
    if (rows < 1 || rows > capacity_)
        throw DbError(QStringLiteral("%1 rows for a writer of %2").arg(rows).arg(capacity_));
    // The statement kept for this shape is taken while this writer lives, so that no other
    // writer binds it meanwhile; a second writer of the shape compiles its own.
    const int k = rows == capacity_ ? 0 : 1;
    if (!st_[k]) {
        st_[k] = keptStatements().take(sql_[k]);
        if (!st_[k])
            st_[k] = compiledOn(sqliteHandle(), sql_[k]);
    }
    return st_[k];
}

void RowWriter::run(int n)
{
    sqlite3_stmt* st = statement(n);
    if (n < capacity_) {
        // The rows not written hold no values that may be gone.
        for (int i = index(n, 0); i <= capacity_ * width_; ++i)
            sqlite3_bind_null(st, i);
        sqlite3_bind_int(st, capacity_ * width_ + 1, n);
    }
    cleanVectorState();
    const int rc = sqlite3_step(st);
    if (rc != SQLITE_DONE) {
        sqlite3* h = sqlite3_db_handle(st);
        const DbError e = errorOf(h, rc);
        failed_ = true;
        for (sqlite3_stmt*& kept : st_)
            sqlite3_finalize(std::exchange(kept, nullptr));
        throw e;
    }
    sqlite3_reset(st);
}

int insertRows(const QString& table, const QStringList& columns, const QList<QVariantList>& rows)
{
    if (rows.isEmpty())
        return 0;
    for (const QVariantList& row : rows)
        if (row.size() != columns.size())
            throw DbError(QStringLiteral("%1 values for %2 columns of %3").arg(row.size()).arg(columns.size()).arg(table));
    // Each value is bound by its position through SQLite's own calls (Qt's driver names every
    // "?" and SQLite then looks the names up one by one, growing with the square), its text
    // where `keep` holds it until the rows are written.
    RowWriter writer(table, columns);
    const int width = int(columns.size());
    std::vector<QByteArray> keep;
    for (int at = 0; at < rows.size();) {
        const int n = int(qMin<qsizetype>(writer.capacity(), rows.size() - at));
        keep.clear();
        sqlite3_stmt* st = writer.statement(n);
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < width; ++c)
                if (const int rc = bindOn(st, writer.index(r, c), rows[at + r][c], &keep); rc != SQLITE_OK)
                    throw errorOf(sqliteHandle(), rc);
        writer.run(n);
        at += n;
    }
    return int(rows.size());
}

Stepper::Stepper(const QString& sql, const QVariantList& params)
{
    Statement guard(compiledOn(sqliteHandle(), sql), sqlite3_finalize);
    bindAll(guard.get(), params);
    st_ = guard.release();
}

Stepper::~Stepper() { sqlite3_finalize(st_); }

QString Stepper::text(int column) const
{
    const auto* utf8 = reinterpret_cast<const char*>(sqlite3_column_text(st_, column));
    return utf8 ? QString::fromUtf8(utf8, sqlite3_column_bytes(st_, column)) : QString();
}

Stepper::Stepper(Stepper&& other) noexcept : st_(std::exchange(other.st_, nullptr)) {}

bool Stepper::next()
{
    cleanVectorState();
    const int rc = sqlite3_step(st_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE)
        throw errorOf(sqlite3_db_handle(st_), rc);
    return false;
}

void Stepper::run()
{
    cleanVectorState();
    const int rc = sqlite3_step(st_);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
        const DbError e = errorOf(sqlite3_db_handle(st_), rc);
        sqlite3_reset(st_);
        throw e;
    }
    sqlite3_reset(st_);
}

int position(const QString& sql, const Params& params, const QString& column, const QVariant& value, Read read)
{
    sqlite3* h = sqliteHandle();
    QString name = column;
    const QString test = QStringLiteral("select \"%1\"=?").arg(name.replace(QLatin1Char('"'), QStringLiteral("\"\"")));
    const QString from = QStringLiteral(" from (%1\n)").arg(sql);
    // Reading the one column costs a fraction of reading every one. The pages of the grid read
    // every column, though, and a statement may then walk its rows another way (an index that
    // covers the one column, say): the one column is read only where the two plans agree.
    const QString wide = test + QStringLiteral(", *") + from;
    QString text = wide;
    if (read == Read::OneColumnWhereSamePlan) {
        const QString narrow = test + from;
        if (planOf(h, narrow, value, params) == planOf(h, wide, value, params))
            text = narrow;
    }
    const Statement st = preparedOn(h, text, value, params);
    cleanVectorState();
    int rc;
    for (int row = 0; (rc = sqlite3_step(st.get())) == SQLITE_ROW; ++row)
        if (sqlite3_column_int(st.get(), 0))
            return row;
    if (rc != SQLITE_DONE)
        throw errorOf(h, rc);
    return -1;
}

int exec(const QString& sql, const Params& params)
{
    QSqlQuery q = prepared(sql, params);
    return q.numRowsAffected();
}

int execKept(const QString& sql, const Params& params)
{
    sqlite3* h = sqliteHandle();
    sqlite3_stmt* st = keptOn(h, sql);
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> reset(st, sqlite3_reset);
    sqlite3_clear_bindings(st);
    bindAll(st, params);
    int rc;
    cleanVectorState();
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) {
        const DbError e = errorOf(h, rc);
        reset.release();
        forgetKept(sql);
        throw e;
    }
    return sqlite3_changes(h);
}

// Stepped through SQLite's own calls, each value made as Qt's driver makes it (a number as a
// 64-bit integer or a double, a text as a string, a blob as bytes, a null as a null string),
// the column names without their double quotes: a page of a grid read through the driver cost
// twice as much.
ResultSet select(const QString& sql, const Params& params)
{
    sqlite3* h = sqliteHandle();
    Statement guard(compiledOn(h, sql), sqlite3_finalize);
    sqlite3_stmt* st = guard.get();
    if (params.size() != sqlite3_bind_parameter_count(st))
        throw DbError::fromSqlite(SQLITE_RANGE, QStringLiteral("Parameter count mismatch"));
    bindAll(st, params);
    const int n = sqlite3_column_count(st);
    QStringList cols;
    cols.reserve(n);
    for (int i = 0; i < n; ++i)
        cols << QString(reinterpret_cast<const QChar*>(sqlite3_column_name16(st, i))).remove(QLatin1Char('"'));
    QVector<QVector<QVariant>> rows;
    int rc;
    while ((cleanVectorState(), rc = sqlite3_step(st)) == SQLITE_ROW) {
        QVector<QVariant> row(n);
        for (int i = 0; i < n; ++i) {
            switch (sqlite3_column_type(st, i)) {
            case SQLITE_INTEGER: row[i] = qint64(sqlite3_column_int64(st, i)); break;
            case SQLITE_FLOAT: row[i] = sqlite3_column_double(st, i); break;
            case SQLITE_NULL: row[i] = QVariant(QMetaType::fromType<QString>()); break;
            case SQLITE_BLOB:
                row[i] = QByteArray(static_cast<const char*>(sqlite3_column_blob(st, i)), sqlite3_column_bytes(st, i));
                break;
            default:
                row[i] = QString(reinterpret_cast<const QChar*>(sqlite3_column_text16(st, i)),
                                 sqlite3_column_bytes16(st, i) / qsizetype(sizeof(QChar)));
                break;
            }
        }
        rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE)
        throw errorOf(h, rc);
    return ResultSet(std::move(cols), std::move(rows));
}

QVariant scalar(const QString& sql, const Params& params)
{
    QSqlQuery q = prepared(sql, params);
    if (q.next())
        return q.value(0);
    if (q.lastError().isValid())
        throw errorOf(q.lastError());
    return QVariant();
}

void runScript(const QString& sql) { runScript(sqliteHandle(), sql); }

void runScript(sqlite3* handle, const QString& sql)
{
    forEachStatement(handle, sql, [handle](sqlite3_stmt* st) { runStatement(handle, st); });
}

QStringList statements(sqlite3* handle, const QString& sql)
{
    QStringList out;
    forEachStatement(handle, sql, [&out](sqlite3_stmt* st) { out << QString::fromUtf8(sqlite3_sql(st)); });
    return out;
}

QString checkIdentifier(const QString& name)
{
    static const QRegularExpression ok(QStringLiteral("^[A-Za-z0-9_]+$"));
    if (!ok.match(name).hasMatch())
        throw DbError(QStringLiteral("无效的表名: %1").arg(name));
    return name;
}

QString codesIn(const QString& key, const QStringList& codes, bool numeric, Params& params)
{
    int n = 0;
    for (const QString& code : codes) {
        const QString c = code.trimmed();
        bool ok = !c.isEmpty();
        const qint64 number = numeric && ok ? c.toLongLong(&ok) : 0;
        if (!ok)
            continue;
        params << (numeric ? QVariant(number) : QVariant(c));
        ++n;
    }
    if (n == 0)
        return QStringLiteral("0");
    return key + QStringLiteral(" in (") + QStringList(n, QStringLiteral("?")).join(QLatin1Char(',')) + QLatin1Char(')');
}

void takeFrom(const QString& table, const QString& key, const QString& source, const QString& sourceKey,
              const QList<QPair<QString, QString>>& columns)
{
    // Only the rows whose values differ from the card's are written: rewriting every row of a
    // year's groups costs more than reading them.
    QStringList sets, differs;
    for (const auto& [column, from] : columns) {
        sets << QStringLiteral("%1=trim(card.%2)").arg(checkIdentifier(column), checkIdentifier(from));
        differs << QStringLiteral("s.%1 is not trim(card.%2)").arg(column, from);
    }
    if (sets.isEmpty())
        return;
    exec(QStringLiteral("update %1 as s set %2 from %3 card where card.%4=s.%5 and (%6)")
             .arg(table, sets.join(QLatin1Char(',')), checkIdentifier(source), checkIdentifier(sourceKey), checkIdentifier(key),
                  differs.join(QStringLiteral(" or "))));
}

bool tableExists(const QString& table)
{
    return scalar(QStringLiteral("select count(*) from sqlite_master where type='table' and name=? collate nocase"),
                  {table}).toInt() > 0;
}

void dropTable(const QString& table)
{
    exec(QStringLiteral("drop table if exists \"%1\"").arg(checkIdentifier(table)));
}

QStringList columnNames(const QString& table)
{
    const ResultSet rs = select(QStringLiteral("pragma table_info(\"%1\")").arg(checkIdentifier(table)));
    QStringList names;
    for (const auto& row : rs.rows())
        names << row[rs.fieldIndex("name")].toString();
    return names;
}

void keepOwnTable(const QString& table, const QString& shape, const QStringList& columns, const QString& database)
{
    const QString t = checkIdentifier(table), s = checkIdentifier(shape), d = checkIdentifier(database);
    QStringList read;
    for (const QString& c : columns)
        read << QLatin1Char('"') + checkIdentifier(c) + QLatin1Char('"');
    const QString list = read.isEmpty() ? QStringLiteral("*") : read.join(QLatin1Char(','));
    select(QStringLiteral("select %1 from main.\"%2\" where 0").arg(list, s));
    exec(QStringLiteral("create table if not exists %1.\"%2\" as select %3 from main.\"%4\" where 0").arg(d, t, list, s));
}

void ownTable(const QString& table, const QString& shape, const QStringList& columns, const QString& database)
{
    keepOwnTable(table, shape, columns, database);
    exec(QStringLiteral("delete from %1.\"%2\"").arg(checkIdentifier(database), checkIdentifier(table)));
}

void copyTableDefinition(const QString& source, const QString& target)
{
    checkIdentifier(source);
    checkIdentifier(target);
    const QVariant def = scalar(
        QStringLiteral("select sql from sqlite_master where type='table' and name=? collate nocase"), {source});
    if (!def.isValid() || def.isNull())
        throw DbError(QStringLiteral("no such table: %1").arg(source));
    const QString create = def.toString();
    const int paren = create.indexOf('(');
    if (paren < 0)
        throw DbError(QStringLiteral("无法复制表 %1").arg(source));
    const QString body = create.mid(paren);
    Transaction t;
    // A target that already has this definition and nothing of its own (no index, no trigger) is
    // emptied in place: dropping and creating it again rewrites the schema, which costs more than
    // the rows of a small result table, and looks the same afterwards.
    const ResultSet own = select(QStringLiteral("select type, sql from sqlite_master where tbl_name=? collate nocase "
                                                "and sql is not null"),
                                 {target});
    const bool same = own.recordCount() == 1 && own.value(0, 0).toString() == QLatin1String("table") &&
                      own.value(0, 1).toString().mid(own.value(0, 1).toString().indexOf('(')) == body;
    if (same) {
        exec(QStringLiteral("delete from \"%1\"").arg(target));
        // An autonumber's counter lives in sqlite_sequence, which SQLite makes with the first such table.
        if (body.contains(QLatin1String("autoincrement"), Qt::CaseInsensitive))
            exec(QStringLiteral("delete from sqlite_sequence where name=? collate nocase"), {target});
    } else {
        dropTable(target);
        exec(QStringLiteral("create table \"%1\" %2").arg(target, body));
    }
    t.commit();
}

QString copiedIndexName(const QString& source, const QString& target, const QString& index)
{
    return index.startsWith(source + QLatin1Char('_'), Qt::CaseInsensitive) ? target + index.mid(source.size())
                                                                            : target + QLatin1Char('_') + index;
}

namespace {

// source's own indexes (those of its constraints come with its definition), by name, with the
// statement that makes target's copy of each (named copiedIndexName, unique where it is; empty
// for a definition not read as an index's: see copyable()).
QList<std::pair<QString, QString>> indexCopies(const QString& source, const QString& target)
{
    checkIdentifier(source);
    checkIdentifier(target);
    static const QRegularExpression form(
        QStringLiteral("^\\s*create\\s+(unique\\s+)?index\\s+(?:if\\s+not\\s+exists\\s+)?\\S+\\s+on\\s+\\S+?\\s*(\\(.*)$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const ResultSet indexes = select(
        QStringLiteral("select name, sql from sqlite_master where type='index' and tbl_name=? collate nocase "
                       "and sql is not null order by name"),
        {source});
    QList<std::pair<QString, QString>> copies;
    for (const auto& row : indexes.rows()) {
        const QString name = row[0].toString();
        const QRegularExpressionMatch m = form.match(row[1].toString());
        if (!m.hasMatch()) {
            copies.append({name, QString()});
            continue;
        }
        // Written as SQLite writes a definition ("CREATE" in capitals): VACUUM, and with it a
        // compaction and a backup, makes again only the indexes whose definitions begin so.
        copies.append({name, QStringLiteral("CREATE %1INDEX \"%2\" on \"%3\" %4")
                                 .arg(m.captured(1).isEmpty() ? QString() : QStringLiteral("UNIQUE "),
                                      checkIdentifier(copiedIndexName(source, target, name)), target, m.captured(2))});
    }
    return copies;
}

const QString& copyable(const std::pair<QString, QString>& copy)
{
    if (copy.second.isEmpty())
        throw DbError(QStringLiteral("无法复制索引 %1").arg(copy.first));
    return copy.second;
}

// The definition held of an index of the name, invalid when there is none.
QVariant indexDefinition(const QString& name)
{
    return scalar(QStringLiteral("select sql from sqlite_master where type='index' and name=? collate nocase"), {name});
}

}  // namespace

int copyIndexes(const QString& source, const QString& target, const std::function<bool(const QString&)>& only)
{
    const auto copies = indexCopies(source, target);
    int made = 0;
    Transaction t;
    for (const auto& copy : copies) {
        const QString& name = copy.first;
        if (only && !only(name))
            continue;
        const QString& create = copyable(copy);
        const QString own = copiedIndexName(source, target, name);
        // An index of the copy's name that an earlier build made, when source's was defined
        // otherwise, is one target lacks: it is made again as source's is now.
        const QVariant held = indexDefinition(own);
        if (held.isValid()) {
            if (sameDefinition(held.toString(), create))
                continue;
            exec(QStringLiteral("drop index \"%1\"").arg(checkIdentifier(own)));
        }
        exec(create);
        ++made;
    }
    t.commit();
    return made;
}

bool renamesWithIndexes(const QString& table, const QString& target)
{
    // A condition naming the table would go on naming it under the archive's name.
    static const QRegularExpression condition(QStringLiteral("\\)\\s*where\\b(.*)$"),
                                              QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpression naming(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(table)), QRegularExpression::CaseInsensitiveOption);
    const auto copies = indexCopies(table, target);
    QSet<QString> names;
    for (const auto& copy : copies)
        names.insert(copy.first.toLower());
    for (const auto& [name, create] : copies) {
        if (create.isEmpty() || names.contains(copiedIndexName(table, target, name).toLower()))
            return false;
        const QRegularExpressionMatch where = condition.match(create);
        if (where.hasMatch() && naming.match(where.captured(1)).hasMatch())
            return false;
    }
    return true;
}

QStringList renameWithIndexes(const QString& table, const QString& target)
{
    const auto copies = indexCopies(table, target);
    QStringList made;
    Transaction t;
    for (const auto& copy : copies) {
        const QString& name = copy.first;
        copyable(copy);
        made << indexDefinition(name).toString();
        // An index of the name the renamed one takes, on a table of the user's own, gives way.
        const QString own = copiedIndexName(table, target, name);
        if (indexDefinition(own).isValid())
            exec(QStringLiteral("drop index \"%1\"").arg(checkIdentifier(own)));
    }
    exec(QStringLiteral("alter table \"%1\" rename to \"%2\"").arg(checkIdentifier(table), checkIdentifier(target)));
    // SQLite renames no index: each is given its new name and definition in the schema itself,
    // the way SQLite's own documentation changes what a definition says without touching what
    // is stored (its pages stay as they are, holding the same rows in the same order). "reset"
    // makes the connection read the schema again.
    if (!copies.isEmpty()) {
        sqlite3* h = sqliteHandle();
        execOn(h, QStringLiteral("pragma writable_schema=on"));
        try {
            for (const auto& [name, create] : copies)
                exec(QStringLiteral("update sqlite_master set name=?, sql=? where type='index' and name=? collate nocase"),
                     {copiedIndexName(table, target, name), create, name});
        } catch (...) {
            execOn(h, QStringLiteral("pragma writable_schema=reset"));
            throw;
        }
        execOn(h, QStringLiteral("pragma writable_schema=reset"));
        // Statistics an ANALYZE left follow their index to the renamed table.
        if (tableExists(QStringLiteral("sqlite_stat1")))
            for (const auto& copy : copies)
                exec(QStringLiteral("update sqlite_stat1 set tbl=?, idx=? where idx=? collate nocase"),
                     {target, copiedIndexName(table, target, copy.first), copy.first});
    }
    t.commit();
    return made;
}

void copyTable(const QString& source, const QString& target)
{
    Transaction t;
    copyTableDefinition(source, target);
    exec(QStringLiteral("insert into \"%1\" select * from \"%2\"").arg(target, source));
    t.commit();
}

Transaction::Transaction(Mode mode) : Transaction(sqliteHandle(), mode)
{
    program_ = true;
}

Transaction::Transaction(sqlite3* handle, Mode mode) : handle_(handle), program_(false)
{
    if (!handle_)
        throw DbError(QStringLiteral("数据库未打开。"));
    // The outermost guard is a transaction of its own, so that rolling it back leaves the file
    // exactly as it was; guards inside it are savepoints.
    if (sqlite3_get_autocommit(handle_)) {
        // Immediate: the file's write lock at once, so that a second writer waits here rather
        // than fails midway. "begin immediate" would open a write transaction on the
        // connection's temporary database too, and the end of one walks every page that
        // database holds in memory (a stock summary's thousands after the stock screen, some
        // tenths of a millisecond on a year's data). The lock is taken on the file alone, by a
        // write there that changes nothing; the temporary database joins only when a
        // statement writes to it.
        const bool fileAlone =
            mode == Mode::Immediate && sqlite3_db_readonly(handle_, "main") == 0 &&
            sqlite3_table_column_metadata(handle_, "main", "login", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr) == SQLITE_OK;
        execOn(handle_, mode == Mode::Immediate && !fileAlone ? QStringLiteral("begin immediate") : QStringLiteral("begin"));
        if (fileAlone) {
            try {
                execOn(handle_, QStringLiteral("delete from main.login where 0"));
            } catch (...) {
                execOn(handle_, QStringLiteral("rollback"));
                throw;
            }
        }
    } else {
        savepoint_ = QStringLiteral("sp%1").arg(++g_savepointCounter);
        execOn(handle_, QStringLiteral("savepoint ") + savepoint_);
    }
}

Transaction::~Transaction()
{
    if (done_)
        return;
    // The program's connection may have been closed under the guard; nothing is left then.
    if (program_ && (!isOpen() || handleOf(QSqlDatabase::database(kConnection, false)) != handle_))
        return;
    // The schema goes back with the rows: what was read of it inside is forgotten.
    ++g_schemaTurns;
    try {
        if (savepoint_.isEmpty()) {
            if (!sqlite3_get_autocommit(handle_))
                execOn(handle_, QStringLiteral("rollback"));
        } else {
            execOn(handle_, QStringLiteral("rollback to ") + savepoint_);
            execOn(handle_, QStringLiteral("release ") + savepoint_);
        }
    } catch (...) {
    }
}

void Transaction::commit()
{
    if (done_)
        return;
    execOn(handle_, savepoint_.isEmpty() ? QStringLiteral("commit") : QStringLiteral("release ") + savepoint_);
    done_ = true;
}

Interruptible::Interruptible(std::function<bool()> poll) : poll_(std::move(poll))
{
    sqlite3_progress_handler(sqliteHandle(), 1000, &Interruptible::progress, this);
}

Interruptible::~Interruptible()
{
    if (isOpen())
        sqlite3_progress_handler(handleOf(QSqlDatabase::database(kConnection, false)), 0, nullptr, nullptr);
}

int Interruptible::progress(void* self)
{
    auto* me = static_cast<Interruptible*>(self);
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    const qint64 now = clock.elapsed();
    if (now - me->last_ < 100)
        return 0;
    me->last_ = now;
    g_inPoll = true;
    bool stop = false;
    try {
        stop = me->poll_();
    } catch (...) {
        stop = true;
    }
    g_inPoll = false;
    if (stop)
        me->interrupted_ = true;
    return stop ? 1 : 0;
}

QStringList schemaScripts()
{
    static const char* const order[] = {"core",  "masterdata", "purchasing", "inventory", "sales",
                                        "cashbank", "office",   "ledger",     "statements"};
    QStringList files;
    for (const char* s : order) {
        const QString f = QStringLiteral(":/%1/schema.sql").arg(QLatin1String(s));
        if (QFile::exists(f))
            files << f;
    }
    return files;
}

void createDatabase(const QString& path)
{
    const QString shown = QDir::toNativeSeparators(path);
    if (QFileInfo::exists(path))
        throw DbError(QStringLiteral("文件 %1 已存在。").arg(shown));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            throw DbError(QStringLiteral("无法创建数据库文件 %1。").arg(shown), 0, f.errorString());
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    sqlite3* h = nullptr;
    try {
        const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
        if (rc != SQLITE_OK)
            throw errorOf(h, rc);
        sqlite3_extended_result_codes(h, 1);
        Transaction t(h);
        for (const SchemaStatement& s : schema().statements)
            runScript(h, s.sql);
        execOn(h, QStringLiteral("pragma user_version = %1").arg(upgradeSteps().size()));
        t.commit();
    } catch (const DbError& e) {
        sqlite3_close(h);
        QFile::remove(path);
        throw DbError(QStringLiteral("无法创建数据库文件 %1:\n%2").arg(shown, e.message()), e.code(), e.detail());
    }
    sqlite3_close(h);
}

}  // namespace db
