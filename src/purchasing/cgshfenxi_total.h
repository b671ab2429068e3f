#pragma once
#include "report/summaryscreen.h"

// The purchase analysis: highest, lowest and average receipt price with quantity and amount,
// per goods item or per supplier and goods item.
class Tcgshfenxi_total_w : public summary::SummaryScreen {
    Q_OBJECT
public:
    Tcgshfenxi_total_w();

    void FormShow() override;
    void gyslist();
    void pmlist();
    void Button1Click();  // "清"
    void Button4Click();  // the goods picker
    void Button2Click();  // the supplier picker
    // Prints the grid's rows as they stand, without a new query.
    void print() override;

    QComboBox* ComboBox2;  // goods
    QLabel* pmbm;
    QComboBox* ComboBox3;  // supplier
    QLabel* Label_gysbm;

protected:
    summary::Filter filterFor(const summary::Grouping& g) const override;
    void captionClicked(int slot) override { slot == 0 ? pmlist() : gyslist(); }
    void pickClicked(int slot) override { slot == 0 ? Button4Click() : Button2Click(); }
    void clearClicked() override { Button1Click(); }

};

extern Tcgshfenxi_total_w* cgshfenxi_total_w;
