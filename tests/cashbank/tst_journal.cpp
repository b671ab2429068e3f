/*
 * Tests the cash journal window jxccnRijigl_w and its entry dialog jxccnRijigl_lr_w by calling
 * their button handlers directly. Each test builds a Fixture database, seeds it through the
 * helpers below, and then checks several things: the rows stored in jxcchunaliushuizhangku, the
 * grid contents, the messages recorded by fx.messages, the dialogs recorded by fx.modal, and the
 * report texts. Both windows are global instances shared by every test, so filter text and loaded
 * tabs carry over from one test to the next. That is why several tests clear the party filter or
 * set the mode before they call find(). A save that may ask to continue needs fx.messages.answer
 * to be set before Button1Click.
 */
#include <QtTest>

#include "support/testmain.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "base/globals.h"
#include "cashbank/balances.h"
#include "cashbank/journal.h"
#include "cashbank/jxccnRijigl.h"
#include "cashbank/jxccnRijigl_lr.h"
#include "cashbank/reports.h"
#include "report/reportform.h"
#include "db/database.h"
#include "support/choosing.h"
#include "support/fixture.h"
#include "ui/datagrid.h"
#include "ui/namecode.h"

using namespace testing;

namespace {

// Values double as tab indices: tests compare PageControl1->currentIndex() with them and pass them
// to d->tab() and isTabVisible().
enum { Receipt, Payment, Deposit, Withdrawal, Transfer };

// Seeds three accounts with zero amounts: the cash account 1001001 (name and number both 现金), 工行
// 1002001 with number 6222, and 建行 1002002 with number 6227. It also seeds one income type, 利息.
// Later tests depend on these exact codes and numbers, for example the default cash code 1001001.
void accounts()
{
    db::exec("insert into jxczhanghuku(bianma,kaihuhang,zhanghao,fangxiang,jine,jiefang,daifang) values"
             "(1001001,'现金','现金','借',0,0,0),(1002001,'工行','6222','借',0,0,0),(1002002,'建行','6227','借',0,0,0)");
    db::exec("insert into shourutypeku(sr_bianma,sr_name,sj_name) values('00','利息','投资收益')");
}

// The journal's list of every row of today, no filter left from before.
TjxccnRijigl_w* listedWhole()
{
    auto* j = jxccnRijigl_w;
    j->setMode(QStringLiteral("其它收入"));
    j->FormShow();
    j->Button7Click();
    // Clearing the party box text comes before find(), because a party typed by an earlier test
    // would otherwise still narrow the list.
    j->filter->ComboBox_dwmc->setEditText(QString());
    j->find();
    return j;
}

// The texts 资金日报表 prints for the list as it stands.
QStringList dailyReportTexts()
{
    // Only Text items are collected, across every page, so callers can check exact strings with
    // contains().
    jxccnRijigl_w->Button4Click();
    QStringList printed;
    for (const report::Page& page : bb_cnzjrbb_w->lastDocument().pages)
        for (const report::Item& item : page.items)
            if (item.kind == report::Item::Text)
                printed << item.text;
    return printed;
}

// The dialog opened for adding in a mode, as the journal's "新增(&A)" opens it.
TjxccnRijigl_lr_w* adding(const QString& mode)
{
    // The journal's mode is set as well as the dialog's, because the dialog is opened on behalf of
    // the journal in that same mode; refillLists runs last, after prepareAdd.
    jxccnRijigl_w->setMode(mode);
    jxccnRijigl_lr_w->prepareAdd(mode);
    jxccnRijigl_lr_w->refillLists();
    return jxccnRijigl_lr_w;
}

// Renders each stored row as "state kemudm zhanghao jiefang daifang dw_bianma dw_name key", with
// NULL shown as "-". For example, a deposit's bank side reads "存款 1002001 6222 500 - - - key". The
// order text is appended to the SQL as it stands; the default ID gives insertion order.
QStringList rows(const char* order = "ID")
{
    QStringList out;
    const db::ResultSet r = db::select(QStringLiteral("select state, kemudm, zhanghao, ifnull(jiefang,'-'), ifnull(daifang,'-'), "
                                                      "ifnull(dw_bianma,'-'), ifnull(dw_name,'-'), onlybs from jxcchunaliushuizhangku order by ") +
                                       QString::fromLatin1(order));
    for (const auto& row : r.rows()) {
        QStringList cells;
        for (int i = 0; i < 7; ++i)
            cells << row.value(i).toString();
        // A non-empty onlybs becomes the word "key", so rows compare equal whatever key was
        // generated. An empty onlybs leaves an empty last cell, which produces the trailing space
        // in expectations such as "收款 1001001 现金 3 - 0  ".
        cells << (row.value(7).toString().isEmpty() ? QString() : QStringLiteral("key"));
        out << cells.join(' ');
    }
    return out;
}

// A deposit of 500 from the cash account into 工行, saved.
QString deposit(Fixture& fx)
{
    auto* d = adding(QStringLiteral("银行存取款"));
    auto& t = d->tab(Deposit);
    t.zy->setText(QStringLiteral("存现"));
    t.zh->setEditText(QStringLiteral("工行"));
    t.jsje->setText(QStringLiteral("500"));
    // Presets a "no" to the prompt that asks whether to keep adding, which follows a successful
    // save.
    fx.messages.answer(false);
    d->Button1Click();
    // Both rows of the pair share one onlybs, so taking any single row without an order still
    // returns the pair's key.
    return db::scalar("select onlybs from jxcchunaliushuizhangku limit 1").toString();
}

}  // namespace

