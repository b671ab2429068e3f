/*
 * Tests the acceptance-bill register end to end, through its entry dialog, register window,
 * held-bill list, discount window and ledger, and through the bills:: and journal:: functions
 * those windows call. Each test checks what lands in the register table chengduimingxizhangku, the
 * cash journal jxcchunaliushuizhangku and the held-bill table chengduishengyuku. The
 * anonymous-namespace helpers seed one bank account, one customer and one supplier, put the entry
 * dialog into adding mode with its fields typed, and fill the discount window. Every test starts
 * from a fresh Fixture, and message answers and modal expectations are registered on it before the
 * click that would ask or open.
 */
#include <QtTest>

#include "support/testmain.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "base/globals.h"
#include "cashbank/balances.h"
#include "cashbank/billreports.h"
#include "cashbank/bills.h"
#include "cashbank/chengduigl.h"
#include "cashbank/chengduigl_lr.h"
#include "cashbank/chengduihuipiaomingxibiao.h"
#include "cashbank/chengduishengyulist.h"
#include "cashbank/chengduishengyushow.h"
#include "cashbank/journal.h"
#include "cashbank/jxccnRijigl.h"
#include "cashbank/tiexianwindows.h"
#include "db/database.h"
#include "masterdata/danweiliebiao.h"
#include "support/bills.h"
#include "support/choosing.h"
#include "support/fixture.h"
#include "ui/datagrid.h"

using namespace testing;

namespace {

// Seeds the codes the tests lean on: account 1002001 named 工行, which the discount window resolves
// by name and every posting names; customer 1010001 客户甲; and supplier 2010001 供应商乙.
void masters()
{
    // Both sides start at zero, so the balance read in receiveDiscountAndDelete is exactly the one
    // posting of 1000.
    db::exec("insert into jxczhanghuku(bianma,kaihuhang,zhanghao,fangxiang,jine,jiefang,daifang) values"
             "(1002001,'工行','6222','借',0,0,0)");
    db::exec("insert into kehuku(kh_bianma,kh_name) values(1010001,'客户甲')");
    db::exec("insert into gongyingshangku(gys_bianma,gys_name) values(2010001,'供应商乙')");
}

// Maps an index from the enum below to the dialog's radio button. The array order must match the
// enum: Received is RadioButton7, PaidOut RadioButton1, Discounted RadioButton3 and Matured
// RadioButton2. Any index outside 0..3 reads past the array.
QRadioButton* kindButton(int kind)
{
    auto* d = chengduigl_lr_w;
    QRadioButton* kinds[] = {d->RadioButton7, d->RadioButton1, d->RadioButton3, d->RadioButton2};
    return kinds[kind];
}
// These values are also cast straight to bills::Kind in eventsBeyondWhatTheBillHolds, so their
// order carries a meaning there as well as in kindButton.
enum { Received, PaidOut, Discounted, Matured };

// The dialog in adding mode, as the register's "新增(&A)" leaves it, with the fields typed.
void typeIn(int kind, const QString& number, const QString& amount, const QString& bank, const QString& party,
            const QDate& day = QDate(2005, 3, 1))
{
    auto* d = chengduigl_lr_w;
    // The save click reads this caption as its mode. Tests that edit instead set "修改后保存(&S)", as
    // the register does when it opens a row.
    d->Button1->setText(QStringLiteral("新增保存(&S)"));
    // In editing mode this box is disabled (renumberingAReceivedBill sees "0"), so adding mode has
    // to enable it again.
    d->GroupBox2->setEnabled(true);
    kindButton(kind)->setChecked(true);
    d->Edit3->setText(number);
    d->Edit2->setText(amount);
    d->ComboBox1->setEditText(bank);
    d->Edit1->setText(party);
    d->DateTimePicker1->setDate(day);
    // The maturity date is fixed at 2005-09-01 for every typed entry; only the event date varies.
    d->DateTimePicker2->setDate(QDate(2005, 9, 1));
}

// The discount and maturity window as its "确定" leaves it.
void windowHolds(const QString& account, const QString& amount)
{
    // Cleared first so that no account or amount from an earlier entry in the same test can
    // satisfy the next save.
    tiexianwindows_w->clear();
    // The account is given by its bank name, as the user picks it; "工行" is the name masters()
    // stored for 1002001.
    tiexianwindows_w->zh1->setEditText(account);
    tiexianwindows_w->Edit1->setText(amount);
}

// Renders each row as its cells joined by one space, with NULL shown as "-". An empty string
// therefore leaves a gap: in "1000 -  -" the NULL daifang is followed by an empty state and then a
// NULL dw_bianma.
QStringList rows(const QString& sql)
{
    QStringList out;
    const db::ResultSet r = db::select(sql);
    for (const auto& row : r.rows()) {
        QStringList cells;
        for (int i = 0; i < r.fieldCount(); ++i)
            cells << (row.value(i).isNull() ? QStringLiteral("-") : row.value(i).toString());
        out << cells.join(' ');
    }
    return out;
}

QStringList registerRows()
{
    // The register in insertion order: date, event code, party name, bill number, debit, credit,
    // issuing bank, source, party code and summary.
    return rows("select fsdate,state,dw_name,chengduibm,jiefang,daifang,cpyinhang,wherefrom,dw_bianma,zhaiyao from chengduimingxizhangku order by ID");
}

}  // namespace

// QtTest runs each private slot as a test, and each *_data slot supplies the rows for the slot of
// the same name without the suffix.
class TestBills : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void receiveDiscountAndDelete();
    void refusals_data();
    void refusals();
    void eventsBeyondWhatTheBillHolds_data();
    void eventsBeyondWhatTheBillHolds();
    void changesKeepEveryBillHeld();
    void changedDiscountKeepsItsPosting();
    void discountWindowChecks_data();
    void discountWindowChecks();
    void partyCodesAndTheWindowBelongToOneEntry();
    void renumberingAReceivedBill();
    void oneNumberHoldsOneBill();
    void unitOfTwoPartiesIsPicked();
    void heldBillTakesItsOwnParty_data();
    void heldBillTakesItsOwnParty();
    void ledger();
    void registerShowsAndFiltersPartiesOfNow_data();
    void registerShowsAndFiltersPartiesOfNow();
    void postingGoesOnlyWithItsEvent();
    void postingFollowsItsEvent();
};

