#include <QtTest>

#include "support/testmain.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "base/dispatch.h"
#include "db/database.h"
#include "sales/salesreports.h"
#include "sales/xsskgl.h"
#include "sales/xsskgl_sklr.h"
#include "sales/xsskgl_total.h"
#include "support/choosing.h"
#include "support/fixture.h"
#include "support/gridrows.h"
#include "ui/datagrid.h"
#include "ui/namecode.h"

using namespace testing;

namespace {

void masters()
{
    db::exec("insert into jxczhanghuku(bianma,kaihuhang,zhanghao,fangxiang,jine,jiefang,daifang,jzdate) values"
             "(1001001,'现金','','借',0,0,0,'2026-01-01'),(1002001,'工行','6222-01','借',0,0,0,'2026-01-01'),"
             "(1002002,'建行','6227-02','借',0,0,0,'2026-01-01')");
    db::exec("insert into kehuku(kh_bianma,kh_name) values(1130001,'甲公司'),(1130002,'乙公司'),(1130003,'O''Brien 商行')");
}

void receive(const char* date, qint64 customer, const char* name, double amount, qint64 account = 1002001,
             const char* accountName = "工行", const char* number = "6222-01")
{
    receipts::Receipt r;
    r.skdate = QDate::fromString(QString::fromLatin1(date), "yyyy-MM-dd");
    r.kh_bianma = customer;
    r.kh_name = QString::fromUtf8(name);
    r.skjine = amount;
    r.skzhu = QString::fromUtf8(accountName);
    r.skzhao = QString::fromUtf8(number);
    r.zh_bianma = account;
    receipts::add(r);
}

qint64 stored() { return db::scalar("select count(*) from shoukuanmingxiku").toLongLong(); }

// The receipt summary shown by account over March 2026.
Txsskgl_total_w* byAccountInMarch()
{
    auto* s = xsskgl_total_w;
    s->show();
    s->ComboBox1->setCurrentText(QStringLiteral("按帐户"));
    s->ComboBox1Click();
    s->DateTimePicker1->setDate(QDate(2026, 3, 1));
    s->DateTimePicker2->setDate(QDate(2026, 3, 31));
    return s;
}

// The dialog for a new receipt, filled as the user types: customer and account by name.
void fillDialog(const QString& customer, const QString& account, const QString& amount)
{
    auto* d = xsskgl_sklr_w;
    d->fillLists();
    d->clearEntry();
    d->setMode(Txsskgl_sklr_w::Mode::Add);
    d->Edit1->setEditText(customer);
    d->ComboBox4->setEditText(account);
    d->Edit5->setText(amount);
}

}  // namespace

class TestReceipts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void checks_data();
    void checks();
    void accountFillsCodeNumberAndCashMethod();
    void accountsOfOneBankName_data();
    void accountsOfOneBankName();
    void addEditDelete();
    void customerStoredAsTheCardNamesIt();
    void nextReceiptChoosesFromEveryCustomer();
    void customerFilterAndPrint();
    void listAndPrintShowTheAccountOfNow();
    void summary_data();
    void summary();
    void summaryByTheAccountStored();
    void summaryByAccountShowsEachAccountAlone_data();
    void summaryByAccountShowsEachAccountAlone();
    void summaryPrintTakesEveryRow();
    void twoCustomersOfOneName();
    void dialogKeepsTheCustomerPicked_data();
    void dialogKeepsTheCustomerPicked();
};

void TestReceipts::checks_data()
{
    QTest::addColumn<QString>("customer");
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << "" << "" << "" << "帐户名称不能为空。";
    QTest::newRow("account no entry") << "甲公司" << "农行" << "5" << "帐户编码不能为空。";
    QTest::newRow("no amount") << "" << "工行" << "" << "金额不能为空。";
    QTest::newRow("minus alone") << "甲公司" << "工行" << "-" << "'-'不是有效的浮点数值。";
    QTest::newRow("amount at the limit") << "甲公司" << "工行" << "10000000000000" << "金额超出范围。";
    QTest::newRow("no customer") << "" << "工行" << "5" << "客户名称不能为空。";
    QTest::newRow("customer no entry") << "丁公司" << "工行" << "5" << "客户名称不在客户目录中,\n请进入客户管理模块添加记录。";
}

