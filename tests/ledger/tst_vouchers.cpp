/*
 * Tests the voucher code in ledger::vouchers: amount text in capitals, balancing and builder
 * amounts, numbering, the checks save makes, stored lines, ownership, edits, paging, line
 * insertion, query filters, the print table, the summary and the display of account names. Lines
 * go first into a work table through writeWork, and save copies them into tab_pingzhenku under a
 * key of month, word and number. Line amounts are in cents, while stored and summed columns read
 * back in yuan, so 5000 reads back as 50.0. Each test starts from a fresh Fixture, which runs as
 * operator 999 unless a test logs in as someone else, with a small chart in tab_kemuku.
 */
#include <QtTest>

#include "support/testmain.h"

#include "base/globals.h"
#include "db/database.h"
#include "ledger/pingzhenfindset.h"
#include "ledger/pingzhenlist.h"
#include "ledger/voucherquery.h"
#include "ledger/vouchers.h"
#include "ledgerdata.h"
#include "support/fixture.h"
#include "ui/datagrid.h"

using namespace testing;
namespace v = ledger::vouchers;

using Amounts = QList<QPair<qint64, qint64>>;

namespace {

// The code is the text before the first '[': "1001[现金]" gives "1001", and an empty text gives an
// empty code.
v::Line line(const QString& kemu, qint64 debit, qint64 credit, const QString& zhaiyao = QStringLiteral("摘要"))
{
    v::Line l;
    l.zhaiyao = zhaiyao;
    l.kemu = kemu;
    l.kemudm = kemu.section(QLatin1Char('['), 0, 0);
    l.jiefang = debit;
    l.daifang = credit;
    return l;
}

// Lines "1001[现金]" … with the given debits and credits in cents, into the work table.
void work(const Amounts& amounts)
{
    std::vector<v::Line> lines;
    for (const auto& a : amounts)
        lines.push_back(line(QStringLiteral("1001[现金]"), a.first, a.second));
    v::writeWork(lines);
}

// The default is voucher text "1" of word 记账 with one attachment, dated 2025-03-15; the month is
// an int and the day a string, as save receives them.
v::SaveRequest request(const QString& word = QStringLiteral("记账"), int month = 3, const QString& day = "15")
{
    v::SaveRequest r;
    r.numberText = QStringLiteral("1");
    r.word = word;
    r.attachments = QStringLiteral("1");
    r.year = 2025;
    r.month = month;
    r.day = day;
    return r;
}

// Saves a balanced voucher of 100.00 on each side and returns its key. A refusal stops the run at
// once, so a failed setup cannot pass for a later failed check.
v::Key saved(const QString& word = QStringLiteral("记账"), int month = 3)
{
    work({{10000, 0}, {0, 10000}});
    const v::SaveResult r = v::save(request(word, month));
    if (!r.refusal.isEmpty())
        qFatal("%s", qPrintable(r.refusal));
    return r.stored;
}

int storedLines(const v::Key& k)
{
    // A voucher's lines are found by the first seven characters of pzdate (for example "2025-03"),
    // the word and the number.
    return db::scalar(QStringLiteral("select count(*) from %1 where substr(pzdate,1,7)=? and pingzhenzihao=? "
                                     "and pingzhenbianhao=?")
                          .arg(tab_pingzhenku),
                      {k.month, k.word, k.number})
        .toInt();
}

}  // namespace

class TestVouchers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        fx = std::make_unique<Fixture>();
        makeChosenSet(1);
        // The chart the lines book: cash, the bank with two banks under it, a name with a quote.
        db::exec(QStringLiteral("insert into %1(ID_T,name,ID_S) values('1001','库存现金',1),('1002','银行存款',1),"
                                "('1002001','工行',1002),('1002002','农行',1002),('1003','O''Brien 商行',1),"
                                "('5101','主营业务收入',1)")
                     .arg(tab_kemuku));
    }
    void cleanup() { fx.reset(); }

    void capitals_data();
    void capitals();
    void amounts_data();
    void amounts();
    void builder_data();
    void builder();
    void numbers();
    void saveChecks_data();
    void saveChecks();
    void lineAccounts_data();
    void lineAccounts();
    void storedLinesAndOrder();
    void ownerAndKey();
    void editMovesToAnotherMonth();
    void failedEditLeavesTheVoucher();
    void loadPagesAndInsertion();
    void queryPrintAndSummary();
    void accountsUnderTheChartsNamesOfNow();

