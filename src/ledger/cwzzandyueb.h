#pragma once
#include "db/database.h"
#include "report/reportform.h"
#include "ui/form.h"

class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace ui { class DataGrid; }

// "总账余额表": per account (一级: per first-level account) of the chosen set the opening, the
// period's movements, the closing balance and the year to date, as debit and credit pairs, from
// the balance engine's result table; filtered by its account box (ledger::searchCondition: a code
// prefix, an account text or a part of a name); opens an account's detail ledger.
class Tcwzzandyueb_w : public ui::Form {
    Q_OBJECT
public:
    Tcwzzandyueb_w();

    // Computes the result for the dates, the level and the prefix as they stand, and shows it.
    void find();
    void Button5Click();  // "账簿明细账(&R)" and a double click
    void Button6Click();  // "打印(&P)"
    // Nothing shown, 账簿明细账 and 打印 off until the next 查询: they were another operator's, or of the data before.
    void startAfresh() override;

    QDateEdit* DateTimePicker1;
    QDateEdit* DateTimePicker2;
    QLineEdit* Edit1;
    QRadioButton* RadioButton3;  // 一级
    QRadioButton* RadioButton4;  // 明细
    QRadioButton* RadioButton1;  // 全部
    QPushButton* Button2;        // 查询(&F)
    ui::DataGrid* DBGrid1;
    QPushButton* Button5;
    QPushButton* Button6;
    QPushButton* Button1;        // 关闭(&C)

private:
    // The result's rows the account box of the last computation chooses.
    QString listSql(db::Params& params) const;
    QString prefix_;
    QString table_;  // the table of the last computation: the grid and the print read it
    report::Heading heading_;  // the period of the last computation
};

extern Tcwzzandyueb_w* cwzzandyueb_w;
