#pragma once
#include "office/hetonggl_sfkuan.h"

namespace ui { class LoadedRecord; }

// The card of one receipt or payment: the contract by its number, the date and the amount.
class Thetonggl_sfkuan_lr_w : public ui::Form {
    Q_OBJECT
public:
    enum class Mode { Append, Edit };
    static QString confirmCaption(Mode mode);
    Thetonggl_sfkuan_lr_w();

    void setMode(Mode mode);
    Mode mode() const { return mode_; }
    // A new row: number and amount emptied, date today, no contract yet.
    void clearEntry();
    // Shows a stored row with the contract data it copied.
    void fill(const contractmoney::Entry& e);
    // The contract of the number typed: its name, party and total, nothing else (the amount
    // stays as typed).
    void lookup();
    // Enter in the number, or the focus leaving it: the card on the screen looks a number up
    // once (lookup), and Enter then goes on to the amount.
    void numberEntered();
    void Button3Click();     // confirm
    // The same; leaving (the closing question's Yes), nothing more is asked. False when nothing
    // was stored.
    bool store(bool leaving = false);

    QLineEdit* Edit1;        // contract number
    QLabel* Label2;          // contract name
    QLabel* Label3;          // party B (hidden)
    QLabel* Label6;          // contract total (hidden)
    QDateEdit* DateTimePicker1;
    QLineEdit* Edit2;        // amount
    QPushButton* Button3;    // confirm
    QPushButton* Button4;    // &C退出
    ui::LoadedRecord* loaded;  // the row the card changes, and the work typed into it

private:
    void setContract(const std::optional<contractmoney::ContractCopy>& c);
    std::optional<contractmoney::ContractCopy> contract_;
    QString lookedUp_;  // the number contract_ is of (trimmed, upper case)
    Mode mode_ = Mode::Append;
};

extern Thetonggl_sfkuan_lr_w* hetonggl_sfkuan_lr_w;
