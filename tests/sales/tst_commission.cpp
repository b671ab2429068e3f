#include <QtTest>

#include "support/testmain.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <tuple>

#include "base/dispatch.h"
#include "db/database.h"
#include "documents/documents.h"
#include "sales/commission.h"
#include "sales/salesreports.h"
#include "sales/shangpinliruntotalbiao.h"
#include "sales/tichengset.h"
#include "sales/ywtchzbiao.h"
#include "sales/ywtcmxbiao.h"
#include "support/fixture.h"
#include "ui/datagrid.h"
#include "ui/waitnotice.h"

using namespace testing;

namespace {

const QDate kFrom(2026, 3, 1);
const QDate kTo(2026, 3, 31);

void goods(const char* code, const char* name, const QVariant& model)
{
    db::exec("insert into goodsku(goods_bianma,goods_name,goods_xinghao,goods_guige,type_typeN) values(?,?,?,'','商品')",
             {QString::fromLatin1(code), QString::fromUtf8(name), model});
}

void rate(const char* code, double tcl)
{
    db::exec("update ywytichengku set tcl=? where goods_bianma=?", {tcl, QString::fromLatin1(code)});
}

// One issue line; quantity and amount negative for a return.
void issue(const char* number, const char* date, const char* name, const QVariant& model, const char* batch, double qty,
           double price, const char* salesman)
{
    db::exec("insert into fahuoku_ycl(danhao,fhdate,goods_bianma,goods_name,goods_xinghao,goods_guige,picihao,fhquantity,"
             "fhjia,fhjine,yewuyuan,kh_name) values(?,?,'A001',?,?,'',?,?,?,?,?,'甲公司')",
             {QString::fromLatin1(number), QString::fromLatin1(date), QString::fromUtf8(name), model,
              QString::fromLatin1(batch), qty, price, qty * price, QString::fromUtf8(salesman)});
}

void receipt(const char* number, const char* date, const char* batch, double price)
{
    db::exec("insert into shouhuoku_ycl(danhao,shdate,goods_bianma,goods_name,goods_xinghao,goods_guige,picihao,"
             "shquantity,shjinjia,shjine) values(?,?,'A001','螺丝','M6','',?,100,?,?)",
             {QString::fromLatin1(number), QString::fromLatin1(date), QString::fromLatin1(batch), price, 100 * price});
}

QString rows(const QString& sql)
{
    QStringList out;
    const db::ResultSet r = db::select(sql);
    for (int i = 0; i < r.recordCount(); ++i) {
        QStringList cells;
        for (int c = 0; c < r.fieldCount(); ++c)
            cells << db::Field(r.value(i, c)).asString();
        out << cells.join('|');
    }
    return out.join(';');
}

// Two goods codes of one name, model and size, received into one batch at 3 and at 8, and a
// sale of each.
void twoWrenches()
{
    for (const auto& [code, number, price] : {std::tuple{"A1010001", "RR20260201001", 3}, {"A1010002", "RR20260202001", 8}}) {
        goods(code, "扳手", "M8");
        db::exec("insert into shouhuoku_ycl(danhao,shdate,goods_bianma,goods_name,goods_xinghao,goods_guige,picihao,"
                 "shquantity,shjinjia,shjine) values(?,'2026-02-01',?,'扳手','M8','','P1',10,?,?)",
                 {QString::fromLatin1(number), QString::fromLatin1(code), price, 10 * price});
    }
    db::exec("insert into fahuoku_ycl(danhao,fhdate,goods_bianma,goods_name,goods_xinghao,goods_guige,picihao,fhquantity,"
             "fhjia,fhjine) values('XS20260302001','2026-03-02','A1010002','扳手','M8','','P1',2,10,20),"
             "('XS20260303001','2026-03-03','A1010001','扳手','M8','','P1',1,10,10)");
}

// 螺钉 M6 (A1010001) sold for 36, then renamed 螺钉M6 (no model) and sold again for 36; a new
// goods A1010002 given the old name 螺钉 M6 and sold for 45. Every rate 10%.
void renamedScrew()
{
    goods("A1010001", "螺钉", "M6");
    commission::addMissingRates();  // the rate row copies the name of then
    const char* sale = "insert into fahuoku_ycl(danhao,fhdate,goods_bianma,goods_name,goods_xinghao,goods_guige,picihao,"
                       "fhquantity,fhjia,fhjine,yewuyuan) values(?,?,?,?,?,'','P1',1,?,?,'张三')";
    db::exec(sale, {"XS20260302001", "2026-03-02", "A1010001", "螺钉", "M6", 36, 36});
    db::exec("update goodsku set goods_name='螺钉M6', goods_xinghao='' where goods_bianma='A1010001'");
    goods("A1010002", "螺钉", "M6");
    db::exec(sale, {"XS20260305001", "2026-03-05", "A1010002", "螺钉", "M6", 45, 45});
    db::exec(sale, {"XS20260306001", "2026-03-06", "A1010001", "螺钉M6", "", 36, 36});
    commission::addMissingRates();
    rate("A1010001", 0.1);
    rate("A1010002", 0.1);
}

// The gross profit screen reset to the test period, in summary or detail mode.
Tshangpinliruntotalbiao_w* profitScreen(bool summary)
{
    auto* w = shangpinliruntotalbiao_w;
    w->reset();
    w->DateTimePicker1->setDate(kFrom);
    w->DateTimePicker2->setDate(kTo);
    w->setSummary(summary);
    return w;
}

}  // namespace

class TestCommission : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void ratesFollowTheRateScreen();
    void refusedRateKeepsTheScreen_data();
    void refusedRateKeepsTheScreen();
    void commissionNetsReturns_data();
    void commissionNetsReturns();
    void screensShowPositiveCommission();
    void grossProfit();
    void grossProfitKeepsGoodsCodesApart_data();
    void grossProfitKeepsGoodsCodesApart();
    void grossProfitOfARenamedGoods_data();
    void grossProfitOfARenamedGoods();
    void detailRebuildsTheSummary();
    void commissionOfARenamedGoodsGoesByItsCode_data();
    void commissionOfARenamedGoodsGoesByItsCode();
    void rateListChoosesGoodsByTheirNamesOfNow();
    void deletedGoodsFoundByItsStoredName();
    void cancelledProfitKeepsTheLastOne();
    void grossProfitFindsTheBatchInAnySpelling_data();
    void grossProfitFindsTheBatchInAnySpelling();
    void linesTakeTheirGoodsOfNowAndRates_data();
    void linesTakeTheirGoodsOfNowAndRates();
    void summaryIsItsLinesSummed_data();
    void summaryIsItsLinesSummed();
    void linesTakeTheirSalesmansDepartment_data();
    void linesTakeTheirSalesmansDepartment();
    void grossProfitNamesTheCustomerOfNow();
    void printsLabelThePeriodOfTheirFigures_data();
    void printsLabelThePeriodOfTheirFigures();
    void linesShowTheirOwnModelUnderTheNameOfNow();
    void modelAndSpecFindTheLinesAndTheCardsOfNow_data();
    void modelAndSpecFindTheLinesAndTheCardsOfNow();
    void groupRowsKeepEveryDigit_data();
    void groupRowsKeepEveryDigit();
    void renamedSalesmanKeepsHisSales();
};

