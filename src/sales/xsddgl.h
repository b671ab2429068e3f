#pragma once
#include "documents/doclist.h"

namespace ui { class NameCode; }

// The sales order list: the stored order lines by order or delivery date, number, goods, model,
// size (规格), customer and manufacturing unit; prints one order and loads an order into the
// order screen when opened from there.
class Txsddgl_w : public documents::DocumentListScreen {
    Q_OBJECT
public:
    Txsddgl_w();

    void reset() override;
    void Label2Click();     // "订单日期" / "交货日期"
    void Button10Click();   // goods picker
    void Button8Click();    // customer picker
    void printOrder();      // "打印单笔销售订单"

    QLabel* Label2;
    QDateEdit* DateTimePicker1;
    QDateEdit* DateTimePicker2;
    QComboBox* ComboBox4;  // number
    QComboBox* Edit1;      // goods name
    QLineEdit* Edit_pmbm;
    QComboBox* Edit5;      // model
    QComboBox* Edit4;      // size (规格)
    QComboBox* ComboBox2;  // customer
    QLabel* Label_kh;
    QComboBox* ComboBox3;  // manufacturing unit
    QPushButton* Button10;
    QPushButton* Button8;

    ui::NameCode* customerCode;
    ui::NameCode* goodsCode;
    ui::NameCode* unitCode;  // 制造单位

protected:
    void fillLists() override;
    documents::Where buildWhere() override;
    QVector<documents::ListColumn> layoutColumns() const override;
    QString sumField() const override { return QString(); }
    const QString& table() const override;
};

extern Txsddgl_w* xsddgl_w;
