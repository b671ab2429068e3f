/*
 * Qt Test suites for goods master data: goods codes, the category tree, the goods card, the
 * catalogue list and the product picker. Each test class builds a fresh Fixture in init and drops
 * it in cleanup, and the helpers below write suppliers, categories and goods straight into the
 * database before a test drives the shared form objects and checks rows, grid contents and the
 * messages the fixture recorded. A modal dialog is answered by a callback given to
 * fx->modal.expect before the call that opens it, and a question box by fx->messages.answer. The
 * shared caller_form_name decides which form the tree or the picker writes its choice back into,
 * and it keeps its value across calls.
 */
#include <QtTest>

#include "support/testmain.h"

#include <QColor>
#include <QComboBox>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTreeWidget>

#include "base/money.h"
#include "base/picker.h"
#include "base/settings.h"
#include "db/database.h"
#include "documents/linerules.h"
#include "masterdata/bb_pinmingbiao.h"
#include "masterdata/goods.h"
#include "masterdata/goodsGl.h"
#include "masterdata/goodstypegl.h"
#include "masterdata/goodszl.h"
#include "masterdata/pinmingliebiao.h"
#include "support/choosing.h"
#include "support/fixture.h"
#include "ui/datagrid.h"
#include "ui/namecode.h"
#include "ui/photo.h"
#include "ui/widgets.h"

using namespace testing;

namespace {

// Suppliers by code and name.
void suppliers(const QList<QPair<qint64, QString>>& rows)
{
    // Each pair becomes one supplier row, so an empty list inserts nothing, as the catalogue's
    // init uses it.
    for (const auto& [code, name] : rows) db::exec("insert into gongyingshangku (gys_bianma, gys_name) values (?,?)", {code, name});
}

// ID_S holds the parent's code as a number and type is always 商品; top-level categories are filed
// under parent 1, as "102" is in the tests below.
void category(const QString& code, qint64 parent, const QString& name)
{
    db::exec("insert into goodstypeku (ID_T, ID_S, name, type) values (?,?,?,'商品')", {code, parent, name});
}

// Both the factory and retail price get the same value, and kind defaults to 商品, so the
// catalogue's 原材料 item is the one that is filtered out.
void item(const QString& code, const QString& name, const QString& typeBm = "101", double price = 0,
          const QString& kind = "商品")
{
    // goods_type gets "分类" plus the code rather than the tree's name; for example,
    // item("A1010001", "可乐", "101001") stores 分类101001. The category tests depend on this when
    // they check that the tree's current name is the one used.
    db::exec("insert into goodsku (goods_bianma, goods_name, goods_type, goods_type_bm, type_typeN, chuchang_price, "
             "xiaoshou_l_price) values (?,?,?,?,?,?,?)",
             {code, name, "分类" + typeBm, typeBm, kind, price, price});
}

// Reads one field from every row in grid order, so comparisons check both which goods are listed
// and their order.
QStringList gridColumn(ui::DataGrid* g, const QString& field)
{
    QStringList out;
    // An empty grid gives an empty list, which is what the tests that expect nothing found compare
    // against.
    for (int r = 0; r < g->rowCount(); ++r) out << g->value(r, field).toString();
    return out;
}

// The tests use QVERIFY(nodeOf(code)) to assert that a node exists, so they treat a null result as
// meaning the tree has no node with that code.
QTreeWidgetItem* nodeOf(const QString& code) { return goodstypegl_w->node(code); }

}  // namespace

// ---------------------------------------------------------------------------------------------

class TestGoodsCodes : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each test function starts from a new fixture, so goods, categories and counters from one
    // case do not reach the next.
    void init() { fx = std::make_unique<Fixture>(); }
    void cleanup() { fx.reset(); }

    void initialCategory();
    void firstCode_data();
    void firstCode();
    void serialsPerTopLevel();
    void serialGrowsPastWidth();
    void deletedHighestCodeNotGivenAgain();

private:
    std::unique_ptr<Fixture> fx;
};

// The fixture starts with exactly one category: 101 under parent 1, named 商品 and marked ys='Y'.
// The deletion test later refuses to delete this built-in entry.
void TestGoodsCodes::initialCategory()
{
    const db::ResultSet r = db::select("select ID_T, ID_S, name, type, ys from goodstypeku");
    QCOMPARE(r.recordCount(), 1);
    QCOMPARE(r.field("ID_T").asString(), QString("101"));
    QCOMPARE(r.field("ID_S").asString(), QString("1"));
    QCOMPARE(r.field("name").asString(), QString("商品"));
    QCOMPARE(r.field("ys").asString(), QString("Y"));
}

// The expected code is "A", then the top-level category code, then a serial zero-padded to the
// width setting. At width 4 under 101 this gives A101 plus 0001, i.e. A1010001. A child such as
// 101002 still numbers under its top level, 101.
void TestGoodsCodes::firstCode_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("code");
    QTest::newRow("3") << 3 << "101" << "A101001";
    QTest::newRow("4") << 4 << "101" << "A1010001";
    QTest::newRow("5") << 5 << "101" << "A10100001";
    QTest::newRow("child of 101") << 4 << "101002" << "A1010001";
}

void TestGoodsCodes::firstCode()
{
    QFETCH(int, width);
    QFETCH(QString, category);
    QFETCH(QString, code);
    // The serial width is read from the shared settings when the code is made, so it is set before
    // nextCode is called.
    settings::mutableCurrent().goodsSerialLength = width;
    QCOMPARE(goods::nextCode(category), code);
}

void TestGoodsCodes::serialsPerTopLevel()
{
    // Goods anywhere below 101 count in one sequence; another top level has its own.
    item("A1010001", "甲", "101001");
    item("A1010007", "乙", "101002003");
    item("A1020003", "丙", "102");
    // A101XY has no numeric serial, so it is skipped rather than stopping the search for the
    // highest serial.
    item("A101XY", "丁", "101");  // not a serial: passed over
    QCOMPARE(goods::nextCode("101002"), QString("A1010008"));
    QCOMPARE(goods::nextCode("102001"), QString("A1020004"));
    QCOMPARE(goods::nextCode("103"), QString("A1030001"));
}

void TestGoodsCodes::serialGrowsPastWidth()
{
    // 9999 plus one gives a five-digit serial, A10110000, so the serial grows past the width
    // instead of wrapping to 0000.
    item("A1019999", "甲");
    QCOMPARE(goods::nextCode("101"), QString("A10110000"));
    goods::Record r;
    r.goods_bianma = goods::nextCode("101");
    r.goods_name = "乙";
    r.goods_type_bm = "101";
    // Once the longer code is stored, it counts as the highest, and the next code is A10110001.
    goods::add(r);
    QCOMPARE(goods::nextCode("101"), QString("A10110001"));
}

void TestGoodsCodes::deletedHighestCodeNotGivenAgain()
{
    goods::Record r;
    r.goods_type_bm = "101";
    r.goods_name = "甲";
    r.goods_bianma = goods::nextCode("101");
    goods::add(r);
    r.goods_name = "乙";
    r.goods_bianma = goods::nextCode("101");
    // add returns the new row's id, which remove then takes.
    const qint64 second = goods::add(r);
    QCOMPARE(r.goods_bianma, QString("A1010002"));
    // Removing the highest code A1010002 does not make it free again: the next code is A1010003,
    // so nextCode does not depend only on the goods rows that remain.
    goods::remove(second);
    QCOMPARE(goods::nextCode("101"), QString("A1010003"));
}

JXC_TEST_CLASS(TestGoodsCodes)

// ---------------------------------------------------------------------------------------------

class TestGoodsCategories : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup() { fx.reset(); }

    void childCodesThroughTheTree();
    void levelLimit();
    void fullLevel_data();
    void fullLevel();
    void deletion_data();
    void deletion();
    void deletedCodeNotGivenAgain();
    void renameToAnothersNameRefused();
    void renameReachesTheCardsCopies();
    void nameReadAsAnothersRefused_data();
    void nameReadAsAnothersRefused();
    void confirmWritesIntoLastCaller();
    void leafDoubleClickServesTheCard();
    void rootConfirmEmptiesTheFilter();

private:
    std::unique_ptr<Fixture> fx;
};

// The tree form is shown before each test, so its nodes exist for nodeOf and selectNode.
void TestGoodsCategories::init()
{
    fx = std::make_unique<Fixture>();
    goodstypegl_w->FormShow();
}

