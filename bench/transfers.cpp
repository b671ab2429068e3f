// Stock transfers on the benchmark data set: saving and loading a 100-line transfer, a month's
// transfer list, the transfer summary over the last year and every year beside the plain grouped
// statement stepped raw (exits 1 when it differs or passes its ratio).
// Run by hand: ./build/bench_transfers [years [transfer lines a year [data set file]]]
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <cstdio>

#include "base/globals.h"
#include "db/database.h"
#include "generator.h"
#include "inventory/kcdbgl.h"
#include "inventory/kcdbgl_new.h"
#include "inventory/kcdbgl_total.h"
#include "report/summaryscreen.h"
#include "summarybench.h"
#include "support/fixture.h"
#include "ui/datagrid.h"

namespace {

double ms(QElapsedTimer& t)
{
    const double v = t.nsecsElapsed() / 1e6;
    t.restart();
    return v;
}

// The best of five runs of f, in ms.
template <class F>
double best(F f)
{
    double b = 1e9;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        b = std::min(b, t.nsecsElapsed() / 1e6);
    }
    return b;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    testing::Fixture fx;
    bench::Options o;
    if (argc > 1)
        o.years = QString::fromLocal8Bit(argv[1]).toInt();
    if (argc > 2)
        o.transferLinesPerYear = QString::fromLocal8Bit(argv[2]).toInt();
    bench::useDataSet(o, argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString());
    std::printf("%lld transfer lines among %lld document lines\n", db::scalar("select count(*) from kcdbku").toLongLong(),
                db::scalar("select (select count(*) from kcdbku) + (select count(*) from shouhuoku_ycl) + "
                           "(select count(*) from cgdinghuoku)").toLongLong());

    // A 100-line transfer: save, load, save again over itself.
    documents::Document d;
    d.date = o.lastDay;
    d.header = {{"yck_name", QStringLiteral("1号仓库")}, {"dc_ck_bianma", QStringLiteral("01")}, {"mck_name", QStringLiteral("2号仓库")},
                {"ck_bianma", QStringLiteral("02")},
                {"jingbanren", QStringLiteral("张三")}, {"caozuoyuan", current_xingming}};
    // The data set's goods under their cards' names, so each goods item keeps one set of names.
    const db::ResultSet goods =
        db::select(QStringLiteral("select goods_bianma,goods_name,goods_xinghao,goods_guige,jldanwei from goodsku order by goods_bianma limit 100"));
    for (int i = 0; i < goods.recordCount(); ++i)
        d.lines << QVariantMap{{"goods_bianma", goods.value(i, 0)},    {"goods_name", goods.value(i, 1)},
                               {"goods_xinghao", goods.value(i, 2)},   {"goods_guige", goods.value(i, 3)},
                               {"jldanwei", goods.value(i, 4)},        {"shjinjia", 1.5 + i},
                               {"shquantity", 2 + i % 7},              {"picihao", QStringLiteral("P%1").arg(i)}};
    QElapsedTimer t;
    t.start();
    const QString number = documents::save(inventory::transfer(), d);
    const double save = ms(t);
    const documents::Document loaded = documents::load(inventory::transfer(), number);
    const double load = ms(t);
    documents::save(inventory::transfer(), loaded);
    const double again = ms(t);
    std::printf("transfer %s: save %.1f ms, load %.1f ms (%lld lines), save again %.1f ms\n", qPrintable(number), save, load,
                static_cast<long long>(loaded.lines.size()), again);

    // A month's list.
    kcdbgl_w->FormShow();
    kcdbgl_w->DateTimePicker1->setDate(QDate(o.lastDay.year(), 11, 1));
    kcdbgl_w->DateTimePicker2->setDate(QDate(o.lastDay.year(), 11, 30));
    const double list = best([] { kcdbgl_w->find(); });
    std::printf("a month's list: %.1f ms (%d lines, footer %s)\n", list, kcdbgl_w->DBGrid1->rowCount(),
                qPrintable(kcdbgl_w->DBGrid1->footerText("shquantity")));

    // The summary over every year and over the last one, each grouping against the plain
    // statement of the same groups stepped raw, checked equal in groups and totals.
    kcdbgl_total_w->FormShow();
    bool ok = true;
    bench::printSummaryHeading();
    for (const summary::Grouping& g : kcdbgl_total_w->kind().groupings)
        for (const bool all : {false, true})
            ok = bench::summaryFigures(kcdbgl_total_w, g, all ? o.firstDay() : QDate(o.lastDay.year(), 1, 1), o.lastDay,
                                       all ? "all" : "1 year", {1.5, 1.5}) &&
                 ok;
    std::printf("%s\n", qPrintable(bench::loadAverage()));
    return ok ? 0 : 1;
}
