#pragma once
#include "ui/form.h"

class QLineEdit;
class QPushButton;

// "数量金额": the quantity and unit price of the voucher's current account line, asked after an
// account kept with quantity and amount is taken.
class TpingzhengsljeLR_w : public ui::Form {
    Q_OBJECT
public:
    TpingzhengsljeLR_w();

    void FormShow() override;  // the line's quantity and price
    void Button6Click();       // 确定: a text that is no number counts as 0

    QLineEdit* Edit1;  // 数量
    QLineEdit* Edit2;  // 单价
    QPushButton* Button6;
    QPushButton* Button1;
};

extern TpingzhengsljeLR_w* pingzhengsljeLR_w;