private:
    std::unique_ptr<Fixture> fx;
};

void TestVouchers::capitals_data()
{
    QTest::addColumn<qint64>("cents");
    QTest::addColumn<QString>("text");
    // The sample amounts cover zeros inside a number (1005.30 gives 零 once), dropped trailing jiao
    // and fen without 整, amounts under one yuan, and the 万 and 亿 groups.
    QTest::newRow("0") << 0LL << "零元整";
    QTest::newRow("10000") << 1000000LL << "壹万元整";
    QTest::newRow("1005.3") << 100530LL << "壹仟零伍元叁角";
    QTest::newRow("10.05") << 1005LL << "壹拾元零伍分";
    QTest::newRow("100100") << 10010000LL << "壹拾万零壹佰元整";
    QTest::newRow("1000000") << 100000000LL << "壹佰万元整";
    QTest::newRow("0.5") << 50LL << "伍角";
    QTest::newRow("0.05") << 5LL << "伍分";
    // The sign is dropped: −100.00 reads like 100.00.
    QTest::newRow("-100") << -10000LL << "壹佰元整";
    QTest::newRow("1000.01") << 100001LL << "壹仟元零壹分";
    QTest::newRow("1e8") << 10000000000LL << "壹亿元整";
    QTest::newRow("100010000") << 10001000000LL << "壹亿零壹万元整";
    // 123456789012345 cents is 1234567890123.45, which has 13 digits before the point.
    QTest::newRow("13 digits") << 123456789012345LL << "壹万贰仟叁佰肆拾伍亿陆仟柒佰捌拾玖万零壹佰贰拾叁元肆角伍分";
}

void TestVouchers::capitals()
{
    QFETCH(qint64, cents);
    QFETCH(QString, text);
    QCOMPARE(v::capitals(cents), text);
}

void TestVouchers::amounts_data()
{
    // The F7 amount of a cell: the credit or debit cell, the totals, what the cell held.
    QTest::addColumn<bool>("credit");
    QTest::addColumn<qint64>("debitTotal");
    QTest::addColumn<qint64>("creditTotal");
    QTest::addColumn<qint64>("cell");
    QTest::addColumn<QString>("shown");
    // With debits of 100 and credits of 60, an empty credit cell needs 40.00 and an empty debit
    // cell −40.00. A credit cell already holding 60 has its own amount taken out of the total
    // first, so it needs 100.00. Balanced totals give no value, shown here as "".
    QTest::newRow("empty credit") << true << 10000LL << 6000LL << 0LL << "40.00";
    QTest::newRow("empty debit") << false << 10000LL << 6000LL << 0LL << "-40.00";
    QTest::newRow("credit holding 60") << true << 10000LL << 6000LL << 6000LL << "100.00";
    QTest::newRow("cents") << true << 30LL << 10LL << 0LL << "0.20";
    QTest::newRow("balanced") << true << 500LL << 500LL << 0LL << "";
}

void TestVouchers::amounts()
{
    QFETCH(bool, credit);
    QFETCH(qint64, debitTotal);
    QFETCH(qint64, creditTotal);
    QFETCH(qint64, cell);
    QFETCH(QString, shown);
    const auto b = v::balancing(credit, debitTotal, creditTotal, cell);
    QCOMPARE(b ? v::cellText(*b) : QString(), shown);
}

