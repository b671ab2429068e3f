#include <QtTest>

#include "support/testmain.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>

#include "base/forms.h"
#include "base/globals.h"
#include "base/money.h"
#include "base/settings.h"
#include "cashbank/chengduigl.h"
#include "cashbank/chengduigl_lr.h"
#include "cashbank/jxccnRijigl.h"
#include "cashbank/jxccnRijigl_lr.h"
#include "cashbank/zhipiaolingyong.h"
#include "cashbank/zhipiaozhangbu.h"
#include "cashbank/zhipiaozhifu.h"
#include "core/systemset.h"
#include "db/database.h"
#include "documents/documententry.h"
#include "documents/documents.h"
#include "inventory/stock.h"
#include "ledger/fakelines.h"
#include "ledger/pingzhengsljeLR.h"
#include "masterdata/goodsGl.h"
#include "masterdata/goodszl.h"
#include "office/hetonggl.h"
#include "office/hetonggl_lr.h"
#include "office/hetonggl_sfkuan.h"
#include "office/hetonggl_sfkuan_lr.h"
#include "purchasing/cgfkgl.h"
#include "purchasing/cgfkgl_fklr.h"
#include "sales/xsskgl.h"
#include "sales/xsskgl_sklr.h"
#include "support/fixture.h"
#include "ui/datagrid.h"

using namespace testing;
using documents::DocumentEntryScreen;

namespace {

QString today() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }

void masters()
{
    db::exec("insert into gongyingshangku (gys_bianma, gys_name) values (2010001, '甲供')");
    db::exec("insert into kehuku (kh_bianma, kh_name) values (1010001, '甲供')");
    db::exec("insert into cangkunameku (ck_bianma, ck_name) values ('01', '一号库'), ('02', '二号库')");
    db::exec("insert into goodstypeku (ID_T, ID_S, name, type) values ('101001', 101, '五金', '商品')");
    db::exec("insert into goodsku (goods_bianma, goods_name, goods_xinghao, goods_guige, jldanwei, chuchang_price, "
             "xiaoshou_l_price, xiaoshou_f_price, type_typeN, goods_type, goods_type_bm) "
             "values ('A1010001', '扳手', 'M8', '长', '把', 3, 5, 5, '商品', '五金', '101001')");
    db::exec("insert into jxczhanghuku (bianma, kaihuhang, zhanghao, fangxiang, jine, jiefang, daifang, jzdate) values "
             "(1001001, '现金', '现金', '借', 0, 0, 0, '2020-01-01'), (1002001, '工行', '6222', '借', 0, 0, 0, '2020-01-01')");
}

void setDecimals(int quantity, int price, int amount)
{
    Settings& s = settings::mutableCurrent();  // the next fixture sets them back
    s.quantityFormat = Settings::formatForDecimals(quantity);
    s.priceFormat = Settings::formatForDecimals(price);
    s.amountFormat = Settings::formatForDecimals(amount);
}

// Stock of the goods to issue, transfer or return: a receipt of batch P1 in 一号库.
void stockToIssue()
{
    documents::Document d;
    d.date = QDate::currentDate();
    d.header = {{"gys_name", "甲供"}, {"gys_bianma", 2010001}, {"ck_name", "一号库"}, {"ck_bianma", "01"},
                {"caigouyuan", "张三"}, {"caozuoyuan", current_xingming}, {"shdate", today()}};
    d.lines = {{{"goods_bianma", "A1010001"}, {"goods_name", "扳手"}, {"jldanwei", "把"}, {"picihao", "P1"},
                {"shquantity", 1000}, {"shjinjia", 10}}};
    QVERIFY(!documents::save(documents::receipt(), d).isEmpty());
}

// A new document on the entry screen, its header filled as the user picks it.
DocumentEntryScreen* newDocument(const QString& entry)
{
    auto* e = qobject_cast<DocumentEntryScreen*>(app::form(entry));
    e->show();
    e->appendBlankRecord();
    const bool transfer = entry == QLatin1String("kcdbgl_new_w");
    e->control<QComboBox>("ComboBox1")->setCurrentText(transfer ? "一号库" : "甲供");
    if (entry == QLatin1String("xsthgl_new_w"))
        e->takeSupplier(1010001);
    e->control<QComboBox>("ComboBox2")->setCurrentText(transfer ? "二号库" : "一号库");
    e->control<QComboBox>("ComboBox4")->setCurrentText("张三");
    return e;
}

// Whether a dialog's figures are typed again, each over itself, before its save button.
bool retyping = false;

