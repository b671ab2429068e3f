// The sales summaries and the sales analysis over the benchmark data set: each grouping over
// the last year and over all years, beside the sqlite3 shell running the plain-sum form of the
// same statement on the same file; then the order list of one month. Medians of three runs.
// Exits 1 when a figure passes its limit.
// Run by hand: ./build/bench_salessummaries [years] [data set file]
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <cstdio>

#include "db/database.h"
#include "generator.h"
#include "report/summaryscreen.h"
#include "sales/xsddgl.h"
#include "sales/xsfhfenxi_total.h"
#include "sales/xskdgl_total.h"
#include "support/fixture.h"
#include "ui/datagrid.h"

namespace {

constexpr int kRuns = 3;
// Limits: the screen (query, scratch table, grid and footers) against the shell's plain sum,
// and in milliseconds over all years, over one year and for the order list of one month.
constexpr double kScreenLimit = 1.5;
constexpr double kAllYearsMs = 1000;
constexpr double kOneYearMs = 150;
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
    std::printf("%-18s %-12s %-7s %9s %9s %9s %6s %6s %s\n", "screen", "grouping", "period", "screen", "program", "shell",
                "scr/sh", "rows", "read");
    const QList<summary::SummaryScreen*> screens = {xsddgl_total_w, xskdgl_total_w, xsthgl_total_w, xsfhfenxi_total_w};
    for (summary::SummaryScreen* s : screens) {
        for (const summary::Grouping& gr : s->kind().groupings) {
            for (const bool all : {false, true}) {
                s->DateTimePicker1->setDate(all ? o.firstDay() : lastYear);
                s->DateTimePicker2->setDate(o.lastDay);
                s->ComboBox1->setCurrentText(gr.text);
                for (int i = 0; i < s->kind().filters.size(); ++i)
                    s->filter(i).box->setEditText(QString());
                const double screen = bench::median(
                    [&] {
                        s->query();
                        bench::showAll(s->DBGrid1);
                    },
                    kRuns);
                // The statement the screen ran: the read depends on the period.
                const summary::Read read = summary::readFor(s->kind(), gr, s->from(), s->to());
                const QString statement = summary::selectStatement(s->kind(), gr, read);
                const db::Params period = summary::periodParams(s->kind(), s->from(), s->to());
                if (read != summary::Read::GroupOrder) {
                    // Read by date, the rows must be those of the group-ordered read, value for value.
                    const QString other = summary::selectStatement(s->kind(), gr, summary::Read::GroupOrder);
                    const QString differ = QStringLiteral("select count(*) from (select * from (%1) except select * from (%2))");
                    const qlonglong extra = db::scalar(differ.arg(statement, other), period + period).toLongLong();
                    const qlonglong missing = db::scalar(differ.arg(other, statement), period + period).toLongLong();
                    if (extra || missing) {
                        failed = true;
                        std::printf("%s %s: read by date, %lld rows differ from the group-ordered read and %lld are missing\n",
                                    qPrintable(s->objectName()), qPrintable(gr.text), extra, missing);
                    }
                }
                const double program = bench::median([&] { db::select(statement, period); }, kRuns);
                const double shell = bench::Shell::median(bench::Shell::literal(bench::plainSums(statement), period) + ';', kRuns);
                const bool over = screen > kScreenLimit * shell || screen > (all ? kAllYearsMs : kOneYearMs);
                failed = failed || over;
                std::printf("%-18s %-12s %-7s %9.1f %9.1f %9.1f %6.2f %6d %s%s\n", qPrintable(s->objectName()),
                            qPrintable(gr.text), all ? "all" : "1 year", screen, program, shell, screen / shell,
                            s->DBGrid1->rowCount(), read == summary::Read::DateOrder ? "by date" : "group order",
                            over ? "  OVER" : "");
            }
        }
    }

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
