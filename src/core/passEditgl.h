#pragma once
#include "ui/form.h"

class QLineEdit;
class QPushButton;

// The logged-in operator changes his own password: the old one is checked against the stored
// hash (letter case and surrounding blanks do not matter, as at login) and the new one is
// stored as a new hash.
class TpassEditgl_w : public ui::Form {
    Q_OBJECT
public:
    TpassEditgl_w();

    void FormShow() override;
    void Button1Click();  // "确定(&O)"

    QLineEdit* Edit2;  // 旧密码
    QLineEdit* Edit1;  // 新密码
    QLineEdit* Edit4;  // 再输新密码
    QPushButton* Button1;
    QPushButton* Button2;
};

extern TpassEditgl_w* passEditgl_w;
