#include "ui/displayformat.h"

#include <QHash>
#include <QVarLengthArray>
#include <algorithm>
#include <charconv>
#include <cmath>

#include "base/money.h"
#include "db/resultset.h"

namespace ui {

namespace {

// One section of a mask, taken apart.
struct Section {
    QString prefix, suffix;
    int minInt = 0;      // integer digits always shown
    int minDec = 0;      // decimals always shown
    int maxDec = 0;      // decimals shown at most
    bool thousands = false;
    bool hasPlaceholders = false;
};

// Splits at ';' outside quotes.
QStringList sections(const QString& mask)
{
    QStringList out;
    QString cur;
    QChar quote;
    for (const QChar c : mask) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            cur += c;
        } else if (c == '"' || c == '\'') {
            quote = c;
            cur += c;
        } else if (c == ';') {
            out << cur;
            cur.clear();
        } else {
            cur += c;
        }
    }
    out << cur;
    return out;
}

Section parse(const QString& text)
{
    Section s;
    bool afterPoint = false, seenZero = false;
    int intPlaces = 0, decPlaces = 0;
    QString literal;
    QChar quote;
    for (const QChar c : text) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                literal += c;
            continue;
        }
        if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '0' || c == '#') {
            if (!s.hasPlaceholders)
                s.prefix = literal;
            literal.clear();
            s.hasPlaceholders = true;
            if (afterPoint) {
                ++decPlaces;
                if (c == '0')
                    s.minDec = decPlaces;
            } else {
                if (c == '0')
                    seenZero = true;
                if (seenZero)
                    ++intPlaces;
            }
        } else if (c == '.' && !afterPoint && s.hasPlaceholders) {
            afterPoint = true;
        } else if (c == '.' && !afterPoint && !s.hasPlaceholders) {
            afterPoint = true;
            s.prefix = literal;
            literal.clear();
            s.hasPlaceholders = true;
        } else if (c == ',' && !afterPoint) {
            s.thousands = true;
        } else {
            literal += c;
        }
    }
    if (s.hasPlaceholders)
        s.suffix = literal;
    else
        s.prefix = literal;
    s.minInt = intPlaces;
    s.maxDec = decPlaces;
    return s;
}

// A mask taken apart: its first section, and the negative and zero sections where it gives them.
struct Mask {
    Section first, negative, zero;
    bool hasNegative = false, hasZero = false;
};

// The masks met so far, each taken apart once: a grid formats every cell of a column by one mask.
// The reference holds until the next call.
const Mask& maskOf(const QString& text)
{
    thread_local QHash<QString, Mask> known;
    thread_local QString lastText;
    thread_local const Mask* last = nullptr;
    if (last && text == lastText)
        return *last;
    auto it = known.constFind(text);
    if (it == known.constEnd()) {
        if (known.size() >= 256)
            known.clear();  // masks come from the settings and the screens: a few dozen at most
        const QStringList parts = sections(text);
        Mask m;
        m.first = parse(parts[0]);
        m.hasNegative = parts.size() >= 2 && !parts[1].isEmpty();
        if (m.hasNegative)
            m.negative = parse(parts[1]);
        m.hasZero = parts.size() >= 3 && !parts[2].isEmpty();
        if (m.hasZero)
            m.zero = parse(parts[2]);
        it = known.insert(text, m);
    }
    lastText = text;
    last = &*it;
    return *last;
}

// |value| rounded half away from zero to some decimals, on its 15-digit decimal form: the
// integer digits without leading zeros, then exactly that many decimals.
struct Rounded {
    QVarLengthArray<char, 48> digits;
    qsizetype point = 0;  // the integer digits among them
    bool zero() const
    {
        for (const char c : digits)
            if (c != '0')
                return false;
        return true;
    }
};