// Receives bill hp1 through the register's add button, discounts it into 工行, checks the balance,
// held list, ledger and printout, and then deletes the discount.
void TestBills::receiveDiscountAndDelete()
{
    Fixture fx;
    masters();
    auto* g = chengduigl_w;
    g->DateTimePicker1->setDate(QDate(2005, 1, 1));
    g->DateTimePicker2->setDate(QDate(2005, 12, 31));
    QStringList seen;
    // The expectation has to exist before Button4Click, because that click opens the dialog
    // modally and the lambda runs while it is open.
    fx.modal.expect("chengduigl_lr_w", [&](QDialog&) {
        auto* d = chengduigl_lr_w;
        seen << d->Button1->text() << (d->RadioButton_w->isChecked() ? "外" : "内");
        d->RadioButton7->setChecked(true);
        d->Edit3->setText(QStringLiteral("hp1"));
        d->Edit2->setText(QStringLiteral("1000"));
        d->DateTimePicker1->setDate(QDate(2005, 3, 1));
        d->DateTimePicker2->setDate(QDate(2005, 9, 1));
        d->ComboBox1->setEditText(QStringLiteral("工行承兑"));
        d->Edit1->setText(QStringLiteral("客户甲"));
        // Declines the "还要继续新增记录吗？" question that follows a successful save, so the dialog is not
        // kept open for another entry.
        fx.messages.answer(false);
        d->Button1Click();
        return 0;
    });
    g->Button4Click();
    QCOMPARE(seen, (QStringList{"新增保存(&S)", "外"}));
    QCOMPARE(fx.messages.texts(), (QStringList{"记录已新增。", "还要继续新增记录吗？"}));
    // The number typed as "hp1" is stored upper-cased, the summary is the party name followed by
    // the number as typed, and the party code 1010001 is found from the typed name.
    QCOMPARE(registerRows(), QStringList{"2005-03-01 sd 客户甲 HP1 1000 - 工行承兑 外 1010001 客户甲hp1"});
    QCOMPARE(bills::banks(), QStringList{"工行承兑"});
    QCOMPARE(g->DBGrid1->footerText("dw_name"), QStringLiteral("记录数:1  合计:"));

    // Discounted into 工行: the bill is picked from those held, the window names the account.
    fx.messages.clear();
    seen.clear();
    fx.modal.expect("chengduigl_lr_w", [&](QDialog&) {
        auto* d = chengduigl_lr_w;
        // Choosing Discounted disables the number field and enables the window button ("0", "1"),
        // so the bill has to come from the held list.
        d->RadioButton3->setChecked(true);
        seen << QString::number(d->Edit3->isEnabled()) << QString::number(d->Button4->isEnabled());
        // Registered inside the dialog's lambda because Button3Click opens the picker from within
        // the open dialog. Row 0 is HP1, the only held bill, and picking it fills number, amount,
        // bank and party.
        fx.modal.expect("chengduishengyulist_w", [](QDialog&) {
            chengduishengyulist_w->DBGrid1->setCurrentRow(0);
            chengduishengyulist_w->Button1Click();
            return 0;
        });
        d->Button3Click();
        seen << d->Edit3->text() << d->Edit2->text() << d->ComboBox1->currentText() << d->Edit1->text();
        // Button4 opens the discount window. The amount of 1000 equals what HP1 holds and also
        // what is posted.
        fx.modal.expect("tiexianwindows_w", [](QDialog&) {
            tiexianwindows_w->zh1->setEditText(QStringLiteral("工行"));
            tiexianwindows_w->Edit1->setText(QStringLiteral("1000"));
            tiexianwindows_w->Button1Click();
            return 0;
        });
        d->Button4Click();
        d->DateTimePicker1->setDate(QDate(2005, 5, 1));
        fx.messages.answer(false);
        d->Button1Click();
        return 0;
    });
    g->Button4Click();
    QCOMPARE(seen, (QStringList{"0", "1", "HP1", "1000", "工行承兑", "客户甲"}));
    QCOMPARE(fx.messages.texts(), (QStringList{"记录已新增。", "还要继续新增记录吗？"}));
    // The discount posts one debit of 1000 to account 1002001 under "收承兑:HP1", dated with the
    // discount date 2005-05-01 rather than the receipt date; its state is empty and its party code
    // NULL.
    QCOMPARE(rows("select fsdate,zhaiyao,kemudm,name,zhanghao,jiefang,daifang,state,dw_bianma from jxcchunaliushuizhangku"),
             QStringList{"2005-05-01 收承兑:HP1 1002001 工行 6222 1000 -  -"});
    // The discount's register row points at its journal row through lsid, and the later deletion
    // follows that link.
    QCOMPARE(db::scalar("select count(*) from chengduimingxizhangku c join jxcchunaliushuizhangku j on j.ID=c.lsid where c.state='tx'").toInt(), 1);
    // The posting counts in the account's balance.
    cashbank::Find(QDate(2005, 12, 31), cashbank::tradeTables());
    QCOMPARE(db::scalar("select yue from jxcyhzhyueshowku where kemudm='1002001'").toDouble(), 1000.0);

    // Held 0: absent from the picker and the remaining list; the register keeps its NULLs.
    int shown = -1;
    // Button9 shows the remaining bills. Received 1000 less discounted 1000 leaves HP1 holding 0,
    // so the list is empty, while chengduishengyuku still keeps an HP1 row with 0.
    fx.modal.expect("chengduishengyushow_w", [&](QDialog&) {
        shown = chengduishengyushow_w->DBGrid1->rowCount();
        return 0;
    });
    g->Button9Click();
    QCOMPARE(shown, 0);
    QCOMPARE(db::scalar("select jiefang from chengduishengyuku where chengduibm='HP1'").toDouble(), 0.0);
    chengduishengyulist_w->Find();
    QCOMPARE(chengduishengyulist_w->DBGrid1->rowCount(), 0);
    // Each register row leaves its unused side NULL: the receipt has no credit and the discount
    // has no debit.
    QCOMPARE(db::scalar("select count(*) from chengduimingxizhangku where jiefang is null or daifang is null").toInt(), 2);

    // The ledger of the register's dates, shown and printed.
    fx.modal.expect("chengduihuipiaomingxibiao_w", [&](QDialog&) {
        // The count is taken inside the lambda because the ledger window is only populated while
        // it is shown.
        shown = chengduihuipiaomingxibiao_w->DBGrid1->rowCount();
        return 0;
    });
    g->N1Click();
    QCOMPARE(shown, 13);  // nothing held at either end
    // The ledger is built into a table named per operator by current_gonghao.
    QCOMPARE(bills::chengdui_ledger_table, QStringLiteral("chengduimingxiliushuizhangku_") + current_gonghao);
    // The register is searched again before printing, so Button1 prints its current rows.
    g->find();
    g->Button1Click();
    const QStringList printed = bb_chengduihuipiaobiao_w->lastDocument().texts(QStringLiteral("QRDBText2"));
    QVERIFY(printed.contains(QStringLiteral("收承兑:")));
    QVERIFY(printed.contains(QStringLiteral("客户甲hp1")));
    QCOMPARE(bb_chengduihuipiaobiao_w->qs->text, QStringLiteral("起始日期:2005-01-01"));

    // Deleting the discount deletes its posting, and no other journal row naming the bill.
    db::exec("insert into jxcchunaliushuizhangku(fsdate,zhaiyao,kemudm,jiefang) values('2005-06-01','退HP1押金','1002001',50)");
    g->find();
    // Selects the discount row, so that Button2 deletes the discount and not the receipt.
    QVERIFY(g->DBGrid1->locate(QStringLiteral("state"), QStringLiteral("tx")));
    fx.messages.clear();
    // Confirms the delete question.
    fx.messages.answer(true);
    g->Button2Click();
    QCOMPARE(fx.messages.texts(), (QStringList{"确定要删除这条记录吗？", "记录已删除。"}));
    QCOMPARE(fx.messages.messages.first().caption, QStringLiteral("删除"));
    QCOMPARE(rows("select zhaiyao from jxcchunaliushuizhangku"), QStringList{"退HP1押金"});
    // Only the receipt is left in the register.
    QCOMPARE(registerRows().size(), 1);
}

