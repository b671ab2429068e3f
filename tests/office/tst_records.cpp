/*
 * Drives the office screens through their widgets and checks the rows, grid contents and messages
 * that result: contract receipts and payments with their settlement view, the address book, staff
 * events and reminders. init builds a new Fixture and seeds four operator logins before every test
 * row, and cleanup drops it again. The screens are reached through global pointers, so each test
 * sets the pickers, combo boxes, window titles and radio buttons it relies on rather than assuming
 * defaults. A modal dialog is answered by a handler registered on fx->modal before the call that
 * opens it. Message boxes are recorded in fx->messages, and can be pre-answered there, for
 * comparison.
 */
#include <QtTest>

#include "support/testmain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QTimer>

#include "base/globals.h"
#include "core/Increase_photo.h"
#include "core/load_photo_open.h"
#include "db/database.h"
#include "office/bb_telebu.h"
#include "office/hetonggl.h"
#include "office/hetonggl_sfkuan_lr.h"
#include "office/shiwutixinggl_lr.h"
#include "office/telegl_lr.h"
#include "office/yuangongdtylgl_lr.h"
#include "support/fixture.h"
#include "ui/datagrid.h"
#include "base/messages.h"
#include "ui/photo.h"

using namespace testing;

namespace {

// Parses a date written as yyyy-MM-dd, for example "2025-05-05". Latin-1 decoding is enough
// because callers pass only digits and dashes.
QDate day(const char* text) { return QDate::fromString(QString::fromLatin1(text), "yyyy-MM-dd"); }

void addOperators()
{
    // Staff numbers 5 and 7 carry the names and departments that the staff-event tests expect to
    // be copied into new rows. 101 and 102 are the two address-book owners. Password and rights
    // are left empty.
    db::exec("insert into login(gonghao,xingming,pass,juese,bumen,quanxian) values"
             "(5,'五号','','业务员','销售部',''),(7,'七号','','业务员','采购部',''),"
             "(101,'甲','','业务员','',''),(102,'乙','','业务员','','')");
}

// Stores a contract through contracts::add. A non-empty result from add counts as a refusal and
// aborts the test with an exception, so every later check can assume the contract exists.
void addContract(const QString& number, double amount)
{
    contracts::Contract c;
    c.htbianma = number;
    // The name is the prefix plus the number, so "HT1" gives the "合同HT1" that
    // unknownNumberDisablesConfirm expects on the card's label.
    c.htname = QStringLiteral("合同") + number;
    c.yifang = QStringLiteral("O'Brien 商行");
    c.htjine = amount;
    // All three dates fall on 2025-01-01, so every period in these tests that starts on or before
    // that day covers the contract.
    c.qddate = c.qsdate = c.zzdate = day("2025-01-01");
    if (!contracts::add(c, contracts::noDocument()).isEmpty())
        throw std::runtime_error("contract refused");
}

void addMoney(const QString& number, const char* on, double amount, const QString& kind)
{
    // Writes a money row directly rather than through the entry card. The contract copy comes from
    // lookup when the number exists; otherwise it is a default-constructed copy.
    const auto copy = contractmoney::lookup(number);
    contractmoney::add({number, copy.value_or(contractmoney::ContractCopy{}), day(on), amount, kind});
}

// The entry card as the user fills it: number (looked up on leaving it), amount, confirm.
void enterOnCard(Fixture& fx, const QString& number, const QString& amount)
{
    // This only registers the handler. The card appears when the caller next presses the screen's
    // add button, and the handler's Rejected return ends the dialog after the confirm click has
    // done its work.
    fx.modal.expect("hetonggl_sfkuan_lr_w", [number, amount](QDialog&) {
        auto* card = hetonggl_sfkuan_lr_w;
        card->Edit1->setText(number);
        // Called by hand because setText does not take focus away from the field, which is what
        // would run the lookup for a user.
        card->lookup();
        // Every row entered this way is dated 2025-05-05; savedRowListedOnItsPage chooses its
        // period ends relative to this date.
        card->DateTimePicker1->setDate(day("2025-05-05"));
        card->Edit2->setText(amount);
        QTest::mouseClick(card->Button3, Qt::LeftButton);
        return int(QDialog::Rejected);
    });
}

// Collects one field from every grid row as text and sorts the list, so comparisons ignore row
// order. A grid that is not open yields an empty list instead of failing.
QStringList column(ui::DataGrid* grid, const char* field)
{
    QStringList out;
    if (grid->isOpen())
        for (int r = 0; r < grid->rowCount(); ++r)
            out << grid->value(r, field).toString();
    out.sort();
    return out;
}

}  // namespace

