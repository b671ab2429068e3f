#include <QtTest>

#include "support/testmain.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>

#include "base/forms.h"
#include "base/globals.h"
#include "db/database.h"
#include "documents/doclist.h"
#include "documents/documententry.h"
#include "documents/documents.h"
#include "documents/moneylist.h"
#include "inventory/kcdbgl_new.h"
#include "inventory/kcpdgl_bqfsmxb.h"
#include "report/reportform.h"
#include "support/choosing.h"
#include "support/entrysamples.h"
#include "support/fixture.h"
#include "ui/datagrid.h"
#include "ui/namecode.h"

using namespace testing;

namespace {

// The names the renamed entries bore when the documents were stored, each given since to a new
// entry; the goods' old name only where a screen shows its goods by their names of now.
const QStringList kOldNames = {"甲供", "乙客", "一号库", "一车间"};
const QString kOldGoods = QStringLiteral("螺母");

void masters()
{
    db::exec("insert into cangkunameku(ck_bianma,ck_name) values('01','一号库'),('03','二号库')");
    db::exec("insert into gongyingshangku(gys_bianma,gys_name) values(2010001,'甲供')");
    db::exec("insert into kehuku(kh_bianma,kh_name) values(1010001,'乙客')");
    db::exec("insert into bumennameku(bm_bianma,bm_name) values('01','一车间')");
    db::exec("insert into goodsku(goods_bianma,goods_name,goods_xinghao,goods_guige,jldanwei,type_typeN,goods_type,goods_type_bm) "
             "values('A1010001','螺母','M8','','个','商品','商品','101')");
}

// Each entry renamed, and its old name given to a new entry.
void renameAndReuse()
{
    db::exec("update cangkunameku set ck_name='总库' where ck_bianma='01'");
    db::exec("insert into cangkunameku(ck_bianma,ck_name) values('02','一号库')");
    db::exec("update gongyingshangku set gys_name='华东材料' where gys_bianma=2010001");
    db::exec("insert into gongyingshangku(gys_bianma,gys_name) values(2010009,'甲供')");
    db::exec("update kehuku set kh_name='南方商贸' where kh_bianma=1010001");
    db::exec("insert into kehuku(kh_bianma,kh_name) values(1010009,'乙客')");
    db::exec("update bumennameku set bm_name='总装车间' where bm_bianma='01'");
    db::exec("insert into bumennameku(bm_bianma,bm_name) values('02','一车间')");
    db::exec("update goodsku set goods_name='紧固件' where goods_bianma='A1010001'");
    db::exec("insert into goodsku(goods_bianma,goods_name,goods_xinghao,goods_guige,jldanwei,type_typeN,goods_type,goods_type_bm) "
             "values('A1010009','螺母','M8','','个','商品','商品','101')");
}

// One document of the kind, dated today (the lists open on today), made by the operator, with
// the entries under the names they bore then.
const documents::DocKind& kindOf(const QString& prefix)
{
    return prefix == "CD"   ? documents::order()
           : prefix == "RR" ? documents::receipt()
           : prefix == "RT" ? documents::returns()
           : prefix == "DB" ? inventory::transfer()
           : prefix == "XS" ? documents::invoice()
           : prefix == "XT" ? documents::salesReturn()
                            : documents::salesOrder();
}

QString store(const QString& prefix, double quantity = 2)
{
    const documents::DocKind& kind = kindOf(prefix);
    return storeSample(kind, {{{"goods_bianma", "A1010001"}, {"goods_name", "螺母"}, {"goods_xinghao", "M8"}, {"jldanwei", "个"},
                               {"goods_type", "商品"}, {"goods_type_bm", "101"}, {"picihao", "P1"},
                               {kind.quantityColumn, quantity}, {kind.priceColumn, 5}}});
}

// The texts that hold one of the names.
QStringList naming(const QStringList& texts, const QStringList& names)
{
    QStringList found;
    for (const QString& t : texts)
        for (const QString& n : names)
            if (t.contains(n))
                found << t;
    return found;
}

// The entry screen shown with the stored document of the number loaded.
documents::DocumentEntryScreen* loadedIn(const QString& entry, const QString& number)
{
    auto* screen = qobject_cast<documents::DocumentEntryScreen*>(app::form(entry));
    if (screen) {
        screen->show();
        screen->Edit2->setText(number);
        screen->showdanhaoRecord();
    }
    return screen;
}

// The texts a grid's first row shows, its visible columns.
QStringList firstRow(ui::DataGrid* grid)
{
    QStringList cells;
    for (int c = 0; c < grid->fieldNames().size(); ++c)
        if (grid->isColumnVisible(c))
            cells << grid->cellText(0, c);
    return cells;
}

bool anyContains(const QStringList& texts, const QString& name)
{
    return std::any_of(texts.cbegin(), texts.cend(), [&](const QString& t) { return t.contains(name); });
}

}  // namespace

