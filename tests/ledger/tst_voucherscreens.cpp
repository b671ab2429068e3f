/*
 * Drives the ledger's voucher screens through their widgets: entry, the number field, saving and
 * deleting, the query, list and print screens, and the summary builder. After each step it checks
 * what the database, the message recorder and the modal recorder hold. Every test gets a fresh
 * Fixture from init. The helpers in the anonymous namespace seed a chart of accounts, save
 * vouchers directly through ledger::vouchers, and open the entry screen through the date dialog.
 * Checks on a dialog run inside callbacks registered with fx->modal.expect under that dialog's
 * object name, so they act while it is shown.
 */
#include <QtTest>

#include "support/testmain.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>

#include "base/dispatch.h"
#include "base/globals.h"
#include "db/database.h"
#include "ledger/bb_pzmingxidan.h"
#include "ledger/chart.h"
#include "ledger/pingzhenIngl.h"
#include "ledger/pingzhenTotalbiao.h"
#include "ledger/pingzhendate.h"
#include "ledger/pingzhenfindset.h"
#include "ledger/pingzhengsljeLR.h"
#include "ledger/pingzhenlist.h"
#include "ledger/pingzhenlist_set.h"
#include "ledger/vouchers.h"
#include "ledgerdata.h"
#include "support/fixture.h"
#include "ui/datagrid.h"
#include "ui/namecode.h"

#include <QCheckBox>

using namespace testing;
namespace v = ledger::vouchers;

namespace {

// A chosen set whose chart has cash, the bank with one child and sales.
void chooseSetWithChart()
{
    // Account 1002001 names 1002 as its ID_S, which makes 1002 a parent, while the other three
    // hang off 1. Tests rely on 1002 being refused as a parent and on 1002001 being a detail
    // account.
    makeChosenSet(1);
    db::exec(QStringLiteral("insert into %1(ID_T,name,ID_S,zhgs) values('1001','库存现金',1,'三栏式'),"
                            "('1002','银行存款',1,'三栏式'),('1002001','工行',1002,'三栏式'),('5101','主营业务收入',1,'三栏式')")
                 .arg(tab_kemuku));
}

// Sends a real Return key event, so the widget's own key handling runs: taking an account,
// formatting an amount or moving to the next cell.
void enter(QWidget* w) { QTest::keyClick(w, Qt::Key_Return); }

// Sets text without key events, so nothing is confirmed until enter() is called or the cell is
// left.
void type(QWidget* w, const QString& text)
{
    // Summary and account cells are plain-text edits; any other widget is cast to QLineEdit
    // unchecked, so callers must pass one of the two kinds.
    if (auto* m = qobject_cast<QPlainTextEdit*>(w))
        m->setPlainText(text);
    else
        static_cast<QLineEdit*>(w)->setText(text);
}

// A balanced voucher of two lines (debit 1001, credit 5101) saved on the 10th of a month of 2025
// (March unless told) by the operator logged in.
v::Key saveVoucher(const QString& summary = QStringLiteral("销售"), qint64 cents = 10000, int month = 3)
{
    // Amounts are in cents on both sides, so the default 10000 is shown on screen as 100.00 and is
    // summed as 100 in the database.
    std::vector<v::Line> lines(2);
    lines[0] = {summary, QStringLiteral("1001[库存现金]"), QStringLiteral("1001")};
    lines[0].jiefang = cents;
    lines[1] = {summary, QStringLiteral("5101[主营业务收入]"), QStringLiteral("5101")};
    lines[1].daifang = cents;
    v::writeWork(lines);
    // Every call passes number text 1. numberKeyAndOwner still finds numbers 1 to 5 after five
    // calls, so callers use the key returned in r.stored rather than this text.
    v::SaveRequest rq;
    rq.numberText = QStringLiteral("1");
    rq.word = QStringLiteral("记账");
    rq.attachments = QStringLiteral("1");
    rq.year = 2025;
    rq.month = month;
    rq.day = QStringLiteral("10");
    const v::SaveResult r = v::save(rq);
    // A refused helper save aborts the whole run, because every test that calls it needs the
    // voucher to exist.
    if (!r.refusal.isEmpty())
        qFatal("%s", qPrintable(r.refusal));
    return r.stored;
}

QString storedSummary(qint64 number)
{
    // Joins the summaries of all lines of one March 2025 voucher, for example "凭证4,凭证4" for a
    // two-line voucher. When no line matches the result is empty, which is how a deletion is
    // checked.
    return db::scalar(QStringLiteral("select group_concat(zhaiyao) from %1 where substr(pzdate,1,7)='2025-03' "
                                     "and pingzhenbianhao=?")
                          .arg(tab_pingzhenku),
                      {number})
        .toString();
}

// Opens the entry screen on March 2025 as the date dialog does; `act` runs while it is shown.
void enterMarch(Fixture& fx, std::function<void(TpingzhenIngl_w&)> act)
{
    // The expectation must be registered before the button is clicked, because the click shows the
    // entry screen and runs the callback straight away.
    fx.modal.expect(QStringLiteral("pingzhenIngl_w"), acting([act](QDialog&) { act(*pingzhenIngl_w); }));
    // Year and month are set on the spin boxes directly rather than typed, then the same handler
    // the OK button uses is called.
    pingzhendate_w->SpinEdit1->setValue(2025);
    pingzhendate_w->SpinEdit2->setValue(3);
    pingzhendate_w->speedButton1Click();
}

}  // namespace