void TestCommission::ratesFollowTheRateScreen()
{
    Fixture fx;
    goods("A001", "螺丝", "M6");
    tichengset_w->FormShow();
    QCOMPARE(tichengset_w->DBGrid1->rowCount(), 1);
    goods("A002", "螺母", "M6");
    QCOMPARE(db::scalar("select count(*) from ywytichengku").toInt(), 1);  // not until shown again
    tichengset_w->FormShow();
    QCOMPARE(db::scalar("select count(*) from ywytichengku").toInt(), 2);
    // A rate typed in the grid is stored in its rate row.
    QVERIFY(tichengset_w->DBGrid1->locate(QStringLiteral("goods_name"), QStringLiteral("螺母")));
    tichengset_w->DBGrid1->setFieldValue(QStringLiteral("tcl"), 0.05);
    tichengset_w->DBGrid1->post();
    QCOMPARE(db::scalar("select tcl from ywytichengku where goods_bianma='A002'").toDouble(), 0.05);
}

void TestCommission::refusedRateKeepsTheScreen_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("close") << "Button5";
    QTest::newRow("query") << "Button2";
}

// A rate the cell refuses stops the close and the query: the text stays in the cell, and the
// rate row keeps its rate.
void TestCommission::refusedRateKeepsTheScreen()
{
    QFETCH(QString, button);
    Fixture fx;
    goods("A001", "螺丝", "M6");
    tichengset_w->show();
    // As a user leaves it: the cell mended, then closed.
    const auto hide = qScopeGuard([] {
        if (QLineEdit* cell = tichengset_w->DBGrid1->cellEditor())
            cell->setText(QStringLiteral("0"));
        tichengset_w->close();
        QVERIFY(!tichengset_w->isVisible());
    });
    QCOMPARE(tichengset_w->DBGrid1->rowCount(), 1);
    tichengset_w->DBGrid1->setCurrentField(QStringLiteral("tcl"));
    QVERIFY(tichengset_w->DBGrid1->cellEditor());
    tichengset_w->DBGrid1->cellEditor()->setText(QStringLiteral("0.0.5"));
    fx.messages.clear();
    tichengset_w->findChild<QPushButton*>(button)->click();
    QCOMPARE(fx.messages.texts(), QStringList{QStringLiteral("'0.0.5'不是有效的浮点数值。")});
    QVERIFY(tichengset_w->isVisible());
    QVERIFY(tichengset_w->DBGrid1->cellEditor());
    QCOMPARE(tichengset_w->DBGrid1->cellEditor()->text(), QStringLiteral("0.0.5"));
    QCOMPARE(db::scalar("select coalesce(tcl,0) from ywytichengku where goods_bianma='A001'").toDouble(), 0.0);
}

void TestCommission::commissionNetsReturns_data()
{
    QTest::addColumn<QVariant>("model");
    QTest::newRow("model") << QVariant(QStringLiteral("M6"));
    QTest::newRow("no model") << QVariant();  // an empty model matches the rate row's empty one
}

void TestCommission::commissionNetsReturns()
{
    QFETCH(QVariant, model);
    Fixture fx;
    goods("A001", "螺丝", model);
    commission::addMissingRates();
    rate("A001", 0.05);
    issue("XS20260302001", "2026-03-02", "螺丝", model, "P1", 100, 10, "张三");   // 1000 → 50
    issue("XT20260305001", "2026-03-05", "螺丝", model, "P1", -20, 10, "张三");   // −200 → −10
    issue("XS20260402001", "2026-04-02", "螺丝", model, "P1", 100, 10, "张三");   // out of the period
    commission::buildLines({kFrom, kTo, {}, {}, {}, {}});
    QCOMPARE(rows("select fhdate, tcjine from tichengmxku where tcjine>0"), QStringLiteral("2026-03-02|50"));
    commission::buildSummary(commission::Grouping::SalesmanGoods);
    QCOMPARE(rows("select yewuyuan, goods_name, tcjine from tichenghzku"), QStringLiteral("张三|螺丝|40"));
}

void TestCommission::screensShowPositiveCommission()
{
    Fixture fx;
    goods("A001", "螺丝", "M6");
    goods("A002", "螺母", "M8");
    commission::addMissingRates();
    rate("A001", 0.05);
    rate("A002", 0.1);
    issue("XS20260302001", "2026-03-02", "螺丝", "M6", "P1", 100, 10, "张三");
    issue("XS20260303001", "2026-03-03", "螺母", "M8", "P1", 10, 10, "李四");
    issue("XT20260304001", "2026-03-04", "螺母", "M8", "P1", -20, 10, "李四");   // nets 李四 below zero
    auto* d = ywtcmxbiao_w;
    d->reset();
    d->DateTimePicker1->setDate(kFrom);
    d->DateTimePicker2->setDate(kTo);
    d->ComboBox1->setEditText(QStringLiteral("提成金额"));
    d->query();
    QCOMPARE(d->DBGrid1->rowCount(), 2);
    QCOMPARE(d->DBGrid1->value(0, QStringLiteral("yewuyuan")).toString(), QStringLiteral("李四"));
    auto* s = ywtchzbiao_w;
    s->reset();
    s->DateTimePicker1->setDate(kFrom);
    s->DateTimePicker2->setDate(kTo);
    s->ComboBox6->setCurrentText(QStringLiteral("按业务员"));
    s->ComboBox6Change();
    QVERIFY(s->ComboBox5->isEnabled());
    QVERIFY(!s->ComboBox2->isEnabled());
    s->query();
    QCOMPARE(s->DBGrid1->rowCount(), 1);
    QCOMPARE(s->DBGrid1->value(0, QStringLiteral("yewuyuan")).toString(), QStringLiteral("张三"));
}

void TestCommission::commissionOfARenamedGoodsGoesByItsCode_data()
{
    QTest::addColumn<QString>("grouping");
    QTest::addColumn<QString>("columns");
    QTest::newRow("按品名") << "按品名" << "goods_name,goods_xinghao,tcjine";
    QTest::newRow("按业务员+品名") << "按业务员+品名" << "yewuyuan,goods_name,goods_xinghao,tcjine";
}

// A goods' commission is summed by its code, under its name of now, whatever names its lines
// stored; the name box chooses, by their codes, the goods whose names of now hold the text typed.
void TestCommission::commissionOfARenamedGoodsGoesByItsCode()
{
    QFETCH(QString, grouping);
    QFETCH(QString, columns);
    Fixture fx;
    renamedScrew();
    auto* s = ywtchzbiao_w;
    s->reset();
    s->DateTimePicker1->setDate(kFrom);
    s->DateTimePicker2->setDate(kTo);
    s->ComboBox6->setCurrentText(grouping);
    s->ComboBox6Change();
    const QString shown = QStringLiteral("select %1 from tichenghzku where tcjine>0").arg(columns) +
                          commission::summaryOrder(s->grouping());
    const QString salesman = grouping == QStringLiteral("按品名") ? QString() : QStringLiteral("张三|");
    const QString first = salesman + QStringLiteral("螺钉M6||7.2"), second = salesman + QStringLiteral("螺钉|M6|4.5");
    const struct { const char* typed; QString rows; } tries[] = {
        {"", second + QLatin1Char(';') + first}, {"螺钉M6", first}, {"螺钉", second + QLatin1Char(';') + first},
        {"螺", second + QLatin1Char(';') + first}, {"锤", QString()}};
    for (const auto& t : tries) {
        s->ComboBox2->setEditText(QString::fromUtf8(t.typed));
        s->query();
        QCOMPARE(rows(shown), t.rows);
        QCOMPARE(s->DBGrid1->rowCount(), int(t.rows.count(QLatin1Char(';')) + !t.rows.isEmpty()));
    }
    // The lines show each under its goods' name of now.
    s->ComboBox2->setEditText(QString());
    s->query();
    QCOMPARE(rows("select goods_bianma, goods_name from tichengmxku order by fhdate"),
             QStringLiteral("A1010001|螺钉M6;A1010002|螺钉;A1010001|螺钉M6"));
}

