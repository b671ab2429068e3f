#include <QtTest>

#include "support/testmain.h"

#include <QDateEdit>

#include "base/globals.h"
#include "base/settings.h"
#include "cashbank/balances.h"
#include "cashbank/cashierreports.h"
#include "cashbank/jxcyhzhyueshow.h"
#include "cashbank/jxczhanghugl.h"
#include "db/database.h"
#include "support/fixture.h"
#include "ui/datagrid.h"

using namespace testing;

namespace {

QDate day(const char* text) { return QDate::fromString(QString::fromLatin1(text), "yyyy-MM-dd"); }

void account(qint64 code, const char* name, const char* side, double amount)
{
    const bool debit = QString::fromUtf8(side) == QStringLiteral("借");
    db::exec("insert into jxczhanghuku(bianma,kaihuhang,zhanghao,fangxiang,jine,jiefang,daifang,jzdate) "
             "values(?,?,?,?,?,?,?,'2005-01-01')",
             {code, QString::fromUtf8(name), QString::fromUtf8(name), QString::fromUtf8(side), amount, debit ? amount : 0.0,
              debit ? 0.0 : amount});
}

// A journal row: money in when in > 0, money out when out > 0; the other side NULL.
void move(const char* date, const char* code, double in, double out, const char* kind = "收款", const char* summary = "")
{
    db::exec("insert into jxcchunaliushuizhangku(fsdate,zhaiyao,kemudm,name,zhanghao,jiefang,daifang,state) "
             "values(?,?,?,?,?,?,?,?)",
             {QString::fromLatin1(date), QString::fromUtf8(summary), QString::fromLatin1(code), QStringLiteral("帐户"),
              QStringLiteral("帐号"), in > 0 ? QVariant(in) : QVariant(), out > 0 ? QVariant(out) : QVariant(),
              QString::fromUtf8(kind)});
}

// The accounts and movements of one March: cash, a bank account, a code no account has, a
// purchase payment and a sales receipt, and a movement after the day asked.
void march()
{
    account(1001001, "现金", "借", 1000);
    account(1002001, "工行", "贷", 300);
    move("2005-03-01", "1001001", 200, 0);
    move("2005-03-02", "1002001", 500, 0, "存款");
    move("2005-03-02", "1001001", 0, 500, "存款");
    move("2005-03-03", "1002001", 0, 100, "付款");
    move("2005-03-06", "1002009", 10, 0);
    move("2005-04-02", "1001001", 999, 0);
    db::exec("insert into fukuanmingxiku(fkdate,fkjine,fkzhu,fkzhao,zh_bianma) values('2005-03-04',250,'工行','工行',1002001)");
    db::exec("insert into shoukuanmingxiku(skdate,skjine,skzhu,skzhao,zh_bianma) values('2005-03-05',80,'现金','现金',1001001)");
}

QStringList resultRows(const QString& table = QStringLiteral("jxcyhzhyueshowku"))
{
    QStringList out;
    const db::ResultSet r = db::select(QStringLiteral("select kemudm, fangxiang, printf('%.2f', yue) from %1 order by kemudm").arg(table));
    for (const auto& row : r.rows())
        out << row.value(0).toString() + " " + row.value(1).toString() + " " + row.value(2).toString();
    return out;
}

// The rows of the running-balance table as "summary|debit|credit|side|balance", in ID order.
QStringList runningRows(const QString& table)
{
    QStringList out;
    const db::ResultSet r = db::select(QStringLiteral("select fsdate, zhaiyao, jiefang, daifang, fangxiang, yue from %1 order by ID").arg(table));
    for (const auto& row : r.rows()) {
        QStringList cells;
        for (int i = 0; i < 6; ++i)
            cells << (row.value(i).isNull() ? QString() : row.value(i).toString());
        out << cells.join('|');
    }
    return out;
}

}  // namespace

class TestBalances : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void balancesAsOfADay();
    void accountsUnderTheirCardsOfNow();
    void withoutTradeMoneyAndWithTotalRow();
    void runningBalanceByMonth();
    void runningBalanceOfAnAccountWithoutHistory();
    void runningBalanceEndsAtTheBalance();
    void amountsAtTheAmountSetting_data();
    void amountsAtTheAmountSetting();
    void accountTotalsAreExact_data();
    void accountTotalsAreExact();
    void balancesPastFifteenDigits();
};