void TestReceipts::checks()
{
    QFETCH(QString, customer);
    QFETCH(QString, account);
    QFETCH(QString, amount);
    QFETCH(QString, message);
    Fixture fx;
    masters();
    fillDialog(customer, account, amount);
    xsskgl_sklr_w->Button2Click();
    QCOMPARE(fx.messages.texts(), QStringList{message});
    QCOMPARE(fx.messages.messages.first().icon, ui::Icon::Error);
    QCOMPARE(stored(), 0);
}

void TestReceipts::accountFillsCodeNumberAndCashMethod()
{
    Fixture fx;
    masters();
    fillDialog(QString(), QStringLiteral("工行"), QString());
    auto* d = xsskgl_sklr_w;
    d->ComboBox3->setEditText(QStringLiteral("电汇"));
    d->ComboBox4->setEditText(QStringLiteral("建行"));
    QCOMPARE(d->Edit7->text(), QStringLiteral("1002002"));
    QCOMPARE(d->Label_zh->text(), QStringLiteral("6227-02"));
    QCOMPARE(d->ComboBox3->currentText(), QStringLiteral("电汇"));  // a bank leaves the method
    d->ComboBox4->setEditText(QStringLiteral("现金"));
    QCOMPARE(d->Edit7->text(), QStringLiteral("1001001"));
    QCOMPARE(d->ComboBox3->currentText(), QStringLiteral("现金"));
    // A cash row loaded for a change keeps its own method, also when the lists are filled again.
    d->ComboBox4->setEditText(QStringLiteral("建行"));
    receipts::Receipt r;
    r.skzhu = QStringLiteral("现金");
    r.zh_bianma = 1001001;
    r.skfs = QStringLiteral("支票");
    d->fill(-1, r);
    d->fillLists();
    QCOMPARE(d->Edit7->text(), QStringLiteral("1001001"));
    QCOMPARE(d->ComboBox3->currentText(), QStringLiteral("支票"));
    // A row stored without the account's code keeps its method too, though its name 现金 finds
    // the cash account.
    r.zh_bianma = 0;
    r.skfs = QStringLiteral("电汇");
    d->fill(-1, r);
    QCOMPARE(d->Edit7->text(), QStringLiteral("1001001"));
    QCOMPARE(d->ComboBox3->currentText(), QStringLiteral("电汇"));
    // An account whose card is gone: the row keeps the bank and number it stored.
    r.zh_bianma = 1002009;
    r.skzhu = QStringLiteral("农行");
    r.skzhao = QStringLiteral("6228-09");
    d->fill(-1, r);
    QCOMPARE(d->ComboBox4->currentText() + ' ' + d->Edit7->text() + ' ' + d->Label_zh->text(), QStringLiteral("农行 1002009 6228-09"));
}

void TestReceipts::accountsOfOneBankName_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("account");  // code and number
    QTest::newRow("first of the two") << 1 << "1002001 6222-01";
    QTest::newRow("second of the two") << 3 << "1002003 6222-03";
}

