#pragma once
#include "report/summaryscreen.h"

// The sales analysis: highest, lowest and average invoice price with quantity and amount, per
// goods item or per customer and goods item, over the invoice lines (XS) of both issue tables.
class Txsfhfenxi_total_w : public summary::SummaryScreen {
    Q_OBJECT
public:
    Txsfhfenxi_total_w();

    void FormShow() override;
    void khlist();
    void pmlist();
    void Button1Click();  // "清"
    // Prints the rows of the last query as shown, without a new query.
    void print() override;

    QComboBox* ComboBox2;  // goods
    QLabel* pmbm;
    QComboBox* ComboBox3;  // customer

protected:
    summary::Filter filterFor(const summary::Grouping& g) const override;
    void captionClicked(int slot) override { slot == 0 ? pmlist() : khlist(); }
    void pickClicked(int slot) override;
    void clearClicked() override { Button1Click(); }
};

extern Txsfhfenxi_total_w* xsfhfenxi_total_w;
