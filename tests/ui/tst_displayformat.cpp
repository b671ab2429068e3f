/*
 * Checks mask-driven number formatting: ui::formatFloat against a table of value, mask and
 * expected text, ui::displayText on QVariant input, and that formatting stays right when many
 * different masks are used and then met again. The table rows settle rounding, thousands grouping,
 * padded and optional digits, quoted and bare literals, and the positive;negative;zero sections.
 * masks_data feeds masks through QtTest's data-driven rows, so its column names must match the
 * names QFETCH reads.
 */
#include <QtTest>

#include "support/testmain.h"

#include <cmath>
#include <limits>

#include "ui/displayformat.h"

class TestDisplayFormat : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void masks_data();
    void masks();
    void displayTexts();
    void masksMetInTurn();
};

void TestDisplayFormat::masks_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("text");
    QTest::newRow("two decimals") << 0.5 << "0.00" << "0.50";
    // As a double 2.675 lies just below 2.675, so rounding the binary value would give 2.67; the
    // row expects 2.68, as the decimal digits read.
    QTest::newRow("half up on decimal form") << 2.675 << "0.00" << "2.68";
    QTest::newRow("binary half") << 0.125 << "0.00" << "0.13";
    // -2.5 goes to -3, so halves round away from zero on the negative side too.
    QTest::newRow("negative half") << -2.5 << "0" << "-3";
    QTest::newRow("three decimals") << 1234.5 << "0.000" << "1234.500";
    QTest::newRow("thousands") << 1234567.891 << "#,##0.00" << "1,234,567.89";
    QTest::newRow("thousands negative") << -1234.5 << "#,##0.00" << "-1,234.50";
    QTest::newRow("small thousands") << 12.0 << "#,##0.00" << "12.00";
    QTest::newRow("integer mask") << 41.6 << "0" << "42";
    QTest::newRow("carry") << 9.999 << "0.00" << "10.00";
    QTest::newRow("optional decimals") << 3.1 << "0.##" << "3.1";
    QTest::newRow("optional decimals whole") << 3.0 << "0.##" << "3";
    QTest::newRow("no integer digit") << 0.5 << "#.##" << ".5";
    // A value that rounds to zero at the mask's precision shows no minus sign; the later rows for
    // -0.004 and -0.0 expect the same.
    QTest::newRow("tiny negative is zero") << -0.001 << "0.00" << "0.00";
    QTest::newRow("large") << 123456789012.345 << "0.00" << "123456789012.35";
    QTest::newRow("literal suffix") << 5.0 << "0.00元" << "5.00元";
    QTest::newRow("quoted prefix") << 5.0 << "\"￥\"0.00" << "￥5.00";
    // Sections split on unquoted semicolons: positive, then negative, shown without a minus of its
    // own, then zero.
    QTest::newRow("negative section") << -5.0 << "0.00;(0.00)" << "(5.00)";
    QTest::newRow("zero section") << 0.0 << "0.00;-0.00;\"零\"" << "零";
    // 999999.995 rounds up to 1000000.00, and the carry adds a digit that needs one more group
    // separator.
    QTest::newRow("carry through the thousands") << 999999.995 << "#,##0.00" << "1,000,000.00";
    QTest::newRow("integer digits padded") << 12.5 << "00000.00" << "00012.50";
    QTest::newRow("padded digits grouped") << 5.0 << "0,000" << "0,005";
    QTest::newRow("negative rounding to zero") << -0.004 << "#,##0.00" << "0.00";
    QTest::newRow("negative zero") << -0.0 << "0.00" << "0.00";
    QTest::newRow("huge grouped") << 1e20 << "#,##0" << "100,000,000,000,000,000,000";
    // Past 15 significant digits zeros fill in: 1234567890123456789 shows as 123456789012346
    // followed by four zeros.
    QTest::newRow("beyond 15 digits") << 1234567890123456789.0 << "0" << "1234567890123460000";
    // A total past 15 digits of units, held whole by the double: its own digits.
    QTest::newRow("total past 15 digits") << 49999999999999.95 << "0.00" << "49999999999999.95";
    QTest::newRow("total past 15 digits, negative") << -29999999999999.97 << "#,##0.00" << "-29,999,999,999,999.97";
    QTest::newRow("tiny") << 1e-20 << "0.00" << "0.00";
    QTest::newRow("half of the last decimal") << 0.0005 << "0.000" << "0.001";
    // The zero section is picked after rounding: 0.004 at two decimals is 0.00, so 零 shows.
    QTest::newRow("zero section after rounding") << 0.004 << "0.00;-0.00;\"零\"" << "零";
    QTest::newRow("negative section rounded") << -2.675 << "0.00;(0.00)" << "(2.68)";
    // An empty negative section falls back to the first section with a leading minus.
    QTest::newRow("empty negative section") << -5.0 << "0.00;;零" << "-5.00";
    QTest::newRow("zero section after an empty one") << 0.0 << "0.00;;零" << "零";
    QTest::newRow("negative section grouped") << -1234567.5 << "#,##0;-#,##0" << "-1,234,568";
    QTest::newRow("no digit shown but one") << 0.5 << "#,###" << "1";
    // With no mask the value shows in its short decimal form, with no fixed decimals or grouping.
    QTest::newRow("no mask") << 2.5 << "" << "2.5";
    QTest::newRow("no mask whole") << 1130001.0 << "" << "1130001";
    QTest::newRow("quoted semicolon") << 1.5 << "\"a;b\"0.0" << "a;b1.5";
    // A mask with no digit placeholders yields only its literal text.
    QTest::newRow("literal only") << 1.5 << "abc" << "abc";
    QTest::newRow("smallest denormal") << 5e-324 << "0.00" << "0.00";
    QTest::newRow("not a number") << std::nan("") << "#,##0" << "nan";
    QTest::newRow("infinity") << -std::numeric_limits<double>::infinity() << "#,##0" << "-inf";
}

