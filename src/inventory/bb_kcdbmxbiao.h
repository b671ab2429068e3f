#pragma once
#include "report/reportform.h"

// The printed transfer list: the listed lines with their numbers and warehouses.
class Tbb_kcdbmxbiao_w : public report::ReportForm {
    Q_OBJECT
public:
    Tbb_kcdbmxbiao_w();
};

extern Tbb_kcdbmxbiao_w* bb_kcdbmxbiao_w;
