/*
 * Drives the sales entry screens (invoice, return and order, reached through global form objects
 * or app::form by name) as a user would, against a fixture database built fresh for each test. A
 * test fills the header combo boxes, writes and posts grid lines, then calls save, checkReturns,
 * print or sends keys and clicks. It then checks the stored rows, the messages the fixture
 * recorded and the screen's state. init makes the Fixture, keeps a copy of the settings, turns
 * first-in-first-out off and seeds the catalogues; cleanup resets the invoice and return screens,
 * clears the batch picker hook and restores the settings. The batch picker is a swappable function
 * pointer: tests install fakes, or the stock side's own picker saved in initTestCase.
 */
#include <QtTest>

#include "support/testmain.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "base/forms.h"
#include "base/globals.h"
#include "base/money.h"
#include "base/picker.h"
#include "base/settings.h"
#include "base/text.h"
#include "db/database.h"
#include "documents/batchchoice.h"
#include "documents/danhao.h"
#include "documents/documents.h"
#include "documents/linerules.h"
#include "inventory/stock.h"
#include "inventory/xjxc_ycl.h"
#include "masterdata/goods.h"
#include "sales/bb_xiaoshoudan1.h"
#include "sales/xskdgl_new.h"
#include "sales/xsddgl_new.h"
#include "sales/xsthgl_new.h"
#include "support/fixture.h"
#include "ui/datagrid.h"
#include "ui/namecode.h"

using namespace testing;
using documents::DocumentEntryScreen;

namespace {

// One grid row as fillLines writes it. The batch defaults to "P1", which matches the seeded
// product receipt; a test that wants an empty batch passes "" explicitly.
struct Line {
    QString code;
    QString name;
    double price;
    double quantity;
    QString batch = QStringLiteral("P1");
};

// Catalogue rows every test starts from: two customers, one supplier, warehouse '01' and two goods
// whose type_typeN differs. That kind decides which issue table an invoice line lands in: A101001
// goes to fahuoku_ycl and B201001 to fahuoku_ccp, as invoiceSplitsByGoodsKind checks.
void seed()
{
    // The doubled quote is SQL escaping. It gives the default customer a name with an apostrophe,
    // so every save path also exercises quoting.
    db::exec("insert into kehuku (kh_bianma, kh_name) values (1010001, 'O''Brien 商行'), (1010002, '华光五金')");
    db::exec("insert into gongyingshangku (gys_bianma, gys_name) values (2010001, '远方供货')");
    db::exec("insert into cangkunameku (ck_bianma, ck_name) values ('01', '一号库')");
    // xiaoshou_f_price starts at 1 and 2. invoiceSplitsByGoodsKind checks that a new invoice
    // overwrites it with the invoiced price; returnStoredNegated and rememberedPrice check that it
    // stays.
    db::exec("insert into goodsku (goods_bianma, goods_name, goods_xinghao, goods_guige, xiaoshou_l_price, xiaoshou_f_price, "
             "type_typeN) values ('A101001', '扳手', 'M8', '长', 7, 1, '商品'), ('B201001', '机箱', '', '', 60, 2, '产成品')");
}

// Sets the header boxes by text, not by index, so tests can pass a partial, unknown, ambiguous or
// empty name and reach the screen's own lookup. The ComboBox4 text is what
// invoiceSplitsByGoodsKind later finds in yewuyuan.
void fillHeader(DocumentEntryScreen* s, const QString& customer = QStringLiteral("O'Brien 商行"))
{
    s->control<QComboBox>("ComboBox1")->setCurrentText(customer);
    s->control<QComboBox>("ComboBox2")->setCurrentText("一号库");
    s->control<QComboBox>("ComboBox4")->setCurrentText("李四");
}

// Writes lines into the grid and posts once at the end.
void fillLines(DocumentEntryScreen* s, const QVector<Line>& lines)
{
    ui::DataGrid* g = s->DBGrid1;
    for (int i = 0; i < lines.size(); ++i) {
        // The first line reuses the current row only if the grid already has one. For example,
        // with two lines and an empty grid, both lines append. With a grid holding a blank or
        // just-appended row, the first line fills that row and only the second appends.
        // returnStoredNegated relies on this after its own appendLine.
        if (i > 0 || g->rowCount() == 0)
            g->appendLine();
        g->setFieldValue("goods_bianma", lines[i].code);
        g->setFieldValue("goods_name", lines[i].name);
        g->setFieldValue("fhjia", lines[i].price);
        g->setFieldValue("fhquantity", lines[i].quantity);
        g->setFieldValue("picihao", lines[i].batch);
    }
    // The single post after the loop commits the row last written to.
    g->post();
}

// Converts the first column of a one-value query to an integer. It serves both for counts and for
// max(length(...)) in linesRefusedAtTheSave.
qint64 count(const QString& sql, const db::Params& p = {}) { return db::scalar(sql, p).toLongLong(); }

// The products of an older file, whose receipts were kept with the products.
void productsReceivedApart()
{
    // Tests that sell B201001 on an invoice call this first. Its batch P1 matches the Line
    // default.
    db::exec("insert into shouhuoku_ccp (goods_bianma, goods_name, shdate, danhao, picihao, ck_name, ck_bianma, shquantity) "
             "values ('B201001', '机箱', '2020-01-02', 'CR20200102001', 'P1', '一号库', '01', 5)");
}

// The batch picker of the stock side, as the invoice sees it.
std::optional<documents::BatchChoice> fakeBatch(const documents::BatchRequest& r)
{
    // Answers only the invoice screen asking for 扳手 in 一号库. Any other request gets nullopt, so a
    // wrong caller, warehouse or goods name would leave the batch empty and fail the test.
    if (r.caller != "xskdgl_new_w" || r.warehouse != "一号库" || r.goodsName != "扳手")
        return std::nullopt;
    // Offers batch B40 with quantity 40 and amount 40 × price. At the price 2.5 used in
    // batchRequiredAndPicked that is 100, the amount the test expects in the grid and in
    // fahuoku_ycl.
    return documents::BatchChoice{"B40", {}, 40, 40 * r.price};
}

}  // namespace

// Each test runs between init and cleanup. The screens are long-lived globals, so cleanup resets
// what a test may have changed on them.
class TestSalesEntry : public QObject {
    Q_OBJECT
    std::unique_ptr<Fixture> fx;
    // Settings as they were before init turned first-in-first-out off. Tests that assign it back
    // get that setting as it was, and cleanup restores it after every test.
    Settings saved;
    // Null until initTestCase copies the global hook, before any test replaces it.
    documents::BatchPicker stockPicker = nullptr;  // the stock side's own
private Q_SLOTS:
    // Runs once, so the copy is the hook as the program set it, not a fake left by a test.
    void initTestCase() { stockPicker = documents::batchPicker; }
    void init()
    {
        // The fixture comes first, so the settings change and the seed rows apply to its fresh
        // database.
        fx = std::make_unique<Fixture>();
        saved = appSettings();
        // Off by default, so most tests may save lines without a batch.
        settings::mutableCurrent().firstInFirstOut = false;
        seed();
    }
    void cleanup()
    {
        // Only these two screens are reset here. Tests that open the order screen reset its mode
        // themselves.
        for (DocumentEntryScreen* s : {static_cast<DocumentEntryScreen*>(xskdgl_new_w), static_cast<DocumentEntryScreen*>(xsthgl_new_w)}) {
            s->hide();
            s->setMode(DocumentEntryScreen::Mode::New);
            // specialModeNumbers sets this label to switch numbering to HS. Without the reset,
            // later tests would draw HS numbers.
            s->Label14->setText("[正常]");
        }
        // Clears any fake so it cannot answer a later test's picker request.
        documents::batchPicker = nullptr;
        settings::mutableCurrent() = saved;
        // The fixture goes last, after the screens are hidden and the settings restored.
        fx.reset();
    }