class TestVoucherScreens : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A new Fixture per test function, and per data row, so recorded messages, queued answers and
    // the database never carry over.
    void init() { fx = std::make_unique<Fixture>(); }
    void cleanup()
    {
        // The entry screen is a global that outlives the fixture. It is hidden first so that a
        // check failing inside a callback, which returns only from that callback, does not leave
        // it shown for the next test.
        pingzhenIngl_w->hide();
        fx.reset();
    }

    void menuNeedsASet_data();
    void menuNeedsASet();
    void entryToSave();
    void enterShowsBothSidesAlike_data();
    void enterShowsBothSidesAlike();
    void accountCellsBookWhatTheyShow_data();
    void accountCellsBookWhatTheyShow();
    void numberKeyAndOwner();
    void typedLinesAreAskedAbout();
    void queryListBrowseAndSummary();
    void listPrintNamesEachVoucher();
    void accountCellReadsAsTheLedger_data();
    void accountCellReadsAsTheLedger();
    void summaryBuilderTakesTheGoodsChosen();
    void summaryBuilderFindsTheGoodsASummaryNames();
    void quantitiesShowAsTheBoxesTakeThem();

private:
    std::unique_ptr<Fixture> fx;
};

void TestVoucherScreens::menuNeedsASet_data()
{
    QTest::addColumn<QString>("caption");
    QTest::newRow("entry") << "凭证录入";
    QTest::newRow("query") << "凭证查询";
}

void TestVoucherScreens::menuNeedsASet()
{
    QFETCH(QString, caption);
    // With no set code, both menu items must refuse before any dialog opens.
    zhangtao_bianma.clear();  // as after the login
    // run returns true for a known caption even when the action is then refused; the refusal shows
    // only as the error message and the empty modal list.
    QVERIFY(dispatch::run(caption));
    QCOMPARE(fx->messages.lastText(), QStringLiteral("没有打开帐套,无权执行操作。"));
    QCOMPARE(fx->messages.messages.last().icon, ui::Icon::Error);
    QVERIFY(fx->modal.shown.isEmpty());
}

void TestVoucherScreens::entryToSave()
{
    chooseSetWithChart();
    // The date dialog starts on the current year and month, so the expected values come from the
    // clock rather than from fixed numbers.
    const QDate today = QDate::currentDate();
    fx->modal.expect(QStringLiteral("pingzhendate_w"), acting([&](QDialog&) {
        QCOMPARE(pingzhendate_w->SpinEdit1->value(), today.year());
        QCOMPARE(pingzhendate_w->SpinEdit2->value(), today.month());
        pingzhendate_w->speedButton1->click();
    }));
    fx->modal.expect(QStringLiteral("pingzhenIngl_w"), acting([&](QDialog&) {
        TpingzhenIngl_w& e = *pingzhenIngl_w;
        QCOMPARE(e.windowTitle(), QStringLiteral("制证"));
        QCOMPARE(e.yue->text(), today.toString(QStringLiteral("MM")));
        // With no voucher stored yet, the proposed number is 1.
        QCOMPARE(e.Edit1->text(), QStringLiteral("1"));
        QCOMPARE(e.Button9->text(), QStringLiteral("&S新增保存"));
        // Line 1: a code typed and Enter takes the account; debit 0.1, then 0.2 on line 2.
        type(e.zy[0], QStringLiteral("提现"));
        // A bare code plus Enter is replaced by the screen text "code[name]", and the code goes
        // into the hidden label Label_kmdm1.
        type(e.km[0], QStringLiteral("1001"));
        enter(e.km[0]);
        QCOMPARE(e.km[0]->toPlainText(), QStringLiteral("1001[库存现金]"));
        QCOMPARE(e.text(QStringLiteral("Label_kmdm1")), QStringLiteral("1001"));
        type(e.jf[0], QStringLiteral("0.1"));
        enter(e.jf[0]);
        // Enter on the credit cell of the last filled line moves to a new line and copies the
        // summary down. current_row counts from 1.
        enter(e.df[0]);  // next line, the summary carried down
        QCOMPARE(e.current_row, 2);
        QCOMPARE(e.zy[1]->toPlainText(), QStringLiteral("提现"));
        type(e.km[1], QStringLiteral("1001"));
        enter(e.km[1]);
        type(e.jf[1], QStringLiteral("0.2"));
        enter(e.jf[1]);
        enter(e.df[1]);
        // Line 3 on the bank: the settlement dialog comes up, F7 balances the credit.
        type(e.km[2], QStringLiteral("1002001"));
        enter(e.km[2]);
        // Taking a bank detail account opens the settlement dialog; it is not answered, only
        // recorded.
        QVERIFY(fx->modal.shown.contains(QStringLiteral("yhjshgl_w")));
        QCOMPARE(e.km[2]->toPlainText(), QStringLiteral("1002001[银行存款-工行]"));
        // F7 fills the credit with the amount that balances the voucher: debits 0.1 + 0.2 = 0.30
        // against credits of 0, so 0.30.
        QTest::keyClick(e.df[2], Qt::Key_F7);
        QCOMPARE(e.df[2]->text(), QStringLiteral("0.30"));
        // RecordSave updates the totals and the amount in words; here it is not called to store
        // the voucher.
        e.RecordSave();
        QCOMPARE(e.jftotal->text(), QStringLiteral("0.30"));
        QCOMPARE(e.rmbdx->text(), QStringLiteral("￥叁角"));
        // A parent account typed is refused and the picker offered.
        type(e.km[3], QStringLiteral("1002"));
        enter(e.km[3]);
        QCOMPARE(fx->messages.lastText(), QStringLiteral("不能选择父级科目,\r请重新选择明细科目..."));
        QCOMPARE(fx->modal.shown.last(), QStringLiteral("kemufind_w"));
        // Clears the refused fourth line so that the save sees only the three balanced lines.
        e.emptyLine();

        e.Button9->click();
        // The only message is still the parent refusal, so the save passed without any prompt or
        // error. The button then switches to edit-save.
        QCOMPARE(fx->messages.messages.size(), 1);
        QCOMPARE(e.Button9->text(), QStringLiteral("&S编辑保存"));
        // A second save in edit mode rewrites voucher 1 in place; the three rows checked below
        // prove it was not stored twice.
        e.Button9->click();  // saving again replaces the voucher
        QCOMPARE(e.Edit1->text(), QStringLiteral("1"));
        e.close();
    }));
    QVERIFY(dispatch::run(QStringLiteral("凭证录入")));
    const db::ResultSet r = db::select(
        QStringLiteral("select pingzhenbianhao, orderId, kemudm, jiefang, daifang, zhidan_gonghao from %1 order by orderId")
            .arg(tab_pingzhenku));
    QCOMPARE(r.recordCount(), 3);
    QCOMPARE(r.value(2, "kemudm").toString(), QStringLiteral("1002001"));
    QCOMPARE(r.value(2, "daifang").toDouble(), 0.3);
    // 999 is the operator that numberKeyAndOwner later restores with loginAs(999), the one the
    // screen shows as the system administrator.
    QCOMPARE(r.value(0, "zhidan_gonghao").toLongLong(), 999);
}

