#pragma once
#include "report/reportform.h"

// "往来帐期初数据明细表": name and amount of each opening, with their total.
class Tbb_gocomestart_w : public report::ReportForm {
    Q_OBJECT
public:
    Tbb_gocomestart_w();
};

extern Tbb_gocomestart_w* bb_gocomestart_w;
