#pragma once
#include "statements/sheetform.h"

// The printed balance sheet (A3 portrait): assets on the left, liabilities and owners' equity on
// the right, each line with its amount at the opening of the year (label stem + "_nc") and at
// the end of the period (stem + "_qm").
class Tbb_zichanfuzhaibiao_w : public statements::SheetForm {
    Q_OBJECT
public:
    Tbb_zichanfuzhaibiao_w();
};

extern Tbb_zichanfuzhaibiao_w* bb_zichanfuzhaibiao_w;
