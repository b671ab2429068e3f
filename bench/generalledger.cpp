// The general ledger over ten years of vouchers: the balance engine's result at 明细 and 一级
// beside a bare grouped sum giving the same totals, and the busiest account's detail ledger.
// Run by hand: ./build/bench_generalledger [voucher lines]
#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

#include "base/globals.h"
#include "db/database.h"
#include "generator.h"
#include "ledger/balances.h"
#include "support/fixture.h"

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    testing::Fixture fx;
    const int lines = argc > 1 ? QByteArray(argv[1]).toInt() : 500000;
    namespace bal = ledger::balances;

    QElapsedTimer t;
    t.start();
    bench::Generator g;
    g.ledgerSet(1, 200);
    const int openings = g.accountOpenings();
    const int stored = g.vouchers(lines);
    std::printf("%d voucher lines and %d openings stored in %.1f s\n", stored, openings, t.nsecsElapsed() / 1e9);

    const QDate first = g.options().firstDay(), last = g.options().lastDay;
    // The whole ten years, and the last year (its year to date reads every line up to its end).
    for (const auto& [label, from] : {std::pair{"ten years", first}, std::pair{"last year", QDate(last.year(), 1, 1)}}) {
        for (int rollUp : {0, bal::kFirstLevel}) {
            int rows = 0;
            const double ms = bench::median([&] { rows = bal::buildGeneralLedger({from, last, rollUp}); });
            std::printf("general ledger, %s, %s: %d rows, median %.0f ms\n", label, rollUp ? "一级" : "明细", rows, ms);
        }
    }
    // The same six totals of the lines as one bare statement with plain sums (no openings, names,
    // exact cents or result table): the floor of what a grouped sum costs.
    const QString bare = QStringLiteral(
        "select kemudm, sum(case when pzdate<? then jiefang end), sum(case when pzdate<? then daifang end),"
        " sum(case when pzdate>=? then jiefang end), sum(case when pzdate>=? then daifang end),"
        " sum(case when pzdate>=? then jiefang end), sum(case when pzdate>=? then daifang end) from %1 where pzdate<=?"
        " group by kemudm")
                             .arg(tab_pingzhenku);
    const QString s = first.toString(QStringLiteral("yyyy-MM-dd"));
    const db::Params values{s, s, s, s, s, s, last.toString(QStringLiteral("yyyy-MM-dd"))};
    const double bareMs = bench::median([&] { db::select(bare, values); });
    std::printf("bare grouped sum over the lines, ten years: median %.0f ms\n", bareMs);
    db::Params plan;
    std::printf("plan: %s\n", qPrintable(testing::queryPlan(bal::figuresSql({first, last, 0}, plan), plan)));

    const QString busiest = db::scalar(QStringLiteral("select kemudm from %1 group by kemudm order by count(*) desc limit 1")
                                           .arg(tab_pingzhenku))
                                .toString();
    int rows = 0;
    const double detail = bench::median([&] { rows = bal::buildDetailLedger(busiest, first, last); });
    std::printf("detail ledger of %s over ten years: %d rows, median %.0f ms\n", qPrintable(busiest), rows, detail);
    std::printf("%s\n", qPrintable(bench::loadAverage()));
    return 0;
}
