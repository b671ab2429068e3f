/*
 * Qt Test cases that drive the contract screens the way a user would: the contract list, the
 * contract card, the receipt card and the type screen. Each test starts on a fresh Fixture and
 * seeds rows through contracts::add, contractmoney::add or plain SQL. A modal card is driven by
 * registering a fx->modal.expect handler before the click that opens it; the handler works on the
 * global form and returns the dialog result. Every message box the program raises is captured in
 * fx->messages and compared as text, next to the rows left in hetongku, hetongsfkuanmxku and
 * hetongtypeku.
 */
#include <QtTest>

#include "support/testmain.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include "base/settings.h"
#include "core/load_tongyong_open.h"
#include "db/database.h"
#include "office/hetonggl_lr.h"
#include "office/hetonggl_sfkuan_lr.h"
#include "office/hetongtypegl.h"
#include "support/fixture.h"
#include "ui/datagrid.h"

using namespace testing;

namespace {

// Parses an ISO date such as "2025-01-01"; text in any other form gives an invalid QDate.
QDate day(const char* text) { return QDate::fromString(QString::fromLatin1(text), "yyyy-MM-dd"); }

// Seeds one contract through contracts::add with a party B of "乙方" plus the number, type 工程 and
// state 合同实施中. For example, contract("HT001", …) stores yifang "乙方HT001". Throws if add returns an
// error text, and returns the new row id.
qint64 contract(const QString& number, const QString& name, const char* signedOn, double amount, qint64 duration = 30,
                const QString& preparer = QString())
{
    contracts::Contract c;
    c.htbianma = number;
    c.htname = name;
    c.yifang = QStringLiteral("乙方") + number;
    c.httype = QStringLiteral("工程");
    c.htjine = amount;
    c.qddate = day(signedOn);
    c.jhgq = duration;
    // Start and end dates both take the signing date.
    c.qsdate = c.zzdate = c.qddate;
    c.dotype = QStringLiteral("合同实施中");
    c.qcren = preparer;
    qint64 rowid = -1;
    // An empty returned string means the contract was accepted.
    if (!contracts::add(c, contracts::noDocument(), &rowid).isEmpty())
        throw std::runtime_error("contract refused");
    return rowid;
}

// Numbers of every listed row, sorted so that comparisons do not depend on the grid's order; a
// closed grid gives an empty list.
QStringList listedNumbers(ui::DataGrid* grid)
{
    QStringList out;
    if (grid->isOpen())
        for (int r = 0; r < grid->rowCount(); ++r)
            out << grid->value(r, "htbianma").toString();
    out.sort();
    return out;
}

// The card filled with a complete contract.
void fillCard(Thetonggl_lr_w& card, const QString& number)
{
    // The number is set first, so a null number leaves the box empty for keystrokes typed after
    // this call.
    card.Edit_htbh->setText(number);
    card.ComboBox_htfl->setEditText(QStringLiteral("工程"));
    card.Edit_htmc->setText(QStringLiteral("办公楼"));
    card.Edit_htje->setText(QStringLiteral("8800.5"));
    card.Edit_jhgq->setText(QStringLiteral("90"));
    card.ComboBox_zxzt->setEditText(QStringLiteral("合同实施前"));
    // The apostrophe checks that party B's name is stored as typed (see cardStoresWhatItShows).
    card.Edit_dfdw->setText(QStringLiteral("O'Brien 商行"));
}

// Must be called before the action that opens the card, since the handler only answers the next
// card shown. The action runs on the global card, and the card is then closed as Rejected, so
// whatever gets stored is what the action's own clicks saved.
void onCard(Fixture& fx, std::function<void(Thetonggl_lr_w&)> action)
{
    fx.modal.expect("hetonggl_lr_w", [action](QDialog&) {
        action(*hetonggl_lr_w);
        return int(QDialog::Rejected);
    });
}

// Answers the file dialog by typing the path into Edit1 and accepting, as a user picking that file
// would.
void pickDocument(Fixture& fx, const QString& path)
{
    fx.modal.expect("load_tongyong_open_w", [path](QDialog&) {
        load_tongyong_open_w->Edit1->setText(path);
        return int(QDialog::Accepted);
    });
}

// Writes the bytes under the fixture's directory; the QFile is closed when it leaves scope, so the
// bytes are on disk before the caller uses the path.
QString writeFile(Fixture& fx, const QString& name, const QByteArray& bytes)
{
    QFile f(fx.path(name));
    if (!f.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write");
    f.write(bytes);
    return f.fileName();
}

// The settlement of every date, through its "查询(&F)": number, name and total of each row.
QStringList settled()
{
    // The range 2000-01-01 to 2049-12-31 covers every date the tests use. Button11 is found by
    // object name. Each row is read as "number name total"; for example, a receipt of 300 and a
    // payment of 100 on one contract show as "HT2 新楼 400".
    auto* screen = hetonggl_sfkuan_w;
    screen->DateTimePicker5->setDate(day("2000-01-01"));
    screen->DateTimePicker6->setDate(day("2049-12-31"));
    screen->ComboBox2->setCurrentText(QStringLiteral("日期范围"));
    screen->findChild<QPushButton*>(QStringLiteral("Button11"))->click();
    QStringList out;
    // isOpen is checked on each pass, so a grid that the query left closed yields an empty list.
    for (int r = 0; screen->DBGrid3->isOpen() && r < screen->DBGrid3->rowCount(); ++r)
        out << QStringLiteral("%1 %2 %3").arg(screen->DBGrid3->value(r, "htbianma").toString(),
                                              screen->DBGrid3->value(r, "htname").toString(),
                                              screen->DBGrid3->value(r, "jine").toString());
    return out;
}

// Exact match on the number, bound as a parameter.
db::ResultSet storedContract(const QString& number)
{
    return db::select("select * from hetongku where htbianma=?", {number});
}

}  // namespace

// Each slot is one test; Qt Test runs init before and cleanup after each of them, so no row,
// message or handler carries over from one test to the next.
class TestContracts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { fx = std::make_unique<Fixture>(); }
    void cleanup() { fx.reset(); }

