/*
 * Tests the balance engine on the ledger built by glfixture::make, with extra lines added through
 * glfixture::line. It checks closing balances at month ends and general ledger rows, both as
 * posted and rolled up to first level, for two start years. It also checks column totals and
 * names, detail ledger rows with monthly subtotals and running totals, and the voucher and
 * quantity fields of a detail line. Results are read back from generalLedgerTable() and
 * detailLedgerTable() and turned into strings by the helpers, so each expectation is a single
 * comparable value.
 */
#include <QtTest>

#include "support/testmain.h"

#include "base/globals.h"
#include "db/database.h"
#include "glfixture.h"
#include "ledger/balances.h"
#include "support/fixture.h"

using namespace testing;
namespace bal = ledger::balances;

namespace {

// Text that does not match the format gives a null QDate.
QDate day(const char* text) { return QDate::fromString(QString::fromLatin1(text), "yyyy-MM-dd"); }

// An amount of the result table as the grid shows it: empty for NULL; a figure kept as its
// decimal text, every digit of it.
QString amount(const QVariant& v)
{
    if (v.isNull())
        return QString();
    // Text passes through unchanged so values past double precision survive, such as
    // 10000000001089.99 with 16 significant digits. Other values print with 15 significant digits,
    // so 1200.0 shows as "1200".
    return v.typeId() == QMetaType::QString ? v.toString() : QString::number(v.toDouble(), 'g', 15);
}

// The general ledger's row of a code as "qc|bq|qm|total", each pair "debit/credit".
QString ledgerRow(const QString& code)
{
    const db::ResultSet r = db::select(QStringLiteral("select jiefang_qc,daifang_qc,jiefang_bq,daifang_bq,jiefang_qm,daifang_qm,"
                                                      "jiefangtotal_bq,daifangtotal_bq from %1 where kemudm=?")
                                           .arg(bal::generalLedgerTable()),
                                       {code});
    if (r.isEmpty())
        return QStringLiteral("none");
    QStringList pairs;
    // The eight columns are read as four debit/credit pairs.
    for (int i = 0; i < 8; i += 2)
        pairs << amount(r.rows()[0][i]) + QLatin1Char('/') + amount(r.rows()[0][i + 1]);
    return pairs.join(QLatin1Char('|'));
}

// The detail ledger's rows as "summary|debit|credit|side balance".
QStringList detailRows()
{
    QStringList out;
    const db::ResultSet result = db::select(QStringLiteral("select coalesce(zhaiyao,''), jiefang, daifang, fangxiang, qimo from %1 order by ID")
                                          .arg(bal::detailLedgerTable()));
    for (const auto& row : result.rows())
        out << row[0].toString() + QLatin1Char('|') + amount(row[1]) + QLatin1Char('|') + amount(row[2]) + QLatin1Char('|') +
                   (row[3].isNull() ? QString() : row[3].toString() + amount(row[4]));
    return out;
}

}  // namespace

class TestBalanceEngine : public QObject {
    Q_OBJECT
    std::unique_ptr<Fixture> fx;

private Q_SLOTS:
    void init() { fx = std::make_unique<Fixture>(); }
    void cleanup() { fx.reset(); }

    void closingByMonth_data()
    {
        QTest::addColumn<QString>("monthEnd");
        QTest::addColumn<QStringList>("closing");  // first-level code and signed yuan
        // The account 1001 figures trace its lines: 1000 opening plus 200 gives 1200 in May, less
        // 150 gives 1050 in June, plus 50 gives 1100 in July.
        QTest::newRow("May") << "2005-05-31" << QStringList{"1001:1200", "1002:300", "2121:-800", "4001:-700"};
        QTest::newRow("June") << "2005-06-30" << QStringList{"1001:1050", "1002:150", "2121:-500", "4001:-700"};
        QTest::newRow("July") << "2005-07-31" << QStringList{"1001:1100", "1002:150", "2121:-500", "4001:-750"};
    }
    void closingByMonth()
    {
        QFETCH(QString, monthEnd);
        QFETCH(QStringList, closing);
        glfixture::make();
        QStringList got;
        qint64 net = 0;
        for (const bal::Balance& b : bal::closingAt(QDate::fromString(monthEnd, "yyyy-MM-dd"), bal::kFirstLevel)) {
            // Amounts are signed, debit positive and credit negative, and divided by 100 to whole
            // units for the string; the unrounded amounts must net to zero.
            got << b.code + QLatin1Char(':') + QString::number(b.amount / 100);
            net += b.amount;
        }
        QCOMPARE(got, closing);
        QCOMPARE(net, qint64(0));  // debits equal credits
    }

