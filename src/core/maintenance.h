#pragma once
#include <QDate>
#include <QString>
#include <QStringList>

// Backup, restore and compaction of the database file. Every copy is written by SQLite itself
// (VACUUM INTO), so it is consistent even while the program has the file open, and it is
// written to a temporary file beside its destination first: only a complete copy that opens
// and holds the wanted tables takes the destination's place. A failure throws db::DbError and
// leaves every existing file as it was.
namespace maintenance {

// "roduzazo" + yyyyMMdd + ".mdb"
QString backupFileName(const QDate& day);

// Copies the open database into folder under backupFileName(day), replacing a file of that
// name; returns the copy's path.
QString backup(const QString& folder, const QDate& day);

// True when path is a database file of this program: it opens and holds every table of the
// initial database.
bool isProgramDatabase(const QString& path);

// Puts a copy of source in place of the database file. The connection is closed (the next
// statement opens it again); the current file is kept aside until the restored one has opened,
// and comes back when it does not. A file that is not a database of this program is refused.
void restore(const QString& source);

// Rebuilds the database file without its free space: a compacted copy is written beside it,
// checked, and then takes its place. The connection is closed (the next statement opens it).
void compact();

// The tables of the initial database, lower-case and sorted.
const QStringList& programTables();

}  // namespace maintenance
