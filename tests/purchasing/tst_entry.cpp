#include <QtTest>

#include "support/testmain.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QHeaderView>
#include <QTableView>
#include <QToolButton>

#include "base/dispatch.h"
#include "base/globals.h"
#include "base/forms.h"
#include "base/messages.h"
#include "base/money.h"
#include "base/picker.h"
#include "base/settings.h"
#include "db/database.h"
#include "masterdata/danweiliebiao.h"
#include "masterdata/pinmingliebiao.h"
#include "purchasing/bb_shouhuodan1.h"
#include "purchasing/cgddgl_new.h"
#include "purchasing/cgshgl_new.h"
#include "purchasing/cgthgl_new.h"
#include "documents/danhao.h"
#include "documents/doclist.h"
#include "documents/documents.h"
#include "documents/linerules.h"
#include "support/fixture.h"
#include "ui/namecode.h"
#include "ui/datagrid.h"
#include "ui/datebox.h"

using namespace testing;
using documents::DocumentEntryScreen;

namespace {

struct Line {
    QString name;
    double price;
    double quantity;
    QString batch = QStringLiteral("P1");
    QString code = QStringLiteral("A1010001");
};

void seed()
{
    db::exec("insert into gongyingshangku (gys_bianma, gys_name) values (2010001, 'O''Brien 商行'), (2010002, '华光五金')");
    db::exec("insert into cangkunameku (ck_bianma, ck_name) values ('01', '一号库'), ('02', '二号库')");
    db::exec("insert into goodsku (goods_bianma, goods_name, goods_xinghao, goods_guige, chuchang_price, type_typeN, goods_type) "
             "values ('A1010001', '扳手', 'M8', '长', 3, '商品', '五金'), ('A1010002', '扳手', 'M8', '长', 4.5, '商品', '五金')");
}

void setBox(DocumentEntryScreen* s, const QString& name, const QString& text)
{
    s->control<QComboBox>(name)->setCurrentText(text);
}

void fillLines(DocumentEntryScreen* s, const QVector<Line>& lines)
{
    ui::DataGrid* g = s->DBGrid1;
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0 || g->rowCount() == 0)
            g->appendLine();
        g->setFieldValue("goods_name", lines[i].name);
        g->setFieldValue("goods_bianma", lines[i].code);
        g->setFieldValue("shjinjia", lines[i].price);
        g->setFieldValue("shquantity", lines[i].quantity);
        if (g->fieldIndex("picihao") >= 0)
            g->setFieldValue("picihao", lines[i].batch);
    }
    g->post();
}

void fillMovementHeader(DocumentEntryScreen* s)
{
    setBox(s, "ComboBox1", "O'Brien 商行");
    setBox(s, "ComboBox2", "一号库");
    setBox(s, "ComboBox4", "张三");
}

qint64 count(const QString& sql, const db::Params& p = {}) { return db::scalar(sql, p).toLongLong(); }

// Every entry screen, with the names its header boxes take: the party (or the warehouse sent
// from) and the place.
struct EntryScreen {
    const char* row;
    const char* entry;
    const char* party;
    const char* place;
};
const EntryScreen kEntryScreens[] = {
    {"purchase order", "cgddgl_new_w", "O'Brien 商行", "一号库"}, {"receipt", "cgshgl_new_w", "O'Brien 商行", "一号库"},
    {"purchase return", "cgthgl_new_w", "O'Brien 商行", "一号库"}, {"transfer", "kcdbgl_new_w", "一号库", "二号库"},
    {"sales order", "xsddgl_new_w", "O'Brien 商行", "一号库"},   {"invoice", "xskdgl_new_w", "O'Brien 商行", "一号库"},
    {"sales return", "xsthgl_new_w", "O'Brien 商行", "一号库"}};

// Starts a new document on the shown screen with its header filled in.
void startDocument(DocumentEntryScreen* e, const QString& party, const QString& place)
{
    e->appendBlankRecord();
    setBox(e, "ComboBox1", party);
    // A sales return names any party, and a supplier bears the customer's name: the customer, picked.
    if (e->objectName() == QLatin1String("xsthgl_new_w"))
        e->takeSupplier(1010001);
    setBox(e, "ComboBox2", place);
    setBox(e, "ComboBox4", "张三");
}

// The entry screen of a form name; nullptr for none.
const EntryScreen* entryScreen(const QString& entry)
{
    for (const EntryScreen& x : kEntryScreens)
        if (entry == QLatin1String(x.entry))
            return &x;
    return nullptr;
}

// Opens a new document on the screen with its header filled in (a customer of the party's name
// too, and a third goods of a name of its own).
DocumentEntryScreen* newDocument(const QString& entry, const QString& party, const QString& place)
{
    db::exec("insert into kehuku (kh_bianma, kh_name) values (1010001, 'O''Brien 商行')");
    db::exec("insert into goodsku (goods_bianma, goods_name, goods_xinghao, goods_guige, jldanwei, chuchang_price, type_typeN, "
             "goods_type) values ('A1010003', '螺母', 'M6', '短', '个', 1, '商品', '五金')");
    auto* e = qobject_cast<DocumentEntryScreen*>(app::form(entry));
    e->show();
    startDocument(e, party, place);
    return e;
}

// The goods lines of every table of the screen's kind, as "code|name|quantity".
QStringList storedLines(DocumentEntryScreen* e)
{
    const documents::DocKind& kind = *e->kind().doc;
    QStringList lines;
    for (const QString& table : kind.tableNames())
        lines += statementRows("select goods_bianma, goods_name, abs(" + kind.quantityColumn + ") from " + table + " order by goods_bianma");
    return lines;
}

// Writes a goods line into the screen's current line (batch P1 where the kind has one), unposted.
void typeLine(DocumentEntryScreen* e, const QString& code, const QString& name, double price, double quantity)
{
    const documents::DocKind& kind = *e->kind().doc;
    ui::DataGrid* g = e->DBGrid1;
    g->setFieldValue("goods_bianma", code);
    g->setFieldValue("goods_name", name);
    g->setFieldValue(kind.priceColumn, price);
    g->setFieldValue(kind.quantityColumn, quantity);
    if (g->fieldIndex("picihao") >= 0)
        g->setFieldValue("picihao", "P1");
}


// Two documents saved on the screen (its header filled): 螺母 4 with the summary "自己的", then
// 扳手 2; the one at `another` (0 or 1) then made by another operator. Their numbers; none when a
// save failed.
QStringList twoDocumentsOneOfAnother(DocumentEntryScreen* e, int another)
{
    typeLine(e, "A1010003", "螺母", 1, 4);
    e->control<QLineEdit>("Edit3")->setText("自己的");
    QStringList numbers{e->Edit2->text()};
    if (!e->save())
        return {};
    setBox(e, "ComboBox1", "O'Brien 商行");
    setBox(e, "ComboBox2", "一号库");
    setBox(e, "ComboBox4", "张三");
    typeLine(e, "A1010001", "扳手", 3, 2);
    numbers << e->Edit2->text();
    if (!e->save())
        return {};
    for (const QString& table : e->kind().doc->tableNames())
        db::exec("update " + table + " set caozuoyuan='别人' where danhao=?", {numbers[another]});
    return numbers;
}
}  // namespace

class TestEntry : public QObject {
    Q_OBJECT
    std::unique_ptr<Fixture> fx;
    Settings saved;
private Q_SLOTS:
    void init()
    {
        fx = std::make_unique<Fixture>();
        saved = appSettings();
        settings::mutableCurrent().firstInFirstOut = false;
        seed();
    }
    void cleanup()
    {
        for (const EntryScreen& s : kEntryScreens) {
            auto* d = qobject_cast<DocumentEntryScreen*>(app::form(s.entry));
            d->hide();
            d->setMode(DocumentEntryScreen::Mode::New);
        }
        settings::mutableCurrent() = saved;
        fx.reset();
    }

    void orderChecksInOrder();
    void orderSaveAuditStopAndReload();
    void orderDateChangedAfterDraw();
    void typedDayPastTheMonthsEnd();
    void orderOfAnotherCreator();
    void lineDeleteTouchesOnlyTheWorkCopy();
    void receiptUnknownParty_data();
    void receiptUnknownParty();
    void batchRequiredWhenFirstInFirstOut_data();
    void batchRequiredWhenFirstInFirstOut();
    void receiptCloseQuestion();
    void purchasePriceOnlyOnSaveOfThatGoods();
    void sixLinesPrintTwoNotes();
    void returnNegatedAndShownPositive();
    void receiptOfAnotherCreator();
    void emptyLoadKeepsOtherDocuments();
    void receiptMenuAlwaysStartsNew();
    void pickersWriteIntoTheScreen();
    void printedNumberIsStored_data();
    void printedNumberIsStored();
    void deletingDraftKeepsStoredDocuments();
    void recoversAfterTransientLock();
    void fullDaySaidOnce();
    void amountBeyondLimitRefused();
    void goodsButtonOpensPicker_data();
    void goodsButtonOpensPicker();
    void negativeQuantityRefused_data();
    void negativeQuantityRefused();
    void batchAtAnotherPriceRefusedLineKept();
    void refusedLineKeptAsTyped_data();
    void refusedLineKeptAsTyped();
    void typedNameFollowsCatalogue_data();
    void typedNameFollowsCatalogue();
    void typedModelOrSpecFollowsCatalogue_data();
    void typedModelOrSpecFollowsCatalogue();
    void typedNameOfSeveralGoods_data();
    void typedNameOfSeveralGoods();
    void closeOverRefusedLine_data();
    void closeOverRefusedLine();
    void pickerShutOnRefusedLine_data();
    void pickerShutOnRefusedLine();
    void gridShowsSeveralLines_data();
    void gridShowsSeveralLines();
    void badNumberStaysInTheCell_data();
    void badNumberStaysInTheCell();
    void typedLinesAskedBeforeTheyGo_data();
    void typedLinesAskedBeforeTheyGo();
    void onlyARefusedSaveKeepsTheScreen();
    void refusedEditStaysOnTheDocument_data();
    void refusedEditStaysOnTheDocument();
    void typedHeaderAlone_data();
    void typedHeaderAlone();
    void returnNumberInTheKindsLetters();
    void loadedDocumentChangesAsked_data();
    void loadedDocumentChangesAsked();
    void makerKeptThroughRenames_data();
    void makerKeptThroughRenames();
};

void TestEntry::orderChecksInOrder()
{
    cgddgl_new_w->show();
    fillLines(cgddgl_new_w, {{"扳手", 2, 3}});
    const QStringList expected = {"供应商不能为空。", "到货地点不能为空。", "业务员不能为空。"};
    QVERIFY(!cgddgl_new_w->save());
    // A typed supplier that is no entry has no code: refused, told it is in no catalogue.
    setBox(cgddgl_new_w, "ComboBox1", "不存在的供应商");
    QVERIFY(!cgddgl_new_w->save());
    setBox(cgddgl_new_w, "ComboBox1", "华光五金");
    QVERIFY(!cgddgl_new_w->save());
    setBox(cgddgl_new_w, "ComboBox2", "二号库");
    QVERIFY(!cgddgl_new_w->save());
    QCOMPARE(fx->messages.texts(), QStringList({expected[0], QStringLiteral("供应商名称不在供应商目录中,\n请进入供应商管理模块添加记录。"),
                                                expected[1], expected[2]}));
    QCOMPARE(count("select count(*) from cgdinghuoku"), 0);
    QCOMPARE(count("select count(*) from danhaoku"), 0);
}

