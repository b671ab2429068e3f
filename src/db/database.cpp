#include "db/database.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <memory>
#include <sqlite3.h>

#include "db/schema.h"

namespace db {

namespace {

const char* const kConnection = "jxc";
QString g_path;
int g_savepointCounter = 0;
std::unique_ptr<QLockFile> g_lock;
bool g_inPoll = false;  // an Interruptible's poll is running

sqlite3* handleOf(const QSqlDatabase& d)
{
    const QVariant v = d.driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(v.constData());
}

// Qt's SQLite driver puts the code SQLite returned into nativeErrorCode().
DbError errorOf(const QSqlError& e)
{
    bool ok = false;
    const int code = e.nativeErrorCode().toInt(&ok);
    QString text = e.databaseText();
    if (text.isEmpty())
        text = e.text();
    return DbError::fromSqlite(ok ? code : 0, text);
}

DbError errorOf(sqlite3* h, int rc)
{
    return DbError::fromSqlite(h ? sqlite3_extended_errcode(h) : rc,
                               h ? QString::fromUtf8(sqlite3_errmsg(h)) : QString::fromUtf8(sqlite3_errstr(rc)));
}

void execOn(sqlite3* h, const QString& sql)
{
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
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        throw errorOf(h, rc);
}

QSqlQuery prepared(const QString& sql, const Params& params)
{
    QSqlQuery q(connection());
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw errorOf(q.lastError());
    for (int i = 0; i < params.size(); ++i)
        q.bindValue(i, params[i]);
    if (!q.exec())
        throw errorOf(q.lastError());
    return q;
}

void lock(const QString& path)
{
    const QString name = lockFileName(path);
    if (g_lock && g_lock->fileName() == name)
        return;
    auto l = std::make_unique<QLockFile>(name);
    // A lock is stale only when the program that took it is gone, never by its age.
    l->setStaleLockTime(0);
    if (!l->tryLock(0)) {
        if (l->error() == QLockFile::LockFailedError)
            throw DbError(QStringLiteral("数据库正在被另一个程序使用。"));
        throw DbError(QStringLiteral("无法建立锁文件 %1,数据库所在的文件夹可能是只读的。")
                          .arg(QDir::toNativeSeparators(name)),
                      SQLITE_READONLY);
    }
    g_lock = std::move(l);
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

DbError::DbError(const QString& message, int code) : std::runtime_error(message.toStdString()), code_(code) {}

DbError DbError::fromSqlite(int code, const QString& sqliteText)
{
    // A sum beyond 64-bit whole units: SQLite refuses it (it never wraps) with a text of its own.
    const QString described = sqliteText == QLatin1String("integer overflow") ? QStringLiteral("合计超出范围。")
                                                                               : describeCode(code);
    if (described.isEmpty())
        return DbError(sqliteText, code);
    return DbError(sqliteText.isEmpty() ? described : described + QLatin1Char('\n') + sqliteText, code);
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

QString databasePath() { return g_path; }
QString defaultFileName() { return QStringLiteral("roduzazo.mdb"); }
QString lockFileName(const QString& databasePath) { return databasePath + QStringLiteral(".lock"); }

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
        throw DbError(QStringLiteral("无法打开数据库文件 %1:\n%2").arg(shown, e.message()), e.code());
    }
    sqlite3* h = handleOf(d);
    sqlite3_extended_result_codes(h, 1);
    try {
        prepareFile(h, g_path);
    } catch (const DbError& e) {
        d.close();
        throw DbError(QStringLiteral("无法打开数据库文件 %1:\n%2").arg(shown, e.message()), e.code());
    }
    return d;
}

bool isOpen()
{
    return QSqlDatabase::contains(kConnection) && QSqlDatabase::database(kConnection, false).isOpen();
}

void close()
{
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

int exec(const QString& sql, const Params& params)
{
    QSqlQuery q = prepared(sql, params);
    return q.numRowsAffected();
}

ResultSet select(const QString& sql, const Params& params)
{
    QSqlQuery q = prepared(sql, params);
    const QSqlRecord rec = q.record();
    QStringList cols;
    cols.reserve(rec.count());
    for (int i = 0; i < rec.count(); ++i)
        cols << rec.fieldName(i);
    QVector<QVector<QVariant>> rows;
    while (q.next()) {
        QVector<QVariant> row(cols.size());
        for (int i = 0; i < cols.size(); ++i)
            row[i] = q.value(i);
        rows.push_back(std::move(row));
    }
    if (q.lastError().isValid())
        throw errorOf(q.lastError());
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
    Transaction t;
    dropTable(target);
    exec(QStringLiteral("create table \"%1\" %2").arg(target, create.mid(paren)));
    t.commit();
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
        execOn(handle_, mode == Mode::Immediate ? QStringLiteral("begin immediate") : QStringLiteral("begin"));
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
            throw DbError(QStringLiteral("无法创建数据库文件 %1: %2").arg(shown, f.errorString()));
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
        throw DbError(QStringLiteral("无法创建数据库文件 %1: %2").arg(shown, e.message()), e.code());
    }
    sqlite3_close(h);
}

}  // namespace db