void TestDisplayFormat::masks()
{
    QFETCH(double, value);
    QFETCH(QString, mask);
    QFETCH(QString, text);
    QCOMPARE(ui::formatFloat(value, mask), text);
}

void TestDisplayFormat::displayTexts()
{
    // A null QVariant and a null double both give an empty string, not a formatted zero.
    QCOMPARE(ui::displayText(QVariant(), "0.00"), QString());
    QCOMPARE(ui::displayText(QVariant(QMetaType(QMetaType::Double)), "0.00"), QString());
    QCOMPARE(ui::displayText(QVariant(qint64(7)), "0.00"), QStringLiteral("7.00"));
    QCOMPARE(ui::displayText(QVariant(QStringLiteral("abc")), "0.00"), QStringLiteral("abc"));
    // With the mask left out, 0.1 + 0.2, a double just above 0.3, is expected to show as 0.3.
    QCOMPARE(ui::displayText(QVariant(0.1 + 0.2)), QStringLiteral("0.3"));
}

// Masks are taken apart once and kept: a mask met again after many others (more than are kept)
// and masks met in turn each format as their own text says.
void TestDisplayFormat::masksMetInTurn()
{
    // The single-quoted part is a literal suffix, and each n makes a distinct mask.
    auto mask = [](int n) { return QStringLiteral("#,##0.00'/%1'").arg(n); };
    // Two rounds of 600 masks, so the second round meets masks last used hundreds of masks
    // earlier; the expected text pads 234+n to three digits, e.g. n=5 gives 1,239.50/5.
    for (int round = 0; round < 2; ++round)
        for (int n = 0; n < 600; ++n)
            QCOMPARE(ui::formatFloat(1234.5 + n, mask(n)), QStringLiteral("1,%1.50/%2").arg(234 + n, 3, 10, QLatin1Char('0')).arg(n));
    // The three masks give -2.675 different texts and decimal counts and are cycled nine times, so
    // one mask's parse showing up for the next would break a comparison.
    const QStringList inTurn = {QStringLiteral("0"), QStringLiteral("0.000;(0.000)"), QStringLiteral("0.00;-0.00;\"\"")};
    const QStringList texts = {QStringLiteral("-3"), QStringLiteral("(2.675)"), QStringLiteral("-2.68")};
    for (int i = 0; i < 9; ++i) {
        // The third mask's zero section is empty, but -2.675 is negative, so its second section
        // gives -2.68.
        QCOMPARE(ui::formatFloat(-2.675, inTurn[i % 3]), texts[i % 3]);
        QCOMPARE(ui::maskDecimals(inTurn[i % 3]), QList<int>({0, 3, 2})[i % 3]);
    }
}

JXC_TEST_CLASS(TestDisplayFormat)
#include "tst_displayformat.moc"
