#include <QtTest>

#include "support/testmain.h"

#include "base/money.h"
#include "base/settings.h"
#include "db/database.h"
#include "support/fixture.h"

#include <cmath>
#include <limits>
#include <sqlite3.h>

using namespace testing;

class TestMoney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rounding_data();
    void rounding();
    void zeroAndEquality_data();
    void zeroAndEquality();
    void limit_data();
    void limit();
    void totals_data();
    void totals();
    void sqlSumOverATable_data();
    void sqlSumOverATable();
    void unitsSumTakesTwoToTenValues_data();
    void unitsSumTakesTwoToTenValues();
    void largestFigureAtEachSetting_data();
    void largestFigureAtEachSetting();
    void unitsNeitherClampedNorNudged_data();
    void unitsNeitherClampedNorNudged();
    void sumsOfTheLargestFigures_data();
    void sumsOfTheLargestFigures();
    void readsWhatANumberBoxTakes_data();
    void readsWhatANumberBoxTakes();
    void holdsATypedFigureAsTyped_data();
    void holdsATypedFigureAsTyped();
    void decimalTexts_data();
    void decimalTexts();
    void figuresKeepEveryDigit_data();
    void figuresKeepEveryDigit();
};

void TestMoney::rounding_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<qint64>("units");
    QTest::newRow("half cent up") << 1.005 << 2 << qint64(101);
    QTest::newRow("half cent, held low") << 2.675 << 2 << qint64(268);
    QTest::newRow("negative half away from zero") << -1.005 << 2 << qint64(-101);
    QTest::newRow("below half") << 1.0049 << 2 << qint64(100);
    QTest::newRow("a hair off a unit") << 0.1 + 0.2 << 1 << qint64(3);
    QTest::newRow("whole units") << 2.5 << 0 << qint64(3);
    QTest::newRow("eight decimals") << 0.123456785 << 8 << qint64(12345679);
    QTest::newRow("large amount") << 12345678901.23 << 2 << qint64(1234567890123);
}

void TestMoney::rounding()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(qint64, units);
    QCOMPARE(money::toUnits(value, decimals), units);
    QCOMPARE(money::round(value, decimals), money::fromUnits(units, decimals));
}

void TestMoney::limit_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<bool>("within");
    QTest::addColumn<int>("decimals");  // of the amount setting
    QTest::newRow("largest cent") << 9999999999999.99 << true << 2;
    QTest::newRow("largest cent, negative") << -9999999999999.99 << true << 2;
    QTest::newRow("rounding up to the limit") << 9999999999999.999 << false << 2;
    QTest::newRow("rounding up to the limit, negative") << -9999999999999.999 << false << 2;
    QTest::newRow("the limit") << 1e13 << false << 2;
    QTest::newRow("far beyond") << 1e300 << false << 2;
    QTest::newRow("infinite") << qInf() << false << 2;
    QTest::newRow("not a number") << qQNaN() << false << 2;
    QTest::newRow("zero") << 0.0 << true << 2;
    // Stored whole or to a tenth, a half unit below the limit rounds up to it.
    QTest::newRow("half a yuan stored whole") << 9999999999999.5 << false << 0;
    QTest::newRow("half a yuan stored whole, negative") << -9999999999999.5 << false << 0;
    QTest::newRow("largest yuan stored whole") << 9999999999999.4 << true << 0;
    QTest::newRow("above the largest tenth stored to a tenth") << 9999999999999.96 << false << 1;
    QTest::newRow("largest tenth") << 9999999999999.9 << true << 1;
}

// The limit holds the amount as it is stored, rounded to the amount setting.
void TestMoney::limit()
{
    QFETCH(double, amount);
    QFETCH(bool, within);
    QFETCH(int, decimals);
    QCOMPARE(money::withinLimit(amount, decimals), within);
    Settings& s = settings::mutableCurrent();
    const QString format = s.amountFormat;
    s.amountFormat = decimals ? QStringLiteral("0.") + QString(decimals, QLatin1Char('0')) : QStringLiteral("0");
    const bool stored = money::withinLimit(amount);
    s.amountFormat = format;
    QCOMPARE(stored, within);
}

