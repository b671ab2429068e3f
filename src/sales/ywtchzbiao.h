#pragma once
#include "sales/commissionscreen.h"

class QLabel;

// The commission summary: commissions netted per goods, per salesman or both; groups with a
// positive net shown.
class Tywtchzbiao_w : public sales::CommissionScreen {
    Q_OBJECT
public:
    Tywtchzbiao_w();

    void query() override;
    void print() override;
    void ComboBox6Change();  // the grouping chosen: which filters take part
    commission::Grouping grouping() const;

    QComboBox* ComboBox6;    // 汇总字
    QPushButton* Button1;    // 复位(&E)
};

extern Tywtchzbiao_w* ywtchzbiao_w;
