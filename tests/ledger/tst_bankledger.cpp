/*
 * Drives the cash and bank ledger under Qt Test: account codes and the account dialog, the journal
 * of receipts, payments, deposits and transfers, running balances and balance lists, fixed-asset
 * cards, and the menu items that open them. Each test builds a Fixture, which records message
 * boxes and scripts modal dialogs. It then calls makeChosenSet, whose set number becomes the
 * suffix of the table names queried (gdzcku1, zhanghuku7). Rows are seeded through the helpers
 * below or raw SQL. The code is driven through bankledger functions or through the global forms
 * ending in _w by calling their handlers, and results are read back with SQL and the Fixture's
 * records.
 */
#include <QtTest>

#include "support/testmain.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "base/dispatch.h"
#include "base/globals.h"
#include "base/picker.h"
#include "base/settings.h"
#include "cashbank/balances.h"
#include "db/database.h"
#include "ledger/bankledger.h"
#include "ledger/bb_chunazhanghuyuebiao.h"
#include "ledger/gdzcgl.h"
#include "ledger/gdzcgl_lr.h"
#include "ledger/kemufind1.h"
#include "ledger/openings.h"
#include "ledger/yhckliushuizhang.h"
#include "ledger/yhcqkgl.h"
#include "ledger/yhcqkgl_lr.h"
#include "ledger/yhzhyueshow.h"
#include "ledger/zhanghugl.h"
#include "ledger/zhanghugl_lr.h"
#include "ledgerdata.h"
#include "support/choosing.h"
#include "support/fixture.h"
#include "ui/datagrid.h"

using namespace testing;
namespace bl = bankledger;

namespace {

// Parses only yyyy-MM-dd; any other text yields an invalid QDate.
QDate day(const char* text) { return QDate::fromString(QString::fromLatin1(text), "yyyy-MM-dd"); }

// Inserts one account card straight into the set's account table, bypassing the dialog's checks.
// The opening goes to jiefang when side is 借 and to daifang otherwise, with 0 on the other side:
// side 贷 with 500 stores jiefang 0 and daifang 500, as the dialog itself stores a credit opening
// (see dialogAddsAndContinues).
void account(qint64 code, const QString& bank, const QString& number, const QString& side, double amount,
             const char* opened = "2005-01-01")
{
    const bool debit = side == QStringLiteral("借");
    db::exec(QStringLiteral("insert into %1(bianma,kaihuhang,zhanghao,fangxiang,jine,jiefang,daifang,jzdate) values(?,?,?,?,?,?,?,?)")
                 .arg(tab_zhanghuku),
             {code, bank, number, side, amount, debit ? amount : 0.0, debit ? 0.0 : amount, QString::fromLatin1(opened)});
}

// The cash account 1001 and the bank account 工行 1002001, both opened empty.
void cashAndBank()
{
    // The cash card carries 现金 as both bank and number, the texts the account dialog fixes for the
    // cash kind.
    account(1001, QStringLiteral("现金"), QStringLiteral("现金"), QStringLiteral("借"), 0);
    account(1002001, QStringLiteral("工行"), QStringLiteral("6222"), QStringLiteral("借"), 0);
}

// A journal row written as it stands: money in when in > 0, out when out > 0, the other side NULL
// unless zero is asked for with a negative value.
void move(const char* date, const QString& code, double in, double out, const char* state = "sk", const QString& number = QString())
{
    // Maps an amount to a column value: 10 stays 10, a negative value becomes a stored 0, and 0
    // becomes NULL. So move(d, c, -1, 50) writes jiefang 0 and daifang 50, while move(d, c, 10, 0)
    // leaves daifang NULL.
    auto side = [](double v) { return v > 0 ? QVariant(v) : v < 0 ? QVariant(0.0) : QVariant(); };
    // The row's name is 工行 whatever the code, the summary is empty, and the number falls back to
    // the code itself unless one is given; tests that match on the number pass it explicitly.
    db::exec(QStringLiteral("insert into %1(fsdate,zhaiyao,kemudm,name,zhanghao,jiefang,daifang,state) values(?,?,?,?,?,?,?,?)")
                 .arg(tab_chunaliushuizhangku),
             {QString::fromLatin1(date), QString(), code, QStringLiteral("工行"), number.isEmpty() ? code : number, side(in), side(out),
              QString::fromLatin1(state)});
}

// The rows of the operator's running-balance table as "date|summary|debit|credit|side|balance".
QStringList runningRows()
{
    QStringList out;
    // Reads whichever table running_balance_table names at the time of the call, so a test
    // building the table by hand must set that global first (runningBalance does). NULL cells
    // print as empty: an opening row without a date reads |期初|||借|700.
    const db::ResultSet r =
        db::select(QStringLiteral("select fsdate, zhaiyao, jiefang, daifang, fangxiang, yue from %1 order by ID").arg(running_balance_table));
    for (const auto& row : r.rows()) {
        QStringList cells;
        for (int i = 0; i < 6; ++i)
            cells << (row.value(i).isNull() ? QString() : row.value(i).toString());
        out << cells.join('|');
    }
    return out;
}

// order is spliced into the SQL as given and must name journal columns. Cells are code, name,
// number, debit, credit, state and person, with NULLs empty: a bank debit of 100 reads
// 1002001|工行|6222|100||ck|张三.
QStringList journalRows(const QString& order = QStringLiteral("ID"))
{
    QStringList out;
    const db::ResultSet r = db::select(
        QStringLiteral("select kemudm, name, zhanghao, jiefang, daifang, state, jbren from %1 order by %2").arg(tab_chunaliushuizhangku, order));
    for (const auto& row : r.rows()) {
        QStringList cells;
        for (int i = 0; i < 7; ++i)
            cells << (row.value(i).isNull() ? QString() : row.value(i).toString());
        out << cells.join('|');
    }
    return out;
}

// A deposit of amount from cash into account 1002001 (工行 6222) on 2005-03-02 by 张三; tests change
// the kind and the transfer or receipt fields on the copy they get back. The summary is read as
// UTF-8 so Chinese literals pass through.
bl::Entry deposit(double amount, const char* summary = "存入")
{
    bl::Entry e;
    e.kind = bl::kDeposit;
    e.date = day("2005-03-02");
    e.zhaiyao = QString::fromUtf8(summary);
    e.account = QStringLiteral("工行");
    e.number = QStringLiteral("6222");
    e.code = QStringLiteral("1002001");
    e.jbren = QStringLiteral("张三");
    e.amount = amount;
    return e;
}

// The journal screen shown (its show handler run) on a period.
void showJournal(const char* from, const char* to)
{
    yhcqkgl_lr_w->setCashMode(false);  // as a new run finds the dialog
    // The period is set after FormShow, so the query runs on the given dates whatever the pickers
    // held once shown; find() runs it at once.
    yhcqkgl_w->FormShow();
    yhcqkgl_w->DateTimePicker1->setDate(day(from));
    yhcqkgl_w->DateTimePicker2->setDate(day(to));
    yhcqkgl_w->find();
}

// Sets the text as if typed, not picked from the list. The screen resolves the name on its own,
// which changes its caption and the code in Edit5 (see tabsByMode and
// typedNameKeepsNoEarlierCode).
void chooseAccount(const QString& name) { yhcqkgl_w->ComboBox4->setEditText(name); }

}  // namespace

// ---- Accounts ---------------------------------------------------------------------------------

class TestBankAccounts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each *_data slot declares columns and rows; Qt Test runs the slot of the same name once per
    // row, which reads the row with QFETCH.
    void codeRule_data();
    void codeRule();
    void refusals_data();
    void refusals();
    void dialogAddsAndContinues();
    void deletedCodeInTheJournalNeverReturns();
    void accountNamedOrHoldingMoneyStays_data();
    void accountNamedOrHoldingMoneyStays();
    void accountInTheJournalKeepsItsRows();
    void printAndHandOver();
};

// Columns: the kind asked for, the codes of the existing cards, the highest code the journal uses,
// and the code expected, empty when none can be given. A bank code is one above the highest of the
// cards and the journal. Cards 1001, 1002001 and 1002003 give 1002004, and the gap 1002002 stays
// unused. A journal top of 1002007 over a card 1002001 gives 1002008. 1002999 in either place ends
// the range. The cash kind has the single code 1001.
void TestBankAccounts::codeRule_data()
{
    QTest::addColumn<bool>("cash");
    QTest::addColumn<QList<qint64>>("accounts");
    QTest::addColumn<qint64>("journalTop");
    QTest::addColumn<QString>("code");
    QTest::newRow("first bank") << false << QList<qint64>{} << qint64(0) << "1002001";
    QTest::newRow("gap is not reused") << false << QList<qint64>{1001, 1002001, 1002003} << qint64(0) << "1002004";
    QTest::newRow("above the journal") << false << QList<qint64>{1002001} << qint64(1002007) << "1002008";
    QTest::newRow("range used up") << false << QList<qint64>{1002999} << qint64(0) << "";
    QTest::newRow("journal at the end") << false << QList<qint64>{} << qint64(1002999) << "";
    QTest::newRow("first cash") << true << QList<qint64>{1002001} << qint64(0) << "1001";
    QTest::newRow("one cash only") << true << QList<qint64>{1001} << qint64(0) << "";
}

void TestBankAccounts::codeRule()
{
    QFETCH(bool, cash);
    QFETCH(QList<qint64>, accounts);
    QFETCH(qint64, journalTop);
    QFETCH(QString, code);
    // getnewhao takes its inputs as values, so the rule is checked without a database.
    QCOMPARE(bl::getnewhao(cash, accounts, journalTop), code);
}

// An empty message means the input passes. The name 现金 goes with 1001 only, and other names with
// bank codes. 现金银行 on 1002005 passes, so the test is on the whole name, not its prefix. A bank of
// one space counts as empty. A missing number is refused when debit is false and passes when it is
// true.
void TestBankAccounts::refusals_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("bank");
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("debit");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("message");
    QTest::newRow("cash name, bank code") << "1002005" << "现金" << "1" << true << "1" << "帐户名称与帐户编码违反统一性原则。";
    QTest::newRow("bank name, cash code") << "1001" << "工行" << "1" << true << "1" << "帐户名称与帐户编码违反统一性原则。";
    QTest::newRow("only begins with cash") << "1002005" << "现金银行" << "1" << true << "1" << "";
    QTest::newRow("no code (cash present)") << "" << "" << "" << true << "1" << "帐户编码不能为空。";
    QTest::newRow("no bank") << "1002001" << " " << "1" << true << "1" << "开户行不能为空。";
    QTest::newRow("credit without number") << "1002001" << "工行" << "" << false << "1" << "帐号不能为空。";
    QTest::newRow("debit without number") << "1002001" << "工行" << "" << true << "1" << "";
    QTest::newRow("no amount") << "1002001" << "工行" << "1" << true << "" << "期初余额不能为空。";
    // An amount typed is read as every number box reads it.
    QTest::newRow("lone point") << "1002001" << "工行" << "1" << true << "." << "'.'不是有效的浮点数值。";
    QTest::newRow("two points") << "1002001" << "工行" << "1" << true << "1.2.3" << "'1.2.3'不是有效的浮点数值。";
    QTest::newRow("negative") << "1002001" << "工行" << "1" << true << "-5" << "期初余额不能为负数。";
}

void TestBankAccounts::refusals()
{
    QFETCH(QString, code);
    QFETCH(QString, bank);
    QFETCH(QString, number);
    QFETCH(bool, debit);
    QFETCH(QString, amount);
    QFETCH(QString, message);
    // The braces build the form's fields in order: code, bank, number, debit, amount text and
    // opening date. Only the refusal's message is compared.
    QCOMPARE(bl::accountRefusal({code, bank, number, debit, amount, QDate(2005, 1, 1)}).message, message);
}

