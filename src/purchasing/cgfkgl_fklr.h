#pragma once
#include "purchasing/cgfkgl.h"

class QLineEdit;
class QMenu;
class QPlainTextEdit;
namespace ui { class LoadedRecord; class NameCode; }

// The payment dialog: one payment's fields; its save button's caption is its mode.
class Tcgfkgl_fklr_w : public ui::Form {
    Q_OBJECT
public:
    enum class Mode { Add, Edit };

    Tcgfkgl_fklr_w();

    void FormShow() override;
    void setMode(Mode m);
    Mode mode() const { return mode_; }
    void clearEntry();        // empties the fields of a new payment, date today
    void fill(qint64 id, const payments::Payment& p);  // the stored payment of that ID
    // The fields as a payment, after the checks; false (with the message) when one fails.
    bool record(payments::Payment& p) const;
    void fillSupplierList();
    void fillAccountList();
    void Button3Click();      // the supplier picker
    void Button1Click();      // save
    // The save: the payment the fields hold stored (a new one after "确定要进行付款吗？"), or
    // written into the payment loaded. Leaving (the closing question's Yes), nothing more is
    // asked. False when nothing was stored.
    bool store(bool leaving = false);

    QComboBox* Edit1;         // supplier
    QLabel* Label_dwbm;
    QPushButton* Button3;     // "..."
    QLineEdit* Edit5;         // amount
    QDateEdit* DateTimePicker3;
    QComboBox* ComboBox1;     // type
    QComboBox* ComboBox3;     // method
    QComboBox* ComboBox4;     // account name
    QLabel* Label_zh;         // account number
    QMenu* PopupMenu1;
    QLineEdit* Edit7;         // account code
    QLineEdit* Edit6;         // summary
    QPlainTextEdit* Memo1;    // remark (not stored)
    QPushButton* Button1;     // save
    QPushButton* Button2;     // 关闭(&C)
    ui::NameCode* supplier;
    ui::NameCode* account;
    ui::LoadedRecord* loaded; // the payment the dialog changes, and the work typed into it

protected:
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    Mode mode_ = Mode::Add;
};

extern Tcgfkgl_fklr_w* cgfkgl_fklr_w;