// Each private slot is one test; a slot ending in _data supplies the rows for the slot of the same
// name.
class TestJournal : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tabsFollowTheMode();
    void defaultCashAccountOfASharedName();
    void receiptChecksInOrder_data();
    void receiptChecksInOrder();
    void receiptWithAndWithoutParty();
    void depositWritesAPairAndEditsKeepItsKey();
    void aFailedRewriteKeepsThePair();
    void modeGuardAndPairDelete();
    void listingFilters();
    void listAndPrintNameThePartyOfNow();
    void listAndPrintShowTheAccountsNumberOfNow();
    void runningBalanceNeedsAnAccount();
    void summaryWithNulRefused();
    void anAccountNameOfTwoIsRefused_data();
    void anAccountNameOfTwoIsRefused();
    void aLoadedRowShowsItsPartyOfNow_data();
    void aLoadedRowShowsItsPartyOfNow();
    void aLoadedRowShowsItsAccountsOfNow_data();
    void aLoadedRowShowsItsAccountsOfNow();
};

void TestJournal::tabsFollowTheMode()
{
    // In 银行存取款 mode the dialog opens on Deposit with Receipt hidden and cash defaulted to 1001001.
    // In 费用支出 mode it opens on Payment with journal_entry_mode "fk" and jbren set to
    // current_xingming.
    Fixture fx;
    accounts();
    auto* d = adding(QStringLiteral("银行存取款"));
    QCOMPARE(d->PageControl1->currentIndex(), int(Deposit));
    QVERIFY(!d->PageControl1->isTabVisible(Receipt) && d->PageControl1->isTabVisible(Transfer));
    QCOMPARE(d->tab(Deposit).cash->currentText(), QStringLiteral("现金"));
    QCOMPARE(d->tab(Deposit).cashCode->text(), QStringLiteral("1001001"));
    d = adding(QStringLiteral("费用支出"));
    QCOMPARE(d->PageControl1->currentIndex(), int(Payment));
    QVERIFY(!d->PageControl1->isTabVisible(Deposit));
    QCOMPARE(d->journal_entry_mode, QStringLiteral("fk"));
    QCOMPARE(d->tab(Payment).jbren->text(), current_xingming);
}

// Two cash accounts named 现金: the deposit's default is the first by code, and saves as such.
void TestJournal::defaultCashAccountOfASharedName()
{
    Fixture fx;
    accounts();
    // A second cash account under the same name 现金, 1001002, is added, so the default must choose
    // between two accounts with one name.
    db::exec("insert into jxczhanghuku(bianma,kaihuhang,zhanghao,fangxiang,jine,jiefang,daifang) values"
             "(1001002,'现金','备用金','借',0,0,0)");
    for (const int index : {Deposit, Withdrawal}) {
        auto* d = adding(QStringLiteral("银行存取款"));
        d->PageControl1->setCurrentIndex(index);
        auto& t = d->tab(index);
        QCOMPARE(t.cash->currentText().trimmed(), QStringLiteral("现金"));
        QCOMPARE(t.cashCode->text(), QStringLiteral("1001001"));
        t.zy->setText(QStringLiteral("存取现"));
        t.zh->setEditText(QStringLiteral("工行"));
        t.jsje->setText(QStringLiteral("500"));
        // Messages are cleared and the answer is set again on each pass, so the check below sees
        // only this save's messages.
        fx.messages.clear();
        fx.messages.answer(false);
        d->Button1Click();
        QVERIFY2(!fx.messages.texts().contains(QStringLiteral("现金帐户不能为空。")), qPrintable(fx.messages.texts().join('/')));
    }
    // Both the deposit and the withdrawal saved a cash side under 1001001, giving
    // "1001001,1001001". A row saved under 1001002 would carry the number 备用金 and drop out of this
    // filter.
    QCOMPARE(db::scalar("select group_concat(kemudm, ',') from (select kemudm from jxcchunaliushuizhangku where zhanghao='现金' order by ID)")
                 .toString(),
             QStringLiteral("1001001,1001001"));
}