// Walks the add path of the account dialog, opened from the list in bank kind (RadioButton4 on the
// list) and then in cash kind (RadioButton5). In the dialog, RadioButton4 selects a credit
// opening: 100 is stored as jine 100, jiefang 0, daifang 100, 贷.
void TestBankAccounts::dialogAddsAndContinues()
{
    Fixture fx;
    makeChosenSet(1);
    zhanghugl_w->FormShow();
    zhanghugl_w->RadioButton4->setChecked(true);
    Tzhanghugl_lr_w* d = zhanghugl_lr_w;
    // prepareAdd fills the next free code and today's date before anything is typed.
    d->prepareAdd();
    QCOMPARE(d->Edit4->text(), QStringLiteral("1002001"));
    QCOMPARE(d->DateTimePicker1->date(), QDate::currentDate());
    d->ComboBox1->setEditText(QStringLiteral("工行"));
    d->Edit1->setText(QStringLiteral("6222"));
    d->RadioButton4->setChecked(true);
    d->Edit2->setText(QStringLiteral("100"));
    d->DateTimePicker1->setDate(day("2005-01-01"));
    // Answering yes to the continue question keeps the dialog adding, which is what refills the
    // code and date checked below.
    fx.messages.answer(true);  // 还要继续新增记录吗？
    d->Button1Click();
    QVERIFY(fx.messages.contains(QStringLiteral("记录已新增。")));
    QCOMPARE(db::select(QStringLiteral("select jine, jiefang, daifang, fangxiang from %1").arg(tab_zhanghuku)).rows().first(),
             (QVector<QVariant>{100.0, 0.0, 100.0, QStringLiteral("贷")}));
    // Continued adding: the next code and the earliest opening date.
    QCOMPARE(d->Edit4->text(), QStringLiteral("1002002"));
    QCOMPARE(d->DateTimePicker1->date(), day("2005-01-01"));
    // The list's footer shows its label in column 1 and the sum of the openings in column 4, to
    // two decimals.
    QCOMPARE(zhanghugl_w->DBGrid1->footerText(1), QStringLiteral("余额合计:"));
    QCOMPARE(zhanghugl_w->DBGrid1->footerText(4), QStringLiteral("100.00"));
    // A code that is already there is refused whatever how many have it.
    d->Edit4->setText(QStringLiteral("1002001"));
    // The second save keeps 1002001 typed back over the suggested code, with another bank and a
    // debit opening. Only the duplicate code is refused, and as a warning rather than an error.
    d->ComboBox1->setEditText(QStringLiteral("建行"));
    d->RadioButton3->setChecked(true);
    d->Edit2->setText(QStringLiteral("5"));
    d->Button1Click();
    QCOMPARE(fx.messages.messages.last().icon, ui::Icon::Warning);
    QCOMPARE(fx.messages.lastText(), QStringLiteral("有重复的帐户编码,请核实。"));
    // The cash kind: 1001 with its fixed texts, then no code while it exists.
    zhanghugl_w->RadioButton5->setChecked(true);
    d->prepareAdd();
    QCOMPARE(d->Edit4->text(), QStringLiteral("1001"));
    QCOMPARE(d->ComboBox1->currentText(), QStringLiteral("现金"));
    QVERIFY(!d->Edit1->isEnabled());
    d->Edit2->setText(QStringLiteral("50"));
    // No to the continue question ends the add. The cash card 1001 now exists, so the next
    // prepareAdd finds no cash code, and a save without one is refused as an empty code.
    fx.messages.answer(false);
    d->Button1Click();
    d->prepareAdd();
    QCOMPARE(d->Edit4->text(), QString());
    d->Button1Click();
    QCOMPARE(fx.messages.lastText(), QStringLiteral("帐户编码不能为空。"));
    // zhanghugl_w is a global form reused by later tests, so its kind is set back to bank.
    zhanghugl_w->RadioButton4->setChecked(true);
}

// The journal still names 1002002 after its card is gone, and the next bank code is taken above
// it, as the journalTop column of codeRule_data has it.
void TestBankAccounts::deletedCodeInTheJournalNeverReturns()
{
    Fixture fx;
    makeChosenSet(1);
    account(1002001, QStringLiteral("工行"), QStringLiteral("6222"), QStringLiteral("借"), 0);
    account(1002002, QStringLiteral("建行"), QStringLiteral("6227"), QStringLiteral("借"), 0);
    move("2005-03-01", QStringLiteral("1002002"), 10, 0);
    db::exec("delete from zhanghuku1 where bianma=1002002");  // as an earlier build let it go
    QCOMPARE(bl::nextAccountCode(false), QStringLiteral("1002003"));
}

// 建行 (1002002, the highest code) is named by one stored row, live or in a year's archive, or
// holds an opening: its deletion is refused, and once it is gone the next code still skips it.
void TestBankAccounts::accountNamedOrHoldingMoneyStays_data()
{
    QTest::addColumn<QString>("naming");  // an insert naming 1002002, or empty
    QTest::addColumn<double>("opening");
    // The naming SQL writes JOURNAL for the set's journal table and is rewritten before it runs.
    // Each row gives 1002002 one reason to stay: a non-zero opening of either sign, or one row
    // naming its code. That row sits in the journal, payments, receipts, gathered movements or
    // either end of a transfer, live or archived.
    QTest::newRow("opening of a cent") << QString() << 0.01;
    QTest::newRow("credit opening") << QString() << -5.0;
    QTest::newRow("journal") << QStringLiteral("insert into JOURNAL(kemudm) values('1002002')") << 0.0;
    QTest::newRow("journal archive") << QStringLiteral("insert into JOURNAL2004(kemudm) values('1002002')") << 0.0;
    QTest::newRow("other payments") << QStringLiteral("insert into kaizhimingxiku(zh_bianma) values(1002002)") << 0.0;
    QTest::newRow("other payments archive") << QStringLiteral("insert into kaizhimingxiku2004(zh_bianma) values(1002002)") << 0.0;
    QTest::newRow("other receipts") << QStringLiteral("insert into qitashourumingxiku(zh_bianma) values(1002002)") << 0.0;
    QTest::newRow("gathered movements") << QStringLiteral("insert into zhanghufsmingxiku(zh_bianma) values(1002002)") << 0.0;
    QTest::newRow("transfer out") << QStringLiteral("insert into yhcqmxku(fromwhere_bm) values(1002002)") << 0.0;
    QTest::newRow("transfer in") << QStringLiteral("insert into yhcqmxku(gowhere_bm) values(1002002)") << 0.0;
}

void TestBankAccounts::accountNamedOrHoldingMoneyStays()
{
    QFETCH(QString, naming);
    QFETCH(double, opening);
    Fixture fx;
    makeChosenSet(1);
    account(1002001, QStringLiteral("工行"), QStringLiteral("6222"), QStringLiteral("借"), 0);
    // An opening of -5 with side 借 lands in jiefang as -5; only a zero opening leaves the card
    // without money.
    account(1002002, QStringLiteral("建行"), QStringLiteral("6227"), QStringLiteral("借"), opening);
    // The archives of a closed year: copies of their live tables.
    for (const QString& live : {tab_chunaliushuizhangku, QStringLiteral("kaizhimingxiku")})
        db::exec(QStringLiteral("create table %1 as select * from %2 where 0").arg(live + QStringLiteral("2004"), live));
    // Replacing JOURNAL by the journal table's name also turns JOURNAL2004 into the archive
    // created just above.
    if (!naming.isEmpty())
        db::exec(QString(naming).replace(QStringLiteral("JOURNAL"), tab_chunaliushuizhangku));
    QCOMPARE(bl::accountRemovalRefusal(1002002), QStringLiteral("帐户已使用,不能删除。"));
    // removeAccount refuses with db::DbError on its own, so the rule holds below the list's button
    // as well; both cards are still there afterwards.
    QVERIFY_THROWS_EXCEPTION(db::DbError, bl::removeAccount(1002002));
    QCOMPARE(db::scalar(QStringLiteral("select count(*) from %1").arg(tab_zhanghuku)).toInt(), 2);
    QCOMPARE(bl::accountRemovalRefusal(1002001), QString());
    db::exec(QStringLiteral("delete from %1 where bianma=1002002").arg(tab_zhanghuku));  // as an earlier build let it go
    // After the raw delete, the next code skips 1002002 only when a stored row names it. The
    // opening rows leave no such row and give 1002002 again, while an archive or movement row
    // lifts it to 1002003.
    QCOMPARE(bl::nextAccountCode(false), naming.isEmpty() ? QStringLiteral("1002002") : QStringLiteral("1002003"));
}

// 工行 has a receipt of 50 in the journal, 建行 nothing.
void TestBankAccounts::accountInTheJournalKeepsItsRows()
{
    Fixture fx;
    makeChosenSet(1);
    account(1002001, QStringLiteral("工行"), QStringLiteral("6222"), QStringLiteral("借"), 0);
    account(1002002, QStringLiteral("建行"), QStringLiteral("6227"), QStringLiteral("借"), 0);
    move("2005-03-05", QStringLiteral("1002001"), 50, 0, "sk", QStringLiteral("6222"));
    const QString codes = QStringLiteral("select bianma from %1 order by bianma").arg(tab_zhanghuku);
    zhanghugl_w->FormShow();
    // Used: refused before the question; unused: asked and deleted.
    zhanghugl_w->DBGrid1->setCurrentRow(0);
    // Row 0 is 工行, the account with the receipt. Its deletion is refused with an error before any
    // confirmation is asked, so the refusal is the only message.
    zhanghugl_w->Button2Click();
    QCOMPARE(fx.messages.texts(), QStringList{"帐户已使用,不能删除。"});
    QCOMPARE(fx.messages.messages.first().icon, ui::Icon::Error);
    // The function underneath refuses too, not only the list's button.
    QVERIFY_THROWS_EXCEPTION(db::DbError, bl::removeAccount(1002001));
    fx.messages.clear();
    fx.messages.answer(true);
    // Row 1 is 建行, unused: the confirmation is answered yes and the card goes.
    zhanghugl_w->DBGrid1->setCurrentRow(1);
    zhanghugl_w->Button2Click();
    QCOMPARE(fx.messages.texts(), (QStringList{"确定要删除这条记录吗？", "记录已删除。"}));
    QCOMPARE(statementRows(codes), QStringList{"1002001"});
    // A new number through 修改后保存: the account's list still shows its receipt.
    fx.modal.expect(QStringLiteral("zhanghugl_lr_w"), acting([](QDialog&) {
                        // Runs when Button3Click opens the edit dialog modally: the number becomes
                        // 9999 and the save goes through the dialog's own handler.
                        zhanghugl_lr_w->Edit1->setText(QStringLiteral("9999"));
                        zhanghugl_lr_w->Button1Click();
                    }));
    zhanghugl_w->DBGrid1->setCurrentRow(0);
    zhanghugl_w->Button3Click();
    QCOMPARE(db::scalar(QStringLiteral("select zhanghao from %1").arg(tab_zhanghuku)).toString(), QStringLiteral("9999"));
    // The journal screen still finds the receipt stored with number 6222 under the account now
    // numbered 9999, so the number change does not cut the account off its row.
    showJournal("2005-03-01", "2005-03-31");
    chooseAccount(QStringLiteral("工行"));
    yhcqkgl_w->find();
    QCOMPARE(yhcqkgl_w->DBGrid1->rowCount(), 1);
    QCOMPARE(yhcqkgl_w->DBGrid1->value(0, QStringLiteral("jiefang")).toDouble(), 50.0);
}

void TestBankAccounts::printAndHandOver()
{
    Fixture fx;
    makeChosenSet(1);
    account(1002001, QStringLiteral("工行"), QStringLiteral("6222"), QStringLiteral("借"), 10, "2005-02-03");
    account(1002002, QStringLiteral("建行"), QStringLiteral("6227"), QStringLiteral("借"), 20, "2005-01-09");
    zhanghugl_w->FormShow();
    zhanghugl_w->DBGrid1->setCurrentRow(1);
    // Button5Click fills the balance report. Its date label reads 2005-01-09, the 建行 card's
    // opening and the earlier of the two, and its query holds both cards.
    zhanghugl_w->Button5Click();
    QCOMPARE(bb_chunazhanghuyuebiao_w->rq->text, QStringLiteral("日期:2005-01-09"));
    QCOMPARE(bb_chunazhanghuyuebiao_w->ADOQuery1.rows().size(), 2);
    // A double click edits, unless the list was opened as its caller's picker.
    QString handed;
    // picker::add registers for the whole process, so it runs once per process. The callback
    // captures nothing and writes through the static target, which each run points at its own
    // local.
    static bool added = false;
    static QString* target = nullptr;
    target = &handed;
    if (!added)
        added = picker::add("zhanghugl_w", {"test_picker"}, [] { *target = zhanghugl_w->DBGrid1->field(QStringLiteral("zhanghao")).trimmed(); });
    // Naming the caller alone does not make the list a picker: a plain double click still opens
    // the edit dialog, and the callback stays silent.
    caller_form_name = QStringLiteral("test_picker");
    zhanghugl_w->DBGrid1->doubleClick();
    QCOMPARE(fx.modal.shown.last(), QStringLiteral("zhanghugl_lr_w"));
    QVERIFY(handed.isEmpty());
    // pickFor opens the list modally for the caller. This script picks row 1 there, and the double
    // click hands its trimmed number 6227 back through the callback.
    fx.modal.expect(QStringLiteral("zhanghugl_w"), acting([](QDialog&) {
                        zhanghugl_w->DBGrid1->setCurrentRow(1);
                        zhanghugl_w->DBGrid1->doubleClick();
                    }));
    zhanghugl_w->pickFor(QStringLiteral("test_picker"));
    QCOMPARE(handed, QStringLiteral("6227"));
}

