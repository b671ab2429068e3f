/*
 * Checks the statement engine and the report menus against a throwaway database. Helpers write
 * charts, opening balances and voucher lines straight into the ledger tables. The tests then
 * either call the walk and sort steps, the chart lookup and the movement totals directly, or run a
 * report command and read back its result table or its form labels. Each test function gets a
 * fresh Fixture from init. Most build the small set of makeSetS, whose period is March 2006, so
 * every expected number below can be traced by hand from its vouchers. A set and a period must be
 * in place before any report runs.
 */
#include <QtTest>

#include "support/testmain.h"

#include <QDateEdit>

#include "base/dispatch.h"
#include "base/globals.h"
#include "db/database.h"
#include "ledger/accountsets.h"
#include "ledger/chart.h"
#include "ledger/ledgerdata.h"
#include "ledger/pingzhenDateset.h"
#include "statements/bb_kmyeb.h"
#include "statements/bb_ssphb.h"
#include "statements/bb_sunyibiao.h"
#include "statements/bb_zichanfuzhaibiao.h"
#include "statements/commands.h"
#include "statements/cw_kmyeb.h"
#include "statements/cw_ssphb.h"
#include "statements/cw_syb.h"
#include "statements/cw_zcfzb.h"
#include "statements/engine.h"
#include "statements/walk.h"
#include "support/fixture.h"

using namespace testing;

namespace {

// A line of the fixture: date, account, debit, credit.
struct Posting {
    // Date and code are read as Latin-1 and copied as given, blanks included, so a line can store
    // a padded code as movementsByTrimmedCode does.
    const char* date;
    const char* code;
    double debit, credit;
};

// Every line is written as its own row under the same voucher word and number 1. Nothing here
// checks that a list balances, and profitAndLoss adds one-sided lines through it.
void post(const QList<Posting>& lines)
{
    for (const Posting& p : lines)
        db::exec(QStringLiteral("insert into %1(pzdate, pingzhenzihao, pingzhenbianhao, kemudm, jiefang, daifang) "
                                "values(?, '记', 1, ?, ?, ?)")
                     .arg(tab_pingzhenku),
                 {QString::fromLatin1(p.date), QString::fromLatin1(p.code), p.debit, p.credit});
}

// Writes one opening row per call. The balance table folds earlier postings into the opening
// column, so 1001 opens at 1800 in balances: 1000 from here plus the 800 posted in March 2005.
void opening(const char* code, double debit, double credit)
{
    db::exec(QStringLiteral("insert into %1(kemudm, jiefang, daifang) values(?, ?, ?)").arg(tab_gocomeqichuku),
             {QString::fromLatin1(code), debit, credit});
}

// addAccount returns an empty text on success and the reason otherwise. QVERIFY2 fails the running
// test but returns only from this helper, so a caller's loop goes on to the next account.
void account(const char* code, const char* name, const char* parent, const char* type)
{
    const QString why = ledger::addAccount({QString::fromLatin1(code), QString::fromUtf8(name), QString::fromLatin1(parent),
                                            QString::fromUtf8(type), QStringLiteral("三栏式"), {}});
    QVERIFY2(why.isEmpty(), qPrintable(why));
}

// The period dialog on a month, or on two days of it.
void period(const QDate& month, const QDate& first = {}, const QDate& last = {})
{
    // Picker 1 takes the month. Pickers 2 and 3 are set only when a valid date is given; otherwise
    // they keep what an earlier call or the dialog left in them.
    pingzhenDateset_w->DateTimePicker1->setDate(month);
    if (first.isValid())
        pingzhenDateset_w->DateTimePicker2->setDate(first);
    if (last.isValid())
        pingzhenDateset_w->DateTimePicker3->setDate(last);
}

// The small set of the tests: a chart of every class, openings, and vouchers around March 2006.
void makeSetS()
{
    // First-level accounts take the parent "1". 1131001 and 2121001 sit under 1131 and 2121, and
    // the balance table shows them only through those groups.
    makeChosenSet(1);
    for (const auto& a : {std::array<const char*, 4>{"1001", "现金", "1", "资产类"}, {"1002", "银行存款", "1", "资产类"},
                          {"1002001", "工行", "1002", "资产类"}, {"1131", "应收帐款", "1", "资产类"},
                          {"1131001", "甲公司", "1131", "资产类"}, {"1243", "库存商品", "1", "资产类"},
                          {"2121", "应付帐款", "1", "负债类"}, {"2121001", "乙公司", "2121", "负债类"},
                          {"3101", "实收资本", "1", "权益类"}, {"3131", "本年利润", "1", "权益类"},
                          {"5101", "商品销售收入", "1", "损益类"}, {"5401", "商品销售成本", "1", "损益类"},
                          {"5502", "管理费用", "1", "损益类"}})
        account(a[0], a[1], a[2], a[3]);
    // The openings balance: 1000 + 9000 + 2000 on the debit side against 12000 credited to 3101.
    opening("1001", 1000, 0);
    opening("1002001", 9000, 0);
    opening("1243", 2000, 0);
    opening("3101", 0, 12000);
    // The lines fall on every side of the period. March 2005 feeds the same month a year earlier,
    // February 2006 a balance carried into March, March itself brings its closing entries to 3131,
    // and April lies after the period.
    post({{"2005-03-15", "1001", 800, 0},     {"2005-03-15", "5101", 0, 800},     {"2005-03-31", "5101", 800, 0},
          {"2005-03-31", "3131", 0, 800},     {"2006-02-10", "1243", 3000, 0},    {"2006-02-10", "2121001", 0, 3000},
          {"2006-03-05", "1131001", 5000, 0}, {"2006-03-05", "5101", 0, 5000},    {"2006-03-05", "5401", 3000, 0},
          {"2006-03-05", "1243", 0, 3000},    {"2006-03-20", "5502", 400, 0},     {"2006-03-20", "1001", 0, 400},
          {"2006-03-25", "1002001", 2000, 0}, {"2006-03-25", "1131001", 0, 2000}, {"2006-03-31", "5101", 5000, 0},
          {"2006-03-31", "3131", 0, 5000},    {"2006-03-31", "3131", 3400, 0},    {"2006-03-31", "5401", 0, 3000},
          {"2006-03-31", "5502", 0, 400},     {"2006-04-02", "1001", 100, 0},     {"2006-04-02", "1002001", 0, 100}});
    // Only the month is set, so the period is the whole of March 2006, as the labels 2006-03-01
    // and 2006-03-31 in trialBalance show.
    period(QDate(2006, 3, 1));
}

// A row of a result table as "code amount/amount/…" (or "code name amount/…"), in report order.
QStringList tableRows(const QString& table, const QStringList& amounts, bool named = false)
{
    QStringList out;
    // rowid breaks ties in sort, so rows of equal sort keep the order in which the report wrote
    // them.
    db::ResultSet r = db::select(QStringLiteral("select * from %1 order by sort, rowid").arg(table));
    for (r.first(); !r.eof(); r.next()) {
        QStringList a;
        for (const QString& c : amounts)
            a << QString::number(r.field(c).asFloat());
        // With named set, a row whose trimmed name is empty shows two blanks, as in "资产类
        // 8000/1500".
        out << r.field("kemudm").asString() + QLatin1Char(' ') +
                   (named ? r.field("kemumc").trimmed() + QLatin1Char(' ') : QString()) + a.join('/');
    }
    return out;
}

// Reads a form element's text by name, such as "hbzj_qm". The reports fill these with two-decimal
// text like "12400.00".
QString label(statements::SheetForm* form, const QString& name) { return form->element(name)->text; }

}  // namespace

