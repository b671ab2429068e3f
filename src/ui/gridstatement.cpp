// How the grid's list mode reads the statement it is given: made clean of its trailing
// semicolons, without its final order for counting and summing, its names quoted, and which
// declared column types hold numbers. Calls nothing beyond Qt.
#include "ui/gridinternal.h"

namespace ui {

namespace {

bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == '_'; }

bool wordAt(const QString& s, int i, QLatin1String word)
{
    if (i > 0 && isWordChar(s[i - 1]))
        return false;
    if (QStringView(s).mid(i, word.size()).compare(word, Qt::CaseInsensitive) != 0)
        return false;
    const int end = i + word.size();
    return end >= s.size() || !isWordChar(s[end]);
}

}  // namespace

QString quoted(const QString& identifier)
{
    return QLatin1Char('"') + QString(identifier).replace('"', QStringLiteral("\"\"")) + QLatin1Char('"');
}

// The statement without a final top-level ORDER BY (sums and counts do not need the order);
// unchanged when a LIMIT follows it, since then the order decides which rows count.
QString withoutFinalOrderBy(const QString& sql)
{
    int depth = 0, orderAt = -1;
    const int n = sql.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = sql[i];
        if (c == '\'' || c == '"' || c == '`' || c == '[') {
            const QChar close = c == '[' ? QChar(']') : c;
            for (++i; i < n && sql[i] != close; ++i) {}
        } else if (c == '-' && i + 1 < n && sql[i + 1] == '-') {
            for (; i < n && sql[i] != '\n'; ++i) {}
        } else if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
            const int end = sql.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 1;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')') {
            --depth;
        } else if (depth == 0 && wordAt(sql, i, QLatin1String("order"))) {
            int j = i + 5;
            while (j < n && sql[j].isSpace())
                ++j;
            if (wordAt(sql, j, QLatin1String("by")))
                orderAt = i;
        } else if (depth == 0 && orderAt >= 0 && wordAt(sql, i, QLatin1String("limit"))) {
            return sql;
        }
    }
    return orderAt >= 0 ? sql.left(orderAt) : sql;
}

QString cleanStatement(QString sql)
{
    sql = sql.trimmed();
    while (sql.endsWith(';'))
        sql.chop(1);
    return sql;
}

bool declaredNumeric(const QString& type)
{
    const QString t = type.toUpper();
    for (const char* k : {"INT", "REAL", "FLOA", "DOUB", "NUM", "DEC", "MONEY", "CURRENCY"})
        if (t.contains(QLatin1String(k)))
            return true;
    return false;
}

}  // namespace ui
