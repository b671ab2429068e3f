#pragma once
#include "report/reportform.h"
#include "ui/form.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
namespace ui {
class DataGrid;
class NameCode;
}

// "明细账": one leaf account's detail ledger over two dates, built by the balance engine into the
// operator's table: the opening, each voucher line with the balance after it, per month its
// subtotal and cumulative rows. Shown 三栏式 (two amount columns) or 数量金额式 (quantity, price
// and amount on each side); a double click on a line opens its voucher.
class Tcwmingxizhang_w : public ui::Form {
    Q_OBJECT
public:
    Tcwmingxizhang_w();

    void FormShow() override;  // the leaf accounts under the prefix Edit1 into the account box
    void Button2Click();       // "查询(&F)"
    void Button4Click();       // "..."
    void DBGrid1DblClick();    // the voucher of a line row
    void Button5Click();       // "打印(&P)"
    // Nothing shown, 查阅凭证 and 打印 off until the next 查询: it was another operator's, or of the data before.
    void startAfresh() override;

    QComboBox* ComboBox1;      // 科目: "code name"
    ui::NameCode* nameCode;    // ComboBox1's gate: the leaf accounts under the prefix Edit1
    QPushButton* Button4;
    QPushButton* Button2;
    QDateEdit* DateTimePicker1;
    QDateEdit* DateTimePicker2;
    QComboBox* ComboBox4;      // 显示方式
    ui::DataGrid* DBGrid1;
    QPushButton* Button3;      // 查阅凭证(&R)
    QPushButton* Button5;
    QPushButton* Button1;      // 关闭(&C)
    QLineEdit* Edit1;          // hidden: the code prefix of the account list

    // The account box's list: the leaf accounts under the prefix Edit1.
    void listAccounts();

private:
    void layoutGrid();
    report::Heading heading_;  // the period of the ledger built
    QString table_;            // the table the ledger was built into: the grid and the print read it
};

extern Tcwmingxizhang_w* cwmingxizhang_w;