// Each _data slot feeds rows to the slot of the same name, which reads them with QFETCH.
class TestStatements : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls init before, and cleanup after, every test function and every data row. Each
    // run therefore starts from a new Fixture, and nothing carries over from the last.
    void init() { fx = std::make_unique<Fixture>(); }
    void cleanup() { fx.reset(); }

    void walk_data();
    void walk();
    void sortForWalk_data();
    void sortForWalk();
    void classes();
    void movementsByTrimmedCode();
    void trialBalance();
    void everyGroupShowsOnce_data();
    void everyGroupShowsOnce();
    void failedRunKeepsTheLastResult();
    void balances_data();
    void balances();
    void balanceSheet_data();
    void balanceSheet();
    void balanceSheetWithContraAccounts();
    void balanceSheetOfEveryClass_data();
    void balanceSheetOfEveryClass();
    void profitAndLoss_data();
    void profitAndLoss();
    void monthlyProfit_data();
    void monthlyProfit();
    void menuWithoutSet();
    void menuPreviewsThePeriod();

private:
    // Owns the fixture for one run. Tests read its recorded messages and the modal dialogs it saw
    // shown.
    std::unique_ptr<Fixture> fx;
};

void TestStatements::walk_data()
{
    QTest::addColumn<QStringList>("accounts");  // "code class debit credit", in walk order
    // In the first row, 1002 50/50 adds 1002001 50/20 and 1002002 0/30, and 1131001 appears only
    // as 1131 80/0. The class row 230/50 is 100 + 50 + 80 over 20 + 30, and the total repeats it
    // because there is one class.
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("groups, skipped receivables, class and total")
        << QStringList{"1001 资产类 100 0", "1002001 资产类 50 20", "1002002 资产类 0 30", "1131001 资产类 80 0"}
        << QStringList{"1001 100/0 资产类",    "1002001 50/20 资产类", "1002002 0/30 资产类", "1002 50/50 资产类",
                       "1131 80/0 资产类",     "资产类 230/50 资产类", "总计 230/50 总计"};
    // A subtotal below its first-level account's own row is marked (小计).
    QTest::newRow("first-level code with children, group and class ending together")
        << QStringList{"2121001 负债类 0 7", "2171 负债类 0 5", "2171001 负债类 0 1", "3101 权益类 0 9"}
        << QStringList{"2121 0/7 负债类", "2171 0/5 负债类",    "2171001 0/1 负债类", "2171 0/6 负债类 小计",
                       "负债类 0/13 负债类", "3101 0/9 权益类", "权益类 0/9 权益类",   "总计 0/22 总计"};
    // A parent's own row that holds nothing is left out; its group row is then no subtotal.
    QTest::newRow("parent with an empty own row")
        << QStringList{"1002 资产类 0 0", "1002001 资产类 0 7", "1003 资产类 0 0"}
        << QStringList{"1002001 0/7 资产类", "1002 0/7 资产类", "1003 0/0 资产类", "资产类 0/7 资产类", "总计 0/7 总计"};
    // Receivables and payables booked on the first-level account itself still show as their
    // group, its own lines and its parties' together, so the class adds up.
    QTest::newRow("receivables and payables without sub-accounts")
        << QStringList{"1001 资产类 0 5", "1131 资产类 30 0", "2121 负债类 0 20", "2121001 负债类 4 0"}
        << QStringList{"1001 0/5 资产类", "1131 30/0 资产类", "资产类 30/5 资产类", "2121 4/20 负债类",
                       "负债类 4/20 负债类", "总计 34/25 总计"};
    // Codes of one or three digits have no group row of their own; the four-digit key gathers
    // every code it begins, shown after the last of them.
    QTest::newRow("short codes and a key of three lengths")
        << QStringList{"10 资产类 5 0", "100 资产类 1 1", "1001 资产类 1 0", "1001001 资产类 3 0", "100101 资产类 2 0",
                       "9 资产类 0 5"}
        << QStringList{"10 5/0 资产类",      "100 1/1 资产类", "1001 1/0 资产类", "1001001 3/0 资产类", "100101 2/0 资产类",
                       "1001 6/0 资产类 小计", "9 0/5 资产类",   "资产类 12/6 资产类", "总计 12/6 总计"};
    // An empty input gives no rows at all, not even the 总计 row.
    QTest::newRow("no accounts, no rows") << QStringList{} << QStringList{};
}