void TestVouchers::builder_data()
{
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("shown");  // "-" when refused
    QTest::newRow("3x2.5") << "3" << "2.5" << "7.50";
    QTest::newRow("4x2.5") << "4" << "2.5" << "10.00";
    // The product is rounded to cents with ties to even: 1.015 becomes 1.02, and 3 × 0.335 = 1.005
    // becomes 1.00. Text that is not a number, or is empty, gives no value.
    QTest::newRow("1x1.015 halves up to even") << "1" << "1.015" << "1.02";
    QTest::newRow("3x0.335 halves down to even") << "3" << "0.335" << "1.00";
    QTest::newRow("quantity abc") << "abc" << "2" << "-";
    QTest::newRow("empty price") << "2" << "" << "-";
}

void TestVouchers::builder()
{
    QFETCH(QString, quantity);
    QFETCH(QString, price);
    QFETCH(QString, shown);
    const auto a = v::builderAmount(quantity, price);
    QCOMPARE(a ? v::cellText(*a) : QStringLiteral("-"), shown);
}

void TestVouchers::numbers()
{
    // A month and word with no vouchers start at 1.
    QCOMPARE(v::nextNumber("2025-03", "记账"), 1);
    saved();
    const v::Key two = saved();
    saved();
    QCOMPARE(v::remove(two), QString());
    // The next number is one past the highest stored, so removing 2 of 1, 2 and 3 still gives 4
    // and the gap is not reused.
    QCOMPARE(v::nextNumber("2025-03", "记账"), 4);
    // 记帐 and 记账 differ by one character and are counted apart, just as a new month starts again at
    // 1.
    QCOMPARE(v::nextNumber("2025-03", "记帐"), 1);  // another word, however alike
    QCOMPARE(v::nextNumber("2025-04", "记账"), 1);
    QCOMPARE(saved("记帐").number, 1);
    QCOMPARE(saved("记账", 4).number, 1);
}

void TestVouchers::saveChecks_data()
{
    QTest::addColumn<Amounts>("amounts");
    QTest::addColumn<bool>("withAccount");
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("refusal");
    using A = Amounts;
    // Debits of 100 against credits of 60: the refusal names the short side and the 40 it lacks.
    QTest::newRow("credit short") << A{{10000, 0}, {0, 6000}} << true << "15" << "借贷金额不平衡,贷方金额需补足:40。";
    QTest::newRow("debit short") << A{{6000, 0}, {0, 10000}} << true << "15" << "借贷金额不平衡,借方金额需补足:40。";
    // Amounts are kept in whole cents, so 10 + 20 equals 30 exactly and the voucher balances.
    QTest::newRow("0.1+0.2 against 0.3") << A{{10, 0}, {20, 0}, {0, 30}} << true << "15" << "";
    // Negative amounts are not refused for their sign; the line is refused only because it has no
    // account.
    QTest::newRow("negative without account") << A{{-4000, 0}, {0, -4000}} << false << "15" << "科目内容不能为空。";
    // The test moves the month to February, and February 2025 has no 30th.
    QTest::newRow("day the month lacks") << A{{100, 0}, {0, 100}} << true << "30" << "凭证日期无效。";
}

void TestVouchers::saveChecks()
{
    QFETCH(Amounts, amounts);
    QFETCH(bool, withAccount);
    QFETCH(QString, day);
    QFETCH(QString, refusal);
    std::vector<v::Line> lines;
    for (const auto& a : amounts)
        lines.push_back(line(withAccount ? QStringLiteral("1001[现金]") : QString(), a.first, a.second));
    v::writeWork(lines);
    v::SaveRequest rq = request();
    rq.month = 2;
    rq.day = day;
    const v::SaveResult r = v::save(rq);
    QCOMPARE(r.refusal, refusal);
    const int rows = db::scalar(QStringLiteral("select count(*) from %1").arg(tab_pingzhenku)).toInt();
    // A refusal stores nothing; an accepted voucher stores every line.
    QCOMPARE(rows, refusal.isEmpty() ? int(amounts.size()) : 0);
}

