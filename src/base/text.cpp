#include "base/text.h"

#include <sqlite3.h>

#include "db/database.h"

namespace text {

namespace {

// Characters that show nothing and are dropped from names.
bool invisible(char32_t code)
{
    switch (QChar::category(code)) {
    case QChar::Other_Format:   // zero-width space and joiners, direction marks, BOM, soft hyphen
    case QChar::Other_Control:  // the C0/C1 controls (tabs and line breaks become blanks first)
        return true;
    default:
        break;
    }
    // Letters and marks that Unicode lists as ignorable: they draw as blank space.
    return code == 0x034F || code == 0x115F || code == 0x1160 || code == 0x3164 || code == 0xFFA0;
}

}  // namespace

QString joinLines(const QString& memo)
{
    QString out;
    for (const QString& line : memo.split(QLatin1Char('\n')))
        out += line.trimmed();
    return out;
}

QString likeEscapeClause() { return QStringLiteral(" escape '\\'"); }

QString likeEscape(const QString& typed)
{
    QString out;
    out.reserve(typed.size() + 4);
    for (const QChar c : typed) {
        if (c == u'%' || c == u'_' || c == kLikeEscape) out += QChar(kLikeEscape);
        out += c;
    }
    return out;
}

QString likeContains(const QString& typed) { return u'%' + likeEscape(typed) + u'%'; }
QString likeStartsWith(const QString& typed) { return likeEscape(typed) + u'%'; }
QString likeEndsWith(const QString& typed) { return u'%' + likeEscape(typed); }

QString cleanName(const QString& typed)
{
    // Unpaired surrogates and NUL make the whole text unusable.
    for (qsizetype i = 0; i < typed.size(); ++i) {
        const QChar c = typed.at(i);
        if (c.unicode() == 0) return {};
        if (c.isHighSurrogate()) {
            if (i + 1 >= typed.size() || !typed.at(i + 1).isLowSurrogate()) return {};
            ++i;
        } else if (c.isLowSurrogate()) {
            return {};
        }
    }
    const QString nfc = typed.normalized(QString::NormalizationForm_C);
    QString out;
    out.reserve(nfc.size());
    for (qsizetype i = 0; i < nfc.size(); ++i) {
        const bool pair = nfc.at(i).isHighSurrogate() && i + 1 < nfc.size();
        const char32_t code = pair ? QChar::surrogateToUcs4(nfc.at(i), nfc.at(i + 1)) : nfc.at(i).unicode();
        if (QChar::isSpace(code) && QChar::category(code) == QChar::Other_Control) {
            out += u' ';  // a tab or line break pasted into a name is a blank
        } else if (!invisible(code)) {
            out += nfc.at(i);
            if (pair) out += nfc.at(i + 1);
        }
        if (pair) ++i;
    }
    // Removing a character may have brought blanks to the ends; trimmed() also takes the
    // ideographic and no-break spaces, so what is left begins and ends with a visible character.
    return out.trimmed();
}

namespace {

// A cleaned name with its full-width and half-width forms read as the usual ones ("ＢＯＬＴ" is
// "BOLT", "ｶ" is "カ"), composed again where a half-width sound mark was taken apart.
QString widthFolded(const QString& cleaned)
{
    QString out;
    bool folded = false;
    out.reserve(cleaned.size());
    for (const QChar c : cleaned) {
        const QChar::Decomposition tag = c.decompositionTag();
        if (tag == QChar::Wide || tag == QChar::Narrow) {
            out += c.decomposition();
            folded = true;
        } else {
            out += c;
        }
    }
    return folded ? out.normalized(QString::NormalizationForm_C).trimmed() : out;
}

// same_name(a, b) in SQL: text::sameName.
void sameNameStep(sqlite3_context* context, int, sqlite3_value** argv)
{
    auto textOf = [](sqlite3_value* v) {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
    };
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL)
        sqlite3_result_int(context, 0);
    else
        sqlite3_result_int(context, sameName(textOf(argv[0]), textOf(argv[1])) ? 1 : 0);
}

void registerSameName(sqlite3* handle)
{
    sqlite3_create_function_v2(handle, "same_name", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                               sameNameStep, nullptr, nullptr, nullptr);
}

[[maybe_unused]] const bool g_registered = (db::onOpen(registerSameName), true);

}  // namespace

bool sameName(const QString& a, const QString& b)
{
    const QString x = widthFolded(cleanName(a));
    return !x.isEmpty() && x.compare(widthFolded(cleanName(b)), Qt::CaseInsensitive) == 0;
}

QString leftCharacters(const QString& text, qsizetype limit, Measure measure)
{
    qsizetype units = 0;
    for (qsizetype n = 0; units < text.size();) {
        const qsizetype width =
            text.at(units).isHighSurrogate() && units + 1 < text.size() && text.at(units + 1).isLowSurrogate() ? 2 : 1;
        n += measure == Measure::Utf16Units ? width : 1;
        if (n > limit)
            break;
        units += width;
    }
    return text.left(units);
}

}  // namespace text
