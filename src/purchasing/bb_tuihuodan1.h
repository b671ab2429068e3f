#pragma once
#include "report/reportform.h"

// The printed purchase return note.
class Tbb_tuihuodan1_w : public report::ReportForm {
    Q_OBJECT
public:
    Tbb_tuihuodan1_w();
};

extern Tbb_tuihuodan1_w* bb_tuihuodan1_w;