void TestGoodsCategories::childCodesThroughTheTree()
{
    // The loop adds two children under 101 through the tree. Each pass must propose the next free
    // child code, 101001 and then 101002, and show the new node.
    for (const char* expected : {"101001", "101002"}) {
        goodstypegl_w->selectNode(nodeOf("101"));
        QString proposed;
        // The expectation is registered before the click because the child dialog is modal. The
        // callback records the code proposed in Edit1, fills in a name and confirms with Return,
        // and 0 is the result the dialog returns.
        fx->modal.expect("goodstypegl_xjzj_w", [&](QDialog&) {
            proposed = goodstypegl_xjzj_w->Edit1->text();
            goodstypegl_xjzj_w->Edit2->setText(QString("子类") + expected);
            QTest::keyClick(goodstypegl_xjzj_w->Edit2, Qt::Key_Return);
            return 0;
        });
        QTest::mouseClick(goodstypegl_w->Button7, Qt::LeftButton);
        QCOMPARE(proposed, QString(expected));
        QVERIFY(nodeOf(expected));
    }
    // The new child stores its parent as the number 101 in ID_S, the same shape as the category
    // helper writes.
    QCOMPARE(db::scalar("select ID_S from goodstypeku where ID_T='101002'").toLongLong(), 101);
    // A sibling of a top-level category: the highest top-level code plus one.
    goodstypegl_w->selectNode(nodeOf("101"));
    // The sibling dialog is closed at once with 0; the test only reads the code it proposed, which
    // is 102 because 101 is the only top-level code.
    fx->modal.expect("goodstypegl_tjzj_w", [](QDialog&) { return 0; });
    goodstypegl_w->Button1Click();
    QCOMPARE(goodstypegl_tjzj_w->Edit1->text(), QString("102"));
    QVERIFY(fx->messages.messages.isEmpty());
}

// The tree allows three levels. With 101001001 selected, Label2 shows level 3, and asking for a
// child gives one refusal message and opens no dialog.
void TestGoodsCategories::levelLimit()
{
    category("101001", 101, "二级");
    category("101001001", 101001, "三级");
    goodstypegl_w->tree_zcl_Refresh();
    goodstypegl_w->selectNode(nodeOf("101001001"));
    QCOMPARE(goodstypegl_w->Label2->text(), QString("3"));
    goodstypegl_w->Button7Click();
    QCOMPARE(fx->messages.texts(), QStringList{"不能增加下级分类。"});
    QVERIFY(fx->modal.shown.isEmpty());
}

// A level is full once its highest code ends in 999. Children of 101 run up to 101999, and
// top-level codes up to 999 under parent 1. asked is the parent code given to nextCategoryCode.
void TestGoodsCategories::fullLevel_data()
{
    QTest::addColumn<QString>("highest");
    QTest::addColumn<qint64>("parent");
    QTest::addColumn<QString>("asked");
    QTest::newRow("children of 101") << "101999" << qint64(101) << "101";
    QTest::newRow("top level") << "999" << qint64(1) << "1";
}

void TestGoodsCategories::fullLevel()
{
    QFETCH(QString, highest);
    QFETCH(qint64, parent);
    QFETCH(QString, asked);
    category(highest, parent, "满");
    // A full level must throw goods::Refused; if a code is returned instead, QFAIL ends the case.
    try {
        goods::nextCategoryCode(asked);
        QFAIL("a full level gave a code");
    } catch (const goods::Refused& r) {
        QCOMPARE(r.message(), QString("该级分类代码已用完。"));
    }
}

// Three categories exist before deleting: 101, 101001 and 101001001. Only the leaf can go, which
// leaves 2. The built-in 101 and a parent that still has a child are refused, and the count stays
// 3.
void TestGoodsCategories::deletion_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<int>("remaining");
    QTest::newRow("built-in") << "101" << QStringList{"原始分类不能删除。"} << 3;
    QTest::newRow("has children") << "101001" << QStringList{"该记录有子记录,先删除其子记录。"} << 3;
    QTest::newRow("leaf") << "101001001" << QStringList{"分类已删除。"} << 2;
}

void TestGoodsCategories::deletion()
{
    QFETCH(QString, code);
    QFETCH(QStringList, messages);
    QFETCH(int, remaining);
    category("101001", 101, "二级");
    category("101001001", 101001, "三级");
    goodstypegl_w->tree_zcl_Refresh();
    goodstypegl_w->selectNode(nodeOf(code));
    // The deletion confirmation is answered yes, so each refusal comes from the rule itself, not
    // from a declined question.
    fx->messages.answer(true);
    goodstypegl_w->Button4Click();
    // Only texts ending in 。 are compared, which leaves the confirmation out of the comparison.
    QCOMPARE(fx->messages.texts().filter(QRegularExpression("。$")), messages);
    QCOMPARE(db::scalar("select count(*) from goodstypeku").toInt(), remaining);
}

void TestGoodsCategories::deletedCodeNotGivenAgain()
{
    // Two children are added, 101001 and 101002, and the higher one is removed. The next code is
    // still 101003, so a deleted category code is not handed out again.
    goods::addCategory(goods::nextCategoryCode("101"), "甲", "101");
    goods::addCategory(goods::nextCategoryCode("101"), "乙", "101");
    goods::removeCategory("101002");
    QCOMPARE(goods::nextCategoryCode("101"), QString("101003"));
}

void TestGoodsCategories::renameToAnothersNameRefused()
{
    category("101001", 101, "饮料");
    category("101002", 101, "食品");
    goodstypegl_w->tree_zcl_Refresh();
    goodstypegl_w->selectNode(nodeOf("101002"));
    QString saveCaption;
    // Button3 opens the edit dialog, whose save button shows 修改后保存. The first save uses another
    // category's name padded with spaces, so spaces are trimmed before the names are compared. The
    // second save, 点心, goes through.
    fx->modal.expect("goodstypegl_tjzj_w", [&](QDialog&) {
        saveCaption = goodstypegl_tjzj_w->Button5->text();
        goodstypegl_tjzj_w->Edit2->setText(" 饮料 ");
        goodstypegl_tjzj_w->Button5Click();
        goodstypegl_tjzj_w->Edit2->setText("点心");
        goodstypegl_tjzj_w->Button5Click();
        return 0;
    });
    goodstypegl_w->Button3Click();
    QCOMPARE(saveCaption, QString("修改后保存"));
    // Exactly one refusal is expected, so the accepted second save shows no message.
    QCOMPARE(fx->messages.texts(), QStringList{"有重复名称,请核实。"});
    QCOMPARE(db::scalar("select name from goodstypeku where ID_T='101002'").toString(), QString("点心"));
}

// A category renamed on the tree takes its new name into every copy the cards keep beside its
// code: the goods cards and the commission rates filed under it, so that a goods typed on a
// document line afterwards brings the name of now; the cards of another category keep theirs.
void TestGoodsCategories::renameReachesTheCardsCopies()
{
    category("101001", 101, "螺丝");
    category("101002", 101, "工具");
    // Both goods cards and the commission rows keep a copy of the category name beside its code,
    // 101001 螺丝 and 101002 工具, and the rename has to update those copies.
    db::runScript("insert into goodsku(goods_bianma,goods_name,goods_type,goods_type_bm,type_typeN) values"
                  "('A1010001','螺钉','螺丝','101001','商品'),('A1010002','扳手','工具','101002','商品');"
                  "insert into ywytichengku(goods_bianma,goods_name,goods_type,goods_type_bm,tcl) values"
                  "('A1010001','螺钉','螺丝','101001',0.1),('A1010002','扳手','工具','101002',0.2);");
    goodstypegl_w->tree_zcl_Refresh();
    goodstypegl_w->selectNode(nodeOf("101001"));
    fx->modal.expect("goodstypegl_tjzj_w", [&](QDialog&) {
        goodstypegl_tjzj_w->Edit2->setText("紧固件");
        goodstypegl_tjzj_w->Button5Click();
        return 0;
    });
    goodstypegl_w->Button3Click();
    QCOMPARE(fx->messages.texts(), QStringList());
    // Both tables must show the new name only for the renamed category's rows, while A1010002
    // keeps 工具.
    for (const char* table : {"goodsku", "ywytichengku"})
        QCOMPARE(statementRows(QStringLiteral("select goods_bianma, goods_type from %1 order by goods_bianma").arg(table)),
                 QStringList({"A1010001|紧固件", "A1010002|工具"}));
    // A goods looked up by name for a document line now brings 紧固件, the category's new name.
    QCOMPARE(documents::goodsOfName("螺钉").value(0, "goods_type").toString(), QString("紧固件"));
}