void TestVoucherScreens::enterShowsBothSidesAlike_data()
{
    QTest::addColumn<QString>("debit");
    QTest::addColumn<QString>("credit");
    QTest::addColumn<QString>("shown");  // both cells and both totals
    QTest::newRow("whole") << "500" << "500" << "500.00";
    QTest::newRow("one decimal and two") << "500.5" << "500.50" << "500.50";
    QTest::newRow("two decimals and one") << "0.30" << "0.3" << "0.30";
    // A trailing point and a minus sign still come out as two decimals, so -7. and -7 both show as
    // -7.00.
    QTest::newRow("a point without decimals") << "-7." << "-7" << "-7.00";
}

// An amount typed and confirmed with Enter shows with two decimals, the debit and the credit
// alike however they were typed, and so do the totals.
void TestVoucherScreens::enterShowsBothSidesAlike()
{
    QFETCH(QString, debit);
    QFETCH(QString, credit);
    QFETCH(QString, shown);
    chooseSetWithChart();
    enterMarch(*fx, [&](TpingzhenIngl_w& e) {
        type(e.zy[0], QStringLiteral("销售"));
        type(e.km[0], QStringLiteral("1001"));
        enter(e.km[0]);
        type(e.jf[0], debit);
        enter(e.jf[0]);
        enter(e.df[0]);
        type(e.km[1], QStringLiteral("5101"));
        enter(e.km[1]);
        enter(e.jf[1]);
        type(e.df[1], credit);
        enter(e.df[1]);
        QCOMPARE(QStringList({e.jf[0]->text(), e.df[1]->text(), e.jftotal->text(), e.dftotal->text()}),
                 QStringList({shown, shown, shown, shown}));
        QCOMPARE(e.current_row, 3);
        e.close();
    });
}

// How line 1 gets its account before the save.
enum class AccountEntry { TypedAndLeft, PickedThenOvertyped, PickedThenGivenAChild, PickedThenDeleted };
// Needed so that QTest::addColumn and QFETCH can carry the enum through QVariant.
Q_DECLARE_METATYPE(AccountEntry)

void TestVoucherScreens::accountCellsBookWhatTheyShow_data()
{
    QTest::addColumn<AccountEntry>("entry");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<bool>("enterTakesTheCode");  // Enter in the cell then books 5101
    const QString empty = QStringLiteral("科目内容不能为空。");
    QTest::newRow("typed and left with the mouse") << AccountEntry::TypedAndLeft << empty << true;
    QTest::newRow("picked then overtyped") << AccountEntry::PickedThenOvertyped << empty << true;
    // 5101 is taken while it is a detail account, then a child is added, so at save time it is a
    // parent. Enter can no longer take it either.
    QTest::newRow("a parent account") << AccountEntry::PickedThenGivenAChild << "只能选择末级科目。" << false;
    // 5101 is deleted after being taken, so neither the save nor Enter can book it.
    QTest::newRow("a code not in the chart") << AccountEntry::PickedThenDeleted << empty << false;
}