void TestEntry::orderSaveAuditStopAndReload()
{
    cgddgl_new_w->show();
    setBox(cgddgl_new_w, "ComboBox1", "华光五金");
    setBox(cgddgl_new_w, "ComboBox2", "二号库");
    setBox(cgddgl_new_w, "ComboBox4", "张三");
    cgddgl_new_w->control<QCheckBox>("CheckBox1")->setChecked(true);
    fillLines(cgddgl_new_w, {{"扳手", 2, 3}, {"螺母", 0.5, 4}});
    cgddgl_new_w->toggleAudit();
    QVERIFY(cgddgl_new_w->isAudited());
    const QString number = cgddgl_new_w->Edit2->text();
    QVERIFY(cgddgl_new_w->save());
    QCOMPARE(count("select count(*) from cgdinghuoku where danhao=? and xdstate='已审核' and zdstop='是' and gys_bianma=2010002 "
                   "and ck_bianma='02'", {number}), 2);
    QVERIFY(!cgddgl_new_w->isAudited());  // a new order starts without the mark
    QVERIFY(cgddgl_new_w->Edit2->text() != number);

    cgddgl_new_w->Edit2->setText(number);
    cgddgl_new_w->showdanhaoRecord();
    QCOMPARE(cgddgl_new_w->Button1->text(), QString("修改后保存(&S)"));
    QVERIFY(cgddgl_new_w->isAudited());
    QVERIFY(cgddgl_new_w->control<QCheckBox>("CheckBox1")->isChecked());
    QCOMPARE(cgddgl_new_w->DBGrid1->rowCount(), 2);
    cgddgl_new_w->toggleAudit();
    QVERIFY(cgddgl_new_w->save());
    QCOMPARE(count("select count(*) from cgdinghuoku where danhao=? and xdstate=''", {number}), 2);
    QCOMPARE(count("select count(*) from danhaoku"), 1);
}

void TestEntry::orderDateChangedAfterDraw()
{
    cgddgl_new_w->show();
    const QDate today = QDate::currentDate();
    const QString drawn = cgddgl_new_w->Edit2->text();
    QCOMPARE(drawn, danhao::compose("CD", today, 1));
    setBox(cgddgl_new_w, "ComboBox1", "华光五金");
    setBox(cgddgl_new_w, "ComboBox2", "二号库");
    setBox(cgddgl_new_w, "ComboBox4", "张三");
    fillLines(cgddgl_new_w, {{"扳手", 2, 3}});
    cgddgl_new_w->DateTimePicker1->setDate(today.addDays(-1));
    QVERIFY(cgddgl_new_w->save());
    QCOMPARE(count("select count(*) from danhaoku where danhao=?", {drawn}), 0);
    QCOMPARE(count("select count(*) from cgdinghuoku where danhao=? and gys_name='华光五金'",
                   {danhao::compose("CD", today.addDays(-1), 1)}), 1);
}

// 采购收货, its date typed 2026, 02, 30: 28 February, and the number drawn for that day. Every date
// box of the program is the one type that does so.
void TestEntry::typedDayPastTheMonthsEnd()
{
    cgshgl_new_w->show();
    QApplication::setActiveWindow(cgshgl_new_w);
    QVERIFY(QTest::qWaitForWindowActive(cgshgl_new_w));
    QDateEdit* box = cgshgl_new_w->DateTimePicker1;
    box->setFocus();
    box->setSelectedSection(QDateTimeEdit::YearSection);
    QTest::keyClicks(box, "20260230");
    cgshgl_new_w->Edit1->setFocus();
    QCOMPARE(box->date(), QDate(2026, 2, 28));
    QCOMPARE(box->text(), QStringLiteral("2026-02-28"));
    QCOMPARE(cgshgl_new_w->Edit2->text(), danhao::compose("RR", QDate(2026, 2, 28), 1));
    QStringList others;
    for (const QString& name : app::createdForms())
        for (QDateEdit* d : app::form(name)->findChildren<QDateEdit*>())
            if (!dynamic_cast<ui::DateBox*>(d))
                others << name + "." + d->objectName();
    QCOMPARE(others, QStringList());
}

void TestEntry::orderOfAnotherCreator()
{
    db::exec("insert into cgdinghuoku (danhao, goods_name, shquantity, shjinjia, shjine, caozuoyuan, gys_name, xddate) "
             "values ('CD20260302001', '扳手', 1, 2, 2, '别人', '华光五金', '2026-03-02')");
    danhao::add("CD20260302001");
    cgddgl_new_w->show();
    cgddgl_new_w->Edit2->setText("CD20260302001");
    cgddgl_new_w->showdanhaoRecord();
    // The creator box cannot be typed into to take the right.
    QVERIFY(cgddgl_new_w->control<QLineEdit>("Edit7")->isReadOnly());
    setBox(cgddgl_new_w, "ComboBox2", "二号库");
    setBox(cgddgl_new_w, "ComboBox4", "张三");
    QVERIFY(!cgddgl_new_w->save());
    QCOMPARE(fx->messages.lastText(), QString("无权更改该订单。"));
    // Refused, the order stays as typed under the number it was loaded under.
    QCOMPARE(cgddgl_new_w->mode(), DocumentEntryScreen::Mode::Edit);
    QCOMPARE(cgddgl_new_w->Edit2->text(), QString("CD20260302001"));
    QCOMPARE(cgddgl_new_w->control<QComboBox>("ComboBox2")->currentText(), QString("二号库"));

    cgddgl_new_w->Edit2->setText("CD20260302001");
    cgddgl_new_w->showdanhaoRecord();
    fx->messages.answer(true);
    cgddgl_new_w->deleteDocument();
    QCOMPARE(fx->messages.lastText(), QString("无权删除此单。"));
    QCOMPARE(count("select count(*) from cgdinghuoku where danhao='CD20260302001' and caozuoyuan='别人'"), 1);
    QCOMPARE(count("select count(*) from danhaoku"), 1);
}

void TestEntry::lineDeleteTouchesOnlyTheWorkCopy()
{
    cgshgl_new_w->show();
    fillMovementHeader(cgshgl_new_w);
    fillLines(cgshgl_new_w, {{"扳手", 2, 3}, {"螺母", 1, 1, "P2"}});  // a batch keeps one price
    const QString number = cgshgl_new_w->Edit2->text();
    QVERIFY(cgshgl_new_w->save());
    cgshgl_new_w->Edit2->setText(number);
    cgshgl_new_w->showdanhaoRecord();
    fx->messages.answer(true);
    cgshgl_new_w->deleteLine();
    QCOMPARE(fx->messages.messages.first().text, QString("确定要删除这条记录吗？"));
    QCOMPARE(fx->messages.lastText(), QString("记录已删除。"));
    QCOMPARE(cgshgl_new_w->DBGrid1->rowCount(), 1);
    QCOMPARE(count("select count(*) from shouhuoku_ycl where danhao=?", {number}), 2);
}

void TestEntry::receiptUnknownParty_data()
{
    QTest::addColumn<QString>("supplier");
    QTest::addColumn<QString>("warehouse");
    QTest::addColumn<QString>("message");
    QTest::newRow("supplier") << "无名商行" << "一号库" << "供应商名称不在供应商目录中,\n请进入供应商管理模块添加记录。";
    QTest::newRow("warehouse") << "华光五金" << "三号库" << "仓库名称不在仓库目录中,\n请进入仓库管理模块添加记录。";
    QTest::newRow("empty supplier") << "  " << "一号库" << "供应商不能为空值。";
    QTest::newRow("empty warehouse") << "华光五金" << "" << "仓库名不能为空值。";
}

void TestEntry::receiptUnknownParty()
{
    QFETCH(QString, supplier);
    QFETCH(QString, warehouse);
    QFETCH(QString, message);
    cgshgl_new_w->show();
    fillMovementHeader(cgshgl_new_w);
    setBox(cgshgl_new_w, "ComboBox1", supplier);
    setBox(cgshgl_new_w, "ComboBox2", warehouse);
    fillLines(cgshgl_new_w, {{"扳手", 2, 3}});
    QVERIFY(!cgshgl_new_w->save());
    QCOMPARE(fx->messages.texts(), QStringList{message});
    QCOMPARE(count("select count(*) from shouhuoku_ycl"), 0);
    QCOMPARE(count("select count(*) from danhaoku"), 0);
}

void TestEntry::batchRequiredWhenFirstInFirstOut_data()
{
    QTest::addColumn<bool>("isReturn");
    QTest::addColumn<QString>("message");
    QTest::newRow("receipt") << false << "批次号不能为空值。";
    QTest::newRow("return") << true << "批次号不能为空。";
}

void TestEntry::batchRequiredWhenFirstInFirstOut()
{
    QFETCH(bool, isReturn);
    QFETCH(QString, message);
    settings::mutableCurrent().firstInFirstOut = true;
    DocumentEntryScreen* s = isReturn ? static_cast<DocumentEntryScreen*>(cgthgl_new_w) : cgshgl_new_w;
    s->show();
    fillMovementHeader(s);
    fillLines(s, {{"扳手", 2, 3, "B7"}, {"螺母", 1, 1, " "}});
    QVERIFY(!s->save());
    QCOMPARE(fx->messages.texts(), QStringList{message});
    QCOMPARE(count("select count(*) from shouhuoku_ycl"), 0);
}

void TestEntry::receiptCloseQuestion()
{
    cgshgl_new_w->show();
    fillLines(cgshgl_new_w, {{"扳手", 2, 3}});
    setBox(cgshgl_new_w, "ComboBox1", "华光五金");
    setBox(cgshgl_new_w, "ComboBox2", "一号库");
    setBox(cgshgl_new_w, "ComboBox4", "");
    fx->messages.answer(true);
    cgshgl_new_w->close();
    QVERIFY(cgshgl_new_w->isVisible());
    QCOMPARE(fx->messages.texts(), QStringList({"当前单数据没有保存,确定要保存吗？", "采购员不能为空值。"}));

    fx->messages.clear();
    fx->messages.answer(false);
    cgshgl_new_w->close();
    QVERIFY(!cgshgl_new_w->isVisible());
    QCOMPARE(count("select count(*) from shouhuoku_ycl"), 0);

    // A line of goods without a quantity is typed work too: asked about; No closes.
    fx->messages.clear();
    cgshgl_new_w->show();
    fillLines(cgshgl_new_w, {{"扳手", 2, 0}});
    fx->messages.answer(false);
    cgshgl_new_w->close();
    QVERIFY(!cgshgl_new_w->isVisible());
    QCOMPARE(fx->messages.texts(), QStringList({"当前单数据没有保存,确定要保存吗？"}));

    // Lines of nothing close without a question.
    fx->messages.clear();
    cgshgl_new_w->show();
    cgshgl_new_w->DBGrid1->appendLine();
    cgshgl_new_w->close();
    QVERIFY(!cgshgl_new_w->isVisible());
    QVERIFY(fx->messages.messages.isEmpty());
}

void TestEntry::purchasePriceOnlyOnSaveOfThatGoods()
{
    cgshgl_new_w->show();
    fillMovementHeader(cgshgl_new_w);
    fillLines(cgshgl_new_w, {{"扳手", 15, 2}});
    cgshgl_new_w->DBGrid1->pressEnter();  // Enter on the line's columns writes nothing to the goods
    cgshgl_new_w->appendBlankRecord();    // discarded
    QCOMPARE(db::scalar("select chuchang_price from goodsku where goods_bianma='A1010001'").toDouble(), 3.0);

    fillMovementHeader(cgshgl_new_w);
    fillLines(cgshgl_new_w, {{"扳手", 15, 2}});
    QVERIFY(cgshgl_new_w->save());
    QCOMPARE(db::scalar("select chuchang_price from goodsku where goods_bianma='A1010001'").toDouble(), 15.0);
    QCOMPARE(db::scalar("select chuchang_price from goodsku where goods_bianma='A1010002'").toDouble(), 4.5);
}