// Each private slot is a QtTest case. A slot ending in _data supplies the rows that QFETCH reads
// in the case of the same name.
class TestRecords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup() { fx.reset(); }

    void unknownNumberDisablesConfirm();
    void receiptAndPaymentSettle();
    void settlementSearches_data();
    void settlementSearches();
    void pickersMoveTogether();
    void editOnEmptyListDoesNothing();
    void pageChangesOnlyItsOwnKind_data();
    void pageChangesOnlyItsOwnKind();
    void savedRowListedOnItsPage_data();
    void savedRowListedOnItsPage();
    void addressBookShowsOnlyOwnRows();
    void addressBookPhotoRoundTrip();
    void staffEventSearch_data();
    void staffEventSearch();
    void staffEventOwners();
    void remindersWindowAndNotice();

private:
    // Recreated in init and destroyed in cleanup, so every test row starts from a new fixture.
    std::unique_ptr<Fixture> fx;
};

void TestRecords::init()
{
    fx = std::make_unique<Fixture>();
    addOperators();
}

// An unknown number leaves confirm disabled and the name label at its bare caption. The lowercase
// "ht1" still finds HT1, and the label then shows the name built by addContract.
void TestRecords::unknownNumberDisablesConfirm()
{
    addContract("HT1", 9000);
    auto* card = hetonggl_sfkuan_lr_w;
    // Resets the card first, so the disabled state checked below comes from this lookup alone and
    // not from an earlier test's entry.
    card->clearEntry();
    card->Edit1->setText("nope");
    card->lookup();
    QVERIFY(!card->Button3->isEnabled());
    QCOMPARE(card->Label2->text(), QStringLiteral("合同名称:"));
    card->Edit1->setText("ht1");
    card->lookup();
    QVERIFY(card->Button3->isEnabled());
    QCOMPARE(card->Label2->text(), QStringLiteral("合同HT1"));
}

void TestRecords::receiptAndPaymentSettle()
{
    addContract("HT1", 9000);
    auto* screen = hetonggl_sfkuan_w;
    // A receipt saved before any query is stored all the same.
    screen->setWindowTitle("合同管理_收款");
    enterOnCard(*fx, "HT1", "500");
    screen->Button2Click();
    // The window title decides which kind the card saves. The concatenation below confirms the
    // receipt row was stored first and the payment row second.
    screen->setWindowTitle("合同管理_付款");
    enterOnCard(*fx, "HT1", "200");
    screen->Button2Click();
    QCOMPARE(fx->messages.texts(), QStringList({"记录已新增", "还要继续新增记录吗？", "记录已新增", "还要继续新增记录吗？"}));
    // htze holds the contract total of 9000 copied from the contract, not the entered amounts of
    // 500 and 200.
    QCOMPARE(db::scalar("select group_concat(x, ',') from (select sftype||htze as x from hetongsfkuanmxku order by ID)").toString(),
             QStringLiteral("收款9000.0,付款9000.0"));

    // The payments query lists the payment only, with its sum below.
    screen->DateTimePicker1->setDate(day("2025-01-01"));
    screen->DateTimePicker2->setDate(day("2025-12-31"));
    // With the payments title set, only the 200 row is listed, and the footer sum shows the same
    // 200.
    screen->find();
    QCOMPARE(column(screen->DBGrid2, "jine"), QStringList({"200"}));
    QCOMPARE(screen->DBGrid2->footerText("jine").trimmed().toDouble(), 200.0);

    screen->ComboBox2->setCurrentText("日期范围");
    // Settlement over the date range folds both rows of HT1 into a single row whose jine is 500 +
    // 200 = 700. The row carries the receipt's kind and the contract total.
    screen->settlement();
    QCOMPARE(screen->DBGrid3->rowCount(), 1);
    QCOMPARE(screen->DBGrid3->value(0, "jine").toDouble(), 700.0);
    QCOMPARE(screen->DBGrid3->value(0, "sftype").toString(), QStringLiteral("收款"));
    QCOMPARE(screen->DBGrid3->value(0, "htze").toDouble(), 9000.0);
}