void TestBalances::balancesAsOfADay()
{
    Fixture fx;
    march();
    jxcyhzhyueshow_w->DateTimePicker1->setDate(day("2005-03-31"));
    jxcyhzhyueshow_w->Find();
    QCOMPARE(resultRows(), (QStringList{"1001001 借 780.00", "1002001 贷 150.00", "1002009 借 10.00"}));
    auto* grid = jxcyhzhyueshow_w->DBGrid1;
    QCOMPARE(grid->footerText(1), QStringLiteral("记录数:3"));
    QCOMPARE(grid->footerText(3), QStringLiteral("借"));
    QCOMPARE(grid->footerText(4), QStringLiteral("640.00"));
    QCOMPARE(grid->value(0, 1).toString(), QStringLiteral("现金"));
    // What the year-end carries over: the totals whose difference is the signed balance.
    QCOMPARE(db::scalar("select jiefang - daifang from jxcyhzhyueshowku where kemudm='1002001'").toDouble(), -150.0);
    // The day moves the movements in and out; the openings count whatever their date.
    jxcyhzhyueshow_w->DateTimePicker1->setDate(day("2005-02-28"));
    jxcyhzhyueshow_w->Find();
    QCOMPARE(resultRows(), (QStringList{"1001001 借 1000.00", "1002001 贷 300.00"}));
    QCOMPARE(grid->footerText(4), QStringLiteral("700.00"));
}

// Each account is named as its card names it now, whatever its movements stored (the year-end
// writes these back onto the cards); a code no card holds keeps its movements' own.
void TestBalances::accountsUnderTheirCardsOfNow()
{
    Fixture fx;
    march();
    db::exec("update jxczhanghuku set kaihuhang='工商银行总行', zhanghao='6222-0001' where bianma=1002001");
    cashbank::Find(day("2005-03-31"), cashbank::tradeTables());
    QCOMPARE(statementRows("select kemudm||' '||kaihuhang||' '||zhanghao from jxcyhzhyueshowku order by kemudm"),
             (QStringList{"1001001 现金 现金", "1002001 工商银行总行 6222-0001", "1002009 帐户 帐号"}));
}

void TestBalances::withoutTradeMoneyAndWithTotalRow()
{
    Fixture fx;
    march();
    cashbank::BalanceTables t = cashbank::tradeTables();
    t.tradeMoney = false;
    t.totalRow = true;
    const cashbank::BalanceTotals totals = cashbank::Find(day("2005-03-31"), t);
    QCOMPARE(resultRows(), (QStringList{"1001001 借 700.00", "1002001 借 100.00", "1002009 借 10.00", "合计 借 810.00"}));
    QCOMPARE(totals.rows, 3);
    QCOMPARE(totals.side, QStringLiteral("借"));
    QCOMPARE(totals.units, std::optional<qint64>(81000));
}

void TestBalances::runningBalanceByMonth()
{
    Fixture fx;
    account(1002001, "工行", "借", 100);
    move("2005-02-10", "1002001", 0, 30);
    move("2005-03-20", "1002001", 80, 0, "收款", "三月收");
    move("2005-03-05", "1002001", 0, 150, "付款", " 三月付 ");
    move("2005-04-02", "1002001", 30, 0);
    move("2005-04-15", "1002001", 0, 10);
    move("2005-03-10", "10020012", 5, 0);  // another code that begins with this one
    move("2005-05-01", "1002001", 7, 0);   // after the last day
    cashbank::RunningTables t = cashbank::tradeRunningTables();
    cashbank::buildRunningBalance(QStringLiteral("1002001"), day("2005-03-01"), day("2005-04-30"), t);
    QCOMPARE(t.target, QStringLiteral("yhckliushuizhangku_") + current_gonghao);
    QCOMPARE(runningRows(t.target), (QStringList{
                                        "|期初|||借|70",
                                        "2005-03-05|三月付||150|贷|80",
                                        "2005-03-20|三月收|80||平|0",
                                        "|2005年03月小计:|80|150||",
                                        "|2005年03月累计:|80|150||",
                                        "|||||",
                                        "2005-04-02||30||借|30",
                                        "2005-04-15|||10|借|20",
                                        "|2005年04月小计:|30|10||",
                                        "|2005年04月累计:|110|160||",
                                    }));
    // A second build replaces the table.
    cashbank::buildRunningBalance(QStringLiteral("1002001"), day("2005-05-01"), day("2005-05-31"), t);
    QCOMPARE(runningRows(t.target).first(), QStringLiteral("|期初|||借|20"));
    QCOMPARE(runningRows(t.target).size(), 4);
}

void TestBalances::runningBalanceOfAnAccountWithoutHistory()
{
    Fixture fx;
    move("2005-03-05", "1002005", 0, 20);
    cashbank::RunningTables t = cashbank::tradeRunningTables();
    cashbank::buildRunningBalance(QStringLiteral("1002005"), day("2005-03-01"), day("2005-03-31"), t);
    const QStringList rows = runningRows(t.target);
    QCOMPARE(rows.first(), QStringLiteral("|期初||||0"));
    QCOMPARE(rows.at(1), QStringLiteral("2005-03-05|||20|贷|20"));
}