void TestStatements::walk()
{
    QFETCH(QStringList, accounts);
    QFETCH(QStringList, rows);
    std::vector<statements::AccountRow> in;
    for (const QString& a : accounts) {
        const QStringList p = a.split(' ');
        // The fields are split at blanks, so no class text may contain one. Debit and credit are
        // read as whole numbers with toLongLong.
        in.push_back({p[0], p[1], {p[2].toLongLong(), p[3].toLongLong()}});
    }
    QStringList out;
    // Each row is printed with its class text after the amounts (总计 on the total row), and 小计 is
    // appended only when subtotalOfOwn is set.
    for (const statements::WalkRow& r : statements::walk(in))
        out << QStringLiteral("%1 %2/%3 %4%5")
                   .arg(r.kemudm)
                   .arg(r.amounts[0])
                   .arg(r.amounts[1])
                   .arg(r.yhdjhao, r.subtotalOfOwn ? QStringLiteral(" 小计") : QString());
    QCOMPARE(out, rows);
}

void TestStatements::sortForWalk_data()
{
    // "8001 " splits into an empty class, which is the lowest text among the unranked ones.
    QTest::addColumn<QStringList>("accounts");  // "code class"
    QTest::addColumn<QStringList>("sorted");    // the codes in walk order
    // Ranked classes follow the order 资产类, 负债类, 权益类, 成本类, 损益类, whatever order the rows come in.
    QTest::newRow("by class order, then code")
        << QStringList{"5101 损益类", "2121001 负债类", "1002001 资产类", "1001 资产类", "3101 权益类", "4101 成本类"}
        << QStringList{"1001", "1002001", "2121001", "3101", "4101", "5101"};
    // Classes of no rank come first, by their text; the same code keeps its place.
    // Codes go as texts, never as numbers: "9" after "100101", "10" before "100".
    QTest::newRow("codes as texts")
        << QStringList{"9 资产类", "1001001 资产类", "100 资产类", "100101 资产类", "10 资产类", "1001 资产类"}
        << QStringList{"10", "100", "1001", "1001001", "100101", "9"};
    // 9001 appears twice so that sortForWalk can check the two equal rows keep their input order.
    QTest::newRow("unranked classes first, by text")
        << QStringList{"1001 资产类", "9002 其他", "9001 其他", "8001 ", "7001 另类", "9001 其他"}
        << QStringList{"8001", "9001", "9001", "9002", "7001", "1001"};
}

void TestStatements::sortForWalk()
{
    QFETCH(QStringList, accounts);
    QFETCH(QStringList, sorted);
    std::vector<statements::AccountRow> rows;
    for (int i = 0; i < accounts.size(); ++i) {
        const QStringList p = accounts[i].split(' ');
        // The input index is stored as the first amount, so after sorting each row can be traced
        // back to the line it came from.
        rows.push_back({p[0], p[1], {i}});
    }
    // Sorts the vector in place.
    statements::sortForWalk(rows);
    QStringList codes;
    std::vector<qint64> places;
    for (const statements::AccountRow& r : rows) {
        codes << r.code;
        places.push_back(r.amounts[0]);
    }
    QCOMPARE(codes, sorted);
    // Rows travel whole, and equal ones keep the order they came in.
    for (size_t i = 0; i < rows.size(); ++i) {
        // The class must still be the one on the line whose index travelled with the row, so no
        // fields were swapped between rows.
        QCOMPARE(rows[i].cls, accounts[places[i]].split(' ')[1]);
        // Only rows with equal codes are checked for stability, using their carried indexes.
        if (i > 0 && rows[i].code == rows[i - 1].code)
            QVERIFY(places[i - 1] < places[i]);
    }
}

void TestStatements::classes()
{
    makeSetS();
    // Stored as an older build or an import may have left them: blanks around, no class.
    db::exec(QStringLiteral("insert into %1(ID_T, name, type) values(' 2171 ', ' 应交税金 ', ' 负债类 '), ('5998', '无类', null)")
                 .arg(tab_kemuku));
    // Built after the extra rows are inserted, so the lookups below can meet the padded 2171 and
    // the classless 5998.
    const statements::Chart c;
    QCOMPARE(c.classOf("1131001"), QStringLiteral("资产类"));  // in the chart
    QCOMPARE(c.classOf("2121009"), QStringLiteral("负债类"));  // its longest chart prefix
    QCOMPARE(c.classOf("5999"), QStringLiteral("损益类"));     // no prefix: its first digit
    QCOMPARE(c.classOf("4101"), QStringLiteral("成本类"));
    // 9001 has no chart prefix, and its first digit maps to no class, so the result is a null
    // text.
    QCOMPARE(c.classOf("9001"), QString());
    QCOMPARE(c.classOf("2171001"), QStringLiteral("负债类"));  // a chart code read trimmed
    QCOMPARE(c.classOf("5998001"), QStringLiteral("损益类"));  // a prefix without a class decides nothing
    QCOMPARE(c.nameOf("2171"), QStringLiteral("应交税金"));
    QCOMPARE(c.nameOf("1002"), QStringLiteral("银行存款"));
    // A code missing from the chart has no name even when its parent has one. Only classOf falls
    // back to prefixes.
    QVERIFY(c.nameOf("1002009").isNull());
}

