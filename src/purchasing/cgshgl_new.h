#pragma once
#include "purchasing/documententry.h"

// Purchase receipts (RR).
class Tcgshgl_new_w : public purchasing::DocumentEntryScreen {
    Q_OBJECT
public:
    Tcgshgl_new_w();
    void FormShow() override;
};

extern Tcgshgl_new_w* cgshgl_new_w;

namespace purchasing {
// The header, lists and grid that receipts and returns share; each screen sets what differs.
EntryKind movementKind();
}  // namespace purchasing
