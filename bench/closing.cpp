// The year-end carry-over and the data initialisation on one year of the benchmark data set
// (about 100,000 receipt lines, as many issue lines, 10,000 journal rows). Times the stock
// computation alone as the carry-over asks it (by warehouse, batch and goods, median of three),
// then one carry-over of the year with each of its steps, then the readings of a day and a half
// year of the closed year from its archives against the same readings before the carry-over, then
// the initialisation of every group on a fresh copy of the data set.
// Run by hand: ./build/bench_closing [data set file]
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <cstdio>

#include "cashbank/balances.h"
#include "cashbank/receivables.h"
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

// The readings of the closed year's first half: the account balances and the receivables on its
// last day, the stock and the running balance of the bank account over it; the time of each.
QVector<double> firstHalf(int year)
{
    const QDate first(year, 1, 1), last(year, 6, 30);
    return {bench::median([&] { cashbank::Find(last, cashbank::tradeTables()); }, 3),
            bench::median([&] { receivables::derive(first, last); }, 3),
            bench::median([&] { stock::run(first, last, QStringLiteral("按仓库+批次+品名")); }, 3),
            bench::median([&] { cashbank::buildRunningBalance(QStringLiteral("1002001"), first, last, cashbank::tradeRunningTables()); },
                          3)};
}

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
    const QVector<double> live = firstHalf(year);

    QElapsedTimer clock;
    QVector<qint64> marks;
    clock.start();
    yearend::run(year, closing, [&](int, int) { marks << clock.elapsed(); });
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
    const QVector<double> archived = firstHalf(year);
    const char* const readings[] = {"balances", "receivables", "stock", "running balance"};
    std::printf("first half of %d, read live before the carry-over and from its archives after it:\n", year);
    for (int i = 0; i < live.size(); ++i)
        std::printf("  %-16s %8.1f ms %8.1f ms\n", readings[i], live[i], archived[i]);

    // The initialisation of every group on the data set as it was.
    bench::useDataSet(options, file);
    QList<int> all;
    for (int i = 0; i < initialisation::groups().size(); ++i)
        all << i;
    clock.restart();
    initialisation::run(all);
    const double initialise = clock.elapsed();
    std::printf("initialisation of every group: %.0f ms\n", initialise);

    std::printf("limits: carry-over %.0f ms, stock step %.1f x the computation, initialisation %.0f ms\n", kCarryOverMs,
                kStockRatio, kInitialiseMs);
    const bool over = total > kCarryOverMs || stockStep > kStockRatio * stockAlone || initialise > kInitialiseMs;
    return over ? 1 : 0;
}
