#pragma once
#include "report/reportform.h"

// "本期发生明细表": the receipt and issue lines of a period with their kind and warehouse; the
// caller sets the title `bt` and the period `rq`. The sums of the two quantities print blank at 0.
class Tbb_bqfsmxb_w : public report::ReportForm {
    Q_OBJECT
public:
    Tbb_bqfsmxb_w();
};

extern Tbb_bqfsmxb_w* bb_bqfsmxb_w;