class TestPrintedNames : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup() { fx.reset(); }

    void entryPrintsNameAsTheScreen_data();
    void entryPrintsNameAsTheScreen();
    void entryPrintsTheDocumentItHolds_data() { entryPrintsNameAsTheScreen_data(); }
    void entryPrintsTheDocumentItHolds();
    void newDocumentPrintsAsTheScreen_data();
    void newDocumentPrintsAsTheScreen();
    void loadedDocumentPrintsTheDateItShows_data();
    void loadedDocumentPrintsTheDateItShows();
    void reloadedLineKeepsItsOwnModelAndSpec_data();
    void reloadedLineKeepsItsOwnModelAndSpec();
    void listsAndTheirPrintsNameEntriesOfNow_data();
    void listsAndTheirPrintsNameEntriesOfNow();
    void listFiltersMatchWhatTheListShows_data();
    void listFiltersMatchWhatTheListShows();
    void salesOrderPrintNamesCustomerAndMaker();
    void entryPrintsTheHeaderItShows_data();
    void entryPrintsTheHeaderItShows();
    void entryRefusesToPrintWhatItWouldNotSave_data();
    void entryRefusesToPrintWhatItWouldNotSave();
    void periodMovementsNameThePartyOfNow_data();
    void periodMovementsNameThePartyOfNow();
    void moneyListsAndTheirPrintsNameTheParty_data();
    void moneyListsAndTheirPrintsNameTheParty();

private:
    std::unique_ptr<Fixture> fx;
};

void TestPrintedNames::init()
{
    fx = std::make_unique<Fixture>();
    masters();
}

void TestPrintedNames::entryPrintsNameAsTheScreen_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QStringList>("names");  // the names of now the printed form shows
    QTest::newRow("采购订单") << "CD" << "cgddgl_new_w" << QStringList{"华东材料"};
    QTest::newRow("采购收货") << "RR" << "cgshgl_new_w" << QStringList{"华东材料", "总库"};
    QTest::newRow("采购退货") << "RT" << "cgthgl_new_w" << QStringList{"华东材料"};
    QTest::newRow("库存调拨") << "DB" << "kcdbgl_new_w" << QStringList{"总库", "二号库"};
    QTest::newRow("销售开单") << "XS" << "xskdgl_new_w" << QStringList{"南方商贸"};
    QTest::newRow("销售退货") << "XT" << "xsthgl_new_w" << QStringList{"南方商贸"};
    QTest::newRow("销售订单") << "XD" << "xsddgl_new_w" << QStringList{"南方商贸"};
}

// A stored document loaded after its entries were renamed and their old names given to new
// entries: its header boxes and its lines show the names of now (the goods' model the line's
// own, as stored), and "打印" and "打印预览" print those, as the screen shows them, and no name
// of another entry.
void TestPrintedNames::entryPrintsNameAsTheScreen()
{
    QFETCH(QString, prefix);
    QFETCH(QString, entry);
    QFETCH(QStringList, names);
    const QString number = store(prefix);
    QVERIFY(number.startsWith(prefix));
    renameAndReuse();
    db::exec("update goodsku set goods_xinghao='M6' where goods_bianma='A1010001'");
    documents::DocumentEntryScreen* screen = loadedIn(entry, number);
    QVERIFY(screen);
    QStringList shown;
    for (const documents::CodedList& list : screen->kind().codedLists)
        shown << screen->control<QComboBox>(list.box)->currentText();
    for (const QString& name : names)
        QVERIFY2(shown.contains(name), qPrintable(shown.join(", ")));
    QCOMPARE(naming(shown, kOldNames), QStringList());
    // The line shows its goods as the catalogue names them now, with the model it stored, as the
    // print does.
    QCOMPARE(firstRow(screen->DBGrid1).filter(kOldGoods), QStringList());
    QStringList lines;
    for (int r = 0; r < screen->DBGrid1->rowCount(); ++r)
        lines << screen->DBGrid1->value(r, "goods_name").toString() + '|' + screen->DBGrid1->value(r, "goods_xinghao").toString();
    QCOMPARE(lines, QStringList{"紧固件|M8"});
    auto* form = qobject_cast<report::ReportForm*>(app::form(screen->kind().printForm));
    for (const bool preview : {false, true}) {
        fx->modal.shown.clear();
        screen->print(preview);
        QCOMPARE(fx->modal.shown, QStringList{form->objectName()});
        const QStringList texts = printedTexts(form->lastDocument());
        for (const QString& name : names + QStringList{"紧固件"})
            QVERIFY2(anyContains(texts, name), qPrintable(QStringLiteral("%1 not in %2").arg(name, texts.join(", "))));
        QCOMPARE(naming(texts, kOldNames + QStringList{kOldGoods, "M6"}), QStringList());
    }
    screen->hide();
}

