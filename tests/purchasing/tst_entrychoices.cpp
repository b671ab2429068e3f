#include <QApplication>
#include <QtTest>

#include "support/testmain.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "base/forms.h"
#include "base/globals.h"
#include "base/messages.h"
#include "base/settings.h"
#include "db/database.h"
#include "documents/batchchoice.h"
#include "documents/danhao.h"
#include "documents/documententry.h"
#include "documents/documents.h"
#include "documents/linerules.h"
#include "support/choosing.h"
#include "support/fixture.h"
#include "ui/datagrid.h"
#include "ui/namecode.h"

using namespace testing;
using documents::DocumentEntryScreen;

// What an entry screen keeps of what the user chose: the codes of its header entries, and a
// line's goods whole, with nothing of an earlier goods.

namespace {

// Every entry screen, with the names its header boxes take: the party (or the warehouse sent
// from) and the place.
struct EntryScreen {
    const char* row;
    const char* entry;
    const char* party;
    const char* place;
    bool sales;  // its party is a customer
};
const EntryScreen kEntryScreens[] = {
    {"purchase order", "cgddgl_new_w", "甲供", "一号库", false}, {"receipt", "cgshgl_new_w", "甲供", "一号库", false},
    {"purchase return", "cgthgl_new_w", "甲供", "一号库", false}, {"transfer", "kcdbgl_new_w", "一号库", "二号库", false},
    {"sales order", "xsddgl_new_w", "乙客", "一号库", true},      {"invoice", "xskdgl_new_w", "乙客", "一号库", true},
    {"sales return", "xsthgl_new_w", "乙客", "一号库", true}};

void seed()
{
    db::exec("insert into gongyingshangku (gys_bianma, gys_name) values (2010001, '甲供'), (2010002, '东方五金')");
    db::exec("insert into kehuku (kh_bianma, kh_name) values (1010001, '乙客'), (1010002, '东方五金')");
    db::exec("insert into cangkunameku (ck_bianma, ck_name) values ('01', '一号库'), ('02', '二号库')");
    db::exec("insert into bumennameku (bm_bianma, bm_name) values ('01', '采购部')");
    db::exec("insert into goodsku (goods_bianma, goods_name, goods_xinghao, goods_guige, jldanwei, chuchang_price, xiaoshou_l_price, "
             "xiaoshou_f_price, type_typeN, goods_type, goods_type_bm, goods_tiaoxingma) values "
             "('A1010001', '扳手', 'M8', '长', '把', 3, 30, 30, '商品', '五金', '101', ''), "
             "('A1010002', '扳手', 'M10', '短', '把', 4, 40, 40, '商品', '五金', '101', ''), "
             "('A1010003', '螺母', 'M6', '短', '个', 1, 10, 8, '商品', '五金', '101', ''), "
             "('A1020001', '电线', '2.5', '', '米', 2, 20, 15, '商品', '电料', '102', '6911')");
}

DocumentEntryScreen* screen(const QString& entry) { return qobject_cast<DocumentEntryScreen*>(app::form(entry)); }

void setBox(DocumentEntryScreen* e, const QString& name, const QString& text) { e->control<QComboBox>(name)->setCurrentText(text); }

// A new document on the screen with its header filled in.
DocumentEntryScreen* newDocument(const EntryScreen& s)
{
    DocumentEntryScreen* e = screen(s.entry);
    e->show();
    e->appendBlankRecord();
    setBox(e, "ComboBox1", s.party);
    setBox(e, "ComboBox2", s.place);
    setBox(e, "ComboBox4", "张三");
    if (QByteArray(s.entry) == "cgddgl_new_w")
        setBox(e, "ComboBox11", "采购部");
    return e;
}

const EntryScreen& entryScreen(const QString& entry)
{
    for (const EntryScreen& s : kEntryScreens)
        if (entry == s.entry)
            return s;
    return kEntryScreens[0];
}

// Writes a goods into the current line as the product picker does.
void pick(DocumentEntryScreen* e, const QString& code)
{
    const db::ResultSet row = db::select("select * from goodsku where goods_bianma=?", {code});
    e->takeGoods([&](const QString& column) { return row.fieldIndex(column) >= 0 ? row.value(0, column) : QVariant(); });
}

// Types into a cell of the current line and leaves the cell.
void typeInto(ui::DataGrid* g, const QString& field, const QString& text)
{
    g->setCurrentField(field);
    QVERIFY(g->cellEditor());
    g->cellEditor()->setText(text);
    g->post();
}

// The stored rows of the screen's kind, the columns asked for each ("|" joined), in code order.
QStringList stored(DocumentEntryScreen* e, const QString& columns)
{
    const documents::DocKind& kind = *e->kind().doc;
    QStringList rows;
    for (const QString& table : kind.tableNames())
        rows += statementRows("select " + columns + " from " + table + " where " + kind.numberCondition() + " order by goods_bianma, rowid");
    return rows;
}

// The header column storing the code a box's entry takes.
QString codeColumn(DocumentEntryScreen* e, const QString& box)
{
    for (const documents::CodedList& list : e->kind().codedLists)
        if (list.box == box)
            for (const documents::Binding& b : e->kind().bindings)
                if (b.control == list.codeLabel)
                    return b.column;
    return {};
}

// A line of goods A1010001 (the batch P1 where the kind has one), saved; the number returned.
QString saveOneLine(DocumentEntryScreen* e)
{
    pick(e, "A1010001");
    e->DBGrid1->setFieldValue(e->kind().doc->quantityColumn, 2.0);
    if (e->DBGrid1->fieldIndex("picihao") >= 0)
        e->DBGrid1->setFieldValue("picihao", "P1");
    const QString number = e->Edit2->text();
    if (!e->save())
        return {};
    return number;
}

void load(DocumentEntryScreen* e, const QString& number)
{
    e->Edit2->setText(number);
    e->showdanhaoRecord();
}

// A new document of the entry screen with its barcode column shown, 扳手 A1010002 bearing the
// barcode 6911 as 电线 does; nullptr where the screen's barcode column looks no goods up.
DocumentEntryScreen* barcodeDocument(const QString& entry)
{
    db::exec("update goodsku set goods_tiaoxingma='6911' where goods_bianma='A1010002'");
    DocumentEntryScreen* e = newDocument(entryScreen(entry));
    if (!e->kind().barcodeLookup)
        return nullptr;
    e->barcodeItem->setChecked(true);
    e->showDbgridTitleCaption();
    return e;
}

// The header column storing the name a box shows.
QString nameColumn(DocumentEntryScreen* e, const QString& box)
{
    for (const documents::Binding& b : e->kind().bindings)
        if (b.control == box)
            return b.column;
    return {};
}

std::optional<documents::BatchChoice> batchP1(const documents::BatchRequest&)
{
    return documents::BatchChoice{"P1", {}, 20, 0};
}

// A new document on the entry screen under first-in-first-out by batch number, the batch picker
// giving P1 and 20 of any goods.
DocumentEntryScreen* batchedDocument(const QString& entry)
{
    settings::mutableCurrent().firstInFirstOut = true;
    settings::mutableCurrent().batchByNumber = true;
    settings::mutableCurrent().followBatchNumbers = true;
    documents::batchPicker = &batchP1;
    return newDocument(entryScreen(entry));
}

// Picks the goods into the current line and gives it the batch P1: through the batch picker
// (Enter in the batch column) on the screen that has one, else typed with a quantity of 4.
void pickWithBatch(DocumentEntryScreen* e, const QString& code)
{
    ui::DataGrid* g = e->DBGrid1;
    pick(e, code);
    if (e->kind().name == "xskdgl_new_w") {
        g->setCurrentField("picihao");
        g->pressEnter();
    } else {
        g->setFieldValue(e->kind().doc->quantityColumn, 4.0);
        g->setFieldValue("picihao", "P1");
    }
}

}  // namespace

