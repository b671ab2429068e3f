/*
 * Checks the purchasing document lists for orders, receipts and returns, and their links to the
 * entry screens, the category tree, the printouts and the supplier summaries. Each test starts
 * from a new Fixture holding two suppliers. Rows are written straight into the order table
 * cgdinghuoku and the movement table shouhuoku_ycl, which holds receipts (numbers starting RR) and
 * returns (RT) together, with returns stored at negative quantity and amount. Tests then set a
 * list's pickers and filter boxes, query by button or find(), and compare the distinct document
 * numbers listed, grid cells, footers, report texts or the rows written for printing. The screens
 * live on between tests, so each test sets the state it depends on.
 */
#include <QtTest>

#include "support/testmain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTreeWidget>

#include "base/dispatch.h"
#include "base/forms.h"
#include "db/database.h"
#include "masterdata/goodstypegl.h"
#include "purchasing/bb_caigoushouhuomingxibiao.h"
#include "purchasing/cgddgl.h"
#include "documents/documententry.h"
#include "purchasing/cgshgl.h"
#include "purchasing/cgshgl_total.h"
#include "purchasing/cgthgl.h"
#include "support/fixture.h"
#include "ui/datagrid.h"
#include "ui/namecode.h"

using namespace testing;

namespace {

void addSupplier(qint64 code, const QString& name)
{
    // Only code and name are filled. The order and movement helpers reuse code 2010001 with name
    // 供应商A.
    db::exec("insert into gongyingshangku(gys_bianma,gys_name) values(?,?)", {code, name});
}

// One order line: number, arrival date, audit state, supplier code and name, contract.
void addOrder(const QString& danhao, const QString& shdate, const QString& state, qint64 gys, const QString& gysName,
              const QString& hthao = QString())
{
    // The order date xddate is cut from the number: "CD20240110001" gives 2024-01-10. Every order
    // arrives on 2024-03-01, yet January periods list them, so the list's period filters the order
    // date.
    db::exec("insert into cgdinghuoku(goods_bianma,goods_name,goods_xinghao,goods_guige,shquantity,shjinjia,shjine,danhao,"
             "xddate,xdstate,shdate,gys_bianma,gys_name,hthao) values('A1010001','钢板','X1','10mm',2,5,10,?,?,?,?,?,?,?)",
             {danhao, danhao.mid(2, 4) + "-" + danhao.mid(6, 2) + "-" + danhao.mid(8, 2), state, shdate, gys,
              gysName, hthao});
}

// One receipt (RR) or return (RT, negated) line.
void addMovement(const QString& danhao, const QString& shdate, const QString& batch, double quantity, double price,
                 const QString& model = QStringLiteral("X1"))
{
    // Every line is goods A1010001 from supplier 2010001 into store 01, and the amount is quantity
    // times price. For example, a return of -3 at 10 stores -30.
    db::exec("insert into shouhuoku_ycl(goods_bianma,goods_name,goods_xinghao,goods_guige,shdate,picihao,jldanwei,shjinjia,"
             "shquantity,shjine,danhao,gys_bianma,gys_name,ck_bianma,ck_name) "
             "values('A1010001','钢板',?,'10mm',?,?,'张',?,?,?,?,2010001,'供应商A','01','一号库')",
             {model, shdate, batch, price, quantity, quantity * price, danhao});
}

// Gathers each document number once, in sorted order, so a document of several lines counts as one
// entry.
QStringList listedNumbers(ui::DataGrid* grid)
{
    QStringList out;
    for (int r = 0; r < grid->rowCount(); ++r) {
        const QString n = grid->value(r, "danhao").toString();
        if (!out.contains(n))
            out << n;
    }
    out.sort();
    return out;
}

void setDates(QDateEdit* from, QDateEdit* to, const QString& a, const QString& b)
{
    // ISO dates such as "2024-01-10"; an invalid text leaves the picker given an invalid date.
    from->setDate(QDate::fromString(a, Qt::ISODate));
    to->setDate(QDate::fromString(b, Qt::ISODate));
}

purchasing::MovementListScreen* movementList(const QString& name)
{
    // Views the receipts or returns screen through the shared MovementListScreen base. Any name
    // other than cgshgl_w gives the returns list.
    return name == "cgshgl_w" ? static_cast<purchasing::MovementListScreen*>(cgshgl_w) : cgthgl_w;
}

}  // namespace