void TestEntry::sixLinesPrintTwoNotes()
{
    cgshgl_new_w->show();
    fillMovementHeader(cgshgl_new_w);
    QVector<Line> lines;
    for (int i = 1; i <= 6; ++i)
        lines << Line{QStringLiteral("货%1").arg(i), 2, i == 2 ? 0.0 : double(i)};
    fillLines(cgshgl_new_w, lines);
    cgshgl_new_w->print(true);
    const report::Document& doc = bb_shouhuodan1_w->lastDocument();
    QCOMPARE(doc.texts("danhao1").size(), 2);
    QCOMPARE(doc.texts("shjine"), QStringList({"26.00", "12.00"}));  // (1+0+3+4+5)*2, 6*2
    QCOMPARE(doc.texts("shjine2"), QStringList({"", ""}));           // quantity 0, and an empty slot
    QCOMPARE(doc.texts("shquantity2"), QStringList({"", ""}));
    // Each block opens with its first line (quantities 1 and 6), its goods named as the card has it.
    QCOMPARE(doc.texts("shquantity1"), QStringList({"1", "6"}));
    QCOMPARE(doc.texts("goods_name1"), QStringList({"扳手", "扳手"}));
    QCOMPARE(doc.texts("ck_name"), QStringList({"一号库", "一号库"}));

    // A stored receipt, loaded, prints the header its boxes show, with "打印" as with "打印预览".
    const QString number = cgshgl_new_w->Edit2->text();
    QVERIFY(cgshgl_new_w->save());
    cgshgl_new_w->Edit2->setText(number);
    cgshgl_new_w->showdanhaoRecord();
    cgshgl_new_w->print(false);
    QCOMPARE(bb_shouhuodan1_w->lastDocument().texts("ck_name").value(0), QString("一号库"));
    setBox(cgshgl_new_w, "ComboBox2", "二号库");
    for (const bool preview : {false, true}) {
        cgshgl_new_w->print(preview);
        QCOMPARE(bb_shouhuodan1_w->lastDocument().texts("ck_name"), QStringList({"二号库", "二号库"}));
    }
}

void TestEntry::returnNegatedAndShownPositive()
{
    cgthgl_new_w->show();
    fillMovementHeader(cgthgl_new_w);
    fillLines(cgthgl_new_w, {{"扳手", 10, 3}});
    const QString number = cgthgl_new_w->Edit2->text();
    QVERIFY(number.startsWith("RT"));
    QVERIFY(cgthgl_new_w->save());
    QCOMPARE(count("select count(*) from shouhuoku_ycl where danhao=? and shquantity=-3 and shjine=-30 and caigouyuan='张三'",
                   {number}), 1);
    cgthgl_new_w->Edit2->setText(number);
    cgthgl_new_w->showdanhaoRecord();
    QCOMPARE(cgthgl_new_w->DBGrid1->value(0, "shquantity").toDouble(), 3.0);
    QCOMPARE(cgthgl_new_w->DBGrid1->cellText(0, cgthgl_new_w->DBGrid1->fieldIndex("shjine")), QString("30.00"));
    QCOMPARE(cgthgl_new_w->control<QLabel>("Label_ydh")->text(), number);

    // The number box refuses a date that does not exist.
    cgthgl_new_w->Edit2->setText("RT20261301001");
    QTest::keyClick(cgthgl_new_w->Edit2, Qt::Key_Return);
    QVERIFY(fx->messages.lastText().startsWith("有效退货单号的组成"));
}

void TestEntry::receiptOfAnotherCreator()
{
    db::exec("insert into shouhuoku_ycl (danhao, goods_name, shquantity, shjinjia, shjine, caozuoyuan, gys_name, gys_bianma, "
             "ck_name, ck_bianma, caigouyuan, shdate) values ('RR20260302001', '扳手', 1, 2, 2, '别人', '华光五金', 2010002, "
             "'一号库', '01', '张三', '2026-03-02')");
    danhao::add("RR20260302001");
    cgshgl_new_w->show();
    cgshgl_new_w->Edit2->setText("RR20260302001");
    cgshgl_new_w->showdanhaoRecord();
    QCOMPARE(cgshgl_new_w->control<QLabel>("Label9")->text(), QString("别人"));
    QVERIFY(!cgshgl_new_w->save());
    QCOMPARE(fx->messages.lastText(), QString("你无权修改此单。"));
    QCOMPARE(cgshgl_new_w->mode(), DocumentEntryScreen::Mode::Edit);
    fx->messages.answer(true);
    cgshgl_new_w->deleteDocument();
    QCOMPARE(fx->messages.lastText(), QString("无权删除此单。"));
    QCOMPARE(count("select count(*) from shouhuoku_ycl where caozuoyuan='别人' and shjine=2"), 1);
    QCOMPARE(count("select count(*) from danhaoku"), 1);
}

void TestEntry::emptyLoadKeepsOtherDocuments()
{
    cgshgl_new_w->show();
    fillMovementHeader(cgshgl_new_w);
    fillLines(cgshgl_new_w, {{"扳手", 2, 3}});
    const QString first = cgshgl_new_w->Edit2->text();
    QVERIFY(cgshgl_new_w->save());
    cgshgl_new_w->Edit2->setText(first);
    cgshgl_new_w->showdanhaoRecord();
    // A number without stored rows: nothing of the document loaded before may be rewritten.
    const QString empty = danhao::compose("RR", cgshgl_new_w->DateTimePicker1->date(), 50);
    cgshgl_new_w->Edit2->setText(empty);
    cgshgl_new_w->showdanhaoRecord();
    QVERIFY(cgshgl_new_w->control<QLabel>("Label_ydh")->text().isEmpty());
    fillMovementHeader(cgshgl_new_w);
    fillLines(cgshgl_new_w, {{"螺母", 1, 1, "P2"}});  // a batch keeps one price
    QVERIFY(cgshgl_new_w->save());
    QCOMPARE(count("select count(*) from shouhuoku_ycl where danhao=? and goods_name='扳手'", {first}), 1);
    QCOMPARE(count("select count(*) from shouhuoku_ycl where danhao=? and goods_name='螺母'", {empty}), 1);
    QCOMPARE(count("select count(*) from danhaoku"), 2);
}

void TestEntry::receiptMenuAlwaysStartsNew()
{
    cgshgl_new_w->setMode(DocumentEntryScreen::Mode::Edit);
    bool checked = false;
    fx->modal.expect("cgshgl_new_w", [&](QDialog& d) {
        auto* s = static_cast<DocumentEntryScreen*>(&d);
        checked = s->mode() == DocumentEntryScreen::Mode::New && s->Button1->text() == "保存并新增(&S)"
            && s->windowTitle() == "采购收货" && s->control<QLabel>("Label8")->text() == "采购收货单明细"
            && s->control<QLabel>("Label15")->text() == "采购收货" && s->Edit2->text().startsWith("RR");
        // The header fields are laid out side by side inside their panel, not stacked at its corner.
        s->resize(1000, 600);
        QCoreApplication::processEvents();
        auto* supplier = s->control<QComboBox>("ComboBox1");
        auto* warehouse = s->control<QComboBox>("ComboBox2");
        auto* panel = supplier->parentWidget();
        checked = checked && !supplier->geometry().intersects(warehouse->geometry())
            && panel->rect().contains(supplier->geometry()) && panel->rect().contains(warehouse->geometry());
        return 0;
    });
    QVERIFY(dispatch::run("采购收货"));
    QVERIFY(checked);
    QVERIFY(dispatch::has("采购订单"));
    QVERIFY(dispatch::has("采购退货"));
}

void TestEntry::pickersWriteIntoTheScreen()
{
    cgshgl_new_w->show();
    fx->modal.expect("pinmingliebiao_w", [](QDialog& d) {
        auto* p = static_cast<Tpinmingliebiao_w*>(&d);
        if (p->DBGrid1->locate("goods_bianma", "A1010002"))
            p->DBGrid1DblClick();
        return 0;
    });
    cgshgl_new_w->DBGrid1->setCurrentField("goods_name");
    cgshgl_new_w->DBGrid1->pressEnter();  // an empty name opens the goods picker
    QCOMPARE(cgshgl_new_w->DBGrid1->field("goods_bianma").trimmed(), QString("A1010002"));
    QCOMPARE(cgshgl_new_w->DBGrid1->field("goods_type").trimmed(), QString("五金"));
    QCOMPARE(cgshgl_new_w->DBGrid1->field("shjinjia").asFloat(), 4.5);
    QCOMPARE(cgshgl_new_w->DBGrid1->field("shquantity").asFloat(), 0.0);

    fx->modal.expect("danweiliebiao_w", [](QDialog& d) {
        auto* p = static_cast<Tdanweiliebiao_w*>(&d);
        if (p->DBGrid1->locate("bianma", 2010002))
            p->DBGrid1DblClick();
        return 0;
    });
    QTest::mouseClick(cgshgl_new_w->findChild<QPushButton*>("Button4"), Qt::LeftButton);
    QCOMPARE(cgshgl_new_w->control<QComboBox>("ComboBox1")->currentText(), QString("华光五金"));
    QCOMPARE(cgshgl_new_w->control<QLabel>("Label_gysbm")->text(), QString("2010002"));
}

void TestEntry::printedNumberIsStored_data()
{
    QTest::addColumn<int>("daysLater");
    QTest::addColumn<bool>("takenMeanwhile");
    QTest::newRow("date unchanged") << 0 << false;
    QTest::newRow("date changed after the draw") << 1 << false;
    QTest::newRow("number taken by a second connection") << 0 << true;
}

// The number shown follows the date at once; a new document prints the number it is stored
// under; a number another connection took meanwhile is replaced, and the user is told.
void TestEntry::printedNumberIsStored()
{
    QFETCH(int, daysLater);
    QFETCH(bool, takenMeanwhile);
    cgshgl_new_w->show();
    cgshgl_new_w->appendBlankRecord();
    fillMovementHeader(cgshgl_new_w);
    fillLines(cgshgl_new_w, {{"扳手", 2, 3}});
    const QDate day = QDate::currentDate().addDays(daysLater);
    cgshgl_new_w->DateTimePicker1->setDate(day);
    QCOMPARE(cgshgl_new_w->Edit2->text(), danhao::compose("RR", day, 1));
    if (takenMeanwhile) {
        QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "second");
        other.setDatabaseName(db::databasePath());
        QVERIFY(other.open());
        QSqlQuery q(other);
        QVERIFY(q.exec(QStringLiteral("insert into danhaoku (danhao) values ('%1')").arg(danhao::compose("RR", day, 1))));
        q.finish();
        other.close();
    }
    QSqlDatabase::removeDatabase("second");
    fx->messages.clear();
    cgshgl_new_w->print(true);
    const QString printed = bb_shouhuodan1_w->lastDocument().texts("danhao1").value(0);
    QVERIFY(cgshgl_new_w->save());
    QCOMPARE(count("select count(*) from shouhuoku_ycl where danhao=?", {printed}), 1);
    QCOMPARE(printed, danhao::compose("RR", day, takenMeanwhile ? 2 : 1));
    QCOMPARE(fx->messages.texts(),
             takenMeanwhile ? QStringList{"单号已被占用,已改用" + printed + "。"} : QStringList());
}

// "删除 [整单]" on an unsaved document discards its lines only, even when its proposed number was
// stored meanwhile; a loaded document goes by the number it was loaded under.
void TestEntry::deletingDraftKeepsStoredDocuments()
{
    cgshgl_new_w->show();
    cgshgl_new_w->appendBlankRecord();
    const QString proposed = cgshgl_new_w->Edit2->text();
    documents::Document other;
    other.danhao = proposed;
    other.date = QDate::currentDate();
    other.header = {{"caozuoyuan", current_xingming}};
    other.lines = {{{"goods_bianma", "A1010001"}, {"goods_name", "螺母"}, {"shjinjia", 1.0}, {"shquantity", 1.0}}};
    QCOMPARE(documents::save(documents::receipt(), other), proposed);
    fillLines(cgshgl_new_w, {{"扳手", 2, 3}});
    fx->messages.answer(true);
    cgshgl_new_w->deleteDocument();
    QCOMPARE(count("select count(*) from shouhuoku_ycl where danhao=?", {proposed}), 1);
    QCOMPARE(count("select count(*) from " + cgshgl_new_w->workTable() + " where goods_name='扳手'"), 0);

    cgshgl_new_w->Edit2->setText(proposed);
    cgshgl_new_w->showdanhaoRecord();
    cgshgl_new_w->Edit2->setText(danhao::compose("RR", QDate::currentDate(), 7));  // typed over, not loaded
    fx->messages.answer(true);
    cgshgl_new_w->deleteDocument();
    QCOMPARE(count("select count(*) from shouhuoku_ycl where danhao=?", {proposed}), 0);
    QCOMPARE(count("select count(*) from danhaoku"), 0);
}