class TestEntryChoices : public QObject {
    Q_OBJECT
    std::unique_ptr<Fixture> fx;
    Settings saved;
    documents::BatchPicker savedPicker = nullptr;
private Q_SLOTS:
    void init()
    {
        fx = std::make_unique<Fixture>();
        saved = appSettings();
        savedPicker = documents::batchPicker;
        settings::mutableCurrent().firstInFirstOut = false;
        settings::mutableCurrent().rememberSalePrice = false;
        seed();
    }
    void cleanup()
    {
        for (const EntryScreen& s : kEntryScreens) {
            DocumentEntryScreen* d = screen(s.entry);
            d->barcodeItem->setChecked(false);
            d->hide();
            d->setMode(DocumentEntryScreen::Mode::New);
        }
        documents::batchPicker = savedPicker;
        settings::mutableCurrent() = saved;
        fx.reset();
    }

    void loadedHeaderKeepsItsCodes_data();
    void loadedHeaderKeepsItsCodes();
    void chosenEntryIsItsCode();
    void goodsChangeLeavesTheBatch_data();
    void goodsChangeLeavesTheBatch();
    void warehouseChangeLeavesTheBatch_data();
    void warehouseChangeLeavesTheBatch();
    void warehouseChangeKeepsWhatWasTyped_data();
    void warehouseChangeKeepsWhatWasTyped();
    void batchMustBeHeld_data();
    void batchMustBeHeld();
    void barcodeFillsTheLineAsThePicker_data();
    void barcodeFillsTheLineAsThePicker();
    void barcodeOfTwoGoodsIsRefused_data();
    void barcodeOfTwoGoodsIsRefused();
    void refusedBarcodeOnBlankLineHoldsTheSave_data() { barcodeOfTwoGoodsIsRefused_data(); }
    void refusedBarcodeOnBlankLineHoldsTheSave();
    void typedNameWaitsForTheCustomer();
    void returnNumberBox();
    void loadedLineOfRenamedGoods_data();
    void loadedLineOfRenamedGoods();
    void enterInHeaderBoxKeepsTheChoice_data();
    void enterInHeaderBoxKeepsTheChoice();
    void partyOfAnotherKindIsRefused_data();
    void partyOfAnotherKindIsRefused();
    void returnPartyNameOfTwoKinds();
    void typedNameOfTwoCustomersTakesNoPrice();
    void orderDepartmentIsOneDepartment_data();
    void orderDepartmentIsOneDepartment();
    void orderWithoutDepartmentCodeResaves_data();
    void orderWithoutDepartmentCodeResaves();
};

void TestEntryChoices::loadedHeaderKeepsItsCodes_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("master");  // table, name column, code column
    QTest::addColumn<QString>("code");    // the entry's code, renamed
    QTest::addColumn<QString>("other");   // a new entry given the old name ("" = none)
    for (const EntryScreen& s : kEntryScreens) {
        const bool transfer = QByteArray(s.entry) == "kcdbgl_new_w";
        const QString place = transfer ? "02" : "01";
        const QString party = transfer ? "cangkunameku|ck_name|ck_bianma|01|09"
                              : s.sales ? "kehuku|kh_name|kh_bianma|1010001|1010009"
                                        : "gongyingshangku|gys_name|gys_bianma|2010001|2010009";
        for (bool other : {false, true}) {
            const char* how = other ? "renamed, its name given to a new entry" : "renamed";
            QTest::addRow("%s, warehouse %s", s.row, how)
                << s.entry << "ComboBox2" << "cangkunameku|ck_name|ck_bianma" << place << (other ? "09" : "");
            QTest::addRow("%s, %s %s", s.row, transfer ? "source" : "party", how)
                << s.entry << "ComboBox1" << party.section('|', 0, 2) << party.section('|', 3, 3)
                << (other ? party.section('|', 4, 4) : "");
            if (QByteArray(s.entry) == "cgddgl_new_w")
                QTest::addRow("%s, department %s", s.row, how)
                    << s.entry << "ComboBox11" << "bumennameku|bm_name|bm_bianma" << "01" << (other ? "09" : "");
        }
    }
}

// A loaded document keeps the codes it stored: after its party or warehouse was renamed (and
// the old name given to a new entry) the box shows the entry's name of now, and saving the
// document unchanged stores the codes it loaded, without a message.
void TestEntryChoices::loadedHeaderKeepsItsCodes()
{
    QFETCH(QString, entry);
    QFETCH(QString, box);
    QFETCH(QString, master);
    QFETCH(QString, code);
    QFETCH(QString, other);
    DocumentEntryScreen* e = newDocument(entryScreen(entry));
    const QString number = saveOneLine(e);
    QVERIFY(!number.isEmpty());
    const QString column = codeColumn(e, box);
    QVERIFY(!column.isEmpty());
    const QString table = master.section('|', 0, 0), name = master.section('|', 1, 1), key = master.section('|', 2, 2);
    const QString oldName = db::scalar("select " + name + " from " + table + " where " + key + "=?", {code}).toString();
    db::exec("update " + table + " set " + name + "='改名后' where " + key + "=?", {code});
    if (!other.isEmpty())
        db::exec("insert into " + table + " (" + key + ", " + name + ") values (?, ?)", {other, oldName});
    const QStringList before = stored(e, column);

    load(e, number);
    QCOMPARE(e->mode(), DocumentEntryScreen::Mode::Edit);
    QCOMPARE(e->control<QComboBox>(box)->currentText(), QString("改名后"));
    fx->messages.clear();
    QVERIFY(e->save());
    QCOMPARE(fx->messages.texts(), QStringList());
    QCOMPARE(stored(e, column), before);
    QCOMPARE(stored(e, column), QStringList{code});
}