void TestVoucherScreens::accountCellsBookWhatTheyShow()
{
    QFETCH(AccountEntry, entry);
    QFETCH(QString, refusal);
    QFETCH(bool, enterTakesTheCode);
    chooseSetWithChart();
    // Queries again on each call so that every check sees the rows as they stand at that moment.
    const auto stored = [] {
        return db::select(QStringLiteral("select kemudm from %1 order by orderId").arg(tab_pingzhenku));
    };
    enterMarch(*fx, [&](TpingzhenIngl_w& e) {
        // Reads the hidden code label, which holds the code last taken by Enter, not whatever the
        // cell shows.
        const auto code = [&e] { return e.text(QStringLiteral("Label_kmdm1")); };
        type(e.zy[0], QStringLiteral("销售"));
        if (entry == AccountEntry::TypedAndLeft) {
            // Text that looks exactly like the screen's own "code[name]" form is not taken unless
            // Enter confirms it.
            type(e.km[0], QStringLiteral("5101[主营业务收入]"));
        } else if (entry == AccountEntry::PickedThenOvertyped) {
            type(e.km[0], QStringLiteral("1001"));
            enter(e.km[0]);
            QCOMPARE(code(), QStringLiteral("1001"));
            // The label still holds 1001 while the text names 5101. The save must refuse rather
            // than book 1001 under text that reads 5101.
            type(e.km[0], QStringLiteral("5101[主营业务收入]"));
        } else {
            type(e.km[0], QStringLiteral("5101"));
            enter(e.km[0]);
            QCOMPARE(code(), QStringLiteral("5101"));
            if (entry == AccountEntry::PickedThenGivenAChild)
                QCOMPARE(ledger::addAccount({"5101001", "零售", "5101", "损益类", "三栏式", {}}), QString());
            else
                QCOMPARE(ledger::deleteAccount(QStringLiteral("5101")), QString());
        }
        // Focus leaves the account cell by mouse, so the Enter handling does not run on it.
        QTest::mouseClick(e.jf[0], Qt::LeftButton);
        type(e.jf[0], QStringLiteral("100"));
        type(e.km[1], QStringLiteral("1001"));
        enter(e.km[1]);
        type(e.df[1], QStringLiteral("100"));
        // Debit 100 against credit 100 balances, so the only refusal the save can give is about
        // the account cell.
        e.Button9->click();
        QCOMPARE(fx->messages.lastText(), refusal);
        QCOMPARE(stored().recordCount(), 0);
        // In the first two rows the text names a valid detail account, so pressing Enter later
        // recovers and the same voucher stores with 5101.
        if (enterTakesTheCode) {
            enter(e.km[0]);
            QCOMPARE(code(), QStringLiteral("5101"));
            QCOMPARE(e.km[0]->toPlainText(), QStringLiteral("5101[主营业务收入]"));
            // Cleared so that the emptiness check below covers only the second save.
            fx->messages.clear();
            e.Button9->click();
            QVERIFY(fx->messages.messages.isEmpty());
            QCOMPARE(stored().value(0, "kemudm").toString(), QStringLiteral("5101"));
        }
        e.close();
    });
}

void TestVoucherScreens::numberKeyAndOwner()
{
    chooseSetWithChart();
    // Five vouchers numbered 1 to 5 in March, so the screen proposes 6 for a new one.
    for (int i = 1; i <= 5; ++i)
        saveVoucher(QStringLiteral("凭证%1").arg(i));
    enterMarch(*fx, [&](TpingzhenIngl_w& e) {
        QCOMPARE(e.Edit1->text(), QStringLiteral("6"));
        // A number that does not exist: the last one is named and the next proposed.
        type(e.Edit1, QStringLiteral("9"));
        enter(e.Edit1);
        QCOMPARE(fx->messages.lastText(), QStringLiteral("凭证号应连续递增,\r已有的最后一张凭证号为:5。"));
        QCOMPARE(e.Edit1->text(), QStringLiteral("6"));
        QCOMPARE(e.Button9->text(), QStringLiteral("&S新增保存"));
        type(e.Edit1, QStringLiteral("x"));
        enter(e.Edit1);
        QCOMPARE(fx->messages.lastText(), QStringLiteral("无效的凭证号。"));

        // Voucher 3 loaded; 4 typed without Enter selects nothing: the save replaces 3.
        type(e.Edit1, QStringLiteral("3"));
        enter(e.Edit1);
        QCOMPARE(e.Button9->text(), QStringLiteral("&S编辑保存"));
        QCOMPARE(e.Label5->text(), QStringLiteral("制证:系统管理员"));
        QCOMPARE(e.jf[0]->text(), QStringLiteral("100.00"));
        type(e.zy[0], QStringLiteral("改过"));
        // Typing 4 without Enter selects nothing, so the save still rewrites voucher 3. Only its
        // first summary changes, voucher 4 is untouched and the field goes back to 3.
        type(e.Edit1, QStringLiteral("4"));
        e.Button9->click();
        QCOMPARE(storedSummary(3), QStringLiteral("改过,凭证3"));
        QCOMPARE(storedSummary(4), QStringLiteral("凭证4,凭证4"));
        QCOMPARE(e.Edit1->text(), QStringLiteral("3"));

        // Unbalanced: nothing changes.
        type(e.df[1], QStringLiteral("60"));
        e.Button9->click();
        QCOMPARE(fx->messages.lastText(), QStringLiteral("借贷金额不平衡,贷方金额需补足:40。"));
        QCOMPARE(db::scalar(QStringLiteral("select sum(daifang) from %1 where pingzhenbianhao=3").arg(tab_pingzhenku))
                     .toDouble(),
                 100.0);
        // The unbalanced line goes unsaved with the screen.
        fx->messages.answer(false);
        e.close();
        QCOMPARE(fx->messages.lastText(), QStringLiteral("当前单数据没有保存,确定要保存吗？"));
        QVERIFY(!e.isVisible());
    });

    // Another operator, logged in, opens the screen: may neither edit nor delete it.
    db::exec("insert into login(gonghao,xingming,pass,juese,bumen,quanxian) values(5,'李四','','会计','','凭证录入')");
    fx->loginAs(5);
    enterMarch(*fx, [&](TpingzhenIngl_w& e) {
        type(e.Edit1, QStringLiteral("3"));
        enter(e.Edit1);
        // Both the edit-save and the delete name the maker and change nothing.
        e.Button9->click();
        QCOMPARE(fx->messages.lastText(), QStringLiteral("你无权编辑制单人:系统管理员所做凭证。"));
        e.N2Click();
        QCOMPARE(fx->messages.lastText(), QStringLiteral("你无权删除制单人:系统管理员所做凭证记录。"));
        e.close();
    });
    // Back to the maker, who may delete. The queued Yes answers the delete confirmation, and
    // voucher 4 survives the deletion of 3.
    fx->loginAs(999);
    enterMarch(*fx, [&](TpingzhenIngl_w& e) {
        type(e.Edit1, QStringLiteral("3"));
        enter(e.Edit1);
        fx->messages.answer(true);
        e.N2Click();
        QCOMPARE(fx->messages.messages.last().caption, QStringLiteral("提示"));
        QCOMPARE(fx->messages.lastText(), QStringLiteral("记录已删除。"));
        QCOMPARE(storedSummary(3), QString());
        QCOMPARE(storedSummary(4), QStringLiteral("凭证4,凭证4"));
    });
}

