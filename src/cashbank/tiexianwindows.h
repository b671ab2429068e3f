#pragma once
#include "ui/form.h"

class QComboBox;
class QLineEdit;
class QPushButton;
namespace ui { class NameCode; }

// The account and the amount a discount or a maturity brings in.
class Ttiexianwindows_w : public ui::Form {
    Q_OBJECT
public:
    Ttiexianwindows_w();
    void FormShow() override;
    void Button1Click();  // "确定(&O)"
    void clear();         // account, number, code and amount emptied

    QComboBox* zh1;
    QLineEdit* zhanghao1;
    QLineEdit* zhbm1;
    QLineEdit* Edit1;
    QPushButton* Button1;
    QPushButton* Button3;

private:
    ui::NameCode* account_;
};

extern Ttiexianwindows_w* tiexianwindows_w;
