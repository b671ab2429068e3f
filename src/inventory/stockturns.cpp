// The tables a look-up refills in turn (Turns: the stock summary's, the period list's): which of
// the two holds the rows, the views that show them under the file's table name, and the turn
// from one to the other. Calls db/ only.
#include "inventory/stockinternal.h"

#include <sqlite3.h>

#include "db/database.h"

namespace stock {

std::pair<QString, QString> tablesOf(const Turns& t)
{
    const QString database = db::checkIdentifier(t.database), turns = database + QLatin1Char('.') + t.turnTable();
    const QString view = db::checkIdentifier(t.name);
    // Each name with the type it should have, in `database`, then the view of the temporary database.
    const QList<std::pair<QString, QString>> wanted = {{t.table(0), QStringLiteral("table")},
                                                       {t.table(1), QStringLiteral("table")},
                                                       {t.turnTable(), QStringLiteral("table")},
                                                       {view, QStringLiteral("view")}};
    const db::ResultSet there =
        db::select(QStringLiteral("select 0,name,type from %1.sqlite_master where name collate nocase in (?,?,?,?) "
                                  "union all select 1,name,type from sqlite_temp_master where name=? collate nocase")
                       .arg(database),
                   {t.table(0), t.table(1), t.turnTable(), view, view});
    bool whole = true;
    auto stands = [&](int temp, const QString& name, const QString& type) {
        bool found = false;
        for (const auto& row : there.rows()) {
            if (row.value(0).toInt() != temp || row.value(1).toString().compare(name, Qt::CaseInsensitive) != 0)
                continue;
            if (row.value(2).toString() == type) {
                found = true;
                continue;
            }
            const QString kind = row.value(2).toString();
            if (kind != QLatin1String("table") && kind != QLatin1String("view") && kind != QLatin1String("index") &&
                kind != QLatin1String("trigger"))
                throw db::DbError(QStringLiteral("无效的表名: %1").arg(name));
            db::exec(QStringLiteral("drop %1 if exists %2.\"%3\"")
                         .arg(kind, temp ? QStringLiteral("temp") : database, db::checkIdentifier(row.value(1).toString())));
        }
        whole = whole && found;
        return found;
    };
    bool turnStands = false;
    for (const auto& [name, type] : wanted) {
        const bool found = stands(0, name, type);
        if (name == t.turnTable())
            turnStands = found;
    }
    stands(1, view, QStringLiteral("view"));
    QVariant turn;
    if (turnStands) {
        try {
            turn = db::scalar(QStringLiteral("select case when (select count(*) from %1)=1 then (select turn from %1 where turn in (0,1)) end")
                                  .arg(turns));
        } catch (const db::DbError& e) {
            // A table of the name but not of the turn's column: made again.
            if ((e.code() & 0xff) != SQLITE_ERROR)
                throw;
            db::exec(QStringLiteral("drop table ") + turns);
            whole = false;
        }
    }
    if (!whole || turn.isNull()) {
        for (const int i : {0, 1})
            db::keepOwnTable(t.table(i), t.name, t.columns, database);
        if (turn.isNull()) {
            // Made anew, whatever columns a table of its name had.
            db::exec(QStringLiteral("drop table if exists ") + turns);
            db::exec(QStringLiteral("create table %1(turn integer)").arg(turns));
            for (const int i : {0, 1})
                db::exec(QStringLiteral("delete from %1.%2").arg(database, t.table(i)));
            db::exec(QStringLiteral("insert into %1 values(0)").arg(turns));
            turn = 0;
        }
        db::exec(QStringLiteral("create view if not exists %1.%2 as select * from %1.%3 where (select turn from %1.%5)=0 "
                                "union all select * from %1.%4 where (select turn from %1.%5)=1")
                     .arg(database, view, t.table(0), t.table(1), t.turnTable()));
        db::exec(QStringLiteral("create temp view if not exists %2 as select * from %1.%2").arg(database, view));
    }
    const int holding = turn.toInt();
    return {t.table(holding), t.table(1 - holding)};
}

void turnTo(const Turns& t, const QString& table)
{
    db::execKept(QStringLiteral("update %1.%2 set turn=?").arg(db::checkIdentifier(t.database), t.turnTable()),
                 {table == t.table(1) ? 1 : 0});
}

}  // namespace stock
