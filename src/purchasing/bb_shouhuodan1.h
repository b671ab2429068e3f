/*
 * Declares a report form with only a constructor, and its global pointer.
 */
#pragma once
#include "documents/note.h"

class Tbb_shouhuodan1_w : public report::ReportForm {
    Q_OBJECT
public:
    Tbb_shouhuodan1_w();
};

extern Tbb_shouhuodan1_w* bb_shouhuodan1_w;
