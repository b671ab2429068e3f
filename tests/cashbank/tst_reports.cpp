/*
 * Tests the cashier's reports by filling the cashier journal, running each report screen or
 * builder, and checking both the work table it fills and what its grid or printed document shows.
 * Every test builds a Fixture before touching the database. `move` adds a journal row dated today,
 * and `table` reads rows back as space-joined text so whole tables compare in one QCOMPARE. The
 * data-driven test runs the same 16-digit sums through four reports and requires each kept figure
 * to come back as text carrying every digit.
 */
#include <QtTest>

#include "support/testmain.h"

#include <QComboBox>
#include <QDateEdit>

#include "cashbank/balances.h"
#include "cashbank/cashierreports.h"
#include "cashbank/jxcfeiyongshourumingxibiao.h"
#include "cashbank/receivables.h"
#include "cashbank/reports.h"
#include "base/globals.h"
#include "base/password.h"
#include "db/database.h"
#include "report/reportform.h"
#include "support/fixture.h"
#include "ui/datagrid.h"

using namespace testing;

namespace {

// Inserts one journal row dated today. An amount goes into its column only when positive;
// otherwise that column is NULL, so a receipt leaves daifang empty rather than 0. The code is read
// as Latin-1, the other texts as UTF-8.
void move(const char* code, const char* number, double in, double out, const char* kind, const char* type = "")
{
    db::exec("insert into jxcchunaliushuizhangku(fsdate,zhaiyao,kemudm,name,zhanghao,jiefang,daifang,state,srfytype) "
             "values(?,' 摘要 ',?,'帐户',?,?,?,?,?)",
             {QDate::currentDate().toString("yyyy-MM-dd"), QString::fromLatin1(code), QString::fromUtf8(number),
              in > 0 ? QVariant(in) : QVariant(), out > 0 ? QVariant(out) : QVariant(), QString::fromUtf8(kind),
              QString::fromUtf8(type)});
}

// Each result row becomes its cells' toString() joined by single spaces, so a NULL cell prints as
// an empty string. The output keeps the statement's own row order.
QStringList table(const char* sql)
{
    QStringList out;
    const db::ResultSet r = db::select(QString::fromUtf8(sql));
    for (const auto& row : r.rows()) {
        QStringList cells;
        for (const QVariant& v : row)
            cells << v.toString();
        out << cells.join(' ');
    }
    return out;
}

}  // namespace

class TestCashierReports : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void endDateTypedAndEntered();
    void expenseAndIncomeSummary();
    void expenseDetailByKind();
    void accountSummaryKeepsAccountsApart();
    void accountSummaryNamesTheAccountsOfNow();
    void runningBalancePrintBlanksZeros();
    void runningBalanceStartsAfreshAtRelogin();
    void figuresPastFifteenDigitsAreKeptWhole_data();
    void figuresPastFifteenDigitsAreKeptWhole();
};

// Only income and expense rows reach the summary: the two 存款 rows (500 in on 1002001, 500 out on
// 1001001) are left out. The two 利息 rows fold into one line with 100 on the debit side and 30 on
// the credit side. 房租 is a single payment, so its line reads 0 and 50.
void TestCashierReports::expenseAndIncomeSummary()
{
    Fixture fx;
    move("1001001", "现金", 100, 0, "收款", "利息");
    move("1001001", "现金", 0, 30, "付款", "利息");
    move("1001001", "现金", 0, 50, "付款", "房租");
    move("1002001", "6222", 500, 0, "存款");
    move("1001001", "现金", 0, 500, "存款");
    auto* s = jxcfeiyongshourumingxibiao_w;
    s->setMode(QStringLiteral("费用收入汇总表"));
    QCOMPARE(table("select state, srfytype, jiefang, daifang from jxcfysrtotalbiao order by srfytype"),
             (QStringList{"收款 利息 100 30", "付款 房租 0 50"}));
    QCOMPARE(s->DBGrid1->rowCount(), 2);
    // The summary mode hides Edit1, while the detail mode below leaves its own controls in use.
    QVERIFY(!s->Edit1->isVisibleTo(s));
}