    void invoiceSplitsByGoodsKind();
    void saleLowersItsStock_data();
    void saleLowersItsStock();
    void specialModeNumbers();
    void returnStoredNegated();
    void rememberedPrice_data();
    void rememberedPrice();
    void batchRequiredAndPicked();
    void goodsButtonOpensPickerUnderScreenKey_data();
    void goodsButtonOpensPickerUnderScreenKey();
    void anotherMakerAndFailedEdit();
    void amountBeyondLimitRefused();
    void sevenLinesPrintTwoNotes();
    void numberFormatMessage();
    void linesRefusedAtTheSave_data();
    void linesRefusedAtTheSave();
    void unchangedInvoiceKeepsLineOrder();
    void numberTakenWhileEditingIsSaid_data();
    void numberTakenWhileEditingIsSaid();
    void pickerOffersTheBatchesOfARenamedWarehouse();
    void returnCheckGoesByCodeAndBatch();
    void returnCheckTakesTheBatchInAnySpelling_data();
    void returnCheckTakesTheBatchInAnySpelling();
    void productReceivedHereIsSoldWhereTheStockReadsIt();
    void unchangedInvoiceKeepsItsTables();
    void headerSaysWhatIsWrong_data();
    void headerSaysWhatIsWrong();
};

void TestSalesEntry::invoiceSplitsByGoodsKind()
{
    productsReceivedApart();
    xskdgl_new_w->show();
    // The number the screen proposes on show. The test checks that a refused save leaves it
    // unchanged and that an edit save reuses it.
    const QString number = xskdgl_new_w->Edit2->text();
    QVERIFY(number.startsWith("XS"));
    // A placeholder-only invoice is refused as a line without goods: it stores nothing and keeps
    // its number.
    fillHeader(xskdgl_new_w);
    // Only the screen's placeholder row exists, so the save is refused with the empty-goods-name
    // message and nothing reaches danhaoku.
    QVERIFY(!xskdgl_new_w->save());
    QCOMPARE(fx->messages.lastText(), QStringLiteral("商品名称不能为空。"));
    QCOMPARE(count("select count(*) from danhaoku"), 0);
    QCOMPARE(xskdgl_new_w->Edit2->text(), number);

    fillHeader(xskdgl_new_w);
    xskdgl_new_w->Edit3->setText("O'Brien 的货");
    // 10 × 2 = 20 goes to fahuoku_ycl and 50 × 1 = 50 goes to fahuoku_ccp; the two goods differ
    // only in kind.
    fillLines(xskdgl_new_w, {{"A101001", "扳手", 10, 2}, {"B201001", "机箱", 50, 1}});
    QVERIFY(xskdgl_new_w->save());
    QCOMPARE(count("select count(*) from fahuoku_ycl where danhao=? and fhquantity=2 and fhjine=20 and kh_bianma=1010001 "
                   "and kh_name='O''Brien 商行' and zhaiyao='O''Brien 的货' and yewuyuan='李四'", {number}), 1);
    QCOMPARE(count("select count(*) from fahuoku_ccp where danhao=? and goods_bianma='B201001' and fhjine=50", {number}), 1);
    // A single row in fahuoku_ycl shows the product line was not written there as well.
    QCOMPARE(count("select count(*) from fahuoku_ycl"), 1);
    QCOMPARE(count("select count(*) from danhaoku where danhao=?", {number}), 1);
    // A new invoice writes each invoiced price back to goodsku: 7→10 is not checked, 1→10 and 2→50
    // are.
    QCOMPARE(db::scalar("select xiaoshou_f_price from goodsku where goods_bianma='A101001'").toDouble(), 10.0);
    QCOMPARE(db::scalar("select xiaoshou_f_price from goodsku where goods_bianma='B201001'").toDouble(), 50.0);

    // Loaded in goods-code order; an edit-save writes no prices back.
    xskdgl_new_w->Edit2->setText(number);
    // Reloading by number orders rows by goods code, so B201001 is row 1.
    xskdgl_new_w->showdanhaoRecord();
    QCOMPARE(xskdgl_new_w->DBGrid1->rowCount(), 2);
    QCOMPARE(xskdgl_new_w->DBGrid1->value(1, "goods_bianma").toString(), QString("B201001"));
    // The label shows the customer's code as stored, not the typed name.
    QCOMPARE(xskdgl_new_w->control<QLabel>("Label_gysbm")->text(), QString("1010001"));
    xskdgl_new_w->DBGrid1->setCurrentRow(0);
    // The new price gives 12 × 2 = 24, checked below together with the kept summary text.
    xskdgl_new_w->DBGrid1->setFieldValue("fhjia", 12);
    xskdgl_new_w->DBGrid1->post();
    QVERIFY(xskdgl_new_w->save());
    QCOMPARE(count("select count(*) from fahuoku_ycl where danhao=? and fhjine=24 and zhaiyao='O''Brien 的货'", {number}), 1);
    // Still 10 after the edit: an edit save writes no price back.
    QCOMPARE(db::scalar("select xiaoshou_f_price from goodsku where goods_bianma='A101001'").toDouble(), 10.0);
    // The edit keeps its number; no second danhaoku row appears.
    QCOMPARE(count("select count(*) from danhaoku"), 1);
}

void TestSalesEntry::saleLowersItsStock_data()
{
    QTest::addColumn<QString>("prefix");  // the goods-code prefix at the sale
    QTest::addColumn<QString>("code");    // the goods sold; "" = a new goods card under the prefix
    // An empty code makes the test ask goods::nextCode for a fresh code under the prefix.
    QTest::newRow("new goods under another letter") << "S" << "";
    QTest::newRow("goods coded before the prefix changed") << "S" << "A301001";
    // A code starting with a letter other than the prefix, on a goods of kind 商品.
    QTest::newRow("goods coded with the product letter") << "A" << "B301001";
}

