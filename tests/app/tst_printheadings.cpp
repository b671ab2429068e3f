/*
 * Tests that a list screen's print is headed by the period (and account) of its last query, not by
 * what the date and account boxes hold at print time, and that the print carries only the rows the
 * list shows. A static table of HeadedPrint entries drives the first data-driven test: each entry
 * seeds March 2024 rows, queries March, turns the boxes to April, prints, and compares the report
 * form's heading texts. The second test queries March, is refused on the closed 2023, has one row
 * appended, then prints. Each test function gets a fresh Fixture, which records messages and the
 * modal dialogs shown.
 */
#include <QtTest>

#include "support/testmain.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QScopeGuard>

#include "base/forms.h"
#include "cashbank/jxccnRijigl.h"
#include "cashbank/jxcgocomemingxibiao.h"
#include "purchasing/cgfkgl.h"
#include "db/database.h"
#include "db/schema.h"
#include "ledger/glfixture.h"
#include "report/reportform.h"
#include "support/fixture.h"
#include "ui/datagrid.h"

using namespace testing;

namespace {

// The period every query in this file runs over; the seeded rows are dated inside it.
const QDate kMarch1(2024, 3, 1);
const QDate kMarch31(2024, 3, 31);

// Turns the UTF-8 literals into QStrings so the Chinese captions, titles and expected texts
// compare correctly.
QString u(const char* text) { return QString::fromUtf8(text); }

// A list that prints the rows of its last query under a heading of their period (and account).
struct HeadedPrint {
    // Used as the data row's name in headedByTheQueriedPeriod_data.
    const char* name;
    // Object name passed to app::form to get the list screen.
    const char* screen;
    std::function<void()> data;  // rows dated in March 2024
    const char* query;           // the query button; "" = the one captioned "查询(&F)" or "查询"
    const char* print;           // the print button or menu item
    const char* form;            // the report form
    // The heading elements and what they read for the query over March (account 工行).
    QList<QPair<const char*, const char*>> heading;
};

void cashAccounts()
{
    // Two accounts, so the test can query 工行 and then switch the box to 农行; the account element of
    // the heading reads these kaihuhang and zhanghao values.
    db::exec("insert into jxczhanghuku(bianma,kaihuhang,zhanghao) values(1002001,'工行','6222'),(1002002,'农行','6223')");
    // One row per account, dated the 5th and 6th of March, so a March query on either account
    // lists something.
    db::exec("insert into jxcchunaliushuizhangku(fsdate,zhaiyao,kemudm,name,zhanghao,jiefang,daifang,state,srfytype) values"
             "('2024-03-05','利息','1002001','工行','6222',100,null,'收款','利息'),"
             "('2024-03-06','存现','1002002','农行','6223',50,null,'存款','')");
}

void ledgerLines()
{
    // A 2024 account set with openings must exist before lines can be posted into it.
    glfixture::makeSet(2024);
    glfixture::openings();
    // A balanced voucher: 200 debited to 1001 and 200 credited to 1002001, so the detail ledger of
    // 1001 has a March row.
    glfixture::line("2024-03-05", 1, 1, "1001", 200, 0, "提现");
    glfixture::line("2024-03-05", 1, 2, "1002001", 0, 200, "提现");
}

void purchases()
{
    db::exec("insert into shouhuoku_ycl(danhao,shdate,gys_bianma,gys_name,goods_bianma,goods_name,shquantity,shjinjia,shjine) "
             "values('RR20240305001','2024-03-05',2010001,'甲商行','A0010001','扳手',2,5,10)");
}

const QList<HeadedPrint>& headedPrints()
{
    // The heading lists below are locals copied into the static table, so they are only read on
    // the first call.
    const QList<QPair<const char*, const char*>> period = {{"qs", "起始:2024-03-01"}, {"zz", "终止:2024-03-31"}};
    const QList<QPair<const char*, const char*>> account = {
        {"qs", "起始:2024-03-01"}, {"zz", "终止:2024-03-31"}, {"zhm", "帐户:工行 帐号:6222"}};
    const QList<QPair<const char*, const char*>> rq = {{"rq", "起始:2024-03-01 终止:2024-03-31"}};
    // Built once and returned by reference, so the index stored by headedByTheQueriedPeriod_data
    // refers to the same entry when the test fetches it.
    static const QList<HeadedPrint> prints = {
        // General ledger.
        {"总账余额表", "cwzzandyueb_w", ledgerLines, "Button2", "Button6", "bb_cwzzandyuebiao_w", rq},
        {"科目明细账", "cwmingxizhang_w", ledgerLines, "Button2", "Button5", "bb_cwmingxizhang_w",
         {{"rq", "科目: 1001 库存现金  起始:2024-03-01 终止:2024-03-31"}}},
        // Cashier reports and the journal.
        {"帐户流水表", "bb_zhanghuliushuibiao_w", cashAccounts, "Button_zhlsb", "Button4", "bb_xjjczbb_sk_w", account},
        {"帐户明细表", "bb_zhanghumingxibiao_w", cashAccounts, "Button_zhmxb", "Button4", "bb_cnzhmxb_w", account},
        {"帐户汇总表", "bb_zhanghuhuizongbiao_w", cashAccounts, "Button_zhmxb", "Button4", "bb_cnzhhzb_w", period},
        {"资金日报表", "bb_jxccnRiji_w", cashAccounts, "Button6", "Button4", "bb_cnzjrbb_w", period},
        {"出纳日记账", "jxccnRijigl_w", cashAccounts, "Button6", "Button4", "bb_cnzjrbb_w", period},
        {"费用收入明细表", "jxcfeiyongshourumingxibiao_w", cashAccounts, "Button2", "Button3", "bb_fysrmxb_w", period},
        {"应收应付汇总表", "jxcgocomemingxibiao_w",
         [] { db::exec("insert into shoukuanmingxiku(skdate,kh_bianma,kh_name,skjine) values('2024-03-05',1010001,'乙客',10)"); },
         "Button2", "Button3", "bb_ysyfhzb_w", period},
        // Stock.
        {"本期发生明细表", "kcpdgl_bqfsmxb_w", purchases, "Button2", "Button1", "bb_bqfsmxb_w", rq},
        {"库存调拨明细表", "kcdbgl_w",
         [] {
             db::exec("insert into kcdbku(danhao,shdate,yck_name,mck_name,goods_name,shjinjia,shquantity,shjine) "
                      "values('DB20240318001','2024-03-18','一号库','三号库','扳手',8,2,16)");
         },
         "Button10", "Button1", "bb_kcdbmxbiao_w", rq},
        // Document and money lists.
        {"采购付款明细表", "cgfkgl_w",
         [] { db::exec("insert into fukuanmingxiku(fkdate,gys_bianma,gys_name,fkjine) values('2024-03-05',2010001,'甲商行',10)"); },
         "", "", "bb_cgfkmxb_w", rq},
        {"销售收款明细表", "xsskgl_w",
         [] { db::exec("insert into shoukuanmingxiku(skdate,kh_bianma,kh_name,skjine) values('2024-03-05',1010001,'乙客',10)"); },
         "", "", "bb_xsskmxb_w", rq},
        // Analyses printed as shown.
        {"采购统计分析", "cgshfenxi_total_w", purchases, "BitBtn1", "BitBtn26", "bb_cgfenxibiao1_w", rq},
        {"销售统计分析", "xsfhfenxi_total_w",
         [] {
             db::exec("insert into fahuoku_ycl(danhao,fhdate,kh_bianma,kh_name,goods_bianma,goods_name,fhquantity,fhjia,fhjine) "
                      "values('XS20240305001','2024-03-05',1010001,'乙客','A0010001','扳手',2,5,10)");
         },
         "BitBtn1", "BitBtn26", "bb_xsfenxibiao1_w", rq},
    };
    return prints;
}

QPushButton* button(QWidget* screen, const char* name, const QStringList& captions)
{
    // A named button is looked up by object name only, and the result may be null; the caption
    // fallback is used only when the name is empty.
    if (*name)
        return screen->findChild<QPushButton*>(QString::fromLatin1(name));
    // Returns the first push button whose text equals one of the captions, e.g. "查询(&F)" or "查询".
    for (QPushButton* b : screen->findChildren<QPushButton*>())
        if (captions.contains(b->text()))
            return b;
    return nullptr;
}

// 2023 carried over: its archives stand, so a period in it is refused.
void closedYear2023()
{
    // Creates an empty copy of each year-archived table under its name plus 2023; "where 0" copies
    // the columns and no rows. The test then expects a 2023 query to be refused.
    for (const QString& table : db::yearArchivedTables())
        db::exec(QStringLiteral("create table %1%2 as select * from %1 where 0").arg(table).arg(2023));
}

// Re-exposes the protected member added so the test can form a pointer to it and call it on
// cgfkgl_w.
struct AddedToMoneyList : documents::MoneyListScreen {
    using documents::MoneyListScreen::added;
};

}  // namespace