// The detail lists all three income and expense rows but not the 转帐. Choosing 费用支出 loads the one
// kind in feiyongtypeku into the name box. find() then keeps the two payments, hides the debit
// column and retitles srfytype. Typing 房 narrows the list to the 房租 row.
void TestCashierReports::expenseDetailByKind()
{
    Fixture fx;
    db::exec("insert into feiyongtypeku(fy_bianma,fy_name,sj_name) values('00','房租','管理费用')");
    move("1001001", "现金", 100, 0, "收款", "利息");
    move("1001001", "现金", 0, 30, "付款", "利息");
    move("1001001", "现金", 0, 50, "付款", "房租");
    move("1002001", "6222", 500, 0, "转帐");
    auto* s = jxcfeiyongshourumingxibiao_w;
    s->setMode(QStringLiteral("费用收入明细表"));
    QCOMPARE(s->DBGrid1->rowCount(), 3);
    s->combobox_type->setCurrentText(QStringLiteral("费用支出"));
    s->combobox_typeClick();
    QCOMPARE(s->ComboBox_name->count(), 1);
    s->find();
    QCOMPARE(s->DBGrid1->rowCount(), 2);
    QVERIFY(!s->DBGrid1->isColumnVisible(s->DBGrid1->fieldIndex("jiefang")));
    QCOMPARE(s->DBGrid1->title(s->DBGrid1->fieldIndex("srfytype")), QStringLiteral("费用名称"));
    s->ComboBox_name->setEditText(QStringLiteral("房"));
    s->find();
    QCOMPARE(s->DBGrid1->rowCount(), 1);
}

// Two account codes share the number 6222 but stay on separate lines. 1002001 sums its 10 and 5
// into 15, and the footer of grid column 2 shows that debit total as 15.00.
void TestCashierReports::accountSummaryKeepsAccountsApart()
{
    Fixture fx;
    move("1002001", "6222", 10, 0, "收款");
    move("1002002", "6222", 0, 4, "付款");
    move("1002001", "6222", 5, 0, "收款");
    auto* s = bb_zhanghuhuizongbiao_w;
    s->FormShow();
    s->query();
    QCOMPARE(table("select zhanghao, jiefang, daifang from jxccnzhhzbiao order by rowid"), (QStringList{"6222 15 0", "6222 0 4"}));
    QCOMPARE(s->DBGrid1->footerText(2), QStringLiteral("15.00"));
}

// Rows stored under 工行 6222 (1002001) and 工行 6223 (1002002); then 1002001 renamed 工商银行
// with number 6222-1, the name 工行 and number 6222 given to a new 1002003, and 1002002's card
// deleted. The summary and its print show each account as its card holds it now, the rows'
// name and number only for the code no card holds.
void TestCashierReports::accountSummaryNamesTheAccountsOfNow()
{
    Fixture fx;
    db::exec("insert into jxczhanghuku(bianma,kaihuhang,zhanghao) values(1002001,'工商银行','6222-1'),(1002003,'工行','6222')");
    const QString today = QDate::currentDate().toString("yyyy-MM-dd");
    db::exec("insert into jxcchunaliushuizhangku(fsdate,kemudm,name,zhanghao,jiefang,daifang,state) values"
             "(?,'1002001','工行','6222',10,null,'收款'),(?,'1002002','工行','6223',null,4,'付款')",
             {today, today});
    auto* s = bb_zhanghuhuizongbiao_w;
    s->FormShow();
    s->query();
    QCOMPARE(table("select name, zhanghao, jiefang, daifang from jxccnzhhzbiao order by rowid"),
             (QStringList{"工商银行 6222-1 10 0", "工行 6223 0 4"}));
    s->print();
    // print() lays out the summary through bb_cnzhhzb_w, and lastDocument() is read from that
    // report form rather than the screen.
    const report::Document printed = bb_cnzhhzb_w->lastDocument();
    QCOMPARE(printed.texts("QRDBText1"), (QStringList{"工商银行", "工行"}));
    QCOMPARE(printed.texts("QRDBText2"), (QStringList{"6222-1", "6223"}));
}

