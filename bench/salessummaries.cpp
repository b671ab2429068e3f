// The sales summaries and the sales analysis over the benchmark data set: each grouping over
// the last year and over all years on the screen, beside the program's own statement and the
// sqlite3 shell running a plain statement of the same groups on the same file; then the order
// list of one month. Medians of three runs.
// Exits 1 when a figure passes its limit, or the plain statement, a read by date or the tables'
// groups appended give other rows or totals.
// Run by hand: ./build/bench_salessummaries [years] [data set file]
#include <QApplication>
#include <QDateEdit>
#include <cstdio>

#include "db/database.h"
#include "generator.h"
#include "sales/xsddgl.h"
#include "sales/xsfhfenxi_total.h"
#include "sales/xskdgl_total.h"
#include "summarybench.h"
#include "support/fixture.h"
#include "ui/datagrid.h"

namespace {

// Limits: the screen (query, scratch table, grid and footers) against the plain statement, or a
// fixed screen cost over it for statements of a millisecond or two; the order list of one month
// in milliseconds.
constexpr bench::SummaryLimits kLimits{1.5, 1.5};
constexpr double kOrderListMs = 200;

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
    std::printf("%d years, %lld issue lines, %lld order lines, %s\n", o.years,
                db::scalar(QStringLiteral("select (select count(*) from fahuoku_ycl)+(select count(*) from fahuoku_ccp)")).toLongLong(),
                db::scalar(QStringLiteral("select count(*) from xsdinghuoku")).toLongLong(), qPrintable(bench::loadAverage()));
    bool failed = false;

    const QDate lastYear(o.lastDay.year(), 1, 1);
    bench::printSummaryHeading();
    const QList<summary::SummaryScreen*> screens = {xsddgl_total_w, xskdgl_total_w, xsthgl_total_w, xsfhfenxi_total_w};
    for (summary::SummaryScreen* s : screens)
        for (const summary::Grouping& gr : s->kind().groupings)
            for (const bool all : {false, true})
                failed = !bench::summaryFigures(s, gr, all ? o.firstDay() : lastYear, o.lastDay, all ? "all" : "1 year", kLimits) ||
                         failed;
    std::printf("%s\n", qPrintable(bench::loadAverage()));

    // The order list of one month by order date, as the screen shows it.
    const QDate month(o.lastDay.year(), 6, 1);
    xsddgl_w->reset();
    xsddgl_w->DateTimePicker1->setDate(month);
    xsddgl_w->DateTimePicker2->setDate(month.addMonths(1).addDays(-1));
    const double list = bench::median([&] {
        xsddgl_w->find();
        bench::showAll(xsddgl_w->DBGrid1);
    });
    const bool over = list > kOrderListMs;
    failed = failed || over;
    std::printf("order list, one month: %.1f ms (%d lines)%s\n", list, xsddgl_w->DBGrid1->rowCount(), over ? "  OVER" : "");
    return failed ? 1 : 0;
}
