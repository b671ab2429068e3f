// The financial statements for one month over ten years of vouchers, each beside a plain
// statement stepped raw on the same connection (fastest of five, in turns). The trial balance is
// timed as the user waits for it, its result tables written and its rows opened for the report,
// against the one statement that gives the same rows (the moved accounts with their names, the
// first-level, class and grand totals, in report order), and its rows are checked equal line by
// line; over 1.5 times that, the line says OVER. The others stand beside the bare GROUP BY that
// gives their sums; the account balances and the balance sheet have their figures per account
// checked against those sums, the profit statements (items summed over the chart) are not.
// Exits 1 on a difference or an OVER. Run by hand: ./build/bench_statements [lines]
// The voucher set is kept in the temporary folder for the next run.
#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QElapsedTimer>
#include <cstdio>
#include <sqlite3.h>

#include "base/globals.h"
#include "db/database.h"
#include "db/rows.h"
#include "generator.h"
#include "ledger/accountsets.h"
#include "ledger/chart.h"
#include "ledger/pingzhenDateset.h"
#include "statements/bb_ssphb.h"
#include "statements/commands.h"
#include "statements/cw_kmyeb.h"
#include "statements/cw_ssphb.h"
#include "statements/cw_syb.h"
#include "statements/cw_zcfzb.h"
#include "statements/results.h"
#include "statements/walk.h"
#include "support/fixture.h"

