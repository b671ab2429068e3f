#pragma once
#include "report/reportform.h"

// "出纳帐户期初余额表": the finance accounts of the chosen set with their openings; the caller
// sets the date label rq and the query.
class Tbb_chunazhanghuyuebiao_w : public report::ReportForm {
    Q_OBJECT
public:
    Tbb_chunazhanghuyuebiao_w();
};

// "流水收支记录明细表": the money movements of the account screen's last display, with their sum;
// QRLabel8 prints the day of printing.
class Tbb_liushuiszjlb_w : public report::ReportForm {
    Q_OBJECT
public:
    Tbb_liushuiszjlb_w();
    report::Element* QRLabel8;
};

extern Tbb_chunazhanghuyuebiao_w* bb_chunazhanghuyuebiao_w;
extern Tbb_liushuiszjlb_w* bb_liushuiszjlb_w;