// Each row spoils one field, or one window value for Discounted and Matured, and expects the
// single error message for it.
void TestBills::refusals_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("bank");
    QTest::addColumn<QString>("party");
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("accountAmount");
    QTest::addColumn<QString>("message");
    QTest::newRow("no party") << int(Received) << "HP2" << "5" << "中行" << "" << "" << "" << "单位名称不能为空。";
    QTest::newRow("no amount") << int(Received) << "HP2" << "" << "中行" << "甲" << "" << "" << "金额不能为空。";
    QTest::newRow("no bank") << int(Received) << "HP2" << "5" << "" << "甲" << "" << "" << "出票银行不能为空。";
    QTest::newRow("no number") << int(Received) << "" << "5" << "中行" << "甲" << "" << "" << "承兑号不能为空。";
    QTest::newRow("a number the register holds") << int(Received) << "hp1" << "5" << "中行" << "甲" << "" << "" << "承兑号已存在。";
    QTest::newRow("paying out an unknown bill") << int(PaidOut) << "HP9" << "5" << "中行" << "甲" << "" << "" << "无此承兑号,请核实。";
    QTest::newRow("discounting an unknown bill") << int(Discounted) << "hp9" << "5" << "中行" << "甲" << "工行" << "5" << "无此承兑号,请核实。";
    QTest::newRow("discount without account") << int(Discounted) << "hp1" << "5" << "中行" << "甲" << "" << "5" << "贴现银行不能为空值。";
    // 农行 names no account, and it gets the same message as leaving the account empty.
    QTest::newRow("discount into no account") << int(Discounted) << "HP1" << "5" << "中行" << "甲" << "农行" << "5" << "贴现银行不能为空值。";
    QTest::newRow("discount without amount") << int(Discounted) << "HP1" << "5" << "中行" << "甲" << "工行" << "" << "贴现金额不能为空值。";
    QTest::newRow("maturity without account") << int(Matured) << "HP1" << "5" << "中行" << "甲" << "" << "5" << "贴现银行不能为空值。";
    // 10000000000000 is one past the largest amount held at two decimals, 9999999999999.99.
    QTest::newRow("amount at the limit") << int(Received) << "HP2" << "10000000000000" << "中行" << "甲" << "" << "" << "金额超出范围。";
    QTest::newRow("discount amount at the limit") << int(Discounted) << "HP1" << "5" << "中行" << "甲" << "工行" << "10000000000000"
                                                  << "金额超出范围。";
    // Each amount is checked as it is held to the setting (2 decimals) from the digits typed (a
    // double reads the last as 9999999999999.994…), not as typed.
    QTest::newRow("amount held to nothing") << int(Received) << "HP2" << "0.004" << "中行" << "甲" << "" << "" << "金额不能为空。";
    QTest::newRow("discount amount held to nothing") << int(Discounted) << "HP1" << "5" << "中行" << "甲" << "工行" << "0.004"
                                                     << "贴现金额不能为空值。";
    QTest::newRow("amount held to the limit") << int(Received) << "HP2" << "9999999999999.995" << "中行" << "甲" << "" << ""
                                              << "金额超出范围。";
}

// "before" is spliced as a VALUES list into an insert, so an empty string means the bill has no
// rows at all.
void TestBills::eventsBeyondWhatTheBillHolds_data()
{
    QTest::addColumn<QString>("before");  // the bill's rows as (state, jiefang, daifang)
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("posted");  // what the discount and maturity window brings into the account
    QTest::addColumn<QString>("message");
    // Held 300, paying out 500: the event itself exceeds what is held.
    QTest::newRow("paying out more than held") << "('sd',300,null)" << int(PaidOut) << "500" << "500" << "承兑余额不足。";
    QTest::newRow("discount after everything was paid out") << "('sd',300,null),('fc',null,300)" << int(Discounted) << "300"
                                                            << "300" << "承兑余额不足。";
    QTest::newRow("maturity of a bill holding nothing") << "" << int(Matured) << "100" << "100" << "承兑余额不足。";
    // The event of 300 fits the 300 held, but its posting of 1000000 does not.
    QTest::newRow("discount posting more than held") << "('sd',300,null)" << int(Discounted) << "300" << "1000000"
                                                     << "贴现金额不能大于承兑金额。";
    // Held 300 − 100 = 200. The maturity of 200 fits, but posting 200.01 exceeds it.
    QTest::newRow("maturity posting more than held") << "('sd',300,null),('fc',null,100)" << int(Matured) << "200" << "200.01"
                                                     << "贴现金额不能大于承兑金额。";
    // Each event brings in no more than it takes off the bill: a discount of 100 posting 300
    // would leave 200 for a second discount, and the account 500 from a bill of 300.
    QTest::newRow("discount posting more than its amount") << "('sd',300,null)" << int(Discounted) << "100" << "300"
                                                           << "贴现金额不能大于承兑金额。";
    QTest::newRow("second discount posting more than its amount") << "('sd',300,null),('tx',null,100)" << int(Discounted)
                                                                  << "200" << "200.01" << "贴现金额不能大于承兑金额。";
    // The amount check comes first here: 300.01 exceeds the 300 held, even though the posting of
    // 290 is smaller.
    QTest::newRow("discount of more than held, posting less") << "('sd',300,null)" << int(Discounted) << "300.01" << "290"
                                                              << "承兑余额不足。";
    // Held 200, maturity 200 posting 200: it empties the bill exactly and is accepted.
    QTest::newRow("maturity posting its amount") << "('sd',300,null),('tx',null,100)" << int(Matured) << "200" << "200"
                                                 << "记录已新增。";
    QTest::newRow("paying out what is held") << "('sd',300,null),('fc',null,100)" << int(PaidOut) << "200" << "200" << "记录已新增。";
    // A posting below the event amount is accepted, since it brings in less than it takes off.
    QTest::newRow("discount posting less than held") << "('sd',300,null)" << int(Discounted) << "300" << "290" << "记录已新增。";
}

