#pragma once
#include "documents/documententry.h"

// Purchase receipts (RR).
class Tcgshgl_new_w : public documents::DocumentEntryScreen {
    Q_OBJECT
public:
    Tcgshgl_new_w();
    void FormShow() override;
};

extern Tcgshgl_new_w* cgshgl_new_w;

namespace purchasing {

// Purchasing builds its documents and lists on the shared document bases.
using namespace documents;
// The header, lists and grid that receipts and returns share; each screen sets what differs.
EntryKind movementKind();
}  // namespace purchasing