// The rate rows keep the names copied when they were made: the list shows the goods as its card
// names it now and finds it by the text its name of now holds.
void TestCommission::rateListChoosesGoodsByTheirNamesOfNow()
{
    Fixture fx;
    renamedScrew();
    tichengset_w->FormShow();
    QCOMPARE(tichengset_w->DBGrid1->rowCount(), 2);
    for (const auto& [typed, found] :
         {std::pair{"螺钉M6", "螺钉M6|"}, {"螺钉", "螺钉M6|;螺钉|M6"}, {"螺", "螺钉M6|;螺钉|M6"}, {"锤", ""}}) {
        tichengset_w->ComboBox2->setEditText(QString::fromUtf8(typed));
        tichengset_w->query();
        QCOMPARE(rows("select goods_name, goods_xinghao from " + Ttichengset_w::workTable()), QString::fromUtf8(found));
    }
    // The rate typed on the renamed goods' row is its own.
    tichengset_w->ComboBox2->setEditText(QStringLiteral("螺钉M6"));
    tichengset_w->query();
    tichengset_w->DBGrid1->setFieldValue(QStringLiteral("tcl"), 0.2);
    tichengset_w->DBGrid1->post();
    QCOMPARE(rows("select goods_bianma, tcl from ywytichengku order by goods_bianma"), QStringLiteral("A1010001|0.2;A1010002|0.1"));
}

// A goods whose card was deleted after its sale keeps its commission lines and its rate row:
// the commission and the rate list find them by the names they stored, beside the goods whose
// name of now holds the text typed.
void TestCommission::deletedGoodsFoundByItsStoredName()
{
    Fixture fx;
    renamedScrew();
    db::exec("delete from goodsku where goods_bianma='A1010002'");
    auto* s = ywtchzbiao_w;
    s->reset();
    s->DateTimePicker1->setDate(kFrom);
    s->DateTimePicker2->setDate(kTo);
    s->ComboBox2->setEditText(QStringLiteral("螺钉"));
    s->query();
    QCOMPARE(rows("select goods_bianma from tichengmxku order by fhdate"), QStringLiteral("A1010001;A1010002;A1010001"));
    tichengset_w->FormShow();
    tichengset_w->ComboBox2->setEditText(QStringLiteral("螺钉"));
    tichengset_w->query();
    QCOMPARE(rows("select goods_name, goods_xinghao from " + Ttichengset_w::workTable()), QStringLiteral("螺钉M6|;螺钉|M6"));
}

void TestCommission::grossProfit()
{
    Fixture fx;
    db::exec("insert into login(gonghao,xingming,juese,bumen) values(101,'张三','业务员','销售一部')");
    goods("A001", "螺丝", "M6");
    commission::addMissingRates();
    rate("A001", 0.05);
    receipt("RR20260201001", "2026-02-01", "P1", 8);
    receipt("RR20260210001", "2026-02-10", "P1", 9);   // the same batch again: 100 at 8 and 100 at 9 cost 8.5
    issue("XS20260302001", "2026-03-02", "螺丝", "M6", "P1", 10, 12, "张三");
    issue("XS20260303001", "2026-03-03", "螺丝", "M6", "P1", 5, 12, "王五");   // no operator of that name
    issue("XT20260304001", "2026-03-04", "螺丝", "M6", "P1", -5, 12, "张三");  // a return: not counted
    auto* w = shangpinliruntotalbiao_w;
    w->reset();
    w->DateTimePicker1->setDate(kFrom);
    w->DateTimePicker2->setDate(kTo);
    w->setSummary(false);
    QCOMPARE(w->windowTitle(), QStringLiteral("商品利润明细表"));
    w->query();
    QCOMPARE(rows("select danjia_j, shjine, fhjine, jine_c, danjia_c, bumen, tcjine from shangpinlirunmingxibiao "
                  "order by fhdate"),
             QStringLiteral("8.5|85|120|35|3.5|销售一部|6;8.5|42.5|60|17.5|3.5||3"));
    QCOMPARE(w->DBGrid1->rowCount(), 2);
    w->DBGrid1->doubleClick();  // to the summary
    QCOMPARE(w->windowTitle(), QStringLiteral("商品利润汇总表"));
    QCOMPARE(w->DBGrid1->rowCount(), 1);
    QCOMPARE(rows("select fhquantity, shjine, fhjine, jine_c, tcjine from shangpinliruntotalbiao"),
             QStringLiteral("15|127.5|180|52.5|9"));
}

void TestCommission::grossProfitKeepsGoodsCodesApart_data()
{
    QTest::addColumn<QString>("grouping");
    QTest::newRow("by goods") << QStringLiteral("按品名");
    QTest::newRow("by batch and goods") << QStringLiteral("按批次+品名");
}

// Two goods codes of one name, model and size, received into one batch at different prices:
// each sale is costed from its own code's receipt, and the summary keeps the codes apart.
void TestCommission::grossProfitKeepsGoodsCodesApart()
{
    QFETCH(QString, grouping);
    Fixture fx;
    twoWrenches();
    auto* w = profitScreen(false);
    w->ComboBox6->setCurrentText(grouping);
    w->query();
    QCOMPARE(rows("select goods_bianma, danjia_j, shjine, jine_c from shangpinlirunmingxibiao order by fhdate"),
             QStringLiteral("A1010002|8|16|4;A1010001|3|3|7"));
    QCOMPARE(rows("select goods_bianma, goods_name, fhquantity, shjine, fhjine, jine_c from shangpinliruntotalbiao "
                  "order by goods_bianma"),
             QStringLiteral("A1010001|扳手|1|3|10|7;A1010002|扳手|2|16|20|4"));
}

void TestCommission::grossProfitOfARenamedGoods_data() { grossProfitKeepsGoodsCodesApart_data(); }