void TestRecords::settlementSearches_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("numbers");
    // HT56's money is dated 2001, outside the March period on pickers 5 and 6, so it appears only
    // in the row where the pickers are ignored.
    QTest::newRow("date range") << "日期范围" << "" << QStringList({"HT12", "HT34"});
    QTest::newRow("unsettled ignores the pickers") << "未结清合同" << "" << QStringList({"HT12", "HT34", "HT56"});
    // The text "12" is only part of the number, yet it finds HT12.
    QTest::newRow("number within the period") << "合同编号" << "12" << QStringList({"HT12"});
}

void TestRecords::settlementSearches()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QStringList, numbers);
    // Three contracts of 100 each, with 10, 20 and 30 entered against them below.
    for (const char* n : {"HT12", "HT34", "HT56"})
        addContract(n, 100);
    addMoney("HT12", "2025-03-01", 10, contractmoney::kReceipt);
    addMoney("HT34", "2025-03-02", 20, contractmoney::kPayment);
    addMoney("HT56", "2001-01-01", 30, contractmoney::kReceipt);
    auto* screen = hetonggl_sfkuan_w;
    // Settlement reads its period from pickers 5 and 6, not the query pickers 1 and 2.
    screen->DateTimePicker5->setDate(day("2025-03-01"));
    screen->DateTimePicker6->setDate(day("2025-03-31"));
    screen->ComboBox2->setCurrentText(field);
    screen->Edit3->setText(text);
    screen->settlement();
    QCOMPARE(column(screen->DBGrid3, "htbianma"), numbers);
}

// Setting picker 1 carries its date to pickers 3 and 5. Setting picker 6 carries its date to
// pickers 2 and 4.
void TestRecords::pickersMoveTogether()
{
    auto* s = hetonggl_sfkuan_w;
    s->DateTimePicker1->setDate(day("2024-02-03"));
    s->DateTimePicker6->setDate(day("2024-05-06"));
    QCOMPARE(s->DateTimePicker3->date(), day("2024-02-03"));
    QCOMPARE(s->DateTimePicker5->date(), day("2024-02-03"));
    QCOMPARE(s->DateTimePicker2->date(), day("2024-05-06"));
    QCOMPARE(s->DateTimePicker4->date(), day("2024-05-06"));
}

// With an empty result, edit (Button3Click) and delete (Button12Click) return without opening the
// card and without any message.
void TestRecords::editOnEmptyListDoesNothing()
{
    auto* s = hetonggl_sfkuan_w;
    s->setWindowTitle("合同管理_收款");
    // A period of no records.
    s->DateTimePicker1->setDate(day("2030-01-01"));
    s->DateTimePicker2->setDate(day("2030-01-01"));
    s->find();
    s->Button3Click();
    s->Button12Click();
    QVERIFY(fx->modal.shown.isEmpty());
    QVERIFY(fx->messages.messages.isEmpty());
}

void TestRecords::pageChangesOnlyItsOwnKind_data()
{
    QTest::addColumn<bool>("remove");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("ownPage");
    // Eight rows, covering every combination of edit or delete, receipt or payment, and its own
    // page or the other one, for example "delete payment on the other page".
    for (const bool remove : {false, true})
        for (const QString& kind : {contractmoney::kReceipt, contractmoney::kPayment})
            for (const bool own : {true, false})
                QTest::addRow("%s %s on %s page", remove ? "delete" : "edit", kind == contractmoney::kReceipt ? "receipt" : "payment",
                              own ? "its own" : "the other")
                    << remove << kind << own;
}