void TestJournal::receiptChecksInOrder_data()
{
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("message");
    // Each row fills the fields only up to the one under test, so the single expected message
    // shows the order of the checks: account name, then the account row lookup (农行 has no row),
    // then method, amount and type.
    QTest::newRow("no account") << "" << "" << "" << "" << "结算帐户不能为空值。";
    QTest::newRow("account of no row") << "农行" << "" << "" << "" << "帐号或者帐户编码不能为空值。";
    QTest::newRow("no method") << "工行" << "" << "" << "" << "结算方式不能为空值。";
    QTest::newRow("no amount") << "工行" << "电汇" << "" << "" << "借方金额不能为空值。";
    // "0" is refused with the same message as an empty amount.
    QTest::newRow("zero amount") << "工行" << "电汇" << "0" << "" << "借方金额不能为空值。";
    QTest::newRow("a lone point") << "工行" << "电汇" << "." << "" << "'.'不是有效的浮点数值。";
    // The type is filled in this row, so the range check on 10000000000000 is the first and only
    // check that fails.
    QTest::newRow("amount at the limit") << "工行" << "电汇" << "10000000000000" << "利息" << "金额超出范围。";
    QTest::newRow("no type") << "工行" << "电汇" << "12" << "" << "收款类型不能为空值。";
}

void TestJournal::receiptChecksInOrder()
{
    QFETCH(QString, account);
    QFETCH(QString, method);
    QFETCH(QString, amount);
    QFETCH(QString, type);
    QFETCH(QString, message);
    Fixture fx;
    accounts();
    auto* d = adding(QStringLiteral("其它收入"));
    auto& t = d->tab(Receipt);
    t.zh->setEditText(account);
    t.jsfs->setEditText(method);
    t.jsje->setText(amount);
    t.type->setEditText(type);
    d->Button1Click();
    // Exactly one message is expected, so validation stops at the first failure and nothing is
    // stored.
    QCOMPARE(fx.messages.texts(), QStringList{message});
    QCOMPARE(rows(), QStringList{});
}

void TestJournal::receiptWithAndWithoutParty()
{
    Fixture fx;
    accounts();
    auto* d = adding(QStringLiteral("其它收入"));
    auto& t = d->tab(Receipt);
    // A party chosen earlier, then the account: its code and number follow the name.
    d->choosePartyClick(Receipt);
    // Choosing a party by name and code also fills zy with "收:" followed by the name.
    d->partyChosen(QStringLiteral("甲公司"), QStringLiteral("2010001"));
    QCOMPARE(t.zy->text(), QStringLiteral("收:甲公司"));
    t.zh->setEditText(QStringLiteral("工行"));
    QCOMPARE(t.zhbm->text(), QStringLiteral("1002001"));
    QCOMPARE(t.zhanghao->text(), QStringLiteral("6222"));
    t.jsfs->setEditText(QStringLiteral("电汇"));
    t.jsje->setText(QStringLiteral("12.5"));
    t.type->setEditText(QStringLiteral("利息"));
    // A "yes" to continue keeps the dialog open for a second entry, which explains the two
    // expected messages.
    fx.messages.answer(true);
    d->Button1Click();
    QCOMPARE(fx.messages.texts(), (QStringList{"记录已新增。", "还要继续新增记录吗？"}));
    // Continuing empties the party's code and name together.
    QCOMPARE(t.dwbm->text(), QStringLiteral("0"));
    QCOMPARE(t.dwmc->text(), QString());
    QCOMPARE(t.zhbm->text(), QString());
    t.zh->setEditText(QStringLiteral("现金"));
    t.jsfs->setEditText(QStringLiteral("现金"));
    t.jsje->setText(QStringLiteral("3"));
    t.type->setEditText(QStringLiteral("利息"));
    fx.messages.answer(false);
    d->Button1Click();
    // These are single rows, so neither has an onlybs, and both end without "key".
    QCOMPARE(rows(), (QStringList{"收款 1002001 6222 12.5 - 2010001 甲公司 ", "收款 1001001 现金 3 - 0  "}));
    // The new rows show in the journal at once.
    QCOMPARE(jxccnRijigl_w->DBGrid1->rowCount(), 2);
}

void TestJournal::depositWritesAPairAndEditsKeepItsKey()
{
    Fixture fx;
    accounts();
    const QString key = deposit(fx);
    // Deposit pair keys begin with "CK".
    QVERIFY(key.startsWith(QStringLiteral("CK")));
    // One deposit writes two rows under one key: the bank side 1002001 with 500 in jiefang, and
    // the cash side 1001001 with 500 in daifang.
    QCOMPARE(rows(), (QStringList{"存款 1002001 6222 500 - - - key", "存款 1001001 现金 - 500 - - key"}));
    // Edited through its cash row, the pair loads whole and is rewritten under its key.
    jxccnRijigl_w->find();
    // The cash row is selected on purpose, so the check shows that editing either side loads the
    // whole pair.
    jxccnRijigl_w->DBGrid1->locate(QStringLiteral("kemudm"), QStringLiteral("1001001"));
    jxccnRijigl_w->Button2Click();
    auto* d = jxccnRijigl_lr_w;
    QCOMPARE(d->PageControl1->currentIndex(), int(Deposit));
    auto& t = d->tab(Deposit);
    QCOMPARE(t.zh->currentText(), QStringLiteral("工行"));
    QCOMPARE(t.jsje->text(), QStringLiteral("500"));
    QCOMPARE(t.key->text(), key);
    t.zh->setEditText(QStringLiteral("建行"));
    t.jsje->setText(QStringLiteral("450"));
    // Saving twice still leaves two rows, now under 建行 1002002 and 450. A repeated save therefore
    // rewrites the same pair under the same key instead of adding a new one.
    d->Button1Click();
    d->Button1Click();
    QCOMPARE(fx.messages.texts().count(QStringLiteral("记录已修改。")), 2);
    QCOMPARE(rows(), (QStringList{"存款 1002002 6227 450 - - - key", "存款 1001001 现金 - 450 - - key"}));
    QCOMPARE(db::scalar("select count(distinct onlybs) from jxcchunaliushuizhangku where onlybs=?", {key}).toInt(), 1);
    // Two pairs saved at once get keys of their own.
    QVERIFY(journal::newPairKey(QStringLiteral("CK")) != key);
}

