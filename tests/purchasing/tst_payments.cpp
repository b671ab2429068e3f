/*
 * Tests the purchase payment screens: the entry dialog cgfkgl_fklr_w, the payment list cgfkgl_w
 * and the payment summary cgfkgl_total_w. Each test opens a Fixture first, whose message and modal
 * records the checks read back. It then seeds account cards through accounts() and payments
 * through pay() or the dialog, drives the widgets as a user would, and compares messages, grid
 * cells, footers, printed report texts and the rows stored in fukuanmingxiku. Answers to questions
 * are queued with fx.messages.answer before the click that asks them, and they are used in the
 * order asked.
 */
#include <QtTest>

#include "support/testmain.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "base/dispatch.h"
#include "base/globals.h"
#include "base/settings.h"
#include "db/database.h"
#include "masterdata/danweiliebiao.h"
#include "purchasing/cgfkgl.h"
#include "purchasing/cgfkgl_fklr.h"
#include "purchasing/cgfkgl_total.h"
#include "purchasing/summaryreports.h"
#include "support/choosing.h"
#include "support/fixture.h"
#include "support/gridrows.h"
#include "ui/datagrid.h"
#include "ui/namecode.h"

using namespace testing;

namespace {

// Seeds three account cards with zero balances: 1001001 现金, 1002001 工行 6222-01 and 1002002 建行
// 6227-02. The tests reach them by bank name in the dialog or by code in the stored rows.
void accounts()
{
    db::exec("insert into jxczhanghuku(bianma,kaihuhang,zhanghao,fangxiang,jine,jiefang,daifang,jzdate) values"
             "(1001001,'现金','现金','借',0,0,0,'2026-01-01'),(1002001,'工行','6222-01','借',0,0,0,'2026-01-01'),"
             "(1002002,'建行','6227-02','借',0,0,0,'2026-01-01')");
}

// Stores a payment directly through payments::add, skipping the dialog and its checks. The date is
// parsed as yyyy-MM-dd and the texts are read as UTF-8. No zh_bianma is set here, so tests that
// need an account code on the row write it afterwards with an update.
void pay(const char* date, qint64 supplier, const char* name, double amount, const char* account, const char* number,
         const char* kind)
{
    payments::Payment p;
    p.fkdate = QDate::fromString(QString::fromLatin1(date), "yyyy-MM-dd");
    p.gys_bianma = supplier;
    p.gys_name = QString::fromUtf8(name);
    p.fkjine = amount;
    p.fkzhu = QString::fromUtf8(account);
    p.fkzhao = QString::fromUtf8(number);
    p.fklx = QString::fromUtf8(kind);
    payments::add(p);
}

// Row count of the payment table. Tests compare it with 0 to show that a refused or declined
// payment wrote nothing.
qint64 stored() { return db::scalar("select count(*) from fukuanmingxiku").toLongLong(); }

// The dialog for a new payment, filled as the user would: supplier through the picker,
// account by its name.
void fillDialog(const QString& supplier, const QString& account, const QString& amount)
{
    // Clearing the entry, switching to Add and reloading the account list make each call start
    // from an empty dialog. The list is reloaded here because it has to see the cards the test has
    // just inserted.
    auto* d = cgfkgl_fklr_w;
    d->clearEntry();
    d->setMode(Tcgfkgl_fklr_w::Mode::Add);
    d->fillAccountList();
    // An empty supplier skips the insert and the pick, which leaves the supplier box empty for the
    // "no supplier" case.
    if (!supplier.isEmpty()) {
        // The row is inserted only when code 2010001 is absent, so the picker finds exactly that
        // code. Whatever name is passed is stored under that one code.
        db::exec("insert into gongyingshangku(gys_bianma,gys_name) select 2010001,? "
                 "where not exists (select 1 from gongyingshangku where gys_bianma=2010001)",
                 {supplier});
        // On failure QVERIFY returns from this helper only. The calling test goes on and fails at
        // its own checks.
        QVERIFY(d->supplier->pick(QStringLiteral("2010001")));
    }
    // The account is typed as text, not picked, so the dialog has to resolve it by bank name. With
    // 工行 this puts 1002001 into Edit7.
    d->ComboBox4->setEditText(account);
    d->Edit5->setText(amount);
    d->Edit6->setText(QStringLiteral("首付款"));
}

}  // namespace