// A loaded document (2 × 5) whose line was changed on the screen to 7 and not saved, and whose
// number box was then typed over with another stored document's number (99 × 5) without Enter:
// "打印" and "打印预览" print the document the screen holds, under the number it was loaded
// under, with the lines as the screen shows them, and store nothing.
void TestPrintedNames::entryPrintsTheDocumentItHolds()
{
    QFETCH(QString, prefix);
    QFETCH(QString, entry);
    const QString number = store(prefix);
    const QString other = store(prefix, 99);
    QVERIFY(number.startsWith(prefix) && other.startsWith(prefix) && number != other);
    documents::DocumentEntryScreen* screen = loadedIn(entry, number);
    QVERIFY(screen);
    const documents::DocKind& kind = *screen->kind().doc;
    const QString lines = QStringLiteral("select danhao,%1 from %2 order by rowid").arg(kind.quantityColumn, kind.tableName());
    const db::ResultSet before = db::select(lines);
    screen->DBGrid1->setCurrentRow(0);
    screen->DBGrid1->setFieldValue(kind.quantityColumn, 7);
    QVERIFY(screen->DBGrid1->post());
    screen->Edit2->setText(other);
    auto* form = qobject_cast<report::ReportForm*>(app::form(screen->kind().printForm));
    for (const bool preview : {false, true}) {
        fx->modal.shown.clear();
        screen->print(preview);
        QCOMPARE(fx->modal.shown, QStringList{form->objectName()});
        const QStringList texts = printedTexts(form->lastDocument());
        QVERIFY2(anyContains(texts, number), qPrintable(texts.join(", ")));
        QVERIFY2(texts.contains("7") && !texts.contains("99"), qPrintable(texts.join(", ")));
        // Where the form prints amounts, the line's is the screen's.
        QVERIFY2(!texts.contains("金额") || texts.contains("35.00"), qPrintable(texts.join(", ")));
        QCOMPARE(naming(texts, {other, "10.00", "495.00"}), QStringList());
    }
    QCOMPARE(db::select(lines).rows(), before.rows());
    screen->hide();
}

void TestPrintedNames::newDocumentPrintsAsTheScreen_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QStringList>("picks");  // box=code picked in the header
    QTest::addColumn<QStringList>("shown");  // what the print shows; $date the screen's date, $operator its operator
    QTest::newRow("采购订单") << "cgddgl_new_w" << QStringList{"ComboBox1=2010001", "ComboBox2=01"} << QStringList{"甲供"};
    QTest::newRow("销售订单") << "xsddgl_new_w" << QStringList{"ComboBox1=1010001", "ComboBox2=01", "ComboBox3=01"}
                          << QStringList{"乙客", "一车间"};
    QTest::newRow("采购收货") << "cgshgl_new_w" << QStringList{"ComboBox1=2010001", "ComboBox2=01"}
                          << QStringList{"甲供", "$date", "$operator"};
    QTest::newRow("库存调拨") << "kcdbgl_new_w" << QStringList{"ComboBox1=01", "ComboBox2=03"}
                          << QStringList{"一号库", "二号库", "$date", "$operator"};
}

// A new document typed and not saved: the print shows its header as the screen does, the
// number it will be stored under and its lines, as the notes print theirs.
void TestPrintedNames::newDocumentPrintsAsTheScreen()
{
    QFETCH(QString, entry);
    QFETCH(QStringList, picks);
    QFETCH(QStringList, shown);
    auto* screen = qobject_cast<documents::DocumentEntryScreen*>(app::form(entry));
    QVERIFY(screen);
    screen->show();
    screen->appendBlankRecord();
    for (const QString& pick : picks)
        pickFromList(screen->control<QComboBox>(pick.section('=', 0, 0)), pick.section('=', 1));
    screen->control<QComboBox>("ComboBox4")->setEditText("张三");
    const documents::DocKind& kind = *screen->kind().doc;
    ui::DataGrid* grid = screen->DBGrid1;
    if (grid->rowCount() == 0)
        grid->appendLine();
    grid->setFieldValue("goods_name", "螺母");
    grid->setFieldValue("goods_bianma", "A1010001");
    if (grid->fieldNames().contains("picihao"))
        grid->setFieldValue("picihao", "P1");
    grid->setFieldValue(kind.priceColumn, 5);
    grid->setFieldValue(kind.quantityColumn, 3);
    QVERIFY(grid->post());
    auto* form = qobject_cast<report::ReportForm*>(app::form(screen->kind().printForm));
    fx->modal.shown.clear();
    screen->print(true);
    QCOMPARE(fx->modal.shown, QStringList{form->objectName()});
    const QStringList texts = printedTexts(form->lastDocument());
    const QString number = screen->Edit2->text();
    QVERIFY(number.startsWith(kind.prefix));
    shown.replaceInStrings("$date", screen->DateTimePicker1->date().toString(Qt::ISODate));
    shown.replaceInStrings("$operator", current_xingming);
    for (const QString& text : shown + QStringList{number, "螺母", "3"})
        QVERIFY2(anyContains(texts, text), qPrintable(QStringLiteral("%1 not in %2").arg(text, texts.join(", "))));
    QVERIFY2(!texts.contains("金额") || texts.contains("15.00"), qPrintable(texts.join(", ")));
    QCOMPARE(db::scalar("select count(*) from " + kind.tableName()).toInt(), 0);
    screen->hide();
    screen->setMode(documents::DocumentEntryScreen::Mode::New);
}

