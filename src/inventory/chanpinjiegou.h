#pragma once
#include "ui/form.h"

class QComboBox;
class QPushButton;
class QRadioButton;
class QMenu;
namespace ui { class DataGrid; class NameCode; }

// The product structure: for each product the materials it is made of, with quantity and
// loss, and the product's unit quantity kept with the goods. A product is keyed by its code;
// lines stored without a code belong to the product of their name, model and size (规格).
//
// Both grids edit copies held in the connection's temporary tables: the product list's unit
// quantity is written to the goods at Enter, the structure's lines are written back to
// chanpin_cailiaodyku whenever the structure grid moves, loses a line or the screen closes.
class Tchanpinjiegou_w : public ui::Form {
    Q_OBJECT
public:
    Tchanpinjiegou_w();

    void FormShow() override;
    bool FormCloseQuery() override;

    void query();                // "查询(&F)": the products of the keyword
    void productChanged();       // the current product changed: its structure
    void saveUnitQuantity();     // Enter in "单元数量"
    void Button3Click();         // "产品结构设置许可(&G)"
    void materialChosen();       // the material ComboBox_pm chooses, into the current line
    void deleteStructure();      // "删除整单结构"
    void deleteLine();           // "删除单条记录"
    bool writeBack();            // the structure's lines into chanpin_cailiaodyku; false: a cell refused

    QRadioButton* RadioButton1;  // 品名
    QRadioButton* RadioButton2;  // 型号
    QRadioButton* RadioButton3;  // 规格
    QComboBox* ComboBox1;        // keyword
    QPushButton* Button1;
    ui::DataGrid* dbgrid1;       // products
    QPushButton* Button3;
    ui::DataGrid* DBGrid2;       // structure
    QComboBox* ComboBox_pm;      // material names
    QComboBox* ComboBox_xh;      // the line's model; its list only shows, nothing chosen is written back
    QComboBox* ComboBox_gg;      // the line's size, likewise
    QPushButton* Button8;
    QPushButton* Button5;
    QMenu* PopupMenu1;

private:
    void showProduct();  // the current row's product and its stored structure
    void openStructure();
    void appendLine();
    void showLineValues();  // the current line's material, model and size in the boxes
    void fillModelLists(const QString& material);
    QVariantMap product_;  // cp_bm, cp_pm, cp_xh, cp_gg, cp_dw, cp_dw_jg
    ui::NameCode* material_;  // ComboBox_pm's gate
    bool returning_ = false;  // the product list going back to the product of a refused cell
};

extern Tchanpinjiegou_w* chanpinjiegou_w;