// As above, then A1010001 renamed and sold again under its new name: the new line is costed from
// its code's receipt and takes its code's commission rate, and the summary keeps one row per
// code under the name of now.
void TestCommission::grossProfitOfARenamedGoods()
{
    QFETCH(QString, grouping);
    Fixture fx;
    twoWrenches();
    db::exec("update goodsku set goods_name='扳手新' where goods_bianma='A1010001'");
    db::exec("insert into fahuoku_ycl(danhao,fhdate,goods_bianma,goods_name,goods_xinghao,goods_guige,picihao,fhquantity,"
             "fhjia,fhjine) values('XS20260304001','2026-03-04','A1010001','扳手新','M8','','P1',1,10,10)");
    commission::addMissingRates();
    rate("A1010001", 0.1);
    auto* w = profitScreen(false);
    w->ComboBox6->setCurrentText(grouping);
    w->query();
    QCOMPARE(rows("select goods_bianma, goods_name, danjia_j, shjine, jine_c from shangpinlirunmingxibiao order by fhdate"),
             QStringLiteral("A1010002|扳手|8|16|4;A1010001|扳手新|3|3|7;A1010001|扳手新|3|3|7"));
    // The commission at the rate of the line's own code.
    QCOMPARE(rows("select goods_bianma, tcjine from shangpinlirunmingxibiao order by fhdate"),
             QStringLiteral("A1010002|;A1010001|1;A1010001|1"));
    QCOMPARE(rows("select goods_bianma, goods_name, fhquantity, shjine, fhjine, jine_c from shangpinliruntotalbiao "
                  "order by goods_bianma"),
             QStringLiteral("A1010001|扳手新|2|6|20|14;A1010002|扳手|2|16|20|4"));
    // The name box finds the renamed goods by its name of now, all its lines.
    w->ComboBox2->setEditText(QStringLiteral("扳手新"));
    w->query();
    QCOMPARE(w->DBGrid1->rowCount(), 2);
}

// The detail query rebuilds the summary table too, in the grouping chosen: after a summary, a
// further sale and a detail query leave no stale totals behind.
void TestCommission::detailRebuildsTheSummary()
{
    Fixture fx;
    goods("A001", "螺丝", "M6");
    receipt("RR20260201001", "2026-02-01", "P1", 8);
    receipt("RR20260202001", "2026-02-02", "P2", 9);
    issue("XS20260302001", "2026-03-02", "螺丝", "M6", "P1", 10, 12, "张三");
    auto* w = profitScreen(true);
    w->query();
    QCOMPARE(rows("select picihao, fhquantity, fhjine, jine_c from shangpinliruntotalbiao"), QStringLiteral("P1|10|120|40"));
    issue("XS20260303001", "2026-03-03", "螺丝", "M6", "P2", 5, 12, "张三");
    w->ComboBox6->setCurrentText(QStringLiteral("按批次+品名"));
    w->setSummary(false);
    w->query();
    QCOMPARE(w->DBGrid1->rowCount(), 2);
    QCOMPARE(rows("select picihao, fhquantity, fhjine, jine_c from shangpinliruntotalbiao order by picihao"),
             QStringLiteral("P1|10|120|40;P2|5|60|15"));
}

// "取消" on the wait notice while the gross profit is rebuilt: the tables and the grid keep the
// previous result.
void TestCommission::cancelledProfitKeepsTheLastOne()
{
    Fixture fx;
    goods("A001", "螺丝", "M6");
    receipt("RR20260201001", "2026-02-01", "P1", 8);
    issue("XS20260302001", "2026-03-02", "螺丝", "M6", "P1", 10, 12, "张三");
    auto* w = profitScreen(true);
    w->query();
    const QString before = QStringLiteral("120|40");
    QCOMPARE(rows("select fhjine, jine_c from shangpinliruntotalbiao"), before);
    // The tables are the connection's own: the file's stay as they were.
    QCOMPARE(rows("select count(*) from main.shangpinlirunmingxibiao"), QStringLiteral("0"));
    // Enough further lines for the rebuild to pass a few statement polls.
    db::exec("with recursive n(i) as (select 1 union all select i+1 from n where i<3000) insert into fahuoku_ycl(danhao,"
             "fhdate,goods_bianma,goods_name,goods_xinghao,goods_guige,picihao,fhquantity,fhjia,fhjine) select "
             "'XS2026030500'||i,'2026-03-05','A001','螺丝','M6','','P1',1,12,12 from n");
    cancelWaitNoticeOnceShown();
    w->query();
    QCOMPARE(rows("select fhjine, jine_c from shangpinliruntotalbiao"), before);
    // Shown as the summary, the lines are not written, by the cancelled run either.
    QCOMPARE(rows("select count(*) from shangpinlirunmingxibiao"), QStringLiteral("0"));
    QCOMPARE(w->DBGrid1->rowCount(), 1);
    w->query();
    QCOMPARE(rows("select fhjine from shangpinliruntotalbiao"), QStringLiteral("36120"));
}

void TestCommission::linesTakeTheirGoodsOfNowAndRates_data()
{
    QTest::addColumn<bool>("profit");  // the gross profit's lines, else the commission's
    QTest::newRow("commission") << false;
    QTest::newRow("gross profit") << true;
}

// Each line shows its goods under the name the card bears now (its own name where the catalogue
// has no card of its code) with the model it stored, and takes the rate of its code's rate row, card or none; only a line without
// code (missing or empty) takes the rate of the lowest code of its name, model and size.
void TestCommission::linesTakeTheirGoodsOfNowAndRates()
{
    QFETCH(bool, profit);
    Fixture fx;
    goods("A001", "螺丝", "M6");
    commission::addMissingRates();
    rate("A001", 0.05);
    goods("C001", "弹簧", "S1");  // no rate row
    // Rate rows without a card: two of one name (a missing and an empty model alike), and one
    // named like a line whose code has none.
    for (const auto& [code, name, model, tcl] : {std::tuple{"B002", "垫片", QVariant(""), 0.3}, {"B001", "垫片", QVariant(), 0.2},
                                                 {"B003", "无名", QVariant(""), 0.5}})
        db::exec("insert into ywytichengku(goods_bianma,goods_name,goods_xinghao,goods_guige,tcl) values(?,?,?,'',?)",
                 {QString::fromLatin1(code), QString::fromUtf8(name), model, tcl});
    const struct { QVariant code; const char* name; QVariant model; } lines[] = {
        {"A001", "螺丝旧", "M5"}, {"B001", "垫片X", QVariant()}, {QVariant(), "垫片", QVariant()},
        {"", "垫片", ""},          {"C001", "弹簧", "S1"},         {"Z999", "无名", ""}};
    // Stored last day first; the line of day i is lines[i - 1].
    for (int day = std::size(lines); day >= 1; --day) {
        const auto& l = lines[day - 1];
        db::exec("insert into fahuoku_ycl(danhao,fhdate,goods_bianma,goods_name,goods_xinghao,goods_guige,fhquantity,fhjia,"
                 "fhjine,yewuyuan) values(?,?,?,?,?,'',1,100,100,'张三')",
                 {QStringLiteral("XS202603%1001").arg(day, 2, 10, QLatin1Char('0')),
                  QStringLiteral("2026-03-%1").arg(day, 2, 10, QLatin1Char('0')), l.code, QString::fromUtf8(l.name), l.model});
    }
    if (profit) {
        auto* w = profitScreen(false);
        w->query();
        // The list shows the lines by date.
        QStringList shown;
        for (int i = 0; i < w->DBGrid1->rowCount(); ++i)
            shown << w->DBGrid1->value(i, QStringLiteral("fhdate")).toString().right(2);
        QCOMPARE(shown.join(' '), QStringLiteral("01 02 03 04 05 06"));
    } else {
        commission::buildLines({kFrom, kTo, {}, {}, {}, {}});
    }
    QCOMPARE(rows(QStringLiteral("select goods_bianma, goods_name, goods_xinghao, tcjine from %1 order by fhdate")
                      .arg(profit ? QStringLiteral("shangpinlirunmingxibiao") : QStringLiteral("tichengmxku"))),
             QStringLiteral("A001|螺丝|M5|5;B001|垫片X||20;|垫片||20;|垫片||20;C001|弹簧|S1|;Z999|无名||"));
}