    void search_data();
    void search();
    void numberRangeWithoutNumbersRefused();
    void openingListsTodaysContracts();
    void cardChecks_data();
    void cardChecks();
    void cardStoresWhatItShows();
    void renumberedContractKeepsItsMoney();
    void numberWithMoneyIsTaken();
    void amountsHeldToTheLimit_data();
    void amountsHeldToTheLimit();
    void settlementBeyondTheLimit();
    void lookupKeepsTheTypedAmount();
    void receiptCardWritesTheContractAmountOut();
    void documents();
    void unreadableDocumentStoresNothing();
    void types_data();
    void types();
    void typeNames();

private:
    // Owned per test; reset in cleanup and rebuilt in init.
    std::unique_ptr<Fixture> fx;
};

// field is the search kind chosen in ComboBox5, text is what is typed, and numbers is the sorted
// list expected. All rows search the dates 2025-01-01 to 2025-12-31.
void TestContracts::search_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("numbers");
    // HT004 was signed in 2023, outside the dates, yet is listed: a number search ignores the date
    // range.
    QTest::newRow("number ignores dates") << "合同编号" << "HT" << QStringList({"HT001", "HT002", "HT004"});
    // HT001 on 2025-01-01 and HT002 on 2025-12-31 sit on the two ends and are both listed; HT004
    // from 2023 is not.
    QTest::newRow("signing range, ends included") << "签订日期" << "" << QStringList({"HT001", "HT002", "XY003"});
    QTest::newRow("name with a quote") << "合同名称" << "O'Brien" << QStringList({"HT001"});
    // "1000 仓库" would match if % were taken as a wildcard, so only "100% 服务" may be listed.
    QTest::newRow("percent matched literally") << "合同名称" << "100%" << QStringList({"HT002"});
    // HT004's 2000 is inside 1000–5000 but is left out by its 2023 date; HT002's 6000 is above the
    // range.
    QTest::newRow("amount 1000 to 5000") << "金额" << "1000-5000" << QStringList({"HT001", "XY003"});
    // Only HT002 was given 45; the others keep the default of 30.
    QTest::newRow("duration") << "工期" << "40-60" << QStringList({"HT002"});
    QTest::newRow("preparer") << "起草人" << "张" << QStringList({"XY003"});
    // All four are 工程, and HT004 is again left out by its date.
    QTest::newRow("type") << "合同分类" << "工程" << QStringList({"HT001", "HT002", "XY003"});
}