// Another connection holding the lock while the screen starts a document, or a work table
// lost meanwhile, leaves the screen working once the lock is gone.
void TestEntry::recoversAfterTransientLock()
{
    cgshgl_new_w->show();
    {
        QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "locker");
        other.setDatabaseName(db::databasePath());
        QVERIFY(other.open());
        QSqlQuery q(other);
        QVERIFY(q.exec("begin exclusive"));
        QVERIFY(!ui::guarded([] { cgshgl_new_w->appendBlankRecord(); }));
        QVERIFY(q.exec("rollback"));
        q.finish();
        other.close();
    }
    QSqlDatabase::removeDatabase("locker");
    db::dropTable(cgshgl_new_w->workTable());  // as an older build could leave it
    fillMovementHeader(cgshgl_new_w);
    // Nothing to store, the lines gone with the table: refused, the header kept, a line to type into.
    fx->messages.clear();
    QVERIFY(!cgshgl_new_w->save());
    QCOMPARE(fx->messages.texts(), QStringList{documents::emptyNameMessage()});
    QCOMPARE(count("select count(*) from shouhuoku_ycl"), 0);
    fillLines(cgshgl_new_w, {{"扳手", 2, 3}});
    QVERIFY(cgshgl_new_w->save());
    QCOMPARE(count("select count(*) from shouhuoku_ycl where goods_name='扳手'"), 1);
}

void TestEntry::fullDaySaidOnce()
{
    for (int i = 1; i <= danhao::kMaxPerDay; ++i)
        danhao::add(danhao::compose("RR", QDate::currentDate(), i));
    cgshgl_new_w->show();
    cgshgl_new_w->appendBlankRecord();
    fillMovementHeader(cgshgl_new_w);
    fillLines(cgshgl_new_w, {{"扳手", 2, 3}});
    fx->messages.clear();
    cgshgl_new_w->findChild<QPushButton*>("Button1")->click();
    QCOMPARE(fx->messages.texts(), QStringList{danhao::dayFullMessage()});
    QCOMPARE(count("select count(*) from shouhuoku_ycl"), 0);
}

// An amount of 13 integer digits is the most a line holds: a larger one is refused when the
// line is written; below it the cents stay exact in the line and in the footer.
void TestEntry::amountBeyondLimitRefused()
{
    cgshgl_new_w->show();
    cgshgl_new_w->appendBlankRecord();
    fillMovementHeader(cgshgl_new_w);
    fx->messages.clear();
    fillLines(cgshgl_new_w, {{"扳手", 1e10, 1e10}});
    QCOMPARE(fx->messages.texts(), QStringList{money::limitMessage()});
    QCOMPARE(count("select count(*) from " + cgshgl_new_w->workTable() + " where shquantity>1"), 0);
    fillLines(cgshgl_new_w, {{"扳手", 4999999999999.99, 1}, {"螺母", 4999999999999.99, 1}});
    ui::DataGrid* g = cgshgl_new_w->DBGrid1;
    QCOMPARE(QString(g->footerText("shjine")).remove(u','), QStringLiteral("9999999999999.98"));
    QVERIFY(cgshgl_new_w->save());
    QCOMPARE(db::scalar("select printf('%.2f', sum(shjine)) from shouhuoku_ycl").toString(), QStringLiteral("9999999999999.98"));
}

void TestEntry::goodsButtonOpensPicker_data()
{
    QTest::addColumn<QString>("entry");
    QTest::newRow("orders") << "cgddgl_new_w";
    QTest::newRow("receipts") << "cgshgl_new_w";
    QTest::newRow("returns") << "cgthgl_new_w";
}

// The ".." beside the grid opens the product picker under the screen's own key.
void TestEntry::goodsButtonOpensPicker()
{
    QFETCH(QString, entry);
    auto* e = qobject_cast<DocumentEntryScreen*>(app::form(entry));
    e->show();
    QString key;
    fx->modal.expect("pinmingliebiao_w", [&](QDialog&) {
        key = caller_form_name;
        return int(QDialog::Rejected);
    });
    e->findChild<QPushButton*>("Button5")->click();
    QCOMPARE(fx->modal.shown.count("pinmingliebiao_w"), 1);
    QCOMPARE(key, entry);
    QVERIFY(picker::has("pinmingliebiao_w", key));
}

void TestEntry::negativeQuantityRefused_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("party");  // ComboBox1: the supplier, the customer, or the warehouse sent from
    QTest::addColumn<QString>("place");  // ComboBox2
    QTest::newRow("purchase order") << "cgddgl_new_w" << "O'Brien 商行" << "一号库";
    QTest::newRow("receipt") << "cgshgl_new_w" << "O'Brien 商行" << "一号库";
    QTest::newRow("purchase return") << "cgthgl_new_w" << "O'Brien 商行" << "一号库";
    QTest::newRow("transfer") << "kcdbgl_new_w" << "一号库" << "二号库";
    QTest::newRow("sales order") << "xsddgl_new_w" << "O'Brien 商行" << "一号库";
    QTest::newRow("invoice") << "xskdgl_new_w" << "O'Brien 商行" << "一号库";
    QTest::newRow("sales return") << "xsthgl_new_w" << "O'Brien 商行" << "一号库";
}

// The operator types positive quantities and the kind gives the sign: a negative one is refused
// when its line is written, and again at the save for a line that reached the work table
// negative all the same; nothing is stored.
void TestEntry::negativeQuantityRefused()
{
    QFETCH(QString, entry);
    QFETCH(QString, party);
    QFETCH(QString, place);
    db::exec("insert into kehuku (kh_bianma, kh_name) values (1010001, 'O''Brien 商行')");
    auto* e = qobject_cast<DocumentEntryScreen*>(app::form(entry));
    e->show();
    e->appendBlankRecord();
    setBox(e, "ComboBox1", party);
    if (entry == QLatin1String("xsthgl_new_w"))
        e->takeSupplier(1010001);  // the customer of the name a supplier bears too
    setBox(e, "ComboBox2", place);
    setBox(e, "ComboBox4", "张三");
    const documents::DocKind& kind = *e->kind().doc;
    const QString negativeLines = "select count(*) from " + e->workTable() + " where " + kind.quantityColumn + "<0";
    ui::DataGrid* g = e->DBGrid1;
    fx->messages.clear();
    g->setFieldValue("goods_bianma", "A1010001");
    g->setFieldValue("goods_name", "扳手");
    g->setFieldValue(kind.priceColumn, 3.0);
    g->setFieldValue(kind.quantityColumn, -5.0);
    g->post();
    QCOMPARE(fx->messages.texts(), QStringList{documents::negativeQuantityMessage()});
    QCOMPARE(count(negativeLines), 0);

    g->setFieldValue("goods_bianma", "A1010001");
    g->setFieldValue("goods_name", "扳手");
    g->setFieldValue(kind.priceColumn, 3.0);
    g->setFieldValue(kind.quantityColumn, 5.0);
    g->post();
    db::exec("update " + e->workTable() + " set " + kind.quantityColumn + "=-5");
    g->reopen();
    fx->messages.clear();
    const bool saved = e->save();
    e->hide();
    e->setMode(DocumentEntryScreen::Mode::New);
    QVERIFY(!saved);
    QCOMPARE(fx->messages.texts(), QStringList{documents::negativeQuantityMessage()});
    for (const QString& table : kind.tableNames())
        QCOMPARE(count("select count(*) from " + table), 0);
    QCOMPARE(count("select count(*) from danhaoku"), 0);
    QCOMPARE(count(negativeLines), 1);
}

// A receipt line giving a batch number received before at another price is refused at the save,
// the line kept as typed and nothing stored.
void TestEntry::batchAtAnotherPriceRefusedLineKept()
{
    documents::Document first;
    first.date = QDate::currentDate();
    first.header = {{"gys_bianma", 2010001}, {"gys_name", "O'Brien 商行"}, {"ck_name", "一号库"}};
    first.lines = {{{"goods_bianma", "A1010001"}, {"goods_name", "扳手"}, {"picihao", "P1"}, {"shjinjia", 8.5}, {"shquantity", 100}}};
    QVERIFY(!documents::save(documents::receipt(), first).isEmpty());
    auto* e = qobject_cast<DocumentEntryScreen*>(app::form("cgshgl_new_w"));
    e->show();
    e->appendBlankRecord();
    setBox(e, "ComboBox1", "O'Brien 商行");
    setBox(e, "ComboBox2", "一号库");
    setBox(e, "ComboBox4", "张三");
    ui::DataGrid* g = e->DBGrid1;
    g->setFieldValue("goods_bianma", "A1010001");
    g->setFieldValue("goods_name", "扳手");
    g->setFieldValue("picihao", "P1");
    g->setFieldValue("shjinjia", 9.0);
    g->setFieldValue("shquantity", 50.0);
    QVERIFY(g->post());
    fx->messages.clear();
    QVERIFY(!e->save());
    QCOMPARE(fx->messages.texts(), QStringList{"扳手的批次号P1已按单价8.50入库。"});
    QCOMPARE(count("select count(*) from shouhuoku_ycl"), 1);
    QCOMPARE(count("select count(*) from " + e->workTable() + " where picihao='P1' and shjinjia=9 and shquantity=50"), 1);
}

namespace {
enum class Leave { Enter, OtherRow, Save, Print, Close };
const QString kCloseQuestion = QStringLiteral("当前单数据没有保存,确定要保存吗？");
}
Q_DECLARE_METATYPE(Leave)

void TestEntry::refusedLineKeptAsTyped_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("party");
    QTest::addColumn<QString>("place");
    QTest::addColumn<int>("row");         // 0: the first line, written, then edited; 1: a new second line
    QTest::addColumn<double>("price");    // of the second line
    QTest::addColumn<QString>("typed");   // into the quantity cell
    QTest::addColumn<QString>("message");
    QTest::addColumn<Leave>("leave");
    const struct {
        const char* name;
        int row;
        double price;
        const char* typed;
        QString message;
    } lines[] = {{"new line -5", 1, 1, "-5", documents::negativeQuantityMessage()},
                 {"edited line -5", 0, 1, "-5", documents::negativeQuantityMessage()},
                 {"new line over the limit", 1, 1e10, "10000000000", money::limitMessage()},
                 {"new line, quantity over its limit at no price", 1, 0, "10000000000000", money::quantityLimitMessage()}};
    const QPair<const char*, Leave> leaves[] = {
        {"Enter", Leave::Enter}, {"another row", Leave::OtherRow}, {"save", Leave::Save}};
    for (const EntryScreen& s : kEntryScreens)
        for (const auto& l : lines)
            for (const auto& [how, leave] : leaves)
                QTest::addRow("%s, %s, %s", s.row, l.name, how)
                    << s.entry << s.party << s.place << l.row << l.price << l.typed << l.message << leave;
    // The receipt asks before closing over unsaved lines; a print takes the lines as they stand.
    for (const auto& [how, leave] : {qMakePair("print", Leave::Print), qMakePair("close", Leave::Close)})
        QTest::addRow("receipt, new line -5, %s", how) << "cgshgl_new_w" << "O'Brien 商行" << "一号库" << 1 << 1.0 << "-5"
                                                       << documents::negativeQuantityMessage() << leave;
}