void TestCommission::summaryIsItsLinesSummed_data()
{
    QTest::addColumn<bool>("byBatch");
    QTest::newRow("by goods") << false;
    QTest::newRow("by batch and goods") << true;
}

// The summary where it is shown is grouped straight from the invoice lines; where the lines are
// shown, it is those lines summed. Both give the same rows in the same order, whatever the
// lines: a batch in several spellings, a renamed card, a code the catalogue lacks sold under two
// names, lines without code, two customers and salesmen, amounts that round.
void TestCommission::summaryIsItsLinesSummed()
{
    QFETCH(bool, byBatch);
    Fixture fx;
    db::exec("insert into login(gonghao,xingming,juese,bumen) values(101,'张三','业务员','销售一部'),"
             "(102,'李四','业务员','销售二部')");
    goods("A001", "螺丝", "M6");
    goods("A002", "螺母", QVariant());
    commission::addMissingRates();
    rate("A001", 0.05);
    rate("A002", 0.125);
    db::exec("insert into ywytichengku(goods_bianma,goods_name,goods_xinghao,goods_guige,tcl) values('Z999','旧件','','',0.3),"
             "('B001','垫片','','',0.2)");
    for (const auto& [number, date, code, batch, price] :
         {std::tuple{"RR20260201001", "2026-02-01", "A001", QVariant("p7"), 8.333}, {"RR20260202001", "2026-02-02", "A001", QVariant(), 7.1},
          {"RR20260203001", "2026-02-03", "A002", QVariant(" P1"), 2.675}, {"RR20260204001", "2026-02-04", "Z999", QVariant(""), 1.005}})
        db::exec("insert into shouhuoku_ycl(danhao,shdate,goods_bianma,goods_name,goods_xinghao,goods_guige,picihao,"
                 "shquantity,shjinjia,shjine) values(?,?,?,'x','','',?,100,?,?)",
                 {QString::fromLatin1(number), QString::fromLatin1(date), QString::fromLatin1(code), batch, price, 100 * price});
    const struct { const char* number; const char* date; QVariant code; const char* name; QVariant model; QVariant batch;
                   double qty, price; const char* customer; const char* salesman; } sales[] = {
        {"XS20260302001", "2026-03-02", "A001", "螺丝", "M6", "P7 ", 3, 12.345, "甲公司", "张三"},
        {"XS20260303001", "2026-03-03", "A001", "螺丝旧", "M5", "p7", 1.5, 11.115, "乙公司", "李四"},
        {"XS20260304001", "2026-03-04", "A001", "螺丝", "M6", QVariant(), 2, 9.99, "甲公司", "王五"},
        {"XS20260305001", "2026-03-05", "A001", "螺丝", "M6", "", 1, 10, "甲公司", "张三"},
        {"XS20260306001", "2026-03-06", "A002", "螺母", QVariant(), "p1", 7, 3.335, "乙公司", "李四"},
        {"XS20260307001", "2026-03-07", "Z999", "旧件", "", QVariant(), 3, 2.505, "甲公司", "张三"},
        {"XS20260308001", "2026-03-08", "Z999", "旧件乙", "K1", "", 1, 4.445, "乙公司", "张三"},
        {"XS20260309001", "2026-03-09", QVariant(), "垫片", QVariant(), "P9", 4, 1.115, "甲公司", "李四"},
        {"XS20260310001", "2026-03-10", "", "垫片", "", "P9", 2, 1.125, "乙公司", "张三"},
        {"XS20260311001", "2026-03-11", QVariant(), "无名", "", QVariant(), 1, 5, "甲公司", "张三"},
        // Tenths, whose sum depends on the order they are added in, and a customer's name longer
        // than the short ones.
        {"XS20260313001", "2026-03-13", "A002", "螺母", QVariant(), "p1", 0.1, 3.335, "甲公司", "张三"},
        {"XS20260314001", "2026-03-14", "A002", "螺母", QVariant(), "P1", 1.1, 3.335, "岚策华东区域五金机电设备贸易有限公司", "李四"},
        {"XS20260315001", "2026-03-15", "A002", "螺母", QVariant(), "p1", 0.2, 3.335, "丙公司", "张三"},
        // A code that neither the catalogue nor the rates know.
        {"XS20260316001", "2026-03-16", "Q777", "新件", "N1", QVariant(), 2, 1.5, "甲公司", "王五"},
        {"XT20260312001", "2026-03-12", "A001", "螺丝", "M6", "P7", -1, 12.345, "甲公司", "张三"},  // a return
        {"XS20260401001", "2026-04-01", "A001", "螺丝", "M6", "P7", 5, 12, "甲公司", "张三"},     // after the period
    };
    for (const auto& l : sales)
        db::exec("insert into fahuoku_ycl(danhao,fhdate,goods_bianma,goods_name,goods_xinghao,goods_guige,picihao,fhquantity,"
                 "fhjia,fhjine,kh_name,yewuyuan,jldanwei) values(?,?,?,?,?,'',?,?,?,?,?,?,'个')",
                 {QString::fromLatin1(l.number), QString::fromLatin1(l.date), l.code, QString::fromUtf8(l.name), l.model, l.batch,
                  l.qty, l.price, l.qty * l.price, QString::fromUtf8(l.customer), QString::fromUtf8(l.salesman)});
    db::exec("update goodsku set goods_name='螺丝新', goods_xinghao='M6A' where goods_bianma='A001'");
    const QString summed = QStringLiteral("select * from shangpinliruntotalbiao");
    commission::buildProfit(kFrom, kTo, byBatch, commission::ProfitSummary::View);
    QCOMPARE(rows("select count(*) from shangpinlirunmingxibiao"), QStringLiteral("14"));
    const QString fromLines = rows(summed);
    db::exec("create temp table summedlines as select * from shangpinliruntotalbiao");
    commission::buildProfit(kFrom, kTo, byBatch, commission::ProfitSummary::Table);
    QCOMPARE(rows(summed), fromLines);
    // Value for value, to the last bit of every sum.
    QCOMPARE(rows("select count(*) from (select * from summedlines except select * from shangpinliruntotalbiao)"), QStringLiteral("0"));
    QCOMPARE(rows("select count(*) from (select * from shangpinliruntotalbiao except select * from summedlines)"), QStringLiteral("0"));
    QCOMPARE(rows("select count(*) from shangpinlirunmingxibiao"), QStringLiteral("0"));
    // The renamed card's row under its name of now, with its lines' costs and commission.
    QVERIFY2(fromLines.contains(QStringLiteral("|A001|螺丝新|M6A|")), qPrintable(fromLines));
    QCOMPARE(rows("select count(*) from shangpinliruntotalbiao"), QString::number(byBatch ? 7 : 6));
}