void TestContracts::search()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QStringList, numbers);
    contract("HT001", "O'Brien 大厦", "2025-01-01", 1200);
    contract("HT002", "100% 服务", "2025-12-31", 6000, 45);
    contract("XY003", "1000 仓库", "2025-06-30", 3000, 30, "张三");
    contract("HT004", "维修", "2023-01-01", 2000);
    auto* list = hetonggl_w;
    list->FormShow();
    list->ComboBox5->setCurrentText(field);
    list->DateTimePicker1->setDate(day("2025-01-01"));
    list->DateTimePicker2->setDate(day("2025-12-31"));
    // Amount and duration are ranges split on '-': "1000-5000" puts 1000 in Edit1 and 5000 in
    // Edit2. Any other text goes into both the text box and the editable combo, so whichever one
    // the screen reads for that field holds it.
    if (field == "金额" || field == "工期") {
        list->Edit1->setText(text.section('-', 0, 0));
        list->Edit2->setText(text.section('-', 1, 1));
    } else {
        list->Edit3->setText(text);
        list->ComboBox1->setEditText(text);
    }
    QTest::mouseClick(list->Button1, Qt::LeftButton);
    QCOMPARE(listedNumbers(list->DBGrid1), numbers);
    // No search may raise a message box.
    QVERIFY(fx->messages.messages.isEmpty());
}

// A valid date search first fills the grid with one row, so the empty grid after the refused
// amount search shows that the refusal cleared it.
void TestContracts::numberRangeWithoutNumbersRefused()
{
    contract("HT001", "大厦", "2025-01-01", 1200);
    auto* list = hetonggl_w;
    list->FormShow();
    list->ComboBox5->setCurrentText("签订日期");
    list->DateTimePicker1->setDate(day("2025-01-01"));
    list->find();
    QCOMPARE(list->DBGrid1->rowCount(), 1);
    list->ComboBox5->setCurrentText("金额");
    list->Edit1->setText("1000");
    // An empty upper bound is not a number and must be refused.
    list->Edit2->clear();
    list->find();
    QCOMPARE(fx->messages.texts(), QStringList({"查询范围必须为数字。"}));
    QCOMPARE(fx->messages.messages[0].icon, ui::Icon::Error);
    QVERIFY(listedNumbers(list->DBGrid1).isEmpty());
}

// Only today's contract is listed on opening, and the search kind is set back to 签订日期 with its
// date panel shown, even though 合同编号 was chosen before FormShow.
void TestContracts::openingListsTodaysContracts()
{
    // The qPrintable buffer lives to the end of the statement, which covers the call.
    contract("HT001", "今天", qPrintable(QDate::currentDate().toString("yyyy-MM-dd")), 100);
    contract("HT002", "昨天", qPrintable(QDate::currentDate().addDays(-1).toString("yyyy-MM-dd")), 100);
    hetonggl_w->ComboBox5->setCurrentText("合同编号");
    hetonggl_w->FormShow();
    QCOMPARE(hetonggl_w->ComboBox5->currentText(), QStringLiteral("签订日期"));
    QVERIFY(hetonggl_w->Panel_date->isVisibleTo(hetonggl_w));
    QCOMPARE(listedNumbers(hetonggl_w->DBGrid1), QStringList({"HT001"}));
    QCOMPARE(hetonggl_w->DBGrid1->title(0), QStringLiteral("编号"));
    // Column 23 is the file name and column 24 is hidden; the first two columns stay frozen.
    QCOMPARE(hetonggl_w->DBGrid1->title(23), QStringLiteral("文件名"));
    QVERIFY(!hetonggl_w->DBGrid1->isColumnVisible(24));
    QCOMPARE(hetonggl_w->DBGrid1->frozenColumns(), 2);
}

// emptied is the object name of the box to blank; an empty name blanks nothing, so the card's
// HT001 repeats the seeded contract. page is the tab the card must turn to after refusing.
void TestContracts::cardChecks_data()
{
    QTest::addColumn<QString>("emptied");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("page");
    // The type box lies on TabSheet1 and the card turns there.
    QTest::newRow("type, from the party page") << "ComboBox_htfl" << "合同分类不能为空值。" << "TabSheet1";
    // Of party A and party B, only party B's name is required.
    QTest::newRow("only party B") << "Edit_dfdw" << "乙方单位名称不能为空值。" << "TabSheet2";
    QTest::newRow("number first") << "Edit_htbh" << "合同编号不能为空值。" << "TabSheet1";
    QTest::newRow("duplicate number") << "" << "合同编号不能重复。" << "TabSheet1";
}

