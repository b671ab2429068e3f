#pragma once
#include "ui/form.h"

class QCheckBox;
class QPushButton;

// "设置": which optional columns the voucher list shows; "确定" lists again with them.
class Tpingzhenlist_set_w : public ui::Form {
    Q_OBJECT
public:
    Tpingzhenlist_set_w();

    void CheckBox12Click();    // 全选/取消全选
    void speedButton2Click();  // 确定

    QCheckBox* CheckBox[13];   // CheckBox1 … CheckBox12 at their numbers
    QPushButton* speedButton2;
};

extern Tpingzhenlist_set_w* pingzhenlist_set_w;
