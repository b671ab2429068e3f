/*
 * Tests the purchase summary screens that share summary::SummaryScreen: receipts, returns, orders,
 * analysis and payments. A grouping is chosen in ComboBox1, filter boxes and a period narrow the
 * lines, query() fills DBGrid1 with one row per group plus footers, and print() produces a report
 * form's document. The helpers seed receipt or order lines, and query() clears every filter and
 * sets March before querying, so each check starts from the whole month. Further tests inspect the
 * SQL the summaries build: their query plans, how group names are checked on long groups, and
 * totals that keep every digit past what a double holds.
 */
#include <QtTest>

#include "support/testmain.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <sqlite3.h>

#include "base/forms.h"
#include "base/globals.h"
#include "base/settings.h"
#include "db/database.h"
#include "purchasing/cgddgl_total.h"
#include "purchasing/cgfkgl.h"
#include "purchasing/cgfkgl_total.h"
#include "purchasing/cgshfenxi_total.h"
#include "purchasing/cgshgl_total.h"
#include "purchasing/summaryreports.h"
#include "support/choosing.h"
#include "support/fixture.h"
#include "support/gridrows.h"
#include "ui/datagrid.h"
#include "ui/displayformat.h"
#include "ui/namecode.h"

using namespace testing;

namespace {

// One receipt or order line as insertLine writes it. Warehouse and category are codes, and
// insertLine prefixes them with 仓 and 类 to make their names.
struct Line {
    const char* date;
    qint64 supplier;
    const char* supplierName;
    const char* goods;
    const char* goodsName;
    double quantity, price, amount;
    const char* warehouse;
    const char* category;
    const char* buyer;
};

void insertLine(const QString& table, const Line& l)
{
    // Order lines store the buyer in yewuyuan and receipt lines store it in caigouyuan. The other
    // columns are shared, with model X1, an empty spec and unit 个 fixed.
    const bool order = table == tab_cgdinghuoku;
    db::exec(QStringLiteral("insert into %1(shdate,gys_bianma,gys_name,goods_bianma,goods_name,goods_xinghao,goods_guige,"
                            "jldanwei,shquantity,shjinjia,shjine,ck_bianma,ck_name,goods_type,%2,danhao) "
                            "values(?,?,?,?,?,'X1','',?,?,?,?,?,?,?,?,?)")
                 .arg(table, order ? QStringLiteral("yewuyuan") : QStringLiteral("caigouyuan")),
             {l.date, l.supplier, l.supplierName, l.goods, l.goodsName, QStringLiteral("个"), l.quantity, l.price, l.amount,
              l.warehouse, QStringLiteral("仓") + QString::fromUtf8(l.warehouse),
              QStringLiteral("类") + QString::fromUtf8(l.category), l.buyer,
              // The fixture's returns are its negative lines.
              order || l.quantity >= 0 ? QStringLiteral("RR20260301001") : QStringLiteral("RT20260320001")});
    // Sets the category code on the row just inserted, found through last_insert_rowid().
    if (!order)
        db::exec(QStringLiteral("update shouhuoku_ycl set goods_type_bm=? where id=last_insert_rowid()"), {l.category});
}

// Six receipt lines. In March: AB bought C and BC, A bought BC; a zero-quantity line with an
// amount, a return of AB, and a line of April.
void sixLines()
{
    // In March the receipts total 40.50: AB 20 + 15 = 35 and A 5.5. The zero-quantity line's 7 and
    // the return are not counted as receipts.
    const Line lines[] = {
        {"2026-03-01", 2010001, "AB", "C", "钢管", 2, 10, 20, "01", "001", "张三"},
        {"2026-03-15", 2010001, "AB", "BC", "铜线", 3, 5, 15, "02", "002", "李四"},
        {"2026-03-31", 2010002, "A", "BC", "铜线", 1, 5.5, 5.5, "01", "002", "张三"},
        {"2026-03-10", 2010002, "A", "C", "钢管", 0, 10, 7, "01", "001", "张三"},
        {"2026-03-20", 2010001, "AB", "C", "钢管", -1, 10, -10, "01", "001", "王五"},
        {"2026-04-01", 2010002, "A", "C", "钢管", 5, 10, 50, "01", "001", "张三"},
    };
    for (const Line& l : lines)
        insertLine(tab_shouhuoku_ycl, l);
}

// The supplier AB (2010001) of the lines picked through a box, as its picker writes it.
void pickSupplierAB(ui::NameCode* box)
{
    // The supplier row is added only when it is absent, so the picker can find code 2010001.
    db::exec("insert into gongyingshangku(gys_bianma,gys_name) select 2010001,'AB' "
             "where not exists (select 1 from gongyingshangku where gys_bianma=2010001)");
    QVERIFY(box->pick(QStringLiteral("2010001")));
}

void setPeriod(summary::SummaryScreen* s, const QDate& from, const QDate& to)
{
    s->DateTimePicker1->setDate(from);
    s->DateTimePicker2->setDate(to);
}

// Footer texts in column order, skipping empty ones. The record count comes first and the sums
// follow.
QStringList footers(const ui::DataGrid* grid)
{
    QStringList f;
    for (int c = 0; c < grid->fieldNames().size(); ++c)
        if (!grid->footerText(c).isEmpty())
            f << grid->footerText(c);
    return f;
}

// Clearing every filter code box of the screen's kind keeps an earlier pick from narrowing this
// query. ComboBox1Click is not called here, so tests that need the grouping's filter boxes rebuilt
// call it themselves.
void query(summary::SummaryScreen* s, const QString& grouping)
{
    s->ComboBox1->setCurrentText(grouping);
    for (int i = 0; i < s->kind().filters.size(); ++i)
        s->filter(i).code->clear();
    setPeriod(s, QDate(2026, 3, 1), QDate(2026, 3, 31));
    s->query();
}

}  // namespace

