#pragma once
#include "report/reportform.h"

// "总账及余额表": per account the opening, period, closing and year-to-date debits and credits.
class Tbb_cwzzandyuebiao_w : public report::ReportForm {
    Q_OBJECT
public:
    Tbb_cwzzandyuebiao_w();
};

extern Tbb_cwzzandyuebiao_w* bb_cwzzandyuebiao_w;
