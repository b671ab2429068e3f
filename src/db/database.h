#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QSqlDatabase>
#include <stdexcept>

#include "db/resultset.h"

// The one database connection of the run and the statements that go through it.
// Every value reaches SQLite as a bound parameter; identifiers come only from the
// program's own constants or from names checked by checkIdentifier().
namespace db {

using Params = QVariantList;

// A statement SQLite refused (or a file that cannot be opened); what() carries SQLite's text.
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString& message);
    QString message() const { return QString::fromUtf8(what()); }
};

// Where the database lives. The connection opens on first use and stays open.
void setDatabasePath(const QString& path);
QString databasePath();
QString defaultFileName();  // "roduzazo.mdb"

QSqlDatabase connection();  // opens lazily; throws DbError when the file is missing or unreadable
bool isOpen();
void close();               // closes the connection; the next statement opens it again
void* sqliteHandle();       // the sqlite3* of the open connection, for the C API

// Runs one statement that returns no rows; returns the number of rows changed.
int exec(const QString& sql, const Params& params = {});
// Runs one statement and keeps all its rows.
ResultSet select(const QString& sql, const Params& params = {});
// First column of the first row, or an invalid QVariant when there is none.
QVariant scalar(const QString& sql, const Params& params = {});
// Runs a script of several statements (schema files).
void runScript(const QString& sql);

// Table helpers.
bool tableExists(const QString& table);
void dropTable(const QString& table);                         // no error when it is absent
void copyTable(const QString& source, const QString& target); // target := source's definition and rows
void copyTableDefinition(const QString& source, const QString& target); // definition only, empty
QStringList columnNames(const QString& table);
// Accepts letters, digits and "_" only; throws DbError otherwise.
QString checkIdentifier(const QString& name);

// Runs the statements of one action together: rolls back unless commit() was called.
// Nested guards become savepoints, so a helper that opens its own guard can be called
// from inside another's.
class Transaction {
public:
    Transaction();
    ~Transaction();
    void commit();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
private:
    QString savepoint_;
    bool done_ = false;
};

// The initial database: every table of every subsystem with its initial rows.
// The file must not exist yet; it is created readable by its owner only.
void createDatabase(const QString& path);
// The schema scripts in the order they are run.
QStringList schemaScripts();

}  // namespace db