void TestGoodsCategories::nameReadAsAnothersRefused_data()
{
    QTest::addColumn<QString>("code");  // the category renamed ("" = a new one under 101)
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("refused");
    // 101001 Cola and 101002 饮料; 101003 and 101004 both bear 食品 (an earlier file's).
    QTest::newRow("new, another's name in full-width letters") << "" << "ｃｏｌａ" << true;
    QTest::newRow("new, a name of its own") << "" << "Colas" << false;
    QTest::newRow("renamed to another's name in full-width letters") << "101002" << "ＣＯＬＡ" << true;
    // A category compared with itself is not a clash, so 101001 may take its own name in
    // full-width capitals.
    QTest::newRow("its own name in full-width letters") << "101001" << "ＣＯＬＡ" << false;
    QTest::newRow("the name it shares with another kept") << "101003" << "食品" << true;
    QTest::newRow("the shared name mended") << "101004" << "点心" << false;
}

// A category name is refused wherever a box would read it as another category's: the names
// compare as every box compares them (letter case and width aside), and a name two categories
// bear already stays refused to each until one of them is renamed.
void TestGoodsCategories::nameReadAsAnothersRefused()
{
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(bool, refused);
    category("101001", 101, "Cola");
    category("101002", 101, "饮料");
    category("101003", 101, "食品");
    category("101004", 101, "食品");
    // A snapshot of every code and name in code order. When a case is refused, the before and
    // after snapshots must match, so no row was added and no name was changed.
    auto categories = [] {
        return db::scalar("select group_concat(ID_T||' '||name, ';') from (select * from goodstypeku order by ID_T)").toString();
    };
    const QString before = categories();
    QString refusal;
    // An empty code means a new child of 101; otherwise the existing category is renamed. When
    // nothing is refused, refusal stays empty.
    try {
        if (code.isEmpty())
            goods::addCategory(goods::nextCategoryCode("101"), name, "101");
        else
            goods::renameCategory(code, name);
    } catch (const goods::Refused& e) {
        refusal = e.message();
    }
    QCOMPARE(refusal, refused ? QString("有重复名称,请核实。") : QString());
    if (refused)
        QCOMPARE(categories(), before);
}

void TestGoodsCategories::confirmWritesIntoLastCaller()
{
    // The catalogue stored its key; the tree opened afterwards without a key still serves it,
    // and a reopened tree keeps the last selection.
    category("101001", 101, "饮料");
    // caller_form_name is set to the catalogue's key once. The tree is then refreshed and shown
    // without a new key and still writes into the catalogue, putting the code in Label_flbm and
    // the name in ComboBox4.
    caller_form_name = "goodsGl_w";
    goodsGl_w->Label_flbm->clear();
    goodstypegl_w->tree_zcl_Refresh();
    goodstypegl_w->selectNode(nodeOf("101001"));
    goodstypegl_w->FormShow();
    goodstypegl_w->Button5Click();
    QCOMPARE(goodsGl_w->Label_flbm->text(), QString("101001"));
    QCOMPARE(goodsGl_w->ComboBox4->currentText(), QString("饮料"));
    // An unknown key and the card's key write nothing on "确定".
    for (const char* key : {"tichengset_w", "goodszl_w", "GoodsGl_w"}) {
        goodsGl_w->Label_flbm->setText("x");
        goodszl_w->Label_flbm->setText("x");
        caller_form_name = key;
        goodstypegl_w->Button5Click();
        QCOMPARE(goodsGl_w->Label_flbm->text(), QString("x"));
        QCOMPARE(goodszl_w->Label_flbm->text(), QString("x"));
    }
}

// The tree's root confirmed for a list filter writes an empty choice: the filter is cleared and
// the whole catalogue listed again.
void TestGoodsCategories::rootConfirmEmptiesTheFilter()
{
    category("101001", 101, "饮料");
    // 可乐 is in 101001 and 杂项 is in 102, which has no category row. The full list still shows both,
    // so listing does not need the category to exist.
    item("A1010001", "可乐", "101001");
    item("A1020001", "杂项", "102");
    goodsGl_w->FormShow();
    caller_form_name = "goodsGl_w";
    goodstypegl_w->tree_zcl_Refresh();
    goodstypegl_w->selectNode(nodeOf("101001"));
    goodstypegl_w->Button5Click();
    goodsGl_w->find();
    // With 101001 chosen as the filter, only 可乐 is found.
    QCOMPARE(goodsGl_w->DBGrid1->rowCount(), 1);
    goodstypegl_w->tree_zcl_Refresh();
    // The root is the tree's first top-level item. Confirming it clears both the category box and
    // the code label, and no message is shown.
    goodstypegl_w->selectNode(goodstypegl_w->TreeView1->topLevelItem(0));
    goodstypegl_w->Button5Click();
    QCOMPARE(fx->messages.texts(), QStringList());
    QCOMPARE(goodsGl_w->ComboBox4->currentText(), QString());
    QCOMPARE(goodsGl_w->Label_flbm->text(), QString());
    goodsGl_w->find();
    QCOMPARE(goodsGl_w->DBGrid1->rowCount(), 2);
}

void TestGoodsCategories::leafDoubleClickServesTheCard()
{
    category("101001", 101, "饮料");
    goodstypegl_w->tree_zcl_Refresh();
    caller_form_name = "goodszl_w";
    goodszl_w->Label_flbm->setText("x");
    // 101 has the child 101001, so double-clicking it only selects it and the card keeps "x".
    // Double-clicking the leaf writes the leaf's code and name into the card.
    goodstypegl_w->nodeDoubleClicked(nodeOf("101"));  // has a child: only selects
    QCOMPARE(goodszl_w->Label_flbm->text(), QString("x"));
    goodstypegl_w->nodeDoubleClicked(nodeOf("101001"));
    QCOMPARE(goodszl_w->Label_flbm->text(), QString("101001"));
    QCOMPARE(goodszl_w->ComboBox1->currentText(), QString("饮料"));
}

JXC_TEST_CLASS(TestGoodsCategories)

// ---------------------------------------------------------------------------------------------

class TestGoodsCard : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup() { fx.reset(); }

    void checksInOrder_data();
    void checksInOrder();
    void addsWithCodeAndZeroPrices();
    void duplicateNameAnsweredNoKeepsTheCard();
    void continueAddingProposesNextCode();
    void newItemStartsClean();
    void changedItemKeepsItsCode();
    void supplierFollowsTheName_data();
    void supplierFollowsTheName();
    void changedItemKeepsItsSupplier_data();
    void changedItemKeepsItsSupplier();
    void photoClearedStoresNull();
    void failedWriteKeepsTheCardOpen();
    void pricesAtEveryDecimalSetting_data();
    void pricesAtEveryDecimalSetting();

    void categoryStoredAsTheTreeNamesIt();

private:
    void addCard(const QString& categoryName, const QString& name, const QString& unit);
    std::unique_ptr<Fixture> fx;
};

void TestGoodsCard::init()
{
    fx = std::make_unique<Fixture>();
    // One supplier name contains a quote, so the tests also cover a supplier name with an
    // apostrophe. The leaf 101001 饮料 is the category the card rows use.
    suppliers({{2110001, "O'Brien 商行"}, {2110002, "大华"}});
    category("101001", 101, "饮料");
    goodsGl_w->FormShow();
    // The card takes its captions from the catalogue, is put in Add mode, is cleared and is then
    // shown, which is the state in which every card test starts.
    goodszl_w->setCaptions(goodsGl_w->windowTitle());
    goodszl_w->setMode(Tgoodszl_w::Mode::Add);
    goodszl_w->clearForAdd();
    goodszl_w->FormShow();
}

// Fills in the three required boxes without saving; each test decides whether and how to save.
void TestGoodsCard::addCard(const QString& categoryName, const QString& name, const QString& unit)
{
    goodszl_w->ComboBox1->setEditText(categoryName);
    goodszl_w->s2->setText(name);
    goodszl_w->ComboBox2->setEditText(unit);
}

