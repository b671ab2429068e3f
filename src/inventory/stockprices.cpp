// The cost of a batch, as every reader takes it (batchCost), and the prices of the stock summary's
// rows at it: under "按批次+品名" (reprice) and the year-end's openings (priceOpenings), each with
// its value cost × closing. Calls db/, base/ and documents/.
#include "inventory/stock.h"

#include "base/globals.h"
#include "base/money.h"
#include "base/settings.h"
#include "db/database.h"
#include "documents/closedyear.h"
#include "documents/documents.h"
#include "inventory/stockinternal.h"

namespace stock {

namespace {

// Gives each row of `table` the value its price × closing.
void valueAtPrice(const QString& table)
{
    db::exec(QStringLiteral("update ") + table + QStringLiteral(" set shjine=") +
             money::sqlRound(QStringLiteral("shjinjia*shquantity_qm"), appSettings().amountDecimals()));
}

// The condition that the receipt aliased b is of the batch and goods of the row aliased `line`.
// The batch is its number (by its key); where batches go by date, the day of receipt the row
// names (a row that names none, by its number). The goods by its code, whatever it is named now;
// a row without code by its name, model and spec. Null and '' are the same model and spec.
QString ofBatch(const QString& line)
{
    const QString f = db::checkIdentifier(line);
    const QString byNumber =
        documents::batchKey(QStringLiteral("b.picihao")) + QLatin1Char('=') + documents::batchKey(f + QStringLiteral(".picihao"));
    const QString batch = appSettings().batchByNumber
                              ? byNumber
                              : QStringLiteral("(case when coalesce(trim(%1.rkdate),'')='' then %2 else date(b.shdate)=date(%1.rkdate) end)")
                                    .arg(f, byNumber);
    return batch + QStringLiteral(" and ") + documents::goodsKey(QStringLiteral("b")) + QStringLiteral(" is ") + documents::goodsKey(f) +
           QStringLiteral(" and (coalesce(%1.goods_bianma,'')<>'' or (coalesce(b.goods_name,'')=coalesce(%1.goods_name,'') and "
                          "coalesce(b.goods_xinghao,'')=coalesce(%1.goods_xinghao,'') and "
                          "coalesce(b.goods_guige,'')=coalesce(%1.goods_guige,'')))")
               .arg(f);
}

// Gives each row of `table` the cost of its batch and goods (batchCost) among the receipts of
// the latest of the years d1..d2 cross whose receipts hold the batch, each year read where it
// lies (a closed year's in its archive, documents::Stretch): the stock of a later year is what
// its openings and receipts brought in. The value is cost × closing. A row whose batch has no
// receipt keeps its price.
void priceByBatchCost(const QString& table, const QDate& d1, const QDate& d2)
{
    QStringList costs;
    for (const documents::Stretch& year : documents::stretchesOf(d1, d2))
        costs.prepend(batchCost(year.table(tab_shouhuoku_ycl), QStringLiteral("a")));
    const QString cost = costs.size() == 1 ? costs.first() : QStringLiteral("coalesce(") + costs.join(QLatin1Char(',')) + QLatin1Char(')');
    db::Transaction t(db::Transaction::Mode::Immediate);
    db::exec(QStringLiteral("update ") + table + QStringLiteral(" as a set shjinjia=coalesce(") + cost +
             QStringLiteral(",shjinjia)"));
    valueAtPrice(table);
    t.commit();
}

}  // namespace

QString batchCost(const QString& receipts, const QString& line)
{
    const Settings& s = appSettings();
    // A line stored without its amount (none is) counts at its price.
    const QString amount = QStringLiteral("coalesce(b.shjine,") +
                           money::sqlRound(QStringLiteral("b.shjinjia*b.shquantity"), s.amountDecimals()) + QLatin1Char(')');
    const QString received = money::sqlSum(amount, s.amountDecimals());
    const QString quantity = money::sqlSum(QStringLiteral("b.shquantity"), s.quantityDecimals());
    return QStringLiteral("(select case when ") + quantity + QStringLiteral(">0 then ") + received + QLatin1Char('/') + quantity +
           QStringLiteral(" end from ") + db::checkIdentifier(receipts) + QStringLiteral(" b where ") + ofBatch(line) +
           QStringLiteral(" and b.shjinjia is not null and not ") + returnedReceipts(QStringLiteral("b")) + QLatin1Char(')');
}

bool reprice(const QString& grouping, const QDate& d1, const QDate& d2)
{
    if (grouping != QStringLiteral("按批次+品名"))
        return false;
    priceByBatchCost(summaryTable(), d1, d2);
    return true;
}

void priceOpenings(const QString& table)
{
    const QString t = QStringLiteral("temp.") + db::checkIdentifier(table);
    db::Transaction tx(db::Transaction::Mode::Immediate);
    // A batch without a receipt (one that came back on a sales return) keeps the price run() gave
    // it, as the stock valued it on the closing day. The value is the cost × closing, to the cent;
    // the price is stored at its decimals, as a typed one.
    db::exec(QStringLiteral("update ") + t + QStringLiteral(" as a set shjinjia=coalesce(") +
             batchCost(tab_shouhuoku_ycl, QStringLiteral("a")) + QStringLiteral(",shjinjia)"));
    valueAtPrice(t);
    db::exec(QStringLiteral("update ") + t + QStringLiteral(" set shjinjia=") +
             money::sqlRound(QStringLiteral("shjinjia"), appSettings().priceDecimals()));
    tx.commit();
}

}  // namespace stock
