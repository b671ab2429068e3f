#include <QtTest>

#include "support/testmain.h"

#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>

#include "base/dispatch.h"
#include "base/picker.h"
#include "base/settings.h"
#include "cashbank/jxcgocomemingxibiao.h"
#include "cashbank/jxcgocomeqcdatagl.h"
#include "cashbank/jxcgocomeqcdatagl_lr.h"
#include "cashbank/jxcqcdateset.h"
#include "cashbank/receivables.h"
#include "db/database.h"
#include "excel/toExcel.h"
#include "masterdata/danweiliebiao.h"
#include "support/choosing.h"
#include "support/fixture.h"
#include "ui/datagrid.h"
#include "ui/namecode.h"

using namespace testing;
using receivables::Mode;

namespace {

QDate day(const char* text) { return QDate::fromString(QString::fromLatin1(text), "yyyy-MM-dd"); }
QString u(const char* text) { return QString::fromUtf8(text); }

void opening(const char* code, const char* name, bool debit, double amount)
{
    receivables::Opening o;
    o.kemudm = QString::fromLatin1(code);
    o.name = u(name);
    o.type = o.kemudm.startsWith(QLatin1Char('1')) ? receivables::kCustomer : receivables::kSupplier;
    o.debit = debit;
    o.amount = amount;
    QCOMPARE(receivables::save(o), QString());
}

void receipt(const char* number, const char* date, qint64 code, const char* name, double quantity, double price)
{
    db::exec("insert into shouhuoku_ycl(danhao,shdate,gys_bianma,gys_name,goods_name,goods_xinghao,goods_guige,jldanwei,"
             "shquantity,shjinjia,shjine) values(?,?,?,?,'螺丝','M8','长','个',?,?,?)",
             {QString::fromLatin1(number), QString::fromLatin1(date), code, u(name), quantity, price, quantity * price});
}

void issue(const char* table, const char* number, const char* date, qint64 code, const char* name, double quantity, double price)
{
    db::exec(QStringLiteral("insert into %1(danhao,fhdate,kh_bianma,kh_name,goods_name,goods_xinghao,goods_guige,jldanwei,"
                            "fhquantity,fhjia,fhjine) values(?,?,?,?,'螺丝','M8','长','个',?,?,?)")
                 .arg(QString::fromLatin1(table)),
             {QString::fromLatin1(number), QString::fromLatin1(date), code, u(name), quantity, price, quantity * price});
}

void payment(const char* date, qint64 code, const char* name, double amount)
{
    db::exec("insert into fukuanmingxiku(fkdate,gys_bianma,gys_name,fkjine,fklx) values(?,?,?,?,'预付款')",
             {QString::fromLatin1(date), code, u(name), amount});
}

void salesReceipt(const char* date, qint64 code, const char* name, double amount)
{
    db::exec("insert into shoukuanmingxiku(skdate,kh_bianma,kh_name,skjine) values(?,?,?,?)",
             {QString::fromLatin1(date), code, u(name), amount});
}

// A journal row naming a party: money in (收款) or out (付款).
void journal(const char* date, qint64 code, const char* name, double in, double out)
{
    db::exec("insert into jxcchunaliushuizhangku(fsdate,kemudm,dw_bianma,dw_name,jiefang,daifang,state) values(?,'1001001',?,?,?,?,?)",
             {QString::fromLatin1(date), code, u(name), in > 0 ? QVariant(in) : QVariant(), out > 0 ? QVariant(out) : QVariant(),
              in > 0 ? QStringLiteral("收款") : QStringLiteral("付款")});
}

// One March of a supplier 甲供, two customers 乙客 and 丙客, and a party of a six-digit code
// that only the journal names.
void march()
{
    opening("2010001", "甲供", false, 500);
    opening("1010001", "乙客", true, 200);
    receipt("RR20050301001", "2005-03-01", 2010001, "甲供", 10, 30);
    receipt("RT20050305001", "2005-03-05", 2010001, "甲供", -2, 30);
    receipt("RR20050410001", "2005-04-10", 2010001, "甲供", 1, 100);
    receipt("RR20050301002", "2005-03-01", 0, "零星", 1, 50);  // no party code
    payment("2005-03-10", 2010001, "甲供", 400);
    journal("2005-03-20", 2010001, "甲供", 0, 50);
    journal("2005-03-25", 1010001, "乙客", 70, 0);
    journal("2005-03-26", 101001, "丁方", 80, 0);
    journal("2005-03-27", 0, "", 30, 0);  // no party
    issue("fahuoku_ycl", "XS20050302001", "2005-03-02", 1010001, "乙客", 5, 100);
    issue("fahuoku_ycl", "XT20050306001", "2005-03-06", 1010001, "乙客", -1, 100);
    issue("fahuoku_ycl", "HS20050303001", "2005-03-03", 1010001, "乙客", 10, 100);  // special issue: no receivable
    issue("fahuoku_ccp", "XS20050307001", "2005-03-07", 1010001, "乙客", 1, 150);
    salesReceipt("2005-03-15", 1010001, "乙客", 300);
    issue("fahuoku_ycl", "XS20050301001", "2005-03-01", 1020001, "丙客", 1, 100);
    salesReceipt("2005-03-02", 1020001, "丙客", 100);
}

// A customer and a supplier an earlier build stored under short codes, with their March.
void shortCodedParties()
{
    db::exec("insert into kehuku(kh_bianma,kh_name) values(888,'老客户')");
    db::exec("insert into gongyingshangku(gys_bianma,gys_name) values(777,'老供方')");
    issue("fahuoku_ycl", "XS20050302001", "2005-03-02", 888, "老客户", 4, 100);
    issue("fahuoku_ccp", "XT20050303001", "2005-03-03", 888, "老客户", -1, 50);
    salesReceipt("2005-03-04", 888, "老客户", 20);
    journal("2005-03-05", 888, "老客户", 30, 0);
    receipt("RR20050302001", "2005-03-02", 777, "老供方", 2, 60);
    payment("2005-03-06", 777, "老供方", 70);
    journal("2005-03-07", 777, "老供方", 0, 10);
}

// The balance table as "code debit credit side amount date", by code; NULL as "-".
QStringList balances()
{
    QStringList out;
    const db::ResultSet r = db::select("select dw_bianma, dw_name, jine_jiefang, jine_daifang, state, jine, fsdate "
                                       "from jxcysyftotalbiao order by dw_bianma");
    for (const auto& row : r.rows()) {
        QStringList cells;
        for (const QVariant& v : row)
            cells << (v.isNull() ? QStringLiteral("-") : v.toString());
        out << cells.join(' ');
    }
    return out;
}

int count(const char* sql) { return db::scalar(QString::fromUtf8(sql)).toInt(); }

}  // namespace