// A line refused when it is left (Enter past its last cell, another row, a save, a print or a
// close) stays on the screen as typed, in edit, with the cursor on its quantity; nothing is
// stored and no number registered. Mended, the document is saved whole under its number.
void TestEntry::refusedLineKeptAsTyped()
{
    QFETCH(QString, entry);
    QFETCH(QString, party);
    QFETCH(QString, place);
    QFETCH(int, row);
    QFETCH(double, price);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(Leave, leave);
    DocumentEntryScreen* e = newDocument(entry, party, place);
    const documents::DocKind& kind = *e->kind().doc;
    ui::DataGrid* g = e->DBGrid1;
    typeLine(e, "A1010001", "扳手", 3, 10);
    g->appendLine();
    typeLine(e, "A1010003", "螺母", price, 2);
    g->post();
    QVERIFY(!g->isEditing());
    g->setCurrentRow(row);
    g->setCurrentField(kind.quantityColumn);
    QLineEdit* cell = g->cellEditor();
    QVERIFY(cell);
    cell->setText(typed);
    const QString number = e->Edit2->text();
    fx->messages.clear();
    switch (leave) {
    case Leave::Enter: QTest::keyClick(cell, Qt::Key_Return); break;
    case Leave::OtherRow: QTest::keyClick(cell, row == 0 ? Qt::Key_Down : Qt::Key_Up); break;
    case Leave::Save: e->findChild<QPushButton*>("Button1")->click(); break;
    case Leave::Print: e->print(false); break;
    case Leave::Close:
        fx->messages.answer(true);
        e->close();
        break;
    }
    // The close asks first; its Yes meets the refusal.
    const QStringList said = leave == Leave::Close ? QStringList({kCloseQuestion, message}) : QStringList{message};
    QCOMPARE(fx->messages.texts(), said);
    QVERIFY(e->isVisible());
    QCOMPARE(storedLines(e), QStringList());
    QCOMPARE(count("select count(*) from danhaoku"), 0);
    QCOMPARE(e->Edit2->text(), number);
    QCOMPARE(g->rowCount(), 2);
    QCOMPARE(g->currentRow(), row);
    QCOMPARE(g->currentField(), kind.quantityColumn);
    QVERIFY(g->isEditing());
    QVERIFY(g->cellEditor());
    QCOMPARE(g->cellEditor()->text(), typed);
    QCOMPARE(g->value(0, "goods_name").toString(), QStringLiteral("扳手"));
    QCOMPARE(g->value(1, "goods_name").toString(), QStringLiteral("螺母"));

    g->cellEditor()->setText("5");
    fx->messages.clear();
    QVERIFY(e->save());
    QCOMPARE(fx->messages.texts(), QStringList());
    QCOMPARE(storedLines(e), row == 0 ? QStringList({"A1010001|扳手|5", "A1010003|螺母|2"})
                                      : QStringList({"A1010001|扳手|10", "A1010003|螺母|5"}));
    QCOMPARE(count("select count(*) from danhaoku where danhao=?", {number}), 1);
}

namespace {

// Goods for typing names over: a third 扳手 of a model and spec of its own, a goods named in
// Latin letters, and the sale prices of the goods.
void seedTypedGoods()
{
    db::exec("insert into goodsku (goods_bianma, goods_name, goods_xinghao, goods_guige, jldanwei, chuchang_price, "
             "xiaoshou_l_price, xiaoshou_f_price, type_typeN, goods_type) values "
             "('A1010004', 'Bolt', 'B1', '', '只', 7, 70, 70, '商品', '五金'), "
             "('A1010005', '扳手', 'M10', '短', '把', 6, 60, 60, '商品', '五金')");
    db::exec("update goodsku set xiaoshou_l_price=45, xiaoshou_f_price=45 where goods_bianma='A1010002'");
    db::exec("update goodsku set xiaoshou_l_price=10, xiaoshou_f_price=10 where goods_bianma='A1010003'");
}

// Picks a catalogue goods into the current line as the product picker does.
void pick(DocumentEntryScreen* e, const QString& code)
{
    const db::ResultSet row = db::select("select * from goodsku where goods_bianma=?", {code});
    e->takeGoods([&](const QString& column) { return row.fieldIndex(column) >= 0 ? row.value(0, column) : QVariant(); });
}

// The price the product picker gives the goods on the screen.
double pickedPrice(DocumentEntryScreen* e, const QString& code)
{
    return db::scalar("select " + e->kind().pickerPriceColumn + " from goodsku where goods_bianma=?", {code}).toDouble();
}

// Every price the catalogue holds.
QStringList cataloguePrices()
{
    return statementRows("select goods_bianma, chuchang_price, xiaoshou_l_price, xiaoshou_f_price from goodsku order by goods_bianma");
}

// The stored goods lines as "code|name|model|spec|price|quantity".
QStringList storedGoods(DocumentEntryScreen* e)
{
    const documents::DocKind& kind = *e->kind().doc;
    QStringList lines;
    for (const QString& table : kind.tableNames())
        lines += statementRows("select goods_bianma, goods_name, goods_xinghao, goods_guige, " + kind.priceColumn + ", abs(" +
                               kind.quantityColumn + ") from " + table + " order by goods_bianma");
    return lines;
}

// Types into a cell of the current line and leaves the line.
void typeInto(ui::DataGrid* g, const QString& field, const QString& text)
{
    g->setCurrentField(field);
    QVERIFY(g->cellEditor());
    g->cellEditor()->setText(text);
    g->post();
    QVERIFY(!g->isEditing());
}

}  // namespace

void TestEntry::typedNameFollowsCatalogue_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("party");
    QTest::addColumn<QString>("place");
    QTest::addColumn<bool>("loaded");    // the line is a stored document's, loaded and saved again
    QTest::addColumn<QString>("picked");  // the goods picked into the line first ("" = a blank line)
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("code");    // the line's goods afterwards ("" = none)
    QTest::addColumn<QString>("stored");  // the line as stored, "" when refused
    QTest::addColumn<QString>("message"); // the save's refusal
    const QString nut = "A1010003|螺母|M6|短|%1|2";
    const struct {
        const char* row;
        bool loaded;
        const char* picked;
        const char* typed;
        const char* code;
        QString stored;
        QString message;
    } cases[] = {
        {"a name of no goods", false, "A1010002", "手写货品", "", "", documents::notInCatalogueMessage({"手写货品"})},
        {"the name of one goods", false, "A1010002", "螺母", "A1010003", nut, ""},
        {"the name of one goods on a blank line", false, "", "螺母", "A1010003", nut, ""},
        {"the name of one goods over a loaded line", true, "A1010002", "螺母", "A1010003", nut, ""},
        {"the picked goods' own name", false, "A1010002", " 扳手", "A1010002", "A1010002|扳手|M8|长|%1|2", ""},
        {"a name of several goods", false, "A1010003", "扳手", "", "", documents::severalGoodsMessage({"扳手"})},
        {"a name of several goods on a blank line", false, "", "扳手", "", "", documents::severalGoodsMessage({"扳手"})},
        {"a name in another letter case", false, "A1010002", "bolt", "A1010004", "A1010004|Bolt|B1||%1|2", ""},
        {"a name in full-width letters", false, "A1010002", "ＢＯＬＴ", "A1010004", "A1010004|Bolt|B1||%1|2", ""},
    };
    for (const EntryScreen& s : kEntryScreens)
        for (const auto& c : cases)
            QTest::addRow("%s, %s", s.row, c.row)
                << s.entry << s.party << s.place << c.loaded << c.picked << c.typed << c.code << c.stored << c.message;
}

// A name typed over a picked goods keeps the goods only when it is that goods' name; the name
// of one catalogue goods (in any letter case or width) takes that goods whole, as the picker
// does: its model, spec, unit and price, so that the save moves no catalogue price. Any other
// name leaves the line without goods, and the save refuses it by name: a name of several goods
// asks for a pick.
void TestEntry::typedNameFollowsCatalogue()
{
    QFETCH(QString, entry);
    QFETCH(QString, party);
    QFETCH(QString, place);
    QFETCH(bool, loaded);
    QFETCH(QString, picked);
    QFETCH(QString, typed);
    QFETCH(QString, code);
    QFETCH(QString, stored);
    QFETCH(QString, message);
    settings::mutableCurrent().rememberSalePrice = false;
    DocumentEntryScreen* e = newDocument(entry, party, place);
    seedTypedGoods();
    const documents::DocKind& kind = *e->kind().doc;
    ui::DataGrid* g = e->DBGrid1;
    auto fill = [&] {
        if (!picked.isEmpty())
            pick(e, picked);
        g->setFieldValue(kind.quantityColumn, 2.0);
        if (g->fieldIndex("picihao") >= 0)
            g->setFieldValue("picihao", "P1");
    };
    fill();
    if (loaded) {
        const QString number = e->Edit2->text();
        QVERIFY(e->save());
        e->Edit2->setText(number);
        e->showdanhaoRecord();
        QCOMPARE(e->mode(), DocumentEntryScreen::Mode::Edit);
        QCOMPARE(g->rowCount(), 1);
        g->setCurrentRow(0);
    }
    const QStringList prices = cataloguePrices();
    typeInto(g, "goods_name", typed);
    QCOMPARE(g->field("goods_bianma").trimmed(), code);
    if (!code.isEmpty())
        QCOMPARE(g->field(kind.priceColumn).asFloat(), pickedPrice(e, code));

    fx->messages.clear();
    QCOMPARE(e->save(), message.isEmpty());
    QCOMPARE(fx->messages.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    if (!message.isEmpty())
        return;
    QCOMPARE(storedGoods(e), QStringList{stored.arg(pickedPrice(e, code))});
    QCOMPARE(cataloguePrices(), prices);
}

void TestEntry::typedModelOrSpecFollowsCatalogue_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("party");
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("picked");
    QTest::addColumn<QString>("model");   // typed into 型号 (null: left alone)
    QTest::addColumn<QString>("spec");    // then into 规格 (null: left alone)
    QTest::addColumn<QString>("stored");  // "" when refused
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("cardChange");  // run on the catalogue after the pick
    const struct {
        const char* row;
        const char* picked;
        QString model, spec, stored, message, cardChange = {};
    } cases[] = {
        {"a model of no goods", "A1010002", "M10", QString(), "", documents::severalGoodsMessage({"扳手"})},
        {"a model and spec of another goods", "A1010002", "M10", "短", "A1010005|扳手|M10|短|%1|2", ""},
        {"a spec of no goods", "A1010003", QString(), "长", "", documents::notInCatalogueMessage({"螺母"})},
        {"the goods' own model in another case", "A1010003", "m6", QString(), "A1010003|螺母|M6|短|%1|2", ""},
        // The size (规格) the goods wrote on the line is its own even after its card's changed.
        {"the goods' own model, its card's spec changed since", "A1010003", "m6", QString(), "A1010003|螺母|M6|短|%1|2", "",
         "update goodsku set goods_guige='特长' where goods_bianma='A1010003'"},
        // The model the line shows typed again keeps its goods, whatever its card's model is now.
        {"the line's own model again, its card's model changed since", "A1010003", "m6", QString(), "A1010003|螺母|M6|短|%1|2",
         "", "update goodsku set goods_xinghao='M6A' where goods_bianma='A1010003'"},
    };
    for (const EntryScreen& s : kEntryScreens)
        for (const auto& c : cases)
            QTest::addRow("%s, %s", s.row, c.row) << s.entry << s.party << s.place << c.picked << c.model << c.spec << c.stored
                                                  << c.message << c.cardChange;
}