class TestDocumentLists : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup() { fx.reset(); }

    void orderListFilters_data();
    void orderListFilters();
    void movementListPrecedence_data();
    void movementListPrecedence();
    void returnShownPositive();
    void detailPrintOfReturns();
    void materialListsOfferGoods();
    void notesFiveLinesEach_data();
    void notesFiveLinesEach();
    void doubleClickInertFromMenu_data();
    void doubleClickInertFromMenu();
    void doubleClickLoadsIntoEntry_data();
    void doubleClickLoadsIntoEntry();
    void entryQueryOpensItsList_data();
    void entryQueryOpensItsList();
    void categoryTreeFillsReceiptList();
    void kindsByNumber_data();
    void kindsByNumber();
    void unknownFilterNameMatchesNothing_data();
    void unknownFilterNameMatchesNothing();

private:
    std::unique_ptr<Fixture> fx;
};

void TestDocumentLists::init()
{
    // Supplier A is 2010001 and supplier B is 2010002.
    fx = std::make_unique<Fixture>();
    addSupplier(2010001, QStringLiteral("供应商A"));
    addSupplier(2010002, QStringLiteral("供应商B"));
}

void TestDocumentLists::orderListFilters_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("supplier");
    QTest::addColumn<QString>("audit");
    QTest::addColumn<QStringList>("expected");
    // The three January orders: 0110 is audited from A, 0115 is unaudited from B, and 0120 is
    // unaudited from A.
    const QStringList jan = {"CD20240110001", "CD20240115001", "CD20240120001"};
    // Both ends are inclusive: the orders of the 10th and the 20th are listed.
    QTest::newRow("both ends of the range") << "2024-01-10" << "2024-01-20" << "" << "" << "" << jan;
    QTest::newRow("reversed range") << "2024-01-20" << "2024-01-10" << "" << "" << "" << QStringList();
    // The filter text "未审核" matches the empty audit state stored for orders 0115 and 0120.
    QTest::newRow("not audited is the empty state")
        << "2024-01-01" << "2024-01-31" << "" << "" << "未审核" << QStringList{"CD20240115001", "CD20240120001"};
    QTest::newRow("audited") << "2024-01-01" << "2024-01-31" << "" << "" << "已审核" << QStringList{"CD20240110001"};
    QTest::newRow("supplier typed exactly")
        << "2024-01-01" << "2024-01-31" << "" << "供应商A" << "" << QStringList{"CD20240110001", "CD20240120001"};
    // "供应商" begins both supplier names but matches neither, so the supplier must be typed whole.
    QTest::newRow("unknown supplier matches nothing") << "2024-01-01" << "2024-01-31" << "" << "供应商" << "" << QStringList();
    // February dates, supplier A and audited all exclude order 0115, yet the number alone finds
    // it.
    QTest::newRow("number over dates, supplier and audit")
        << "2024-02-01" << "2024-02-28" << "CD20240115001" << "供应商A" << "已审核" << QStringList{"CD20240115001"};
}

void TestDocumentLists::orderListFilters()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, number);
    QFETCH(QString, supplier);
    QFETCH(QString, audit);
    QFETCH(QStringList, expected);
    addOrder("CD20240110001", "2024-03-01", "已审核", 2010001, "供应商A");
    addOrder("CD20240115001", "2024-03-01", "", 2010002, "供应商B");
    addOrder("CD20240120001", "2024-03-01", "", 2010001, "供应商A");

    auto* w = cgddgl_w;
    w->FormShow();
    setDates(w->DateTimePicker3, w->DateTimePicker4, from, to);
    w->ComboBox4->setEditText(number);
    w->ComboBox2->setEditText(supplier);
    w->ComboBox1->setEditText(audit);
    QTest::mouseClick(w->findButton, Qt::LeftButton);
    QCOMPARE(listedNumbers(w->DBGrid1), expected);
}