void TestVoucherScreens::typedLinesAreAskedAbout()
{
    const QString unsaved = QStringLiteral("当前单数据没有保存,确定要保存吗？");
    chooseSetWithChart();
    for (int i = 1; i <= 5; ++i)
        saveVoucher(QStringLiteral("凭证%1").arg(i));
    bool closed = false;
    enterMarch(*fx, [&](TpingzhenIngl_w& e) {
        type(e.zy[0], QStringLiteral("新打的"));
        type(e.km[0], QStringLiteral("1001"));
        enter(e.km[0]);
        type(e.jf[0], QStringLiteral("77"));
        // A number no voucher has is refused over the typed line, which stays as typed.
        type(e.Edit1, QStringLiteral("9"));
        enter(e.Edit1);
        QCOMPARE(fx->messages.texts(), QStringList{QStringLiteral("凭证号应连续递增,\r已有的最后一张凭证号为:5。")});
        QCOMPARE(e.Edit1->text(), QStringLiteral("6"));
        QCOMPARE(e.zy[0]->toPlainText(), QStringLiteral("新打的"));
        QCOMPARE(e.jf[0]->text(), QStringLiteral("77"));

        // Voucher 3 over the typed line: asked; Yes meets the unbalanced line, which stays.
        fx->messages.clear();
        fx->messages.answer(true);
        type(e.Edit1, QStringLiteral("3"));
        enter(e.Edit1);
        QCOMPARE(fx->messages.texts(), (QStringList{unsaved, QStringLiteral("借贷金额不平衡,贷方金额需补足:77。")}));
        QCOMPARE(e.zy[0]->toPlainText(), QStringLiteral("新打的"));
        QCOMPARE(e.Button9->text(), QStringLiteral("&S新增保存"));
        QCOMPARE(e.Edit1->text(), QStringLiteral("3"));

        // Closing asks the same; a refused save keeps the screen.
        fx->messages.clear();
        fx->messages.answer(true);
        e.close();
        QVERIFY(e.isVisible());
        QCOMPARE(fx->messages.texts().value(0), unsaved);
        QCOMPARE(e.zy[0]->toPlainText(), QStringLiteral("新打的"));

        // Balanced, Yes stores the voucher under its own number before 3 is shown.
        type(e.zy[1], QStringLiteral("新打的"));
        type(e.km[1], QStringLiteral("5101"));
        enter(e.km[1]);
        type(e.df[1], QStringLiteral("77"));
        fx->messages.clear();
        fx->messages.answer(true);
        type(e.Edit1, QStringLiteral("3"));
        enter(e.Edit1);
        QCOMPARE(fx->messages.texts().value(0), unsaved);
        QCOMPARE(storedSummary(6), QStringLiteral("新打的,新打的"));
        QCOMPARE(e.zy[0]->toPlainText(), QStringLiteral("凭证3"));
        QCOMPARE(e.Button9->text(), QStringLiteral("&S编辑保存"));

        // Voucher 3 loaded and left unchanged: nothing is asked; changed and closed with No: it
        // goes unsaved.
        fx->messages.clear();
        type(e.Edit1, QStringLiteral("4"));
        enter(e.Edit1);
        QCOMPARE(fx->messages.unanswered, 0);
        QVERIFY(fx->messages.texts().isEmpty());
        // With 4 changed and No answered, the screen closes after one prompt and the database
        // keeps the old summaries.
        type(e.zy[0], QStringLiteral("改了"));
        fx->messages.answer(false);
        e.close();
        QCOMPARE(fx->messages.texts(), QStringList{unsaved});
        // Captured here and checked after enterMarch, because a failing QVERIFY inside a lambda
        // returns only from the lambda.
        closed = !e.isVisible();
    });
    QVERIFY(closed);
    QCOMPARE(storedSummary(4), QStringLiteral("凭证4,凭证4"));
}

