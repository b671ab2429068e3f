#pragma once
#include "report/reportform.h"

// The voucher list as printed: the lines laid into pzmingxidan, in print order, each beside its
// voucher's date, word and number, with their debit and credit totals; the heading (rq) names
// the query's days.
class Tbb_pzmingxidan_w : public report::ReportForm {
    Q_OBJECT
public:
    Tbb_pzmingxidan_w();

    // The statement over pzmingxidan that the preview reads: one record per filled slot.
    static QString query();
};

extern Tbb_pzmingxidan_w* bb_pzmingxidan_w;