void TestDocumentLists::movementListPrecedence_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("batch");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QStringList>("expected");
    // Four lines carry batch P1, but the opening receipt RR20231231000 is left out of every
    // expected list.
    const QStringList p1 = {"RR20240105001", "RR20240301001", "RT20240106001"};
    QTest::newRow("receipts: both ends of the range")
        << "cgshgl_w" << "2024-01-05" << "2024-01-10" << "" << "" << "" << QStringList{"RR20240105001", "RR20240110001"};
    QTest::newRow("returns: one day") << "cgthgl_w" << "2024-01-06" << "2024-01-06" << "" << "" << "" << QStringList{"RT20240106001"};
    QTest::newRow("receipts: reversed range") << "cgshgl_w" << "2024-01-10" << "2024-01-05" << "" << "" << "" << QStringList();
    // The June period would list nothing; the batch ignores the dates and finds both kinds.
    QTest::newRow("receipts: a batch, any date, returns too") << "cgshgl_w" << "2025-06-01" << "2025-06-30" << "" << "P1" << "" << p1;
    QTest::newRow("returns: a batch, any date, receipts too") << "cgthgl_w" << "2025-06-01" << "2025-06-30" << "" << "P1" << "" << p1;
    // With the batch set, the receipts list shows the P1 lines and not RR20240110001 (batch P2).
    QTest::newRow("receipts: the batch wins over the number")
        << "cgshgl_w" << "2024-01-01" << "2024-01-31" << "RR20240110001" << "P1" << "" << p1;
    QTest::newRow("returns: the number wins over the batch")
        << "cgthgl_w" << "2024-01-01" << "2024-01-31" << "RT20240106001" << "P2" << "" << QStringList{"RT20240106001"};
    QTest::newRow("receipts: a number, any date")
        << "cgshgl_w" << "2025-06-01" << "2025-06-30" << "RR20240301001" << "" << "" << QStringList{"RR20240301001"};
    // On receipts, model X1 must be equal: RR20240110001 with X10 is left out. On returns, X1 is
    // contained in X10, so RT20240107001 is listed too.
    QTest::newRow("receipts: model equal")
        << "cgshgl_w" << "2024-01-01" << "2024-01-31" << "" << "" << "X1" << QStringList{"RR20240105001"};
    QTest::newRow("returns: model contained")
        << "cgthgl_w" << "2024-01-01" << "2024-01-31" << "" << "" << "X1" << QStringList{"RT20240106001", "RT20240107001"};
    // The year-end's opening receipt brings stock bought before: it is no purchase.
    QTest::newRow("receipts: the opening receipt's day")
        << "cgshgl_w" << "2023-12-01" << "2024-01-05" << "" << "" << "" << QStringList{"RR20240105001"};
    QTest::newRow("receipts: the opening receipt's number")
        << "cgshgl_w" << "2023-12-01" << "2024-01-05" << "RR20231231000" << "" << "" << QStringList();
}

void TestDocumentLists::movementListPrecedence()
{
    QFETCH(QString, list);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, number);
    QFETCH(QString, batch);
    QFETCH(QString, model);
    QFETCH(QStringList, expected);
    addMovement("RR20240105001", "2024-01-05", "P1", 5, 10);
    addMovement("RR20240110001", "2024-01-10", "P2", 4, 10, "X10");
    addMovement("RR20240301001", "2024-03-01", "P1", 2, 10);
    addMovement("RT20240106001", "2024-01-06", "P1", -3, 10);
    addMovement("RT20240107001", "2024-01-07", "P3", -1, 10, "X10");
    // Dated 2023-12-31 with batch P1: the opening receipt the last two data rows exclude.
    addMovement("RR20231231000", "2023-12-31", "P1", 7, 10);

    auto* w = movementList(list);
    w->FormShow();
    setDates(w->DateTimePicker1, w->DateTimePicker2, from, to);
    w->ComboBox4->setEditText(number);
    w->ComboBox1->setEditText(batch);
    // The model filter is the combo box named Edit1.
    w->Edit1->setEditText(model);
    QTest::mouseClick(w->findButton, Qt::LeftButton);
    QCOMPARE(listedNumbers(w->DBGrid1), expected);
}

