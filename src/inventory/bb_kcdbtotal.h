#pragma once
#include "report/reportform.h"

// The printed transfer totals by one warehouse and goods: the warehouse column's head
// (QRLabel5) and field (QRDBText1) name the source or the target as the caller sets them.
class Tbb_kcdbtotal_dcc_w : public report::ReportForm {
    Q_OBJECT
public:
    Tbb_kcdbtotal_dcc_w();

    report::Element* QRLabel5 = nullptr;
    report::Element* QRDBText1 = nullptr;
};

// The printed transfer totals by source warehouse, target warehouse and goods.
class Tbb_kcdbtotal_dccandr_w : public report::ReportForm {
    Q_OBJECT
public:
    Tbb_kcdbtotal_dccandr_w();
};

extern Tbb_kcdbtotal_dcc_w* bb_kcdbtotal_dcc_w;
extern Tbb_kcdbtotal_dccandr_w* bb_kcdbtotal_dccandr_w;
