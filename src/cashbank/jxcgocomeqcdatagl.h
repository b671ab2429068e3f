#pragma once
#include "ui/form.h"

class QComboBox;
class QPushButton;
class QRadioButton;
namespace ui { class DataGrid; class NameCode; }

// The openings of receivables and payables (jxcgocomeqichuku), one per party: listed by kind
// ("应付" suppliers, "应收" customers, "全部") and name; added, changed and deleted through the
// dialog jxcgocomeqcdatagl_lr_w.
class Tjxcgocomeqcdatagl_w : public ui::Form {
    Q_OBJECT
public:
    Tjxcgocomeqcdatagl_w();

    void FormShow() override;
    void Label4Click();       // the name list again, by the kind
    void Button2Click();      // "查询(&F)"
    void RadioButtonClick();  // a kind chosen: names again and the list
    void Button4Click();      // "...": the party picker writes the name into Edit3
    void w1Click();           // "新增(&A)"
    void w2Click();           // "修改(&E)", and the double-click
    void w4Click();           // "删除(&D)"
    // The kind filter: "应付", "应收" or "全部".
    QString kind() const;

    QComboBox* Edit3;         // name filter
    ui::NameCode* party;
    QPushButton* Button4;
    QPushButton* Button2;
    QRadioButton* RadioButton1;  // 应付
    QRadioButton* RadioButton2;  // 应收
    QRadioButton* RadioButton3;  // 全部
    QPushButton* w1;
    QPushButton* w2;
    QPushButton* w4;
    QPushButton* Button3;     // "期初日期设置" (not shown)
    QPushButton* Button1;
    ui::DataGrid* DBGrid1;
};

extern Tjxcgocomeqcdatagl_w* jxcgocomeqcdatagl_w;
