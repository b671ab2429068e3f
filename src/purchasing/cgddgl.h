#pragma once
#include "documents/doclist.h"

namespace ui { class NameCode; }

// The purchase order list: order lines by order or arrival date, number or contract number,
// supplier, goods, model, size (规格) and audit state; prints one order or the detail table
// of every order; loads an order into the order screen when opened from there.
class Tcgddgl_w : public documents::DocumentListScreen {
    Q_OBJECT
public:
    Tcgddgl_w();

    void reset() override;
    void Label8Click();   // "订单日期" / "到货日期"
    void Label12Click();  // "单  号" / "合同号"
    void Button_gysClick();  // supplier picker
    void Button_pmClick();   // goods picker
    void printOrder();       // "打印单笔采购订单"
    void printDetail();      // "打印采购订单明细表"

    QLabel* Label8;
    QLabel* Label12;
    QDateEdit* DateTimePicker3;
    QDateEdit* DateTimePicker4;
    QComboBox* ComboBox4;  // number or contract number
    QComboBox* ComboBox2;  // supplier
    QLabel* Label_gys;
    QComboBox* ComboBox1;  // audit state
    QComboBox* Edit1;      // goods name
    QLineEdit* Edit_pmbm;
    QComboBox* Edit4;      // model
    QComboBox* Edit3;      // size (规格)
    QPushButton* Button_gys;
    QPushButton* Button_pm;

    ui::NameCode* supplierCode;
    ui::NameCode* goodsCode;

protected:
    void fillLists() override;
    documents::Where buildWhere() override;
    QVector<documents::ListColumn> layoutColumns() const override;
    QString sumField() const override { return QStringLiteral("shquantity"); }
    QString sumFormat() const override { return QStringLiteral("0.00"); }
    const QString& table() const override;
};

extern Tcgddgl_w* cgddgl_w;