// Qt Test runs the private slots as test functions, in order. Each foo_data slot supplies the rows
// that foo fetches with QFETCH.
class TestPayments : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void checksInOrder_data();
    void checksInOrder();
    void noToTheQuestionStoresNothing();
    void addThenEdit();
    void accountsOfOneBankName_data();
    void accountsOfOneBankName();
    void listModesAndPrint();
    void listAndPrintShowTheAccountOfNow();
    void listAtTheAmountSetting();
    void summary_data();
    void summary();
    void summaryByTheAccountStored_data();
    void summaryByTheAccountStored();
    void supplierThroughThePicker();
    void twinSuppliersKeepTheOnePicked_data();
    void twinSuppliersKeepTheOnePicked();
    void loadedPaymentKeepsItsSupplier();
};

// Each row fills in just enough to pass the earlier checks and fail the next one. Together the
// rows fix the check order: supplier, account name, account code, empty amount, non-numeric
// amount, amount out of range.
void TestPayments::checksInOrder_data()
{
    QTest::addColumn<QString>("supplier");
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("message");
    QTest::newRow("no supplier") << "" << "" << "" << "供应商不能为空值。";
    QTest::newRow("no account") << "甲商行" << "" << "" << "帐户名称不能为空值。";
    // 农行 has no card among accounts(), so no code is resolved. The code check fails before the
    // amount of 5 is looked at.
    QTest::newRow("account not kept") << "甲商行" << "农行" << "5" << "帐户编码不能为空。";
    QTest::newRow("no amount") << "甲商行" << "工行" << "" << "金额不能为空值。";
    QTest::newRow("amount no number") << "甲商行" << "工行" << "-" << "'-'不是有效的浮点数值。";
    // An amount of 10^13 is refused as out of range.
    QTest::newRow("amount at the limit") << "甲商行" << "工行" << "10000000000000" << "金额超出范围。";
}

// Each case must give exactly one error message, with no confirmation question after it, and store
// nothing.
void TestPayments::checksInOrder()
{
    QFETCH(QString, supplier);
    QFETCH(QString, account);
    QFETCH(QString, amount);
    QFETCH(QString, message);
    Fixture fx;
    accounts();
    fillDialog(supplier, account, amount);
    cgfkgl_fklr_w->Button1Click();
    // Comparing the whole message list shows that checking stops at the first failure, so no later
    // check and no question is reached.
    QCOMPARE(fx.messages.texts(), QStringList{message});
    QCOMPARE(fx.messages.messages.first().icon, ui::Icon::Error);
    QCOMPARE(stored(), 0);
}

// Answering no to the confirmation stores nothing and keeps the entry as typed. The amount,
// supplier and resolved account code remain for another try.
void TestPayments::noToTheQuestionStoresNothing()
{
    Fixture fx;
    accounts();
    fillDialog(QStringLiteral("甲商行"), QStringLiteral("工行"), QStringLiteral("120.5"));
    fx.messages.answer(false);
    cgfkgl_fklr_w->Button1Click();
    QCOMPARE(fx.messages.texts(), QStringList{QStringLiteral("确定要进行付款吗？")});
    QCOMPARE(stored(), 0);
    QCOMPARE(cgfkgl_fklr_w->Edit5->text(), QStringLiteral("120.5"));
    QCOMPARE(cgfkgl_fklr_w->Edit1->currentText(), QStringLiteral("甲商行"));
    QCOMPARE(cgfkgl_fklr_w->Edit7->text(), QStringLiteral("1002001"));
}