class TestPurchaseSummaries : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void groupings_data();
    void groupings();
    void reversedPeriodRefusedAndPrintsNothing();
    void supplierFilterShowsOneRowPrintListsAll();
    void filterNamingNoEntryShowsNothing();
    void ordersCountByArrivalDate();
    void analysisPrices();
    void analysisTotalsQuantitiesAsQuantities();
    void salesmanNumberLookup();
    void screenControls();
    void exactTotals_data();
    void exactTotals();
    void groupRowsKeepEveryDigit_data();
    void groupRowsKeepEveryDigit();
    void everyGroupingReadsItsCoveringIndex_data();
    void everyGroupingReadsItsCoveringIndex();
    void longGroupsCheckTheirNamesAtTheEnds();
    void categoryBoxNamesTheTreeOfNow_data();
    void categoryBoxNamesTheTreeOfNow();
    void boxesFindByContainingWhereTheGroupingAsks_data();
    void boxesFindByContainingWhereTheGroupingAsks();
};

// Each row is a screen name, a grouping, the expected grid rows and the non-empty footers. By
// category: 001 holds C with quantity 2 and amount 20, and 002 holds BC with 3 + 1 = 4 and 5 +
// 15.5... no: 15 + 5.5 = 20.5. Footers give quantity 6.00 and amount 40.50.
void TestPurchaseSummaries::groupings_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("grouping");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("footers");
    auto row = [](const char* name, const char* screen, const char* g, QStringList rows, QStringList foot) {
        QTest::newRow(name) << QString::fromLatin1(screen) << QString::fromUtf8(g) << rows << foot;
    };
    row("receipts by supplier", "cgshgl_total_w", "按供应商", {"2010001|AB|35", "2010002|A|5.5"}, {"记录数:2", "40.50"});
    row("receipts by category", "cgshgl_total_w", "按商品类别", {"001|类001|2|20", "002|类002|4|20.5"},
        {"记录数:2", "6.00", "40.50"});
    row("receipts by goods", "cgshgl_total_w", "按商品", {"BC|铜线|X1||个|4|20.5", "C|钢管|X1||个|2|20"},
        {"记录数:2", "6.00", "40.50"});
    row("receipts by warehouse", "cgshgl_total_w", "按仓库", {"01|仓01|25.5", "02|仓02|15"}, {"记录数:2", "40.50"});
    row("receipts by buyer", "cgshgl_total_w", "按业务员", {"张三|25.5", "李四|15"}, {"记录数:2", "40.50"});
    // "AB" with "C" and "A" with "BC" stay two rows.
    row("receipts by supplier and goods", "cgshgl_total_w", "按供应商+商品",
        {"2010001|AB|BC|铜线|X1||个|3|15", "2010001|AB|C|钢管|X1||个|2|20", "2010002|A|BC|铜线|X1||个|1|5.5"},
        {"记录数:3", "6.00", "40.50"});
    // The returns screen takes the single negative line and shows it as positive, quantity 1 and
    // amount 10.
    row("returns by supplier", "cgthgl_total_w", "按供应商", {"2010001|AB|10"}, {"记录数:1", "10.00"});
    row("returns by goods", "cgthgl_total_w", "按商品", {"C|钢管|X1||个|1|10"}, {"记录数:1", "1.00", "10.00"});
    row("returns by buyer", "cgthgl_total_w", "按业务员", {"王五|10"}, {"记录数:1", "10.00"});
}

void TestPurchaseSummaries::groupings()
{
    QFETCH(QString, screen);
    QFETCH(QString, grouping);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, footers);
    Fixture fx;
    sixLines();
    // The screen is looked up by object name and used through the shared summary interface.
    auto* s = qobject_cast<summary::SummaryScreen*>(app::form(screen));
    query(s, grouping);
    QCOMPARE(gridRows(s->DBGrid1), rows);
    QCOMPARE(::footers(s->DBGrid1), footers);
}

