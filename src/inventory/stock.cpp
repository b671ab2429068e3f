#include "inventory/stock.h"

#include <algorithm>
#include <array>
#include <optional>
#include <sqlite3.h>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/globals.h"
#include "base/money.h"
#include "base/settings.h"
#include "base/text.h"
#include "db/database.h"
#include "db/reads.h"
#include "db/aggregates.h"
#include "db/rows.h"
#include "documents/closedyear.h"
#include "documents/doclist.h"
#include "documents/documents.h"
#include "inventory/stockinternal.h"
#include "ui/namesofnow.h"

namespace stock {

namespace {

const QString kSummary = QStringLiteral("kucunhuizongku_ycl");
const QString kPeriod = QStringLiteral("kucunmingxiku_ycl_mx");
// The summary's rows in the default display order: stretches of rowids (low..high), by pos.
const QString kDisplayRuns = QStringLiteral("kucunhuizongku_ycl_order");
const QString kDefaultOrder = QStringLiteral("goods_name,goods_xinghao,goods_guige");
// The batch picker's tables and the period list's live each in a database of the connection's
// own, in memory, apart from the temporary database (see batchStock and periodTables).
const QString kPickerDb = QStringLiteral("picker");
const QString kPeriodDb = QStringLiteral("period");

// The stock screen's summary (see run()), in the temporary database: beside the few thousand rows
// of the other look-ups it may hold millions, spilled to a file.
const Turns& summaryTurns()
{
    static const Turns t{QStringLiteral("temp"), kSummary, {}};
    return t;
}

// The period list's columns: what the list, its print and its filters read, the date and the
// quantities first (each look-up sorts the rows by date and sums the quantities). The table
// holds no others: a row of the file's 22 columns costs a tenth more to write and to read back.
const QStringList& periodColumns()
{
    static const QStringList columns = {
        QStringLiteral("shdate"),        QStringLiteral("shquantity_bqin"), QStringLiteral("shquantity_bqout"),
        QStringLiteral("goods_name"),    QStringLiteral("goods_xinghao"),   QStringLiteral("goods_guige"),
        QStringLiteral("jldanwei"),      QStringLiteral("picihao"),         QStringLiteral("state"),
        QStringLiteral("ck_name"),       QStringLiteral("gys_name"),        QStringLiteral("goods_bianma"),
        QStringLiteral("ck_bianma"),     QStringLiteral("danhao")};
    return columns;
}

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

}  // namespace

namespace {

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

namespace {

// The period list's two tables (see Turns), of the list's columns, in a database of their own
// (kPeriodDb): the end of a transaction that writes the temporary database walks every page the
// stock screen's summary holds there. All are made as the connection opens (makePeriodList),
// while the temporary database is still empty, so that no look-up writes it.
const Turns& periodTurns()
{
    static const Turns t{kPeriodDb, kPeriod, periodColumns()};
    return t;
}

std::pair<QString, QString> periodTables() { return tablesOf(periodTurns()); }

void makePeriodList() { periodTables(); }

[[maybe_unused]] const bool g_ownDatabases = (db::ownDatabase(kPickerDb), db::ownDatabase(kPeriodDb, makePeriodList), true);

}  // namespace

QString periodTable() { return kPeriodDb + QLatin1Char('.') + periodTables().first; }

QString periodList()
{
    periodTables();
    return kPeriodDb + QLatin1Char('.') + kPeriod;
}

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

void periodMovements(const QDate& d1, const QDate& d2)
{
    const QString from = d1.toString(QStringLiteral("yyyy-MM-dd"));
    const QString to = d2.toString(QStringLiteral("yyyy-MM-dd"));
    // Each kind named by the prefix of its number, the table's own kinds asked first.
    const QString receiptKinds = QStringLiteral("when 'RR' then '商品入库' when 'RT' then '采购退货' when 'CR' then '成品入库'");
    const QString issueKinds = QStringLiteral(
        "when 'XS' then '发货' when 'XT' then '销售退货' when 'LL' then '领料' when 'TL' then '退料' when 'HS' then '发货[特]'"
        " when 'HT' then '退货[特]'");
    const QString receiptState = QStringLiteral("case substr(danhao,1,2) %1 %2 end").arg(receiptKinds, issueKinds);
    const QString issueState = QStringLiteral("case substr(danhao,1,2) %1 %2 end").arg(issueKinds, receiptKinds);
    // The party is named as the lists name it: by its name of now (as stored for a code no card
    // holds).
    const QString supplier = documents::shownColumn(tab_shouhuoku_ycl, QStringLiteral("x"), QStringLiteral("gys_name"));
    const QString receiptRemark =
        QStringLiteral("case when substr(danhao,1,2) in ('RR','RT') then '供应商:'||%1 else x.gys_name end").arg(supplier);
    // Issue lines carry no supplier: kinds without a remark of their own show none.
    const QString party = documents::shownColumn(tab_fahuoku_ycl, QStringLiteral("x"), QStringLiteral("kh_name"));
    const QString issueRemark = QStringLiteral(
        "case substr(danhao,1,2) when 'XS' then '客户单位:'||%1 when 'XT' then '退货单位:'||%1"
        " when 'LL' then '领料单位:'||%1 when 'TL' then '退料单位:'||%1 end").arg(party);
    const QString cols = QStringLiteral(
        "(picihao,ck_name,goods_name,goods_bianma,goods_xinghao,goods_guige,gys_name,shquantity_bqin,shquantity_bqout,jldanwei,"
        "danhao,shdate,ck_bianma,state)");
    // Each line shows its goods and warehouse as they are named now (its own names only for a
    // code the catalogue lacks), with the model and spec it stored, as the lists show a line,
    // and holds its warehouse's key as its code.
    const QString key = documents::warehouseKey(QStringLiteral("x"));
    // A line storing its warehouse's code finds the card by it at once; the key of any other is
    // worked out, and its card looked up by it, only for such a line.
    const QString warehouseName = QStringLiteral(",case when coalesce(x.ck_bianma,'')='' then ") +
                                  documents::warehouseName(key, QStringLiteral("x.ck_name")) + QStringLiteral(" else ") +
                                  ui::joinedName(ui::NameKind::Warehouse, QStringLiteral("w"), QStringLiteral("x.ck_name")) +
                                  QStringLiteral(" end");
    const QString named = warehouseName + QLatin1Char(',') +
                          ui::joinedName(ui::NameKind::Goods, QStringLiteral("g"), QStringLiteral("x.goods_name")) +
                          QStringLiteral(",x.goods_bianma,x.goods_xinghao,x.goods_guige,");
    // The cards' names come out of indexes that hold them after the code, with no look-up of
    // the card's row (where the file has such an index).
    const QString card =
        QStringLiteral(" x") +
        ui::cardJoin(ui::NameKind::Goods, QStringLiteral("g"), QStringLiteral("x.goods_bianma"), {QStringLiteral("goods_name")}) +
        ui::cardJoin(ui::NameKind::Warehouse, QStringLiteral("w"), QStringLiteral("x.ck_bianma"), {QStringLiteral("ck_name")},
                     QStringLiteral("x.ck_bianma<>''"));
    // A table's lines of the period are read once, in the order of its date index, each under
    // receipts or issues by its kind. A line of a returning kind has its quantity on the other
    // side, so the side left empty tells the kinds apart afterwards.
    // The list is the connection's own (in turn in one of two tables: see periodTables):
    // refilled at every look-up and read by the list and its print alone, it is never written to
    // the file.
    db::Transaction t;
    const auto [shown, refilled] = periodTables();
    const QString into = kPeriodDb + QLatin1Char('.') + refilled;
    const QString insert = QStringLiteral("insert into ") + into + cols + QLatin1Char(' ');
    // Each table's lines in each year the days cross, where it lies: of a year after the first,
    // its own days alone (not the stock it opened with).
    const auto linesOf = [&](const documents::Stretch& year, const QString& table, const QString& date) {
        return QStringLiteral(" from ") + db::checkIdentifier(year.table(table)) + card +
               QStringLiteral(" where %1>=? and %1<=?").arg(date) +
               (year.after.isValid() ? QStringLiteral(" and %1>?").arg(date) : QString());
    };
    const QString receipts = QStringLiteral("select picihao") + named + receiptRemark + QLatin1Char(',') +
                             byKind(returningReceiptKinds(), QStringLiteral("null"), QStringLiteral("x.shquantity")) + QLatin1Char(',') +
                             byKind(returningReceiptKinds(), QStringLiteral("-x.shquantity"), QStringLiteral("null")) +
                             QStringLiteral(",x.jldanwei,danhao,shdate,") + key + QLatin1Char(',') + receiptState;
    const QString issues = QStringLiteral("select picihao") + named + issueRemark + QLatin1Char(',') +
                           byKind(returningIssueKinds(), QStringLiteral("-fhquantity"), QStringLiteral("null")) + QLatin1Char(',') +
                           byKind(returningIssueKinds(), QStringLiteral("null"), QStringLiteral("fhquantity")) +
                           QStringLiteral(",x.jldanwei,danhao,fhdate,") + key + QLatin1Char(',') + issueState;
    // A table's lines, then its lines of returning kinds moved behind the others (their keys
    // shifted past the table's last, in their order), each part in the order it was read: the
    // list's order of lines on one day.
    auto write = [&](const QString& lines, const QString& emptySide, const db::Params& days) {
        const QString last = QStringLiteral("select coalesce(max(rowid),0) from ") + into;
        const qint64 before = db::scalar(last).toLongLong();
        db::execKept(insert + lines, days);
        const qint64 after = db::scalar(last).toLongLong();
        db::execKept(QStringLiteral("update ") + into + QStringLiteral(" set rowid=rowid+? where rowid>? and rowid<=? and ") + emptySide +
                         QStringLiteral(" is null"),
                     {after - before, before, after});
    };
    db::ownTable(refilled, kPeriod, periodColumns(), kPeriodDb);
    for (const documents::Stretch& year : documents::stretchesOf(d1, d2)) {
        db::Params days{from, to};
        if (year.after.isValid())
            days << year.after.toString(QStringLiteral("yyyy-MM-dd"));
        write(receipts + linesOf(year, tab_shouhuoku_ycl, QStringLiteral("shdate")) + QStringLiteral(" and x.shquantity<>0"),
              QStringLiteral("shquantity_bqin"), days);
        write(issues + linesOf(year, tab_fahuoku_ycl, QStringLiteral("fhdate")) + QStringLiteral(" and fhquantity<>0"),
              QStringLiteral("shquantity_bqout"), days);
    }
    db::execKept(QStringLiteral("delete from ") + kPeriodDb + QLatin1Char('.') + shown);
    turnTo(periodTurns(), refilled);
    t.commit();
}

namespace {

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