class TestReceivables : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void derivation_data();
    void derivation();
    void shortCodeCountsAsItsParty();
    void detailRowsAndView();
    void balanceSortComparesAmounts();
    void centsDecideTheSide();
    void unitsOfTheAmountSettingDecideTheSide();
    void partyFilterTakesTheChosenCodes_data();
    void partyFilterTakesTheChosenCodes();
    void openingListMatchesLiterally();
    void openingChecks_data();
    void openingChecks();
    void creditOpeningRoundTrip();
    void oneOpeningPerParty();
    void openingDialog();
    void openingStoredAsTheCardNamesIt();
    void openingList();
    void openingKindIsTheCardsOfItsCode();
    void openingStoredUnderTheOtherKindIsEdited_data();
    void openingStoredUnderTheOtherKindIsEdited();
    void openingSavedUnchangedKeepsItsFigure();
    void openingListShowsNamesOfNow();
    void openingKeepsItsParty_data();
    void openingKeepsItsParty();
    void screenDoubleClickAndPrint();
    void endToEnd();
};

void TestReceivables::derivation_data()
{
    QTest::addColumn<QDate>("end");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("end of March") << day("2005-03-31")
                                  << QStringList{"101001 丁方 - 80 应付 80 2005-03-26",
                                                 "1010001 乙客 750 370 应收 380 2005-03-25",
                                                 "1020001 丙客 100 100 平 0 2005-03-02",
                                                 "2010001 甲供 450 740 应付 290 2005-03-20"};
    // The start date plays no part in the balances; the movements after the end none.
    QTest::newRow("fourth of March") << day("2005-03-04")
                                     << QStringList{"1010001 乙客 700 - 应收 700 2005-03-02",
                                                    "1020001 丙客 100 100 平 0 2005-03-02",
                                                    "2010001 甲供 - 800 应付 800 2005-03-01"};
    QTest::newRow("before any movement") << day("2005-02-01")
                                         << QStringList{"1010001 乙客 200 - 应收 200 -", "2010001 甲供 - 500 应付 500 -"};
}

void TestReceivables::derivation()
{
    QFETCH(QDate, end);
    QFETCH(QStringList, expected);
    Fixture fx;
    march();
    receivables::derive(day("2005-03-01"), end);
    QCOMPARE(balances(), expected);
}

// A party an earlier build stored under a short code is counted as any other: its invoices and
// receipts, its supplies and payments, in the goods tables and in the journal.
void TestReceivables::shortCodeCountsAsItsParty()
{
    Fixture fx;
    shortCodedParties();
    receivables::derive(day("2005-03-01"), day("2005-03-31"));
    QCOMPARE(balances(), QStringList({"777 老供方 80 120 应付 40 2005-03-07", "888 老客户 350 50 应收 300 2005-03-05"}));
}

void TestReceivables::detailRowsAndView()
{
    Fixture fx;
    march();
    const receivables::View all = receivables::find(day("2005-03-01"), day("2005-03-31"), {}, u("日期"), Mode::Detail);
    QCOMPARE(count("select count(*) from jxcysyfmingxibiao"), 14);
    // Each kind on its side, the side without an amount empty, jine the signed effect.
    QCOMPARE(count("select count(*) from jxcysyfmingxibiao where state_mx='期初' and fsdate is null"), 2);
    QCOMPARE(db::scalar("select jine_daifang||'/'||coalesce(jine_jiefang,'-')||'/'||jine||'/'||quantity from jxcysyfmingxibiao "
                        "where state_mx='入库' and fsdate='2005-03-05'").toString(),
             QStringLiteral("-60.0/-/60.0/-2.0"));
    QCOMPARE(db::scalar("select group_concat(state_mx||jine_jiefang) from (select * from jxcysyfmingxibiao "
                        "where dw_bianma=2010001 and jine_jiefang is not null order by fsdate)").toString(),
             u("付款400.0,付款50.0"));
    QCOMPARE(db::scalar("select group_concat(state_mx||jine_daifang) from (select * from jxcysyfmingxibiao "
                        "where dw_bianma=1010001 and jine_daifang is not null order by fsdate)").toString(),
             u("收款300.0,收款70.0"));
    auto rows = [](const receivables::View& v) { return int(db::select(v.display, v.params).rows().size()); };
    QCOMPARE(rows(all), 12);
    const receivables::Parties yi{"dw_bianma=1010001"}, jia{"dw_bianma=2010001"}, none{"0"};
    QCOMPARE(rows(receivables::view(Mode::Detail, day("2005-03-01"), day("2005-03-31"), yi, QString())), 5);
    QCOMPARE(rows(receivables::view(Mode::Detail, day("2005-03-06"), day("2005-03-31"), yi, QString())), 4);
    QCOMPARE(rows(receivables::view(Mode::Summary, day("2005-03-01"), day("2005-03-31"), jia, QString())), 1);
    QCOMPARE(rows(receivables::view(Mode::Summary, day("2005-03-01"), day("2005-03-31"), none, QString())), 0);
    // The sort keys.
    QCOMPARE(receivables::orderClause(u("名称")), QStringLiteral(" order by dw_name,fsdate"));
    QCOMPARE(receivables::orderClause(QString()), receivables::orderClause(u("金额")));
    // A later start keeps the earlier movements out of the detail, not out of the balances.
    receivables::derive(day("2005-03-20"), day("2005-03-31"));
    QCOMPARE(count("select count(*) from jxcysyfmingxibiao"), 5);
    QCOMPARE(balances().last(), u("2010001 甲供 450 740 应付 290 2005-03-20"));
}

