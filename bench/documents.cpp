// Saving and loading a 100-line purchase order, receipt and return on the benchmark data set
// (ten years, about a million receipt lines), then a 100,000-line receipt through the entry
// screen (load, save) and a cancelled layout of its detail print.
// Run by hand: ./build/bench_documents [data set file] [years]
#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <ctime>

#include "base/globals.h"
#include "db/database.h"
#include "generator.h"
#include "purchasing/bb_caigoushouhuomingxibiao.h"
#include "purchasing/bb_shouhuodan1.h"
#include "purchasing/cgshgl_new.h"
#include "ui/datagrid.h"
#include "ui/waitnotice.h"
#include "documents/documents.h"
#include "support/fixture.h"

namespace {

// measure builds one 100-line document of the given kind and times four steps: a save (wall clock
// and processor time), a load by the returned number, and a second save of what was loaded. For
// the receipt it also times the print notes.
void measure(const char* what, const documents::DocKind& kind)
{
    documents::Document d;
    d.date = QDate(2026, 6, 1);
    d.header = {{"gys_name", QStringLiteral("华光五金")}, {"gys_bianma", 2010002}, {"ck_name", QStringLiteral("一号库")},
                {"ck_bianma", QStringLiteral("01")}, {"caigouyuan", QStringLiteral("张三")}, {"yewuyuan", QStringLiteral("张三")},
                {"caozuoyuan", current_xingming}};
    // Codes run from A1010000 to A1010099, prices are 1.5 + i, and quantities cycle from 2 to 8.
    // For example, i = 12 gives A1010012, price 13.5 and quantity 7.
    for (int i = 0; i < 100; ++i)
        d.lines << QVariantMap{{"goods_bianma", QStringLiteral("A101%1").arg(i, 4, 10, QChar('0'))},
                               {"goods_name", QStringLiteral("商品%1").arg(i)}, {"shjinjia", 1.5 + i}, {"shquantity", 2 + i % 7},
                               {"picihao", QStringLiteral("P%1").arg(i)}};
    QElapsedTimer t;
    t.start();
    // std::clock counts processor time only. The gap between it and the wall time of the save is
    // time spent waiting rather than working.
    const std::clock_t cpu = std::clock();
    // The number save returns is the only link to the stored rows: load reads the document back by
    // it, and the print query selects by it.
    const QString number = documents::save(kind, d);
    const qint64 saved = t.nsecsElapsed();
    const double savedCpu = 1000.0 * double(std::clock() - cpu) / CLOCKS_PER_SEC;
    t.restart();
    documents::Document loaded = documents::load(kind, number);
    const qint64 load = t.nsecsElapsed();
    t.restart();
    // The loaded document is saved again, so this times a save of a document that already exists.
    documents::save(kind, loaded);  // saved again over itself
    const qint64 resaved = t.nsecsElapsed();
    // Kinds are compared by address. The branch runs only when the object passed in is the one
    // documents::receipt() returns.
    if (&kind == &documents::receipt()) {
        // The receipt's notes: the print table of its 100 lines and the laid-out pages.
        t.restart();
        // scshdanjuTable fills a print table from the receipt's print template and its saved rows
        // in id order. It returns the table's name, which the report then opens and lays out.
        const QString print = documents::scshdanjuTable(
            kind.printTemplate, db::select(QStringLiteral("select * from %1 where danhao=? order by id").arg(kind.tableName()), {number}));
        bb_shouhuodan1_w->open(QStringLiteral("select * from %1 order by ID").arg(print));
        const report::Document pages = bb_shouhuodan1_w->layout();
        std::printf("receipt notes: %d pages laid out in %.1f ms\n", int(pages.pages.size()), t.nsecsElapsed() / 1e6);
    }
    std::printf("%s %s: save %.1f ms (processor %.1f ms), load %.1f ms (%lld lines), save again %.1f ms\n", what,
                qPrintable(number), saved / 1e6, savedCpu, load / 1e6, static_cast<long long>(loaded.lines.size()), resaved / 1e6);
}

// A receipt of 100,000 lines: loaded into the entry screen, saved from it, and its detail laid
// out with a cancel after 300 ms.
void bigDocument()
{
    const db::ResultSet goods = db::select("select goods_bianma, goods_name, goods_xinghao, goods_guige, jldanwei, goods_type, "
                                           "goods_type_bm from goodsku order by goods_bianma limit 5000");
    documents::Document d;
    d.date = QDate(2025, 12, 30);
    d.header = {{"gys_name", db::scalar("select gys_name from gongyingshangku order by gys_bianma limit 1")},
                {"gys_bianma", db::scalar("select gys_bianma from gongyingshangku order by gys_bianma limit 1")},
                {"ck_name", db::scalar("select ck_name from cangkunameku order by ck_bianma limit 1")},
                {"ck_bianma", db::scalar("select ck_bianma from cangkunameku order by ck_bianma limit 1")},
                {"caigouyuan", QStringLiteral("张三")}, {"caozuoyuan", current_xingming}};
    for (int i = 0; i < 100000; ++i) {
        const int r = i % goods.recordCount();
        QVariantMap line;
        for (int c = 0; c < goods.fieldCount(); ++c)
            line.insert(goods.fieldNames().at(c), goods.value(r, c));
        // The price depends only on the goods row, so each goods keeps one price on every repeat.
        // For example, row 100 gives 1.25 + 3 = 4.25.
        line.insert("shjinjia", 1.25 + r % 97);  // a goods' batch at one price
        line.insert("shquantity", 1 + i % 13);
        // i % 50 spreads the lines over 50 batches, P0 to P49.
        line.insert("picihao", QStringLiteral("P%1").arg(i % 50));
        d.lines << line;
    }
    QElapsedTimer t;
    t.start();
    const QString number = documents::save(documents::receipt(), d);
    // The 100,000 line maps are dropped once stored. The screen then loads the receipt back from
    // the database by its number.
    d.lines.clear();
    std::printf("100000-line receipt %s stored in %.2f s (in memory, the imports' path)\n", qPrintable(number),
                t.nsecsElapsed() / 1e9);
    auto* e = cgshgl_new_w;
    e->show();
    // The number typed into Edit2 is the document that showdanhaoRecord loads.
    e->Edit2->setText(number);
    t.restart();
    e->showdanhaoRecord();
    std::printf("entry load: %.2f s (%d lines)\n", t.nsecsElapsed() / 1e9, e->DBGrid1->rowCount());
    t.restart();
    const bool saved = e->save();
    std::printf("entry save: %.2f s (%s)\n", t.nsecsElapsed() / 1e9, saved ? "stored" : "refused");
    // The lines are counted by number after the entry save, which shows what the screen's save
    // left in shouhuoku_ycl.
    std::printf("stored lines: %lld\n", db::scalar("select count(*) from shouhuoku_ycl where danhao=?", {number}).toLongLong());

    auto* report = bb_caigoushouhuomingxibiao_w;
    t.restart();
    report->open("select goods_name,goods_guige,jldanwei,shjinjia,shquantity,shjine,danhao from shouhuoku_ycl "
                 "where danhao=? order by id", {number});
    const double opened = t.nsecsElapsed() / 1e9;
    QElapsedTimer since;
    qint64 cancelledAt = -1;
    t.restart();
    try {
        // The progress callback returns true for the first 300 ms. After that it records the
        // cancel time once, starts since, and returns false. A stop then surfaces as a
        // db::DbError, and since measures how long the layout ran after the first false.
        report->QuickRep1.layout(report->ADOQuery1, [&](qint64, qint64) {
            if (t.elapsed() < 300)
                return true;
            if (cancelledAt < 0) {
                cancelledAt = t.elapsed();
                since.start();
            }
            return false;
        });
        std::printf("layout finished before the cancel\n");
    } catch (const db::DbError& err) {
        // ui::isCancelled tells a cancel apart from any other database error.
        std::printf("detail print: rows read in %.2f s; layout cancelled at %lld ms, stopped %.1f ms later (%s)\n", opened,
                    static_cast<long long>(cancelledAt), since.nsecsElapsed() / 1e6, ui::isCancelled(err) ? "cancel" : "error");
    }
    t.restart();
    // The second layout gets no callback, so it runs over all 100,000 rows to the end.
    const report::Document pages = report->layout();
    std::printf("detail print of 100000 lines laid out whole in %.2f s (%d pages)\n", t.nsecsElapsed() / 1e9,
                int(pages.pages.size()));
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    testing::Fixture fx;
    bench::Options options;
    // The years come from the second argument, and the data set file from the first.
    if (argc > 2)
        options.years = QString::fromLocal8Bit(argv[2]).toInt();
    bench::useDataSet(options, argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString());
    measure("order", documents::order());
    measure("receipt", documents::receipt());
    measure("return", documents::returns());
    // The same without waiting for the disk at each commit: what is left is the work itself.
    db::exec("pragma synchronous=off");
    std::printf("without flushing to disk at commit:\n");
    measure("order", documents::order());
    measure("receipt", documents::receipt());
    measure("return", documents::returns());
    db::exec("pragma synchronous=full");
    bigDocument();
    return 0;
}
