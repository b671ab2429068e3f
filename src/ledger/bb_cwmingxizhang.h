#pragma once
#include "report/reportform.h"

// "明细账": the operator's detail ledger as the ledger screen last built it.
class Tbb_cwmingxizhang_w : public report::ReportForm {
    Q_OBJECT
public:
    Tbb_cwmingxizhang_w();
};

extern Tbb_cwmingxizhang_w* bb_cwmingxizhang_w;
