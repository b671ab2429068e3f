/*
 * Exercises the sales list screens and some purchase lists against a fresh Fixture per test.
 * Documents go in through documents::save or straight through db::exec, the list's find() fills
 * DBGrid1, and the checks read row counts, footers, cell values and what printNotes hands to the
 * report forms. init seeds the customer and warehouse rows the documents refer to, sets both issue
 * lists' date pickers to kDay and clears the entry screens' danhao_qianzhui. Data-driven tests
 * name a form by string and fetch it through app::form.
 */
#include <QtTest>

#include "support/testmain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include "base/forms.h"
#include "base/globals.h"
#include "db/database.h"
#include "documents/doclist.h"
#include "documents/documents.h"
#include "sales/bb_xiaoshoudan1.h"
#include "sales/xsddgl.h"
#include "sales/xskdgl.h"
#include "sales/xskdgl_new.h"
#include "sales/xsthgl_new.h"
#include "support/fixture.h"
#include "ui/datagrid.h"

using namespace testing;

namespace {

// Every stored document is dated this day, and init and kindsByNumber set the lists' date controls
// to it.
const QDate kDay(2026, 3, 5);

// Saves one document of the given kind with `lines` identical lines at price 10 and returns the
// number documents::save gives it, so a test can look that document up in a list.
QString store(const documents::DocKind& kind, int lines, double quantity = 2, const QString& goods = QStringLiteral("A101001"))
{
    documents::Document d;
    d.date = kDay;
    // The customer name carries an apostrophe, so every search by customer name passes a quote
    // through to the query.
    d.header = {{"kh_bianma", 1010001}, {"kh_name", "O'Brien 商行"}, {"ck_bianma", "01"}, {"ck_name", "一号库"},
                {"caozuoyuan", current_xingming}};
    for (int i = 0; i < lines; ++i)
        d.lines << QVariantMap{{"goods_bianma", goods}, {"goods_name", QStringLiteral("货%1").arg(i)}, {"fhjia", 10.0},
                               {"fhquantity", quantity}};
    return documents::save(kind, d);
}

}  // namespace

class TestSalesLists : public QObject {
    Q_OBJECT
    std::unique_ptr<Fixture> fx;
private Q_SLOTS:
    void init()
    {
        fx = std::make_unique<Fixture>();
        // The doubled quote escapes the apostrophe inside the SQL literal; these are the customer
        // and warehouse the store() header names.
        db::exec("insert into kehuku (kh_bianma, kh_name) values (1010001, 'O''Brien 商行')");
        db::exec("insert into cangkunameku (ck_bianma, ck_name) values ('01', '一号库')");
        // Both lists are reached through IssueListScreen to set both pickers, so find() covers
        // kDay without each test doing it.
        for (auto* list : {static_cast<sales::IssueListScreen*>(xskdgl_w), static_cast<sales::IssueListScreen*>(xsthgl_w)}) {
            list->DateTimePicker1->setDate(kDay);
            list->DateTimePicker2->setDate(kDay);
        }
        // Tests set these prefixes to change what the lists show; clearing them keeps one test's
        // setting out of the next.
        xskdgl_new_w->danhao_qianzhui.clear();
        xsthgl_new_w->danhao_qianzhui.clear();
    }
    void cleanup()
    {
        xskdgl_w->hide();
        xsthgl_w->hide();
        fx.reset();
    }

    void invoicesListedWithSumsAndNotes();
    void printedNoteKeepsLineOrder();
    void returnsListedPositive();
    void filterNameOfNothingFindsNothing();
    void doubleClickLoadsOnlyFromEntry_data();
    void doubleClickLoadsOnlyFromEntry();
    void listsAnswerToTheirControlNames_data();
    void listsAnswerToTheirControlNames();
    void kindsByNumber_data();
    void kindsByNumber();
};

