#pragma once
#include "report/reportform.h"

// The standard summaries as printed: text and short code.
class Tbb_kemuzymxbiao_w : public report::ReportForm {
    Q_OBJECT
public:
    Tbb_kemuzymxbiao_w();
};

extern Tbb_kemuzymxbiao_w* bb_kemuzymxbiao_w;