// Through the dialog and through the register's own add: refused with nothing written.
void TestBills::eventsBeyondWhatTheBillHolds()
{
    QFETCH(QString, before);
    QFETCH(int, kind);
    QFETCH(QString, amount);
    QFETCH(QString, posted);
    QFETCH(QString, message);
    Fixture fx;
    masters();
    if (!before.isEmpty())
        db::exec(QStringLiteral("insert into chengduimingxizhangku(state,jiefang,daifang) values ") + before);
    // Gives every seeded row the same date, number and party, so all the rows are one bill, HP1.
    db::exec("update chengduimingxizhangku set fsdate='2005-03-01', chengduibm='HP1', dw_name='甲'");
    const QStringList stored = registerRows();
    typeIn(kind, QStringLiteral("hp1"), amount, QStringLiteral("中行"), QStringLiteral("甲"));
    windowHolds(QStringLiteral("工行"), posted);
    fx.messages.answer(false);
    chengduigl_lr_w->Button1Click();
    // Only the success text "记录已新增。" marks an accepted case; any other message is a refusal.
    const bool refused = message != QStringLiteral("记录已新增。");
    QCOMPARE(fx.messages.texts().first(), message);
    QCOMPARE(fx.messages.messages.first().icon, refused ? ui::Icon::Error : ui::Icon::Information);
    QCOMPARE(registerRows().size(), stored.size() + (refused ? 0 : 1));
    if (!refused) {
        // Only a discount or a maturity writes a journal debit, equal to the window's posting. A
        // payout writes no journal row, so the sum is 0.
        QCOMPARE(db::scalar("select coalesce(sum(jiefang),0) from jxcchunaliushuizhangku").toDouble(),
                 kind == Discounted || kind == Matured ? posted.toDouble() : 0.0);
        return;
    }
    QCOMPARE(registerRows(), stored);
    QCOMPARE(db::scalar("select count(*) from jxcchunaliushuizhangku").toInt(), 0);
    // Repeats the same entry through bills::add directly. It refuses by throwing db::DbError
    // carrying the same message text, and also writes nothing.
    bills::Entry e;
    e.kind = bills::Kind(kind);
    e.number = QStringLiteral("hp1");
    e.amount = amount.toDouble();
    e.fsdate = e.dqdate = QDate(2005, 3, 1);
    // The posting is account code, account name, account number and amount, matching the account
    // masters() seeded.
    e.posting = {QStringLiteral("1002001"), QStringLiteral("工行"), QStringLiteral("6222"), posted.toDouble()};
    QString thrown;
    try {
        bills::add(e);
    } catch (const db::DbError& error) {
        thrown = error.message();
    }
    QCOMPARE(thrown, message);
    QCOMPARE(registerRows(), stored);
    QCOMPARE(db::scalar("select count(*) from jxcchunaliushuizhangku").toInt(), 0);
}

// Changing or deleting a row never leaves a bill holding less than nothing.
void TestBills::changesKeepEveryBillHeld()
{
    Fixture fx;
    // HP1 received 300 and paid out 200, so it holds 100. IDs 1 and 2 below are taken to be these
    // two rows.
    db::exec("insert into chengduimingxizhangku(fsdate,state,chengduibm,jiefang,daifang) values"
             "('2005-03-01','sd','HP1',300,null),('2005-03-02','fc','HP1',null,200)");
    const QStringList stored = registerRows();
    auto refusal = [](const std::function<void()>& write) {
        try {
            write();
        } catch (const db::DbError& e) {
            return e.message();
        }
        return QString();
    };
    bills::Entry more;
    more.kind = bills::Kind::PaidOut;
    more.number = QStringLiteral("HP1");
    more.amount = 301;
    more.fsdate = more.dqdate = QDate(2005, 3, 2);
    // Raising the payout to 301 would leave 300 − 301 = −1.
    QCOMPARE(refusal([&] { bills::update(2, more, QStringLiteral("HP1")); }), QStringLiteral("承兑余额不足。"));
    bills::Entry less = more;
    less.kind = bills::Kind::Received;
    less.amount = 100;
    // Cutting the receipt to 100 against the 200 paid out would leave −100.
    QCOMPARE(refusal([&] { bills::update(1, less, QStringLiteral("HP1")); }), QStringLiteral("承兑余额不足。"));
    // Removing the receipt would leave the payout alone at −200.
    QCOMPARE(refusal([] { bills::remove(1); }), QStringLiteral("承兑余额不足。"));
    QCOMPARE(registerRows(), stored);
    more.amount = 300;
    QCOMPARE(refusal([&] { bills::update(2, more, QStringLiteral("HP1")); }), QString());
    QCOMPARE(bills::held(QStringLiteral("hp1")), 0.0);
}

// A discount's posting stays as it was when the discount is changed: its amount may rise, never
// below what it brought into the account.
void TestBills::changedDiscountKeepsItsPosting()
{
    Fixture fx;
    masters();
    // HP1 holds 300 before the discount.
    db::exec("insert into chengduimingxizhangku(fsdate,state,chengduibm,jiefang) values('2005-03-01','sd','HP1',300)");
    bills::Entry e;
    e.kind = bills::Kind::Discounted;
    e.number = QStringLiteral("HP1");
    e.amount = 100;
    e.fsdate = e.dqdate = QDate(2005, 3, 2);
    // A discount of 100 posting 95 into 1002001.
    e.posting = {QStringLiteral("1002001"), QStringLiteral("工行"), QStringLiteral("6222"), 95};
    const qint64 id = bills::add(e);
    const QStringList stored = registerRows();
    QString thrown;
    // 94.99 is below the 95 already posted, so the posting would exceed its event and the change
    // is refused.
    e.amount = 94.99;
    try {
        bills::update(id, e, QStringLiteral("HP1"));
    } catch (const db::DbError& error) {
        thrown = error.message();
    }
    QCOMPARE(thrown, QStringLiteral("贴现金额不能大于承兑金额。"));
    QCOMPARE(registerRows(), stored);
    // Equal to the posting is allowed, and raising the amount to 120 is too. That leaves 300 − 120
    // = 180 held, while the journal keeps the original 95.
    e.amount = 95;
    bills::update(id, e, QStringLiteral("HP1"));
    e.amount = 120;
    bills::update(id, e, QStringLiteral("HP1"));
    QCOMPARE(bills::held(QStringLiteral("HP1")), 180.0);
    QCOMPARE(db::scalar("select sum(jiefang) from jxcchunaliushuizhangku").toDouble(), 95.0);
}