void TestSalesLists::invoicesListedWithSumsAndNotes()
{
    const QString six = store(documents::invoice(), 6);
    store(documents::invoice(), 1, 3, "B201001");
    store(documents::salesReturn(), 1);
    xskdgl_w->find();
    // Seven rows: six lines plus one, while the return stays off the invoice list.
    QCOMPARE(xskdgl_w->DBGrid1->rowCount(), 7);
    // Six lines of 2 × 10 give 120, the other invoice 3 × 10 gives 30, so the footer sums to
    // 150.00.
    QCOMPARE(xskdgl_w->DBGrid1->footerText("fhjine"), QString("150.00"));
    QVERIFY(xskdgl_w->DBGrid1->footerText("goods_name").startsWith("记录数:"));

    xskdgl_w->printNotes(false);
    // A printed block holds five lines, so the six-line invoice prints as 100.00 (5 × 20) and
    // 20.00 (1 × 20), followed by the other invoice's 30.00.
    QCOMPARE(bb_xiaoshoudan1_w->lastDocument().texts("fhjine"), QStringList({"100.00", "20.00", "30.00"}));
    xskdgl_w->DBGrid1->setCurrentRow(0);
    xskdgl_w->printNotes(true);
    // With the current row on the six-line invoice, the single-note print gives its two blocks,
    // each carrying the same number.
    QCOMPARE(bb_xiaoshoudan1_w->lastDocument().texts("danhao1"), QStringList({six, six}));

    // Once the entry screen numbered a special invoice, the list shows that kind only.
    xskdgl_new_w->danhao_qianzhui = "HS";
    xskdgl_w->find();
    QCOMPARE(xskdgl_w->DBGrid1->rowCount(), 0);
    // A chosen number shows its invoice whatever else is asked.
    xskdgl_w->ComboBox4->setEditText(six);
    xskdgl_w->find();
    // The six-line invoice's six rows come back even with the HS prefix still set.
    QCOMPARE(xskdgl_w->DBGrid1->rowCount(), 6);
}

// The lines of a listed invoice show and print in the order they were entered, each quantity
// the figure the list shows: 0.333, more decimals than the quantity setting's two, shows and
// prints 0.33.
void TestSalesLists::printedNoteKeepsLineOrder()
{
    // Only 0.333 has more decimals than the two the quantity setting shows.
    const QList<double> entered = {1.5, 2.25, 3, 0.333, 7, 1};
    documents::Document d;
    d.date = kDay;
    d.header = {{"kh_bianma", 1010001}, {"kh_name", "O'Brien 商行"}, {"ck_bianma", "01"}, {"ck_name", "一号库"}};
    for (double q : entered)
        d.lines << QVariantMap{{"goods_bianma", "A101001"}, {"goods_name", "螺钉"}, {"fhjia", 2.0}, {"fhquantity", q}};
    documents::save(documents::invoice(), d);
    xskdgl_w->find();
    QList<double> listed;
    QList<double> shown;
    // cellText takes a column index while value takes a field name, so the index is looked up
    // once.
    const int quantityColumn = xskdgl_w->DBGrid1->fieldIndex("fhquantity");
    for (int r = 0; r < xskdgl_w->DBGrid1->rowCount(); ++r) {
        listed << xskdgl_w->DBGrid1->value(r, "fhquantity").toDouble();
        shown << xskdgl_w->DBGrid1->cellText(r, quantityColumn).toDouble();
    }
    QCOMPARE(listed, entered);
    QCOMPARE(shown, (QList<double>{1.5, 2.25, 3, 0.33, 7, 1}));

    xskdgl_w->DBGrid1->setCurrentRow(0);
    xskdgl_w->printNotes(true);
    QList<QStringList> slotTexts;
    // The note prints quantities in slots fhquantity1 to fhquantity5, each slot's list holding one
    // entry per printed block.
    for (int k = 1; k <= 5; ++k)
        slotTexts << bb_xiaoshoudan1_w->lastDocument().texts(QStringLiteral("fhquantity%1").arg(k));
    QList<double> printed;
    // Reading block by block, then slot by slot, rebuilds line order: six lines fill slots 1–5 of
    // block 0 and slot 1 of block 1. The slot-1 list gives the block count, and short or empty
    // slots are skipped.
    for (int block = 0; block < slotTexts.first().size(); ++block)
        for (const QStringList& slot : std::as_const(slotTexts))
            if (block < slot.size() && !slot.at(block).isEmpty())
                printed << slot.at(block).toDouble();
    QCOMPARE(printed, shown);
}

