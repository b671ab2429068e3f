#include "base/money.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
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

constexpr qint64 kPowers[] = {1,
                              10,
                              100,
                              1000,
                              10000,
                              100000,
                              1000000,
                              10000000,
                              100000000,
                              1000000000,
                              10000000000,
                              100000000000,
                              1000000000000,
                              10000000000000,
                              100000000000000,
                              1000000000000000,
                              10000000000000000,
                              100000000000000000,
                              1000000000000000000};

// The units of |value| at `decimals` from its 15 significant digits: the digits m and the
// exponent e of m.mmmmmmmmmmmmmm × 10^e, so that |value| reads as m × 10^(e-14).
std::optional<qint64> unitsOfDigits(double size, int decimals)
{
    char text[40];
    const std::to_chars_result r = std::to_chars(text, text + sizeof text, size, std::chars_format::scientific, 14);
    if (r.ec != std::errc())
        return std::nullopt;
    qint64 m = 0;
    const char* p = text;
    for (; p < r.ptr && *p != 'e'; ++p)
        if (*p != '.')
            m = m * 10 + (*p - '0');
    if (p + 2 >= r.ptr)
        return std::nullopt;
    int e = 0;
    for (const char* q = p + 2; q < r.ptr; ++q)
        e = e * 10 + (*q - '0');
    if (p[1] == '-')
        e = -e;
    const int k = e - 14 + decimals;
    if (k >= 0) {
        if (k > 18 || m > std::numeric_limits<qint64>::max() / kPowers[k])
            return std::nullopt;
        return m * kPowers[k];
    }
    if (-k > 15)
        return 0;  // below 10^-1 of a unit
    const qint64 unit = kPowers[-k];
    const qint64 q = m / unit;
    return 2 * (m % unit) >= unit ? q + 1 : q;
}

// toUnits without the throw: none for a value it refuses.
std::optional<qint64> unitsOf(double value, int decimals)
{
    const int d = qBound(0, decimals, 8);
    const double scaled = value * scaleOf(d);
    const double size = std::fabs(scaled);
    if (!(size < 9.2e18))  // past 64 bits, infinite or not a number
        return std::nullopt;
    // Past 15 digits of units (a total, never a stored figure) the double's own whole units.
    if (size >= 1e15)
        return std::llround(scaled);
    // Away from a half: the 15-digit reading of the value lies within 0.5e-14 of it (and the
    // scaling within 2^-53), so it rounds to the same unit as the scaled double does. This is
    // what nearly every value of a sum takes, at the cost of a plain rounding.
    if (std::fabs(size - std::floor(size) - 0.5) > size * 1e-14)
        return static_cast<qint64>(std::round(scaled));
    const std::optional<qint64> units = unitsOfDigits(std::fabs(value), d);
    if (!units)
        return std::nullopt;
    return value < 0 ? -*units : *units;
}

// The decimals of a number's 15 significant digits, trailing zeros aside.
int numberDecimals(double value)
{
    if (!std::isfinite(value) || value == std::trunc(value))
        return 0;
    char text[40];
    const std::to_chars_result r = std::to_chars(text, text + sizeof text, std::fabs(value), std::chars_format::scientific, 14);
    if (r.ec != std::errc())
        return 0;
    const char* e = std::find(text, r.ptr, 'e');
    int exponent = 0;
    std::from_chars(e + (e[1] == '+' ? 2 : 1), r.ptr, exponent);
    int last = 14;  // the place of the last digit that is not 0 after the first
    for (const char* p = e - 1; p > text + 1 && *p == '0'; --p)
        --last;
    return std::max(0, last - exponent);
}

// The decimals a decimal text holds, trailing zeros aside; 0 for any other text.
int textDecimals(QStringView text)
{
    const qsizetype point = text.indexOf(u'.');
    if (point < 0)
        return 0;
    qsizetype end = text.size();
    while (end > point + 1 && text[end - 1] == u'0')
        --end;
    for (qsizetype i = point + 1; i < end; ++i)
        if (text[i] < u'0' || text[i] > u'9')
            return 0;
    return int(end - point - 1);
}
}  // namespace

std::optional<double> readNumber(const QString& typed)
{
    const QString t = typed.trimmed();
    int digits = 0, points = 0;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const char16_t c = t[i].unicode();
        if (c >= u'0' && c <= u'9')
            ++digits;
        else if (c == u'.')
            ++points;
        else if (!(c == u'-' && i == 0))
            return std::nullopt;
    }
    if (digits == 0 || points > 1)
        return std::nullopt;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

QString notANumberMessage(const QString& typed) { return QStringLiteral("'%1'不是有效的浮点数值。").arg(typed.trimmed()); }

std::optional<double> readHeld(const QString& typed, int decimals)
{
    const std::optional<double> read = readNumber(typed);
    if (!read)
        return std::nullopt;
    const int d = qBound(0, decimals, 8);
    const std::optional<qint64> units = unitsOfText(typed.trimmed(), d);
    return units ? fromUnits(*units, d) : *read;
}