// The balance sort orders the balances as the amounts they are, whatever they are kept as: a
// number, or past 15 digits its decimal text, which sorts neither as a text ("9.00" after
// "10.00") nor after every number.
void TestReceivables::balanceSortComparesAmounts()
{
    Fixture fx;
    db::exec("insert into jxcysyftotalbiao(dw_bianma,jine) values(1,10.0),(2,'9.00'),(3,'109999999999999.89'),"
             "(4,'20000000000000.00'),(5,9.5),(6,0.0),(7,'9999999999999.99')");
    const receivables::View v = receivables::view(Mode::Summary, day("2005-03-01"), day("2005-03-31"), {}, QString());
    // The screen and its print in one order.
    for (const QString& sql : {v.display, v.print}) {
        QStringList codes;
        for (const auto& r : db::select(sql, v.params).rows())
            codes << r.value(0).toString();
        QCOMPARE(codes, (QStringList{"6", "2", "5", "1", "7", "4", "3"}));
    }
}

void TestReceivables::centsDecideTheSide()
{
    Fixture fx;
    issue("fahuoku_ycl", "XS20050301001", "2005-03-01", 1030001, "戊客", 1, 0.1);
    issue("fahuoku_ycl", "XS20050301002", "2005-03-01", 1030001, "戊客", 1, 0.2);
    salesReceipt("2005-03-02", 1030001, "戊客", 0.3);
    db::exec("insert into shoukuanmingxiku(skdate,kh_name,skjine) values('2005-03-03','无码',10)");  // no party code
    receivables::derive(day("2005-03-01"), day("2005-03-31"));
    QCOMPARE(balances(), QStringList{u("1030001 戊客 0.3 0.3 平 0 2005-03-02")});
}

// At 4 decimals three receipts of 0.005 outweigh a payment of 0.012 by 0.003 (at cents they
// would be 0.03 against 0.01).
void TestReceivables::unitsOfTheAmountSettingDecideTheSide()
{
    Fixture fx;
    settings::mutableCurrent().amountFormat = QStringLiteral("0.0000");  // the next fixture sets it back
    for (const char* d : {"2005-03-01", "2005-03-02", "2005-03-03"})
        salesReceipt(d, 1030001, "戊客", 0.005);
    payment("2005-03-04", 1030001, "戊客", 0.012);
    receivables::derive(day("2005-03-01"), day("2005-03-31"));
    QCOMPARE(balances(), QStringList{u("1030001 戊客 0.012 0.015 应付 0.003 2005-03-04")});
}

void TestReceivables::partyFilterTakesTheChosenCodes_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("shown");  // "code name" of the balances shown
    const QString pct = u("1040001 100%商行"), num = u("1050001 1005号"), ob1 = u("1060001 O'Brien 商行"),
                  ob2 = u("1070001 O'Brien 商行"), renamed = u("1080001 新名"), deleted = u("1090001 旧户");
    QTest::newRow("every party") << "" << QStringList{pct, num, ob1, ob2, renamed, deleted};
    QTest::newRow("a name with %") << u("100%商行") << QStringList{pct};
    QTest::newRow("% matches itself only") << u("100%") << QStringList();
    QTest::newRow("_ matches itself only") << u("100_号") << QStringList();
    QTest::newRow("two parties of one name, a quote") << u("O'Brien 商行") << QStringList{ob1, ob2};
    QTest::newRow("part of a name") << u("商行") << QStringList();
    QTest::newRow("a renamed party") << u("新名") << QStringList{renamed};
    QTest::newRow("its old name") << u("旧名") << QStringList();
    QTest::newRow("a party whose card is gone, by the name its rows stored") << u("旧户") << QStringList{deleted};
}

// 往来明细 chooses the parties by the codes its box chooses (every party of a typed whole name,
// taken literally; a party whose card is gone by the name its rows stored) and shows them under
// their cards' names of now, in the balances and the movements alike.
void TestReceivables::partyFilterTakesTheChosenCodes()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, shown);
    Fixture fx;
    const std::initializer_list<std::pair<qint64, const char*>> parties = {
        {1040001, "100%商行"}, {1050001, "1005号"}, {1060001, "O'Brien 商行"}, {1070001, "O'Brien 商行"}, {1080001, "新名"}};
    for (const auto& [code, name] : parties) {
        db::exec("insert into kehuku(kh_bianma,kh_name) values(?,?)", {code, u(name)});
        salesReceipt("2005-03-02", code, code == 1080001 ? "旧名" : name, 1);
    }
    salesReceipt("2005-03-02", 1090001, "旧户", 1);  // its card deleted since
    auto* s = jxcgocomemingxibiao_w;
    s->FormShow();
    s->DateTimePicker1->setDate(day("2005-03-01"));
    s->DateTimePicker2->setDate(day("2005-03-31"));
    s->ComboBox2->setEditText(typed);
    s->find();
    QStringList rows;
    for (int r = 0; r < s->DBGrid1->rowCount(); ++r)
        rows << s->DBGrid1->value(r, "dw_bianma").toString() + ' ' + s->DBGrid1->value(r, "dw_name").toString();
    rows.sort();
    QCOMPARE(rows, shown);
    s->setMode(Mode::Detail);
    s->find();
    QStringList movements;
    for (int r = 0; r < s->DBGrid1->rowCount(); ++r)
        movements << s->DBGrid1->value(r, "dw_bianma").toString() + ' ' + s->DBGrid1->value(r, "dw_name").toString();
    movements.sort();
    QCOMPARE(movements, shown);
    s->N1Click();
    s->setMode(Mode::Summary);
}