namespace {

// The statement on screen and its bare GROUP BY statements stepped raw on the same connection,
// in turns, run by run: the fastest of five of each. `check`, when given, counts the rows where
// the screen's result and the bare sums disagree; the line says whether they were checked
// equal. False when they differ.
bool line(const char* what, const std::function<void()>& screen, const QString& bareScript, const QString& check = {})
{
    QStringList bare = bareScript.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    bare.removeIf([](const QString& s) { return s.trimmed().isEmpty(); });
    const auto [ms, plain] = bench::sideBySide(screen, [&] {
        for (const QString& sql : bare)
            bench::stepRaw(sql);
    });
    const qint64 differ = check.isEmpty() ? 0 : db::scalar(check).toLongLong();
    // A statement of a millisecond or two: what it costs over the bare one is the screen's fixed
    // cost (its result tables, the walk, the names), said so.
    const double ratio = plain > 0 ? ms / plain : 0.0;
    const bool fixed = ratio > 1.5 && ms - plain < 5;
    std::printf("%-36s %8.1f ms   bare GROUP BY %8.1f ms   ratio %.2f   %s%s\n", what, ms, plain, ratio,
                check.isEmpty() ? "sums not compared" : differ ? qPrintable(QStringLiteral("%1 accounts DIFFER").arg(differ)) : "checked equal",
                fixed ? "   (over it by a fixed cost of a few ms alone)" : "");
    return differ == 0;
}

// How many accounts of a per-account result table disagree with the bare balances statement
// (kemudm, debits and credits before the range, in it): each of its columns (of r) against an
// expression of those.
QString balancesCheck(const QString& bare, const QString& table, const QList<std::pair<QString, QString>>& columns)
{
    QStringList wrong;
    for (const auto& [column, expected] : columns)
        wrong << QStringLiteral("abs((%1)-(%2))>=0.005").arg(column, expected);
    return QStringLiteral("with s(k,jq,dq,jb,db) as (%1), b(k,jq,dq,jb,db) as (select k, coalesce(jq,0), coalesce(dq,0), "
                          "coalesce(jb,0), coalesce(db,0) from s) select (select count(*) from %2 r left join b on b.k=r.kemudm where b.k is null or %3) + "
                          "(select count(*) from b where (jb<>0 or db<>0) and k not in (select kemudm from %2))")
        .arg(bare, table, wrong.join(QStringLiteral(" or ")));
}

// The rows of the trial balance in report order, in one statement: per account with lines in
// the days from ?1 to ?2 its name and sums and its class (the chart's, else that of its longest
// chart prefix, else that of its first digit); a row per account but for receivables and
// payables (1131, 2121), whose party accounts show as their group; a subtotal per first-level
// code (four characters) that has accounts below it; one per class; the grand total, where any
// account moved (a period without lines has no rows at all).
QString plainTrialBalance(const QString& lines)
{
    const QStringList& c = ledger::accountClasses();
    QString byDigit = QStringLiteral("case substr(k,1,1)");
    QString rank = QStringLiteral("case cls");
    for (int i = 0; i < c.size(); ++i) {
        byDigit += QStringLiteral(" when '%1' then '%2'").arg(i + 1).arg(c[i]);
        rank += QStringLiteral(" when '%1' then %2").arg(c[i]).arg(i + 1);
    }
    byDigit += QStringLiteral(" else '' end");
    rank += QStringLiteral(" when '%1' then %2 end").arg(statements::kTotal).arg(statements::kTotalRank);
    QStringList prefixes;
    for (int n = 6; n >= 1; --n)
        prefixes << QStringLiteral("substr(k,1,%1)").arg(n);
    return QStringLiteral(
               "with m(k, d, c) as (select kemudm, sum(jiefang), sum(daifang) from %1 where pzdate>=?1 and pzdate<=?2 group by kemudm), "
               "a(k, n, d, c, cls) as materialized (select k, t.name, d, c, coalesce(t.type, "
               "(select type from %2 where ID_T in (%3) and length(ID_T)<length(k) order by length(ID_T) desc limit 1), %4) "
               "from m left join %2 t on t.ID_T=m.k), "
               "r(k, n, d, c, cls, lvl) as (select k, n, d, c, cls, 0 from a where substr(k,1,4) not in ('1131','2121') "
               "union all select substr(k,1,4), (select name from %2 where ID_T=substr(k,1,4)), sum(d), sum(c), cls, 1 from a "
               "group by substr(k,1,4) having max(length(k))>4 "
               "union all select cls, null, sum(d), sum(c), cls, 2 from a group by cls "
               "union all select '%5', null, sum(d), sum(c), '%5', 3 from a having count(*)>0) "
               "select k, n, d, c from r order by %6, cls, lvl=2, substr(k,1,4), lvl, k")
        .arg(db::checkIdentifier(lines), db::checkIdentifier(tab_kemuku), prefixes.join(QLatin1Char(',')), byDigit,
             statements::kTotal, rank);
}

// A row as "code|name|debit|credit", the amounts at two decimals.
QString lineOf(const QString& code, const QString& name, double debit, double credit)
{
    return QStringLiteral("%1|%2|%3|%4").arg(code, name.trimmed(), QString::number(debit, 'f', 2), QString::number(credit, 'f', 2));
}

// The trial balance of the days from..to on screen and its plain statement, side by side, and
// their rows compared in order. False when they differ or the screen is over 1.5 times the plain.
bool trialBalance(const QString& lines, const QString& from, const QString& to)
{
    const QString table = statements::operatorTable(QStringLiteral("cwbb_ssphb"));
    const QString plain = plainTrialBalance(lines);
    const db::Params days{from, to};
    const auto [ms, raw] = bench::sideBySide(
        [&] {
            cw_ssphb_w->ssphb();
            bb_ssphb_w->openTable(table);
        },
        [&] { bench::stepRaw(plain, days); }, 20);

    QStringList mine, theirs;
    const db::ResultSet& shown = bb_ssphb_w->ADOQuery1;
    for (int r = 0; r < shown.recordCount(); ++r)
        mine << lineOf(shown.value(r, "kemudm").toString(), shown.value(r, "kemumc").toString(), shown.value(r, "jiefang").toDouble(),
                       shown.value(r, "daifang").toDouble());
    db::Stepper st(plain, days);
    while (st.next())
        theirs << lineOf(st.text(0), st.text(1), sqlite3_column_double(st.statement(), 2), sqlite3_column_double(st.statement(), 3));
    const bool same = mine == theirs;
    const double ratio = raw > 0 ? ms / raw : 0.0;
    const bool over = ratio > 1.5;
    std::printf("%-36s %8.1f ms   plain statement %6.1f ms   ratio %.2f   %d rows %s%s\n", "trial balance (科目试算平衡表)", ms,
                raw, ratio, int(mine.size()), same ? "checked equal in order" : "DIFFER", over ? "  OVER" : "");
    if (!same)
        std::printf("  %s\n", qPrintable(bench::linesDiffer(mine, theirs)));
    return same && !over;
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
    bool failed = false;
    const QString s = QStringLiteral("'2025-06-01'"), e = QStringLiteral("'2025-06-30'");

    failed = !trialBalance(v, QStringLiteral("2025-06-01"), QStringLiteral("2025-06-30")) || failed;

    const QString balances = QStringLiteral(
        "select kemudm, sum(jq), sum(dq), sum(jb), sum(db) from (select kemudm, jiefang as jq, daifang as dq, 0 as jb, 0 as db "
        "from %1 union all select kemudm, sum(case when pzdate<%3 then jiefang end), sum(case when pzdate<%3 then daifang end), "
        "sum(case when pzdate>=%3 then jiefang end), sum(case when pzdate>=%3 then daifang end) from %2 where pzdate<=%4 "
        "group by kemudm) group by kemudm;");
    // The balance table's opening and closing are signed by the account's class: compared as
    // they stand, without the sign.
    const QString monthBalances = balances.arg(o, v, s, e);
    failed = !line("account balances (科目余额表)", [] { cw_kmyeb_w->cw_kmyeb(); }, monthBalances,
                   balancesCheck(monthBalances.chopped(1), QStringLiteral("cwbb_kmyeb0"),
                                 {{"r.jiefang", "jb"}, {"r.daifang", "db"}, {"abs(r.qichu)", "abs(jq-dq)"}, {"abs(r.qimo)", "abs(jq+jb-dq-db)"}})) ||
             failed;
    const QString yearBalances = balances.arg(o, v, QStringLiteral("'2025-01-01'"), e);
    failed = !line("balance sheet (资产负债表)", [] { cw_zcfzb_w->cw_zcfzb(); }, yearBalances,
                   balancesCheck(yearBalances.chopped(1), QStringLiteral("cwbb_zcfzb0"),
                                 {{"r.jiefang_ncs", "jq"}, {"r.daifang_ncs", "dq"}, {"r.jiefang_qms", "jq+jb"}, {"r.daifang_qms", "dq+db"}})) ||
             failed;

    QString profit = QStringLiteral("select kemudm");
    for (const auto& [from, to] : {std::pair{"2025-06-01", "2025-06-30"}, {"2024-06-01", "2024-06-30"},
                                   {"2025-01-01", "2025-06-30"}, {"2024-01-01", "2024-06-30"}})
        profit += QStringLiteral(", sum(case when pzdate>='%1' and pzdate<='%2' then jiefang end), "
                                 "sum(case when pzdate>='%1' and pzdate<='%2' then daifang end)")
                      .arg(QLatin1String(from), QLatin1String(to));
    profit += QStringLiteral(" from %1 where pzdate>='2024-01-01' and pzdate<='2025-06-30' group by kemudm;").arg(v);
    line("profit and loss (损益表)", [] { cw_syb_w->cw_syb(); }, profit);

    line("monthly profit (月利润表)", [] { statements::menu::lirunbiao(); },
           (
               QStringLiteral("select kemudm, sum(case when pzdate>=%2 then jiefang end), sum(case when pzdate>=%2 then daifang end), "
                              "sum(jiefang), sum(daifang) from %1 where pzdate>='2025-06-01' and pzdate<=%3 group by kemudm;\n"
                              "select kemudm, sum(jiefang), sum(daifang) from %4 group by kemudm;")
                   .arg(v, s, e, o)));
    std::printf("%s\n", qPrintable(bench::loadAverage()));
    return failed ? 1 : 0;
}
