#pragma once
#include <QDate>
#include <QString>
#include <QVariantList>

// Conditions on the voucher lines of the chosen set, as the voucher query states them, and what
// the list print and the summary by first-level account make of the lines they select. Without
// widgets: the query screen fills the conditions, the list, its settings re-run, the browse and
// the summary reuse the one filter of the last query.
namespace ledger::vouchers {

struct Conditions {
    enum class Side { Either, Debit, Credit };  // "借贷金额:", "借方金额:", "贷方金额:"
    QDate from, to;
    qint64 numberFrom = 1, numberTo = 9999;
    QString codeFrom = QStringLiteral("0"), codeTo = QStringLiteral("999999999");  // compared as text
    Side side = Side::Either;
    bool anyAmount = true;
    qint64 amountFrom = 0, amountTo = 0;  // cents, both ends included
    QString summary, maker, documentNumber, word;  // each "contains"; a null column never matches
};

// A WHERE clause (beginning with " where ") and its bound values.
struct VoucherFilter {
    QString where;
    QVariantList params;
    bool isEmpty() const { return where.isEmpty(); }
};

VoucherFilter filterOf(const Conditions& c);

// The ORDER BY text of the query's list.
inline const QString kListOrder = QStringLiteral(" order by pzdate,pingzhenzihao,pingzhenbianhao,orderId");

// Fills pzmingxidan with the lines of the filter in `order` (an ORDER BY text of the program's
// own, or empty), five to a row: a voucher (month, word and number) starts a new row, which
// holds its date, word and number; a row's totals cover its own lines. Returns the number of
// rows. One transaction.
int fillPrintTable(const VoucherFilter& filter, const QString& order);

// Rebuilds pingzhenTotalku from the lines of the filter: one row per first four characters of
// the account code with its debit and credit sums and the name of that account in the set's
// chart, then the row "合计:" with the sums of all. Returns the number of rows, the total
// included. One transaction.
int summarize(const VoucherFilter& filter);

}  // namespace ledger::vouchers
