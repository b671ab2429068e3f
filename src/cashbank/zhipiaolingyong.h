#pragma once
#include "cashbank/chequedialog.h"

class QComboBox;
class QDateEdit;

// Handing a cheque out ("确定"), or changing a hand-out ("修改后保存").
class Tzhipiaolingyong_w : public cashbank::ChequeDialog {
    Q_OBJECT
public:
    Tzhipiaolingyong_w();
    bool store() override;

    QComboBox* ComboBox_lyr;
    QDateEdit* DateTimePicker1;
    QLineEdit* Edit_syxe;
    QDateEdit* DateTimePicker2;
    QComboBox* ComboBox1;
};

extern Tzhipiaolingyong_w* zhipiaolingyong_w;
