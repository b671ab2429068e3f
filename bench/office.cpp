// Office records: 100,000 contracts and 1,000,000 receipt and payment rows over ten years,
// 100,000 reminders. Times the contract list's date-range and name searches, one year's
// settlement against the bare grouped select, and the reminder timer's count.
// Run by hand: ./build/bench_office [contracts] [money rows]
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSqlQuery>
#include <cstdio>
#include <random>

#include "db/database.h"
#include "office/hetonggl.h"
#include "office/hetonggl_sfkuan.h"
#include "office/shiwutixinggl.h"
#include "support/fixture.h"
#include "ui/datagrid.h"

namespace {

// Every generated date falls in the ten years from kFirst, that is, days 0 to kDays - 1.
const QDate kFirst(2016, 1, 1);
const int kDays = 3653;  // ten years

void exec(QSqlQuery& q)
{
    if (!q.exec())
        qFatal("insert failed");
}

void generate(int contracts, int moneyRows, int reminders)
{
    // A fixed seed makes every run generate the same data, so timings from different runs compare
    // like with like.
    std::mt19937 rng(20061212);
    // Both bounds are inclusive. A fresh distribution is built per call, which is valid because it
    // carries no state that matters here.
    auto uniform = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    db::Transaction t;
    QSqlQuery q(db::connection());
    q.prepare(QStringLiteral("insert into hetongku(htbianma,htname,yifang,httype,htjine,qddate,jhgq,qsdate,zzdate,dotype,"
                             "qcren,qzren,htmemo) values(?,?,?,?,?,?,?,?,?,?,?,?,?)"));
    // Each contract's amount is kept, so the money rows written later carry their contract's total
    // as htze.
    QVector<double> totals(contracts);
    for (int i = 0; i < contracts; ++i) {
        // Signing dates rise evenly with i. The product is taken in 64 bits because it can pass
        // the int range, for example 999,999 × 3653 ≈ 3.65e9. With 100,000 contracts, i = 50,000
        // lands on day 1,826.
        const QDate signedOn = kFirst.addDays(qint64(i) * kDays / contracts);
        totals[i] = uniform(1000, 2000000);
        // The code is zero-padded to six digits, for example HT000042. The money rows rebuild the
        // same text, so they match their contract.
        q.addBindValue(QStringLiteral("HT%1").arg(i, 6, 10, QLatin1Char('0')));
        // mid(2 * (i % 4), 2) takes the next two-character word of the string in turn.
        q.addBindValue(QStringLiteral("%1工程合同%2号").arg(QStringLiteral("大厦办公仓库厂房").mid(2 * (i % 4), 2)).arg(i));
        // i % 3001 spreads the contracts over 3,001 distinct second parties.
        q.addBindValue(QStringLiteral("乙方单位%1").arg(i % 3001));
        q.addBindValue(QStringLiteral("工程"));
        q.addBindValue(totals[i]);
        q.addBindValue(signedOn.toString(QStringLiteral("yyyy-MM-dd")));
        q.addBindValue(uniform(10, 400));
        q.addBindValue(signedOn.toString(QStringLiteral("yyyy-MM-dd")));
        q.addBindValue(signedOn.addDays(90).toString(QStringLiteral("yyyy-MM-dd")));
        q.addBindValue(QStringLiteral("合同实施中"));
        q.addBindValue(QStringLiteral("起草人%1").arg(i % 17));
        q.addBindValue(QStringLiteral("签字人%1").arg(i % 13));
        q.addBindValue(QStringLiteral("备注"));
        exec(q);
    }
    q.prepare(QStringLiteral("insert into hetongsfkuanmxku(htbianma,htname,sfdate,jine,yifang,sftype,htze) values(?,?,?,?,?,?,?)"));
    for (int i = 0; i < moneyRows; ++i) {
        // Picks a random contract, so contracts must be at least 1; with 0 the range would be (0,
        // -1).
        const int c = uniform(0, contracts - 1);
        // Dates rise with the row index, in 64 bits for the same reason as above.
        const QDate on = kFirst.addDays(qint64(i) * kDays / moneyRows);
        q.addBindValue(QStringLiteral("HT%1").arg(c, 6, 10, QLatin1Char('0')));
        q.addBindValue(QStringLiteral("工程合同%1号").arg(c));
        q.addBindValue(on.toString(QStringLiteral("yyyy-MM-dd")));
        // A whole number of cents divided by 100 gives amounts from 1.00 to 5000.00.
        q.addBindValue(uniform(100, 500000) / 100.0);
        q.addBindValue(QStringLiteral("乙方单位%1").arg(c % 3001));
        // Every third row (i % 3 == 0) is a payment; the other two are receipts.
        q.addBindValue(i % 3 == 0 ? QStringLiteral("付款") : QStringLiteral("收款"));
        q.addBindValue(totals[c]);
        exec(q);
    }
    q.prepare(QStringLiteral("insert into shiwutixingku(gonghao,xingming,txdate,state,zhaiyao) values(?,?,?,?,?)"));
    for (int i = 0; i < reminders; ++i) {
        // One reminder in ten goes to operator 999; the rest cycle through 100 to 149.
        q.addBindValue(i % 10 == 0 ? 999 : 100 + i % 50);
        q.addBindValue(QStringLiteral("操作员"));
        q.addBindValue(kFirst.addDays(i % kDays).toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 09:00:00"));
        // Every seventh reminder has an empty state; all the others are marked.
        q.addBindValue(i % 7 == 0 ? QStringLiteral("") : QStringLiteral("√"));
        q.addBindValue(QStringLiteral("提醒%1").arg(i));
        exec(q);
    }
    t.commit();
}

template <class F>
double best(F f, int runs = 5)
{
    // Keeps the fastest of the runs, unlike the worst-case helper in the ledger bench. With zero
    // runs it returns 1e9.
    double best = 1e9;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        best = qMin(best, t.nsecsElapsed() / 1e6);
    }
    return best;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    testing::Fixture fx;
    const int contracts = argc > 1 ? QByteArray(argv[1]).toInt() : 100000;
    const int moneyRows = argc > 2 ? QByteArray(argv[2]).toInt() : 1000000;
    QElapsedTimer made;
    made.start();
    generate(contracts, moneyRows, 100000);
    std::printf("generated %d contracts, %d receipt and payment rows, 100000 reminders in %.1f s\n", contracts, moneyRows,
                made.elapsed() / 1000.0);

    auto* list = hetonggl_w;
    // FormShow comes before the dates are set, so the searches below run with the form's other
    // fields as it leaves them.
    list->FormShow();
    list->DateTimePicker1->setDate(QDate(2020, 1, 1));
    list->DateTimePicker2->setDate(QDate(2020, 12, 31));
    const double range = best([&] { list->find(); });
    std::printf("contract list, one year by signing date: %.1f ms (%d rows)\n", range, list->DBGrid1->rowCount());
    // Switches to a name search and widens the dates to cover all ten years, so the name alone
    // narrows the rows.
    list->ComboBox5->setCurrentText(QStringLiteral("合同名称"));
    list->DateTimePicker1->setDate(QDate(2016, 1, 1));
    list->DateTimePicker2->setDate(QDate(2025, 12, 31));
    list->Edit3->setText(QStringLiteral("合同1234"));
    const double name = best([&] { list->find(); });
    std::printf("contract list, name over ten years: %.1f ms (%d rows)\n", name, list->DBGrid1->rowCount());

    auto* screen = hetonggl_sfkuan_w;
    screen->ComboBox2->setCurrentText(QStringLiteral("日期范围"));
    screen->DateTimePicker5->setDate(QDate(2020, 1, 1));
    screen->DateTimePicker6->setDate(QDate(2020, 12, 31));
    const double settled = best([&] { screen->settlement(); });
    const int settledRows = screen->DBGrid3->rowCount();
    int bareRows = 0;
    // The same grouping run with no screen around it. Rows are stepped through and counted, so its
    // row count can be set beside the grid's and its time used as the ratio's divisor.
    const double bare = best([&] {
        QSqlQuery q(db::connection());
        q.prepare(QStringLiteral("select htbianma,max(htname),max(yifang),max(sftype),sum(jine),max(htze) from hetongsfkuanmxku "
                                 "where sfdate>=? and sfdate<=? group by htbianma"));
        // The dates are bound in yyyy-MM-dd form, the same text form used when the rows were
        // written.
        q.addBindValue(QStringLiteral("2020-01-01"));
        q.addBindValue(QStringLiteral("2020-12-31"));
        q.exec();
        bareRows = 0;
        while (q.next())
            ++bareRows;
    });
    std::printf("settlement of one year: %.1f ms (%d rows); bare grouped select: %.1f ms (%d rows); ratio %.2f\n", settled,
                settledRows, bare, bareRows, settled / bare);

    // Twenty runs because one count takes little time. The printed unhandled figure comes from one
    // further call.
    const double count = best([] { reminders::unhandledCount(); }, 20);
    std::printf("reminder timer count over 100000 reminders: %.3f ms (%lld unhandled)\n", count,
                static_cast<long long>(reminders::unhandledCount()));
    return 0;
}
