#pragma once
#include "purchasing/movementlist.h"

// The purchase return list: return lines with quantities and amounts shown positive.
class Tcgthgl_w : public purchasing::MovementListScreen {
    Q_OBJECT
public:
    Tcgthgl_w();


};

extern Tcgthgl_w* cgthgl_w;
