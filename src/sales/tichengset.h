#pragma once
#include "ui/form.h"

class QComboBox;
class QPushButton;
namespace ui { class DataGrid; class NameCode; }

// The commission rates of the goods ("业务提成设置"): one row per goods item of the kind
// "商品", the rate typed in place.
class Ttichengset_w : public ui::Form {
    Q_OBJECT
public:
    Ttichengset_w();

    void FormShow() override;
    bool FormCloseQuery() override;
    void query();   // "查询(&F)"
    void reset();   // popup "复位"
    // The product picker's choice: the goods by its code, its name, model and size shown.
    void choosePicked();
    // The work table of the operator the grid edits; each rate written there is stored at once.
    static QString workTable();

    QComboBox* ComboBox2;  // name
    ui::NameCode* goods;   // its goods (the code in a hidden label)
    QComboBox* ComboBox3;  // model
    QComboBox* ComboBox4;  // size
    QPushButton* Button7;  // "..."
    QPushButton* Button2;  // 查询(&F)
    QPushButton* Button5;  // 关闭(&C)
    ui::DataGrid* DBGrid1;

protected:
    void contextMenuEvent(QContextMenuEvent* e) override;
};

extern Ttichengset_w* tichengset_w;
