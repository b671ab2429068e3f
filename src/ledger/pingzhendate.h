#pragma once
#include "ui/form.h"

class QPushButton;
class QSpinBox;

// "输入日期": the year and month of the vouchers about to be entered; "确定(&O)" opens the entry
// screen on them and stays open underneath (the entry screen closes it when it closes).
class Tpingzhendate_w : public ui::Form {
    Q_OBJECT
public:
    Tpingzhendate_w();

    void FormShow() override;    // today's year and month
    void speedButton1Click();    // 确定(&O)

    QSpinBox* SpinEdit1;  // 年
    QSpinBox* SpinEdit2;  // 月
    QPushButton* speedButton1;
    QPushButton* Button1;
};

extern Tpingzhendate_w* pingzhendate_w;
