#pragma once
#include "ui/form.h"

// Holder of the trial balance builder; never shown.
class Tcw_ssphb_w : public ui::Form {
    Q_OBJECT
public:
    Tcw_ssphb_w();

    // For the period of the period dialog: every account with voucher lines in the period, its
    // debit and credit totals, into cwbb_ssphb0 and, with the first-level, class and grand
    // totals, into the operator's cwbb_ssphb + staff number; then the period into the labels
    // `qs` and `zz` of bb_ssphb_w. One transaction: a failure leaves the last results whole.
    void ssphb();
};

extern Tcw_ssphb_w* cw_ssphb_w;
