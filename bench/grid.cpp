// Opens a data grid over a million document lines with footer sums and a record count, beside
// the plain statements counting and summing the same rows, stepped raw on the same connection;
// locates a row near the end beside a plain walk of the ids to it, and steps a page at a time
// through the list. The footers and the row found are checked against the plain statements.
// Fastest of five, in turns; exits 1 on a difference or when a figure passes its limit.
// Run by hand: ./build/bench_grid [rows]
#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTableView>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>

#include "db/database.h"
#include "db/rows.h"
#include "generator.h"
#include "support/fixture.h"
#include "ui/datagrid.h"

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    testing::Fixture fx;
    const int rows = argc > 1 ? QByteArray(argv[1]).toInt() : 1000000;

    QElapsedTimer t;
    t.start();
    db::exec("create table lines(id integer primary key autoincrement, danhao text, shdate text, goods_name text, "
             "goods_xinghao text, goods_guige text, jldanwei text, shjinjia real, shquantity real, shjine real, "
             "gys_name text, ck_name text, zhaiyao text)");
    {
        db::Transaction tr;
        QSqlQuery q(db::connection());
        q.prepare("insert into lines(danhao,shdate,goods_name,goods_xinghao,goods_guige,jldanwei,shjinjia,"
                  "shquantity,shjine,gys_name,ck_name,zhaiyao) values(?,?,?,?,?,?,?,?,?,?,?,?)");
        for (int i = 0; i < rows; ++i) {
            const double price = 1 + i % 97 * 0.5, qty = 1 + i % 13;
            q.addBindValue(QStringLiteral("RR2015%1%2").arg(i % 365, 4, 10, QChar('0')).arg(i % 999, 3, 10, QChar('0')));
            q.addBindValue(QDate(2015, 1, 1).addDays(i % 3650).toString("yyyy-MM-dd"));
            q.addBindValue(QStringLiteral("商品%1").arg(i % 5000));
            q.addBindValue(QStringLiteral("X-%1").arg(i % 77));
            q.addBindValue(QStringLiteral("%1mm").arg(i % 40));
            q.addBindValue(QStringLiteral("个"));
            q.addBindValue(price);
            q.addBindValue(qty);
            q.addBindValue(price * qty);
            q.addBindValue(QStringLiteral("供应商%1").arg(i % 300));
            q.addBindValue(QStringLiteral("仓库%1").arg(i % 5));
            q.addBindValue(QStringLiteral("."));
            q.exec();
        }
        tr.commit();
    }
    std::printf("generated %d rows in %lld ms\n", rows, static_cast<long long>(t.elapsed()));

    ui::DataGrid grid("DBGrid1");
    grid.resize(1000, 600);
    grid.column("goods_name").title("品名").width(105).footerCount();
    grid.column("shquantity").title("数量").format("0.00").footerSum();
    grid.column("shjine").title("金额").format("0.00").footerSum();
    grid.setFrozenColumns(4);
    grid.show();
    app.processEvents();
    std::printf("%s\n", qPrintable(bench::loadAverage()));
    bool failed = false;

    // Open: the first page painted with the count and both sums in the footer.
    const db::Params period = {QStringLiteral("2015-01-01"), QStringLiteral("2024-12-31")};
    const auto [open, openPlain] = bench::sideBySide(
        [&] {
            grid.open("select * from lines where shdate>=? and shdate<=?", period);
            app.processEvents();
        },
        [&] {
            bench::stepRaw("select * from lines where shdate>=? and shdate<=? limit 500", period);
            bench::stepRaw("select count(*), sum(shquantity), sum(shjine) from lines where shdate>=? and shdate<=?", period);
        });
    // The footers against the plain count and sums.
    db::Stepper totals("select count(*), sum(shquantity), sum(shjine) from lines where shdate>=? and shdate<=?", period);
    totals.next();
    const qint64 count = sqlite3_column_int64(totals.statement(), 0);
    const QString quantity = QString::number(sqlite3_column_double(totals.statement(), 1), 'f', 2);
    const QString amount = QString::number(sqlite3_column_double(totals.statement(), 2), 'f', 2);
    const bool footersEqual = grid.rowCount() == count && grid.footerText("goods_name").endsWith(QString::number(count)) &&
                              grid.footerText("shquantity") == quantity && grid.footerText("shjine") == amount;
    failed = failed || open > 1.5 * openPlain || !footersEqual;
    std::printf("open with footers: %.1f ms (rows %d, %s, %s); plain first page + count and sums: %.1f ms (%.2f, limit 1.5); "
                "count and sums %s\n",
                open, grid.rowCount(), qPrintable(grid.footerText("goods_name")), qPrintable(grid.footerText("shjine")),
                openPlain, open / openPlain, footersEqual ? "checked equal" : "DIFFER");

    t.restart();
    grid.open("select * from lines order by shjine desc");
    app.processEvents();
    std::printf("open ordered by an unindexed column: %lld ms\n", static_cast<long long>(t.elapsed()));

    // Locate a row near the end: find it, fetch its page, show it.
    grid.open("select * from lines");
    app.processEvents();
    // Each turn seeks the row before the last one sought, from the top of the list: the locate
    // and the painting of the row's page are timed, the return to the top is not. The plain
    // walk steps the ids in the order the grid reads them until it meets the same id, and the
    // two rows must agree. In turns, the fastest of five.
    int target = rows - 1;
    bool same = true;
    QVector<double> locates, walks;
    for (int turn = 0; turn < 5; ++turn, --target) {
        grid.setCurrentRow(0);
        app.processEvents();
        t.restart();
        const bool found = grid.locate("id", target);
        app.processEvents();
        locates << t.nsecsElapsed() / 1e6;
        t.restart();
        int walked = -1;
        db::Stepper ids("select id from lines");
        for (int row = 0; ids.next(); ++row)
            if (sqlite3_column_int64(ids.statement(), 0) == target) {
                walked = row;
                break;
            }
        walks << t.nsecsElapsed() / 1e6;
        same = same && found && grid.currentRow() == walked && grid.field("id").asInteger() == target;
    }
    const double locate = bench::fastest(locates), walk = bench::fastest(walks);
    failed = failed || !same || locate > 100;
    std::printf("locate a row near the end: %.1f ms (limit 100); plain walk of the ids to it: %.1f ms (%.2f); row %s\n", locate,
                walk, locate / walk, same ? "checked equal" : "DIFFERS");

    // Scroll steps: a page down at a time from the middle of the list and near its end.
    QScrollBar* bar = grid.view()->verticalScrollBar();
    QVector<double> steps;
    for (const int from : {bar->maximum() / 2, bar->maximum() - 40 * bar->pageStep()}) {
        bar->setValue(from);
        app.processEvents();
        for (int i = 0; i < 30; ++i) {
            t.restart();
            bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
            app.processEvents();
            steps << t.nsecsElapsed() / 1e6;
        }
    }
    std::sort(steps.begin(), steps.end());
    const double step = steps[steps.size() / 2], worst = steps.last();
    failed = failed || step > 30;
    std::printf("a page down: median %.1f ms, worst %.1f ms of %d (limit 30 for the median)\n", step, worst,
                int(steps.size()));
    std::printf("%s\n", qPrintable(bench::loadAverage()));
    return failed ? 1 : 0;
}