void TestStatements::movementsByTrimmedCode()
{
    makeSetS();
    // Codes stored with blanks count as the code; a line of no amount still moves its account.
    post({{"2006-03-10", "1001 ", 70, 0}, {"2006-03-11", " 1001", 0, 20}, {"2006-03-12", "4101", 0, 0}});
    // Three ranges give three maps, in the order they were asked for.
    const std::vector<statements::ByCode> m =
        statements::movements({{"2006-03-01", "2006-03-31"}, {"2006-03-11", "2006-03-12"}, {"2006-04-01", "2006-03-01"}});
    QCOMPARE(int(m.size()), 3);
    const statements::Figures& month = m[0].at("1001");
    // Figures are integers in hundredths: the single March debit of 70.00 reads 7000.
    QCOMPARE(month.debit, 7000);
    QCOMPARE(month.credit, 42000);  // with the fixture's 400.00 of the 20th
    QVERIFY(m[0].at("4101").moved);
    QCOMPARE(m[0].at("4101").debit + m[0].at("4101").credit, 0);
    // The 11th-to-12th range holds only 1001's 20.00 credit and the zero line on 4101, so it has
    // two codes. Both bounds count.
    QCOMPARE(int(m[1].size()), 2);
    QCOMPARE(m[1].at("1001").credit, 2000);
    QCOMPARE(m[1].at("1001").debit, 0);
    QVERIFY(m[2].empty());  // a range that ends before it begins
    QVERIFY(m[0].at("1001").openDebit == 0 && m[0].at("1001").openCredit == 0);  // openings are not counted
}

void TestStatements::trialBalance()
{
    makeSetS();
    // The expected rows trace to makeSetS's March vouchers. For example, 1001 credits 400 for the
    // expense of the 20th. Debits total 18800 = 7000 + 3400 + 8400, and credits 18800 = 5400 +
    // 5000 + 8400.
    cw_ssphb_w->ssphb();
    QCOMPARE(tableRows(QStringLiteral("cwbb_ssphb999"), {"jiefang", "daifang"}),
             QStringList({"1001 0/400", "1002001 2000/0", "1002 2000/0", "1131 5000/2000", "1243 0/3000",
                          "资产类 7000/5400", "3131 3400/5000", "权益类 3400/5000", "5101 5000/5000", "5401 3000/3000",
                          "5502 400/400", "损益类 8400/8400", "总计 18800/18800"}));
    QCOMPARE(db::scalar("select kemumc from cwbb_ssphb999 where kemudm='1002'").toString(), QStringLiteral("银行存款"));
    QCOMPARE(db::scalar("select count(*) from cwbb_ssphb0").toInt(), 8);
    // The results are the connection's own: the run writes nothing to the file.
    QCOMPARE(db::scalar("select count(*) from main.cwbb_ssphb0").toInt(), 0);
    QVERIFY(!db::tableExists("cwbb_ssphb999"));
    // The labels take the first and last day of the chosen month.
    QCOMPARE(bb_ssphb_w->qs->text, QStringLiteral("起始日期:2006-03-01"));
    QCOMPARE(bb_ssphb_w->zz->text, QStringLiteral("终止日期:2006-03-31"));

    // Printed: names trimmed, zero amounts blank.
    bb_ssphb_w->open("select * from cwbb_ssphb999 order by sort, rowid");
    // The first printed row is 1001 现金, whose debit is 0 and credit 400, as in the table above.
    const report::Document d = bb_ssphb_w->layout();
    QCOMPARE(d.texts("QRDBText3").value(0), QString());
    QCOMPARE(d.texts("QRDBText4").value(0), QStringLiteral("400.00"));
    QCOMPARE(d.texts("QRDBText2").value(0), QStringLiteral("现金"));

    // A period without lines empties the table, and still names its days.
    period(QDate(2007, 5, 1));
    // A second run replaces the March rows rather than adding to them.
    cw_ssphb_w->ssphb();
    QCOMPARE(db::scalar("select count(*) from cwbb_ssphb999").toInt(), 0);
    // May has 31 days, so the end label shows the 31st.
    QCOMPARE(bb_ssphb_w->zz->text, QStringLiteral("终止日期:2007-05-31"));
}

void TestStatements::everyGroupShowsOnce_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("amounts");
    QTest::addColumn<QStringList>("rows");  // "code name amount/amount/…", in report order
    // 1002 shows its own 1000 debit, then 1002001's 2000, then a subtotal row of 3000. The class
    // row 8000/1500 is 0 + 3000 + 5000 over 500 + 1000, with 1002 counted once through its
    // subtotal.
    QTest::newRow("trial balance")
        << "cwbb_ssphb999" << QStringList{"jiefang", "daifang"}
        << QStringList{"1001 现金 0/500",          "1002 银行存款 1000/0",   "1002001 工行 2000/0", "1002 银行存款小计 3000/0",
                       "1131 应收帐款 5000/1000",  "资产类  8000/1500",      "2121 应付帐款 500/2000", "负债类  500/2000",
                       "5101 商品销售收入 0/5000", "损益类  0/5000",         "总计  8500/8500"};
    // Balances add the openings: 1002 opens at 5000 and, with 3000 of debits, closes at 8000. The
    // income class closes at -5000, and the total 15000 is 12500 + 1500 + 6000 - 5000.
    QTest::newRow("account balance table")
        << "cwbb_kmyeb999" << QStringList{"qichu", "jiefang", "daifang", "qimo"}
        << QStringList{"1001 现金 1000/0/500/500",       "1002 银行存款 5000/1000/0/6000",
                       "1002001 工行 0/2000/0/2000",     "1002 银行存款小计 5000/3000/0/8000",
                       "1131 应收帐款 0/5000/1000/4000", "资产类  6000/8000/1500/12500",
                       "2121 应付帐款 0/500/2000/1500",  "负债类  0/500/2000/1500",
                       "3101 实收资本 6000/0/0/6000",    "权益类  6000/0/0/6000",
                       "5101 商品销售收入 0/0/5000/-5000", "损益类  0/0/5000/-5000",
                       "总计  12000/8500/8500/15000"};
}