// An entry chosen is its code: the party picker's supplier row on a sales return is stored as
// picked, though a customer bears the same name; of two entries of one name, the one chosen from
// the list is stored, and the name typed alone is refused for a pick.
void TestEntryChoices::chosenEntryIsItsCode()
{
    DocumentEntryScreen* e = newDocument(entryScreen("xsthgl_new_w"));
    setBox(e, "ComboBox1", "");
    QVERIFY(e->takeSupplier(2010002));  // as the party picker writes its supplier row
    QCOMPARE(e->control<QLabel>("Label_gysbm")->text(), QString("2010002"));
    QVERIFY(!saveOneLine(e).isEmpty());
    QCOMPARE(stored(e, "kh_bianma, kh_name"), QStringList{"2010002|东方五金"});

    // Two warehouses of one name.
    db::exec("update cangkunameku set ck_name='一号库' where ck_bianma='02'");
    DocumentEntryScreen* r = screen("cgshgl_new_w");
    r->hide();
    r->show();  // the lists are filled at the showing
    r->appendBlankRecord();
    setBox(r, "ComboBox1", "甲供");
    setBox(r, "ComboBox2", "");  // typed afresh
    setBox(r, "ComboBox2", "一号库");
    setBox(r, "ComboBox4", "张三");
    fx->messages.clear();
    QVERIFY(saveOneLine(r).isEmpty());
    QCOMPARE(fx->messages.texts(), QStringList{documents::severalEntriesMessage()});
    QCOMPARE(stored(r, "ck_bianma"), QStringList());
    auto* places = r->control<QComboBox>("ComboBox2");
    const int second = places->findData("02");
    QVERIFY(second >= 0);
    places->setCurrentIndex(second);
    Q_EMIT places->activated(second);
    QCOMPARE(r->control<QLabel>("Label_ckbm")->text(), QString("02"));
    fx->messages.clear();
    QVERIFY(r->save());
    QCOMPARE(fx->messages.texts(), QStringList());
    QCOMPARE(stored(r, "ck_bianma"), QStringList{"02"});
}

void TestEntryChoices::goodsChangeLeavesTheBatch_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("change");
    for (const char* entry : {"xskdgl_new_w", "xsthgl_new_w", "kcdbgl_new_w"})
        for (const char* change : {"typed name", "typed model and spec", "pick", "barcode"})
            QTest::addRow("%s, %s", entry, change) << entry << change;
}

// A line whose goods changes after its batch was chosen keeps nothing of the old goods': the
// batch goes, and the quantity the batch picker gave; the first-in-first-out save then asks for
// the new goods' batch and never stores the old one.
void TestEntryChoices::goodsChangeLeavesTheBatch()
{
    QFETCH(QString, entry);
    QFETCH(QString, change);
    DocumentEntryScreen* e = batchedDocument(entry);
    const documents::DocKind& kind = *e->kind().doc;
    ui::DataGrid* g = e->DBGrid1;
    const bool picker = entry == "xskdgl_new_w";
    pickWithBatch(e, "A1010001");
    QCOMPARE(g->field(kind.quantityColumn).asFloat(), picker ? 20.0 : 4.0);
    QCOMPARE(g->field("picihao").trimmed(), QString("P1"));

    QString now = "A1010003";
    if (change == "typed name") {
        typeInto(g, "goods_name", "螺母");
    } else if (change == "typed model and spec") {
        typeInto(g, "goods_xinghao", "M10");
        typeInto(g, "goods_guige", "短");
        now = "A1010002";
    } else if (change == "pick") {
        pick(e, "A1010003");
    } else {
        db::exec("update goodsku set goods_tiaoxingma='6912' where goods_bianma='A1010003'");
        e->barcodeItem->setChecked(true);
        e->showDbgridTitleCaption();
        typeInto(g, "goods_tiaoxingma", "6912");
        g->setCurrentField("goods_tiaoxingma");
        g->pressEnter();
    }
    QCOMPARE(g->field("goods_bianma").trimmed(), now);
    QCOMPARE(g->field("picihao").trimmed(), QString());
    if (picker || change == "pick" || change == "barcode")
        QCOMPARE(g->field(kind.quantityColumn).asFloat(), 0.0);
    else
        QCOMPARE(g->field(kind.quantityColumn).asFloat(), 4.0);  // typed by the user, kept

    g->setFieldValue(kind.quantityColumn, 3.0);
    fx->messages.clear();
    QVERIFY(!e->save());
    QCOMPARE(fx->messages.texts(), QStringList{e->kind().fifoMessage});
    QCOMPARE(stored(e, "picihao"), QStringList());
}

void TestEntryChoices::batchMustBeHeld_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("held");  // the batch of 螺母 received into 一号库
    QTest::addColumn<QString>("batch");
    QTest::addColumn<QString>("message");  // "" = stored
    for (const char* entry : {"xskdgl_new_w", "cgthgl_new_w", "kcdbgl_new_w"}) {
        QTest::addRow("%s, another goods' batch", entry) << entry << "Q1" << "P1" << "第1行螺母的批次号P1不在该仓库中,不能保存。";
        QTest::addRow("%s, the goods' batch", entry) << entry << "Q1" << " Q1" << "";
        QTest::addRow("%s, a batch of no goods", entry) << entry << "Q1" << "Z9" << "第1行螺母的批次号Z9不在该仓库中,不能保存。";
        QTest::addRow("%s, the goods' batch spelt otherwise", entry) << entry << "Q1" << " q1" << "";
        // The stock and the picker count these as the batch held.
        QTest::addRow("%s, the goods' batch in other letters", entry) << entry << "q1" << "Q1" << "";
        QTest::addRow("%s, received with an ideographic blank", entry) << entry << "Q1\u3000" << "Q1" << "";
    }
}

