#pragma once
#include "documents/doclist.h"

namespace ui { class NameCode; }

// The stock transfer list: the transfer lines of a period, filtered by source and target
// warehouse (by key) and goods (by code), model and size (规格), or one number, shown by the
// names the warehouses and goods bear now; printed as the transfer detail
// table; opened from the transfer entry, a double-click edits the transfer there.
class Tkcdbgl_w : public documents::DocumentListScreen {
    Q_OBJECT
public:
    Tkcdbgl_w();

    void FormShow() override;
    void reset() override;
    void printClick() override;  // "打印(&P)" prints the list at once
    void printList();
    void Button7Click(); // "过滤(&S)": shows or hides the filter panel
    void Button8Click(); // the product picker
    void takeGoods();    // what the product picker writes
    void refillNumbers();

    QWidget* Panel_set;
    QPushButton* Button7;
    QPushButton* Button6;  // the panel's "查询"
    QPushButton* Button8;
    QDateEdit* DateTimePicker1;
    QDateEdit* DateTimePicker2;
    QComboBox* ComboBox1;  // source warehouse
    QComboBox* ComboBox2;  // target warehouse
    QComboBox* Edit1;      // goods name
    QComboBox* ComboBox3;  // model
    QComboBox* ComboBox4;  // size (规格)
    QComboBox* ComboBox5;  // number
    QLabel* Label_pmbm;  // the codes of the goods, source and target boxes
    QLabel* Label_dcbm;
    QLabel* Label_drbm;

protected:
    void fillLists() override;
    documents::Where buildWhere() override;
    QVector<documents::ListColumn> layoutColumns() const override;
    QString countField() const override { return QStringLiteral("goods_name"); }
    QString sumField() const override { return QStringLiteral("shquantity"); }
    QString sumFormat() const override;
    const QString& table() const override;
    QString selectText() const override;

private:
    void fillWarehouses();
    ui::NameCode* sourceCode;
    ui::NameCode* targetCode;
    ui::NameCode* goodsCode;
};

extern Tkcdbgl_w* kcdbgl_w;