// Two accounts of one bank name: the list tells them apart by number, the one chosen is booked,
// and its row, loaded for a change, shows that account again.
void TestReceipts::accountsOfOneBankName()
{
    QFETCH(int, item);
    QFETCH(QString, account);
    Fixture fx;
    masters();
    db::exec("insert into jxczhanghuku(bianma,kaihuhang,zhanghao,fangxiang,jine,jiefang,daifang,jzdate) values"
             "(1002003,'工行','6222-03','借',0,0,0,'2026-01-01')");
    QVERIFY(dispatch::run(QStringLiteral("销售收款")));
    auto* d = xsskgl_sklr_w;
    fillDialog(QStringLiteral("甲公司"), QStringLiteral("工行"), QStringLiteral("50"));
    QStringList listed;
    for (int i = 0; i < d->ComboBox4->count(); ++i)
        listed << d->ComboBox4->model()->index(i, 0).data().toString();
    QCOMPARE(listed, (QStringList{"现金", "工行  6222-01", "建行  6227-02", "工行  6222-03"}));
    // The name typed belongs to both: neither is booked, the name is refused as such.
    QCOMPARE(d->Edit7->text(), QString());
    d->Button2Click();
    QCOMPARE(fx.messages.texts(), QStringList{ui::NameCode::severalMessage()});
    QCOMPARE(d->ComboBox4->currentText(), QStringLiteral("工行"));
    QCOMPARE(stored(), 0);
    fx.messages.clear();
    pickFromList(d->ComboBox4, d->ComboBox4->itemData(item));
    QTest::keyClick(d->ComboBox4->lineEdit(), Qt::Key_Return);
    QCOMPARE(d->ComboBox4->currentText(), QStringLiteral("工行"));
    QCOMPARE(d->Edit7->text() + ' ' + d->Label_zh->text(), account);
    fx.messages.answer(true);   // receive
    fx.messages.answer(false);  // enough
    d->Button2Click();
    QCOMPARE(db::scalar("select zh_bianma || ' ' || skzhao || ' ' || skzhu from shoukuanmingxiku").toString(),
             account + QStringLiteral(" 工行"));
    // The dialog left on another account; the row loaded shows its own and keeps it.
    pickFromList(d->ComboBox4, d->ComboBox4->itemData(2));
    xsskgl_w->Button5->click();
    QCOMPARE(d->ComboBox4->currentText(), QStringLiteral("工行"));
    QCOMPARE(d->Edit7->text() + ' ' + d->Label_zh->text(), account);
    d->Edit5->setText(QStringLiteral("60"));
    d->Button2Click();
    QCOMPARE(db::scalar("select zh_bianma || ' ' || skzhao || ' ' || skjine from shoukuanmingxiku").toString(),
             account + QStringLiteral(" 60.0"));
}

void TestReceipts::addEditDelete()
{
    Fixture fx;
    masters();
    QVERIFY(dispatch::run(QStringLiteral("销售收款")));
    QVERIFY(xsskgl_w->entryMode());
    QVERIFY(xsskgl_w->Button2->isVisibleTo(xsskgl_w));
    // Two equal receipts from a customer with a quote in its name, the second typed negative.
    fillDialog(QStringLiteral("O'Brien 商行"), QStringLiteral("工行"), QStringLiteral("1200"));
    xsskgl_sklr_w->Edit6->setText(QStringLiteral("货款"));
    fx.messages.answer(true);   // receive
    fx.messages.answer(true);   // another one
    xsskgl_sklr_w->Button2Click();
    QCOMPARE(fx.messages.texts(), (QStringList{QStringLiteral("确定要进行收款吗？"), QStringLiteral("记录已新增。"),
                                               QStringLiteral("还要继续新增记录吗？")}));
    QVERIFY(xsskgl_sklr_w->Edit5->text().isEmpty());
    xsskgl_sklr_w->Edit1->setEditText(QStringLiteral("O'Brien 商行"));
    xsskgl_sklr_w->ComboBox4->setEditText(QStringLiteral("工行"));
    xsskgl_sklr_w->Edit6->setText(QStringLiteral("货款"));
    xsskgl_sklr_w->Edit5->setText(QStringLiteral("1200"));
    fx.messages.answer(true);
    fx.messages.answer(false);  // enough
    xsskgl_sklr_w->Button2Click();
    QCOMPARE(stored(), 2);
    QCOMPARE(xsskgl_w->DBGrid1->rowCount(), 2);
    QCOMPARE(cutCells(*xsskgl_w->DBGrid1), QStringList());
    QCOMPARE(xsskgl_w->DBGrid1->footerText(QStringLiteral("skjine")), QStringLiteral("2400.00"));
    const db::ResultSet r = db::select("select * from shoukuanmingxiku order by ID");
    QCOMPARE(r.field("kh_bianma").asInteger(), 1130003);
    QCOMPARE(r.field("skzhao").asString(), QStringLiteral("6222-01"));
    QCOMPARE(r.field("zh_bianma").asInteger(), 1002001);
    QCOMPARE(r.field("skdate").asString(), QDate::currentDate().toString("yyyy-MM-dd"));

    // The second of the two equal rows, changed: only it.
    const qint64 second = db::scalar("select max(ID) from shoukuanmingxiku").toLongLong();
    QVERIFY(xsskgl_w->DBGrid1->locate(QStringLiteral("ID"), second));
    fx.messages.clear();
    xsskgl_w->Button5->click();
    QCOMPARE(xsskgl_sklr_w->Button2->text(), QStringLiteral("修改后保存(&S)"));
    QCOMPARE(xsskgl_sklr_w->Edit2->text(), QStringLiteral("1130003"));
    xsskgl_sklr_w->Edit5->setText(QStringLiteral("1300"));
    xsskgl_sklr_w->Button2Click();
    QCOMPARE(fx.messages.texts(), QStringList{QStringLiteral("记录已修改。")});
    QCOMPARE(db::scalar("select group_concat(skjine, '/') from (select skjine from shoukuanmingxiku order by ID)").toString(),
             QStringLiteral("1200.0/1300.0"));

    // Delete the first; the count follows.
    QVERIFY(xsskgl_w->DBGrid1->locate(QStringLiteral("ID"), second - 1));
    fx.messages.answer(true);
    xsskgl_w->Button6->click();
    QCOMPARE(db::scalar("select group_concat(skjine) from shoukuanmingxiku").toString(), QStringLiteral("1300.0"));
    QCOMPARE(xsskgl_w->DBGrid1->footerText(0), QStringLiteral("记录数:1"));
}

