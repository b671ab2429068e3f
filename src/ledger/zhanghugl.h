#pragma once
#include "ui/form.h"

class QComboBox;
class QDateEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;
namespace ui { class DataGrid; }

// "帐户管理": the finance cash and bank accounts of the chosen set. Besides the list it keeps, on
// controls it does not show, the movement display over the trade side's money with its balance
// refresh and print, and the push of the bank accounts into the chart of accounts.
class Tzhanghugl_w : public ui::Form {
    Q_OBJECT
public:
    Tzhanghugl_w();

    void FormShow() override;
    void Button1Click();   // the account list
    void Button4Click();   // "新增(&A)"
    void Button3Click();   // "修改(&E)"
    void Button2Click();   // "删除(&D)"
    void Button5Click();   // "打印(&P)"
    void DBGrid1DblClick();
    // Shows the list as the account picker of a caller's key: a double click then writes the
    // row into the caller (its PICKER_ENTRY) and closes the list; otherwise it edits.
    void pickFor(const QString& key);
    // The dialog's saves; false when the account was refused. editsave writes the account of
    // the code (the one the dialog loaded); false when no row was written.
    bool appendsave();
    bool editsave(qint64 code);

    void ComboBox1Click();  // the query bar's panels
    void Button6Click();    // "刷新帐户余额"
    void Button7Click();    // "显示流水收支记录"
    void Button11Click();   // the movements' print
    void Button8Click();    // "刷新银行存款明细科目"

    QRadioButton* RadioButton4;  // 银行存款
    QRadioButton* RadioButton5;  // 现金
    QPushButton* Button4;
    QPushButton* Button3;
    QPushButton* Button2;
    QPushButton* Button5;
    QPushButton* Button9;
    ui::DataGrid* DBGrid1;
    // Not shown.
    QPushButton* Button8;
    QTabWidget* PageControl1;
    QPushButton* Button1;
    QComboBox* ComboBox1;
    QWidget* Panel_date;
    QWidget* Panel_lslb;
    QDateEdit* DateTimePicker1;
    QDateEdit* DateTimePicker2;
    QRadioButton* RadioButton1;  // 任意
    QRadioButton* RadioButton2;  // 付款记录
    QRadioButton* RadioButton3;  // 收入记录
    QPushButton* Button6;
    QPushButton* Button7;
    QPushButton* Button11;

private:
    void layoutAccounts();
    QString pickingFor_;
    QString movementWhere_;  // the condition of the last movement display
    QVariantList movementParams_;
};

extern Tzhanghugl_w* zhanghugl_w;
