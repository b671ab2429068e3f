#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QSqlDatabase>
#include <functional>
#include <stdexcept>

#include "db/resultset.h"

struct sqlite3;
class QSqlError;

// The one database connection of the run and the statements that go through it.
// Every value reaches SQLite as a bound parameter; identifiers come only from the
// program's own constants or from names checked by checkIdentifier().
namespace db {

using Params = QVariantList;

// A statement SQLite refused, or a database file that cannot be used. code() is SQLite's
// extended result code (0 when the program itself found the fault). message() (what()) says in
// Chinese what happened and is all a message box shows; detail() keeps SQLite's or the system's
// own words ("database is locked", strerror's text), which ui::showError writes to standard error.
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString& message, int code = 0, const QString& detail = QString());
    // The description of code (describeCode(); a constraint without one, or any other code, a
    // general sentence), SQLite's text as the detail.
    static DbError fromSqlite(int code, const QString& sqliteText);
    // The error Qt's SQLite driver reported, with SQLite's code.
    static DbError fromQt(const QSqlError& error);
    QString message() const { return QString::fromUtf8(what()); }
    int code() const { return code_; }
    QString detail() const { return detail_; }
private:
    int code_;
    QString detail_;
};

// The Chinese sentence for a SQLite result code a user meets (busy, read-only, disk full,
// duplicate, empty required value, damaged file, I/O); empty for any other code.
QString describeCode(int code);

// How long a statement waits for a lock another program holds before it fails as busy.
constexpr int kBusyTimeoutMs = 1000;

// Where the database lives. The connection opens on first use and stays open.
void setDatabasePath(const QString& path);  // a new path gives up the lock of the old one
QString databasePath();
QString defaultFileName();  // "roduzazo.mdb"

// Opens lazily. Opening locks the database file (one program per file, however it is reached), refuses a file that is
// read-only, damaged or not a database of this program, brings an older database up to date
// (upgrade()) and checks that every table and column of the schema scripts is there. Throws
// DbError naming the cause; the next call tries again.
QSqlDatabase connection();
bool isOpen();
void close();    // closes the connection and keeps the lock; the next statement opens it again
void release();  // closes the connection and gives up the lock (the program ends)
sqlite3* sqliteHandle();  // the handle of the open connection, for the C API

// Runs set-up on the program's connection each time it opens, before anything else runs on
// it (SQL functions registered through the C API). Call before the first statement.
void onOpen(void (*setup)(sqlite3*));
// Attaches a database of the connection's own, empty and in memory, as `name` each time the
// connection opens (before the set-ups of onOpen run): for tables a look-up refills and this
// connection alone reads, kept apart from the temporary database, where the end of every
// transaction that writes it walks every page the stock screen's summary holds there. Its freed
// pages are not zeroed: it holds only what the file gives, and each refill would write every
// page it frees once more for nothing. `name`: the program's own constant. `make`, when given,
// runs each time too, once the file is checked and brought up to this build (its tables can be
// read): it makes what the database holds from the start. Call before the first statement.
// The first call makes the process's heap keep the memory it frees (the journals of these
// databases are in memory and freed after every refill).
void ownDatabase(const QString& name, void (*make)() = nullptr);

// Runs one statement with its values bound and returns it positioned before its first row,
// for reading a long result row by row.
QSqlQuery query(const QString& sql, const Params& params = {});
// Runs one statement that returns no rows; returns the number of rows changed.
int exec(const QString& sql, const Params& params = {});
// Runs one statement that returns no rows, as exec does, from a statement compiled once per
// connection and kept until the connection closes: for a look-up that runs again and again and
// whose compiling costs more than running it. The text must be the same each time (the values
// bound, never written into it).
int execKept(const QString& sql, const Params& params = {});
// Runs one statement and keeps all its rows.
ResultSet select(const QString& sql, const Params& params = {});
// First column of the first row, or an invalid QVariant when there is none.
QVariant scalar(const QString& sql, const Params& params = {});
// The position (from 0) of the first row of the select sql whose column (a name of its result)
// equals value, or -1: one pass over the rows in the order the grid's pages read them (every
// column of the statement), reading only the one column where SQLite's plan for that is the same.
enum class Read { OneColumnWhereSamePlan, EveryColumn };
int position(const QString& sql, const Params& params, const QString& column, const QVariant& value,
             Read read = Read::OneColumnWhereSamePlan);
