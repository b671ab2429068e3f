#include "excel/numberformat.h"

#include <QDate>
#include <QHash>
#include <QStringList>
#include <QTime>
#include <QVector>
#include <algorithm>
#include <cmath>

#include "ui/displayformat.h"

namespace excel {

namespace {

// "_x" leaves blank the room of x: a space among what a cell shows, nothing at its ends (where
// formats put it to line figures up). Marked while a text is built, settled by shownNumber().
constexpr QChar kRoom = u'\uE000';

// The largest magnitude up to which a double holds every whole number: past it, digits written
// out would be the double's, not the cell's.
constexpr double kWholeDigits = 9007199254740992.0;  // 2^53

// The length of the word "General" at code[i] (Excel's or a Chinese Excel's "G/通用格式"), 0 for
// none.
qsizetype generalAt(const QString& code, qsizetype i)
{
    if (code.mid(i, 7).compare(QLatin1String("general"), Qt::CaseInsensitive) == 0)
        return 7;
    if (code.mid(i, 6).compare(QStringLiteral("G/通用格式"), Qt::CaseInsensitive) == 0)
        return 6;
    return 0;
}

// The sections of a format code: split at ';' outside quotes, brackets and escapes.
QStringList sectionsOf(const QString& code)
{
    QStringList out;
    QString cur;
    bool quoted = false;
    int bracket = 0;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (quoted) {
            cur += c;
            quoted = c != u'"';
            continue;
        }
        if (c == u'\\' && i + 1 < code.size()) {
            cur += c;
            cur += code[++i];
            continue;
        }
        if (c == u'"')
            quoted = true;
        else if (c == u'[')
            ++bracket;
        else if (c == u']' && bracket > 0)
            --bracket;
        else if (c == u';' && bracket == 0) {
            out << cur;
            cur.clear();
            continue;
        }
        cur += c;
    }
    out << cur;
    return out;
}

// What a bracket of a section holds: a colour (shown as no text), a currency or locale ("[$¥-804]"
// shows "¥", "[$-804]" nothing), or something this reader does not show (a condition, an elapsed
// time, Chinese numerals).
std::optional<QString> bracketText(const QString& inside)
{
    static const QStringList colours = {"black", "blue", "cyan", "green", "magenta", "red", "white", "yellow"};
    const QString lower = inside.toLower();
    if (colours.contains(lower) || (lower.startsWith(QLatin1String("color")) && lower.size() > 5))
        return QString();
    if (inside.startsWith(u'$')) {
        const qsizetype dash = inside.indexOf(u'-');
        return inside.mid(1, dash < 0 ? -1 : dash - 1);
    }
    return std::nullopt;
}

// Reads the quoted text, escape, spacing, fill or bracket at code[i], advancing i past it: the
// literal it shows (possibly empty), or none where it is no such piece. `unshowable` tells a
// bracket this reader cannot show.
std::optional<QString> literalAt(const QString& code, qsizetype& i, bool* unshowable)
{
    const QChar c = code[i];
    if (c == u'"') {
        const qsizetype end = code.indexOf(u'"', i + 1);
        const QString text = code.mid(i + 1, end < 0 ? -1 : end - i - 1);
        i = end < 0 ? code.size() : end + 1;
        return text;
    }
    if (c == u'\\' || c == u'_' || c == u'*') {
        const QString next = i + 1 < code.size() ? QString(code[i + 1]) : QString();
        i += 2;
        // "_x" leaves the room of x blank, "*x" fills the cell with x: both show no digits.
        return c == u'\\' ? next : c == u'_' ? QString(kRoom) : QString();
    }
    if (c == u'[') {
        const qsizetype end = code.indexOf(u']', i + 1);
        const QString inside = code.mid(i + 1, end < 0 ? -1 : end - i - 1);
        i = end < 0 ? code.size() : end + 1;
        const std::optional<QString> shown = bracketText(inside);
        if (!shown)
            *unshowable = true;
        return shown.value_or(QString());
    }
    return std::nullopt;
}

bool startsWith(const QString& code, qsizetype i, QLatin1String word)
{
    return code.mid(i, word.size()).compare(word, Qt::CaseInsensitive) == 0;
}

// Whether a section shows a date or a time: a date or time letter outside quotes, escapes and
// brackets, or an elapsed time in brackets.
bool showsDate(const QString& section)
{
    for (qsizetype i = 0; i < section.size();) {
        const QChar c = section[i];
        if (c == u'[') {
            const qsizetype end = section.indexOf(u']', i);
            const QString inside = section.mid(i + 1, end < 0 ? -1 : end - i - 1).toLower();
            if (!inside.isEmpty() && QStringLiteral("hms").contains(inside[0]) && inside.count(inside[0]) == inside.size())
                return true;
            i = end < 0 ? section.size() : end + 1;
            continue;
        }
        bool ignored = false;
        if (literalAt(section, i, &ignored))
            continue;
        if (generalAt(section, i) > 0)
            return false;
        if (QStringLiteral("yYmMdDhHsS").contains(c) || section.mid(i, 5) == QStringLiteral("上午/下午") ||
            startsWith(section, i, QLatin1String("am/pm")) || startsWith(section, i, QLatin1String("aaa")))
            return true;
        ++i;
    }
    return false;
}

// The digits of a number laid into placeholders with literals among them ("000-0000-0000" shows
// 13812345678 as "138-1234-5678"): the whole part from the right, digits beyond the placeholders
// before the first, the fraction from the point rightwards; a literal always shows, a '#' only a
// digit that counts. `pieces` are placeholders ('0', '#', '.') and literals (any other text).
QString laidOut(double shown, const QStringList& pieces)
{
    int decimals = 0;
    bool point = false;
    for (const QString& p : pieces) {
        if (p == QLatin1String("."))
            point = true;
        else if (point && (p == QLatin1String("0") || p == QLatin1String("#")))
            ++decimals;
    }
    const QString digits = ui::formatFloat(shown, decimals ? QStringLiteral("0.") + QString(decimals, u'0') : QStringLiteral("0"));
    const qsizetype dot = digits.indexOf(u'.');
    QString whole = dot < 0 ? digits : digits.left(dot);
    const QString fraction = dot < 0 ? QString() : digits.mid(dot + 1);
    if (whole == QLatin1String("0"))
        whole.clear();
    // The fraction: left to right; a '#' shows no zero the digits after it leave trailing.
    const qsizetype significant = [&] {
        qsizetype n = fraction.size();
        while (n > 0 && fraction[n - 1] == u'0')
            --n;
        return n;
    }();
    QString after;
    qsizetype f = 0;
    bool inFraction = false;
    QString before;
    QStringList wholePieces;
    for (const QString& p : pieces) {
        if (p == QLatin1String(".")) {
            inFraction = true;
            after += u'.';
        } else if (!inFraction) {
            wholePieces << p;
        } else if (p == QLatin1String("0") || p == QLatin1String("#")) {
            if (p == QLatin1String("0") || f < significant)
                after += fraction[f];
            ++f;
        } else {
            after += p;
        }
    }
    // The whole part: right to left.
    qsizetype w = whole.size();
    int firstPlaceholder = -1;
    for (int j = 0; j < wholePieces.size(); ++j)
        if (wholePieces[j] == QLatin1String("0") || wholePieces[j] == QLatin1String("#")) {
            firstPlaceholder = j;
            break;
        }
    for (int j = int(wholePieces.size()) - 1; j >= 0; --j) {
        const QString& p = wholePieces[j];
        if (p == QLatin1String("0") || p == QLatin1String("#")) {
            if (w > 0)
                before.prepend(whole[--w]);
            else if (p == QLatin1String("0"))
                before.prepend(u'0');
            if (j == firstPlaceholder && w > 0)
                before.prepend(whole.left(w));
        } else {
            before.prepend(p);
        }
    }
    return before + after;
}

// A number as a section without dates shows it; none where this reader cannot.
std::optional<QString> numberText(double value, const QString& section, bool signShown)
{
    QString prefix, core, pending;
    QStringList pieces;  // the placeholders and the literals among them
    bool general = false, unshowable = false, among = false;
    int percent = 0;
    const auto literal = [&](const QString& t) {
        if (core.isEmpty() && !general)
            prefix += t;
        else
            pending += t;
    };
    for (qsizetype i = 0; i < section.size();) {
        if (const std::optional<QString> text = literalAt(section, i, &unshowable)) {
            literal(*text);
            continue;
        }
        const QChar c = section[i];
        if (c == u'0' || c == u'#' || c == u'.' || (c == u',' && !core.isEmpty())) {
            if (general)
                return std::nullopt;
            // A literal among the digits ("000-0000") is laid out among them.
            if (!pending.isEmpty()) {
                pieces << pending;
                pending.clear();
                among = true;
            }
            core += c;
            pieces << QString(c);
        } else if (c == u'%') {
            ++percent;
            literal(QStringLiteral("%"));
        } else if (c == u'?' || c == u'/' || ((c == u'E' || c == u'e') && i + 1 < section.size() &&
                                              (section[i + 1] == u'+' || section[i + 1] == u'-'))) {
            return std::nullopt;  // digits padded with spaces, fractions, scientific notation
        } else if (const qsizetype word = c == u'@' ? 1 : generalAt(section, i)) {
            if (!core.isEmpty())
                return std::nullopt;
            general = true;
            i += word;
            continue;
        } else {
            literal(QString(c));
        }
        ++i;
    }
    if (unshowable || core.count(u'.') > 1)
        return std::nullopt;
    // Commas after the last digit divide by a thousand each.
    int thousands = 0;
    while (core.endsWith(u',')) {
        core.chop(1);
        pieces.removeLast();
        ++thousands;
    }
    if (core.contains(QLatin1String(",.")) || (among && core.contains(u',')))
        return std::nullopt;
    const double shown = std::fabs(value) * std::pow(100.0, percent) / std::pow(1000.0, thousands);
    if ((general || !core.isEmpty()) && shown > kWholeDigits)
        return std::nullopt;  // more digits than the cell holds
    QString digits;
    if (general)
        digits = generalNumber(shown);
    else if (among)
        digits = laidOut(shown, pieces);
    else if (!core.isEmpty())
        digits = ui::formatFloat(shown, core);
    const bool nonZero = std::any_of(digits.cbegin(), digits.cend(), [](QChar d) { return d >= u'1' && d <= u'9'; });
    return (signShown && value < 0 && nonZero ? QStringLiteral("-") : QString()) + prefix + digits + pending;
}

const char* const kMonths[] = {"January", "February", "March", "April", "May", "June", "July",
                               "August", "September", "October", "November", "December"};
const char* const kDays[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
const char16_t kChineseDays[] = u"一二三四五六日";

// A date and time as a section with dates or times shows it; none where this reader cannot.
std::optional<QString> dateText(double value, const QString& section, bool date1904)
{
    // Serial 2958465 is 9999-12-31.
    if (!(value >= 0) || value >= 2958466)
        return std::nullopt;
    enum Kind { Literal, Year, Month, Minute, Day, Hour, Second, Fraction, AmPm, Weekday };
    struct Token {
        Kind kind;
        int size;  // letters (or digits of a fraction; or the AM/PM form: 0 AM/PM, 1 A/P, 2 上午/下午)
        QString text;
    };
    QVector<Token> tokens;
    bool twelve = false, unshowable = false;
    for (qsizetype i = 0; i < section.size();) {
        const QChar c = section[i];
        if (c == u'[') {
            const qsizetype end = section.indexOf(u']', i);
            const QString inside = section.mid(i + 1, end < 0 ? -1 : end - i - 1);
            if (!inside.isEmpty() && QStringLiteral("hHmMsS").contains(inside[0]))
                return std::nullopt;  // an elapsed time
        }
        if (const std::optional<QString> text = literalAt(section, i, &unshowable)) {
            tokens.append({Literal, 0, *text});
            continue;
        }
        if (startsWith(section, i, QLatin1String("am/pm")) || startsWith(section, i, QLatin1String("a/p")) ||
            section.mid(i, 5) == QStringLiteral("上午/下午")) {
            const int form = section.mid(i, 5) == QStringLiteral("上午/下午") ? 2 : startsWith(section, i, QLatin1String("a/p")) ? 1 : 0;
            tokens.append({AmPm, form, {}});
            twelve = true;
            i += form == 1 ? 3 : 5;
            continue;
        }
        const QChar lower = c.toLower();
        qsizetype run = 1;
        while (i + run < section.size() && section[i + run].toLower() == lower)
            ++run;
        if (lower == u'y' || lower == u'e') {
            tokens.append({Year, lower == u'e' ? 4 : int(run), {}});
        } else if (lower == u'm') {
            tokens.append({Month, int(run), {}});
        } else if (lower == u'd') {
            tokens.append({Day, int(run), {}});
        } else if (lower == u'h') {
            tokens.append({Hour, int(run), {}});
        } else if (lower == u's') {
            tokens.append({Second, int(run), {}});
            // "ss.00": hundredths of a second.
            qsizetype zeros = 0;
            if (i + run < section.size() && section[i + run] == u'.')
                while (i + run + 1 + zeros < section.size() && section[i + run + 1 + zeros] == u'0')
                    ++zeros;
            if (zeros > 0) {
                tokens.append({Fraction, int(zeros), {}});
                run += 1 + zeros;
            }
        } else if (lower == u'a' && run >= 3) {
            tokens.append({Weekday, int(run), {}});
        } else if (c.isLetter() && c.unicode() < 0x80) {
            return std::nullopt;  // an era, a Buddhist year, a letter of no meaning here
        } else if (c == u'0' || c == u'#' || c == u'?' || c == u'@') {
            return std::nullopt;
        } else {
            tokens.append({Literal, 0, section.mid(i, run)});
        }
        i += run;
    }
    if (unshowable)
        return std::nullopt;
    // An "m" after an hour or before a second counts minutes.
    const auto neighbour = [&](int at, int step) -> const Token* {
        for (int j = at + step; j >= 0 && j < tokens.size(); j += step)
            if (tokens[j].kind != Literal)
                return &tokens[j];
        return nullptr;
    };
    for (int j = 0; j < tokens.size(); ++j) {
        if (tokens[j].kind != Month || tokens[j].size > 2)
            continue;
        const Token* before = neighbour(j, -1);
        const Token* after = neighbour(j, 1);
        if ((before && before->kind == Hour) || (after && after->kind == Second))
            tokens[j].kind = Minute;
    }
    int fraction = 0;
    for (const Token& t : tokens)
        if (t.kind == Fraction)
            fraction = qMin(t.size, 3);
    // Rounded to what is shown of a second: 23:59:59.9999 is the next day's midnight.
    const qint64 perDay = 86400 * qint64(std::pow(10.0, fraction));
    const qint64 total = std::llround(value * double(perDay));
    const qint64 days = total / perDay;
    const qint64 inDay = total % perDay;
    const qint64 unitsPerSecond = perDay / 86400;
    const qint64 seconds = inDay / unitsPerSecond;
    const QDate date = date1904 ? QDate(1904, 1, 1).addDays(days)
                                : QDate(1899, 12, 30).addDays(days < 61 && days > 0 ? days + 1 : days);
    const int hour = int(seconds / 3600), minute = int(seconds / 60 % 60), second = int(seconds % 60);
    const auto padded = [](int v, int size) { return size >= 2 ? QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')) : QString::number(v); };
    QString out;
    for (const Token& t : tokens) {
        switch (t.kind) {
        case Literal: out += t.text; break;
        case Year: out += t.size <= 2 ? padded(date.year() % 100, 2) : QString::number(date.year()); break;
        case Month:
            out += t.size <= 2   ? padded(date.month(), t.size)
                   : t.size == 3 ? QString::fromLatin1(kMonths[date.month() - 1]).left(3)
                   : t.size == 4 ? QString::fromLatin1(kMonths[date.month() - 1])
                                 : QString::fromLatin1(kMonths[date.month() - 1]).left(1);
            break;
        case Minute: out += padded(minute, t.size); break;
        case Day:
            out += t.size <= 2   ? padded(date.day(), t.size)
                   : t.size == 3 ? QString::fromLatin1(kDays[date.dayOfWeek() - 1]).left(3)
                                 : QString::fromLatin1(kDays[date.dayOfWeek() - 1]);
            break;
        case Hour: out += padded(twelve ? (hour % 12 == 0 ? 12 : hour % 12) : hour, t.size); break;
        case Second: out += padded(second, t.size); break;
        case Fraction:
            out += QLatin1Char('.') + QStringLiteral("%1").arg(inDay % unitsPerSecond, fraction, 10, QLatin1Char('0'));
            break;
        case AmPm:
            out += t.size == 2 ? (hour < 12 ? QStringLiteral("上午") : QStringLiteral("下午"))
                   : t.size == 1 ? (hour < 12 ? QStringLiteral("A") : QStringLiteral("P"))
                                 : (hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
            break;
        case Weekday:
            out += (t.size >= 4 ? QStringLiteral("星期") : QString()) + QChar(kChineseDays[date.dayOfWeek() - 1]);
            break;
        }
    }
    return out;
}

}  // namespace

QString builtinFormat(int id)
{
    static const QHash<int, QString> codes = {
        {0, "General"},
        {1, "0"},
        {2, "0.00"},
        {3, "#,##0"},
        {4, "#,##0.00"},
        {5, "¥#,##0;¥-#,##0"},
        {6, "¥#,##0;[Red]¥-#,##0"},
        {7, "¥#,##0.00;¥-#,##0.00"},
        {8, "¥#,##0.00;[Red]¥-#,##0.00"},
        {9, "0%"},
        {10, "0.00%"},
        {11, "0.00E+00"},
        {12, "# ?/?"},
        {13, "# ?\?/?\?"},
        {14, "yyyy/m/d"},
        {15, "d-mmm-yy"},
        {16, "d-mmm"},
        {17, "mmm-yy"},
        {18, "h:mm AM/PM"},
        {19, "h:mm:ss AM/PM"},
        {20, "h:mm"},
        {21, "h:mm:ss"},
        {22, "yyyy/m/d h:mm"},
        {27, "yyyy\"年\"m\"月\""},
        {28, "m\"月\"d\"日\""},
        {29, "m\"月\"d\"日\""},
        {30, "m-d-yy"},
        {31, "yyyy\"年\"m\"月\"d\"日\""},
        {32, "h\"时\"mm\"分\""},
        {33, "h\"时\"mm\"分\"ss\"秒\""},
        {34, "上午/下午h\"时\"mm\"分\""},
        {35, "上午/下午h\"时\"mm\"分\"ss\"秒\""},
        {36, "yyyy\"年\"m\"月\""},
        {37, "#,##0 ;(#,##0)"},
        {38, "#,##0 ;[Red](#,##0)"},
        {39, "#,##0.00;(#,##0.00)"},
        {40, "#,##0.00;[Red](#,##0.00)"},
        {41, "_ * #,##0_ ;_ * -#,##0_ ;_ * \"-\"_ ;_ @_ "},
        {42, "_ ¥* #,##0_ ;_ ¥* -#,##0_ ;_ ¥* \"-\"_ ;_ @_ "},
        {43, "_ * #,##0.00_ ;_ * -#,##0.00_ ;_ * \"-\"??_ ;_ @_ "},
        {44, "_ ¥* #,##0.00_ ;_ ¥* -#,##0.00_ ;_ ¥* \"-\"??_ ;_ @_ "},
        {45, "mm:ss"},
        {46, "[h]:mm:ss"},
        {47, "mm:ss.0"},
        {48, "##0.0E+0"},
        {49, "@"},
        {50, "yyyy\"年\"m\"月\""},
        {51, "m\"月\"d\"日\""},
        {52, "yyyy\"年\"m\"月\""},
        {53, "m\"月\"d\"日\""},
        {54, "m\"月\"d\"日\""},
        {55, "上午/下午h\"时\"mm\"分\""},
        {56, "上午/下午h\"时\"mm\"分\"ss\"秒\""},
        {57, "yyyy\"年\"m\"月\""},
        {58, "m\"月\"d\"日\""},
    };
    return codes.value(id);
}

bool isDateFormat(int id, const QString& code)
{
    const QString own = code.isEmpty() ? builtinFormat(id) : code;
    return !own.isEmpty() && showsDate(sectionsOf(own).first());
}

QString generalNumber(double value)
{
    if (value == std::trunc(value) && std::fabs(value) <= kWholeDigits)
        return QString::number(static_cast<qint64>(value));
    return QString::number(value, 'g', 15).replace(QLatin1Char('e'), QLatin1Char('E'));
}

std::optional<QString> shownNumber(double value, int id, const QString& code, bool date1904)
{
    if (!std::isfinite(value))
        return std::nullopt;
    const QString own = code.isEmpty() ? builtinFormat(id) : code;
    if (own.isEmpty())
        return std::nullopt;
    const QStringList sections = sectionsOf(own);
    // Positive (and zero) by the first section, negative by the second, zero by the third.
    int at = 0;
    if (value < 0 && sections.size() >= 2)
        at = 1;
    else if (value == 0 && sections.size() >= 3)
        at = 2;
    const QString& section = sections[at];
    const double shown = at == 1 ? -value : value;
    std::optional<QString> text = showsDate(section) ? dateText(shown, section, date1904) : numberText(shown, section, at == 0);
    if (!text)
        return text;
    // The room "_x" leaves: nothing at the ends, a space among the rest.
    qsizetype from = 0, to = text->size();
    while (from < to && text->at(from) == kRoom)
        ++from;
    while (to > from && text->at(to - 1) == kRoom)
        --to;
    return text->mid(from, to - from).replace(kRoom, u' ');
}

}  // namespace excel