// Goods received into stock and sold: the stock engine counts the sale, whatever the letters.
void TestSalesEntry::saleLowersItsStock()
{
    QFETCH(QString, prefix);
    QFETCH(QString, code);
    // Set before nextCode, which builds the new code under this prefix.
    settings::mutableCurrent().goodsCodePrefix = prefix;
    goods::Record card;
    card.goods_name = QStringLiteral("钳子");
    card.goods_type = QStringLiteral("商品");
    card.goods_type_bm = QStringLiteral("101");
    // Uses type code 101 for a fresh code, or the given code as it stands.
    card.goods_bianma = code.isEmpty() ? goods::nextCode(card.goods_type_bm) : code;
    // A fresh code must start with the prefix; a given code is kept unchanged.
    QVERIFY(card.goods_bianma.startsWith(code.isEmpty() ? prefix : code));
    goods::add(card);
    const QDate today = QDate::currentDate();
    documents::Document receipt;
    receipt.date = today;
    receipt.header = {{"gys_bianma", 2010001}, {"gys_name", "远方供货"}, {"ck_bianma", "01"}, {"ck_name", "一号库"}};
    receipt.lines = {{{"goods_bianma", card.goods_bianma}, {"goods_name", "钳子"}, {"shjinjia", 3}, {"shquantity", 10},
                      {"picihao", "P1"}}};
    // A non-empty result is the stored receipt's number; 10 units go in under batch P1.
    QVERIFY(!documents::save(documents::receipt(), receipt).isEmpty());

    xskdgl_new_w->show();
    fillHeader(xskdgl_new_w);
    fillLines(xskdgl_new_w, {{card.goods_bianma, "钳子", 5, 4}});
    QVERIFY(xskdgl_new_w->save());
    // The sale must pass without any message, whatever letter the code starts with.
    QCOMPARE(fx->messages.texts(), QStringList());
    // Received 10, sold 4, so the closing quantity is 10 − 4 = 6.
    stock::run(today, today, QStringLiteral("按品名"));
    QCOMPARE(db::scalar("select shquantity_qm from kucunhuizongku_ycl where goods_bianma=?", {card.goods_bianma}).toDouble(), 6.0);
}

void TestSalesEntry::specialModeNumbers()
{
    // Set before show, so the number composed on show uses the HS prefix; cleanup restores the
    // label.
    xskdgl_new_w->Label14->setText("[异常]");
    xskdgl_new_w->show();
    QVERIFY(xskdgl_new_w->Edit2->text().startsWith("HS"));
    QCOMPARE(xskdgl_new_w->danhao_qianzhui, QString("HS"));
    fillHeader(xskdgl_new_w);
    fillLines(xskdgl_new_w, {{"A101001", "扳手", 10, 2}});
    QVERIFY(xskdgl_new_w->save());
    QCOMPARE(count("select count(*) from fahuoku_ycl where danhao like 'HS%'"), 1);
}

void TestSalesEntry::returnStoredNegated()
{
    // A remembered price of 9 for this goods and customer, which the return must not touch.
    db::exec("insert into xiaojiajiyiku (goods_bianma, kh_bianma, xiaojia) values ('A101001', 1010001, 9)");
    xsthgl_new_w->show();
    const QString number = xsthgl_new_w->Edit2->text();
    QVERIFY(number.startsWith("XT"));
    // Any party counts as the returning customer.
    fillHeader(xsthgl_new_w, "远方供货");
    fillLines(xsthgl_new_w, {{"A101001", "扳手", 10, 3}});
    QVERIFY(xsthgl_new_w->save());
    // The quantity and amount are stored negative (−3 and −30), the price stays positive.
    QCOMPARE(count("select count(*) from fahuoku_ycl where danhao=? and fhquantity=-3 and fhjia=10 and fhjine=-30 "
                   "and kh_bianma=2010001", {number}), 1);
    // A return writes no price back: the goods price stays at its seeded 1 and the remembered
    // price at 9.
    QCOMPARE(db::scalar("select xiaoshou_f_price from goodsku where goods_bianma='A101001'").toDouble(), 1.0);
    QCOMPARE(count("select count(*) from xiaojiajiyiku where xiaojia=9"), 1);

    xsthgl_new_w->Edit2->setText(number);
    xsthgl_new_w->showdanhaoRecord();
    // On reload the grid shows the stored negatives as positive: 3 and "30.00".
    QCOMPARE(xsthgl_new_w->DBGrid1->value(0, "fhquantity").toDouble(), 3.0);
    QCOMPARE(xsthgl_new_w->DBGrid1->cellText(0, xsthgl_new_w->DBGrid1->fieldIndex("fhjine")), QString("30.00"));

    // The validity check: the stored batch passes, an unknown one stops at its line.
    QVERIFY(xsthgl_new_w->checkReturns());
    // The grid then has a row, so fillLines writes into this appended row instead of appending
    // again.
    xsthgl_new_w->DBGrid1->appendLine();
    fillLines(xsthgl_new_w, {{"A101001", "扳手", 10, 1, "无此批"}});
    QVERIFY(!xsthgl_new_w->checkReturns());
    QCOMPARE(fx->messages.lastText(), QString("退货记录无效,请核实。"));
    // The check leaves the cursor on the failing line, index 1.
    QCOMPARE(xsthgl_new_w->DBGrid1->currentRow(), 1);

    // A typed number already registered never takes the lines of a new return.
    xsthgl_new_w->appendBlankRecord();
    xsthgl_new_w->Edit2->setText(number);
    fillHeader(xsthgl_new_w);
    fillLines(xsthgl_new_w, {{"A101001", "扳手", 5, 1}});
    QVERIFY(xsthgl_new_w->save());
    // The original number still has only its one row; the new line with price 5 is stored under
    // another number.
    QCOMPARE(count("select count(*) from fahuoku_ycl where danhao=?", {number}), 1);
    QCOMPARE(count("select count(*) from fahuoku_ycl where fhjia=5 and danhao<>?", {number}), 1);
}

void TestSalesEntry::rememberedPrice_data()
{
    // Each earlier price becomes one saved invoice of A101001 to the default customer.
    QTest::addColumn<QVector<double>>("earlier");  // prices invoiced to O'Brien before
    QTest::addColumn<QString>("customer");
    QTest::addColumn<double>("offered");
    QTest::newRow("never invoiced") << QVector<double>{} << "O'Brien 商行" << 0.0;
    QTest::newRow("invoiced once") << QVector<double>{3.2} << "O'Brien 商行" << 3.2;
    // A price remembered for one customer is not offered to another: the offer is 0.
    QTest::newRow("another customer") << QVector<double>{3.2} << "华光五金" << 0.0;
    // The later of two saves wins, 3.5, and there is still only one remembered row.
    QTest::newRow("the last price") << QVector<double>{3.0, 3.5} << "O'Brien 商行" << 3.5;
}