void TestJournal::aFailedRewriteKeepsThePair()
{
    Fixture fx;
    accounts();
    const QString key = deposit(fx);
    // The trigger aborts any insert whose summary is 坏, so writePair fails partway through the
    // rewrite.
    db::exec("create trigger refuse_cash before insert on jxcchunaliushuizhangku when new.zhaiyao='坏' "
             "begin select raise(abort, 'refused'); end");
    journal::Pair pair;
    QVERIFY(journal::loadPair(key, &pair));
    pair.in.zhaiyao = pair.out.zhaiyao = QStringLiteral("坏");
    QVERIFY_THROWS_EXCEPTION(db::DbError, journal::writePair(key, pair));
    // The original pair is still stored exactly as before, so a failed writePair leaves no
    // half-written pair.
    QCOMPARE(rows(), (QStringList{"存款 1002001 6222 500 - - - key", "存款 1001001 现金 - 500 - - key"}));
}

void TestJournal::modeGuardAndPairDelete()
{
    Fixture fx;
    accounts();
    deposit(fx);
    // The deposit row is current while the mode is 费用支出; in that state both delete and edit must
    // do nothing, with no message, no dialog and no change.
    jxccnRijigl_w->setMode(QStringLiteral("费用支出"));
    jxccnRijigl_w->find();
    jxccnRijigl_w->DBGrid1->setCurrentRow(0);
    fx.messages.clear();
    fx.modal.shown.clear();
    jxccnRijigl_w->Button3Click();
    jxccnRijigl_w->Button2Click();
    QCOMPARE(fx.messages.texts(), QStringList{});
    QVERIFY(fx.modal.shown.isEmpty());
    QCOMPARE(rows().size(), 2);
    jxccnRijigl_w->setMode(QStringLiteral("银行存取款"));
    // Back in 银行存取款 mode, the confirmed delete removes both rows of the pair.
    fx.messages.answer(true);
    jxccnRijigl_w->Button3Click();
    QCOMPARE(fx.messages.texts(), (QStringList{"确定要删除这条记录吗？", "记录已删除。"}));
    QCOMPARE(rows(), QStringList{});
}