void TestMoney::zeroAndEquality_data()
{
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<int>("order");  // compare(a, b)
    QTest::newRow("0.1 + 0.2 - 0.3 of stock is none") << 0.1 + 0.2 - 0.3 << 0.0 << 3 << 0;
    QTest::newRow("0.1 + 0.2 is 0.3") << 0.1 + 0.2 << 0.3 << 2 << 0;
    QTest::newRow("a cent apart") << 10.01 << 10.0 << 2 << 1;
    QTest::newRow("below half a unit") << 10.004 << 10.0 << 2 << 0;
    QTest::newRow("negative") << -0.01 << 0.0 << 2 << -1;
    QTest::newRow("a cent apart at no decimals") << 10.01 << 10.0 << 0 << 0;
}

void TestMoney::zeroAndEquality()
{
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(int, decimals);
    QFETCH(int, order);
    QCOMPARE(money::compare(a, b, decimals), order);
    QCOMPARE(money::equal(a, b, decimals), order == 0);
    QCOMPARE(money::isZero(a - b, decimals), order == 0);
}

void TestMoney::totals_data()
{
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<int>("repeat");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("total");  // the exact total, %.2f or as decimals give
    QTest::newRow("a million cents") << QList<double>{0.01} << 1000000 << 2 << "10000.00";
    QTest::newRow("stock in and out") << QList<double>{0.1, 0.2, -0.3} << 1000 << 3 << "0.000";
    QTest::newRow("typed halves") << QList<double>{1.005} << 3 << 2 << "3.03";
    QTest::newRow("nothing") << QList<double>{} << 1 << 2 << "0.00";
}

void TestMoney::totals()
{
    QFETCH(QList<double>, values);
    QFETCH(int, repeat);
    QFETCH(int, decimals);
    QFETCH(QString, total);
    money::Total t(decimals);
    double raw = 0;
    for (int i = 0; i < repeat; ++i)
        for (double v : values) {
            t.add(v);
            raw += v;
        }
    QCOMPARE(QString::number(t.value(), 'f', decimals), total);
    // The total is exactly the decimal number, not a double a hair off it.
    QCOMPARE(t.value(), total.toDouble());
    QCOMPARE(t.units(), money::toUnits(total.toDouble(), decimals));
    if (repeat == 1000000)
        QVERIFY(raw != 10000.0);  // what a plain double sum makes of it
}

void TestMoney::sqlSumOverATable_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("total");
    QTest::newRow("a million cents") << 0.01 << 1000000 << 2 << 10000.0;
    QTest::newRow("typed halves") << 1.005 << 3 << 2 << 3.03;
    QTest::newRow("no rows") << 0.0 << 0 << 2 << 0.0;
    QTest::newRow("whole units") << 2.5 << 4 << 0 << 12.0;
}

void TestMoney::sqlSumOverATable()
{
    QFETCH(double, value);
    QFETCH(int, rows);
    QFETCH(int, decimals);
    QFETCH(double, total);
    Fixture fx;
    db::exec("create table amounts(x real)");
    db::exec("with recursive n(i) as (select 1 union all select i+1 from n where i<?) "
             "insert into amounts select ? from n where ?>0",
             {rows, value, rows});
    QCOMPARE(db::scalar("select count(*) from amounts").toInt(), rows);
    const double sum = db::scalar("select " + money::sqlSum("x", decimals) + " from amounts").toDouble();
    QCOMPARE(sum, total);
    // The same as summing the values one by one in whole units.
    money::Total t(decimals);
    for (int i = 0; i < rows; ++i)
        t.add(value);
    QCOMPARE(t.value(), sum);
    // An expression sums alike, each value rounded first.
    money::Total doubled(decimals);
    for (int i = 0; i < rows; ++i)
        doubled.add(value * 2);
    QCOMPARE(db::scalar("select " + money::sqlSum("x*2", decimals) + " from amounts").toDouble(), doubled.value());
}