void TestPurchaseSummaries::reversedPeriodRefusedAndPrintsNothing()
{
    Fixture fx;
    sixLines();
    for (summary::SummaryScreen* s : {static_cast<summary::SummaryScreen*>(cgshgl_total_w),
                                      static_cast<summary::SummaryScreen*>(cgshfenxi_total_w)}) {
        // Each screen first gets a query under its first grouping, so the grid has rows before the
        // period is reversed.
        query(s, s->kind().groupings.first().text);
        QVERIFY(!s->DBGrid1->isEmpty());
        setPeriod(s, QDate(2026, 3, 31), QDate(2026, 3, 1));
        fx.messages.clear();
        s->query();
        s->print();
        // Query and print both refuse, with the same message. Two messages and no report shown
        // mean the old rows are not printed.
        QCOMPARE(fx.messages.texts(), QStringList(2, QStringLiteral("起始日期不能大于终止日期。")));
    }
    QVERIFY(!fx.modal.shown.contains(QStringLiteral("bb_cgshtotal_gys_w")));
    QVERIFY(!fx.modal.shown.contains(QStringLiteral("bb_cgfenxibiao1_w")));
}

void TestPurchaseSummaries::supplierFilterShowsOneRowPrintListsAll()
{
    Fixture fx;
    sixLines();
    query(cgshgl_total_w, QStringLiteral("按供应商"));
    pickSupplierAB(cgshgl_total_w->filter(0).code);
    cgshgl_total_w->print();
    // After AB is picked, printing leaves the grid with AB's row alone. The report still lists
    // both suppliers and totals all of March, 40.50.
    QCOMPARE(gridRows(cgshgl_total_w->DBGrid1), QStringList{QStringLiteral("2010001|AB|35")});
    QCOMPARE(fx.modal.shown, QStringList{QStringLiteral("bb_cgshtotal_gys_w")});
    const report::Document doc = bb_cgshtotal_gys_w->lastDocument();
    QCOMPARE(doc.texts(QStringLiteral("QRDBText2")), (QStringList{QStringLiteral("AB"), QStringLiteral("A")}));
    QCOMPARE(doc.texts(QStringLiteral("QRExpr1")), QStringList{QStringLiteral("40.50")});
    QCOMPARE(doc.texts(QStringLiteral("bt")), QStringList{QStringLiteral("采购收货汇总表(按供应商)")});
    QCOMPARE(doc.texts(QStringLiteral("rq")), QStringList{QStringLiteral("起始:2026-03-01 终止:2026-03-31")});
}

void TestPurchaseSummaries::filterNamingNoEntryShowsNothing()
{
    Fixture fx;
    sixLines();
    query(cgshgl_total_w, QStringLiteral("按供应商"));
    pickSupplierAB(cgshgl_total_w->filter(0).code);
    // Typing over the picked name clears the code. A name that matches no entry then gives an
    // empty grid, not every row.
    cgshgl_total_w->ComboBox2->setEditText(QStringLiteral("ABX"));  // typed over the chosen name
    QCOMPARE(cgshgl_total_w->gysbm->text(), QString());
    cgshgl_total_w->query();
    QVERIFY(cgshgl_total_w->DBGrid1->isEmpty());

    cgshgl_total_w->ComboBox1->setCurrentText(QStringLiteral("按仓库"));
    cgshgl_total_w->ComboBox1Click();
    cgshgl_total_w->ComboBox2->setEditText(QStringLiteral("仓99"));
    cgshgl_total_w->query();
    QVERIFY(cgshgl_total_w->DBGrid1->isEmpty());
}

void TestPurchaseSummaries::ordersCountByArrivalDate()
{
    Fixture fx;
    const Line lines[] = {
        {"2026-03-05", 2010001, "AB", "C", "钢管", 2, 10, 20, "01", "001", "张三"},
        {"2026-03-06", 2010002, "A", "BC", "铜线", 4, 2, 8, "01", "002", "张三"},
        {"2026-04-02", 2010001, "AB", "BC", "铜线", 1, 3, 3, "01", "002", "张三"},
    };
    for (const Line& l : lines)
        insertLine(tab_cgdinghuoku, l);
    // Every order is placed in February. Their arrival dates are 03-05, 03-06 and 04-02, and the
    // March query finds two lines, so orders are counted by arrival date.
    db::exec("update cgdinghuoku set xddate='2026-02-20'");  // ordered before the period
    query(cgddgl_total_w, QStringLiteral("按供应商+商品"));
    QCOMPARE(gridRows(cgddgl_total_w->DBGrid1).size(), 2);
    pickSupplierAB(cgddgl_total_w->filter(0).code);
    cgddgl_total_w->query();
    QCOMPARE(gridRows(cgddgl_total_w->DBGrid1), QStringList{QStringLiteral("2010001|AB|C|钢管|X1||个|2|20")});
}