void TestSalesEntry::rememberedPrice()
{
    QFETCH(QVector<double>, earlier);
    QFETCH(QString, customer);
    QFETCH(double, offered);
    settings::mutableCurrent().rememberSalePrice = true;
    xskdgl_new_w->show();
    // The menu check mirrors the setting applied before show.
    QVERIFY(xskdgl_new_w->N22->isChecked());
    for (double price : earlier) {
        fillHeader(xskdgl_new_w);
        fillLines(xskdgl_new_w, {{"A101001", "扳手", price, 1}});
        QVERIFY(xskdgl_new_w->save());
    }
    // One row per goods and customer, however many invoices were saved.
    QCOMPARE(count("select count(*) from xiaojiajiyiku"), earlier.isEmpty() ? 0 : 1);
    fillHeader(xskdgl_new_w, customer);
    const QVariantMap picked = {{"goods_bianma", "A101001"}, {"goods_name", "扳手"}, {"xiaoshou_l_price", 7}};
    // takeGoods reads the picked goods through this lookup. The price set is the remembered one or
    // 0; the catalogue's xiaoshou_l_price of 7 is never offered, as the first row shows.
    xskdgl_new_w->takeGoods([&](const QString& c) { return picked.value(c); });
    QCOMPARE(xskdgl_new_w->DBGrid1->field("fhjia").asFloat(), offered);

    // Without a customer chosen (none typed, or a name two customers bear) the picker stays
    // shut, a goods name typed takes no price, and the save stores nothing: no remembered price
    // and no goods price is overwritten with 0.
    db::exec("insert into kehuku (kh_bianma, kh_name) values (1010091, '双名客户'), (1010092, '双名客户')");
    // Taken before the loop so each refused save can be checked to leave it unchanged.
    const double goodsPrice = db::scalar("select xiaoshou_f_price from goodsku where goods_bianma='A101001'").toDouble();
    const qint64 remembered = count("select count(*) from xiaojiajiyiku");
    // An empty box and an ambiguous name each have their own refusal message.
    const QPair<QString, QString> unchosen[] = {{"", "客户名称不能为空。"}, {"双名客户", ui::NameCode::severalMessage()}};
    for (const auto& [typed, refusal] : unchosen) {
        xskdgl_new_w->appendBlankRecord();
        fillHeader(xskdgl_new_w, typed);
        xskdgl_new_w->DBGrid1->setCurrentField("goods_name");
        // Enter in the goods-name column asks for the picker, which is refused while no customer
        // is chosen.
        xskdgl_new_w->DBGrid1->pressEnter();
        QCOMPARE(fx->messages.lastText(), refusal);
        fx->messages.clear();
        xskdgl_new_w->DBGrid1->setFieldValue("goods_name", "扳手");
        xskdgl_new_w->DBGrid1->pressEnter();
        QCOMPARE(fx->messages.lastText(), refusal);
        // The typed name brought no goods code, so no price was looked up either.
        QCOMPARE(xskdgl_new_w->DBGrid1->field("goods_bianma").asString(), QString());
        // Fills the current row with price 0, the value that must not reach either price table.
        fillLines(xskdgl_new_w, {{"A101001", "扳手", 0, 1}});
        QVERIFY(!xskdgl_new_w->save());
        // The refused save leaves the box text as typed.
        QCOMPARE(xskdgl_new_w->control<QComboBox>("ComboBox1")->currentText(), typed);
        QCOMPARE(count("select count(*) from xiaojiajiyiku"), remembered);
        QCOMPARE(count("select count(*) from xiaojiajiyiku where xiaojia=0"), 0);
        QCOMPARE(db::scalar("select xiaoshou_f_price from goodsku where goods_bianma='A101001'").toDouble(), goodsPrice);
    }
}

void TestSalesEntry::batchRequiredAndPicked()
{
    // Restores the settings with first-in-first-out as saved, so a batch is required.
    settings::mutableCurrent() = saved;  // first-in-first-out by batch, the picker fills the batch
    xskdgl_new_w->show();
    fillHeader(xskdgl_new_w);
    fillLines(xskdgl_new_w, {{"A101001", "扳手", 2.5, 3, ""}});
    QVERIFY(!xskdgl_new_w->save());
    // That one message and nothing else; no line reaches fahuoku_ycl.
    QCOMPARE(fx->messages.texts(), QStringList{"批次号不能为空。"});
    QCOMPARE(count("select count(*) from fahuoku_ycl"), 0);

    // The batch the picker gives is one the goods holds in the warehouse.
    db::exec("insert into shouhuoku_ycl (danhao, shdate, goods_bianma, goods_name, ck_name, ck_bianma, picihao, shquantity) "
             "values ('RR20240101001', '2024-01-01', 'A101001', '扳手', '一号库', '01', 'B40', 40)");
    documents::batchPicker = &fakeBatch;
    xskdgl_new_w->DBGrid1->setCurrentRow(0);
    xskdgl_new_w->DBGrid1->setCurrentField("picihao");
    // The invoice's batch column shows this hint while first-in-first-out is on.
    QCOMPARE(xskdgl_new_w->DBGrid1->toolTip(), QString("在批次号处按回车键弹出库存列表。"));
    xskdgl_new_w->DBGrid1->pressEnter();
    // Trimmed, since the stored batch text may carry padding.
    QCOMPARE(xskdgl_new_w->DBGrid1->field("picihao").trimmed(), QString("B40"));
    // The picker's quantity and amount replace the typed 3 and its amount: 40 and 40 × 2.5 = 100.
    QCOMPARE(xskdgl_new_w->DBGrid1->field("fhquantity").asFloat(), 40.0);
    QCOMPARE(xskdgl_new_w->DBGrid1->field("fhjine").asFloat(), 100.0);
    // After a pick the cursor moves on to the price column and the hint goes away.
    QCOMPARE(xskdgl_new_w->DBGrid1->currentField(), QString("fhjia"));
    QCOMPARE(xskdgl_new_w->DBGrid1->toolTip(), QString());
    QVERIFY(xskdgl_new_w->save());
    // the return has no hint
    xsthgl_new_w->show();
    fillLines(xsthgl_new_w, {{"A101001", "扳手", 2.5, 3, ""}});
    xsthgl_new_w->DBGrid1->setCurrentField("picihao");
    // The same column on the return screen shows no hint.
    QCOMPARE(xsthgl_new_w->DBGrid1->toolTip(), QString());
    QCOMPARE(count("select count(*) from fahuoku_ycl where picihao='B40' and fhquantity=40 and fhjine=100"), 1);
}

void TestSalesEntry::goodsButtonOpensPickerUnderScreenKey_data()
{
    QTest::addColumn<bool>("isReturn");
    QTest::newRow("invoice") << false;
    QTest::newRow("return") << true;
}

void TestSalesEntry::goodsButtonOpensPickerUnderScreenKey()
{
    QFETCH(bool, isReturn);
    // Both screens share DocumentEntryScreen, so one test body serves both data rows.
    DocumentEntryScreen* s = isReturn ? static_cast<DocumentEntryScreen*>(xsthgl_new_w) : xskdgl_new_w;
    s->show();
    QString key;
    // Intercepts the goods list dialog and records the global caller_form_name as it was when the
    // dialog opened; returning 0 closes it.
    fx->modal.expect("pinmingliebiao_w", [&](QDialog&) {
        key = caller_form_name;
        return 0;
    });
    QTest::mouseClick(s->findChild<QPushButton*>("Button5"), Qt::LeftButton);
    // Each screen opens the picker under its own kind name, so the picker can tell which screen
    // asked.
    QCOMPARE(key, s->kind().name);
}