// Model and spec belong to the goods as its name does: typed over a pick, they keep the goods
// only while they are its own; the name, model and spec of one goods take that goods whole; any
// others leave the line without goods, for the save to refuse.
void TestEntry::typedModelOrSpecFollowsCatalogue()
{
    QFETCH(QString, entry);
    QFETCH(QString, party);
    QFETCH(QString, place);
    QFETCH(QString, picked);
    QFETCH(QString, model);
    QFETCH(QString, spec);
    QFETCH(QString, stored);
    QFETCH(QString, message);
    QFETCH(QString, cardChange);
    settings::mutableCurrent().rememberSalePrice = false;
    DocumentEntryScreen* e = newDocument(entry, party, place);
    seedTypedGoods();
    const documents::DocKind& kind = *e->kind().doc;
    ui::DataGrid* g = e->DBGrid1;
    pick(e, picked);
    if (!cardChange.isEmpty())
        db::exec(cardChange);
    g->setFieldValue(kind.quantityColumn, 2.0);
    if (g->fieldIndex("picihao") >= 0)
        g->setFieldValue("picihao", "P1");
    if (!model.isNull())
        typeInto(g, "goods_xinghao", model);
    if (!spec.isNull())
        typeInto(g, "goods_guige", spec);
    const QString code = stored.section(u'|', 0, 0);
    QCOMPARE(g->field("goods_bianma").trimmed(), code);
    if (code.isEmpty()) {
        // What was typed stays.
        if (!model.isNull())
            QCOMPARE(g->field("goods_xinghao").asString(), model);
        if (!spec.isNull())
            QCOMPARE(g->field("goods_guige").asString(), spec);
    }

    fx->messages.clear();
    QCOMPARE(e->save(), message.isEmpty());
    QCOMPARE(fx->messages.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(storedGoods(e), message.isEmpty() ? QStringList{stored.arg(pickedPrice(e, code))} : QStringList());
}

void TestEntry::typedNameOfSeveralGoods_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("party");
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("picked");  // the goods picked into the line first ("" = a blank line)
    QTest::addColumn<QString>("model");   // typed into 型号 before the name (null: none)
    QTest::addColumn<QString>("typed");   // then typed into 品名, and Enter
    QTest::addColumn<QString>("after");   // then typed into 型号 (null: none)
    QTest::addColumn<bool>("twoM10");     // the catalogue holds A1010007 扳手 M10 of no spec too
    QTest::addColumn<QString>("code");    // the line's goods afterwards ("" = none, the name refused)
    // 扳手 is borne by A1010001 and A1010002 (M8 长), A1010005 (M10 短) and A1010006 (no model, no spec).
    const struct {
        const char* row;
        const char* picked;
        QString model;
        const char* typed;
        QString after;
        bool twoM10;
        const char* code;
    } cases[] = {
        {"a name of several goods on a blank line", "", QString(), "扳手", QString(), false, ""},
        {"a name of several goods over another goods", "A1010003", QString(), "扳手", QString(), false, ""},
        {"a name of several goods the model typed narrows to one", "", "M10", "扳手", QString(), false, "A1010005"},
        {"a name of several goods the model typed narrows to two", "", "M", "扳手", QString(), false, ""},
        {"a name of several goods the model typed leaves none of", "", "M6", "扳手", QString(), false, ""},
        {"a name of several goods the model typed is a fragment of one's model", "", "M1", "扳手", QString(), false, ""},
        {"the name of one goods", "", QString(), "螺母", QString(), false, "A1010003"},
        {"the name of one goods over another goods", "A1010002", QString(), "螺母", QString(), false, "A1010003"},
        // The same texts name the same goods whichever box is typed first.
        {"a model of one goods of the name, typed before it", "", "M10", "扳手", QString(), false, "A1010005"},
        {"a model of one goods of the name, typed after it", "", QString(), "扳手", "M10", false, "A1010005"},
        {"a model of two goods of the name, one of no spec, typed before it", "", "M10", "扳手", QString(), true, ""},
        {"a model of two goods of the name, one of no spec, typed after it", "", QString(), "扳手", "M10", true, ""},
        {"a model of no goods of the name, typed after it", "", QString(), "扳手", "M6", false, ""},
    };
    for (const EntryScreen& s : kEntryScreens)
        for (const auto& c : cases)
            QTest::addRow("%s, %s", s.row, c.row) << s.entry << s.party << s.place << c.picked << c.model << c.typed << c.after
                                                  << c.twoM10 << c.code;
}

// A name typed into 品名 takes the one goods bearing it, or of several the one whose model and
// spec are those typed, each by its whole text and a blank box narrowing nothing, whether the
// model is typed before the name or after it; a name still borne by several is refused where it
// is typed, Enter keeping the cursor on it, the cell as typed and no goods taken (a goods of a
// blank model is not read as the one the blank line means).
void TestEntry::typedNameOfSeveralGoods()
{
    QFETCH(QString, entry);
    QFETCH(QString, party);
    QFETCH(QString, place);
    QFETCH(QString, picked);
    QFETCH(QString, model);
    QFETCH(QString, typed);
    QFETCH(QString, after);
    QFETCH(bool, twoM10);
    QFETCH(QString, code);
    settings::mutableCurrent().rememberSalePrice = false;
    DocumentEntryScreen* e = newDocument(entry, party, place);
    seedTypedGoods();
    db::exec("insert into goodsku (goods_bianma, goods_name, goods_xinghao, goods_guige, jldanwei, chuchang_price, type_typeN, "
             "goods_type) values ('A1010006', '扳手', '', '', '把', 5, '商品', '五金')");
    if (twoM10)
        db::exec("insert into goodsku (goods_bianma, goods_name, goods_xinghao, goods_guige, jldanwei, chuchang_price, "
                 "type_typeN, goods_type) values ('A1010007', '扳手', 'M10', '', '把', 5, '商品', '五金')");
    ui::DataGrid* g = e->DBGrid1;
    if (!picked.isEmpty())
        pick(e, picked);
    if (!model.isNull())
        typeInto(g, "goods_xinghao", model);
    fx->messages.clear();
    g->setCurrentField("goods_name");
    QVERIFY(g->cellEditor());
    g->cellEditor()->setText(typed);
    g->pressEnter();
    if (!after.isNull()) {
        // The name was refused; the model typed after it reads as one typed before.
        QCOMPARE(fx->messages.texts(), QStringList{ui::NameCode::severalMessage()});
        fx->messages.clear();
        typeInto(g, "goods_xinghao", after);
    }
    QCOMPARE(g->field("goods_bianma").trimmed(), code);
    QCOMPARE(fx->messages.texts(), code.isEmpty() ? QStringList{ui::NameCode::severalMessage()} : QStringList());
    if (after.isNull())
        QCOMPARE(g->currentField() == "goods_name", code.isEmpty());
    if (!code.isEmpty())
        return;
    // What was typed stays; the goods picked before leaves nothing of its own.
    QCOMPARE(g->field("goods_name").asString(), typed);
    QCOMPARE(g->field("goods_xinghao").asString(), after.isNull() ? (model.isNull() ? QString() : model) : after);
    QCOMPARE(g->field("jldanwei").trimmed(), QString());
    // Enter on the name again refuses again.
    g->setCurrentField("goods_name");
    g->pressEnter();
    QCOMPARE(fx->messages.texts(), QStringList(2, ui::NameCode::severalMessage()));
    QCOMPARE(g->currentField(), QString("goods_name"));
}

void TestEntry::closeOverRefusedLine_data()
{
    QTest::addColumn<bool>("lone");  // the refused line is the document's only line
    QTest::addColumn<bool>("yes");   // the answer to the close question
    for (bool lone : {false, true})
        for (bool yes : {true, false})
            QTest::addRow("%s, %s", lone ? "lone refused line" : "refused second line", yes ? "yes" : "no") << lone << yes;
}

// Closing the receipt over a refused line asks about the unsaved document first: No discards it
// and closes; Yes meets the refusal and stays on the line as typed. Nothing is stored either way.
void TestEntry::closeOverRefusedLine()
{
    QFETCH(bool, lone);
    QFETCH(bool, yes);
    DocumentEntryScreen* e = newDocument("cgshgl_new_w", "O'Brien 商行", "一号库");
    ui::DataGrid* g = e->DBGrid1;
    if (!lone) {
        typeLine(e, "A1010001", "扳手", 1, 10);
        g->appendLine();
    }
    typeLine(e, "A1010003", "螺母", 1, 0);
    g->post();
    g->setCurrentField("shquantity");
    QVERIFY(g->cellEditor());
    g->cellEditor()->setText("-5");
    fx->messages.clear();
    fx->messages.answer(yes);
    e->close();
    QCOMPARE(e->isVisible(), yes);
    QCOMPARE(fx->messages.texts(), yes ? QStringList({kCloseQuestion, documents::negativeQuantityMessage()}) : QStringList{kCloseQuestion});
    QCOMPARE(storedLines(e), QStringList());
    QCOMPARE(count("select count(*) from danhaoku"), 0);
    if (!yes)
        return;
    QCOMPARE(g->currentRow(), lone ? 0 : 1);
    QCOMPARE(g->currentField(), QStringLiteral("shquantity"));
    QVERIFY(g->cellEditor());
    QCOMPARE(g->cellEditor()->text(), QStringLiteral("-5"));
}

void TestEntry::pickerShutOnRefusedLine_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("party");
    QTest::addColumn<QString>("place");
    QTest::addColumn<bool>("nameCell");  // the name cell's "...", else the ".." beside the grid
    for (const EntryScreen& s : kEntryScreens) {
        QTest::addRow("%s, name cell", s.row) << s.entry << s.party << s.place << true;
        QTest::addRow("%s, grid button", s.row) << s.entry << s.party << s.place << false;
    }
}

// The product picker writes into the current line: on a refused line it stays shut, the
// refusal is said once and the line stays as typed.
void TestEntry::pickerShutOnRefusedLine()
{
    QFETCH(QString, entry);
    QFETCH(QString, party);
    QFETCH(QString, place);
    QFETCH(bool, nameCell);
    DocumentEntryScreen* e = newDocument(entry, party, place);
    const documents::DocKind& kind = *e->kind().doc;
    ui::DataGrid* g = e->DBGrid1;
    typeLine(e, "A1010001", "扳手", 1, 10);
    g->appendLine();
    typeLine(e, "A1010003", "螺母", 1, 2);
    g->post();
    g->setCurrentField(kind.quantityColumn);
    QVERIFY(g->cellEditor());
    g->cellEditor()->setText("-5");
    fx->modal.expect("pinmingliebiao_w", [](QDialog&) { return int(QDialog::Rejected); });
    auto openPicker = [&] {
        if (nameCell) {
            g->setCurrentField("goods_name");
            QVERIFY(g->cellEditor());
            auto* more = g->cellEditor()->parentWidget()->findChild<QToolButton*>("ellipsis");
            QVERIFY(more);
            more->click();
        } else {
            e->findChild<QPushButton*>("Button5")->click();
        }
    };
    fx->messages.clear();
    openPicker();
    QCOMPARE(fx->messages.texts(), QStringList{documents::negativeQuantityMessage()});
    QCOMPARE(fx->modal.shown.count("pinmingliebiao_w"), 0);
    QCOMPARE(g->currentRow(), 1);
    QCOMPARE(g->currentField(), kind.quantityColumn);
    QVERIFY(g->cellEditor());
    QCOMPARE(g->cellEditor()->text(), QStringLiteral("-5"));
    QCOMPARE(g->value(1, "goods_name").toString(), QStringLiteral("螺母"));

    // Mended, the line lets the picker open.
    g->cellEditor()->setText("5");
    fx->messages.clear();
    openPicker();
    QCOMPARE(fx->messages.texts(), QStringList());
    QCOMPARE(fx->modal.shown.count("pinmingliebiao_w"), 1);
}

void TestEntry::gridShowsSeveralLines_data()
{
    QTest::addColumn<QString>("entry");
    for (const EntryScreen& s : kEntryScreens)
        QTest::newRow(s.row) << s.entry;
}

// At the size it is made, every entry screen shows several goods lines below its header.
void TestEntry::gridShowsSeveralLines()
{
    QFETCH(QString, entry);
    auto* e = qobject_cast<DocumentEntryScreen*>(app::form(entry));
    e->resize(e->kind().size);
    e->show();
    QTableView* view = e->DBGrid1->view();
    const int lines = view->viewport()->height() / view->verticalHeader()->defaultSectionSize();
    QVERIFY2(lines >= 6, qPrintable(QStringLiteral("%1 lines").arg(lines)));
}

void TestEntry::badNumberStaysInTheCell_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("party");
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Leave>("leave");
    const QPair<const char*, Leave> leaves[] = {
        {"Enter", Leave::Enter}, {"another row", Leave::OtherRow}, {"save", Leave::Save}, {"print", Leave::Print}};
    for (const char* typed : {"1.2.3", "5-", "--", "."})
        for (const auto& [how, leave] : leaves)
            QTest::addRow("receipt, %s, %s", typed, how) << "cgshgl_new_w" << "O'Brien 商行" << "一号库" << typed << leave;
    for (const EntryScreen& s : kEntryScreens)
        QTest::addRow("%s, 1.2.3, Enter", s.row) << s.entry << s.party << s.place << "1.2.3" << Leave::Enter;
}