void TestJournal::listingFilters()
{
    Fixture fx;
    accounts();
    const QString today = QDate::currentDate().toString("yyyy-MM-dd");
    // Three rows dated today: a has jiefang 10, b has daifang 20, and c has zero on both sides.
    // Rows a and b share the number 6222 but differ in code.
    db::exec("insert into jxcchunaliushuizhangku(fsdate,zhaiyao,kemudm,zhanghao,jiefang,daifang,state) values"
             "(?,'a','1002001','6222',10,0,'收款'),(?,'b','1002002','6222',0,20,'付款'),(?,'c','1002001','6222',0,0,'收款')",
             {today, today, today});
    auto* j = jxccnRijigl_w;
    j->setMode(QStringLiteral("其它收入"));
    j->FormShow();
    QCOMPARE(j->DBGrid1->rowCount(), 2);  // a row without an amount is not listed
    // The total after 合计: is empty in this footer.
    QCOMPARE(j->DBGrid1->footerText("zhaiyao"), QStringLiteral("记录数:2  合计:"));
    // A zero in daifang shows as an empty cell.
    QCOMPARE(j->DBGrid1->cellText(0, j->DBGrid1->fieldIndex("daifang")), QString());
    // Listing changes nothing stored.
    QCOMPARE(db::scalar("select count(*) from jxcchunaliushuizhangku where jiefang=0 or daifang=0").toInt(), 3);
    // Accounts filter by code, not by the number two accounts share.
    j->filter->ComboBox_zh->setEditText(QStringLiteral("建行"));
    j->find();
    // 建行 is 1002002, so only b matches, even though its number 6222 is also 工行's number.
    QCOMPARE(j->DBGrid1->rowCount(), 1);
    QCOMPARE(j->DBGrid1->value(0, "zhaiyao").toString(), QStringLiteral("b"));
    j->filter->ComboBox_zh->setEditText(QStringLiteral("农行"));
    j->find();
    // 农行 matches no account, so nothing is listed.
    QCOMPARE(j->DBGrid1->rowCount(), 0);
    j->filter->ComboBox_zh->setEditText(QString());
    // Amount bounds: both numbers; one of them not a number counts as none.
    j->filter->Edit_je1->setText(QStringLiteral("15"));
    j->filter->Edit_je2->setText(QStringLiteral("25"));
    j->find();
    // Only b's 20 falls between 15 and 25; a's 10 is below the range.
    QCOMPARE(j->DBGrid1->rowCount(), 1);
    j->filter->Edit_je2->setText(QStringLiteral("x"));
    j->find();
    // With 25 replaced by "x", the filter applies no amount bounds at all, and both rows return.
    QCOMPARE(j->DBGrid1->rowCount(), 2);
    j->filter->ComboBox_sort->setEditText(QStringLiteral("贷方金额"));
    j->find();
    QCOMPARE(j->journal_sort_field, QStringLiteral("daifang"));
    j->filter->Edit_je1->clear();
    // Parties by code: a whole name typed chooses every party bearing it, a pick its own code.
    db::exec("insert into kehuku(kh_bianma,kh_name) values(1010001,'甲方')");
    db::exec("insert into gongyingshangku(gys_bianma,gys_name) values(2010001,'甲方'),(2010002,'甲方新')");
    // a goes to customer 1010001, b to supplier 2010001, and c to supplier 2010002, whose card
    // reads 甲方新. All three rows store the name 甲方. Row c has no amount and is never listed.
    db::exec("update jxcchunaliushuizhangku set dw_bianma=case zhaiyao when 'a' then 1010001 when 'b' then 2010001 else 2010002 end, "
             "dw_name='甲方'");
    j->FormShow();
    j->filter->ComboBox_dwmc->lineEdit()->selectAll();
    typeKeys(j->filter->ComboBox_dwmc->lineEdit(), QStringLiteral("甲方"));
    j->find();
    // The whole name 甲方 selects both cards that bear it, 1010001 and 2010001, giving rows a and b.
    // 甲方新 does not match, because the name is not taken as a prefix.
    QCOMPARE(j->DBGrid1->rowCount(), 2);
    QVERIFY(j->filter->party->pick(QStringLiteral("2010001")));
    j->find();
    QCOMPARE(j->DBGrid1->rowCount(), 1);
    QCOMPARE(j->DBGrid1->value(0, "zhaiyao").toString(), QStringLiteral("b"));
    // A party whose card is gone is found by the name its rows stored.
    db::exec("delete from gongyingshangku where gys_bianma=2010001");
    j->filter->ComboBox_dwmc->lineEdit()->selectAll();
    typeKeys(j->filter->ComboBox_dwmc->lineEdit(), QStringLiteral("甲方"));
    j->find();
    // With card 2010001 deleted, b is still found through its stored dw_name 甲方, beside a through
    // card 1010001.
    QCOMPARE(j->DBGrid1->rowCount(), 2);
}

// A party and an account renamed after their rows and their old names given to others: the
// list and its print name each row's party and account as their cards name them now; a code no
// card holds keeps the name stored.
void TestJournal::listAndPrintNameThePartyOfNow()
{
    Fixture fx;
    accounts();
    const QString today = QDate::currentDate().toString("yyyy-MM-dd");
    db::exec("insert into gongyingshangku(gys_bianma,gys_name) values(2010001,'甲方')");
    // Row b uses account 1002009 and party 2010007, which no card holds, so its stored names must
    // show.
    db::exec("insert into jxcchunaliushuizhangku(fsdate,zhaiyao,kemudm,name,zhanghao,jiefang,daifang,state,dw_bianma,dw_name) values"
             "(?,'a','1002001','工行','6222',0,10,'付款',2010001,'甲方'),(?,'b','1002009','农行','6228',0,20,'付款',2010007,'旧方')",
             {today, today});
    // Both the party and the account are renamed, and each old name is given to another card. A
    // lookup by name would therefore find the wrong card; only a lookup by code shows the right
    // one.
    db::exec("update gongyingshangku set gys_name='甲方新' where gys_bianma=2010001");
    db::exec("insert into kehuku(kh_bianma,kh_name) values(1010009,'甲方')");
    db::exec("update jxczhanghuku set kaihuhang='工商银行' where bianma=1002001");
    db::exec("update jxczhanghuku set kaihuhang='工行' where bianma=1002002");
    auto* j = listedWhole();
    QStringList shown;
    for (int r = 0; r < j->DBGrid1->rowCount(); ++r)
        shown << QStringList{j->DBGrid1->value(r, "zhaiyao").toString(), j->DBGrid1->value(r, "name").toString(),
                             j->DBGrid1->value(r, "dw_name").toString()}
                     .join(' ');
    QCOMPARE(shown, (QStringList{"a 工商银行 甲方新", "b 农行 旧方"}));
    const QStringList printed = dailyReportTexts();
    // 工行 stays absent from the print, so row a's stored account name is not printed.
    QVERIFY2(printed.contains("工商银行") && printed.contains("农行") && !printed.contains("工行"), qPrintable(printed.join(", ")));
}

