/*
 * Picks a leaf account from nofuleikemuku, rebuilt at each opening, and hands the choice to the
 * caller's picker entry.
 */
#include "ledger/kemufind1.h"

#include "base/forms.h"
#include "base/picker.h"
#include "ledger/chart.h"
#include "ui/datagrid.h"

REGISTER_FORM(Tkemufind1_w, kemufind1_w)

Tkemufind1_w::Tkemufind1_w() : AccountPicker(QStringLiteral("kemufind1_w")) {}

QString Tkemufind1_w::table() const { return QStringLiteral("nofuleikemuku"); }

void Tkemufind1_w::FormShow()
{
    ledger::rebuildLeafTable();
    find();
}

QString Tkemufind1_w::current(const QString& field) const { return DBGrid1->field(field).trimmed(); }

void Tkemufind1_w::DBGrid1DblClick()
{
    if (DBGrid1->currentRow() < 0)
        return;
    // The caller named by caller_form_name reads the highlighted row through current() before the
    // picker closes.
    picker::run(QStringLiteral("kemufind1_w"), caller_form_name);
    close();
}
