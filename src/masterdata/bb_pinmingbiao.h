#pragma once
#include "report/reportform.h"

// The goods list as printed: name, model and size (规格) cut to fit, unit, category, code.
class Tbb_pinmingbiao_w : public report::ReportForm {
    Q_OBJECT
public:
    Tbb_pinmingbiao_w();
};

extern Tbb_pinmingbiao_w* bb_pinmingbiao_w;