// Types each figure with decimals a dialog shows again over itself, key by key, as a user who
// types the figure he sees.
void retypeFigures(QWidget* dialog)
{
    if (!retyping)
        return;
    for (QLineEdit* box : dialog->findChildren<QLineEdit*>())
        if (const QString shown = box->text(); box->isEnabled() && shown.contains(u'.') && money::readNumber(shown)) {
            box->selectAll();
            QTest::keyClicks(box, shown);
            QCOMPARE(box->text(), shown);
        }
}

// A new document of the kind on its entry screen; a kind that issues goods finds them in stock.
DocumentEntryScreen* stockedDocument(const QString& entry)
{
    if (entry != QLatin1String("cgshgl_new_w"))
        stockToIssue();
    return newDocument(entry);
}

const struct {
    const char *tag, *entry;
} kEntryKinds[] = {{"采购订单", "cgddgl_new_w"}, {"采购收货", "cgshgl_new_w"}, {"采购退货", "cgthgl_new_w"},
                   {"库存调拨", "kcdbgl_new_w"}, {"销售订单", "xsddgl_new_w"}, {"销售开单", "xskdgl_new_w"},
                   {"销售退货", "xsthgl_new_w"}};

// The current line of the grid takes 扳手 (of batch P1 where the kind has batches), as a pick gives it.
void pickGoods(ui::DataGrid* g)
{
    g->setFieldValue("goods_bianma", "A1010001");
    g->setFieldValue("goods_name", "扳手");
    g->setFieldValue("jldanwei", "把");
    if (g->fieldIndex("picihao") >= 0)
        g->setFieldValue("picihao", "P1");
}

// Types a text into a cell of the current line and presses Enter in it, as the user does.
void typeCell(ui::DataGrid* g, const QString& column, const QString& typed)
{
    g->setCurrentField(column);
    QLineEdit* cell = g->cellEditor();
    QVERIFY(cell);
    cell->setText(typed);
    QTest::keyClick(cell, Qt::Key_Return);
}

// Types a line of 扳手 into the current line of the grid: its price, then its quantity, each
// into its cell with Enter, as the user types them; the line is written.
void typeLine(DocumentEntryScreen* e, const QString& quantity, const QString& price)
{
    const documents::DocKind& kind = *e->kind().doc;
    ui::DataGrid* g = e->DBGrid1;
    pickGoods(g);
    // A receipt's batch keeps one price: each line received at its own price into its own batch.
    if (kind.receivesBatches)
        g->setFieldValue("picihao", QStringLiteral("R%1").arg(g->currentRow() + 1));
    typeCell(g, kind.priceColumn, price);
    typeCell(g, kind.quantityColumn, quantity);
    g->post();
}

// The stored lines of the kind, quantity|price|amount, in their order.
QStringList storedLines(const documents::DocKind& kind)
{
    return statementRows(QStringLiteral("select printf('%.4f|%.4f|%.4f', abs(%1), %2, abs(%3)) from %4 where danhao like ? "
                                        "order by rowid")
                             .arg(kind.quantityColumn, kind.priceColumn, kind.amountColumn, kind.tableName()),
                         {kind.prefix + QLatin1Char('%')});
}

// Fills the loaded dialog in the modal driver's place and presses its save button.
ModalDriver::Action pressing(const char* button)
{
    return [button](QDialog& d) {
        retypeFigures(&d);
        auto* b = d.findChild<QPushButton*>(QString::fromLatin1(button));
        if (b)
            b->click();
        return 0;
    };
}

}  // namespace

// One rule holds every figure to its setting where it is typed (a document's grid cell, a number
// box), the amount priced on the figures shown; a figure loaded and left unchanged is stored as
// it was, whatever the decimals set now.
class TestHeldFigures : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        fx = std::make_unique<Fixture>();
        masters();
    }
    void cleanup() { fx.reset(); }

    void typedInEveryEntryGrid_data();
    void typedInEveryEntryGrid();
    void unchangedLinesKeepTheirAmounts_data();
    void unchangedLinesKeepTheirAmounts();
    void escapeInACellCancelsItsFigure();
    void quantityHeldToNothing_data();
    void quantityHeldToNothing();
    void loadedLeftUnchangedInEveryDialog_data();
    void loadedLeftUnchangedInEveryDialog();
    void typedInTheVoucherQuantityDialog_data();
    void typedInTheVoucherQuantityDialog();
    void decimalsStayWhileLinesAreTyped_data();
    void decimalsStayWhileLinesAreTyped();