void TestPrintedNames::loadedDocumentPrintsTheDateItShows_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("entry");
    QTest::newRow("采购收货") << "RR" << "cgshgl_new_w";
    QTest::newRow("库存调拨") << "DB" << "kcdbgl_new_w";
    QTest::newRow("销售开单") << "XS" << "xskdgl_new_w";
}

// A loaded document whose date was changed on the screen and not saved prints that date, and
// stores nothing.
void TestPrintedNames::loadedDocumentPrintsTheDateItShows()
{
    QFETCH(QString, prefix);
    QFETCH(QString, entry);
    const QString number = store(prefix);
    documents::DocumentEntryScreen* screen = loadedIn(entry, number);
    QVERIFY(screen);
    const QDate shown = QDate::currentDate().addDays(-3);
    screen->DateTimePicker1->setDate(shown);
    auto* form = qobject_cast<report::ReportForm*>(app::form(screen->kind().printForm));
    for (const bool preview : {false, true}) {
        screen->print(preview);
        const QStringList texts = printedTexts(form->lastDocument());
        QVERIFY2(anyContains(texts, shown.toString(Qt::ISODate)), qPrintable(texts.join(", ")));
        QVERIFY2(anyContains(texts, number), qPrintable(texts.join(", ")));
    }
    QCOMPARE(documents::loadHeader(kindOf(prefix), number).date, QDate::currentDate());
    screen->hide();
    screen->setMode(documents::DocumentEntryScreen::Mode::New);
}

void TestPrintedNames::reloadedLineKeepsItsOwnModelAndSpec_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("entry");
    QTest::newRow("采购订单") << "CD" << "cgddgl_new_w";
    QTest::newRow("采购收货") << "RR" << "cgshgl_new_w";
    QTest::newRow("销售开单") << "XS" << "xskdgl_new_w";
}

// A line that stores a model and spec of its own (typed over the card's, or an earlier build's
// row): loaded, it shows them, and saved again unchanged it keeps them.
void TestPrintedNames::reloadedLineKeepsItsOwnModelAndSpec()
{
    QFETCH(QString, prefix);
    QFETCH(QString, entry);
    const QString number = store(prefix);
    const documents::DocKind& kind = kindOf(prefix);
    db::exec("update " + kind.tableName() + " set goods_xinghao='M8粗', goods_guige='长20'");
    const QString lines = "select goods_name,goods_xinghao,goods_guige from " + kind.tableName();
    const db::ResultSet before = db::select(lines);
    documents::DocumentEntryScreen* screen = loadedIn(entry, number);
    QVERIFY(screen);
    QCOMPARE(screen->DBGrid1->value(0, "goods_xinghao").toString(), QStringLiteral("M8粗"));
    QCOMPARE(screen->DBGrid1->value(0, "goods_guige").toString(), QStringLiteral("长20"));
    for (int i = 0; i < 4; ++i)
        fx->messages.answer(true);
    QVERIFY(screen->save());
    QCOMPARE(db::select(lines).rows(), before.rows());
    screen->hide();
}

void TestPrintedNames::listsAndTheirPrintsNameEntriesOfNow_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("item");    // the print item ("" = the print button itself)
    QTest::addColumn<QString>("report");
    QTest::addColumn<QStringList>("names");  // the names of now the printed form shows
    const QStringList supplier{"华东材料", "紧固件"}, customer{"南方商贸", "紧固件"};
    QTest::newRow("采购收货查询, 单笔") << "RR" << "cgshgl_w" << "N1" << "bb_shouhuodan1_w" << (supplier + QStringList{"总库"});
    QTest::newRow("采购收货查询, 多笔") << "RR" << "cgshgl_w" << "N2" << "bb_shouhuodan1_w" << (supplier + QStringList{"总库"});
    QTest::newRow("采购收货查询, 明细表") << "RR" << "cgshgl_w" << "N3" << "bb_caigoushouhuomingxibiao_w" << QStringList{"紧固件"};
    QTest::newRow("采购退货查询, 单笔") << "RT" << "cgthgl_w" << "N1" << "bb_tuihuodan1_w" << supplier;
    QTest::newRow("采购退货查询, 多笔") << "RT" << "cgthgl_w" << "N2" << "bb_tuihuodan1_w" << supplier;
    QTest::newRow("采购退货查询, 明细表") << "RT" << "cgthgl_w" << "N3" << "bb_caigoushouhuomingxibiao_w" << QStringList{"紧固件"};
    QTest::newRow("采购订单查询, 单笔") << "CD" << "cgddgl_w" << "N1" << "bb_cgdinghuodan1_w" << supplier;
    QTest::newRow("采购订单查询, 明细表") << "CD" << "cgddgl_w" << "N2" << "bb_cgdinghuodan2_w" << supplier;
    QTest::newRow("销售开单查询, 单笔") << "XS" << "xskdgl_w" << "N4" << "bb_xiaoshoudan1_w" << customer;
    QTest::newRow("销售开单查询, 多笔") << "XS" << "xskdgl_w" << "N3" << "bb_xiaoshoudan1_w" << customer;
    QTest::newRow("销售退货查询, 单笔") << "XT" << "xsthgl_w" << "N4" << "bb_xiaoshouthdan1_w" << customer;
    QTest::newRow("销售退货查询, 多笔") << "XT" << "xsthgl_w" << "N3" << "bb_xiaoshouthdan1_w" << customer;
    QTest::newRow("销售订单查询, 单笔") << "XD" << "xsddgl_w" << "N4" << "bb_xsdinghuodan1_w" << customer;
    QTest::newRow("库存调拨查询") << "DB" << "kcdbgl_w" << "" << "bb_kcdbmxbiao_w" << QStringList{"总库", "二号库", "紧固件"};
}

