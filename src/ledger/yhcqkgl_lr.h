#pragma once
#include "ledger/bankledger.h"
#include "ui/form.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
namespace ui { class LoadedRecord; class NameCode; }

// Enters or changes one movement of the finance cashier journal: 收款, 付款, 存款, 取款, 转帐,
// a tab each. Its caption ("银行存款明细帐" or "现金明细帐") follows the journal screen's account
// choice; its save button's caption is its mode.
class Tyhcqkgl_lr_w : public ui::Form {
    Q_OBJECT
public:
    enum { Receipt, Payment, Deposit, Withdrawal, Transfer };

    struct Tab {
        QString kind;            // "sk" ...
        QString accountMessage;
        QString amountMessage;
        QWidget* sheet = nullptr;
        QLineEdit* zy = nullptr;
        QComboBox* zh = nullptr;
        QLineEdit* zhanghao = nullptr;
        QLineEdit* zhbm = nullptr;
        ui::NameCode* account = nullptr;
        QComboBox* zhIn = nullptr;  // transfers: 转入帐户
        QLineEdit* zhanghaoIn = nullptr;
        QLineEdit* zhbmIn = nullptr;
        ui::NameCode* accountIn = nullptr;
        QLineEdit* pjh = nullptr;
        QDateEdit* date = nullptr;
        QComboBox* jsfs = nullptr;  // receipts and payments
        QLineEdit* jbren = nullptr;
        QLineEdit* jsje = nullptr;
        QPushButton* party = nullptr;
        QLabel* dwbm = nullptr;
    };

    Tyhcqkgl_lr_w();

    void FormShow() override;
    // The account lists of every tab again.
    void refillAccounts();
    // The journal screen's account choice: the caption and whether the accounts and settlement
    // ways of receipts and payments can be changed.
    void setCashMode(bool cash);
    bool cashMode() const;
    // "新增(&A)" of the screen: the tabs its caption offers, cleared.
    void prepareAdd(const QString& screenCaption);
    // An entry loaded for an edit: only its tab, filled; key is the pair's.
    void loadEntry(qint64 id, const bankledger::Entry& e, const QString& key);
    void Button1Click();  // save
    // The save of the current tab: a new entry, or the entry loaded (its ID, or a pair's key)
    // written. Leaving (the closing question's Yes), nothing more is asked. False when nothing
    // was stored.
    bool store(bool leaving = false);
    void choosePartyClick(int tab);
    void partyChosen(const QString& code, const QString& name);
    Tab& tab(int i) { return tabs_[i]; }
    bool adding() const;

    QTabWidget* PageControl1;
    QPushButton* Button1;
    QPushButton* Button2;
    ui::LoadedRecord* loaded;  // the entry the dialog changes, and the work typed into it

private:
    Tab build(int index);
    QString refusal(const Tab& t) const;
    bankledger::Entry entryOf(const Tab& t) const;
    void resetTab(int index);
    void tabShown(int index);
    void partyClosed(int index);
    Tab tabs_[5];
    int partyTab_ = Receipt;
};

extern Tyhcqkgl_lr_w* yhcqkgl_lr_w;