void TestVoucherScreens::queryListBrowseAndSummary()
{
    chooseSetWithChart();
    saveVoucher(QStringLiteral("甲"));
    // Two vouchers of 100 and 50, two lines each, so four rows in the list.
    saveVoucher(QStringLiteral("乙"), 5000);
    fx->modal.expect(QStringLiteral("pingzhenfindset_w"), acting([&](QDialog&) {
        Tpingzhenfindset_w& q = *pingzhenfindset_w;
        // The query starts with a number range ending at 9999 and the date filter checked.
        QCOMPARE(q.SpinEdit4->text(), QStringLiteral("9999"));
        QVERIFY(q.CheckBox1->isChecked());
        q.Button9->click();  // this month: nothing
        QCOMPARE(fx->messages.lastText(), QStringLiteral("没有找到符合条件的凭证。"));
        // Setting the start date moves the end to the last day of that month.
        q.DateTimePicker1->setDate(QDate(2025, 3, 1));
        QCOMPARE(q.DateTimePicker2->date(), QDate(2025, 3, 31));
        q.Button9->click();
    }));
    fx->modal.expect(QStringLiteral("pingzhenlist_w"), acting([&](QDialog&) {
        Tpingzhenlist_w& l = *pingzhenlist_w;
        ui::DataGrid& g = *l.DBGrid1;
        // One row per voucher line. The maker column exists but is hidden until the settings show
        // it.
        QCOMPARE(g.rowCount(), 4);
        QCOMPARE(g.frozenColumns(), 3);
        QCOMPARE(g.title(0), QStringLiteral("凭证号"));
        QVERIFY(!g.isColumnVisible(g.fieldIndex(QStringLiteral("zhidanren"))));
        QCOMPARE(l.Edit4->text(), QStringLiteral("2025-03-01"));
        // The second voucher's line shown over the list.
        g.setCurrentRow(2);
        l.Button12->click();
        TpingzhenIngl_w& e = *pingzhenIngl_w;
        QVERIFY(e.isVisible());
        QCOMPARE(e.mode(), TpingzhenIngl_w::Mode::ListRow);
        QCOMPARE(e.Edit1->text(), QStringLiteral("2"));
        QCOMPARE(e.zy[0]->toPlainText(), QStringLiteral("乙"));
        QVERIFY(!e.ScrollBox1->isEnabled());
        QVERIFY(e.Panel_pzcz->isVisibleTo(&e) && !e.Panel_pzlr->isVisibleTo(&e));
        e.close();
        // Settings: the maker shown, the order kept.
        pingzhenlist_set_w->CheckBox[4]->setChecked(true);
        pingzhenlist_set_w->speedButton2->click();
        QVERIFY(g.isColumnVisible(g.fieldIndex(QStringLiteral("zhidanren"))));
        QCOMPARE(g.title(1), QStringLiteral("制证日期"));
        QCOMPARE(g.value(2, QStringLiteral("zhaiyao")).toString(), QStringLiteral("乙"));
        // Print: one row per voucher.
        l.Button13->click();
        QCOMPARE(db::scalar(QStringLiteral("select count(*) from pzmingxidan")).toInt(), 2);
        QCOMPARE(bb_pzmingxidan_w->ADOQuery1.recordCount(), 4);
    }));
    QVERIFY(dispatch::run(QStringLiteral("凭证查询")));

    // Browse the found vouchers one at a time, then the summary of the query.
    fx->modal.expect(QStringLiteral("pingzhenIngl_w"), acting([&](QDialog&) {
        TpingzhenIngl_w& e = *pingzhenIngl_w;
        QCOMPARE(e.windowTitle(), QStringLiteral("凭证查找"));
        QCOMPARE(e.Edit1->text(), QStringLiteral("1"));
        QCOMPARE(e.zy[0]->toPlainText(), QStringLiteral("甲"));
        // browseVoucher steps by the offset given and does not go past the last voucher found.
        e.browseVoucher(1);
        QCOMPARE(e.zy[0]->toPlainText(), QStringLiteral("乙"));
        e.browseVoucher(2);  // past the last: stays
        QCOMPARE(e.Edit1->text(), QStringLiteral("2"));
        fx->modal.expect(QStringLiteral("pingzhenTotalbiao_w"), acting([&](QDialog&) {
            TpingzhenTotalbiao_w& t = *pingzhenTotalbiao_w;
            // One row per account plus a total row: the debits are 100 + 50 = 150.
            QCOMPARE(t.DBGrid1->rowCount(), 3);
            QCOMPARE(t.DBGrid1->value(2, QStringLiteral("kemudm")).toString(), QStringLiteral("合计:"));
            QCOMPARE(t.DBGrid1->value(2, QStringLiteral("jiefang")).toDouble(), 150.0);
            QCOMPARE(t.DBGrid1->value(0, QStringLiteral("kemu")).toString(), QStringLiteral("库存现金"));
            QCOMPARE(t.Label1->text(), QStringLiteral("凭证号范围:1号至9999号  凭证日期:2025-03-01至2025-03-31   共3张"));
        }));
        e.Button26->click();
    }));
    // Opens the found vouchers one at a time, which shows the entry screen registered above.
    pingzhenfindset_w->pingzhendanye();
}

// Voucher 1 of February and voucher 1 of March print as two vouchers, each line beside its
// voucher's date, word and number, under the query's days.
void TestVoucherScreens::listPrintNamesEachVoucher()
{
    chooseSetWithChart();
    // Both vouchers are number 1, in different months, so only the date tells them apart in the
    // print.
    saveVoucher(QStringLiteral("二月"), 10000, 2);
    saveVoucher(QStringLiteral("三月"), 20000, 3);
    fx->modal.expect(QStringLiteral("pingzhenfindset_w"), acting([&](QDialog&) {
        pingzhenfindset_w->DateTimePicker1->setDate(QDate(2025, 2, 1));
        pingzhenfindset_w->DateTimePicker2->setDate(QDate(2025, 3, 31));
        pingzhenfindset_w->Button9->click();
    }));
    fx->modal.expect(QStringLiteral("pingzhenlist_w"), acting([&](QDialog&) {
        QCOMPARE(pingzhenlist_w->DBGrid1->rowCount(), 4);
        pingzhenlist_w->Button13->click();
    }));
    QVERIFY(dispatch::run(QStringLiteral("凭证查询")));
    QVERIFY(fx->modal.shown.contains(QStringLiteral("bb_pzmingxidan_w")));
    const report::Document& d = bb_pzmingxidan_w->lastDocument();
    QStringList printed;
    // Each named field yields one text per printed line, so equal indexes across the four lists
    // belong to the same line.
    const QStringList dates = d.texts(QStringLiteral("QRDBText1")), words = d.texts(QStringLiteral("QRDBText2")),
                      numbers = d.texts(QStringLiteral("QRDBText3")), summaries = d.texts(QStringLiteral("QRDBText4"));
    for (int i = 0; i < dates.size(); ++i)
        printed << QStringList{dates.value(i), words.value(i), numbers.value(i), summaries.value(i)}.join(' ');
    QCOMPARE(printed, (QStringList{"2025-02-10 记账 1 二月", "2025-02-10 记账 1 二月", "2025-03-10 记账 1 三月",
                                   "2025-03-10 记账 1 三月"}));
    // The header repeats the query's dates, not those of the vouchers found.
    QCOMPARE(d.texts(QStringLiteral("rq")), QStringList{QStringLiteral("凭证日期:2025-02-01 至 2025-03-31")});
    QCOMPARE(db::scalar(QStringLiteral("select count(*) from pzmingxidan")).toInt(), 2);
}

