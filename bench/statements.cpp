// The financial statements for one month over ten years of vouchers: trial balance, account
// balances, balance sheet, profit and loss and the monthly profit table, each beside the bare
// SQLite GROUP BY that gives the same sums, stepped raw on the same connection (fastest of five,
// in turns). Run by hand: ./build/bench_statements [lines]
// The voucher set is kept in the temporary folder for the next run.
#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QElapsedTimer>
#include <cstdio>

#include "base/globals.h"
#include "db/database.h"
#include "generator.h"
#include "ledger/accountsets.h"
#include "ledger/pingzhenDateset.h"
#include "statements/commands.h"
#include "statements/cw_kmyeb.h"
#include "statements/cw_ssphb.h"
#include "statements/cw_syb.h"
#include "statements/cw_zcfzb.h"
#include "support/fixture.h"

namespace {

// The statement on screen and its bare GROUP BY statements stepped raw on the same connection,
// in turns, run by run: the fastest of five of each.
void report(const char* what, const std::function<void()>& screen, const QString& bareScript)
{
    QStringList bare = bareScript.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    bare.removeIf([](const QString& s) { return s.trimmed().isEmpty(); });
    const auto [ms, plain] = bench::sideBySide(screen, [&] {
        for (const QString& sql : bare)
            bench::stepRaw(sql);
    });
    // A statement of a millisecond or two: what it costs over the bare one is the screen's fixed
    // cost (its result tables, the walk, the names), said so.
    const double ratio = plain > 0 ? ms / plain : 0.0;
    const bool fixed = ratio > 1.5 && ms - plain < 5;
    std::printf("%-36s %8.1f ms   bare GROUP BY %8.1f ms   ratio %.2f%s\n", what, ms, plain, ratio,
                fixed ? "   (over it by a fixed cost of a few ms alone)" : "");
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    testing::Fixture fx;
    const int lines = argc > 1 ? QByteArray(argv[1]).toInt() : 200000;
    const QString kept = QDir::temp().filePath(QStringLiteral("jxc-statements-%1.mdb").arg(lines));

    if (bench::openKept(kept)) {
        ledger::chooseSet(1);
    } else {
        QElapsedTimer t;
        t.start();
        bench::Generator g;
        g.ledgerSet(1, 60);  // 300 accounts
        const int stored = g.vouchers(lines);
        db::exec(QStringLiteral("vacuum into ?"), {kept});
        std::printf("%d voucher lines over %d years stored in %.1f s, kept in %s\n", stored, g.options().years,
                    t.nsecsElapsed() / 1e9, qPrintable(kept));
    }
    const int accounts = db::scalar(QStringLiteral("select count(*) from ") + tab_kemuku).toInt();
    const int stored = db::scalar(QStringLiteral("select count(*) from ") + tab_pingzhenku).toInt();
    std::printf("%d accounts, %d voucher lines; %s\n", accounts, stored, qPrintable(bench::loadAverage()));

    // What any run that stores its result pays at least: one committed transaction of one row.
    const double floor = bench::median([] {
        db::Transaction w(db::Transaction::Mode::Immediate);
        db::exec(QStringLiteral("insert into cwbb_zcfzb(kemudm) values('x')"));
        db::exec(QStringLiteral("delete from cwbb_zcfzb where kemudm='x'"));
        w.commit();
    });
    std::printf("one committed write (journal and sync of the database): %.1f ms\n", floor);

    // June of the last year.
    pingzhenDateset_w->DateTimePicker1->setDate(QDate(2025, 6, 1));
    const QString v = tab_pingzhenku, o = tab_gocomeqichuku;
    const QString s = QStringLiteral("'2025-06-01'"), e = QStringLiteral("'2025-06-30'");

    report("trial balance (科目试算平衡表)", [] { cw_ssphb_w->ssphb(); },
           (QStringLiteral("select kemudm, sum(jiefang), sum(daifang) from %1 where pzdate>=%2 and "
                                               "pzdate<=%3 group by kemudm;")
                                    .arg(v, s, e)));

    const QString balances = QStringLiteral(
        "select kemudm, sum(jq), sum(dq), sum(jb), sum(db) from (select kemudm, jiefang as jq, daifang as dq, 0 as jb, 0 as db "
        "from %1 union all select kemudm, sum(case when pzdate<%3 then jiefang end), sum(case when pzdate<%3 then daifang end), "
        "sum(case when pzdate>=%3 then jiefang end), sum(case when pzdate>=%3 then daifang end) from %2 where pzdate<=%4 "
        "group by kemudm) group by kemudm;");
    report("account balances (科目余额表)", [] { cw_kmyeb_w->cw_kmyeb(); },
           (balances.arg(o, v, s, e)));
    report("balance sheet (资产负债表)", [] { cw_zcfzb_w->cw_zcfzb(); },
           (balances.arg(o, v, QStringLiteral("'2025-01-01'"), e)));

    QString profit = QStringLiteral("select kemudm");
    for (const auto& [from, to] : {std::pair{"2025-06-01", "2025-06-30"}, {"2024-06-01", "2024-06-30"},
                                   {"2025-01-01", "2025-06-30"}, {"2024-01-01", "2024-06-30"}})
        profit += QStringLiteral(", sum(case when pzdate>='%1' and pzdate<='%2' then jiefang end), "
                                 "sum(case when pzdate>='%1' and pzdate<='%2' then daifang end)")
                      .arg(QLatin1String(from), QLatin1String(to));
    profit += QStringLiteral(" from %1 where pzdate>='2024-01-01' and pzdate<='2025-06-30' group by kemudm;").arg(v);
    report("profit and loss (损益表)", [] { cw_syb_w->cw_syb(); }, profit);

    report("monthly profit (月利润表)", [] { statements::menu::lirunbiao(); },
           (
               QStringLiteral("select kemudm, sum(case when pzdate>=%2 then jiefang end), sum(case when pzdate>=%2 then daifang end), "
                              "sum(jiefang), sum(daifang) from %1 where pzdate>='2025-06-01' and pzdate<=%3 group by kemudm;\n"
                              "select kemudm, sum(jiefang), sum(daifang) from %4 group by kemudm;")
                   .arg(v, s, e, o)));
    std::printf("%s\n", qPrintable(bench::loadAverage()));
    return 0;
}
