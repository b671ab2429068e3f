/*
 * Tests the sales order entry screen, the order list and the list's print, all held in shared
 * global widgets. Before each test, init builds a new Fixture and seeds one customer, one
 * warehouse, one department and one goods card. After each test, cleanup hides both screens, puts
 * the entry screen back in New mode and drops the fixture. The helpers fill the header, type a
 * grid line, or store an order without the screen through documents::save. Each check counts rows
 * in xsdinghuoku and danhaoku, or reads back the screens' controls and the printed report.
 */
#include <QtTest>

#include "support/testmain.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "base/globals.h"
#include "base/picker.h"
#include "db/database.h"
#include "documents/doclist.h"
#include "documents/documents.h"
#include "masterdata/pinmingliebiao.h"
#include "sales/bb_xsdinghuodan1.h"
#include "sales/xsddgl.h"
#include "sales/xsddgl_new.h"
#include "support/choosing.h"
#include "support/fixture.h"
#include "ui/datagrid.h"

using namespace testing;
using documents::DocumentEntryScreen;

namespace {

// Runs a scalar SQL query and returns it as qint64, so the count(*) checks compare against plain
// integers.
qint64 count(const QString& sql, const db::Params& p = {}) { return db::scalar(sql, p).toLongLong(); }

void seed()
{
    // The doubled quote stores the name O'Brien 商行, so each save and search also has to handle a
    // quote; fillHeader's default customer matches this row.
    db::exec("insert into kehuku (kh_bianma, kh_name) values (1010001, 'O''Brien 商行')");
    db::exec("insert into cangkunameku (ck_bianma, ck_name) values ('01', '一号库')");
    db::exec("insert into bumennameku (bm_bianma, bm_name) values ('03', '装配车间')");
    // The list price of 7 on this card is the price the picked line takes in
    // pickedLineSavedListedPrinted.
    db::exec("insert into goodsku (goods_bianma, goods_name, goods_xinghao, goods_guige, jldanwei, goods_type, "
             "xiaoshou_l_price, xiaoshou_f_price, type_typeN) values ('B201001', '机箱', 'K1', '大', '台', '机箱类', 7, 1, '商品')");
}

// Sets the customer, place, department 装配车间 (code 03) and salesman, and sets the delivery date to
// 2024-04-10. The defaults match the seeded rows; headerChecks passes empty or unknown names to
// trigger each refusal.
void fillHeader(const QString& customer = QStringLiteral("O'Brien 商行"), const QString& place = QStringLiteral("一号库"),
                const QString& salesman = QStringLiteral("李四"))
{
    xsddgl_new_w->control<QComboBox>("ComboBox1")->setCurrentText(customer);
    xsddgl_new_w->control<QComboBox>("ComboBox2")->setCurrentText(place);
    xsddgl_new_w->control<QComboBox>("ComboBox3")->setCurrentText("装配车间");
    xsddgl_new_w->control<QComboBox>("ComboBox4")->setCurrentText(salesman);
    xsddgl_new_w->control<QDateEdit>("DateTimePicker2")->setDate(QDate(2024, 4, 10));
}

// Writes one line into the grid's current row and posts it, so the stored fhjine is price times
// quantity, e.g. 5 × 2 = 10.
void typeLine(double price, double quantity)
{
    ui::DataGrid* g = xsddgl_new_w->DBGrid1;
    g->setFieldValue("goods_bianma", "B201001");
    g->setFieldValue("goods_name", "机箱");
    g->setFieldValue("fhjia", price);
    g->setFieldValue("fhquantity", quantity);
    g->post();
}

// An order stored by another operator: one line with no model or size.
QString storeOrder(const QDate& day, const QDate& delivery)
{
    // The operator 别人 differs from current_xingming, so a later save by the test's operator can be
    // seen replacing the maker; the first order stored on 2024-03-05 gets XD20240305001.
    documents::Document d;
    d.date = day;
    d.header = {{"kh_bianma", 1010001}, {"kh_name", "O'Brien 商行"}, {"ck_name", "一号库"}, {"ck_bianma", "01"},
                {"xiadanren", "李四"}, {"caozuoyuan", "别人"}, {"fhdate", delivery.toString("yyyy-MM-dd")}};
    d.lines = {{{"goods_bianma", "B201001"}, {"goods_name", "机箱"}, {"fhjia", 5.0}, {"fhquantity", 2.0}}};
    return documents::save(documents::salesOrder(), d);
}

}  // namespace