void TestBills::refusals()
{
    QFETCH(int, kind);
    QFETCH(QString, number);
    QFETCH(QString, amount);
    QFETCH(QString, bank);
    QFETCH(QString, party);
    QFETCH(QString, account);
    QFETCH(QString, accountAmount);
    QFETCH(QString, message);
    Fixture fx;
    masters();
    // HP1 holds 1000 with party 甲, so every refusal row has a real bill to discount or mature.
    db::exec("insert into chengduimingxizhangku(fsdate,state,dw_name,chengduibm,jiefang) values('2005-03-01','sd','甲','HP1',1000)");
    typeIn(kind, number, amount, bank, party);
    windowHolds(account, accountAmount);
    // No answer is queued, because a refused save shows only its error and asks nothing more.
    chengduigl_lr_w->Button1Click();
    QCOMPARE(fx.messages.texts(), QStringList{message});
    QCOMPARE(fx.messages.messages.first().icon, ui::Icon::Error);
    QCOMPARE(registerRows().size(), 1);
    QCOMPARE(db::scalar("select count(*) from jxcchunaliushuizhangku").toInt(), 0);
    // A refused entry stores nothing, its bank's name included, and keeps the amounts typed.
    QCOMPARE(bills::banks(), QStringList{});
    // Joined into one string so that both fields are checked in a single comparison.
    QCOMPARE(chengduigl_lr_w->Edit2->text() + u'|' + tiexianwindows_w->Edit1->text(), amount + u'|' + accountAmount);
}

// Checks made by the discount window's own OK, before the entry dialog sees any values.
void TestBills::discountWindowChecks_data()
{
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("message");
    QTest::newRow("no account") << "" << "5" << "开户行名称不能为空。";
    // The expected message contains a line break.
    QTest::newRow("an account of none") << "无此行" << "5" << "帐户名称不在帐户目录中,\n请进入帐户管理模块添加记录。";
    QTest::newRow("no amount") << "工行" << "" << "金额不能为空。";
    QTest::newRow("amount at the limit") << "工行" << "10000000000000" << "金额超出范围。";
    QTest::newRow("amount held to the limit") << "工行" << "9999999999999.995" << "金额超出范围。";
}

void TestBills::discountWindowChecks()
{
    QFETCH(QString, account);
    QFETCH(QString, amount);
    QFETCH(QString, message);
    Fixture fx;
    masters();
    // The window is shown first, as the entry dialog would open it, before its fields are set.
    tiexianwindows_w->FormShow();
    windowHolds(account, amount);
    tiexianwindows_w->Button1Click();
    QCOMPARE(fx.messages.texts(), QStringList{message});
    QCOMPARE(fx.messages.messages.first().icon, ui::Icon::Error);
}

void TestBills::partyCodesAndTheWindowBelongToOneEntry()
{
    Fixture fx;
    masters();
    // Each save declines the "continue adding?" question that follows success.
    auto save = [&] {
        fx.messages.answer(false);
        chengduigl_lr_w->Button1Click();
    };
    typeIn(Received, QStringLiteral("A1"), QStringLiteral("100"), QStringLiteral("中行"), QString());
    // Stands in for a pick through "...", giving the code while the party box was left empty by
    // typeIn.
    chengduigl_lr_w->partyChosen(QStringLiteral("1010001"));
    save();
    // Typed over the last pick: the code of exactly that name, or none.
    typeIn(Received, QStringLiteral("A2"), QStringLiteral("100"), QStringLiteral("中行"), QStringLiteral("供应商乙"));
    save();
    // "客户" is only part of 客户甲, so no code is stored: the party code stays NULL.
    typeIn(Received, QStringLiteral("A3"), QStringLiteral("100"), QStringLiteral("中行"), QStringLiteral("客户"));
    save();
    QCOMPARE(rows("select chengduibm, ifnull(dw_bianma,'-') from chengduimingxizhangku order by ID"),
             (QStringList{"A1 1010001", "A2 2010001", "A3 -"}));

    // A discount's account and amount do not carry over to the next entry.
    typeIn(Discounted, QStringLiteral("A1"), QStringLiteral("100"), QStringLiteral("中行"), QStringLiteral("客户甲"));
    windowHolds(QStringLiteral("工行"), QStringLiteral("100"));
    // The discount of A1 posts one journal row, into 1002001.
    save();
    QCOMPARE(db::scalar("select count(*) from jxcchunaliushuizhangku").toInt(), 1);
    fx.messages.clear();
    // No windowHolds here: the window was cleared after the last save, so the maturity is refused
    // and no journal row without an account is written.
    typeIn(Matured, QStringLiteral("A2"), QStringLiteral("100"), QStringLiteral("中行"), QStringLiteral("供应商乙"));
    save();
    QCOMPARE(fx.messages.texts(), QStringList{"贴现银行不能为空值。"});
    QCOMPARE(db::scalar("select count(*) from jxcchunaliushuizhangku where kemudm is null or kemudm=''").toInt(), 0);
}

// The bill's unit typed: a name a customer and a supplier both bear names two parties and is
// refused (nothing stored); the one picked through "..." is stored by its code; a loaded bill
// keeps its party, shown by its name of now.
void TestBills::unitOfTwoPartiesIsPicked()
{
    Fixture fx;
    masters();
    // Customer 1010002 and supplier 2010002 share one name, so the typed name alone cannot decide
    // the party.
    db::exec("insert into kehuku(kh_bianma,kh_name) values(1010002,'同名公司')");
    db::exec("insert into gongyingshangku(gys_bianma,gys_name) values(2010002,'同名公司')");
    auto* d = chengduigl_lr_w;
    typeIn(Received, QStringLiteral("B1"), QStringLiteral("100"), QStringLiteral("中行"), QStringLiteral("同名公司"));
    fx.messages.answer(false);
    d->Button1Click();
    QCOMPARE(fx.messages.texts(), QStringList{"该名称对应多个条目,请从列表中选择。"});
    QCOMPARE(registerRows(), QStringList());
    // Queues the picker's answer as supplier 2010002 before Button8 opens it.
    answerPartyPicker(fx, 2010002);
    d->Button8Click();
    QCOMPARE(d->Edit1->text(), QStringLiteral("同名公司"));
    fx.messages.clear();
    fx.messages.answer(false);
    d->Button1Click();
    QCOMPARE(rows("select chengduibm, dw_name, dw_bianma from chengduimingxizhangku"), QStringList{"B1 同名公司 2010002"});

    // Loaded after the supplier's rename, its old name given to another: the bill's own party.
    db::exec("update gongyingshangku set gys_name='同名公司新' where gys_bianma=2010002");
    db::exec("update kehuku set kh_name='客户丙' where kh_bianma=1010002");
    // Switches the dialog to editing mode; showRecordContent then loads the stored row by its ID.
    d->Button1->setText(QStringLiteral("修改后保存(&S)"));
    d->showRecordContent(db::scalar("select ID from chengduimingxizhangku").toLongLong());
    // The name comes from code 2010002's card now, not from the name stored on the bill or the
    // customer now called 客户丙.
    QCOMPARE(d->Edit1->text(), QStringLiteral("同名公司新"));
    fx.messages.clear();
    d->Button1Click();
    // Saving writes the party's current name back into dw_name and keeps its code.
    QCOMPARE(rows("select chengduibm, dw_name, dw_bianma from chengduimingxizhangku"), QStringList{"B1 同名公司新 2010002"});
}

