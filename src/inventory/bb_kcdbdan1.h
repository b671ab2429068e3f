#pragma once
#include "report/reportform.h"

// The printed stock transfer: one sheet per five lines of a transfer.
class Tbb_kcdbdan1_w : public report::ReportForm {
    Q_OBJECT
public:
    Tbb_kcdbdan1_w();

    report::Element* ckjc = nullptr;       // "调出库:… 调入库:…", set by the caller
    report::Element* QRLabel16 = nullptr;  // "经办人:…", set by the caller
};

extern Tbb_kcdbdan1_w* bb_kcdbdan1_w;