void TestSalesLists::returnsListedPositive()
{
    store(documents::invoice(), 2);
    // The return is stored with quantity 3 and is expected as 3 and 30.00, while the invoice stays
    // off this list.
    store(documents::salesReturn(), 1, 3);
    xsthgl_w->find();
    QCOMPARE(xsthgl_w->DBGrid1->rowCount(), 1);
    QCOMPARE(xsthgl_w->DBGrid1->value(0, "fhquantity").toDouble(), 3.0);
    QCOMPARE(xsthgl_w->DBGrid1->footerText("fhjine"), QString("30.00"));
    xsthgl_w->printNotes(false);
    QCOMPARE(bb_xiaoshouthdan1_w->lastDocument().texts("fhjine"), QStringList({"30.00"}));
    // Special returns are listed once the entry screen numbers them.
    xsthgl_new_w->danhao_qianzhui = "HT";
    xsthgl_w->find();
    QCOMPARE(xsthgl_w->DBGrid1->rowCount(), 0);
}

void TestSalesLists::filterNameOfNothingFindsNothing()
{
    store(documents::invoice(), 2);
    // Each box gets a name no record has, with a quote in it, and reset() runs first so only that
    // box filters.
    for (QComboBox* box : {xskdgl_w->Customer, xskdgl_w->ComboBox3, xskdgl_w->ComboBox5, xskdgl_w->Edit2}) {
        xskdgl_w->reset();
        box->setEditText("无此名'");
        xskdgl_w->find();
        QCOMPARE(xskdgl_w->DBGrid1->rowCount(), 0);
    }
    xskdgl_w->reset();
    // The real name, apostrophe included, must still find both lines of the stored invoice.
    xskdgl_w->Customer->setEditText("O'Brien 商行");
    xskdgl_w->find();
    QCOMPARE(xskdgl_w->DBGrid1->rowCount(), 2);
}

void TestSalesLists::doubleClickLoadsOnlyFromEntry_data()
{
    QTest::addColumn<bool>("fromEntry");
    QTest::newRow("from the entry screen") << true;
    QTest::newRow("as a report") << false;
}

void TestSalesLists::doubleClickLoadsOnlyFromEntry()
{
    QFETCH(bool, fromEntry);
    const QString number = store(documents::invoice(), 2);
    // Starting the entry screen on a blank record means any number in Edit2 afterwards came from
    // the double click.
    xskdgl_new_w->appendBlankRecord();
    xskdgl_w->CheckBox1->setChecked(fromEntry);
    xskdgl_w->find();
    xskdgl_w->DBGrid1->setCurrentRow(0);
    xskdgl_w->DBGrid1DblClick();
    // The number loads and the button shows its edit caption only when CheckBox1 was set.
    QCOMPARE(xskdgl_new_w->Edit2->text() == number, fromEntry);
    QCOMPARE(xskdgl_new_w->Button1->text() == "修改后保存(&S)", fromEntry);
    // The entry screen goes back to New mode so the loaded invoice does not carry into later rows
    // or tests.
    xskdgl_new_w->setMode(documents::DocumentEntryScreen::Mode::New);
}

