#pragma once
#include "ui/form.h"

class QPushButton;
namespace ui { class DataGrid; }

// The operator's last bill ledger, as the register built it; printed under the register's dates.
class Tchengduihuipiaomingxibiao_w : public ui::Form {
    Q_OBJECT
public:
    Tchengduihuipiaomingxibiao_w();
    void FormShow() override;
    void Button1Click();  // "打印"

    ui::DataGrid* DBGrid1;
    QPushButton* Button1;
    QPushButton* Button5;
};

extern Tchengduihuipiaomingxibiao_w* chengduihuipiaomingxibiao_w;