void TestBalances::runningBalanceEndsAtTheBalance()
{
    Fixture fx;
    account(1002001, "工行", "借", 100);
    move("2005-02-10", "1002001", 0, 30);
    move("2005-03-03", "1002001", 500, 0, "收款", "存入");
    auto payment = [](const char* date, double amount, qint64 account, const char* summary) {
        db::exec("insert into fukuanmingxiku(fkdate,fkjine,fkzhu,fkzhao,zh_bianma,fkzhaiyao) values(?,?,'工行','6222',?,?)",
                 {QString::fromLatin1(date), amount, account, QString::fromUtf8(summary)});
    };
    payment("2005-02-20", 40, 1002001, "二月付");  // before the first day: in the opening
    payment("2005-03-04", 250, 1002001, "付甲");
    payment("2005-03-04", 999, 1002002, "别的帐户");
    payment("2005-04-01", 7, 1002001, "四月付");    // after the last day
    db::exec("insert into shoukuanmingxiku(skdate,skjine,skzhu,skzhao,zh_bianma,skzhaiyao) "
             "values('2005-03-04',80,'工行','6222',1002001,'收乙')");
    cashbank::RunningTables t = cashbank::tradeRunningTables();
    cashbank::buildRunningBalance(QStringLiteral("1002001"), day("2005-03-01"), day("2005-03-31"), t);
    QCOMPARE(runningRows(t.target), (QStringList{
                                        "|期初|||借|30",
                                        "2005-03-03|存入|500||借|530",
                                        "2005-03-04|付甲||250|借|280",
                                        "2005-03-04|收乙|80||借|360",
                                        "|2005年03月小计:|580|250||",
                                        "|2005年03月累计:|580|250||",
                                    }));
    // The balance screen on the last day stands where the journal ends.
    cashbank::Find(day("2005-03-31"), cashbank::tradeTables());
    QCOMPARE(resultRows().filter(QStringLiteral("1002001")), QStringList{"1002001 借 360.00"});
}

void TestBalances::amountsAtTheAmountSetting_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<double>("amount");  // deposited three times
    QTest::addColumn<QString>("total");  // as the screens show it
    QTest::newRow("4 decimals, half a cent") << "0.0000" << 0.005 << "0.0150";
    QTest::newRow("3 decimals") << "0.000" << 1.001 << "3.003";
    QTest::newRow("8 decimals") << "0.00000000" << 0.00000001 << "0.00000003";
    QTest::newRow("8 decimals, 7 integer digits") << "0.00000000" << 1234567.12345678 << "3703701.37037034";
}

// Three deposits into a bank account from cash, stored at the amount setting: the balances,
// the running balance and the account summary sum and show them at that setting.
void TestBalances::amountsAtTheAmountSetting()
{
    QFETCH(QString, format);
    QFETCH(double, amount);
    QFETCH(QString, total);
    Fixture fx;
    settings::mutableCurrent().amountFormat = format;  // the next fixture sets it back
    for (const char* d : {"2005-03-01", "2005-03-02", "2005-03-03"}) {
        move(d, "1002001", amount, 0, "存款");
        move(d, "1001001", 0, amount, "存款");
    }

    jxcyhzhyueshow_w->DateTimePicker1->setDate(day("2005-03-31"));
    jxcyhzhyueshow_w->Find();
    auto* grid = jxcyhzhyueshow_w->DBGrid1;
    QCOMPARE(grid->cellText(0, 4), total);  // 1001001 贷
    QCOMPARE(grid->cellText(1, 4), total);  // 1002001 借
    QCOMPARE(grid->footerText(4), format);  // the two balance each other

    cashbank::RunningTables t = cashbank::tradeRunningTables();
    cashbank::buildRunningBalance(QStringLiteral("1002001"), day("2005-03-01"), day("2005-03-31"), t);
    QCOMPARE(db::scalar(QStringLiteral("select yue from %1 where fsdate='2005-03-03'").arg(t.target)).toDouble(), total.toDouble());
    QCOMPARE(db::scalar(QStringLiteral("select jiefang from %1 where zhaiyao like '%月累计:'").arg(t.target)).toDouble(),
             total.toDouble());

    bb_zhanghuhuizongbiao_w->DateTimePicker1->setDate(day("2005-03-01"));
    bb_zhanghuhuizongbiao_w->DateTimePicker2->setDate(day("2005-03-31"));
    bb_zhanghuhuizongbiao_w->find();
    QCOMPARE(bb_zhanghuhuizongbiao_w->DBGrid1->footerText(2), total);
    QCOMPARE(bb_zhanghuhuizongbiao_w->DBGrid1->footerText(3), total);
}