// Receivables and payables booked on their first-level accounts, and a bank account with lines
// and an opening of its own under which a sub-account was added later: every first-level group
// shows once as its group, the parent's own row apart from its subtotal, and each class total
// is the sum of its groups.
void TestStatements::everyGroupShowsOnce()
{
    QFETCH(QString, table);
    QFETCH(QStringList, amounts);
    QFETCH(QStringList, rows);
    makeChosenSet(3);
    for (const auto& a : {std::array<const char*, 4>{"1001", "现金", "1", "资产类"}, {"1002", "银行存款", "1", "资产类"},
                          {"1131", "应收帐款", "1", "资产类"}, {"2121", "应付帐款", "1", "负债类"},
                          {"3101", "实收资本", "1", "权益类"}, {"5101", "商品销售收入", "1", "损益类"}})
        account(a[0], a[1], a[2], a[3]);
    opening("1001", 1000, 0);
    opening("1002", 5000, 0);
    opening("3101", 0, 6000);
    post({{"2006-03-02", "1131", 5000, 0},  {"2006-03-02", "5101", 0, 5000}, {"2006-03-03", "1002", 1000, 0},
          {"2006-03-03", "1131", 0, 1000},  {"2006-03-20", "1002001", 2000, 0}, {"2006-03-20", "2121", 0, 2000},
          {"2006-03-21", "2121", 500, 0},   {"2006-03-21", "1001", 0, 500}});
    // 1002001 is added after 1002 already has lines and an opening, and its line of the 20th was
    // posted before the account existed.
    account("1002001", "工行", "1002", "资产类");
    period(QDate(2006, 3, 1));
    cw_ssphb_w->ssphb();
    // Both reports run, so whichever table the data row names is filled.
    cw_kmyeb_w->cw_kmyeb();

    const QStringList found = tableRows(table, amounts, true);
    QCOMPARE(found, rows);
    // Each class total is the sum of its groups: the last row of each first-level key above it.
    QMap<QString, QStringList> groups;
    for (const QString& row : found) {
        const QString code = row.section(' ', 0, 0);
        const QStringList a = row.section(' ', -1).split('/');
        // Rows whose code does not start with a digit are class or total rows. The total ends the
        // check, since it spans every class.
        if (code.isEmpty() || !code[0].isDigit()) {
            if (code == statements::kTotal)
                break;
            QList<double> sum(a.size(), 0.0);
            for (const QStringList& g : std::as_const(groups))
                for (int i = 0; i < g.size(); ++i)
                    sum[i] += g[i].toDouble();
            QStringList s;
            for (double v : sum)
                s << QString::number(v);
            QCOMPARE(s, a);
            // Cleared so that the next class sums only its own groups.
            groups.clear();
        } else {
            // Keyed by the first four digits, so a later row of the same group, such as 1002's
            // subtotal, overwrites the parent's own row and the group is counted once.
            groups[code.left(4)] = a;
        }
    }
}

void TestStatements::failedRunKeepsTheLastResult()
{
    makeSetS();
    cw_ssphb_w->ssphb();
    // Taken after a good March run, to compare against once the failing run is over.
    const QStringList before = tableRows(QStringLiteral("cwbb_ssphb999"), {"jiefang", "daifang"});
    // The template gone, the next run fails after it has emptied the scratch table and dropped
    // the operator's table: both come back whole, and the labels keep the last period.
    db::exec("alter table cwbb_ssphb rename to cwbb_ssphb_gone");
    period(QDate(2006, 4, 1));
    // db::DbError must leave the command; the checks below show what it restored.
    QVERIFY_THROWS_EXCEPTION(db::DbError, cw_ssphb_w->ssphb());
    QCOMPARE(tableRows(QStringLiteral("cwbb_ssphb999"), {"jiefang", "daifang"}), before);
    // The operator's table keeps the row count of the good run.
    QCOMPARE(db::scalar("select count(*) from cwbb_ssphb0").toInt(), 8);
    QCOMPARE(bb_ssphb_w->zz->text, QStringLiteral("终止日期:2006-03-31"));
}

void TestStatements::balances_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("row");  // 期初/借/贷/期末; empty: no row
    // Cash opens at 1800, the 1000 opening plus the 800 of March 2005. It credits 400 and closes
    // at 1400.
    QTest::newRow("cash") << "1001" << "1800/0/400/1400";
    QTest::newRow("receivables, only as their group") << "1131" << "0/5000/2000/3000";
    // 2121 opens at 3000 from the February voucher on 2121001, shown only through the group.
    QTest::newRow("payables without movement") << "2121" << "3000/0/0/3000";
    QTest::newRow("no party sub-account row") << "2121001" << "";
    QTest::newRow("opening only") << "3101" << "12000/0/0/12000";
    // 800 is the 2005 profit closed to 3131. March adds 5000 of credit and 3400 of debit, closing
    // at 2400.
    QTest::newRow("equity") << "3131" << "800/3400/5000/2400";
    QTest::newRow("income closed") << "5101" << "0/5000/5000/0";
    // Assets open at 15800 = 1800 + 9000 + 5000, where 1243 holds its 2000 plus February's 3000.
    // They close at 17400 = 1400 + 11000 + 2000 + 3000.
    QTest::newRow("assets") << "资产类" << "15800/7000/5400/17400";
    // The total adds every class row: 31600 = 15800 of assets + 3000 of liabilities + 12800 of
    // equity.
    QTest::newRow("total") << "总计" << "31600/18800/18800/34800";
}

void TestStatements::balances()
{
    QFETCH(QString, code);
    QFETCH(QString, row);
    makeSetS();
    cw_kmyeb_w->cw_kmyeb();
    const QStringList rows = tableRows(QStringLiteral("cwbb_kmyeb999"), {"qichu", "jiefang", "daifang", "qimo"});
    // The pattern needs the blank after the code, so 1002 cannot match 1002001's row, and class
    // names work as codes.
    const QStringList found = rows.filter(QRegularExpression(QStringLiteral("^%1 ").arg(code)));
    QCOMPARE(found, row.isEmpty() ? QStringList() : QStringList{code + QLatin1Char(' ') + row});
    // The total row must come last whichever row is being checked.
    QCOMPARE(rows.last().section(' ', 0, 0), QStringLiteral("总计"));
}

