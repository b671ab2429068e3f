#pragma once
#include <QDate>
#include <QString>
#include <vector>

#include "db/database.h"

// The balance engine of the chosen set, without widgets: every ledger, the year-end and the
// statements take their figures from here. Its inputs are the set's opening balances
// (tab_gocomeqichuku) and voucher lines (tab_pingzhenku); names come from its chart
// (tab_kemuku). Amounts are whole cents, summed in SQL by money_units, one set-based statement
// per computation.
//
//   setStart()           the chosen set's start date (null when no set is chosen)
//   Period               a start day S and an end day E (both included) and a roll-up
//   figuresSql(p, ps)    the SELECT behind figures(), for statements that build on it: one row per
//                        account (or code prefix) with kemudm, name and the eight sums in cents
//   figures(p)           per account: the opening before S (debits and credits separately, the
//                        openings included), the debits and credits of S..E, the closing netted
//                        onto the larger side (class ignored), the year to date (1 January of S's
//                        year .. E; the openings count only when that year is the set's start year)
//   closingAt(day, n)    per account (or code prefix of n characters): the signed closing
//                        balance after the day (debit positive), openings included
//   buildGeneralLedger   writes figures() into the operator's generalLedgerTable()
//   buildDetailLedger    writes one account's detail ledger into the operator's detailLedgerTable()
namespace ledger::balances {

// The characters of a first-level account code.
inline constexpr int kFirstLevel = 4;

struct Period {
    QDate start;
    QDate end;
    // 0: one row per account code; n > 0: the codes rolled up into their first n characters
    // (kFirstLevel gives the first-level accounts).
    int rollUp = 0;
};

// One account's (or code prefix's) figures, in cents.
struct Figures {
    QString code;
    QString name;  // from the chart; the opening's name when the chart lacks the code
    qint64 openingDebit = 0, openingCredit = 0;
    qint64 periodDebit = 0, periodCredit = 0;
    qint64 closingDebit = 0, closingCredit = 0;  // at most one of them is not 0
    qint64 yearDebit = 0, yearCredit = 0;
    // Debit minus credit at the end of the period.
    qint64 closing() const { return closingDebit - closingCredit; }
};

QDate setStart();

// The statement and its values: columns kemudm, name, jiefang_qc, daifang_qc, jiefang_bq,
// daifang_bq, jiefangtotal_bq, daifangtotal_bq (cents), ordered by kemudm. Appends its values to
// params. An account with neither opening nor lines up to E has no row.
QString figuresSql(const Period& period, db::Params& params);
// The figures, in code order, the closing pair computed.
std::vector<Figures> figures(const Period& period);

struct Balance {
    QString code;
    qint64 amount = 0;  // debit minus credit
};
// The balances after `day` (openings and every line up to it), per code or code prefix.
std::vector<Balance> closingAt(const QDate& day, int rollUp = 0);

// ---- Result tables of the operator logged in ----

// "gocomehuizongku_" + staff number: kemudm, name, the eight amounts (jiefang_qc, daifang_qc,
// jiefang_bq, daifang_bq, jiefang_qm, daifang_qm, jiefangtotal_bq, daifangtotal_bq; 0 is NULL),
// fangxiang_qc and yue_qc (left empty), ID in code order.
QString generalLedgerTable();
// Rebuilds it from figures() in one transaction; returns its rows.
int buildGeneralLedger(const Period& period);

// "gocomezhangmingxibu_" + staff number, in ID order: the opening row "期初:" (balance and side),
// each line of the account in S..E by date, voucher number, line order with the balance after it
// (b + debit - credit: "借" above 0, "贷" below, "平" at 0), and after each month its subtotal
// ("2005年06月小计:") and its total since S ("2005年06月累计:"), a separator row (kemudm only)
// between months. A line's quantity and price stand on its debit side when it has a debit, else
// on its credit side. Zero amounts, quantities and prices are NULL.
QString detailLedgerTable();
// Rebuilds it for the account in one transaction; returns its rows.
int buildDetailLedger(const QString& code, const QDate& start, const QDate& end);

}  // namespace ledger::balances