// The card opens 1002001 at 100 借, and a credit of 100 on 2005-03-05 brings it to 0. The print
// therefore blanks the opening line's empty debit and credit, prints the credit as 100.00, shows 平
// as the side and leaves the zero balance blank. The summary ' 付 ' prints trimmed to 付.
void TestCashierReports::runningBalancePrintBlanksZeros()
{
    Fixture fx;
    db::exec("insert into jxczhanghuku(bianma,kaihuhang,zhanghao,jiefang,daifang) values(1002001,'工行','6222',100,0)");
    db::exec("insert into jxcchunaliushuizhangku(fsdate,zhaiyao,kemudm,daifang) values('2005-03-05',' 付 ','1002001',100)");
    const cashbank::RunningTables t = cashbank::tradeRunningTables();
    cashbank::buildRunningBalance(QStringLiteral("1002001"), QDate(2005, 3, 1), QDate(2005, 3, 31), t);
    bb_xjjczbb_sk_w->open(QStringLiteral("select * from %1 order by ID").arg(t.target));
    const report::Document doc = bb_xjjczbb_sk_w->layout();
    // Columns: date, summary, debit, credit, side, balance.
    QCOMPARE(doc.texts("QRDBText2").mid(0, 2), (QStringList{"期初", "付"}));
    QCOMPARE(doc.texts("QRDBText3").mid(0, 2), (QStringList{"", ""}));
    QCOMPARE(doc.texts("QRDBText4").mid(0, 2), (QStringList{"", "100.00"}));
    QCOMPARE(doc.texts("QRDBText5").mid(0, 2), (QStringList{"借", "平"}));
    QCOMPARE(doc.texts("QRDBText6").mid(0, 2), (QStringList{"100.00", ""}));
}

// 999 lists 工行's running balance on 帐户流水表; after 重新登录 as 张三 the screen shows none of it
// and prints nothing until he queries; his query of 农行 prints 农行's rows.
void TestCashierReports::runningBalanceStartsAfreshAtRelogin()
{
    Fixture fx;
    db::exec("insert into login(gonghao,xingming,pass,juese,bumen) values(7,'张三',?,'业务员','')", {hashPassword("pw")});
    db::exec("insert into jxczhanghuku(bianma,kaihuhang,zhanghao) values(1002001,'工行','6222'),(1002002,'农行','6223')");
    move("1002001", "6222", 100, 0, "收款", "利息");
    move("1002002", "6223", 50, 0, "存款");
    auto* s = bb_zhanghuliushuibiao_w;
    // The account is typed into the combo's edit text and the query runs through the button, the
    // way an operator would do it.
    const auto query = [s](const char* account) {
        s->ComboBox_zh->setEditText(QString::fromUtf8(account));
        s->queryButton->click();
    };
    s->FormShow();
    query("工行");
    QVERIFY(!s->DBGrid1->isEmpty());

    // After the relogin the grid must be closed or empty and also disabled, so the new operator
    // sees none of 999's rows. FormShow() has to run again before the next query enables it.
    reloginAs(fx, "7", "pw");
    QCOMPARE(current_gonghao, QStringLiteral("7"));
    QVERIFY(!s->DBGrid1->isOpen() || s->DBGrid1->isEmpty());
    QVERIFY(!s->DBGrid1->isEnabled());

    s->FormShow();
    query("农行");
    QVERIFY(!s->DBGrid1->isEmpty());
    s->Button4->click();
    const report::Document printed = bb_xjjczbb_sk_w->lastDocument();
    QCOMPARE(printed.texts("zhm"), QStringList{"帐户:农行 帐号:6223"});
    // Whichever of columns 3 and 4 the 50 lands in, it must be 农行's deposit alone.
    QVERIFY(printed.texts("QRDBText4").contains("50.00") || printed.texts("QRDBText3").contains("50.00"));
}

// 帐户汇总表, its end date typed 2026, 02, 3 and Enter pressed in the box: the query runs to the
// day the box shows, though its day still awaits a second digit.
void TestCashierReports::endDateTypedAndEntered()
{
    Fixture fx;
    for (const char* day : {"2026-02-03", "2026-02-10"})
        db::exec("insert into jxcchunaliushuizhangku(fsdate,kemudm,name,zhanghao,jiefang,state) "
                 "values(?,'1002001','帐户','6222',5,'收款')",
                 {QString::fromLatin1(day)});
    auto* s = bb_zhanghuhuizongbiao_w;
    s->show();
    s->FormShow();
    // The window has to be active before the key clicks reach the date box.
    QApplication::setActiveWindow(s);
    QVERIFY(QTest::qWaitForWindowActive(s));
    s->DateTimePicker1->setDate(QDate(2026, 2, 1));
    s->DateTimePicker2->setDate(QDate(2026, 12, 14));
    s->DateTimePicker2->setFocus();
    s->DateTimePicker2->setSelectedSection(QDateTimeEdit::YearSection);
    // The keys fill the year 2026, the month 02 and a day of 3 that still awaits a second digit.
    // Enter must commit the shown date of 2026-02-03 before the query, so only the row of 02-03
    // counts (5.00) and the row of 02-10 stays out.
    QTest::keyClicks(s->DateTimePicker2, "2026023");
    QTest::keyClick(s->DateTimePicker2, Qt::Key_Return);
    QCOMPARE(s->DBGrid1->footerText(2), QStringLiteral("5.00"));
    QCOMPARE(s->DateTimePicker2->date(), QDate(2026, 2, 3));
    s->hide();
}

