// Cheques and acceptance bills: saving a book of 1,000 cheques; with 100,000 cheques and 20,000
// bill rows over ten years, a register search of one year, the amount held on every bill and a
// one-year bill ledger.
// Run by hand: ./build/bench_bills
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <cstdio>

#include "cashbank/bills.h"
#include "cashbank/cheques.h"
#include "cashbank/zhipiaozhangbu.h"
#include "db/database.h"
#include "generator.h"
#include "support/fixture.h"
#include "ui/datagrid.h"

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    testing::Fixture fx;
    bench::Generator g;
    g.masterData();
    // 100 books of 1,000 cheques each give the 100,000 cheques. The bills call adds the 20,000
    // bill rows.
    g.chequeBooks(100);
    g.bills(20000);
    std::printf("cheques: %lld, bill rows: %lld, journal rows: %lld\n",
                static_cast<long long>(db::scalar(QStringLiteral("select count(*) from zhipiaozkmxku")).toLongLong()),
                static_cast<long long>(db::scalar(QStringLiteral("select count(*) from chengduimingxizhangku")).toLongLong()),
                static_cast<long long>(db::scalar(QStringLiteral("select count(*) from jxcchunaliushuizhangku")).toLongLong()));

    // book is raised inside each timed save. Run n stores the range Yn-0001 to Yn-1000, so the
    // third run stores Y3-0001 to Y3-1000, and no run reuses an earlier run's numbers.
    int book = 0;
    const double save = bench::median([&] {
        cheques::Purchase p;
        p.bianma = 1002001;
        p.kaihuhang = QStringLiteral("工行");
        p.zhanghao = QStringLiteral("6222");
        p.gmdate = QDate(2025, 6, 1);
        p.qshao = QStringLiteral("Y%1-0001").arg(++book);
        p.zzhao = QStringLiteral("Y%1-1000").arg(book);
        cheques::addPurchase(p, QStringLiteral("张三"));
    });
    std::printf("a book of 1,000 cheques saved: %.1f ms (limit 100 ms)\n", save);

    // The register's filters are set once, before timing, so every find repeats the same search:
    // 支票状态 equal to 未使用, from 1 January to 31 December 2025.
    auto* r = zhipiaozhangbu_w;
    r->ComboBox1->setEditText(QStringLiteral("支票状态"));
    r->ComboBox2->setEditText(QStringLiteral("未使用"));
    r->DateTimePicker1->setDate(QDate(2025, 1, 1));
    r->DateTimePicker2->setDate(QDate(2025, 12, 31));
    const double search = bench::median([&] { r->find(); });
    // The row count shown is the grid as the last find left it.
    std::printf("register search of 2025 by state: %.1f ms (%d cheques; limit 200 ms)\n", search, r->DBGrid1->rowCount());

    // After the rebuild, the number of rows in chengduishengyuku is printed as the count of bills.
    const double held = bench::median([&] { bills::rebuildHeld(); });
    std::printf("amount held on every bill: %.1f ms (%lld bills; limit 200 ms)\n", held,
                static_cast<long long>(db::scalar(QStringLiteral("select count(*) from chengduishengyuku")).toLongLong()));
    QString table;
    // buildLedger returns the name of the table it filled. table keeps that name from the last run
    // so its lines can be counted.
    const double ledger = bench::median([&] { table = bills::buildLedger(QDate(2025, 1, 1), QDate(2025, 12, 31)); });
    std::printf("bill ledger of 2025: %.1f ms (%lld lines; limit 200 ms)\n", ledger,
                static_cast<long long>(db::scalar(QStringLiteral("select count(*) from %1").arg(table)).toLongLong()));
    // The exit code is 1 if the cheque save takes over 100 ms, or if the search, the held amounts
    // or the ledger takes over 200 ms.
    return save > 100 || search > 200 || held > 200 || ledger > 200 ? 1 : 0;
}
