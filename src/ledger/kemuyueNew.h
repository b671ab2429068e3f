#pragma once
#include "db/database.h"
#include "ledger/openings.h"
#include "ui/form.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace ui { class DataGrid; }

// "科目期初": the opening balances of the chosen set's leaf accounts, edited in the grid (side by
// the drop-down over the direction cell, the amount typed) or on the card. Each opening first
// brings the table into line with the chart; each close normalises the debit and credit columns.
class TkemuyueNew_w : public ui::Form {
    Q_OBJECT
public:
    TkemuyueNew_w();

    void FormShow() override;
    void Find();            // the rows of the search, in code order
    void Edit1Change();     // the search: a whole number is a code prefix, any other text a name part
    void ComboBox1Click();  // a side chosen in the drop-down: written into the current row
    void ComboBox1Click(const QString& side);  // the side and the debit and credit that follow it
    void speedButton1Click();  // "&E编辑阅览": the current row on the card
    void showRecord();      // the current row into the card
    void Button5Click();    // "&E打印"
    void placeComboBox();   // the drop-down over the direction cell when it is current

    QLineEdit* Edit1;
    QLabel* Label3;   // the set's start date
    ui::DataGrid* DBGrid1;
    QLabel* Label1;   // 当前科目
    QComboBox* ComboBox1;
    QPushButton* speedButton1;
    QPushButton* Button5;
    QPushButton* Button10;

protected:
    void hideEvent(QHideEvent* e) override;
    bool FormCloseQuery() override;  // a refused cell keeps the screen

private:
    ledger::openings::Side lineSide() const;  // the side of the current line's amount
    QString where_;
    db::Params params_;
    bool focusSide_ = false;  // a refused line: the drop-down takes the cursor when it shows
};

extern TkemuyueNew_w* kemuyueNew_w;