void TestPurchaseSummaries::analysisPrices()
{
    Fixture fx;
    const Line lines[] = {
        {"2026-03-01", 2010001, "AB", "C", "钢管", 1, 10, 10, "01", "001", "张三"},
        {"2026-03-02", 2010001, "AB", "C", "钢管", 1, 10, 10, "01", "001", "张三"},
        {"2026-03-03", 2010002, "A", "C", "钢管", 10, 40, 400, "01", "001", "张三"},
        {"2026-03-04", 2010002, "A", "C", "钢管", -2, 100, -200, "01", "001", "张三"},  // a return
    };
    for (const Line& l : lines)
        insertLine(tab_shouhuoku_ycl, l);
    db::exec("update shouhuoku_ycl set goods_guige='2m'");
    cgshfenxi_total_w->Button1Click();  // "清": no grouping counts as by goods
    setPeriod(cgshfenxi_total_w, QDate(2026, 3, 1), QDate(2026, 3, 31));
    cgshfenxi_total_w->query();
    // The return is left out: quantity 1 + 1 + 10 = 12 and amount 10 + 10 + 400 = 420. The prices
    // of those three lines, 10, 10 and 40, give the 40, 10 and 20 beside them.
    QCOMPARE(gridRows(cgshfenxi_total_w->DBGrid1), QStringList{QStringLiteral("C|钢管|X1|2m|个|40|10|20|12|420")});
    cgshfenxi_total_w->print();
    const report::Document doc = bb_cgfenxibiao1_w->lastDocument();
    QCOMPARE(doc.texts(QStringLiteral("bt")), QStringList{QStringLiteral("采购统计分析汇总表(按商品)")});
    // The goods name, model and spec are printed joined: 钢管, X1 and 2m.
    QCOMPARE(doc.texts(QStringLiteral("QRDBText1")), QStringList{QStringLiteral("钢管X12m")});

    // By supplier and goods: the two suppliers apart; the print shows the grid's rows.
    cgshfenxi_total_w->ComboBox1->setCurrentText(QStringLiteral("按供应商+商品"));
    // In this grouping the supplier box is filter 1. AB alone leaves quantity 2 and amount 20.
    pickSupplierAB(cgshfenxi_total_w->filter(1).code);
    cgshfenxi_total_w->query();
    QCOMPARE(gridRows(cgshfenxi_total_w->DBGrid1), QStringList{QStringLiteral("2010001|AB|C|钢管|X1|2m|个|10|10|10|2|20")});
    cgshfenxi_total_w->print();
    // This grouping prints to the second report form, and that form's query holds AB's single row.
    QCOMPARE(bb_cgfenxibiao2_w->ADOQuery1.recordCount(), 1);
}

// At three quantity decimals the analysis totals 1.235 and 2.34 as 3.575, on screen and on
// paper, as its rows show quantities; the amounts stay at the cent.
void TestPurchaseSummaries::analysisTotalsQuantitiesAsQuantities()
{
    Fixture fx;
    Settings s = appSettings();
    // Quantities are shown at three decimals from here on, so 1.235 + 2.34 = 3.575 is kept whole.
    // The amounts sum to 12.35 + 11.7 = 24.05.
    s.quantityFormat = Settings::formatForDecimals(3);
    settings::save(s);
    const Line lines[] = {
        {"2026-03-01", 2010001, "AB", "C", "钢管", 1.235, 10, 12.35, "01", "001", "张三"},
        {"2026-03-02", 2010001, "AB", "BC", "铜线", 2.34, 5, 11.7, "01", "001", "张三"},
    };
    for (const Line& l : lines)
        insertLine(tab_shouhuoku_ycl, l);
    for (const char* grouping : {"按商品", "按供应商+商品"}) {
        query(cgshfenxi_total_w, QString::fromUtf8(grouping));
        QCOMPARE(::footers(cgshfenxi_total_w->DBGrid1), QStringList({"记录数:2", "3.575", "24.05"}));
        cgshfenxi_total_w->print();
        const report::Document& printed =
            (QByteArray(grouping) == "按商品" ? bb_cgfenxibiao1_w : static_cast<report::ReportForm*>(bb_cgfenxibiao2_w))->lastDocument();
        QCOMPARE(printed.texts(QStringLiteral("QRExpr1")), QStringList{"3.575"});
        QCOMPARE(printed.texts(QStringLiteral("QRExpr2")), QStringList{"24.05"});
    }
}

void TestPurchaseSummaries::salesmanNumberLookup()
{
    Fixture fx;
    // Only 张三 has a login row, with gonghao 7.
    db::exec("insert into login(gonghao,xingming,juese) values(7,'张三','采购员')");
    const Line lines[] = {
        {"2026-03-01", 2010001, "AB", "C", "钢管", 1, 10, 10, "01", "001", "张三"},
        {"2026-03-02", 2010001, "AB", "C", "钢管", 1, 10, 10, "01", "001", "无名氏"},
    };
    for (const Line& l : lines)
        insertLine(tab_shouhuoku_ycl, l);
    query(cgshgl_total_w, QStringLiteral("按业务员"));
    cgshgl_total_w->print();
    const report::Document doc = bb_cgshtotal_ywy_w->lastDocument();
    // 张三's row prints 7. 无名氏 has no login row and prints 0.
    QCOMPARE(doc.texts(QStringLiteral("ywybm")), (QStringList{QStringLiteral("7"), QStringLiteral("0")}));
}

