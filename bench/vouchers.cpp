// Vouchers over ten years: saving a 20-line voucher, loading one into the work table, and one
// month's query list as the voucher query opens it. Run by hand: ./build/bench_vouchers [lines]
#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

#include "base/globals.h"
#include "db/database.h"
#include "generator.h"
#include "ledger/chart.h"
#include "ledger/pingzhenfindset.h"
#include "ledger/pingzhenlist.h"
#include "ledger/voucherquery.h"
#include "ledger/vouchers.h"
#include "ui/datagrid.h"
#include "support/fixture.h"

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    testing::Fixture fx;
    // Voucher lines to generate: the first argument, else 500000; an argument that is not a number
    // reads as 0.
    const int lines = argc > 1 ? QByteArray(argv[1]).toInt() : 500000;
    namespace v = ledger::vouchers;

    QElapsedTimer t;
    t.start();
    // One account set is laid out first, then the lines; the count printed is the one the
    // generator returns, not the one asked for.
    bench::Generator g;
    g.ledgerSet(1, 200);
    const int stored = g.vouchers(lines);
    std::printf("%d voucher lines stored in %.1f s\n", stored, t.nsecsElapsed() / 1e9);

    // The lines book the chart's first leaf, as the save takes leaves only.
    const QString leaf = db::scalar(QStringLiteral("select min(ID_T) from %1 a where not exists "
                                                   "(select 1 from %1 b where b.ID_S=a.ID_T)")
                                        .arg(tab_kemuku))
                             .toString();
    // Even lines debit 12345 and odd lines credit it, so the twenty lines balance at ten on each
    // side.
    std::vector<v::Line> twenty(20);
    for (int i = 0; i < 20; ++i) {
        twenty[i].zhaiyao = QStringLiteral("测试");
        twenty[i].kemu = ledger::accountText(leaf);
        twenty[i].kemudm = leaf;
        (i % 2 ? twenty[i].daifang : twenty[i].jiefang) = 12345;
    }
    // Both are overwritten in each of the 20 runs, so after the median they hold the last run's
    // outcome.
    v::Key last;
    QString refusal;
    // Each run refills the work table before it saves, and every run asks for number 1 on the same
    // date.
    const double save = bench::median([&] {
        v::writeWork(twenty);
        v::SaveRequest rq;
        rq.numberText = QStringLiteral("1");
        rq.word = QStringLiteral("记账");
        rq.attachments = QStringLiteral("2");
        rq.year = 2025;
        rq.month = 6;
        rq.day = QStringLiteral("16");
        const v::SaveResult r = v::save(rq);
        last = r.stored;
        refusal = r.refusal;
    }, 20);
    // A refused last save ends the benchmark with 1, and nothing more is timed.
    if (!refusal.isEmpty()) {
        std::printf("the save was refused: %s\n", qPrintable(refusal));
        return 1;
    }
    std::printf("save of a 20-line voucher (entered into the work table, then saved), median: %.1f ms\n", save);
    int i = 0;
    // The key's text cycles with i % 9 + 1: runs 0 to 8 load 2024-01 to 2024-09, and run 9 loads
    // 2024-01 again.
    const double load = bench::median([&] { v::load({QStringLiteral("2024-0%1").arg(i++ % 9 + 1), "记账", 3}); }, 20);
    std::printf("load of a voucher into the work table, median: %.1f ms\n", load);
    int rows = 0;
    i = 0;
    // Ten months of 2023, January to October, since ++i makes the first month 1; the end is the
    // month's last day, as 2023-02-01 gives 2023-02-28. The filter is set in the pingzhen_where
    // global before the list runs.
    const double month = bench::median([&] {
        v::Conditions c;
        c.from = QDate(2023, ++i, 1);
        c.to = c.from.addMonths(1).addDays(-1);
        c.numberTo = 99999;
        pingzhen_where = v::filterOf(c);
        pingzhenlist_w->run();
        rows = pingzhenlist_w->DBGrid1->rowCount();
    }, 10);
    std::printf("one month's query list (%d lines) opened as the voucher query shows it, median: %.1f ms\n", rows, month);
    return 0;
}