void TestContracts::cardChecks()
{
    QFETCH(QString, emptied);
    QFETCH(QString, message);
    QFETCH(QString, page);
    contract("HT001", "大厦", "2025-01-01", 1200);
    onCard(*fx, [&](Thetonggl_lr_w& card) {
        fillCard(card, "HT001");
        // Only one of the two findChild calls matches the widget's type. Blanking with spaces
        // checks that whitespace alone counts as empty.
        if (auto* e = emptied.isEmpty() ? nullptr : card.findChild<QLineEdit*>(emptied))
            e->setText("  ");
        if (auto* c = emptied.isEmpty() ? nullptr : card.findChild<QComboBox*>(emptied))
            c->setEditText(" ");
        // The card starts on TabSheet3, so the page check shows that the card moved to the tab
        // holding the fault.
        card.PageControl1->setCurrentWidget(card.TabSheet3);
        QTest::mouseClick(card.Button1, Qt::LeftButton);
        QCOMPARE(card.PageControl1->currentWidget()->objectName(), page);
    });
    hetonggl_w->Button2Click();
    QCOMPARE(fx->messages.texts(), QStringList({message}));
    // The refused save adds nothing beside the seeded row.
    QCOMPARE(db::scalar("select count(*) from hetongku").toInt(), 1);
}

// A new card is saved and then edited. The test checks what is stored: the number in upper case,
// the memo with every space and line break removed, the start date left covered as NULL, a cleared
// actual duration as NULL, and no document.
void TestContracts::cardStoresWhatItShows()
{
    onCard(*fx, [](Thetonggl_lr_w& card) {
        QVERIFY(card.coverShown(card.Edit_ssqs) && card.coverShown(card.Edit_sszz));
        fillCard(card, QString());
        // Typed on top of the empty number that fillCard left, and stored as "HT-9".
        QTest::keyClicks(card.Edit_htbh, "ht-9");
        // "  a  \n b " is stored as "ab".
        card.Memo1->setPlainText("  a  \n b ");
        card.Edit_sjgq->clear();
        card.PageControl1->setCurrentWidget(card.TabSheet2);
        QTest::mouseClick(card.findChild<QWidget*>("Label11"), Qt::LeftButton);  // the end date is given
        card.DateTimePicker_sszz->setDate(day("2026-03-01"));
        QTest::mouseClick(card.Button1, Qt::LeftButton);
    });
    hetonggl_w->Button2Click();
    QCOMPARE(fx->messages.texts(), QStringList({"记录已新增。", "还要继续新增记录吗？"}));
    const db::ResultSet row = storedContract("HT-9");
    QCOMPARE(row.recordCount(), 1);
    QCOMPARE(row.field("htmemo").asString(), QStringLiteral("ab"));
    QCOMPARE(row.field("htjine").asFloat(), 8800.5);
    QCOMPARE(row.field("yifang").asString(), QStringLiteral("O'Brien 商行"));
    QVERIFY(row.field("yf_startdate").isNull());
    QCOMPARE(row.field("yf_enddate").asString(), QStringLiteral("2026-03-01"));
    QVERIFY(row.field("sjgq").isNull());
    QVERIFY(row.field("htfile").isNull());

    // Loaded again: the start stays covered, the end shows its date.
    hetonggl_w->ComboBox5->setCurrentText("合同编号");
    hetonggl_w->Edit3->setText("HT-9");
    hetonggl_w->find();
    onCard(*fx, [](Thetonggl_lr_w& card) {
        QVERIFY(card.coverShown(card.Edit_ssqs));
        QVERIFY(!card.coverShown(card.Edit_sszz));
        // The save button reads 修改后保存(&S) in edit mode.
        QCOMPARE(card.Button1->text(), QStringLiteral("修改后保存(&S)"));
        card.Edit_htmc->setText("新楼");
        QTest::mouseClick(card.Button1, Qt::LeftButton);
    });
    hetonggl_w->DBGrid1->doubleClick();
    QCOMPARE(storedContract("HT-9").field("htname").asString(), QStringLiteral("新楼"));
    QCOMPARE(storedContract("HT-9").field("yf_enddate").asString(), QStringLiteral("2026-03-01"));
}

// HT1 holds a receipt of 300 and a payment of 100 and is renamed to "ht2" and 新楼. Both money rows
// follow it to HT2 and the new name, and HT3's 50 stays on HT3.
void TestContracts::renumberedContractKeepsItsMoney()
{
    contract("HT1", "大厦", "2025-01-01", 1200);
    contract("HT3", "仓库", "2025-01-01", 500);
    // The second field comes from contractmoney::lookup on the number, dereferenced, so the
    // contract must be seeded before its money is added.
    const auto money = [](const char* number, double amount, const QString& kind) {
        contractmoney::add({number, *contractmoney::lookup(number), day("2025-02-01"), amount, kind});
    };
    money("HT1", 300, contractmoney::kReceipt);
    money("HT1", 100, contractmoney::kPayment);
    money("HT3", 50, contractmoney::kReceipt);
    hetonggl_w->ComboBox5->setCurrentText("合同编号");
    hetonggl_w->Edit3->setText("HT1");
    hetonggl_w->find();
    onCard(*fx, [](Thetonggl_lr_w& card) {
        card.Edit_htbh->setText("ht2");
        card.Edit_htmc->setText("新楼");
        QTest::mouseClick(card.Button1, Qt::LeftButton);
    });
    hetonggl_w->DBGrid1->doubleClick();
    QCOMPARE(fx->messages.texts(), QStringList({"记录已修改。"}));
    QCOMPARE(settled(), QStringList({"HT2 新楼 400", "HT3 仓库 50"}));
    // Two rows: the receipt and the payment.
    QCOMPARE(db::scalar("select count(*) from hetongsfkuanmxku where htbianma='HT2' and htname='新楼'").toInt(), 2);
}