// Each list's buttons and popups carry the names its screen description gives them (the
// purchase lists keep the base's own), and each name belongs to one object of the form only.
void TestSalesLists::listsAnswerToTheirControlNames_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QStringList>("names");     // name=caption; a menu's caption is its first item
    // Builds one data row named after the form, turning each UTF-8 literal into a QString.
    const auto row = [](const char* form, std::initializer_list<const char*> pairs) {
        QStringList names;
        for (const char* p : pairs)
            names << QString::fromUtf8(p);
        QTest::newRow(form) << QString::fromLatin1(form) << names;
    };
    row("kcdbgl_w", {"Button10=查询(&F)", "Button1=打印(&P)", "Button2=复位(&E)", "Button5=关闭(&C)", "Button7=过滤(&S)",
                     "Button6=查询", "Button8=..."});
    row("xskdgl_w", {"Button1=查询(&F)", "Button9=复位(&E)", "Button3=导出Excel", "Button7=打印(&P)", "Button5=关闭(&C)",
                     "Button10=...", "Button4=...", "PopupMenu2=打印发货单(单笔)", "N4=打印发货单(单笔)",
                     "N3=打印发货单(多笔)", "N2=复位"});
    row("xsthgl_w", {"Button1=查询(&F)", "Button3=复位(&E)", "Button6=导出Excel", "Button7=打印(&P)", "Button5=关闭(&C)",
                     "Button10=...", "Button4=...", "PopupMenu2=打印单笔退货单", "N4=打印单笔退货单", "N3=打印多笔退货单",
                     "N2=复位"});
    row("xsddgl_w", {"Button1=查询(&F)", "Button2=复位(&E)", "Button3=导出Excel", "Button7=打印(&P)", "Button5=关闭(&C)",
                     "Button10=...", "Button8=...", "PopupMenu2=打印单笔销售订单", "N4=打印单笔销售订单",
                     "MenuItem1=打印销售订单明细表", "N1=复位"});
    row("cgshgl_w", {"ButtonFind=查询(&F)", "ButtonReset=复位(&E)", "ButtonExcel=导出Excel", "ButtonPrint=打印(&P)",
                     "ButtonClose=关闭(&C)"});
}

void TestSalesLists::listsAnswerToTheirControlNames()
{
    QFETCH(QString, form);
    QFETCH(QStringList, names);
    QObject* screen = app::form(form);
    QVERIFY(screen);
    for (const QString& pair : names) {
        // section(u'=', 1) keeps everything after the first '=', so a caption holding '=' stays
        // whole.
        const QString name = pair.section(u'=', 0, 0), caption = pair.section(u'=', 1);
        const QList<QObject*> found = screen->findChildren<QObject*>(name);
        // The name must match exactly one child at any depth, because a repeat would leave the
        // screen's lookups ambiguous.
        QVERIFY2(found.size() == 1, qPrintable(name + QStringLiteral(" named %1 times").arg(found.size())));
        QString text;
        // The caption comes from a button's text, an action's text or a menu's first action; any
        // other object leaves text empty and fails the comparison.
        if (auto* b = qobject_cast<QAbstractButton*>(found[0]))
            text = b->text();
        else if (auto* a = qobject_cast<QAction*>(found[0]))
            text = a->text();
        else if (auto* m = qobject_cast<QMenu*>(found[0]); m && !m->actions().isEmpty())
            text = m->actions().first()->text();
        QCOMPARE(text, caption);
    }
    // No name of the form's own is given twice.
    QMap<QString, int> seen;
    // Unnamed objects and Qt's own qt_-prefixed children are left out of the count.
    for (QObject* o : screen->findChildren<QObject*>())
        if (!o->objectName().isEmpty() && !o->objectName().startsWith(QStringLiteral("qt_")))
            ++seen[o->objectName()];
    for (auto it = seen.cbegin(); it != seen.cend(); ++it)
        QVERIFY2(it.value() == 1, qPrintable(it.key()));
}