// A customer typed in another letter case and width is the card of that name: the receipt keeps
// the name as the card writes it beside its code.
void TestReceipts::customerStoredAsTheCardNamesIt()
{
    Fixture fx;
    masters();
    QVERIFY(dispatch::run(QStringLiteral("销售收款")));
    fillDialog(QStringLiteral(" ｏ'brien 商行 "), QStringLiteral("工行"), QStringLiteral("10"));
    fx.messages.answer(true);   // receive
    fx.messages.answer(false);  // enough
    xsskgl_sklr_w->Button2Click();
    QCOMPARE(statementRows("select kh_bianma, kh_name from shoukuanmingxiku"), QStringList{QStringLiteral("1130003|O'Brien 商行")});
}

void TestReceipts::customerFilterAndPrint()
{
    Fixture fx;
    masters();
    receive("2026-03-09", 1130001, "甲公司", 30);
    receive("2026-03-02", 1130002, "乙公司", 20);
    receive("2026-03-05", 0, "", 5);               // no customer code
    receive("2026-04-02", 1130002, "乙公司", 99);  // out of the dates
    QVERIFY(dispatch::run(QStringLiteral("销售收款查询")));
    QVERIFY(!xsskgl_w->entryMode());
    QVERIFY(!xsskgl_w->Button2->isVisibleTo(xsskgl_w));
    QVERIFY(!xsskgl_w->DBGrid1->hasDoubleClickHandler());
    xsskgl_w->DateTimePicker1->setDate(QDate(2026, 3, 1));
    xsskgl_w->DateTimePicker2->setDate(QDate(2026, 3, 31));
    xsskgl_w->ComboBox1->setCurrentText(QStringLiteral("客户"));
    xsskgl_w->find();
    QCOMPARE(xsskgl_w->DBGrid1->rowCount(), 2);
    QCOMPARE(xsskgl_w->DBGrid1->footerText(0), QStringLiteral("记录数:2"));
    xsskgl_w->DateTimePicker2->setDate(QDate(2026, 3, 20));  // changed without a query: the print heads the query's period
    xsskgl_w->printClick();
    const report::Document doc = bb_xsskmxb_w->lastDocument();
    QCOMPARE(doc.texts(QStringLiteral("QRDBText1")), (QStringList{QStringLiteral("2026-03-02"), QStringLiteral("2026-03-09")}));
    QCOMPARE(doc.texts(QStringLiteral("QRDBText5")), (QStringList{QStringLiteral("工行 6222-01"), QStringLiteral("工行 6222-01")}));
    QCOMPARE(doc.texts(QStringLiteral("rq")), QStringList{QStringLiteral("起始:2026-03-01 终止:2026-03-31")});
    QCOMPARE(doc.texts(QStringLiteral("bt")), QStringList{QStringLiteral("销售收款明细表")});

    xsskgl_w->ComboBox_kh->setCurrentText(QStringLiteral("乙公司"));
    xsskgl_w->find();
    QCOMPARE(xsskgl_w->DBGrid1->rowCount(), 1);
    QCOMPARE(xsskgl_w->DBGrid1->field(QStringLiteral("kh_name")).asString(), QStringLiteral("乙公司"));
}

