// Saving and loading a 100-line purchase order, receipt and return on the benchmark data set
// (ten years, about a million receipt lines). Run by hand: ./build/bench_documents [data set file]
#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <ctime>

#include "base/globals.h"
#include "db/database.h"
#include "generator.h"
#include "purchasing/bb_shouhuodan1.h"
#include "documents/documents.h"
#include "support/fixture.h"

namespace {

void measure(const char* what, const documents::DocKind& kind)
{
    documents::Document d;
    d.date = QDate(2026, 6, 1);
    d.header = {{"gys_name", QStringLiteral("华光五金")}, {"gys_bianma", 2010002}, {"ck_name", QStringLiteral("一号库")},
                {"ck_bianma", QStringLiteral("01")}, {"caigouyuan", QStringLiteral("张三")}, {"yewuyuan", QStringLiteral("张三")},
                {"caozuoyuan", current_xingming}};
    for (int i = 0; i < 100; ++i)
        d.lines << QVariantMap{{"goods_bianma", QStringLiteral("A101%1").arg(i, 4, 10, QChar('0'))},
                               {"goods_name", QStringLiteral("商品%1").arg(i)}, {"shjinjia", 1.5 + i}, {"shquantity", 2 + i % 7},
                               {"picihao", QStringLiteral("P%1").arg(i)}};
    QElapsedTimer t;
    t.start();
    const std::clock_t cpu = std::clock();
    const QString number = documents::save(kind, d);
    const qint64 saved = t.nsecsElapsed();
    const double savedCpu = 1000.0 * double(std::clock() - cpu) / CLOCKS_PER_SEC;
    t.restart();
    documents::Document loaded = documents::load(kind, number);
    const qint64 load = t.nsecsElapsed();
    t.restart();
    documents::save(kind, loaded);  // saved again over itself
    const qint64 resaved = t.nsecsElapsed();
    if (&kind == &documents::receipt()) {
        // The receipt's notes: the print table of its 100 lines and the laid-out pages.
        t.restart();
        const QString print = documents::scshdanjuTable(
            kind.printTemplate, db::select(QStringLiteral("select * from %1 where danhao=? order by id").arg(kind.tableName()), {number}));
        bb_shouhuodan1_w->open(QStringLiteral("select * from %1 order by ID").arg(print));
        const report::Document pages = bb_shouhuodan1_w->layout();
        std::printf("receipt notes: %d pages laid out in %.1f ms\n", int(pages.pages.size()), t.nsecsElapsed() / 1e6);
    }
    std::printf("%s %s: save %.1f ms (processor %.1f ms), load %.1f ms (%lld lines), save again %.1f ms\n", what,
                qPrintable(number), saved / 1e6, savedCpu, load / 1e6, static_cast<long long>(loaded.lines.size()), resaved / 1e6);
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    testing::Fixture fx;
    bench::useDataSet({}, argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString());
    measure("order", documents::order());
    measure("receipt", documents::receipt());
    measure("return", documents::returns());
    // The same without waiting for the disk at each commit: what is left is the work itself.
    db::exec("pragma synchronous=off");
    std::printf("without flushing to disk at commit:\n");
    measure("order", documents::order());
    measure("receipt", documents::receipt());
    measure("return", documents::returns());
    return 0;
}