private:
    std::unique_ptr<Fixture> fx;
};

void TestHeldFigures::typedInEveryEntryGrid_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("card");      // the goods card's price the saved line gives, "" for none
    QTest::addColumn<int>("quantityDecimals");
    QTest::addColumn<int>("priceDecimals");
    QTest::addColumn<bool>("typesPrice");   // the price typed, else the quantity
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("other");      // the line's other figure
    QTest::addColumn<QString>("shown");     // the typed cell afterwards
    QTest::addColumn<QString>("stored");    // quantity|price|amount
    const struct {
        const char *tag, *entry, *card;
    } kinds[] = {{"采购订单", "cgddgl_new_w", ""},         {"采购收货", "cgshgl_new_w", "chuchang_price"},
                 {"采购退货", "cgthgl_new_w", ""},         {"库存调拨", "kcdbgl_new_w", "chuchang_price"},
                 {"销售订单", "xsddgl_new_w", ""},         {"销售开单", "xskdgl_new_w", "xiaoshou_f_price"},
                 {"销售退货", "xsthgl_new_w", ""}};
    const struct {
        const char* tag;
        int quantity, price;
        bool typesPrice;
        const char* typed;
        double other;
        const char *shown, *stored;
        bool priceToCard;
    } cases[] = {{"quantity 2, 1.005 at 10", 2, 2, false, "1.005", 10, "1.01", "1.0100|10.0000|10.1000", false},
                 // Every digit typed counts: a double reads it as 1.005.
                 {"quantity 2, 1.0049999999999999999 at 10", 2, 2, false, "1.0049999999999999999", 10, "1.00",
                  "1.0000|10.0000|10.0000", false},
                 {"quantity 0, 2.5 at 10", 0, 2, false, "2.5", 10, "3", "3.0000|10.0000|30.0000", false},
                 {"price 2, 0.125 for 100", 2, 2, true, "0.125", 100, "0.13", "100.0000|0.1300|13.0000", true},
                 {"price 3, 2.6754 for 100", 2, 3, true, "2.6754", 100, "2.675", "100.0000|2.6750|267.5000", true}};
    for (const auto& k : kinds)
        for (const auto& c : cases)
            QTest::addRow("%s, %s", k.tag, c.tag)
                << k.entry << (c.priceToCard ? QString::fromLatin1(k.card) : QString()) << c.quantity << c.price
                << c.typesPrice << c.typed << c.other << c.shown << c.stored;
}

// A figure typed into a document's grid is held to its column's setting as the cell takes it: the
// cell shows the figure stored, the amount is priced on it, the goods card takes the price shown,
// and 库存盘点 values a receipt's stock at the line's amount.
void TestHeldFigures::typedInEveryEntryGrid()
{
    QFETCH(QString, entry);
    QFETCH(QString, card);
    QFETCH(int, quantityDecimals);
    QFETCH(int, priceDecimals);
    QFETCH(bool, typesPrice);
    QFETCH(QString, typed);
    QFETCH(double, other);
    QFETCH(QString, shown);
    QFETCH(QString, stored);
    setDecimals(quantityDecimals, priceDecimals, 2);
    const bool receipt = entry == QLatin1String("cgshgl_new_w");
    DocumentEntryScreen* e = stockedDocument(entry);
    const auto hide = qScopeGuard([e] { e->hide(); });
    const documents::DocKind& kind = *e->kind().doc;
    ui::DataGrid* g = e->DBGrid1;
    const QString typedColumn = typesPrice ? kind.priceColumn : kind.quantityColumn;
    pickGoods(g);
    g->setFieldValue(typesPrice ? kind.quantityColumn : kind.priceColumn, other);
    typeCell(g, typedColumn, typed);
    g->post();
    QCOMPARE(g->cellText(0, g->fieldIndex(typedColumn)), shown);
    fx->messages.clear();
    QVERIFY(e->save());
    QCOMPARE(fx->messages.texts(), QStringList());
    QCOMPARE(storedLines(kind), QStringList{stored});
    if (!card.isEmpty())
        QCOMPARE(db::scalar("select printf('%.4f', " + card + ") from goodsku where goods_bianma='A1010001'").toString(),
                 stored.section(u'|', 1, 1));
    if (receipt) {
        // 库存盘点 values the stock at what the line cost.
        stock::run(QDate::currentDate(), QDate::currentDate(), QStringLiteral("按品名"));
        QCOMPARE(statementRows("select printf('%.4f|%.4f', shquantity_qm, shjine) from " + stock::summaryTable()),
                 QStringList{stored.section(u'|', 0, 0) + u'|' + stored.section(u'|', 2, 2)});
    }
}