// ---- Journal ----------------------------------------------------------------------------------

class TestBankJournal : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void depositPair();
    void pairsOfOneSecondAndTheirDelete();
    void failedPairEditKeepsTheOldPair();
    void deletedEntryNeverWrittenAgain_data();
    void deletedEntryNeverWrittenAgain();
    void amountThatIsNoNumber_data();
    void amountThatIsNoNumber();
    void amountLimitAtTheCentsStored_data();
    void amountLimitAtTheCentsStored();
    void tabsByMode();
    void footerRisesAndZeroRowsStayHidden();
    void typedNameKeepsNoEarlierCode();
    void accountsOfOneBankName();
    void listShowsTheNamesOfNow();
};

// A deposit writes two rows under one onlybs key: the bank account's debit and the cash account's
// credit of the same amount, state ck, with the person on both. The key starts with CK and fits in
// 21 characters.
void TestBankJournal::depositPair()
{
    Fixture fx;
    makeChosenSet(1);
    const QString key = bl::appendPair(deposit(100));
    QVERIFY(key.startsWith(QStringLiteral("CK")));
    QVERIFY(key.size() <= 21);
    QCOMPARE(journalRows(), (QStringList{"1002001|工行|6222|100||ck|张三", "1001|现金|现金||100|ck|张三"}));
    QCOMPARE(db::scalar(QStringLiteral("select count(distinct onlybs) from %1").arg(tab_chunaliushuizhangku)).toInt(), 1);
    // A transfer: out of the first account, into the second, no person.
    bl::Entry t = deposit(30);
    // A transfer moves money between two bank accounts: a credit on the account in e.account and a
    // debit on accountIn, state zz, with no person on either row.
    t.kind = bl::kTransfer;
    t.accountIn = QStringLiteral("建行");
    t.numberIn = QStringLiteral("6227");
    t.codeIn = QStringLiteral("1002002");
    bl::appendPair(t);
    // mid(2) skips the two deposit rows written first.
    QCOMPARE(journalRows().mid(2), (QStringList{"1002001|工行|6222||30|zz|", "1002002|建行|6227|30||zz|"}));
}

void TestBankJournal::pairsOfOneSecondAndTheirDelete()
{
    Fixture fx;
    makeChosenSet(1);
    // Two pairs written back to back still get distinct keys.
    const QString a = bl::appendPair(deposit(1));
    const QString b = bl::appendPair(deposit(2));
    QVERIFY(a != b);
    // Deleting either row of a pair removes both; a receipt only itself.
    const qint64 cashRowOfA = db::scalar(QStringLiteral("select ID from %1 where onlybs=? and kemudm='1001'").arg(tab_chunaliushuizhangku), {a}).toLongLong();
    // Removing only the cash row's ID takes the bank row of the same key with it, while the other
    // pair keeps both its rows.
    bl::removeEntry(cashRowOfA);
    QCOMPARE(db::scalar(QStringLiteral("select count(*) from %1 where onlybs=?").arg(tab_chunaliushuizhangku), {a}).toInt(), 0);
    QCOMPARE(db::scalar(QStringLiteral("select count(*) from %1 where onlybs=?").arg(tab_chunaliushuizhangku), {b}).toInt(), 2);
}

void TestBankJournal::failedPairEditKeepsTheOldPair()
{
    Fixture fx;
    makeChosenSet(1);
    const QString key = bl::appendPair(deposit(100));
    // A temporary trigger aborts any insert whose summary is boom, so replacePair fails while
    // writing the new pair.
    db::exec(QStringLiteral("create temp trigger refuse before insert on %1 when new.zhaiyao='boom' begin select raise(abort,'boom'); end")
                 .arg(tab_chunaliushuizhangku));
    QVERIFY_THROWS_EXCEPTION(db::DbError, bl::replacePair(key, deposit(70, "boom")));
    // The old pair is intact after the failed replacement, so the removal of the old rows does not
    // survive the failed insert.
    QCOMPARE(journalRows(), (QStringList{"1002001|工行|6222|100||ck|张三", "1001|现金|现金||100|ck|张三"}));
    db::exec(QStringLiteral("drop trigger refuse"));
    // With the trigger dropped, the same key takes the new amount 70 on both rows.
    bl::replacePair(key, deposit(70));
    QCOMPARE(db::scalar(QStringLiteral("select count(*) from %1 where onlybs=? and (jiefang=70 or daifang=70)").arg(tab_chunaliushuizhangku), {key}).toInt(), 2);
}

void TestBankJournal::deletedEntryNeverWrittenAgain_data()
{
    QTest::addColumn<bool>("pair");
    QTest::newRow("a deposit (a pair)") << true;
    QTest::newRow("a receipt") << false;
}

// An entry deleted while its dialog is open (another window's list deleted it) is written
// nowhere: neither put back nor counted as changed; the dialog says so and keeps what was typed.
// The journal's writes refuse it too.
void TestBankJournal::deletedEntryNeverWrittenAgain()
{
    QFETCH(bool, pair);
    Fixture fx;
    makeChosenSet(1);
    cashAndBank();
    bl::Entry e = deposit(100);
    if (!pair) {
        e.kind = bl::kReceipt;
        e.jsfs = QStringLiteral("现金");
    }
    // appendPair returns the pair's key and appendSingle the receipt's row ID; each case keeps the
    // one it needs for the direct calls at the end.
    const QString key = pair ? bl::appendPair(e) : QString();
    const qint64 single = pair ? -1 : bl::appendSingle(e);
    // A second deposit that the test must leave untouched; its rows are the tail of others.
    const bl::Entry other = deposit(7, "另一笔");
    bl::appendPair(other);
    const QStringList others = journalRows();
    showJournal("2005-03-01", "2005-03-31");
    // The row summarised 存入 belongs to the entry under test, since the other deposit is summarised
    // 另一笔.
    QVERIFY(yhcqkgl_w->DBGrid1->locate(QStringLiteral("zhaiyao"), QStringLiteral("存入")));
    const qint64 id = yhcqkgl_w->DBGrid1->field(QStringLiteral("ID")).asInteger();
    const int page = pair ? Tyhcqkgl_lr_w::Deposit : Tyhcqkgl_lr_w::Receipt;
    QString typed;
    // Runs while the edit dialog is open. The entry is removed behind it, the summary is changed
    // and the save is pressed. typed keeps the summary only if the dialog is still visible after
    // the refused save, and the script then closes it as rejected.
    fx.modal.expect(QStringLiteral("yhcqkgl_lr_w"), [&](QDialog& d) {
        bl::removeEntry(id);
        yhcqkgl_lr_w->tab(page).zy->setText(QStringLiteral("改过"));
        fx.messages.clear();
        yhcqkgl_lr_w->Button1Click();
        typed = d.isVisible() ? yhcqkgl_lr_w->tab(page).zy->text() : QString();
        return int(QDialog::Rejected);
    });
    yhcqkgl_w->Button3Click();
    // The only message shown is the one saying the record was deleted.
    QCOMPARE(fx.messages.texts(), QStringList{"该记录已被删除。"});
    QCOMPARE(typed, QStringLiteral("改过"));
    QCOMPARE(journalRows().size(), 2);  // the other deposit alone
    // others listed the entry under test first, as two rows for a pair and one for a receipt, so
    // the tail is the other deposit.
    QCOMPARE(journalRows(), others.mid(pair ? 2 : 1));
    // Called directly, replacePair and editSingle report false for the missing entry and write
    // nothing.
    if (pair)
        QVERIFY(!bl::replacePair(key, e));
    else
        QVERIFY(!bl::editSingle(single, e));
    QCOMPARE(journalRows(), others.mid(pair ? 2 : 1));
}

void TestBankJournal::amountThatIsNoNumber_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("lone point") << ".";
    QTest::newRow("two points") << "1.2.3";
}

void TestBankJournal::amountThatIsNoNumber()
{
    QFETCH(QString, typed);
    Fixture fx;
    makeChosenSet(1);
    cashAndBank();
    showJournal("2005-03-01", "2005-03-31");
    chooseAccount(QStringLiteral("现金"));
    yhcqkgl_w->Button4Click();  // cash mode: 收款 付款 存款
    Tyhcqkgl_lr_w* d = yhcqkgl_lr_w;
    d->PageControl1->setCurrentIndex(Tyhcqkgl_lr_w::Deposit);
    d->tab(Tyhcqkgl_lr_w::Deposit).zh->setEditText(QStringLiteral("工行"));
    d->tab(Tyhcqkgl_lr_w::Deposit).jsje->setText(typed);
    // An amount of . or 1.2.3 does not parse and is refused with the empty-amount message; nothing
    // is written.
    d->Button1Click();
    QCOMPARE(fx.messages.lastText(), QStringLiteral("存款金额不能为空。"));
    QVERIFY(journalRows().isEmpty());
    // An edit of a pair with such an amount keeps the old pair.
    bl::appendPair(deposit(100));
    // The list is queried again so the new pair is on row 0, where Button3Click loads it into the
    // dialog for an edit.
    yhcqkgl_w->find();
    yhcqkgl_w->DBGrid1->setCurrentRow(0);
    yhcqkgl_w->Button3Click();
    QCOMPARE(d->Button1->text(), QStringLiteral("修改后保存(&S)"));
    // The stored 100 is shown without decimals.
    QCOMPARE(d->tab(Tyhcqkgl_lr_w::Deposit).jsje->text(), QStringLiteral("100"));
    d->tab(Tyhcqkgl_lr_w::Deposit).jsje->setText(typed);
    d->Button1Click();
    // The edit is refused the same way, and the pair keeps its two rows.
    QCOMPARE(fx.messages.lastText(), QStringLiteral("存款金额不能为空。"));
    QCOMPARE(journalRows().size(), 2);
}

void TestBankJournal::amountLimitAtTheCentsStored_data()
{
    QTest::addColumn<QString>("amountFormat");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");  // the deposit's amount; empty: refused as beyond the limit
    // With no decimals set, 9999999999999.6 is stored as typed, so the limit is not tested on the
    // amount rounded to whole units (10000000000000). 9999999999999.996 rounds at the cent to
    // 10000000000000.00 and is refused under five decimals as under two.
    QTest::newRow("no decimals set, below the limit in cents") << "0" << "9999999999999.6" << "9999999999999.6";
    QTest::newRow("five decimals set, the cent rounds to the limit") << "0.00000" << "9999999999999.996" << "";
    QTest::newRow("two decimals set") << "0.00" << "9999999999999.996" << "";
}

// The ledger's journal, its accounts and openings hold amounts to the cent whatever the amount
// setting says: the limit holds the amount as it rounds to the cent.
void TestBankJournal::amountLimitAtTheCentsStored()
{
    QFETCH(QString, amountFormat);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    Fixture fx;
    // The setting is global. The scope guard puts the old format back when the test returns, also
    // after a failed QCOMPARE.
    Settings& s = settings::mutableCurrent();
    const QString format = s.amountFormat;
    const auto restore = qScopeGuard([&] { s.amountFormat = format; });
    s.amountFormat = amountFormat;
    makeChosenSet(1);
    cashAndBank();
    showJournal("2005-03-01", "2005-03-31");
    chooseAccount(QStringLiteral("现金"));
    yhcqkgl_w->Button4Click();
    Tyhcqkgl_lr_w* d = yhcqkgl_lr_w;
    d->PageControl1->setCurrentIndex(Tyhcqkgl_lr_w::Deposit);
    d->tab(Tyhcqkgl_lr_w::Deposit).zh->setEditText(QStringLiteral("工行"));
    d->tab(Tyhcqkgl_lr_w::Deposit).jsje->setText(typed);
    d->Button1Click();
    // Each row of the pair holds the amount on one side and NULL on the other. coalesce and max
    // pick the amount, and printf renders it to the cent, one line per row.
    const QStringList amounts = statementRows(QStringLiteral("select printf('%.2f', max(jiefang, daifang)) from (select "
                                                             "coalesce(jiefang,0) jiefang, coalesce(daifang,0) daifang from %1)")
                                                  .arg(tab_chunaliushuizhangku));
    // The same text also goes through the account form's opening check and through the openings
    // parser, so all three paths are held to the same limit.
    const QString opening = bl::accountRefusal({QStringLiteral("1002002"), QStringLiteral("建行"), QStringLiteral("6227"), true,
                                                typed, QDate(2005, 1, 1)})
                                .message;
    const ledger::openings::Amount parsed = ledger::openings::parseAmount(typed);
    if (stored.isEmpty()) {
        // On refusal exactly one message is shown, as an error, and the journal stays empty.
        QCOMPARE(fx.messages.messages.size(), 1);
        QCOMPARE(fx.messages.messages[0].icon, ui::Icon::Error);
        QVERIFY(journalRows().isEmpty());
        QCOMPARE(opening, QStringLiteral("金额超出范围。"));
        QCOMPARE(parsed.refusal, QStringLiteral("金额超出范围。"));
    } else {
        QCOMPARE(amounts, QStringList({QString::number(stored.toDouble(), 'f', 2), QString::number(stored.toDouble(), 'f', 2)}));
        QCOMPARE(opening, QString());
        QCOMPARE(parsed.refusal, QString());
    }
}

