#include "db/reads.h"

#include <QDate>
#include <QHash>

#include "db/database.h"
#include "db/schema.h"

namespace db {

namespace {

// A table's indexes, each with its columns in order, as the schema holds them.
using Indexes = QList<std::pair<QString, QStringList>>;

// The index lists, and the schema they were read from (schemaMark()).
struct KnownIndexes {
    qint64 mark = -1;
    QHash<QString, Indexes> tables;
};

KnownIndexes& knownIndexes()
{
    static KnownIndexes known;
    return known;
}

// Every index of the table, in one statement. Screens ask on every query, and a table of many
// indexes takes a good part of a millisecond to list: the lists are kept while the connection
// and its schema stay the same (schemaMark()).
const Indexes& indexesOf(const QString& table)
{
    KnownIndexes& known = knownIndexes();
    const qint64 now = schemaMark();
    if (known.mark != now)
        known = {now, {}};
    const QString key = table.toLower();
    const auto found = known.tables.constFind(key);
    if (found != known.tables.constEnd())
        return *found;
    const ResultSet r = select(QStringLiteral("select l.name, i.name from pragma_index_list(?) l, "
                                              "pragma_index_info(l.name) i order by l.seq, i.seqno"),
                               {checkIdentifier(table)});
    Indexes indexes;
    for (int row = 0; row < r.recordCount(); ++row) {
        const QString index = r.value(row, 0).toString();
        if (indexes.isEmpty() || indexes.last().first != index)
            indexes.append({index, {}});
        indexes.last().second << r.value(row, 1).toString().toLower();
    }
    return *known.tables.insert(key, indexes);
}

}  // namespace

QString coveringIndexOf(const QString& table, const QStringList& lead, const QStringList& columns)
{
    QString best;
    qsizetype bestSize = 0;
    for (const auto& [index, have] : indexesOf(table)) {
        if (have.size() < lead.size())
            continue;
        bool fits = true;
        for (int c = 0; c < lead.size() && fits; ++c)
            fits = have[c] == lead[c].toLower();
        for (const QString& c : columns)
            fits = fits && have.contains(c.toLower());
        if (fits && (best.isEmpty() || have.size() < bestSize)) {
            best = index;
            bestSize = have.size();
        }
    }
    return best;
}

bool fewDays(const QStringList& tables, const QString& dateColumn, const QString& from, const QString& to, double share)
{
    const QString date = checkIdentifier(dateColumn);
    QDate first, last;
    for (const QString& table : tables) {
        const QString t = checkIdentifier(table);
        const ResultSet r = select(QStringLiteral("select (select min(%1) from %2), (select max(%1) from %2)").arg(date, t));
        if (r.value(0, 0).isNull())
            continue;  // no lines
        const QDate lo = QDate::fromString(r.value(0, 0).toString(), Qt::ISODate);
        const QDate hi = QDate::fromString(r.value(0, 1).toString(), Qt::ISODate);
        if (!lo.isValid() || !hi.isValid())
            return false;  // dates the share cannot be told from
        first = first.isValid() ? qMin(first, lo) : lo;
        last = last.isValid() ? qMax(last, hi) : hi;
    }
    const QDate a = QDate::fromString(from, Qt::ISODate), b = QDate::fromString(to, Qt::ISODate);
    if (!first.isValid() || !a.isValid() || !b.isValid())
        return false;
    const qint64 span = first.daysTo(last) + 1;
    const qint64 covered = qMax<qint64>(0, qMax(a, first).daysTo(qMin(b, last)) + 1);
    return covered <= share * span;
}

}  // namespace db
