#pragma once
#include "report/summaryscreen.h"

// The sales summaries: order, invoice and return lines of a period by goods, by customer, or
// by customer and goods, filtered on screen by customer and goods names.
class SalesSummaryScreen : public summary::SummaryScreen {
    Q_OBJECT
public:
    void FormShow() override;
    void khlist();         // refills the customer list
    void pmlist();         // refills the goods list
    void Button3Click();   // "清"

    QComboBox* customerBox;  // ComboBox1
    QComboBox* goodsBox;     // ComboBox2

protected:
    // key: the pickers' caller key; goodsKinds: the goods kinds the goods box offers; goodsPicker: the
    // product picker's option (1 材料, 2 产品).
    SalesSummaryScreen(summary::Kind kind, QString key, const QStringList& goodsKinds, int goodsPicker);
    summary::Filter filterFor(const summary::Grouping& g) const override;
    void captionClicked(int slot) override;
    void pickClicked(int slot) override;
    void clearClicked() override { Button3Click(); }

private:
    QString key_;
    int goodsPicker_;
};

class Txsddgl_total_w : public SalesSummaryScreen {
    Q_OBJECT
public:
    Txsddgl_total_w();
};

class Txskdgl_total_w : public SalesSummaryScreen {
    Q_OBJECT
public:
    Txskdgl_total_w();
};

class Txsthgl_total_w : public SalesSummaryScreen {
    Q_OBJECT
public:
    Txsthgl_total_w();
};

extern Txsddgl_total_w* xsddgl_total_w;
extern Txskdgl_total_w* xskdgl_total_w;
extern Txsthgl_total_w* xsthgl_total_w;
