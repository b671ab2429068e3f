#pragma once
#include "report/reportform.h"

// The detail table of listed receipt or return lines. The caller sets the title `QRLabel1`
// and the period `rq` (which prints nothing); quantities and amounts print as
// they were typed (the caller turns a return's stored values back).
class Tbb_caigoushouhuomingxibiao_w : public report::ReportForm {
    Q_OBJECT
public:
    Tbb_caigoushouhuomingxibiao_w();

    report::Element* QRLabel1;  // title
    report::Element* QRLabel8;  // "制表日期:" and the day of printing
};

extern Tbb_caigoushouhuomingxibiao_w* bb_caigoushouhuomingxibiao_w;