// HT1's receipt stays under HT2 after HT2 was deleted: HT2 is not free for another contract,
// renumbered or new, while money names it; a contract keeps its own number and money.
void TestContracts::numberWithMoneyIsTaken()
{
    const qint64 first = contract("HT1", "大厦", "2025-01-01", 1200);
    contract("HT3", "仓库", "2025-01-01", 500);
    contractmoney::add({"HT1", *contractmoney::lookup("HT1"), day("2025-02-01"), 300, contractmoney::kReceipt});
    contractmoney::add({"HT3", *contractmoney::lookup("HT3"), day("2025-02-01"), 50, contractmoney::kReceipt});
    // Renumbered and removed through the API, so only the receipt is left naming HT2, with the
    // name 大厦.
    contracts::Contract c = contracts::load(first);
    c.htbianma = "HT2";
    QCOMPARE(contracts::update(first, c, contracts::noDocument()), QString());
    contracts::remove(first);
    const QStringList before = settled();
    QCOMPARE(before, QStringList({"HT2 大厦 300", "HT3 仓库 50"}));
    hetonggl_w->ComboBox5->setCurrentText("合同编号");
    hetonggl_w->Edit3->setText("HT3");
    hetonggl_w->find();
    QString kept;
    onCard(*fx, [&](Thetonggl_lr_w& card) {
        // HT3 may not take HT2. The refused number stays in the box (kept), and saving HT3 under
        // its own number is then accepted even though its own receipt names it.
        card.Edit_htbh->setText("HT2");
        QTest::mouseClick(card.Button1, Qt::LeftButton);
        kept = card.Edit_htbh->text();
        card.Edit_htbh->setText("HT3");  // its own number, with its own money
        QTest::mouseClick(card.Button1, Qt::LeftButton);
    });
    hetonggl_w->DBGrid1->doubleClick();
    QCOMPARE(fx->messages.texts(), QStringList({"合同编号不能重复。", "记录已修改。"}));
    QCOMPARE(kept, QStringLiteral("HT2"));
    fx->messages.clear();
    onCard(*fx, [&](Thetonggl_lr_w& card) {
        // The lower-case "ht2" counts as HT2 and is refused on a new card too.
        fillCard(card, "ht2");
        QTest::mouseClick(card.Button1, Qt::LeftButton);
    });
    hetonggl_w->Button2Click();
    QCOMPARE(fx->messages.texts(), QStringList({"合同编号不能重复。"}));
    QCOMPARE(db::scalar("select group_concat(htbianma) from hetongku").toString(), QStringLiteral("HT3"));
    // Nothing refused changed any settlement row.
    QCOMPARE(settled(), before);
}

// receipt picks the receipt card, otherwise the contract card's amount. message is the first
// message expected. The limit is 10000000000000: the limit itself is refused, and
// 9999999999999.999 rounds up to it and is refused too, while 9999999999999.99 is accepted.
void TestContracts::amountsHeldToTheLimit_data()
{
    QTest::addColumn<bool>("receipt");  // else the contract's amount
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("contract beyond the limit") << false << "99999999999999999999" << "金额超出范围。";
    QTest::newRow("contract at the limit") << false << "10000000000000" << "金额超出范围。";
    QTest::newRow("negative contract") << false << "-5" << "合同金额不能为负数。";
    QTest::newRow("contract rounding up to the limit") << false << "9999999999999.999" << "金额超出范围。";
    QTest::newRow("contract below the limit") << false << "9999999999999.99" << "记录已新增。";
    QTest::newRow("receipt beyond the limit") << true << "99999999999999999999" << "金额超出范围。";
    QTest::newRow("negative receipt") << true << "-5" << "金额不能为负数。";
    QTest::newRow("receipt rounding up to the limit") << true << "9999999999999.999" << "金额超出范围。";
    // The receipt card's message has no closing 。, which the startsWith test below allows.
    QTest::newRow("receipt below the limit") << true << "9999999999999.99" << "记录已新增";
}