// Under first-in-first-out a line leaving a warehouse must name a batch its goods holds there:
// another goods' batch is refused by line, and nothing is stored.
void TestEntryChoices::batchMustBeHeld()
{
    QFETCH(QString, entry);
    QFETCH(QString, held);
    QFETCH(QString, batch);
    QFETCH(QString, message);
    settings::mutableCurrent().firstInFirstOut = true;
    settings::mutableCurrent().batchByNumber = true;
    db::exec("insert into shouhuoku_ycl (danhao, shdate, goods_bianma, goods_name, ck_name, ck_bianma, picihao, shquantity) values "
             "('RR20240101001', '2024-01-01', 'A1010001', '扳手', '一号库', '01', 'P1', 20), "
             "('RR20240101001', '2024-01-01', 'A1010003', '螺母', '一号库', '01', ?, 5), "
             "('RR20240101002', '2024-01-01', 'A1010003', '螺母', '二号库', '02', 'Z9', 5)",
             {held});
    DocumentEntryScreen* e = newDocument(entryScreen(entry));
    const documents::DocKind& kind = *e->kind().doc;
    pick(e, "A1010003");
    e->DBGrid1->setFieldValue(kind.quantityColumn, 2.0);
    e->DBGrid1->setFieldValue("picihao", batch);
    fx->messages.clear();
    QCOMPARE(e->save(), message.isEmpty());
    QCOMPARE(fx->messages.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(stored(e, "goods_bianma, picihao"), message.isEmpty() ? QStringList{"A1010003|" + batch.trimmed()} : QStringList());
    if (!message.isEmpty()) {
        QCOMPARE(e->DBGrid1->currentRow(), 0);
        QCOMPARE(e->DBGrid1->currentField(), QString("picihao"));
    }
}

void TestEntryChoices::barcodeFillsTheLineAsThePicker_data()
{
    QTest::addColumn<QString>("entry");
    for (const EntryScreen& s : kEntryScreens)
        if (screen(s.entry)->kind().barcodeLookup)
            QTest::newRow(s.row) << s.entry;
}

// A barcode fills the line as the picker does, the category included, at the barcode's price,
// on a blank line and over a picked goods; scanned into a refused line it is refused as the
// picker is, the line staying as typed.
void TestEntryChoices::barcodeFillsTheLineAsThePicker()
{
    QFETCH(QString, entry);
    DocumentEntryScreen* e = newDocument(entryScreen(entry));
    const documents::DocKind& kind = *e->kind().doc;
    ui::DataGrid* g = e->DBGrid1;
    e->barcodeItem->setChecked(true);
    e->showDbgridTitleCaption();
    const double price = db::scalar("select " + e->kind().barcodePriceColumn + " from goodsku where goods_bianma='A1020001'").toDouble();
    auto scan = [&] {
        g->setCurrentField("goods_tiaoxingma");
        QVERIFY(g->cellEditor());
        g->cellEditor()->setText("6911");
        g->pressEnter();
    };
    scan();
    QCOMPARE(g->field(kind.priceColumn).asFloat(), price);
    g->setFieldValue(kind.quantityColumn, 3.0);
    g->appendLine();
    pick(e, "A1010001");
    g->setFieldValue(kind.quantityColumn, 4.0);
    scan();
    QCOMPARE(g->field("goods_bianma").trimmed(), QString("A1020001"));
    g->setFieldValue(kind.quantityColumn, 4.0);

    // A refused line: the barcode is refused, the line stays.
    g->appendLine();
    pick(e, "A1010003");
    g->setFieldValue(kind.quantityColumn, -5.0);
    fx->messages.clear();
    scan();
    QCOMPARE(fx->messages.texts(), QStringList{documents::negativeQuantityMessage()});
    QCOMPARE(g->currentRow(), 2);
    QCOMPARE(g->value(2, "goods_bianma").toString().trimmed(), QString("A1010003"));
    g->setCurrentField(kind.quantityColumn);
    QVERIFY(g->cellEditor());
    g->cellEditor()->setText("0");
    g->post();
    g->setFieldValue("goods_name", QString());
    g->post();

    fx->messages.clear();
    QVERIFY(e->save());
    QCOMPARE(fx->messages.texts(), QStringList());
    QStringList columns = {"goods_bianma", "goods_name", "goods_type"};
    if (db::columnNames(kind.tableName()).contains("goods_type_bm", Qt::CaseInsensitive))
        columns << "goods_type_bm";
    const QString line = "A1020001|电线|电料" + QString(columns.size() > 3 ? "|102" : "");
    QCOMPARE(stored(e, columns.join(',')), QStringList({line, line}));
}

void TestEntryChoices::barcodeOfTwoGoodsIsRefused_data()
{
    QTest::addColumn<QString>("entry");
    for (const EntryScreen& s : kEntryScreens)
        QTest::newRow(s.row) << s.entry;
}

// A barcode two goods bear names neither: scanned, it is refused, on a blank line and over a
// picked goods alike; the line keeps its goods and the barcode stays as typed. Once one goods
// alone bears it, it takes that goods.
void TestEntryChoices::barcodeOfTwoGoodsIsRefused()
{
    QFETCH(QString, entry);
    DocumentEntryScreen* e = barcodeDocument(entry);
    if (!e)
        QSKIP("its barcode column looks no goods up");
    ui::DataGrid* g = e->DBGrid1;
    auto scan = [&] {
        g->setCurrentField("goods_tiaoxingma");
        QVERIFY(g->cellEditor());
        g->cellEditor()->setText(" 6911");
        fx->messages.clear();
        g->pressEnter();
    };
    auto line = [&] { return g->field("goods_bianma").trimmed() + "|" + g->field("goods_name").trimmed(); };
    for (const QString& picked : {QString(), QString("A1010001")}) {
        if (!picked.isEmpty()) {
            g->appendLine();
            pick(e, picked);
        }
        const QString before = line();
        scan();
        QCOMPARE(fx->messages.texts(), QStringList{"该条码对应多个商品,请从列表中选择。"});
        QCOMPARE(fx->messages.messages.first().icon, ui::Icon::Error);
        QCOMPARE(line(), before);
        QCOMPARE(g->field("goods_tiaoxingma").trimmed(), QString("6911"));
        QCOMPARE(g->currentField(), QString("goods_tiaoxingma"));
    }
    // The blank line's barcode taken away, that line holds nothing and goes at the save. The
    // save meets the refused barcode on the picked line: refused again, nothing stored, the
    // barcode as typed and the cursor on it.
    g->setCurrentRow(0);
    g->setFieldValue("goods_tiaoxingma", QString());
    g->setCurrentRow(1);
    g->setFieldValue(e->kind().doc->quantityColumn, 2.0);
    g->setCurrentField(e->kind().doc->quantityColumn);
    fx->messages.clear();
    QVERIFY(!e->save());
    QCOMPARE(fx->messages.texts(), QStringList{"该条码对应多个商品,请从列表中选择。"});
    QCOMPARE(line(), QString("A1010001|扳手"));
    QCOMPARE(g->field("goods_tiaoxingma").trimmed(), QString("6911"));
    QCOMPARE(g->currentField(), QString("goods_tiaoxingma"));
    QCOMPARE(stored(e, "goods_bianma"), QStringList());

    db::exec("update goodsku set goods_tiaoxingma='' where goods_bianma='A1010002'");
    scan();
    QCOMPARE(fx->messages.texts(), QStringList());
    QCOMPARE(line(), QString("A1020001|电线"));
    g->setFieldValue(e->kind().doc->quantityColumn, 2.0);
    if (g->fieldIndex("picihao") >= 0)
        g->setFieldValue("picihao", "P1");
    QVERIFY(e->save());
    QCOMPARE(stored(e, "goods_bianma||'|'||goods_tiaoxingma"), QStringList{"A1020001|6911"});
}

// With the price memory on, a typed goods name meets the picker's rule: without a customer it is
// refused ("客户名称不能为空。") and stays as typed; once the customer is known the name takes its
// goods at the remembered price, and nothing stores a price the user never saw.
void TestEntryChoices::typedNameWaitsForTheCustomer()
{
    settings::mutableCurrent().rememberSalePrice = true;
    db::exec("insert into xiaojiajiyiku (goods_bianma, kh_bianma, xiaojia) values ('A1010003', 1010001, 12)");
    DocumentEntryScreen* e = newDocument(entryScreen("xskdgl_new_w"));
    e->hide();
    e->show();  // the memory item follows the setting at the showing
    setBox(e, "ComboBox2", "一号库");
    setBox(e, "ComboBox4", "张三");
    ui::DataGrid* g = e->DBGrid1;
    fx->messages.clear();
    typeInto(g, "goods_name", "螺母");
    QCOMPARE(fx->messages.texts(), QStringList{"客户名称不能为空。"});
    QCOMPARE(g->field("goods_name").trimmed(), QString("螺母"));
    QCOMPARE(g->field("goods_bianma").trimmed(), QString());

    setBox(e, "ComboBox1", "乙客");
    g->setCurrentRow(0);
    g->setCurrentField("goods_name");
    g->pressEnter();
    QCOMPARE(g->value(0, "goods_bianma").toString().trimmed(), QString("A1010003"));
    g->setCurrentRow(0);
    QCOMPARE(g->field("fhjia").asFloat(), 12.0);
    g->setFieldValue("fhquantity", 2.0);
    g->setFieldValue("picihao", "P1");
    fx->messages.clear();
    QVERIFY(e->save());
    QCOMPARE(fx->messages.texts(), QStringList());
    QCOMPARE(stored(e, "goods_bianma, fhjia"), QStringList{"A1010003|12"});
    QCOMPARE(statementRows("select xiaojia from xiaojiajiyiku"), QStringList{"12"});
    QCOMPARE(statementRows("select xiaoshou_f_price from goodsku where goods_bianma='A1010003'"), QStringList{"12"});
}

// The sales return's number box: after "该单据已结转。" it shows the loaded number again and the
// save stores the document under it; a save under another number than the one shown says so,
// whatever the day. Enter in the read-only number box of a new invoice keeps its typed lines.
void TestEntryChoices::returnNumberBox()
{
    DocumentEntryScreen* e = newDocument(entryScreen("xsthgl_new_w"));
    e->DateTimePicker1->setDate(QDate(2026, 1, 5));
    const QString first = saveOneLine(e);
    QCOMPARE(first, QString("XT20260105001"));
    db::exec("create table fahuoku_ycl2025 as select * from fahuoku_ycl where 0");
    db::exec("insert into fahuoku_ycl2025 (danhao, goods_bianma, goods_name, fhquantity) values ('XT20250320001', 'A1010001', '扳手', -1)");

    load(e, first);
    e->Edit2->setText("XT20250320001");
    fx->messages.clear();
    QTest::keyClick(e->Edit2, Qt::Key_Return);
    QCOMPARE(fx->messages.texts(), QStringList{documents::archivedMessage()});
    QCOMPARE(e->Edit2->text(), first);
    fx->messages.clear();
    QVERIFY(e->save());
    QCOMPARE(fx->messages.texts(), QStringList());
    QCOMPARE(statementRows("select distinct danhao from fahuoku_ycl"), QStringList{first});

    // A free number of another day typed without Enter: stored under a number of the document's
    // day, and said.
    load(e, first);
    e->Edit2->setText("XT20260210001");
    fx->messages.clear();
    QVERIFY(e->save());
    const QStringList numbers = statementRows("select distinct danhao from fahuoku_ycl");
    QCOMPARE(numbers.size(), 1);
    QVERIFY(numbers.first() != "XT20260210001");
    QCOMPARE(fx->messages.texts(), QStringList{danhao::replacedMessage(numbers.first())});

    DocumentEntryScreen* invoice = newDocument(entryScreen("xskdgl_new_w"));
    pick(invoice, "A1010001");
    invoice->DBGrid1->setFieldValue("fhquantity", 2.0);
    invoice->DBGrid1->post();
    const QString shown = invoice->Edit2->text();
    QTest::keyClick(invoice->Edit2, Qt::Key_Return);
    QCOMPARE(invoice->mode(), DocumentEntryScreen::Mode::New);
    QCOMPARE(invoice->Edit2->text(), shown);
    QCOMPARE(invoice->DBGrid1->rowCount(), 1);
    QCOMPARE(invoice->DBGrid1->value(0, "goods_bianma").toString().trimmed(), QString("A1010001"));
}

void TestEntryChoices::loadedLineOfRenamedGoods_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("typed");
    for (const EntryScreen& s : kEntryScreens) {
        QTest::addRow("%s, model in another case", s.row) << s.entry << "goods_xinghao" << "m8";
        QTest::addRow("%s, the same spec retyped", s.row) << s.entry << "goods_guige" << " 长 ";
    }
}

