#pragma once
#include "report/summaryscreen.h"

// The payment summary: payments of a period by supplier or by the account paid from.
class Tcgfkgl_total_w : public summary::SummaryScreen {
    Q_OBJECT
public:
    Tcgfkgl_total_w();

    void FormShow() override;
    void ComboBox1Click();  // the grouping changed
    void Label2Click();     // refills the filter list
    void Button4Click();    // the supplier picker

    QLabel* Label2;
    QComboBox* ComboBox2;
    QLabel* bianma;  // the chosen supplier's code, or the chosen account's number

protected:
    summary::Filter filterFor(const summary::Grouping& g) const override;
    void fill(const summary::Grouping& g, summary::Read read, const db::Params& params) override;
    void groupingChosen() override { ComboBox1Click(); }
    void captionClicked(int) override { Label2Click(); }
    void pickClicked(int) override { Button4Click(); }

};

extern Tcgfkgl_total_w* cgfkgl_total_w;