void TestPurchaseSummaries::screenControls()
{
    Fixture fx;
    sixLines();
    db::exec("insert into cangkunameku(ck_bianma,ck_name) values('01','仓01'),('02','仓02')");
    auto* s = cgshgl_total_w;
    ui::showModal(*s);
    QCOMPARE(s->Label2->text(), QStringLiteral("供应商"));
    // setCurrentIndex does not emit activated, which Qt sends only on user interaction. The signal
    // is emitted by hand so the screen reacts as it would to a click on the fourth grouping, by
    // warehouse.
    s->ComboBox1->setCurrentIndex(3);
    Q_EMIT s->ComboBox1->activated(3);
    QCOMPARE(s->Label2->text(), QStringLiteral("仓库"));
    // The box lists the two warehouses of cangkunameku.
    QCOMPARE(s->ComboBox2->count(), 2);
    s->ComboBox2->setEditText(QStringLiteral("仓02"));  // typed: the entry of that name gives its code
    QCOMPARE(s->gysbm->text(), QStringLiteral("02"));
    setPeriod(s, QDate(2026, 3, 1), QDate(2026, 3, 31));
    s->findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();
    // The warehouse filter leaves only 02, with its one March line of 15.
    QCOMPARE(gridRows(s->DBGrid1), QStringList{QStringLiteral("02|仓02|15")});
    s->findChild<QPushButton*>(QStringLiteral("Button2"))->click();  // "清"
    QCOMPARE(s->ComboBox1->currentText(), QStringLiteral("按供应商"));
    QCOMPARE(s->Label2->text(), QStringLiteral("供应商"));
    QVERIFY(s->ComboBox2->currentText().isEmpty());
    // Clearing resets the grouping, the filter box and the start date to today.
    QCOMPARE(s->DateTimePicker1->date(), QDate::currentDate());
}

using Amounts = QList<QPair<double, int>>;  // a value and how many lines carry it

// Receipt lines of one day carrying the amounts, spread in turn over so many suppliers from 2010001.
static void amountLines(const Amounts& amounts, int suppliers)
{
    for (const auto& [value, lines] : amounts)
        db::exec("with recursive n(i) as (select 0 union all select i+1 from n where i<?-1) "
                 "insert into shouhuoku_ycl(shdate,gys_bianma,gys_name,goods_bianma,shquantity,shjine,danhao) "
                 "select '2026-03-02', 2010001+i%?, 'S'||(i%?), 'C', 1, ?, 'RR20260302001' from n",
                 {lines, suppliers, suppliers, value});
}

void TestPurchaseSummaries::exactTotals_data()
{
    QTest::addColumn<Amounts>("amounts");
    QTest::addColumn<int>("decimals");  // of the amount format when they are summed
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("printed");  // the report prints amounts at the amount setting, as the grid
    // In doubles 0.1 + 0.2 - 0.3 is not zero, but it must still show as zero at either setting.
    QTest::newRow("tenths cancel") << Amounts{{0.1, 1}, {0.2, 1}, {-0.3, 1}} << 2 << "0.00" << "0.00";
    QTest::newRow("tenths cancel at 4") << Amounts{{0.1, 1}, {0.2, 1}, {-0.3, 1}} << 4 << "0.0000" << "0.0000";
    QTest::newRow("a million cents") << Amounts{{0.01, 1000000}} << 2 << "10000.00" << "10000.00";
    QTest::newRow("ten-thousandths") << Amounts{{0.0001, 3}, {1.2345, 1}} << 4 << "1.2348" << "1.2348";
    // Stored at 4 decimals, summed after the setting went down to 2: each value at 2 first.
    QTest::newRow("down to 2: halves") << Amounts{{1.005, 3}} << 2 << "3.03" << "3.03";
    // 1.2345 is taken as 1.23 twice and each -0.0049 as zero, giving 2.46. Summing first would
    // give 2.4445, or 2.44.
    QTest::newRow("down to 2: below halves") << Amounts{{1.2345, 2}, {-0.0049, 5}} << 2 << "2.46" << "2.46";
    // Stored at 2, summed after the setting went up to 4.
    QTest::newRow("up to 4") << Amounts{{0.01, 3}, {12345678.91, 2}} << 4 << "24691357.8500" << "24691357.8500";
    // Totals past fifteen digits add every cent.
    QTest::newRow("largest amounts") << Amounts{{9999999999999.99, 3}} << 2 << "29999999999999.97" << "29999999999999.97";
    // -3 × 9999999999999.99 + 0.02 = -29999999999999.95.
    QTest::newRow("largest amounts, negative")
        << Amounts{{-9999999999999.99, 3}, {0.01, 2}} << 2 << "-29999999999999.95" << "-29999999999999.95";
    QTest::newRow("largest at 4") << Amounts{{99999999999.9999, 3}} << 4 << "299999999999.9997" << "299999999999.9997";
}