// A receipt shows its account as the account's card holds it now, bank and number alike: 工行
// renamed 工商银行总行 and renumbered since, its old name and number given to another account. A
// receipt through an account whose card is gone shows the bank and number it stored.
void TestReceipts::listAndPrintShowTheAccountOfNow()
{
    Fixture fx;
    masters();
    receive("2026-03-02", 1130001, "甲公司", 30);
    receive("2026-03-03", 1130001, "甲公司", 20, 1002005, "农行", "6228-05");
    db::exec("update jxczhanghuku set kaihuhang='工商银行总行',zhanghao='6222-0001' where bianma=1002001");
    db::exec("insert into jxczhanghuku(bianma,kaihuhang,zhanghao,fangxiang,jine,jiefang,daifang,jzdate) values"
             "(1002009,'工行','6222-01','借',0,0,0,'2026-01-01')");
    QVERIFY(dispatch::run(QStringLiteral("销售收款查询")));
    xsskgl_w->DateTimePicker1->setDate(QDate(2026, 3, 1));
    xsskgl_w->DateTimePicker2->setDate(QDate(2026, 3, 31));
    xsskgl_w->find();
    ui::DataGrid* grid = xsskgl_w->DBGrid1;
    QStringList shown;
    for (int row = 0; row < grid->rowCount(); ++row)
        shown << grid->cellText(row, grid->fieldIndex("skzhu")) + u' ' + grid->cellText(row, grid->fieldIndex("skzhao"));
    const QStringList ofNow{QStringLiteral("工商银行总行 6222-0001"), QStringLiteral("农行 6228-05")};
    QCOMPARE(shown, ofNow);
    xsskgl_w->printClick();
    QCOMPARE(bb_xsskmxb_w->lastDocument().texts(QStringLiteral("QRDBText5")), ofNow);
}

void TestReceipts::summary_data()
{
    QTest::addColumn<QString>("grouping");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("by customer") << "按客户" << "" << QStringList{"1130001|甲公司|1000.5", "1130002|乙公司|20"};
    QTest::newRow("one customer") << "按客户" << "乙公司" << QStringList{"1130002|乙公司|20"};
    QTest::newRow("part of the customers' names") << "按客户" << "公司" << QStringList{};
    // Two account codes share one number: a row each.
    QTest::newRow("by account") << "按帐户" << "" << QStringList{"工行|6222-01|1220.5", "工行二|6222-01|-200"};
    QTest::newRow("chosen account") << "按帐户" << "工行" << QStringList{"工行|6222-01|1220.5"};
    QTest::newRow("typed name") << "按帐户" << "农行'" << QStringList{};
}

void TestReceipts::summary()
{
    QFETCH(QString, grouping);
    QFETCH(QString, name);
    QFETCH(QStringList, rows);
    Fixture fx;
    masters();
    receive("2026-03-01", 1130001, "甲公司", 1200.50);
    receive("2026-03-31", 1130001, "甲公司", -200, 1002009, "工行二", "6222-01");
    receive("2026-03-15", 1130002, "乙公司", 20);
    receive("2026-04-01", 1130002, "乙公司", 50);
    auto* s = xsskgl_total_w;
    s->ComboBox1->setCurrentText(grouping);
    s->ComboBox1Click();
    s->ComboBox2->setEditText(name);
    s->DateTimePicker1->setDate(QDate(2026, 3, 1));
    s->DateTimePicker2->setDate(QDate(2026, 3, 31));
    s->query();
    QCOMPARE(gridRows(s->DBGrid1, 3), rows);
}