// The list and 资金日报表 show each row's account number as the account's card holds it now: the
// stored number only where no card holds the code; the cash side of a deposit keeps "现金".
void TestJournal::listAndPrintShowTheAccountsNumberOfNow()
{
    Fixture fx;
    accounts();
    db::exec("insert into jxczhanghuku(bianma,kaihuhang,zhanghao,fangxiang,jine,jiefang,daifang) values"
             "(1001002,'备用金','BY-1','借',0,0,0)");
    const QString today = QDate::currentDate().toString("yyyy-MM-dd");
    // Rows c and d share code 1001002. Row c stores the number 现金, as a deposit's cash side does;
    // row d stores BY-1.
    db::exec("insert into jxcchunaliushuizhangku(fsdate,zhaiyao,kemudm,name,zhanghao,jiefang,daifang,state) values"
             "(?,'a','1002001','工行','6222',0,10,'付款'),(?,'b','1002009','农行','6228',0,20,'付款'),"
             "(?,'c','1001002','备用金','现金',30,0,'存款'),(?,'d','1001002','备用金','BY-1',40,0,'收款')",
             {today, today, today, today});
    // 工行's number changes, and its old number goes to 建行.
    db::exec("update jxczhanghuku set zhanghao='6222-01' where bianma=1002001");
    db::exec("update jxczhanghuku set zhanghao='6222' where bianma=1002002");
    db::exec("update jxczhanghuku set zhanghao='BY-2' where bianma=1001002");
    auto* j = listedWhole();
    QStringList shown;
    for (int r = 0; r < j->DBGrid1->rowCount(); ++r)
        shown << j->DBGrid1->value(r, "zhaiyao").toString() + ' ' + j->DBGrid1->value(r, "zhanghao").toString();
    // The grid order is not what this test checks, so the list is sorted before comparing.
    shown.sort();
    // d shows the card's number of now, BY-2, while c keeps 现金 even though its code's card has
    // changed.
    QCOMPARE(shown, (QStringList{"a 6222-01", "b 6228", "c 现金", "d BY-2"}));
    const QStringList printed = dailyReportTexts();
    for (const QString& number : {"6222-01", "6228", "现金", "BY-2"})
        QVERIFY2(printed.contains(number), qPrintable(number + ": " + printed.join(", ")));
    QVERIFY2(!printed.contains("6222") && !printed.contains("BY-1"), qPrintable(printed.join(", ")));
}

void TestJournal::runningBalanceNeedsAnAccount()
{
    Fixture fx;
    accounts();
    auto* j = jxccnRijigl_w;
    j->FormShow();
    // 农行 has no card, so the running balance is refused and ComboBox1 is switched to 帐户.
    j->filter->ComboBox_zh->setEditText(QStringLiteral("农行"));
    j->Button8Click();
    QCOMPARE(fx.messages.texts(), QStringList{"帐户名称不能为空值。"});
    QCOMPARE(j->filter->ComboBox1->currentText(), QStringLiteral("帐户"));
    fx.messages.clear();
    j->filter->ComboBox_zh->setEditText(QStringLiteral("工行"));
    j->Button8Click();
    QCOMPARE(fx.messages.texts(), QStringList{});
    QVERIFY(fx.modal.shown.contains(QStringLiteral("jxcyhckliushuizhang_w")));
    // The running balance table name is "yhckliushuizhangku_" followed by current_gonghao.
    QCOMPARE(running_balance_table, QStringLiteral("yhckliushuizhangku_") + current_gonghao);
}

// A summary is stored whole or refused: one holding a NUL would be read back cut short there.
void TestJournal::summaryWithNulRefused()
{
    Fixture fx;
    accounts();
    journal::Row r;
    r.fsdate = QDate(2026, 3, 5);
    r.zhaiyao = QStringLiteral("利息");
    r.name = QStringLiteral("工行");
    r.kemudm = QStringLiteral("1002001");
    r.amount = 12;
    r.state = journal::kReceipt;
    r.dw_bianma = 0;
    const qint64 id = journal::add(r);
    // Three UTF-16 units: x, a NUL and y.
    const QString withNul = QString::fromUtf16(u"x\0y", 3);
    journal::Row changed = r;
    changed.zhaiyao = withNul;
    // Returns the DbError message, or an empty string when the write succeeds.
    const auto refused = [](const std::function<void()>& write) {
        try {
            write();
        } catch (const db::DbError& e) {
            return e.message();
        }
        return QString();
    };
    // add, update and writePair each refuse the NUL with the same message.
    QCOMPARE(refused([&] { journal::add(changed); }), QStringLiteral("摘要不能包含空字符。"));
    QCOMPARE(refused([&] { journal::update(id, changed); }), QStringLiteral("摘要不能包含空字符。"));
    QCOMPARE(refused([&] { journal::writePair(QStringLiteral("CK1"), {changed, r}); }), QStringLiteral("摘要不能包含空字符。"));
    // Only the first row exists, and it keeps its summary 利息.
    QCOMPARE(db::scalar("select group_concat(zhaiyao) from jxcchunaliushuizhangku").toString(), QStringLiteral("利息"));
}