class TestSalesOrders : public QObject {
    Q_OBJECT
    std::unique_ptr<Fixture> fx;
private Q_SLOTS:
    void init()
    {
        // The fixture must exist before seed, since seed writes into the database it sets up.
        fx = std::make_unique<Fixture>();
        seed();
    }
    void cleanup()
    {
        // The screens are globals shared by every test; hiding them and resetting to New mode
        // keeps one test's loaded order or Edit mode from reaching the next.
        xsddgl_new_w->hide();
        xsddgl_new_w->setMode(DocumentEntryScreen::Mode::New);
        xsddgl_w->hide();
        // The fixture goes last, after the screens that use it are hidden.
        fx.reset();
    }

    void dailySequence_data();
    void dailySequence();
    void pickedLineSavedListedPrinted();
    void dateChangedAfterDrawSavesUnderThatDay();
    void loadedOrderKeepsDateAndMoves();
    void headerChecks_data();
    void headerChecks();
    void deletesAskAsOrdersDo();
    void listByOrderOrDeliveryDate();
    void manufacturingUnitIsOneDepartment_data();
    void manufacturingUnitIsOneDepartment();
    void listFindsTheUnitsByCode_data();
    void listFindsTheUnitsByCode();
};

// An order number is XD, then the order date as yyyyMMdd, then a three-digit daily sequence; the
// next number is the highest stored plus one, zero-padded, e.g. 009 gives 010 and 099 gives 100.
void TestSalesOrders::dailySequence_data()
{
    QTest::addColumn<QString>("highest");
    QTest::addColumn<QString>("next");
    QTest::newRow("9th") << "XD20240305008" << "XD20240305009";
    QTest::newRow("10th") << "XD20240305009" << "XD20240305010";
    QTest::newRow("100th") << "XD20240305099" << "XD20240305100";
}

void TestSalesOrders::dailySequence()
{
    QFETCH(QString, highest);
    QFETCH(QString, next);
    // The XS number on the same day has the higher sequence 500 but must not count, since only XD
    // numbers advance the order sequence.
    db::exec("insert into danhaoku (danhao) values (?), ('XS20240305500')", {highest});
    xsddgl_new_w->show();
    xsddgl_new_w->DateTimePicker1->setDate(QDate(2024, 3, 5));
    // The number is drawn only after the date is set, so it uses 2024-03-05 rather than today.
    xsddgl_new_w->appendBlankRecord();
    QCOMPARE(xsddgl_new_w->Edit2->text(), next);
}

void TestSalesOrders::pickedLineSavedListedPrinted()
{
    xsddgl_new_w->show();
    fillHeader();
    QString key;
    // Runs when the goods picker opens: it records which screen called it, takes the first row
    // with Return and closes the dialog with 0.
    fx->modal.expect("pinmingliebiao_w", [&](QDialog&) {
        key = caller_form_name;
        pinmingliebiao_w->DBGrid1->setCurrentRow(0);
        QTest::keyClick(pinmingliebiao_w->DBGrid1->view(), Qt::Key_Return);
        return 0;
    });
    xsddgl_new_w->findChild<QPushButton*>("Button5")->click();
    QCOMPARE(key, QString("xsddgl_new_w"));
    ui::DataGrid* g = xsddgl_new_w->DBGrid1;
    QCOMPARE(g->field("goods_name").trimmed(), QString("机箱"));
    QCOMPARE(g->field("fhjia").asFloat(), 7.0);  // the sale price
    // A picked line starts with quantity 0 and must be given one before the save.
    QCOMPARE(g->field("fhquantity").asFloat(), 0.0);
    g->setFieldValue("fhquantity", 3);
    g->post();
    const QString number = xsddgl_new_w->Edit2->text();
    // The stored fhjine of 21 is the picked price 7 times quantity 3.
    QVERIFY(xsddgl_new_w->save());
    QCOMPARE(count("select count(*) from xsdinghuoku where danhao=? and fhjine=21 and kh_bianma=1010001 and ck_bianma='01' "
                   "and zz_bianma='03' and zz_name='装配车间' and xiadanren='李四' and fhdate='2024-04-10' "
                   "and goods_xinghao='K1' and caozuoyuan=?",
                   {number, current_xingming}),
             1);
    // Saving also registers the number in danhaoku, the table the daily sequence reads.
    QCOMPARE(count("select count(*) from danhaoku where danhao=?", {number}), 1);

    // The list of today's orders shows it; its print dates the order today.
    xsddgl_w->CheckBox1->setChecked(true);
    xsddgl_w->show();
    xsddgl_w->FormShow();
    QCOMPARE(xsddgl_w->DBGrid1->rowCount(), 1);
    xsddgl_w->printOrder();
    const report::Document doc = bb_xsdinghuodan1_w->lastDocument();
    QCOMPARE(doc.texts("QRLabel8"), QStringList{"销售订单"});
    QCOMPARE(doc.texts("rq"), QStringList{documents::todayText()});
    QCOMPARE(doc.texts("QRDBText10"), QStringList{number});
    xsddgl_w->DBGrid1->setCurrentRow(0);
    // Double-clicking the listed row loads that order into the entry screen in Edit mode.
    xsddgl_w->DBGrid1DblClick();
    QCOMPARE(xsddgl_new_w->Edit2->text(), number);
    QCOMPARE(xsddgl_new_w->mode(), DocumentEntryScreen::Mode::Edit);
}