void TestDocumentLists::returnShownPositive()
{
    addMovement("RT20240106001", "2024-01-06", "P1", -3, 10);
    auto* w = cgthgl_w;
    w->FormShow();
    setDates(w->DateTimePicker1, w->DateTimePicker2, "2024-01-01", "2024-01-31");
    w->find();
    ui::DataGrid* g = w->DBGrid1;
    QCOMPARE(g->rowCount(), 1);
    // The -3 stored at price 10 is shown as 3.00 and 30.00.
    QCOMPARE(g->cellText(0, g->fieldIndex("thquantity")), QStringLiteral("3.00"));
    QCOMPARE(g->cellText(0, g->fieldIndex("thjine")), QStringLiteral("30.00"));
    QCOMPARE(g->footerText("thquantity"), QStringLiteral("3.00"));
    // The goods_name footer counts records instead of summing.
    QCOMPARE(g->footerText("goods_name"), QStringLiteral("记录数:1"));
}

void TestDocumentLists::detailPrintOfReturns()
{
    addMovement("RT20240106001", "2024-01-06", "P1", -3, 10);
    addMovement("RT20240301001", "2024-03-01", "P1", -1, 10);  // outside the period: not printed
    auto* w = cgthgl_w;
    w->FormShow();
    setDates(w->DateTimePicker1, w->DateTimePicker2, "2024-01-01", "2024-01-31");
    w->find();
    // The action named N3 builds the detail report of the returns list.
    w->findChild<QAction*>("N3")->trigger();
    const report::Document& doc = bb_caigoushouhuomingxibiao_w->lastDocument();
    QCOMPARE(doc.texts("QRLabel1"), QStringList{"采购退货明细表"});
    // The rq field prints empty for this report.
    QCOMPARE(doc.texts("rq"), QStringList{QString()});
    QCOMPARE(doc.texts("QRLabel8"), QStringList{"制表日期:" + QDate::currentDate().toString("yyyy-MM-dd")});
    QCOMPARE(doc.texts("QRDBText3"), QStringList{"3"});      // quantity
    QCOMPARE(doc.texts("QRDBText5"), QStringList{"10.00"});  // price
    QCOMPARE(doc.texts("QRDBText6"), QStringList{"30.00"});  // amount
    // The total is 30.00 from the January row alone; the March row of -10 is not added.
    QCOMPARE(doc.texts("QRExpr1"), QStringList{"30.00"});
}

// The goods card writes the kind "商品": the material lists offer it, not the products. The
// category box lists the category tree under its names of now: a category typed by name finds
// the goods of its code and of the categories under it. Category 101001 was "板材" when its
// line was stored; it is "钢材" now, and 103001 took the old name.
void TestDocumentLists::materialListsOfferGoods()
{
    // Goods A is of kind 商品 and goods B of kind 产成品. Only A is expected in the goods box below.
    db::exec("insert into goodsku(goods_bianma,goods_name,goods_xinghao,goods_guige,goods_type,goods_type_bm,type_typeN) "
             "values('A1010001','钢板','X1','10mm','板材','101001','商品'),"
             "('B1010001','成品柜','G1','大','柜类','102001','产成品')");
    // The current category names: 101001 is 钢材, and 103001 now carries the old name 板材.
    db::exec("insert into goodstypeku (ID_T, ID_S, name, type) values ('101001', 101, '钢材', '商品'), "
             "('102001', 102, '柜类', '商品'), ('103001', 103, '板材', '商品')");
    addMovement("RR20240105001", "2024-01-05", "P1", 1, 10);
    // Stamps the stored line with the old name 板材 and code 101001.
    db::exec("update shouhuoku_ycl set goods_type='板材', goods_type_bm='101001'");
    auto* w = cgshgl_w;
    w->FormShow();
    QCOMPARE(w->Edit_pm->count(), 1);
    QCOMPARE(w->Edit_pm->itemText(0), QStringLiteral("钢板"));
    // The box item whose data is code 101001 shows the current name, not the stored one.
    QCOMPARE(w->ComboBox3->itemText(w->ComboBox3->findData(QStringLiteral("101001"))), QStringLiteral("钢材"));
    setDates(w->DateTimePicker1, w->DateTimePicker2, "2024-01-01", "2024-01-31");
    const struct {
        const char* typed;
        int rows;
    } tries[] = {{"钢材", 1}, {"商品", 1}, {"板材", 0}, {"柜类", 0}, {"没有这类", 0}};
    for (const auto& t : tries) {
        w->ComboBox3->setEditText(QString::fromUtf8(t.typed));
        w->find();
        QVERIFY2(w->DBGrid1->rowCount() == t.rows, t.typed);
    }
    w->ComboBox3->setEditText(QStringLiteral("钢材"));
    w->find();
    QCOMPARE(cutCells(*w->DBGrid1), QStringList());  // the number, the date, the code whole
}

