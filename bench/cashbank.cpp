// Cash and bank: ten years of about 1,000,000 journal rows (receipts, payments and the pairs of
// deposits, withdrawals and transfers) on ten accounts, with 100,000 purchase payments and
// 100,000 sales receipts. Times the balances as of the last day against the bare grouped
// UNION ALL, and one account's running balance over a year (about 10,000 movements).
// Run by hand: ./build/bench_cashbank [journal rows]
#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <cstdio>
#include <random>

#include "base/globals.h"
#include "cashbank/balances.h"
#include "cashbank/journal.h"
#include "generator.h"
#include "db/database.h"
#include "support/fixture.h"

namespace {

const QDate kFirst(2016, 1, 1);
const QDate kLast(2025, 12, 31);

struct Account {
    qint64 code;
    QString name, number;
};

void exec(QSqlQuery& q)
{
    if (!q.exec())
        qFatal("insert failed");
}

// Journal rows through the journal's own save code; payments and receipts as rows.
void generate(int journalRows, const QVector<Account>& accounts)
{
    std::mt19937 rng(20061212);
    auto uniform = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const qint64 days = kFirst.daysTo(kLast) + 1;
    db::Transaction t;
    for (const Account& a : accounts)
        db::exec(QStringLiteral("insert into jxczhanghuku(bianma,kaihuhang,zhanghao,fangxiang,jine,jiefang,daifang,jzdate) "
                                "values(?,?,?,'借',100000,100000,0,'2015-12-31')"),
                 {a.code, a.name, a.number});
    int written = 0;
    int pairs = 0;
    while (written < journalRows) {
        const QDate day = kFirst.addDays(qint64(written) * days / journalRows);
        const Account& a = accounts[uniform(0, accounts.size() - 1)];
        journal::Row r;
        r.fsdate = day;
        r.kemudm = QString::number(a.code);
        r.name = a.name;
        r.zhanghao = a.number;
        r.amount = uniform(1, 5000000) / 100.0;
        r.zhaiyao = QStringLiteral("摘要%1").arg(written % 97);
        r.jbren = QStringLiteral("出纳");
        if (uniform(0, 9) < 6) {
            r.moneyIn = uniform(0, 1) == 0;
            r.state = r.moneyIn ? journal::kReceipt : journal::kPayment;
            r.jsfs = QStringLiteral("电汇");
            r.dw_bianma = 0;
            r.srfytype = QStringLiteral("类型%1").arg(uniform(0, 19));
            journal::add(r);
            written += 1;
        } else {
            const Account& b = accounts[uniform(0, accounts.size() - 1)];
            journal::Row other = r;
            other.kemudm = QString::number(b.code);
            other.name = b.name;
            other.zhanghao = b.number;
            r.state = other.state = journal::kTransfer;
            journal::writePair(QStringLiteral("ZZ%1").arg(++pairs, 8, 10, QLatin1Char('0')), {r, other});
            written += 2;
        }
    }
    QSqlQuery pay(db::connection());
    pay.prepare(QStringLiteral("insert into fukuanmingxiku(fkdate,fkjine,fkzhu,fkzhao,zh_bianma,gys_bianma,gys_name) values(?,?,?,?,?,1,'供应商')"));
    QSqlQuery get(db::connection());
    get.prepare(QStringLiteral("insert into shoukuanmingxiku(skdate,skjine,skzhu,skzhao,zh_bianma,kh_bianma,kh_name) values(?,?,?,?,?,1,'客户')"));
    for (int i = 0; i < 100000; ++i) {
        const QString day = kFirst.addDays(qint64(i) * days / 100000).toString(QStringLiteral("yyyy-MM-dd"));
        for (QSqlQuery* q : {&pay, &get}) {
            const Account& a = accounts[uniform(0, accounts.size() - 1)];
            q->addBindValue(day);
            q->addBindValue(uniform(1, 1000000) / 100.0);
            q->addBindValue(a.name);
            q->addBindValue(a.number);
            q->addBindValue(a.code);
            exec(*q);
        }
    }
    t.commit();
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    testing::Fixture fx;
    const int rows = argc > 1 ? QByteArray(argv[1]).toInt() : 1000000;
    QVector<Account> accounts{{1001001, QStringLiteral("现金"), QStringLiteral("现金")}};
    for (int i = 1; i <= 9; ++i)
        accounts.append({1002000 + i, QStringLiteral("银行%1").arg(i), QStringLiteral("6222%1").arg(i)});
    QElapsedTimer made;
    made.start();
    generate(rows, accounts);
    std::printf("generated %d journal rows, 100000 payments, 100000 receipts in %.1f s\n", rows, made.elapsed() / 1000.0);

    const cashbank::BalanceTables tables = cashbank::tradeTables();
    cashbank::BalanceTotals totals;
    const double find = bench::median([&] { totals = cashbank::Find(kLast, tables); });
    int bareRows = 0;
    const double bare = bench::median([&] {
        QSqlQuery q(db::connection());
        q.prepare(QStringLiteral(
            "select kemudm, sum(jiefang), sum(daifang) from ("
            "select cast(bianma as text) as kemudm, jiefang, daifang from jxczhanghuku"
            " union all select kemudm, jiefang, daifang from jxcchunaliushuizhangku where fsdate<=?"
            " union all select cast(zh_bianma as text), 0, fkjine from fukuanmingxiku where fkdate<=?"
            " union all select cast(zh_bianma as text), skjine, 0 from shoukuanmingxiku where skdate<=?) group by kemudm"));
        for (int i = 0; i < 3; ++i)
            q.addBindValue(kLast.toString(QStringLiteral("yyyy-MM-dd")));
        q.exec();
        bareRows = 0;
        while (q.next())
            ++bareRows;
    });
    std::printf("balances as of %s: %.1f ms (%d accounts); bare UNION ALL + GROUP BY: %.1f ms (%d rows); ratio %.2f "
                "(limits 1000 ms, 1.5)\n",
                qPrintable(kLast.toString(QStringLiteral("yyyy-MM-dd"))), find, totals.rows, bare, bareRows, find / bare);

    const cashbank::RunningTables running = cashbank::tradeRunningTables();
    const double year = bench::median([&] { cashbank::buildRunningBalance(QStringLiteral("1002001"), QDate(2025, 1, 1), kLast, running); });
    const qint64 movements = db::scalar(QStringLiteral("select count(*) from %1 where fsdate is not null").arg(running.target)).toLongLong();
    std::printf("running balance of one account over 2025: %.1f ms (%lld movements; limit 300 ms)\n", year,
                static_cast<long long>(movements));
    const bool over = find > 1000 || find > 1.5 * bare || year > 300;
    return over ? 1 : 0;
}