void TestSalesEntry::anotherMakerAndFailedEdit()
{
    productsReceivedApart();
    xskdgl_new_w->show();
    fillHeader(xskdgl_new_w);
    fillLines(xskdgl_new_w, {{"A101001", "扳手", 10, 2}, {"B201001", "机箱", 50, 1}});
    const QString number = xskdgl_new_w->Edit2->text();
    // Saves one line in fahuoku_ycl and one in fahuoku_ccp under the same number.
    QVERIFY(xskdgl_new_w->save());

    // A failure after the old rows went leaves the invoice and its number as they were.
    db::exec("create temp trigger no_products before insert on fahuoku_ccp begin select raise(abort, 'full'); end");
    xskdgl_new_w->Edit2->setText(number);
    xskdgl_new_w->showdanhaoRecord();
    // The database error propagates out of save as db::DbError.
    QVERIFY_THROWS_EXCEPTION(db::DbError, xskdgl_new_w->save());
    // Dropped before the checks, so that later steps in this test can write again.
    db::exec("drop trigger no_products");
    // Each table and danhaoku still holds its row, so the failed save changed nothing that stays.
    QCOMPARE(count("select count(*) from fahuoku_ycl where danhao=?", {number}), 1);
    QCOMPARE(count("select count(*) from fahuoku_ccp where danhao=?", {number}), 1);
    QCOMPARE(count("select count(*) from danhaoku where danhao=?", {number}), 1);

    // Marks every row as made by another operator.
    db::exec("update fahuoku_ycl set caozuoyuan='别人'");
    db::exec("update fahuoku_ccp set caozuoyuan='别人'");
    xskdgl_new_w->Edit2->setText(number);
    xskdgl_new_w->showdanhaoRecord();
    // The save is refused with the no-permission message.
    QVERIFY(!xskdgl_new_w->save());
    QCOMPARE(fx->messages.lastText(), QString("你无权修改此单。"));
    // Answers yes to any question, so the refusal seen comes from the ownership check and not from
    // a declined confirmation.
    fx->messages.answer(true);
    xskdgl_new_w->deleteDocument();
    QCOMPARE(fx->messages.lastText(), QString("你无权删除此单。"));
    QCOMPARE(count("select count(*) from fahuoku_ycl where danhao=?", {number}), 1);
}

// A line's amount is held to the same limit as a receipt's, on the sale's own columns.
void TestSalesEntry::amountBeyondLimitRefused()
{
    xskdgl_new_w->show();
    fillHeader(xskdgl_new_w);
    fx->messages.clear();
    // 1e10 × 1e10 = 1e20 exceeds the money limit; the message is raised while the line is entered,
    // before any save.
    fillLines(xskdgl_new_w, {{"A101001", "扳手", 1e10, 1e10}});
    QCOMPARE(fx->messages.texts(), QStringList{money::limitMessage()});
    // No row in the work table carries the huge quantity, so the value was not taken.
    QCOMPARE(count("select count(*) from " + xskdgl_new_w->workTable() + " where fhquantity>1"), 0);
}

void TestSalesEntry::sevenLinesPrintTwoNotes()
{
    xskdgl_new_w->show();
    fillHeader(xskdgl_new_w);
    QVector<Line> lines;
    for (int i = 1; i <= 7; ++i)
        lines << Line{"A101001", QStringLiteral("货%1").arg(i), 2, i == 2 ? 0.0 : double(i)};
    fillLines(xskdgl_new_w, lines);
    xskdgl_new_w->print(true);
    const report::Document& doc = bb_xiaoshoudan1_w->lastDocument();
    // Five lines fit on a note, so seven lines print two notes.
    QCOMPARE(doc.texts("fhjine"), QStringList({"26.00", "26.00"}));  // (1+0+3+4+5)*2, (6+7)*2
    QCOMPARE(doc.texts("fhquantity2").value(0), QString());           // quantity 0 blank
    QCOMPARE(doc.texts("fhjine3"), QStringList({"6.00", ""}));        // an empty slot blank
    QCOMPARE(doc.texts("kh_name"), QStringList({"O'Brien 商行", "O'Brien 商行"}));
    // The second note carries the same invoice number.
    QCOMPARE(doc.texts("danhao1").value(1), xskdgl_new_w->Edit2->text());
}

void TestSalesEntry::numberFormatMessage()
{
    xskdgl_new_w->show();
    // XS followed by ten digits, one short of the eleven the message asks for; Return triggers the
    // check.
    xskdgl_new_w->Edit2->setText("XS2024030500");
    QTest::keyClick(xskdgl_new_w->Edit2, Qt::Key_Return);
    QCOMPARE(fx->messages.lastText(), QString("有效销售开单单号的组成:前缀-XS 后缀-11位数字(年+月+日+发货序号)。\n"
                                              "范例:XS20500216012 年月日必须为日期参数,发货序号取值范围001-999。"));
}

void TestSalesEntry::linesRefusedAtTheSave_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("message");  // "" = saved
    // The expected message is built from the list of names not in the catalogue.
    const QString handTyped = documents::notInCatalogueMessage({QStringLiteral("手写货")});
    QTest::newRow("invoice, hand-typed goods") << "xskdgl_new_w" << "手写货" << "" << handTyped;
    QTest::newRow("return, hand-typed goods") << "xsthgl_new_w" << "手写货" << "" << handTyped;
    QTest::newRow("order, hand-typed goods") << "xsddgl_new_w" << "手写货" << "" << handTyped;
    // A zero-width space and an ideographic space only: the name counts as empty.
    QTest::newRow("invoice, invisible-only name") << "xskdgl_new_w" << QString::fromUtf8("\u200B\u3000") << "A101001"
                                                  << documents::emptyNameMessage();
    // The explicit length 3 keeps the NUL inside the string instead of ending it there.
    QTest::newRow("return, NUL in the name") << "xsthgl_new_w" << QString::fromUtf16(u"扳\0手", 3) << "A101001"
                                             << documents::emptyNameMessage();
    // The order accepts the name; its stored length is checked against text::kNameMaxLength.
    QTest::newRow("order, 40,000 characters") << "xsddgl_new_w" << QString(40000, QChar(u'长')) << "B201001" << "";
}