// A document list after the renames shows its documents under the names of now, its goods
// included, as the summaries do; each of its prints of one or many documents names them so, and
// no name of another entry.
void TestPrintedNames::listsAndTheirPrintsNameEntriesOfNow()
{
    QFETCH(QString, prefix);
    QFETCH(QString, list);
    QFETCH(QString, item);
    QFETCH(QString, report);
    QFETCH(QStringList, names);
    QVERIFY(store(prefix).startsWith(prefix));
    renameAndReuse();
    const QStringList oldNames = kOldNames + QStringList{kOldGoods};
    auto* screen = qobject_cast<documents::DocumentListScreen*>(app::form(list));
    QVERIFY(screen);
    screen->FormShow();
    for (QDateEdit* day : screen->findChildren<QDateEdit*>())
        day->setDate(QDate::currentDate());
    screen->find();
    ui::DataGrid* grid = screen->DBGrid1;
    QCOMPARE(grid->rowCount(), 1);
    const QStringList cells = firstRow(grid);
    for (const QString& name : names)
        QVERIFY2(cells.contains(name), qPrintable(QStringLiteral("%1 not in %2").arg(name, cells.join(", "))));
    QCOMPARE(naming(cells, oldNames), QStringList());
    grid->setCurrentRow(0);
    fx->modal.shown.clear();
    if (item.isEmpty())
        screen->printClick();
    else
        screen->findChild<QAction*>(item)->trigger();
    QCOMPARE(fx->modal.shown, QStringList{report});
    auto* form = qobject_cast<report::ReportForm*>(app::form(report));
    const QStringList texts = printedTexts(form->lastDocument());
    for (const QString& name : names)
        QVERIFY2(anyContains(texts, name), qPrintable(QStringLiteral("%1 not in %2").arg(name, texts.join(", "))));
    QCOMPARE(naming(texts, oldNames), QStringList());
}

void TestPrintedNames::listFiltersMatchWhatTheListShows_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("modelBox");
    QTest::addColumn<QString>("specBox");
    QTest::addColumn<QString>("entry");
    QTest::newRow("采购收货查询") << "RR" << "cgshgl_w" << "Edit1" << "Edit2" << "cgshgl_new_w";
    QTest::newRow("采购退货查询") << "RT" << "cgthgl_w" << "Edit1" << "Edit2" << "cgthgl_new_w";
    QTest::newRow("采购订单查询") << "CD" << "cgddgl_w" << "Edit4" << "Edit3" << "cgddgl_new_w";
    QTest::newRow("销售开单查询") << "XS" << "xskdgl_w" << "Edit5" << "Edit4" << "xskdgl_new_w";
    QTest::newRow("销售退货查询") << "XT" << "xsthgl_w" << "Edit5" << "Edit4" << "xsthgl_new_w";
    QTest::newRow("销售订单查询") << "XD" << "xsddgl_w" << "Edit5" << "Edit4" << "xsddgl_new_w";
}