void TestGoodsCard::checksInOrder_data()
{
    QTest::addColumn<QString>("categoryName");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("message");
    // Each row passes every earlier check and fails the next one, in order: no category, an
    // unknown category, a category with children (商品 is 101, which has 101001), a blank name and a
    // missing unit. Exactly one message is expected, so the checks stop at the first failure.
    QTest::newRow("no category") << "" << "" << "" << "分类不能为空。";
    QTest::newRow("unknown category") << "无此类" << "可乐" << "瓶" << "商品分类名称不在商品分类目录中,\n请进入商品分类管理模块添加记录。";
    QTest::newRow("a category with categories under it") << "商品" << "可乐" << "瓶" << "所选商品分类不是末级商品分类。";
    // A name made of spaces and a zero-width space counts as empty.
    QTest::newRow("no name") << "饮料" << " \u200b " << "" << "品名不能为空。";
    QTest::newRow("no unit") << "饮料" << "可乐" << "" << "计量单位不能为空。";
}

void TestGoodsCard::checksInOrder()
{
    QFETCH(QString, categoryName);
    QFETCH(QString, name);
    QFETCH(QString, unit);
    QFETCH(QString, message);
    addCard(categoryName, name, unit);
    goodszl_w->Button1Click();
    QCOMPARE(fx->messages.texts(), QStringList{message});
    // A refused save writes no row.
    QCOMPARE(db::scalar("select count(*) from goodsku").toInt(), 0);
}

void TestGoodsCard::addsWithCodeAndZeroPrices()
{
    addCard("饮料", "可乐", "瓶");
    // The code is proposed as soon as the category is filled in: the first serial under 101,
    // A1010001.
    QCOMPARE(goodszl_w->s1->text(), QString("A1010001"));
    goodszl_w->Edit1->setText("ab1");
    // Answering no to 还要继续新增记录吗 ends adding after the confirmation 记录已新增.
    fx->messages.answer(false);  // no further item
    goodszl_w->Button1Click();
    QCOMPARE(fx->messages.texts(), QStringList({"记录已新增。", "还要继续新增记录吗？"}));
    const db::ResultSet r = db::select("select * from goodsku");
    QCOMPARE(r.recordCount(), 1);
    QCOMPARE(r.field("goods_bianma").asString(), QString("A1010001"));
    QCOMPARE(r.field("goods_type_bm").asString(), QString("101001"));
    QCOMPARE(r.field("type_typeN").asString(), QString("商品"));
    // The helper code typed as ab1 is stored in upper case as AB1.
    QCOMPARE(r.field("zi_bianma").asString(), QString("AB1"));
    // With no supplier chosen, gys_bianma is 0.
    QCOMPARE(r.field("gys_bianma").asString(), QString("0"));
    // The four prices are stored as zero, not NULL, when nothing is typed. The photo stays NULL.
    for (const char* f : {"chuchang_price", "xiaoshou_l_price", "xiaoshou_f_price", "plan_price"})
        QVERIFY2(!r.field(f).isNull() && r.field(f).asFloat() == 0, f);
    QVERIFY(r.field("photo").isNull());
    // After the save the catalogue grid shows the new row.
    QCOMPARE(goodsGl_w->DBGrid1->rowCount(), 1);
}

// A category typed in another letter case and width is the tree's entry of that name: the card
// keeps the name as the tree writes it beside its code.
void TestGoodsCard::categoryStoredAsTheTreeNamesIt()
{
    category("101002", 101, "Cola");
    // Spaces around the name, full-width letters and mixed case still match the tree's Cola, and
    // the card stores 101002 and Cola as the tree writes them.
    addCard(" ｃＯＬＡ ", "可乐", "瓶");
    fx->messages.answer(false);
    goodszl_w->Button1Click();
    QCOMPARE(fx->messages.texts(), QStringList({"记录已新增。", "还要继续新增记录吗？"}));
    QCOMPARE(statementRows("select goods_type_bm, goods_type from goodsku"), QStringList{"101002|Cola"});
}

void TestGoodsCard::duplicateNameAnsweredNoKeepsTheCard()
{
    item("A1010001", "可乐");
    addCard("饮料", "可乐", "瓶");
    goodszl_w->s6->setText("2.5");
    fx->messages.answer(false);
    goodszl_w->Button1Click();
    // A name already in the catalogue raises the duplicate question. Answering no writes nothing
    // and keeps what was typed, including the price 2.5.
    QCOMPARE(fx->messages.texts(), QStringList{"目录库里有重复记录,还继续吗？"});
    QCOMPARE(db::scalar("select count(*) from goodsku").toInt(), 1);
    QCOMPARE(goodszl_w->s2->text(), QString("可乐"));
    QCOMPARE(goodszl_w->s6->text(), QString("2.5"));
    // The proposed code is already A1010002, because A1010001 is taken by the existing goods.
    QCOMPARE(goodszl_w->s1->text(), QString("A1010002"));
}

void TestGoodsCard::continueAddingProposesNextCode()
{
    addCard("饮料", "可乐", "瓶");
    goodszl_w->s6->setText("3");
    // Answering yes to continue keeps the category and unit for the next goods, clears the name
    // and price, and proposes the next code.
    fx->messages.answer(true);
    goodszl_w->Button1Click();
    QCOMPARE(goodszl_w->s1->text(), QString("A1010002"));
    QCOMPARE(goodszl_w->ComboBox1->currentText(), QString("饮料"));
    QCOMPARE(goodszl_w->ComboBox2->currentText(), QString("瓶"));
    QVERIFY(goodszl_w->s2->text().isEmpty());
    QVERIFY(goodszl_w->s6->text().isEmpty());
}

void TestGoodsCard::newItemStartsClean()
{
    // An item with supplier, hidden fields and photo loaded, then "新增".
    db::exec("insert into goodsku (goods_bianma, goods_name, goods_type, goods_type_bm, type_typeN, gys_bianma, "
             "gys_name, ppbianma, cpbianma, plan_price, jldanwei) values "
             "('A1010001','旧','饮料','101001','商品',2110002,'大华','P1','C1',9.5,'瓶')");
    goodsGl_w->find();
    // In entry mode Button3 opens the stored item with its hidden fields loaded, such as 品牌 code
    // P1. Button2 then starts a new card from the same form.
    goodsGl_w->setEntryMode(true);
    fx->modal.expect("goodszl_w", [](QDialog&) { return 0; });
    goodsGl_w->Button3Click();
    QCOMPARE(goodszl_w->Edit3->text(), QString("P1"));
    fx->modal.expect("goodszl_w", [](QDialog&) { return 0; });
    goodsGl_w->Button2Click();
    addCard("饮料", "新", "瓶");
    fx->messages.answer(false);
    goodszl_w->Button1Click();
    const db::ResultSet r = db::select("select * from goodsku where goods_name='新'");
    // The new goods must not inherit the earlier item's supplier 2110002, P1, C1 or plan price
    // 9.5.
    QCOMPARE(r.field("gys_bianma").asInteger(), 0);
    QCOMPARE(r.field("ppbianma").asString(), QString());
    QCOMPARE(r.field("cpbianma").asString(), QString());
    QCOMPARE(r.field("plan_price").asFloat(), 0.0);
}

void TestGoodsCard::changedItemKeepsItsCode()
{
    category("102", 1, "食品");
    category("102001", 102, "点心");
    item("A1010001", "可乐", "101001");
    goodsGl_w->find();
    fx->modal.expect("goodszl_w", [](QDialog&) { return 0; });
    goodsGl_w->Button3Click();
    QCOMPARE(goodszl_w->Button1->text(), QString("修改后保存(&S)"));
    // Another category from the list, then from the tree closed without a choice.
    goodszl_w->ComboBox1->setEditText("点心");
    fx->modal.expect("goodstypegl_w", [](QDialog&) { return 0; });
    goodszl_w->Button6Click();
    // An item being changed keeps A1010001, even though a new goods under 102 would be numbered
    // A102….
    QCOMPARE(goodszl_w->s1->text(), QString("A1010001"));
    goodszl_w->ComboBox2->setEditText("盒");
    goodszl_w->Button1Click();
    const db::ResultSet r = db::select("select * from goodsku");
    QCOMPARE(r.recordCount(), 1);
    QCOMPARE(r.field("goods_bianma").asString(), QString("A1010001"));
    QCOMPARE(r.field("goods_type").asString(), QString("点心"));
    QCOMPARE(r.field("goods_type_bm").asString(), QString("102001"));
    QCOMPARE(fx->messages.texts(), QStringList{"记录已修改。"});
}