void TestCashierReports::figuresPastFifteenDigitsAreKeptWhole_data()
{
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("figure");  // the statement reading the figure the report keeps (%1: the running balance)
    QTest::newRow("帐户汇总表") << "帐户汇总表" << "select jiefang from jxccnzhhzbiao";
    QTest::newRow("费用收入汇总表") << "费用收入汇总表" << "select jiefang from jxcfysrtotalbiao";
    QTest::newRow("应收应付汇总表") << "应收应付汇总表" << "select jine_daifang from jxcysyftotalbiao";
    QTest::newRow("应收应付汇总表 balance") << "应收应付汇总表" << "select jine from jxcysyftotalbiao";
    // %1 stands for the running-balance target table. The query keeps only dated lines and takes
    // the last one.
    QTest::newRow("帐户流水表 balance") << "帐户流水表" << "select yue from %1 where fsdate is not null order by ID desc";
    QTest::newRow("帐户流水表 month's total") << "帐户流水表"
                                            << "select jiefang from %1 where zhaiyao like '%累计:'";
}

// Two receipts of 9999999999999.99 from a customer: every summary and balance of them keeps its 16
// digits as the text of its figure, and its grid shows them.
void TestCashierReports::figuresPastFifteenDigitsAreKeptWhole()
{
    // Two amounts of 9999999999999.99 sum to 19999999999999.98, which has 16 significant digits.
    // The check requires the kept value to read back as a QString with every digit, so a figure
    // stored or printed as a shorter number fails.
    QFETCH(QString, report);
    QFETCH(QString, figure);
    Fixture fx;
    for (int i = 0; i < 2; ++i)
        move("1002001", "6222", 9999999999999.99, 0, "收款", "利息");
    // Every row is given the customer 1010001, so the receivables summary has a party to total.
    db::exec("update jxcchunaliushuizhangku set dw_bianma=1010001, dw_name='乙客'");
    const QDate today = QDate::currentDate();
    ui::DataGrid* grid = nullptr;
    if (report == QStringLiteral("帐户汇总表")) {
        bb_zhanghuhuizongbiao_w->FormShow();
        bb_zhanghuhuizongbiao_w->query();
        grid = bb_zhanghuhuizongbiao_w->DBGrid1;
    } else if (report == QStringLiteral("费用收入汇总表")) {
        jxcfeiyongshourumingxibiao_w->setMode(report);
        grid = jxcfeiyongshourumingxibiao_w->DBGrid1;
    } else if (report == QStringLiteral("应收应付汇总表")) {
        // The receivables summary and the running balance have no grid here, so only their work
        // tables are checked.
        receivables::find(today.addDays(-1), today, receivables::Parties{}, QStringLiteral("日期"), receivables::Mode::Summary);
    } else {
        cashbank::buildRunningBalance(QStringLiteral("1002001"), today.addDays(-1), today, cashbank::tradeRunningTables());
    }
    // The running-balance statements name their table as %1, which is filled in with
    // tradeRunningTables().target before the query runs.
    const QVariant kept = db::scalar(figure.contains(QLatin1String("%1")) ? figure.arg(cashbank::tradeRunningTables().target) : figure);
    QCOMPARE(QString(kept.typeName()) + QLatin1Char(' ') + kept.toString(), QStringLiteral("QString 19999999999999.98"));
    if (grid) {
        const int column = grid->fieldIndex(QStringLiteral("jiefang"));
        // The grid may group thousands with commas, so these are removed before the digits are
        // compared.
        QCOMPARE(grid->cellText(0, column).remove(QLatin1Char(',')), QStringLiteral("19999999999999.98"));
        QCOMPARE(grid->footerText(column).remove(QLatin1Char(',')), QStringLiteral("19999999999999.98"));
    }
}

JXC_TEST_CLASS(TestCashierReports)
#include "tst_reports.moc"
