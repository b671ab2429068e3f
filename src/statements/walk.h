#pragma once
#include <QString>
#include <QStringList>
#include <vector>

// The shape shared by the trial balance and the account balance table: per account a few
// amounts, then a subtotal per first-level account (the first four code characters), per class
// and for everything. Pure functions, amounts in whole cents.
namespace statements {

// The report order of a class: 资产类 1, 负债类 2, 权益类 3, 成本类 4, 损益类 5; 0 for any other
// text. The grand total "总计" is 6.
int classRank(const QString& cls);
inline constexpr int kTotalRank = 6;
inline const QString kTotal = QStringLiteral("总计");

// One account as the walk reads it.
struct AccountRow {
    QString code;   // trimmed
    QString cls;
    std::vector<qint64> amounts;
};

// One row written by the walk: a detail (code as it is), a first-level subtotal (the four
// characters), a class subtotal (the class name) or the grand total ("总计").
struct WalkRow {
    QString kemudm;
    std::vector<qint64> amounts;
    QString yhdjhao;  // the class, or "总计"
    // A first-level subtotal standing below its account's own detail row (lines booked on the
    // parent itself): the two share the code and are labelled apart.
    bool subtotalOfOwn = false;
};

// Orders the accounts by class rank, then by code.
void sortForWalk(std::vector<AccountRow>& rows);

// The rows in the order they are written, from accounts ordered as sortForWalk orders them:
// - each account's detail row, except for codes whose first four characters are "1131" or
//   "2121" (receivables and payables, whose party sub-accounts show only as their group), and
//   for a first-level account with sub-accounts whose own amounts are all zero;
// - after the last account of a first-level group, its subtotal (the sums over every account
//   whose code begins with those four characters), when that last code is longer than four
//   characters, and always for 1131 and 2121, so that each first-level group shows once as a
//   group (its one account's detail row, or its subtotal) and the groups add up to the class;
//   a subtotal below the first-level account's own row is marked subtotalOfOwn;
// - after the last account of a class, its subtotal (the sums over every account of the class);
// - last, the grand total over every account.
// When the group and the class end at the same account, the group's subtotal comes first. No
// accounts give no rows (no grand total either).
std::vector<WalkRow> walk(const std::vector<AccountRow>& accounts);

}  // namespace statements
