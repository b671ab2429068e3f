#pragma once
#include "report/summaryscreen.h"

namespace purchasing {

// The groupings of the goods-line summaries (receipts, returns, orders); `head` begins each
// printed title ("采购收货汇总表").
summary::Grouping bySupplier(const QString& head);
summary::Grouping byCategory(const QString& head);
summary::Grouping byGoods(const QString& head);
summary::Grouping byWarehouse(const QString& head);
summary::Grouping byBuyer(const QString& head);
summary::Grouping bySupplierAndGoods(const QString& head);

// The supplier list: names and codes by code.
QString supplierListSql();

}  // namespace purchasing

// The receipt and return summaries: totals of the receipt lines of a period in six groupings.
class Tcgshgl_total_w : public summary::SummaryScreen {
    Q_OBJECT
public:
    Tcgshgl_total_w();

    void FormShow() override;
    void ComboBox1Click();  // the grouping changed
    void Label2Click();     // refills the filter list by the filter label
    void Button4Click();    // the filter's picker
    void Label1Click();     // refills the goods list
    void Button1Click();    // the goods picker
    void Button2Click();    // "清"

    QLabel* Label2;
    QComboBox* ComboBox2;
    QLabel* gysbm;
    QComboBox* ComboBox3;
    QLabel* pmbm;

protected:
    Tcgshgl_total_w(summary::Kind kind, QString pickerKey, bool regroupOnClear);
    summary::Filter filterFor(const summary::Grouping& g) const override;
    void groupingChosen() override { ComboBox1Click(); }
    void captionClicked(int slot) override { slot == 0 ? Label2Click() : Label1Click(); }
    void pickClicked(int slot) override { slot == 0 ? Button4Click() : Button1Click(); }
    void clearClicked() override { Button2Click(); }


private:
    QString key_;
    bool regroupOnClear_;
};

// The return summary: the return lines, shown positive.
class Tcgthgl_total_w : public Tcgshgl_total_w {
    Q_OBJECT
public:
    Tcgthgl_total_w();
};

extern Tcgshgl_total_w* cgshgl_total_w;
extern Tcgthgl_total_w* cgthgl_total_w;
