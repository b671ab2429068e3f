/*
 * Picks an account for the voucher's current line from the chosen set's chart. Enter in the search
 * box moves to the list; Enter on a parent narrows the search to its code, and on a leaf takes it
 * as a double click does. Taking a leaf saves the voucher's record, refreshes the line's quantity
 * labels, may open the bank and quantity dialogs, writes the account text and code into the line
 * and clears the refusal flag; a parent is refused and flagged.
 */
#include "ledger/kemufind.h"

#include <QLineEdit>

#include "base/forms.h"
#include "base/globals.h"
#include "ledger/chart.h"
#include "ledger/voucherlines.h"
#include "ledger/yhjshgl.h"
#include "ui/datagrid.h"
#include "ui/displayformat.h"
#include "base/messages.h"
#include "ui/widgets.h"

REGISTER_FORM(Tkemufind_w, kemufind_w)

namespace {

// A line's quantity or price as its label holds it: written out as the quantity dialog's boxes
// take it back ("0.00001", never "1e-05").
QString written(const QVariant& v) { return ui::plainNumber(v.toDouble()); }

}  // namespace

Tkemufind_w::Tkemufind_w() : AccountPicker(QStringLiteral("kemufind_w"))
{
    ui::onEnter(Edit1, [this] { DBGrid1->view()->setFocus(); });
    ui::onEnter(DBGrid1->view(), [this] { DBGrid1KeyPress(); });
    ui::onClick(Button2, [this] { DBGrid1DblClick(); });
}

QString Tkemufind_w::table() const { return tab_kemuku; }

void Tkemufind_w::FormShow()
{
    // The search text is selected so typing replaces it; the list is then reopened for it.
    Edit1->selectAll();
    find();
    DBGrid1->view()->setFocus();
}

void Tkemufind_w::DBGrid1KeyPress()
{
    if (DBGrid1->currentRow() < 0)
        return;
    const QString code = DBGrid1->field(QStringLiteral("ID_T")).trimmed();
    if (ledger::hasChildren(code))
        Edit1->setText(code);
    else
        DBGrid1DblClick();
}

void Tkemufind_w::DBGrid1DblClick()
{
    if (DBGrid1->currentRow() < 0)
        return;
    const QString code = DBGrid1->field(QStringLiteral("ID_T")).trimmed();
    const QString format = DBGrid1->field(QStringLiteral("zhgs")).trimmed();
    ledger::VoucherLines* lines = ledger::voucherLines();
    if (ledger::hasChildren(code)) {
        ui::messages().error(QStringLiteral("不能选择父级科目,\r请重新选择明细科目..."));
        Edit1->setText(code);
        // Without an open voucher the refusal is only shown; with one, z1 marks the pick as
        // refused until a later leaf pick clears it.
        if (lines)
            lines->setAccountPickRefused(QStringLiteral("z1"));
        return;
    }
    const QString text = ledger::accountText(code);
    if (lines) {
        lines->RecordSave();
        DjandJeShow();
        if (text.contains(QStringLiteral("银行存款")))
            ui::showModal(*yhjshgl_w);
        if (format == QStringLiteral("数量金额"))
            lines->showQuantityDialog();
        const QString cell = lines->currentCell();
        // The row is the larger of the two readings, so a current cell km2 or zy2 both give row 2;
        // a cell naming neither writes nothing.
        const int row = qMax(ledger::cellRow(cell, QStringLiteral("km")), ledger::cellRow(cell, QStringLiteral("zy")));
        if (row > 0) {
            lines->setText(QStringLiteral("km%1").arg(row), text);  // drops the old code
            lines->setText(QStringLiteral("Label_kmdm%1").arg(row), code);
        }
        lines->setAccountPickRefused(QString());
    }
    close();
}

void Tkemufind_w::DjandJeShow()
{
    ledger::VoucherLines* lines = ledger::voucherLines();
    const int row = lines ? ledger::cellRow(lines->currentCell(), QStringLiteral("km")) : 0;
    // Only a km cell names a row here; elsewhere the labels are left unchanged.
    if (row == 0)
        return;
    lines->setText(QStringLiteral("Label_sl%1").arg(row), written(lines->workField(QStringLiteral("shuliang%1").arg(row))));
    lines->setText(QStringLiteral("Label_dj%1").arg(row), written(lines->workField(QStringLiteral("danjia%1").arg(row))));
    lines->setText(QStringLiteral("Label_djh%1").arg(row),
                   lines->workField(QStringLiteral("yhdjhao%1").arg(row)).toString().trimmed());
}