void TestDocumentLists::notesFiveLinesEach_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("number");
    QTest::addColumn<double>("quantity");
    QTest::addColumn<QString>("printTable");
    QTest::newRow("receipt") << "cgshgl_w" << "RR20240105001" << 1.0 << "shouhuodanku_999";
    QTest::newRow("return") << "cgthgl_w" << "RT20240105001" << -1.0 << "tuihuodanku_999";
}

// Seven lines of one document and one line of another: the single print keeps the notes of the
// current row's document, five lines a note, each note with the total of its own lines; returns
// print positive.
void TestDocumentLists::notesFiveLinesEach()
{
    QFETCH(QString, list);
    QFETCH(QString, number);
    QFETCH(double, quantity);
    QFETCH(QString, printTable);
    // Seven lines with quantities 1 to 7, negated for returns. The extra line's number swaps the
    // last three characters for 002, so RR20240105001 gives RR20240105002.
    for (int i = 1; i <= 7; ++i)
        addMovement(number, "2024-01-05", "P1", quantity * i, 10);
    addMovement(number.left(10) + "002", "2024-01-05", "P1", quantity, 10);
    auto* w = movementList(list);
    w->FormShow();
    setDates(w->DateTimePicker1, w->DateTimePicker2, "2024-01-05", "2024-01-05");
    w->find();
    QCOMPARE(w->DBGrid1->rowCount(), 8);
    w->DBGrid1->setCurrentRow(0);
    // The action named N1 writes the single print's notes into printTable, one row per note.
    w->findChild<QAction*>("N1")->trigger();
    const db::ResultSet notes = db::select("select danhao1, shquantity1, shquantity5, shjine from " + printTable + " order by ID");
    // Three notes: the seven lines split 5 + 2. The third note's amount of 10 matches the other
    // document's single line of 1 at 10.
    QCOMPARE(notes.recordCount(), 3);
    QCOMPARE(notes.value(0, "danhao1").toString(), number);
    QCOMPARE(notes.value(0, "shquantity1").toDouble(), 1.0);
    // Slot 1 holds the first line's quantity and slot 5 the fifth, printed positive for returns as
    // well.
    QCOMPARE(notes.value(0, "shquantity5").toDouble(), 5.0);
    QCOMPARE(notes.value(0, "shjine").toDouble(), 150.0);  // (1+2+3+4+5) x 10
    QCOMPARE(notes.value(1, "shjine").toDouble(), 130.0);  // (6+7) x 10
    QCOMPARE(notes.value(2, "shjine").toDouble(), 10.0);
}

void TestDocumentLists::doubleClickInertFromMenu_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("list");
    QTest::newRow("采购订单查询") << "采购订单查询" << "cgddgl_w";
    QTest::newRow("采购订单明细表") << "采购订单明细表" << "cgddgl_w";
    QTest::newRow("采购收货查询") << "采购收货查询" << "cgshgl_w";
    QTest::newRow("商品入库明细表") << "商品入库明细表" << "cgshgl_w";
    QTest::newRow("采购退货明细表") << "采购退货明细表" << "cgthgl_w";
}