// Adds a payment from the list in entry mode, then edits it through the list's current row. find()
// runs before the add, so the row count of 1 afterwards shows that the list picked up the new
// payment.
void TestPayments::addThenEdit()
{
    Fixture fx;
    accounts();
    cgfkgl_w->setEntryMode(true);
    cgfkgl_w->find();
    fillDialog(QStringLiteral("甲商行"), QStringLiteral("工行"), QStringLiteral("120.556"));
    // The payment method typed here has to come back in fkfs.
    cgfkgl_fklr_w->ComboBox3->setEditText(QStringLiteral("电汇"));
    fx.messages.answer(true);   // pay
    fx.messages.answer(true);   // another one
    cgfkgl_fklr_w->Button1Click();
    // Three messages, in order: the payment question, the confirmation that the record was added,
    // and the question about adding another.
    QCOMPARE(fx.messages.texts(), (QStringList{QStringLiteral("确定要进行付款吗？"), QStringLiteral("记录已新增。"),
                                               QStringLiteral("还要新增记录吗？")}));
    const db::ResultSet r = db::select("select * from fukuanmingxiku");
    QCOMPARE(r.recordCount(), 1);
    QCOMPARE(r.field("gys_bianma").asInteger(), 2010001);
    QCOMPARE(r.field("fkjine").asFloat(), 120.56);  // rounded to the cent
    QCOMPARE(r.field("fkzhu").asString(), QStringLiteral("工行"));
    QCOMPARE(r.field("fkzhao").asString(), QStringLiteral("6222-01"));
    QCOMPARE(r.field("zh_bianma").asInteger(), 1002001);
    // fklx is empty because nothing in the dialog fill sets a payment kind.
    QCOMPARE(r.field("fklx").asString(), QString());
    QCOMPARE(r.field("fkfs").asString(), QStringLiteral("电汇"));
    // The payment date the dialog stores when none is entered is today's date.
    QCOMPARE(r.field("fkdate").asString(), QDate::currentDate().toString("yyyy-MM-dd"));
    QVERIFY(cgfkgl_fklr_w->Edit5->text().isEmpty());  // cleared for the next payment
    QCOMPARE(cgfkgl_w->DBGrid1->rowCount(), 1);
    // The footer sums fkjine at the two-decimal amount format: 120.556 is stored as 120.56 and
    // shown as such.
    QCOMPARE(cgfkgl_w->DBGrid1->footerText(QStringLiteral("fkjine")), QStringLiteral("120.56"));

    // Change it through the list's current row.
    fx.messages.clear();
    // Button5Click loads the list's current row into the dialog in edit mode. The save button's
    // caption and the account code show that the row was loaded.
    cgfkgl_w->Button5Click();
    QCOMPARE(cgfkgl_fklr_w->Button1->text(), QStringLiteral("修改后保存(&S)"));
    QCOMPARE(cgfkgl_fklr_w->Edit7->text(), QStringLiteral("1002001"));
    // Retyping the bank name makes the dialog resolve the account again, so both the number and
    // the code move to the 建行 card.
    cgfkgl_fklr_w->ComboBox4->setEditText(QStringLiteral("建行"));
    cgfkgl_fklr_w->Button1Click();
    QCOMPARE(fx.messages.texts(), QStringList{QStringLiteral("记录已修改。")});
    // SQLite's || joins the number and code into one text to compare.
    QCOMPARE(db::scalar("select fkzhao || '/' || zh_bianma from fukuanmingxiku").toString(), QStringLiteral("6227-02/1002002"));
}

void TestPayments::accountsOfOneBankName_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("account");  // code and number
    QTest::newRow("first of the two") << 1 << "1002001 6222-01";
    QTest::newRow("second of the two") << 3 << "1002003 6222-03";
}