void TestMoney::unitsSumTakesTwoToTenValues_data()
{
    QTest::addColumn<QString>("call");    // over amounts(x, a, b)
    QTest::addColumn<QString>("result");  // the sum, or "refused" (the statement does not compile), or "differ"
    QTest::newRow("no values") << "money_units()" << "refused";
    QTest::newRow("an amount alone") << "money_units(x)" << "refused";
    QTest::newRow("a null alone") << "money_units(null)" << "refused";
    QTest::newRow("amount and decimals") << "money_units(x,2)" << "601";
    QTest::newRow("a name every line holds") << "money_units(x,2,a)" << "601";
    QTest::newRow("eight such names") << "money_units(x,2,a,a,a,a,a,a,a,a)" << "601";
    QTest::newRow("nine names") << "money_units(x,2,a,a,a,a,a,a,a,a,a)" << "refused";
    QTest::newRow("a name the lines differ in") << "money_units(x,2,a,b)" << "differ";
}

// The exact sum in whole units takes an amount, its decimals and up to eight names its lines
// must agree on; called otherwise it is refused when the statement is made, never run.
void TestMoney::unitsSumTakesTwoToTenValues()
{
    QFETCH(QString, call);
    QFETCH(QString, result);
    Fixture fx;
    db::exec("create table amounts(x real, a text, b)");
    db::exec("insert into amounts values(1.005,'个',1),(null,'个','1'),(5,'个',1)");
    QString got;
    try {
        got = db::scalar("select " + call + " from amounts").toString();
    } catch (const db::DbError& e) {
        got = e.code() == SQLITE_CONSTRAINT_FUNCTION ? QStringLiteral("differ") : QStringLiteral("refused");
    }
    QCOMPARE(got, result);
}

namespace {
// The largest figure stored at the decimals, as typed: 13 integer digits, 15 digits in all.
QString largestAt(int decimals)
{
    const int whole = qMin(13, 15 - decimals);
    return QString(whole, QLatin1Char('9')) + (decimals ? QLatin1Char('.') + QString(decimals, QLatin1Char('9')) : QString());
}
// The figure one unit above it: 10^whole.
QString nextAt(int decimals)
{
    const int whole = qMin(13, 15 - decimals);
    return QLatin1Char('1') + QString(whole, QLatin1Char('0')) + (decimals ? QLatin1Char('.') + QString(decimals, QLatin1Char('0')) : QString());
}
}  // namespace

void TestMoney::largestFigureAtEachSetting_data()
{
    QTest::addColumn<int>("decimals");
    for (int d = 0; d <= 8; ++d)
        QTest::addRow("%d decimals", d) << d;
}

// At every decimal setting the largest figure is stored exactly as typed, read back as typed,
// and the next one up is refused; so is an amount of the setting's digits that a double cannot
// hold to the unit (12 integer digits and 8 decimals).
void TestMoney::largestFigureAtEachSetting()
{
    QFETCH(int, decimals);
    Fixture fx;
    db::exec("create table figures(x real)");
    for (const QString& sign : {QString(), QStringLiteral("-")}) {
        const QString typed = sign + largestAt(decimals);
        const double v = typed.toDouble();
        QVERIFY2(money::withinLimit(v, decimals), qPrintable(typed));
        db::exec("delete from figures");
        db::exec("insert into figures values(?)", {money::round(v, decimals)});
        const double stored = db::scalar("select x from figures").toDouble();
        QCOMPARE(QString::number(stored, 'f', decimals), typed);
        QCOMPARE(QString::number(money::toUnits(stored, decimals)), QString(typed).remove(QLatin1Char('.')));
        QVERIFY2(!money::withinLimit((sign + nextAt(decimals)).toDouble(), decimals), qPrintable(sign + nextAt(decimals)));
    }
    // What the amount setting holds, the screens' check holds.
    Settings& s = settings::mutableCurrent();
    const QString format = s.amountFormat;
    s.amountFormat = decimals ? QStringLiteral("0.") + QString(decimals, QLatin1Char('0')) : QStringLiteral("0");
    const bool largest = money::withinLimit(largestAt(decimals).toDouble());
    const bool next = money::withinLimit(nextAt(decimals).toDouble());
    const bool twelveDigits = money::withinLimit(200000000000.0);
    s.amountFormat = format;
    QVERIFY(largest);
    QVERIFY(!next);
    QCOMPARE(twelveDigits, decimals <= 3);
}