void TestDocumentLists::doubleClickInertFromMenu()
{
    QFETCH(QString, item);
    QFETCH(QString, list);
    // Numbers and movement dates carry today. The order's date cut from the number is today too,
    // and the list opened from the menu is expected to show exactly one row.
    const QString today = QDate::currentDate().toString("yyyyMMdd");
    addOrder("CD" + today + "001", "2024-03-01", "", 2010001, "供应商A");
    addMovement("RR" + today + "001", QDate::currentDate().toString("yyyy-MM-dd"), "P1", 1, 10);
    addMovement("RT" + today + "001", QDate::currentDate().toString("yyyy-MM-dd"), "P1", -1, 10);
    auto* w = qobject_cast<documents::DocumentListScreen*>(app::form(list));
    // A checked CheckBox1 is the state an entry screen leaves on the list. Opening from the menu
    // is expected to clear it, so the double-click neither loads nor closes.
    w->CheckBox1->setChecked(true);  // as an entry screen left it
    bool stillOpen = false;
    int rows = 0;
    fx->modal.expect(list, [&](QDialog& d) {
        rows = w->DBGrid1->rowCount();
        w->DBGrid1->doubleClick();
        stillOpen = d.isVisible();
        return int(QDialog::Rejected);
    });
    // dispatch::run opens the list modally for the menu item, and the handler above inspects it
    // while it is shown.
    QVERIFY(dispatch::run(item));
    QCOMPARE(rows, 1);
    QVERIFY(!w->CheckBox1->isChecked());
    QVERIFY(stillOpen);
}

void TestDocumentLists::doubleClickLoadsIntoEntry_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("number");
    QTest::newRow("orders") << "cgddgl_w" << "cgddgl_new_w" << "CD";
    QTest::newRow("receipts") << "cgshgl_w" << "cgshgl_new_w" << "RR";
    QTest::newRow("returns") << "cgthgl_w" << "cgthgl_new_w" << "RT";
}

// Opened from the entry screen, a double-click loads the row's document there and closes the list.
void TestDocumentLists::doubleClickLoadsIntoEntry()
{
    QFETCH(QString, list);
    QFETCH(QString, entry);
    QFETCH(QString, number);
    const QString today = QDate::currentDate().toString("yyyyMMdd");
    // For example "RR" plus today's date plus "002".
    number += today + "002";
    if (list == "cgddgl_w")
        addOrder(number, "2024-03-01", "", 2010001, "供应商A");
    else
        addMovement(number, QDate::currentDate().toString("yyyy-MM-dd"), "P1", number.startsWith("RT") ? -2 : 2, 10);
    auto* w = qobject_cast<documents::DocumentListScreen*>(app::form(list));
    auto* e = qobject_cast<documents::DocumentEntryScreen*>(app::form(entry));
    // Checked, as when the list is opened from the entry screen, so the double-click loads the row
    // and closes the list.
    w->CheckBox1->setChecked(true);
    bool open = true;
    fx->modal.expect(list, [&](QDialog& d) {
        w->DBGrid1->setCurrentRow(0);
        w->DBGrid1->doubleClick();
        open = d.isVisible();
        return int(QDialog::Rejected);
    });
    ui::showModal(*w);
    QVERIFY(!open);
    QCOMPARE(e->Edit2->text(), number);
    // The loaded document puts the entry screen in edit mode, with the save button captioned for
    // saving a change.
    QCOMPARE(e->mode(), documents::DocumentEntryScreen::Mode::Edit);
    QCOMPARE(e->Button1->text(), QStringLiteral("修改后保存(&S)"));
    QCOMPARE(e->DBGrid1->value(0, "shquantity").toDouble(), 2.0);
    e->appendBlankRecord();  // the screens live on into the next tests
}

void TestDocumentLists::entryQueryOpensItsList_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("byKey");
    QTest::newRow("receipts 查询(&F)") << "cgshgl_new_w" << "cgshgl_w" << "采购收货" << false;
    QTest::newRow("receipts F2") << "cgshgl_new_w" << "cgshgl_w" << "采购收货" << true;
    QTest::newRow("returns") << "cgthgl_new_w" << "cgthgl_w" << "采购退货" << false;
    QTest::newRow("orders") << "cgddgl_new_w" << "cgddgl_w" << "采购订单" << true;
}

