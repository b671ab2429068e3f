#pragma once
#include "ui/form.h"

class QComboBox;
class QDateEdit;
class QMenu;
class QPushButton;
class QRadioButton;
namespace ui { class DataGrid; class NameCode; }

// The goods gross profit: each invoice line of a period against its batch's purchase price,
// per line ("明细") or summed per goods or per batch and goods ("汇总").
class Tshangpinliruntotalbiao_w : public ui::Form {
    Q_OBJECT
public:
    Tshangpinliruntotalbiao_w();

    void FormShow() override;
    void query();          // "查询(&F)"
    void reset();          // "复位(&R)"
    void setSummary(bool summary);  // ticks "汇总" or "明细"; the caption follows
    void DBGrid1DblClick();         // the other mode, queried

    QDateEdit* DateTimePicker1;
    QDateEdit* DateTimePicker2;
    QComboBox* ComboBox6;  // 汇总字
    QComboBox* ComboBox2;  // name
    ui::NameCode* goods;   // ComboBox2: a goods picked, or every goods whose name contains the text typed
    QComboBox* ComboBox3;  // model
    QComboBox* ComboBox4;  // size
    QComboBox* ComboBox5;  // 批次: takes no part
    QComboBox* ComboBox1;  // order (hidden)
    QPushButton* Button7;  // "..."
    QPushButton* Button2;  // 查询(&F)
    QPushButton* Button3;  // 复位(&R)
    QPushButton* Button4;  // 打印(&P): no action
    QPushButton* Button6;  // Excel导出: no action
    QPushButton* Button5;  // 关闭(&C)
    QMenu* PopupMenu1;
    QRadioButton* RadioButton1;  // 汇总
    QRadioButton* RadioButton2;  // 明细
    ui::DataGrid* DBGrid1;

protected:
    void contextMenuEvent(QContextMenuEvent* e) override;
};

extern Tshangpinliruntotalbiao_w* shangpinliruntotalbiao_w;