void TestBills::heldBillTakesItsOwnParty_data()
{
    // SQL run after the bill is stored, changing which cards bear which names.
    QTest::addColumn<QStringList>("after");  // what changed on the cards since the bill came in
    QTest::addColumn<QString>("shown");      // the party box once the bill is picked
    QTest::newRow("another party of its name") << QStringList{"insert into gongyingshangku(gys_bianma,gys_name) values(2010002,'甲供')"}
                                               << "甲供";
    QTest::newRow("renamed, its old name given to another")
        << QStringList{"update gongyingshangku set gys_name='甲供新' where gys_bianma=2010003",
                       "insert into kehuku(kh_bianma,kh_name) values(1010009,'甲供')"}
        << "甲供新";
    QTest::newRow("its card gone, its name borne by another")
        << QStringList{"delete from gongyingshangku where gys_bianma=2010003",
                       "insert into kehuku(kh_bianma,kh_name) values(1010009,'甲供')"}
        << "甲供";
}

// A bill received from supplier 2010003 甲供, paid out through "..." and the bills held: the
// payment names the bill's own party, by its code, whatever other party bears its name.
void TestBills::heldBillTakesItsOwnParty()
{
    QFETCH(QStringList, after);
    QFETCH(QString, shown);
    Fixture fx;
    masters();
    db::exec("insert into gongyingshangku(gys_bianma,gys_name) values(2010003,'甲供')");
    // The bill carries party code 2010003, which the payout must keep whatever the names become.
    db::exec("insert into chengduimingxizhangku(fsdate,state,dw_name,dw_bianma,chengduibm,jiefang,dqdate,cpyinhang,wherefrom) "
             "values('2005-03-01','sd','甲供',2010003,'HP1',300,'2005-09-01','中行','外')");
    for (const QString& sql : after)
        db::exec(sql);
    auto* d = chengduigl_lr_w;
    // Every field is left empty, so only the held-bill picker fills them.
    typeIn(PaidOut, QString(), QString(), QString(), QString(), QDate(2005, 4, 1));
    fx.modal.expect("chengduishengyulist_w", [](QDialog&) {
        chengduishengyulist_w->DBGrid1->setCurrentRow(0);
        chengduishengyulist_w->Button1Click();
        return 0;
    });
    d->Button3Click();
    // Case one shows 甲供 from the bill's own code although two suppliers now bear that name. Case
    // three has no card for 2010003 and shows the stored name.
    QCOMPARE(d->Edit1->text(), shown);
    fx.messages.answer(false);
    d->Button1Click();
    QCOMPARE(fx.messages.texts().first(), QStringLiteral("记录已新增。"));
    // In every case the payout row stores 2010003, never a code found by name.
    QCOMPARE(rows("select chengduibm, dw_bianma from chengduimingxizhangku where state='fc'"), QStringList{"HP1 2010003"});
}

void TestBills::renumberingAReceivedBill()
{
    Fixture fx;
    masters();
    // HP1 received and paid out in full, and HP3 received from an internal source.
    db::exec("insert into chengduimingxizhangku(fsdate,state,dw_name,chengduibm,jiefang,daifang,wherefrom) values"
             "('2005-03-01','sd','甲','HP1',1000,null,'外'),('2005-04-01','fc','乙','HP1',null,1000,'外'),"
             "('2005-04-01','sd','丙','HP3',300,null,'内')");
    auto* g = chengduigl_w;
    g->DateTimePicker1->setDate(QDate(2005, 1, 1));
    g->DateTimePicker2->setDate(QDate(2005, 12, 31));
    g->find();
    g->DBGrid1->setCurrentRow(0);
    QStringList seen;
    fx.modal.expect("chengduigl_lr_w", [&](QDialog&) {
        auto* d = chengduigl_lr_w;
        // Editing mode: the kind box is disabled and the label shows the number before the change.
        seen << d->Button1->text() << QString::number(d->GroupBox2->isEnabled()) << d->Label_ycdh->text();
        d->Edit3->setText(QStringLiteral("hp2"));
        d->ComboBox1->setEditText(QStringLiteral("中行"));
        d->Button1Click();
        return 0;
    });
    g->DBGrid1->doubleClick();
    QCOMPARE(seen, (QStringList{"修改后保存(&S)", "0", "HP1"}));
    QCOMPARE(fx.messages.texts(), QStringList{"记录已修改。"});
    // Renumbering renames every row of the bill, upper-cased, and leaves HP3 alone.
    QCOMPARE(rows("select chengduibm from chengduimingxizhangku order by ID"), (QStringList{"HP2", "HP2", "HP3"}));
    // The remaining list: each bill's party is its latest row's; held amounts by source.
    bills::rebuildHeld();
    // HP2 takes party 乙 from its latest row, the payout, and holds 1000 − 1000 = 0. The last
    // column is 2 and 1 here, matching each bill's row count.
    QCOMPARE(rows("select chengduibm,dw_name,jiefang,cishu from chengduishengyuku order by chengduibm"),
             (QStringList{"HP2 乙 0 2", "HP3 丙 300 1"}));
    auto* s = chengduishengyushow_w;
    // The filter picks by source: HP2 is external but holds 0 and is not listed, and HP3 is the
    // internal one.
    s->ComboBox2->setEditText(QStringLiteral("外来单位"));
    s->Button2Click();
    QCOMPARE(s->DBGrid1->rowCount(), 0);
    s->ComboBox2->setEditText(QStringLiteral("公司内部"));
    s->Button2Click();
    QCOMPARE(s->DBGrid1->rowCount(), 1);
    s->ComboBox2->setEditText(QStringLiteral("外"));  // neither an item nor empty: the last condition holds
    s->Button2Click();
    QCOMPARE(s->DBGrid1->rowCount(), 1);
    // The footer sums the held amounts of the rows shown, here HP3's 300 only.
    QCOMPARE(s->DBGrid1->footerText("jiefang"), QStringLiteral("300.00"));
}

