// The period list (kcpdgl_bqfsmxb's rows): every receipt and issue line of a period under
// receipts or issues by the kind of its number, with its goods and warehouse under the names of
// now, in tables of the connection's own that take turns. Calls db/, base/, ui/ (the names of
// now) and documents/.
#include "inventory/stock.h"

#include "base/globals.h"
#include "db/database.h"
#include "documents/closedyear.h"
#include "documents/documents.h"
#include "inventory/stockinternal.h"
#include "ui/namesofnow.h"

namespace stock {

namespace {

const QString kPeriod = QStringLiteral("kucunmingxiku_ycl_mx");
// The period list's tables live in a database of the connection's own, in memory, apart from
// the temporary database (see periodTables).
const QString kPeriodDb = QStringLiteral("period");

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

[[maybe_unused]] const bool g_ownDatabase = (db::ownDatabase(kPeriodDb, makePeriodList), true);

}  // namespace

QString periodTable() { return kPeriodDb + QLatin1Char('.') + periodTables().first; }

QString periodList()
{
    periodTables();
    return kPeriodDb + QLatin1Char('.') + kPeriod;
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

}  // namespace stock