void TestBankJournal::tabsByMode()
{
    Fixture fx;
    makeChosenSet(1);
    cashAndBank();
    showJournal("2005-03-01", "2005-03-31");
    // Lists the captions of the visible pages among the dialog's five.
    auto offered = [] {
        QStringList tabs;
        for (int i = 0; i < 5; ++i)
            if (yhcqkgl_lr_w->PageControl1->isTabVisible(i))
                tabs << yhcqkgl_lr_w->PageControl1->tabText(i);
        return tabs;
    };
    // With no account chosen the screen is in cash mode, and the dialog offers receipts, payments
    // and deposits.
    yhcqkgl_w->Button4Click();
    QCOMPARE(yhcqkgl_w->windowTitle(), QStringLiteral("出纳日记帐"));
    QCOMPARE(offered(), (QStringList{"收款", "付款", "存款"}));
    // Choosing a bank account switches the caption. The dialog's pages follow at the next
    // Button4Click, which offers withdrawals and transfers instead of deposits.
    chooseAccount(QStringLiteral("工行"));
    QCOMPARE(yhcqkgl_w->windowTitle(), QStringLiteral("银行存款明细帐"));
    yhcqkgl_w->Button4Click();
    QCOMPARE(offered(), (QStringList{"收款", "付款", "取款", "转帐"}));
    chooseAccount(QStringLiteral("现金"));
    QCOMPARE(yhcqkgl_w->windowTitle(), QStringLiteral("现金明细帐"));
    yhcqkgl_w->Button4Click();
    QCOMPARE(offered(), (QStringList{"收款", "付款", "存款"}));
    // Cash mode: a receipt's account and way are "现金" and fixed; the code is the cash account's.
    const Tyhcqkgl_lr_w::Tab& sk = yhcqkgl_lr_w->tab(Tyhcqkgl_lr_w::Receipt);
    QCOMPARE(sk.zh->currentText(), QStringLiteral("现金"));
    QCOMPARE(sk.jsfs->currentText(), QStringLiteral("现金"));
    QCOMPARE(sk.zhbm->text(), QStringLiteral("1001"));
    QVERIFY(!sk.zh->isEnabled());
    // "复位": the caption returns, the dialog keeps its cash mode.
    yhcqkgl_w->N4Click();
    QCOMPARE(yhcqkgl_w->windowTitle(), QStringLiteral("出纳日记帐"));
    QCOMPARE(yhcqkgl_lr_w->windowTitle(), QStringLiteral("现金明细帐"));
}

void TestBankJournal::footerRisesAndZeroRowsStayHidden()
{
    Fixture fx;
    makeChosenSet(1);
    // The seed rows are three receipts of 10 on 03-05, a row zero on both sides on 03-06, and a
    // payment of 50 with a zero debit on 03-07.
    account(1002001, QStringLiteral("工行"), QStringLiteral("6222"), QStringLiteral("借"), 0);
    for (int i = 0; i < 3; ++i)
        move("2005-03-05", QStringLiteral("1002001"), 10, 0);
    move("2005-03-06", QStringLiteral("1002001"), -1, -1);  // 0 on both sides
    move("2005-03-07", QStringLiteral("1002001"), -1, 50);  // 0 on one side
    showJournal("2005-03-01", "2005-03-06");
    ui::DataGrid* grid = yhcqkgl_w->DBGrid1;
    // Up to 03-06 the count is 3, the three receipts: the row zero on both sides is left out.
    QCOMPARE(grid->footerText(1), QStringLiteral("记录数:3  合计:"));
    // The query writes nothing: the zeros stay zeros.
    yhcqkgl_w->DateTimePicker2->setDate(day("2005-03-31"));
    yhcqkgl_w->find();
    // Up to 03-31 there are four rows, the three receipts and the payment; the all-zero row is
    // still hidden.
    QCOMPARE(grid->rowCount(), 4);
    // Both zero rows keep their stored 0, and the grid shows the payment's zero debit as empty.
    QCOMPARE(db::scalar(QStringLiteral("select count(*) from %1 where jiefang=0").arg(tab_chunaliushuizhangku)).toInt(), 2);
    QVERIFY(grid->value(3, QStringLiteral("jiefang")).isNull());
    yhcqkgl_w->DateTimePicker2->setDate(day("2005-03-06"));
    yhcqkgl_w->find();
    // A receipt raises the count to 4, a deposit then to 6 (its two rows), without a new query.
    chooseAccount(QString());
    // With no account chosen, the dialog opens in cash mode, and the receipt is booked to 工行 by
    // typed name.
    yhcqkgl_w->Button4Click();
    Tyhcqkgl_lr_w* d = yhcqkgl_lr_w;
    Tyhcqkgl_lr_w::Tab& sk = d->tab(Tyhcqkgl_lr_w::Receipt);
    d->PageControl1->setCurrentIndex(Tyhcqkgl_lr_w::Receipt);
    sk.zh->setEditText(QStringLiteral("工行"));
    sk.jsfs->setEditText(QStringLiteral("电汇"));
    sk.jsje->setText(QStringLiteral("5"));
    fx.messages.answer(true);
    d->Button1Click();
    // The footer counts the new receipt without another find().
    QCOMPARE(grid->footerText(1), QStringLiteral("记录数:4  合计:"));
    QCOMPARE(sk.zh->currentText(), QString());  // reset for the next entry
    Tyhcqkgl_lr_w::Tab& ck = d->tab(Tyhcqkgl_lr_w::Deposit);
    d->PageControl1->setCurrentIndex(Tyhcqkgl_lr_w::Deposit);
    ck.zh->setEditText(QStringLiteral("工行"));
    ck.jsje->setText(QStringLiteral("8"));
    fx.messages.answer(false);
    d->Button1Click();
    // The deposit adds its two rows to the count, again without a query.
    QCOMPARE(grid->footerText(1), QStringLiteral("记录数:6  合计:"));
    // No party was chosen for the receipt, so its party code is NULL.
    QVERIFY(db::scalar(QStringLiteral("select dw_bianma from %1 where state='sk' and jiefang=5").arg(tab_chunaliushuizhangku)).isNull());
}

// The journal's rows name the account, its number and the party as their cards name them now,
// found by the code the row stored (工行 6222 renamed 工商银行 6222009, 乙客 南方商贸 since); the
// cash side keeps "现金", and a code no card holds shows what the row stored.
void TestBankJournal::listShowsTheNamesOfNow()
{
    Fixture fx;
    makeChosenSet(1);
    cashAndBank();
    // The customer card 1010001 carries the current name 南方商贸.
    db::exec("insert into kehuku(kh_bianma,kh_name) values(1010001,'南方商贸')");
    bl::appendPair(deposit(100));
    move("2005-03-05", QStringLiteral("1002001"), 10, 0, "sk", QStringLiteral("6222"));
    move("2005-03-06", QStringLiteral("1002005"), 20, 0, "sk", QStringLiteral("6228"));
    // The 03-05 receipt stores its party by code 1010001, with an older name.
    db::exec(QStringLiteral("update %1 set dw_bianma=1010001, dw_name='乙客' where fsdate='2005-03-05'").arg(tab_chunaliushuizhangku));
    // The bank card is renamed after the rows were written; the rows still hold 工行 and 6222.
    db::exec(QStringLiteral("update %1 set kaihuhang='工商银行', zhanghao='6222009' where bianma=1002001").arg(tab_zhanghuku));
    showJournal("2005-03-01", "2005-03-31");
    ui::DataGrid* grid = yhcqkgl_w->DBGrid1;
    QStringList shown;
    for (int r = 0; r < grid->rowCount(); ++r)
        shown << QStringList{grid->value(r, "kemudm").toString(), grid->value(r, "name").toString(),
                             grid->value(r, "zhanghao").toString(), grid->value(r, "dw_name").toString()}
                     .join('|');
    // The rows come in journal order. First the deposit's bank and cash rows, then the 03-05
    // receipt with its party named from the card. Last is 1002005, which has no card and shows the
    // stored 工行 and 6228.
    QCOMPARE(shown, (QStringList{"1002001|工商银行|6222009|", "1001|现金|现金|", "1002001|工商银行|6222009|南方商贸",
                                 "1002005|工行|6228|"}));
}

void TestBankJournal::typedNameKeepsNoEarlierCode()
{
    Fixture fx;
    makeChosenSet(1);
    account(1002001, QStringLiteral("工行"), QStringLiteral("6222"), QStringLiteral("借"), 0);
    move("2005-03-05", QStringLiteral("1002001"), 10, 0, "sk", QStringLiteral("6222"));
    showJournal("2005-03-01", "2005-03-31");
    chooseAccount(QStringLiteral("工行"));
    yhcqkgl_w->find();
    QCOMPARE(yhcqkgl_w->DBGrid1->rowCount(), 1);
    chooseAccount(QStringLiteral("工行二"));
    // Typing a name no account has clears the code, so the next find matches nothing rather than
    // the previous account's rows.
    QCOMPARE(yhcqkgl_w->Edit5->text(), QString());
    yhcqkgl_w->find();
    QCOMPARE(yhcqkgl_w->DBGrid1->rowCount(), 0);
    // In the dialog: a name of no account has no code and is refused as an empty account.
    chooseAccount(QString());
    yhcqkgl_w->Button4Click();
    Tyhcqkgl_lr_w::Tab& sk = yhcqkgl_lr_w->tab(Tyhcqkgl_lr_w::Receipt);
    yhcqkgl_lr_w->PageControl1->setCurrentIndex(Tyhcqkgl_lr_w::Receipt);
    sk.zh->setEditText(QStringLiteral("工行"));
    // The dialog's code box follows the typed name: filled for a known account, cleared for an
    // unknown one.
    QCOMPARE(sk.zhbm->text(), QStringLiteral("1002001"));
    sk.zh->setEditText(QStringLiteral("工行二"));
    QCOMPARE(sk.zhbm->text(), QString());
    sk.jsfs->setEditText(QStringLiteral("电汇"));
    sk.jsje->setText(QStringLiteral("5"));
    yhcqkgl_lr_w->Button1Click();
    QCOMPARE(fx.messages.lastText(), QStringLiteral("结算帐户不能为空。"));
}