// Whatever caption a report item left on the list, the entry screen's query shows it as its own.
void TestDocumentLists::entryQueryOpensItsList()
{
    QFETCH(QString, entry);
    QFETCH(QString, list);
    QFETCH(QString, caption);
    QFETCH(bool, byKey);
    auto* w = qobject_cast<documents::DocumentListScreen*>(app::form(list));
    auto* e = qobject_cast<documents::DocumentEntryScreen*>(app::form(entry));
    // Leaves a foreign caption and an unchecked box, as a report item might leave them.
    w->setWindowTitle("材料入库");
    w->setTabCaption("材料入库");
    w->CheckBox1->setChecked(false);
    QString title, tab;
    bool checked = false;
    fx->modal.expect(list, [&](QDialog&) {
        title = w->windowTitle();
        tab = w->tabCaption();
        checked = w->CheckBox1->isChecked();
        return int(QDialog::Rejected);
    });
    if (byKey) {
        // Emits activated on each QShortcut bound to F2, as a key press would.
        for (QShortcut* key : e->findChildren<QShortcut*>())
            if (key->key() == QKeySequence(Qt::Key_F2))
                Q_EMIT key->activated();
    } else {
        // The query button of the entry screen.
        e->findChild<QPushButton*>("SpeedButton5")->click();
    }
    QCOMPARE(fx->modal.shown.count(list), 1);
    QCOMPARE(title, caption);
    QCOMPARE(tab, caption);
    // Opening from the entry screen checks CheckBox1, which doubleClickLoadsIntoEntry relies on.
    QVERIFY(checked);
}

// The list's category caption opens the tree; "确定" writes the chosen category back.
void TestDocumentLists::categoryTreeFillsReceiptList()
{
    // A single category, 101001 named 钢材, so the tree holds one matching item.
    db::exec("insert into goodstypeku (ID_T, ID_S, name, type, ys) values ('101001', 101, '钢材', '商品', '')");
    // Both are cleared, so the values checked at the end can only come from the tree.
    cgshgl_w->ComboBox3->setEditText(QString());
    cgshgl_w->Label_flbm->clear();
    fx->modal.expect("goodstypegl_w", [](QDialog&) {
        QTreeWidgetItem* steel = nullptr;
        for (QTreeWidgetItemIterator it(goodstypegl_w->TreeView1); *it; ++it)
            if ((*it)->text(0).startsWith("101001"))
                steel = *it;
        if (!steel)
            return int(QDialog::Rejected);
        goodstypegl_w->TreeView1->setCurrentItem(steel);
        // Button5 confirms the chosen category before the handler returns Accepted.
        goodstypegl_w->Button5->click();
        return int(QDialog::Accepted);
    });
    auto* caption = cgshgl_w->findChild<QLabel*>("ComboBox3_caption");
    QVERIFY(caption);
    // A click on the box's caption label opens the tree.
    QTest::mouseClick(caption, Qt::LeftButton);
    QCOMPARE(fx->modal.shown.count("goodstypegl_w"), 1);
    QCOMPARE(goodstypegl_w->windowTitle(), QStringLiteral("材料分类"));
    QCOMPARE(cgshgl_w->ComboBox3->currentText(), QStringLiteral("钢材"));
    // The name goes to the box and the code to Label_flbm.
    QCOMPARE(cgshgl_w->Label_flbm->text(), QStringLiteral("101001"));
}

void TestDocumentLists::kindsByNumber_data()
{
    QTest::addColumn<bool>("isReturn");
    QTest::addColumn<double>("typed");
    QTest::newRow("receipt -5") << false << -5.0;
    QTest::newRow("return -5") << true << -5.0;
    QTest::newRow("return +5") << true << 5.0;
}