// A quantity typed badly ("1.2.3", "5-", "--", ".") never becomes 0: the cell refuses it, says
// so, and keeps it in its editor with the cursor, whatever leaves the cell; nothing is stored
// until it is mended.
void TestEntry::badNumberStaysInTheCell()
{
    QFETCH(QString, entry);
    QFETCH(QString, party);
    QFETCH(QString, place);
    QFETCH(QString, typed);
    QFETCH(Leave, leave);
    DocumentEntryScreen* e = newDocument(entry, party, place);
    const documents::DocKind& kind = *e->kind().doc;
    ui::DataGrid* g = e->DBGrid1;
    typeLine(e, "A1010001", "扳手", 15, 2);
    g->appendLine();
    typeLine(e, "A1010003", "螺母", 1, 4);
    g->post();
    g->setCurrentRow(0);
    g->setCurrentField(kind.quantityColumn);
    QLineEdit* cell = g->cellEditor();
    QVERIFY(cell);
    cell->setText(typed);
    fx->messages.clear();
    switch (leave) {
    case Leave::Enter: QTest::keyClick(cell, Qt::Key_Return); break;
    case Leave::OtherRow: QTest::keyClick(cell, Qt::Key_Down); break;
    case Leave::Save: e->findChild<QPushButton*>("Button1")->click(); break;
    case Leave::Print: e->print(false); break;
    case Leave::Close: break;
    }
    QCOMPARE(fx->messages.texts(), QStringList{money::notANumberMessage(typed)});
    QCOMPARE(fx->messages.messages.first().icon, ui::Icon::Error);
    QCOMPARE(g->currentRow(), 0);
    QCOMPARE(g->currentField(), kind.quantityColumn);
    QVERIFY(g->cellEditor());
    QCOMPARE(g->cellEditor()->text(), typed);
    QCOMPARE(g->value(0, kind.quantityColumn).toDouble(), 2.0);
    QCOMPARE(storedLines(e), QStringList());

    g->cellEditor()->setText("3");
    fx->messages.clear();
    QVERIFY(e->save());
    QCOMPARE(fx->messages.texts(), QStringList());
    QCOMPARE(storedLines(e), QStringList({"A1010001|扳手|3", "A1010003|螺母|4"}));
}

namespace {
// The ways a screen leaves the document shown: for another, a new one, or closing.
enum class Way {
    DateEnter, SequenceOfStored, SequenceOfNew, First, Prior, Next, Last, Start, NumberBox, List, Query,
    Escape, Quit, Close
};
}  // namespace
Q_DECLARE_METATYPE(Way)

void TestEntry::typedLinesAskedBeforeTheyGo_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<Way>("way");
    QTest::addColumn<int>("goes");  // 0 a new document starts, 1 the stored one loads, 2 the screen closes
    const struct {
        const char* name;
        Way way;
        int goes;
    } ways[] = {{"the date box, Enter", Way::DateEnter, 1}, {"序号 of a stored one, Enter", Way::SequenceOfStored, 1},
                {"序号 of a new one, Enter", Way::SequenceOfNew, 0}, {"首单", Way::First, 1},
                {"前单", Way::Prior, 1}, {"后单", Way::Next, 1}, {"末单", Way::Last, 1}, {"开始录单", Way::Start, 0},
                {"查询, the list's double-click", Way::Query, 1}, {"Escape", Way::Escape, 2}, {"退出", Way::Quit, 2},
                {"the window's close", Way::Close, 2}};
    for (const EntryScreen& s : kEntryScreens)
        for (const auto& w : ways)
            QTest::addRow("%s, %s", s.row, w.name) << s.entry << w.way << w.goes;
    QTest::addRow("sales return, 单号, Enter") << "xsthgl_new_w" << Way::NumberBox << 1;
    QTest::addRow("receipt, the list's double-click") << "cgshgl_new_w" << Way::List << 1;
}

// Typed lines never go unasked: every way to another document, to a new one or out of the
// screen asks "当前单数据没有保存,确定要保存吗？". No drops them, stores nothing and goes where the
// user asked; Yes stores them first and then goes there.
void TestEntry::typedLinesAskedBeforeTheyGo()
{
    QFETCH(QString, entry);
    QFETCH(Way, way);
    QFETCH(int, goes);
    const EntryScreen* s = entryScreen(entry);
    QVERIFY(s);
    DocumentEntryScreen* e = newDocument(entry, s->party, s->place);
    ui::DataGrid* g = e->DBGrid1;
    typeLine(e, "A1010003", "螺母", 1, 4);
    const QString stored = e->Edit2->text();
    QVERIFY(e->save());
    QCOMPARE(storedLines(e), QStringList{"A1010003|螺母|4"});

    // A new document with a line typed, the cell still open on its quantity.
    const auto typeNewDocument = [&] {
        if (!e->isVisible())
            e->show();
        setBox(e, "ComboBox1", s->party);
        // The return's party name is a customer's and a supplier's: the customer, picked.
        if (entry == QLatin1String("xsthgl_new_w"))
            e->takeSupplier(1010001);
        setBox(e, "ComboBox2", s->place);
        setBox(e, "ComboBox4", "张三");
        typeLine(e, "A1010001", "扳手", 3, 2);
    };
    typeNewDocument();
    QVERIFY(e->Edit2->text() != stored);
    const auto go = [&] {
        switch (way) {
        case Way::DateEnter: QTest::keyClick(e->DateTimePicker1, Qt::Key_Return); break;
        case Way::SequenceOfStored:
        case Way::SequenceOfNew:
            e->Edit1->setText(way == Way::SequenceOfStored ? "1" : "7");
            QTest::keyClick(e->Edit1, Qt::Key_Return);
            break;
        case Way::First: e->findChild<QPushButton*>("SpeedButton1")->click(); break;
        case Way::Prior: e->findChild<QPushButton*>("SpeedButton2")->click(); break;
        case Way::Next: e->findChild<QPushButton*>("SpeedButton3")->click(); break;
        case Way::Last: e->findChild<QPushButton*>("SpeedButton4")->click(); break;
        case Way::Start: e->findChild<QPushButton*>("Button2")->click(); break;
        case Way::NumberBox:
            e->Edit2->setText(stored);
            QTest::keyClick(e->Edit2, Qt::Key_Return);
            break;
        case Way::List:
        case Way::Query: {
            auto* list = qobject_cast<documents::DocumentListScreen*>(app::form(e->kind().listForm));
            const auto pick = [list, stored] {
                list->DBGrid1->locate("danhao", stored);
                list->DBGrid1DblClick();
            };
            if (way == Way::Query) {
                // 查询 opens the list from the screen, ready to load what is picked.
                fx->modal.expect(list->objectName(), [&](QDialog&) {
                    pick();
                    return int(QDialog::Accepted);
                });
                e->findChild<QPushButton*>("SpeedButton5")->click();
                break;
            }
            list->CheckBox1->setChecked(true);
            list->show();
            pick();
            list->hide();
            break;
        }
        case Way::Escape: QTest::keyClick(e, Qt::Key_Escape); break;
        case Way::Quit: e->findChild<QPushButton*>("Button6")->click(); break;
        case Way::Close: e->close(); break;
        }
    };
    const auto wentWhereAsked = [&] {
        switch (goes) {
        case 0:
            QCOMPARE(e->mode(), DocumentEntryScreen::Mode::New);
            QVERIFY(e->Edit2->text() != stored);
            QCOMPARE(g->value(0, "goods_name").toString(), QString());
            break;
        case 1:
            QCOMPARE(e->mode(), DocumentEntryScreen::Mode::Edit);
            QCOMPARE(g->value(0, "goods_name").toString(), QStringLiteral("螺母"));
            QCOMPARE(e->Edit2->text(), stored);  // every way there leads to the first of the day
            break;
        default:
            QVERIFY(!e->isVisible());
            // Opened again, the screen starts a new document: nothing typed before stays.
            e->show();
            QCOMPARE(e->mode(), DocumentEntryScreen::Mode::New);
            QCOMPARE(g->rowCount(), 1);
            QCOMPARE(g->value(0, "goods_name").toString(), QString());
            break;
        }
    };

    // No: the typed line goes unstored, and so does the screen where the user asked.
    fx->messages.clear();
    fx->messages.answer(false);
    go();
    QCOMPARE(fx->messages.texts(), QStringList{kCloseQuestion});
    QCOMPARE(storedLines(e), QStringList{"A1010003|螺母|4"});
    wentWhereAsked();

    // Yes stores the typed lines, then goes on.
    if (e->mode() == DocumentEntryScreen::Mode::Edit)
        e->appendBlankRecord();
    typeNewDocument();
    QCOMPARE(e->mode(), DocumentEntryScreen::Mode::New);
    fx->messages.clear();
    fx->messages.answer(true);
    go();
    QCOMPARE(fx->messages.texts(), QStringList{kCloseQuestion});
    QCOMPARE(storedLines(e), QStringList({"A1010001|扳手|2", "A1010003|螺母|4"}));
    wentWhereAsked();

    // Nothing typed since: a way goes without a question.
    fx->messages.clear();
    go();
    QCOMPARE(fx->messages.texts(), QStringList());
}

// Another maker's invoice loaded and its summary typed over: going to the own invoice asks;
// Yes meets the refusal of the edit and stays on the invoice as typed, No drops what was typed
// and loads the invoice asked for.
void TestEntry::onlyARefusedSaveKeepsTheScreen()
{
    DocumentEntryScreen* e = newDocument("xskdgl_new_w", "O'Brien 商行", "一号库");
    const QStringList numbers = twoDocumentsOneOfAnother(e, 1);
    QCOMPARE(numbers.size(), 2);
    const QString own = numbers[0], others = numbers[1];
    const QStringList stored = storedLines(e);

    const auto bySequence = [&](const char* sequence) {
        e->Edit1->setText(sequence);
        QTest::keyClick(e->Edit1, Qt::Key_Return);
    };
    bySequence("2");
    QCOMPARE(e->Edit2->text(), others);
    auto* summary = e->control<QLineEdit>("Edit3");
    summary->setText("改过");

    fx->messages.clear();
    fx->messages.answer(true);
    bySequence("1");
    QCOMPARE(fx->messages.texts(), QStringList({kCloseQuestion, "你无权修改此单。"}));
    QCOMPARE(e->Edit2->text(), others);
    QCOMPARE(summary->text(), QStringLiteral("改过"));

    fx->messages.clear();
    fx->messages.answer(false);
    bySequence("1");
    QCOMPARE(fx->messages.texts(), QStringList{kCloseQuestion});
    QCOMPARE(e->Edit2->text(), own);
    QCOMPARE(summary->text(), QStringLiteral("自己的"));
    QCOMPARE(storedLines(e), stored);
}

void TestEntry::refusedEditStaysOnTheDocument_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("way");
    for (const char* entry : {"cgddgl_new_w", "xskdgl_new_w"})
        for (const char* way : {"保存", "Escape, 是", "开始录单, 是", "后单, 是"})
            QTest::addRow("%s, %s", entry, way) << QString::fromLatin1(entry) << QString::fromUtf8(way);
}

