// Receipts, commission and gross profit over the benchmark data set: each receipt summary
// grouping over all years on the screen, beside the program's own statement and the sqlite3
// plain statement of the same groups stepped raw on the same connection, with the plan of each
// statement; the commission detail and summary and the gross profit detail and summary for one
// year beside their plain statements (gross profit's also beside statements of its rows as shown;
// fastest of three, in turns, checked equal line by line), and each once over all years. Exits 1 when a summary leaves its covering index, a figure passes its limit or gross
// profit differs from either plain statement.
// Run by hand: ./build/bench_receipts [years] [data set file]
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <cmath>
#include <cstdio>

#include "base/settings.h"
#include "db/database.h"
#include "documents/documents.h"
#include "generator.h"
#include "report/summaryscreen.h"
#include "sales/commission.h"
#include "sales/shangpinliruntotalbiao.h"
#include "sales/xsskgl_total.h"
#include "sales/ywtchzbiao.h"
#include "sales/ywtcmxbiao.h"
#include "summarybench.h"
#include "support/fixture.h"
#include "ui/datagrid.h"

namespace {

constexpr int kRuns = 3;
// Each receipt summary grouping over all years: against the plain statement, and at most 300 ms.
constexpr bench::SummaryLimits kSummary{1.5, 1.5, 300};
constexpr double kYearMs = 1000;      // commission and gross profit, one year

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    testing::Fixture fx;
    bench::Options o;
    o.years = argc > 1 ? QByteArray(argv[1]).toInt() : 1;
    bench::useDataSet(o, argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString());
    std::printf("%d years, %d receipts, %d issue lines, %s\n", o.years,
                db::scalar(QStringLiteral("select count(*) from shoukuanmingxiku")).toInt(),
                db::scalar(QStringLiteral("select count(*) from fahuoku_ycl")).toInt() +
                    db::scalar(QStringLiteral("select count(*) from fahuoku_ccp")).toInt(),
                qPrintable(bench::loadAverage()));
    bool failed = false;

    auto* s = xsskgl_total_w;
    bench::printSummaryHeading();
    for (const summary::Grouping& gr : s->kind().groupings) {
        const QString statement = summary::selectStatement(s->kind(), gr);
        const QString index = summary::coveringIndex(s->kind(), gr);
        const QString plan = testing::queryPlan(statement, {QString(), QString()});
        const bool covered = !index.isEmpty() && plan.contains(QStringLiteral("USING COVERING INDEX ") + index) &&
                             !plan.contains(QStringLiteral("TEMP B-TREE"));
        if (!covered) {
            failed = true;
            std::printf("receipt summary %s leaves its covering index %s: %s\n", qPrintable(gr.text), qPrintable(index),
                        qPrintable(plan));
        }
        failed = !bench::summaryFigures(s, gr, o.firstDay(), o.lastDay, "all", kSummary, kRuns) || failed;
    }

