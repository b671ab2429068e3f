#pragma once
#include "report/reportform.h"

// The by-goods summary report the sales summaries print through: the caller sets the title
// `bt`, the period `rq` and the rows (goods_bianma, goods_name, xinghao, goods_guige, jldanwei,
// fhquantity, fhjine).
class Tbb_scjhcpmxbiao_w : public report::ReportForm {
    Q_OBJECT
public:
    Tbb_scjhcpmxbiao_w();
};

extern Tbb_scjhcpmxbiao_w* bb_scjhcpmxbiao_w;