// Typed into the contract card or the receipt card: refused with what was typed kept, nothing stored.
void TestContracts::amountsHeldToTheLimit()
{
    QFETCH(bool, receipt);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    contract("HT1", "大厦", "2025-01-01", 1200);
    QString kept;
    if (receipt) {
        // The receipt card is shown by the receipt screen's add button; its Button3 saves the
        // amount typed into Edit2 for the contract looked up from Edit1.
        fx->modal.expect("hetonggl_sfkuan_lr_w", [&](QDialog&) {
            auto* card = hetonggl_sfkuan_lr_w;
            card->Edit1->setText("HT1");
            card->lookup();
            card->Edit2->setText(typed);
            QTest::mouseClick(card->Button3, Qt::LeftButton);
            kept = card->Edit2->text();
            return int(QDialog::Rejected);
        });
        // The screen is given the receipt title before its add button opens the card, as in
        // lookupKeepsTheTypedAmount.
        hetonggl_sfkuan_w->setWindowTitle("合同管理_收款");
        hetonggl_sfkuan_w->Button2Click();
    } else {
        onCard(*fx, [&](Thetonggl_lr_w& card) {
            fillCard(card, "HT9");
            card.Edit_htje->setText(typed);
            QTest::mouseClick(card.Button1, Qt::LeftButton);
            kept = card.Edit_htje->text();
        });
        hetonggl_w->Button2Click();
    }
    // Only the first message is compared, since an accepted save may be followed by further
    // questions.
    QCOMPARE(fx->messages.texts().first(), message);
    const bool refused = !message.startsWith(QStringLiteral("记录已新增"));
    // hetongku keeps the seeded row plus one if a contract card saved; hetongsfkuanmxku gains one
    // row only if a receipt saved. For example, "negative contract" gives 1 and 0, and "receipt
    // below the limit" gives 1 and 1.
    QCOMPARE(db::scalar("select count(*) from hetongku").toInt(), receipt || refused ? 1 : 2);
    QCOMPARE(db::scalar("select count(*) from hetongsfkuanmxku").toInt(), receipt && !refused ? 1 : 0);
    // A refusal raises exactly one message and leaves the typed text in the box.
    if (refused) {
        QCOMPARE(fx->messages.texts().size(), 1);
        QCOMPARE(kept, typed);
    }
}

// The contract look-up of the receipt card (Enter in the number, or leaving it) fills what it
// owns, the contract's name, party and total, and never clears the amount typed: a number of no
// contract leaves the amount as typed, and a save then says the number names no contract.
void TestContracts::lookupKeepsTheTypedAmount()
{
    contract("HT1", "大厦", "2025-01-01", 1200);
    QStringList seen;
    fx->modal.expect("hetonggl_sfkuan_lr_w", [&](QDialog& d) {
        auto* card = hetonggl_sfkuan_lr_w;
        // Records the contract name label, the typed amount and whether the save button is
        // enabled, joined by '|'.
        const auto state = [&] {
            seen << card->Label2->text() + '|' + card->Edit2->text() + '|' + (card->Button3->isEnabled() ? "on" : "off");
        };
        card->Edit2->setText("300");
        // HT9 names no contract, so the name label keeps its caption "合同名称:".
        card->Edit1->setText("HT9");
        QTest::keyClick(card->Edit1, Qt::Key_Return);
        state();
        Q_EMIT card->Edit1->editingFinished();  // the focus leaving the number
        state();
        // Queues Yes for the next question, which Escape raises as the unsaved-data prompt.
        fx->messages.answer(true);
        QTest::keyClick(&d, Qt::Key_Escape);  // Yes: the save of a number of no contract
        state();
        card->Edit1->setText("HT1");
        QTest::keyClick(card->Edit1, Qt::Key_Return);
        state();
        card->Button3->click();
        return int(QDialog::Rejected);
    });
    hetonggl_sfkuan_w->setWindowTitle("合同管理_收款");
    hetonggl_sfkuan_w->Button2Click();
    // Neither the failed look-ups nor the refused save touch the 300, and the save button stays
    // off until HT1 is found.
    QCOMPARE(seen, (QStringList{"合同名称:|300|off", "合同名称:|300|off", "合同名称:|300|off", "大厦|300|on"}));
    QCOMPARE(fx->messages.texts(), (QStringList{"当前单数据没有保存,确定要保存吗？", "合同编号不存在。", "记录已新增", "还要继续新增记录吗？"}));
    // Exactly one receipt is stored, under HT1 with its name.
    QCOMPARE(statementRows("select htbianma||'|'||htname||'|'||jine from hetongsfkuanmxku"), QStringList{"HT1|大厦|300.0"});

    // The card off the screen looks nothing up when its box loses the focus with other windows.
    auto* card = hetonggl_sfkuan_lr_w;
    QVERIFY(!card->isVisible());
    card->Edit1->setText("HT9");
    fx->messages.clear();
    Q_EMIT card->Edit1->editingFinished();
    QCOMPARE(card->Label2->text(), QStringLiteral("大厦"));
    QVERIFY(card->Button3->isEnabled());
}