void TestStatements::balanceSheet_data()
{
    QTest::addColumn<QString>("stem");
    QTest::addColumn<QString>("opening");
    QTest::addColumn<QString>("closing");
    // The opening column starts at the year, not at March: 1800 + 9000 = 10800, then 1400 + 11000
    // = 12400 at the end.
    QTest::newRow("cash and bank") << "hbzj" << "10800.00" << "12400.00";
    // Stock opens the year at 2000 and ends at 2000, after February's 3000 in and March's 3000
    // out.
    QTest::newRow("inventory") << "ch" << "2000.00" << "2000.00";
    QTest::newRow("receivables") << "yszk1" << "0.00" << "3000.00";
    QTest::newRow("payables") << "yfzk2" << "0.00" << "3000.00";
    // 800 is the 2005 profit. The closing figure adds March's 5000 - 3400 = 1600.
    QTest::newRow("retained profit") << "wfplr1" << "800.00" << "2400.00";
    QTest::newRow("assets") << "zczj" << "12800.00" << "17400.00";
    QTest::newRow("liabilities and equity") << "fzjsyzqyhj" << "12800.00" << "17400.00";
}

void TestStatements::balanceSheet()
{
    QFETCH(QString, stem);
    QFETCH(QString, opening);
    QFETCH(QString, closing);
    makeSetS();
    // The first day of the period changes nothing.
    period(QDate(2006, 3, 1), QDate(2006, 3, 20));
    cw_zcfzb_w->cw_zcfzb();
    auto* f = bb_zichanfuzhaibiao_w;
    QCOMPARE(label(f, stem + "_nc"), opening);
    QCOMPARE(label(f, stem + "_qm"), closing);
    // The date labels give the period's last day even though its first day was moved.
    QCOMPARE(label(f, "nian") + label(f, "yue") + label(f, "ri"), QStringLiteral("20060331"));
    // qms holds 1002001's closing balance, 9000 + 2000 = 11000.
    QCOMPARE(db::scalar("select qms from cwbb_zcfzb2 where kemudm='1002001'").toDouble(), 11000.0);
}

void TestStatements::balanceSheetWithContraAccounts()
{
    makeChosenSet(2);
    for (const auto& a : {std::array<const char*, 3>{"1131", "应收帐款", "资产类"}, {"1141", "坏帐准备", "资产类"},
                          {"1501", "固定资产", "资产类"}, {"1502", "累计折旧", "资产类"}, {"3101", "实收资本", "权益类"}})
        account(a[0], a[1], "1", a[2]);
    // The openings balance: 1000 + 5000 on the debit side against 50 + 800 + 5150 on the credit
    // side.
    opening("1131", 1000, 0);
    opening("1141", 0, 50);
    opening("1501", 5000, 0);
    opening("1502", 0, 800);
    opening("3101", 0, 5150);
    period(QDate(2006, 3, 1));
    cw_zcfzb_w->cw_zcfzb();
    auto* f = bb_zichanfuzhaibiao_w;
    // Contra accounts show as negatives and net into their lines: receivables 1000 - 50 = 950,
    // fixed assets 5000 - 800 = 4200, and assets 950 + 4200 = 5150.
    QCOMPARE(label(f, "hzzb_qm"), QStringLiteral("-50.00"));
    QCOMPARE(label(f, "yszkje_qm"), QStringLiteral("950.00"));
    QCOMPARE(label(f, "ljzj_qm"), QStringLiteral("-800.00"));
    QCOMPARE(label(f, "gdzcjz_qm"), QStringLiteral("4200.00"));
    QCOMPARE(label(f, "zczj_qm"), QStringLiteral("5150.00"));
    QCOMPARE(label(f, "fzjsyzqyhj_qm"), QStringLiteral("5150.00"));
    // Printed on one page; zero amounts blank, negative ones signed.
    const report::Document d = bb_zichanfuzhaibiao_w->layout();
    // The whole sheet must fit on one page.
    QCOMPARE(d.pages.size(), 1);
    QCOMPARE(d.texts("hbzj_qm"), QStringList({""}));
    QCOMPARE(d.texts("ljzj_nc"), QStringList({"-800.00"}));
    QVERIFY(d.texts("QRLabel1").contains(QStringLiteral("资产负债表")));
}

void TestStatements::balanceSheetOfEveryClass_data()
{
    QTest::addColumn<QString>("stem");
    QTest::addColumn<QString>("opening");
    QTest::addColumn<QString>("closing");
    // 4101 opens the year at 800, its 500 opening plus the 300 of June 2005. 600 leaves it in
    // March, which leaves 200.
    QTest::newRow("inventory holds work in progress") << "ch" << "800.00" << "200.00";
    // 3141 holds 200 at both ends. The closing 600 adds March's profit of 1000 - 600 = 400.
    QTest::newRow("retained profit holds its distribution") << "wfplr1" << "200.00" << "600.00";
    // Assets are 1500 + 800 = 2300 at the start and 2500 + 200 = 2700 at the end.
    QTest::newRow("assets") << "zczj" << "2300.00" << "2700.00";
    QTest::newRow("liabilities and equity") << "fzjsyzqyhj" << "2300.00" << "2700.00";
}

