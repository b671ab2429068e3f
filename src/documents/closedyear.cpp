// The closed years (closedyear.h): which years the year-end closed, the refusals of a day, rows
// or a document within one, and the stretches a span of days is read in (the archives of each
// closed year, then the live tables) with the openings each starts from. Calls db/, base/ (the
// table names) and the archive names of documents.h.
#include "documents/closedyear.h"

#include <algorithm>

#include "base/globals.h"
#include "db/database.h"
#include "db/schema.h"
#include "documents/documents.h"

namespace documents {

QString closedDayRefusal(const QDate& day)
{
    return inClosedYear(day) ? QStringLiteral("该日期所在年度已结转,不能登记。") : QString();
}

QString closedDayRefusal(const DocKind& kind, const QDate& day)
{
    const bool order = kind.table == &tab_cgdinghuoku || kind.table == &tab_xsdinghuoku;
    return order ? QString() : closedDayRefusal(day);
}

QString closedRowsRefusal(const QString& table, const QString& dateColumn, const QString& keyColumn, const QVariant& key)
{
    const QVariant first = db::scalar(QStringLiteral("select min(%1) from %2 where %3=?")
                                          .arg(db::checkIdentifier(dateColumn), db::checkIdentifier(table),
                                               db::checkIdentifier(keyColumn)),
                                      {key});
    return first.isNull() ? QString()
                          : closedDayRefusal(QDate::fromString(first.toString().left(10), QStringLiteral("yyyy-MM-dd")));
}

QString closedDocumentRefusal(const DocKind& kind, const QString& number)
{
    const Document stored = loadHeader(kind, number);
    return stored.isStored() ? closedDayRefusal(kind, stored.date) : QString();
}

QString Stretch::table(const QString& liveTable) const { return live() ? liveTable : archiveName(liveTable, year); }

namespace {

// Every stretch, in order: one per closed year, then the live one.
QList<Stretch> allStretches()
{
    QList<Stretch> all;
    QDate after;
    for (const int year : closedYears()) {
        all << Stretch{year, after};
        after = QDate(year, 12, 31);
    }
    all << Stretch{0, after};
    return all;
}

}  // namespace

Stretch stretchOf(const QDate& day) { return stretchesOf(day, day).first(); }

QList<Stretch> stretchesOf(const QDate& first, const QDate& last)
{
    const QDate from = std::min(first, last), to = std::max(first, last);
    QList<Stretch> found;
    for (const Stretch& s : allStretches()) {
        // A stretch ends where the next begins: the closed year's last day.
        const QDate end = s.live() ? QDate() : QDate(s.year, 12, 31);
        if ((!end.isValid() || end >= from) && (!s.after.isValid() || s.after < to))
            found << s;
    }
    found.first().after = QDate();
    return found;
}

QString openingsOf(const Stretch& stretch, const QString& liveTable)
{
    const QString table = stretch.table(liveTable);
    if (!stretch.live() && !db::tableExists(table))
        throw db::DbError(closedDayUnread());
    return table;
}

}  // namespace documents
