// The batch stock picker's computation (batchStock): the stock left of one goods item in one
// warehouse per batch or per day of receipt, over all time, in the operator's tables of the
// connection's own. Calls db/, base/ and documents/.
#include "inventory/stock.h"

#include <algorithm>

#include "base/globals.h"
#include "base/money.h"
#include "base/settings.h"
#include "db/database.h"
#include "documents/documents.h"
#include "inventory/stockinternal.h"

namespace stock {

namespace {

// The batch picker's tables live in a database of the connection's own, in memory, apart from
// the temporary database (see batchStock).
const QString kPickerDb = QStringLiteral("picker");

[[maybe_unused]] const bool g_ownDatabase = (db::ownDatabase(kPickerDb), true);

// Per day of receipt: what the lines without a receipt date of their own take from a batch (a
// transfer out, a return to the supplier, an issue that names no day) is taken from the
// batch's days oldest first, so no day goes below zero while the batch holds stock; what the
// days do not hold stays on the oldest. A batch whose undated lines add stock, or that has no
// day here, is left to count on its first day of receipt.
void takeOldestFirst(const QString& detail)
{
    const int qd = appSettings().quantityDecimals();
    const QString batch = documents::batchKey(QStringLiteral("picihao"));
    const QString undated = QStringLiteral("coalesce(trim(rkdate),'')=''");
    const db::ResultSet taken = db::select(QStringLiteral("select %1,%2 from %3 where %4 group by 1 having %2<0")
                                               .arg(batch, money::sqlSum(QStringLiteral("shquantity"), qd), detail, undated));
    for (const auto& row : taken.rows()) {
        const QString b = row.value(0).toString();
        const db::ResultSet days = db::select(QStringLiteral("select date(rkdate),%1 from %2 where %3=? and not %4 group by 1 order by 1")
                                                  .arg(money::sqlSum(QStringLiteral("shquantity"), qd), detail, batch, undated),
                                              {b});
        if (days.recordCount() == 0)
            continue;
        double left = -row.value(1).toDouble();
        QList<std::pair<QString, double>> takes;
        for (const auto& day : days.rows()) {
            const double take = money::round(std::clamp(day.value(1).toDouble(), 0.0, left), qd);
            left = money::round(left - take, qd);
            if (take > 0)
                takes.append({day.value(0).toString(), take});
        }
        if (left > 0) {
            if (!takes.isEmpty() && takes.first().first == days.rows().first().value(0).toString())
                takes.first().second = money::round(takes.first().second + left, qd);
            else
                takes.prepend({days.rows().first().value(0).toString(), left});
        }
        // The undated lines give way to one line per day taken from.
        for (const auto& [day, take] : takes)
            db::execKept(QStringLiteral("insert into %1(picihao,ck_name,ck_bianma,goods_name,goods_bianma,goods_xinghao,goods_guige,"
                                        "shquantity,rkdate) select picihao,ck_name,ck_bianma,goods_name,goods_bianma,goods_xinghao,"
                                        "goods_guige,?,? from %1 where %2=? and %3 limit 1")
                             .arg(detail, batch, undated),
                         {-take, day, b});
        db::execKept(QStringLiteral("delete from %1 where %2=? and %3").arg(detail, batch, undated), {b});
    }
}

// The statements of the batch picker for one kind of look-up, their values numbered: ?1, ?2
// and ?3 the goods (its code, or its name, model and spec), ?4 the warehouse (its code, or its
// name where no code is known of it), ?5 the warehouse's name as the list shows it. The first
// two take ?1 to ?4, the last all five.
struct PickerStatements {
    QString lines;   // every line of the goods in the warehouse (per day of receipt: into the detail)
    QString update;  // per day of receipt: the day of the lines without one
    QString fill;    // the summary
};

PickerStatements pickerStatements(bool product, bool byBatch, bool byCode, bool warehouseCoded, const QString& detail,
                                  const QString& made, int qd)
{
    const QString receipts = db::checkIdentifier(product ? tab_shouhuoku_ccp : tab_shouhuoku_ycl);
    const QString issues = db::checkIdentifier(product ? tab_fahuoku_ccp : tab_fahuoku_ycl);
    const QString transfers = db::checkIdentifier(tab_kcdbku);
    const QString goodsTable = db::checkIdentifier(tab_goodsku);
    // The goods by its code; a line without code by name, model and spec (an empty model or
    // spec is stored as '' by some documents and Null by others).
    auto goods = [&](const QString& row) {
        return byCode ? QStringLiteral(" where %1=?1").arg(documents::goodsKey(row))
                      : QStringLiteral(" where %1.goods_name=?1 and coalesce(%1.goods_xinghao,'')=?2 and coalesce(%1.goods_guige,'')=?3")
                            .arg(row);
    };
    // The warehouse by its key: a line storing the code is found by it at once, any other by
    // its key; where no code is known of the warehouse, the lines of no key by the name.
    auto in = [&](const QString& row, const QString& nameColumn, const QString& codeColumn) {
        const QString key = documents::warehouseKey(row, nameColumn, codeColumn);
        if (!warehouseCoded)
            return QStringLiteral(" and %1 is null and %2.%3=?4").arg(key, row, nameColumn);
        return QStringLiteral(" and (%2.%3=?4 or (coalesce(%2.%3,'')='' and %1=?4))").arg(key, row, codeColumn);
    };
    // Every line of the goods in the warehouse: its batch, its goods as it names it, what it adds
    // to the stock there and its day of receipt. A receipt line is received on its own date, a
    // purchase return has no receipt date of its own, an issue carries the one it names; a
    // transfer takes its batch out of the source warehouse and into the target.
    // Per batch of one code the batch and the quantity are all the summary reads of a line.
    const bool lean = byBatch && byCode;
    auto read = [&](const QString& row, const QString& quantity, const QString& rkdate, const QString& table) {
        return (lean ? QStringLiteral("select %1.picihao,%2 as shquantity from %3 %1").arg(row, quantity, table)
                     : QStringLiteral("select %1.picihao,%1.goods_bianma,%1.goods_name,%1.goods_xinghao,%1.goods_guige,%2 as shquantity,"
                                      "%3 as rkdate from %4 %1")
                           .arg(row, quantity, rkdate, table)) +
               goods(row);
    };
    PickerStatements st;
    st.lines = read(QStringLiteral("r"), QStringLiteral("r.shquantity"),
                    QStringLiteral("case when %1 then null else r.shdate end").arg(returnedReceipts(QStringLiteral("r"))), receipts) +
               in(QStringLiteral("r"), QStringLiteral("ck_name"), QStringLiteral("ck_bianma")) + QStringLiteral(" union all ") +
               read(QStringLiteral("f"), QStringLiteral("-f.fhquantity"), QStringLiteral("f.rkdate"), issues) +
               in(QStringLiteral("f"), QStringLiteral("ck_name"), QStringLiteral("ck_bianma")) + QStringLiteral(" union all ") +
               read(QStringLiteral("d"), QStringLiteral("-d.shquantity"), QStringLiteral("null"), transfers) +
               in(QStringLiteral("d"), QStringLiteral("yck_name"), QStringLiteral("dc_ck_bianma")) + QStringLiteral(" union all ") +
               read(QStringLiteral("d"), QStringLiteral("d.shquantity"), QStringLiteral("null"), transfers) +
               in(QStringLiteral("d"), QStringLiteral("mck_name"), QStringLiteral("ck_bianma"));
    QString from = QLatin1Char('(') + st.lines + QLatin1Char(')');
    if (!byBatch) {
        st.lines = QStringLiteral("insert into ") + detail +
                   QStringLiteral("(picihao,goods_bianma,goods_name,goods_xinghao,goods_guige,shquantity,rkdate) ") + st.lines;
        // A line without a receipt date of its own (a transfer, a return to the supplier, an
        // issue that names none) counts on the day its batch was received: the first receipt
        // of the batch in this warehouse, else anywhere. So both modes give the same stock.
        const QString keyOf = documents::warehouseKey(QStringLiteral("r"));
        st.update = QStringLiteral("update ") + detail + QStringLiteral(" as d set rkdate=(select r.shdate from ") + receipts +
                    QStringLiteral(" r") + goods(QStringLiteral("r")) +
                    QStringLiteral(" and ") + documents::batchKey(QStringLiteral("r.picihao")) + QLatin1Char('=') +
                    documents::batchKey(QStringLiteral("d.picihao")) + QStringLiteral(" and not ") +
                    returnedReceipts(QStringLiteral("r")) + QStringLiteral(" order by ") +
                    (warehouseCoded ? QStringLiteral("coalesce(%1,'')=?4").arg(keyOf) : QStringLiteral("%1 is null and r.ck_name=?4").arg(keyOf)) +
                    QStringLiteral(" desc,r.shdate limit 1) where coalesce(trim(d.rkdate),'')=''");
        from = detail;
    }

    // Grouped by the batch key and the trimmed goods columns themselves. The
    // goods as the card names it now; as its lines name it only for a code the catalogue lacks.
    const QString sixth = byBatch ? QStringLiteral("picihao") : QStringLiteral("rkdate");
    const QString key = byBatch ? documents::batchKey(QStringLiteral("d.picihao")) : QStringLiteral("date(d.rkdate)");
    const QString sums = QStringLiteral("select ") + money::sqlSum(QStringLiteral("d.shquantity"), qd) +
                         QStringLiteral(" as shquantity,max(d.%1) as %1").arg(sixth);
    st.fill = QStringLiteral("insert into ") + made + QStringLiteral(" select ");
    for (const char* c : {"goods_name", "goods_xinghao", "goods_guige"}) {
        const QLatin1String column(c);
        if (byCode) {
            // One code: its card is read once, and the names its lines store only when it has none.
            st.fill += QStringLiteral("case when g.goods_bianma is null then (select max(%1) from (select %1 from %2 where goods_bianma=?1 "
                                      "union all select %1 from %3 where goods_bianma=?1 union all select %1 from %4 where "
                                      "goods_bianma=?1)) else g.%1 end,")
                           .arg(column, receipts, issues, transfers);
        } else {
            // The goods by name, model and spec: each group shows the card of one of its lines.
            st.fill += QStringLiteral("case when g.goods_bianma is null then s.%1 else g.%1 end,").arg(column);
        }
    }
    st.fill += QStringLiteral("s.shquantity,s.") + sixth + QStringLiteral(",?5 from ");
    if (byCode)
        st.fill += QStringLiteral("(select ?1 as goods_bianma) c left join ") + goodsTable +
                   QStringLiteral(" g on g.goods_bianma=c.goods_bianma cross join (") + sums + QStringLiteral(" from ") + from +
                   QStringLiteral(" d group by ") + key + QStringLiteral(") s");
    else
        st.fill += QLatin1Char('(') + sums + QStringLiteral(",d.goods_bianma,d.goods_name,d.goods_xinghao,d.goods_guige from ") + from +
                   QStringLiteral(" d group by ") + key +
                   QStringLiteral(",coalesce(trim(d.goods_name),''),coalesce(trim(d.goods_xinghao),''),coalesce(trim(d.goods_guige),'')) s "
                                  "left join ") +
                   goodsTable + QStringLiteral(" g on g.goods_bianma=s.goods_bianma");
    return st;
}

}  // namespace

QString batchStock(const BatchQuery& q)
{
    const QString prefix = q.product ? QStringLiteral("ccp") : QStringLiteral("ycl");
    const QString code = q.code.trimmed();
    auto given = [](const QString& s) { return s.trimmed().isEmpty() ? QStringLiteral("") : s.trimmed(); };
    // The warehouse by the code its caller chose; without one, only the lines whose warehouse no
    // code is known of, by the name they stored.
    const QString name = q.warehouse.trimmed();
    const QString warehouse = q.warehouseCode.trimmed();
    const db::Params params{code.isEmpty() ? given(q.name) : code, given(q.model), given(q.spec),
                            warehouse.isEmpty() ? name : warehouse};

    // The tables are the connection's own, made at the first look-up and refilled at every one
    // after; read by the picker alone, they are never written to the file. They live in a
    // database of their own: a transaction that writes the temporary database ends with a walk
    // of every page the stock screen's summary holds there. Their statements are built once for
    // each kind of look-up and compiled once per connection (db::execKept): building and
    // compiling them cost more than running them.
    const QString total = kPickerDb + QLatin1Char('.') + documents::operatorTable(prefix + QStringLiteral("dphzk"));
    const QString detail = kPickerDb + QLatin1Char('.') + documents::operatorTable(prefix + QStringLiteral("dpmxk"));
    const QString made = QStringLiteral("%1(goods_name,goods_xinghao,goods_guige,shquantity,%2,ck_name)")
                             .arg(total, q.byBatch ? QStringLiteral("picihao") : QStringLiteral("rkdate"));
    const int qd = appSettings().quantityDecimals();
    static QHash<QString, PickerStatements> built;
    const QString kind = made + QLatin1Char(' ') + detail + QLatin1Char(' ') + jxc_suffix + QLatin1Char(' ') + QString::number(qd) +
                         (code.isEmpty() ? QStringLiteral(" name") : QStringLiteral(" code")) +
                         (warehouse.isEmpty() ? QStringLiteral(" name") : QStringLiteral(" code"));
    auto found = built.constFind(kind);
    if (found == built.cend())
        found = built.insert(kind, pickerStatements(q.product, q.byBatch, !code.isEmpty(), !warehouse.isEmpty(), detail, made, qd));
    const PickerStatements& st = *found;

    db::Transaction t;
    db::execKept(QStringLiteral("create table if not exists ") + made);
    db::execKept(QStringLiteral("delete from ") + total);
    if (!q.byBatch) {
        db::execKept(QStringLiteral("create table if not exists %1 as select * from main.%2 where 0").arg(detail, prefix + QStringLiteral("dpmxk")));
        db::execKept(QStringLiteral("delete from ") + detail);
        db::execKept(st.lines, params);
        takeOldestFirst(detail);
        db::execKept(st.update, params);
    }
    const db::Params all = params + db::Params{name};
    try {
        db::execKept(st.fill, all);
    } catch (const db::DbError&) {
        // The table was made for the other way of listing.
        db::exec(QStringLiteral("drop table ") + total);
        db::exec(QStringLiteral("create table ") + made);
        db::execKept(st.fill, all);
    }
    t.commit();
    return total;
}

}  // namespace stock