// One bill number is one bill: a second receipt under a number the register holds, whatever its
// letter case, and a renumbering onto one, are refused with nothing written; the bills stay apart.
void TestBills::oneNumberHoldsOneBill()
{
    Fixture fx;
    masters();
    // Returns the first message the save raised, or an empty string if it raised none.
    auto save = [&](int kind, const char* number, const char* amount, const char* party) {
        fx.messages.clear();
        typeIn(kind, QString::fromUtf8(number), QString::fromUtf8(amount), QStringLiteral("中行"), QString::fromUtf8(party));
        fx.messages.answer(false);
        chengduigl_lr_w->Button1Click();
        return fx.messages.texts().value(0);
    };
    QCOMPARE(save(Received, "hp1", "300", "甲公司"), QStringLiteral("记录已新增。"));
    const QStringList stored = registerRows();
    // Padded and upper-cased, " HP1 " is still matched to the stored HP1, yet the dialog keeps the
    // text exactly as typed.
    QCOMPARE(save(Received, " HP1 ", "500", "乙公司"), QStringLiteral("承兑号已存在。"));
    QCOMPARE(fx.messages.messages.first().icon, ui::Icon::Error);
    QCOMPARE(chengduigl_lr_w->Edit3->text(), QStringLiteral(" HP1 "));
    QCOMPARE(registerRows(), stored);
    QCOMPARE(save(Received, "HP2", "200", "丙公司"), QStringLiteral("记录已新增。"));
    const QStringList both = registerRows();

    // Renumbering HP2 onto HP1 through the register's edit: refused, the dialog keeps what was typed.
    auto* g = chengduigl_w;
    g->DateTimePicker1->setDate(QDate(2005, 1, 1));
    g->DateTimePicker2->setDate(QDate(2005, 12, 31));
    g->find();
    QVERIFY(g->DBGrid1->locate(QStringLiteral("chengduibm"), QStringLiteral("HP2")));
    fx.messages.clear();
    QString kept;
    // Button3 opens the dialog on the located HP2 row, and the lambda renumbers it onto hp1.
    fx.modal.expect("chengduigl_lr_w", [&](QDialog&) {
        chengduigl_lr_w->Edit3->setText(QStringLiteral("hp1"));
        chengduigl_lr_w->Button1Click();
        kept = chengduigl_lr_w->Edit3->text();
        return 0;
    });
    g->Button3Click();
    QCOMPARE(fx.messages.texts(), QStringList{"承兑号已存在。"});
    QCOMPARE(kept, QStringLiteral("hp1"));
    QCOMPARE(registerRows(), both);

    // The register's own functions refuse the same, whoever calls them.
    bills::Entry e;
    e.number = QStringLiteral("Hp1");
    e.amount = 1000;
    e.fsdate = e.dqdate = QDate(2005, 3, 1);
    e.party = QStringLiteral("丁公司");
    // addRefusal returns the message add would refuse with, without writing anything; add itself
    // throws.
    QCOMPARE(bills::addRefusal(e), QStringLiteral("承兑号已存在。"));
    QVERIFY_THROWS_EXCEPTION(db::DbError, bills::add(e));
    const qint64 hp2 = db::scalar("select ID from chengduimingxizhangku where chengduibm='HP2'").toLongLong();
    e.amount = 200;
    // The same holds for renumbering HP2 onto Hp1 through update.
    QCOMPARE(bills::updateRefusal(hp2, e, QStringLiteral("HP2")), QStringLiteral("承兑号已存在。"));
    QVERIFY_THROWS_EXCEPTION(db::DbError, bills::update(hp2, e, QStringLiteral("HP2")));
    QCOMPARE(registerRows(), both);
    QCOMPARE(bills::held(QStringLiteral("HP1")), 300.0);
    QCOMPARE(bills::held(QStringLiteral("HP2")), 200.0);
    // A discount of what HP1 does not hold is refused.
    e = discountOf(receivedBill(QDate(2005, 3, 2)));
    e.amount = e.posting.amount = 1000;
    QCOMPARE(bills::addRefusal(e), QStringLiteral("承兑余额不足。"));
}

void TestBills::ledger()
{
    Fixture fx;
    // A is held at the start of 2005 and paid in it, B is received in it, and C is received and
    // paid out before it, so C holds nothing at either end.
    db::exec("insert into chengduimingxizhangku(fsdate,state,chengduibm,jiefang,daifang,zhaiyao) values"
             "('2004-12-01','sd','A',800,null,'A收'),('2005-02-01','fc','A',null,800,'A付'),"
             "('2005-03-01','sd','B',1000,null,'B收'),"
             "('2004-05-01','sd','C',500,null,'C收'),('2004-06-01','fc','C',null,500,'C付')");
    // Returns the name of the table it filled for the given range.
    const QString table = bills::buildLedger(QDate(2005, 1, 1), QDate(2005, 12, 31));
    // Each section is a header, its rows, a subtotal and a blank separator row, except the last.
    // The opening and closing sections list bills held at those ends (A 800, then B 1000), and C
    // appears nowhere.
    QCOMPARE(rows(QStringLiteral("select ifnull(fsdate,''), zhaiyao, jiefang from %1 order by ID").arg(table)),
             (QStringList{" 期初结存: -", "2004-12-01 A收 800", " 期初结存小计: 800", " - -",
                          " 收承兑: -", "2005-03-01 B收 1000", " 收承兑小计: 1000", " - -",
                          " 付承兑: -", "2005-02-01 A付 800", " 付承兑小计: 800", " - -",
                          " 期末结存: -", "2005-03-01 B收 1000", " 期末结存小计: 1000"}));
    // The register is only read.
    QCOMPARE(db::scalar("select count(*) from chengduimingxizhangku where jiefang is null").toInt(), 2);
}