void TestBalances::accountTotalsAreExact_data()
{
    QTest::addColumn<int>("accounts");  // each holding 9999999.99999999 on its debit side
    QTest::addColumn<double>("credit");  // of one account more
    QTest::addColumn<QString>("total");  // as both screens show it; empty: refused
    QTest::newRow("three at seven integer digits") << 3 << 0.0 << "29999999.99999997";
    QTest::newRow("less a credit of one unit") << 3 << 0.00000001 << "29999999.99999996";
    // Past 64 bits of units: said once, the accounts listed all the same.
    QTest::newRow("past the limit") << 10000 << 0.0 << "";
}

// The account list's 余额合计 and 帐户余额's total at 8 decimals: every digit of the whole units.
void TestBalances::accountTotalsAreExact()
{
    QFETCH(int, accounts);
    QFETCH(double, credit);
    QFETCH(QString, total);
    Fixture fx;
    settings::mutableCurrent().amountFormat = QStringLiteral("0.00000000");  // the next fixture sets it back
    db::exec("with recursive n(i) as (select 0 union all select i+1 from n where i<?-1) "
             "insert into jxczhanghuku(bianma,kaihuhang,zhanghao,fangxiang,jine,jiefang,daifang,jzdate) "
             "select 1002001+i,'工行','6222'||i,'借',9999999.99999999,9999999.99999999,0,'2005-01-01' from n",
             {accounts});
    if (credit > 0)
        account(1001001, "现金", "贷", credit);
    const int listed = accounts + (credit > 0 ? 1 : 0);
    const QStringList said = total.isEmpty() ? QStringList{QStringLiteral("合计超出范围。")} : QStringList();

    jxczhanghugl_w->find();
    QCOMPARE(jxczhanghugl_w->DBGrid1->rowCount(), listed);
    QCOMPARE(jxczhanghugl_w->DBGrid1->footerText("fangxiang"), total.isEmpty() ? QString() : QStringLiteral("借"));
    QCOMPARE(jxczhanghugl_w->DBGrid1->footerText("jine"), total);
    QCOMPARE(fx.messages.texts(), said);

    fx.messages.clear();
    jxcyhzhyueshow_w->DateTimePicker1->setDate(day("2005-03-31"));
    jxcyhzhyueshow_w->Find();
    QCOMPARE(jxcyhzhyueshow_w->DBGrid1->rowCount(), listed);
    QCOMPARE(jxcyhzhyueshow_w->DBGrid1->footerText(3), total.isEmpty() ? QString() : QStringLiteral("借"));
    QCOMPARE(jxcyhzhyueshow_w->DBGrid1->footerText(4), total);
    QCOMPARE(fx.messages.texts(), said);
}

// Eleven deposits at the amount limit on one account and a cent on another: each account's
// totals, its balance and the total are every digit of the hand count, past what a REAL holds,
// on the screen and in the tables the year-end and the ledger read.
void TestBalances::balancesPastFifteenDigits()
{
    Fixture fx;
    account(1002001, "工行", "借", 0);
    account(1002002, "建行", "借", 0);
    for (int i = 0; i < 11; ++i)
        move("2026-03-02", "1002001", 9999999999999.99, 0, "存款");
    move("2026-03-02", "1002002", 0.01, 0, "存款");

    jxcyhzhyueshow_w->DateTimePicker1->setDate(day("2026-03-31"));
    jxcyhzhyueshow_w->Find();
    auto* grid = jxcyhzhyueshow_w->DBGrid1;
    QCOMPARE(grid->rowCount(), 2);
    QCOMPARE(grid->cellText(0, 4), QStringLiteral("109999999999999.89"));
    QCOMPARE(grid->cellText(1, 4), QStringLiteral("0.01"));
    QCOMPARE(grid->footerText(3), QStringLiteral("借"));
    QCOMPARE(grid->footerText(4), QStringLiteral("109999999999999.90"));
    QCOMPARE(fx.messages.texts(), QStringList());
    const db::ResultSet r = db::select("select jiefang, daifang, yue from jxcyhzhyueshowku where kemudm='1002001'");
    QCOMPARE(r.value(0, 0).toString(), QStringLiteral("109999999999999.89"));
    QCOMPARE(r.value(0, 1).toDouble(), 0.0);
    QCOMPARE(r.value(0, 2).toString(), QStringLiteral("109999999999999.89"));

    // With the total row, as the ledger's balances keep it.
    cashbank::BalanceTables t = cashbank::tradeTables();
    t.result = QStringLiteral("yhzhyueshowku");
    t.totalRow = true;
    const cashbank::BalanceTotals totals = cashbank::Find(day("2026-03-31"), t);
    QCOMPARE(totals.units, std::optional<qint64>(10999999999999990));
    QCOMPARE(db::scalar("select yue from yhzhyueshowku where kemudm='合计'").toString(), QStringLiteral("109999999999999.90"));
}

JXC_TEST_CLASS(TestBalances)
#include "tst_balances.moc"
