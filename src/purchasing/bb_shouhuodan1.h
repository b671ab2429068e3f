#pragma once
#include "documents/note.h"

namespace purchasing {
using documents::buildNote;
}  // namespace purchasing

class Tbb_shouhuodan1_w : public report::ReportForm {
    Q_OBJECT
public:
    Tbb_shouhuodan1_w();
};

extern Tbb_shouhuodan1_w* bb_shouhuodan1_w;