void TestMoney::unitsNeitherClampedNorNudged_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("units");  // "refused" when toUnits refuses the value
    QTest::newRow("past 2^51 units, odd") << 2251799813685249.0 << 0 << "2251799813685249";
    QTest::newRow("past 2^52 units") << 4503599627370497.0 << 0 << "4503599627370497";
    QTest::newRow("past 9.2e18 at no decimals") << 9.0e18 << 0 << "9000000000000000000";
    QTest::newRow("12 digits at 8 decimals") << 200000000000.0 << 8 << "refused";
    QTest::newRow("beyond 64 bits") << 1e19 << 0 << "refused";
    QTest::newRow("not a number") << qQNaN() << 2 << "refused";
    QTest::newRow("infinite") << -qInf() << 2 << "refused";
    QTest::newRow("largest at 4 decimals") << 99999999999.9999 << 4 << "999999999999999";
    QTest::newRow("largest at 8 decimals") << 9999999.99999999 << 8 << "999999999999999";
    QTest::newRow("a typed half at 4 decimals") << 1234567.12345 << 4 << "12345671235";
}

// A value is taken to whole units as it reads to 15 significant digits, and past them as the
// double holds it: never moved by its last bits, never held at a bound.
void TestMoney::unitsNeitherClampedNorNudged()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(QString, units);
    QString got;
    try {
        got = QString::number(money::toUnits(value, decimals));
    } catch (const money::OutOfRange& e) {
        got = QStringLiteral("refused");
        QCOMPARE(e.message(), money::limitMessage());
    }
    QCOMPARE(got, units);
}

void TestMoney::sumsOfTheLargestFigures_data()
{
    QTest::addColumn<int>("decimals");
    for (int d : {0, 2, 4, 8})
        QTest::addRow("%d decimals", d) << d;
}

// Sums of the largest figures are exact in whole units, in C++ and in SQL alike, until 64 bits
// no longer hold them: then both refuse ("合计超出范围。"), neither wraps nor stops at a bound.
void TestMoney::sumsOfTheLargestFigures()
{
    QFETCH(int, decimals);
    Fixture fx;
    const double largest = largestAt(decimals).toDouble();
    const qint64 units = money::toUnits(largest, decimals);
    db::exec("create table figures(x real)");
    db::exec("with recursive n(i) as (select 1 union all select i+1 from n where i<3) insert into figures select ? from n",
             {largest});
    money::Total three(decimals);
    for (int i = 0; i < 3; ++i)
        three.add(largest);
    QCOMPARE(three.units(), 3 * units);
    QCOMPARE(db::scalar("select " + money::sqlUnits("x", decimals) + " from figures").toLongLong(), 3 * units);
    QCOMPARE(db::scalar("select " + money::sqlSum("x", decimals) + " from figures").toDouble(), three.value());

    // 9224 of them pass 64 bits.
    const int many = int(std::numeric_limits<qint64>::max() / units) + 1;
    db::exec("delete from figures");
    db::exec("with recursive n(i) as (select 1 union all select i+1 from n where i<?) insert into figures select ? from n",
             {many, largest});
    QString said;
    try {
        db::scalar("select " + money::sqlSum("x", decimals) + " from figures");
    } catch (const db::DbError& e) {
        said = e.message();
    }
    QCOMPARE(said, money::totalLimitMessage());
    QCOMPARE(said, QStringLiteral("合计超出范围。"));
    money::Total total(decimals);
    said.clear();
    try {
        for (int i = 0; i < many; ++i)
            total.add(largest);
    } catch (const money::OutOfRange& e) {
        said = e.message();
    }
    QCOMPARE(said, QStringLiteral("合计超出范围。"));
}