void TestSalesLists::kindsByNumber_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("quantityField");
    QTest::addColumn<QStringList>("shown");  // number:quantity as the list shows them
    // Invoices are picked by their XS numbers, so XS20260305002 is listed although it holds −1.
    QTest::newRow("invoices") << "xskdgl_w" << "fhquantity" << QStringList{"XS20260305001:3", "XS20260305002:-1"};
    // XT rows are listed with the sign flipped: stored 2 shows −2 and stored −2 shows 2.
    QTest::newRow("returns, shown with the kind's sign")
        << "xsthgl_w" << "fhquantity" << QStringList{"XT20260305001:-2", "XT20260305002:2"};
    QTest::newRow("purchase returns") << "cgthgl_w" << "thquantity" << QStringList{"RT20260305001:-5"};
    // The receipts list shows nothing, since the only shouhuoku_ycl row carries an RT number.
    QTest::newRow("receipts") << "cgshgl_w" << "shquantity" << QStringList{};
    // Only the XD row is listed; the XS-numbered row in the same table is left out.
    QTest::newRow("sales orders") << "xsddgl_w" << "fhquantity" << QStringList{"XD20260305001:4"};
}

// Each list shows its own kind's documents, told by the number, whatever the sign of a quantity
// that older files hold.
void TestSalesLists::kindsByNumber()
{
    QFETCH(QString, list);
    QFETCH(QString, quantityField);
    QFETCH(QStringList, shown);
    // Four rows with mixed signs and two number kinds, with fhjine kept at quantity × 10.
    for (const auto& [number, quantity] : {std::pair{"XS20260305001", 3}, {"XT20260305001", 2}, {"XT20260305002", -2},
                                           {"XS20260305002", -1}})
        db::exec("insert into fahuoku_ycl (danhao, fhdate, goods_bianma, goods_name, fhjia, fhquantity, fhjine, kh_bianma, kh_name) "
                 "values (?, '2026-03-05', 'A101001', '扳手', 10, ?, ?, 1010001, 'O''Brien 商行')",
                 {QString(number), quantity, quantity * 10});
    db::exec("insert into shouhuoku_ycl (danhao, shdate, goods_bianma, goods_name, shjinjia, shquantity, shjine, gys_bianma, gys_name) "
             "values ('RT20260305001', '2026-03-05', 'A101001', '扳手', 10, 5, 50, 2010001, '远方供货')");
    db::exec("insert into xsdinghuoku (danhao, fhdate, goods_bianma, goods_name, goods_xinghao, goods_guige, fhjia, fhquantity, fhjine, "
             "kh_bianma, kh_name) values ('XD20260305001', '2026-03-05', 'A101001', '扳手', '', '', 10, 4, 40, 1010001, 'O''Brien 商行'), "
             "('XS20260305003', '2026-03-05', 'A101001', '扳手', '', '', 10, 4, 40, 1010001, 'O''Brien 商行')");
    auto* screen = qobject_cast<documents::DocumentListScreen*>(app::form(list));
    for (QDateEdit* d : screen->findChildren<QDateEdit*>())
        d->setDate(kDay);
    // The label is clicked only when it does not already read the delivery-date basis, so the
    // basis is switched once and not toggled back.
    if (auto* basis = screen->findChild<QLabel*>("Label2"); basis && list == "xsddgl_w" && basis->text() != "交货日期")
        static_cast<Txsddgl_w*>(screen)->Label2Click();  // by the delivery date, which no number holds
    screen->find();
    QStringList listed;
    for (int r = 0; r < screen->DBGrid1->rowCount(); ++r)
        listed << screen->DBGrid1->value(r, "danhao").toString().trimmed() + ":" +
                      QString::number(screen->DBGrid1->value(r, quantityField).toDouble());
    // Sorting makes the comparison independent of the grid's row order.
    listed.sort();
    QCOMPARE(listed, shown);
}

JXC_TEST_CLASS(TestSalesLists)
#include "tst_lists.moc"
