#pragma once
#include "report/summaryscreen.h"

// The receipt summary: receipts of a period by customer or by the account that took them.
class Txsskgl_total_w : public summary::SummaryScreen {
    Q_OBJECT
public:
    Txsskgl_total_w();

    void FormShow() override;
    void ComboBox1Click();  // the grouping changed
    void Label2Click();     // refills the name list
    void Button4Click();    // the customer picker

    QLabel* Label2;
    QComboBox* ComboBox2;
    QLabel* bianma;  // the chosen customer's code, or the chosen account's number

protected:
    summary::Filter filterFor(const summary::Grouping& g) const override;
    void fill(const summary::Grouping& g, summary::Read read, const db::Params& params) override;
    void groupingChosen() override { ComboBox1Click(); }
    void captionClicked(int) override { Label2Click(); }
    void pickClicked(int) override { Button4Click(); }
};

extern Txsskgl_total_w* xsskgl_total_w;