void TestVouchers::lineAccounts_data()
{
    QTest::addColumn<QString>("kemu");
    QTest::addColumn<QString>("kemudm");
    QTest::addColumn<qint64>("amount");
    QTest::addColumn<QString>("refusal");
    const QString empty = QStringLiteral("科目内容不能为空。");
    // Every row but the last is refused as if it had no account. The text alone, a code that
    // differs from the text, a code without text and a code missing from the chart are all turned
    // away, even on a line with no amount. 1002 has children, so only its leaf 1002001 is
    // accepted.
    QTest::newRow("typed and left") << "5101[主营业务收入]" << "" << qint64(10000) << empty;
    QTest::newRow("search text typed and left") << "5101" << "" << qint64(10000) << empty;
    QTest::newRow("picked then overtyped") << "5101[主营业务收入]" << "1001" << qint64(10000) << empty;
    QTest::newRow("typed without an amount") << "5101[主营业务收入]" << "" << qint64(0) << empty;
    QTest::newRow("code without a text") << "" << "5101" << qint64(10000) << empty;
    QTest::newRow("code not in the chart") << "9999[杂项]" << "9999" << qint64(10000) << empty;
    QTest::newRow("parent account") << "1002[银行存款]" << "1002" << qint64(10000) << "只能选择末级科目。";
    QTest::newRow("leaf picked") << "1002001[银行存款-工行]" << "1002001" << qint64(10000) << "";
}

void TestVouchers::lineAccounts()
{
    QFETCH(QString, kemu);
    QFETCH(QString, kemudm);
    QFETCH(qint64, amount);
    QFETCH(QString, refusal);
    // The line under test against cash; a line showing an account or carrying an amount books
    // the code it was picked with, and only a leaf of the chart.
    v::Line tested = line(kemu, amount, 0);
    tested.kemudm = kemudm;
    // Cash credit 100, the tested debit, and cash debit 100 minus that amount, so the voucher
    // always balances; with an amount of 0 the third line carries the whole 100.
    v::writeWork({line("1001[库存现金]", 0, 10000), tested, line("1001[库存现金]", 10000 - amount, 0)});
    const v::SaveResult r = v::save(request());
    QCOMPARE(r.refusal, refusal);
    const db::ResultSet rows = db::select(QStringLiteral("select kemudm from %1 order by orderId").arg(tab_pingzhenku));
    QCOMPARE(rows.recordCount(), refusal.isEmpty() ? 3 : 0);
    if (refusal.isEmpty())
        QCOMPARE(rows.value(1, "kemudm").toString(), kemudm);
}

void TestVouchers::storedLinesAndOrder()
{
    // Lines without account are skipped and numbered around; an account without amounts is 0/0.
    v::writeWork({line("1001[现金]", 5000, 0), line("", 0, 0), line("1003[O'Brien 商行]", 0, 0, "x' or '1'='1"),
                  v::Line{}, v::Line{}, v::Line{}, line("1002001[工行]", 0, 5000)});
    // Seven work lines fill two pages.
    QCOMPARE(v::pageCount(), 2);
    const v::SaveResult r = v::save(request());
    QVERIFY2(r.refusal.isEmpty(), qPrintable(r.refusal));
    const db::ResultSet rows = db::select(
        QStringLiteral("select orderId, kemu, zhaiyao, jiefang, daifang, pzdate, zhidanren, zhidan_gonghao, danjucount "
                       "from %1 order by orderId")
            .arg(tab_pingzhenku));
    QCOMPARE(rows.recordCount(), 3);
    QCOMPARE(rows.value(1, "kemu").toString(), QStringLiteral("1003[O'Brien 商行]"));
    QCOMPARE(rows.value(1, "zhaiyao").toString(), QStringLiteral("x' or '1'='1"));
    QCOMPARE(rows.value(1, "jiefang").toDouble(), 0.0);
    QCOMPARE(rows.value(2, "orderId").toInt(), 3);
    QCOMPARE(rows.value(2, "daifang").toDouble(), 50.0);
    QCOMPARE(rows.value(0, "pzdate").toString(), QStringLiteral("2025-03-15"));
    // The maker's name and number come from the operator logged in, here 999.
    QCOMPARE(rows.value(0, "zhidanren").toString(), QStringLiteral("系统管理员"));
    QCOMPARE(rows.value(0, "zhidan_gonghao").toLongLong(), 999);
}