namespace {

// A dialog of a stored row: its row as an earlier build stored it (amounts at 4 decimals), the
// way in from its list, and what the figure reads afterwards.
struct Dialog {
    std::function<void()> seed;
    std::function<void(Fixture&)> edit;  // opens the row in its dialog and saves it unchanged
    QString figures;                     // a statement of the stored figures
};

Dialog dialogOf(const QString& name)
{
    const QString day = today();
    if (name == "采购付款")
        return {[=] {
                    db::exec("insert into fukuanmingxiku (fkzhaiyao, gys_name, fkdate, fkjine, fkzhu, fkzhao, fklx, fkfs, "
                             "gys_bianma, zh_bianma) values ('首付', '甲供', ?, 100.1234, '工行', '6222', '应付帐款', '电汇', "
                             "2010001, 1002001)",
                             {day});
                },
                [](Fixture& fx) {
                    cgfkgl_w->setEntryMode(true);
                    cgfkgl_w->FormShow();
                    cgfkgl_w->DBGrid1->setCurrentRow(0);
                    fx.modal.expect("cgfkgl_fklr_w", pressing("Button1"));
                    cgfkgl_w->editClick();
                },
                "select fkjine from fukuanmingxiku"};
    if (name == "销售收款")
        return {[=] {
                    db::exec("insert into shoukuanmingxiku (skzhaiyao, kh_name, skdate, skjine, skzhu, skzhao, sklx, skfs, "
                             "kh_bianma, yewuyuan, zh_bianma) values ('货款', '甲供', ?, 250.5678, '工行', '6222', '', '电汇', "
                             "1010001, '', 1002001)",
                             {day});
                },
                [](Fixture& fx) {
                    xsskgl_w->setEntryMode(true);
                    xsskgl_w->FormShow();
                    xsskgl_w->DBGrid1->setCurrentRow(0);
                    fx.modal.expect("xsskgl_sklr_w", pressing("Button2"));
                    xsskgl_w->editClick();
                },
                "select skjine from shoukuanmingxiku"};
    if (name == "费用支出" || name == "其它收入") {
        const bool in = name == "其它收入";
        return {[=] {
                    db::exec(QStringLiteral("insert into jxcchunaliushuizhangku (fsdate, zhaiyao, kemudm, name, zhanghao, %1, "
                                            "state, dw_bianma, dw_name, jsfs, srfytype) values (?, '杂项', '1002001', '工行', "
                                            "'6222', 100.1234, ?, 0, '', '电汇', '杂项')")
                                 .arg(in ? "jiefang" : "daifang"),
                             {day, in ? "收款" : "付款"});
                },
                [=](Fixture&) {
                    jxccnRijigl_w->setMode(name);
                    jxccnRijigl_w->FormShow();
                    jxccnRijigl_w->DBGrid1->setCurrentRow(0);
                    jxccnRijigl_w->Button2Click();
                    retypeFigures(jxccnRijigl_lr_w);
                    jxccnRijigl_lr_w->Button1Click();
                },
                QStringLiteral("select %1 from jxcchunaliushuizhangku").arg(in ? "jiefang" : "daifang")};
    }
    if (name == "银行存取款")
        return {[=] {
                    db::exec("insert into jxcchunaliushuizhangku (fsdate, zhaiyao, kemudm, name, zhanghao, jiefang, daifang, "
                             "state, jsfs, onlybs, jbren) values "
                             "(?, '存现', '1002001', '工行', '6222', 100.1234, null, '存款', '现金', 'CK20250101000000001', '张三'), "
                             "(?, '存现', '1001001', '现金', '现金', null, 100.1234, '存款', '现金', 'CK20250101000000001', '张三')",
                             {day, day});
                },
                [](Fixture&) {
                    jxccnRijigl_w->setMode(QStringLiteral("银行存取款"));
                    jxccnRijigl_w->FormShow();
                    jxccnRijigl_w->DBGrid1->setCurrentRow(0);
                    jxccnRijigl_w->Button2Click();
                    retypeFigures(jxccnRijigl_lr_w);
                    jxccnRijigl_lr_w->Button1Click();
                },
                "select coalesce(jiefang, daifang) from jxcchunaliushuizhangku order by kemudm"};
    if (name == "承兑汇票")
        return {[=] {
                    db::exec("insert into chengduimingxizhangku (fsdate, state, dw_name, chengduibm, jiefang, dqdate, cpyinhang, "
                             "wherefrom, dw_bianma, zhaiyao) values (?, 'sd', '甲供', 'CD001', 100.1234, ?, '工行', '外', "
                             "2010001, '')",
                             {day, QDate::currentDate().addDays(90).toString("yyyy-MM-dd")});
                },
                [](Fixture& fx) {
                    chengduigl_w->FormShow();
                    chengduigl_w->DBGrid1->setCurrentRow(0);
                    fx.modal.expect("chengduigl_lr_w", pressing("Button1"));
                    chengduigl_w->Button3Click();
                },
                "select jiefang from chengduimingxizhangku"};
    if (name == "合同")
        return {[=] {
                    db::exec("insert into hetongku (htbianma, htname, yifang, httype, htjine, qddate, jhgq, qsdate, zzdate, dotype) "
                             "values ('HT001', '供货合同', '甲供', '采购', 5000.5678, ?, 30, ?, ?, '执行中')",
                             {day, day, day});
                },
                [](Fixture& fx) {
                    hetonggl_w->FormShow();
                    hetonggl_w->DBGrid1->setCurrentRow(0);
                    fx.modal.expect("hetonggl_lr_w", pressing("Button1"));
                    hetonggl_w->Button3Click();
                },
                "select htjine from hetongku"};
    if (name == "合同收付款")
        return {[=] {
                    db::exec("insert into hetongku (htbianma, htname, yifang, httype, htjine, qddate, jhgq) "
                             "values ('HT001', '供货合同', '甲供', '采购', 5000.5678, ?, 30)",
                             {day});
                    db::exec("insert into hetongsfkuanmxku (htbianma, htname, sfdate, jine, yifang, sftype, htze) "
                             "values ('HT001', '供货合同', ?, 100.1234, '甲供', '收款', 5000.5678)",
                             {day});
                },
                [](Fixture& fx) {
                    hetonggl_sfkuan_w->setWindowTitle(QStringLiteral("合同管理_收款"));
                    hetonggl_sfkuan_w->find();
                    hetonggl_sfkuan_w->currentGrid()->setCurrentRow(0);
                    fx.modal.expect("hetonggl_sfkuan_lr_w", pressing("Button3"));
                    hetonggl_sfkuan_w->Button3Click();
                },
                "select jine || '|' || htze from hetongsfkuanmxku"};
    if (name == "支票领用" || name == "支票支付") {
        const bool paid = name == "支票支付";
        return {[=] {
                    db::exec("insert into zhipiaozkmxku (zpstate, zphao, yhzhu, yhzhao, gmdate, lyren, lydate, syxiane, "
                             "ybxdate, bxren, bxdate, bxjine) values (?, 'ZP001', '工行', '6222', ?, '张三', ?, 200.5678, ?, "
                             "?, ?, ?)",
                             {paid ? QStringLiteral("支付(手工)") : QStringLiteral("已领用"), day, day, day,
                              paid ? QVariant("张三") : QVariant(), paid ? QVariant(day) : QVariant(),
                              paid ? QVariant(100.1234) : QVariant()});
                },
                [=](Fixture& fx) {
                    zhipiaozhangbu_w->FormShow();
                    zhipiaozhangbu_w->DBGrid1->setCurrentRow(0);
                    fx.modal.expect(paid ? "zhipiaozhifu_w" : "zhipiaolingyong_w", pressing("Button3"));
                    zhipiaozhangbu_w->N2Click();
                },
                paid ? "select bxjine from zhipiaozkmxku" : "select syxiane from zhipiaozkmxku"};
    }
    // 商品目录: the card's prices.
    return {[] { db::exec("update goodsku set chuchang_price=0.1234, xiaoshou_l_price=1.5678, plan_price=2.0001"); },
            [](Fixture& fx) {
                goodsGl_w->FormShow();
                goodsGl_w->find();
                goodsGl_w->DBGrid1->setCurrentRow(0);
                fx.modal.expect("goodszl_w", pressing("Button1"));
                goodsGl_w->Button3Click();
            },
            "select chuchang_price || '|' || xiaoshou_l_price || '|' || plan_price from goodsku"};
}

}  // namespace