// Two accounts of one bank name: the list tells them apart by number, the one chosen is booked,
// and its row, loaded for a change, shows that account again.
void TestPayments::accountsOfOneBankName()
{
    QFETCH(int, item);
    QFETCH(QString, account);
    Fixture fx;
    accounts();
    // A second 工行 card, so that one bank name belongs to two accounts.
    db::exec("insert into jxczhanghuku(bianma,kaihuhang,zhanghao,fangxiang,jine,jiefang,daifang,jzdate) values"
             "(1002003,'工行','6222-03','借',0,0,0,'2026-01-01')");
    cgfkgl_w->setEntryMode(true);
    cgfkgl_w->find();
    auto* d = cgfkgl_fklr_w;
    fillDialog(QStringLiteral("甲商行"), QStringLiteral("工行"), QStringLiteral("50"));
    // Collects the display text of every item in the account box.
    QStringList listed;
    for (int i = 0; i < d->ComboBox4->count(); ++i)
        listed << d->ComboBox4->model()->index(i, 0).data().toString();
    // The two 工行 entries are told apart by the number after the name.
    QCOMPARE(listed, (QStringList{"现金", "工行  6222-01", "建行  6227-02", "工行  6222-03"}));
    // The name typed belongs to both: neither is booked, the name is refused as such.
    QCOMPARE(d->Edit7->text(), QString());
    d->Button1Click();
    QCOMPARE(fx.messages.texts(), QStringList{ui::NameCode::severalMessage()});
    QCOMPARE(d->ComboBox4->currentText(), QStringLiteral("工行"));
    QCOMPARE(stored(), 0);
    fx.messages.clear();
    // Picking an item and then pressing Return must keep that item. The box still shows the bare
    // bank name, while Edit7 and Label_zh show the chosen code and number.
    pickFromList(d->ComboBox4, d->ComboBox4->itemData(item));
    QTest::keyClick(d->ComboBox4->lineEdit(), Qt::Key_Return);
    QCOMPARE(d->ComboBox4->currentText(), QStringLiteral("工行"));
    QCOMPARE(d->Edit7->text() + ' ' + d->Label_zh->text(), account);
    // Yes to the payment question and no to adding another, so a single row is stored.
    fx.messages.answer(true);   // pay
    fx.messages.answer(false);  // enough
    d->Button1Click();
    QCOMPARE(db::scalar("select zh_bianma || ' ' || fkzhao || ' ' || fkzhu from fukuanmingxiku").toString(),
             account + QStringLiteral(" 工行"));
    // The dialog left on another account; the row loaded shows its own and keeps it.
    pickFromList(d->ComboBox4, d->ComboBox4->itemData(2));
    cgfkgl_w->Button5Click();
    QCOMPARE(d->ComboBox4->currentText(), QStringLiteral("工行"));
    QCOMPARE(d->Edit7->text() + ' ' + d->Label_zh->text(), account);
    d->Edit5->setText(QStringLiteral("60"));
    d->Button1Click();
    // fkjine reads back as "60.0", which is SQLite's text for the REAL 60.
    QCOMPARE(db::scalar("select zh_bianma || ' ' || fkzhao || ' ' || fkjine from fukuanmingxiku").toString(),
             account + QStringLiteral(" 60.0"));
    // Its account renamed since, the row loaded still has it, under the name it has now.
    db::exec("update jxczhanghuku set kaihuhang='工商银行' where bianma=?", {account.section(' ', 0, 0).toLongLong()});
    d->fillAccountList();
    pickFromList(d->ComboBox4, d->ComboBox4->itemData(2));
    cgfkgl_w->Button5Click();
    QCOMPARE(d->ComboBox4->currentText() + ' ' + d->Edit7->text() + ' ' + d->Label_zh->text(),
             QStringLiteral("工商银行 ") + account);
}

// Opened through the query menu entry, the list is read-only and its grid has no double-click
// handler. With the supplier field chosen and left empty, the period still filters: two of the
// three payments fall in March. The print comes out in date order, 03-02 before 03-09, with bank
// and number joined by a space in QRDBText5. Opening the payment menu entry then switches the same
// form to entry mode.
void TestPayments::listModesAndPrint()
{
    Fixture fx;
    accounts();
    pay("2026-03-09", 2010001, "甲商行", 30, "工行", "6222-01", "应付帐款");
    pay("2026-03-02", 2010002, "乙商行", 20, "建行", "6227-02", "预付帐款");
    pay("2026-04-02", 2010002, "乙商行", 99, "建行", "6227-02", "预付帐款");
    QVERIFY(dispatch::run(QStringLiteral("采购付款查询")));
    QVERIFY(!cgfkgl_w->entryMode());
    QVERIFY(!cgfkgl_w->DBGrid1->hasDoubleClickHandler());
    cgfkgl_w->DateTimePicker1->setDate(QDate(2026, 3, 1));
    cgfkgl_w->DateTimePicker2->setDate(QDate(2026, 3, 31));
    cgfkgl_w->ComboBox1->setCurrentText(QStringLiteral("供应商"));  // the dates still apply
    cgfkgl_w->find();
    QCOMPARE(cgfkgl_w->DBGrid1->rowCount(), 2);
    // Footer column 0 holds the record count.
    QCOMPARE(cgfkgl_w->DBGrid1->footerText(0), QStringLiteral("记录数:2"));
    cgfkgl_w->printClick();
    const report::Document doc = bb_cgfkmxb_w->lastDocument();
    QCOMPARE(doc.texts(QStringLiteral("QRDBText1")), (QStringList{QStringLiteral("2026-03-02"), QStringLiteral("2026-03-09")}));
    QCOMPARE(doc.texts(QStringLiteral("QRDBText5")), (QStringList{QStringLiteral("建行 6227-02"), QStringLiteral("工行 6222-01")}));
    QCOMPARE(doc.texts(QStringLiteral("bt")), QStringList{QStringLiteral("采购付款明细表")});
    QVERIFY(dispatch::run(QStringLiteral("采购付款")));
    QVERIFY(cgfkgl_w->entryMode());
    QVERIFY(cgfkgl_w->DBGrid1->hasDoubleClickHandler());
}