    const QDate yearStart(o.lastDay.year(), 1, 1);
    // The rows are counted after the timed runs.
    // A year has its limit; all years, behind the progress dialog, have none and are run once.
    auto report = [&](const char* what, const std::function<void()>& f, ui::DataGrid* grid, bool allYears = false) {
        const double ms = bench::median(f, allYears ? 1 : kRuns);
        const int rows = grid->rowCount();
        const bool over = !allYears && ms > kYearMs;
        failed = failed || over;
        std::printf("%-32s %s: %7.1f ms, %d rows%s, %s\n", what, allYears ? "all years" : "one year", ms, rows,
                    over ? "  OVER" : "", qPrintable(bench::loadAverage()));
    };
    const db::Params year{yearStart.toString(QStringLiteral("yyyy-MM-dd")), o.lastDay.toString(QStringLiteral("yyyy-MM-dd"))};
    // A screen of a year beside a plain statement of its rows stepped raw, in turns, the fastest of
    // each; the screen's rows (`mine`, its table read whole) checked equal to the plain statement's
    // line by line, the first `keys` columns as text, the others as amounts.
    auto beside = [&](const char* what, const std::function<void()>& f, ui::DataGrid* grid, const QString& plain, const QString& mine,
                      int keys) {
        QVector<double> programs, plains;
        for (int r = 0; r < kRuns; ++r) {
            programs << bench::median(f, 1);
            plains << bench::median([&] { bench::stepRaw(plain, year); }, 1);
        }
        const double ms = bench::fastest(programs), plainMs = bench::fastest(plains);
        const QString differ = bench::linesDiffer(bench::rawLines(mine, {}, keys), bench::rawLines(plain, year, keys));
        const bool over = ms > kYearMs;
        failed = failed || over || !differ.isEmpty();
        std::printf("%-32s one year: %7.1f ms, %d rows; plain %7.1f ms, ratio %.2f, equal %s%s, %s\n", what, ms, grid->rowCount(),
                    plainMs, ms / plainMs, differ.isEmpty() ? "yes" : "NO", over ? "  OVER" : "", qPrintable(bench::loadAverage()));
        if (!differ.isEmpty())
            std::printf("  differ: %s\n", qPrintable(differ));
    };
    // The commission of the lines of both issue tables in the year, every kind of document: the
    // amount times the rate of the goods code's rate row, rounded to the amount's decimals.
    QStringList ofBoth;
    for (const char* table : {"fahuoku_ycl", "fahuoku_ccp"})
        ofBoth << QStringLiteral("select f.fhdate,coalesce(f.goods_bianma,'') as goods_bianma,coalesce(f.picihao,'') as picihao,"
                                 "f.yewuyuan,f.goods_name,f.goods_xinghao,f.goods_guige,f.fhquantity,f.fhjine,round(f.fhjine*r.tcl,2) as t "
                                 "from %1 f left join ywytichengku r on r.goods_bianma=f.goods_bianma where f.fhdate>=? and f.fhdate<=?")
                      .arg(QLatin1String(table));
    const QString commissionLines = ofBoth.join(QStringLiteral(" union all "));
    auto* d = ywtcmxbiao_w;
    d->reset();
    d->DateTimePicker1->setDate(yearStart);
    d->DateTimePicker2->setDate(o.lastDay);
    // The lines shown: those of a commission.
    beside("commission detail", [&] { d->query(); bench::showAll(d->DBGrid1); }, d->DBGrid1,
           QStringLiteral("select fhdate,goods_bianma,picihao,yewuyuan,fhquantity,fhjine,t from (") + commissionLines +
               QStringLiteral(") where t>0"),
           QStringLiteral("select fhdate,coalesce(goods_bianma,''),coalesce(picihao,''),yewuyuan,fhquantity,fhjine,tcjine "
                          "from tichengmxku where tcjine>0"),
           4);
    auto* h = ywtchzbiao_w;
    h->reset();
    h->DateTimePicker1->setDate(yearStart);
    h->DateTimePicker2->setDate(o.lastDay);
    h->ComboBox6->setCurrentText(QStringLiteral("按业务员+品名"));
    // The groups of a salesman and goods code with a commission, the cards joined to the groups.
    beside("commission summary", [&] { h->query(); bench::showAll(h->DBGrid1); }, h->DBGrid1,
           QStringLiteral("select s.yewuyuan,iif(g.goods_bianma is null,s.n,g.goods_name),iif(g.goods_bianma is null,s.x,g.goods_xinghao),"
                          "iif(g.goods_bianma is null,s.s,g.goods_guige),s.t from (select yewuyuan,goods_bianma,max(goods_name) as n,"
                          "max(goods_xinghao) as x,max(goods_guige) as s,sum(t) as t from (") +
               commissionLines +
               QStringLiteral(") group by yewuyuan,goods_bianma) s left join goodsku g indexed by goodsku_names on "
                              "g.goods_bianma=s.goods_bianma where s.t>0"),
           QStringLiteral("select yewuyuan,goods_name,goods_xinghao,goods_guige,tcjine from tichenghzku where tcjine>0"), 4);
    // The shell reading the year's invoice lines in date order: the baseline of the load.
    const double lines = bench::Shell::median(
        bench::Shell::literal(QStringLiteral("select * from fahuoku_ycl where danhao like 'XS%' and fhdate>=? and fhdate<=? "
                                             "order by fhdate;"),
                              {yearStart.toString(QStringLiteral("yyyy-MM-dd")), o.lastDay.toString(QStringLiteral("yyyy-MM-dd"))}),
        kRuns);
    std::printf("shell, the year's invoice lines by date: %.1f ms, %s\n", lines, qPrintable(bench::loadAverage()));
    auto* p = shangpinliruntotalbiao_w;
    p->reset();
    p->DateTimePicker1->setDate(yearStart);
    p->DateTimePicker2->setDate(o.lastDay);
    // Gross profit beside its plainest statements, stepped raw: the year's invoice lines, each with
    // the cost of its batch and goods and its commission rate, priced as
    // the screen prices them, the receipt found by its batch key in the batch index; the summary
    // those lines grouped by goods code; numbers only, as the summaries' plain statements are.
    // Beside them, the rows as the screen shows them: the same, with the goods named by the card
    // of their code (a line's model and spec its own; the summary's the card's) (covering index, joined to the groups in the summary), the unit, the sales
    // price, the customer, the salesman and the department of the operators of the salesman's
    // name. In turns, the fastest of each; each checked equal line by line, the rows as shown
    // with their names.
    // The cost of a line's batch: what its receipts cost over what they brought in, each summed
    // in whole units of its decimals.
    const QString units = QString::number(std::pow(10, appSettings().quantityDecimals()), 'f', 0);
    const QString batchCost =
        QStringLiteral("(select case when sum(round(b.shquantity*%1))>0 then (sum(round(b.shjine*100))/100.0)/"
                       "(sum(round(b.shquantity*%1))/%1.0) end from shouhuoku_ycl b where ")
            .arg(units) +
        documents::batchKey(QStringLiteral("b.picihao")) + QLatin1Char('=') + documents::batchKey(QStringLiteral("f.picihao")) +
        QStringLiteral(" and b.goods_bianma=f.goods_bianma and b.shjinjia is not null)");
    auto profitLines = [&batchCost](bool named) {
        return QStringLiteral(
                   "select danhao,goods_bianma,picihao,fhdate,goods_name,goods_xinghao,goods_guige,jldanwei,kh_name,yewuyuan,bumen,"
                   "fhquantity,j,fhjia,round(j*fhquantity,2) as c,fhjine,round(fhjine-j*fhquantity,2) as d,round(fhjine*tcl,2) as t "
                   "from (select f.danhao,f.goods_bianma,coalesce(f.picihao,'') as picihao,f.fhdate,") +
               (named ? QStringLiteral("iif(g.goods_bianma is null,f.goods_name,g.goods_name) as goods_name,"
                                       "f.goods_xinghao,f.goods_guige,")
                      : QStringLiteral("f.goods_name,f.goods_xinghao,f.goods_guige,")) +
               QStringLiteral("f.jldanwei,f.kh_name,f.yewuyuan,d.bumen,f.fhquantity,") + batchCost +
               QStringLiteral(" as j,f.fhjia,f.fhjine,r.tcl from fahuoku_ycl f left join ywytichengku r on "
                              "r.goods_bianma=f.goods_bianma ") +
               (named ? QStringLiteral("left join goodsku g indexed by goodsku_names on g.goods_bianma=f.goods_bianma ") : QString()) +
               QStringLiteral("left join (select xingming,min(bumen) as bumen from login group by xingming) d on d.xingming=f.yewuyuan "
                              "where f.danhao like 'XS%' and f.fhdate>=? and f.fhdate<=?)");
    };
    const QString shownLines = profitLines(true);
    const QString shownGoods =
        QStringLiteral("select s.goods_bianma,iif(g.goods_bianma is null,s.n,g.goods_name),iif(g.goods_bianma is null,s.x,g.goods_xinghao),"
                       "iif(g.goods_bianma is null,s.s,g.goods_guige),s.jldanwei,s.kh_name,s.yewuyuan,s.bumen,s.q,s.j,s.fhjia,s.c,s.fhjine,"
                       "s.d,s.t from (select goods_bianma,max(goods_name) as n,max(goods_xinghao) as x,max(goods_guige) as s,"
                       "max(jldanwei) as jldanwei,max(kh_name) as kh_name,max(yewuyuan) as yewuyuan,max(bumen) as bumen,"
                       "sum(fhquantity) as q,max(j) as j,max(fhjia) as fhjia,sum(c) as c,sum(fhjine) as fhjine,sum(d) as d,sum(t) as t "
                       "from (") +
        profitLines(false) +
        QStringLiteral(") group by goods_bianma) s left join goodsku g indexed by goodsku_names on g.goods_bianma=s.goods_bianma");
    const QString numberLines = QStringLiteral(
        "select danhao,goods_bianma,picihao,fhdate,fhquantity,j,round(j*fhquantity,2) as c,fhjine,round(fhjine-j*fhquantity,2) as d,"
        "round(fhjine*tcl,2) as t from (select f.danhao,f.goods_bianma,coalesce(f.picihao,'') as picihao,f.fhdate,f.fhquantity,") +
        batchCost + QStringLiteral(" as j,f.fhjine,r.tcl from fahuoku_ycl f left join ywytichengku r on "
                       "r.goods_bianma=f.goods_bianma where f.danhao like 'XS%' and f.fhdate>=? and f.fhdate<=?)");
    const QString numberGoods = QStringLiteral("select goods_bianma,sum(fhquantity),sum(c),sum(fhjine),sum(d),sum(t) from (") +
                                numberLines + QStringLiteral(") group by goods_bianma");
    // A plain statement that leaves the batch index reads every goods' receipts per line.
    for (const QString& plain : {shownLines, numberLines}) {
        const QString plainPlan = testing::queryPlan(plain, year);
        if (!plainPlan.contains(QStringLiteral("INDEX shouhuoku_ycl_batch_goods"))) {
            failed = true;
            std::printf("gross profit's plain statement leaves the batch index: %s\n", qPrintable(plainPlan));
        }
    }
    for (const bool summary : {false, true}) {
        p->setSummary(summary);
        const QString& plain = summary ? numberGoods : numberLines;
        const QString& shown = summary ? shownGoods : shownLines;
        QVector<double> programs, plains, shownPlains;
        for (int r = 0; r < kRuns; ++r) {
            programs << bench::median([&] { p->query(); bench::showAll(p->DBGrid1); }, 1);
            plains << bench::median([&] { bench::stepRaw(plain, year); }, 1);
            shownPlains << bench::median([&] { bench::stepRaw(shown, year); }, 1);
        }
        const double ms = bench::fastest(programs), plainMs = bench::fastest(plains), shownMs = bench::fastest(shownPlains);
        const QString table = summary ? QStringLiteral("shangpinliruntotalbiao") : QStringLiteral("shangpinlirunmingxibiao");
        const QString key = summary ? QStringLiteral("coalesce(goods_bianma,'')")
                                    : QStringLiteral("danhao,goods_bianma,coalesce(picihao,''),fhdate");
        const QString differ = bench::linesDiffer(
            bench::rawLines(QStringLiteral("select %1,%2 from %3")
                                .arg(key, summary ? QStringLiteral("fhquantity,shjine,fhjine,jine_c,tcjine")
                                                  : QStringLiteral("fhquantity,danjia_j,shjine,fhjine,jine_c,tcjine"),
                                     table),
                            {}, summary ? 1 : 4),
            bench::rawLines(plain, year, summary ? 1 : 4));
        const int shownKeys = summary ? 8 : 11;
        const QString shownDiffer = bench::linesDiffer(
            bench::rawLines(QStringLiteral("select %1,goods_name,goods_xinghao,goods_guige,jldanwei,kh_name,yewuyuan,bumen,fhquantity,"
                                           "danjia_j,danjia_x,shjine,fhjine,jine_c,tcjine from %2")
                                .arg(key, table),
                            {}, shownKeys),
            bench::rawLines(shown, year, shownKeys));
        const bool over = ms > kYearMs || ms > 1.5 * plainMs;
        failed = failed || over || !differ.isEmpty() || !shownDiffer.isEmpty();
        std::printf("%-32s one year: %7.1f ms, %d rows; plain %7.1f ms, ratio %.2f, equal %s%s; rows as shown %7.1f ms, ratio %.2f, "
                    "equal %s, %s\n",
                    summary ? "gross profit summary" : "gross profit detail", ms, p->DBGrid1->rowCount(), plainMs, ms / plainMs,
                    differ.isEmpty() ? "yes" : "NO", over ? "  OVER" : "", shownMs, ms / shownMs, shownDiffer.isEmpty() ? "yes" : "NO",
                    qPrintable(bench::loadAverage()));
        if (!differ.isEmpty())
            std::printf("  differ: %s\n", qPrintable(differ));
        if (!shownDiffer.isEmpty())
            std::printf("  rows as shown differ: %s\n", qPrintable(shownDiffer));
    }
    p->DateTimePicker1->setDate(o.firstDay());
    for (const bool summary : {false, true}) {
        p->setSummary(summary);
        report(summary ? "gross profit summary" : "gross profit detail",
               [&] { p->query(); bench::showAll(p->DBGrid1); }, p->DBGrid1, true);
    }
    d->DateTimePicker1->setDate(o.firstDay());
    report("commission detail", [&] { d->query(); bench::showAll(d->DBGrid1); }, d->DBGrid1, true);
    h->DateTimePicker1->setDate(o.firstDay());
    report("commission summary", [&] { h->query(); bench::showAll(h->DBGrid1); }, h->DBGrid1, true);
    return failed ? 1 : 0;
}