void TestReceivables::openingListMatchesLiterally()
{
    Fixture fx;
    opening("2020001", "O'Brien 商行", false, 5);
    jxcgocomeqcdatagl_w->FormShow();
    jxcgocomeqcdatagl_w->Edit3->setEditText(u("O'Brien"));
    jxcgocomeqcdatagl_w->Button2Click();
    QCOMPARE(jxcgocomeqcdatagl_w->DBGrid1->rowCount(), 1);
    // A party renamed since its opening is found by its name of now, not by the one stored.
    db::exec("insert into gongyingshangku(gys_bianma,gys_name) values(2020001,?)", {u("新名商行")});
    jxcgocomeqcdatagl_w->Label4Click();
    for (const auto& [typed, found] : {std::pair{"新名", 1}, std::pair{"O'Brien", 0}}) {
        jxcgocomeqcdatagl_w->Edit3->setEditText(u(typed));
        jxcgocomeqcdatagl_w->Button2Click();
        QCOMPARE(jxcgocomeqcdatagl_w->DBGrid1->rowCount(), found);
    }
}

void TestReceivables::openingChecks_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("code");
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("kind first") << "" << "" << "" << qQNaN() << u("单位类型不能为空。");
    QTest::newRow("then the name") << u("客户") << " " << "" << qQNaN() << u("往来单位不能为空。");
    QTest::newRow("then the code") << u("客户") << u("乙客") << "" << qQNaN() << u("单位编码不能为空。");
    QTest::newRow("a code of digits only") << u("客户") << u("乙客") << "10x1" << 1.0 << u("单位编码不能为空。");
    QTest::newRow("a customer as a supplier") << u("供应商") << u("乙客") << "1010001" << 5.0 << u("单位类型与往来单位不符。");
    QTest::newRow("a supplier as a customer") << u("客户") << u("甲供") << "2010001" << 5.0 << u("单位类型与往来单位不符。");
    QTest::newRow("a customer of a supplier-like code as a supplier") << u("供应商") << u("丁客") << "2010005" << 5.0
                                                                     << u("单位类型与往来单位不符。");
    QTest::newRow("a supplier of a customer-like code as a customer") << u("客户") << u("丙供") << "1010007" << 5.0
                                                                     << u("单位类型与往来单位不符。");
    QTest::newRow("then the amount") << u("客户") << u("乙客") << "1010001" << qQNaN() << u("期初余额不能为空。");
    QTest::newRow("no negative amount") << u("客户") << u("乙客") << "1010001" << -1.0 << u("期初余额不能为空。");
}

void TestReceivables::openingChecks()
{
    QFETCH(QString, type);
    QFETCH(QString, name);
    QFETCH(QString, code);
    QFETCH(double, amount);
    QFETCH(QString, refusal);
    Fixture fx;
    db::exec("insert into kehuku(kh_bianma,kh_name) values(1010001,'乙客'),(2010005,'丁客')");
    db::exec("insert into gongyingshangku(gys_bianma,gys_name) values(2010001,'甲供'),(1010007,'丙供')");
    receivables::Opening o{code, name, type, true, amount};
    QCOMPARE(receivables::save(o), refusal);
    QCOMPARE(count("select count(*) from jxcgocomeqichuku"), 0);
}

void TestReceivables::creditOpeningRoundTrip()
{
    Fixture fx;
    opening("2010001", "甲供", false, 500);
    QCOMPARE(db::scalar("select coalesce(jiefang,'-')||' '||daifang||' '||jine||' '||fangxiang||' '||type from jxcgocomeqichuku").toString(),
             u("- 500.0 -500.0 贷 供应商"));
    const receivables::Opening o = receivables::load(QStringLiteral("2010001"));
    QCOMPARE(o.amount, 500.0);
    QVERIFY(!o.debit);
    // The dialog shows it again as it was entered.
    jxcgocomeqcdatagl_lr_w->fill(o);
    QCOMPARE(jxcgocomeqcdatagl_lr_w->Edit1->text(), QStringLiteral("500"));
    QVERIFY(jxcgocomeqcdatagl_lr_w->RadioButton4->isChecked());
    QCOMPARE(jxcgocomeqcdatagl_lr_w->Button1->text(), u("修改后保存(&S)"));
}

void TestReceivables::oneOpeningPerParty()
{
    Fixture fx;
    opening("2010001", "甲供", false, 500);
    opening("1010001", "乙客", true, 200);
    receivables::Opening again{QStringLiteral("2010001"), u("甲供"), u("供应商"), true, 1};
    QCOMPARE(receivables::save(again), u("该单位期初数据已存在。"));
    // Changing the customer's opening to the supplier's code is refused as well; to its own
    // code, or to a free one, it is stored.
    receivables::Opening edited = receivables::load(QStringLiteral("1010001"));
    edited.kemudm = QStringLiteral("2010001");
    QCOMPARE(receivables::save(edited, QStringLiteral("1010001")), u("该单位期初数据已存在。"));
    edited.kemudm = QStringLiteral("1010001");
    edited.amount = 250;
    QCOMPARE(receivables::save(edited, QStringLiteral("1010001")), QString());
    edited.kemudm = QStringLiteral("1010002");
    QCOMPARE(receivables::save(edited, QStringLiteral("1010001")), QString());
    QCOMPARE(db::scalar("select group_concat(kemudm||':'||jine) from (select * from jxcgocomeqichuku order by kemudm)").toString(),
             QStringLiteral("1010002:250.0,2010001:-500.0"));
}

