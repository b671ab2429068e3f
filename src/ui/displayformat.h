#pragma once
#include <QString>
#include <QVariant>

// Display masks of numbers ("0.00", "#,##0.00", "0", "0.###", "#,##0.00;(#,##0.00);零"),
// shared by the grids and the printed reports.
namespace ui {

// Formats a number by a mask: '0' a digit always shown, '#' a digit shown when significant,
// '.' the decimal point, ',' anywhere in the integer part groups thousands, quoted text and
// other characters stand as they are; up to three sections for positive;negative;zero values.
// The value is rounded half away from zero on its 15-digit decimal form, so 2.675 shows 2.68;
// a value of more units of the mask's last decimal than that (a total) on its own digits.
QString formatFloat(double value, const QString& mask);
// A total by a mask from its exact whole units of `decimals` places (money::Total::units()):
// every digit of it, past what a double holds.
QString formatUnits(qint64 units, int decimals, const QString& mask);

// The decimals a mask shows at most, read from its first section ("#,##0.00" 2, "0.###" 3,
// "0" 0); kPlainDecimals for no mask, where a number shows as plain text. Totals are summed to
// this many decimals.
inline constexpr int kPlainDecimals = 8;
int maskDecimals(const QString& mask);

// A number as plain text: up to 15 significant digits, no trailing zeros, never in an exponent
// ("3", "2.5", "0.00001234"), so that a number box takes it back as it is.
QString plainNumber(double value);

// True for values held as numbers (integers and reals).
bool isNumber(const QVariant& v);

// A stored value as a box takes it for editing: a number as plain text, a figure held as its
// decimal text (money::figure) every digit of it, anything else its text.
QString editText(const QVariant& value);

// Whether a value shows as a figure under the mask: a number, or (with a mask) a figure held as
// its decimal text (money::figure).
bool isFigure(const QVariant& value, const QString& mask);

// The text a grid cell or a report text shows for a stored value: NULL is empty, numbers
// follow the mask (plain text without one), and so does a figure held as its decimal text, every
// digit of it; anything else its text.
QString displayText(const QVariant& value, const QString& mask = QString());

}  // namespace ui
