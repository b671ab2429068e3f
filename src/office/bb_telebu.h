#pragma once
#include "report/reportform.h"

// The printed telephone list "电话号码簿".
class Tbb_telebu_w : public report::ReportForm {
    Q_OBJECT
public:
    Tbb_telebu_w();
};

extern Tbb_telebu_w* bb_telebu_w;
