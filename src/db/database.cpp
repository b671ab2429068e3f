#include "db/database.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <sqlite3.h>

namespace db {

namespace {

const char* const kConnection = "jxc";
QString g_path;
int g_savepointCounter = 0;

QString errorText(const QSqlError& e)
{
    QString t = e.databaseText();
    if (t.isEmpty())
        t = e.text();
    return t;
}

sqlite3* handleOf(const QSqlDatabase& d)
{
    const QVariant v = d.driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(v.constData());
}

void runScriptOn(const QSqlDatabase& d, const QString& sql)
{
    sqlite3* h = handleOf(d);
    if (!h)
        throw DbError(QStringLiteral("数据库未打开。"));
    char* err = nullptr;
    const int rc = sqlite3_exec(h, sql.toUtf8().constData(), nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        const QString msg = err ? QString::fromUtf8(err) : QStringLiteral("SQLite error %1").arg(rc);
        sqlite3_free(err);
        throw DbError(msg);
    }
}

QSqlQuery prepared(const QString& sql, const Params& params)
{
    QSqlQuery q(connection());
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw DbError(errorText(q.lastError()));
    for (int i = 0; i < params.size(); ++i)
        q.bindValue(i, params[i]);
    if (!q.exec())
        throw DbError(errorText(q.lastError()));
    return q;
}

}  // namespace

DbError::DbError(const QString& message) : std::runtime_error(message.toStdString()) {}

void setDatabasePath(const QString& path)
{
    if (path == g_path)
        return;
    close();
    g_path = path;
}

QString databasePath() { return g_path; }
QString defaultFileName() { return QStringLiteral("roduzazo.mdb"); }

QSqlDatabase connection()
{
    if (QSqlDatabase::contains(kConnection)) {
        QSqlDatabase d = QSqlDatabase::database(kConnection, false);
        if (d.isOpen())
            return d;
    }
    if (g_path.isEmpty())
        throw DbError(QStringLiteral("没有指定数据库文件。"));
    if (!QFileInfo(g_path).isFile())
        throw DbError(QStringLiteral("找不到数据库文件 %1。").arg(QDir::toNativeSeparators(g_path)));
    QSqlDatabase d = QSqlDatabase::contains(kConnection) ? QSqlDatabase::database(kConnection, false)
                                                         : QSqlDatabase::addDatabase("QSQLITE", kConnection);
    d.setDatabaseName(g_path);
    d.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (!d.open())
        throw DbError(QStringLiteral("无法打开数据库文件 %1: %2")
                          .arg(QDir::toNativeSeparators(g_path), errorText(d.lastError())));
    // A file that is not a database opens without complaint; the first read tells.
    QSqlQuery probe(d);
    if (!probe.exec(QStringLiteral("select count(*) from sqlite_master"))) {
        const QString msg = errorText(probe.lastError());
        probe.finish();
        d.close();
        throw DbError(QStringLiteral("无法打开数据库文件 %1: %2").arg(QDir::toNativeSeparators(g_path), msg));
    }
    probe.finish();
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

void* sqliteHandle() { return handleOf(connection()); }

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
        throw DbError(errorText(q.lastError()));
    return ResultSet(std::move(cols), std::move(rows));
}

QVariant scalar(const QString& sql, const Params& params)
{
    QSqlQuery q = prepared(sql, params);
    if (q.next())
        return q.value(0);
    return QVariant();
}

void runScript(const QString& sql) { runScriptOn(connection(), sql); }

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

Transaction::Transaction()
{
    savepoint_ = QStringLiteral("sp%1").arg(++g_savepointCounter);
    exec(QStringLiteral("savepoint ") + savepoint_);
}

Transaction::~Transaction()
{
    if (done_)
        return;
    try {
        if (isOpen()) {
            exec(QStringLiteral("rollback to ") + savepoint_);
            exec(QStringLiteral("release ") + savepoint_);
        }
    } catch (...) {
        // The connection is gone; nothing is left to roll back.
    }
}

void Transaction::commit()
{
    if (done_)
        return;
    exec(QStringLiteral("release ") + savepoint_);
    done_ = true;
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
    if (QFileInfo::exists(path))
        throw DbError(QStringLiteral("文件 %1 已存在。").arg(QDir::toNativeSeparators(path)));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            throw DbError(QStringLiteral("无法创建数据库文件 %1: %2").arg(QDir::toNativeSeparators(path), f.errorString()));
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    const QString name = QStringLiteral("jxc-create");
    bool ok = false;
    QString error;
    {
        QSqlDatabase d = QSqlDatabase::addDatabase("QSQLITE", name);
        d.setDatabaseName(path);
        if (!d.open()) {
            error = errorText(d.lastError());
        } else {
            try {
                QString script = QStringLiteral("begin;\n");
                for (const QString& file : schemaScripts()) {
                    QFile f(file);
                    if (!f.open(QIODevice::ReadOnly))
                        throw DbError(QStringLiteral("cannot read %1").arg(file));
                    script += QString::fromUtf8(f.readAll()) + QStringLiteral("\n");
                }
                script += QStringLiteral("commit;\n");
                runScriptOn(d, script);
                ok = true;
            } catch (const DbError& e) {
                error = e.message();
            }
            d.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    if (!ok) {
        QFile::remove(path);
        throw DbError(QStringLiteral("无法创建数据库文件 %1: %2").arg(QDir::toNativeSeparators(path), error));
    }
}

}  // namespace db