void TestMoney::readsWhatANumberBoxTakes_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("read");  // "" for no number
    QTest::newRow("whole") << "12" << "12";
    QTest::newRow("negative") << "-3.5" << "-3.5";
    QTest::newRow("point first") << ".5" << "0.5";
    QTest::newRow("point last") << "5." << "5";
    QTest::newRow("spaces around") << "\u3000 5 " << "5";
    QTest::newRow("two points") << "1.2.3" << "";
    QTest::newRow("minus after") << "5-" << "";
    QTest::newRow("two minuses") << "--" << "";
    QTest::newRow("a point alone") << "." << "";
    QTest::newRow("a minus alone") << "-" << "";
    QTest::newRow("exponent") << "2E3" << "";
    QTest::newRow("plus") << "+1" << "";
    QTest::newRow("grouped") << "1,000" << "";
    QTest::newRow("full-width digits") << "\uFF15" << "";
    QTest::newRow("a truth value") << "TRUE" << "";
    QTest::newRow("infinity") << "inf" << "";
}

void TestMoney::readsWhatANumberBoxTakes()
{
    QFETCH(QString, typed);
    QFETCH(QString, read);
    const std::optional<double> v = money::readNumber(typed);
    QCOMPARE(v ? QString::number(*v) : QString(), read);
    if (!v)
        QCOMPARE(money::notANumberMessage(typed), QStringLiteral("'%1'不是有效的浮点数值。").arg(typed.trimmed()));
}

void TestMoney::holdsATypedFigureAsTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("held");  // "" for no number
    QTest::addColumn<bool>("within");   // the limit at those decimals
    QTest::newRow("a half up") << "1.005" << 2 << "1.01" << true;
    QTest::newRow("a half at no decimals") << "2.5" << 0 << "3" << true;
    QTest::newRow("spaces and a point first") << "\u3000.125 " << 2 << "0.13" << true;
    QTest::newRow("a half below zero") << "-1.005" << 2 << "-1.01" << true;
    // Past 15 significant digits every digit typed counts: a double reads the first as
    // 9999999999999.994…, which rounds to 9999999999999.99, and the second as 0.005 (0.01).
    QTest::newRow("sixteen digits up to the limit") << "9999999999999.995" << 2 << "10000000000000.00" << false;
    QTest::newRow("just below a half, past 15 digits") << "0.0049999999999999999" << 2 << "0.00" << true;
    QTest::newRow("the largest cent") << "9999999999999.994" << 2 << "9999999999999.99" << true;
    // Held to nothing it is nothing, whichever side of zero it was typed on.
    QTest::newRow("below zero, held to nothing") << "-0.004" << 2 << "0.00" << true;
    QTest::newRow("minus zero") << "-0" << 2 << "0.00" << true;
    QTest::newRow("past 64 bits of units") << "123456789012345678901" << 2 << "123456789012345683968.00" << false;
    QTest::newRow("no number") << "1.2.3" << 2 << "" << false;
}

// Every cell and box holds a typed figure so: in decimal, from the digits typed.
void TestMoney::holdsATypedFigureAsTyped()
{
    QFETCH(QString, typed);
    QFETCH(int, decimals);
    QFETCH(QString, held);
    QFETCH(bool, within);
    const std::optional<double> v = money::readHeld(typed, decimals);
    QCOMPARE(v ? QString::number(*v, 'f', decimals) : QString(), held);
    QCOMPARE(v && std::signbit(*v), v && *v < 0);  // never a negative zero
    QCOMPARE(v && money::withinLimit(*v, decimals), within);
}

