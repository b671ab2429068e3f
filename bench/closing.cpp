// The year-end carry-over and the data initialisation on one year of the benchmark data set
// (about 100,000 receipt lines, as many issue lines, 10,000 journal rows). Times the stock
// computation alone as the carry-over asks it (by warehouse, batch and goods, median of three),
// then one carry-over of the year with each of its steps, then the initialisation of every group
// on a fresh copy of the data set beside the sqlite3 shell running the same deletes.
// Run by hand: ./build/bench_closing [data set file]
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <cstdio>

#include "closing/initialise.h"
#include "closing/yearend.h"
#include "db/database.h"
#include "generator.h"
#include "inventory/stock.h"
#include "support/fixture.h"

namespace {

constexpr double kCarryOverMs = 10000;
constexpr double kStockRatio = 1.5;  // the stock step against the stock computation alone
constexpr double kInitialiseMs = 5000;

qint64 count(const QString& sql) { return db::scalar(sql).toLongLong(); }

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    testing::Fixture fx;
    bench::Options options;
    options.years = 1;
    options.journalRowsPerYear = 10000;
    const QString file = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                  : QDir::temp().filePath(QStringLiteral("jxc-bench-closing-1y-%1.mdb").arg(options.seed));
    bench::useDataSet(options, file);
    const int year = options.lastDay.year();
    const QDate closing(year, 12, 31);
    std::printf("year %d: %lld receipt lines, %lld issue lines, %lld transfer lines, %lld journal rows, %lld payments, "
                "%lld sales receipts, %lld numbers; %s\n",
                year, count(QStringLiteral("select count(*) from shouhuoku_ycl")),
                count(QStringLiteral("select (select count(*) from fahuoku_ycl)+(select count(*) from fahuoku_ccp)")),
                count(QStringLiteral("select count(*) from kcdbku")),
                count(QStringLiteral("select count(*) from jxcchunaliushuizhangku")),
                count(QStringLiteral("select count(*) from fukuanmingxiku")),
                count(QStringLiteral("select count(*) from shoukuanmingxiku")),
                count(QStringLiteral("select count(*) from danhaoku")), qPrintable(bench::loadAverage()));

    const double stockAlone =
        bench::median([&] { stock::run(closing, closing, QStringLiteral("按仓库+批次+品名")); }, 3);

    QElapsedTimer clock;
    QVector<qint64> marks;
    clock.start();
    yearend::run(year, [&](int, int) { marks << clock.elapsed(); });
    const double total = clock.elapsed();
    const char* const names[] = {"receivables", "stock", "cash", "register"};
    std::printf("carry-over of %d: %.0f ms in all\n", year, total);
    for (int i = 0; i < yearend::StepCount; ++i)
        std::printf("  %-12s %8lld ms\n", names[i], marks[i + 1] - marks[i]);
    const double stockStep = marks[yearend::Stock + 1] - marks[yearend::Stock];
    std::printf("stock computation alone: %.0f ms; stock step against it: ratio %.2f\n", stockAlone, stockStep / stockAlone);
    std::printf("left: %lld opening lines, %lld party openings, %lld accounts, %lld numbers; archived %lld receipt lines\n",
                count(QStringLiteral("select count(*) from shouhuoku_ycl")),
                count(QStringLiteral("select count(*) from jxcgocomeqichuku")),
                count(QStringLiteral("select count(*) from jxczhanghuku")), count(QStringLiteral("select count(*) from danhaoku")),
                count(QStringLiteral("select count(*) from ") + yearend::archiveName(QStringLiteral("shouhuoku_ycl"), year)));

    // The initialisation of every group on the data set as it was.
    bench::useDataSet(options, file);
    QList<int> all;
    for (int i = 0; i < initialisation::groups().size(); ++i)
        all << i;
    const QString deletes = QStringLiteral(
        "begin; delete from cgdinghuoku; delete from danhaoku where danhao like 'CD%'; delete from shouhuoku_ycl;"
        " delete from danhaoku where danhao like 'RR%' or danhao like 'RT%'; delete from fahuoku_ycl;"
        " delete from danhaoku where danhao like 'XS%' or danhao like 'XT%'; delete from kcdbku;"
        " delete from danhaoku where danhao like 'DB%'; delete from jxczhanghuku; delete from jxcchunaliushuizhangku;"
        " delete from chengduimingxizhangku; delete from jxcgocomeqichuku; delete from fukuanmingxiku;"
        " delete from shoukuanmingxiku; delete from goodsku where type_typeN='商品';"
        " delete from goodstypeku where type='商品' and ys is null; update goodstypeku set name='商品' where type='商品';"
        " delete from gongyingshangku; delete from kehuku; delete from xiaojiajiyiku; delete from otherdanweiku;"
        " delete from login_quanxian where gonghao in (select gonghao from login where coalesce(juese,'') not like '%系统管理%');"
        " delete from login where coalesce(juese,'') not like '%系统管理%'; delete from cangkunameku;"
        " delete from bumennameku; delete from ywytichengku; rollback;");
    const double shell = bench::Shell::median(deletes, 3);
    clock.restart();
    initialisation::run(all);
    const double initialise = clock.elapsed();
    std::printf("initialisation of every group: %.0f ms (sqlite3 shell, the same deletes: %.0f ms)\n", initialise, shell);

    std::printf("limits: carry-over %.0f ms, stock step %.1f x the computation, initialisation %.0f ms\n", kCarryOverMs,
                kStockRatio, kInitialiseMs);
    const bool over = total > kCarryOverMs || stockStep > kStockRatio * stockAlone || initialise > kInitialiseMs;
    return over ? 1 : 0;
}