void TestCommission::linesTakeTheirSalesmansDepartment_data()
{
    // Operators as SQL values (name, department), the salesmen of the lines likewise, and how
    // many lines have a department.
    QTest::addColumn<QStringList>("operators");
    QTest::addColumn<QStringList>("salesmen");
    QTest::addColumn<int>("departed");
    const QStringList salesmen = {"'张三'", "'李四'", "'王五'", "'赵六'", "null", "''", "'zhang'", "'张三 '"};
    QTest::newRow("no operator has one") << QStringList{"'张三', null", "'李四', null"} << salesmen << 0;
    QTest::newRow("a few") << QStringList{"'张三', '销售一部'", "'李四', '销售二部'", "'李四', '销售一部'", "'王五', null",
                                          "'', '空名部'", "'ZHANG', '大写部'", "null, '无名部'"}
                           << salesmen << 3;
    QTest::newRow("an empty department") << QStringList{"'张三', ''", "'李四', '销售二部'"} << salesmen << 2;
    QTest::newRow("names and departments as bytes")
        << QStringList{"cast('张三' as blob), '字节部'", "'李四', cast('销售二部' as blob)", "cast(x'e5ff' as text), '坏字部'",
                       "'王五', cast(x'c3' as text)"}
        << (salesmen + QStringList{"cast('张三' as blob)", "cast(x'e5ff' as text)"}) << 4;
    QStringList many, theirLines;
    for (int i = 1; i <= 20; ++i) {
        many << QStringLiteral("'员%1', '部%2'").arg(i).arg(i % 7);
        theirLines << QStringLiteral("'员%1'").arg(i);
    }
    QTest::newRow("many operators have one") << many << (theirLines + salesmen) << 20;
}

// A line shows the department of the operators of its salesman's name (the least of several,
// none where no such operator has one), whatever the operators: the detail line by line and
// each summary row, here one line a goods.
void TestCommission::linesTakeTheirSalesmansDepartment()
{
    QFETCH(QStringList, operators);
    QFETCH(QStringList, salesmen);
    QFETCH(int, departed);
    Fixture fx;
    for (int i = 0; i < operators.size(); ++i)
        db::exec(QStringLiteral("insert into login(gonghao,xingming,bumen) values(%1,%2)").arg(200 + i).arg(operators[i]));
    for (int i = 0; i < salesmen.size(); ++i) {
        const QString code = QStringLiteral("G%1").arg(i, 2, 10, QLatin1Char('0'));
        db::exec("insert into goodsku(goods_bianma,goods_name,goods_xinghao,goods_guige,type_typeN) values(?,?,'','','商品')",
                 {code, QStringLiteral("货") + code});
        db::exec(QStringLiteral("insert into fahuoku_ycl(danhao,fhdate,goods_bianma,goods_name,picihao,fhquantity,fhjia,fhjine,"
                                "yewuyuan) values(?,'2026-03-02',?,?,'P1',1,10,10,%1)")
                     .arg(salesmen[i]),
                 {QStringLiteral("XS202603020%1").arg(i, 2, 10, QLatin1Char('0')), code, QStringLiteral("货") + code});
    }
    // The rule, line by line.
    const QString rule = QStringLiteral("quote((select min(l.bumen) from login l where l.xingming=f.yewuyuan))");
    commission::buildProfit(kFrom, kTo, false, commission::ProfitSummary::View);
    QCOMPARE(rows("select danhao, quote(bumen) from shangpinlirunmingxibiao order by danhao"),
             rows("select danhao, " + rule + " from fahuoku_ycl f order by danhao"));
    QCOMPARE(rows("select count(bumen) from shangpinlirunmingxibiao"), QString::number(departed));
    const QString byGoods = rows("select goods_bianma, " + rule + " from fahuoku_ycl f order by goods_bianma");
    for (const bool byBatch : {false, true}) {
        commission::buildProfit(kFrom, kTo, byBatch, commission::ProfitSummary::Table);
        QCOMPARE(rows("select goods_bianma, quote(bumen) from shangpinliruntotalbiao order by goods_bianma"), byGoods);
    }
}

// A salesman renamed on his card takes his sales along: a newcomer given his old name, in another
// department, gets neither their commission nor their department on the gross profit.
void TestCommission::renamedSalesmanKeepsHisSales()
{
    Fixture fx;
    db::exec("insert into login(gonghao,xingming,juese,bumen) values(5,'王五','业务员','销售部')");
    goods("A001", "螺丝", "M6");
    commission::addMissingRates();
    rate("A001", 0.1);
    receipt("RR20260201001", "2026-02-01", "P1", 8);
    issue("XS20260302001", "2026-03-02", "螺丝", "M6", "P1", 10, 40, "王五");
    renameOperator(fx, 5, QStringLiteral("王伍"));
    QCOMPARE(fx.messages.texts(), QStringList({"记录已修改。"}));
    db::exec("insert into login(gonghao,xingming,juese,bumen) values(6,'王五','业务员','采购部')");
    auto commissionOf = [](const QString& salesman) {
        commission::buildLines({kFrom, kTo, salesman, {}, {}, {}});
        return rows("select yewuyuan, fhjine, tcjine from tichengmxku");
    };
    QCOMPARE(commissionOf(QStringLiteral("王五")), QString());
    QCOMPARE(commissionOf(QStringLiteral("王伍")), QStringLiteral("王伍|400|40"));
    commission::buildProfit(kFrom, kTo, false, commission::ProfitSummary::View);
    QCOMPARE(rows("select yewuyuan, bumen, fhjine, tcjine from shangpinlirunmingxibiao"), QStringLiteral("王伍|销售部|400|40"));
}

JXC_TEST_CLASS(TestCommission)
void TestCommission::grossProfitFindsTheBatchInAnySpelling_data()
{
    QTest::addColumn<QVariant>("received");  // the receipt's batch
    QTest::addColumn<QVariant>("sold");      // the batch both sales name
    QTest::newRow("letter case") << QVariant("p7") << QVariant("P7");
    QTest::newRow("blanks") << QVariant("P1 ") << QVariant(" P1");
    QTest::newRow("no batch and a blank one") << QVariant() << QVariant("");
    QTest::newRow("a blank one and no batch") << QVariant("  ") << QVariant();
}

// A sale costs what its batch was received at, however either spells the batch; the summary by
// batch holds the sales of the batch spelt two ways as one row.
void TestCommission::grossProfitFindsTheBatchInAnySpelling()
{
    QFETCH(QVariant, received);
    QFETCH(QVariant, sold);
    Fixture fx;
    goods("A001", "螺丝", "M6");
    db::exec("insert into shouhuoku_ycl(danhao,shdate,goods_bianma,goods_name,goods_xinghao,goods_guige,picihao,"
             "shquantity,shjinjia,shjine) values('RR20260201001','2026-02-01','A001','螺丝','M6','',?,100,8,800)",
             {received});
    const QString other = sold.isNull() ? QString() : sold.toString().toLower() + QStringLiteral(" ");
    for (const auto& [number, date, batch] :
         {std::tuple{"XS20260302001", "2026-03-02", sold}, {"XS20260303001", "2026-03-03", QVariant(other)}})
        db::exec("insert into fahuoku_ycl(danhao,fhdate,goods_bianma,goods_name,goods_xinghao,goods_guige,picihao,fhquantity,"
                 "fhjia,fhjine) values(?,?,'A001','螺丝','M6','',?,5,12,60)",
                 {QString::fromLatin1(number), QString::fromLatin1(date), batch});
    auto* w = profitScreen(false);
    w->ComboBox6->setCurrentText(QStringLiteral("按批次+品名"));
    w->query();
    QCOMPARE(rows("select danjia_j, shjine, jine_c from shangpinlirunmingxibiao order by fhdate"), QStringLiteral("8|40|20;8|40|20"));
    QCOMPARE(rows("select fhquantity, shjine, fhjine, jine_c from shangpinliruntotalbiao"), QStringLiteral("10|80|120|40"));
    // The receipts of a batch key and goods are found in the batch index alone.
    const QString plan = queryPlan("select b.rowid,b.shdate,b.danhao from shouhuoku_ycl b where " + documents::batchKey("b.picihao") +
                                       "=" + documents::batchKey("?") + " and b.goods_bianma=?",
                                   {sold, QStringLiteral("A001")});
    QVERIFY2(plan.contains(QStringLiteral("COVERING INDEX shouhuoku_ycl_batch_goods")), qPrintable(plan));
}