void TestJournal::aLoadedRowShowsItsAccountsOfNow_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("stored");  // by code, after the unchanged re-save
    QTest::addColumn<bool>("gone");           // the cards deleted rather than changed
    // Each entry reads "code|name|number". A deposit's cash side 1001001 stays 现金|现金 because only
    // 1002001 and 1002002 change; a transfer stores both sides.
    QTest::newRow("receipt") << int(Receipt) << QStringList{"1002001|招行|9999"} << false;
    QTest::newRow("deposit") << int(Deposit) << QStringList{"1001001|现金|现金", "1002001|招行|9999"} << false;
    QTest::newRow("transfer") << int(Transfer) << QStringList{"1002001|招行|9999", "1002002|农行|8888"} << false;
    QTest::newRow("receipt, card gone") << int(Receipt) << QStringList{"1002001|工行|6222"} << true;
    // Once the cards are gone, the names and numbers the rows stored come back unchanged.
    QTest::newRow("transfer, cards gone") << int(Transfer) << QStringList{"1002001|工行|6222", "1002002|建行|6227"} << true;
}

// A row loaded after its accounts' cards changed shows each account's name and number of now
// beside its code, and saved unchanged stores them so; an account whose card is gone keeps the
// name and number the row stored.
void TestJournal::aLoadedRowShowsItsPartyOfNow_data()
{
    QTest::addColumn<bool>("gone");
    QTest::newRow("renamed, its old name given to another") << false;
    QTest::newRow("its card deleted") << true;
}

// A receipt opened for editing shows its party under the name the party's card bears now, and an
// unchanged save stores that name with the code; a code no card holds keeps the name stored.
void TestJournal::aLoadedRowShowsItsPartyOfNow()
{
    // When gone is false, the party's old name 甲供 moves to 2010009, so a lookup by name would
    // switch the party to the wrong code.
    QFETCH(bool, gone);
    Fixture fx;
    accounts();
    db::exec("insert into gongyingshangku(gys_bianma,gys_name) values(2010001,'甲供')");
    db::exec("insert into jxcchunaliushuizhangku(fsdate,zhaiyao,kemudm,name,zhanghao,jiefang,daifang,state,dw_bianma,dw_name,"
             "jsfs,srfytype) values(?,'a','1002001','工行','6222',10,0,'收款',2010001,'甲供','电汇','利息')",
             {QDate::currentDate().toString("yyyy-MM-dd")});
    if (gone) {
        db::exec("delete from gongyingshangku where gys_bianma=2010001");
    } else {
        db::exec("update gongyingshangku set gys_name='甲供新' where gys_bianma=2010001");
        db::exec("insert into gongyingshangku(gys_bianma,gys_name) values(2010009,'甲供')");
    }
    auto* j = listedWhole();
    QVERIFY(j->DBGrid1->locate(QStringLiteral("kemudm"), QStringLiteral("1002001")));
    j->Button2Click();
    auto* d = jxccnRijigl_lr_w;
    auto& t = d->tab(Receipt);
    const QString shown = gone ? QStringLiteral("甲供") : QStringLiteral("甲供新");
    // The code stays 2010001 in both cases; only the name shown follows the card, or falls back to
    // the stored name when the card is gone.
    QCOMPARE(t.dwmc->text() + ' ' + t.dwbm->text(), shown + QStringLiteral(" 2010001"));
    fx.messages.clear();
    d->Button1Click();
    QCOMPARE(fx.messages.texts(), QStringList{"记录已修改。"});
    QCOMPARE(statementRows("select dw_bianma, dw_name from jxcchunaliushuizhangku"), QStringList{"2010001|" + shown});
}