// By account the receipts are chosen by the account they stored: 工行 renumbered and its old
// number given to 建行, 建行 picked shows 建行's receipts, 工行 typed 工行's, each under the
// number its card bears now.
void TestReceipts::summaryByTheAccountStored()
{
    Fixture fx;
    masters();
    receive("2026-03-02", 1130001, "甲公司", 30);
    receive("2026-03-03", 1130002, "乙公司", 40, 1002002, "建行", "6227-02");
    db::exec("update jxczhanghuku set zhanghao='6222-99' where bianma=1002001");
    db::exec("update jxczhanghuku set zhanghao='6222-01' where bianma=1002002");
    auto* s = byAccountInMarch();
    const auto hide = qScopeGuard([s] { s->hide(); });
    pickFromList(s->ComboBox2, QStringLiteral("1002002"));
    s->query();
    QCOMPARE(gridRows(s->DBGrid1, 3), QStringList{"建行|6222-01|40"});
    s->ComboBox2->setEditText(QStringLiteral("工行"));
    s->query();
    QCOMPARE(gridRows(s->DBGrid1, 3), QStringList{"工行|6222-99|30"});
}

void TestReceipts::summaryByAccountShowsEachAccountAlone_data()
{
    QTest::addColumn<QString>("picked");  // the code picked from the list; "" = typed
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("every account") << "" << "" << QStringList{"现金||40", "备用金||60", "建行|6222-01|70", "工行|6222-99|30", "农行|6228-03|5"};
    QTest::newRow("cash") << "1001001" << "" << QStringList{"现金||40"};
    QTest::newRow("another of no number") << "1001002" << "" << QStringList{"备用金||60"};
    QTest::newRow("renumbered") << "1002001" << "" << QStringList{"工行|6222-99|30"};
    QTest::newRow("given the old number") << "1002002" << "" << QStringList{"建行|6222-01|70"};
    QTest::newRow("stored without a code") << "" << "农行" << QStringList{"农行|6228-03|5"};
}

// By account each account is its own row, under its card's name and number of now, whatever
// other accounts share its number; a receipt stored without an account code stays a row of the
// number it stored.
void TestReceipts::summaryByAccountShowsEachAccountAlone()
{
    QFETCH(QString, picked);
    QFETCH(QString, typed);
    QFETCH(QStringList, rows);
    Fixture fx;
    masters();
    db::exec("insert into jxczhanghuku(bianma,kaihuhang,zhanghao,fangxiang,jine,jiefang,daifang,jzdate) "
             "values(1001002,'备用金','','借',0,0,0,'2026-01-01')");
    receive("2026-03-02", 1130001, "甲公司", 40, 1001001, "现金", "");
    receive("2026-03-03", 1130002, "乙公司", 60, 1001002, "备用金", "");
    receive("2026-03-04", 1130001, "甲公司", 30);
    receive("2026-03-04", 1130001, "甲公司", 5, 0, "农行", "6228-03");
    db::exec("update jxczhanghuku set zhanghao='6222-99' where bianma=1002001");
    db::exec("update jxczhanghuku set zhanghao='6222-01' where bianma=1002002");
    receive("2026-03-05", 1130002, "乙公司", 70, 1002002, "建行", "6222-01");
    auto* s = byAccountInMarch();
    const auto hide = qScopeGuard([s] { s->hide(); });
    if (picked.isEmpty())
        s->ComboBox2->setEditText(typed);
    else
        pickFromList(s->ComboBox2, picked);
    s->query();
    QCOMPARE(gridRows(s->DBGrid1, 3), rows);
}