void TestMoney::decimalTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<bool>("read");
    QTest::addColumn<qint64>("units");
    QTest::newRow("whole") << "12" << 2 << true << qint64(1200);
    QTest::newRow("half away from zero") << "1.005" << 2 << true << qint64(101);
    QTest::newRow("below zero, half away") << "-1.005" << 2 << true << qint64(-101);
    QTest::newRow("just below a half") << "2.0049999" << 2 << true << qint64(200);
    QTest::newRow("fewer decimals than kept") << "1.5" << 4 << true << qint64(15000);
    QTest::newRow("point first") << ".5" << 0 << true << qint64(1);
    QTest::newRow("point last") << "5." << 0 << true << qint64(5);
    QTest::newRow("seventeen digits") << "109999999999999.89" << 2 << true << qint64(10999999999999989);
    QTest::newRow("past 64 bits") << "92233720368547758.08" << 2 << false << qint64(0);
    QTest::newRow("past 64 bits on rounding") << "92233720368547758.075" << 2 << false << qint64(0);
    QTest::newRow("two points") << "1.2.3" << 2 << false << qint64(0);
    QTest::newRow("a sign alone") << "-" << 2 << false << qint64(0);
    QTest::newRow("a space") << " 1" << 2 << false << qint64(0);
    QTest::newRow("an exponent") << "1e3" << 2 << false << qint64(0);
    QTest::newRow("empty") << "" << 2 << false << qint64(0);
}

// A figure written as its decimal text reads as its whole units, rounded as toUnits rounds.
void TestMoney::decimalTexts()
{
    QFETCH(QString, text);
    QFETCH(int, decimals);
    QFETCH(bool, read);
    QFETCH(qint64, units);
    QCOMPARE(money::unitsOfText(text, decimals), read ? std::optional<qint64>(units) : std::nullopt);
}

void TestMoney::figuresKeepEveryDigit_data()
{
    QTest::addColumn<qint64>("units");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<bool>("number");  // held as a number, else as its text
    QTest::addColumn<QString>("text");
    QTest::newRow("fifteen digits") << qint64(999999999999999) << 2 << true << "9999999999999.99";
    QTest::newRow("sixteen digits") << qint64(1000000000000000) << 2 << false << "10000000000000.00";
    QTest::newRow("seventeen below zero") << qint64(-10999999999999989) << 2 << false << "-109999999999999.89";
    QTest::newRow("a unit at 8") << qint64(1) << 8 << true << "0.00000001";
    QTest::newRow("the largest below zero") << -std::numeric_limits<qint64>::max() << 8 << false << "-92233720368.54775807";
    QTest::newRow("at no decimals") << qint64(10000000000000001) << 0 << false << "10000000000000001";
}

// A figure as a table keeps it, and its units again through a total and the SQL sum.
void TestMoney::figuresKeepEveryDigit()
{
    QFETCH(qint64, units);
    QFETCH(int, decimals);
    QFETCH(bool, number);
    QFETCH(QString, text);
    Fixture fx;
    const QVariant f = money::figure(units, decimals);
    QCOMPARE(f.typeId() == QMetaType::Double, number);
    QCOMPARE(money::figureText(units, decimals), text);
    if (!number)
        QCOMPARE(f.toString(), text);
    money::Total total(decimals);
    total.add(f);
    QCOMPARE(total.units(), units);
    QCOMPARE(db::scalar(QStringLiteral("select %1").arg(money::sqlUnits(QStringLiteral("?"), decimals)), {f}).toLongLong(), units);
    QCOMPARE(db::scalar(QStringLiteral("select money_figure(?,?)"), {units, decimals}), f);
}

JXC_TEST_CLASS(TestMoney)
#include "tst_money.moc"