void TestVouchers::ownerAndKey()
{
    const v::Key admins = saved();
    db::exec("insert into login(gonghao,xingming,pass,juese,bumen,quanxian) values(5,'李四','','会计','','')");
    fx->loginAs(5);
    // Another operator may load a voucher he did not make, but not remove or edit it; each refusal
    // names the maker, and the stored lines stay as they were.
    QCOMPARE(v::remove(admins), QStringLiteral("你无权删除制单人:系统管理员所做凭证记录。"));
    QVERIFY(v::load(admins));
    v::SaveRequest rq = request();
    rq.loaded = admins;
    QCOMPARE(v::save(rq).refusal, QStringLiteral("你无权编辑制单人:系统管理员所做凭证。"));
    QCOMPARE(storedLines(admins), 2);

    // Own voucher 3 loaded, 4 typed into the number field: the save replaces 3 only.
    saved();  // 2 (李四)
    const v::Key three = saved();
    const v::Key four = saved();
    QVERIFY(v::load(three));
    work({{700, 0}, {0, 300}, {0, 400}});
    rq.loaded = three;
    // The loaded key wins over the typed number: voucher 3 gets the three new lines, and voucher 4
    // keeps its two until it is removed.
    rq.numberText = QStringLiteral("4");
    const v::SaveResult r = v::save(rq);
    QCOMPARE(r.refusal, QString());
    QCOMPARE(r.stored, three);
    QCOMPARE(storedLines(three), 3);
    QCOMPARE(storedLines(four), 2);
    QCOMPARE(v::remove(four), QString());
    QCOMPARE(storedLines(four), 0);
    QCOMPARE(storedLines(three), 3);
}

void TestVouchers::editMovesToAnotherMonth()
{
    const v::Key march = saved();
    const v::Key aprilOne = saved("记账", 4);
    QVERIFY(v::load(march));
    v::SaveRequest rq = request("记账", 4);
    rq.loaded = march;
    // Moving to April gives the voucher April's next number, 2, because April's 1 exists; the
    // March lines are gone and April's 1 is untouched.
    const v::SaveResult r = v::save(rq);
    QCOMPARE(r.stored, (v::Key{"2025-04", "记账", 2}));
    QCOMPARE(storedLines(march), 0);
    QCOMPARE(storedLines(aprilOne), 2);
}

void TestVouchers::failedEditLeavesTheVoucher()
{
    const v::Key k = saved();
    QVERIFY(v::load(k));
    work({{100, 0}, {0, 100}, {0, 0}});
    // The trigger aborts the insert of the second new line, so save throws after the old lines
    // were due to be replaced.
    db::exec(QStringLiteral("create trigger refuse before insert on %1 when new.orderId=2 "
                            "begin select raise(abort, 'refused'); end")
                 .arg(tab_pingzhenku));
    v::SaveRequest rq = request();
    rq.loaded = k;
    QVERIFY_THROWS_EXCEPTION(db::DbError, v::save(rq));
    QCOMPARE(storedLines(k), 2);
    // The debit sum is still the old 100.00, not the 1.00 of the new lines, so the removal and the
    // inserts were undone together.
    QCOMPARE(db::scalar(QStringLiteral("select sum(jiefang) from %1").arg(tab_pingzhenku)).toDouble(), 100.0);
}

