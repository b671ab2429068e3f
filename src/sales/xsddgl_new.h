#pragma once
#include "documents/documententry.h"

// Sales orders (XD): customer, delivery date and place, manufacturing unit and salesman over
// goods lines. Orders move no stock; any operator may change or delete any order, and the
// last one to save it becomes its maker.
class Txsddgl_new_w : public documents::DocumentEntryScreen {
    Q_OBJECT
public:
    Txsddgl_new_w();
    // Whoever saves an order becomes its maker: the logged-in operator, by his name of now.
    QString maker() const override;
};

extern Txsddgl_new_w* xsddgl_new_w;