// The same amounts summed by a list's footer, by a summary (its grid's footer) and by its
// printed report, spread over three suppliers.
void TestPurchaseSummaries::exactTotals()
{
    QFETCH(Amounts, amounts);
    QFETCH(int, decimals);
    QFETCH(QString, total);
    QFETCH(QString, printed);
    Fixture fx;
    amountLines(amounts, 3);
    Settings s = appSettings();
    s.amountFormat = Settings::formatForDecimals(decimals);
    settings::save(s);

    // A standalone grid, not tied to any screen, with a footer summing shjine at the saved amount
    // format. It checks the list footer on its own.
    ui::DataGrid list(QStringLiteral("DBGrid1"));
    list.column(QStringLiteral("shjine")).footerSum(s.amountFormat);
    list.open(QStringLiteral("select * from shouhuoku_ycl order by id"));
    QCOMPARE(list.footerText(QStringLiteral("shjine")), total);

    query(cgshgl_total_w, QStringLiteral("按供应商"));
    // Footer 0 is the record count, so value(1) is the amount footer. It must equal the list's
    // total.
    QCOMPARE(::footers(cgshgl_total_w->DBGrid1).value(1), total);
    cgshgl_total_w->print();
    QCOMPARE(bb_cgshtotal_gys_w->lastDocument().texts(QStringLiteral("QRExpr1")), QStringList{printed});
}

void TestPurchaseSummaries::groupRowsKeepEveryDigit_data()
{
    QTest::addColumn<Amounts>("amounts");  // the lines of one supplier
    QTest::addColumn<QString>("format");   // the amount format
    QTest::addColumn<QString>("shown");    // the group's row, its footer and its print alike
    QTest::addColumn<bool>("number");      // the row holds a number (what a REAL reads back whole)
    // 11 × 9999999999999.99 = 109999999999999.89, which has seventeen digits.
    QTest::newRow("eleven largest amounts") << Amounts{{9999999999999.99, 11}} << "0.00" << "109999999999999.89" << false;
    QTest::newRow("less a cent") << Amounts{{9999999999999.99, 11}, {-0.01, 1}} << "0.00" << "109999999999999.88" << false;
    QTest::newRow("below zero") << Amounts{{-9999999999999.99, 11}} << "0.00" << "-109999999999999.89" << false;
    QTest::newRow("at 4 decimals") << Amounts{{99999999999.9999, 11}} << "0.0000" << "1099999999999.9989" << false;
    // 9999999999999.98 + 0.01 fits in a REAL, so this row holds a number.
    QTest::newRow("fifteen digits") << Amounts{{9999999999999.98, 1}, {0.01, 1}} << "0.00" << "9999999999999.99" << true;
}

// One supplier's lines whose total passes what a double holds: its row in the summary, the
// footer over it and the printed row and total show every cent.
void TestPurchaseSummaries::groupRowsKeepEveryDigit()
{
    QFETCH(Amounts, amounts);
    QFETCH(QString, format);
    QFETCH(QString, shown);
    QFETCH(bool, number);
    Fixture fx;
    amountLines(amounts, 1);
    Settings s = appSettings();
    s.amountFormat = format;
    settings::save(s);

    query(cgshgl_total_w, QStringLiteral("按供应商"));
    const ui::DataGrid* grid = cgshgl_total_w->DBGrid1;
    QCOMPARE(grid->rowCount(), 1);
    // Under 按供应商 the columns are code, name and amount, so column 2 is the group's amount.
    QCOMPARE(grid->cellText(0, 2), shown);
    QCOMPARE(ui::isNumber(grid->value(0, 2)), number);
    QCOMPARE(grid->footerText(2), shown);
    cgshgl_total_w->print();
    const report::Document& printed = bb_cgshtotal_gys_w->lastDocument();
    QCOMPARE(printed.texts(QStringLiteral("QRDBText3")), QStringList{shown});
    QCOMPARE(printed.texts(QStringLiteral("QRExpr1")), QStringList{shown});
}

void TestPurchaseSummaries::everyGroupingReadsItsCoveringIndex_data()
{
    QTest::addColumn<bool>("analyzed");
    QTest::newRow("no statistics (what the program keeps)") << false;
    // Statistics of a small file, as an earlier version of the data set carried: they led the
    // planner to the date index and a sort.
    QTest::newRow("statistics of a small file") << true;
}

// For each grouping of the five screens, the March query must read its covering index without a
// temporary sort. "USING COVERING INDEX" and "TEMP B-TREE" are SQLite's plan wording.
void TestPurchaseSummaries::everyGroupingReadsItsCoveringIndex()
{
    QFETCH(bool, analyzed);
    Fixture fx;
    sixLines();
    // ANALYZE writes planner statistics for the six-line tables.
    if (analyzed)
        db::exec(QStringLiteral("analyze"));
    for (const QString& name : {"cgshgl_total_w", "cgthgl_total_w", "cgddgl_total_w", "cgshfenxi_total_w", "cgfkgl_total_w"}) {
        auto* screen = qobject_cast<summary::SummaryScreen*>(app::form(name));
        for (const summary::Grouping& g : screen->kind().groupings) {
            const QString index = summary::coveringIndex(screen->kind(), g);
            QVERIFY2(!index.isEmpty(), qPrintable(name + g.text));
            const db::Params march{QStringLiteral("2026-03-01"), QStringLiteral("2026-03-31")};
            const QString plan = queryPlan(summary::selectStatement(screen->kind(), g), march);
            const QString text = name + QLatin1Char(' ') + g.text + QStringLiteral(": ") + plan;
            QVERIFY2(plan.contains(QStringLiteral("USING COVERING INDEX ") + index), qPrintable(text));
            QVERIFY2(!plan.contains(QStringLiteral("TEMP B-TREE")), qPrintable(text));
            // The names shown as they stand are read from the same index, unsorted.
            const QString carried = summary::carriedStatement(screen->kind(), g);
            // A carried statement exists exactly when the grouping carries columns.
            QVERIFY2(carried.isEmpty() == summary::carriedColumns(g).isEmpty(), qPrintable(text));
            if (carried.isEmpty())
                continue;
            const QString steps = queryPlan(carried, march);
            QVERIFY2(steps.contains(QStringLiteral("USING COVERING INDEX ") + index) && !steps.contains(QStringLiteral("TEMP B-TREE")),
                     qPrintable(name + QLatin1Char(' ') + g.text + QStringLiteral(": ") + steps));
        }
    }
}