void TestHeldFigures::unchangedLinesKeepTheirAmounts_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("amountDecimals");  // set when the document is loaded again
    QTest::addColumn<QString>("footer");      // the amounts' total the screen shows before the save
    QTest::addColumn<QStringList>("stored");  // quantity|price|amount of each line afterwards
    for (const auto& k : kEntryKinds) {
        QTest::addRow("%s, amounts raised to 4 decimals", k.tag)
            << k.entry << 4 << "1.8877"
            << QStringList{"3.0000|0.3330|1.0000", "2.0200|0.1300|0.2626", "1.0000|0.1256|0.1256", "3.0000|0.1665|0.4995"};
        QTest::addRow("%s, amounts at 2 decimals", k.tag)
            << k.entry << 2 << "1.89"
            << QStringList{"3.0000|0.3330|1.0000", "2.0200|0.1300|0.2600", "1.0000|0.1256|0.1256", "3.0000|0.1665|0.5000"};
    }
}

// A line keeps the amount it was priced at where its figures were typed: saved, loaded again and
// saved with a line appended, each line left as it was keeps its amount whatever the amount
// decimals set since (3 × 0.333 stored 1.00 stays 1.00, never 0.999; a line stored at 4 decimals
// keeps them), walked through cell by cell or not; a line whose quantity is typed, and the line
// appended, are priced at the decimals of now. The screen's total is the total of what is stored.
void TestHeldFigures::unchangedLinesKeepTheirAmounts()
{
    QFETCH(QString, entry);
    QFETCH(int, amountDecimals);
    QFETCH(QString, footer);
    QFETCH(QStringList, stored);
    setDecimals(2, 3, 2);
    DocumentEntryScreen* e = stockedDocument(entry);
    const auto hide = qScopeGuard([e] { e->hide(); });
    const documents::DocKind& kind = *e->kind().doc;
    ui::DataGrid* g = e->DBGrid1;
    typeLine(e, "3", "0.333");
    g->appendLine();
    typeLine(e, "1.01", "0.13");
    g->appendLine();
    setDecimals(2, 4, 4);  // an earlier setting's line
    e->showDbgridTitleCaption();
    typeLine(e, "1", "0.1256");
    fx->messages.clear();
    QVERIFY(e->save());
    QCOMPARE(fx->messages.texts(), QStringList());
    QCOMPARE(storedLines(kind), (QStringList{"3.0000|0.3330|1.0000", "1.0100|0.1300|0.1300", "1.0000|0.1256|0.1256"}));
    const QString number = db::scalar(QStringLiteral("select danhao from %1 where danhao like ?").arg(kind.tableName()),
                                      {kind.prefix + QLatin1Char('%')})
                               .toString();

    setDecimals(2, 4, amountDecimals);
    QVERIFY(e->loadNumber(number));
    QCOMPARE(g->rowCount(), 3);
    // Enter through every cell of every line, into the line Enter appends past the last.
    g->setCurrentRow(0);
    for (int presses = 0; g->currentRow() < 3 && presses < 100; ++presses)
        g->pressEnter();
    QCOMPARE(g->currentRow(), 3);
    typeLine(e, "3", "0.1665");
    // The first line's figures typed again as their editors show them: the same figures, no edit.
    g->setCurrentRow(0);
    typeCell(g, kind.priceColumn, "0.333");
    typeCell(g, kind.quantityColumn, "3");
    QVERIFY(!g->isEditing());
    // The second line's quantity typed: of the stored lines, that one alone is priced again.
    g->setCurrentRow(1);
    typeCell(g, kind.quantityColumn, "2.02");
    QVERIFY(g->post());
    QCOMPARE(g->footerText(kind.amountColumn), footer);
    fx->messages.clear();
    QVERIFY(e->save());
    QCOMPARE(fx->messages.texts(), QStringList());
    QCOMPARE(storedLines(kind), stored);
}

