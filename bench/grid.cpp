// Opens a data grid over a million document lines with a footer sum and a record count,
// then scrolls to the end. Prints the times; run by hand: ./build/bench_grid
#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTableView>
#include <cstdio>

#include "db/database.h"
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

    t.restart();
    grid.open("select * from lines where shdate>=? and shdate<=?", {"2015-01-01", "2024-12-31"});
    app.processEvents();  // paints the first page and the footer
    const qint64 openMs = t.elapsed();
    std::printf("open + first page with footer sum: %lld ms (rows %d, %s, %s)\n", static_cast<long long>(openMs),
                grid.rowCount(), qPrintable(grid.footerText("goods_name")), qPrintable(grid.footerText("shjine")));

    t.restart();
    grid.open("select * from lines order by shjine desc");
    app.processEvents();
    std::printf("open ordered by an unindexed column: %lld ms\n", static_cast<long long>(t.elapsed()));

    grid.open("select * from lines");
    t.restart();
    grid.setCurrentRow(grid.rowCount() - 1);
    app.processEvents();
    std::printf("jump to the last row: %lld ms (last id %lld)\n", static_cast<long long>(t.elapsed()),
                grid.field("id").asInteger());
    t.restart();
    QScrollBar* bar = grid.view()->verticalScrollBar();
    for (int i = 0; i < 50; ++i) {
        bar->setValue(bar->maximum() * i / 50);
        app.processEvents();
    }
    std::printf("50 scroll positions across the list: %lld ms\n", static_cast<long long>(t.elapsed()));
    t.restart();
    const bool found = grid.locate("id", rows - 1);
    std::printf("locate a row near the end: %lld ms (%s)\n", static_cast<long long>(t.elapsed()),
                found ? "found" : "not found");
    return openMs < 300 ? 0 : 1;
}
