/*
 * Declares the receipt list: a MovementListScreen that overrides only exportExcel.
 */
#pragma once
#include "purchasing/movementlist.h"

// The purchase receipt list.
class Tcgshgl_w : public purchasing::MovementListScreen {
    Q_OBJECT
public:
    Tcgshgl_w();

    void exportExcel() override;
};

extern Tcgshgl_w* cgshgl_w;
