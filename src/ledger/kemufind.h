#pragma once
#include "ledger/accountpicker.h"

// The voucher's account picker: every account of the chosen set's chart; only a leaf is taken,
// into the voucher's current line.
class Tkemufind_w : public ledger::AccountPicker {
    Q_OBJECT
public:
    Tkemufind_w();

    void FormShow() override;
    // Enter in the list: an account with children narrows the list to it, a leaf is taken.
    void DBGrid1KeyPress();
    void DBGrid1DblClick() override;
    // The current line's quantity, price and settlement number into the row's labels.
    void DjandJeShow();

protected:
    QString table() const override;
};

extern Tkemufind_w* kemufind_w;