void TestReceivables::openingDialog()
{
    Fixture fx;
    db::exec("insert into gongyingshangku(gys_bianma,gys_name) values(2010001,'甲供')");
    db::exec("insert into kehuku(kh_bianma,kh_name) values(1010001,'乙客')");
    auto* list = jxcgocomeqcdatagl_w;
    auto* d = jxcgocomeqcdatagl_lr_w;
    list->FormShow();
    list->RadioButton1->setChecked(true);
    list->RadioButtonClick();
    receivables::setOpeningDate(day("2005-01-01"));
    d->prepareAdd();
    d->FormShow();
    QCOMPARE(d->DateTimePicker1->date(), day("2005-01-01"));
    // A typed name that matches a supplier takes its code; a name that matches none has none.
    d->ComboBox1->setCurrentText(u("供应商"));
    d->ComboBox5->setEditText(u("甲"));
    d->Edit1->setText(QStringLiteral("500"));
    d->RadioButton4->setChecked(true);
    d->Button1Click();
    QCOMPARE(fx.messages.lastText(), u("单位编码不能为空。"));
    d->ComboBox5->setEditText(u("甲供"));
    d->Edit1->setText(QStringLiteral("1.2.3"));
    d->Button1Click();
    QCOMPARE(fx.messages.lastText(), u("'1.2.3'不是有效的浮点数值。"));
    QCOMPARE(d->Edit1->text(), QStringLiteral("1.2.3"));
    QCOMPARE(count("select count(*) from jxcgocomeqichuku"), 0);
    d->Edit1->setText(QStringLiteral("500"));
    fx.messages.answer(true);
    d->Button1Click();
    QCOMPARE(fx.messages.lastText(), u("还要继续新增记录吗？"));
    QCOMPARE(db::scalar("select kemudm||' '||daifang from jxcgocomeqichuku").toString(), QStringLiteral("2010001 500.0"));
    QVERIFY(d->Edit2->text().isEmpty() && d->ComboBox5->currentText().isEmpty());
    // A party picked through "...": of the parties the list names ("应付": a customer is
    // refused there); under "全部" any party, with the kind that its code tells.
    QVERIFY(picker::has(QStringLiteral("danweiliebiao_w"), QStringLiteral("jxcgocomeqcdatagl_lr_w")));
    fx.messages.clear();
    d->partyChosen(QStringLiteral("1010001"));
    QCOMPARE(fx.messages.texts(), QStringList{u("所选条目不是供应商。")});
    QCOMPARE(d->Edit2->text(), QString());
    list->RadioButton3->setChecked(true);
    list->RadioButtonClick();
    d->Label15Click();
    d->partyChosen(QStringLiteral("1010001"));
    QCOMPARE(d->ComboBox1->currentText(), u("客户"));
    QCOMPARE(d->ComboBox5->currentText(), u("乙客"));
    QCOMPARE(d->Edit2->text(), QStringLiteral("1010001"));
    // The opening date dialog.
    jxcqcdateset_w->DateTimePicker1->setDate(day("2006-01-01"));
    jxcqcdateset_w->w4Click();
    QCOMPARE(fx.messages.lastText(), u("日期已设置。"));
    QCOMPARE(db::scalar("select qcdate from jxcqichudateku").toString(), QStringLiteral("2006-01-01"));
    QCOMPARE(d->DateTimePicker1->date(), day("2006-01-01"));
}

// A party typed in another letter case and width is the card of that name: the opening keeps the
// name as the card writes it beside its code.
void TestReceivables::openingStoredAsTheCardNamesIt()
{
    Fixture fx;
    db::exec("insert into gongyingshangku(gys_bianma,gys_name) values(2010001,'Acme 商行')");
    auto* list = jxcgocomeqcdatagl_w;
    auto* d = jxcgocomeqcdatagl_lr_w;
    list->FormShow();
    list->RadioButton1->setChecked(true);
    list->RadioButtonClick();
    d->prepareAdd();
    d->FormShow();
    d->ComboBox1->setCurrentText(u("供应商"));
    d->ComboBox5->setEditText(u(" ａＣＭＥ 商行 "));
    d->Edit1->setText(QStringLiteral("500"));
    d->RadioButton4->setChecked(true);
    fx.messages.answer(false);
    d->Button1Click();
    QCOMPARE(statementRows("select kemudm, name from jxcgocomeqichuku"), QStringList{u("2010001|Acme 商行")});
}

