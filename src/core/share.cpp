/*
 * Runs statements for other code and keeps the rows of the last query in one of three holders.
 * Each call clears its holder first, so if select throws, the holder is left empty rather than
 * holding older rows. SQL chooses between select and exec by the first letter of the trimmed text.
 */
#include "core/share.h"

#include "base/forms.h"

REGISTER_FORM(Tshare_w, share_w)

Tshare_w::Tshare_w() { setObjectName(QStringLiteral("share_w")); }

bool Tshare_w::opensResult(const QString& text)
{
    const QString t = text.trimmed();
    return !t.isEmpty() && t.at(0).toUpper() == QLatin1Char('S');
}

void Tshare_w::SQL(const QString& text, const db::Params& params)
{
    ADOQuery1.clear();
    if (opensResult(text))
        ADOQuery1 = db::select(text, params);
    else
        db::exec(text, params);
}

void Tshare_w::SQL1(const QString& text, const db::Params& params)
{
    ADOQuery2.clear();
    db::exec(text, params);
}

void Tshare_w::SQL_ACCESS1(const QString& text, const db::Params& params)
{
    ADOQuery3.clear();
    ADOQuery3 = db::select(text, params);
}

void Tshare_w::SQL_ACCESS2(const QString& text, const db::Params& params)
{
    ADOQuery3.clear();
    db::exec(text, params);
}
