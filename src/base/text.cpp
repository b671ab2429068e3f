#include "base/text.h"

namespace text {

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
    for (auto it = nfc.cbegin(); it != nfc.cend(); ++it) {
        char32_t code = it->unicode();
        if (it->isHighSurrogate() && it + 1 != nfc.cend()) code = QChar::surrogateToUcs4(*it, *(it + 1));
        if (QChar::category(code) == QChar::Other_Format) {
            if (code > 0xFFFF) ++it;
            continue;
        }
        out += *it;
        if (code > 0xFFFF) out += *++it;
    }
    out = out.trimmed();
    // Blank-looking characters that QString::trimmed() keeps (ideographic space is trimmed).
    bool visible = false;
    for (const QChar c : out)
        if (!c.isSpace()) { visible = true; break; }
    return visible ? out : QString();
}

}  // namespace text