void TestGoodsCard::supplierFollowsTheName_data()
{
    QTest::addColumn<QString>("typed");
    // An empty expected code means the save is refused. Spaces only store 0, meaning no supplier.
    // A part of a name (大) or an unknown name is refused.
    QTest::addColumn<QString>("code");  // empty: refused
    QTest::newRow("exact") << "O'Brien 商行" << "2110001";
    QTest::newRow("empty") << "  " << "0";
    QTest::newRow("part of a name") << "大" << "";
    QTest::newRow("unknown") << "小华" << "";
}

void TestGoodsCard::supplierFollowsTheName()
{
    QFETCH(QString, typed);
    QFETCH(QString, code);
    addCard("饮料", "可乐", "瓶");
    // A code left in Edit5 from an earlier choice must not decide the result; the typed name does,
    // so the exact O'Brien name stores 2110001, not 2110002.
    goodszl_w->Edit5->setText("2110002");  // a code left from an earlier choice
    goodszl_w->s5->setEditText(typed);
    fx->messages.answer(false);
    goodszl_w->Button1Click();
    if (code.isEmpty()) {
        QCOMPARE(fx->messages.texts(), QStringList{"供应商名称不在供应商目录中,\n请进入供应商管理模块添加记录。"});
        QCOMPARE(db::scalar("select count(*) from goodsku").toInt(), 0);
    } else {
        QCOMPARE(db::scalar("select gys_bianma from goodsku").toString(), code);
    }
}

void TestGoodsCard::changedItemKeepsItsSupplier_data()
{
    QTest::addColumn<QString>("change");  // SQL run after the item was stored under 2110002 大华
    QTest::addColumn<QString>("typed");   // typed into the supplier box before the save; "": nothing
    QTest::addColumn<QString>("stored");  // its code and name after the save; "": refused
    // The card keeps code 2110002 and takes the supplier's current name 大华新, even though the old
    // name 大华 now belongs to 2110000.
    QTest::newRow("renamed, its old name given to another")
        << "update gongyingshangku set gys_name='大华新' where gys_bianma=2110002;"
           "insert into gongyingshangku (gys_bianma, gys_name) values (2110000, '大华')"
        << "" << "2110002 大华新";
    QTest::newRow("a second supplier of the name") << "insert into gongyingshangku (gys_bianma, gys_name) values (2110000, '大华')"
                                                   << "" << "2110002 大华";
    // A supplier removed from the catalogue still leaves the card with its code and stored name
    // when the card is saved untouched.
    QTest::newRow("no longer in the catalogue") << "delete from gongyingshangku where gys_bianma=2110002" << "" << "2110002 大华";
    // Typing a name that two suppliers share is refused with NameCode's message for several
    // matches. The box keeps the typed text, and the stored row is unchanged.
    QTest::newRow("a name of two typed") << "insert into gongyingshangku (gys_bianma, gys_name) values (2110000, '大华')"
                                         << "大华" << "";
}

// An item changed and saved keeps its supplier by code until another is chosen.
void TestGoodsCard::changedItemKeepsItsSupplier()
{
    QFETCH(QString, change);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    db::exec("insert into goodsku (goods_bianma, goods_name, goods_type, goods_type_bm, type_typeN, gys_bianma, gys_name, "
             "jldanwei) values ('A1010001','可乐','饮料','101001','商品',2110002,'大华','瓶')");
    // The change text is split at ';' so that each statement runs as a separate exec.
    for (const QString& sql : change.split(u';'))
        db::exec(sql);
    goodsGl_w->find();
    fx->modal.expect("goodszl_w", [](QDialog&) { return 0; });
    goodsGl_w->Button3Click();
    goodszl_w->FormShow();
    if (!typed.isEmpty()) {
        // The box's text is selected and then replaced keystroke by keystroke, so the box reacts
        // as it would to typing.
        goodszl_w->s5->lineEdit()->selectAll();
        typeKeys(goodszl_w->s5->lineEdit(), typed);
    }
    goodszl_w->Button1Click();
    const db::ResultSet r = db::select("select gys_bianma || ' ' || gys_name from goodsku");
    if (stored.isEmpty()) {
        QCOMPARE(fx->messages.texts(), QStringList{ui::NameCode::severalMessage()});
        QCOMPARE(goodszl_w->s5->currentText(), typed);
        QCOMPARE(r.value(0, 0).toString(), QString("2110002 大华"));
    } else {
        QCOMPARE(fx->messages.texts(), QStringList{"记录已修改。"});
        QCOMPARE(r.value(0, 0).toString(), stored);
    }
}

// The stored photo is a 4×4 red JPEG, so the card opens with a photo loaded.
void TestGoodsCard::photoClearedStoresNull()
{
    db::exec("insert into goodsku (goods_bianma, goods_name, goods_type, goods_type_bm, type_typeN, jldanwei, photo) "
             "values ('A1010001','可乐','饮料','101001','商品','瓶',?)",
             {jpegBytes(4, 4, Qt::red)});
    goodsGl_w->find();
    fx->modal.expect("goodszl_w", [](QDialog&) { return 0; });
    goodsGl_w->Button3Click();
    QVERIFY(goodszl_w->Image1->hasPhoto());
    // Button9 clears the photo, and saving must store NULL rather than an empty value.
    goodszl_w->Button9Click();
    goodszl_w->Button1Click();
    QVERIFY(db::select("select photo from goodsku").field("photo").isNull());
}

void TestGoodsCard::failedWriteKeepsTheCardOpen()
{
    item("A1010001", "旧");
    db::exec("delete from bianmaxhku");
    addCard("饮料", "可乐", "瓶");
    // A1010001 already belongs to the goods 旧, so writing the card under that code is refused by
    // the database's unique code.
    goodszl_w->s1->setText("A1010001");  // taken: the unique code refuses it
    // The card is shown so that its visibility after the failed write can be checked; it is hidden
    // again afterwards.
    goodszl_w->show();
    QTest::mouseClick(goodszl_w->Button1, Qt::LeftButton);
    QVERIFY(goodszl_w->isVisible());
    goodszl_w->hide();
    QCOMPARE(fx->messages.messages.size(), 1);
    // The failure is reported by exactly one message with the error icon, and only the original
    // goods row remains.
    QCOMPARE(fx->messages.messages.first().icon, ui::Icon::Error);
    QCOMPARE(db::scalar("select count(*) from goodsku").toInt(), 1);
}

void TestGoodsCard::pricesAtEveryDecimalSetting_data()
{
    QTest::addColumn<int>("decimals");  // of the price setting
    QTest::addColumn<QString>("largest");
    QTest::addColumn<QString>("next");
    // Each largest value has 15 digits in all: 13+2, 11+4 and 7+8. The next value is one past that
    // limit: 10^13, 10^11 and 10^7.
    QTest::newRow("2 decimals") << 2 << "9999999999999.99" << "10000000000000";
    QTest::newRow("4 decimals") << 4 << "99999999999.9999" << "100000000000";
    QTest::newRow("8 decimals") << 8 << "9999999.99999999" << "10000000";
}