// The summary builder's goods is one goods by its code: a name two goods of the kind bear is
// refused, changing nothing; the one picked is the line's, and the builder opened again on that
// line shows it by the code the line holds.
void TestVoucherScreens::summaryBuilderTakesTheGoodsChosen()
{
    chooseSetWithChart();
    // Three goods share the name 圆钢: A1 and A2 of one kind and B1 of another.
    db::exec(QStringLiteral("insert into %1(goods_bianma,goods_name,type_typeN) values('A1','圆钢','原材料'),"
                            "('A2','圆钢','原材料'),('B1','圆钢','库存商品')")
                 .arg(tab_goodsku));
    enterMarch(*fx, [&](TpingzhenIngl_w& e) {
        e.openBuilder(2);
        ui::NameCode* goods = ui::NameCode::of(e.ComboBox1);
        QVERIFY(goods);
        e.ComboBox1->setEditText(QStringLiteral("圆钢"));
        e.Edit4->setText(QStringLiteral("2"));
        e.Edit5->setText(QStringLiteral("3"));
        fx->messages.clear();
        // The name alone matches A1 and A2, so applying shows the several-goods message and
        // changes neither the line nor its goods code.
        e.Button12Click();
        QCOMPARE(fx->messages.texts(), QStringList{ui::NameCode::severalMessage()});
        QVERIFY(!e.Panel_zy->isHidden());
        QCOMPARE(e.text(QStringLiteral("label_hpbm2")), QString());
        QCOMPARE(e.zy[1]->toPlainText(), QString());

        // Once a code is picked, applying closes the builder, stores A2 in the line's hidden goods
        // label and writes the summary.
        QVERIFY(goods->pick(QStringLiteral("A2")));
        e.Button12Click();
        QVERIFY(e.Panel_zy->isHidden());
        QCOMPARE(e.text(QStringLiteral("label_hpbm2")), QStringLiteral("A2"));
        QVERIFY(e.zy[1]->toPlainText().startsWith(QStringLiteral("[购]圆钢")));

        // Reopening on the line finds the goods by the code it holds, not by the name, which two
        // goods share.
        e.openBuilder(2);
        QCOMPARE(e.ComboBox1->currentText(), QStringLiteral("圆钢"));
        QCOMPARE(goods->code(), QStringLiteral("A2"));
        // Of the other kind, the one goods of the name.
        e.RadioButton6->click();
        e.ComboBox1->setEditText(QString());
        e.ComboBox1->setEditText(QStringLiteral("圆钢"));
        e.Button12Click();
        QCOMPARE(e.text(QStringLiteral("label_hpbm2")), QStringLiteral("B1"));
        e.close();
    });
}

// A line's summary typed by hand (no goods code held) opens the builder on the goods it names,
// each listed entry read by its code and its name of now: the one goods of that name chosen,
// the longest name the summary holds before a shorter one; a name two goods bear is shown for
// the user to pick from the two, neither chosen.
void TestVoucherScreens::summaryBuilderFindsTheGoodsASummaryNames()
{
    chooseSetWithChart();
    // C1 螺母 and C2 螺 both appear in the summary "螺母"; the longer name must win.
    db::exec(QStringLiteral("insert into %1(goods_bianma,goods_name,type_typeN) values('A1','圆钢','原材料'),"
                            "('A2','圆钢','原材料'),('C1','螺母','原材料'),('C2','螺','原材料')")
                 .arg(tab_goodsku));
    enterMarch(*fx, [&](TpingzhenIngl_w& e) {
        ui::NameCode* goods = ui::NameCode::of(e.ComboBox1);
        QVERIFY(goods);
        e.RadioButton5->setChecked(true);  // 原材料
        type(e.zy[1], QStringLiteral("[购]螺母,数量2单价3"));
        e.openBuilder(2);
        QCOMPARE(e.ComboBox1->currentText(), QStringLiteral("螺母"));
        QCOMPARE(goods->code(), QStringLiteral("C1"));
        e.hideBuilder();

        // 圆钢 is borne by A1 and A2, so the builder lists both, picks neither and leaves the code
        // empty until one is picked.
        type(e.zy[2], QStringLiteral("[购]圆钢,数量2单价3"));
        e.openBuilder(3);
        QCOMPARE(e.ComboBox1->currentText(), QStringLiteral("圆钢"));
        QCOMPARE(goods->state(), ui::NameCode::State::Several);
        QCOMPARE(goods->code(), QString());
        QVERIFY(goods->pick(QStringLiteral("A2")));
        e.Edit4->setText(QStringLiteral("2"));
        e.Edit5->setText(QStringLiteral("3"));
        e.Button12Click();
        QCOMPARE(e.text(QStringLiteral("label_hpbm3")), QStringLiteral("A2"));
        e.close();
    });
}

