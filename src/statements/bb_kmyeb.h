#pragma once
#include "statements/listform.h"

// The printed account balance table: code, name, opening balance, debit, credit and closing
// balance of each row of the operator's table.
class Tbb_kmyeb_w : public statements::ListForm {
    Q_OBJECT
public:
    Tbb_kmyeb_w();
};

extern Tbb_kmyeb_w* bb_kmyeb_w;
