// Cash and bank on the benchmark data set (ten years: about 1,000,000 journal rows, the purchase
// payments and the sales receipts). Times the balances as of the last day against the bare
// grouped UNION ALL, and one account's running balance over a year.
// Run by hand: ./build/bench_cashbank [years] [data set file]
#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <cstdio>

#include "base/globals.h"
#include "cashbank/balances.h"
#include "generator.h"
#include "db/database.h"
#include "support/fixture.h"

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    testing::Fixture fx;
    bench::Options options;
    // The first argument sets the years of data. Text that is not a number becomes 0.
    if (argc > 1)
        options.years = QByteArray(argv[1]).toInt();
    // An empty QString is passed when no data set file is given on the command line.
    bench::useDataSet(options, argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString());
    const QDate kLast = options.lastDay;
    std::printf("journal rows: %lld, payments: %lld, receipts: %lld\n",
                static_cast<long long>(db::scalar(QStringLiteral("select count(*) from jxcchunaliushuizhangku")).toLongLong()),
                static_cast<long long>(db::scalar(QStringLiteral("select count(*) from fukuanmingxiku")).toLongLong()),
                static_cast<long long>(db::scalar(QStringLiteral("select count(*) from shoukuanmingxiku")).toLongLong()));

    const cashbank::BalanceTables tables = cashbank::tradeTables();
    cashbank::BalanceTotals totals;
    const double find = bench::median([&] { totals = cashbank::Find(kLast, tables); });
    int bareRows = 0;
    const double bare = bench::median([&] {
        QSqlQuery q(db::connection());
        // The bare statement adds up the same four sources by hand. Opening balances come from
        // jxczhanghuku, with bianma cast to text so it groups with kemudm. Journal rows are taken
        // up to the day. Payments go in as credits (fkjine in daifang) and receipts as debits
        // (skjine in jiefang).
        q.prepare(QStringLiteral(
            "select kemudm, sum(jiefang), sum(daifang) from ("
            "select cast(bianma as text) as kemudm, jiefang, daifang from jxczhanghuku"
            " union all select kemudm, jiefang, daifang from jxcchunaliushuizhangku where fsdate<=?"
            " union all select cast(zh_bianma as text), 0, fkjine from fukuanmingxiku where fkdate<=?"
            " union all select cast(zh_bianma as text), skjine, 0 from shoukuanmingxiku where skdate<=?) group by kemudm"));
        // The three placeholders are bound in order, each to the same last day as yyyy-MM-dd.
        for (int i = 0; i < 3; ++i)
            q.addBindValue(kLast.toString(QStringLiteral("yyyy-MM-dd")));
        q.exec();
        // The count is reset in each timed run, so bareRows holds the groups from one run only.
        bareRows = 0;
        while (q.next())
            ++bareRows;
    });
    std::printf("balances as of %s: %.1f ms (%d accounts); bare UNION ALL + GROUP BY: %.1f ms (%d rows); ratio %.2f "
                "(limits 1000 ms, 1.5)\n",
                qPrintable(kLast.toString(QStringLiteral("yyyy-MM-dd"))), find, totals.rows, bare, bareRows, find / bare);

    const cashbank::RunningTables running = cashbank::tradeRunningTables();
    // The start is fixed at 1 January 2025 while the end is kLast, so the label assumes the data's
    // last day falls in 2025.
    const double year = bench::median([&] { cashbank::buildRunningBalance(QStringLiteral("1002001"), QDate(2025, 1, 1), kLast, running); });
    const qint64 movements = db::scalar(QStringLiteral("select count(*) from %1 where fsdate is not null").arg(running.target)).toLongLong();
    std::printf("running balance of one account over 2025: %.1f ms (%lld movements; limit 300 ms)\n", year,
                static_cast<long long>(movements));
    // Find must stay under 1000 ms and under 1.5 times the bare query. For example, a bare time of
    // 600 ms with Find at 950 ms gives 950 > 900, so the exit code is 1 even though Find is under
    // 1000 ms.
    const bool over = find > 1000 || find > 1.5 * bare || year > 300;
    return over ? 1 : 0;
}