// A line's quantity and price show written out, never in an exponent: the quantity dialog and the
// summary builder show them so and take them back unchanged.
void TestVoucherScreens::quantitiesShowAsTheBoxesTakeThem()
{
    chooseSetWithChart();
    enterMarch(*fx, [&](TpingzhenIngl_w& e) {
        std::vector<v::Line> lines(2);
        lines[0] = {QStringLiteral("[购]圆钢,数量100000单价0.5"), QStringLiteral("1001[库存现金]"), QStringLiteral("1001")};
        // Amounts in cents: 100000 × 0.5 = 50000.00 on the debit, and 100000 × 0.00001 = 1.00 on
        // the credit.
        lines[0].jiefang = 5000000;
        lines[1] = {QStringLiteral("[购]圆钢,数量100000单价0.00001"), QStringLiteral("5101[主营业务收入]"), QStringLiteral("5101")};
        lines[1].daifang = 100;
        lines[0].shuliang = lines[1].shuliang = 100000;
        lines[0].danjia = 0.5;
        lines[1].danjia = 0.00001;
        v::writeWork(lines);
        // Reloads the screen from the work lines just written, starting at page 1.
        e.current_page = 1;
        e.showRecord();
        QCOMPARE(e.text(QStringLiteral("Label_sl2")) + u'/' + e.text(QStringLiteral("Label_dj2")), QStringLiteral("100000/0.00001"));
        e.current_cell = QStringLiteral("km2");
        pingzhengsljeLR_w->FormShow();
        QCOMPARE(pingzhengsljeLR_w->Edit1->text() + u'/' + pingzhengsljeLR_w->Edit2->text(), QStringLiteral("100000/0.00001"));
        fx->messages.clear();
        // Confirming with unchanged values must raise no message and give back the same text, not
        // an exponent form such as 1e-05.
        pingzhengsljeLR_w->Button6Click();
        QCOMPARE(fx->messages.texts(), QStringList());
        QCOMPARE(e.text(QStringLiteral("Label_sl2")) + u'/' + e.text(QStringLiteral("Label_dj2")), QStringLiteral("100000/0.00001"));
        // The summary builder shows and applies the same pair of values.
        e.openBuilder(2);
        QCOMPARE(e.Edit4->text() + u'/' + e.Edit5->text(), QStringLiteral("100000/0.00001"));
        e.Button12Click();
        QCOMPARE(fx->messages.texts(), QStringList());
        QCOMPARE(e.text(QStringLiteral("Label_sl2")) + u'/' + e.text(QStringLiteral("Label_dj2")), QStringLiteral("100000/0.00001"));
        e.close();
    });
}

// The moc include is needed because the Q_OBJECT class is declared in this .cpp; the slots defined
// after it are declared in the class above.
JXC_TEST_CLASS(TestVoucherScreens)
#include "tst_voucherscreens.moc"


void TestVoucherScreens::accountCellReadsAsTheLedger_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("code");    // the account Enter takes; empty: none
    QTest::addColumn<bool>("refused");    // "无科目内容为:…" said, the picker shown
    // The spaces are trimmed, and the whole name 工行 matches 1002002 exactly, even though 工行城东
    // (1002001) contains it.
    QTest::newRow("a whole name that is part of another's") << " 工行 " << "1002002" << false;
    QTest::newRow("name[code]") << "工行[1002002]" << "1002002" << false;
    // Full-width brackets and full-width digits are read as a code.
    QTest::newRow("name［code］") << "工行［１００２００２］" << "1002002" << false;
    QTest::newRow("name【code】") << "工行【1002002】" << "1002002" << false;
    QTest::newRow("code glued to a name") << "1002002工行" << "1002002" << false;
    QTest::newRow("the screen's own text") << "1002002[银行存款-工行]" << "1002002" << false;
    // Leading digits that are not an account code do not stop the name matching.
    QTest::newRow("a name beginning with digits") << "2号备用金" << "1003" << false;
    // The name exists but the code 9999 does not, so the text as a whole names no account and is
    // refused.
    QTest::newRow("a name and a code of no account") << "库存现金[9999]" << "" << true;
    // Two accounts share the name, so nothing is taken and no message is given, only the picker.
    QTest::newRow("a name two accounts have") << "主营业务收入" << "" << false;
    // A part of a name takes the first account listed whose name contains it: 5101 before 5102.
    QTest::newRow("part of a name: the first listed") << "收入" << "5101" << false;
}

void TestVoucherScreens::accountCellReadsAsTheLedger()
{
    // Enter in the account cell takes the account the text names as the detail ledger reads
    // it, not the first account whose name merely contains a part of it.
    QFETCH(QString, typed);
    QFETCH(QString, code);
    QFETCH(bool, refused);
    chooseSetWithChart();
    // Renaming 1002001 and adding 1002002 named 工行 make one name a part of another; 5102
    // duplicates 5101's name.
    db::exec(QStringLiteral("update %1 set name='工行城东' where ID_T='1002001'").arg(tab_kemuku));
    db::exec(QStringLiteral("insert into %1(ID_T,name,ID_S,zhgs) values('1002002','工行',1002,'三栏式'),"
                            "('1003','2号备用金',1,'三栏式'),('5102','主营业务收入',1,'三栏式')")
                 .arg(tab_kemuku));
    enterMarch(*fx, [&](TpingzhenIngl_w& e) {
        type(e.zy[0], QStringLiteral("提现"));
        type(e.km[0], typed);
        // Cleared so that the picker check counts only dialogs opened by this Enter.
        fx->modal.shown.clear();
        enter(e.km[0]);
        QCOMPARE(e.text(QStringLiteral("Label_kmdm1")), code);
        if (!code.isEmpty())
            QCOMPARE(e.km[0]->toPlainText(), ledger::accountText(code));
        QCOMPARE(fx->messages.messages.size(), refused ? 1 : 0);
        if (refused)
            QVERIFY(fx->messages.lastText().startsWith(QStringLiteral("无科目内容为:") + typed));
        // Without an account taken the user picks one.
        QCOMPARE(fx->modal.shown.contains(QStringLiteral("kemufind_w")), code.isEmpty());
        e.close();
    });
}
