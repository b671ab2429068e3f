#pragma once
#include "cashbank/chequedialog.h"

class QDateEdit;

// Recording what a handed-out cheque paid, or changing that record.
class Tzhipiaozhifu_w : public cashbank::ChequeDialog {
    Q_OBJECT
public:
    Tzhipiaozhifu_w();
    bool store() override;

    QLineEdit* Edit1;
    QLineEdit* Edit_kbje;
    QLineEdit* Edit_sbje;
    QDateEdit* DateTimePicker1;
};

extern Tzhipiaozhifu_w* zhipiaozhifu_w;
