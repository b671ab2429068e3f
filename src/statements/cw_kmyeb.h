#pragma once
#include "ui/form.h"

// Holder of the account balance builder; never shown.
class Tcw_kmyeb_w : public ui::Form {
    Q_OBJECT
public:
    Tcw_kmyeb_w();

    // For the period of the period dialog: per account the opening balance (openings and lines
    // before the first day), the period's debits and credits and the closing balance, signed in
    // the normal direction of the class (credit minus debit for 负债类 and 权益类, debit minus
    // credit for the others), into cwbb_kmyeb0 and, with the first-level, class and grand
    // totals, into the operator's cwbb_kmyeb + staff number. Accounts of 资产类, 负债类 and
    // 权益类 get a row when they have an opening or a line up to the last day, the others when
    // they have lines in the period. One transaction; it touches no report form.
    void cw_kmyeb();
};

extern Tcw_kmyeb_w* cw_kmyeb_w;
