/*
 * Checks that the goods, stock-take, receiving, sales, transfer and order readers show a category
 * or warehouse under the name its card bears now, or under the row's stored name once the code has
 * no card, and that typing that name into the reader's filter finds the rows. Each data row names
 * a reader, the text typed into its filter box, a field and the sorted values expected for it.
 * Each run creates a `Fixture` and seeds the rows through `categoriesRenamedAndDeleted`. It then
 * opens the reader through `readerOf`, types the text, runs the search and compares the sorted
 * field values. Finally it checks that no message was raised.
 */
#include <QtTest>

#include "support/testmain.h"

#include <QComboBox>
#include <QDateEdit>
#include <algorithm>

#include "db/database.h"
#include "inventory/kcdbgl.h"
#include "inventory/kcdbgl_total.h"
#include "inventory/kcpdgl.h"
#include "masterdata/bb_pinmingbiao.h"
#include "masterdata/dictionaries.h"
#include "masterdata/goods.h"
#include "masterdata/goodsGl.h"
#include "masterdata/pinmingliebiao.h"
#include "purchasing/cgddgl.h"
#include "purchasing/cgshgl.h"
#include "sales/xskdgl.h"
#include "support/fixture.h"
#include "ui/datagrid.h"

using namespace testing;

namespace {

// Categories 101001 螺丝 and 101002 工具, warehouses 01 一号库 and 03 三号库; 螺钉 (and its twin of
// another model) filed under 螺丝, 扳手 under 工具. Each goods is received, sold and ordered, and
// 扳手 moved out of 三号库. Then 螺丝 is renamed 紧固件, and 工具 and 三号库 are deleted while their
// lines stay.
void categoriesRenamedAndDeleted()
{
    db::exec("insert into goodstypeku(ID_T,ID_S,name,type) values('101001',101,'螺丝','商品'),('101002',101,'工具','商品')");
    db::exec("insert into cangkunameku(ck_bianma,ck_name) values('01','一号库'),('03','三号库')");
    db::exec("insert into gongyingshangku(gys_bianma,gys_name) values(2010001,'甲商行')");
    db::exec("insert into kehuku(kh_bianma,kh_name) values(1010001,'乙公司')");
    // The five placeholders are code, name, model, category name and category code. Spec is empty,
    // unit is 个 and type_typeN is 商品 for every card.
    const char* card = "insert into goodsku(goods_bianma,goods_name,goods_xinghao,goods_guige,jldanwei,goods_type,goods_type_bm,"
                       "type_typeN) values(?,?,?,'','个',?,?,'商品')";
    db::exec(card, {"A1010001", "螺钉", "M8", "螺丝", "101001"});
    // A1010002 has a card but no documents. It therefore adds a third category entry to the
    // catalogue readers, but no row to the stock-take or order readers, which list two.
    db::exec(card, {"A1010002", "螺钉", "M10", "螺丝", "101001"});
    db::exec(card, {"A1010003", "扳手", "", "工具", "101002"});
    const struct { const char* code; const char* name; const char* model; const char* type; const char* typeCode;
                   const char* warehouse; const char* warehouseName; const char* number; } lines[] = {
        {"A1010001", "螺钉", "M8", "螺丝", "101001", "01", "一号库", "20240305001"},
        {"A1010003", "扳手", "", "工具", "101002", "03", "三号库", "20240305002"}};
    // Each goods gets a receipt of 10 at 5 (50), a sale of 1 at 8 (8) whose rkdate equals the
    // receipt date, and an order of 3 at 5 (15). The RR, XS and CD numbers share one suffix per
    // goods.
    for (const auto& l : lines) {
        // Parameter order follows the placeholders (code, name, model, category, category code,
        // warehouse code, warehouse name), and each insert appends its own document number last.
        const db::Params goods{l.code, l.name, l.model, l.type, l.typeCode, l.warehouse, l.warehouseName};
        db::exec(QStringLiteral("insert into shouhuoku_ycl(goods_bianma,goods_name,goods_xinghao,goods_guige,jldanwei,goods_type,"
                                "goods_type_bm,ck_bianma,ck_name,shdate,danhao,picihao,shquantity,shjinjia,shjine,gys_name,gys_bianma) "
                                "values(?,?,?,'','个',?,?,?,?,'2024-03-05',?,'P1',10,5,50,'甲商行',2010001)"),
                 goods + db::Params{QStringLiteral("RR") + l.number});
        db::exec(QStringLiteral("insert into fahuoku_ycl(goods_bianma,goods_name,goods_xinghao,goods_guige,jldanwei,goods_type,"
                                "goods_type_bm,ck_bianma,ck_name,fhdate,danhao,picihao,fhquantity,fhjia,fhjine,kh_name,kh_bianma,rkdate) "
                                "values(?,?,?,'','个',?,?,?,?,'2024-03-06',?,'P1',1,8,8,'乙公司',1010001,'2024-03-05')"),
                 goods + db::Params{QStringLiteral("XS") + l.number});
        // The order line has no goods_type_bm column and always names warehouse 01, so it carries
        // the category only by its stored name.
        db::exec(QStringLiteral("insert into cgdinghuoku(goods_bianma,goods_name,goods_xinghao,goods_guige,jldanwei,goods_type,"
                                "shdate,danhao,shquantity,shjinjia,shjine,gys_name,gys_bianma,ck_name,ck_bianma) "
                                "values(?,?,?,'','个',?,'2024-03-05',?,3,5,15,'甲商行',2010001,'一号库','01')"),
                 {l.code, l.name, l.model, l.type, QStringLiteral("CD") + l.number});
    }
    // Moves 2 at 5 (10) of 扳手 from 03 (yck_name, dc_ck_bianma) into 01 (mck_name, ck_bianma) on
    // 2024-03-07, inside the tested period.
    db::exec("insert into kcdbku(goods_bianma,goods_name,goods_xinghao,goods_guige,jldanwei,goods_type,goods_type_bm,shdate,danhao,"
             "picihao,yck_name,dc_ck_bianma,mck_name,ck_bianma,shquantity,shjinjia,shjine) "
             "values('A1010003','扳手','','','个','工具','101002','2024-03-07','DB20240307001','P1','三号库','03','一号库','01',2,5,10)");
    goods::renameCategory("101001", "紧固件");
    goods::removeCategory("101002");
    // `deleteEntry` takes the warehouse's rowid rather than its code, so the row is looked up
    // first.
    const qint64 warehouse = db::scalar("select rowid from cangkunameku where ck_bianma='03'").toLongLong();
    // The test requires `false` here. Because this helper returns void, a failed QVERIFY records
    // the failure and leaves only this helper, and the caller carries on.
    QVERIFY(!masterdata::deleteEntry(masterdata::kinds::cangku, warehouse));
}

// A reader as the test drives it: the filter box the row types into (none: every row), its
// search, and where its rows are read.
struct Reader {
    // Null means nothing is typed and the search covers every row.
    QComboBox* box = nullptr;
    std::function<void()> find;
    std::function<QStringList(const QString& field)> values;
};

// Values are trimmed so that padded cells compare equal to the expected strings.
QStringList gridValues(ui::DataGrid* grid, const QString& field)
{
    QStringList out;
    for (int r = 0; r < grid->rowCount(); ++r)
        out << grid->value(r, field).toString().trimmed();
    return out;
}

// March 2024 spans every seeded date, from 03-05 to 03-07.
void period(QDateEdit* from, QDateEdit* to)
{
    from->setDate(QDate(2024, 3, 1));
    to->setDate(QDate(2024, 3, 31));
}

Reader readerOf(const QString& name, Fixture& fx)
{
    // Builds a reader of one grid; each call binds the grid it is given.
    auto grid = [](ui::DataGrid* g) { return [g](const QString& field) { return gridValues(g, field); }; };
    if (name == "goodsGl_w") {
        goodsGl_w->FormShow();
        return {goodsGl_w->ComboBox4, [] { goodsGl_w->find(); }, grid(goodsGl_w->DBGrid1)};
    }
    // This report is reached through the goods catalogue, so the catalogue's filter box and search
    // are used first.
    if (name == "bb_pinmingbiao_w") {
        goodsGl_w->FormShow();
        return {goodsGl_w->ComboBox4,
                [&fx] {
                    goodsGl_w->find();
                    // The expectation is registered before `Button6Click` so that the modal report
                    // is answered with 0 instead of waiting for a user.
                    fx.modal.expect("bb_pinmingbiao_w", [](QDialog&) { return 0; });
                    goodsGl_w->Button6Click();
                },
                [](const QString& field) {
                    QStringList out;
                    // Rows come from the report's query, not from a grid.
                    for (int r = 0; r < bb_pinmingbiao_w->ADOQuery1.recordCount(); ++r)
                        out << bb_pinmingbiao_w->ADOQuery1.value(r, field).toString().trimmed();
                    return out;
                }};
    }
    if (name == "pinmingliebiao_w") {
        pinmingliebiao_w->FormShow();
        return {pinmingliebiao_w->ComboBox1, [] { pinmingliebiao_w->Find(); }, grid(pinmingliebiao_w->DBGrid1)};
    }
    if (name == "kcpdgl_w") {
        kcpdgl_w->FormShow();
        // Switches the stock-take to 按品名 before searching; it then gives one row per goods with
        // stock, 工具 and 紧固件.
        kcpdgl_w->ComboBox7->setCurrentText(QStringLiteral("按品名"));
        period(kcpdgl_w->DateTimePicker1, kcpdgl_w->DateTimePicker2);
        return {kcpdgl_w->ComboBox5, [] { kcpdgl_w->find(); }, grid(kcpdgl_w->DBGrid1)};
    }
    if (name == "cgshgl_w") {
        cgshgl_w->FormShow();
        period(cgshgl_w->DateTimePicker1, cgshgl_w->DateTimePicker2);
        return {cgshgl_w->ComboBox3, [] { cgshgl_w->find(); }, grid(cgshgl_w->DBGrid1)};
    }
    if (name == "xskdgl_w") {
        xskdgl_w->FormShow();
        period(xskdgl_w->DateTimePicker1, xskdgl_w->DateTimePicker2);
        return {xskdgl_w->ComboBox5, [] { xskdgl_w->find(); }, grid(xskdgl_w->DBGrid1)};
    }
    if (name == "kcdbgl_w") {
        kcdbgl_w->FormShow();
        period(kcdbgl_w->DateTimePicker1, kcdbgl_w->DateTimePicker2);
        return {kcdbgl_w->ComboBox1, [] { kcdbgl_w->find(); }, grid(kcdbgl_w->DBGrid1)};
    }
    if (name == "kcdbgl_total_w") {
        kcdbgl_total_w->FormShow();
        // Groups by source warehouse and goods, so the transfer row carries yck_name 三号库.
        kcdbgl_total_w->ComboBox1->setCurrentText(QStringLiteral("按调出仓+商品"));
        period(kcdbgl_total_w->DateTimePicker1, kcdbgl_total_w->DateTimePicker2);
        return {kcdbgl_total_w->ComboBox2, [] { kcdbgl_total_w->query(); }, grid(kcdbgl_total_w->DBGrid1)};
    }
    // Any name not matched above falls through to the purchase-order list, which has no filter
    // box, so nothing is typed there.
    cgddgl_w->FormShow();
    period(cgddgl_w->DateTimePicker3, cgddgl_w->DateTimePicker4);
    return {nullptr, [] { cgddgl_w->find(); }, grid(cgddgl_w->DBGrid1)};
}

}  // namespace