// A document is listed and summed by its kind, whatever the sign stored, once, as typed.
void TestDocumentLists::kindsByNumber()
{
    QFETCH(bool, isReturn);
    QFETCH(double, typed);
    documents::Document d;
    d.date = QDate(2024, 1, 6);
    d.header = {{"gys_name", "供应商A"}, {"gys_bianma", 2010001}, {"ck_name", "一号库"}, {"ck_bianma", "01"}};
    // Price 2 and quantity |typed|, so the amount is 10 for 5.
    d.lines = {{{"goods_bianma", "A1010001"}, {"goods_name", "钢板"}, {"shjinjia", 2.0}, {"shquantity", qAbs(typed)}}};
    const QString number = documents::save(isReturn ? documents::returns() : documents::receipt(), d);
    // A negative typed is refused now; older files hold such rows all the same.
    if (typed < 0)
        db::exec("update shouhuoku_ycl set shquantity=-shquantity, shjine=-shjine where danhao=?", {number});

    for (purchasing::MovementListScreen* list : {static_cast<purchasing::MovementListScreen*>(cgshgl_w),
                                                 static_cast<purchasing::MovementListScreen*>(cgthgl_w)}) {
        list->FormShow();
        setDates(list->DateTimePicker1, list->DateTimePicker2, "2024-01-01", "2024-01-31");
        list->find();
        // Only the list of the document's own kind shows it; the other list stays empty.
        const bool own = (list == cgthgl_w) == isReturn;
        QCOMPARE(list->DBGrid1->rowCount(), own ? 1 : 0);
        if (own)
            QCOMPARE(list->DBGrid1->value(0, isReturn ? "thquantity" : "shquantity").toDouble(), typed);
    }
    for (Tcgshgl_total_w* summary : {cgshgl_total_w, static_cast<Tcgshgl_total_w*>(cgthgl_total_w)}) {
        summary->ComboBox1->setCurrentText(QStringLiteral("按供应商"));
        // Clears every filter code, so only the dates restrict the summary.
        for (int i = 0; i < summary->kind().filters.size(); ++i)
            summary->filter(i).code->clear();
        summary->DateTimePicker1->setDate(QDate(2024, 1, 1));
        summary->DateTimePicker2->setDate(QDate(2024, 1, 31));
        summary->query();
        const bool own = (summary == cgthgl_total_w) == isReturn;
        QCOMPARE(summary->DBGrid1->rowCount(), own ? 1 : 0);
        if (own)
            QCOMPARE(summary->DBGrid1->footerText(summary->DBGrid1->fieldNames().size() - 1),
                     QString::number(typed * 2, 'f', 2));
    }
    // Loading the document back gives the typed quantity.
    QCOMPARE(documents::load(isReturn ? documents::returns() : documents::receipt(), number).lines.at(0).value("shquantity")
                 .toDouble(),
             typed);
}

void TestDocumentLists::unknownFilterNameMatchesNothing_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("box");
    QTest::newRow("receipts, goods") << "cgshgl_w" << "Edit_pm";
    QTest::newRow("receipts, supplier") << "cgshgl_w" << "Edit_gys";
    QTest::newRow("returns, goods") << "cgthgl_w" << "Edit_pm";
    QTest::newRow("returns, supplier") << "cgthgl_w" << "Edit_gys";
    QTest::newRow("orders, goods") << "cgddgl_w" << "Edit1";
    QTest::newRow("orders, supplier") << "cgddgl_w" << "ComboBox2";
}

// Lines typed by hand carry no codes; a name of no entry must not match them.
void TestDocumentLists::unknownFilterNameMatchesNothing()
{
    QFETCH(QString, list);
    QFETCH(QString, box);
    const QString day = QDate::currentDate().toString("yyyy-MM-dd");
    const QString key = QDate::currentDate().toString("yyyyMMdd");
    // Handwritten lines: an empty goods code and a null supplier code, one receipt and one return
    // dated today.
    db::exec("insert into shouhuoku_ycl(goods_bianma,goods_name,shdate,shquantity,shjinjia,shjine,danhao,gys_bianma,gys_name) "
             "values('','手写品',?,1,1,1,?,null,'手写商')",
             {day, "RR" + key + "001"});
    db::exec("insert into shouhuoku_ycl(goods_bianma,goods_name,shdate,shquantity,shjinjia,shjine,danhao,gys_bianma,gys_name) "
             "values('','手写品',?,-1,1,-1,?,null,'手写商')",
             {day, "RT" + key + "001"});
    addOrder("CD" + key + "001", day, "未审核", 0, "手写商");
    // Clears the codes on the order as well.
    db::exec("update cgdinghuoku set goods_bianma='', gys_bianma=null");
    auto* w = qobject_cast<documents::DocumentListScreen*>(app::form(list));
    w->FormShow();
    // The lines are listed before filtering, so the empty grid at the end comes from the typed
    // name.
    QVERIFY(!w->DBGrid1->isEmpty());
    // A name that has no entry in the goods or supplier data.
    w->findChild<QComboBox*>(box)->setEditText(QStringLiteral("目录里没有的名字"));
    w->find();
    QVERIFY(w->DBGrid1->isEmpty());
}

JXC_TEST_CLASS(TestDocumentLists)
#include "tst_doclists.moc"
