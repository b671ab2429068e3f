#pragma once
#include "report/reportform.h"

// The chart of accounts as printed: code, name, parent code, class.
class Tbb_kemumxbiao_w : public report::ReportForm {
    Q_OBJECT
public:
    Tbb_kemumxbiao_w();
};

extern Tbb_kemumxbiao_w* bb_kemumxbiao_w;