// The journal row a discount posted is changed or deleted only with the discount, in the register.
void TestBills::postingGoesOnlyWithItsEvent()
{
    Fixture fx;
    masters();
    // The receipt is dated today, and so is the fee row inserted below.
    const bills::Entry received = receivedBill(QDate::currentDate());
    bills::add(received);
    const qint64 discount = bills::add(discountOf(received));
    const qint64 posted = db::scalar("select lsid from chengduimingxizhangku where ID=?", {discount}).toLongLong();
    // A fee row not tied to any bill, used below as the journal row that may still be deleted.
    db::exec("insert into jxcchunaliushuizhangku(fsdate,zhaiyao,kemudm,name,zhanghao,daifang,state,dw_bianma) "
             "values(?,'手续费','1002001','工行','6222',5,'付款',0)",
             {QDate::currentDate().toString("yyyy-MM-dd")});
    const QStringList journalRows = rows("select zhaiyao,jiefang,daifang from jxcchunaliushuizhangku order by ID");
    QCOMPARE(journalRows, (QStringList{"收承兑:HP1 100 -", "手续费 - 5"}));

    auto* j = jxccnRijigl_w;
    // Each journal mode must refuse both delete (Button3) and modify (Button2) of the posting.
    for (const char* mode : {"银行存取款", "费用支出", "其它收入"}) {
        j->setMode(QString::fromUtf8(mode));
        j->FormShow();
        QVERIFY(j->DBGrid1->locate(QStringLiteral("ID"), posted));
        fx.messages.clear();
        // Cleared per mode so that the emptiness check covers only this round's clicks.
        fx.modal.shown.clear();
        // A yes is queued, so that a delete confirmation, if asked, would go ahead; the refusal
        // has to come first.
        fx.messages.answer(true);
        j->Button3Click();
        j->Button2Click();
        QCOMPARE(fx.messages.texts(), (QStringList{"该记录由承兑汇票生成,不能删除。", "该记录由承兑汇票生成,不能修改。"}));
        QCOMPARE(fx.messages.messages[0].icon, ui::Icon::Error);
        // Refused before any edit dialog is opened.
        QVERIFY(fx.modal.shown.isEmpty());
    }
    // The journal's own functions refuse it whoever calls them; its other rows stay theirs.
    QVERIFY_THROWS_EXCEPTION(db::DbError, journal::remove(posted));
    journal::Row row = journal::load(posted);
    row.amount = 1;
    QVERIFY_THROWS_EXCEPTION(db::DbError, journal::update(posted, row));
    QCOMPARE(rows("select zhaiyao,jiefang,daifang from jxcchunaliushuizhangku order by ID"), journalRows);
    // posted + 1 is the fee row inserted right after the posting, and it may be removed.
    QVERIFY(journal::removalRefusal(posted + 1).isEmpty());

    // Deleting the discount in the register takes its posting along.
    bills::remove(discount);
    QCOMPARE(rows("select zhaiyao,jiefang,daifang from jxcchunaliushuizhangku order by ID"), QStringList{"手续费 - 5"});
}

// The journal does not change a discount's posting, so the register carries it: a discount
// dated again dates its posting the same, a bill renumbered names its postings' new number.
void TestBills::postingFollowsItsEvent()
{
    Fixture fx;
    masters();
    bills::Entry e = receivedBill(QDate(2026, 6, 1));
    const qint64 received = bills::add(e);
    // discountOf gives the discount the receipt's date, which is why its posting is dated
    // 2026-06-01 below.
    e = discountOf(e);
    const qint64 discount = bills::add(e);
    e.kind = bills::Kind::Matured;
    e.fsdate = QDate(2026, 6, 2);
    // A maturity of 50 posting 50, the second journal row.
    e.amount = 50;
    e.posting.amount = 50;
    bills::add(e);
    const QString journal = "select fsdate,zhaiyao,jiefang from jxcchunaliushuizhangku order by ID";
    QCOMPARE(rows(journal), (QStringList{"2026-06-01 收承兑:HP1 100", "2026-06-02 收承兑:HP1 50"}));

    e.kind = bills::Kind::Discounted;
    e.fsdate = QDate(2026, 6, 5);
    e.amount = 100;
    // Redating the discount to 2026-06-05 redates its posting; the maturity's posting keeps
    // 2026-06-02.
    bills::update(discount, e, QStringLiteral("HP1"));
    QCOMPARE(rows(journal), (QStringList{"2026-06-05 收承兑:HP1 100", "2026-06-02 收承兑:HP1 50"}));

    e.kind = bills::Kind::Received;
    e.fsdate = QDate(2026, 6, 1);
    e.number = QStringLiteral("HP9");
    e.amount = 300;
    // Renumbering the receipt from HP1 to HP9 rewrites the summary of every posting the bill made.
    bills::update(received, e, QStringLiteral("HP1"));
    QCOMPARE(rows(journal), (QStringList{"2026-06-05 收承兑:HP9 100", "2026-06-02 收承兑:HP9 50"}));
}

JXC_TEST_CLASS(TestBills)
void TestBills::registerShowsAndFiltersPartiesOfNow_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("listed");
    const QStringList all{"HP1 客户甲新", "HP2 供应商乙", "HP3 旧客户"};
    QTest::newRow("no filter") << "" << all;
    QTest::newRow("part of a name of now") << "甲新" << QStringList{"HP1 客户甲新"};
    // 客户甲 is now customer 1010009's name, but that customer has no bill. HP1 matches because 客户甲
    // is part of its new name 客户甲新.
    QTest::newRow("old name, now another's") << "客户甲" << QStringList{"HP1 客户甲新"};
    QTest::newRow("a code no card holds, by its stored name") << "旧" << QStringList{"HP3 旧客户"};
    QTest::newRow("part of none") << "丁" << QStringList{};
}

// A party renamed after its bill and its old name given to a new customer: the register and the
// bills held show each bill's party as its card names it now (the stored name for a code no card
// holds), and the party filter chooses the parties whose names of now contain the text.
void TestBills::registerShowsAndFiltersPartiesOfNow()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, listed);
    Fixture fx;
    masters();
    // Three receipts whose party names were stored before the cards change below.
    db::exec("insert into chengduimingxizhangku(fsdate,state,dw_name,dw_bianma,chengduibm,jiefang,daifang,dqdate,wherefrom) values"
             "('2005-03-01','sd','客户甲',1010001,'HP1',300,0,'2005-09-01','外'),"
             "('2005-03-02','sd','供应商乙',2010001,'HP2',200,0,'2005-09-01','外'),"
             "('2005-03-03','sd','旧客户',1010007,'HP3',100,0,'2005-09-01','外')");
    db::exec("update kehuku set kh_name='客户甲新' where kh_bianma=1010001");
    db::exec("insert into kehuku(kh_bianma,kh_name) values(1010009,'客户甲')");
    auto* g = chengduigl_w;
    g->DateTimePicker1->setDate(QDate(2005, 3, 1));
    g->DateTimePicker2->setDate(QDate(2005, 3, 31));
    // The window is shown before the filter text is set, so that it is find that applies the text.
    g->FormShow();
    g->Edit1->setEditText(typed);
    g->find();
    QStringList shown;
    for (int r = 0; r < g->DBGrid1->rowCount(); ++r)
        shown << g->DBGrid1->value(r, "chengduibm").toString() + ' ' + g->DBGrid1->value(r, "dw_name").toString();
    QCOMPARE(shown, listed);
    // The held list uses the names of now too, whatever filter the register had.
    bills::rebuildHeld();
    QCOMPARE(rows("select chengduibm,dw_name from chengduishengyuku order by chengduibm"),
             (QStringList{"HP1 客户甲新", "HP2 供应商乙", "HP3 旧客户"}));
}

#include "tst_bills.moc"