void TestJournal::aLoadedRowShowsItsAccountsOfNow()
{
    QFETCH(int, index);
    QFETCH(QStringList, stored);
    QFETCH(bool, gone);
    Fixture fx;
    accounts();
    // Receipt runs in 其它收入; deposit and transfer run in 银行存取款.
    const QString mode = index == Receipt ? QStringLiteral("其它收入") : QStringLiteral("银行存取款");
    auto* d = adding(mode);
    d->PageControl1->setCurrentIndex(index);
    auto& t = d->tab(index);
    t.zy->setText(QStringLiteral("存取"));
    t.zh->setEditText(QStringLiteral("工行"));
    // zhIn is null except on tabs with a receiving account, which here is Transfer.
    if (t.zhIn)
        t.zhIn->setEditText(QStringLiteral("建行"));
    // type is null except on the receipt tab, which also needs jsfs filled before it will save.
    if (t.type) {
        t.jsfs->setEditText(QStringLiteral("电汇"));
        t.type->setEditText(QStringLiteral("利息"));
    }
    t.jsje->setText(QStringLiteral("12"));
    fx.messages.answer(false);
    d->Button1Click();
    // A receipt stores one row, while a deposit or transfer stores a pair.
    QCOMPARE(db::scalar("select count(*) from jxcchunaliushuizhangku").toInt(), stored.size());
    if (gone) {
        db::exec("delete from jxczhanghuku where bianma in (1002001,1002002)");
    } else {
        db::exec("update jxczhanghuku set kaihuhang='招行', zhanghao='9999' where bianma=1002001");
        db::exec("update jxczhanghuku set kaihuhang='农行', zhanghao='8888' where bianma=1002002");
    }
    // The party filter is cleared because it persists on the shared journal window from earlier
    // tests.
    jxccnRijigl_w->filter->party->clear();
    jxccnRijigl_w->setMode(mode);
    jxccnRijigl_w->FormShow();
    QVERIFY(jxccnRijigl_w->DBGrid1->locate(QStringLiteral("kemudm"), QStringLiteral("1002001")));
    jxccnRijigl_w->Button2Click();
    // Opening the saved row for editing returns the dialog to the tab the row was saved from.
    QCOMPARE(d->PageControl1->currentIndex(), index);
    QCOMPARE(t.zh->currentText() + ' ' + t.zhbm->text() + ' ' + t.zhanghao->text(),
             gone ? QStringLiteral("工行 1002001 6222") : QStringLiteral("招行 1002001 9999"));
    if (t.zhIn)
        QCOMPARE(t.zhIn->currentText() + ' ' + t.zhbmIn->text() + ' ' + t.zhanghaoIn->text(),
                 gone ? QStringLiteral("建行 1002002 6227") : QStringLiteral("农行 1002002 8888"));
    fx.messages.clear();
    d->Button1Click();
    QCOMPARE(fx.messages.texts(), QStringList{"记录已修改。"});
    QCOMPARE(statementRows("select kemudm, name, zhanghao from jxcchunaliushuizhangku order by kemudm"), stored);
}

void TestJournal::anAccountNameOfTwoIsRefused_data()
{
    QTest::addColumn<bool>("runningBalance");  // 查询 or the running balance
    QTest::newRow("search") << false;
    QTest::newRow("running balance") << true;
}

// Two accounts named 工行: the name typed in the journal's account filter is refused as the
// name of several, the list left as it was and the text as typed; the one picked from the list
// selects its own rows.
void TestJournal::anAccountNameOfTwoIsRefused()
{
    QFETCH(bool, runningBalance);
    Fixture fx;
    accounts();
    // A second account named 工行, 1002003 with number 6228, makes the typed name ambiguous.
    db::exec("insert into jxczhanghuku(bianma,kaihuhang,zhanghao,fangxiang,jine,jiefang,daifang) values(1002003,'工行','6228','借',0,0,0)");
    const QString today = QDate::currentDate().toString("yyyy-MM-dd");
    db::exec("insert into jxcchunaliushuizhangku(fsdate,zhaiyao,kemudm,zhanghao,jiefang,daifang,state) values"
             "(?,'a','1002001','6222',10,0,'收款'),(?,'b','1002003','6228',20,0,'收款')",
             {today, today});
    auto* j = jxccnRijigl_w;
    j->filter->party->clear();  // the party filter stays as the last test left it
    j->setMode(QStringLiteral("其它收入"));
    j->FormShow();
    QCOMPARE(j->DBGrid1->rowCount(), 2);
    j->filter->ComboBox_zh->setEditText(QStringLiteral("工行"));
    // ComboBox1 is set to 日期 first, so the check below can show that the refusal switched it to
    // 帐户.
    j->filter->ComboBox1->setEditText(QStringLiteral("日期"));
    j->filter->ComboBox1Click();
    fx.messages.clear();
    fx.modal.shown.clear();
    if (runningBalance)
        j->Button8Click();
    else
        j->find();
    QCOMPARE(fx.messages.texts(), QStringList{"该名称对应多个条目,请从列表中选择。"});
    QVERIFY(fx.modal.shown.isEmpty());
    QCOMPARE(j->filter->ComboBox1->currentText(), QStringLiteral("帐户"));
    QCOMPARE(j->filter->ComboBox_zh->currentText(), QStringLiteral("工行"));
    // The list keeps its two rows, and no running balance dialog opens.
    QCOMPARE(j->DBGrid1->rowCount(), 2);
    // Picking by code 1002003 selects that account alone, so only row b is listed.
    pickFromList(j->filter->ComboBox_zh, QStringLiteral("1002003"));
    fx.messages.clear();
    if (runningBalance)
        j->Button8Click();
    else
        j->find();
    QCOMPARE(fx.messages.texts(), QStringList{});
    QCOMPARE(j->DBGrid1->rowCount(), 1);
    QCOMPARE(j->DBGrid1->value(0, "zhaiyao").toString(), QStringLiteral("b"));
}

JXC_TEST_CLASS(TestJournal)
#include "tst_journal.moc"
