#include "base/money.h"

#include <cmath>
#include <limits>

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
    const double away = std::copysign(HUGE_VAL, scaled);
    scaled = std::nextafter(std::nextafter(scaled, away), away);
    constexpr double kLimit = 9.2e18;  // beyond qint64: no amount of this program comes near
    return static_cast<qint64>(std::llround(qBound(-kLimit, scaled, kLimit)));
}

void Total::add(double value)
{
    const qint64 units = toUnits(value, decimals_);
    if (__builtin_add_overflow(units_, units, &units_))
        units_ = units > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
}

bool withinLimit(double amount) { return std::isfinite(amount) && std::fabs(amount) < kAmountLimit; }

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

QString sqlSum(const QString& expression, int decimals)
{
    // round(x, d) rounds the decimal form (1.005 to 1.01, as toUnits does); scaling that and
    // rounding again gives the whole units.
    const int d = qBound(0, decimals, 8);
    const QString scale = QString::number(static_cast<qint64>(scaleOf(d)));
    return QStringLiteral("coalesce(sum(cast(round(round((%1),%3)*%2) as integer)),0)/%2.0")
        .arg(expression, scale, QString::number(d));
}

QString sqlRound(const QString& expression, int decimals)
{
    return QStringLiteral("round((%1),%2)").arg(expression).arg(qBound(0, decimals, 8));
}

}  // namespace money