// Where a group holds many lines, its names are checked by seeking its first and last lines (of
// any date) instead of on every line; the screen's rows are the same either way.
void TestPurchaseSummaries::longGroupsCheckTheirNamesAtTheEnds()
{
    Fixture fx;
    sixLines();
    auto* s = cgshgl_total_w;
    auto sorted = [](const QString& sql, const db::Params& params) {
        QStringList rows = statementRows(sql, params);
        rows.sort();
        return rows;
    };
    // Every check here reads the lines in group order.
    const summary::Read read = summary::Read::GroupOrder;
    for (const summary::Grouping& g : s->kind().groupings)
        QCOMPARE(summary::namesCheckFor(s->kind(), g, read), summary::NamesCheck::EachLine);  // six lines

    // Five thousand more lines of AB's goods C in March.
    db::exec(QStringLiteral("insert into shouhuoku_ycl(shdate,gys_bianma,gys_name,goods_bianma,goods_name,goods_xinghao,goods_guige,"
                            "jldanwei,shquantity,shjinjia,shjine,ck_bianma,ck_name,goods_type,goods_type_bm,caigouyuan,danhao) "
                            "with recursive n(i) as (select 1 union all select i+1 from n where i<5000) "
                            "select '2026-03-02',2010001,'AB','C','钢管','X1','','个',1,10,10,'01','仓01','类001','001','张三',"
                            "'RR20260302001' from n"));
    // The period binds, built the way the screen's kind binds them.
    const db::Params march = summary::periodParams(s->kind(), QStringLiteral("2026-03-01"), QStringLiteral("2026-03-31"));
    // The first pass has consistent names. The second adds a different goods name for C dated
    // before the period.
    for (const bool differ : {false, true}) {
        if (differ)  // another name for goods C, years before the period
            insertLine(tab_shouhuoku_ycl, {"2020-01-01", 2010001, "AB", "C", "钢管2", 1, 10, 10, "01", "001", "张三"});
        for (const summary::Grouping& g : s->kind().groupings) {
            if (summary::carriedColumns(g).isEmpty())
                continue;
            const QString what = g.text + (differ ? QStringLiteral(" (another name in 2020)") : QString());
            // Once AB's group holds over five thousand lines, each grouping with carried columns
            // switches to checking at the ends.
            QVERIFY2(summary::namesCheckFor(s->kind(), g, read) == summary::NamesCheck::Ends, qPrintable(what));
            query(s, g.text);
            // The screen's scratch table and the select statement are compared as sorted row
            // lists, since their order is not what is being checked.
            const QStringList shown = sorted(QStringLiteral("select * from ") + summary::scratchTable(s->kind()), {});
            QCOMPARE(shown, sorted(summary::selectStatement(s->kind(), g, read), march));
            const QString ends = summary::carriedStatement(s->kind(), g, read, summary::NamesCheck::Ends);
            // The lines in group order, unsorted; each group's two seeks in the index of its names.
            const QString plan = queryPlan(ends, march);
            // Exactly two searches and three covering-index reads. A temporary sort would show as
            // TEMP B-TREE.
            QVERIFY2(!plan.contains(QStringLiteral("TEMP B-TREE")) && plan.count(QStringLiteral("SEARCH")) == 2 &&
                         plan.count(QStringLiteral("COVERING INDEX")) == 3,
                     qPrintable(what + QStringLiteral(": ") + plan));
            // A name of any date that differs stops the seeks' check, though the period's lines
            // agree; the lines of the period alone do not stop the check on each line.
            const bool named = g.keys.contains(QStringLiteral("goods_bianma")) || summary::carriedColumns(g).contains("goods_name");
            // Only a db::DbError is caught. Inside the try, a failing QCOMPARE or QVERIFY returns
            // rather than throws.
            try {
                QCOMPARE(sorted(ends, march), shown);
                QVERIFY2(!(differ && named), qPrintable(what));
            } catch (const db::DbError& e) {
                // The ends check may fail only on the second pass and only for named groupings,
                // and then with SQLITE_CONSTRAINT_FUNCTION.
                QVERIFY2(differ && named && e.code() == SQLITE_CONSTRAINT_FUNCTION, qPrintable(what + QStringLiteral(": ") + e.what()));
            }
            // Checking each line of the period returns the screen's rows in both passes.
            QCOMPARE(sorted(summary::carriedStatement(s->kind(), g, read, summary::NamesCheck::EachLine), march), shown);
        }
    }
}