// A customer renamed after its invoice and its old name given to another: the gross profit lines
// name the line's customer as its card names it now, as stored for a code no card holds.
void TestCommission::grossProfitNamesTheCustomerOfNow()
{
    Fixture fx;
    goods("A001", "螺丝", "M6");
    db::exec("insert into kehuku(kh_bianma,kh_name) values(1010001,'甲公司')");
    issue("XS20260305001", "2026-03-05", "螺丝", "M6", "P1", 2, 10, "张三");
    issue("XS20260306001", "2026-03-06", "螺丝", "M6", "P1", 1, 10, "张三");
    db::exec("update fahuoku_ycl set kh_bianma=case danhao when 'XS20260305001' then 1010001 else 1010007 end");
    db::exec("update kehuku set kh_name='甲公司新' where kh_bianma=1010001");
    db::exec("insert into kehuku(kh_bianma,kh_name) values(1010009,'甲公司')");
    commission::buildProfit(kFrom, kTo, false, commission::ProfitSummary::View);
    QCOMPARE(rows("select danhao,kh_name from shangpinlirunmingxibiao order by danhao"),
             QStringLiteral("XS20260305001|甲公司新;XS20260306001|甲公司"));
}


void TestCommission::printsLabelThePeriodOfTheirFigures_data()
{
    QTest::addColumn<bool>("summary");  // the screen queried for March and printing
    QTest::addColumn<QString>("other");  // the screen queried for April in between, if any
    QTest::addColumn<bool>("fails");     // its query stops on a commission beyond every total
    QTest::addColumn<QString>("period");
    QTest::addColumn<QString>("figure");
    const QString march = QStringLiteral("起始:2026-03-01 终止:2026-03-31");
    const QString april = QStringLiteral("起始:2026-04-01 终止:2026-04-30");
    QTest::newRow("detail") << false << QString() << false << march << "10.00";
    QTest::newRow("summary by salesman and goods") << true << QString() << false << march << "10.00";
    QTest::newRow("summary after the detail of April") << true << "detail" << false << march << "10.00";
    // The summary's query rebuilds the lines too: the detail prints April's and says so.
    QTest::newRow("detail after the summary of April") << false << "summary" << false << april << "30.00";
    QTest::newRow("detail after a failed summary of April") << false << "summary" << true << march << "10.00";
    QTest::newRow("summary after its own failed query of April") << true << "summary" << true << march << "10.00";
}

// Queried for March, the boxes then moved to April and not queried again: the print holds
// March's figures and says so, whatever the boxes read and whatever the other commission screen
// queried meanwhile.
void TestCommission::printsLabelThePeriodOfTheirFigures()
{
    QFETCH(bool, summary);
    QFETCH(QString, other);
    QFETCH(bool, fails);
    QFETCH(QString, period);
    QFETCH(QString, figure);
    Fixture fx;
    goods("A001", "螺丝", "M6");
    goods("B001", "螺母", "M6");
    commission::addMissingRates();
    rate("A001", 0.1);
    rate("B001", 1e18);
    issue("XS20260302001", "2026-03-02", "螺丝", "M6", "P1", 10, 10, "张三");
    issue("XS20260402001", "2026-04-02", "螺丝", "M6", "P1", 30, 10, "张三");
    if (fails)
        db::exec("insert into fahuoku_ycl(danhao,fhdate,goods_bianma,goods_name,goods_xinghao,goods_guige,picihao,fhquantity,"
                 "fhjia,fhjine,yewuyuan) values('XS20260403001','2026-04-03','B001','螺母','M6','','P1',1,10,10,'张三')");
    auto screenOf = [](bool s) { return s ? static_cast<sales::CommissionScreen*>(ywtchzbiao_w) : ywtcmxbiao_w; };
    auto queryFor = [](sales::CommissionScreen* screen, int month) {
        screen->reset();
        if (screen == ywtchzbiao_w) {
            ywtchzbiao_w->ComboBox6->setCurrentText(QStringLiteral("按业务员+品名"));
            ywtchzbiao_w->ComboBox6Change();
        }
        screen->DateTimePicker1->setDate(QDate(2026, month, 1));
        screen->DateTimePicker2->setDate(QDate(2026, month, 1).addMonths(1).addDays(-1));
        screen->query();
    };
    sales::CommissionScreen* screen = screenOf(summary);
    report::ReportForm* form = summary ? static_cast<report::ReportForm*>(bb_ywtchzb_w) : bb_ywtcmxb_w;
    queryFor(screen, 3);
    if (!other.isEmpty()) {
        bool failed = false;
        try {
            queryFor(screenOf(other == QLatin1String("summary")), 4);
        } catch (const std::exception&) {
            failed = true;
        }
        QCOMPARE(failed, fails);
    }
    screen->DateTimePicker1->setDate(QDate(2026, 4, 1));
    screen->DateTimePicker2->setDate(QDate(2026, 4, 30));
    screen->print();
    const report::Document& printed = form->lastDocument();
    QCOMPARE(printed.texts(form->rq->name), QStringList{period});
    QCOMPARE(printed.texts(QStringLiteral("QRDBText%1").arg(summary ? 4 : 9)), QStringList{figure});
}

// A goods renamed and given another model after its sales: the gross-profit and commission lines
// show its name of now with the model each line stored, as the lists show a line; their
// summaries, one row per goods, show the card as it is now.
void TestCommission::linesShowTheirOwnModelUnderTheNameOfNow()
{
    Fixture fx;
    goods("A001", "螺丝", "M6");
    receipt("RR20260301001", "2026-03-01", "P1", 8);
    issue("XS20260305001", "2026-03-05", "螺丝", "M6", "P1", 2, 10, "张三");
    issue("XS20260306001", "2026-03-06", "螺丝", "M6-旧", "P1", 1, 10, "张三");
    db::exec("update goodsku set goods_name='螺丝新',goods_xinghao='M8' where goods_bianma='A001'");
    const QString lines = QStringLiteral("XS20260305001|螺丝新|M6;XS20260306001|螺丝新|M6-旧");
    for (const bool byBatch : {false, true})
        for (const auto summary : {commission::ProfitSummary::Table, commission::ProfitSummary::View}) {
            commission::buildProfit(kFrom, kTo, byBatch, summary);
            if (summary == commission::ProfitSummary::View)
                QCOMPARE(rows("select danhao,goods_name,goods_xinghao from shangpinlirunmingxibiao order by danhao"), lines);
            QCOMPARE(rows("select goods_name,goods_xinghao,fhquantity from shangpinliruntotalbiao"), QStringLiteral("螺丝新|M8|3"));
        }
    commission::Filter f;
    f.from = kFrom;
    f.to = kTo;
    commission::buildLines(f);
    QCOMPARE(rows("select goods_name,goods_xinghao from tichengmxku order by fhdate"), QStringLiteral("螺丝新|M6;螺丝新|M6-旧"));
    commission::buildSummary(commission::Grouping::Goods);
    QCOMPARE(rows("select goods_name,goods_xinghao from tichenghzku"), QStringLiteral("螺丝新|M8"));
}