void TestSalesOrders::dateChangedAfterDrawSavesUnderThatDay()
{
    xsddgl_new_w->show();
    // On show the screen draws a number for today; changing the date afterwards must redraw it, so
    // the order is stored as XD20240305001.
    QVERIFY(xsddgl_new_w->Edit2->text().contains(QDate::currentDate().toString("yyyyMMdd")));
    xsddgl_new_w->DateTimePicker1->setDate(QDate(2024, 3, 5));
    fillHeader();
    typeLine(5, 2);
    QVERIFY(xsddgl_new_w->save());
    QCOMPARE(count("select count(*) from xsdinghuoku where danhao='XD20240305001' and kh_name='O''Brien 商行' "
                   "and fhdate='2024-04-10' and fhjine=10"),
             1);
}

void TestSalesOrders::loadedOrderKeepsDateAndMoves()
{
    const QString number = storeOrder(QDate(2024, 3, 5), QDate(2024, 4, 10));
    QCOMPARE(number, QString("XD20240305001"));
    xsddgl_new_w->show();
    xsddgl_new_w->Edit2->setText(number);
    // showdanhaoRecord loads the order whose number was typed into Edit2.
    xsddgl_new_w->showdanhaoRecord();
    // Shown again, the loaded order keeps its date.
    xsddgl_new_w->hide();
    xsddgl_new_w->show();
    QCOMPARE(xsddgl_new_w->DateTimePicker1->date(), QDate(2024, 3, 5));
    // Label9 shows the current operator, not 别人 who stored the order.
    QCOMPARE(xsddgl_new_w->control<QLabel>("Label9")->text(), current_xingming);
    QCOMPARE(xsddgl_new_w->control<QDateEdit>("DateTimePicker2")->date(), QDate(2024, 4, 10));

    // Saved under a new date by another operator: moved, and its maker is the last saver.
    xsddgl_new_w->DateTimePicker1->setDate(QDate(2024, 3, 7));
    // Saving under 2024-03-07 removes the old number from both tables and stores the order under
    // XD20240307001, the first number of that day.
    QVERIFY(xsddgl_new_w->save());
    QCOMPARE(count("select count(*) from xsdinghuoku where danhao=?", {number}), 0);
    QCOMPARE(count("select count(*) from danhaoku where danhao=?", {number}), 0);
    QCOMPARE(count("select count(*) from xsdinghuoku where danhao='XD20240307001' and caozuoyuan=? and fhjine=10",
                   {current_xingming}),
             1);
    QCOMPARE(count("select count(*) from danhaoku where danhao='XD20240307001'"), 1);
}

void TestSalesOrders::headerChecks_data()
{
    QTest::addColumn<QString>("customer");
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("salesman");
    QTest::addColumn<QString>("message");
    // The checks run customer, place, salesman in turn, and each row expects only the first
    // refusal, so later empty boxes add no message.
    QTest::newRow("no customer") << "" << "" << "" << "客户不能为空。";
    QTest::newRow("customer of no entry") << "无此客户" << "一号库" << "李四" << "客户名称不在客户目录中,\n请进入客户管理模块添加记录。";
    QTest::newRow("no place") << "O'Brien 商行" << "" << "" << "交货地点不能为空。";
    QTest::newRow("no salesman") << "O'Brien 商行" << "一号库" << "" << "业务员不能为空。";
}

void TestSalesOrders::headerChecks()
{
    QFETCH(QString, customer);
    QFETCH(QString, place);
    QFETCH(QString, salesman);
    QFETCH(QString, message);
    xsddgl_new_w->show();
    fillHeader(customer, place, salesman);
    typeLine(5, 2);
    // A refused save shows exactly one message and leaves xsdinghuoku empty.
    QVERIFY(!xsddgl_new_w->save());
    QCOMPARE(fx->messages.texts(), QStringList{message});
    QCOMPARE(count("select count(*) from xsdinghuoku"), 0);
}

