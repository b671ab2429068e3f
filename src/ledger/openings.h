#pragma once
#include <QString>
#include <QStringList>
#include <optional>

// The opening balances of the chosen set (tab_gocomeqichuku), without widgets: one row per leaf
// account of the chart, the amount jine on the side fangxiang, and jiefang / daifang agreeing
// with them once normalised.
namespace ledger::openings {

// Brings the table into line with the chart: every leaf account gets a row (code and name, the
// name the chart gives the code now),
// rows of codes the chart no longer has go, and the row of an account that has children goes
// when it holds no amount. Such a row that holds an amount stays (its balance is not dropped):
// their codes are returned so that the user can move the balance to a child. One transaction.
QStringList sync();

// jiefang and daifang from jine on the side fangxiang. A row without a side that holds an amount
// takes the side of its account's class (normalSide); rows "平" or without a side have 0 in
// jiefang and daifang, and their jine is 0 unless it holds an amount, which is never dropped.
void normalise();

// The amount of the card as typed: the value in yuan rounded to the cent, or the refusal
// ("期初余额输入类型无效。" for no number, the limit's message beyond it).
struct Amount {
    double value = 0;
    QString refusal;
};
Amount parseAmount(const QString& typed);
// The refusal of an opening amount typed into a dialog, empty when it may be stored: an empty
// one ("期初余额不能为空。"), one that reads as no number ("'1.2.3'不是有效的浮点数值。"), one
// beyond the limit, a negative one ("期初余额不能为负数。").
QString amountRefusal(const QString& typed);

// The side an opening of the account is stored on, for the side chosen ("借", "贷", "平", or
// empty for none) and the amount: a nil amount keeps the side chosen; an amount with none chosen
// takes the side of the account's class. The refusal when the amount has no side: "平" chosen
// ("余额方向为平,期初余额必须为0。"), or none chosen for an account whose class has no side
// ("余额方向不能为空。").
struct Side {
    QString side;
    QString refusal;
};
Side sideOf(const QString& code, const QString& chosen, double amount);

// ---- receivables (1131…) and payables (2121…) ----

inline const QString kPayable = QStringLiteral("2121");
inline const QString kReceivable = QStringLiteral("1131");

struct PartyOpening {
    QString code;    // kemudm
    QString name;
    QString amount;  // as typed
    QString side;    // "借", "贷", or empty for none: stored as sideOf gives it
};
// The checks of the entry dialog in order; empty when the opening may be stored. `adding`
// also refuses a code that has a row already; the side's refusal (sideOf) comes last.
QString refusal(const PartyOpening& o, bool adding);
// Adds the row, or rewrites name, side and amount of the row of the code (the code never
// changes). Checks first; returns the refusal, empty when stored.
QString add(const PartyOpening& o);
QString update(const PartyOpening& o);
void remove(const QString& code);

}  // namespace ledger::openings