// The receipt card holds the contract's amount written out, as a box would take it back, never in
// an exponent ("1e-05").
void TestContracts::receiptCardWritesTheContractAmountOut()
{
    // Five decimals, so the amount 0.00001 is shown in full.
    settings::mutableCurrent().amountFormat = Settings::formatForDecimals(5);  // the next fixture sets it back
    contract("HT1", "大厦", "2025-01-01", 0.00001);
    hetonggl_sfkuan_lr_w->Edit1->setText("HT1");
    // The look-up fills Label6 with the contract's amount.
    hetonggl_sfkuan_lr_w->lookup();
    QCOMPARE(hetonggl_sfkuan_lr_w->Label6->text(), QStringLiteral("0.00001"));
}

// Sums that no amount typed now can reach, as an older file may hold them: said in the
// program's words alone.
void TestContracts::settlementBeyondTheLimit()
{
    // Two receipts of 9.2e16 are written straight into the table, beyond what the card accepts,
    // and their total of 1.84e17 must raise a single message of the program's own.
    contract("HT1", "大厦", "2025-01-01", 1200);
    db::exec("insert into hetongsfkuanmxku(htbianma,htname,sfdate,jine,sftype) values"
             "('HT1','大厦','2025-02-01',9.2e16,'收款'),('HT1','大厦','2025-02-02',9.2e16,'收款')");
    settled();
    QCOMPARE(fx->messages.texts(), QStringList({"合计超出范围。"}));
}

// A picked document is stored as bytes. Its stored copy outlives the file, is opened from the
// list's popup, and is refused for a program or a missing file, and the clear button empties the
// stored document.
void TestContracts::documents()
{
    const QString b1 = writeFile(*fx, "b1.doc", "first document");
    pickDocument(*fx, b1);
    onCard(*fx, [&](Thetonggl_lr_w& card) {
        fillCard(card, "HT100");
        // Button3 asks for the file, which pickDocument answers; Button5 opens it.
        QTest::mouseClick(card.Button3, Qt::LeftButton);
        QTest::mouseClick(card.Button5, Qt::LeftButton);  // reads the chosen file, not an old copy
        QTest::mouseClick(card.Button1, Qt::LeftButton);
    });
    hetonggl_w->Button2Click();
    // Exactly one URL was handed out, the file that was picked.
    QCOMPARE(fx->opened, QList<QUrl>({QUrl::fromLocalFile(b1)}));
    QCOMPARE(storedContract("HT100").field("htfile").variant().toByteArray(), QByteArray("first document"));

    hetonggl_w->ComboBox5->setCurrentText("合同编号");
    hetonggl_w->Edit3->setText("HT100");
    hetonggl_w->find();
    QFile::remove(b1);  // the stored bytes no longer depend on the file
    // Saved again without touching the document, after the file was removed.
    onCard(*fx, [](Thetonggl_lr_w& card) { QTest::mouseClick(card.Button1, Qt::LeftButton); });
    hetonggl_w->Button3Click();
    QCOMPARE(storedContract("HT100").field("htfile").variant().toByteArray(), QByteArray("first document"));

    // The popup reads the stored copy.
    fx->opened.clear();
    // The popup's open command writes the stored bytes to a file and hands that file out, so its
    // contents can be read back here.
    hetonggl_w->N6Click();
    QCOMPARE(fx->opened.size(), 1);
    QFile copy(fx->opened[0].toLocalFile());
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), QByteArray("first document"));

    // A program named in the file name never reaches the desktop.
    const QString program = writeFile(*fx, "run.sh", "#!/bin/sh\n");
    // Made executable, so the refusal below covers a file that could be run.
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    fx->opened.clear();
    fx->messages.clear();
    onCard(*fx, [&](Thetonggl_lr_w& card) {
        card.Edit4->setText(program);
        QTest::mouseClick(card.Button5, Qt::LeftButton);
        card.Edit4->setText(fx->path("missing.doc"));
        QTest::mouseClick(card.Button5, Qt::LeftButton);
        card.Edit4->clear();
        QTest::mouseClick(card.Button4, Qt::LeftButton);  // 清除文件
        QTest::mouseClick(card.Button1, Qt::LeftButton);
    });
    hetonggl_w->Button3Click();
    QVERIFY(fx->opened.isEmpty());
    // One refusal for the program and one for the missing file, then the edit is saved.
    QCOMPARE(fx->messages.texts(), QStringList({"该文件不能打开。", "该文件不能打开。", "记录已修改。"}));
    QVERIFY(storedContract("HT100").field("htfile").isNull());
}

