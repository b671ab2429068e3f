#pragma once
#include "ui/form.h"

class QLineEdit;
class QPushButton;

// "原始凭证信息": the bank settlement document number of the voucher's current account line.
class Tyhjshgl_w : public ui::Form {
    Q_OBJECT
public:
    Tyhjshgl_w();

    void FormShow() override;  // the field shows the row's number
    void Button6Click();       // 确定: the row's number := the field

    QLineEdit* Edit2;
    QPushButton* Button6;
    QPushButton* Button1;
};

extern Tyhjshgl_w* yhjshgl_w;