// Two accounts of one bank: the dialog's list shows each with its number and the entry books the
// one chosen, also after the list was filled again with that account renamed meanwhile.
void TestBankJournal::accountsOfOneBankName()
{
    Fixture fx;
    makeChosenSet(1);
    // Two cards share the bank name 工行 and differ only in code and number.
    account(1002001, QStringLiteral("工行"), QStringLiteral("111"), QStringLiteral("借"), 0);
    account(1002002, QStringLiteral("工行"), QStringLiteral("222"), QStringLiteral("借"), 0);
    account(1002003, QStringLiteral("建行"), QStringLiteral("333"), QStringLiteral("借"), 0);
    showJournal("2005-03-01", "2005-03-31");
    // The screen's own account box keeps the one chosen when its popup follows the name again.
    pickFromList(yhcqkgl_w->ComboBox4, QStringLiteral("1002002"));
    // Picking from the list by code sets Edit5 to that code.
    QCOMPARE(yhcqkgl_w->Edit5->text(), QStringLiteral("1002002"));
    yhcqkgl_w->PopupMenu1Popup();
    // Showing the popup resolves the account again, and the code and number of the one picked
    // survive, although the name alone matches two cards.
    QCOMPARE(yhcqkgl_w->Edit5->text() + ' ' + yhcqkgl_w->Edit7->text(), QStringLiteral("1002002 222"));
    chooseAccount(QString());
    yhcqkgl_w->Button4Click();
    Tyhcqkgl_lr_w::Tab& sk = yhcqkgl_lr_w->tab(Tyhcqkgl_lr_w::Receipt);
    yhcqkgl_lr_w->PageControl1->setCurrentIndex(Tyhcqkgl_lr_w::Receipt);
    QStringList listed;
    for (int i = 0; i < sk.zh->count(); ++i)
        listed << sk.zh->model()->index(i, 0).data().toString();
    // Each list entry is the name, two spaces and the number.
    QCOMPARE(listed, (QStringList{"工行  111", "工行  222", "建行  333"}));
    // A name typed that two accounts have names neither.
    sk.zh->setEditText(QStringLiteral("工行"));
    // A typed name that two cards share resolves to neither, so code and number stay empty.
    QCOMPARE(sk.zhbm->text() + sk.zhanghao->text(), QString());
    pickFromList(sk.zh, QStringLiteral("1002002"));
    QCOMPARE(sk.zh->currentText(), QStringLiteral("工行"));
    QCOMPARE(sk.zhbm->text() + ' ' + sk.zhanghao->text(), QStringLiteral("1002002 222"));
    db::exec(QStringLiteral("update %1 set kaihuhang='工商银行' where bianma=1002002").arg(tab_zhanghuku));
    // After the rename, refillAccounts rebuilds the list. The chosen entry keeps its code and
    // number and shows the card's new name.
    yhcqkgl_lr_w->refillAccounts();
    QCOMPARE(sk.zh->currentText(), QStringLiteral("工商银行"));
    QCOMPARE(sk.zhbm->text() + ' ' + sk.zhanghao->text(), QStringLiteral("1002002 222"));
    sk.jsfs->setEditText(QStringLiteral("电汇"));
    sk.jsje->setText(QStringLiteral("50"));
    yhcqkgl_lr_w->Button1Click();
    QCOMPARE(fx.messages.texts().first(), QStringLiteral("记录已新增。"));
    // The stored row carries code 1002002, the current name and the number 222.
    QCOMPARE(journalRows().first().section('|', 0, 5), QStringLiteral("1002002|工商银行|222|50||sk"));
    // The row loaded for a change keeps its account, shown by its name and number of now; its
    // card gone, by those the row stored.
    db::exec(QStringLiteral("update %1 set zhanghao='999' where bianma=1002002").arg(tab_zhanghuku));
    const qint64 id = db::scalar(QStringLiteral("select ID from %1").arg(tab_chunaliushuizhangku)).toLongLong();
    bl::Entry e;
    QString key;
    // bl::loadEntry reads the row and its pair key, and the dialog's loadEntry shows them.
    QVERIFY(bl::loadEntry(id, &e, &key));
    yhcqkgl_lr_w->loadEntry(id, e, key);
    // With the card present, the dialog shows the card's current name and number (999), not the
    // row's.
    QCOMPARE(sk.zh->currentText() + ' ' + sk.zhbm->text() + ' ' + sk.zhanghao->text(), QStringLiteral("工商银行 1002002 999"));
    db::exec(QStringLiteral("delete from %1 where bianma=1002002").arg(tab_zhanghuku));
    yhcqkgl_lr_w->loadEntry(id, e, key);
    // With the card deleted, the dialog falls back to what the row stored, 工商银行 and 222.
    QCOMPARE(sk.zh->currentText() + ' ' + sk.zhbm->text() + ' ' + sk.zhanghao->text(), QStringLiteral("工商银行 1002002 222"));
}

// ---- Running balance and balances -----------------------------------------------------------

class TestBankBalances : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void runningBalance_data();
    void runningBalance();
    void runningBalanceThroughTheScreen();
    void balances();
};

void TestBankBalances::runningBalance_data()
{
    QTest::addColumn<QString>("side");
    QTest::addColumn<double>("opening");
    QTest::addColumn<QStringList>("moves");  // "date in out"
    QTest::addColumn<QStringList>("rows");
    // Moves before the period count into the opening only from the account's opening date. 1000 +
    // 200 − 500 = 700 借, and the 999 on 2004-12-01, before 2005-01-01, is left out. With no
    // movement in March or April there are no month rows.
    QTest::newRow("opening from the account's own date")
        << "借" << 1000.0 << QStringList{"2004-12-01 999 0", "2005-01-10 200 0", "2005-02-10 0 500"}
        << QStringList{"|期初|||借|700"};
    // A debit of 700 less 700 paid gives 0 with side 平, and the next receipt starts a debit
    // balance of 50. In a single month the subtotal and cumulative rows match.
    QTest::newRow("even, then afresh")
        << "借" << 700.0 << QStringList{"2005-03-02 0 700", "2005-03-03 50 0"}
        << QStringList{"|期初|||借|700", "2005-03-02|||700|平|0", "2005-03-03||50||借|50", "|2005年03月小计:|50|700||",
                       "|2005年03月累计:|50|700||"};
    // A credit opening of 100 and a receipt of 300 leave 300 − 100 = 200 on the debit side.
    QTest::newRow("credit turns debit")
        << "贷" << 100.0 << QStringList{"2005-03-02 300 0"}
        << QStringList{"|期初|||贷|100", "2005-03-02||300||借|200", "|2005年03月小计:|300|||", "|2005年03月累计:|300|||"};
    // An empty row separates the months. April's subtotal counts only its own payment of 4, its
    // cumulative row adds March's 10, and the balance is 10 − 4 = 6.
    QTest::newRow("two months")
        << "借" << 0.0 << QStringList{"2005-03-02 10 0", "2005-04-02 0 4"}
        << QStringList{"|期初|||平|0", "2005-03-02||10||借|10", "|2005年03月小计:|10|||", "|2005年03月累计:|10|||", "|||||",
                       "2005-04-02|||4|借|6", "|2005年04月小计:||4||", "|2005年04月累计:|10|4||"};
}

void TestBankBalances::runningBalance()
{
    QFETCH(QString, side);
    QFETCH(double, opening);
    QFETCH(QStringList, moves);
    QFETCH(QStringList, rows);
    Fixture fx;
    makeChosenSet(1);
    // Another account opened earlier comes first in the table; its date must not be used.
    account(1002000, QStringLiteral("农行"), QStringLiteral("1"), QStringLiteral("借"), 0, "2000-01-01");
    // The account under test, with the side and opening of the row.
    account(1002001, QStringLiteral("工行"), QStringLiteral("6222"), side, opening, "2005-01-01");
    for (const QString& m : moves) {
        const QStringList p = m.split(' ');
        move(qPrintable(p[0]), QStringLiteral("1002001"), p[1].toDouble(), p[2].toDouble());
    }
    move("2005-03-04", QStringLiteral("10020011"), 77, 0);  // a code that begins with this one
    // runningTables names the tables buildRunningBalance reads and the one it fills;
    // running_balance_table is pointed at the target so runningRows reads it.
    const cashbank::RunningTables t = bl::runningTables();
    cashbank::buildRunningBalance(QStringLiteral("1002001"), day("2005-03-01"), day("2005-04-30"), t);
    running_balance_table = t.target;
    QCOMPARE(runningRows(), rows);
}

void TestBankBalances::runningBalanceThroughTheScreen()
{
    Fixture fx;
    makeChosenSet(1);
    account(1002001, QStringLiteral("工行"), QStringLiteral("6222"), QStringLiteral("借"), 100);
    move("2005-03-02", QStringLiteral("1002001"), 20, 0);
    showJournal("2005-03-01", "2005-03-31");
    yhcqkgl_w->PopupMenu1Popup();
    // With no account chosen, the running-balance item is disabled, and the button refuses with
    // the empty-name message.
    QVERIFY(!yhcqkgl_w->N2->isEnabled());
    yhcqkgl_w->Button7Click();
    QCOMPARE(fx.messages.lastText(), QStringLiteral("帐户名称不能为空。"));
    chooseAccount(QStringLiteral("工行"));
    yhcqkgl_w->PopupMenu1Popup();
    QCOMPARE(yhcqkgl_w->N2->text(), QStringLiteral("银行存款明细帐阅览"));
    QStringList shown;
    fx.modal.expect(QStringLiteral("yhckliushuizhang_w"), acting([&](QDialog&) {
                        for (int r = 0; r < yhckliushuizhang_w->DBGrid1->rowCount(); ++r)
                            shown << yhckliushuizhang_w->DBGrid1->value(r, 1).toString();
                    }));
    // N2Click opens the running-balance view modally, and the script reads its second column while
    // the view is shown.
    yhcqkgl_w->N2Click();
    QCOMPARE(yhckliushuizhang_w->windowTitle(), QStringLiteral("银行存款明细帐"));
    QCOMPARE(yhckliushuizhang_w->Label1->text(), QStringLiteral("开户行:工行 帐号:6222"));
    QCOMPARE(shown, (QStringList{"期初", "", "2005年03月小计:", "2005年03月累计:"}));
    // The opening 100 plus the receipt of 20 gives 借 120 on 03-02.
    QCOMPARE(runningRows().at(1), QStringLiteral("2005-03-02||20||借|120"));
}

void TestBankBalances::balances()
{
    Fixture fx;
    makeChosenSet(1);
    account(1002001, QStringLiteral("工行"), QStringLiteral("6222"), QStringLiteral("贷"), 500);
    account(1002002, QStringLiteral("建行"), QStringLiteral("6227"), QStringLiteral("借"), 300);
    account(1002003, QStringLiteral("中行"), QStringLiteral("1"), QStringLiteral("借"), 0);
    // 工行's credit opening of 500 less the receipt of 200 on the last day leaves 贷 300.
    move("2005-03-31", QStringLiteral("1002001"), 200, 0);
    move("2005-04-01", QStringLiteral("1002001"), 999, 0);  // after the day
    move("2005-03-10", QStringLiteral("1002009"), 0, 0.5);  // a code no account has
    yhzhyueshow_w->DateTimePicker2->setDate(day("2005-03-31"));
    yhzhyueshow_w->Find();
    ui::DataGrid* grid = yhzhyueshow_w->DBGrid1;
    QStringList rows;
    for (int r = 0; r < grid->rowCount(); ++r)
        rows << grid->value(r, 0).toString() + ' ' + grid->value(r, 3).toString() + ' ' + QString::number(grid->value(r, 4).toDouble());
    // Each line is code, side and balance. The code with no card still gets a row from its journal
    // movement (贷 0.5). The total nets 借 300 against 贷 300.5 to 贷 0.5.
    QCOMPARE(rows, (QStringList{"1002001 贷 300", "1002002 借 300", "1002003 借 0", "1002009 贷 0.5", "合计 贷 0.5"}));
    // The grid ends with its cursor on the total row.
    QCOMPARE(grid->currentRow(), grid->rowCount() - 1);
    // 借 300 against 贷 300: the total is 贷 0.
    db::exec(QStringLiteral("delete from %1 where kemudm='1002009'").arg(tab_chunaliushuizhangku));
    yhzhyueshow_w->Find();
    // The total is stored at id 1 of the result table.
    QCOMPARE(db::select("select fangxiang, yue from yhzhyueshowku where id=1").rows().first(), (QVector<QVariant>{"贷", 0.0}));
}

// ---- Fixed assets -----------------------------------------------------------------------------

class TestFixedAssets : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cardsAreUpperCasedAndUnique();
    void numbersStoredOnlyWhenTyped();
    void valueAndDepreciation_data();
    void valueAndDepreciation();
    void moneyBoxesHeldToTheCent_data();
    void moneyBoxesHeldToTheCent();
    void lookupsAndAccountPicker();
    void accountBoxesStoreTheCode_data();
    void accountBoxesStoreTheCode();
    void listShowsTheAccountsAsTheBoxes_data();
    void listShowsTheAccountsAsTheBoxes();
};

namespace {
// Builds a card keyed by column: the card and asset numbers as given, a name with spaces around it
// and lower-case letters, class 电子设备, and an entry date. No money boxes are set unless a test adds
// them.
bl::Card card(const char* kp, const char* zc)
{
    bl::Card c;
    c.texts[QStringLiteral("kp_bianma")] = QString::fromUtf8(kp);
    c.texts[QStringLiteral("zc_bianma")] = QString::fromUtf8(zc);
    c.texts[QStringLiteral("name")] = QStringLiteral(" pc 电脑 ");
    c.texts[QStringLiteral("type")] = QStringLiteral("电子设备");
    c.rzdate = day("2005-03-01");
    return c;
}

// The card dialog adding a card kp-1 / zc-1 of the name and class, as 新增(&A) opens it.
Tgdzcgl_lr_w* newCardDialog(const char* name, const char* type)
{
    // appendnull puts the list into add mode, and the dialog is filled as if typed. The tests set
    // Button1's caption to choose between the add and edit paths of Button1Click.
    gdzcgl_w->FormShow();
    gdzcgl_w->appendnull();
    Tgdzcgl_lr_w* d = gdzcgl_lr_w;
    d->Button1->setText(QStringLiteral("新增保存(&S)"));
    d->E_zckpbh->setText(QStringLiteral("kp-1"));
    d->E_gdzcbh->setText(QStringLiteral("zc-1"));
    d->E_gdzcmc->setText(QString::fromUtf8(name));
    d->E_gdzclb->setEditText(QString::fromUtf8(type));
    return d;
}
}  // namespace