// A payment shows its account as the account's card holds it now, bank and number alike: 工行
// renamed 工商银行总行 and renumbered since, its old name and number given to another account. A
// payment through an account whose card is gone shows the bank and number it stored.
void TestPayments::listAndPrintShowTheAccountOfNow()
{
    Fixture fx;
    accounts();
    pay("2026-03-02", 2010001, "甲商行", 30, "工行", "6222-01", "应付帐款");
    pay("2026-03-03", 2010001, "甲商行", 20, "农行", "6228-05", "应付帐款");
    // The 工行 payment gets card 1002001. The 农行 payment gets 1002005, which has no card, so that
    // row falls back to the bank and number it stored.
    db::exec("update fukuanmingxiku set zh_bianma=case fkzhu when '工行' then 1002001 else 1002005 end");
    db::exec("update jxczhanghuku set kaihuhang='工商银行总行',zhanghao='6222-0001' where bianma=1002001");
    // A new card, 1002009, takes 工行's old name and number. The list still shows 1002001's current
    // details, which shows that it goes by code and not by name.
    db::exec("insert into jxczhanghuku(bianma,kaihuhang,zhanghao,fangxiang,jine,jiefang,daifang,jzdate) values"
             "(1002009,'工行','6222-01','借',0,0,0,'2026-01-01')");
    QVERIFY(dispatch::run(QStringLiteral("采购付款查询")));
    cgfkgl_w->DateTimePicker1->setDate(QDate(2026, 3, 1));
    cgfkgl_w->DateTimePicker2->setDate(QDate(2026, 3, 31));
    cgfkgl_w->find();
    ui::DataGrid* grid = cgfkgl_w->DBGrid1;
    QStringList shown;
    for (int row = 0; row < grid->rowCount(); ++row)
        shown << grid->cellText(row, grid->fieldIndex("fkzhu")) + u' ' + grid->cellText(row, grid->fieldIndex("fkzhao"));
    const QStringList ofNow{QStringLiteral("工商银行总行 6222-0001"), QStringLiteral("农行 6228-05")};
    QCOMPARE(shown, ofNow);
    cgfkgl_w->printClick();
    QCOMPARE(bb_cgfkmxb_w->lastDocument().texts(QStringLiteral("QRDBText5")), ofNow);
}

// At 4 decimals the list shows each payment and sums them at 4 decimals: three of 0.005 are
// 0.0150 (at cents, 0.03).
void TestPayments::listAtTheAmountSetting()
{
    Fixture fx;
    settings::mutableCurrent().amountFormat = QStringLiteral("0.0000");  // the next fixture sets it back
    accounts();
    for (const char* d : {"2026-03-02", "2026-03-03", "2026-03-04"})
        pay(d, 2010001, "甲商行", 0.005, "工行", "6222-01", "应付帐款");
    QVERIFY(dispatch::run(QStringLiteral("采购付款查询")));
    cgfkgl_w->DateTimePicker1->setDate(QDate(2026, 3, 1));
    cgfkgl_w->DateTimePicker2->setDate(QDate(2026, 3, 31));
    cgfkgl_w->find();
    ui::DataGrid* grid = cgfkgl_w->DBGrid1;
    // Three rows of 0.005 each. The footer's 0.0150 is their sum at four decimals.
    QCOMPARE(grid->rowCount(), 3);
    QCOMPARE(grid->cellText(0, grid->fieldIndex("fkjine")), QStringLiteral("0.0050"));
    QCOMPARE(grid->footerText("fkjine"), QStringLiteral("0.0150"));
}