class TestPrintHeadings : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A new Fixture for each test function, so messages and shown dialogs do not carry over
    // between functions.
    void init() { fx = std::make_unique<Fixture>(); }
    void cleanup() { fx.reset(); }

    void headedByTheQueriedPeriod_data();
    void headedByTheQueriedPeriod();
    void printsTheRowsListed_data();
    void printsTheRowsListed();

private:
    std::unique_ptr<Fixture> fx;
};

void TestPrintHeadings::headedByTheQueriedPeriod_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < headedPrints().size(); ++i)
        QTest::newRow(headedPrints()[i].name) << i;
}

// A list queried over March (its account box on 工行), its boxes then turned to April (and 农行)
// without a query: its print, of March's rows, is headed by March (and 工行).
void TestPrintHeadings::headedByTheQueriedPeriod()
{
    QFETCH(int, index);
    const HeadedPrint& p = headedPrints()[index];
    p.data();
    auto* screen = qobject_cast<QDialog*>(app::form(QString::fromLatin1(p.screen)));
    auto* form = qobject_cast<report::ReportForm*>(app::form(QString::fromLatin1(p.form)));
    QVERIFY(screen && form);
    // These screens are given the title of the list under test before they are shown; the
    // receivables screen is also put in summary mode.
    if (screen->objectName() == QStringLiteral("jxccnRijigl_w"))
        screen->setWindowTitle(u("银行存取款"));
    if (screen->objectName() == QStringLiteral("jxcfeiyongshourumingxibiao_w"))
        screen->setWindowTitle(u("费用收入明细表"));
    if (screen->objectName() == QStringLiteral("jxcgocomemingxibiao_w")) {
        screen->setWindowTitle(u("应收应付汇总表"));
        jxcgocomemingxibiao_w->setMode(receivables::Mode::Summary);
    }
    screen->show();
    auto* start = screen->findChild<QDateEdit*>("DateTimePicker1");
    auto* end = screen->findChild<QDateEdit*>("DateTimePicker2");
    auto* accountBox = screen->findChild<QComboBox*>("ComboBox_zh");
    auto* ledgerAccount = screen->objectName() == QStringLiteral("cwmingxizhang_w") ? screen->findChild<QComboBox*>("ComboBox1")
                                                                                    : nullptr;
    QVERIFY(start && end);
    // Runs on every exit from the function, including a failed check: the date boxes go back to
    // today and the screen is hidden.
    const auto today = qScopeGuard([&] {
        start->setDate(QDate::currentDate());
        end->setDate(QDate::currentDate());
        screen->hide();
    });
    start->setDate(kMarch1);
    end->setDate(kMarch31);
    if (accountBox)
        accountBox->setEditText(u("工行"));
    if (ledgerAccount)
        ledgerAccount->setEditText(QStringLiteral("1001"));
    QPushButton* query = button(screen, p.query, {u("查询(&F)"), u("查询")});
    QVERIFY(query);
    // Messages are cleared right before the query, so the next check catches only what the query
    // itself raised.
    fx->messages.clear();
    query->click();
    QCOMPARE(fx->messages.texts(), QStringList());
    auto* grid = screen->findChild<ui::DataGrid*>("DBGrid1");
    // A non-empty grid shows that the March rows were listed, so the print has rows to head.
    QVERIFY(grid && !grid->isEmpty());

    // The boxes now say April and the other account, but no query runs; a heading that read the
    // boxes would print April and 农行 instead of March and 工行.
    start->setDate(QDate(2024, 4, 1));
    end->setDate(QDate(2024, 4, 30));
    if (accountBox)
        accountBox->setEditText(u("农行"));
    if (ledgerAccount)
        ledgerAccount->setEditText(QStringLiteral("1002001"));
    fx->modal.shown.clear();
    // A non-empty print name that names a QAction is a menu item and is triggered. Otherwise the
    // print is a push button, looked up by name or, when the name is empty, by the caption
    // "打印(&P)" or "打印".
    if (auto* item = screen->findChild<QAction*>(QString::fromLatin1(p.print)); item && *p.print)
        item->trigger();
    else if (QPushButton* b = button(screen, p.print, {u("打印(&P)"), u("打印")}))
        b->click();
    else
        QFAIL("no print");
    QCOMPARE(fx->messages.texts(), QStringList());
    // The entry's report form must have been shown modally by the print.
    QVERIFY(fx->modal.shown.contains(QString::fromLatin1(p.form)));
    // Compares only the first text of each heading element, e.g. element "zhm" must read "帐户:工行
    // 帐号:6222".
    for (const auto& [element, text] : p.heading)
        QCOMPARE(form->lastDocument().texts(QString::fromLatin1(element)).value(0), u(text));
}

