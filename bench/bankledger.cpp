// The finance bank ledger of one account set over 100,000 journal rows of one year: a month's
// journal list (rows, count and sums), one account's running balance over the year, and the
// balances at the last day against the bare grouped SUM over the journal.
// Run by hand: ./build/bench_bankledger [journal rows]
#include <QApplication>
#include <QSqlQuery>
#include <cstdio>

#include "base/globals.h"
#include "cashbank/balances.h"
#include "db/database.h"
#include "generator.h"
#include "ledger/accountsets.h"
#include "ledger/bankledger.h"
#include "support/fixture.h"
#include "ui/datagrid.h"

int main(int argc, char** argv)
{
    // A platform already set by the caller is kept; otherwise Qt is told to use the offscreen
    // platform. This has to happen before QApplication is built, so the grid can be created with
    // no display.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    testing::Fixture fx;
    // QByteArray::toInt returns 0 for text that is not a number, so a bad argument asks for zero
    // journal rows rather than the default 100,000.
    const int rows = argc > 1 ? QByteArray(argv[1]).toInt() : 100000;
    bench::Options options;
    // With one year of data, every figure below covers the year that ends on options.lastDay.
    options.years = 1;
    bench::Generator g(options);
    g.masterData();
    ledger::AccountSet set;
    set.bianma = 1;
    set.dw_name = QStringLiteral("基准单位");
    set.zgkj_name = QStringLiteral("会计");
    // The set opens on 1 January of the last day's year, which is the same year the journal is
    // generated for.
    set.start_date = QDate(options.lastDay.year(), 1, 1);
    set.levels = {4, 3, 3, 3};
    ledger::createSet(set);
    ledger::chooseSet(1);
    // The printed count is what bankJournal returns, not the number that was asked for.
    const int stored = g.bankJournal(rows);
    std::printf("journal rows of the set: %d\n", stored);
    const QDate last = options.lastDay;

    ui::DataGrid grid(QStringLiteral("DBGrid1"));
    // Columns 5 and 6 carry footer sums formatted as 0.00, so each timed open of the month's list
    // also produces the two totals.
    grid.column(5).footerSum(QStringLiteral("0.00"));
    grid.column(6).footerSum(QStringLiteral("0.00"));
    bankledger::Filter f;
    f.from = QDate(last.year(), 6, 1);
    f.to = QDate(last.year(), 6, 30);
    int listed = 0;
    // Each run rebuilds the June 1–30 filter, then opens the grid with the list select, the
    // filter's where clause and its order, and shows every row. listed keeps the row count from
    // the last run.
    const double month = bench::median([&] {
        const bankledger::Query q = bankledger::journalQuery(f);
        grid.open(bankledger::listSelect() + q.where + QStringLiteral(" order by ") + q.orderBy, q.params);
        bench::showAll(&grid);
        listed = grid.rowCount();
    });
    std::printf("a month's journal (June): %.1f ms (%d rows; limit 100 ms)\n", month, listed);

    // runningTables supplies the source tables and the target table. After timing, the movements
    // are counted as the target's rows that have an fsdate, as left by the last build.
    const cashbank::RunningTables running = bankledger::runningTables();
    const double year = bench::median(
        [&] { cashbank::buildRunningBalance(QStringLiteral("1002001"), QDate(last.year(), 1, 1), last, running); });
    const qint64 movements =
        db::scalar(QStringLiteral("select count(*) from %1 where fsdate is not null").arg(running.target)).toLongLong();
    std::printf("running balance of one account over the year: %.1f ms (%lld movements; limit 200 ms)\n", year,
                static_cast<long long>(movements));

    cashbank::BalanceTotals totals;
    const double find = bench::median([&] { totals = cashbank::Find(last, bankledger::balanceTables()); });
    int bareRows = 0;
    // This is the floor for Find: one grouped SUM over the journal up to the last day, with each
    // row only stepped through.
    const double bare = bench::median([&] {
        QSqlQuery q(db::connection());
        q.prepare(QStringLiteral("select kemudm, sum(jiefang), sum(daifang) from %1 where fsdate<=? group by kemudm")
                      .arg(tab_chunaliushuizhangku));
        q.addBindValue(last.toString(QStringLiteral("yyyy-MM-dd")));
        q.exec();
        // The count is reset inside the lambda because each timed run counts again.
        bareRows = 0;
        while (q.next())
            ++bareRows;
    });
    std::printf("balances at %s: %.1f ms (%d accounts); bare SUM ... GROUP BY kemudm: %.1f ms (%d rows); ratio %.2f (limit 2)\n",
                qPrintable(last.toString(QStringLiteral("yyyy-MM-dd"))), find, totals.rows, bare, bareRows, find / bare);
    // The exit code is 1 when any limit is passed. For example, Find at 130 ms against a bare sum
    // of 60 ms gives a ratio of 2.17, which is over 2, so the exit code is 1.
    const bool over = month > 100 || year > 200 || find > 2 * bare;
    return over ? 1 : 0;
}
