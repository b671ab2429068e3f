#pragma once
#include "ui/form.h"

class QLineEdit;
class QPushButton;
namespace ui { class DataGrid; }

// Picks a bill that still holds an amount for the bill dialog; the list follows every
// keystroke of the number filter.
class Tchengduishengyulist_w : public ui::Form {
    Q_OBJECT
public:
    Tchengduishengyulist_w();
    void FormShow() override;
    void Find();
    void Button1Click();  // the current bill into the dialog

    QLineEdit* Edit1;
    ui::DataGrid* DBGrid1;
    QPushButton* Button1;
};

extern Tchengduishengyulist_w* chengduishengyulist_w;
