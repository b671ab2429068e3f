#include "statements/results.h"

#include "base/globals.h"
#include "db/database.h"
#include "statements/engine.h"

namespace statements {

QString operatorTable(const QString& base) { return db::checkIdentifier(base + current_gonghao); }

void refill(const QString& table, const QStringList& columns, const std::vector<QVariantList>& rows)
{
    db::checkIdentifier(table);
    db::exec(QStringLiteral("delete from %1").arg(table));
    // Many rows per statement: far fewer statements to prepare for a chart of hundreds of accounts.
    const int perStatement = qMax(1, 900 / int(columns.size()));
    const QString one = QStringLiteral("(") + QStringList(columns.size(), QStringLiteral("?")).join(',') + QStringLiteral(")");
    for (size_t i = 0; i < rows.size(); i += perStatement) {
        const size_t n = std::min(rows.size() - i, size_t(perStatement));
        QVariantList params;
        params.reserve(int(n) * columns.size());
        for (size_t k = i; k < i + n; ++k)
            params += rows[k];
        db::exec(QStringLiteral("insert into %1(%2) values %3")
                     .arg(table, columns.join(','), QStringList(int(n), one).join(',')),
                 params);
    }
}

QString writeWalk(const QString& base, const std::vector<WalkRow>& rows, const QStringList& amountColumns)
{
    const QString table = operatorTable(base);
    db::copyTableDefinition(base, table);
    const QHash<QString, QString> names = namesOf();
    std::vector<QVariantList> values;
    values.reserve(rows.size());
    for (const WalkRow& r : rows) {
        QVariantList v{r.kemudm, names.value(r.kemudm)};
        for (qint64 a : r.amounts)
            v << amount(a);
        const int rank = classRank(r.yhdjhao);
        v << r.yhdjhao << (rank ? QVariant(rank) : QVariant());
        values.push_back(std::move(v));
    }
    refill(table, QStringList{QStringLiteral("kemudm"), QStringLiteral("kemumc")} + amountColumns +
                      QStringList{QStringLiteral("yhdjhao"), QStringLiteral("sort")},
           values);
    return table;
}

}  // namespace statements
