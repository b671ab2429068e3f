#pragma once
#include <QString>
#include <QStringList>
#include <QtGlobal>

// Money and quantities. Values are stored rounded to the decimals the settings give; totals
// are summed in whole units of the last decimal (cents for amounts) and divided once, so a
// total is exact to that unit; equality and zero tests work at half a unit.
namespace money {

// The value rounded half away from zero to `decimals` places (0..8).
double round(double value, int decimals);
// The value in whole units of the last decimal (1.23 at 2 decimals is 123).
qint64 toUnits(double value, int decimals);
double fromUnits(qint64 units, int decimals);

bool isZero(double value, int decimals);
bool equal(double a, double b, int decimals);
// -1, 0 or 1, comparing at the given decimals.
int compare(double a, double b, int decimals);

// The largest amount the program stores: 13 digits before the point. Below it an amount at up
// to 2 decimals is exact in a double and a sum of many is exact in whole units.
inline constexpr double kAmountLimit = 1e13;
// Whether an amount, rounded as it is stored (to the decimals of the amount setting), is below
// the limit (and a number at all): at no decimals 9999999999999.5 is stored 10000000000000.
bool withinLimit(double amount);
// The same for a value stored at decimals of its own (the ledger's cents, a goods price).
bool withinLimit(double amount, int decimals);
// The refusal of an amount beyond the limit.
QString limitMessage();

// Sums values exactly to the given decimals. A sum beyond what whole units can hold stays at
// the largest one of its sign (it never wraps round).
class Total {
public:
    explicit Total(int decimals) : decimals_(decimals) {}
    void add(double value);
    double value() const { return fromUnits(units_, decimals_); }
    qint64 units() const { return units_; }
private:
    int decimals_;
    qint64 units_ = 0;
};

// SQL text of an exact sum of a column (or expression) at the given decimals, for the
// program's connection: each value taken to whole units as toUnits takes it and summed in
// 64-bit integers, "(money_units((x),2)/100.0)" for 2 decimals; 0 when there are no rows.
// Non-numeric text counts as 0. `agreeing`: columns (or expressions) every line of a group must
// hold the same values of, type and bytes alike; the statement stops with
// SQLITE_CONSTRAINT_FUNCTION at the first line that differs from its group's first.
QString sqlSum(const QString& expression, int decimals, const QStringList& agreeing = {});
// The two halves of sqlSum, for sums taken in parts and added up later: the aggregate giving
// the whole units of a part ("money_units((x),2)"), and the total of such parts, named by
// column, as a number ("(sum(p)/100.0)").
QString sqlUnits(const QString& expression, int decimals, const QStringList& agreeing = {});
QString sqlSumOfUnits(const QString& column, int decimals);
// SQL text of a value rounded for storing: "round((x), 2)".
QString sqlRound(const QString& expression, int decimals);

}  // namespace money