void TestFixedAssets::cardsAreUpperCasedAndUnique()
{
    Fixture fx;
    makeChosenSet(1);
    // makeChosenSet(1) gives the asset table the suffix 1 that the raw SQL below relies on.
    QCOMPARE(tab_gdzcku, QStringLiteral("gdzcku1"));
    QCOMPARE(bl::saveCard(card("kp-1", "zc-1"), -1), QString());
    // Numbers and name are stored trimmed and upper-cased: kp-1 becomes KP-1, and ' pc 电脑 '
    // becomes 'PC 电脑'.
    QCOMPARE(db::select("select kp_bianma, zc_bianma, name from gdzcku1").rows().first(),
             (QVector<QVariant>{"KP-1", "ZC-1", "PC 电脑"}));
    // The card number is tested before the asset number.
    QCOMPARE(bl::saveCard(card("KP-1", "zc-1"), -1), QStringLiteral("固定资产库有重复的卡片编号。"));
    QCOMPARE(bl::saveCard(card("kp-2", "ZC-1"), -1), QStringLiteral("固定资产库有重复的资产编号。"));
    QCOMPARE(bl::saveCard(card("kp-2", "zc-2"), -1), QString());
    // An edit to another card's number is refused too; to its own it is not.
    const qint64 second = db::scalar("select ID from gdzcku1 where kp_bianma='KP-2'").toLongLong();
    // Saving with the card's own ID leaves it out of the duplicate check: KP-1 belongs to another
    // card and is refused, while KP-2 is its own.
    QCOMPARE(bl::saveCard(card("kp-1", "zc-2"), second), QStringLiteral("固定资产库有重复的卡片编号。"));
    QCOMPARE(bl::saveCard(card("kp-2", "zc-2"), second), QString());
    // cardRefusal checks the texts without saving.
    QCOMPARE(bl::cardRefusal(card("", "x")).message, QStringLiteral("资产卡片编号不能为空。"));
    bl::Card noType = card("a", "b");
    noType.texts[QStringLiteral("type")] = QStringLiteral(" ");
    QCOMPARE(bl::cardRefusal(noType).message, QStringLiteral("固定资产类别不能为空。"));
}

void TestFixedAssets::numbersStoredOnlyWhenTyped()
{
    Fixture fx;
    makeChosenSet(1);
    Tgdzcgl_lr_w* d = newCardDialog("车", "运输工具");
    // 1.2.3 in the value box is refused with the number-box message, and no card is written.
    d->E_rzyz->setText(QStringLiteral("1.2.3"));
    d->Button1Click();
    QCOMPARE(fx.messages.lastText(), QStringLiteral("'1.2.3'不是有效的浮点数值。"));
    QCOMPARE(db::scalar("select count(*) from gdzcku1").toInt(), 0);
    d->E_rzyz->setText(QStringLiteral("5000"));
    d->E_ljzj->clear();
    fx.messages.answer(false);
    d->Button1Click();
    // An empty depreciation box stores NULL, not 0.
    QVERIFY(db::scalar("select ljzj from gdzcku1").isNull());
    QCOMPARE(db::scalar("select yz from gdzcku1").toDouble(), 5000.0);
    // Emptying 入帐原值 on an edit keeps the stored value.
    gdzcgl_w->DBGrid1->setCurrentRow(0);
    // showRecordContent loads the selected card into the dialog.
    gdzcgl_w->showRecordContent();
    QCOMPARE(d->E_rzyz->text(), QStringLiteral("5000"));
    d->Button1->setText(QStringLiteral("修改后保存(&S)"));
    d->E_rzyz->clear();
    d->E_ljzj->setText(QStringLiteral("100"));
    d->Button1Click();
    QCOMPARE(fx.messages.lastText(), QStringLiteral("记录已修改。"));
    // The emptied value box leaves 5000 as stored, while the depreciation takes 100.
    QCOMPARE(db::select("select yz, ljzj from gdzcku1").rows().first(), (QVector<QVariant>{5000.0, 100.0}));
}

void TestFixedAssets::valueAndDepreciation_data()
{
    QTest::addColumn<QString>("stored");  // 入帐原值 of the card edited; empty: a new card
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("depreciation");
    QTest::addColumn<QString>("message");  // empty: saved
    QTest::addColumn<QString>("saved");    // 原值|累计折旧 as stored
    const QString above = QStringLiteral("累计折旧不能大于原值。");
    QTest::newRow("negative value") << "" << "-5000" << "" << "原值不能为负数。" << "";
    QTest::newRow("negative depreciation") << "" << "5000" << "-1" << "累计折旧不能为负数。" << "";
    QTest::newRow("value beyond the limit") << "" << "10000000000000" << "" << "金额超出范围。" << "";
    // Both values exceed the limit once rounded to the cent; 9999999999999.999 becomes
    // 10000000000000.00.
    QTest::newRow("value rounding up to the limit") << "" << "9999999999999.999" << "" << "金额超出范围。" << "";
    QTest::newRow("depreciation beyond the limit") << "" << "5000" << "99999999999999" << "金额超出范围。" << "";
    QTest::newRow("depreciation above the value") << "" << "5000" << "9000" << above << "";
    // 5000.005 rounds to 5000.01, a cent above the value, and is refused; 5000.004 below rounds to
    // 5000.00 and passes.
    QTest::newRow("depreciation a cent above the value") << "" << "5000" << "5000.005" << above << "";
    // An empty value counts as 0 against the depreciation.
    QTest::newRow("depreciation without a value") << "" << "" << "100" << above << "";
    QTest::newRow("depreciation of the whole value") << "" << "5000" << "5000" << "" << "5000|5000";
    // Held to each other, and stored, as they round to the cent.
    QTest::newRow("depreciation rounding to the value") << "" << "5000" << "5000.004" << "" << "5000|5000";
    QTest::newRow("fractions of a cent") << "" << "1234.565" << "0.004" << "" << "1234.57|0";
    // On an edit, an empty value box means the stored 5000 is used for the check. 6000 is above it
    // and 4000 within it, while a typed 100 replaces it for the check.
    QTest::newRow("edit: above the stored value") << "5000" << "" << "6000" << above << "";
    QTest::newRow("edit: value lowered below it") << "5000" << "100" << "200" << above << "";
    QTest::newRow("edit: within the stored value") << "5000" << "" << "4000" << "" << "5000|4000";
}

// Typed on the card's page 折旧信息 and saved through its button.
void TestFixedAssets::valueAndDepreciation()
{
    QFETCH(QString, stored);
    QFETCH(QString, value);
    QFETCH(QString, depreciation);
    QFETCH(QString, message);
    QFETCH(QString, saved);
    Fixture fx;
    makeChosenSet(1);
    Tgdzcgl_lr_w* d = gdzcgl_lr_w;
    gdzcgl_w->FormShow();
    if (stored.isEmpty()) {
        gdzcgl_w->appendnull();
        d->Button1->setText(QStringLiteral("新增保存(&S)"));
        d->E_zckpbh->setText(QStringLiteral("kp-1"));
        d->E_gdzcbh->setText(QStringLiteral("zc-1"));
        d->E_gdzcmc->setText(QStringLiteral("车床"));
        d->E_gdzclb->setEditText(QStringLiteral("机器设备"));
    } else {
        bl::Card c = card("kp-1", "zc-1");
        c.numbers[QStringLiteral("yz")] = stored;
        QCOMPARE(bl::saveCard(c, -1), QString());
        gdzcgl_w->find();
        gdzcgl_w->DBGrid1->setCurrentRow(0);
        gdzcgl_w->showRecordContent();
        d->Button1->setText(QStringLiteral("修改后保存(&S)"));
    }
    const QString table = QStringLiteral("select yz, ljzj from %1").arg(tab_gdzcku);
    // Rows before the save, to show that a refused save writes nothing.
    const QStringList before = statementRows(table);
    d->PageControl1->setCurrentIndex(0);
    d->E_rzyz->setText(value);
    d->E_ljzj->setText(depreciation);
    fx.messages.answer(false);  // 还要继续新增记录吗？
    d->Button1Click();
    if (message.isEmpty()) {
        QVERIFY(fx.messages.texts().first().startsWith(QStringLiteral("记录已")));
        QCOMPARE(statementRows(table), QStringList{saved});
        return;
    }
    QCOMPARE(fx.messages.texts(), QStringList{message});
    QCOMPARE(fx.messages.messages.first().icon, ui::Icon::Error);
    QCOMPARE(statementRows(table), before);
    // A refused save leaves both boxes as typed.
    QCOMPARE(d->E_rzyz->text() + QLatin1Char('|') + d->E_ljzj->text(), value + QLatin1Char('|') + depreciation);
}

void TestFixedAssets::moneyBoxesHeldToTheCent_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("column");
    QTest::addColumn<double>("stored");  // ignored when refused
    QTest::addColumn<QString>("message");  // empty: saved
    // Money boxes round to the cent: 1234.565 → 1234.57, 0.004 → 0, 5000.005 → 5000.01 and
    // 1583.33333 → 1583.33. 9999999999999.995 rounds to 10000000000000.00 and is refused.
    QTest::newRow("入帐原值") << "E_rzyz" << "1234.565" << "yz" << 1234.57 << "";
    QTest::newRow("累计折旧") << "E_ljzj" << "0.004" << "ljzj" << 0.0 << "";
    QTest::newRow("预计净残值") << "E_yjjcz" << "5000.005" << "yjjcz" << 5000.01 << "";
    QTest::newRow("月折旧额") << "E_yzje" << "1583.33333" << "yzje" << 1583.33 << "";
    QTest::newRow("预计净残值 beyond the limit") << "E_yjjcz" << "9999999999999.995" << "yjjcz" << 0.0 << "金额超出范围。";
    // Rates are no money: stored as typed.
    QTest::newRow("预计净残值率") << "E_yjjczl" << "5.125" << "czl" << 5.125 << "";
    QTest::newRow("月折旧率") << "E_yzjl" << "0.33333" << "yzjl" << 0.33333 << "";
}

// Every money box of the card is stored as it rounds to the cent, as 入帐原值 is.
void TestFixedAssets::moneyBoxesHeldToTheCent()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, column);
    QFETCH(double, stored);
    QFETCH(QString, message);
    Fixture fx;
    makeChosenSet(1);
    Tgdzcgl_lr_w* d = newCardDialog("车床", "机器设备");
    // The box is found by object name, so the column's value must match the widget's name.
    d->findChild<QLineEdit*>(box)->setText(typed);
    fx.messages.answer(false);  // 还要继续新增记录吗？
    d->Button1Click();
    if (!message.isEmpty()) {
        QCOMPARE(fx.messages.texts(), QStringList{message});
        QCOMPARE(db::scalar(QStringLiteral("select count(*) from %1").arg(tab_gdzcku)).toInt(), 0);
        QCOMPARE(d->findChild<QLineEdit*>(box)->text(), typed);
        return;
    }
    QCOMPARE(fx.messages.texts().first(), QStringLiteral("记录已新增。"));
    QCOMPARE(db::scalar(QStringLiteral("select %1 from %2").arg(column, tab_gdzcku)).toDouble(), stored);
}