// A loaded line of a goods renamed since keeps its goods while its model and spec are the
// goods' own, shows the card's name of now, and saves.
void TestEntryChoices::loadedLineOfRenamedGoods()
{
    QFETCH(QString, entry);
    QFETCH(QString, column);
    QFETCH(QString, typed);
    DocumentEntryScreen* e = newDocument(entryScreen(entry));
    const QString number = saveOneLine(e);
    QVERIFY(!number.isEmpty());
    db::exec("update goodsku set goods_name='活动扳手' where goods_bianma='A1010001'");
    load(e, number);
    ui::DataGrid* g = e->DBGrid1;
    QCOMPARE(g->rowCount(), 1);
    g->setCurrentRow(0);
    typeInto(g, column, typed);
    QCOMPARE(g->value(0, "goods_bianma").toString().trimmed(), QString("A1010001"));
    QCOMPARE(g->value(0, "goods_name").toString().trimmed(), QString("活动扳手"));
    fx->messages.clear();
    QVERIFY(e->save());
    QCOMPARE(fx->messages.texts(), QStringList());
    QCOMPARE(stored(e, "goods_bianma, goods_name, goods_xinghao, goods_guige"), QStringList{"A1010001|活动扳手|M8|长"});
}

void TestEntryChoices::enterInHeaderBoxKeepsTheChoice_data()
{
    QTest::addColumn<QString>("entry");
    for (const EntryScreen& s : kEntryScreens)
        QTest::addRow("%s", s.row) << s.entry;
}