// A price is stored exactly as typed, shown again whole when the card is opened on it (never in
// an exponent, never cut to six digits), and stored again unchanged; one past the setting's
// limit is refused where it is typed. A text that reads as no number is refused as such.
void TestGoodsCard::pricesAtEveryDecimalSetting()
{
    QFETCH(int, decimals);
    QFETCH(QString, largest);
    QFETCH(QString, next);
    Settings& s = settings::mutableCurrent();
    const QString format = s.priceFormat;
    // The price format is shared settings, so the scope guard puts it back when the test ends,
    // however it ends.
    const auto restore = qScopeGuard([&] { s.priceFormat = format; });
    // For example, 4 decimals give the format "0.0000".
    s.priceFormat = QStringLiteral("0.") + QString(decimals, QLatin1Char('0'));
    addCard("饮料", "可乐", "瓶");
    // The value one past the limit and the text 1.2.3 are each refused with their own message.
    // Nothing is stored, and the box still holds what was typed.
    for (const QString& bad : {next, QStringLiteral("1.2.3")}) {
        goodszl_w->s6->setText(bad);
        fx->messages.clear();
        goodszl_w->Button1Click();
        QCOMPARE(fx->messages.texts(), QStringList{bad == next ? money::priceLimitMessage() : money::notANumberMessage(bad)});
        QCOMPARE(db::scalar("select count(*) from goodsku").toInt(), 0);
        QCOMPARE(goodszl_w->s6->text(), bad);
    }
    goodszl_w->s6->setText(largest);
    goodszl_w->s7->setText("1234567.5");
    fx->messages.answer(false);
    goodszl_w->Button1Click();
    // SQLite's printf prints both stored prices with the setting's number of decimals, so rounding
    // in storage would show in the comparison.
    const auto stored = [&] {
        return db::scalar("select printf('%." + QString::number(decimals) + "f|%." + QString::number(decimals) +
                          "f', chuchang_price, xiaoshou_l_price) from goodsku")
            .toString();
    };
    // For 2 decimals, cents is "00", and mid(1) adds one more zero after 1234567.5, giving
    // 9999999999999.99|1234567.50.
    const QString cents = QString(decimals, QLatin1Char('0'));
    QCOMPARE(stored(), largest + "|1234567.5" + cents.mid(1));
    // Opened again and saved unchanged: the same prices.
    goodsGl_w->find();
    fx->modal.expect("goodszl_w", [](QDialog&) { return 0; });
    goodsGl_w->Button3Click();
    // When the card is opened again, the price shows digit for digit as typed, not in exponent
    // form and not cut to six digits. Saving again unchanged stores the same values.
    QCOMPARE(goodszl_w->s6->text(), largest);
    QCOMPARE(goodszl_w->s7->text(), QStringLiteral("1234567.5"));
    fx->messages.clear();
    goodszl_w->Button1Click();
    QCOMPARE(stored(), largest + "|1234567.5" + cents.mid(1));
}

JXC_TEST_CLASS(TestGoodsCard)

// ---------------------------------------------------------------------------------------------

class TestGoodsCatalogue : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup() { fx.reset(); }

    void listsGoodsOfTheKindInCodeOrder();
    void hiddenPanelFiltersUntilReset();
    void priceRangeNeedsBothBounds();
    void parentCategoryListsDescendants();
    void filtersChooseByCode_data();
    void filtersChooseByCode();
    void literalSearch_data();
    void literalSearch();
    void deleteAsks();
    void printUsesTheLastSearch();
    void printShowsNameModelAndSpecWhole();
    void supplierShownUnderItsNameOfNow();

private:
    std::unique_ptr<Fixture> fx;
};

void TestGoodsCatalogue::init()
{
    fx = std::make_unique<Fixture>();
    suppliers({});
    category("101001", 101, "饮料");
    category("101001001", 101001, "果汁");
    category("102", 1, "食品");
    // Prices are 可乐 3, 橙汁 5, 饼干 8 and 钢材 1. 橙汁 is two levels below 101 and 钢材 is of kind 原材料. The
    // rows are inserted out of code order so that the list's sorting is checked.
    item("A1010002", "橙汁", "101001001", 5);
    item("A1010001", "可乐", "101001", 3);
    item("A1020001", "饼干", "102", 8);
    item("A1030001", "钢材", "103", 1, "原材料");
    goodsGl_w->FormShow();
}

void TestGoodsCatalogue::listsGoodsOfTheKindInCodeOrder()
{
    // Only the three goods of kind 商品 are listed, in code order; 钢材 is left out.
    QCOMPARE(gridColumn(goodsGl_w->DBGrid1, "goods_bianma"), QStringList({"A1010001", "A1010002", "A1020001"}));
    QCOMPARE(goodsGl_w->DBGrid1->title(0), QString("编码"));
    // The helper code column zi_bianma is loaded but not shown.
    QVERIFY(!goodsGl_w->DBGrid1->isColumnVisible(goodsGl_w->DBGrid1->fieldIndex("zi_bianma")));
    QCOMPARE(cutCells(*goodsGl_w->DBGrid1), QStringList());
}

void TestGoodsCatalogue::hiddenPanelFiltersUntilReset()
{
    goodsGl_w->Edit_pm->setEditText("汁");
    // Switching the filter choice to 进价 hides the name panel and shows the price panel. The name
    // typed into the hidden panel still filters, so only 橙汁 is found.
    goodsGl_w->ComboBox1->setCurrentText("进价");
    QVERIFY(!goodsGl_w->Panel_pm->isVisibleTo(goodsGl_w));
    QVERIFY(goodsGl_w->Panel_jj->isVisibleTo(goodsGl_w));
    goodsGl_w->find();
    QCOMPARE(gridColumn(goodsGl_w->DBGrid1, "goods_name"), QStringList{"橙汁"});
    // Button12 resets the filter choice to 品名 and clears the hidden name filter, so all three
    // goods come back.
    QTest::mouseClick(goodsGl_w->Button12, Qt::LeftButton);
    QCOMPARE(goodsGl_w->ComboBox1->currentText(), QString("品名"));
    goodsGl_w->find();
    QCOMPARE(goodsGl_w->DBGrid1->rowCount(), 3);
}

void TestGoodsCatalogue::priceRangeNeedsBothBounds()
{
    // A price range with only its lower bound filters nothing. With both bounds, 4 to 6, only 橙汁
    // (price 5) is found.
    goodsGl_w->Edit4->setText("4");
    goodsGl_w->find();
    QCOMPARE(goodsGl_w->DBGrid1->rowCount(), 3);
    goodsGl_w->Edit5->setText("6");
    goodsGl_w->find();
    QCOMPARE(gridColumn(goodsGl_w->DBGrid1, "goods_name"), QStringList{"橙汁"});
    // Label5 switches the range to the selling price, and 7 to 9 then finds only 饼干 (price 8).
    goodsGl_w->Label5Click();  // 售价
    QCOMPARE(goodsGl_w->Label5->text(), QString("售价"));
    goodsGl_w->Edit4->setText("7");
    goodsGl_w->Edit5->setText("9");
    goodsGl_w->find();
    QCOMPARE(gridColumn(goodsGl_w->DBGrid1, "goods_name"), QStringList{"饼干"});
}

void TestGoodsCatalogue::parentCategoryListsDescendants()
{
    caller_form_name = "goodsGl_w";
    // The tree opened from the catalogue confirms 101, so the filter holds that code.
    fx->modal.expect("goodstypegl_w", [](QDialog&) {
        goodstypegl_w->selectNode(goodstypegl_w->node("101"));
        goodstypegl_w->Button5Click();
        return 0;
    });
    goodsGl_w->Button11Click();
    QCOMPARE(goodsGl_w->Label_flbm->text(), QString("101"));
    goodsGl_w->find();
    // A parent category finds goods in all of its descendants: 可乐 in 101001 and 橙汁 in 101001001,
    // in code order.
    QCOMPARE(gridColumn(goodsGl_w->DBGrid1, "goods_name"), QStringList({"可乐", "橙汁"}));
    // A name typed by hand that no category has finds nothing.
    goodsGl_w->ComboBox4->setEditText("饮");
    goodsGl_w->find();
    QCOMPARE(goodsGl_w->DBGrid1->rowCount(), 0);
}

void TestGoodsCatalogue::filtersChooseByCode_data()
{
    QTest::addColumn<QString>("box");     // ComboBox4 (category) or Edit_gys (supplier)
    QTest::addColumn<QString>("typed");   // a whole name typed from the box's list
    QTest::addColumn<QString>("picked");  // or a code picked from the tree or the party picker
    QTest::addColumn<QStringList>("found");
    // In the setup, 102 is renamed 零食 and its old name 食品 is given to the new, empty category 104.
    // Suppliers 2110001 and 2110002 both bear 甲供, and goods A1010001 and A1010002 are filed under
    // them.
    QTest::newRow("category under its name of now") << "ComboBox4" << "零食" << "" << QStringList{"饼干"};
    QTest::newRow("category's old name given to another") << "ComboBox4" << "食品" << "" << QStringList{};
    QTest::newRow("supplier name two bear") << "Edit_gys" << "甲供" << "" << QStringList{"可乐", "橙汁"};
    QTest::newRow("second supplier of the name picked") << "Edit_gys" << "" << "2110002" << QStringList{"橙汁"};
}