// The two pages show one result: after a receipts query the payments page lists the receipts too.
// Each page edits and deletes rows of its own kind only, and an edit keeps the stored kind.
void TestRecords::pageChangesOnlyItsOwnKind()
{
    QFETCH(bool, remove);
    QFETCH(QString, kind);
    QFETCH(bool, ownPage);
    addContract("HT01", 5000);
    addMoney("HT01", "2025-03-01", 500, kind);
    auto* s = hetonggl_sfkuan_w;
    const bool receipt = kind == contractmoney::kReceipt;
    // Query on the row's own page, then show the page asked for.
    const auto showPage = [s](bool receipts) {
        s->PageControl1->setCurrentWidget(receipts ? s->TabSheet1 : s->TabSheet2);
        s->setWindowTitle(receipts ? "合同管理_收款" : "合同管理_付款");
    };
    showPage(receipt);
    s->DateTimePicker1->setDate(day("2025-01-01"));
    s->DateTimePicker2->setDate(day("2025-12-31"));
    s->find();
    // For example, a payment row with ownPage false lands on the receipts page, whose grid still
    // lists the payment from the query run on the payments page.
    const bool onReceipts = ownPage ? receipt : !receipt;
    showPage(onReceipts);
    // Each page has its own grid: DBGrid1 on the receipts page and DBGrid2 on the payments page.
    ui::DataGrid* grid = onReceipts ? s->DBGrid1 : s->DBGrid2;
    QCOMPARE(grid->rowCount(), 1);
    grid->setCurrentRow(0);

    if (remove) {
        // Pre-answers the delete confirmation with yes.
        fx->messages.answer(true);
        s->Button12Click();
    } else {
        // Saved unchanged on the card.
        fx->modal.expect("hetonggl_sfkuan_lr_w", [](QDialog&) {
            QTest::mouseClick(hetonggl_sfkuan_lr_w->Button3, Qt::LeftButton);
            return int(QDialog::Rejected);
        });
        s->Button3Click();
    }

    // All rows are joined as kind/amount. After a delete the table is empty and the result
    // compares as an empty string.
    const QString stored = db::scalar("select group_concat(sftype||'/'||jine) from hetongsfkuanmxku").toString();
    // For example, a receipt gives its kind followed by "/500.0", because the amount is stored as
    // a real.
    const QString row = kind + QStringLiteral("/500.0");
    if (ownPage) {
        QCOMPARE(stored, remove ? QString() : row);
        QCOMPARE(fx->messages.texts(), QStringList(remove ? "你确定要删除这条记录吗？" : "记录已修改"));
    } else {
        QCOMPARE(stored, row);
        QVERIFY(fx->modal.shown.isEmpty());
        QCOMPARE(fx->messages.texts(), QStringList(QStringLiteral("%1记录只能在%1页%2。").arg(kind, remove ? "删除" : "修改")));
        QCOMPARE(fx->messages.messages.first().icon, ui::Icon::Error);
    }
}

void TestRecords::savedRowListedOnItsPage_data()
{
    QTest::addColumn<bool>("queriedOnReceipts");
    QTest::addColumn<bool>("addedOnReceipts");
    QTest::addColumn<QString>("to");  // the period's end; the new row is dated 2025-05-05
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("payment after a receipts query") << true << false << "2025-12-31" << QStringList{"付款200", "付款300"};
    QTest::newRow("receipt after a payments query") << false << true << "2025-12-31" << QStringList{"收款300", "收款500"};
    QTest::newRow("payment on its own page") << false << false << "2025-12-31" << QStringList{"付款200", "付款300"};
    // The new row is dated 2025-05-05 by enterOnCard, after this period's end of 2025-03-31, yet
    // it is still expected in the list.
    QTest::newRow("payment dated after the period") << true << false << "2025-03-31" << QStringList{"付款200", "付款300"};
}

// A receipt of 500 and a payment of 200 in March; a query on one page, then 新增 300 on a page
// (answered No to adding more): the page lists its own kind, the new row among them.
void TestRecords::savedRowListedOnItsPage()
{
    QFETCH(bool, queriedOnReceipts);
    QFETCH(bool, addedOnReceipts);
    QFETCH(QString, to);
    QFETCH(QStringList, listed);
    addContract("HT01", 5000);
    addMoney("HT01", "2025-03-01", 500, contractmoney::kReceipt);
    addMoney("HT01", "2025-03-02", 200, contractmoney::kPayment);
    auto* s = hetonggl_sfkuan_w;
    const auto showPage = [s](bool receipts) {
        s->PageControl1->setCurrentWidget(receipts ? s->TabSheet1 : s->TabSheet2);
        s->setWindowTitle(receipts ? "合同管理_收款" : "合同管理_付款");
    };
    showPage(queriedOnReceipts);
    s->DateTimePicker1->setDate(day("2025-01-01"));
    s->DateTimePicker2->setDate(QDate::fromString(to, "yyyy-MM-dd"));
    s->find();
    // The query page and the add page may differ. The expected lists show that the grid of the add
    // page ends up with its own kind only.
    showPage(addedOnReceipts);
    enterOnCard(*fx, "HT01", "300");
    s->Button2Click();
    QCOMPARE(fx->messages.texts(), QStringList({"记录已新增", "还要继续新增记录吗？"}));
    ui::DataGrid* grid = addedOnReceipts ? s->DBGrid1 : s->DBGrid2;
    QStringList shown;
    for (int r = 0; r < grid->rowCount(); ++r)
        shown << grid->value(r, "sftype").toString() + grid->value(r, "jine").toString();
    shown.sort();
    QCOMPARE(shown, listed);
    // After the save, the grid's current record is the new row of 300.
    QCOMPARE(grid->field("jine").asFloat(), 300.0);
}

