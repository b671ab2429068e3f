#include "base/money.h"

#include <cmath>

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
    // far below half a unit at up to 8 decimals.
    return static_cast<qint64>(std::llround(value * scaleOf(decimals)));
}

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
    const QString scale = QString::number(static_cast<qint64>(scaleOf(decimals)));
    return QStringLiteral("coalesce(sum(cast(round((%1)*%2) as integer)),0)/%2.0").arg(expression, scale);
}

QString sqlRound(const QString& expression, int decimals)
{
    return QStringLiteral("round((%1),%2)").arg(expression).arg(qBound(0, decimals, 8));
}

}  // namespace money