// Escape in a cell's editor cancels what was typed into that cell alone: the cell shows its figure
// again, nothing is asked, the screen stays, and a later save stores the figure it shows.
void TestHeldFigures::escapeInACellCancelsItsFigure()
{
    setDecimals(2, 2, 2);
    DocumentEntryScreen* e = newDocument("cgshgl_new_w");
    const auto hide = qScopeGuard([e] { e->hide(); });
    const documents::DocKind& kind = *e->kind().doc;
    ui::DataGrid* g = e->DBGrid1;
    typeLine(e, "3", "10");
    g->setCurrentRow(0);
    g->setCurrentField(kind.quantityColumn);
    QLineEdit* cell = g->cellEditor();
    QVERIFY(cell);
    cell->setText("1.005");
    fx->messages.clear();
    QTest::keyClick(cell, Qt::Key_Escape);
    QCOMPARE(fx->messages.texts(), QStringList());
    QVERIFY(e->isVisible());
    QVERIFY(!g->cellEditor());
    QCOMPARE(g->cellText(0, g->fieldIndex(kind.quantityColumn)), QStringLiteral("3.00"));
    QVERIFY(e->save());
    QCOMPARE(fx->messages.texts(), QStringList());
    QCOMPARE(storedLines(kind), QStringList{"3.0000|10.0000|30.0000"});
}

