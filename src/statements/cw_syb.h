#pragma once
#include <QHash>
#include <QString>
#include <functional>

#include "ui/form.h"

namespace statements {

// The four columns of the profit and loss statement: label suffix and its days (both included,
// 'yyyy-MM-dd' text; a previous-year day keeps the month and day, so 29 February of a year
// without one still closes February).
struct ProfitColumn {
    QString suffix, from, to;
};
// For a period of year Y (the month picker's) from S to E: "_bys" S..E, "_tqs" the same days
// in Y-1, "_bnljs" Y-01-01..E, "_tnljs" (Y-1)-01-01 to E's day in Y-1.
QList<ProfitColumn> profitColumns(int year, const QString& first, const QString& last);

// What a line of the statement sums of an account (and its sub-accounts) over a column.
enum class Side { Debit, Credit, CreditLessDebit };
// The amount of every line for one column, by label stem ("zyywsr", ...), from the sums of
// the accounts the lines name.
QHash<QString, qint64> profitColumn(const std::function<qint64(const QString& code, Side side)>& sum);

}  // namespace statements

// Holder of the profit and loss builder; never shown.
class Tcw_syb_w : public ui::Form {
    Q_OBJECT
public:
    Tcw_syb_w();

    // Sums the voucher lines of the lines' accounts, each with its sub-accounts, over the four
    // columns of the period of the period dialog; then writes the date of the last day and
    // every amount into the labels of bb_sunyibiao_w. Writes nothing to the database.
    void cw_syb();
};

extern Tcw_syb_w* cw_syb_w;