    void generalLedgerJune_data()
    {
        QTest::addColumn<int>("rollUp");
        QTest::addColumn<int>("startYear");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("row");
        // 0 lists each code as posted; kFirstLevel rolls amounts up to first-level codes.
        const int detail = 0, first = bal::kFirstLevel;
        // The row reads opening debit 1200, June credit 150, closing debit 1050, and totals 1200
        // debit and 150 credit.
        QTest::newRow("1001") << detail << 2005 << "1001" << "1200/|/150|1050/|1200/150";
        QTest::newRow("1002001") << detail << 2005 << "1002001" << "500/200|/300|/|500/500";
        QTest::newRow("1002002") << detail << 2005 << "1002002" << "/|150/|150/|150/";
        QTest::newRow("2121001") << detail << 2005 << "2121001" << "/800|300/|/500|300/800";
        QTest::newRow("4001") << detail << 2005 << "4001" << "/700|/|/700|/700";
        // 1002 has lines only on its subaccounts, so without roll-up it has no row.
        QTest::newRow("no parent row") << detail << 2005 << "1002" << "none";
        // 1002 rolls up 1002001 and 1002002: closing 0 plus 150 gives 150 debit, and debit totals
        // 500 plus 150 give 650.
        QTest::newRow("first level 1002") << first << 2005 << "1002" << "500/200|150/300|150/|650/500";
        QTest::newRow("first level 2121") << first << 2005 << "2121" << "/800|300/|/500|300/800";
        // With start year 2004, only the totals change: 1001's debit total falls from 1200 to 200,
        // and 4001's totals become empty.
        QTest::newRow("later year 1001") << detail << 2004 << "1001" << "1200/|/150|1050/|200/150";
        QTest::newRow("later year 4001") << detail << 2004 << "4001" << "/700|/|/700|/";
    }
    void generalLedgerJune()
    {
        QFETCH(int, rollUp);
        QFETCH(int, startYear);
        QFETCH(QString, code);
        QFETCH(QString, row);
        glfixture::make(startYear);
        bal::buildGeneralLedger({day("2005-06-01"), day("2005-06-30"), rollUp});
        QCOMPARE(ledgerRow(code), row);
        // A line of nothing twenty years back makes the year a small part of the lines' days:
        // the year is then read down the date index, to the same figures.
        glfixture::line("1985-01-10", 1, 1, "1001", 0, 0, "");
        bal::buildGeneralLedger({day("2005-06-01"), day("2005-06-30"), rollUp});
        QCOMPARE(ledgerRow(code), row);
    }

    void generalLedgerTotalsAndNames()
    {
        glfixture::make();
        // The return value is the row count: one row for each of the five posting codes.
        QCOMPARE(bal::buildGeneralLedger({day("2005-06-01"), day("2005-06-30"), 0}), 5);
        const auto sums = db::select(QStringLiteral("select sum(jiefang_qc),sum(daifang_qc),sum(jiefang_bq),sum(daifang_bq),"
                                                    "sum(jiefang_qm),sum(daifang_qm),sum(jiefangtotal_bq),sum(daifangtotal_bq) from %1")
                                         .arg(bal::generalLedgerTable()))
                              .rows()[0];
        QStringList got;
        for (const QVariant& v : sums)
            got << amount(v);
        // Each debit column sums to its credit column, for example 1700 and 1700 for the opening
        // pair.
        QCOMPARE(got, (QStringList{"1700", "1700", "450", "450", "1200", "1200", "2150", "2150"}));
        QCOMPARE(db::scalar(QStringLiteral("select group_concat(ID||name,',') from (select * from %1 order by ID)")
                                .arg(bal::generalLedgerTable()))
                     .toString(),
                 QStringLiteral("1库存现金,2工行,3农行,4甲公司,5实收资本"));
        // First level: named after the chart's first-level account.
        bal::buildGeneralLedger({day("2005-06-01"), day("2005-06-30"), bal::kFirstLevel});
        QCOMPARE(db::scalar(QStringLiteral("select group_concat(kemudm||name,',') from (select * from %1 order by ID)")
                                .arg(bal::generalLedgerTable()))
                     .toString(),
                 QStringLiteral("1001库存现金,1002银行存款,2121应付账款,4001实收资本"));
    }