// The goods renamed and its model and spec changed on its card after a document: the list, the
// loaded document and its print show the goods under its name of now with the model and spec
// the line was traded under, and the list's 型号 and 规格 boxes find the line by them.
void TestPrintedNames::listFiltersMatchWhatTheListShows()
{
    QFETCH(QString, prefix);
    QFETCH(QString, list);
    QFETCH(QString, modelBox);
    QFETCH(QString, specBox);
    QFETCH(QString, entry);
    const QString number = store(prefix);
    QVERIFY(number.startsWith(prefix));
    db::exec("update " + kindOf(prefix).tableName() + " set goods_guige='细牙'");
    db::exec("update goodsku set goods_name='紧固件', goods_xinghao='M10', goods_guige='粗牙' where goods_bianma='A1010001'");
    auto* screen = qobject_cast<documents::DocumentListScreen*>(app::form(list));
    QVERIFY(screen);
    screen->FormShow();
    for (QDateEdit* day : screen->findChildren<QDateEdit*>())
        day->setDate(QDate::currentDate());
    auto* model = screen->findChild<QComboBox*>(modelBox);
    auto* spec = screen->findChild<QComboBox*>(specBox);
    QVERIFY(model && spec);
    ui::DataGrid* grid = screen->DBGrid1;
    struct Case {
        QString model, spec;
        int rows;
    };
    for (const Case& c : {Case{"M8", "", 1}, Case{"M10", "", 0}, Case{"", "细牙", 1}, Case{"", "粗牙", 0}, Case{"M8", "细牙", 1}}) {
        model->setEditText(c.model);
        spec->setEditText(c.spec);
        screen->find();
        QVERIFY2(grid->rowCount() == c.rows, qPrintable(QStringLiteral("%1/%2: %3 rows").arg(c.model, c.spec).arg(grid->rowCount())));
        if (c.rows)
            QCOMPARE(QStringList({grid->value(0, "goods_name").toString(), grid->value(0, "goods_xinghao").toString(),
                                  grid->value(0, "goods_guige").toString()}),
                     (QStringList{"紧固件", "M8", "细牙"}));
    }
    model->setEditText(QString());
    spec->setEditText(QString());
    documents::DocumentEntryScreen* loaded = loadedIn(entry, number);
    QVERIFY(loaded);
    QCOMPARE(QStringList({loaded->DBGrid1->value(0, "goods_name").toString(), loaded->DBGrid1->value(0, "goods_xinghao").toString(),
                          loaded->DBGrid1->value(0, "goods_guige").toString()}),
             (QStringList{"紧固件", "M8", "细牙"}));
    auto* form = qobject_cast<report::ReportForm*>(app::form(loaded->kind().printForm));
    for (const bool preview : {false, true}) {
        loaded->print(preview);
        const QStringList texts = printedTexts(form->lastDocument());
        QVERIFY2(anyContains(texts, "紧固件"), qPrintable(texts.join(", ")));
        QCOMPARE(naming(texts, {"M10", "粗牙"}), QStringList());
    }
    loaded->hide();
}

// A sales order prints its customer under "客户:" and its manufacturing unit under "制造单位:",
// each by its name of now, from the entry screen and from the order list alike.
void TestPrintedNames::salesOrderPrintNamesCustomerAndMaker()
{
    const QString number = store("XD");
    renameAndReuse();
    auto* form = qobject_cast<report::ReportForm*>(app::form("bb_xsdinghuodan1_w"));
    QVERIFY(form);
    auto check = [&](const QString& from) {
        const report::Document doc = form->lastDocument();
        QCOMPARE(doc.texts("QRLabel1") + doc.texts("QRDBText8"), (QStringList{"客户:", "南方商贸"}));
        QCOMPARE(doc.texts("QRLabel9") + doc.texts("QRDBText9"), (QStringList{"制造单位:", "总装车间"}));
        QVERIFY2(!anyContains(printedTexts(doc), "金额"), qPrintable(from));
    };
    documents::DocumentEntryScreen* loaded = loadedIn("xsddgl_new_w", number);
    QVERIFY(loaded);
    loaded->print(true);
    check("entry");
    loaded->hide();
    auto* list = qobject_cast<documents::DocumentListScreen*>(app::form("xsddgl_w"));
    QVERIFY(list);
    list->FormShow();
    for (QDateEdit* day : list->findChildren<QDateEdit*>())
        day->setDate(QDate::currentDate());
    list->find();
    list->DBGrid1->setCurrentRow(0);
    list->findChild<QAction*>("N4")->trigger();
    check("list");
}

void TestPrintedNames::entryPrintsTheHeaderItShows_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("box");     // the header box another entry is picked in
    QTest::addColumn<QString>("column");  // the stored code of that box
    QTest::addColumn<QString>("code");    // the entry picked
    QTest::addColumn<QString>("picked");  // its name
    QTest::addColumn<QString>("loaded");  // the stored entry's name of now
    QTest::newRow("采购订单, 供应商") << "CD" << "cgddgl_new_w" << "ComboBox1" << "gys_bianma" << "2010002" << "丙供" << "华东材料";
    QTest::newRow("采购收货, 供应商") << "RR" << "cgshgl_new_w" << "ComboBox1" << "gys_bianma" << "2010002" << "丙供" << "华东材料";
    QTest::newRow("采购收货, 仓库") << "RR" << "cgshgl_new_w" << "ComboBox2" << "ck_bianma" << "04" << "三号库" << "总库";
    QTest::newRow("采购退货, 供应商") << "RT" << "cgthgl_new_w" << "ComboBox1" << "gys_bianma" << "2010002" << "丙供" << "华东材料";
    QTest::newRow("库存调拨, 调入库") << "DB" << "kcdbgl_new_w" << "ComboBox2" << "ck_bianma" << "04" << "三号库" << "二号库";
    QTest::newRow("销售开单, 客户") << "XS" << "xskdgl_new_w" << "ComboBox1" << "kh_bianma" << "1010002" << "丁客" << "南方商贸";
    QTest::newRow("销售退货, 客户") << "XT" << "xsthgl_new_w" << "ComboBox1" << "kh_bianma" << "1010002" << "丁客" << "南方商贸";
    QTest::newRow("销售订单, 客户") << "XD" << "xsddgl_new_w" << "ComboBox1" << "kh_bianma" << "1010002" << "丁客" << "南方商贸";
    QTest::newRow("销售订单, 制造单位") << "XD" << "xsddgl_new_w" << "ComboBox3" << "zz_bianma" << "04" << "三车间" << "总装车间";
}