// The period is March. By supplier: 甲商行 pays 30 + 30 + 20 = 80 and 乙商行 pays 20, since its 50 falls
// in April. By account: 工行 30 + 30 = 60 and 建行 20 + 20 = 40. A name in the box must match a whole
// name: "甲" and an unknown bank give no rows.
void TestPayments::summary_data()
{
    QTest::addColumn<QString>("grouping");
    QTest::addColumn<QString>("account");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("by supplier") << "按供应商" << "" << QStringList{"2010001|甲商行|80", "2010002|乙商行|20"};
    QTest::newRow("whole supplier's name") << "按供应商" << "甲商行" << QStringList{"2010001|甲商行|80"};
    QTest::newRow("part of a supplier's name") << "按供应商" << "甲" << QStringList{};
    QTest::newRow("by account") << "按帐户" << "" << QStringList{"工行|6222-01|60", "建行|6227-02|40"};
    QTest::newRow("chosen account") << "按帐户" << "建行" << QStringList{"建行|6227-02|40"};
    QTest::newRow("unknown account") << "按帐户" << "邮储" << QStringList{};
}

void TestPayments::summary()
{
    QFETCH(QString, grouping);
    QFETCH(QString, account);
    QFETCH(QStringList, rows);
    Fixture fx;
    accounts();
    // Every kind of payment counts; the last day of the period too.
    pay("2026-03-01", 2010001, "甲商行", 30, "工行", "6222-01", "应付帐款");
    pay("2026-03-31", 2010001, "甲商行", 30, "工行", "6222-01", "预付冲应付");
    pay("2026-03-15", 2010001, "甲商行", 20, "建行", "6227-02", "预付帐款");
    pay("2026-03-20", 2010002, "乙商行", 20, "建行", "6227-02", "");
    pay("2026-04-01", 2010002, "乙商行", 50, "建行", "6227-02", "应付帐款");
    auto* s = cgfkgl_total_w;
    // ComboBox1Click is called after the grouping is set, so ComboBox2 serves that grouping before
    // the name is typed into it.
    s->ComboBox1->setCurrentText(grouping);
    s->ComboBox1Click();
    s->ComboBox2->setEditText(account);
    s->DateTimePicker1->setDate(QDate(2026, 3, 1));
    s->DateTimePicker2->setDate(QDate(2026, 3, 31));
    s->query();
    QCOMPARE(gridRows(s->DBGrid1, 3), rows);
}

// Totals by account code: 1002001 has 30 + 30 = 60 and now bears 6222-99. 1002002 has 40 + 11 = 51
// and now bears 6222-01. 1002003 has no card, so its 5 shows under the stored 6228-03. The 邮储
// payment was stored with code 0 and shows its own number.
void TestPayments::summaryByTheAccountStored_data()
{
    QTest::addColumn<QString>("account");  // the code picked from the list; "" = typed
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("rows");
    // Picking 1002002 also collects its 40, stored under 6227-02, so rows are chosen by the code
    // stored and not by the number.
    QTest::newRow("picked, its number given to another") << "1002002" << "" << QStringList{"建行|6222-01|51"};
    QTest::newRow("picked, renumbered") << "1002001" << "" << QStringList{"工行|6222-99|60"};
    QTest::newRow("typed, renumbered") << "" << "工行" << QStringList{"工行|6222-99|60"};
    QTest::newRow("stored name of a deleted card") << "" << "农行" << QStringList{"农行|6228-03|5"};
    QTest::newRow("part of a name") << "" << "行" << QStringList{};
    QTest::newRow("every account") << "" << ""
                                   << QStringList{"邮储|6221-05|9", "建行|6222-01|51", "工行|6222-99|60", "农行|6228-03|5", "现金|现金|7"};
    QTest::newRow("stored without a code") << "" << "邮储" << QStringList{"邮储|6221-05|9"};
}