    void detailLedger_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("1001 May to July")
            << "1001" << "2005-05-01" << "2005-07-31"
            << QStringList{"期初:|||借1000",       "提现|200||借1200",         "2005年05月小计:|200||", "2005年05月累计:|200||",
                           "|||",                  "存现||150|借1050",         "2005年06月小计:||150|", "2005年06月累计:|200|150|",
                           "|||",                  "投资|50||借1100",          "2005年07月小计:|50||",  "2005年07月累计:|250|150|"};
        QTest::newRow("1002001 June")
            << "1002001" << "2005-06-01" << "2005-06-30"
            << QStringList{"期初:|||借300", "付货款||300|平0", "2005年06月小计:||300|", "2005年06月累计:||300|"};
        QTest::newRow("liability goes to credit")
            << "2121001" << "2005-01-01" << "2005-06-30"
            << QStringList{"期初:|||贷800", "付货款|300||贷500", "2005年06月小计:|300||", "2005年06月累计:|300||"};
        QTest::newRow("no lines") << "4001" << "2005-08-01" << "2005-12-31" << QStringList{"期初:|||贷750"};
        // Two lines of 9999999999999.99: every balance and total past 15 digits kept whole.
        QTest::newRow("past fifteen digits")
            << "1001" << "2007-03-01" << "2007-03-31"
            << QStringList{"期初:|||借1090", "大额|9999999999999.99||借10000000001089.99",
                           "大额|9999999999999.99||借20000000001089.98", "2007年03月小计:|19999999999999.98||",
                           "2007年03月累计:|19999999999999.98||"};
        // A blank row separates months. The running total continues across the new year from the
        // range start: 50 plus 10 gives 60, then the January credit of 20 is added.
        QTest::newRow("December into January")
            << "1001" << "2005-07-01" << "2006-01-31"
            << QStringList{"期初:|||借1050", "投资|50||借1100", "2005年07月小计:|50||", "2005年07月累计:|50||", "|||",
                           "年末|10||借1110", "2005年12月小计:|10||", "2005年12月累计:|60||", "|||",
                           "年初||20|借1090", "2006年01月小计:||20|", "2006年01月累计:|60|20|"};
    }
    void detailLedger()
    {
        QFETCH(QString, code);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QStringList, rows);
        glfixture::make();
        // These lines lie outside most ranges, and they are reached only by the year-end and
        // large-amount rows.
        glfixture::line("2005-12-31", 9, 1, "1001", 10, 0, "年末");
        glfixture::line("2006-01-01", 1, 1, "1001", 0, 20, "年初");
        for (int i = 1; i <= 2; ++i)
            glfixture::line("2007-03-01", i, 1, "1001", 9999999999999.99, 0, "大额");
        // The build returns the number of rows it wrote.
        QCOMPARE(bal::buildDetailLedger(code, QDate::fromString(from, "yyyy-MM-dd"), QDate::fromString(to, "yyyy-MM-dd")),
                 rows.size());
        QCOMPARE(detailRows(), rows);
    }

    void detailLineCarriesVoucherAndQuantitySide()
    {
        glfixture::make();
        // Quantity 3 at 50 matches the 150 credited to 1001 that day, so the detail line carries
        // them on the credit side and the debit side stays NULL.
        db::exec(QStringLiteral("update %1 set shuliang=3, danjia=50, goods_bianma='G1' where kemudm='1001' and pzdate='2005-06-20'")
                     .arg(tab_pingzhenku));
        bal::buildDetailLedger("1001", day("2005-06-01"), day("2005-06-30"));
        const QString lineId = db::scalar(QStringLiteral("select ID from %1 where kemudm='1001' and pzdate='2005-06-20'")
                                              .arg(tab_pingzhenku))
                                   .toString();
        // Only the dated row, the single June line, is read; opening and subtotal rows have no
        // fsdate.
        QCOMPARE(db::scalar(QStringLiteral("select group_concat(fsdate||'|'||pingzhenbianhao||'|'||pingzhenzihao||'|'||"
                                           "coalesce(jiefang_sl,'-')||'|'||coalesce(jiefang_dj,'-')||'|'||daifang_sl||'|'||"
                                           "daifang_dj||'|'||goods_bianma||'|'||ID_frompingzhenku) from %1 where fsdate is not null")
                                .arg(bal::detailLedgerTable()))
                     .toString(),
                 QStringLiteral("2005-06-20|2|记账|-|-|3.0|50.0|G1|") + lineId);
    }
};

JXC_TEST_CLASS(TestBalanceEngine)
#include "tst_balances.moc"