// A line with a quantity is stored as typed or the save says why not: the lines stay on the
// screen, nothing is stored and the number stays free.
void TestSalesEntry::linesRefusedAtTheSave()
{
    QFETCH(QString, entry);
    QFETCH(QString, name);
    QFETCH(QString, code);
    QFETCH(QString, message);
    // Looks the screen up by object name, so one body serves invoice, return and order.
    auto* s = qobject_cast<DocumentEntryScreen*>(app::form(entry));
    s->show();
    s->appendBlankRecord();
    fillHeader(s);
    ui::DataGrid* g = s->DBGrid1;
    // The kind supplies each screen's own price and quantity columns and its tables.
    const documents::DocKind& kind = *s->kind().doc;
    // One catalogue line, then the data row's line.
    for (const auto& [goods, typed] : {std::pair{QStringLiteral("A101001"), QStringLiteral("扳手")}, std::pair{code, name}}) {
        // Appends only when the current row already holds a name, so the first line fills the
        // blank record row.
        if (g->rowCount() > 0 && !g->field("goods_name").isNull())
            g->appendLine();
        g->setFieldValue("goods_bianma", goods);
        g->setFieldValue("goods_name", typed);
        g->setFieldValue(kind.priceColumn, 5.0);
        g->setFieldValue(kind.quantityColumn, 3.0);
        g->post();
    }
    fx->messages.clear();
    // Messages are cleared first, so only those raised by this save are compared.
    const bool saved = s->save();
    s->hide();
    QCOMPARE(saved, message.isEmpty());
    QCOMPARE(fx->messages.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    qint64 rows = 0;
    for (const QString& table : kind.tableNames())
        rows += count("select count(*) from " + table);
    // A saved document has exactly two rows across all its tables; a refused one has none.
    QCOMPARE(rows, message.isEmpty() ? 2 : 0);
    QCOMPARE(count("select count(*) from danhaoku"), message.isEmpty() ? 1 : 0);
    if (message.isEmpty())
        QCOMPARE(count("select max(length(goods_name)) from " + kind.tableName()), text::kNameMaxLength);
    else
        QCOMPARE(count("select count(*) from " + s->workTable() + " where " + kind.quantityColumn + "=3"), 2);
    // cleanup resets only the invoice and return screens, so the order screen is reset here.
    s->setMode(DocumentEntryScreen::Mode::New);
}

// An invoice of two goods alternating, opened and saved unchanged, keeps its lines in the order
// they were entered.
void TestSalesEntry::unchangedInvoiceKeepsLineOrder()
{
    // A second goods whose code sorts before A101001, so code order differs from entry order.
    db::exec("insert into goodsku (goods_bianma, goods_name, type_typeN) values ('A101000', '螺母', '商品')");
    // Distinct quantities, including 0.333, identify each line's place.
    const QList<double> entered = {1.5, 2.25, 3, 0.333, 7, 1};
    QVector<Line> lines;
    for (int i = 0; i < entered.size(); ++i)
        lines << (i % 2 == 0 ? Line{"A101001", "扳手", 2, entered[i]} : Line{"A101000", "螺母", 2, entered[i]});
    xskdgl_new_w->show();
    fillHeader(xskdgl_new_w);
    fillLines(xskdgl_new_w, lines);
    const QString number = xskdgl_new_w->Edit2->text();
    QVERIFY(xskdgl_new_w->save());
    auto stored = [&] {
        QList<double> out;
        // Rowid order is insertion order, so this reads the lines in the order they were written.
        const db::ResultSet r = db::select("select fhquantity from fahuoku_ycl where danhao=? order by rowid", {number});
        for (const auto& row : r.rows())
            out << row.value(0).toDouble();
        return out;
    };
    QCOMPARE(stored(), entered);
    xskdgl_new_w->Edit2->setText(number);
    xskdgl_new_w->showdanhaoRecord();
    // Loading a stored number switches the screen to Edit mode before the unchanged save.
    QCOMPARE(xskdgl_new_w->mode(), DocumentEntryScreen::Mode::Edit);
    QVERIFY(xskdgl_new_w->save());
    // The order still matches entry order, although the load lists rows by goods code.
    QCOMPARE(stored(), entered);
}

void TestSalesEntry::numberTakenWhileEditingIsSaid_data()
{
    QTest::addColumn<QString>("entry");
    QTest::newRow("invoice") << "xskdgl_new_w";
    QTest::newRow("sales return") << "xsthgl_new_w";
}

// 首单 on a day without documents opens its first number, empty, in edit mode; when another
// operator stores a document under that number meanwhile, the save takes the next one and says so.
void TestSalesEntry::numberTakenWhileEditingIsSaid()
{
    QFETCH(QString, entry);
    auto* e = qobject_cast<DocumentEntryScreen*>(app::form(entry));
    const documents::DocKind& kind = *e->kind().doc;
    e->show();
    // The screen's date decides the composed numbers below.
    const QDate day = e->DateTimePicker1->date();
    e->danhaodingwei(0);
    QCOMPARE(e->mode(), DocumentEntryScreen::Mode::Edit);
    // Sequence 1 of the screen's prefix on that day, the number the test then takes away.
    QCOMPARE(e->Edit2->text(), danhao::compose(kind.prefix, day, 1));

    documents::Document other;
    other.date = day;
    other.header = {{"kh_bianma", 1010002}, {"kh_name", "华光五金"}, {"ck_bianma", "01"}, {"ck_name", "一号库"}};
    other.lines = {{{"goods_bianma", "A101001"}, {"goods_name", "扳手"}, {"fhjia", 1.0}, {"fhquantity", 9.0}}};
    // Another document stored directly under that same number, as a second operator would.
    QCOMPARE(documents::save(kind, other), danhao::compose(kind.prefix, day, 1));

    fillHeader(e);
    fillLines(e, {{"A101001", "扳手", 10, 2}});
    fx->messages.clear();
    QVERIFY(e->save());
    // The save moves to sequence 2 and reports the new number in one message.
    const QString stored = danhao::compose(kind.prefix, day, 2);
    QCOMPARE(fx->messages.texts(), QStringList{danhao::replacedMessage(stored)});
    // abs() because a return stores its quantity negative.
    QCOMPARE(count("select count(*) from fahuoku_ycl where danhao=? and abs(fhquantity)=2 and kh_bianma=1010001", {stored}), 1);
    // The other document keeps sequence 1 with its quantity 9.
    QCOMPARE(count("select count(*) from fahuoku_ycl where danhao=? and abs(fhquantity)=9", {danhao::compose(kind.prefix, day, 1)}), 1);
}

// The goods received before its warehouse was renamed: the invoice on the warehouse's new name
// opens the picker on its batches and saves.
void TestSalesEntry::pickerOffersTheBatchesOfARenamedWarehouse()
{
    settings::mutableCurrent() = saved;  // first-in-first-out by batch, the picker fills the batch
    documents::Document receipt;
    receipt.date = QDate::currentDate();
    receipt.header = {{"gys_bianma", 2010001}, {"gys_name", "远方供货"}, {"ck_bianma", "01"}, {"ck_name", "一号库"}};
    receipt.lines = {{{"goods_bianma", "A101001"}, {"goods_name", "扳手"}, {"shjinjia", 3}, {"shquantity", 20}, {"picihao", "P1"}}};
    QVERIFY(!documents::save(documents::receipt(), receipt).isEmpty());
    // Renamed after the receipt, so the receipt row keeps the old name while the code stays '01'.
    db::exec("update cangkunameku set ck_name='总库' where ck_bianma='01'");

    // The stock side's real picker, so its dialog opens and is intercepted below.
    documents::batchPicker = stockPicker;
    xskdgl_new_w->show();
    fillHeader(xskdgl_new_w);
    xskdgl_new_w->control<QComboBox>("ComboBox2")->setCurrentText("总库");
    // Quantity 0 and no batch, so the pick must supply both.
    fillLines(xskdgl_new_w, {{"A101001", "扳手", 7, 0, ""}});
    QStringList offered;
    fx->modal.expect("xjxc_ycl_w", [&](QDialog&) {
        // Records each offered row as column 4 = column 3 of the dialog's grid, then makes the
        // choice and accepts.
        for (int r = 0; r < xjxc_ycl_w->DBGrid1->rowCount(); ++r)
            offered << xjxc_ycl_w->DBGrid1->value(r, 4).toString() + '=' + xjxc_ycl_w->DBGrid1->value(r, 3).toString();
        xjxc_ycl_w->RadioButton2->setChecked(true);
        xjxc_ycl_w->Button1Click();
        return int(QDialog::Accepted);
    });
    xskdgl_new_w->DBGrid1->setCurrentRow(0);
    xskdgl_new_w->DBGrid1->setCurrentField("picihao");
    xskdgl_new_w->DBGrid1->pressEnter();
    // Exactly the one received batch, with its 20 units, is offered under the new name.
    QCOMPARE(offered, QStringList{"P1=20"});
    QCOMPARE(xskdgl_new_w->DBGrid1->field("picihao").trimmed(), QString("P1"));
    QCOMPARE(xskdgl_new_w->DBGrid1->field("fhquantity").asFloat(), 20.0);
    QVERIFY(xskdgl_new_w->save());
    QCOMPARE(fx->messages.texts(), QStringList());
    // The stored line carries the warehouse code '01' with the picked batch and quantity.
    QCOMPARE(count("select count(*) from fahuoku_ycl where picihao='P1' and fhquantity=20 and ck_bianma='01'"), 1);
}

// "校验退货有效性" finds a sale by the goods code and the batch, in either issue table: another
// goods of the same name, model and spec is no sale of it, a renamed goods still is.
void TestSalesEntry::returnCheckGoesByCodeAndBatch()
{
    // A goods with another code but the same name, model and spec as A101001.
    db::exec("insert into goodsku (goods_bianma, goods_name, goods_xinghao, goods_guige, type_typeN) "
             "values ('A101002', '扳手', 'M8', '长', '商品')");
    db::exec("insert into fahuoku_ycl (danhao, fhdate, goods_bianma, goods_name, goods_xinghao, goods_guige, picihao, fhquantity) "
             "values ('XS20240301001', '2024-03-01', 'A101001', '扳手', 'M8', '长', 'P1', 2)");
    db::exec("insert into fahuoku_ccp (danhao, fhdate, goods_bianma, goods_name, goods_xinghao, goods_guige, picihao, fhquantity) "
             "values ('XS20240302001', '2024-03-02', 'B201001', '机箱', '', '', 'P7', 1)");
    xsthgl_new_w->show();
    fillHeader(xsthgl_new_w);
    fillLines(xsthgl_new_w, {{"A101002", "扳手", 10, 1, "P1"}});
    // No sale of A101002 exists, so the return is invalid even though a sale of an
    // identical-looking goods does.
    QVERIFY(!xsthgl_new_w->checkReturns());
    QCOMPARE(fx->messages.texts(), QStringList{"退货记录无效,请核实。"});

    // The renamed goods still matches its sale by code and batch.
    db::exec("update goodsku set goods_name='扳手新' where goods_bianma='A101001'");
    xsthgl_new_w->appendBlankRecord();
    fillHeader(xsthgl_new_w);
    // One line matches a sale in fahuoku_ycl, the other a sale in fahuoku_ccp.
    fillLines(xsthgl_new_w, {{"A101001", "扳手新", 10, 1, "P1"}, {"B201001", "机箱", 50, 1, "P7"}});
    fx->messages.clear();
    QVERIFY(xsthgl_new_w->checkReturns());
    QCOMPARE(fx->messages.texts(), QStringList());
}

// A product received on a receipt and sold: the sale lands in fahuoku_ycl, where the stock
// reads it, and the picker is asked for the goods received (the material side).
void TestSalesEntry::productReceivedHereIsSoldWhereTheStockReadsIt()
{
    // Restores the settings with first-in-first-out as saved, so Enter on the batch asks the
    // picker.
    settings::mutableCurrent() = saved;
    const QDate today = QDate::currentDate();
    documents::Document receipt;
    receipt.date = today;
    receipt.header = {{"gys_bianma", 2010001}, {"gys_name", "远方供货"}, {"ck_bianma", "01"}, {"ck_name", "一号库"}};
    receipt.lines = {{{"goods_bianma", "B201001"}, {"goods_name", "机箱"}, {"shjinjia", 30}, {"shquantity", 5}, {"picihao", "P1"}}};
    QVERIFY(!documents::save(documents::receipt(), receipt).isEmpty());

    // Static, because a lambda without captures is needed to convert to the BatchPicker function
    // pointer; it keeps the last request for the checks.
    static documents::BatchRequest asked;
    documents::batchPicker = [](const documents::BatchRequest& r) -> std::optional<documents::BatchChoice> {
        asked = r;
        // Gives batch P1, quantity 3, amount 3 × price.
        return documents::BatchChoice{"P1", {}, 3, 3 * r.price};
    };
    xskdgl_new_w->show();
    fillHeader(xskdgl_new_w);
    fillLines(xskdgl_new_w, {{"B201001", "机箱", 50, 0, ""}});
    xskdgl_new_w->DBGrid1->setCurrentRow(0);
    xskdgl_new_w->DBGrid1->setCurrentField("picihao");
    xskdgl_new_w->DBGrid1->pressEnter();
    // The request is marked as material and carries the warehouse code, not only its name.
    QVERIFY(asked.material);
    QCOMPARE(asked.warehouseCode, QString("01"));
    QVERIFY(xskdgl_new_w->save());
    // The product line is stored in fahuoku_ycl, and fahuoku_ccp stays empty.
    QCOMPARE(count("select count(*) from fahuoku_ycl where goods_bianma='B201001' and fhquantity=3"), 1);
    QCOMPARE(count("select count(*) from fahuoku_ccp"), 0);
    stock::run(today, today, QStringLiteral("按品名"));
    // Received 5, sold 3, so the closing quantity is 2.
    QCOMPARE(db::scalar("select shquantity_qm from kucunhuizongku_ycl where goods_bianma='B201001'").toDouble(), 2.0);
}

// An invoice opened and saved unchanged keeps every line in its table, whatever the goods'
// kind became meanwhile: a goods line stays in fahuoku_ycl, a line stored earlier in
// fahuoku_ccp stays there.
void TestSalesEntry::unchangedInvoiceKeepsItsTables()
{
    xskdgl_new_w->show();
    fillHeader(xskdgl_new_w);
    fillLines(xskdgl_new_w, {{"A101001", "扳手", 10, 4}});
    const QString number = xskdgl_new_w->Edit2->text();
    QVERIFY(xskdgl_new_w->save());
    // A line of A101001 written directly into fahuoku_ccp under another number.
    db::exec("insert into fahuoku_ccp (danhao, fhdate, kh_bianma, kh_name, ck_bianma, ck_name, goods_bianma, goods_name, "
             "goods_xinghao, goods_guige, picihao, fhquantity, fhjia, fhjine, caozuoyuan, yewuyuan) "
             "values ('XS20240301001', '2024-03-01', 1010001, 'O''Brien 商行', '01', '一号库', 'A101001', '扳手', 'M8', '长', "
             "'P1', 2, 10, 20, '系统管理员', '李四')");
    // The goods now has the kind that new lines send to fahuoku_ccp.
    db::exec("update goodsku set type_typeN='产成品' where goods_bianma='A101001'");
    // The first pass re-saves the invoice stored in fahuoku_ycl, the second the row placed in
    // fahuoku_ccp.
    for (const QString& stored : {number, QString("XS20240301001")}) {
        const QString table = stored == number ? "fahuoku_ycl" : "fahuoku_ccp";
        // Goods, quantity and amount as stored, captured before the unchanged save.
        const QString before = db::scalar("select group_concat(goods_bianma||'|'||fhquantity||'|'||fhjine) from " + table +
                                          " where danhao=?", {stored}).toString();
        xskdgl_new_w->Edit2->setText(stored);
        xskdgl_new_w->showdanhaoRecord();
        QVERIFY(xskdgl_new_w->save());
        QCOMPARE(db::scalar("select group_concat(goods_bianma||'|'||fhquantity||'|'||fhjine) from " + table + " where danhao=?",
                            {stored}).toString(), before);
        // Exactly one row across both tables: the line was neither moved nor duplicated.
        QCOMPARE(count("select count(*) from fahuoku_ycl where danhao=?", {stored}) +
                     count("select count(*) from fahuoku_ccp where danhao=?", {stored}), 1);
    }
    QCOMPARE(fx->messages.texts(), QStringList());
}

void TestSalesEntry::returnCheckTakesTheBatchInAnySpelling_data()
{
    QTest::addColumn<QVariant>("sold");     // the batch of the sale
    QTest::addColumn<QString>("returned");  // the batch typed on the return
    QTest::addColumn<bool>("valid");
    QTest::newRow("letter case") << QVariant("P7") << "p7" << true;
    QTest::newRow("blanks and case") << QVariant(" p7 ") << "P7" << true;
    // A sale with a NULL batch matches a return typed with an empty batch.
    QTest::newRow("no batch") << QVariant() << "" << true;
    QTest::newRow("another batch") << QVariant("P7") << "P8" << false;
}

// "校验退货有效性" takes a batch however the sale and the return spell it.
void TestSalesEntry::returnCheckTakesTheBatchInAnySpelling()
{
    QFETCH(QVariant, sold);
    QFETCH(QString, returned);
    QFETCH(bool, valid);
    // The sale's batch is bound as a parameter, so the null QVariant of one data row stores NULL.
    db::exec("insert into fahuoku_ycl (danhao, fhdate, goods_bianma, goods_name, goods_xinghao, goods_guige, picihao, fhquantity) "
             "values ('XS20240301001', '2024-03-01', 'A101001', '扳手', 'M8', '长', ?, 2)",
             {sold});
    xsthgl_new_w->show();
    fillHeader(xsthgl_new_w);
    fillLines(xsthgl_new_w, {{"A101001", "扳手", 10, 1, returned}});
    QCOMPARE(xsthgl_new_w->checkReturns(), valid);
    QCOMPARE(fx->messages.texts(), valid ? QStringList() : QStringList{"退货记录无效,请核实。"});
}

void TestSalesEntry::headerSaysWhatIsWrong_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("picker");  // the goods picker asked, the price memory on (else the save)
    // The catalogue messages name the box's own kind: customer, party or warehouse.
    const QString noCustomer = QStringLiteral("客户名称不在客户目录中,\n请进入客户管理模块添加记录。");
    const QString noParty = QStringLiteral("往来单位名称不在往来单位目录中,\n请进入往来单位管理模块添加记录。");
    const QString noWarehouse = QStringLiteral("仓库名称不在仓库目录中,\n请进入仓库管理模块添加记录。");
    QTest::newRow("invoice, part of a customer's name") << "xskdgl_new_w" << "ComboBox1" << "O'Brien" << noCustomer << false;
    QTest::newRow("invoice, a name of none") << "xskdgl_new_w" << "ComboBox1" << "无此客户" << noCustomer << false;
    QTest::newRow("invoice, no customer") << "xskdgl_new_w" << "ComboBox1" << "" << "客户不能为空。" << false;
    QTest::newRow("invoice, part of a warehouse's name") << "xskdgl_new_w" << "ComboBox2" << "一号" << noWarehouse << false;
    // A single space counts as an empty warehouse.
    QTest::newRow("invoice, no warehouse") << "xskdgl_new_w" << "ComboBox2" << " " << "仓库名不能为空。" << false;
    QTest::newRow("invoice's goods picker, part of a customer's name") << "xskdgl_new_w" << "ComboBox1" << "O'Brien" << noCustomer << true;
    QTest::newRow("invoice's goods picker, a name of none") << "xskdgl_new_w" << "ComboBox1" << "无此客户" << noCustomer << true;
    // Any party takes goods back: the box's own kind is named.
    QTest::newRow("return, part of a party's name") << "xsthgl_new_w" << "ComboBox1" << "华光" << noParty << false;
    QTest::newRow("return, a warehouse of none") << "xsthgl_new_w" << "ComboBox2" << "东" << noWarehouse << false;
    QTest::newRow("return, no customer") << "xsthgl_new_w" << "ComboBox1" << "" << "客户不能为空。" << false;
    QTest::newRow("order, part of a customer's name") << "xsddgl_new_w" << "ComboBox1" << "商行" << noCustomer << false;
    QTest::newRow("order, a place of none") << "xsddgl_new_w" << "ComboBox2" << "东" << noWarehouse << false;
    QTest::newRow("order, no place") << "xsddgl_new_w" << "ComboBox2" << "" << "交货地点不能为空。" << false;
}

