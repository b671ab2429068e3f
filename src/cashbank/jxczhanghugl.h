#pragma once
#include <QDate>
#include <QVariant>
#include <optional>

#include "ui/form.h"

class QPushButton;
namespace ui { class DataGrid; }

// The cashier's accounts (jxczhanghuku): cash accounts have codes from 1001001, bank accounts
// from 1002001; the opening is on the debit or the credit side.
namespace accounts {

enum class Kind { Cash, Bank };

struct Account {
    qint64 bianma = 0;
    QString kaihuhang;   // name
    QString zhanghao;    // number
    bool debit = true;   // side of the opening
    double jine = 0;     // opening amount, never negative
    QDate jzdate;
    // The opening as stored (money::figure: past 15 digits its decimal text), as load() reads it.
    QVariant stored;
    // Set by a card saved with the amount it showed unchanged (ui::unchangedFigure): add() and
    // update() then store `stored` as it is, every digit of it, jine aside.
    bool keepStored = false;
};

// The kind a code belongs to by its first four digits; false for a code of neither.
bool kindOf(qint64 code, Kind* kind);
// The next code of a kind: above every code of the kind that the accounts, the journal, the
// payments, the receipts and the cheque books hold, live or in a year's archive, so a code
// once given never returns; 0 when the kind's range (up to 1001999 or 1002999) is used up.
qint64 nextCode(Kind kind);
// Why the account's opening date cannot be stored: it lies in a year carried over, whose
// balances are fixed (documents::closedDayRefusal), and is not the date the account of the code
// holds already (the year-end dates a carried account on the closed year's last day); empty when
// it can.
QString openingDateRefusal(const Account& a);
// The first day an account can open on: the day after the last year carried over (invalid when
// none is).
QDate firstOpenDay();
// Adds an account; an empty text when done, else the refusal: its opening date's
// (openingDateRefusal), a name another account has ("开户行名称不能重复。") or a code another has
// ("帐户库有重复的帐户编码,请核实。").
QString add(const Account& a);
// Rewrites the account of the code (the code itself never changes); an opening date refused
// (openingDateRefusal) throws db::DbError carrying the refusal and changes nothing.
void update(const Account& a);
// Why the account cannot be deleted, empty when it can: it holds money (an opening or a carried
// balance), or journal rows, sales receipts, purchase payments or cheque books name its code,
// live or in a year's archive ("帐户已使用,不能删除。").
QString removalRefusal(qint64 bianma);
// Deletes the account; one with a refusal throws db::DbError carrying it and stays.
void remove(qint64 bianma);
Account load(qint64 bianma);
// The net opening of all accounts: the side ("借", "贷" or "平") and the amount in whole units at
// the amount setting; none (and no side) for a total past 64 bits.
std::optional<qint64> totals(QString* side);

}  // namespace accounts

// The account list: add, change, delete; a double-click edits, or picks the account for the
// screen that opened the list as its account picker.
class Tjxczhanghugl_w : public ui::Form {
    Q_OBJECT
public:
    Tjxczhanghugl_w();

    void FormShow() override;
    void find();
    void Getyue();            // the footer's total side and amount
    void Button4Click();      // "新增(&A)"
    void Button3Click();      // "修改(&E)"
    void Button2Click();      // "删除(&D)"
    void DBGrid1DblClick();
    // Shows the list as the account picker of the caller's key: a double-click then writes
    // the row into the caller (its PICKER_ENTRY) and closes the list.
    void pickFor(const QString& key);
    qint64 currentCode() const;

    ui::DataGrid* DBGrid1;
    QPushButton* Button4;
    QPushButton* Button3;
    QPushButton* Button2;
    QPushButton* Button5;

private:
    QString pickingFor_;
};

extern Tjxczhanghugl_w* jxczhanghugl_w;
