#pragma once
#include "ui/form.h"

class QDateEdit;
class QPushButton;

// The accounting period: a month picker that fills the first and last day of its month, and
// the two day pickers, which may then be set by hand. Screens that work on the period read
// the pickers of the one instance when they run.
class TpingzhenDateset_w : public ui::Form {
    Q_OBJECT
public:
    TpingzhenDateset_w();

    // Starts from the current month. The main window also calls it directly at each showing.
    void FormShow() override;
    // First and last day of the month of DateTimePicker1 into DateTimePicker2 and 3.
    void ReturnEndDay();
    // "确定(&O)": refuses a start after the end and keeps the dialog open.
    void Button1Click();

    QDateEdit* DateTimePicker1;  // 年月
    QDateEdit* DateTimePicker2;  // 起始
    QDateEdit* DateTimePicker3;  // 终止
    QPushButton* Button1;
};

extern TpingzhenDateset_w* pingzhenDateset_w;