void TestPrintHeadings::printsTheRowsListed_data()
{
    QTest::addColumn<QString>("screen");
    QTest::newRow("出纳日记账") << "jxccnRijigl_w";
    QTest::newRow("采购付款") << "cgfkgl_w";
}

// A query over March, one over the closed 2023 refused (the list emptied), a row added (listed):
// the print holds the rows the list shows, no more.
void TestPrintHeadings::printsTheRowsListed()
{
    QFETCH(QString, screen);
    // The journal and the payment screen differ in their query and print buttons and in how an
    // added row reaches the list.
    const bool journal = screen == QStringLiteral("jxccnRijigl_w");
    cashAccounts();
    closedYear2023();
    // Inserted for both rows; only the payment screen lists fukuanmingxiku, and the journal lists
    // the rows seeded by cashAccounts.
    db::exec("insert into fukuanmingxiku(fkdate,gys_bianma,gys_name,fkjine) values('2024-03-05',2010001,'甲商行',10)");
    auto* s = qobject_cast<QDialog*>(app::form(screen));
    QVERIFY(s);
    if (journal)
        s->setWindowTitle(u("银行存取款"));
    s->show();
    const auto hide = qScopeGuard([&] { s->hide(); });
    auto* start = s->findChild<QDateEdit*>("DateTimePicker1");
    auto* end = s->findChild<QDateEdit*>("DateTimePicker2");
    auto* grid = s->findChild<ui::DataGrid*>("DBGrid1");
    QPushButton* query = journal ? s->findChild<QPushButton*>("Button6") : cgfkgl_w->findButton;
    QVERIFY(start && end && grid && query);
    start->setDate(kMarch1);
    end->setDate(kMarch31);
    query->click();
    QVERIFY(!grid->isEmpty());
    start->setDate(QDate(2023, 3, 1));
    end->setDate(QDate(2023, 3, 31));
    fx->messages.clear();
    query->click();
    // The refused 2023 query must raise exactly this one message.
    QCOMPARE(fx->messages.texts(), QStringList({u("该日期所在年度已结转,不能查询。")}));
    if (journal) {
        db::exec("insert into jxcchunaliushuizhangku(fsdate,zhaiyao,kemudm,name,zhanghao,jiefang,state) "
                 "values('2024-08-01','新增','1002001','工行','6222',5,'收款')");
        // Hands the new row's ID to the screen, which adds it to the grid without a query.
        jxccnRijigl_w->appended(db::scalar("select max(ID) from jxcchunaliushuizhangku").toLongLong());
    } else {
        db::exec("insert into fukuanmingxiku(fkdate,gys_bianma,gys_name,fkjine) values('2024-08-05',2010001,'甲商行',20)");
        (cgfkgl_w->*(&AddedToMoneyList::added))(db::scalar("select max(ID) from fukuanmingxiku").toLongLong());
    }
    // Exactly one row means the refused query left the list empty and only the appended row is
    // listed.
    QCOMPARE(grid->rowCount(), 1);
    // August is set in the boxes without a query before printing.
    start->setDate(QDate(2024, 8, 1));
    end->setDate(QDate(2024, 8, 31));
    fx->modal.shown.clear();
    fx->messages.clear();
    if (journal)
        s->findChild<QPushButton*>("Button4")->click();
    else
        cgfkgl_w->printButton->click();
    QCOMPARE(fx->messages.texts(), QStringList());
    auto* form = qobject_cast<report::ReportForm*>(app::form(journal ? QStringLiteral("bb_cnzjrbb_w") : QStringLiteral("bb_cgfkmxb_w")));
    QVERIFY(form);
    // The report's query must hold exactly the one listed row, not the March rows queried before
    // the refusal.
    QCOMPARE(form->ADOQuery1.recordCount(), 1);
}

JXC_TEST_CLASS(TestPrintHeadings)
#include "tst_printheadings.moc"