// Two customers of one name: the name typed chooses both, an entry picked from the list its own.
void TestReceipts::twoCustomersOfOneName()
{
    Fixture fx;
    masters();
    db::exec("insert into kehuku(kh_bianma,kh_name) values(1130004,'乙公司')");
    receive("2026-03-02", 1130002, "乙公司", 20);
    receive("2026-03-03", 1130004, "乙公司", 7);
    receive("2026-03-04", 1130001, "甲公司", 5);
    QVERIFY(dispatch::run(QStringLiteral("销售收款查询")));
    xsskgl_w->DateTimePicker1->setDate(QDate(2026, 3, 1));
    xsskgl_w->DateTimePicker2->setDate(QDate(2026, 3, 31));
    xsskgl_w->ComboBox1->setCurrentText(QStringLiteral("客户"));
    xsskgl_w->ComboBox_kh->setEditText(QStringLiteral("乙公司"));
    xsskgl_w->find();
    QCOMPARE(xsskgl_w->DBGrid1->rowCount(), 2);
    QList<int> entries;
    for (int i = 0; i < xsskgl_w->ComboBox_kh->count(); ++i)
        if (xsskgl_w->ComboBox_kh->itemText(i) == QStringLiteral("乙公司"))
            entries << i;
    QCOMPARE(entries.size(), 2);
    for (const auto& [entry, amount] : {std::pair{1, 7.0}, {0, 20.0}}) {
        xsskgl_w->ComboBox_kh->setCurrentIndex(entries[entry]);
        Q_EMIT xsskgl_w->ComboBox_kh->activated(entries[entry]);
        xsskgl_w->find();
        QCOMPARE(xsskgl_w->DBGrid1->rowCount(), 1);
        QCOMPARE(xsskgl_w->DBGrid1->field(QStringLiteral("skjine")).asFloat(), amount);
    }
    // A customer whose card is gone is found by the name its receipts stored.
    db::exec("delete from kehuku where kh_bianma=1130004");
    xsskgl_w->ComboBox_kh->setEditText(QString());
    xsskgl_w->ComboBox_kh->setEditText(QStringLiteral("乙公司"));
    xsskgl_w->find();
    QCOMPARE(xsskgl_w->DBGrid1->rowCount(), 2);
    db::exec("insert into kehuku(kh_bianma,kh_name) values(1130004,'乙公司')");

    auto* s = xsskgl_total_w;
    s->ComboBox1->setCurrentText(QStringLiteral("按客户"));
    s->ComboBox1Click();
    s->ComboBox2->setEditText(QStringLiteral("乙公司"));
    s->DateTimePicker1->setDate(QDate(2026, 3, 1));
    s->DateTimePicker2->setDate(QDate(2026, 3, 31));
    s->query();
    QCOMPARE(s->DBGrid1->rowCount(), 2);
    s->ComboBox2->setEditText(QString());
}

void TestReceipts::dialogKeepsTheCustomerPicked_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("second of two picked from the list") << "list";
    QTest::newRow("loaded, renamed since, its name given to another") << "loaded";
    QTest::newRow("name of two typed") << "typed";
    QTest::newRow("part of one name typed") << "part";
}

// The dialog's customer is the one chosen: of two customers of one name the list offers both
// and the one picked is stored through Enter and Tab; a loaded receipt shows its customer's name
// of now and keeps it; a name of two typed alone is refused; Enter on a part of one name takes it.
// A receipt saved after a search narrowed the customer list, and another one asked for: the
// next receipt chooses from every customer again.
void TestReceipts::nextReceiptChoosesFromEveryCustomer()
{
    Fixture fx;
    masters();
    auto* d = xsskgl_sklr_w;
    QVERIFY(dispatch::run(QStringLiteral("销售收款")));
    int narrowed = 0, after = 0;
    fx.modal.expect(QStringLiteral("xsskgl_sklr_w"), [&](QDialog&) {
        QLineEdit* edit = d->Edit1->lineEdit();
        d->Edit1->setFocus();
        edit->insert(QStringLiteral("公司"));
        QTest::keyClick(edit, Qt::Key_Return);
        narrowed = d->Edit1->count();
        pickFromList(d->Edit1, QStringLiteral("1130002"));
        d->ComboBox4->setEditText(QStringLiteral("工行"));
        d->Edit5->setText(QStringLiteral("40"));
        fx.messages.answer(true);  // receive
        fx.messages.answer(true);  // another one
        d->Button2Click();
        after = d->Edit1->count();
        return int(QDialog::Rejected);
    });
    xsskgl_w->addClick();
    QCOMPARE(narrowed, 2);
    QCOMPARE(db::scalar("select kh_bianma from shoukuanmingxiku").toLongLong(), 1130002);
    QCOMPARE(after, 3);
}

