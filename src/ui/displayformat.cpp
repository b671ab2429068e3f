#include "ui/displayformat.h"

#include <cmath>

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

// |value| rounded half away from zero to `decimals` places, on its 15-digit decimal form.
void roundDecimal(double value, int decimals, QString* intPart, QString* fracPart)
{
    const QString e = QString::number(std::fabs(value), 'e', 14);  // d.dddddddddddddde±XX
    const int ePos = e.indexOf('e');
    QString digits = e.left(ePos).remove('.');
    int point = e.mid(ePos + 1).toInt() + 1;  // digits before the decimal point
    if (point <= 0) {
        digits = QString(-point, '0') + digits;
        point = 0;
    }
    digits.prepend('0');  // room for a carry
    ++point;
    const int keep = point + decimals;
    if (keep < digits.size()) {
        const bool up = digits[keep] >= '5';
        digits.truncate(keep);
        for (int i = keep - 1; up && i >= 0; --i) {
            if (digits[i] == '9') {
                digits[i] = '0';
            } else {
                digits[i] = QChar(digits[i].unicode() + 1);
                break;
            }
        }
    } else {
        digits += QString(keep - digits.size(), '0');
    }
    *intPart = digits.left(point);
    *fracPart = digits.mid(point);
    while (intPart->startsWith('0'))
        intPart->remove(0, 1);
}

bool allZero(const QString& a, const QString& b)
{
    return a.isEmpty() && QString(b).remove('0').isEmpty();
}

// `ip` and `fp`: |value| rounded to the section's decimals (roundDecimal).
QString render(const Section& s, QString ip, QString fp, bool withMinus)
{
    if (!s.hasPlaceholders)
        return s.prefix;
    const bool zero = allZero(ip, fp);
    while (fp.size() > s.minDec && fp.endsWith('0'))
        fp.chop(1);
    if (ip.size() < s.minInt)
        ip = QString(s.minInt - ip.size(), '0') + ip;
    if (s.thousands)
        for (int i = ip.size() - 3; i > 0; i -= 3)
            ip.insert(i, ',');
    QString out = s.prefix;
    if (withMinus && !zero)
        out += '-';
    out += ip;
    if (!fp.isEmpty())
        out += '.' + fp;
    return out + s.suffix;
}

QString render(const Section& s, double value, bool withMinus)
{
    QString ip, fp;
    if (s.hasPlaceholders)
        roundDecimal(value, s.maxDec, &ip, &fp);
    return render(s, ip, fp, withMinus);
}

}  // namespace

QString formatFloat(double value, const QString& mask)
{
    if (mask.isEmpty())
        return plainNumber(value);
    if (!std::isfinite(value))
        return plainNumber(value);
    const QStringList parts = sections(mask);
    const Section first = parse(parts[0]);
    QString ip, fp;
    roundDecimal(value, first.maxDec, &ip, &fp);
    if (allZero(ip, fp) && parts.size() >= 3 && !parts[2].isEmpty())
        return render(parse(parts[2]), 0.0, false);
    if (value < 0 && parts.size() >= 2 && !parts[1].isEmpty())
        return render(parse(parts[1]), value, false);
    return render(first, ip, fp, value < 0);  // rounded as above
}

int maskDecimals(const QString& mask)
{
    if (mask.isEmpty())
        return kPlainDecimals;
    const Section s = parse(sections(mask).value(0));
    return s.hasPlaceholders ? qMin(s.maxDec, kPlainDecimals) : kPlainDecimals;
}

QString plainNumber(double value)
{
    return db::Field(QVariant(value)).asString();
}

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

QString displayText(const QVariant& value, const QString& mask)
{
    if (!value.isValid() || value.isNull())
        return QString();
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