void TestRecords::addressBookShowsOnlyOwnRows()
{
    fx->loginAs(101);
    // The remark "100%", the digit '1' in several fields and the apostrophe in the name let each
    // search text below match this row by content. Only the owner filter keeps it away from
    // operator 102.
    addressbook::Person mine{"O'Brien", "010-1", "010-2", "139", "x", "ob@a.cn", "www.a.cn", "甲公司", "北京", day("1980-01-01"), "100%", {}};
    addressbook::add(mine);
    fx->loginAs(102);
    addressbook::add({"自己", "", "", "", "", "", "", "", "", day("1990-01-01"), "", {}});
    auto* list = telegl_w;
    const QStringList fields = {"姓名", "办公电话", "住宅电话", "移动电话", "其它电话", "工作单位", "通讯地址",
                                "网址", "电子邮箱", "备注", "随便输入"};
    // 11 fields times 3 texts gives 33 searches, all run as 102. The empty text covers the list
    // without a keyword.
    for (const QString& field : fields)
        for (const QString& text : {QString(), QStringLiteral("O'Brien"), QStringLiteral("1")}) {
            list->ComboBox5->setEditText(field);
            list->Edit1->setText(text);
            list->find();
            // On failure, the message names the field and text of the failing combination.
            QVERIFY2(!column(list->DBGrid1, "name").contains("O'Brien"), qPrintable(field + "/" + text));
        }
    // The report behind Button6Click is expected to hold only 102's single row as well.
    list->Button6Click();
    QCOMPARE(bb_telebu_w->ADOQuery1.recordCount(), 1);
    QCOMPARE(bb_telebu_w->ADOQuery1.value(0, "name").toString(), QStringLiteral("自己"));

    // 101 finds his own row by a quoted name and by a literal percent sign.
    fx->loginAs(101);
    list->ComboBox5->setEditText("姓名");
    list->Edit1->setText("O'Brien");
    list->find();
    QCOMPARE(column(list->DBGrid1, "name"), QStringList({"O'Brien"}));
    list->ComboBox5->setEditText("备注");
    list->Edit1->setText("100%");
    list->find();
    QCOMPARE(list->DBGrid1->rowCount(), 1);
}

void TestRecords::addressBookPhotoRoundTrip()
{
    fx->loginAs(101);
    const QByteArray photo = jpegBytes(30, 20, Qt::darkGreen);
    const QString file = fx->path("人.jpg");
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(photo);
    }
    fx->modal.expect("load_photo_open_w", [&](QDialog&) {
        load_photo_open_w->Edit1->setText(file);
        return int(QDialog::Accepted);
    });
    fx->modal.expect("telegl_lr_w", [](QDialog&) {
        auto* card = telegl_lr_w;
        card->x_xm->setText("张三");
        // Leading and trailing spaces surround each line. The stored memo expected below has both
        // lines joined with no spaces and no line break.
        card->memo1->setPlainText(" 第一行 \n 第二行 ");
        // The file dialog answered above is expected to come up from this Button3 click; Button1
        // then saves the card.
        QTest::mouseClick(card->Button3, Qt::LeftButton);
        QTest::mouseClick(card->Button1, Qt::LeftButton);
        return int(QDialog::Rejected);
    });
    telegl_w->ComboBox5->setEditText("姓名");
    telegl_w->Edit1->clear();
    telegl_w->FormShow();
    telegl_w->Button2Click();
    // teleku holds only this row, so select * reads it.
    const db::ResultSet row = db::select("select * from teleku");
    QCOMPARE(row.field("gonghao").asInteger(), 101);
    QCOMPARE(row.field("memo").asString(), QStringLiteral("第一行第二行"));
    // The stored photo must match the file's bytes exactly.
    QCOMPARE(row.field("photo").variant().toByteArray(), photo);

    // Changed by its owner: the photo is shown as stored, the owner stays.
    QByteArray shown;
    fx->modal.expect("Increase_photo_w", [&](QDialog&) {
        shown = Increase_photo_w->Image1->photo();
        return int(QDialog::Rejected);
    });
    bool photoShown = false;
    fx->modal.expect("telegl_lr_w", [&](QDialog&) {
        photoShown = !telegl_lr_w->Image1->isHidden();
        // Button4 opens the photo dialog whose handler above captures the image bytes; Button1
        // then saves the card again.
        QTest::mouseClick(telegl_lr_w->Button4, Qt::LeftButton);
        QTest::mouseClick(telegl_lr_w->Button1, Qt::LeftButton);
        return int(QDialog::Rejected);
    });
    telegl_w->find();
    telegl_w->Button3Click();
    QVERIFY(photoShown);
    QCOMPARE(shown, photo);
    // The owner stays 101 after the edit.
    QCOMPARE(db::scalar("select gonghao from teleku").toLongLong(), 101);
}