// The category and supplier filters choose entries by their codes, under the names of now.
void TestGoodsCatalogue::filtersChooseByCode()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, picked);
    QFETCH(QStringList, found);
    // The three rows added here come on top of the init's data. Every goods not named in the case
    // goes to 2110003, including 钢材.
    suppliers({{2110001, "甲供"}, {2110002, "甲供"}, {2110003, "甲供新"}});
    db::exec("update goodsku set gys_bianma=case goods_bianma when 'A1010001' then 2110001 when 'A1010002' then 2110002 "
             "else 2110003 end");
    db::exec("update goodstypeku set name='零食' where ID_T='102'");
    category("104", 1, "食品");
    goodsGl_w->FormShow();
    // The box is looked up by the object name given in the data row.
    auto* combo = goodsGl_w->findChild<QComboBox*>(box);
    if (!typed.isEmpty()) {
        // The typed name must appear in the box's list before it is typed.
        QVERIFY(combo->findText(typed, Qt::MatchStartsWith) >= 0);
        combo->lineEdit()->selectAll();
        typeKeys(combo->lineEdit(), typed);
    } else {
        // A code is picked through the box's NameCode gate, as a picker would, which separates
        // 2110002 from 2110001 although both bear the same name.
        ui::NameCode* gate = ui::NameCode::of(combo);
        QVERIFY(gate);
        QVERIFY(gate->pick(picked));
    }
    goodsGl_w->find();
    QCOMPARE(gridColumn(goodsGl_w->DBGrid1, "goods_name"), found);
}

void TestGoodsCatalogue::literalSearch_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("found");
    // The quote, % and _ are matched as ordinary characters. 100% must not also find 1000果汁, and
    // a_b must not find axb.
    QTest::newRow("quote") << "O'Brien" << QStringList{"O'Brien 茶"};
    QTest::newRow("percent") << "100%" << QStringList{"100%果汁"};
    QTest::newRow("underscore") << "a_b" << QStringList{"a_b"};
}

void TestGoodsCatalogue::literalSearch()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, found);
    item("A1010003", "O'Brien 茶");
    item("A1010004", "100%果汁");
    item("A1010005", "1000果汁");
    item("A1010006", "a_b");
    item("A1010007", "axb");
    goodsGl_w->Edit_pm->setEditText(typed);
    goodsGl_w->find();
    QCOMPARE(gridColumn(goodsGl_w->DBGrid1, "goods_name"), found);
    // The product picker searches the same way.
    QStringList picked;
    // The product picker gets the same text in its search box and has to list the same goods.
    fx->modal.expect("pinmingliebiao_w", [&](QDialog&) {
        pinmingliebiao_w->Edit1->setText(typed);
        picked = gridColumn(pinmingliebiao_w->DBGrid1, "goods_name");
        return 0;
    });
    ui::showModal(*pinmingliebiao_w);
    QCOMPARE(picked, found);
}

void TestGoodsCatalogue::deleteAsks()
{
    // Declining the question deletes nothing. Accepting it deletes one goods, after which the grid
    // shows two of the remaining three.
    fx->messages.answer(false);
    goodsGl_w->Button4Click();
    QCOMPARE(db::scalar("select count(*) from goodsku").toInt(), 4);
    fx->messages.answer(true);
    goodsGl_w->Button4Click();
    QCOMPARE(db::scalar("select count(*) from goodsku").toInt(), 3);
    QCOMPARE(fx->messages.lastText(), QString("记录已删除。"));
    QCOMPARE(goodsGl_w->DBGrid1->rowCount(), 2);
}

void TestGoodsCatalogue::printUsesTheLastSearch()
{
    goodsGl_w->Edit_pm->setEditText("汁");
    goodsGl_w->find();
    // reset clears the filters, but printing still uses the last search's statement, so the print
    // has only 橙汁.
    goodsGl_w->reset();  // the print keeps the statement of the last search
    fx->modal.expect("bb_pinmingbiao_w", [](QDialog&) { return 0; });
    goodsGl_w->Button6Click();
    QCOMPARE(bb_pinmingbiao_w->bt->text, QString("商品明细表"));
    QCOMPARE(bb_pinmingbiao_w->ADOQuery1.recordCount(), 1);
    QCOMPARE(bb_pinmingbiao_w->ADOQuery1.field("goods_name").asString(), QString("橙汁"));
    QString printed;
    for (const auto& page : bb_pinmingbiao_w->lastDocument().pages)
        for (const auto& item : page.items) printed += item.text + "|";
    // The printed text joins every item with "|", so it must contain the date line for today and
    // 橙汁 as a whole item.
    QVERIFY(printed.contains("制表日期:" + QDate::currentDate().toString("yyyy-MM-dd")));
    QVERIFY(printed.contains("|橙汁|"));
}

// Two goods whose long names, models and specs differ only at their ends print apart: the
// goods list prints each whole, on more lines of its place where one would not hold it, never cut.
void TestGoodsCatalogue::printShowsNameModelAndSpecWhole()
{
    const QString name = QStringLiteral("不锈钢六角头全螺纹螺栓户外设备专用加长型");
    const QString model = QStringLiteral("GB5783-2000-M8X40-A2");
    const QString spec = QStringLiteral("全螺纹加长型不锈钢材质");
    db::exec("delete from goodsku");
    for (const char* end : {"甲", "乙"}) {
        // The two goods are coded A1010001 and A1010002, and each name, model and spec ends in 甲
        // or 乙.
        item(QStringLiteral("A10100%1").arg(end == QByteArray("甲") ? 1 : 2, 2, 10, QLatin1Char('0')), name + end);
        db::exec("update goodsku set goods_xinghao=?, goods_guige=? where goods_name=?", {model + end, spec + end, name + end});
    }
    goodsGl_w->find();
    fx->modal.expect("bb_pinmingbiao_w", [](QDialog&) { return 0; });
    goodsGl_w->Button6Click();
    const report::Document& printed = bb_pinmingbiao_w->lastDocument();
    for (const auto& [element, whole] : {std::pair{"QRDBText1", name}, std::pair{"QRDBText2", model}, std::pair{"QRDBText3", spec}}) {
        QStringList texts = printed.texts(QString::fromLatin1(element));
        // Line breaks are removed before comparing, so text that wraps onto more lines must join
        // back into the whole value.
        for (QString& t : texts)
            t.remove(u'\n');
        QCOMPARE(texts, QStringList({whole + "甲", whole + "乙"}));
    }
}

// The list and its print show a card's supplier under the name the supplier bears now (the name
// the card stored for a code no supplier holds), and the supplier filter finds it under that name.
void TestGoodsCatalogue::supplierShownUnderItsNameOfNow()
{
    suppliers({{2110001, "甲供新"}, {2110009, "甲供"}});
    // Stored when 2110001 bore the name 2110009 bears now; 2110005's card is gone.
    db::exec("update goodsku set gys_bianma=case goods_bianma when 'A1010001' then 2110001 when 'A1010002' then 2110005 end,"
             "gys_name=case goods_bianma when 'A1010001' then '甲供' when 'A1010002' then '旧供' end");
    goodsGl_w->find();
    // The grid shows 甲供新, the current name for 2110001; 旧供, the stored name for a code no supplier
    // holds; and an empty name for 饼干.
    QCOMPARE(gridColumn(goodsGl_w->DBGrid1, "gys_name"), (QStringList{"甲供新", "旧供", ""}));
    for (const auto& [typed, found] : {std::pair{"旧供", QStringList{"橙汁"}}, std::pair{"甲供新", QStringList{"可乐"}}}) {
        goodsGl_w->Edit_gys->lineEdit()->selectAll();
        typeKeys(goodsGl_w->Edit_gys->lineEdit(), typed);
        goodsGl_w->find();
        QCOMPARE(gridColumn(goodsGl_w->DBGrid1, "gys_name"), QStringList{typed});
        QCOMPARE(gridColumn(goodsGl_w->DBGrid1, "goods_name"), found);
    }
    fx->modal.expect("bb_pinmingbiao_w", [](QDialog&) { return 0; });
    goodsGl_w->Button6Click();
    // The last filter, 甲供新, leaves only 可乐, and the print shows its supplier under the current
    // name too.
    QCOMPARE(bb_pinmingbiao_w->ADOQuery1.field("gys_name").asString(), QString("甲供新"));
}

JXC_TEST_CLASS(TestGoodsCatalogue)

// ---------------------------------------------------------------------------------------------

