/*
 * Edits the bank settlement document number kept beside the voucher's current account line.
 * settlementLabel maps the voucher's current cell to the label of that row. FormShow copies the
 * label's text into Edit2, and Button6Click writes the trimmed field back and then closes. When no
 * voucher lines exist or the cursor is not on an account cell, the label is empty: the dialog then
 * opens with Edit2 as it was and closes without writing.
 */
#include "ledger/yhjshgl.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "base/forms.h"
#include "ledger/voucherlines.h"
#include "ui/widgets.h"

REGISTER_FORM(Tyhjshgl_w, yhjshgl_w)

namespace {

// The settlement label of the current account cell's row; empty when the cell is no account cell.
QString settlementLabel()
{
    const ledger::VoucherLines* lines = ledger::voucherLines();
    // Only a positive row counts, and a null voucher-lines pointer is treated as row 0. For
    // example, the current cell on row 3's account column gives "Label_djh3".
    const int row = lines ? ledger::cellRow(lines->currentCell(), QStringLiteral("km")) : 0;
    return row > 0 ? QStringLiteral("Label_djh%1").arg(row) : QString();
}

}  // namespace

Tyhjshgl_w::Tyhjshgl_w() : ui::Form(QStringLiteral("yhjshgl_w"), QStringLiteral("原始凭证信息"))
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    Edit2 = ui::lineEdit(QStringLiteral("Edit2"), this);
    Button6 = ui::button(QStringLiteral("确定"), QStringLiteral("Button6"), this);
    Button1 = ui::button(QStringLiteral("取消"), QStringLiteral("Button1"), this);
    auto* row = new QHBoxLayout;
    row->addWidget(ui::label(QStringLiteral("银行结算单据号:"), this));
    row->addWidget(Edit2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(ui::buttonRow({Button6, Button1}));
    ui::onEnter(Edit2, [this] { Button6Click(); });
    ui::onClick(Button6, [this] { Button6Click(); });
    ui::onClick(Button1, [this] { close(); });
}

void Tyhjshgl_w::FormShow()
{
    if (const QString label = settlementLabel(); !label.isEmpty())
        Edit2->setText(ledger::voucherLines()->text(label));
}

void Tyhjshgl_w::Button6Click()
{
    if (const QString label = settlementLabel(); !label.isEmpty())
        ledger::voucherLines()->setText(label, Edit2->text().trimmed());
    close();
}