qint64 toUnits(double value, int decimals)
{
    const std::optional<qint64> units = unitsOf(value, decimals);
    if (!units)
        throw OutOfRange(limitMessage());
    return *units;
}

Total::Total(int decimals, int shown) : decimals_(qBound(0, decimals, 8)), shown_(qBound(0, shown, decimals_)) {}

void Total::addUnits(qint64 units)
{
    // 128 bits hold the sum of any count of 64-bit units a program can add.
    finer_ += units;
    __int128 at = finer_;
    if (shown_ < decimals_) {
        const __int128 unit = kPowers[decimals_ - shown_];
        const __int128 size = finer_ < 0 ? -finer_ : finer_;
        const __int128 whole = size / unit + (2 * (size % unit) >= unit ? 1 : 0);
        at = finer_ < 0 ? -whole : whole;
    }
    if (at > std::numeric_limits<qint64>::max() || at < std::numeric_limits<qint64>::min())
        throw totalOutOfRange();
    units_ = qint64(at);
}

void Total::add(double value)
{
    const std::optional<qint64> units = unitsOf(value, decimals_);
    if (!units)
        throw totalOutOfRange();
    addUnits(*units);
}

void Total::add(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return;
    if (value.typeId() == QMetaType::QString) {
        if (const std::optional<qint64> units = unitsOfText(value.toString(), decimals_))
            return addUnits(*units);
    }
    add(db::Field(value).asFloat());
}

std::optional<qint64> unitsOfText(QStringView text, int decimals)
{
    const int d = qBound(0, decimals, 8);
    qsizetype i = 0;
    const bool negative = !text.isEmpty() && text[0] == u'-';
    if (negative)
        ++i;
    qint64 units = 0;
    int digits = 0, fraction = -1;  // fraction: the digits read after the point (-1: no point yet)
    bool up = false;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == u'.' && fraction < 0) {
            fraction = 0;
            continue;
        }
        if (c < u'0' || c > u'9')
            return std::nullopt;
        ++digits;
        if (fraction >= 0 && fraction >= d) {
            // Past the last decimal kept: the first such digit rounds, half away from zero.
            if (fraction == d)
                up = c >= u'5';
            ++fraction;
            continue;
        }
        if (fraction >= 0)
            ++fraction;
        if (__builtin_mul_overflow(units, qint64(10), &units) || __builtin_add_overflow(units, qint64(c - u'0'), &units))
            return std::nullopt;
    }
    if (digits == 0)
        return std::nullopt;
    for (int kept = qMax(fraction, 0); kept < d; ++kept)
        if (__builtin_mul_overflow(units, qint64(10), &units))
            return std::nullopt;
    if (up && __builtin_add_overflow(units, qint64(1), &units))
        return std::nullopt;
    return negative ? -units : units;
}

QString figureText(qint64 units, int decimals)
{
    const int d = qBound(0, decimals, 8);
    // In unsigned arithmetic: the smallest qint64 has no positive counterpart.
    const quint64 size = units < 0 ? quint64(0) - quint64(units) : quint64(units);
    QString digits = QString::number(size).rightJustified(d + 1, u'0');
    if (d > 0)
        digits.insert(digits.size() - d, u'.');
    return units < 0 ? QLatin1Char('-') + digits : digits;
}

QVariant figure(qint64 units, int decimals)
{
    if (units < kPowers[15] && units > -kPowers[15])
        return fromUnits(units, decimals);
    return figureText(units, decimals);
}

qint64 unitsLimit(int decimals)
{
    const int d = qBound(0, decimals, 8);
    return kPowers[qMin(15, 13 + d)];
}

bool withinLimit(double amount, int decimals)
{
    const std::optional<qint64> units = unitsOf(amount, decimals);
    return units && *units < unitsLimit(decimals) && *units > -unitsLimit(decimals);
}

bool withinLimit(double amount) { return withinLimit(amount, appSettings().amountDecimals()); }

QString limitMessage() { return QStringLiteral("金额超出范围。"); }
QString priceLimitMessage() { return QStringLiteral("单价超出范围。"); }
QString quantityLimitMessage() { return QStringLiteral("数量超出范围。"); }
// As SQLite's own refusal of a sum beyond 64 bits, in the words the db layer gives it.
OutOfRange totalOutOfRange()
{
    const QString sqlite = QStringLiteral("integer overflow");
    return OutOfRange(db::DbError::fromSqlite(SQLITE_ERROR, sqlite).message(), SQLITE_ERROR, sqlite);
}
QString totalLimitMessage() { return totalOutOfRange().message(); }

double fromUnits(qint64 units, int decimals) { return static_cast<double>(units) / scaleOf(decimals); }

double round(double value, int decimals)
{
    const std::optional<qint64> units = unitsOf(value, decimals);
    return units ? fromUnits(*units, decimals) : value;
}

bool isZero(double value, int decimals)
{
    const std::optional<qint64> units = unitsOf(value, decimals);
    return units && *units == 0;
}

bool equal(double a, double b, int decimals) { return compare(a, b, decimals) == 0; }