// Another maker's document loaded and typed over: a save refused by the right, whether asked
// for or the Yes of the question on a way out, keeps the document as typed under the number it
// was loaded under, on the screen: no other number drawn, nothing stored.
void TestEntry::refusedEditStaysOnTheDocument()
{
    QFETCH(QString, entry);
    QFETCH(QString, way);
    DocumentEntryScreen* e = newDocument(entry, "O'Brien 商行", "一号库");
    const documents::DocKind& kind = *e->kind().doc;
    const QStringList numbers = twoDocumentsOneOfAnother(e, 0);
    QCOMPARE(numbers.size(), 2);
    const QString others = numbers[0];
    const QStringList stored = storedLines(e);
    const qint64 registered = count("select count(*) from danhaoku");
    e->Edit2->setText(others);
    e->showdanhaoRecord();
    setBox(e, "ComboBox2", "二号库");

    fx->messages.clear();
    fx->messages.answer(true);
    if (way == QStringLiteral("保存"))
        QVERIFY(!e->save());
    else if (way.startsWith(QStringLiteral("Escape")))
        QTest::keyClick(e, Qt::Key_Escape);
    else if (way.startsWith(QStringLiteral("开始录单")))
        e->findChild<QPushButton*>("Button2")->click();
    else
        e->findChild<QPushButton*>("SpeedButton3")->click();
    const QString refusal = kind.prefix == QStringLiteral("CD") ? QStringLiteral("无权更改该订单。") : QStringLiteral("你无权修改此单。");
    QCOMPARE(fx->messages.texts(), way == QStringLiteral("保存") ? QStringList{refusal} : QStringList({kCloseQuestion, refusal}));
    QVERIFY(e->isVisible());
    QCOMPARE(e->mode(), DocumentEntryScreen::Mode::Edit);
    QCOMPARE(e->Edit2->text(), others);
    QCOMPARE(e->Label_ydh->text(), others);
    QCOMPARE(e->control<QComboBox>("ComboBox2")->currentText(), QStringLiteral("二号库"));
    QCOMPARE(e->DBGrid1->value(0, "goods_name").toString(), QStringLiteral("螺母"));
    QCOMPARE(storedLines(e), stored);
    QCOMPARE(count("select count(*) from danhaoku"), registered);
}

void TestEntry::typedHeaderAlone_data()
{
    QTest::addColumn<QString>("entry");
    for (const EntryScreen& s : kEntryScreens)
        QTest::addRow("%s", s.row) << s.entry;
}

// A new document with its header typed and no line: every way out asks about it (No goes, Yes
// meets the save's refusal and stays); the save of no line is refused as a line without goods,
// the header staying as typed, the number as drawn, a line to type into, nothing stored.
void TestEntry::typedHeaderAlone()
{
    QFETCH(QString, entry);
    const EntryScreen* s = entryScreen(entry);
    QVERIFY(s);
    DocumentEntryScreen* e = newDocument(entry, s->party, s->place);
    auto* summary = e->control<QLineEdit>("Edit3");
    summary->setText("只有表头");
    const QString number = e->Edit2->text();
    const auto nothingStored = [&] {
        QCOMPARE(storedLines(e), QStringList());
        QCOMPARE(count("select count(*) from danhaoku"), 0);
    };

    fx->messages.clear();
    QVERIFY(!e->save());
    QCOMPARE(fx->messages.texts(), QStringList{documents::emptyNameMessage()});
    QCOMPARE(e->mode(), DocumentEntryScreen::Mode::New);
    QCOMPARE(e->Edit2->text(), number);
    QCOMPARE(summary->text(), QStringLiteral("只有表头"));
    QCOMPARE(e->control<QComboBox>("ComboBox2")->currentText(), QString::fromUtf8(s->place));
    QCOMPARE(e->DBGrid1->rowCount(), 1);
    nothingStored();

    fx->messages.clear();
    fx->messages.answer(true);
    QTest::keyClick(e, Qt::Key_Escape);
    QCOMPARE(fx->messages.texts(), QStringList({kCloseQuestion, documents::emptyNameMessage()}));
    QVERIFY(e->isVisible());
    QCOMPARE(summary->text(), QStringLiteral("只有表头"));
    nothingStored();

    fx->messages.clear();
    fx->messages.answer(false);
    QTest::keyClick(e, Qt::Key_Escape);
    QCOMPARE(fx->messages.texts(), QStringList{kCloseQuestion});
    QVERIFY(!e->isVisible());
    nothingStored();

    // Opened again on a new document, left as it opened: no question.
    e->show();
    fx->messages.clear();
    QTest::keyClick(e, Qt::Key_Escape);
    QCOMPARE(fx->messages.texts(), QStringList());
    QVERIFY(!e->isVisible());
}

// A return number typed in lower case is stored in the kind's own letters, where its list, its
// navigation and every reader of returns find it.
void TestEntry::returnNumberInTheKindsLetters()
{
    DocumentEntryScreen* e = newDocument("xsthgl_new_w", "O'Brien 商行", "一号库");
    typeLine(e, "A1010001", "扳手", 3, 2);
    const QString number = danhao::compose("XT", QDate::currentDate(), 5);
    e->Edit2->setText(number.toLower());
    QVERIFY(e->save());
    QCOMPARE(statementRows("select distinct danhao from fahuoku_ycl"), QStringList{number});
    QCOMPARE(statementRows("select danhao from danhaoku"), QStringList{number});
    QCOMPARE(documents::liveNumbers(*e->kind().doc, "XT", QDate::currentDate()), QStringList{number});

    // Entered in the box, the lower-case number loads the stored return.
    e->Edit2->setText(number.toLower());
    QTest::keyClick(e->Edit2, Qt::Key_Return);
    QCOMPARE(e->mode(), DocumentEntryScreen::Mode::Edit);
    QCOMPARE(e->Edit2->text(), number);
    QCOMPARE(e->DBGrid1->value(0, "goods_name").toString(), QStringLiteral("扳手"));
}

namespace {
enum class Change { Nothing, LineQuantity, Purchaser, SupplierCleared };
}  // namespace
Q_DECLARE_METATYPE(Change)

void TestEntry::loadedDocumentChangesAsked_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<bool>("close");  // else 后单
    const QPair<const char*, Change> changes[] = {{"nothing", Change::Nothing},
                                                  {"a line's quantity", Change::LineQuantity},
                                                  {"采购员 changed", Change::Purchaser},
                                                  {"供应商 cleared", Change::SupplierCleared}};
    for (bool close : {true, false})
        for (const auto& [name, change] : changes)
            QTest::addRow("%s, %s", name, close ? "close" : "后单") << change << close;
}

// A stored receipt loaded and changed (a line or a header box) is unsaved work as typed lines are: closing and going to
// another document ask first, and No drops the change unstored and goes: the screen opened again
// shows the receipt as stored, and 后单 the next one. A load left as it was goes unasked.
void TestEntry::loadedDocumentChangesAsked()
{
    QFETCH(Change, change);
    QFETCH(bool, close);
    DocumentEntryScreen* e = newDocument("cgshgl_new_w", "O'Brien 商行", "一号库");
    ui::DataGrid* g = e->DBGrid1;
    typeLine(e, "A1010003", "螺母", 1, 4);
    const QString first = e->Edit2->text();
    QVERIFY(e->save());
    setBox(e, "ComboBox1", "O'Brien 商行");
    typeLine(e, "A1010001", "扳手", 3, 2);
    const QString second = e->Edit2->text();
    QVERIFY(e->save());
    const QStringList stored = {"A1010001|扳手|2", "A1010003|螺母|4"};
    QCOMPARE(storedLines(e), stored);
    e->findChild<QPushButton*>("SpeedButton1")->click();
    QCOMPARE(e->mode(), DocumentEntryScreen::Mode::Edit);
    QCOMPARE(e->Edit2->text(), first);

    switch (change) {
    case Change::Nothing: break;
    case Change::LineQuantity:
        g->setCurrentRow(0);
        g->setFieldValue("shquantity", 7.0);
        g->post();
        break;
    case Change::Purchaser: setBox(e, "ComboBox4", "李四"); break;
    case Change::SupplierCleared: setBox(e, "ComboBox1", ""); break;
    }
    fx->messages.clear();
    fx->messages.answer(false);
    if (close)
        e->close();
    else
        e->findChild<QPushButton*>("SpeedButton3")->click();
    const bool asked = change != Change::Nothing;
    QCOMPARE(fx->messages.texts(), asked ? QStringList{kCloseQuestion} : QStringList());
    QCOMPARE(storedLines(e), stored);
    if (close) {
        QVERIFY(!e->isVisible());
        e->show();
        QCOMPARE(e->mode(), DocumentEntryScreen::Mode::Edit);
    }
    QCOMPARE(e->Edit2->text(), close ? first : second);
    QCOMPARE(g->value(0, "shquantity").toDouble(), close ? 4.0 : 2.0);
    QCOMPARE(e->control<QComboBox>("ComboBox1")->currentText(), QStringLiteral("O'Brien 商行"));
    QCOMPARE(e->control<QComboBox>("ComboBox4")->currentText(), QStringLiteral("张三"));
    // Nothing of the change is left to ask about.
    fx->messages.clear();
    e->close();
    QCOMPARE(fx->messages.texts(), QStringList());
}

void TestEntry::makerKeptThroughRenames_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("party");
    QTest::addColumn<QString>("place");
    for (const EntryScreen& s : kEntryScreens)
        QTest::newRow(s.row) << s.entry << s.party << s.place;
}

// A stored document keeps the maker it stores, whatever its maker's box shows: loaded before its
// maker was renamed, it is saved under his name of now, so a newcomer given his old name gets
// none of it; the administrator renaming himself over his own loaded document saves it under his
// new name, again and again.
void TestEntry::makerKeptThroughRenames()
{
    QFETCH(QString, entry);
    QFETCH(QString, party);
    QFETCH(QString, place);
    const QString insertOperator = "insert into login(gonghao,xingming,pass,juese,bumen,quanxian) values(?,?,'','业务员','销售部','')";
    db::exec(insertOperator, {5, "王五"});
    fx->loginAs(5);
    DocumentEntryScreen* e = newDocument(entry, party, place);
    const documents::DocKind& kind = *e->kind().doc;
    ui::DataGrid* g = e->DBGrid1;
    auto makers = [&](const QString& number) {
        QStringList names;
        for (const QString& table : kind.tableNames())
            names += statementRows("select distinct caozuoyuan from " + table + " where danhao=?", {number});
        return names;
    };
    auto changeAndSave = [&](double quantity) {
        g->setCurrentRow(0);
        g->setFieldValue(kind.quantityColumn, quantity);
        g->post();
        return e->save();
    };
    auto load = [&](const QString& number) {
        e->Edit2->setText(number);
        e->showdanhaoRecord();
        QCOMPARE(e->mode(), DocumentEntryScreen::Mode::Edit);
    };
    auto shownMaker = [&] { return documents::controlValue(e->control<QWidget>(e->kind().creatorControl)).toString(); };
    typeLine(e, "A1010001", "扳手", 3, 10);
    g->post();
    const QString first = e->Edit2->text();
    QVERIFY(e->save());
    QCOMPARE(makers(first), QStringList{"王五"});
    load(first);
    e->hide();

    fx->loginAs(999);
    renameOperator(*fx, 5, "王伍");
    QCOMPARE(makers(first), QStringList{"王伍"});
    db::exec(insertOperator, {6, "王五"});
    fx->loginAs(5);
    e->show();
    QCOMPARE(e->mode(), DocumentEntryScreen::Mode::Edit);
    QCOMPARE(shownMaker(), QStringLiteral("王伍"));
    QVERIFY(changeAndSave(4));
    QCOMPARE(makers(first), QStringList{"王伍"});
    if (e->kind().ownerRule) {
        fx->loginAs(6);
        load(first);
        fx->messages.clear();
        fx->messages.answer(true);
        e->deleteDocument();
        QCOMPARE(fx->messages.texts(), QStringList{e->kind().deleteRefused});
        QCOMPARE(makers(first), QStringList{"王伍"});
    }

    fx->loginAs(999);
    const QString administrator = current_xingming;
    startDocument(e, party, place);
    typeLine(e, "A1010001", "扳手", 3, 10);
    g->post();
    const QString second = e->Edit2->text();
    QVERIFY(e->save());
    QCOMPARE(makers(second), QStringList{administrator});
    load(second);
    renameOperator(*fx, 999, "管理员甲");
    QCOMPARE(current_xingming, QStringLiteral("管理员甲"));
    fx->messages.clear();
    QVERIFY(changeAndSave(5));
    QCOMPARE(makers(second), QStringList{"管理员甲"});
    load(second);
    QCOMPARE(shownMaker(), QStringLiteral("管理员甲"));
    QVERIFY(changeAndSave(6));
    QCOMPARE(makers(second), QStringList{"管理员甲"});
    QCOMPARE(fx->messages.texts(), QStringList());
}

JXC_TEST_CLASS(TestEntry)
#include "tst_entry.moc"
