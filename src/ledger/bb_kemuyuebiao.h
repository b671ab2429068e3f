#pragma once
#include "report/reportform.h"

// "科目期初余额表": the opening balances the screen lists.
class Tbb_kemuyuebiao_w : public report::ReportForm {
    Q_OBJECT
public:
    Tbb_kemuyuebiao_w();
};

extern Tbb_kemuyuebiao_w* bb_kemuyuebiao_w;