int compare(double a, double b, int decimals)
{
    const std::optional<qint64> x = unitsOf(a, decimals), y = unitsOf(b, decimals);
    if (!x || !y)  // beyond whole units: as the numbers themselves compare
        return a < b ? -1 : (a > b ? 1 : 0);
    return *x < *y ? -1 : (*x > *y ? 1 : 0);
}

namespace {

// money_units(x, decimals): the aggregate behind sqlSum. Each value is taken to whole units by
// toUnits, as the program takes them, and added in 64 bits; a total that does not fit is an
// error ("integer overflow", as sum() makes it), and so is a value toUnits refuses. SQLite's
// round(x, d) goes through its printf code, and a sum in SQL of round(x*100) needs four steps
// per row: this one costs about what a plain sum does.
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

// The whole units of a stored value (not NULL): a figure held as its decimal text, every digit
// of it; a number, or any other text as SQLite reads it as a number, as toUnits takes it. None
// past 64 bits.
std::optional<qint64> unitsOfValue(sqlite3_value* value, int decimals)
{
    std::optional<qint64> units;
    if (sqlite3_value_type(value) == SQLITE_TEXT) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
        units = unitsOfText(QString::fromUtf8(text, sqlite3_value_bytes(value)), decimals);
    }
    return units ? units : unitsOf(sqlite3_value_double(value), decimals);
}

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
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || s->overflow)
        return;
    const std::optional<qint64> units = unitsOfValue(argv[0], sqlite3_value_int(argv[1]));
    if (!units || __builtin_add_overflow(s->units, *units, &s->units))
        s->overflow = true;
}

// money_units_of(x, decimals): the whole units of one value as money_units takes it; NULL for
// NULL and for a value it refuses.
void unitsOfOne(sqlite3_context* context, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(context);
    if (const std::optional<qint64> units = unitsOfValue(argv[0], sqlite3_value_int(argv[1])))
        return sqlite3_result_int64(context, *units);
    sqlite3_result_null(context);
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

// money_decimals(x): decimalsOf a stored value; NULL for NULL.
void decimalsOfOne(sqlite3_context* context, int, sqlite3_value** argv)
{
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL: return sqlite3_result_null(context);
    case SQLITE_INTEGER: return sqlite3_result_int(context, 0);
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
        return sqlite3_result_int(context, textDecimals(QString::fromUtf8(text, sqlite3_value_bytes(argv[0]))));
    }
    default: return sqlite3_result_int(context, numberDecimals(sqlite3_value_double(argv[0])));
    }
}

// money_figure(units, decimals): the figure (money::figure) of whole units; NULL stays NULL.
void figureOfUnits(sqlite3_context* context, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(context);
    const qint64 units = sqlite3_value_int64(argv[0]);
    const QVariant f = figure(units, sqlite3_value_int(argv[1]));
    if (f.typeId() == QMetaType::Double)
        return sqlite3_result_double(context, f.toDouble());
    const QByteArray text = f.toString().toLatin1();
    sqlite3_result_text(context, text.constData(), int(text.size()), SQLITE_TRANSIENT);
}

void registerUnitsSum(sqlite3* handle)
{
    sqlite3_create_function_v2(handle, "money_figure", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                               figureOfUnits, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(handle, "money_units_of", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                               unitsOfOne, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(handle, "money_decimals", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                               decimalsOfOne, nullptr, nullptr, nullptr);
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

QString sqlUnitsOf(const QString& expression, int decimals)
{
    return QStringLiteral("money_units_of((%1),%2)").arg(expression, QString::number(qBound(0, decimals, 8)));
}

QString sqlSumOfUnits(const QString& column, int decimals)
{
    const int d = qBound(0, decimals, 8);
    return QStringLiteral("(coalesce(sum(%1),0)/%2.0)").arg(column, QString::number(static_cast<qint64>(scaleOf(d))));
}

QString sqlFigure(const QString& expression, int decimals, const QStringList& agreeing)
{
    const int d = qBound(0, decimals, 8);
    return QStringLiteral("money_figure(%1,%2)").arg(sqlUnits(expression, d, agreeing), QString::number(d));
}

QString sqlFigureFromUnits(const QString& units, int decimals)
{
    return QStringLiteral("money_figure(%1,%2)").arg(units, QString::number(qBound(0, decimals, 8)));
}

QString sqlFigureOfUnits(const QString& column, int decimals)
{
    return QStringLiteral("money_figure(coalesce(sum(%1),0),%2)").arg(column, QString::number(qBound(0, decimals, 8)));
}

int decimalsOf(const QVariant& figure)
{
    if (!figure.isValid() || figure.isNull())
        return 0;
    if (figure.typeId() == QMetaType::QString)
        return textDecimals(figure.toString());
    return numberDecimals(figure.toDouble());
}

QString sqlDecimalsOf(const QString& expression) { return QStringLiteral("money_decimals((%1))").arg(expression); }

QVariant toStore(double value, int decimals, const QVariant& kept)
{
    return kept.isValid() && !kept.isNull() ? kept : QVariant(round(value, decimals));
}

QString sqlRound(const QString& expression, int decimals)
{
    return QStringLiteral("round((%1),%2)").arg(expression).arg(qBound(0, decimals, 8));
}

}  // namespace money