void TestFixedAssets::lookupsAndAccountPicker()
{
    Fixture fx;
    makeChosenSet(1);
    // A new set's lookup tables start with these entries; the depreciation-method table has five.
    QCOMPARE(bl::lookupNames("gdzctypeku"), (QStringList{"房屋及建筑物", "机器设备", "运输工具", "电子设备"}));
    QCOMPARE(bl::lookupNames("gdzczjfsku"), (QStringList{"购入", "自建"}));
    QCOMPARE(bl::lookupNames("gdzcsyzkku"), (QStringList{"在用", "未使用"}));
    QCOMPARE(bl::lookupNames("gdzczjffku").size(), 5);
    // A chart account with no children, for the picker to show in row 0.
    db::exec(QStringLiteral("insert into %1(ID_T,name,ID_S,type) values('1601','固定资产',1,'资产类')").arg(tab_kemuku));
    fx.modal.expect(QStringLiteral("kemufind1_w"), acting([](QDialog&) {
                        kemufind1_w->DBGrid1->setCurrentRow(0);
                        kemufind1_w->DBGrid1DblClick();
                    }));
    // Button4 opens the chart picker modally, and the double click puts 'code name' into the asset
    // account box.
    gdzcgl_lr_w->Button4->click();
    QCOMPARE(gdzcgl_lr_w->E_gdzckm->currentText(), QStringLiteral("1601 固定资产"));
    // The search chooser: a date shows the two pickers only; 是否清理 shows nothing.
    gdzcgl_w->ComboBox5->setEditText(QStringLiteral("入帐日期"));
    // A date search shows the date panel and hides the text box; 是否清理 hides the panel, the label
    // and ComboBox1 as well.
    QVERIFY(!gdzcgl_w->Panel_date->isHidden());
    QVERIFY(gdzcgl_w->Edit1->isHidden());
    gdzcgl_w->ComboBox5->setEditText(QStringLiteral("是否清理"));
    QVERIFY(gdzcgl_w->Panel_date->isHidden() && gdzcgl_w->Label1->isHidden() && gdzcgl_w->ComboBox1->isHidden());
}

void TestFixedAssets::accountBoxesStoreTheCode_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("button");  // its picker's "..."
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("how");  // "list": picked from the box's list; "picker": through the
                                       // "..."; "typed": typed; "loaded": the card edited, unchanged
    QTest::addColumn<QString>("value");  // the code picked, the text typed
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("stored");  // "-": no card stored
    // Each of the three account boxes gets the same rows, named by box. The chart, set up in the
    // test, has 1601 with children 160101 and 160102, both named 设备. It also has 1602 with no
    // children and 6602 折旧费.
    const QString several = QStringLiteral("该名称对应多个条目,请从列表中选择。");
    const QList<std::array<const char*, 3>> boxes = {
        {"E_gdzckm", "Button4", "gdzckm"}, {"E_ljzjkm", "Button3", "ljzjkm"}, {"E_dyzjkm", "Button5", "dyzjkm"}};
    for (const auto& [box, button, column] : boxes) {
        const auto row = [&](const char* what) -> QTestData& { return QTest::addRow("%s: %s", box, what) << box << button << column; };
        // 160102 chosen from the list or through the picker is stored by its code, though its name
        // alone fits two accounts.
        row("the second of two of one name, from the list") << "list" << "160102" << "160102 设备" << "" << "160102";
        row("the second of two of one name, through the picker") << "picker" << "160102" << "160102 设备" << "" << "160102";
        // A name of exactly one account stores that account's code, 6602.
        row("a whole name of one typed") << "typed" << "折旧费" << "折旧费" << "" << "6602";
        row("a code typed") << "typed" << "160101" << "160101" << "" << "160101";
        // A card posts to accounts with none under them, as its pickers offer.
        row("a parent account's code typed") << "typed" << "1601" << "1601" << "科目不存在。" << "-";
        // One an earlier card stored is kept while the box is left alone.
        row("loaded, a parent account") << "loaded" << "1601" << "1601 固定资产" << "" << "1601";
        // 设备 fits 160101 and 160102 and is refused with the ask-to-pick message. A name of no
        // account and the code of an account with children are both refused as not existing.
        row("a name two bear typed") << "typed" << "设备" << "设备" << several << "-";
        row("a name of none typed") << "typed" << "无此科目" << "无此科目" << "科目不存在。" << "-";
        // The stored 1602 累计折旧 is shown as 1602 with its new name and stored as 1602, though 1603
        // now bears the old name: the code in the text decides.
        row("loaded after a rename, its old name given to another") << "loaded" << "1602 累计折旧" << "1602 累计折旧新" << ""
                                                                    << "1602";
    }
}

// The card's account boxes choose ledger accounts by their code, as "code name": the card stores
// the code of the account chosen, and refuses a text naming several accounts or none.
void TestFixedAssets::accountBoxesStoreTheCode()
{
    QFETCH(QString, box);
    QFETCH(QString, button);
    QFETCH(QString, column);
    QFETCH(QString, how);
    QFETCH(QString, value);
    QFETCH(QString, shown);
    QFETCH(QString, refusal);
    QFETCH(QString, stored);
    Fixture fx;
    makeChosenSet(1);
    db::exec(QStringLiteral("insert into %1(ID_T,name,ID_S,type) values('1601','固定资产',1,'资产类'),"
                            "('160101','设备',1601,'资产类'),('160102','设备',1601,'资产类'),('1602','累计折旧',1,'资产类'),"
                            "('6602','折旧费',1,'损益类')")
                 .arg(tab_kemuku));
    Tgdzcgl_lr_w* d = gdzcgl_lr_w;
    // The box under test, found by object name.
    auto* combo = d->findChild<QComboBox*>(box);
    const QString table = QStringLiteral("select %1 from %2").arg(column, tab_gdzcku);
    gdzcgl_w->FormShow();
    if (how == QStringLiteral("loaded")) {
        bl::Card c = card("kp-1", "zc-1");
        // A card is saved directly with the box's column holding the value, then loaded into the
        // dialog for an edit that leaves the box alone.
        c.texts[column] = value;
        QCOMPARE(bl::saveCard(c, -1), QString());
        // 1602 is renamed, and its old name is given to a new 1603 after the card was saved.
        db::exec(QStringLiteral("update %1 set name='累计折旧新' where ID_T='1602'").arg(tab_kemuku));
        db::exec(QStringLiteral("insert into %1(ID_T,name,ID_S,type) values('1603','累计折旧',1,'资产类')").arg(tab_kemuku));
        gdzcgl_w->find();
        gdzcgl_w->DBGrid1->setCurrentRow(0);
        gdzcgl_w->showRecordContent();
        d->Button1->setText(QStringLiteral("修改后保存(&S)"));
    } else {
        gdzcgl_w->appendnull();
        d->Button1->setText(QStringLiteral("新增保存(&S)"));
        // The dialog is shown so the box can take focus for typed keys, and it is hidden again
        // after the save.
        d->show();
        d->E_zckpbh->setText(QStringLiteral("kp-1"));
        d->E_gdzcbh->setText(QStringLiteral("zc-1"));
        d->E_gdzcmc->setText(QStringLiteral("车床"));
        d->E_gdzclb->setEditText(QStringLiteral("机器设备"));
        // Switches to the page that holds the box.
        for (int i = 0; i < d->PageControl1->count(); ++i)  // the box's page
            if (d->PageControl1->widget(i)->isAncestorOf(combo))
                d->PageControl1->setCurrentIndex(i);
        if (how == QStringLiteral("list")) {
            pickFromList(combo, value);
        } else if (how == QStringLiteral("picker")) {
            fx.modal.expect(QStringLiteral("kemufind1_w"), acting([&](QDialog&) {
                                QVERIFY(kemufind1_w->DBGrid1->locate(QStringLiteral("ID_T"), value));
                                kemufind1_w->DBGrid1DblClick();
                            }));
            d->findChild<QPushButton*>(button)->click();
        } else {
            // Focus and select-all make the key presses replace the box's text, as a user's typing
            // would.
            combo->setFocus();
            combo->lineEdit()->selectAll();
            typeKeys(combo->lineEdit(), value);
        }
    }
    QCOMPARE(combo->currentText(), shown);
    fx.messages.answer(false);  // 还要继续新增记录吗？
    d->Button1Click();
    d->hide();
    // The refusal appears among the messages exactly when one is expected; on failure all messages
    // are printed.
    QVERIFY2(fx.messages.contains(refusal) == !refusal.isEmpty(), qPrintable(fx.messages.texts().join(u'|')));
    const QStringList rows = statementRows(table);
    // No card stored reads as -.
    QCOMPARE(rows.isEmpty() ? QStringLiteral("-") : rows.join(QLatin1Char(',')), stored);
}

void TestFixedAssets::listShowsTheAccountsAsTheBoxes_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    // The stored text takes several forms: a bare code, a code with an old name, or a name with
    // its code in brackets. Each resolves to the account's code and current name. A text naming no
    // account is shown as stored, and a bracketed code of no account puts that code in front of
    // the whole stored text.
    QTest::newRow("a code, its account renamed since") << "1602" << "1602 累计折旧新";
    QTest::newRow("an older code and name") << "1602 累计折旧" << "1602 累计折旧新";
    QTest::newRow("a name with its code in brackets") << "折旧费[6602]" << "6602 折旧费";
    QTest::newRow("a code and name of no account") << "1699[旧科目]" << "1699[旧科目]";
    QTest::newRow("a code of no account with a name") << "旧科目[1699]" << "1699 旧科目[1699]";
    QTest::newRow("a name of none") << "无此科目" << "无此科目";
}

// The card list shows each of a card's accounts as the card's own boxes show it: "code name" of
// the account the stored text names, its name as the chart has it now.
void TestFixedAssets::listShowsTheAccountsAsTheBoxes()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    Fixture fx;
    makeChosenSet(1);
    db::exec(QStringLiteral("insert into %1(ID_T,name,ID_S,type) values('1602','累计折旧',1,'资产类'),('6602','折旧费',1,'损益类')")
                 .arg(tab_kemuku));
    bl::Card c = card("kp-1", "zc-1");
    // cardAccountColumns lists the card's account columns, and each gets the same stored text.
    for (const QString& column : bl::cardAccountColumns())
        c.texts[column] = stored;
    QCOMPARE(bl::saveCard(c, -1), QString());
    // The rename comes after the save, so the list must read the chart's current name.
    db::exec(QStringLiteral("update %1 set name='累计折旧新' where ID_T='1602'").arg(tab_kemuku));
    gdzcgl_w->FormShow();
    gdzcgl_w->DBGrid1->setCurrentRow(0);
    gdzcgl_w->showRecordContent();
    const QList<std::pair<QString, QComboBox*>> boxes = {
        {"gdzckm", gdzcgl_lr_w->E_gdzckm}, {"ljzjkm", gdzcgl_lr_w->E_ljzjkm}, {"dyzjkm", gdzcgl_lr_w->E_dyzjkm}};
    for (const auto& [column, box] : boxes) {
        QCOMPARE(gdzcgl_w->DBGrid1->value(0, column).toString(), shown);
        QCOMPARE(box->currentText(), shown);
    }
    // The rest of the row as stored, in the card's order.
    QCOMPARE(gdzcgl_w->DBGrid1->fieldNames(), db::columnNames(tab_gdzcku));
    // Other columns show as stored, with KP-1 upper-cased by the save.
    QCOMPARE(gdzcgl_w->DBGrid1->value(0, QStringLiteral("kp_bianma")).toString(), QStringLiteral("KP-1"));
}

// ---- Menu, movements, the chart, end to end -----------------------------------------------------

class TestBankLedgerMenu : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void itemsRefuseWithoutASet();
    void refreshAndMovements();
    void movementsNameTheirEntriesOfNow();
    void pushIntoTheChart();
    void endToEnd();
};

void TestBankLedgerMenu::itemsRefuseWithoutASet()
{
    Fixture fx;
    zhangtao_bianma.clear();  // no set chosen in this run
    for (const char* item : {"帐户管理", "出纳日记账", "固定资产"}) {
        fx.messages.clear();
        // dispatch::run knows each item and returns true. The item shows the no-set message
        // instead of opening its window.
        QVERIFY(dispatch::run(QString::fromUtf8(item)));
        QCOMPARE(fx.messages.texts(), QStringList{QStringLiteral("没有打开帐套,无权执行操作。")});
    }
    // No modal window was opened for any item.
    QVERIFY(fx.modal.shown.isEmpty());
    // The party list's picker registrations for the receipt and payment pages exist without a set
    // chosen.
    QVERIFY(picker::has(QStringLiteral("danweiliebiao_w"), QStringLiteral("yhcqkgl_lr_w_sk")));
    QVERIFY(picker::has(QStringLiteral("danweiliebiao_w"), QStringLiteral("yhcqkgl_lr_w_fk")));
}

