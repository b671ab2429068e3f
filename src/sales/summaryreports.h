#pragma once
#include "report/reportform.h"

// The printed sales summary by customer and goods and the sales analysis. Each form is a
// standard list report; its caller sets the title and the period before every print.
class Tbb_xskdkhandcpbiao_w : public report::ReportForm {
    Q_OBJECT
public:
    Tbb_xskdkhandcpbiao_w();
};

class Tbb_xsfenxibiao1_w : public report::ReportForm {
    Q_OBJECT
public:
    Tbb_xsfenxibiao1_w();
};

class Tbb_xsfenxibiao2_w : public report::ReportForm {
    Q_OBJECT
public:
    Tbb_xsfenxibiao2_w();
};

extern Tbb_xskdkhandcpbiao_w* bb_xskdkhandcpbiao_w;
extern Tbb_xsfenxibiao1_w* bb_xsfenxibiao1_w;
extern Tbb_xsfenxibiao2_w* bb_xsfenxibiao2_w;