void TestVouchers::loadPagesAndInsertion()
{
    std::vector<v::Line> lines;
    for (int i = 1; i <= 10; ++i)
        lines.push_back(line(QStringLiteral("1001[现金]"), i % 2 ? 100 : 0, i % 2 ? 0 : 100, QString::number(i)));
    v::writeWork(lines);
    QVERIFY(v::save(request()).refusal.isEmpty());
    // An eleventh line with an account but no amounts is still stored, which gives voucher 2
    // eleven lines.
    lines.push_back(line(QStringLiteral("1001[现金]"), 0, 0, "11"));
    v::writeWork(lines);
    QVERIFY(v::save(request()).refusal.isEmpty());

    const auto ten = v::load({"2025-03", "记账", 1});
    QVERIFY(ten);
    // Ten lines take two pages and eleven take three; a short last page is padded with blank
    // lines, so page 3's second line has no account.
    QCOMPARE(v::pageCount(), 2);
    QCOMPARE(ten->pzdate, QStringLiteral("2025-03-15"));
    QCOMPARE(ten->zhidan_gonghao, 999);
    QVERIFY(v::load({"2025-03", "记账", 2}));
    QCOMPARE(v::pageCount(), 3);
    QCOMPARE(v::page(3)[0].zhaiyao, QStringLiteral("11"));
    QCOMPARE(v::page(3)[1].kemu, QString());
    // The debit total of voucher 2 is 5 × 100 cents.
    QCOMPARE(v::workTotals().debit, 500);

    v::insertEmptyLine(2, 3, "2025-03-15", 2);
    QCOMPARE(db::scalar(QStringLiteral("select orderId from %1 where orderId % 10 <> 0").arg(v::insertTable())).toInt(), 79);
    QCOMPARE(v::page(2)[2].zhaiyao, QString());
    QCOMPARE(v::page(2)[3].zhaiyao, QStringLiteral("8"));
    QCOMPARE(v::page(3)[0].zhaiyao, QStringLiteral("10"));
    QCOMPARE(v::page(3)[1].zhaiyao, QStringLiteral("11"));
    v::insertEmptyLine(1, 1, "2025-03-15", 2);
    // Put before the first line (orderId 10), the new line gets 9.
    QCOMPARE(db::scalar(QStringLiteral("select min(orderId) from %1").arg(v::insertTable())).toInt(), 9);
    QCOMPARE(v::page(1)[0].zhaiyao, QString());
    QCOMPARE(v::page(1)[1].zhaiyao, QStringLiteral("1"));

    // A number that does not exist fails to load and leaves a single page; the last number of
    // March 记账 is still 2.
    QVERIFY(!v::load({"2025-03", "记账", 9}));
    QCOMPARE(v::lastNumber("2025-03", "记账"), 2);
    QCOMPARE(v::pageCount(), 1);
}

void TestVouchers::queryPrintAndSummary()
{
    // 记账1: 1001 debit 100 against the two children of 1002; 收1: 1002001 debit 0.1+0.2, 1001 credit 0.3.
    v::writeWork({line("1001[现金]", 10000, 0), line("1002001[工行]", 0, 6000), line("1002002[农行]", 0, 4000)});
    QVERIFY(v::save(request()).refusal.isEmpty());
    v::writeWork({line("1002001[工行]", 10, 0), line("1002001[工行]", 20, 0), line("1001[现金]", 0, 30)});
    QVERIFY(v::save(request("收")).refusal.isEmpty());

    v::Conditions c;
    c.from = QDate(2025, 3, 1);
    c.to = QDate(2025, 3, 31);
    // Counts stored lines through the same WHERE text and bound parameters that filterOf builds
    // for the screens.
    const auto count = [](const v::Conditions& c) {
        const v::VoucherFilter f = v::filterOf(c);
        return db::scalar(QStringLiteral("select count(*) from %1%2").arg(tab_pingzhenku, f.where), f.params).toInt();
    };
    QCOMPARE(count(c), 6);
    c.side = v::Conditions::Side::Debit;  // any debit
    // Three lines carry a debit: 100.00, 0.10 and 0.20.
    QCOMPARE(count(c), 3);
    c.side = v::Conditions::Side::Either;
    c.anyAmount = false;
    c.amountFrom = c.amountTo = 6000;  // 60 on either side
    // Only the credit of 60.00 falls within 60 to 60 on either side.
    QCOMPARE(count(c), 1);
    c.anyAmount = true;
    c.summary = QStringLiteral("x' or '1'='1");
    QCOMPARE(count(c), 0);
    c.summary.clear();
    c.word = QStringLiteral("收");
    QCOMPARE(count(c), 3);
    c.word.clear();

    const v::VoucherFilter all = v::filterOf(c);
    // One print row per voucher. 收 sorts before 记账, so row 1 is 收1 with its credit total of 0.30,
    // and each three-line voucher fills kemu1 to kemu3 and leaves kemu4 empty.
    QCOMPARE(v::fillPrintTable(all, v::kListOrder), 2);  // 记账1 and 收1 on rows of their own
    QCOMPARE(db::scalar("select daifangtotal from pzmingxidan where id=1").toDouble(), 0.3);  // 收 sorts before 记账
    QCOMPARE(db::scalar("select count(*) from pzmingxidan where kemu3 is not null and kemu4 is null").toInt(), 2);

    // Lines roll up to first-level accounts under their chart names, plus a total row. 1002
    // collects its children's credits of 60 + 40 and debits of 0.10 + 0.20, and the total debit is
    // 100 + 0.30.
    QCOMPARE(v::summarize(all), 3);
    const db::ResultSet r = db::select("select kemudm, kemu, jiefang, daifang from pingzhenTotalku order by kemudm");
    QCOMPARE(r.value(0, "kemudm").toString() + r.value(0, "kemu").toString(), QStringLiteral("1001库存现金"));
    QCOMPARE(r.value(1, "kemudm").toString() + r.value(1, "kemu").toString(), QStringLiteral("1002银行存款"));
    QCOMPARE(r.value(1, "daifang").toDouble(), 100.0);
    QCOMPARE(r.value(1, "jiefang").toDouble(), 0.3);
    QCOMPARE(r.value(2, "kemudm").toString(), QStringLiteral("合计:"));
    QCOMPARE(r.value(2, "jiefang").toDouble(), 100.3);
}