void TestCommission::modelAndSpecFindTheLinesAndTheCardsOfNow_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("spec");
    QTest::addColumn<QString>("lines");  // the days of the lines found, one line a day
    const QString both = QStringLiteral("2026-03-05;2026-03-06");
    QTest::newRow("the card's model of now") << "M8" << "" << both;
    QTest::newRow("the card's spec of now") << "" << "长" << both;
    QTest::newRow("both of the card") << "M8" << "长" << both;
    QTest::newRow("one line's own model") << "旧" << "" << "2026-03-06";
    QTest::newRow("a line's model, the card's spec") << "旧" << "长" << "2026-03-06";
    QTest::newRow("another goods' model") << "X1" << "" << "2026-03-07";
    QTest::newRow("held by none") << "M9" << "" << "";
}

// 螺丝 (A001) sold as M6 and M6-旧 with no spec, its card then given model M8 and spec 长; a
// 垫片 (A002) of model X1. The commission's model and spec boxes find the lines holding the text
// and every line of a goods whose card holds it now, as a goods picked writes it there.
void TestCommission::modelAndSpecFindTheLinesAndTheCardsOfNow()
{
    QFETCH(QString, model);
    QFETCH(QString, spec);
    QFETCH(QString, lines);
    Fixture fx;
    goods("A001", "螺丝", "M6");
    goods("A002", "垫片", "X1");
    issue("XS20260305001", "2026-03-05", "螺丝", "M6", "P1", 2, 10, "张三");
    issue("XS20260306001", "2026-03-06", "螺丝", "M6-旧", "P1", 1, 10, "张三");
    db::exec("insert into fahuoku_ycl(danhao,fhdate,goods_bianma,goods_name,goods_xinghao,goods_guige,picihao,fhquantity,"
             "fhjia,fhjine,yewuyuan) values('XS20260307001','2026-03-07','A002','垫片','X1','','P1',1,5,5,'张三')");
    db::exec("update goodsku set goods_xinghao='M8',goods_guige='长' where goods_bianma='A001'");
    commission::Filter f;
    f.from = kFrom;
    f.to = kTo;
    f.model = model;
    f.spec = spec;
    commission::buildLines(f);
    QCOMPARE(rows("select fhdate from tichengmxku order by fhdate"), lines);
}

void TestCommission::groupRowsKeepEveryDigit_data()
{
    QTest::addColumn<int>("quantity");        // of each of eleven lines at the largest price
    QTest::addColumn<QString>("commission");  // a commission group's row, empty where none is shown
    QTest::addColumn<QString>("sales");       // the profit summary's sales, profit and commission
    QTest::addColumn<QString>("profit");
    QTest::newRow("sales") << 1 << "109999999999999.89" << "109999999999999.89" << "109999999999988.89";
    QTest::newRow("returns") << -1 << "" << "-109999999999999.89" << "-109999999999988.89";
}

// Eleven lines of one goods, salesman and batch whose group passes what a double holds: each
// summary's group row, the footer over it and the printed row show every cent.
void TestCommission::groupRowsKeepEveryDigit()
{
    QFETCH(int, quantity);
    QFETCH(QString, commission);
    QFETCH(QString, sales);
    QFETCH(QString, profit);
    Fixture fx;
    goods("A001", "螺丝", "M6");
    commission::addMissingRates();
    rate("A001", 1);
    receipt("RR20260201001", "2026-02-01", "P1", 1);
    for (int i = 1; i <= 11; ++i)
        issue(QStringLiteral("XS202603020%1").arg(i, 2, 10, QLatin1Char('0')).toLatin1().constData(), "2026-03-02", "螺丝", "M6",
              "P1", quantity, 9999999999999.99, "张三");

    for (const char* grouping : {"按品名", "按业务员", "按业务员+品名"}) {
        ywtchzbiao_w->reset();
        ywtchzbiao_w->ComboBox6->setCurrentText(QString::fromUtf8(grouping));
        ywtchzbiao_w->ComboBox6Change();
        ywtchzbiao_w->DateTimePicker1->setDate(kFrom);
        ywtchzbiao_w->DateTimePicker2->setDate(kTo);
        ywtchzbiao_w->query();
        const ui::DataGrid* grid = ywtchzbiao_w->DBGrid1;
        QCOMPARE(grid->rowCount(), commission.isEmpty() ? 0 : 1);
        if (!commission.isEmpty()) {
            QCOMPARE(grid->cellText(0, grid->fieldIndex(QStringLiteral("tcjine"))), commission);
            QCOMPARE(grid->footerText(QStringLiteral("tcjine")), commission);
        }
    }
    ywtchzbiao_w->print();
    const QStringList printed = bb_ywtchzb_w->lastDocument().texts(QStringLiteral("QRDBText4"));
    QCOMPARE(printed, commission.isEmpty() ? QStringList{} : QStringList{commission});

    for (const char* grouping : {"按品名", "按批次+品名"}) {
        auto* w = profitScreen(true);
        w->ComboBox6->setCurrentText(QString::fromUtf8(grouping));
        w->query();
        const ui::DataGrid* grid = w->DBGrid1;
        QCOMPARE(grid->rowCount(), 1);
        for (const auto& [field, shown] : {std::pair{"fhjine", sales}, {"jine_c", profit}, {"tcjine", sales}}) {
            QCOMPARE(grid->cellText(0, grid->fieldIndex(QLatin1String(field))), shown);
            QCOMPARE(grid->footerText(QLatin1String(field)), shown);
        }
    }

    // Ordered by 利润, a group kept as its text sorts by its value among the others: a small
    // profit of another goods comes after the great loss, before the great profit.
    goods("A002", "螺母", "M5");
    db::exec("insert into shouhuoku_ycl(danhao,shdate,goods_bianma,goods_name,goods_xinghao,goods_guige,picihao,shquantity,"
             "shjinjia,shjine) values('RR20260201002','2026-02-01','A002','螺母','M5','','P2',10,1,10)");
    db::exec("insert into fahuoku_ycl(danhao,fhdate,goods_bianma,goods_name,goods_xinghao,goods_guige,picihao,fhquantity,"
             "fhjia,fhjine,yewuyuan,kh_name) values('XS20260303001','2026-03-03','A002','螺母','M5','','P2',1,3,3,'张三','甲公司')");
    auto* w = profitScreen(true);
    w->ComboBox1->setCurrentText(QStringLiteral("利润"));
    w->query();
    QStringList order;
    for (int r = 0; r < w->DBGrid1->rowCount(); ++r)
        order << w->DBGrid1->value(r, QStringLiteral("goods_name")).toString();
    QCOMPARE(order, quantity < 0 ? (QStringList{"螺丝", "螺母"}) : (QStringList{"螺母", "螺丝"}));
}

#include "tst_commission.moc"
