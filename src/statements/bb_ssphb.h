#pragma once
#include "statements/listform.h"

// The printed trial balance: code, name, debit and credit of each row of the operator's table.
class Tbb_ssphb_w : public statements::ListForm {
    Q_OBJECT
public:
    Tbb_ssphb_w();
};

extern Tbb_ssphb_w* bb_ssphb_w;