// Runs a script of several statements, split by SQLite's own parser.
void runScript(const QString& sql);
void runScript(sqlite3* handle, const QString& sql);
// The statements of sql in order, split by SQLite's parser on handle; each statement must
// compile there (its tables exist). Blanks and comments between them are dropped.
QStringList statements(sqlite3* handle, const QString& sql);

// Table helpers.
bool tableExists(const QString& table);
void dropTable(const QString& table);                         // no error when it is absent
void copyTable(const QString& source, const QString& target); // target := source's definition and rows
void copyTableDefinition(const QString& source, const QString& target); // definition only, empty
// Empties `table`, the connection's own (temp) table shaped as the file's table `shape` (its
// columns, no rows), made at its first use; it shadows any file table of its name. For results
// rebuilt at every look-up and shown and printed on this connection alone: they need no durable
// write. The shape is read each time, so a run whose file table is gone fails as a write would.
// `columns`: only these of the shape's columns, in this order (every one when empty); each
// caller of one table names the same. `database`: where the table lives, the temporary database
// or one of the connection's own (ownDatabase), whose tables shadow nothing.
void ownTable(const QString& table, const QString& shape, const QStringList& columns = {},
              const QString& database = QStringLiteral("temp"));
// The same table made where the connection has none yet, keeping what it holds: for readers of
// such a table, so that none falls through to the file's table of its name.
void keepOwnTable(const QString& table, const QString& shape, const QStringList& columns = {},
                  const QString& database = QStringLiteral("temp"));
// Gives target each index that source has of its own (those of its constraints come with the
// definition) and target lacks: the same columns, named after target ("kemuku_type" of kemuku
// becomes "kemuku5_type" of kemuku5). Returns how many it created. `only`, when given, tells
// which of source's indexes (by name) are given.
int copyIndexes(const QString& source, const QString& target, const std::function<bool(const QString&)>& only = {});
QStringList columnNames(const QString& table);
// Accepts letters, digits and "_" only; throws DbError otherwise.
QString checkIdentifier(const QString& name);
// "key in (?,...)" with the codes appended to params: as numbers where numeric (a code that is
// no number is left out), else as trimmed texts; "0" (matching nothing) when no code is left,
// never a match of the blank code. key: the program's own text (a column or an expression).
QString codesIn(const QString& key, const QStringList& codes, bool numeric, Params& params);
// Gives table's columns the values of the row of `source` whose sourceKey equals the row's key
// (columns: the table's column, the source's), trimmed: a scratch table shows the cards' names of now.
// A row whose key the source lacks keeps its values. Names: the program's own constants.
void takeFrom(const QString& table, const QString& key, const QString& source, const QString& sourceKey,
              const QList<QPair<QString, QString>>& columns);

// Runs the statements of one action together: rolls back unless commit() was called.
// Nested guards become savepoints, so a helper that opens its own guard can be called
// from inside another's. The handle form works on another connection (a copy being upgraded).
class Transaction {
public:
    // Immediate: the outermost guard takes the database's write lock at once ("begin immediate"),
    // so what is read before the first write cannot change under it. Inside an open transaction
    // the guard is a savepoint of that one either way.
    enum class Mode { Deferred, Immediate };
    explicit Transaction(Mode mode = Mode::Deferred);
    explicit Transaction(sqlite3* handle, Mode mode = Mode::Deferred);
    ~Transaction();
    void commit();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
private:
    sqlite3* handle_;
    bool program_;
    QString savepoint_;
    bool done_ = false;
};

// While one lives, poll is called about every 100 ms as long as a statement of the program's
// connection runs; when it answers true the statement stops with a DbError whose code is
// SQLITE_INTERRUPT. Inside poll the program's connection refuses statements (poll may let the
// event loop run, and no other statement may run on the connection meanwhile).
class Interruptible {
public:
    explicit Interruptible(std::function<bool()> poll);
    ~Interruptible();
    Interruptible(const Interruptible&) = delete;
    Interruptible& operator=(const Interruptible&) = delete;
    bool interrupted() const { return interrupted_; }
private:
    static int progress(void* self);
    std::function<bool()> poll_;
    qint64 last_ = 0;
    bool interrupted_ = false;
};

// The initial database: every table of every subsystem with its initial rows, counted as
// up to date (its user_version is the number of upgrade steps). The file must not exist yet;
// it is created readable by its owner only.
void createDatabase(const QString& path);
// The schema scripts in the order they are run.
QStringList schemaScripts();

}  // namespace db