void TestBankLedgerMenu::refreshAndMovements()
{
    Fixture fx;
    makeChosenSet(1);
    account(1002001, QStringLiteral("工行"), QStringLiteral("6222"), QStringLiteral("借"), 0);
    // jzyue is the card's stored base balance, 10 here.
    db::exec(QStringLiteral("update %1 set jzyue=10").arg(tab_zhanghuku));
    db::exec("insert into fukuanmingxiku(fkdate,fkjine,fkzhu,gys_name,zh_bianma) values('2005-03-04',250,'工行','甲',1002001)");
    db::exec("insert into shoukuanmingxiku(skdate,skjine,skzhu,kh_name,zh_bianma) values('2005-03-05',80.5,'工行','乙',1002001)");
    // Button6Click totals the movements per account. The receipt of 80.5 less the payment of 250
    // gives −169.5, and the balance becomes 10 − 169.5 = −159.5.
    zhanghugl_w->Button6Click();
    QCOMPARE(db::scalar("select jine from zh_bianma_total where zh_bianma=1002001").toDouble(), -169.5);
    QCOMPARE(db::scalar(QStringLiteral("select yue from %1").arg(tab_zhanghuku)).toDouble(), -159.5);
    zhanghugl_w->DateTimePicker1->setDate(day("2005-03-01"));
    zhanghugl_w->DateTimePicker2->setDate(day("2005-03-31"));
    // RadioButton2 limits the list to payments, which leaves the single payment to 甲.
    zhanghugl_w->RadioButton2->setChecked(true);
    zhanghugl_w->Button7Click();
    QCOMPARE(zhanghugl_w->DBGrid1->rowCount(), 1);
    QCOMPARE(zhanghugl_w->DBGrid1->value(0, 3).toString(), QStringLiteral("甲"));
    QCOMPARE(zhanghugl_w->DBGrid1->title(0), QStringLiteral("帐户名称"));
    // The print reuses the last display's condition, whatever the dates now say.
    zhanghugl_w->DateTimePicker1->setDate(day("2006-01-01"));
    // The print uses the condition of the last display, so the 2006 start date has no effect, and
    // the report holds the one payment.
    zhanghugl_w->Button11Click();
    QCOMPARE(bb_liushuiszjlb_w->ADOQuery1.rows().size(), 1);
}

// The movements, shown and printed, name each account and party as its card names it now, found
// by the code the movement stored: 工行 renamed 工商银行总行, 甲供 华东材料 and 乙客 南方商贸 since,
// their old names given to other entries. A code no card holds shows the name stored. The account
// is the set's, whichever side's rows moved it: the trade side's card naming 1002001 otherwise
// (工行营业部) and holding 1002005, which the set has no card of, names neither.
void TestBankLedgerMenu::movementsNameTheirEntriesOfNow()
{
    Fixture fx;
    makeChosenSet(1);
    account(1002001, QStringLiteral("工商银行总行"), QStringLiteral("6222-0001"), QStringLiteral("借"), 0);
    account(1002009, QStringLiteral("工行"), QStringLiteral("6222"), QStringLiteral("借"), 0);
    db::exec("insert into jxczhanghuku(bianma,kaihuhang,zhanghao,fangxiang,jine,jiefang,daifang) values"
             "(1002001,'工行营业部','6222-0001','借',0,0,0),(1002009,'工行','6222','借',0,0,0),"
             "(1002005,'农业银行','6228','借',0,0,0)");
    db::exec("insert into gongyingshangku(gys_bianma,gys_name) values(2010001,'华东材料'),(2010009,'甲供')");
    db::exec("insert into kehuku(kh_bianma,kh_name) values(1010001,'南方商贸'),(1010009,'乙客')");
    // The payment on 03-02 names 1002005, which has a card only in jxczhanghuku, so it shows its
    // stored 农行. The parties 2010001 and 1010001 show their current names.
    db::exec("insert into fukuanmingxiku(fkdate,fkjine,fkzhu,gys_name,gys_bianma,zh_bianma) values"
             "('2005-03-01',10,'工行','甲供',2010001,1002001),('2005-03-02',20,'农行','丙供',2010005,1002005)");
    db::exec("insert into shoukuanmingxiku(skdate,skjine,skzhu,kh_name,kh_bianma,zh_bianma) values"
             "('2005-03-03',30,'工行','乙客',1010001,1002001)");
    // The transfer from 1002001 to 1002005 appears twice, once for each account, with the other
    // account in the party column; the 1002005 side keeps the stored 建行.
    db::exec("insert into yhcqmxku(fromwhere,cqdate,jine,gowhere,fromwhere_bm,gowhere_bm) values"
             "('工行','2005-03-04',40,'建行',1002001,1002005)");
    zhanghugl_w->DateTimePicker1->setDate(day("2005-03-01"));
    zhanghugl_w->DateTimePicker2->setDate(day("2005-03-31"));
    zhanghugl_w->RadioButton1->setChecked(true);
    zhanghugl_w->Button7Click();
    ui::DataGrid* grid = zhanghugl_w->DBGrid1;
    QStringList shown;
    for (int row = 0; row < grid->rowCount(); ++row)
        shown << grid->value(row, 1).toString() + u' ' + grid->value(row, 0).toString() + u' ' + grid->value(row, 3).toString();
    shown.sort();  // the two sides of the withdrawal share a day
    const QStringList ofNow{QStringLiteral("2005-03-01 工商银行总行 华东材料"), QStringLiteral("2005-03-02 农行 丙供"),
                            QStringLiteral("2005-03-03 工商银行总行 南方商贸"), QStringLiteral("2005-03-04 工商银行总行 建行"),
                            QStringLiteral("2005-03-04 建行 工商银行总行")};
    QCOMPARE(shown, ofNow);
    zhanghugl_w->Button11Click();
    // The printed report is read back by its text fields (parties, days, banks), one entry per
    // line, and zipped into the same form as the screen lines.
    const report::Document doc = bb_liushuiszjlb_w->lastDocument();
    const QStringList parties = doc.texts(QStringLiteral("QRDBText1"));
    const QStringList days = doc.texts(QStringLiteral("QRDBText2"));
    const QStringList banks = doc.texts(QStringLiteral("QRDBText4"));
    QCOMPARE(parties.size(), banks.size());
    QCOMPARE(days.size(), banks.size());
    QStringList printed;
    for (int i = 0; i < banks.size(); ++i)
        printed << days[i] + u' ' + banks[i] + u' ' + parties[i];
    printed.sort();
    QCOMPARE(printed, ofNow);
}

void TestBankLedgerMenu::pushIntoTheChart()
{
    Fixture fx;
    makeChosenSet(1);
    cashAndBank();
    // 建行 has no number.
    account(1002002, QStringLiteral("建行"), QString(), QStringLiteral("借"), 0);
    // The chart has no 1002: it is made first. A child that a voucher uses stays.
    db::exec(QStringLiteral("insert into %1(ID_T,name,ID_S,type) values('1002','银行存款',1,'资产类'),('1002005','旧户',1002,'资产类'),"
                            "('1002006','无用',1002,'资产类')")
                 .arg(tab_kemuku));
    db::exec(QStringLiteral("insert into %1(kemudm,pzdate) values('1002005','2005-03-01')").arg(tab_pingzhenku));
    zhanghugl_w->FormShow();
    // Button8Click writes the accounts into the chart under 1002, each named by the card's number,
    // or by the bank name when the number is empty. 1001 is not placed under 1002. Unused 1002006
    // is no longer there, and 1002005, which a voucher names, stays.
    zhanghugl_w->Button8Click();
    QStringList chart;
    const db::ResultSet selected = db::select(QStringLiteral("select ID_T, name, ID_S, type from %1 where ID_S=1002 order by ID_T").arg(tab_kemuku));
    for (const auto& r : selected.rows())
        chart << QStringList{r[0].toString(), r[1].toString(), r[2].toString(), r[3].toString()}.join('|');
    QCOMPARE(chart, (QStringList{"1002001|6222|1002|资产类", "1002002|建行|1002|资产类", "1002005|旧户|1002|资产类"}));
    db::exec(QStringLiteral("delete from %1 where ID_T like '1002%'").arg(tab_kemuku));
    // With every 1002 account gone, the push creates 1002 银行存款 under 1 along with the children.
    zhanghugl_w->Button8Click();
    QCOMPARE(db::scalar(QStringLiteral("select name from %1 where ID_T='1002' and ID_S=1").arg(tab_kemuku)).toString(), QStringLiteral("银行存款"));
}

void TestBankLedgerMenu::endToEnd()
{
    Fixture fx;
    // Set 7, so the tables are zhanghuku7 and chunaliushuizhangku7.
    makeChosenSet(7);
    // An account through its dialog.
    fx.modal.expect(QStringLiteral("zhanghugl_w"), acting([&](QDialog&) {
                        // The account list's script opens the add dialog in bank kind, and the
                        // inner script fills a debit opening of 1000 and saves.
                        fx.modal.expect(QStringLiteral("zhanghugl_lr_w"), acting([&](QDialog&) {
                                            zhanghugl_lr_w->ComboBox1->setEditText(QStringLiteral("工行"));
                                            zhanghugl_lr_w->Edit1->setText(QStringLiteral("6222"));
                                            zhanghugl_lr_w->RadioButton3->setChecked(true);
                                            zhanghugl_lr_w->Edit2->setText(QStringLiteral("1000"));
                                            zhanghugl_lr_w->DateTimePicker1->setDate(day("2005-01-01"));
                                            zhanghugl_lr_w->Button1Click();
                                        }));
                        zhanghugl_w->RadioButton4->setChecked(true);
                        zhanghugl_w->Button4Click();
                    }));
    // dispatch::run opens the list modally, and the nested scripts run in turn.
    QVERIFY(dispatch::run(QStringLiteral("帐户管理")));
    QCOMPARE(db::scalar("select bianma from zhanghuku7").toLongLong(), 1002001);
    // A deposit through the journal's dialog.
    fx.modal.expect(QStringLiteral("yhcqkgl_w"), acting([&](QDialog&) {
                        yhcqkgl_w->DateTimePicker1->setDate(day("2005-03-01"));
                        yhcqkgl_w->DateTimePicker2->setDate(day("2005-03-31"));
                        // The deposit of 300 on 03-02 goes through the dialog's deposit page.
                        fx.modal.expect(QStringLiteral("yhcqkgl_lr_w"), acting([&](QDialog&) {
                                            Tyhcqkgl_lr_w::Tab& ck = yhcqkgl_lr_w->tab(Tyhcqkgl_lr_w::Deposit);
                                            yhcqkgl_lr_w->PageControl1->setCurrentIndex(Tyhcqkgl_lr_w::Deposit);
                                            ck.zh->setEditText(QStringLiteral("工行"));
                                            ck.date->setDate(day("2005-03-02"));
                                            ck.jsje->setText(QStringLiteral("300"));
                                            yhcqkgl_lr_w->Button1Click();
                                        }));
                        yhcqkgl_w->Button4Click();
                        // Its running balance.
                        chooseAccount(QStringLiteral("工行"));
                        // The running-balance view opens last, while the journal screen is still
                        // modal, and builds the table runningRows reads.
                        yhcqkgl_w->PopupMenu1Popup();
                        yhcqkgl_w->N2Click();
                    }));
    QVERIFY(dispatch::run(QStringLiteral("出纳日记账")));
    QCOMPARE(db::scalar("select count(*) from chunaliushuizhangku7").toInt(), 2);
    // The opening 1000 plus the deposit of 300 gives 借 1300.
    QCOMPARE(runningRows(), (QStringList{"|期初|||借|1000", "2005-03-02||300||借|1300", "|2005年03月小计:|300|||",
                                         "|2005年03月累计:|300|||"}));
    // The balances: the bank, the cash row of the deposit, the total.
    yhzhyueshow_w->DateTimePicker2->setDate(day("2005-03-31"));
    yhzhyueshow_w->Find();
    // The bank shows 借 1300, and cash shows 贷 300 from the deposit's credit. The total at id 1 is
    // 1300 − 300 = 借 1000.
    QCOMPARE(db::scalar("select yue from yhzhyueshowku where kemudm='1002001'").toDouble(), 1300.0);
    QCOMPARE(db::select("select fangxiang, yue from yhzhyueshowku where kemudm='1001'").rows().first(), (QVector<QVariant>{"贷", 300.0}));
    QCOMPARE(db::select("select fangxiang, yue from yhzhyueshowku where id=1").rows().first(), (QVector<QVariant>{"借", 1000.0}));
}

// The moc include at the end supplies the meta-object code for the Q_OBJECT classes declared in
// this file, which Qt Test needs to find their slots.
JXC_TEST_CLASS(TestBankAccounts)
JXC_TEST_CLASS(TestBankJournal)
JXC_TEST_CLASS(TestBankBalances)
JXC_TEST_CLASS(TestFixedAssets)
JXC_TEST_CLASS(TestBankLedgerMenu)
#include "tst_bankledger.moc"