void TestReceivables::openingList()
{
    Fixture fx;
    opening("2010001", "甲供", false, 500);
    opening("1010001", "乙客", true, 200);
    auto* list = jxcgocomeqcdatagl_w;
    list->FormShow();
    QCOMPARE(list->DBGrid1->rowCount(), 2);
    QCOMPARE(list->DBGrid1->footerText(QStringLiteral("jiefang")), QStringLiteral("200.00"));
    QCOMPARE(list->DBGrid1->footerText(QStringLiteral("daifang")), QStringLiteral("500.00"));
    list->RadioButton1->setChecked(true);
    list->RadioButtonClick();
    QCOMPARE(list->DBGrid1->rowCount(), 1);
    QCOMPARE(list->DBGrid1->field(QStringLiteral("name")).trimmed(), u("甲供"));
    // Edit through the double-click: the amount changes, the row stays one.
    fx.modal.expect(QStringLiteral("jxcgocomeqcdatagl_lr_w"), [](QDialog&) {
        jxcgocomeqcdatagl_lr_w->Edit1->setText(QStringLiteral("600"));
        jxcgocomeqcdatagl_lr_w->Button1Click();
        return 0;
    });
    list->DBGrid1->doubleClick();
    QCOMPARE(db::scalar("select jine from jxcgocomeqichuku where kemudm='2010001'").toDouble(), -600.0);
    QCOMPARE(list->DBGrid1->footerText(QStringLiteral("daifang")), QStringLiteral("600.00"));
    fx.messages.answer(true);
    list->w4Click();
    QCOMPARE(fx.messages.lastText(), u("记录已删除。"));
    QCOMPARE(count("select count(*) from jxcgocomeqichuku"), 1);
}

// Parties share one code space and a card may hold any code: an opening's kind is the kind of
// the card holding its code, whatever its digits; a code no card holds keeps the kind given. The
// dialog's picker sets the kind of the card picked.
void TestReceivables::openingKindIsTheCardsOfItsCode()
{
    Fixture fx;
    db::exec("insert into kehuku(kh_bianma,kh_name) values(2010005,'丁客')");
    db::exec("insert into gongyingshangku(gys_bianma,gys_name) values(1010007,'丙供')");
    const QList<std::pair<const char*, QString>> openings = {
        {"2010005", receivables::kCustomer}, {"1010007", receivables::kSupplier},   // held by a card
        {"2020001", receivables::kCustomer}, {"1020001", receivables::kSupplier}};  // held by none
    for (const auto& [code, kind] : openings) {
        receivables::Opening o{QString::fromLatin1(code), u("某单位"), kind, true, 5};
        QCOMPARE(receivables::save(o), QString());
    }
    QCOMPARE(statementRows("select kemudm, type from jxcgocomeqichuku order by kemudm"),
             (QStringList{u("1010007|供应商"), u("1020001|供应商"), u("2010005|客户"), u("2020001|客户")}));
    auto* list = jxcgocomeqcdatagl_w;
    auto* d = jxcgocomeqcdatagl_lr_w;
    list->FormShow();
    list->RadioButton3->setChecked(true);  // 全部
    list->RadioButtonClick();
    d->prepareAdd();
    d->FormShow();
    for (const auto& [code, kind] : openings.mid(0, 2)) {
        d->ComboBox1->setCurrentText(kind == receivables::kCustomer ? receivables::kSupplier : receivables::kCustomer);
        d->partyChosen(QString::fromLatin1(code));
        QCOMPARE(d->Edit2->text(), QString::fromLatin1(code));
        QCOMPARE(d->ComboBox1->currentText(), kind);
    }
}

// An opening an earlier build stored under the kind the card holding its code is not is changed
// through the dialog from the list of the kind it stored: the dialog shows its card's kind, and
// the save stores the amount under it. A code both cards hold keeps the kind it stored.
void TestReceivables::openingStoredUnderTheOtherKindIsEdited_data()
{
    QTest::addColumn<bool>("both");
    QTest::newRow("a customer's code") << false;
    QTest::newRow("a code both cards hold") << true;
}

void TestReceivables::openingStoredUnderTheOtherKindIsEdited()
{
    QFETCH(bool, both);
    Fixture fx;
    db::exec("insert into kehuku(kh_bianma,kh_name) values(2010005,'丁客')");
    if (both)
        db::exec("insert into gongyingshangku(gys_bianma,gys_name) values(2010005,'丁供')");
    db::exec("insert into jxcgocomeqichuku(kemudm,name,daifang,jine,fangxiang,type) "
             "values('2010005','丁客',40,-40,'贷','供应商')");
    auto* list = jxcgocomeqcdatagl_w;
    list->FormShow();
    list->RadioButton1->setChecked(true);  // 应付: the kind it stored
    list->RadioButtonClick();
    QCOMPARE(list->DBGrid1->rowCount(), 1);
    QString shownKind;
    fx.modal.expect(QStringLiteral("jxcgocomeqcdatagl_lr_w"), [&](QDialog&) {
        shownKind = jxcgocomeqcdatagl_lr_w->ComboBox1->currentText();
        jxcgocomeqcdatagl_lr_w->Edit1->setText(QStringLiteral("60"));
        jxcgocomeqcdatagl_lr_w->Button1Click();
        return 0;
    });
    fx.messages.clear();
    list->DBGrid1->doubleClick();
    QCOMPARE(shownKind, both ? receivables::kSupplier : receivables::kCustomer);
    QCOMPARE(fx.messages.texts(), QStringList());
    // Named by the card of its kind: a code both cards hold by the kind stored.
    QCOMPARE(statementRows("select kemudm, name, type, daifang from jxcgocomeqichuku"),
             QStringList{both ? u("2010005|丁供|供应商|60") : u("2010005|丁客|客户|60")});
    list->RadioButton3->setChecked(true);  // 全部
    list->RadioButtonClick();
    QCOMPARE(list->DBGrid1->field(QStringLiteral("name")).trimmed(), both ? u("丁供") : u("丁客"));
}