void TestRecords::staffEventSearch_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QStringList>("names");
    // The event dated 2024 falls outside the 2025 period used by every row, so at most two names
    // appear.
    QTest::newRow("dates") << "日期" << "" << QStringList({"七号", "五号"});
    QTest::newRow("name, empty keyword") << "姓名" << "" << QStringList({"七号", "五号"});
    QTest::newRow("name") << "姓名" << "五" << QStringList({"五号"});
    QTest::newRow("staff number") << "工号" << "7" << QStringList({"七号"});
    // A staff number that is not a number finds nothing, rather than being ignored.
    QTest::newRow("staff number not a number") << "工号" << "x7" << QStringList();
    QTest::newRow("staff number, empty keyword") << "工号" << "" << QStringList({"七号", "五号"});
    // The partial text "采购" matches operator 7's department.
    QTest::newRow("department") << "部门" << "采购" << QStringList({"七号"});
}

void TestRecords::staffEventSearch()
{
    QFETCH(QString, field);
    QFETCH(QString, keyword);
    QFETCH(QStringList, names);
    // Each event is added while its owner is logged in.
    fx->loginAs(5);
    staffevents::add({"五号", "销售部", day("2025-04-01"), "出差"});
    fx->loginAs(7);
    staffevents::add({"七号", "采购部", day("2025-04-02"), "请假"});
    staffevents::add({"七号", "采购部", day("2024-04-02"), "去年"});
    auto* list = yuangongdtylgl_w;
    list->ComboBox1->setCurrentText(field);
    list->DateTimePicker1->setDate(day("2025-01-01"));
    list->DateTimePicker2->setDate(day("2025-12-31"));
    list->ComboBox2->setEditText(keyword);
    list->find();
    QCOMPARE(column(list->DBGrid1, "xingming"), names);
    // The tooltip of Button1 is expected to quote both ends of the period.
    QVERIFY(list->Button1->toolTip().contains("'2025-01-01'") && list->Button1->toolTip().contains("'2025-12-31'"));
}

void TestRecords::staffEventOwners()
{
    fx->loginAs(7);
    staffevents::add({"七号", "采购部", QDate::currentDate(), "七号的"});
    fx->loginAs(5);
    auto* list = yuangongdtylgl_w;
    list->ComboBox1->setCurrentText("日期");
    list->DateTimePicker1->setDate(QDate::currentDate());
    list->DateTimePicker2->setDate(QDate::currentDate());
    // FormShow lists operator 7's event of today for operator 5 as well.
    list->FormShow();
    QCOMPARE(list->DBGrid1->rowCount(), 1);
    // Edit of another operator's row is refused with a message and opens no dialog.
    list->Button3Click();
    QCOMPARE(fx->messages.texts(), QStringList({"无权修改该记录。"}));
    QVERIFY(fx->modal.shown.isEmpty());

    // His own event, written through the dialog with the owner's fields filled in.
    fx->messages.clear();
    bool ownerLocked = false;
    fx->modal.expect("yuangongdtylgl_lr_w", [&](QDialog&) {
        auto* d = yuangongdtylgl_lr_w;
        ownerLocked = d->Edit1->isReadOnly();
        d->Memo1->setPlainText(" 外出 \n 开会 ");
        QTest::mouseClick(d->Button1, Qt::LeftButton);
        return int(QDialog::Rejected);
    });
    list->Button2Click();
    QVERIFY(ownerLocked);
    // For example, staff number 5, its name and its department come from the login seeded in init,
    // and each memo line is trimmed before the lines are joined.
    QCOMPARE(db::scalar("select gonghao||xingming||bumen||memo from yuangongdtku where gonghao=5").toString(),
             QStringLiteral("5五号销售部外出开会"));

    // Anyone deletes.
    list->find();
    list->DBGrid1->locate("gonghao", 7);
    fx->messages.answer(true);
    // Deleting operator 7's event as operator 5 succeeds.
    list->Button4Click();
    QCOMPARE(db::scalar("select count(*) from yuangongdtku where gonghao=7").toInt(), 0);
}

