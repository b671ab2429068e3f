#pragma once
#include "report/reportform.h"

// The detail table of every purchase order line: goods, unit, price, quantity, amount and
// supplier, the amounts totalled; `rq` carries "制单日期:" and the day of printing.
class Tbb_cgdinghuodan2_w : public report::ReportForm {
    Q_OBJECT
public:
    Tbb_cgdinghuodan2_w();
};

extern Tbb_cgdinghuodan2_w* bb_cgdinghuodan2_w;
