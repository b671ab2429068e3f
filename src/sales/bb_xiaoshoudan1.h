#pragma once
#include "report/reportform.h"

// The delivery note "发货单" of invoices.
class Tbb_xiaoshoudan1_w : public report::ReportForm {
    Q_OBJECT
public:
    Tbb_xiaoshoudan1_w();
};

extern Tbb_xiaoshoudan1_w* bb_xiaoshoudan1_w;

// The return note "退货单": the delivery note's fields under its own title and captions.
class Tbb_xiaoshouthdan1_w : public report::ReportForm {
    Q_OBJECT
public:
    Tbb_xiaoshouthdan1_w();
};

extern Tbb_xiaoshouthdan1_w* bb_xiaoshouthdan1_w;