void TestStatements::balanceSheetOfEveryClass()
{
    QFETCH(QString, stem);
    // This declares a local QString named opening, which hides the helper of that name. The calls
    // below therefore reach the helper as ::opening.
    QFETCH(QString, opening);
    QFETCH(QString, closing);
    // A chart of every class; 生产成本 4101 (成本类) and 利润分配 3141 hold balances at the
    // opening of the year and at its end, and the trial balance balances.
    makeChosenSet(4);
    for (const auto& a : {std::array<const char*, 3>{"1001", "现金", "资产类"}, {"2121", "应付帐款", "负债类"},
                          {"3101", "实收资本", "权益类"}, {"3131", "本年利润", "权益类"},
                          {"3141", "利润分配", "权益类"}, {"4101", "生产成本", "成本类"},
                          {"5101", "产品销售收入", "损益类"}, {"5401", "产品销售成本", "损益类"}})
        account(a[0], a[1], "1", a[2]);
    ::opening("1001", 1500, 0);
    ::opening("4101", 500, 0);
    ::opening("3101", 0, 1800);
    ::opening("3141", 0, 200);
    post({{"2005-06-01", "4101", 300, 0}, {"2005-06-01", "2121", 0, 300},  {"2006-03-10", "1001", 1000, 0},
          {"2006-03-10", "5101", 0, 1000}, {"2006-03-10", "5401", 600, 0}, {"2006-03-10", "4101", 0, 600},
          {"2006-03-31", "5101", 1000, 0}, {"2006-03-31", "3131", 0, 1000}, {"2006-03-31", "3131", 600, 0},
          {"2006-03-31", "5401", 0, 600}});
    period(QDate(2006, 3, 1));
    cw_zcfzb_w->cw_zcfzb();
    QCOMPARE(label(bb_zichanfuzhaibiao_w, stem + "_nc"), opening);
    QCOMPARE(label(bb_zichanfuzhaibiao_w, stem + "_qm"), closing);
    // ncs and qms come back as reals, so the concatenation reads 800.0/200.0.
    QCOMPARE(db::scalar("select ncs || '/' || qms from cwbb_zcfzb where kemudm='4101'").toString(), QStringLiteral("800.0/200.0"));
}

void TestStatements::profitAndLoss_data()
{
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QDate>("last");
    QTest::addColumn<QStringList>("extra");  // "date code debit credit"
    QTest::addColumn<QStringList>("labels");  // "label amount"
    // In the figures, _bys covers the period, _tqs the same days a year earlier, _bnljs the year
    // up to the last day and _tnljs the same a year earlier. jlr_bys 1600 = 5000 - 3000 - 400.
    QTest::newRow("March") << QDate(2006, 3, 1) << QDate(2006, 3, 31) << QStringList()
                           << QStringList{"zyywsr_bys 5000.00", "zyywsr_tqs 800.00", "zyywsr_bnljs 5000.00",
                                          "zyywsr_tnljs 800.00", "zyywcb_bys 3000.00", "zyywcb_tqs 0.00",
                                          "glfy_bys 400.00", "glfy_tnljs 0.00", "jlr_bys 1600.00", "jlr_tqs 800.00",
                                          "wfplr_bnljs 1600.00", "wfplr_tnljs 800.00"};
    // 5502001 is not in the chart but still counts toward 5502: 400 + 100 = 500, and profit falls
    // to 1500.
    QTest::newRow("sub-account counts") << QDate(2006, 3, 1) << QDate(2006, 3, 31) << QStringList{"2006-03-10 5502001 100 0"}
                                        << QStringList{"glfy_bys 500.00", "jlr_bys 1500.00"};
    // Both bounds count, and the 9th and 21st are left out, so _bys = 10 + 20 = 30. _tqs takes
    // only 2005-06-10's 80. _bnljs 751 = 320 + 400 + 1 + 10 + 20. _tnljs leaves out 2005-06-21's
    // 160.
    QTest::newRow("10 to 20 June") << QDate(2006, 6, 10) << QDate(2006, 6, 20)
                                   << QStringList{"2006-06-09 5502 1 0", "2006-06-10 5502 10 0", "2006-06-20 5502 20 0",
                                                  "2006-06-21 5502 40 0", "2005-06-10 5502 80 0", "2005-06-21 5502 160 0",
                                                  "2006-01-01 5502 320 0"}
                                   << QStringList{"glfy_bys 30.00", "glfy_tqs 80.00", "glfy_bnljs 751.00",
                                                  "glfy_tnljs 80.00"};
}

void TestStatements::profitAndLoss()
{
    QFETCH(QDate, first);
    QFETCH(QDate, last);
    QFETCH(QStringList, extra);
    QFETCH(QStringList, labels);
    makeSetS();
    for (const QString& e : extra) {
        const QStringList p = e.split(' ');
        // The QByteArrays keep the Latin-1 texts alive while post reads their pointers.
        const QByteArray date = p[0].toLatin1(), code = p[1].toLatin1();
        post({{date.constData(), code.constData(), p[2].toDouble(), p[3].toDouble()}});
    }
    // The month is taken from first, then both days are set.
    period(first, first, last);
    cw_syb_w->cw_syb();
    for (const QString& l : labels)
        QCOMPARE(l.section(' ', 0, 0) + ' ' + label(bb_sunyibiao_w, l.section(' ', 0, 0)), l);
    // The day label follows the period's last day, 20 in the June row.
    QCOMPARE(label(bb_sunyibiao_w, "ri"), last.toString("dd"));
}

void TestStatements::monthlyProfit_data()
{
    QTest::addColumn<QDate>("month");
    QTest::addColumn<QStringList>("extra");  // "date code debit credit", or "cost date revenue cost carriage"
    QTest::addColumn<QStringList>("figures");
    // lrze_bq 40 = 100 - 60 from the cost row, + 20 credited to 5102, - 10 - 5 - 2 - 3 debited to
    // 5502, 5501, 5503 and 5402. lrze_lj 33 takes June 30's 7 off, and May 31's 1000 is in
    // neither.
    QTest::newRow("worked case, July") << QDate(2006, 7, 1)
        << QStringList{"cost 2006-07-05 100 60 0", "2006-07-05 5102 0 20", "2006-07-05 5502 10 0", "2006-07-05 5501 5 0",
                       "2006-07-05 5503 2 0", "2006-07-05 5402 3 0", "2006-06-30 5502 7 0", "2006-05-31 5502 1000 0"}
        << QStringList{"lrze_bq 40", "lrze_lj 33", "glfy_lj 17", "zyywsr_lj 100"};
    // 550201 and 550203 roll into glfy_bq 39 = 30 + 9, and the 2007 line falls outside December.
    QTest::newRow("December ends on the 31st") << QDate(2006, 12, 1)
        << QStringList{"2006-12-31 550201 30 0", "2007-01-01 550201 50 0", "cost 2006-12-31 0 0 4",
                       "2006-12-31 550203 9 0"}
        << QStringList{"gz_bq 30", "gz_lj 30", "glfy_bq 39", "ysf_bq 5", "ysf_lj 5"};
    // In January the _lj figures are 0 even though the month has lines.
    QTest::newRow("January accumulates nothing") << QDate(2006, 1, 1)
        << QStringList{"2006-01-10 5502 10 0", "cost 2006-01-10 100 0 0"}
        << QStringList{"glfy_bq 10", "glfy_lj 0", "zyywsr_bq 100", "zyywsr_lj 0"};
    // An opening on 5402 counts in both columns and brings lrze_bq down to -10.
    QTest::newRow("openings count in both") << QDate(2006, 8, 1) << QStringList{"opening 5402 10 0"}
                                            << QStringList{"zyywsjjfj_bq 10", "zyywsjjfj_lj 10", "lrze_bq -10"};
}