// A loaded document with another entry picked in its header and not saved: "打印" and "打印预览"
// print the picked entry, as the screen shows it, and store nothing; every kind alike.
void TestPrintedNames::entryPrintsTheHeaderItShows()
{
    QFETCH(QString, prefix);
    QFETCH(QString, entry);
    QFETCH(QString, box);
    QFETCH(QString, column);
    QFETCH(QString, code);
    QFETCH(QString, picked);
    QFETCH(QString, loaded);
    const QString number = store(prefix);
    QVERIFY(number.startsWith(prefix));
    renameAndReuse();
    db::exec("insert into gongyingshangku(gys_bianma,gys_name) values(2010002,'丙供')");
    db::exec("insert into kehuku(kh_bianma,kh_name) values(1010002,'丁客')");
    db::exec("insert into cangkunameku(ck_bianma,ck_name) values('04','三号库')");
    db::exec("insert into bumennameku(bm_bianma,bm_name) values('04','三车间')");
    const QString stored = documents::loadHeader(kindOf(prefix), number).header.value(column).toString();
    documents::DocumentEntryScreen* screen = loadedIn(entry, number);
    QVERIFY(screen);
    auto* combo = screen->control<QComboBox>(box);
    QCOMPARE(combo->currentText(), loaded);
    pickFromList(combo, code);
    QCOMPARE(combo->currentText(), picked);
    auto* form = qobject_cast<report::ReportForm*>(app::form(screen->kind().printForm));
    for (const bool preview : {false, true}) {
        fx->modal.shown.clear();
        screen->print(preview);
        QCOMPARE(fx->modal.shown, QStringList{form->objectName()});
        const QStringList texts = printedTexts(form->lastDocument());
        QVERIFY2(anyContains(texts, picked), qPrintable(texts.join(", ")));
        QCOMPARE(naming(texts, {loaded}), QStringList());
    }
    QCOMPARE(documents::loadHeader(kindOf(prefix), number).header.value(column).toString(), stored);
    screen->hide();
}

void TestPrintedNames::entryRefusesToPrintWhatItWouldNotSave_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("refusal");  // the save's words; "" = it prints
    QTest::addColumn<QString>("name");     // what prints (the refused text must not)
    const QString several = ui::NameCode::severalMessage();
    const QString noSupplier = QStringLiteral("供应商名称不在供应商目录中,\n请进入供应商管理模块添加记录。");
    QTest::newRow("采购收货, 两家的名") << "RR" << "cgshgl_new_w" << "ComboBox1" << "甲供" << several << "甲供";
    QTest::newRow("采购收货, 无此名") << "RR" << "cgshgl_new_w" << "ComboBox1" << "无此单位" << noSupplier << "无此单位";
    QTest::newRow("采购收货, 名的一段") << "RR" << "cgshgl_new_w" << "ComboBox1" << "华东" << noSupplier << "华东";
    QTest::newRow("采购收货, 一家的名") << "RR" << "cgshgl_new_w" << "ComboBox1" << "丙供" << "" << "丙供";
    QTest::newRow("采购订单, 两家的名") << "CD" << "cgddgl_new_w" << "ComboBox1" << "甲供" << several << "甲供";
    QTest::newRow("销售开单, 无此名") << "XS" << "xskdgl_new_w" << "ComboBox1" << "无此单位" << "客户名称不在客户目录中,\n请进入客户管理模块添加记录。" << "无此单位";
    QTest::newRow("库存调拨, 调出库无此名") << "DB" << "kcdbgl_new_w" << "ComboBox1" << "无此库" << "仓库名称不在仓库目录中,\n请进入仓库管理模块添加记录。" << "无此库";
    QTest::newRow("库存调拨, 调入库无此名") << "DB" << "kcdbgl_new_w" << "ComboBox2" << "无此库" << "仓库名称不在仓库目录中,\n请进入仓库管理模块添加记录。" << "无此库";
    QTest::newRow("库存调拨, 调入库一库的名") << "DB" << "kcdbgl_new_w" << "ComboBox2" << "三号库" << "" << "三号库";
}

