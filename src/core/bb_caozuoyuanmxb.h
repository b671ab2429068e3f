#pragma once
#include "report/reportform.h"

// The operator list as printed: staff number, name, role and department.
class Tbb_caozuoyuanmxb_w : public report::ReportForm {
    Q_OBJECT
public:
    Tbb_caozuoyuanmxb_w();
};

extern Tbb_caozuoyuanmxb_w* bb_caozuoyuanmxb_w;
