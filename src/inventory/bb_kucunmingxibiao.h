#pragma once
#include "report/reportform.h"

// "库存明细表": the stock list as the stock screen shows it (goods, unit, the four quantities),
// with the day of printing and the sums of the quantities. The caller sets the title QRLabel1.
class Tbb_kucunmingxibiao_w : public report::ReportForm {
    Q_OBJECT
public:
    Tbb_kucunmingxibiao_w();

    report::Element* QRLabel1;  // title
};

extern Tbb_kucunmingxibiao_w* bb_kucunmingxibiao_w;
