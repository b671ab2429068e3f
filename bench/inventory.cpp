// Stock over the benchmark data set: the stock computation in each grouping for a month in the
// middle of the years and for today, the batch stock picker and a month's period movement list,
// each beside the plainest statement giving the same groups and totals by code and, for the
// stock screen, beside the plainest statement of the rows it shows (run by run, the
// fastest of five runs or of the runs given, with a check that the screen's groups and totals
// equal the statement's; exits 1 when they differ or a figure is over its limit, the screen's
// 1.5 times the faster plain statement), and the saving of a 100-line receipt with the stock
// indexes in place (the median and quartiles of its time, its CPU time and the pages it writes).
// Run by hand: ./build/bench_inventory [years] [data set file] [runs]
#include <QApplication>
#include <QDateEdit>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <sqlite3.h>

#include "base/globals.h"
#include "db/database.h"
#include "db/reads.h"
#include "documents/documents.h"
#include "generator.h"
#include "inventory/kcpdgl.h"
#include "inventory/kcpdgl_bqfsmxb.h"
#include "inventory/stock.h"
#include "inventory/xjxc_ycl.h"
#include "base/picker.h"
#include "base/settings.h"
#include "support/fixture.h"
#include "ui/datagrid.h"

namespace {

using bench::median;

// The sides of the stock: per kind of movement, what it reads and how its quantity counts.
struct Side {
    QString table, date, quantity;  // the quantity as it adds to the stock
    QString in, out;                // what counts as a period receipt and issue (null: nothing)
    QString warehouse;              // the warehouse's code (an expression)
    QStringList warehouseRead;      // the columns the code is taken from
    QString supplier;               // the supplier column ("" = none)
    QString condition;              // the lines taken (empty: all)
    QString warehouseName, price, received;  // the columns shown of them ("null": none)
};

QList<Side> sides()
{
    const QString returned = QStringLiteral("substr(danhao,1,2) in ('XT','HT','TL')");
    const QString special = QStringLiteral(" and substr(danhao,1,2) not in ('HT','HS')");
    return {{tab_shouhuoku_ycl, QStringLiteral("shdate"), QStringLiteral("shquantity"), QStringLiteral("shquantity"),
             QStringLiteral("null"), QStringLiteral("ck_bianma"), {QStringLiteral("ck_bianma")}, QStringLiteral("gys_name"), QString(),
             QStringLiteral("ck_name"), QStringLiteral("shjinjia"), QStringLiteral("shdate")},
            {tab_fahuoku_ycl, QStringLiteral("fhdate"), QStringLiteral("-fhquantity"),
             QStringLiteral("case when %1 then -fhquantity end").arg(returned),
             QStringLiteral("case when %1 then null else fhquantity end").arg(returned), QStringLiteral("ck_bianma"),
             {QStringLiteral("ck_bianma"), QStringLiteral("danhao")}, QString(), special, QStringLiteral("ck_name"), QStringLiteral("fhjia"),
             QStringLiteral("rkdate")},
            {tab_kcdbku, QStringLiteral("shdate"), QStringLiteral("-shquantity"), QStringLiteral("null"), QStringLiteral("null"),
             QStringLiteral("dc_ck_bianma"), {QStringLiteral("dc_ck_bianma")}, QStringLiteral("gys_name"), QString(),
             QStringLiteral("yck_name"), QStringLiteral("shjinjia"), QStringLiteral("null")},
            {tab_kcdbku, QStringLiteral("shdate"), QStringLiteral("shquantity"), QStringLiteral("null"), QStringLiteral("null"),
             QStringLiteral("ck_bianma"), {QStringLiteral("ck_bianma"), QStringLiteral("mck_name")}, QStringLiteral("gys_name"), QString(),
             QStringLiteral("mck_name"), QStringLiteral("shjinjia"), QStringLiteral("null")}};
}

// A kind of movement's group keys (the goods code, then the warehouse code, batch and supplier
// as `keys` take them): the columns they are read from added to `read`, each key's expression
// named as the key to `cols`, and as grouped to `groupBy`.
void keysOf(const Side& s, const QStringList& keys, QStringList& read, QStringList& cols, QStringList& groupBy)
{
    cols << QStringLiteral("goods_bianma");
    groupBy << QStringLiteral("goods_bianma");
    for (const QString& k : keys.mid(1)) {
        if (k == QStringLiteral("ck_bianma")) {
            read << s.warehouseRead;
            cols << s.warehouse + QStringLiteral(" as ck_bianma");
            groupBy << s.warehouse;
        } else if (k == QStringLiteral("picihao")) {
            read << k;
            cols << QStringLiteral("coalesce(picihao,'') as picihao");
            groupBy << QStringLiteral("coalesce(picihao,'')");
        } else {
            // The supplier by its code (every line of the data set stores one).
            if (!s.supplier.isEmpty())
                read << QStringLiteral("gys_bianma");
            const QString supplier = s.supplier.isEmpty() ? QStringLiteral("''") : QStringLiteral("coalesce(gys_bianma,'')");
            cols << supplier + QStringLiteral(" as gys_bianma");
            groupBy << supplier;
        }
    }
}

// The plainest statements giving the stock groups and totals by code, over every movement row
// with its goods code, its warehouse's code (the code the line stores, a transfer its source's
// and its target's), batch and supplier and its four quantities, summed per group of the
// grouping's keys. Each kind of movement is read through an
// index that holds every column it reads (the date index would cost a table look-up per line;
// the "+" keeps SQLite off it). `preGrouped`: each kind grouped as it is read, the groups then
// added up; else one grouping of every line. `shownOnly`: the groups the stock screen shows
// (some stock at the end of the period), else every group with a movement.
QString bare(const QStringList& keys, bool preGrouped, bool shownOnly = true)
{
    QStringList branches;
    for (const Side& s : sides()) {
        QStringList read{QStringLiteral("goods_bianma"), s.date, s.quantity.mid(s.quantity.startsWith(u'-') ? 1 : 0)};
        QStringList cols, groupBy;
        keysOf(s, keys, read, cols, groupBy);
        if (!s.condition.isEmpty())
            read << QStringLiteral("danhao");
        read.removeDuplicates();
        const QString index = db::coveringIndexOf(s.table, {QStringLiteral("goods_bianma")}, read);
        const QString qc = QStringLiteral("case when %1<:d1 then %2 end").arg(s.date, s.quantity);
        const QString in = QStringLiteral("case when %1>=:d1 then %2 end").arg(s.date, s.in);
        const QString out = QStringLiteral("case when %1>=:d1 then %2 end").arg(s.date, s.out);
        const QString from = QStringLiteral(" from ") + s.table +
                             (index.isEmpty() ? QString() : QStringLiteral(" indexed by ") + index) +
                             QStringLiteral(" where +%1<=:d2").arg(s.date) + s.condition;
        if (preGrouped)
            branches << QStringLiteral("select %1,sum(%2) as qc,sum(%3) as bqin,sum(%4) as bqout,sum(%5) as qm%6 group by %7")
                            .arg(cols.join(u','), qc, in, out, s.quantity, from, groupBy.join(u','));
        else
            branches << QStringLiteral("select %1,%2 as qc,%3 as bqin,%4 as bqout,%5 as qm%6")
                            .arg(cols.join(u','), qc, in, out, s.quantity, from);
    }
    return QStringLiteral("select ") + keys.join(QLatin1Char(',')) +
           QStringLiteral(",sum(qc),sum(bqin),sum(bqout),sum(qm) from (") + branches.join(QStringLiteral(" union all ")) +
           QStringLiteral(") group by ") + keys.join(QLatin1Char(',')) +
           (shownOnly ? QStringLiteral(" having round(sum(qm),6)<>0") : QString());
}

// The shown columns of the stock screen's rows, the text ones first: the groups' keys, then
// what a row shows besides (its card's names, category and alarm level where the goods item has
// a card, else the highest its lines store; the warehouse's name of now where the grouping goes
// by warehouse, and the supplier's where it goes by supplier; the highest unit, warehouse name,
// batch, supplier, receipt date and price of its lines), its four quantities and its closing
// amount at that price.
const char* const kShownText = "goods_name,goods_xinghao,goods_guige,goods_type,goods_type_bm,jldanwei,ck_name,picihao,gys_name,"
                               "gys_bianma,rkdate";
const char* const kShownNumbers = "shquantity_qc,shquantity_bqin,shquantity_bqout,shquantity_qm,shjinjia,shjine,kucun_downx";

// The plainest statement of the rows the stock screen shows, in the columns of kShownText and
// kShownNumbers after the keys: the movements grouped as bare() groups them, each kind with the
// highest of the columns shown as it is read (through the index holding all it reads), the
// goods' cards and, by warehouse or supplier, the warehouses' or suppliers' joined to the groups
// with stock (by code: the data set's codes are each on one card).
QString asShown(const QStringList& keys, int amountDecimals)
{
    const bool byWarehouse = keys.contains(QStringLiteral("ck_bianma"));
    const bool bySupplier = keys.contains(QStringLiteral("gys_bianma"));
    QStringList branches;
    for (const Side& s : sides()) {
        QStringList read{QStringLiteral("goods_bianma"), s.date, s.quantity.mid(s.quantity.startsWith(u'-') ? 1 : 0),
                         QStringLiteral("goods_name"),  QStringLiteral("goods_xinghao"), QStringLiteral("goods_guige"),
                         QStringLiteral("goods_type"),  QStringLiteral("goods_type_bm"), QStringLiteral("jldanwei"),
                         QStringLiteral("picihao"),     s.warehouseName,                 s.price};
        QStringList cols, groupBy;
        keysOf(s, keys, read, cols, groupBy);
        if (!s.supplier.isEmpty())
            read << s.supplier << QStringLiteral("gys_bianma");
        if (s.received != QStringLiteral("null"))
            read << s.received;
        if (!s.condition.isEmpty())
            read << QStringLiteral("danhao");
        read.removeDuplicates();
        const QString index = db::coveringIndexOf(s.table, {QStringLiteral("goods_bianma")}, read);
        const QString supplier = s.supplier.isEmpty() ? QStringLiteral("null") : s.supplier;
        const QString supplierCode = s.supplier.isEmpty() ? QStringLiteral("null") : QStringLiteral("gys_bianma");
        branches << QStringLiteral("select %1,max(goods_name) as n,max(goods_xinghao) as x,max(goods_guige) as g,max(goods_type) as t,"
                                   "max(goods_type_bm) as tb,max(jldanwei) as u,max(%2) as wn,max(picihao) as pc,max(%3) as gy,"
                                   "max(%4) as gyb,max(%5) as rk,max(%6) as pr,"
                                   "sum(case when %7<:d1 then %8 end) as qc,sum(case when %7>=:d1 then %9 end) as bqin,"
                                   "sum(case when %7>=:d1 then %10 end) as bqout,sum(%8) as qm from %11%12 where +%7<=:d2%13 group by %14")
                        .arg(cols.join(u','), s.warehouseName, supplier, supplierCode, s.received, s.price, s.date, s.quantity, s.in)
                        .arg(s.out, s.table, index.isEmpty() ? QString() : QStringLiteral(" indexed by ") + index, s.condition,
                             groupBy.join(u','));
    }
    const QString grouped = QStringLiteral("select %1,max(n) as n,max(x) as x,max(g) as g,max(t) as t,max(tb) as tb,max(u) as u,"
                                           "max(wn) as wn,max(pc) as pc,max(gy) as gy,max(gyb) as gyb,max(rk) as rk,max(pr) as pr,"
                                           "sum(qc) as qc,sum(bqin) as bqin,sum(bqout) as bqout,sum(qm) as qm from (%2) group by %1 "
                                           "having round(sum(qm),6)<>0")
                                .arg(keys.join(u','), branches.join(QStringLiteral(" union all ")));
    QStringList shownKeys;
    for (const QString& k : keys)
        shownKeys << QStringLiteral("coalesce(s.%1,'')").arg(k);
    auto carded = [](const QString& column, const QString& own) {
        return QStringLiteral("case when c.rowid is null then s.%1 else c.%2 end").arg(own, column);
    };
    return QStringLiteral("select %1,%2,%3,%4,%5,%6,s.u,%7,s.pc,%12,s.gyb,s.rk,s.qc,s.bqin,s.bqout,s.qm,s.pr,round(s.pr*s.qm,%8),"
                          "c.kucun_downx from (%9) s left join %10 c on c.goods_bianma=s.goods_bianma%11%13")
        .arg(shownKeys.join(u','), carded(QStringLiteral("goods_name"), QStringLiteral("n")),
             carded(QStringLiteral("goods_xinghao"), QStringLiteral("x")), carded(QStringLiteral("goods_guige"), QStringLiteral("g")),
             carded(QStringLiteral("goods_type"), QStringLiteral("t")), carded(QStringLiteral("goods_type_bm"), QStringLiteral("tb")),
             byWarehouse ? QStringLiteral("coalesce(w.ck_name,s.wn)") : QStringLiteral("s.wn"))
        .arg(amountDecimals)
        .arg(grouped, db::checkIdentifier(tab_goodsku),
             byWarehouse ? QStringLiteral(" left join %1 w on w.ck_bianma=s.ck_bianma").arg(db::checkIdentifier(tab_cangkunameku))
                         : QString(),
             bySupplier ? QStringLiteral("coalesce(p.gys_name,s.gy)") : QStringLiteral("s.gy"),
             bySupplier ? QStringLiteral(" left join %1 p on p.gys_bianma=s.gys_bianma").arg(db::checkIdentifier(tab_gongyingshangku))
                        : QString());
}

// The bare statement's keys for a grouping: the goods code, then the warehouse code, batch and
// supplier as the grouping takes them.
QStringList bareKeys(const QString& grouping)
{
    QStringList keys;
    for (const QString& k : stock::groupColumns(grouping))
        keys << (k == QStringLiteral("ck_name") ? QStringLiteral("ck_bianma") : k);
    return keys;
}

using bench::fastest;

// The stock screen end to end against the faster plain statement, the picker and the period list
// against theirs: over its ratio a line says OVER and the bench fails.
constexpr double kScreenRatio = 1.5;
constexpr double kPickerRatio = 1.5;
// What opening the picker's grid may add to a computation within the ratio: its first page
// read, its columns measured over the first hundred rows, its footer summed.
constexpr double kPickerGridMs = 2.0;
constexpr double kListRatio = 1.5;

db::Params datesFor(const QString& sql, const QString& d1, const QString& d2)
{
    db::Params p;
    for (int i = sql.indexOf(QLatin1Char(':')); i >= 0; i = sql.indexOf(QLatin1Char(':'), i + 1))
        p << (sql.mid(i, 3) == QStringLiteral(":d1") ? d1 : d2);
    return p;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    testing::Fixture fx;
    bench::Options o;
    if (argc > 1)
        o.years = QByteArray(argv[1]).toInt();
    bench::useDataSet(o, argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString());
    const int runs = argc > 3 ? std::max(1, QByteArray(argv[3]).toInt()) : 5;
    std::printf("lines: %lld receipt, %lld issue, %lld transfer\n",
                db::scalar(QStringLiteral("select count(*) from shouhuoku_ycl")).toLongLong(),
                db::scalar(QStringLiteral("select count(*) from fahuoku_ycl")).toLongLong(),
                db::scalar(QStringLiteral("select count(*) from kcdbku")).toLongLong());

    const QDate mid(o.lastDay.year() - o.years / 2, 6, 1);
    const QDate today = QDate::currentDate();
    struct Period { const char* name; QDate d1, d2; };
    const Period periods[] = {{"mid month", mid, mid.addMonths(1).addDays(-1)}, {"today", today, today}};
    // The screen end to end (the stock computation, then the grid's sorted read of the summary
    // with its footers), the computation alone, and the two plain statements stepped raw: in
    // turns, run by run, the fastest of each.
    std::printf("%-26s %-9s %9s %9s %9s %9s %9s %7s %7s %7s %8s %5s  %s\n", "grouping", "period", "screen", "engine", "plain",
                "pregroup", "shown", "scr/pl", "eng/pl", "scr/sh", "groups", "equal", "load");
    bool allEqual = true;
    bool allFast = true;
    kcpdgl_w->FormShow();
    // BENCH_LISTS_ONLY set: the picker and the period list alone, without the stock screen.
    // BENCH_GROUPINGS="按品名,按批次+品名": the stock screen in these groupings alone, and nothing after it.
    QStringList screenGroupings = qEnvironmentVariableIsSet("BENCH_LISTS_ONLY") ? QStringList() : stock::groupings();
    const bool stockOnly = qEnvironmentVariableIsSet("BENCH_GROUPINGS");
    if (stockOnly) {
        const QStringList chosen = qEnvironmentVariable("BENCH_GROUPINGS").split(QLatin1Char(','), Qt::SkipEmptyParts);
        screenGroupings.removeIf([&](const QString& g) { return !chosen.contains(g); });
    }
    for (const QString& grouping : screenGroupings) {
        const QStringList keys = bareKeys(grouping);
        for (const Period& p : periods) {
            const QString d1 = p.d1.toString(QStringLiteral("yyyy-MM-dd")), d2 = p.d2.toString(QStringLiteral("yyyy-MM-dd"));
            auto bound = [&](QString sql) {
                const db::Params params = datesFor(sql, d1, d2);
                sql.replace(QStringLiteral(":d1"), QStringLiteral("?")).replace(QStringLiteral(":d2"), QStringLiteral("?"));
                return std::pair{sql, params};
            };
            const auto [single, singleParams] = bound(bare(keys, false));
            const auto [grouped, groupedParams] = bound(bare(keys, true));
            const auto [shownPlain, shownParams] = bound(asShown(keys, appSettings().amountDecimals()));
            kcpdgl_w->DateTimePicker1->setDate(p.d1);
            kcpdgl_w->DateTimePicker2->setDate(p.d2);
            kcpdgl_w->ComboBox7->setCurrentText(grouping);
            QVector<double> screenRuns, engineRuns, singleRuns, groupedRuns, shownRuns;
            for (int i = 0; i < runs; ++i) {
                screenRuns << median([&] {
                    kcpdgl_w->find();
                    bench::showAll(kcpdgl_w->DBGrid1);
                }, 1);
                engineRuns << median([&] { stock::run(p.d1, p.d2, grouping); }, 1);
                singleRuns << median([&] { bench::stepRaw(single, singleParams); }, 1);
                groupedRuns << median([&] { bench::stepRaw(grouped, groupedParams); }, 1);
                shownRuns << median([&] { bench::stepRaw(shownPlain, shownParams); }, 1);
            }
            const double screen = fastest(screenRuns), engine = fastest(engineRuns);
            const double plain = std::min(fastest(singleRuns), fastest(groupedRuns));
            // The screen's groups and totals against both plain statements': every group of the
            // summary, and the rows the grid shows.
            QStringList summaryKeys;
            for (const QString& k : keys)
                summaryKeys << QStringLiteral("coalesce(%1,'')").arg(k);
            const QString summaryLines = QStringLiteral("select ") + summaryKeys.join(QLatin1Char(',')) +
                                         QStringLiteral(",shquantity_qc,shquantity_bqin,shquantity_bqout,shquantity_qm from temp.kucunhuizongku_ycl");
            const auto [every, everyParams] = bound(bare(keys, false, false));
            QString differ = bench::linesDiffer(bench::rawLines(summaryLines, {}, keys.size()), bench::rawLines(every, everyParams, keys.size()));
            const QStringList shown = bench::rawLines(summaryLines + QStringLiteral(" where shquantity_qm<>0"), {}, keys.size());
            if (differ.isEmpty())
                differ = bench::linesDiffer(shown, bench::rawLines(single, singleParams, keys.size()));
            if (differ.isEmpty())
                differ = bench::linesDiffer(shown, bench::rawLines(grouped, groupedParams, keys.size()));
            // The rows shown, column by column, against the plain statement of them.
            const QString shownLines = QStringLiteral("select %1,%2,%3 from temp.kucunhuizongku_ycl where shquantity_qm<>0")
                                           .arg(summaryKeys.join(QLatin1Char(',')), QLatin1String(kShownText), QLatin1String(kShownNumbers));
            const int shownKeys = int(keys.size()) + int(QString::fromLatin1(kShownText).count(u',')) + 1;
            const QString shownDiffer =
                bench::linesDiffer(bench::rawLines(shownLines, {}, shownKeys), bench::rawLines(shownPlain, shownParams, shownKeys));
            if (differ.isEmpty() && kcpdgl_w->DBGrid1->rowCount() != shown.size())
                differ = QStringLiteral("the grid shows %1 rows of %2").arg(kcpdgl_w->DBGrid1->rowCount()).arg(shown.size());
            const bool equal = differ.isEmpty() && shownDiffer.isEmpty();
            allEqual = allEqual && equal;
            const bool over = screen > kScreenRatio * plain;
            allFast = allFast && !over;
            const double asShownMs = fastest(shownRuns);
            std::printf("%-26s %-9s %9.1f %9.1f %9.1f %9.1f %9.1f %7.2f %7.2f %7.2f %8lld %5s  %s%s\n", qPrintable(grouping), p.name,
                        screen, engine, fastest(singleRuns), fastest(groupedRuns), asShownMs, screen / plain, engine / plain,
                        screen / asShownMs, static_cast<long long>(shown.size()), equal ? "yes" : "NO", qPrintable(bench::loadAverage()),
                        over ? "  OVER" : "");
            if (!differ.isEmpty())
                std::printf("  differ: %s\n", qPrintable(differ));
            if (!shownDiffer.isEmpty())
                std::printf("  rows as shown differ: %s\n", qPrintable(shownDiffer));
            std::fflush(stdout);
        }
    }

    if (stockOnly) {
        if (!allEqual)
            std::printf("the screen's groups and totals differ from the plain statement's\n");
        return allEqual && allFast ? 0 : 1;
    }

    // The batch picker (材料库存) as the user waits for it: the stock of a goods item and
    // warehouse with many lines, its grid and footer, against the plain statement of the same
    // rows (the card's names, each batch and its stock) on the stock indexes, which lead with
    // the goods code and hold every column read. Every row the grid shows is checked.
    const db::ResultSet busy = db::select(QStringLiteral(
        "select goods_bianma,ck_bianma,max(ck_name),count(*) n from shouhuoku_ycl group by goods_bianma,ck_bianma "
        "order by n desc limit 1"));
    current_gonghao = QStringLiteral("999");
    caller_form_name = QStringLiteral("xskdgl_new_w");
    const QString pickedCode = busy.field(0).asString(), pickedWarehouse = busy.field(1).asString();
    xjxc_ycl_w->RadioButton4->setChecked(true);
    xjxc_ycl_w->RadioButton6->setChecked(true);
    xjxc_ycl_w->setLine(QString(), QString(), QString(), busy.field(2).asString(), 10, pickedCode, pickedWarehouse);
    const QString pickerBare = QStringLiteral(
        "select g.goods_name,g.goods_xinghao,g.goods_guige,s.b,s.s from (select picihao as b,sum(q) as s from ("
        "select picihao,shquantity as q from shouhuoku_ycl where goods_bianma=?1 and ck_bianma=?2 "
        "union all select picihao,-fhquantity from fahuoku_ycl where goods_bianma=?1 and ck_bianma=?2 "
        "union all select picihao,-shquantity from kcdbku where goods_bianma=?1 and dc_ck_bianma=?2 "
        "union all select picihao,shquantity from kcdbku where goods_bianma=?1 and ck_bianma=?2) "
        "group by picihao having round(sum(q),4)<>0) s left join goodsku g on g.goods_bianma=?1");
    const db::Params pickerParams{pickedCode, pickedWarehouse};
    stock::BatchQuery engineQuery;
    engineQuery.code = pickedCode;
    engineQuery.warehouseCode = pickedWarehouse;
    engineQuery.warehouse = busy.field(2).asString();
    QVector<double> pickRuns, engineRuns, pickBareRuns;
    for (int i = 0; i < std::max(runs, 20); ++i) {
        pickRuns << median([&] {
            xjxc_ycl_w->Find();
            bench::showAll(xjxc_ycl_w->DBGrid1);
        }, 1);
        engineRuns << median([&] { stock::batchStock(engineQuery); }, 1);
        pickBareRuns << median([&] { bench::stepRaw(pickerBare, pickerParams); }, 1);
    }
    const double pick = fastest(pickRuns), pickEngine = fastest(engineRuns), pickBare = fastest(pickBareRuns);
    // The screen's part beyond the computation is the grid's opening (its first rows, its
    // columns measured, its footer), the same for every look-up of up to a page of rows.
    const bool pickerFixed = pick > kPickerRatio * pickBare && pickEngine <= kPickerRatio * pickBare && pick <= pickBare + kPickerGridMs;
    const bool pickerOver = pick > kPickerRatio * pickBare && !pickerFixed;
    xjxc_ycl_w->Find();
    const QString pickerDiffer = bench::linesDiffer(
        bench::gridLines(xjxc_ycl_w->DBGrid1,
                         {QStringLiteral("goods_name"), QStringLiteral("goods_xinghao"), QStringLiteral("goods_guige"),
                          QStringLiteral("picihao"), QStringLiteral("shquantity")},
                         4),
        bench::rawLines(pickerBare, pickerParams, 4));
    allEqual = allEqual && pickerDiffer.isEmpty();
    allFast = allFast && !pickerOver;
    std::printf("batch stock picker (%d receipt lines of the item there, %d rows): screen %.2f ms, computation %.2f ms, plain %.2f ms, "
                "ratio %.2f (computation %.2f), equal %s%s%s %s\n",
                int(busy.field(3).asInteger()), xjxc_ycl_w->DBGrid1->rowCount(), pick, pickEngine, pickBare, pick / pickBare,
                pickEngine / pickBare, pickerDiffer.isEmpty() ? "yes" : "NO",
                pickerFixed ? ", over the ratio by the grid's fixed cost alone" : "", pickerOver ? "  OVER" : "", qPrintable(pickerDiffer));

    // The period movement list of a month as the user waits for it (its table, the grid's first
    // rows and its footers) against the plain statement of the same rows: each receipt and issue
    // line of the month under receipts or issues by its kind, its goods and warehouse under the
    // cards' names by code (the line's own where no card has its code; the names read from the
    // cards' covering indexes; the model and spec the line's own), its kind and remark as
    // the list words them. Every row and column the grid shows is checked. The lines alone, as
    // they are stored (no card read), are timed beside it.
    kcpdgl_bqfsmxb_w->DateTimePicker1->setDate(mid);
    kcpdgl_bqfsmxb_w->DateTimePicker2->setDate(mid.addMonths(1).addDays(-1));
    const QString from = mid.toString(QStringLiteral("yyyy-MM-dd")), to = mid.addMonths(1).addDays(-1).toString(QStringLiteral("yyyy-MM-dd"));
    const QString cards = QStringLiteral(
        "iif(g.goods_bianma is null,x.goods_name,g.goods_name),x.goods_xinghao,x.goods_guige,x.jldanwei,x.picihao,");
    // The cards' names come out of the indexes that hold them after the code (covering).
    auto coveringOf = [](const QString& table, const QString& code, const QStringList& names) {
        const QString index = db::coveringIndexOf(table, {code}, names);
        return index.isEmpty() ? QString() : QStringLiteral(" indexed by ") + index;
    };
    const QString joins =
        QStringLiteral(" x left join goodsku g") +
        coveringOf(QStringLiteral("goodsku"), QStringLiteral("goods_bianma"),
                   {QStringLiteral("goods_name"), QStringLiteral("goods_xinghao"), QStringLiteral("goods_guige")}) +
        QStringLiteral(" on g.goods_bianma=x.goods_bianma left join cangkunameku w") +
        coveringOf(QStringLiteral("cangkunameku"), QStringLiteral("ck_bianma"), {QStringLiteral("ck_name")}) +
        QStringLiteral(" on w.ck_bianma=x.ck_bianma");
    const QString listShown =
        QStringLiteral("select x.shdate,") + cards +
        QStringLiteral("case substr(x.danhao,1,2) when 'RR' then '商品入库' when 'RT' then '采购退货' end,coalesce(w.ck_name,x.ck_name),"
                       "case when substr(x.danhao,1,2) in ('RR','RT') then '供应商:'||x.gys_name else x.gys_name end,"
                       "case when substr(x.danhao,1,2)<>'RT' then x.shquantity end,case when substr(x.danhao,1,2)='RT' then -x.shquantity end "
                       "from shouhuoku_ycl") +
        joins + QStringLiteral(" where x.shdate>=?1 and x.shdate<=?2 and x.shquantity<>0 union all select x.fhdate,") + cards +
        QStringLiteral("case substr(x.danhao,1,2) when 'XS' then '发货' when 'XT' then '销售退货' when 'LL' then '领料' when 'TL' then '退料' "
                       "when 'HT' then '退货[特]' when 'HS' then '发货[特]' end,coalesce(w.ck_name,x.ck_name),"
                       "case substr(x.danhao,1,2) when 'LL' then '领料单位:'||x.kh_name when 'TL' then '退料单位:'||x.kh_name "
                       "when 'XS' then '客户单位:'||x.kh_name when 'XT' then '退货单位:'||x.kh_name end,"
                       "case when substr(x.danhao,1,2) in ('XT','HT','TL') then -x.fhquantity end,"
                       "case when substr(x.danhao,1,2) in ('XT','HT','TL') then null else x.fhquantity end from fahuoku_ycl") +
        joins + QStringLiteral(" where x.fhdate>=?1 and x.fhdate<=?2 and x.fhquantity<>0");
    const QString listLinesAlone = QStringLiteral(
        "select shdate,goods_bianma,goods_name,goods_xinghao,goods_guige,jldanwei,ck_bianma,picihao,danhao,gys_name,"
        "case when substr(danhao,1,2)<>'RT' then shquantity end as bqin,case when substr(danhao,1,2)='RT' then -shquantity end as bqout "
        "from shouhuoku_ycl where shdate>=?1 and shdate<=?2 and shquantity<>0 union all "
        "select fhdate,goods_bianma,goods_name,goods_xinghao,goods_guige,jldanwei,ck_bianma,picihao,danhao,kh_name,"
        "case when substr(danhao,1,2) in ('XT','HT','TL') then -fhquantity end,"
        "case when substr(danhao,1,2) in ('XT','HT','TL') then null else fhquantity end "
        "from fahuoku_ycl where fhdate>=?1 and fhdate<=?2 and fhquantity<>0");
    const db::Params listParams{from, to};
    QVector<double> listRuns, shownRuns, aloneRuns;
    for (int i = 0; i < runs; ++i) {
        listRuns << median([&] {
            kcpdgl_bqfsmxb_w->Button2Click();
            bench::showAll(kcpdgl_bqfsmxb_w->DBGrid1);
        }, 1);
        shownRuns << median([&] { bench::stepRaw(listShown, listParams); }, 1);
        aloneRuns << median([&] { bench::stepRaw(listLinesAlone, listParams); }, 1);
    }
    const double list = fastest(listRuns), listPlain = fastest(shownRuns);
    const QString listDiffer = bench::linesDiffer(
        bench::gridLines(kcpdgl_bqfsmxb_w->DBGrid1,
                         {QStringLiteral("shdate"), QStringLiteral("goods_name"), QStringLiteral("goods_xinghao"),
                          QStringLiteral("goods_guige"), QStringLiteral("jldanwei"), QStringLiteral("picihao"), QStringLiteral("state"),
                          QStringLiteral("ck_name"), QStringLiteral("gys_name"), QStringLiteral("shquantity_bqin"),
                          QStringLiteral("shquantity_bqout")},
                         9),
        bench::rawLines(listShown, listParams, 9));
    allEqual = allEqual && listDiffer.isEmpty();
    const bool listOver = list > kListRatio * listPlain;
    allFast = allFast && !listOver;
    std::printf("period movement list, one month (%d lines): %.1f ms, plain %.1f ms (the lines alone %.1f ms), ratio %.2f, equal %s%s %s\n",
                kcpdgl_bqfsmxb_w->DBGrid1->rowCount(), list, listPlain, fastest(aloneRuns), list / listPlain,
                listDiffer.isEmpty() ? "yes" : "NO", listOver ? "  OVER" : "", qPrintable(listDiffer));

    // A 100-line receipt of the data set's goods, through the documents' own save code, in the
    // connection the stock screen, the picker and the period list ran in: a user's save after
    // them. Each save is timed to its commit, the disk's syncs waited for; the receipt is then
    // removed, untimed, so that every save meets the file as the first did (lines of the same
    // goods piling up on one day would otherwise make each save longer than the last). The
    // syncs of a shared disk spread a save's time by several milliseconds: the line gives the
    // quartiles beside the median, the thread's CPU time (the kernel's part of the syncs
    // included, their waits not) and the pages written to the database, which the disk's
    // waits do not lengthen.
    documents::Document doc;
    doc.date = o.lastDay;
    doc.header = {{QStringLiteral("gys_name"), QStringLiteral("供应商001号商行")}, {QStringLiteral("gys_bianma"), 2010001},
                  {QStringLiteral("ck_name"), QStringLiteral("1号仓库")},      {QStringLiteral("ck_bianma"), QStringLiteral("01")},
                  {QStringLiteral("caozuoyuan"), QStringLiteral("系统管理员")}};
    db::ResultSet goods = db::select(QStringLiteral("select * from goodsku order by goods_bianma limit 100"));
    for (int i = 0; !goods.eof(); goods.next(), ++i)
        doc.lines << QVariantMap{{QStringLiteral("goods_bianma"), goods.field("goods_bianma").asString()},
                                 {QStringLiteral("goods_name"), goods.field("goods_name").asString()},
                                 {QStringLiteral("goods_xinghao"), goods.field("goods_xinghao").asString()},
                                 {QStringLiteral("goods_guige"), goods.field("goods_guige").asString()},
                                 {QStringLiteral("jldanwei"), goods.field("jldanwei").asString()},
                                 {QStringLiteral("goods_type"), goods.field("goods_type").asString()},
                                 {QStringLiteral("goods_type_bm"), goods.field("goods_type_bm").asString()},
                                 {QStringLiteral("picihao"), QStringLiteral("PB%1").arg(i)},
                                 {QStringLiteral("shjinjia"), 10.0},
                                 {QStringLiteral("shquantity"), 5.0}};
    constexpr int kSaves = 25;
    QVector<double> saveWall, saveCpu, savePages;
    sqlite3* const handle = db::sqliteHandle();
    auto threadCpuMs = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
    };
    for (int i = 0; i < kSaves; ++i) {
        int pages = 0, highest = 0;
        sqlite3_db_status(handle, SQLITE_DBSTATUS_CACHE_WRITE, &pages, &highest, 1);
        const double cpuBefore = threadCpuMs();
        QElapsedTimer t;
        t.start();
        const QString number = documents::save(documents::receipt(), doc);
        saveWall << t.nsecsElapsed() / 1e6;
        saveCpu << threadCpuMs() - cpuBefore;
        sqlite3_db_status(handle, SQLITE_DBSTATUS_CACHE_WRITE, &pages, &highest, 0);
        savePages << pages;
        documents::remove(documents::receipt(), number);
    }
    auto quartile = [](QVector<double> v, int q) {
        std::sort(v.begin(), v.end());
        return v[(v.size() - 1) * q / 4];
    };
    std::printf("saving a 100-line receipt: %.1f ms (median of %d saves, quartiles %.1f-%.1f), CPU %.1f ms, "
                "%.0f pages written to the database\n",
                quartile(saveWall, 2), kSaves, quartile(saveWall, 1), quartile(saveWall, 3), quartile(saveCpu, 2),
                quartile(savePages, 2));
    if (!allEqual)
        std::printf("the screen's groups and totals differ from the plain statement's\n");
    if (!allFast)
        std::printf("a figure is over its limit against its plain statement\n");
    return allEqual && allFast ? 0 : 1;
}
