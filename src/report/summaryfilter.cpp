// What a summary screen's query selects from its scratch table (Filter): conditions with their
// bound values, codes chosen by a box, a text contained; and a filter's code as a bound value.
// Calls db/, base/ (the LIKE escaping) and ui/ (the code boxes).
#include "report/summaryscreen.h"

#include "base/text.h"
#include "ui/namecode.h"

namespace summary {

Filter& Filter::add(const QString& condition, const db::Params& values)
{
    where += (where.isEmpty() ? QStringLiteral(" where ") : QStringLiteral(" and ")) + condition;
    params += values;
    return *this;
}

Filter& Filter::in(const QString& key, const QStringList& codes, bool numeric)
{
    db::Params values;
    const QString condition = db::codesIn(db::checkIdentifier(key), codes, numeric, values);
    return add(condition, values);
}

Filter& Filter::chosen(const QString& key, const QString& name, ui::NameCode* box, std::optional<ui::Typed> how)
{
    db::Params values;
    const QString condition = box->condition(key, name, values, how.value_or(box->typed()));
    return condition.isEmpty() ? *this : add(condition, values);
}

Filter& Filter::contains(const QString& column, const QString& typed)
{
    const QString c = db::checkIdentifier(column);
    if (typed.isEmpty())
        return add(c + QStringLiteral(" is not null"));
    return add(c + QStringLiteral(" like ?") + text::likeEscapeClause(), {text::likeContains(typed)});
}

QVariant codeValue(const QString& code, bool numeric)
{
    if (code.trimmed().isEmpty())
        return QVariant();
    if (!numeric)
        return code.trimmed();
    bool ok = false;
    const qint64 n = code.trimmed().toLongLong(&ok);
    return ok ? QVariant(n) : QVariant();
}

}  // namespace summary