void TestHeldFigures::quantityHeldToNothing_data()
{
    QTest::addColumn<QString>("entry");
    for (const auto& k : kEntryKinds)
        QTest::newRow(k.tag) << k.entry;
}

// A quantity the setting holds to nothing is none, whichever side of zero it was typed on
// ("-0.004" as "0.004" at 2 decimals): the line shows as the other does, nothing is refused, and
// both are stored with no quantity and no amount, never with a negative zero.
void TestHeldFigures::quantityHeldToNothing()
{
    QFETCH(QString, entry);
    setDecimals(2, 2, 2);
    DocumentEntryScreen* e = stockedDocument(entry);
    const auto hide = qScopeGuard([e] { e->hide(); });
    const documents::DocKind& kind = *e->kind().doc;
    ui::DataGrid* g = e->DBGrid1;
    const QStringList typed = {"-0.004", "0.004"};
    QStringList shown;
    for (const QString& quantity : typed) {
        if (quantity != typed.first())
            g->appendLine();
        typeLine(e, quantity, "10");
        shown << g->cellText(g->currentRow(), g->fieldIndex(kind.quantityColumn)) + u'|'
                     + g->cellText(g->currentRow(), g->fieldIndex(kind.amountColumn));
    }
    QCOMPARE(shown.first(), shown.last());
    fx->messages.clear();
    QVERIFY(e->save());
    QCOMPARE(fx->messages.texts(), QStringList());
    QCOMPARE(statementRows(QStringLiteral("select quote(%1)||'|'||quote(%2) from %3 where danhao like ? order by rowid")
                               .arg(kind.quantityColumn, kind.amountColumn, kind.tableName()),
                           {kind.prefix + QLatin1Char('%')}),
             (QStringList{"0.0|0.0", "0.0|0.0"}));
}

void TestHeldFigures::loadedLeftUnchangedInEveryDialog_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QStringList>("figures");  // as stored before and after
    QTest::addColumn<QStringList>("said");     // by the save
    QTest::addColumn<bool>("retyped");         // each figure typed again as the box shows it
    const QStringList one = {"100.1234"}, changed = {"记录已修改。"};
    const struct {
        const char* dialog;
        QStringList figures, said;
    } dialogs[] = {{"采购付款", one, changed},
                   {"销售收款", {"250.5678"}, changed},
                   {"费用支出", one, changed},
                   {"其它收入", one, changed},
                   {"银行存取款", {"100.1234", "100.1234"}, changed},
                   {"承兑汇票", one, changed},
                   {"合同", {"5000.5678"}, changed},
                   {"合同收付款", {"100.1234|5000.5678"}, {"记录已修改"}},
                   {"支票领用", {"200.5678"}, {}},
                   {"支票支付", one, {}},
                   {"商品目录", {"0.1234|1.5678|2.0001"}, changed}};
    for (const auto& d : dialogs) {
        QTest::newRow(d.dialog) << d.dialog << d.figures << d.said << false;
        QTest::addRow("%s, retyped as shown", d.dialog) << d.dialog << d.figures << d.said << true;
    }
}

// A figure an earlier setting stored with more decimals than the setting now, shown in its dialog
// and saved with the box showing it as it was shown, left alone or typed again the same, is stored
// again as it was, as a grid's cell whose editor gives back its text.
void TestHeldFigures::loadedLeftUnchangedInEveryDialog()
{
    QFETCH(QString, dialog);
    QFETCH(QStringList, figures);
    QFETCH(QStringList, said);
    QFETCH(bool, retyped);
    retyping = retyped;
    const auto typedNoMore = qScopeGuard([] { retyping = false; });
    const Dialog d = dialogOf(dialog);
    // The dialog shown and hidden again leaves its activation behind: it comes, and its focus
    // goes again, while this file is open (the contract's number looks its contract up as it
    // leaves), and no window of the program stays active for the tests that follow.
    const auto settle = qScopeGuard([] {
        QCoreApplication::processEvents();
        if (QWidget* focused = QApplication::focusWidget())
            focused->clearFocus();
        QApplication::setActiveWindow(nullptr);
        QCoreApplication::processEvents();
    });
    d.seed();
    QCOMPARE(statementRows(d.figures), figures);
    setDecimals(2, 2, 2);
    fx->messages.clear();
    d.edit(*fx);
    QCOMPARE(fx->messages.texts(), said);
    QCOMPARE(statementRows(d.figures), figures);
}

