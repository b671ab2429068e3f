#pragma once
#include "report/summaryscreen.h"

// The stock transfer summary: quantities and amounts of the transfer lines of a period by
// source warehouse and goods, by target warehouse and goods, or by both warehouses and goods,
// each warehouse by its key and the goods by its code, shown by the names they bear now.
class Tkcdbgl_total_w : public summary::SummaryScreen {
    Q_OBJECT
public:
    Tkcdbgl_total_w();

    void FormShow() override;
    void print() override;  // every group of the period, whatever the screen's filters
    void Button2Click();    // "清"
    void Button1Click();    // the product picker
    void fillWarehouses();
    void fillGoods();

    QComboBox* ComboBox2;  // source warehouse
    QComboBox* ComboBox4;  // target warehouse
    QComboBox* ComboBox3;  // goods name
    QLabel* pmbm;
    ui::NameCode* sourceCode;  // the boxes' codes
    ui::NameCode* targetCode;
    ui::NameCode* goodsCode;

protected:
    summary::Filter filterFor(const summary::Grouping& g) const override;
    void fill(const summary::Grouping& g, summary::Read read, const db::Params& params) override;
    void captionClicked(int slot) override { slot == 2 ? fillGoods() : fillWarehouses(); }
    void pickClicked(int slot) override
    {
        if (slot == 2)
            Button1Click();
    }
    void clearClicked() override { Button2Click(); }
};

extern Tkcdbgl_total_w* kcdbgl_total_w;
