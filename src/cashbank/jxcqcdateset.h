#pragma once
#include "ui/form.h"

class QDateEdit;
class QPushButton;

// The opening date of the books: stored and shown, used by no computation.
class Tjxcqcdateset_w : public ui::Form {
    Q_OBJECT
public:
    Tjxcqcdateset_w();
    void FormShow() override;
    void w4Click();           // "确定(&O)"

    QDateEdit* DateTimePicker1;
    QPushButton* w4;
    QPushButton* Button1;
};

extern Tjxcqcdateset_w* jxcqcdateset_w;
