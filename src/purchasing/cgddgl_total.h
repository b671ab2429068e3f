#pragma once
#include "report/summaryscreen.h"

// The order summary: order lines by their expected arrival date, by supplier, goods or both.
class Tcgddgl_total_w : public summary::SummaryScreen {
    Q_OBJECT
public:
    Tcgddgl_total_w();

    void FormShow() override;
    void ComboBox1Click();  // the grouping changed
    void Label2Click();     // refills the supplier list
    void Button4Click();    // the supplier picker
    void Label1Click();     // refills the goods list
    void Button1Click();    // the goods picker
    void Button2Click();    // "清"

    QComboBox* ComboBox2;
    QLabel* gysbm;
    QComboBox* ComboBox3;
    QLabel* pmbm;

protected:
    summary::Filter filterFor(const summary::Grouping& g) const override;
    void groupingChosen() override { ComboBox1Click(); }
    void captionClicked(int slot) override { slot == 0 ? Label2Click() : Label1Click(); }
    void pickClicked(int slot) override { slot == 0 ? Button4Click() : Button1Click(); }
    void clearClicked() override { Button2Click(); }

};

extern Tcgddgl_total_w* cgddgl_total_w;