// Enter in a header box, or the focus leaving it, never chooses for the user: of two entries of
// one name (a department too), the name typed over another entry leaves no code and Enter asks
// for a pick from the list; the entry picked from the list stays chosen through an Enter. On every
// catalogue box of every entry screen.
void TestEntryChoices::enterInHeaderBoxKeepsTheChoice()
{
    QFETCH(QString, entry);
    DocumentEntryScreen* e = screen(entry);
    e->hide();
    // Each box's first entry gets a twin of its name under a later code, and another entry.
    struct Twin {
        QString name, twin, other;
    };
    QMap<QString, Twin> twins;  // by box
    for (const documents::CodedList& list : e->kind().codedLists) {
        const ui::Catalogue& c = ui::cataloguesOf(list.kind).first();
        const QString table = *c.table;
        auto add = [&](const QString& code, const QString& name) {
            if (db::select("select 1 from " + table + " where " + c.code + "=?", {code}).isEmpty())
                db::exec("insert into " + table + " (" + c.code + ", " + c.name + ") values (?, ?)", {code, name});
        };
        if (db::select("select 1 from " + table).isEmpty())
            add("01", "销售部");  // the departments start empty
        const db::ResultSet first =
            db::select("select " + c.name + ", " + c.code + " from " + table + " order by " + c.code + " limit 1");
        QCOMPARE(first.recordCount(), 1);
        const QString code = first.value(0, 1).toString();
        Twin t{first.value(0, 0).toString().trimmed(), code, code};
        t.twin.back() = QLatin1Char('9');
        t.other.back() = QLatin1Char('8');
        add(t.twin, t.name);
        add(t.other, "别的条目");
        twins[list.box] = t;
    }
    QVERIFY(!twins.isEmpty());
    newDocument(entryScreen(entry));
    QApplication::setActiveWindow(e);
    QVERIFY(QTest::qWaitForWindowActive(e));
    for (const documents::CodedList& list : e->kind().codedLists) {
        auto* box = e->control<QComboBox>(list.box);
        auto* code = e->control<QLabel>(list.codeLabel);
        QVERIFY(box && box->lineEdit() && code);
        const Twin t = twins.value(list.box);
        auto pickFromList = [&](const QString& wanted) {  // as a click in the box's list does
            const int index = box->findData(wanted);
            QVERIFY(index >= 0);
            box->setCurrentIndex(index);
            Q_EMIT box->activated(index);
            QCOMPARE(code->text(), wanted);
            box->setFocus();
        };
        // Another entry picked first, then the twins' name typed over it.
        pickFromList(t.other);
        box->lineEdit()->selectAll();
        typeKeys(box->lineEdit(), t.name);
        QCOMPARE(box->currentText(), t.name);
        fx->messages.clear();
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
        QVERIFY2(code->text().isEmpty(), qPrintable(list.box + " took " + code->text()));
        QCOMPARE(box->currentText(), t.name);
        QCOMPARE(fx->messages.texts(), QStringList{documents::severalEntriesMessage()});
        // Nor does the focus leaving the box choose.
        e->Edit1->setFocus();
        QVERIFY2(code->text().isEmpty(), qPrintable(list.box + " took " + code->text()));

        // The twin picked from the list stays chosen through an Enter.
        pickFromList(t.twin);
        fx->messages.clear();
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
        QVERIFY2(code->text() == t.twin, qPrintable(list.box + " took " + code->text()));
        QCOMPARE(fx->messages.texts(), QStringList());
    }
}

void TestEntryChoices::warehouseChangeLeavesTheBatch_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("how");  // how the warehouse is chosen: from the list, else typed and ended so
    for (const char* entry : {"xskdgl_new_w", "cgthgl_new_w", "kcdbgl_new_w"})
        for (const char* how : {"list", "Enter", "focus leaving", "save"})
            QTest::addRow("%s, %s", entry, how) << entry << how;
}

// The warehouse the goods leave changes after the lines took their batches: each batch the
// batch picker gave goes, with the quantity it gave, as a change of the line's goods takes them;
// a batch typed stays as typed. The first-in-first-out save then asks for batches of the new
// warehouse and stores none of the old one's. A name typed chooses once its typing ends (Enter,
// the focus leaving, the save): the warehouses it names key by key on its way change nothing,
// and the lines' own warehouse typed again changes nothing.
void TestEntryChoices::warehouseChangeLeavesTheBatch()
{
    QFETCH(QString, entry);
    QFETCH(QString, how);
    db::exec("insert into cangkunameku (ck_bianma, ck_name) values ('03', '一号库2')");
    DocumentEntryScreen* e = batchedDocument(entry);
    const documents::DocKind& kind = *e->kind().doc;
    ui::DataGrid* g = e->DBGrid1;
    const bool picker = entry == "xskdgl_new_w";
    auto* places = e->control<QComboBox>(e->kind().fifoWarehouse);
    pickFromList(places, "03");
    // Two lines: the first written, the second still being typed.
    pickWithBatch(e, "A1010001");
    g->appendLine();
    pickWithBatch(e, "A1010003");
    const double quantity = picker ? 20.0 : 4.0;
    const auto linesKeep = [&](const QString& batch, double q) {
        for (int r = 0; r < 2; ++r) {
            QCOMPARE(g->value(r, "picihao").toString().trimmed(), batch);
            QCOMPARE(g->value(r, kind.quantityColumn).toDouble(), q);
        }
    };
    const auto type = [&](const QString& name) {
        // The focus leaves a box only of the active window.
        QApplication::setActiveWindow(e->window());
        places->setFocus();
        places->lineEdit()->selectAll();
        typeKeys(places->lineEdit(), name);
        QCOMPARE(places->currentText(), name);
    };
    const auto end = [&] {
        if (how == "Enter")
            QTest::keyClick(places->lineEdit(), Qt::Key_Return);
        else if (how == "focus leaving")
            e->Edit1->setFocus();
        else
            QVERIFY(!e->save());
    };

    // The same warehouse again: 一号库2 typed passes 一号库 on its way.
    if (how == "list") {
        pickFromList(places, "03");
    } else {
        type("一号库2");
        QCOMPARE(ui::NameCode::of(places)->code(), QString("03"));
        linesKeep("P1", quantity);
        if (how != "save")
            end();
    }
    linesKeep("P1", quantity);

    // Another warehouse: typed, the lines keep their batches until the typing ends.
    if (how == "list") {
        pickFromList(places, "01");
    } else {
        type("一号库");
        linesKeep("P1", quantity);
        end();
    }
    if (picker)
        linesKeep("", 0.0);
    else
        linesKeep("P1", 4.0);
    fx->messages.clear();
    QVERIFY(!e->save());
    QVERIFY(!fx->messages.texts().isEmpty());
    QCOMPARE(stored(e, "picihao"), QStringList());
}

