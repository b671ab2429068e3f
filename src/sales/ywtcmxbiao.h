#pragma once
#include "sales/commissionscreen.h"

// The commission detail: the issue lines of a period with a positive commission.
class Tywtcmxbiao_w : public sales::CommissionScreen {
    Q_OBJECT
public:
    Tywtcmxbiao_w();

    void query() override;
    void print() override;
    void reset() override;
    QString order() const;  // from "排序"
    void Button1Click();    // the summary screen, for the same period

    QComboBox* ComboBox1;   // 排序
    QPushButton* Button1;   // 业务提成汇总表 (hidden)
};

extern Tywtcmxbiao_w* ywtcmxbiao_w;