// An opening saved through the dialog with its amount as shown keeps the figure stored, every
// digit of it, whatever the decimals set now: a text figure past 15 digits and a number of more
// decimals alike, on either side.
void TestReceivables::openingSavedUnchangedKeepsItsFigure()
{
    Fixture fx;
    db::exec("insert into kehuku(kh_bianma,kh_name) values(1010001,'乙客'),(1010002,'丙客'),(1010003,'丁客'),(1010004,'戊客'),(1010005,'己客')");
    db::exec("insert into jxcgocomeqichuku(kemudm,name,jiefang,daifang,jine,fangxiang,type) values"
             "('1010001','乙客',null,'29999999999999.99999997','-29999999999999.99999997','贷','客户'),"
             "('1010002','丙客',1234.56789012,null,1234.56789012,'借','客户'),"
             "('1010003','丁客',null,'0','0','贷','客户'),('1010005','己客','',null,'','借','客户')");
    const QString stored("select kemudm, typeof(jine), coalesce(jiefang,'-'), coalesce(daifang,'-'), jine, fangxiang "
                         "from jxcgocomeqichuku order by kemudm");
    const QStringList before = statementRows(stored);
    settings::mutableCurrent().amountFormat = QStringLiteral("0.00");  // the next fixture sets it back
    auto* d = jxcgocomeqcdatagl_lr_w;
    for (const char* code : {"1010001", "1010002", "1010003"}) {
        d->fill(receivables::load(QString::fromLatin1(code)));
        fx.messages.clear();
        d->Button1Click();
        QCOMPARE(fx.messages.texts(), QStringList());
    }
    QCOMPARE(statementRows(stored), before);
    // A new opening after one was shown (a blank stored text) takes no figure of it: left empty,
    // it is refused.
    d->fill(receivables::load(QStringLiteral("1010005")));
    d->prepareAdd();
    QVERIFY(d->party->pick(QStringLiteral("1010004")));
    d->ComboBox1->setCurrentIndex(d->ComboBox1->findText(receivables::kCustomer));
    fx.messages.clear();
    d->Button1Click();
    QCOMPARE(fx.messages.texts(), QStringList{u("期初余额不能为空。")});
    QCOMPARE(statementRows(stored), before);
}

// The list shows each opening's party under the name its card bears now, the stored name only
// for a code no card holds.
void TestReceivables::openingListShowsNamesOfNow()
{
    Fixture fx;
    db::exec("insert into gongyingshangku(gys_bianma,gys_name) values(2010001,'甲供新'),(2010009,'甲供')");
    opening("2010001", "甲供", false, 40);
    opening("2020001", "旧供", false, 5);
    auto* list = jxcgocomeqcdatagl_w;
    list->FormShow();
    list->RadioButton3->setChecked(true);
    list->RadioButtonClick();
    QStringList shown;
    for (int r = 0; r < list->DBGrid1->rowCount(); ++r)
        shown << list->DBGrid1->value(r, QStringLiteral("kemudm")).toString() + QStringLiteral(" ") + list->DBGrid1->value(r, QStringLiteral("name")).toString();
    shown.sort();
    QCOMPARE(shown, (QStringList{u("2010001 甲供新"), u("2020001 旧供")}));
}

void TestReceivables::openingKeepsItsParty_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("loaded, renamed since, its name given to another") << "loaded";
    QTest::newRow("name typed that begins another's") << "typed";
    QTest::newRow("name of two typed") << "twins";
}

// The opening dialog's party is the one chosen: every supplier is listed under its code; a
// loaded opening keeps its party through Enter and 修改后保存 (its name of now shown); a name typed
// that begins another's is that one's own (the box never completes it); a name of two is refused.
void TestReceivables::openingKeepsItsParty()
{
    QFETCH(QString, how);
    Fixture fx;
    db::exec("insert into gongyingshangku(gys_bianma,gys_name) values(2010001,'甲供新'),(2010009,'甲供')");
    if (how == "twins")
        db::exec("insert into gongyingshangku(gys_bianma,gys_name) values(2010005,'甲供')");
    if (how == "loaded")  // stored when 2010009 bore the name 2010001 bears now
        opening("2010009", "甲供新", false, 40);
    auto* list = jxcgocomeqcdatagl_w;
    auto* d = jxcgocomeqcdatagl_lr_w;
    list->FormShow();
    list->RadioButton1->setChecked(true);  // 应付
    list->RadioButtonClick();
    fx.modal.expect(QStringLiteral("jxcgocomeqcdatagl_lr_w"), [&](QDialog&) {
        [&] {
            QCOMPARE(d->ComboBox5->count(), how == "twins" ? 3 : 2);
            QLineEdit* edit = d->ComboBox5->lineEdit();
            d->ComboBox5->setFocus();
            if (how == "loaded") {
                QCOMPARE(d->ComboBox5->currentText(), u("甲供"));
            } else {
                d->ComboBox1->setCurrentText(u("供应商"));
                edit->selectAll();
                typeKeys(edit, u("甲供"));
                QCOMPARE(d->ComboBox5->currentText(), u("甲供"));
                d->Edit1->setText(QStringLiteral("40"));
                d->RadioButton4->setChecked(true);
            }
            QTest::keyClick(edit, Qt::Key_Return);
            QTest::keyClick(edit, Qt::Key_Tab);
            fx.messages.clear();
            d->Button1Click();
        }();
        return 0;
    });
    if (how == "loaded")
        list->DBGrid1->doubleClick();
    else
        list->w1Click();
    if (how == "twins") {
        QCOMPARE(fx.messages.texts(), QStringList{QStringLiteral("该名称对应多个条目,请从列表中选择。")});
        QCOMPARE(count("select count(*) from jxcgocomeqichuku"), 0);
        return;
    }
    QCOMPARE(statementRows("select kemudm, name from jxcgocomeqichuku"), QStringList{u("2010009|甲供")});
}