void TestReceipts::dialogKeepsTheCustomerPicked()
{
    QFETCH(QString, how);
    Fixture fx;
    masters();
    db::exec("insert into kehuku(kh_bianma,kh_name) values(1130004,'乙公司')");
    auto* d = xsskgl_sklr_w;
    QVERIFY(dispatch::run(QStringLiteral("销售收款")));
    qint64 expected = 1130004;
    if (how == "loaded") {
        receive("2026-03-02", 1130001, "甲公司", 20);
        db::exec("update kehuku set kh_name='甲公司总部' where kh_bianma=1130001");
        db::exec("update kehuku set kh_name='甲公司' where kh_bianma=1130004");
        xsskgl_w->DateTimePicker1->setDate(QDate(2026, 3, 1));
        xsskgl_w->find();
        expected = 1130001;
    }
    fx.modal.expect(QStringLiteral("xsskgl_sklr_w"), [&](QDialog&) {
        [&] {
            QLineEdit* edit = d->Edit1->lineEdit();
            if (how == "list") {
                QCOMPARE(d->Edit1->count(), 4);
                pickFromList(d->Edit1, QStringLiteral("1130004"));
            } else if (how == "loaded") {
                QCOMPARE(d->Edit1->currentText(), QStringLiteral("甲公司总部"));
            } else {
                d->Edit1->setFocus();
                edit->selectAll();
                edit->insert(how == "typed" ? QStringLiteral("乙公司") : QStringLiteral("Brien"));
            }
            fx.messages.clear();
            QTest::keyClick(edit, Qt::Key_Return);
            if (how == "typed") {
                QCOMPARE(fx.messages.texts(), QStringList{QStringLiteral("该名称对应多个条目,请从列表中选择。")});
                QCOMPARE(d->Edit1->currentText(), QStringLiteral("乙公司"));
                QCOMPARE(d->Edit2->text(), QString());
            }
            if (how == "part") {
                QCOMPARE(d->Edit1->currentText(), QStringLiteral("O'Brien 商行"));
                expected = 1130003;
            }
            QTest::keyClick(edit, Qt::Key_Tab);
            if (how != "loaded") {
                d->ComboBox4->setEditText(QStringLiteral("工行"));
                d->Edit5->setText(QStringLiteral("40"));
            }
            fx.messages.clear();
            fx.messages.answer(true);   // receive
            fx.messages.answer(false);  // no other
            d->Button2Click();
        }();
        return 1;
    });
    if (how == "loaded")
        xsskgl_w->Button5->click();
    else
        xsskgl_w->Button2->click();
    if (how == "typed") {
        QCOMPARE(fx.messages.texts(), QStringList{QStringLiteral("该名称对应多个条目,请从列表中选择。")});
        QCOMPARE(stored(), 0);
        return;
    }
    QCOMPARE(statementRows("select kh_bianma from shoukuanmingxiku"), QStringList{QString::number(expected)});
}

void TestReceipts::summaryPrintTakesEveryRow()
{
    Fixture fx;
    masters();
    receive("2026-03-01", 1130001, "甲公司", 30);
    receive("2026-03-02", 1130002, "乙公司", 20);
    auto* s = xsskgl_total_w;
    s->ComboBox1->setCurrentText(QStringLiteral("按客户"));
    s->ComboBox1Click();
    QVERIFY(s->filter(0).code->pick(QStringLiteral("1130002")));
    s->DateTimePicker1->setDate(QDate(2026, 3, 1));
    s->DateTimePicker2->setDate(QDate(2026, 3, 31));
    s->query();
    QCOMPARE(s->DBGrid1->rowCount(), 1);
    s->print();
    QCOMPARE(bb_xssktotal_kh_w->lastDocument().texts(QStringLiteral("QRDBText2")),
             (QStringList{QStringLiteral("甲公司"), QStringLiteral("乙公司")}));
    // "..." opens no picker for accounts.
    s->ComboBox1->setCurrentText(QStringLiteral("按帐户"));
    s->ComboBox1Click();
    fx.modal.shown.clear();
    s->Button4Click();
    QVERIFY(fx.modal.shown.isEmpty());
}

JXC_TEST_CLASS(TestReceipts)
#include "tst_receipts.moc"