class TestNamesOfNow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyReaderByCodeUnderNameOfNow_data();
    void everyReaderByCodeUnderNameOfNow();
};

void TestNamesOfNow::everyReaderByCodeUnderNameOfNow_data()
{
    QTest::addColumn<QString>("reader");
    QTest::addColumn<QString>("typed");  // into the reader's category or warehouse box
    QTest::addColumn<QString>("field");
    QTest::addColumn<QStringList>("values");  // of the field over the rows found, sorted
    // Three cards: two under 101001, shown as 紧固件 after the rename, and 扳手 under the deleted
    // 101002, shown as 工具, the name its row stored.
    const QStringList categories{"工具", "紧固件", "紧固件"};
    QTest::newRow("商品目录, the categories") << "goodsGl_w" << "" << "goods_type" << categories;
    QTest::newRow("商品目录, the category renamed by its new name")
        << "goodsGl_w" << "紧固件" << "goods_type" << QStringList{"紧固件", "紧固件"};
    // The deleted category is still found by the name the card stored, giving its one goods.
    QTest::newRow("商品目录, the category deleted by its name") << "goodsGl_w" << "工具" << "goods_name" << QStringList{"扳手"};
    QTest::newRow("商品明细表, the categories") << "bb_pinmingbiao_w" << "" << "goods_type" << categories;
    QTest::newRow("商品选择, the categories") << "pinmingliebiao_w" << "" << "goods_type" << categories;
    QTest::newRow("商品选择, the category renamed by its new name")
        << "pinmingliebiao_w" << "紧固件" << "goods_type" << QStringList{"紧固件", "紧固件"};
    QTest::newRow("库存盘点, the categories") << "kcpdgl_w" << "" << "goods_type" << QStringList{"工具", "紧固件"};
    QTest::newRow("库存盘点, the category renamed by its new name")
        << "kcpdgl_w" << "紧固件" << "goods_type" << QStringList{"紧固件"};
    QTest::newRow("库存盘点, the category deleted by its name") << "kcpdgl_w" << "工具" << "goods_name" << QStringList{"扳手"};
    QTest::newRow("采购收货查询, the category deleted by its name") << "cgshgl_w" << "工具" << "goods_name" << QStringList{"扳手"};
    QTest::newRow("销售开单查询, the category deleted by its name") << "xskdgl_w" << "工具" << "goods_name" << QStringList{"扳手"};
    // The transfer's source warehouse, found by its name after the warehouse delete was attempted.
    QTest::newRow("库存调拨明细表, the warehouse deleted by its name")
        << "kcdbgl_w" << "三号库" << "yck_name" << QStringList{"三号库"};
    QTest::newRow("库存调拨汇总表, the warehouse deleted by its name")
        << "kcdbgl_total_w" << "三号库" << "yck_name" << QStringList{"三号库"};
    QTest::newRow("采购订单查询, the categories") << "cgddgl_w" << "" << "goods_type" << QStringList{"工具", "紧固件"};
}

// Every reader shows a goods' category and a line's warehouse by the code the row stores, under
// the name its card bears now (the name the row stored for a code no card holds any more), and
// finds it by that name: a category renamed by its new name, a category or warehouse deleted
// while lines name it by the name they stored.
void TestNamesOfNow::everyReaderByCodeUnderNameOfNow()
{
    QFETCH(QString, reader);
    QFETCH(QString, typed);
    QFETCH(QString, field);
    QFETCH(QStringList, values);
    // Created before seeding and before `readerOf` so that it outlives the reference the
    // bb_pinmingbiao_w reader captures.
    Fixture fx;
    categoriesRenamedAndDeleted();
    const Reader r = readerOf(reader, fx);
    if (r.box)
        r.box->setEditText(typed);
    r.find();
    QStringList found = r.values(field);
    // Row order is not fixed by any reader, so both lists are compared sorted.
    std::sort(found.begin(), found.end());
    QCOMPARE(found, values);
    // Any message box raised during the search fails the row, even when the values match.
    QCOMPARE(fx.messages.texts(), QStringList());
}

JXC_TEST_CLASS(TestNamesOfNow)
#include "tst_namesofnow.moc"