void TestStatements::monthlyProfit()
{
    QFETCH(QDate, month);
    QFETCH(QStringList, extra);
    QFETCH(QStringList, figures);
    makeSetS();
    for (const QString& e : extra) {
        const QStringList p = e.split(' ');
        // A cost row writes a date and three amounts to chengbenmingxiku, an opening row goes to
        // the openings table, and every other row is a voucher line. The temporary QByteArrays in
        // the last branch live until the end of the statement, while post reads them.
        if (p[0] == "cost")
            db::exec("insert into chengbenmingxiku(xsdate, xssr, xscb, jxyfhj) values(?, ?, ?, ?)",
                     {p[1], p[2].toDouble(), p[3].toDouble(), p[4].toDouble()});
        else if (p[0] == "opening")
            opening(p[1].toLatin1().constData(), p[2].toDouble(), p[3].toDouble());
        else
            post({{p[0].toLatin1().constData(), p[1].toLatin1().constData(), p[2].toDouble(), p[3].toDouble()}});
    }
    period(month);
    // Runs the menu handler directly, with no dialog. No message may be raised, and each figure is
    // read from lirunbiao's first row.
    statements::menu::N_cwbb_sccbbClick();
    QVERIFY(fx->messages.messages.isEmpty());
    for (const QString& f : figures)
        QCOMPARE(f.section(' ', 0, 0) + ' ' +
                     QString::number(db::scalar(QStringLiteral("select %1 from lirunbiao").arg(f.section(' ', 0, 0))).toDouble()),
                 f);
}

void TestStatements::menuWithoutSet()
{
    // As after a login: no set chosen.
    zhangtao_bianma.clear();
    // Every set-related global is cleared, not just the set code.
    for (const ledger::SetBase& b : ledger::setBases())
        b.global->clear();
    const QStringList items = {"科目试算平衡表", "科目余额表", "资产负债表", "损益表", "月利润表"};
    // Each item must still be accepted by dispatch; what matters is that each one answers with the
    // same refusal.
    for (const QString& item : items)
        QVERIFY(dispatch::run(item));
    QCOMPARE(fx->messages.texts(), QStringList(items.size(), QStringLiteral("没有打开帐套,无权执行操作。")));
    QVERIFY(fx->modal.shown.isEmpty());
    // No report ran: neither result table exists, and lirunbiao holds no profit.
    QVERIFY(!db::tableExists("cwbb_ssphb999"));
    QVERIFY(!db::tableExists("cwbb_kmyeb999"));
    QVERIFY(db::scalar("select lrze_bq from lirunbiao").isNull());
}

void TestStatements::menuPreviewsThePeriod()
{
    makeSetS();
    // The period as the dialog sets it: the month, then the days.
    fx->modal.expect("pingzhenDateset_w", acting([](QDialog&) {
        // Day 9 only selects the month, and the reports below cover the whole of March.
        pingzhenDateset_w->DateTimePicker1->setDate(QDate(2006, 3, 9));
        pingzhenDateset_w->Button1Click();
    }));
    // Set to 2010 beforehand, so the checks below show that the period came from the dialog's
    // Button1Click and not from a leftover picker value.
    pingzhenDateset_w->DateTimePicker1->setDate(QDate(2010, 1, 1));
    // Shows the dialog, which the expectation above answers.
    QVERIFY(dispatch::run("日期属性设置"));
    QVERIFY(dispatch::run("资产负债表"));
    QVERIFY(dispatch::run("损益表"));
    QVERIFY(dispatch::run("科目余额表"));
    QVERIFY(dispatch::run("科目试算平衡表"));
    // Each report command shows its preview form, in the order the commands ran.
    QCOMPARE(fx->modal.shown, QStringList({"pingzhenDateset_w", "bb_zichanfuzhaibiao_w", "bb_sunyibiao_w", "bb_kmyeb_w",
                                           "bb_ssphb_w"}));
    // 12400 is the March closing of cash and bank, as in balanceSheet.
    QCOMPARE(bb_zichanfuzhaibiao_w->lastDocument().texts("hbzj_qm"), QStringList({"12400.00"}));
    QCOMPARE(bb_sunyibiao_w->lastDocument().texts("zyywsr_bys"), QStringList({"5000.00"}));
    QCOMPARE(bb_sunyibiao_w->lastDocument().pages.size(), 1);
    const report::Document balances = bb_kmyeb_w->lastDocument();
    QCOMPARE(balances.texts("qs"), QStringList({"起始日期:2006-03-01"}));
    QCOMPARE(balances.texts("zz"), QStringList({"终止日期:2006-03-31"}));
    // The last printed row is the 总计 row.
    QCOMPARE(balances.texts("QRDBText7").last(), QStringLiteral("总计"));
    QCOMPARE(bb_ssphb_w->lastDocument().texts("QRDBText1").first(), QStringLiteral("1001"));
    // The shared template stays empty.
    QCOMPARE(db::scalar("select count(*) from cwbb_kmyeb").toInt(), 0);
    // None of the runs may raise a message.
    QVERIFY(fx->messages.messages.isEmpty());
}

JXC_TEST_CLASS(TestStatements)
#include "tst_statements.moc"