void TestSalesOrders::deletesAskAsOrdersDo()
{
    const QString number = storeOrder(QDate(2024, 3, 5), QDate(2024, 4, 10));
    xsddgl_new_w->show();
    xsddgl_new_w->Edit2->setText(number);
    xsddgl_new_w->showdanhaoRecord();
    // A line goes without a notice.
    fx->messages.answer(true);
    xsddgl_new_w->deleteLine();
    QCOMPARE(fx->messages.texts(), QStringList{"确定要删除这条记录吗？"});
    QCOMPARE(xsddgl_new_w->DBGrid1->rowCount(), 0);
    // The whole order is asked for over an empty grid, and goes whoever made it.
    fx->messages.answer(true);
    xsddgl_new_w->deleteDocument();
    // lastText is used because the deleteLine prompt is still in the message list.
    QCOMPARE(fx->messages.lastText(), QString("确定要删除该单所有记录吗？"));
    QCOMPARE(count("select count(*) from xsdinghuoku"), 0);
    QCOMPARE(count("select count(*) from danhaoku"), 0);
    QCOMPARE(xsddgl_new_w->mode(), DocumentEntryScreen::Mode::New);
}

void TestSalesOrders::listByOrderOrDeliveryDate()
{
    const QString number = storeOrder(QDate(2024, 3, 5), QDate(2024, 4, 10));
    xsddgl_w->show();
    xsddgl_w->FormShow();
    // Sets the range, runs find and returns the row count, so each check is one line.
    auto rowsFor = [](const QDate& from, const QDate& to) {
        xsddgl_w->DateTimePicker1->setDate(from);
        xsddgl_w->DateTimePicker2->setDate(to);
        xsddgl_w->find();
        return xsddgl_w->DBGrid1->rowCount();
    };
    // The order is dated 2024-03-05 and delivered 2024-04-10, so only March matches while the
    // range is by order date.
    QCOMPARE(rowsFor(QDate(2024, 3, 1), QDate(2024, 3, 31)), 1);  // by order date, the line with no model shows
    QCOMPARE(rowsFor(QDate(2024, 4, 1), QDate(2024, 4, 30)), 0);
    xsddgl_w->ComboBox4->setEditText(number);
    // Label2Click switches the range to the delivery date; the number box is disabled and cleared,
    // so a number typed before cannot filter.
    xsddgl_w->Label2Click();
    QCOMPARE(xsddgl_w->Label2->text(), QString("交货日期"));
    QVERIFY(!xsddgl_w->ComboBox4->isEnabled());
    QCOMPARE(xsddgl_w->ComboBox4->currentText(), QString());
    QCOMPARE(rowsFor(QDate(2024, 4, 1), QDate(2024, 4, 30)), 1);
    QCOMPARE(rowsFor(QDate(2024, 3, 1), QDate(2024, 3, 31)), 0);

    // A chosen number overrides the rest; a model typed filters by the model the list shows, the
    // one the line was traded under (it stores none, whatever the card's).
    xsddgl_w->Label2Click();
    xsddgl_w->ComboBox4->setEditText(number);
    // The chosen number finds the order even over a range of one day in 2020.
    QCOMPARE(rowsFor(QDate(2020, 1, 1), QDate(2020, 1, 1)), 1);
    xsddgl_w->ComboBox4->setEditText(QString());
    xsddgl_w->Edit5->setEditText("K2");
    QCOMPARE(rowsFor(QDate(2024, 3, 1), QDate(2024, 3, 31)), 0);
    xsddgl_w->Edit5->setEditText("K");
    QCOMPARE(rowsFor(QDate(2024, 3, 1), QDate(2024, 3, 31)), 0);
    // A customer name of no entry finds nothing.
    xsddgl_w->Edit5->setEditText(QString());
    xsddgl_w->ComboBox2->setEditText("无此客户");
    QCOMPARE(rowsFor(QDate(2024, 3, 1), QDate(2024, 3, 31)), 0);
}

void TestSalesOrders::manufacturingUnitIsOneDepartment_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("picked");  // the code picked from the list after typing ("" = none)
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("stored");  // zz_bianma|zz_name ("" = nothing stored)
    // 04 and 05 are both named 二车间 (inserted by the test), while 三车间 names no department.
    QTest::newRow("a name of no department") << "三车间" << "" << "制造单位不在部门目录中。" << "";
    QTest::newRow("a name of two departments") << "二车间" << "" << "该名称对应多个条目,请从列表中选择。" << "";
    QTest::newRow("the second of two picked") << "" << "05" << "" << "05|二车间";
    QTest::newRow("the name of one") << "装配车间" << "" << "" << "03|装配车间";
    // An empty box saves with no unit; coalesce turns the two nulls into empty strings, so the
    // joined row reads "|".
    QTest::newRow("none") << "" << "" << "" << "|";
}

