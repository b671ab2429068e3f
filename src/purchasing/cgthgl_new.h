#pragma once
#include "documents/documententry.h"

// Purchase returns (RT): stored in the receipt table with quantity and amount negated.
class Tcgthgl_new_w : public documents::DocumentEntryScreen {
    Q_OBJECT
public:
    Tcgthgl_new_w();
};

extern Tcgthgl_new_w* cgthgl_new_w;