void TestEntryChoices::warehouseChangeKeepsWhatWasTyped_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("fifo");  // first-in-first-out: the batch picker gives the batch, with 零 ticked
    for (const char* entry : {"xskdgl_new_w", "cgthgl_new_w", "kcdbgl_new_w"})
        QTest::addRow("%s, first-in-first-out off", entry) << entry << false;
    QTest::addRow("xskdgl_new_w, a quantity typed after the picker's 零") << "xskdgl_new_w" << true;
}

// A warehouse change takes only what the batch picker gave, and only where the save asks for a
// batch of the warehouse again: with first-in-first-out off a batch and quantity typed stay and
// are stored; with it on, a quantity typed after a batch picked with 零 stays while the picked
// batch goes.
void TestEntryChoices::warehouseChangeKeepsWhatWasTyped()
{
    QFETCH(QString, entry);
    QFETCH(bool, fifo);
    db::exec("insert into cangkunameku (ck_bianma, ck_name) values ('03', '三号库')");
    DocumentEntryScreen* e = nullptr;
    if (fifo) {
        e = batchedDocument(entry);
        documents::batchPicker = [](const documents::BatchRequest&) {
            return std::optional<documents::BatchChoice>(documents::BatchChoice{"P1", {}, 0, 0});
        };
    } else {
        e = newDocument(entryScreen(entry));
    }
    const documents::DocKind& kind = *e->kind().doc;
    ui::DataGrid* g = e->DBGrid1;
    auto* places = e->control<QComboBox>(e->kind().fifoWarehouse);
    pickFromList(places, "01");
    pick(e, "A1010001");
    if (fifo) {
        g->setCurrentField("picihao");
        g->pressEnter();
        QCOMPARE(g->field(kind.quantityColumn).asFloat(), 0.0);
    } else {
        typeInto(g, "picihao", "P1");
    }
    typeInto(g, kind.quantityColumn, "3");
    QCOMPARE(g->value(0, "picihao").toString(), QStringLiteral("P1"));

    pickFromList(places, "03");
    QCOMPARE(ui::NameCode::of(places)->code(), QStringLiteral("03"));
    QCOMPARE(g->value(0, "picihao").toString().trimmed(), fifo ? QString() : QStringLiteral("P1"));
    QCOMPARE(g->value(0, kind.quantityColumn).toDouble(), 3.0);
    if (fifo)
        return;
    fx->messages.clear();
    QVERIFY(e->save());
    QCOMPARE(fx->messages.texts(), QStringList());
    QCOMPARE(stored(e, "goods_bianma, picihao, abs(" + kind.quantityColumn + ")"), QStringList{"A1010001|P1|3"});
}

void TestEntryChoices::partyOfAnotherKindIsRefused_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<qint64>("own");
    QTest::addColumn<qint64>("other");  // a party of another kind, of another name
    QTest::addColumn<QString>("message");
    for (const EntryScreen& s : kEntryScreens) {
        const QByteArray entry(s.entry);
        if (entry == "kcdbgl_new_w" || entry == "xsthgl_new_w")
            continue;  // no party; any party
        if (s.sales)
            QTest::addRow("%s", s.row) << s.entry << qint64(1010001) << qint64(2010001) << "所选条目不是客户。";
        else
            QTest::addRow("%s", s.row) << s.entry << qint64(2010001) << qint64(1010001) << "所选条目不是供应商。";
    }
}

// A purchase document takes a supplier, an invoice or sales order a customer: a party of another
// kind picked through the party picker's "全部" is refused where it is picked, and a document that
// stored one (as such a pick stored it before) is refused at its save, nothing changed.
void TestEntryChoices::partyOfAnotherKindIsRefused()
{
    QFETCH(QString, entry);
    QFETCH(qint64, own);
    QFETCH(qint64, other);
    QFETCH(QString, message);
    DocumentEntryScreen* e = newDocument(entryScreen(entry));
    QCOMPARE(e->control<QLabel>("Label_gysbm")->text(), QString::number(own));
    const QString shown = e->control<QComboBox>("ComboBox1")->currentText();
    fx->messages.clear();
    answerPartyPicker(*fx, other);
    e->supplierPicker();
    QCOMPARE(fx->messages.texts(), QStringList{message});
    QCOMPARE(e->control<QComboBox>("ComboBox1")->currentText(), shown);
    QCOMPARE(e->control<QLabel>("Label_gysbm")->text(), QString::number(own));
    const QString number = saveOneLine(e);
    QVERIFY(!number.isEmpty());
    const QString code = codeColumn(e, "ComboBox1"), name = nameColumn(e, "ComboBox1");
    QCOMPARE(stored(e, code), QStringList{QString::number(own)});

    const QString otherName = other == 1010001 ? "乙客" : "甲供";
    for (const QString& table : e->kind().doc->tableNames())
        db::exec("update " + table + " set " + code + "=?, " + name + "=? where danhao=?", {other, otherName, number});
    load(e, number);
    fx->messages.clear();
    QVERIFY(!e->save());
    QCOMPARE(fx->messages.texts(), QStringList{message});
    QCOMPARE(stored(e, code + "||'|'||" + name), QStringList{QString::number(other) + "|" + otherName});
}

// A sales return names any party: a name a customer and a supplier both bear is a name of two
// entries (refused, nothing stored), never the customer; the supplier picked is stored.
void TestEntryChoices::returnPartyNameOfTwoKinds()
{
    DocumentEntryScreen* e = newDocument(entryScreen("xsthgl_new_w"));
    setBox(e, "ComboBox1", "东方五金");  // customer 1010002 and supplier 2010002
    QCOMPARE(e->control<QLabel>("Label_gysbm")->text(), QString());
    fx->messages.clear();
    QVERIFY(saveOneLine(e).isEmpty());
    QCOMPARE(fx->messages.texts(), QStringList{"该名称对应多个条目,请从列表中选择。"});
    QCOMPARE(stored(e, "kh_bianma"), QStringList());
    // Both are listed, each under its code.
    auto* box = e->control<QComboBox>("ComboBox1");
    QVERIFY(box->findData("1010002") >= 0 && box->findData("2010002") >= 0);
    answerPartyPicker(*fx, 2010002);
    e->supplierPicker();
    QCOMPARE(e->control<QLabel>("Label_gysbm")->text(), QString("2010002"));
    fx->messages.clear();
    QVERIFY(e->save());
    QCOMPARE(fx->messages.texts(), QStringList());
    QCOMPARE(stored(e, "kh_bianma, kh_name"), QStringList{"2010002|东方五金"});
}