namespace {
// Records which test entry ran and with which goods name; init clears it so each case starts
// empty.
QString writtenBy;  // what the test callers received
}
// Two test callers of the product picker.
PICKER_ENTRY(pinmingliebiao_w, "test_caller_a") { writtenBy = "a:" + pinmingliebiao_w->currentText("goods_name"); }
PICKER_ENTRY(pinmingliebiao_w, "test_caller_b") { writtenBy = "b:" + pinmingliebiao_w->currentText("goods_name"); }

namespace {
// Points to the grid that gridLineStaysEdited creates on its stack. It is set before the picker
// runs and reset to null afterwards.
ui::DataGrid* lineGrid = nullptr;
}
// A caller whose goods go into the current line of its grid.
PICKER_ENTRY(pinmingliebiao_w, "test_caller_lines")
{
    // Writes the picked name and factory price into the grid's current row without posting it.
    lineGrid->setFieldValue("goods_name", pinmingliebiao_w->currentText("goods_name"));
    lineGrid->setFieldValue("shjinjia", pinmingliebiao_w->current("chuchang_price"));
}

class TestProductPicker : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup() { fx.reset(); }

    void onlyTheLastCallerIsServed();
    void keysAreCaseSensitive();
    void emptyListStaysOpen();
    void gridLineStaysEdited();
    void catalogueKeyWritesNameModelSpec();
    void catalogueFindsThePickedGoodsAlone();
    void categoryKeptWhileItFindsGoods();

private:
    // Shows the picker and accepts its first row; returns whether it closed itself.
    bool acceptFirst(const QString& keyword = QString());
    std::unique_ptr<Fixture> fx;
};

void TestProductPicker::init()
{
    fx = std::make_unique<Fixture>();
    writtenBy.clear();
    item("A1010001", "可乐", "101", 2.5);
    item("A1010002", "雪碧", "101", 2);
}

// Registers the expectation before opening the picker. The callback types the keyword, makes row 0
// current and presses Return on the grid. The picker counts as closed if the dialog is no longer
// visible right after Return.
bool TestProductPicker::acceptFirst(const QString& keyword)
{
    bool closed = false;
    fx->modal.expect("pinmingliebiao_w", [&](QDialog& d) {
        pinmingliebiao_w->Edit1->setText(keyword);
        pinmingliebiao_w->DBGrid1->setCurrentRow(0);
        // With an empty keyword, both goods are listed and Return takes the first row.
        QTest::keyClick(pinmingliebiao_w->DBGrid1->view(), Qt::Key_Return);
        closed = !d.isVisible();
        return 0;
    });
    ui::showModal(*pinmingliebiao_w);
    return closed;
}

void TestProductPicker::onlyTheLastCallerIsServed()
{
    // Two callers are stored one after the other; only the last, b, is served.
    caller_form_name = "test_caller_a";
    caller_form_name = "test_caller_b";
    QVERIFY(acceptFirst("雪"));
    QCOMPARE(writtenBy, QString("b:雪碧"));
    // A later picker opened without a key serves the caller that stored one last.
    writtenBy.clear();
    // No key is set before this call, so the stored b serves the second pick too, this time with
    // 可乐 as the first row.
    QVERIFY(acceptFirst());
    QCOMPARE(writtenBy, QString("b:可乐"));
}

void TestProductPicker::keysAreCaseSensitive()
{
    // Keys must match exactly in case. Test_caller_a reaches no entry, and GOODSGL_W does not
    // write into the catalogue's name box, although the picker still closes.
    caller_form_name = "Test_caller_a";
    QVERIFY(acceptFirst());
    QVERIFY(writtenBy.isEmpty());
    caller_form_name = "GOODSGL_W";
    goodsGl_w->Edit_pm->setEditText("x");
    QVERIFY(acceptFirst());
    QCOMPARE(goodsGl_w->Edit_pm->currentText(), QString("x"));
}

void TestProductPicker::emptyListStaysOpen()
{
    caller_form_name = "test_caller_a";
    // A keyword that matches nothing leaves the list empty. Return then does not close the picker,
    // and no entry runs.
    QVERIFY(!acceptFirst("没有这种商品"));
    QVERIFY(writtenBy.isEmpty());
}

void TestProductPicker::gridLineStaysEdited()
{
    // A throwaway table with one empty line gives the grid a row to edit.
    db::exec("create table test_lines (id integer primary key autoincrement, goods_name text, shjinjia real)");
    db::exec("insert into test_lines (goods_name, shjinjia) values ('', 0)");
    ui::DataGrid grid("lines");
    lineGrid = &grid;
    grid.openTable("test_lines");
    grid.setCurrentRow(0);
    caller_form_name = "test_caller_lines";
    QVERIFY(acceptFirst());
    // The picked goods is left in the row being edited, and the database still holds the empty
    // name until post writes it.
    QVERIFY(grid.isEditing());
    QCOMPARE(grid.field("goods_name").asString(), QString("可乐"));
    QCOMPARE(grid.field("shjinjia").asFloat(), 2.5);
    QCOMPARE(db::scalar("select goods_name from test_lines").toString(), QString());  // not posted
    grid.post();
    QCOMPARE(db::scalar("select goods_name from test_lines").toString(), QString("可乐"));
    lineGrid = nullptr;
}

void TestProductPicker::catalogueKeyWritesNameModelSpec()
{
    db::exec("update goodsku set goods_xinghao=' X1 ', goods_guige='500ml' where goods_bianma='A1010002'");
    goodsGl_w->FormShow();
    fx->modal.expect("pinmingliebiao_w", [](QDialog&) {
        pinmingliebiao_w->Edit1->setText("雪");
        pinmingliebiao_w->DBGrid1DblClick();
        return 0;
    });
    // Button10 opens the picker itself and stores the key goodsgl_w in lower case.
    goodsGl_w->Button10Click();
    QCOMPARE(caller_form_name, QString("goodsgl_w"));
    QCOMPARE(goodsGl_w->Edit_pm->currentText(), QString("雪碧"));
    // The model is written trimmed, so ' X1 ' arrives as X1.
    QCOMPARE(goodsGl_w->Edit1->currentText(), QString("X1"));
    QCOMPARE(goodsGl_w->Edit2->currentText(), QString("500ml"));
}

// Of two goods of one name, the one picked for the catalogue's name filter is found alone; a
// part of the name typed finds every goods whose name holds it.
void TestProductPicker::catalogueFindsThePickedGoodsAlone()
{
    item("A1010003", "雪碧", "101", 3);
    goodsGl_w->FormShow();
    fx->modal.expect("pinmingliebiao_w", [](QDialog&) {
        pinmingliebiao_w->Edit1->setText("雪");
        // locate moves to the second 雪碧, A1010003, before the double click, so the choice is not
        // simply the first row.
        if (pinmingliebiao_w->DBGrid1->locate("goods_bianma", "A1010003"))
            pinmingliebiao_w->DBGrid1DblClick();
        return 0;
    });
    goodsGl_w->Button10Click();
    QCOMPARE(goodsGl_w->Edit_pm->currentText(), QString("雪碧"));
    goodsGl_w->find();
    QCOMPARE(gridColumn(goodsGl_w->DBGrid1, "goods_bianma"), QStringList{"A1010003"});
    // Typing part of the name drops the picked code, and both goods whose names contain 碧 are
    // found.
    goodsGl_w->Edit_pm->setEditText("碧");
    goodsGl_w->find();
    QCOMPARE(gridColumn(goodsGl_w->DBGrid1, "goods_bianma"), (QStringList{"A1010002", "A1010003"}));
}

void TestProductPicker::categoryKeptWhileItFindsGoods()
{
    // The category under the tree's name of now (the goods stored another).
    pinmingliebiao_w->ComboBox1->setEditText("商品");
    ui::showModal(*pinmingliebiao_w);
    QCOMPARE(pinmingliebiao_w->ComboBox1->currentText(), QString("商品"));
    QCOMPARE(pinmingliebiao_w->DBGrid1->rowCount(), 2);
    // When the picker finds no goods, the next showing clears the category box.
    db::exec("delete from goodsku");
    ui::showModal(*pinmingliebiao_w);
    QCOMPARE(pinmingliebiao_w->ComboBox1->currentText(), QString());
}

JXC_TEST_CLASS(TestProductPicker)

#include "tst_goods.moc"
