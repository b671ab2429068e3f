#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtGlobal>
#include <optional>

#include "db/database.h"

// Money and quantities. Values are stored rounded to the decimals the settings give; totals
// are summed in whole units of the last decimal (cents for amounts) and divided once, so a
// total is exact to that unit; equality and zero tests work at half a unit.
namespace money {

// A figure or a total the program cannot hold exactly: refused, never clamped or wrapped. The
// message is one sentence for the user ("金额超出范围。", "合计超出范围。").
class OutOfRange : public db::DbError {
public:
    using db::DbError::DbError;
};

// A number as a number box takes it: spaces around it (any kind of space) aside, an optional "-",
// then digits with at most one "." among or after them ("12", "-3.5", ".5", "5."); none for any
// other text ("1.2.3", "5-", "--", ".", "2E3", "+1", "1,000", full-width digits).
std::optional<double> readNumber(const QString& typed);
// The refusal of a text that reads as no number: "'1.2.3'不是有效的浮点数值。".
QString notANumberMessage(const QString& typed);
// A number typed where a figure is held to `decimals` places (a cell, a box, an import cell), as
// it is stored: the text readNumber takes, rounded half away from zero from the digits typed, every
// one of them (a double reads "9999999999999.995" as 9999999999999.994…, which round() would hold
// to 9999999999999.99; held here it is 10000000000000, past the limit); a figure held to nothing
// is 0, never -0, whichever side of zero it was typed on. None where readNumber gives none; a
// figure whose units pass 64 bits comes back as readNumber reads it, for the limits to refuse.
std::optional<double> readHeld(const QString& typed, int decimals);

// The value rounded half away from zero to `decimals` places (0..8), as toUnits reads it. A value
// toUnits refuses comes back as it is (unrounded, unclamped): the limits refuse it before any
// figure is stored.
double round(double value, int decimals);
// The value in whole units of the last decimal (1.23 at 2 decimals is 123). Below 10^15 units
// the value is read as the decimal number of its 15 significant digits (the digits a stored
// figure holds, and what a grid shows of it) and rounded half away from zero there, so that a
// typed 1.005, held as 1.00499999999999989, is 101 at 2 decimals as it is on paper, and
// 0.1 + 0.2 is 3 at 1; from 10^15 units on (a total) it is the double's own whole number. Nothing
// is clamped or moved: a value that is not a number, or whose units pass 64 bits, throws
// OutOfRange.
qint64 toUnits(double value, int decimals);
double fromUnits(qint64 units, int decimals);

bool isZero(double value, int decimals);
bool equal(double a, double b, int decimals);
// -1, 0 or 1, comparing at the given decimals.
int compare(double a, double b, int decimals);

// The largest amount the program stores: 13 digits before the point. An amount, a price or a
// quantity also holds at most 15 significant digits, which a stored REAL keeps exactly and a grid
// shows whole: at 3 decimals and more its integer digits are fewer (12 at 3, 7 at 8 decimals).
inline constexpr double kAmountLimit = 1e13;
// The whole units of a figure at `decimals` stay below this (10^15 from 2 decimals on).
qint64 unitsLimit(int decimals);
// Whether an amount, rounded as it is stored (to the decimals of the amount setting), is within
// the limit (and a number at all): at no decimals 9999999999999.5 is stored 10000000000000.
bool withinLimit(double amount);
// The same for a value stored at decimals of its own (the ledger's cents, a price, a quantity).
bool withinLimit(double amount, int decimals);
// The refusals of a figure beyond the limit: an amount, a price, a quantity; and of a total.
QString limitMessage();
QString priceLimitMessage();
QString quantityLimitMessage();
QString totalLimitMessage();
// The refusal of a total beyond 64-bit whole units, as SQLite refuses such a sum.
OutOfRange totalOutOfRange();

// Sums values exactly to the given decimals and gives the total in 64-bit whole units of the
// `shown` decimals (at most `decimals`; the same by default), rounded there once, half away from
// zero: a total shown coarser than its figures adds each as it is written (three 1.005 at 3
// decimals make 3.02 at 2), and holds whatever its figures' finer units add up to on the way. A
// total whose units at `shown` pass 64 bits, or a value toUnits refuses, throws OutOfRange
// (totalLimitMessage()): a total never wraps.
class Total {
public:
    explicit Total(int decimals) : Total(decimals, decimals) {}
    Total(int decimals, int shown);
    void add(double value);
    // A stored or shown value: a number, or a figure held as its decimal text (figureText),
    // every digit of it; any other text counts as 0, NULL as nothing.
    void add(const QVariant& value);
    double value() const { return fromUnits(units_, shown_); }
    qint64 units() const { return units_; }
    // Whole units of `decimals` places (a part summed elsewhere, sqlUnits).
    void addUnits(qint64 units);
private:
    int decimals_;
    int shown_;
    __int128 finer_ = 0;  // the sum in units of decimals_
    qint64 units_ = 0;    // finer_ in units of shown_
};

// SQL text of an exact sum of a column (or expression) at the given decimals, for the
// program's connection: each value taken to whole units as toUnits takes it and summed in
// 64-bit integers, "(money_units((x),2)/100.0)" for 2 decimals; 0 when there are no rows.
// Non-numeric text counts as 0. A total beyond 64 bits, or a value toUnits refuses, stops the
// statement as SQLite's sum() stops at an overflow (totalLimitMessage()). `agreeing`: columns (or expressions) every line of a group must
// hold the same values of, type and bytes alike; the statement stops with
// SQLITE_CONSTRAINT_FUNCTION at the first line that differs from its group's first.
QString sqlSum(const QString& expression, int decimals, const QStringList& agreeing = {});
// The two halves of sqlSum, for sums taken in parts and added up later: the aggregate giving
// the whole units of a part ("money_units((x),2)"), and the total of such parts, named by
// column, as a number ("(sum(p)/100.0)").
QString sqlUnits(const QString& expression, int decimals, const QStringList& agreeing = {});
QString sqlSumOfUnits(const QString& column, int decimals);
// SQL text of the whole units of one value at the given decimals, as sqlSum takes each (a figure
// kept as its decimal text every digit of it): NULL for NULL and for a value it refuses. Figures
// of a column compare by it exactly, whatever they are stored as: "order by money_units_of((x),2)".
QString sqlUnitsOf(const QString& expression, int decimals);
// A figure of whole units at `decimals` places as a table keeps it: a number where it has at most
// 15 significant digits (|units| below 10^15, which a REAL holds and reads back whole), else its
// decimal text ("109999999999999.89"), which a REAL would round. Every reader of such a figure
// (unitsOfText, Total::add, sqlUnits, ui::displayText) takes its digits whole.
QVariant figure(qint64 units, int decimals);
QString figureText(qint64 units, int decimals);
// The same in SQL: the exact sum of sqlSum as such a figure, and the total of parts (sqlUnits)
// named by column.
QString sqlFigure(const QString& expression, int decimals, const QStringList& agreeing = {});
QString sqlFigureOfUnits(const QString& column, int decimals);
// The figure of an SQL expression of whole units ("money_figure(abs(s),2)"); NULL stays NULL.
QString sqlFigureFromUnits(const QString& units, int decimals);
// The whole units at `decimals` places of a decimal text ("-12.345", "7", ".5"), rounded half
// away from zero; none for any other text or past 64 bits.
std::optional<qint64> unitsOfText(QStringView text, int decimals);
// What a figure is stored as: `kept`, a stored figure a dialog left unchanged (ui::Figure), as it
// is, every digit of it, whatever the decimals set now; else the value rounded to `decimals`.
QVariant toStore(double value, int decimals, const QVariant& kept = QVariant());

// The decimals a figure holds as the screens show it: of a number, those of its 15 significant
// digits ("1.005" 3, 2.5 1, 100 0); of a figure kept as its decimal text, those its digits hold;
// trailing zeros hold none. 0 for any other text.
int decimalsOf(const QVariant& figure);
// The same in SQL: "money_decimals((x))"; NULL for NULL.
QString sqlDecimalsOf(const QString& expression);

// SQL text of a value rounded for storing: "round((x), 2)".
QString sqlRound(const QString& expression, int decimals);

}  // namespace money
