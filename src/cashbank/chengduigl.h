#pragma once
#include "ui/form.h"

class QComboBox;
class QDateEdit;
class QFrame;
class QLineEdit;
class QMenu;
class QPushButton;
namespace ui { class DataGrid; class NameCode; }

// The acceptance bill register: the events of a period with their filters, add, change and
// delete, the bill ledger, its print and the bills still held.
class Tchengduigl_w : public ui::Form {
    Q_OBJECT
public:
    Tchengduigl_w();

    void FormShow() override;
    void find();
    void Button7Click();   // "过滤(&S)": the filter panel
    void N2Click();        // "复位"
    void Button8Click();   // "...": the party picker
    void Button4Click();   // "新增(&A)"
    void Button3Click();   // "修改(&E)", double-click
    void Button2Click();   // "删除"
    void N1Click();        // "承兑汇票明细帐": the ledger of the period
    void Button9Click();   // "剩余承兑查询"
    void Button1Click();   // "打印(&P)": the ledger of the period, printed

    QPushButton* Button4;
    QPushButton* Button3;
    QPushButton* Button2;
    QPushButton* Button1;
    QPushButton* Button10;
    QPushButton* Button7;
    QPushButton* Button9;
    QPushButton* Button5;
    ui::DataGrid* DBGrid1;
    QFrame* Panel_set;
    QDateEdit* DateTimePicker1;
    QDateEdit* DateTimePicker2;
    QComboBox* ComboBox1;
    QLineEdit* Edit3;
    QLineEdit* Edit4;
    QComboBox* Edit1;
    ui::NameCode* party;  // Edit1 on the party catalogues
    QPushButton* Button8;
    QComboBox* ComboBox2;
    QPushButton* Button6;
    QMenu* PopupMenu1;
};

extern Tchengduigl_w* chengduigl_w;
