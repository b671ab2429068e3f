#pragma once
#include "ui/form.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
namespace ui { class DataGrid; }

// "固定资产": the fixed-asset cards of the chosen set, 40 titled columns, the first four frozen.
class Tgdzcgl_w : public ui::Form {
    Q_OBJECT
public:
    Tgdzcgl_w();

    void FormShow() override;
    void find();           // "查询(&F)": every card, by asset number
    void ComboBox5Click(); // the search field chooser shows its input
    void Button2Click();   // "新增(&A)"
    void Button3Click();   // "修改(&X)", double click
    void Button12Click();  // "删除(&D)"
    void appendnull();     // clears the card
    void showRecordContent();
    qint64 currentId() const;

    QComboBox* ComboBox5;
    QLabel* Label1;
    QLineEdit* Edit1;
    QComboBox* ComboBox1;
    QWidget* Panel_date;
    QDateEdit* DateTimePicker1;
    QDateEdit* DateTimePicker2;
    QPushButton* Button1;
    QPushButton* Button12;
    QPushButton* Button2;
    QPushButton* Button3;
    QPushButton* Button6;  // 打印: nothing bound
    QPushButton* Button4;  // 减少: nothing bound
    QPushButton* Button5;  // 变动: nothing bound
    ui::DataGrid* DBGrid1;
    QPushButton* Button8;
};

extern Tgdzcgl_w* gdzcgl_w;
