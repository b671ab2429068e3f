#pragma once
#include "purchasing/documententry.h"

// Purchase returns (RT): stored in the receipt table with quantity and amount negated.
class Tcgthgl_new_w : public purchasing::DocumentEntryScreen {
    Q_OBJECT
public:
    Tcgthgl_new_w();
};

extern Tcgthgl_new_w* cgthgl_new_w;