// The picked file is removed between picking and saving, so reading it fails at save time: one
// message naming the failed read, and no contract row.
void TestContracts::unreadableDocumentStoresNothing()
{
    const QString gone = writeFile(*fx, "gone.doc", "x");
    pickDocument(*fx, gone);
    onCard(*fx, [&](Thetonggl_lr_w& card) {
        fillCard(card, "HT200");
        QTest::mouseClick(card.Button3, Qt::LeftButton);
        QFile::remove(gone);
        QTest::mouseClick(card.Button1, Qt::LeftButton);
    });
    hetonggl_w->Button2Click();
    QCOMPARE(fx->messages.texts().size(), 1);
    QVERIFY(fx->messages.lastText().contains("不能读取"));
    QCOMPARE(db::scalar("select count(*) from hetongku").toInt(), 0);
}

// codes are the type codes already present, and next is the code the new-record button must offer:
// "00" on an empty table, "10" after 00–09, and "00" when only 99 is taken, the lowest free code.
void TestContracts::types_data()
{
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QString>("next");
    QTest::addColumn<QString>("message");
    QStringList upTo09;
    // Builds "00" through "09".
    for (int i = 0; i <= 9; ++i)
        upTo09 << QStringLiteral("0%1").arg(i);
    QTest::newRow("empty") << QStringList() << "00" << "记录已新增。";
    QTest::newRow("00 to 09") << upTo09 << "10" << "记录已新增。";
    QTest::newRow("99: the lowest free") << QStringList({"99"}) << "00" << "记录已新增。";
}

void TestContracts::types()
{
    QFETCH(QStringList, codes);
    QFETCH(QString, next);
    QFETCH(QString, message);
    // Each code is stored with the name "类" plus the code.
    for (const QString& c : codes)
        db::exec("insert into hetongtypeku values(?,?)", {c, "类" + c});
    auto* d = hetongtypegl_w;
    d->FormShow();
    // Button2 starts a new type and fills Edit1 with the next code; Button5 saves.
    QTest::mouseClick(d->Button2, Qt::LeftButton);
    QCOMPARE(d->Edit1->text(), next);
    d->Edit2->setText("新类");
    QTest::mouseClick(d->Button5, Qt::LeftButton);
    QCOMPARE(fx->messages.texts(), QStringList({message}));
}

// A new name that differs from an existing one only by surrounding spaces is refused, while an
// edited type may take another type's name.
void TestContracts::typeNames()
{
    db::exec("insert into hetongtypeku values('00','工程'),('01','采购')");
    auto* d = hetongtypegl_w;
    d->FormShow();
    QTest::mouseClick(d->Button2, Qt::LeftButton);
    d->Edit2->setText(" 工程 ");
    QTest::mouseClick(d->Button5, Qt::LeftButton);
    QCOMPARE(fx->messages.texts(), QStringList({"分类名称不能重复。"}));
    QCOMPARE(db::scalar("select count(*) from hetongtypeku").toInt(), 2);

    // A type may be renamed to another type's name.
    fx->messages.clear();
    // Row 1 is 采购 with code 01, taking the grid in code order.
    d->DBGrid1->setCurrentRow(1);
    QTest::mouseClick(d->Button1, Qt::LeftButton);
    d->Edit2->setText("工程");
    QTest::mouseClick(d->Button5, Qt::LeftButton);
    QCOMPARE(fx->messages.texts(), QStringList({"记录已修改。"}));
    QCOMPARE(db::scalar("select count(*) from hetongtypeku where httype_name='工程'").toInt(), 2);

    // The card lists the names in code order.
    hetonggl_lr_w->Label8Click();
    // Both rows named 工程 are counted: the list holds one entry per type, with equal names kept
    // apart.
    QCOMPARE(hetonggl_lr_w->ComboBox_htfl->count(), 2);
}

JXC_TEST_CLASS(TestContracts)
#include "tst_contracts.moc"