void TestHeldFigures::typedInTheVoucherQuantityDialog_data()
{
    QTest::addColumn<int>("quantityDecimals");
    QTest::addColumn<int>("priceDecimals");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("kept");  // the line's quantity/price
    QTest::newRow("quantity 2, 1.005") << 2 << 2 << "1.005" << "10" << "1.01/10";
    QTest::newRow("quantity 0, 2.5") << 0 << 2 << "2.5" << "10" << "3/10";
    QTest::newRow("price 2, 0.125") << 2 << 2 << "100" << "0.125" << "100/0.13";
    QTest::newRow("price 3, 2.6754") << 2 << 3 << "1" << "2.6754" << "1/2.675";
}

// The voucher's 数量金额 dialog holds what is typed to the settings as the grids do.
void TestHeldFigures::typedInTheVoucherQuantityDialog()
{
    QFETCH(int, quantityDecimals);
    QFETCH(int, priceDecimals);
    QFETCH(QString, quantity);
    QFETCH(QString, price);
    QFETCH(QString, kept);
    setDecimals(quantityDecimals, priceDecimals, 2);
    FakeLines lines;
    lines.cell = "km2";
    auto* d = pingzhengsljeLR_w;
    d->FormShow();
    d->Edit1->setText(quantity);
    d->Edit2->setText(price);
    d->Button6Click();
    QCOMPARE(fx->messages.texts(), QStringList());
    QCOMPARE(lines.texts.value("Label_sl2") + "/" + lines.texts.value("Label_dj2"), kept);
}

void TestHeldFigures::decimalsStayWhileLinesAreTyped_data()
{
    QTest::addColumn<bool>("typed");  // a line typed on 采购收货 and not saved, or the screen empty
    QTest::newRow("a line typed") << true;
    QTest::newRow("nothing typed") << false;
}

// A line typed holds its figures to the decimals its screen was laid out with: while one is on
// the screen unsaved, 系统设置 keeps the decimals ("请先保存或放弃正在录入的单据。", the dialog as
// typed), and the line is saved as it shows. With nothing typed the change is taken.
void TestHeldFigures::decimalsStayWhileLinesAreTyped()
{
    QFETCH(bool, typed);
    setDecimals(2, 4, 2);
    auto* e = qobject_cast<DocumentEntryScreen*>(app::form("cgshgl_new_w"));
    if (typed) {
        newDocument("cgshgl_new_w");
        typeLine(e, "1000", "0.0325");
    } else {
        e->show();
    }
    const auto hide = qScopeGuard([e] { e->hide(); });
    bool open = false;
    int shown = -1;
    fx->modal.expect("systemset_w", [&](QDialog&) {
        systemset_w->SpinEdit_dj->setValue(2);
        QTest::mouseClick(systemset_w->speedButton1, Qt::LeftButton);
        open = systemset_w->isVisible();
        shown = systemset_w->SpinEdit_dj->value();
        return 0;
    });
    ui::showModal(*systemset_w);
    if (!typed) {
        QCOMPARE(fx->messages.texts(), QStringList{"设置已成功。"});
        QCOMPARE(appSettings().priceFormat, QStringLiteral("0.00"));
        return;
    }
    QCOMPARE(fx->messages.texts(), QStringList{"请先保存或放弃正在录入的单据。"});
    QCOMPARE(fx->messages.messages.first().icon, ui::Icon::Error);
    QVERIFY(open);
    QCOMPARE(shown, 2);
    QCOMPARE(appSettings().priceFormat, QStringLiteral("0.0000"));
    const documents::DocKind& kind = *e->kind().doc;
    QCOMPARE(e->DBGrid1->cellText(0, e->DBGrid1->fieldIndex(kind.priceColumn)), QStringLiteral("0.0325"));
    fx->messages.clear();
    QVERIFY(e->save());
    QCOMPARE(storedLines(kind), QStringList{"1000.0000|0.0325|32.5000"});
}

JXC_TEST_CLASS(TestHeldFigures)
#include "tst_heldfigures.moc"
