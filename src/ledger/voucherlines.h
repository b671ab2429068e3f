#pragma once
#include <QString>
#include <QVariant>

// What the account picker, the summary list and the settlement dialog need of the voucher entry
// screen: they write into its current line. The voucher screen implements it and registers
// itself; while none is registered they write nothing.
//
// Cells and controls are named as on the voucher screen: the focused cell "km1" … "km5" (account)
// or "zy1" … "zy5" (summary) of rows 1 to 5; the memos km1 … km5 and zy1 … zy5; the hidden labels
// Label_kmdm<n> (account code), Label_sl<n> (quantity), Label_dj<n> (price), Label_djh<n>
// (settlement number); the work row's fields shuliang<n>, danjia<n>, yhdjhao<n>.
namespace ledger {

class VoucherLines {
public:
    virtual ~VoucherLines() = default;
    virtual QString currentCell() const = 0;
    // A memo's or label's text.
    virtual QString text(const QString& control) const = 0;
    virtual void setText(const QString& control, const QString& text) = 0;
    // A field of the work row of the page shown.
    virtual QVariant workField(const QString& field) const = 0;
    // Stores the page shown into the work table.
    virtual void RecordSave() = 0;
    // The quantity-and-amount dialog of the current line.
    virtual void showQuantityDialog() = 0;
    // "z1" while the account picker refused a parent account, empty otherwise.
    virtual void setAccountPickRefused(const QString& flag) = 0;
};

VoucherLines* voucherLines();
void setVoucherLines(VoucherLines* lines);  // nullptr: none

// The row (1 to 5) of a cell name with that prefix ("km3" → 3); 0 for another cell.
int cellRow(const QString& cell, const QString& prefix);

}  // namespace ledger