// By account the payments are chosen by the account they stored, whatever number its card
// bears now, and shown under its card's name and number of now: 工行 renumbered 6222-99 and its
// old number given to 建行, then paid from; a payment of an account whose card was deleted answers
// by the name it stored; one stored without an account code stays a row of the number it stored.
void TestPayments::summaryByTheAccountStored()
{
    QFETCH(QString, account);
    QFETCH(QString, typed);
    QFETCH(QStringList, rows);
    Fixture fx;
    accounts();
    for (const auto& [date, supplier, amount, name, number, code] :
         {std::tuple{"2026-03-02", 2010001, 30.0, "工行", "6222-01", 1002001}, {"2026-03-03", 2010001, 30.0, "工行", "6222-01", 1002001},
          {"2026-03-04", 2010002, 40.0, "建行", "6227-02", 1002002}, {"2026-03-05", 2010002, 5.0, "农行", "6228-03", 1002003},
          {"2026-03-06", 2010002, 7.0, "现金", "现金", 1001001}, {"2026-03-06", 2010002, 9.0, "邮储", "6221-05", 0},
          {"2026-03-07", 2010002, 11.0, "建行", "6222-01", 1002002}}) {
        // The cards are renumbered just before the last payment. That payment therefore stores 建行
        // with the number 6222-01, which 工行's earlier payments also stored.
        if (QString::fromLatin1(date) == QStringLiteral("2026-03-07")) {
            db::exec("update jxczhanghuku set zhanghao='6222-99' where bianma=1002001");
            db::exec("update jxczhanghuku set zhanghao='6222-01' where bianma=1002002");
        }
        payments::Payment p;
        p.fkdate = QDate::fromString(QString::fromLatin1(date), "yyyy-MM-dd");
        p.gys_bianma = supplier;
        p.gys_name = QStringLiteral("甲商行");
        p.fkjine = amount;
        p.fkzhu = QString::fromUtf8(name);
        p.fkzhao = QString::fromUtf8(number);
        p.zh_bianma = code;
        payments::add(p);
    }
    auto* s = cgfkgl_total_w;
    s->show();
    // The scope guard hides the screen however the test leaves, including when a QCOMPARE fails
    // and returns.
    const auto hide = qScopeGuard([s] { s->hide(); });
    s->ComboBox1->setCurrentText(QStringLiteral("按帐户"));
    s->ComboBox1Click();
    // An empty code means the text is typed. Otherwise the entry whose item data is that code is
    // picked from the list.
    if (account.isEmpty())
        s->ComboBox2->setEditText(typed);
    else
        pickFromList(s->ComboBox2, account);
    s->DateTimePicker1->setDate(QDate(2026, 3, 1));
    s->DateTimePicker2->setDate(QDate(2026, 3, 31));
    s->query();
    QCOMPARE(gridRows(s->DBGrid1, 3), rows);
}

void TestPayments::supplierThroughThePicker()
{
    Fixture fx;
    db::exec("insert into gongyingshangku(gys_bianma,gys_name) values(2010007,'丙商行')");
    // Registers a handler for the modal picker. It double-clicks the picker's grid, whose only
    // supplier is 丙商行, and returns 1 as the dialog's result.
    fx.modal.expect(QStringLiteral("danweiliebiao_w"), [](QDialog&) {
        danweiliebiao_w->DBGrid1DblClick();
        return 1;
    });
    cgfkgl_fklr_w->clearEntry();
    // Button3Click opens the picker. The picked supplier's name lands in Edit1 and its code in
    // Label_dwbm.
    cgfkgl_fklr_w->Button3Click();
    QCOMPARE(cgfkgl_fklr_w->Edit1->currentText(), QStringLiteral("丙商行"));
    QCOMPARE(cgfkgl_fklr_w->Label_dwbm->text(), QStringLiteral("2010007"));
    QCOMPARE(danweiliebiao_w->windowTitle(), QStringLiteral("供应商"));
}

void TestPayments::twinSuppliersKeepTheOnePicked_data()
{
    QTest::addColumn<bool>("picker");  // through "...", else from the box's list
    QTest::newRow("picked through the picker") << true;
    QTest::newRow("picked from the list") << false;
}