void TestRecords::remindersWindowAndNotice()
{
    const QString today = QDate::currentDate().toString("yyyy-MM-dd");
    fx->loginAs(7);
    // Operator 7's reminder is unhandled. Operator 5's early-morning reminder below is marked
    // handled.
    reminders::add({"七号", QDateTime::fromString(today + " 08:00:00", "yyyy-MM-dd HH:mm:ss"), false, "别人的"});
    fx->loginAs(5);
    reminders::add({"五号", QDateTime::fromString(today + " 00:30:00", "yyyy-MM-dd HH:mm:ss"), true, "清早"});
    auto* screen = shiwutixinggl_w;
    screen->FormShow();
    QCOMPARE(column(screen->DBGrid1, "zhaiyao"), QStringList({"清早"}));
    QVERIFY(screen->Timer1->isActive());
    // One tick every 3000 ms. The test calls Timer1Timer directly instead of waiting for ticks.
    QCOMPARE(screen->Timer1->interval(), 3000);
    screen->Timer1Timer();
    // Operator 5's only reminder is handled, so nothing raises the notice yet.
    QVERIFY(screen->Label1->isHidden());  // the other operator's reminder does not count

    // An unhandled reminder next month shows the notice at the next tick.
    reminders::add({"五号", QDateTime::currentDateTime().addMonths(1), false, "下月"});
    screen->Timer1Timer();
    QVERIFY(!screen->Label1->isHidden());

    // Handled through the dialog: the following tick hides the notice.
    screen->DateTimePicker2->setDate(QDate::currentDate().addMonths(2));
    // With RadioButton2, the list drops the handled morning reminder and shows only the unhandled
    // one.
    screen->RadioButton2->setChecked(true);
    screen->find();
    QCOMPARE(column(screen->DBGrid1, "zhaiyao"), QStringList({"下月"}));
    fx->modal.expect("shiwutixinggl_lr_w", [](QDialog&) {
        shiwutixinggl_lr_w->CheckBox1->setChecked(true);
        QTest::mouseClick(shiwutixinggl_lr_w->Button1, Qt::LeftButton);
        return int(QDialog::Rejected);
    });
    screen->Button3Click();
    screen->Timer1Timer();
    QVERIFY(screen->Label1->isHidden());

    // A reminder that became another operator's meanwhile cannot be changed.
    screen->RadioButton3->setChecked(true);
    screen->find();
    QVERIFY(screen->DBGrid1->locate("zhaiyao", "下月"));
    // Changes the owner behind the screen's back; the grid still holds the row as it was read.
    db::exec("update shiwutixingku set gonghao=7 where zhaiyao='下月'");
    fx->messages.clear();
    screen->Button3Click();
    QCOMPARE(fx->messages.texts(), QStringList({"无权修改该记录。"}));
    // The timer runs from the show to the close only.
    bool ticking = false;
    fx->modal.expect("shiwutixinggl_w", [&](QDialog&) {
        ticking = screen->Timer1->isActive();
        return int(QDialog::Rejected);
    });
    // Runs the screen as a dialog. The handler samples the timer while it is shown, and the checks
    // after it show that closing stops the timer and hides the notice.
    ui::showModal(*screen);
    QVERIFY(ticking);
    QVERIFY(!screen->Timer1->isActive());
    QVERIFY(screen->Label1->isHidden());
}

JXC_TEST_CLASS(TestRecords)
#include "tst_records.moc"
