// The numbers of documents and the archives their rows are moved to: drawing the next free number
// of a day, the live numbers an entry screen walks through, a document's creator, the archive
// tables of a live table, whether a number's document lies in one, and the year-end's opening
// receipt. Calls db/, base/ (the table names), the closed years and the number register (danhao).
#include "base/globals.h"
#include "db/database.h"
#include "documents/closedyear.h"
#include "documents/danhao.h"
#include "documents/documents.h"

namespace documents {

QString drawNumber(const DocKind& kind, const QString& prefix, const QDate& date)
{
    QString number;
    for (const QString& table : kind.tableNames())
        number = std::max(number, danhao::draw(prefix, date, table));
    return number;
}

QString archiveName(const QString& table, int year)
{
    return db::checkIdentifier(table + QString::number(year));
}

QStringList archivesOf(const QString& table)
{
    QStringList out;
    const db::ResultSet rows = db::select(
        QStringLiteral("select name from sqlite_master where type='table' and name glob ? order by name"),
        {db::checkIdentifier(table) + QStringLiteral("[0-9][0-9][0-9][0-9]")});
    for (const auto& r : rows.rows())
        out << r.value(0).toString();
    return out;
}

QString openingReceiptNumber(int year) { return danhao::compose(QStringLiteral("RR"), QDate(year, 12, 31), 0); }

QString notOpeningReceipt(const QString& alias)
{
    const QString column = alias.isEmpty() ? QStringLiteral("danhao") : db::checkIdentifier(alias) + QStringLiteral(".danhao");
    return QStringLiteral("coalesce(%1,'') not glob 'RR[0-9][0-9][0-9][0-9]1231000'").arg(column);
}

bool isArchived(const DocKind& kind, const QString& number)
{
    const QDate day = danhao::dateOf(number.trimmed());
    if (!day.isValid())
        return false;
    // A year's carry-over archives every row dated up to its end, so the document of a day lies
    // in the archive of its own year or of a later one.
    for (const QString& table : kind.tableNames())
        for (const QString& archive : archivesOf(table))
            if (archive.right(4).toInt() >= day.year()
                && db::scalar(QStringLiteral("select count(*) from (select 1 from %1 where danhao=? limit 1)").arg(archive),
                              {number.trimmed()})
                           .toInt() > 0)
                return true;
    return false;
}

QString archivedMessage() { return QStringLiteral("该单据已结转。"); }

QStringList liveNumbers(const DocKind& kind, const QString& prefix, const QDate& date)
{
    QStringList live;
    for (const QString& table : kind.tableNames())
        live << QStringLiteral("exists(select 1 from %1 t where t.danhao=r.danhao)").arg(table);
    const QString day = prefix + danhao::dayKey(date);
    const db::ResultSet rows =
        db::select(QStringLiteral("select danhao from %1 r where danhao between ? and ? and (%2) order by danhao")
                       .arg(db::checkIdentifier(tab_danhaoku), live.join(QStringLiteral(" or "))),
                   {day + QStringLiteral("000"), day + QStringLiteral("999")});
    QStringList out;
    for (const auto& r : rows.rows())
        out << r.value(0).toString();
    return out;
}

QString creatorOf(const DocKind& kind, const QString& number)
{
    for (const QString& table : kind.tableNames()) {
        const QVariant v = db::scalar(QStringLiteral("select %1 from %2 where danhao=? order by rowid limit 1")
                                          .arg(db::checkIdentifier(kind.creatorColumn), table),
                                      {number});
        if (v.isValid())
            return v.toString().trimmed();
    }
    return {};
}

}  // namespace documents
