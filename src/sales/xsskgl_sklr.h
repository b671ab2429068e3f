#pragma once
#include "sales/xsskgl.h"

class QPlainTextEdit;
namespace ui { class LoadedRecord; class NameCode; }

// The receipt dialog: one receipt's fields; its save button's caption is its mode.
class Txsskgl_sklr_w : public ui::Form {
    Q_OBJECT
public:
    enum class Mode { Add, Edit };

    Txsskgl_sklr_w();

    void FormShow() override;
    void setMode(Mode m);
    Mode mode() const { return mode_; }
    void clearEntry();        // empties the fields of a new receipt; date, note and account number stay
    void fill(qint64 id, const receipts::Receipt& r);  // the stored receipt of that ID
    // The fields as a receipt, after the checks; false (with the message) when one fails.
    bool record(receipts::Receipt& r) const;
    void fillLists();         // accounts, customers, salesmen
    void customerSearch();    // Enter in the customer box
    void Button2Click();      // save
    // The save: the receipt the fields hold stored (a new one after "确定要进行收款吗？"), or
    // written into the receipt loaded. Leaving (the closing question's Yes), nothing more is
    // asked. False when nothing was stored.
    bool store(bool leaving = false);

    QComboBox* Edit1;         // customer
    QLabel* Edit2;            // customer code
    QPushButton* Button1;     // "..."
    QComboBox* ComboBox4;     // account name
    QLineEdit* Edit7;         // account code
    QLabel* Label_zh;         // account number
    QLineEdit* Edit6;         // summary
    QComboBox* ComboBox3;     // method
    QComboBox* combobox5;     // salesman
    QDateEdit* DateTimePicker3;
    QLineEdit* Edit5;         // amount
    QPlainTextEdit* Memo1;    // note (not stored)
    QPushButton* Button2;     // save
    QPushButton* Button3;     // 关闭(&C)
    ui::NameCode* customer;
    ui::NameCode* account;
    ui::NameCode* salesman;   // combobox5's gate: operators of the role 业务员
    ui::LoadedRecord* loaded; // the receipt the dialog changes, and the work typed into it

private:
    Mode mode_ = Mode::Add;
};

extern Txsskgl_sklr_w* xsskgl_sklr_w;