// With the price memory on, a customer typed by a name two customers bear is no customer: a goods
// typed then is refused as for no customer (the name's message), takes no price, and nothing is
// remembered; the customer picked from the list gives its remembered price.
void TestEntryChoices::typedNameOfTwoCustomersTakesNoPrice()
{
    settings::mutableCurrent().rememberSalePrice = true;
    db::exec("insert into kehuku (kh_bianma, kh_name) values (1010003, '乙客')");
    db::exec("insert into xiaojiajiyiku (goods_bianma, kh_bianma, xiaojia) values ('A1010003', 1010001, 12)");
    DocumentEntryScreen* e = newDocument(entryScreen("xskdgl_new_w"));
    e->hide();
    e->show();  // the memory item follows the setting at the showing
    setBox(e, "ComboBox1", "乙客");
    setBox(e, "ComboBox2", "一号库");
    setBox(e, "ComboBox4", "张三");
    ui::DataGrid* g = e->DBGrid1;
    fx->messages.clear();
    typeInto(g, "goods_name", "螺母");
    QCOMPARE(fx->messages.texts(), QStringList{"该名称对应多个条目,请从列表中选择。"});
    QCOMPARE(g->field("goods_bianma").trimmed(), QString());
    QCOMPARE(g->field("fhjia").asFloat(), 0.0);
    fx->messages.clear();
    QVERIFY(!e->save());
    QCOMPARE(statementRows("select xiaojia from xiaojiajiyiku"), QStringList{"12"});
    QCOMPARE(statementRows("select xiaoshou_f_price from goodsku where goods_bianma='A1010003'"), QStringList{"8"});

    pickFromList(e->control<QComboBox>("ComboBox1"), "1010001");
    QCOMPARE(e->control<QLabel>("Label_gysbm")->text(), QString("1010001"));
    g->setCurrentRow(0);
    g->setCurrentField("goods_name");
    g->pressEnter();
    g->setCurrentRow(0);
    QCOMPARE(g->field("goods_bianma").trimmed(), QString("A1010003"));
    QCOMPARE(g->field("fhjia").asFloat(), 12.0);
}

void TestEntryChoices::orderDepartmentIsOneDepartment_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("picked");   // the code picked from the list ("" = typed only)
    QTest::addColumn<QString>("message");  // the save's refusal ("" = stored)
    QTest::addColumn<QString>("stored");   // bm_bianma|bm_name of the order
    QTest::newRow("a name of two departments") << "二部" << "" << "该名称对应多个条目,请从列表中选择。" << "";
    QTest::newRow("the second of two picked") << "" << "05" << "" << "05|二部";
    QTest::newRow("the name of one") << "采购部" << "" << "" << "01|采购部";
    QTest::newRow("a name of none") << "无此部门" << "" << "部门不在部门目录中。" << "";
    QTest::newRow("none") << "" << "" << "" << "|";
}

// The purchase order's department is a department by its code: a name of none, or of several,
// is refused at the save, storing nothing; the one picked from the list is stored; the box may
// stay empty.
void TestEntryChoices::orderDepartmentIsOneDepartment()
{
    QFETCH(QString, typed);
    QFETCH(QString, picked);
    QFETCH(QString, message);
    QFETCH(QString, stored);
    db::exec("insert into bumennameku (bm_bianma, bm_name) values ('04', '二部'), ('05', '二部')");
    screen("cgddgl_new_w")->hide();
    DocumentEntryScreen* e = newDocument(entryScreen("cgddgl_new_w"));
    auto* department = e->control<QComboBox>("ComboBox11");
    department->setCurrentText(typed);
    if (!picked.isEmpty())
        pickFromList(department, picked);
    fx->messages.clear();
    QCOMPARE(saveOneLine(e).isEmpty(), !message.isEmpty());
    QCOMPARE(fx->messages.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    if (!message.isEmpty())  // refused: the name stays as typed
        QCOMPARE(department->currentText(), typed);
    QCOMPARE(::stored(e, "coalesce(bm_bianma,'')||'|'||coalesce(bm_name,'')"),
             stored.isEmpty() ? QStringList() : QStringList{stored});
}

// A barcode refused on a blank line refuses the save as long as the line holds it, though the
// line has no goods and no quantity: nothing is stored, the line stays with the barcode as typed.
void TestEntryChoices::refusedBarcodeOnBlankLineHoldsTheSave()
{
    QFETCH(QString, entry);
    DocumentEntryScreen* e = barcodeDocument(entry);
    if (!e)
        QSKIP("its barcode column looks no goods up");
    ui::DataGrid* g = e->DBGrid1;
    pick(e, "A1010003");
    g->setFieldValue(e->kind().doc->quantityColumn, 2.0);
    if (g->fieldIndex("picihao") >= 0)
        g->setFieldValue("picihao", "P1");
    g->appendLine();
    g->setCurrentField("goods_tiaoxingma");
    QVERIFY(g->cellEditor());
    g->cellEditor()->setText("6911");
    g->pressEnter();
    fx->messages.clear();
    QVERIFY(!e->save());
    QCOMPARE(fx->messages.texts(), QStringList{"该条码对应多个商品,请从列表中选择。"});
    QCOMPARE(stored(e, "goods_bianma"), QStringList());
    QCOMPARE(g->rowCount(), 2);
    QCOMPARE(g->field("goods_tiaoxingma").trimmed(), QString("6911"));
    QCOMPARE(g->currentField(), QString("goods_tiaoxingma"));
}

void TestEntryChoices::orderWithoutDepartmentCodeResaves_data()
{
    QTest::addColumn<QString>("change");  // what happened to the department 01 采购部 since
    QTest::newRow("renamed") << "update bumennameku set bm_name='采购一部' where bm_bianma='01'";
    QTest::newRow("deleted") << "delete from bumennameku where bm_bianma='01'";
    QTest::newRow("its name given to another too") << "insert into bumennameku (bm_bianma, bm_name) values ('02', '采购部')";
}

// An order stored with its department's name and no code (as earlier builds stored it) saves
// again unchanged, keeping that name, whatever became of the department; a name typed over it is
// checked as any other.
void TestEntryChoices::orderWithoutDepartmentCodeResaves()
{
    QFETCH(QString, change);
    DocumentEntryScreen* e = newDocument(entryScreen("cgddgl_new_w"));
    const QString number = saveOneLine(e);
    QVERIFY(!number.isEmpty());
    db::exec("update cgdinghuoku set bm_bianma=null");
    db::exec(change);
    load(e, number);
    auto* department = e->control<QComboBox>("ComboBox11");
    QCOMPARE(department->currentText(), QString("采购部"));
    fx->messages.clear();
    QVERIFY(e->save());
    QCOMPARE(fx->messages.texts(), QStringList());
    QCOMPARE(::stored(e, "coalesce(bm_bianma,'')||'|'||coalesce(bm_name,'')"), QStringList{"|采购部"});

    load(e, number);
    department->setCurrentText(QString());
    department->setCurrentText(QString("采购部"));
    QVERIFY(!e->save());
    QCOMPARE(fx->messages.texts().size(), 1);
}

JXC_TEST_CLASS(TestEntryChoices)
#include "tst_entrychoices.moc"