// A stored voucher shows each line's account under the chart's names of now, its own and those
// above it, when loaded, listed and printed; a line whose account the chart no longer holds keeps
// the text it stored.
void TestVouchers::accountsUnderTheChartsNamesOfNow()
{
    v::writeWork({line("1002001[银行存款-工行]", 10000, 0), line("1003[O'Brien 商行]", 0, 10000)});
    const v::SaveResult saved = v::save(request());
    QVERIFY(saved.refusal.isEmpty());
    // The parent and the child are renamed and 1003 is removed, so shown names must come from the
    // chart as it is now, or from the stored text where the chart lacks the code.
    db::exec(QStringLiteral("update %1 set name=? where ID_T='1002'").arg(tab_kemuku), {QStringLiteral("银行")});
    db::exec(QStringLiteral("update %1 set name=? where ID_T='1002001'").arg(tab_kemuku), {QStringLiteral("工商银行")});
    db::exec(QStringLiteral("delete from %1 where ID_T='1003'").arg(tab_kemuku));
    const QStringList shown{"1002001[银行-工商银行]", "1003[O'Brien 商行]"};

    QVERIFY(v::load(saved.stored));
    const v::Page page = v::page(1);
    QCOMPARE((QStringList{page[0].kemu, page[1].kemu}), shown);

    v::Conditions c;
    c.from = QDate(2025, 3, 1);
    c.to = QDate(2025, 3, 31);
    // The list screen reads its filter from pingzhen_where, so it is set before run.
    pingzhen_where = v::filterOf(c);
    QVERIFY(pingzhenlist_w->run());
    QStringList listed;
    for (int r = 0; r < pingzhenlist_w->DBGrid1->rowCount(); ++r)
        listed << pingzhenlist_w->DBGrid1->value(r, QStringLiteral("kemu")).toString();
    QCOMPARE(listed, shown);

    QCOMPARE(v::fillPrintTable(pingzhen_where, v::kListOrder), 1);
    // The print table fills kemu1 and kemu2 from the same current names.
    QCOMPARE(db::scalar("select kemu1||'|'||kemu2 from pzmingxidan").toString(), shown.join('|'));
}

JXC_TEST_CLASS(TestVouchers)
#include "tst_vouchers.moc"