void TestPurchaseSummaries::categoryBoxNamesTheTreeOfNow_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("picked");  // the code picked from the list ("" = typed only)
    QTest::addColumn<QStringList>("rows");
    // 001 shows its current name, 紧固件. 002 has no tree entry and keeps 类002 from its lines.
    const QStringList both = {QStringLiteral("001|紧固件|2|20"), QStringLiteral("002|类002|4|20.5")};
    QTest::newRow("none") << "" << "" << both;
    QTest::newRow("the name of now") << "紧固件" << "" << QStringList{both.first()};
    // 类001 now names 003, which has no lines, so no row matches.
    QTest::newRow("the old name, given to another") << "类001" << "" << QStringList();
    QTest::newRow("picked") << "" << "001" << QStringList{both.first()};
    QTest::newRow("a name of no category") << "五金" << "" << QStringList();
}

// The category box lists the category tree under its names of now, by code: category 001 was
// "类001" when its lines were stored, is "紧固件" now, and 003 took its old name. The summary
// shows the name of now; a category the tree lacks (002) keeps the name its lines stored.
void TestPurchaseSummaries::categoryBoxNamesTheTreeOfNow()
{
    QFETCH(QString, typed);
    QFETCH(QString, picked);
    QFETCH(QStringList, rows);
    Fixture fx;
    sixLines();
    db::exec("insert into goodstypeku (ID_T, ID_S, name, type) values ('001', 1, '紧固件', '商品'), ('003', 1, '类001', '商品')");
    auto* s = cgshgl_total_w;
    query(s, QStringLiteral("按商品类别"));
    // Rebuilds the filter box for the category grouping, so it lists the tree.
    s->ComboBox1Click();
    QCOMPARE(s->Label2->text(), QStringLiteral("商品类别"));
    // The entry whose data is code 001 bears the current name.
    QCOMPARE(s->ComboBox2->itemText(s->ComboBox2->findData(QStringLiteral("001"))), QStringLiteral("紧固件"));
    s->ComboBox2->setEditText(typed);
    if (!picked.isEmpty())
        pickFromList(s->ComboBox2, picked);
    s->query();
    QCOMPARE(gridRows(s->DBGrid1), rows);
}

void TestPurchaseSummaries::boxesFindByContainingWhereTheGroupingAsks_data()
{
    QTest::addColumn<QString>("grouping");
    QTest::addColumn<QString>("supplier");
    QTest::addColumn<QString>("goods");
    QTest::addColumn<QStringList>("rows");
    const QString ab = QStringLiteral("2010001|AB|BC|铜线|X1||个|3|15"), abc = QStringLiteral("2010001|AB|C|钢管|X1||个|2|20"),
                  a = QStringLiteral("2010002|A|BC|铜线|X1||个|1|5.5");
    // "A" is part of both AB and A, so all three supplier and goods rows match.
    QTest::newRow("supplier and goods: a part of two suppliers' names") << "按供应商+商品" << "A" << "" << QStringList{ab, abc, a};
    // "B" is part of AB only and "铜" matches 铜线 only, which leaves AB's BC row.
    QTest::newRow("supplier and goods: parts of both") << "按供应商+商品" << "B" << "铜" << QStringList{ab};
    QTest::newRow("supplier and goods: a part of none") << "按供应商+商品" << "Z" << "" << QStringList();
    QTest::newRow("goods: a part") << "按商品" << "" << "钢" << QStringList{QStringLiteral("C|钢管|X1||个|2|20")};
    // By supplier, "A" must be a whole name, so AB is left out.
    QTest::newRow("supplier: the whole name") << "按供应商" << "A" << "" << QStringList{QStringLiteral("2010002|A|5.5")};
}

// Grouped by supplier and goods, or by goods, a text typed chooses every entry whose name
// contains it; grouped by supplier, the entries bearing the whole name.
void TestPurchaseSummaries::boxesFindByContainingWhereTheGroupingAsks()
{
    QFETCH(QString, grouping);
    QFETCH(QString, supplier);
    QFETCH(QString, goods);
    QFETCH(QStringList, rows);
    Fixture fx;
    sixLines();
    // Supplier and goods entries the boxes can find by containing text.
    db::exec("insert into gongyingshangku (gys_bianma, gys_name) values (2010001, 'AB'), (2010002, 'A')");
    db::exec("insert into goodsku (goods_bianma, goods_name, goods_xinghao, type_typeN) values ('C', '钢管', 'X1', '商品'), "
             "('BC', '铜线', 'X1', '商品')");
    auto* s = cgshgl_total_w;
    query(s, grouping);
    s->ComboBox1Click();
    s->ComboBox2->setEditText(supplier);
    s->ComboBox3->setEditText(goods);
    s->query();
    QCOMPARE(gridRows(s->DBGrid1), rows);
}

JXC_TEST_CLASS(TestPurchaseSummaries)
#include "tst_summaries.moc"
