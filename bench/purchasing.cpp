// Purchasing over the benchmark data set: each summary grouping and the analysis over the
// last year and over all years (against the bare grouped select giving the same rows), the
// receipt list of one month and the saving of a 100-line receipt. Medians of five runs.
// Run by hand: ./build/bench_purchasing [years] [copy.db] (the copy keeps the data set)
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>

#include "report/summaryscreen.h"
#include "db/database.h"
#include "generator.h"
#include "purchasing/cgddgl_total.h"
#include "purchasing/cgfkgl_total.h"
#include "purchasing/cgshfenxi_total.h"
#include "purchasing/cgshgl_total.h"
#include "support/fixture.h"
#include "ui/datagrid.h"

namespace {

using bench::median;

// What the screen shows after a query: the rows counted and every footer summed.
void showAll(ui::DataGrid* grid)
{
    grid->rowCount();
    for (int c = 0; c < grid->fieldNames().size(); ++c)
        grid->footerText(c);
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

    QElapsedTimer t;
    t.start();
    bench::Generator g(o);
    g.all();
    std::printf("data set: %d years, %d receipt lines, %d return lines, %d order lines, %d payments, made in %.1f s\n",
                o.years, g.receiptLines(), g.returnLines(), g.orderLines(), g.paymentCount(), t.elapsed() / 1000.0);

    if (argc > 2)  // kept for the other benchmarks (bench::useDataSet)
        db::exec(QStringLiteral("vacuum into ?"), {QString::fromLocal8Bit(argv[2])});

    const QDate lastYear(o.lastDay.year(), 1, 1);
    std::printf("%-16s %-14s %-8s %10s %10s %7s %7s\n", "screen", "grouping", "period", "screen ms", "bare ms", "ratio",
                "rows");
    const QList<summary::SummaryScreen*> screens = {cgshgl_total_w, cgthgl_total_w, cgddgl_total_w, cgshfenxi_total_w,
                                                    cgfkgl_total_w};
    for (summary::SummaryScreen* s : screens) {
        for (const summary::Grouping& gr : s->kind().groupings) {
            for (const bool all : {false, true}) {
                s->DateTimePicker1->setDate(all ? o.firstDay() : lastYear);
                s->DateTimePicker2->setDate(o.lastDay);
                s->ComboBox1->setCurrentText(gr.text);
                for (int i = 0; i < s->kind().filters.size(); ++i)
                    s->filter(i).box->setEditText(QString());
                const double screen = median([&] {
                    s->query();
                    showAll(s->DBGrid1);
                });
                const QString bare = summary::selectStatement(s->kind(), gr);
                const double plain = median([&] { db::select(bare, {s->from(), s->to()}); });
                std::printf("%-16s %-14s %-8s %10.1f %10.1f %7.2f %7d\n", qPrintable(s->objectName()),
                            qPrintable(gr.text), all ? "all" : "1 year", screen, plain, screen / plain,
                            s->DBGrid1->rowCount());
            }
        }
    }

    // The receipt list of one month: every receipt line of the month with its count and sums.
    ui::DataGrid grid(QStringLiteral("DBGrid1"));
    grid.column(QStringLiteral("goods_name")).footerCount();
    grid.column(QStringLiteral("shquantity")).footerSum(QStringLiteral("0.00"));
    grid.column(QStringLiteral("shjine")).footerSum(QStringLiteral("0.00"));
    const QDate month(o.lastDay.year(), 6, 1);
    const double list = median([&] {
        grid.open(QStringLiteral("select * from shouhuoku_ycl where shdate>=? and shdate<=? and shquantity>0 order by shdate, danhao"),
                  {month.toString(QStringLiteral("yyyy-MM-dd")), month.addMonths(1).addDays(-1).toString(QStringLiteral("yyyy-MM-dd"))});
        showAll(&grid);
    });
    std::printf("receipt list, one month: %.1f ms (%d lines)\n", list, grid.rowCount());

    const double save = median([&] { g.receipt(o.lastDay, 100); });
    std::printf("saving a 100-line receipt: %.1f ms\n", save);
    return 0;
}
