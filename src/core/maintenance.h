#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QTemporaryFile;

// Backup, restore and compaction of the database file. Every copy is written by SQLite itself
// (VACUUM INTO), so it is consistent even while the program has the file open, and it is
// written to a temporary file beside its destination first. The source is checked before it is
// copied and the copy before it is used (every page: SQLite's quick_check, and the file's
// length against its page count). The database file itself is never renamed or replaced: a
// restored copy is written into it through the program's own connection in one transaction
// (SQLite's backup API), and compaction rebuilds it in place, so another connection holding
// the file keeps working on the same file and the file keeps its mode. A failure throws
// db::DbError and leaves every existing file as it was.
namespace maintenance {

// "roduzazo" + yyyyMMdd + ".mdb"
QString backupFileName(const QDate& day);

// Copies the open database into folder under backupFileName(day), replacing a file of that
// name; returns the copy's path. A folder that does not exist (any more) is refused.
QString backup(const QString& folder, const QDate& day);

// A backup made ready to replace the database: copied beside it, brought up to this build
// (db::upgrade) and checked, tables and columns. It is removed when the object goes.
class RestoreCopy {
public:
    explicit RestoreCopy(std::unique_ptr<QTemporaryFile> file);
    ~RestoreCopy();
    QString fileName() const;
private:
    std::unique_ptr<QTemporaryFile> file_;
};

// Makes source ready to be restored. Throws db::DbError: "备份文件已损坏。" for a damaged
// file; "备份文件含有触发器,不能恢复。" or "备份文件含有视图,不能恢复。" for a copy holding one
// (the program's files hold neither; a table of the user's own is kept), "备份文件来自较新的版本,
// 不能恢复。" for a copy of a later build; "备份文件的表 x 与本系统的不同,不能恢复。" or "备份文件的
// 索引 x 与本系统的不同,不能恢复。" for a copy whose program tables or their indexes differ from
// this build's (once brought up to it), or that holds an index of its own on one or one of a
// program index's name on a table of its own; "所选文件正被其他程序使用,不能恢复。" for a file
// another program holds locked;
// "所选文件不是本系统的数据库。" for a file of no build of this program, and the same followed by
// the cause for a copy that cannot be brought up to this build.
std::unique_ptr<RestoreCopy> prepareRestore(const QString& source);
// Writes the prepared copy into the database file; the connection is closed afterwards (the
// next statement opens it again, with the start-up checks).
void installRestore(const RestoreCopy& copy);
// Both in one.
void restore(const QString& source);

// True when prepareRestore(path) succeeds.
bool isProgramDatabase(const QString& path);

// Rebuilds the database file without its free space, in place (VACUUM) and checked before and
// after. It holds the write lock throughout: no row another connection commits is lost, a
// writer waits its busy timeout, and an open read elsewhere makes it fail as busy.
void compact();

// Called with the path of each copy just written, before it is checked (tests damage it here).
void setCopyWrittenHook(std::function<void(const QString&)> hook);

}  // namespace maintenance