// A header box's refusal says what is wrong: the empty box's words only for an empty box; a
// name no entry bears (a part of one too) is told it is not in the catalogue, as the receipts
// say it. Nothing is stored and the text stays as typed.
void TestSalesEntry::headerSaysWhatIsWrong()
{
    QFETCH(QString, entry);
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(bool, picker);
    // With the price memory on, the goods button checks the customer before opening the picker.
    settings::mutableCurrent().rememberSalePrice = picker;
    auto* s = qobject_cast<DocumentEntryScreen*>(app::form(entry));
    s->show();
    s->appendBlankRecord();
    fillHeader(s);
    // Overrides one box after fillHeader has filled all three with valid names.
    s->control<QComboBox>(box)->setCurrentText(typed);
    ui::DataGrid* g = s->DBGrid1;
    const documents::DocKind& kind = *s->kind().doc;
    // Writes into the blank record row, so the grid holds one complete line.
    g->setFieldValue("goods_bianma", "A101001");
    g->setFieldValue("goods_name", "扳手");
    g->setFieldValue(kind.priceColumn, 5.0);
    g->setFieldValue(kind.quantityColumn, 3.0);
    g->post();
    fx->messages.clear();
    bool saved = false;
    // The button path stops at the header check, so nothing is saved and saved stays false.
    if (picker)
        QTest::mouseClick(s->control<QPushButton>(QStringLiteral("Button5")), Qt::LeftButton);  // the goods picker's ".."
    else
        saved = s->save();
    // The refused text stays in the box as typed, with no completion or clearing.
    QCOMPARE(s->control<QComboBox>(box)->currentText(), typed);
    s->hide();
    // Resets the mode here too, since the order screen is not covered by cleanup.
    s->setMode(DocumentEntryScreen::Mode::New);
    QVERIFY(!saved);
    QCOMPARE(fx->messages.texts(), QStringList{message});
    // No rows in any of the screen's tables and no registered number.
    qint64 rows = 0;
    for (const QString& table : kind.tableNames())
        rows += count("select count(*) from " + table);
    QCOMPARE(rows, 0);
    QCOMPARE(count("select count(*) from danhaoku"), 0);
}

JXC_TEST_CLASS(TestSalesEntry)
#include "tst_entry.moc"
