#pragma once
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

#include "db/database.h"

// What the schema scripts define, and bringing a database file of an earlier build up to it.
namespace db {

// The error SQLite last reported on handle (a connection of its own, not the program's).
DbError lastError(sqlite3* handle);
// The rows of a statement without parameters on handle, each value as text.
QVector<QStringList> rowsOn(sqlite3* handle, const QString& sql);

// One statement of the schema scripts, as SQLite's parser split it.
struct SchemaStatement {
    enum Kind { Create, Insert, Other };
    Kind kind = Other;
    QString type;   // of a Create: "table", "index", "view" or "trigger"
    QString name;   // of a Create: the object's name, lower case
    QString table;  // the table it creates, indexes or inserts into, lower case
    QString sql;
};

struct Schema {
    QVector<SchemaStatement> statements;  // every script, in order
    QStringList tables;                   // lower case, in the order they are created
    QStringList firstScriptTables;        // the operators, permissions and settings
    QHash<QString, QStringList> columns;  // table (lower case) -> its columns, lower case
};

// The scripts of schemaScripts(), parsed once.
const Schema& schema();

// A change to a table that already exists in a database of an earlier build (a column
// appended, a built-in row added, an index redone). The steps are numbered by their place in
// upgradeSteps(); a database holds in its user_version how many of them it has had. A step is
// skipped when its table was just created from the scripts, which already hold the change.
struct UpgradeStep {
    QString table;
    QString sql;  // one or more statements
    QString addedColumn = {};  // a step that appends this column is skipped when the table has it
    // The step also runs on each year's archive of the table (its name and four digits, as the
    // year-end makes it): "{year}" in sql stands for the archive's year, and for "" on the table.
    bool yearArchives = false;
};
const QVector<UpgradeStep>& upgradeSteps();

// The database was written by a later build: it has had more steps than this build knows.
bool isNewer(sqlite3* handle, const QVector<UpgradeStep>& steps = upgradeSteps());

// Brings the database on handle up to the scripts, in one transaction: every table the file
// lacks is created with its initial rows, the steps it has not had run in order, every index
// (view, trigger) of the scripts' names that the file defines otherwise (an earlier build's
// definition, another table, unique where the scripts' is not) is dropped, the ones it then lacks
// are created as the scripts define them and user_version becomes steps.size(); then every
// table and column of the scripts must be there. A database that is up to date is not
// written at all; one of a later build (isNewer) is refused, "数据库来自较新的版本,不能打开。", and
// one stamped below 0 as checkOurs() refuses it.
// Throws DbError naming the cause; a failure leaves the file as it was.
// Returns true when something was changed.
bool upgrade(sqlite3* handle, const QVector<UpgradeStep>& steps = upgradeSteps());

// Every table and column of the scripts is in the database; throws DbError listing what is
// missing ("数据库缺少表 x。", "数据库表 x 缺少字段 y。").
void checkStructure(sqlite3* handle);

// The database holds the first table of the scripts (the operators) and a version stamp
// (user_version) of 0 or more: a database of any build of this program does. Throws DbError
// otherwise.
void checkOurs(sqlite3* handle);

// Whether two SQL texts define the same thing: the same words, whatever their layout, letter
// case, quotes and comments.
bool sameDefinition(const QString& sql, const QString& other);
// A mark of the open connection and of its file's schema: another once the connection opens again
// (on a file restored or another one), a statement creates, drops or alters a table, index or
// view of the file, or a transaction is rolled back. What is read from the schema (the index
// lists, the years carried over) is kept while the mark stays.
qint64 schemaMark();
// Renames `table` to `target` keeping every index it has of its own, each renamed as copyIndexes
// names target's copy of it (and defined so): its rows stay indexed as they are, nothing is built
// again. An index of such a name on another table is dropped first. Returns the statements that
// made the indexes, for `table` to be given them again.
QStringList renameWithIndexes(const QString& table, const QString& target);
// Whether renameWithIndexes can take table's indexes along: each read as an index of its columns,
// none with a condition that names the table, and no copy's name one of table's own.
bool renamesWithIndexes(const QString& table, const QString& target);
// The name db::copyIndexes gives target's copy of source's index: source's name swapped for
// target's at its start ("kemuku_type" of kemuku, "kemuku5_type" of kemuku5), else target's
// name, "_" and the index's.
QString copiedIndexName(const QString& source, const QString& target, const QString& index);

// A table or an index of a database file.
struct SchemaObject {
    QString type;   // "table" or "index"; empty: none
    QString name;   // lower case
    QString table;  // the table it is or indexes, lower case
};

// The first table of the scripts, or index on one, that the database defines otherwise than the
// scripts do (a column, a constraint or a collation of its own; an index remade unique or on
// other columns), an index on such a table that the scripts do not make, or an index of the
// scripts' name on a table of the user's own; none when every one
// is the scripts' own. Definitions are compared by their meaningful words, so that the layout of
// the text does not count. Meant for a database brought up to date (upgrade()): an earlier
// build's indexes and columns are by then those of the scripts. A table named after a program
// table followed by digits that name a copy the file holds (the code of an account set its
// zhangtaoku lists, after one of `setBases`, the tables a set copies; a year it carried over
// (closedYearsSql()), after one of yearArchivedTables() or yearOpeningTables()) is that table's copy: one
// defined otherwise than the table it copies is found, and so is an index on it that is no copy
// of one of that table's (named as copyIndexes names it, unique where that one is). Other
// tables of the user's own and their indexes of names of their own are not looked at.
SchemaObject differentDefinition(sqlite3* handle, const QStringList& setBases);
// The tables the year-end archives, in lower case: each year carried over gives each of them
// an archive of its name followed by the year.
const QStringList& yearArchivedTables();
// The tables of openings the year-end keeps as the year it closes started from, beside its
// archives and named as they are (the cash and bank accounts, the party openings:
// "jxczhanghuku2025" holds the accounts 2025 opened with), in lower case. A year carried over by
// an earlier build has none.
const QStringList& yearOpeningTables();
// The years a database carried over, as one statement over its sqlite_master: a row per year (its
// four digits), in order, of which it holds the archive of every table of yearArchivedTables().
// One carry-over makes them all, so a year of which it holds some alone is none. The one rule of
// which years are closed: the program's and a restored file's alike.
QString closedYearsSql();
// The years carried over, in order (closedYearsSql()).
QList<int> closedYears();
// The last of them; 0 when none was.
int lastClosedYear();
// Whether the day lies in a year carried over: lastClosedYear() or an earlier one.
bool inClosedYear(const QDate& day);
// "该日期所在年度已结转,不能查询。"
QString closedDayUnread();
// For a reader of the live tables alone (the lists, the summaries, the journal's reports): throws
// DbError(closedDayUnread()) when a day from `first` to `last` (either order) lies in a year
// carried over and one of `liveTables` is a table the year-end archives (db::yearArchivedTables();
// its rows of that year are in the year's archives, so the live table would show nothing of
// them). A period wholly in open years, or tables the year-end leaves whole (the orders), pass.
void refuseClosedPeriod(const QDate& first, const QDate& last, const QStringList& liveTables);
// The first table of the database named as a year's archive or kept openings (a table of
// yearArchivedTables() or yearOpeningTables() followed by four digits) of a year it did not
// carry over (closedYearsSql()); empty when there is none.
QString partialYearArchive(sqlite3* handle);

// The first object of the database that bears the name of an index, view or trigger of the
// scripts but is another kind of object or belongs to another table (one of the user's own):
// the upgrade would drop it to make the program's. None when there is no such object.
SchemaObject misplacedObject(sqlite3* handle);

// The file is not damaged: its length agrees with its page count and SQLite's quick_check
// finds nothing. Whole: every page is checked. Otherwise (the start-up check) a file larger
// than kWholeCheckBytes has only its schema and the tables of the first script (operators,
// permissions, settings) checked, so that the check stays fast on a big file; damage elsewhere
// is then reported by the statement that meets it. Throws DbError (SQLITE_CORRUPT).
constexpr qint64 kWholeCheckBytes = 1024 * 1024;
void checkIntact(sqlite3* handle, const QString& path, bool whole);

// The file and its folder can be written; throws DbError (SQLITE_READONLY) naming which.
void checkWritable(sqlite3* handle, const QString& path);

}  // namespace db
