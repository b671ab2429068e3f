#pragma once
#include "cashbank/cheques.h"
#include "ui/form.h"

class QAction;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QWidget;
namespace ui {
class DataGrid;
class NameCode;
}

// The cheque register: the cheques of a search, and the commands that carry a cheque through
// its states (hand out, change, pay, void, write off).
class Tzhipiaozhangbu_w : public ui::Form {
    Q_OBJECT
public:
    Tzhipiaozhangbu_w();

    void FormShow() override;
    void Button2Click();     // "复位(&E)"
    void ComboBox1Click();   // the search field chosen: its panel
    void find();
    void N1Click();          // 领用
    void N2Click();          // 修改
    void N3Click();          // 支付
    void N4Click();          // 作废
    void N5Click();          // 核销
    void DBGrid1DblClick();

    QPushButton* Button3;
    QPushButton* Button7;
    QPushButton* Button2;
    QPushButton* Button1;
    QPushButton* Button5;
    QComboBox* ComboBox1;
    QWidget* Panel_date;
    QDateEdit* DateTimePicker1;
    QDateEdit* DateTimePicker2;
    QWidget* Panel_value;
    QLabel* Label2;
    QComboBox* ComboBox2;
    QLineEdit* Edit1;
    QComboBox* ComboBox_zh;  // 银行帐户: the accounts
    ui::DataGrid* DBGrid1;
    QMenu* PopupMenu1;
    QAction* N1;
    QAction* N2;
    QAction* N3;
    QAction* N4;
    QAction* N5;

private:
    ui::NameCode* account_;  // ComboBox_zh's gate
    QString state() const;
    qint64 currentId() const;
    void refresh();
    // A command that asks before it acts on the current cheque.
    void confirmed(cheques::Command command, const QString& question, void (*act)(qint64));
};

extern Tzhipiaozhangbu_w* zhipiaozhangbu_w;