// The order's manufacturing unit is a department by its code: a name of none, or of several, is
// refused at the save; the one picked from the list is stored; the box may stay empty.
void TestSalesOrders::manufacturingUnitIsOneDepartment()
{
    QFETCH(QString, typed);
    QFETCH(QString, picked);
    QFETCH(QString, message);
    QFETCH(QString, stored);
    db::exec("insert into bumennameku (bm_bianma, bm_name) values ('04', '二车间'), ('05', '二车间')");
    // Hiding and showing again reloads the department list, so it includes the two departments
    // inserted just before.
    xsddgl_new_w->hide();
    xsddgl_new_w->show();
    fillHeader();
    auto* unit = xsddgl_new_w->control<QComboBox>("ComboBox3");
    unit->setCurrentText(typed);
    if (!picked.isEmpty())
        pickFromList(unit, picked);
    typeLine(5, 2);
    // Clearing first leaves only the save's own messages to compare.
    fx->messages.clear();
    // The save should succeed exactly when no message is expected.
    QCOMPARE(xsddgl_new_w->save(), message.isEmpty());
    QCOMPARE(fx->messages.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(statementRows("select coalesce(zz_bianma,''), coalesce(zz_name,'') from xsdinghuoku"),
             stored.isEmpty() ? QStringList() : QStringList{stored});
}

void TestSalesOrders::listFindsTheUnitsByCode_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("picked");  // the code picked from the list ("" = typed only)
    QTest::addColumn<QStringList>("units");  // the zz_bianma of the lines found
    // The test setup renames 03 to 总装车间, gives 06 the old name 装配车间 and stores lines for 09, which
    // has no card, under 旧车间.
    QTest::newRow("a name of now") << "总装车间" << "" << QStringList{"03"};
    QTest::newRow("an old name given to another") << "装配车间" << "" << QStringList{"06"};
    // 车间 is part of all three current or stored names, so every line is found.
    QTest::newRow("a part of names") << "车间" << "" << QStringList{"03", "06", "09"};
    QTest::newRow("picked") << "" << "06" << QStringList{"06"};
    QTest::newRow("a deleted unit's stored name") << "旧车间" << "" << QStringList{"09"};
    QTest::newRow("a name of none") << "无此车间" << "" << QStringList();
}

// The order list's manufacturing unit chooses departments by their codes: a name typed finds
// every department whose name of now holds it (a deleted one's lines by the name they stored);
// a department picked its own lines.
void TestSalesOrders::listFindsTheUnitsByCode()
{
    QFETCH(QString, typed);
    QFETCH(QString, picked);
    QFETCH(QStringList, units);
    // Department 03 was "装配车间" when its order was stored; it is "总装车间" now, and 06 took its
    // old name. Department 09 is gone.
    db::exec("update bumennameku set bm_name='总装车间' where bm_bianma='03'");
    db::exec("insert into bumennameku (bm_bianma, bm_name) values ('06', '装配车间')");
    const struct {
        const char *code, *name;
    } orders[] = {{"03", "装配车间"}, {"06", "装配车间"}, {"09", "旧车间"}};
    // Each order is stored normally, then its unit columns are overwritten so the three lines
    // carry codes 03, 06 and 09.
    for (const auto& o : orders) {
        const QString number = storeOrder(QDate(2024, 3, 5), QDate(2024, 4, 10));
        db::exec("update xsdinghuoku set zz_bianma=?, zz_name=? where danhao=?",
                 {QString::fromUtf8(o.code), QString::fromUtf8(o.name), number});
    }
    xsddgl_w->show();
    xsddgl_w->FormShow();
    xsddgl_w->DateTimePicker1->setDate(QDate(2024, 3, 1));
    xsddgl_w->DateTimePicker2->setDate(QDate(2024, 3, 31));
    QComboBox* unit = xsddgl_w->ComboBox3;
    unit->setEditText(typed);
    if (!picked.isEmpty())
        pickFromList(unit, picked);
    unit->setFocus();
    QTest::keyClick(unit->lineEdit(), Qt::Key_Return);  // Enter runs the search
    QStringList found;
    for (int r = 0; r < xsddgl_w->DBGrid1->rowCount(); ++r)
        found << xsddgl_w->DBGrid1->value(r, "zz_bianma").toString();
    // Sorting makes the check independent of the grid's row order.
    found.sort();
    QCOMPARE(found, units);
}

JXC_TEST_CLASS(TestSalesOrders)
#include "tst_orders.moc"
