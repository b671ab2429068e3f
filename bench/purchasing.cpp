// Purchasing over the benchmark data set: each summary grouping over the last year and over all
// years on the screen, beside the program's own statement and the sqlite3 shell running a plain
// statement of the same groups on the same file; the plan of each statement; the receipt list
// of one month; the saving of a 100-line receipt beside the rows of such a receipt inserted in
// one transaction in the shell. Medians of three runs, five for saving.
// Exits 1 when a statement leaves its covering index, the plain statement gives other groups or
// totals, or a figure passes its limit.
// Run by hand: ./build/bench_purchasing [years] [data set file]
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <algorithm>
#include <cstdio>

#include "db/database.h"
#include "documents/documents.h"
#include "generator.h"
#include "purchasing/cgddgl_total.h"
#include "purchasing/cgfkgl_total.h"
#include "purchasing/cgshfenxi_total.h"
#include "purchasing/cgshgl_total.h"
#include "report/summaryscreen.h"
#include "summarybench.h"
#include "support/fixture.h"
#include "ui/datagrid.h"

namespace {

constexpr int kRuns = 3;

// Limits: the screen (query, scratch table, grid and footers) against the plain statement, or a
// fixed screen cost over it: the screen's own work (the scratch table made and read back, the
// grid's model and headers) costs about a millisecond whatever the statement, and a statement
// of a millisecond or two is allowed that much over it rather than a ratio no screen could
// keep; saving against the shell's one transaction.
constexpr bench::SummaryLimits kLimits{1.3, 1.5};
constexpr double kSaveLimit = 1.5;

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
    bench::Generator g(o);  // its lists, for the receipt saved at the end
    std::printf("%d years, %s\n", o.years, qPrintable(bench::loadAverage()));
    bool failed = false;

    const QDate lastYear(o.lastDay.year(), 1, 1);
    bench::printSummaryHeading();
    const QList<summary::SummaryScreen*> screens = {cgshgl_total_w, cgthgl_total_w, cgddgl_total_w, cgshfenxi_total_w,
                                                    cgfkgl_total_w};
    for (summary::SummaryScreen* s : screens) {
        for (const summary::Grouping& gr : s->kind().groupings) {
            const QString statement = summary::selectStatement(s->kind(), gr);
            const QString index = summary::coveringIndex(s->kind(), gr);
            const QString plan = testing::queryPlan(statement, {QString(), QString()});
            const bool covered = !index.isEmpty() && plan.contains(QStringLiteral("USING COVERING INDEX ") + index) &&
                                 !plan.contains(QStringLiteral("TEMP B-TREE"));
            if (!covered) {
                failed = true;
                std::printf("%s %s leaves its covering index: %s\n", qPrintable(s->objectName()), qPrintable(gr.text),
                            qPrintable(plan));
            }
            for (const bool all : {false, true})
                failed = !bench::summaryFigures(s, gr, all ? o.firstDay() : lastYear, o.lastDay, all ? "all" : "1 year", kLimits) ||
                         failed;
        }
    }

    // The receipt list of one month: every receipt line of the month with its count and sums.
    ui::DataGrid grid(QStringLiteral("DBGrid1"));
    grid.column(QStringLiteral("goods_name")).footerCount();
    grid.column(QStringLiteral("shquantity")).footerSum(QStringLiteral("0.00"));
    grid.column(QStringLiteral("shjine")).footerSum(QStringLiteral("0.00"));
    const QDate month(o.lastDay.year(), 6, 1);
    const QString listSql = QStringLiteral("select * from shouhuoku_ycl where shdate>=? and shdate<=? and shquantity>0 order by shdate, danhao");
    const db::Params monthParams = {month.toString(QStringLiteral("yyyy-MM-dd")),
                                    month.addMonths(1).addDays(-1).toString(QStringLiteral("yyyy-MM-dd"))};
    const double list = bench::median([&] {
        grid.open(listSql, monthParams);
        bench::showAll(&grid);
    });
    const double listShell = bench::Shell::median(
        bench::Shell::literal(QStringLiteral("select * from shouhuoku_ycl where shdate>=? and shdate<=? and shquantity>0 "
                                             "order by shdate, danhao limit 500;\n"
                                             "select count(*), sum(shquantity), sum(shjine) from shouhuoku_ycl "
                                             "where shdate>=? and shdate<=? and shquantity>0;"),
                              monthParams + monthParams));
    std::printf("receipt list, one month: %.1f ms (%d lines); shell, first page and plain sums: %.1f ms\n", list,
                grid.rowCount(), listShell);

    // Saving: the program's save of 100 lines beside the shell inserting the rows of such a
    // receipt in one transaction (the lines, the number register's row). Each writes at places
    // of the indexes where nothing was just written: the shell's rows come from a save that is
    // rolled back, which also undoes its page splits. Rows written a second time at the same
    // places land in pages already split for them and cost about half.
    const double save = bench::median([&] { g.receipt(o.lastDay, 100); });
    QStringList inserts;
    for (int run = 0; run < 5; ++run) {
        db::ResultSet lines;
        {
            db::Transaction dry;  // never committed
            const QString number = documents::save(documents::receipt(), g.receiptDocument(o.lastDay, 100));
            lines = db::select(QStringLiteral("select * from shouhuoku_ycl where danhao=? order by id"), {number});
        }
        QStringList columns, rows;
        for (const QString& c : lines.fieldNames())
            if (c.compare(QStringLiteral("id"), Qt::CaseInsensitive) != 0)
                columns << c;
        for (int r = 0; r < lines.recordCount(); ++r) {
            db::Params values;
            QStringList marks;
            for (const QString& c : columns) {
                values << lines.value(r, c);
                marks << QStringLiteral("?");
            }
            rows << bench::Shell::literal(QLatin1Char('(') + marks.join(QLatin1Char(',')) + QLatin1Char(')'), values);
        }
        inserts << QStringLiteral("begin;\ninsert into shouhuoku_ycl(%1) values %2;\n"
                                  "insert into danhaoku(danhao) values('BENCH'||random());\ncommit;")
                       .arg(columns.join(QLatin1Char(',')), rows.join(QLatin1Char(',')));
    }
    const double saveShell = bench::Shell::medianOfEach(inserts);
    const bool saveOver = save > kSaveLimit * saveShell;
    failed = failed || saveOver;
    std::printf("saving a 100-line receipt: %.1f ms; shell, the rows of such a receipt in one transaction: %.1f ms (%.2f)%s\n", save,
                saveShell, save / saveShell, saveOver ? "  OVER" : "");
    std::printf("%s\n", qPrintable(bench::loadAverage()));
    return failed ? 1 : 0;
}
