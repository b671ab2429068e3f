#pragma once
#include "report/reportform.h"

// The printed purchase order: one line per stored order line, the amount summed at the page foot.
class Tbb_cgdinghuodan1_w : public report::ReportForm {
    Q_OBJECT
public:
    Tbb_cgdinghuodan1_w();
};

extern Tbb_cgdinghuodan1_w* bb_cgdinghuodan1_w;