void TestReceivables::screenDoubleClickAndPrint()
{
    Fixture fx;
    march();
    auto* s = jxcgocomemingxibiao_w;
    s->setWindowTitle(u("应收应付汇总表"));
    s->setMode(Mode::Summary);
    s->DateTimePicker1->setDate(day("2005-03-01"));
    s->DateTimePicker2->setDate(day("2005-03-31"));
    s->find();
    QCOMPARE(s->DBGrid1->rowCount(), 4);
    QCOMPARE(s->DBGrid1->footerText(QStringLiteral("jine")), QStringLiteral("750.00"));
    QVERIFY(!s->DBGrid1->isColumnVisible(s->DBGrid1->fieldIndex(QStringLiteral("fsdate"))));
    QVERIFY(s->DBGrid1->locate(QStringLiteral("dw_bianma"), 1010001));
    s->DBGrid1DblClick();
    QCOMPARE(s->mode(), Mode::Detail);
    QCOMPARE(s->windowTitle(), u("应收应付汇总表"));
    QCOMPARE(s->ComboBox2->currentText(), u("乙客"));
    QCOMPARE(s->Label_dwbm->text(), QStringLiteral("1010001"));
    QCOMPARE(s->DBGrid1->rowCount(), 5);
    QCOMPARE(cutCells(*s->DBGrid1), QStringList());
    // The print follows the rows: the movements, whatever the caption says.
    s->Button3Click();
    QCOMPARE(fx.modal.shown.last(), QStringLiteral("bb_ysyfmxb_w"));
    const report::Document& doc = bb_ysyfmxb_w->lastDocument();
    QCOMPARE(doc.texts(QStringLiteral("QRDBText2")).size(), 5);
    QCOMPARE(doc.texts(QStringLiteral("qs")), QStringList{u("起始:2005-03-01")});
    // Back to the balances; an empty grid prints nothing.
    s->DBGrid1DblClick();
    QCOMPARE(s->mode(), Mode::Summary);
    QCOMPARE(s->DBGrid1->rowCount(), 1);
    s->party->edit()->setText(u("无此单位"));
    s->find();
    fx.modal.shown.clear();
    s->Button3Click();
    QVERIFY(fx.modal.shown.isEmpty());
}

void TestReceivables::endToEnd()
{
    Fixture fx;
    db::exec("insert into gongyingshangku(gys_bianma,gys_name) values(2010001,'甲供')");
    db::exec("insert into kehuku(kh_bianma,kh_name) values(1010001,' 乙客 ')");
    receipt("RR20050301001", "2005-03-01", 2010001, "甲供", 10, 30);
    issue("fahuoku_ycl", "XS20050302001", "2005-03-02", 1010001, "乙客", 5, 100);
    const QDate today = QDate::currentDate();
    // 应收应付期初: a supplier on the credit side, a customer on the debit side, picked.
    for (const auto& [name, code, debit, amount] :
         {std::tuple{"甲供", "2010001", false, "500"}, std::tuple{"乙客", "1010001", true, "200"}}) {
        fx.modal.expect(QStringLiteral("jxcgocomeqcdatagl_lr_w"), [code = code, debit = debit, amount = amount](QDialog&) {
            auto* d = jxcgocomeqcdatagl_lr_w;
            d->partyChosen(QString::fromLatin1(code));
            (debit ? d->RadioButton3 : d->RadioButton4)->setChecked(true);
            d->Edit1->setText(QString::fromLatin1(amount));
            d->Button1Click();
            return 0;
        });
    }
    QVERIFY(dispatch::run(u("应收应付期初")));
    jxcgocomeqcdatagl_w->w1Click();
    jxcgocomeqcdatagl_w->w1Click();
    QCOMPARE(jxcgocomeqcdatagl_w->DBGrid1->rowCount(), 2);
    // 应收应付汇总: today's balances.
    auto* s = jxcgocomemingxibiao_w;
    fx.modal.expect(QStringLiteral("jxcgocomemingxibiao_w"), [](QDialog&) { return 0; });
    QVERIFY(dispatch::run(u("应收应付汇总")));
    QCOMPARE(s->windowTitle(), u("应收应付汇总表"));
    QCOMPARE(s->DateTimePicker1->date(), today);
    QCOMPARE(balances(), (QStringList{QStringLiteral("1010001 %1 700 - %2 700 2005-03-02").arg(u("乙客"), u("应收")),
                                      QStringLiteral("2010001 %1 - 800 %2 800 2005-03-01").arg(u("甲供"), u("应付"))}));
    QCOMPARE(s->DBGrid1->rowCount(), 2);
    // The party's movements, printed and exported.
    s->DateTimePicker1->setDate(day("2005-01-01"));
    QVERIFY(s->DBGrid1->locate(QStringLiteral("dw_bianma"), 1010001));
    s->DBGrid1->doubleClick();
    QCOMPARE(s->DBGrid1->rowCount(), 1);
    QCOMPARE(s->DBGrid1->field(QStringLiteral("state_mx")).trimmed(), u("出库"));
    s->Button3Click();
    QCOMPARE(bb_ysyfmxb_w->lastDocument().texts(QStringLiteral("QRDBText3")), QStringList{QStringLiteral("500.00")});
    QCOMPARE(bb_ysyfmxb_w->lastDocument().texts(QStringLiteral("QRDBText4")), QStringList{QString()});
    const QString file = fx.path(QStringLiteral("ysyf.xlsx"));
    fx.modal.expect(QStringLiteral("toExcel_w"), [&](QDialog&) {
        excel::exportGrid(*excel_export_grid, file);
        return 0;
    });
    s->exportClick();
    QCOMPARE(excel_export_grid, s->DBGrid1);
    QVERIFY(QFile::exists(file));
    // The name list holds every party, trimmed; "复位" empties the texts.
    s->Label4Click();
    QVERIFY(s->ComboBox2->findText(u("乙客")) >= 0);
    s->N1Click();
    QVERIFY(s->ComboBox2->currentText().isEmpty());
}

JXC_TEST_CLASS(TestReceivables)
#include "tst_receivables.moc"