// A decimal number of `digits` (no sign, no point), the first `point` of them before the
// decimal point (none or fewer than none: leading zeros after it), rounded half away from zero
// to `decimals` places.
Rounded roundDigits(QLatin1StringView digits, qsizetype point, int decimals)
{
    Rounded r;
    QVarLengthArray<char, 48>& d = r.digits;
    d.append('0');  // room for a carry
    if (point <= 0) {
        d.insert(d.end(), -point, '0');
        point = 0;
    }
    ++point;
    d.append(digits.data(), digits.size());
    const qsizetype keep = point + decimals;
    if (keep < d.size()) {
        const bool up = d[keep] >= '5';
        d.resize(keep);
        for (qsizetype i = keep - 1; up && i >= 0; --i) {
            if (d[i] == '9') {
                d[i] = '0';
            } else {
                ++d[i];
                break;
            }
        }
    } else {
        d.insert(d.end(), keep - d.size(), '0');
    }
    qsizetype lead = 0;
    while (lead < point && d[lead] == '0')
        ++lead;
    d.erase(d.begin(), d.begin() + lead);
    r.point = point - lead;
    return r;
}

// |value| rounded half away from zero to some decimals, on its 15-digit decimal form: the
// integer digits without leading zeros, then exactly that many decimals. From 10^15 units of the
// last decimal on (a total, never a stored figure) the double's own value is rounded, as long
// as it holds the unit (below 2^53 units): 49999999999999.95 keeps its cents.
Rounded roundDecimal(double value, int decimals)
{
    char text[48];
    const double size = std::fabs(value);
    const double units = size * std::pow(10.0, decimals);
    if (units >= 1e15 && units < 9007199254740992.0) {
        const std::to_chars_result r = std::to_chars(text, text + sizeof text, size, std::chars_format::fixed, decimals);
        char* point = std::find(text, r.ptr, '.');
        const qsizetype before = point - text;
        if (point != r.ptr)
            std::move(point + 1, r.ptr, point);
        return roundDigits(QLatin1StringView(text, r.ptr - text - (point != r.ptr)), before, decimals);
    }
    // d.dddddddddddddde±XX
    const std::to_chars_result r = std::to_chars(text, text + sizeof text, size, std::chars_format::scientific, 14);
    const char* e = std::find(text, r.ptr, 'e');
    qsizetype exponent = 0;
    for (const char* p = e + 2; p < r.ptr; ++p)
        exponent = exponent * 10 + (*p - '0');
    if (e[1] == '-')
        exponent = -exponent;
    char mantissa[16];
    qsizetype n = 0;
    for (const char* p = text; p < e; ++p)
        if (*p != '.')
            mantissa[n++] = *p;
    return roundDigits(QLatin1StringView(mantissa, n), exponent + 1, decimals);
}

// |units| × 10^-decimals, rounded half away from zero to `shown` decimals.
Rounded roundUnits(qint64 units, int decimals, int shown)
{
    const quint64 size = units < 0 ? 0 - static_cast<quint64>(units) : static_cast<quint64>(units);
    char text[24];
    const std::to_chars_result r = std::to_chars(text, text + sizeof text, size);
    const qsizetype n = r.ptr - text;
    return roundDigits(QLatin1StringView(text, n), n - decimals, shown);
}

QString render(const Section& s, const Rounded& r, bool withMinus)
{
    if (!s.hasPlaceholders)
        return s.prefix;
    const char* digits = r.digits.constData();
    const qsizetype intDigits = r.point;
    qsizetype fracDigits = r.digits.size() - r.point;
    while (fracDigits > s.minDec && digits[intDigits + fracDigits - 1] == '0')
        --fracDigits;
    const qsizetype pad = qMax<qsizetype>(0, s.minInt - intDigits);
    const qsizetype shown = intDigits + pad;
    const bool minus = withMinus && !r.zero();
    const qsizetype commas = s.thousands && shown > 0 ? (shown - 1) / 3 : 0;
    QString out(s.prefix.size() + minus + shown + commas + (fracDigits > 0 ? fracDigits + 1 : 0) + s.suffix.size(),
                Qt::Uninitialized);
    QChar* at = out.data();
    at = std::copy(s.prefix.cbegin(), s.prefix.cend(), at);
    if (minus)
        *at++ = QLatin1Char('-');
    for (qsizetype i = 0; i < shown; ++i) {
        if (commas && i > 0 && (shown - i) % 3 == 0)
            *at++ = QLatin1Char(',');
        *at++ = QLatin1Char(i < pad ? '0' : digits[i - pad]);
    }
    if (fracDigits > 0) {
        *at++ = QLatin1Char('.');
        for (qsizetype i = 0; i < fracDigits; ++i)
            *at++ = QLatin1Char(digits[intDigits + i]);
    }
    std::copy(s.suffix.cbegin(), s.suffix.cend(), at);
    return out;
}