// A loaded document with a name typed in a header box: "打印" and "打印预览" print what the save
// would store, the entry the box chose by its name of now. A name of several entries or of none
// is refused with the save's own words, the text kept, and nothing prints.
void TestPrintedNames::entryRefusesToPrintWhatItWouldNotSave()
{
    QFETCH(QString, prefix);
    QFETCH(QString, entry);
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, refusal);
    QFETCH(QString, name);
    const QString number = store(prefix);
    QVERIFY(number.startsWith(prefix));
    renameAndReuse();
    db::exec("insert into gongyingshangku(gys_bianma,gys_name) values(2010002,'丙供'),(2010010,'甲供')");
    db::exec("insert into cangkunameku(ck_bianma,ck_name) values('04','三号库')");
    documents::DocumentEntryScreen* screen = loadedIn(entry, number);
    QVERIFY(screen);
    auto* combo = screen->control<QComboBox>(box);
    combo->setFocus();
    combo->lineEdit()->selectAll();
    typeKeys(combo->lineEdit(), typed);
    QCOMPARE(combo->currentText(), typed);
    auto* form = qobject_cast<report::ReportForm*>(app::form(screen->kind().printForm));
    for (const bool preview : {false, true}) {
        fx->modal.shown.clear();
        fx->messages.clear();
        screen->print(preview);
        if (!refusal.isEmpty()) {
            QCOMPARE(fx->messages.texts(), QStringList{refusal});
            QCOMPARE(fx->modal.shown, QStringList());
            QCOMPARE(combo->currentText(), typed);
            continue;
        }
        QCOMPARE(fx->messages.texts(), QStringList());
        QCOMPARE(fx->modal.shown, QStringList{form->objectName()});
        QVERIFY2(anyContains(printedTexts(form->lastDocument()), name), qPrintable(printedTexts(form->lastDocument()).join(", ")));
    }
    screen->hide();
}

void TestPrintedNames::periodMovementsNameThePartyOfNow_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("remark");  // the line's 备注, by the party's name of now
    QTest::newRow("采购收货") << "RR" << "供应商:华东材料";
    QTest::newRow("采购退货") << "RT" << "供应商:华东材料";
    QTest::newRow("销售开单") << "XS" << "客户单位:南方商贸";
    QTest::newRow("销售退货") << "XT" << "退货单位:南方商贸";
}

// 本期发生明细表 after the party was renamed and its old name given to another: the line's
// remark names the party as the lists do, by its name of now.
void TestPrintedNames::periodMovementsNameThePartyOfNow()
{
    QFETCH(QString, prefix);
    QFETCH(QString, remark);
    QVERIFY(store(prefix).startsWith(prefix));
    renameAndReuse();
    kcpdgl_bqfsmxb_w->FormShow();
    kcpdgl_bqfsmxb_w->DateTimePicker1->setDate(QDate::currentDate());
    kcpdgl_bqfsmxb_w->DateTimePicker2->setDate(QDate::currentDate());
    kcpdgl_bqfsmxb_w->Button2Click();
    ui::DataGrid* grid = kcpdgl_bqfsmxb_w->DBGrid1;
    QCOMPARE(grid->rowCount(), 1);
    const QStringList cells = firstRow(grid);
    QVERIFY2(cells.contains(remark), qPrintable(cells.join(", ")));
    QCOMPARE(naming(cells, kOldNames), QStringList());
}

void TestPrintedNames::moneyListsAndTheirPrintsNameTheParty_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("insert");  // one movement of today with the party's name as it was
    QTest::addColumn<QString>("name");    // the party's name of now
    QTest::newRow("采购付款查询") << "cgfkgl_w" << "bb_cgfkmxb_w"
                            << "insert into fukuanmingxiku(fkzhaiyao,gys_name,fkdate,fkjine,gys_bianma,zh_bianma) "
                               "values('货款','甲供',?,100,2010001,1002001)"
                            << "华东材料";
    QTest::newRow("销售收款查询") << "xsskgl_w" << "bb_xsskmxb_w"
                            << "insert into shoukuanmingxiku(skzhaiyao,kh_name,skdate,skjine,kh_bianma,zh_bianma) "
                               "values('货款','乙客',?,100,1010001,1002001)"
                            << "南方商贸";
}

// A payment or a receipt of money whose party was renamed, its old name given to a new party:
// the list and its print name the party as its card does now, never the other party.
void TestPrintedNames::moneyListsAndTheirPrintsNameTheParty()
{
    QFETCH(QString, list);
    QFETCH(QString, report);
    QFETCH(QString, insert);
    QFETCH(QString, name);
    db::exec(insert, {QDate::currentDate().toString(Qt::ISODate)});
    renameAndReuse();
    auto* screen = qobject_cast<documents::MoneyListScreen*>(app::form(list));
    QVERIFY(screen);
    screen->FormShow();
    ui::DataGrid* grid = screen->DBGrid1;
    QCOMPARE(grid->rowCount(), 1);
    const QStringList cells = firstRow(grid);
    QVERIFY2(cells.contains(name), qPrintable(cells.join(", ")));
    QCOMPARE(naming(cells, kOldNames), QStringList());
    fx->modal.shown.clear();
    screen->printClick();
    QCOMPARE(fx->modal.shown, QStringList{report});
    const QStringList texts = printedTexts(qobject_cast<report::ReportForm*>(app::form(report))->lastDocument());
    QVERIFY2(anyContains(texts, name), qPrintable(texts.join(", ")));
    QCOMPARE(naming(texts, kOldNames), QStringList());
}

JXC_TEST_CLASS(TestPrintedNames)
#include "tst_printednames.moc"
