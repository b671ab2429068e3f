#pragma once
#include "statements/sheetform.h"

// The printed profit and loss statement (landscape): each line with four amounts, the period
// (label stem + "_bys"), the same days a year earlier ("_tqs"), the year to date ("_bnljs") and
// the previous year to the same day ("_tnljs").
class Tbb_sunyibiao_w : public statements::SheetForm {
    Q_OBJECT
public:
    Tbb_sunyibiao_w();
};

extern Tbb_sunyibiao_w* bb_sunyibiao_w;
