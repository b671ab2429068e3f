#pragma once
#include "report/reportform.h"

// The printed sales order: the stored lines with their delivery dates and quantities, no prices.
// The caller sets the date label `rq`.
class Tbb_xsdinghuodan1_w : public report::ReportForm {
    Q_OBJECT
public:
    Tbb_xsdinghuodan1_w();
};

extern Tbb_xsdinghuodan1_w* bb_xsdinghuodan1_w;
