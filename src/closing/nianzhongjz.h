#pragma once
#include "ui/form.h"

class QLabel;
class QPushButton;

// "年终结转": carries the closing figures of the year that has ended into the next
// (yearend::run), behind a progress window that counts the steps.
class Tnianzhongjz_w : public ui::Form {
    Q_OBJECT
public:
    Tnianzhongjz_w();

    void FormShow() override;
    void Button1Click();  // "结转(&O)"

    QLabel* Label5;  // the year
    QPushButton* Button1;
    QPushButton* Button2;
};

extern Tnianzhongjz_w* nianzhongjz_w;
