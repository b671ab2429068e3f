/*
 * Builds the SQL that shows a stored row's entry by the name its catalogue card holds now, with
 * the row's stored value as the fallback. nameOfNow writes one scalar subquery per catalogue and
 * coalesces them in catalogue order, ending with the stored expression; nameOfNowOf evaluates that
 * for one code and name bound as parameters. cardJoin and joinedName give the same result through
 * a left join on the kind's first catalogue, for statements reading many rows. Every identifier
 * passes through db::checkIdentifier, and an index hint is added only when db::coveringIndexOf
 * names an index.
 */
#include "ui/namesofnow.h"

#include "db/database.h"
#include "db/reads.h"

namespace ui {

namespace {

// The " indexed by" clause for an index holding the code and then the column, so the lookup can be
// answered from the index; empty when there is no such index.
QString indexed(const Catalogue& c, const QString& column)
{
    const QString index = db::coveringIndexOf(*c.table, {c.code}, {column});
    return index.isEmpty() ? QString() : QStringLiteral(" indexed by ") + db::checkIdentifier(index);
}

// An empty column means the catalogue's name column.
QString columnOf(const Catalogue& c, const QString& column) { return db::checkIdentifier(column.isEmpty() ? c.name : column); }

}  // namespace

QString nameOfNow(const QVector<Catalogue>& catalogues, const QString& code, const QString& stored, const QString& column)
{
    QStringList names;
    for (const Catalogue& c : catalogues) {
        const QString value = columnOf(c, column);
        // A subquery is null when its catalogue has no card for the code or the card's column is
        // null, so coalesce moves on. For example, a code held only by the second catalogue gives
        // null from the first and the card's name from the second.
        names << QStringLiteral("(select trim(nc_card.%1) from %2 nc_card%3 where nc_card.%4=%5)")
                     .arg(value, db::checkIdentifier(*c.table), indexed(c, value), db::checkIdentifier(c.code), code);
    }
    return QStringLiteral("coalesce(%1,%2)").arg(names.join(u','), stored);
}

QString nameOfNow(NameKind kind, const QString& code, const QString& stored, const QString& column)
{
    return nameOfNow(cataloguesOf(kind), code, stored, column);
}

QString nameOfNowOf(NameKind kind, const QString& code, const QString& stored)
{
    // The code (trimmed) and the stored name are bound as a one-row derived table, so the
    // expression refers to nc_row.c and nc_row.s rather than embedding the values in the SQL.
    return db::scalar(QStringLiteral("select ") + nameOfNow(kind, QStringLiteral("nc_row.c"), QStringLiteral("nc_row.s")) +
                          QStringLiteral(" from (select ? as c, ? as s) nc_row"),
                      {code.trimmed(), stored})
        .toString();
}

QVector<Catalogue> partyCataloguesFirst(NameKind first)
{
    QVector<Catalogue> all = cataloguesOf(first);
    for (const Catalogue& c : cataloguesOf(NameKind::Party))
        if (c.table != all.first().table)
            all << c;
    return all;
}

QString cardJoin(NameKind kind, const QString& alias, const QString& code, const QStringList& columns, const QString& extra)
{
    const Catalogue& c = cataloguesOf(kind).first();
    // With no columns given, the index sought is one that covers the name column.
    const QString index = db::coveringIndexOf(*c.table, {c.code}, columns.isEmpty() ? QStringList{c.name} : columns);
    return QStringLiteral(" left join %1 %2%3 on %2.%4=%5%6")
        .arg(db::checkIdentifier(*c.table), db::checkIdentifier(alias),
             index.isEmpty() ? QString() : QStringLiteral(" indexed by ") + db::checkIdentifier(index), db::checkIdentifier(c.code), code,
             extra.isEmpty() ? QString() : QStringLiteral(" and ") + extra);
}

QString joinedName(NameKind kind, const QString& alias, const QString& stored, const QString& column)
{
    const Catalogue& c = cataloguesOf(kind).first();
    // A null joined code means the left join found no card, so the stored value is shown.
    // Otherwise the card's trimmed column is shown, even when it is empty.
    return QStringLiteral("case when %1.%2 is null then %3 else trim(%1.%4) end")
        .arg(db::checkIdentifier(alias), db::checkIdentifier(c.code), stored, columnOf(c, column));
}

}  // namespace ui
