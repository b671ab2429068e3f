// The prices of the stock summary's rows: under "按批次+品名" each row at the latest receipt of its
// batch (reprice), the year-end's openings at the receipt gross profit costs their batch at
// (priceOpenings, batchCostReceipt), each with its value price × closing. Calls db/, base/ and
// documents/.
#include "inventory/stock.h"

#include "base/globals.h"
#include "base/money.h"
#include "base/settings.h"
#include "db/database.h"
#include "documents/closedyear.h"
#include "documents/documents.h"

namespace stock {

namespace {

// Gives each row of `table` the value its price × closing.
void valueAtPrice(const QString& table)
{
    db::exec(QStringLiteral("update ") + table + QStringLiteral(" set shjine=") +
             money::sqlRound(QStringLiteral("shjinjia*shquantity_qm"), appSettings().amountDecimals()));
}

// Gives each row of `table` the price of the latest receipt (by date, then number) of its batch
// and goods among the receipts of the years d1..d2 cross, each read where it lies (a closed
// year's in its archive, documents::Stretch), and the value price × closing. A row whose batch
// has no receipt keeps its price.
void priceByLatestReceipt(const QString& table, const QDate& d1, const QDate& d2)
{
    QStringList receipts;
    for (const documents::Stretch& year : documents::stretchesOf(d1, d2))
        receipts << db::checkIdentifier(year.table(tab_shouhuoku_ycl));
    // The latest receipt of the row's batch and goods: its goods code, or for a row without
    // code its name, model and spec. Null and '' are the same model and spec.
    auto latestOf = [&](const QString& goods) -> QString {
        const QString where = QStringLiteral(" b where ") + goods + QStringLiteral(" and ") +
                              documents::batchKey(QStringLiteral("b.picihao")) + QLatin1Char('=') +
                              documents::batchKey(QStringLiteral("a.picihao"));
        if (receipts.size() == 1)
            return QStringLiteral("(select b.shjinjia from ") + receipts.first() + where +
                   QStringLiteral(" order by b.shdate desc,b.danhao desc,b.id desc limit 1)");
        QStringList each;
        for (const QString& r : receipts)
            each << QStringLiteral("select b.shjinjia,b.shdate,b.danhao,b.id from ") + r + where;
        return QStringLiteral("(select shjinjia from (") + each.join(QStringLiteral(" union all ")) +
               QStringLiteral(") order by shdate desc,danhao desc,id desc limit 1)");
    };
    auto ofRow = [&](const QString& prefix) {
        return QStringLiteral("(case when coalesce(a.goods_bianma,'')<>'' then ") + prefix +
               latestOf(QStringLiteral("b.goods_bianma=a.goods_bianma")) + QStringLiteral(" else ") + prefix +
               latestOf(QStringLiteral("coalesce(b.goods_bianma,'')='' and b.goods_name=a.goods_name"
                                       " and coalesce(b.goods_xinghao,'')=coalesce(a.goods_xinghao,'')"
                                       " and coalesce(b.goods_guige,'')=coalesce(a.goods_guige,'')")) +
               QStringLiteral(" end)");
    };
    db::Transaction t(db::Transaction::Mode::Immediate);
    db::exec(QStringLiteral("update ") + table + QStringLiteral(" as a set shjinjia=") + ofRow(QString()) +
             QStringLiteral(" where ") + ofRow(QStringLiteral("exists")));
    valueAtPrice(table);
    t.commit();
}

}  // namespace

QString batchCostReceipt(const QString& receipts, const QString& line)
{
    const QString f = db::checkIdentifier(line);
    return QStringLiteral("(select b.rowid from ") + db::checkIdentifier(receipts) + QStringLiteral(" b where ") +
           documents::batchKey(QStringLiteral("b.picihao")) + QLatin1Char('=') + documents::batchKey(f + QStringLiteral(".picihao")) +
           QStringLiteral(" and ") + documents::goodsKey(QStringLiteral("b")) + QStringLiteral(" is ") + documents::goodsKey(line) +
           QStringLiteral(" and (coalesce(%1.goods_bianma,'')<>'' or (coalesce(b.goods_name,'')=coalesce(%1.goods_name,'') and "
                          "coalesce(b.goods_xinghao,'')=coalesce(%1.goods_xinghao,'') and "
                          "coalesce(b.goods_guige,'')=coalesce(%1.goods_guige,''))) order by b.shdate,b.danhao,b.rowid limit 1)")
               .arg(f);
}

bool reprice(const QString& grouping, const QDate& d1, const QDate& d2)
{
    if (grouping != QStringLiteral("按批次+品名"))
        return false;
    priceByLatestReceipt(summaryTable(), d1, d2);
    return true;
}

void priceOpenings(const QString& table)
{
    const QString t = QStringLiteral("temp.") + db::checkIdentifier(table);
    db::Transaction tx(db::Transaction::Mode::Immediate);
    // A batch without a receipt (one that came back on a sales return) keeps the price run() gave
    // it, as the stock valued it on the closing day.
    const QString receipt = batchCostReceipt(tab_shouhuoku_ycl, QStringLiteral("a"));
    db::exec(QStringLiteral("update ") + t + QStringLiteral(" as a set shjinjia=(select c.shjinjia from ") +
             db::checkIdentifier(tab_shouhuoku_ycl) + QStringLiteral(" c where c.rowid=") + receipt +
             QStringLiteral(") where ") + receipt + QStringLiteral(" is not null"));
    valueAtPrice(t);
    tx.commit();
}

}  // namespace stock
