// The stored columns that name codes or hold figures (CodeColumn): the same column of every year
// archive, the columns of a name over every table of stored rows (never a work, print or result
// table), the figure columns of each sort, and what those columns hold (the largest figure, one
// finer than its setting, a code named, the highest or every code named within ranges). Calls
// db/, base/ (the table names, the account sets, money) and the kinds and archives of documents.h.
#include <QSet>
#include <optional>
#include <utility>

#include "base/accountset.h"
#include "base/globals.h"
#include "base/money.h"
#include "db/database.h"
#include "documents/documents.h"

namespace documents {

QVector<CodeColumn> withArchives(const QVector<CodeColumn>& live)
{
    QVector<CodeColumn> all;
    for (const CodeColumn& c : live) {
        all << c;
        for (const QString& archive : archivesOf(c.table))
            all << CodeColumn{archive, c.column};
    }
    return all;
}

bool isWorkTable(const QString& table)
{
    // The tables the screens fill and empty again: the lines being entered, the printed notes, and
    // what a query, report, picker or statement rebuilds; each operator works on a copy of his
    // own, named after one of them and his staff number ("shouhuoluruku_999", "cwbb_ssphb999").
    static const QSet<QString> work = {
        QStringLiteral("cldingdanluruku"), QStringLiteral("shouhuoluruku"), QStringLiteral("tuihuoluruku"),
        QStringLiteral("shouhuodanku"), QStringLiteral("tuihuodanku"), QStringLiteral("xiaoshouluruku"),
        QStringLiteral("xiaoshouthluruku"), QStringLiteral("xiaoshoukaidanku"), QStringLiteral("xiaoshouthkaidanku"),
        QStringLiteral("xiaoshoudanku"), QStringLiteral("xiaoshouthdanku"), QStringLiteral("scdingdanluruku"),
        QStringLiteral("kcdbluruku"), QStringLiteral("kcdbdanku"), QStringLiteral("ycldpmxk"), QStringLiteral("ccpdpmxk"),
        QStringLiteral("kucunmingxiku_ycl"), QStringLiteral("kucunhuizongku_ycl"), QStringLiteral("kucunmingxiku_ycl_mx"),
        QStringLiteral("tichengmxku"), QStringLiteral("shangpinlirunmingxibiao"), QStringLiteral("alldanweiku"),
        QStringLiteral("yhckliushuizhangku"), QStringLiteral("yhckliushuizhangku_ls"), QStringLiteral("zhanghuyuelsku"),
        QStringLiteral("jxcyhzhyueshowku"), QStringLiteral("jxccnzhhzbiao"), QStringLiteral("jxcfysrtotalbiao"),
        QStringLiteral("jxcysyfmingxibiao"), QStringLiteral("jxcysyftotalbiao"), QStringLiteral("chengduishengyuku"),
        QStringLiteral("chengduimingxiliushuizhangku"), QStringLiteral("hetongjiesuanku"),
        QStringLiteral("gocomehuizongku"), QStringLiteral("gocomezhangmingxibu"), QStringLiteral("pingzhenlrku"),
        QStringLiteral("pingzheninsertku"), QStringLiteral("pzmingxidan"), QStringLiteral("pingzhentotalku"),
        QStringLiteral("yhzhyueshowku"), QStringLiteral("zhanghufsmingxiku"), QStringLiteral("zh_bianma_total"),
        QStringLiteral("cwbb_ssphb0"), QStringLiteral("cwbb_ssphb"), QStringLiteral("cwbb_kmyeb0"),
        QStringLiteral("cwbb_kmyeb"), QStringLiteral("cwbb_zcfzb0"), QStringLiteral("cwbb_zcfzb"),
        QStringLiteral("cwbb_zcfzb2"), QStringLiteral("lirunbiao")};
    const QString name = table.toLower();
    qsizetype digits = name.size();
    while (digits > 0 && name.at(digits - 1).isDigit())
        --digits;
    // A kept table's copies take digits straight after its name (an account set's "pingzhenku5",
    // a year's archive "shouhuoku_ycl2024"); an operator's copy takes "_" and his staff number.
    if (digits < name.size() && digits > 1 && name.at(digits - 1) == QLatin1Char('_'))
        return true;
    return work.contains(name) || work.contains(name.left(digits));
}

QVector<CodeColumn> columnsNamed(const QStringList& names)
{
    QVector<CodeColumn> found;
    const db::ResultSet rows = db::select(QStringLiteral(
        "select m.name,p.name from sqlite_master m join pragma_table_info(m.name) p "
        "where m.type='table' and m.name not like 'sqlite\\_%' escape '\\' order by m.name,p.cid"));
    for (const auto& r : rows.rows())
        for (const QString& name : names)
            if (r.value(1).toString().compare(name, Qt::CaseInsensitive) == 0 && !isWorkTable(r.value(0).toString()))
                found << CodeColumn{r.value(0).toString(), name};
    return found;
}

QVector<CodeColumn> figureColumns(Figure figure)
{
    // Each kind's column of the sort in every table of stored rows that has one (the transfers and
    // the receipts kept with the products keep a receipt's columns); the work, print and result
    // tables the screens fill hold copies of them or figures rebuilt at every look-up.
    QStringList names;
    for (const DocKind* k : {&receipt(), &returns(), &order(), &invoice(), &salesReturn(), &salesOrder()}) {
        const QString& name = figure == Figure::Quantity ? k->quantityColumn
                              : figure == Figure::Price  ? k->priceColumn
                                                         : k->amountColumn;
        if (!names.contains(name))
            names << name;
    }
    // The money side and the cards keep figures of their own columns, shown at the same settings:
    // the cashier's journal, receipts and payments, bills, cheques, account and party openings,
    // contracts and their payments; the goods card's prices and the price a sale last took.
    const QVector<CodeColumn> own =
        figure == Figure::Amount
            ? QVector<CodeColumn>{{tab_jxcchunaliushuizhangku, QStringLiteral("jiefang")},
                                  {tab_jxcchunaliushuizhangku, QStringLiteral("daifang")},
                                  {tab_shoukuanmingxiku, QStringLiteral("skjine")},
                                  {tab_fukuanmingxiku, QStringLiteral("fkjine")},
                                  {tab_chengduimingxizhangku, QStringLiteral("jiefang")},
                                  {tab_chengduimingxizhangku, QStringLiteral("daifang")},
                                  {tab_zhipiaozkmxku, QStringLiteral("syxiane")},
                                  {tab_zhipiaozkmxku, QStringLiteral("bxjine")},
                                  {tab_jxczhanghuku, QStringLiteral("jine")},
                                  {tab_jxcgocomeqichuku, QStringLiteral("jine")},
                                  {tab_hetongku, QStringLiteral("htjine")},
                                  {tab_hetongsfkuanmxku, QStringLiteral("jine")},
                                  {tab_hetongsfkuanmxku, QStringLiteral("htze")}}
        : figure == Figure::Price
            ? QVector<CodeColumn>{{tab_goodsku, QStringLiteral("chuchang_price")},
                                  {tab_goodsku, QStringLiteral("xiaoshou_l_price")},
                                  {tab_goodsku, QStringLiteral("xiaoshou_f_price")},
                                  {tab_goodsku, QStringLiteral("plan_price")},
                                  {tab_xiaojiajiyiku, QStringLiteral("xiaojia")}}
            // The product structure's quantities, which their screens hold to the quantity limit
            // (the goods' imported stock quantity is shown nowhere; its opening receipt is counted).
            : QVector<CodeColumn>{{tab_goodsku, QStringLiteral("jldanwei_jg")},
                                  {tab_chanpin_cailiaodyku, QStringLiteral("sl")},
                                  {tab_chanpin_cailiaodyku, QStringLiteral("shl")},
                                  {tab_chanpin_cailiaodyku, QStringLiteral("cp_dw_jg")}};
    // The vouchers of every account set: the detail ledger shows their quantities and prices at
    // these settings.
    QVector<CodeColumn> vouchers;
    if (figure != Figure::Amount) {
        const QString column = figure == Figure::Quantity ? QStringLiteral("shuliang") : QStringLiteral("danjia");
        for (const QString& table : sets::copiesOf("pingzhenku"))
            vouchers << CodeColumn{db::checkIdentifier(table), column};
    }
    // The goods card shares a quantity column's name with the receipts (its imported stock
    // quantity); its own figures are those listed above.
    QVector<CodeColumn> lines = columnsNamed(names);
    lines.removeIf([](const CodeColumn& c) { return c.table.compare(tab_goodsku, Qt::CaseInsensitive) == 0; });
    return lines + withArchives(own) + vouchers;
}

double largestStored(const QVector<CodeColumn>& columns)
{
    if (columns.isEmpty())
        return 0;
    QStringList each;
    for (const CodeColumn& c : columns)
        each << QStringLiteral("select max(abs(%1)) m from %2")
                    .arg(db::checkIdentifier(c.column), db::checkIdentifier(c.table));
    return db::scalar(QStringLiteral("select coalesce(max(m),0) from (%1)").arg(each.join(QStringLiteral(" union all "))))
        .toDouble();
}

std::optional<StoredFigure> finerStored(const QVector<CodeColumn>& columns, int decimals)
{
    // What names a row of each table, the first of these it has: its document, bill, cheque,
    // contract or voucher number, its goods or product, its day, its account or party.
    static const QList<QPair<QString, QString>> keys = {
        {QStringLiteral("danhao"), QStringLiteral("单号")},          {QStringLiteral("chengduibm"), QStringLiteral("承兑号")},
        {QStringLiteral("zphao"), QStringLiteral("支票号")},         {QStringLiteral("htbianma"), QStringLiteral("合同编号")},
        {QStringLiteral("pingzhenbianhao"), QStringLiteral("凭证号")}, {QStringLiteral("cp_bm"), QStringLiteral("产品编码")},
        {QStringLiteral("goods_bianma"), QStringLiteral("商品编码")}, {QStringLiteral("skdate"), QStringLiteral("收款日期")},
        {QStringLiteral("fkdate"), QStringLiteral("付款日期")},       {QStringLiteral("fsdate"), QStringLiteral("日期")},
        {QStringLiteral("bianma"), QStringLiteral("帐户编码")},       {QStringLiteral("kemudm"), QStringLiteral("单位编码")}};
    for (const CodeColumn& c : columns) {
        const QString table = db::checkIdentifier(c.table), column = db::checkIdentifier(c.column);
        // The row alone first: an index holding the column serves the search where one does.
        const QVariant row = db::scalar(QStringLiteral("select rowid from %1 where %2>? limit 1")
                                            .arg(table, money::sqlDecimalsOf(column)),
                                        {decimals});
        if (!row.isValid() || row.isNull())
            continue;
        const QStringList have = db::columnNames(table);
        QString place;
        for (const auto& [key, caption] : keys) {
            if (!have.contains(key, Qt::CaseInsensitive))
                continue;
            const QString value = db::scalar(QStringLiteral("select %1 from %2 where rowid=?").arg(db::checkIdentifier(key), table),
                                             {row})
                                      .toString()
                                      .trimmed();
            place = caption + QLatin1Char(' ') + value;
            break;
        }
        return StoredFigure{db::scalar(QStringLiteral("select %1 from %2 where rowid=?").arg(column, table), {row}), place};
    }
    return std::nullopt;
}

bool codeNamed(const QVector<CodeColumn>& columns, const QVariant& code)
{
    for (const CodeColumn& c : columns)
        if (db::scalar(QStringLiteral("select exists(select 1 from %1 where %2=?)")
                           .arg(db::checkIdentifier(c.table), db::checkIdentifier(c.column)),
                       {code})
                .toBool())
            return true;
    return false;
}

qint64 highestNamed(const QVector<CodeColumn>& columns, const QVector<std::pair<qint64, qint64>>& ranges)
{
    if (ranges.isEmpty())
        return 0;
    // The ranges are searched on the column as it is stored (an index serves them), then taken
    // as integers: a text column's '10020015' lies between '1002001' and '1002999' as text.
    QStringList stored, taken;
    db::Params bounds;
    for (const auto& [lo, hi] : ranges) {
        stored << QStringLiteral("%1 between ? and ?");
        taken << QStringLiteral("n between ? and ?");
        bounds << lo << hi;
    }
    const QString within = stored.join(QStringLiteral(" or "));
    qint64 highest = 0;
    for (const CodeColumn& c : columns) {
        const QString column = db::checkIdentifier(c.column);
        highest = std::max(highest, db::scalar(QStringLiteral("select max(n) from (select cast(%2 as integer) as n from %1 "
                                                              "where %3) where %4")
                                                   .arg(db::checkIdentifier(c.table), column, within.arg(column),
                                                        taken.join(QStringLiteral(" or "))),
                                               bounds + bounds)
                                        .toLongLong());
    }
    return highest;
}

QSet<qint64> namedWithin(const QVector<CodeColumn>& columns, qint64 first, qint64 last)
{
    // As highestNamed: sought on the column as stored, then taken as integers.
    QSet<qint64> named;
    for (const CodeColumn& c : columns) {
        const QString column = db::checkIdentifier(c.column);
        const db::ResultSet rows = db::select(QStringLiteral("select distinct n from (select cast(%2 as integer) as n from %1 "
                                                             "where %2 between ? and ?) where n between ? and ?")
                                                  .arg(db::checkIdentifier(c.table), column),
                                              {first, last, first, last});
        for (const auto& r : rows.rows())
            named.insert(r.value(0).toLongLong());
    }
    return named;
}

}  // namespace documents