// Of two suppliers of one name, the one picked is the payment's, through Enter and Tab in the
// box; the list offers both.
void TestPayments::twinSuppliersKeepTheOnePicked()
{
    QFETCH(bool, picker);
    Fixture fx;
    accounts();
    // Two suppliers with the same name, so a lookup by name alone cannot tell them apart.
    db::exec("insert into gongyingshangku(gys_bianma,gys_name) values(2010002,'甲供'),(2010003,'甲供')");
    cgfkgl_w->setEntryMode(true);
    auto* d = cgfkgl_fklr_w;
    fx.modal.expect(QStringLiteral("cgfkgl_fklr_w"), [&](QDialog&) {
        // QCOMPARE returns void on failure, but the handler must return an int. This inner lambda,
        // called at once, gives the checks a void function to return from while the outer one
        // still returns 1.
        [&] {
            // The supplier box lists both twins.
            QCOMPARE(d->Edit1->count(), 2);
            if (picker) {
                // Queues the picker's answer, code 2010003, before the button opens the picker.
                answerPartyPicker(fx, 2010003, false);
                d->Button3Click();
            } else {
                pickFromList(d->Edit1, QStringLiteral("2010003"));
            }
            QCOMPARE(d->Label_dwbm->text(), QStringLiteral("2010003"));
            d->Edit1->setFocus();
            // Return and Tab in the box must not resolve the name again to the other twin.
            QTest::keyClick(d->Edit1->lineEdit(), Qt::Key_Return);
            QTest::keyClick(d->Edit1->lineEdit(), Qt::Key_Tab);
            d->ComboBox4->setEditText(QStringLiteral("工行"));
            d->Edit5->setText(QStringLiteral("40"));
            fx.messages.answer(true);   // pay
            fx.messages.answer(false);  // no other
            d->Button1Click();
        }();
        return 1;
    });
    cgfkgl_w->Button3Click();
    // The stored row carries the code that was picked, 2010003.
    QCOMPARE(statementRows("select gys_bianma, gys_name from fukuanmingxiku"), QStringList{"2010003|甲供"});
    QCOMPARE(db::scalar("select fkjine from fukuanmingxiku").toDouble(), 40.0);
}

// A loaded payment keeps its supplier: renamed since, its old name given to another, the dialog
// shows the name of now, and Enter and 修改后保存 store the payment's own supplier again.
void TestPayments::loadedPaymentKeepsItsSupplier()
{
    Fixture fx;
    accounts();
    db::exec("insert into gongyingshangku(gys_bianma,gys_name) values(2010001,'甲供')");
    pay("2026-03-02", 2010001, "甲供", 40, "工行", "6222-01", "");
    // The row gets its account code, so loading it finds the 工行 card.
    db::exec("update fukuanmingxiku set zh_bianma=1002001");
    db::exec("update gongyingshangku set gys_name='甲供新' where gys_bianma=2010001");
    // 2010009 takes the supplier's old name. Resolving by name would now land on the wrong
    // supplier.
    db::exec("insert into gongyingshangku(gys_bianma,gys_name) values(2010009,'甲供')");
    cgfkgl_w->setEntryMode(true);
    cgfkgl_w->DateTimePicker1->setDate(QDate(2026, 3, 1));
    cgfkgl_w->find();
    QCOMPARE(cgfkgl_w->DBGrid1->rowCount(), 1);
    auto* d = cgfkgl_fklr_w;
    fx.modal.expect(QStringLiteral("cgfkgl_fklr_w"), [&](QDialog&) {
        [&] {
            // The loaded payment shows its supplier under the name it has now.
            QCOMPARE(d->Edit1->currentText(), QStringLiteral("甲供新"));
            d->Edit1->setFocus();
            // Pressing Return must keep code 2010001 rather than look up 甲供.
            QTest::keyClick(d->Edit1->lineEdit(), Qt::Key_Return);
            d->Button1Click();
        }();
        return 1;
    });
    cgfkgl_w->Button5Click();
    QCOMPARE(fx.messages.texts(), QStringList{QStringLiteral("记录已修改。")});
    // Saving again stores the payment's own code with its current name.
    QCOMPARE(statementRows("select gys_bianma, gys_name from fukuanmingxiku"), QStringList{"2010001|甲供新"});
}

JXC_TEST_CLASS(TestPayments)
#include "tst_payments.moc"
