// The stock summary of a period (run()): the groupings it offers and the columns each groups
// by, the rebuild of the stock screen's summary in its tables that take turns, and the summary's
// rows as the stock screen and its print read them (filter, order, and the order table of the
// default order). The reads, the gathering, the prices, the period list and the batch picker live
// beside it in stock*.cpp. Calls db/, documents/ and report/ (the summary filter).
#include "inventory/stock.h"

#include <algorithm>
#include <tuple>
#include <vector>

#include "db/aggregates.h"
#include "db/database.h"
#include "db/rows.h"
#include "documents/doclist.h"
#include "documents/documents.h"
#include "inventory/stockinternal.h"

namespace stock {

namespace {

const QString kSummary = QStringLiteral("kucunhuizongku_ycl");
// The summary's rows in the default display order: stretches of rowids (low..high), by pos.
const QString kDisplayRuns = QStringLiteral("kucunhuizongku_ycl_order");
const QString kDefaultOrder = QStringLiteral("goods_name,goods_xinghao,goods_guige");

// The stock screen's summary (see run()), in the temporary database: beside the few thousand rows
// of the other look-ups it may hold millions, spilled to a file.
const Turns& summaryTurns()
{
    static const Turns t{QStringLiteral("temp"), kSummary, {}};
    return t;
}

void keepDisplayRuns()
{
    db::execKept(QStringLiteral("create temp table if not exists ") + kDisplayRuns +
                 QStringLiteral("(pos integer primary key,low integer,high integer)"));
}

// Where sorting whole stretches pays (a stretch holds a few rows on average), the stock screen's
// summary gets its order table: the stretches of rows showing one name, model and spec, sorted
// as ORDER BY goods_name,goods_xinghao,goods_guige sorts their rows, a stretch before another of
// the same names when written first (as the rows of equal names come in the order written).
// Otherwise the table is left empty and the rows are sorted when read.
void writeDisplayRuns(std::vector<Run>& runs, qint64 rows)
{
    keepDisplayRuns();
    db::execKept(QStringLiteral("delete from temp.") + kDisplayRuns);
    constexpr qint64 kRowsPerRun = 4;
    if (runs.empty() || qint64(runs.size()) * kRowsPerRun > rows)
        return;
    // A number stored as a name is stored as its text: left to SQLite's sort.
    for (const Run& r : runs)
        for (const db::Highest& k : r.key)
            if (k.isNumber())
                return;
    std::stable_sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) {
        for (int k = 0; k < 3; ++k)
            if (const int c = a.key[k].compareStored(b.key[k]))
                return c < 0;
        return false;
    });
    QList<QVariantList> stretches;
    for (const Run& r : runs) {
        if (!stretches.isEmpty() && stretches.back().at(1).toLongLong() + 1 == r.low)
            stretches.back()[1] = r.high;
        else
            stretches.append({r.low, r.high});
    }
    db::insertRows(kDisplayRuns, {QStringLiteral("low"), QStringLiteral("high")}, stretches);
}

}  // namespace

QString summaryTable() { return QStringLiteral("temp.") + tablesOf(summaryTurns()).first; }

QString summaryStatement(const QString& where, const QString& order)
{
    const QString summary = summaryTable();
    if (order == kDefaultOrder) {
        keepDisplayRuns();
        // The order table holds every row of the summary it was written with.
        const bool ordered = db::scalar(QStringLiteral("select coalesce((select max(high) from temp.%1),0)=(select max(rowid) from %2)")
                                            .arg(kDisplayRuns, summary))
                                 .toBool();
        if (ordered)
            return QStringLiteral("select s.* from temp.") + kDisplayRuns + QStringLiteral(" r cross join ") + summary +
                   QStringLiteral(" s on s.rowid between r.low and r.high") + where + QStringLiteral(" order by r.pos,s.rowid");
    }
    return summaryRows(where) + QStringLiteral(" order by ") + order;
}

QString summaryRows(const QString& where) { return QStringLiteral("select * from ") + summaryTable() + where; }