// A number by a mask taken apart: `rounded` gives |number| rounded to some decimals.
template <typename Round>
QString format(const Mask& m, bool negative, const Round& rounded)
{
    const Rounded r = rounded(m.first.maxDec);
    if (m.hasZero && r.zero())
        return render(m.zero, roundDigits(QLatin1StringView("0"), 1, m.zero.maxDec), false);
    if (negative && m.hasNegative)
        return render(m.negative, m.negative.hasPlaceholders ? rounded(m.negative.maxDec) : Rounded(), false);
    return render(m.first, r, negative);  // rounded as above
}

}  // namespace

QString formatFloat(double value, const QString& mask)
{
    if (mask.isEmpty())
        return plainNumber(value);
    if (!std::isfinite(value))
        return plainNumber(value);
    return format(maskOf(mask), value < 0, [&](int decimals) { return roundDecimal(value, decimals); });
}

QString formatUnits(qint64 units, int decimals, const QString& mask)
{
    if (mask.isEmpty())
        return plainNumber(static_cast<double>(units) / std::pow(10.0, decimals));
    return format(maskOf(mask), units < 0, [&](int shown) { return roundUnits(units, decimals, shown); });
}

int maskDecimals(const QString& mask)
{
    if (mask.isEmpty())
        return kPlainDecimals;
    const Section& s = maskOf(mask).first;
    return s.hasPlaceholders ? qMin(s.maxDec, kPlainDecimals) : kPlainDecimals;
}

QString plainNumber(double value)
{
    QString text = db::Field(QVariant(value)).asString();
    if (!std::isfinite(value) || !text.contains(QLatin1Char('e')))
        return text;
    // Its 15 significant digits written out.
    const int decimals = qBound(0, 14 - int(std::floor(std::log10(std::fabs(value)))), 330);
    text = QString::number(value, 'f', decimals);
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text;
}

QString editText(const QVariant& value) { return isNumber(value) ? plainNumber(value.toDouble()) : displayText(value); }

bool isNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return !v.isNull();
    default:
        return false;
    }
}

namespace {
// A figure held as its decimal text: its whole units at the decimals it is written with.
struct TextFigure {
    qint64 units;
    int decimals;
};
std::optional<TextFigure> textFigure(const QVariant& value)
{
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    const QString text = value.toString();
    const qsizetype point = text.indexOf(u'.');
    const int decimals = point < 0 ? 0 : int(qMin<qsizetype>(kPlainDecimals, text.size() - point - 1));
    const std::optional<qint64> units = money::unitsOfText(text, decimals);
    if (!units)
        return std::nullopt;
    return TextFigure{*units, decimals};
}
}  // namespace

bool isFigure(const QVariant& value, const QString& mask)
{
    return isNumber(value) || (!mask.isEmpty() && textFigure(value));
}

QString displayText(const QVariant& value, const QString& mask)
{
    if (!value.isValid() || value.isNull())
        return QString();
    if (!mask.isEmpty() && value.typeId() == QMetaType::QString) {
        // A figure held as its decimal text: every digit of it, by the mask.
        if (const std::optional<TextFigure> f = textFigure(value))
            return formatUnits(f->units, f->decimals, mask);
    }
    if (isNumber(value)) {
        if (mask.isEmpty())
            return db::Field(value).asString();
        return formatFloat(value.toDouble(), mask);
    }
    if (value.typeId() == QMetaType::QByteArray)
        return QString();
    return value.toString();
}

}  // namespace ui
