/*
 * Names and fills the operator's own result tables. operatorTable appends the current staff number
 * to a template name and checks the result as an identifier. refill and writeWalk both go through
 * fill, which makes the table the connection's own and then inserts rows. writeWalk turns each
 * walk row into the code, the name, the amounts, the class and the class rank, in that column
 * order.
 */
#include "statements/results.h"

#include "base/globals.h"
#include "db/database.h"
#include "db/rows.h"
#include "statements/engine.h"

namespace statements {

QString operatorTable(const QString& base) { return db::checkIdentifier(base + current_gonghao); }

namespace {

void fill(const QString& table, const QString& shape, const QStringList& columns, const QList<QVariantList>& rows)
{
    // shape lets writeWalk shape the operator's copy after the template base, while refill shapes
    // a table after itself.
    db::ownTable(table, shape);
    db::insertRows(table, columns, rows);
}

}  // namespace

void refill(const QString& table, const QStringList& columns, const QList<QVariantList>& rows)
{
    fill(table, table, columns, rows);
}

QString writeWalk(const QString& base, const std::vector<WalkRow>& rows, const QStringList& amountColumns, const Chart& chart)
{
    const QString table = operatorTable(base);
    QList<QVariantList> values;
    values.reserve(rows.size());
    for (const WalkRow& r : rows) {
        // A subtotal sharing its code with the account's own row is named as the subtotal.
        QVariantList v{r.kemudm, r.subtotalOfOwn ? chart.nameOf(r.kemudm) + QStringLiteral("小计") : chart.nameOf(r.kemudm)};
        for (qint64 a : r.amounts)
            v << amount(a);
        // A rank of 0 (a class outside the list) is stored as NULL; the grand total stores 6.
        const int rank = classRank(r.yhdjhao);
        v << r.yhdjhao << (rank ? QVariant(rank) : QVariant());
        values.push_back(std::move(v));
    }
    fill(table, base, QStringList{QStringLiteral("kemudm"), QStringLiteral("kemumc")} + amountColumns +
                          QStringList{QStringLiteral("yhdjhao"), QStringLiteral("sort")},
         values);
    return table;
}

}  // namespace statements