const QStringList& groupings()
{
    static const QStringList list = {QStringLiteral("按品名"),         QStringLiteral("按批次+品名"),
                                     QStringLiteral("按仓库+品名"),     QStringLiteral("按仓库+批次+品名"),
                                     QStringLiteral("按供应商+品名"),   QStringLiteral("按仓库+供应商+品名"),
                                     QStringLiteral("按仓库+批次+供应商+品名")};
    return list;
}

QStringList groupColumns(const QString& grouping)
{
    QStringList keys = {QStringLiteral("goods_bianma")};
    const QString g = groupings().contains(grouping) ? grouping : groupings().first();
    if (g.contains(QStringLiteral("仓库")))
        keys << QStringLiteral("ck_name");
    if (g.contains(QStringLiteral("批次")))
        keys << QStringLiteral("picihao");
    if (g.contains(QStringLiteral("供应商")))
        keys << QStringLiteral("gys_bianma");
    return keys;
}

void run(const QDate& d1, const QDate& d2, const QString& grouping, const QString& table)
{
    // The summary is the connection's own (temp), shadowing the file's table of the name: rebuilt
    // at every look-up and read by the stock screen and its print on this connection, it is
    // never written to the file. The stock screen's takes turns in two tables (see Turns);
    // another reader's summary (the year-end's) is a table of its own.
    const bool screen = table.isEmpty();
    db::Transaction t;
    QString into = table, replaced;
    if (screen)
        std::tie(replaced, into) = tablesOf(summaryTurns());
    db::ownTable(into, kSummary);
    {
        // The stock screen's summary keeps the stretches of its rows for its default order.
        std::vector<Run> runs;
        const qint64 rows = gatherSummary(into, grouping, d1, d2, screen ? &runs : nullptr);
        if (screen) {
            writeDisplayRuns(runs, rows);
            // Emptied last, so that nothing written above takes the pages it frees.
            db::execKept(QStringLiteral("delete from temp.") + replaced);
            turnTo(summaryTurns(), into);
        }
    }
    t.commit();
}

summary::Filter displayFilter(const Criteria& c)
{
    summary::Filter f;
    const QString batch = c.batch.trimmed();
    if (!batch.isEmpty())
        return f.add(documents::batchKey(QStringLiteral("picihao")) + QLatin1Char('=') + documents::batchKey(QStringLiteral("?")), {batch});
    // Goods, warehouse and supplier by the codes the boxes chose: a renamed entry is found under
    // its name of now, two entries of one name are both found.
    if (c.suppliers)
        f.in(QStringLiteral("gys_bianma"), *c.suppliers, true);
    if (c.goods)
        f.in(QStringLiteral("goods_bianma"), *c.goods);
    if (!c.model.trimmed().isEmpty())
        f.add(QStringLiteral("goods_xinghao=?"), {c.model.trimmed()});
    if (!c.spec.trimmed().isEmpty())
        f.add(QStringLiteral("goods_guige=?"), {c.spec.trimmed()});
    if (c.warehouses)
        f.in(QStringLiteral("ck_bianma"), *c.warehouses);
    if (c.alarm)
        f.add(QStringLiteral("shquantity_qm<=coalesce(kucun_downx,0)"));
    if (c.categories) {
        db::Params values;
        const QString under = documents::categoriesUnder(QStringLiteral("goods_type_bm"), *c.categories, values);
        f.add(under, values);
    }
    return f.add(QStringLiteral("shquantity_qm<>0"));
}

QString displayOrder(const QString& choice, const QString& previous)
{
    const QString c = choice.trimmed();
    if (c.isEmpty() || c == QStringLiteral("品名"))
        return kDefaultOrder;
    if (c == QStringLiteral("仓库"))
        return QStringLiteral("ck_name");
    if (c == QStringLiteral("供应商"))
        return QStringLiteral("gys_name");
    if (c == QStringLiteral("期末结存"))
        return QStringLiteral("shquantity_qm");
    if (c == QStringLiteral("本期入库"))
        return QStringLiteral("shquantity_bqin");
    if (c == QStringLiteral("本期出库"))
        return QStringLiteral("shquantity_bqout");
    return previous;
}

}  // namespace stock
