#include "base/money.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <sqlite3.h>

#include "base/settings.h"
#include "db/aggregates.h"
#include "db/database.h"

namespace money {

namespace {
double scaleOf(int decimals)
{
    static const double scales[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
    return scales[qBound(0, decimals, 8)];
}
}  // namespace

qint64 toUnits(double value, int decimals)
{
    if (!std::isfinite(value)) return 0;
    // Values that are a hair off a unit (0.1 + 0.2) land on it: the error of a stored double is
    // far below half a unit at up to 8 decimals. A typed half (1.005, held as 1.00499999999999989)
    // is a hair below it once scaled; two steps of the last bit away from zero put it back on
    // the half, which then rounds away from zero as it does on paper.
    double scaled = value * scaleOf(decimals);
    constexpr double kLimit = 9.2e18;  // beyond qint64: no amount of this program comes near
    if (!(std::fabs(scaled) < kLimit))
        return scaled < 0 ? static_cast<qint64>(-kLimit) : static_cast<qint64>(kLimit);
    // Two steps away from zero: the magnitude's bits, below the sign, count up by two (the same
    // as two calls of nextafter towards the infinity of the value's sign, at a fraction of the
    // cost, which counts when a sum in SQL takes every row through here).
    quint64 bits;
    std::memcpy(&bits, &scaled, sizeof bits);
    bits += 2;
    std::memcpy(&scaled, &bits, sizeof bits);
    return static_cast<qint64>(std::llround(scaled));
}

void Total::add(double value)
{
    const qint64 units = toUnits(value, decimals_);
    if (__builtin_add_overflow(units_, units, &units_))
        units_ = units > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
}

bool withinLimit(double amount, int decimals)
{
    return std::isfinite(amount) && std::fabs(round(amount, decimals)) < kAmountLimit;
}

bool withinLimit(double amount) { return withinLimit(amount, appSettings().amountDecimals()); }

QString limitMessage() { return QStringLiteral("金额超出范围。"); }

double fromUnits(qint64 units, int decimals) { return static_cast<double>(units) / scaleOf(decimals); }

double round(double value, int decimals) { return fromUnits(toUnits(value, decimals), decimals); }

bool isZero(double value, int decimals) { return toUnits(value, decimals) == 0; }

bool equal(double a, double b, int decimals) { return toUnits(a, decimals) == toUnits(b, decimals); }

int compare(double a, double b, int decimals)
{
    const qint64 x = toUnits(a, decimals), y = toUnits(b, decimals);
    return x < y ? -1 : (x > y ? 1 : 0);
}

namespace {

// money_units(x, decimals): the aggregate behind sqlSum. Each value is taken to whole units by
// toUnits, as the program takes them, and added in 64 bits; a total that does not fit is an
// error, as sum() makes it. SQLite's round(x, d) goes through its printf code, and a sum in
// SQL of round(x*100) needs four steps per row: this one costs about what a plain sum does.
// money_units(x, decimals, a, b, ...): the same, and the group's lines must agree on a, b, ...
// as names_agree has them agree (db::FirstValues): a statement of many small groups checks its
// names in the aggregate it runs anyway, at next to no cost.
struct UnitsSum {
    qint64 units;
    bool overflow;
    bool agreeing;  // the first line's values follow
};

struct AgreeingUnits {
    UnitsSum sum;
    db::FirstValues first;
};

void unitsStep(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    auto* s = static_cast<UnitsSum*>(sqlite3_aggregate_context(context, argc > 2 ? sizeof(AgreeingUnits) : sizeof(UnitsSum)));
    if (!s)
        return sqlite3_result_error_nomem(context);
    if (argc > 2) {
        s->agreeing = true;
        if (!reinterpret_cast<AgreeingUnits*>(s)->first.take(context, argc - 2, argv + 2))
            return;
    }
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return;
    const qint64 units = toUnits(sqlite3_value_double(argv[0]), sqlite3_value_int(argv[1]));
    if (__builtin_add_overflow(s->units, units, &s->units))
        s->overflow = true;
}

void unitsFinal(sqlite3_context* context)
{
    auto* s = static_cast<UnitsSum*>(sqlite3_aggregate_context(context, 0));
    if (s && s->agreeing)
        reinterpret_cast<AgreeingUnits*>(s)->first.release();
    if (s && s->overflow)
        sqlite3_result_error(context, "integer overflow", -1);
    else
        sqlite3_result_int64(context, s ? s->units : 0);
}

void registerUnitsSum(sqlite3* handle)
{
    // Each count of arguments it takes on its own: a call with fewer than two (typed in the SQL
    // window, say) is refused as SQLite refuses a call of a function it lacks, never stepped.
    for (int args = 2; args <= 2 + db::FirstValues::kMost; ++args)
        sqlite3_create_function_v2(handle, "money_units", args, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                                   nullptr, unitsStep, unitsFinal, nullptr);
}

[[maybe_unused]] const bool g_registered = (db::onOpen(registerUnitsSum), true);

}  // namespace

QString sqlSum(const QString& expression, int decimals, const QStringList& agreeing)
{
    const int d = qBound(0, decimals, 8);
    return QStringLiteral("(%1/%2.0)").arg(sqlUnits(expression, d, agreeing), QString::number(static_cast<qint64>(scaleOf(d))));
}

QString sqlUnits(const QString& expression, int decimals, const QStringList& agreeing)
{
    QString more;
    for (const QString& column : agreeing)
        more += QLatin1Char(',') + column;
    return QStringLiteral("money_units((%1),%2%3)").arg(expression, QString::number(qBound(0, decimals, 8)), more);
}

QString sqlSumOfUnits(const QString& column, int decimals)
{
    const int d = qBound(0, decimals, 8);
    return QStringLiteral("(coalesce(sum(%1),0)/%2.0)").arg(column, QString::number(static_cast<qint64>(scaleOf(d))));
}

QString sqlRound(const QString& expression, int decimals)
{
    return QStringLiteral("round((%1),%2)").arg(expression).arg(qBound(0, decimals, 8));
}

}  // namespace money
