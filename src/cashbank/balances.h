#pragma once
#include <QDate>
#include <QString>
#include <optional>

// Balances of the cashier's accounts, computed from the accounts' openings and the movements;
// no widgets. The balance screen, the running-balance screens and the year-end call these, and
// the finance bank ledger runs them on its own tables.
// The operator's running-balance table, named by the screen that last built it; the viewers
// and the prints read it.
inline QString running_balance_table;

namespace cashbank {

// The tables a balance is computed over and the tables it fills. Every name is checked as an
// identifier before it is used.
struct BalanceTables {
    QString accounts;                 // bianma, kaihuhang, zhanghao, jiefang, daifang
    QString journal;                  // fsdate, kemudm, name, zhanghao, jiefang, daifang
    bool tradeMoney = true;           // purchase payments and sales receipts count
    QString scratch = QStringLiteral("zhanghuyuelsku");
    QString result = QStringLiteral("jxcyhzhyueshowku");
    bool totalRow = false;            // the result ends with a row "合计" holding the total
    int decimals = 2;                 // the amounts are stored at: the finance ledger's cents,
                                      // the amount setting for the cashier's tables
    // The tables are the cashier's, which the year-end archives: a day of a closed year reads
    // that year's archives and the accounts it opened with (documents::Stretch).
    bool closedYears = false;
};
// The cashier's own tables at the amount setting (read when called, after login has set the
// names and the settings are loaded), closed years read from their archives.
BalanceTables tradeTables();

// The debits (jiefang) less the credits (daifang) of a table's rows in whole units at `decimals`,
// each total exact; none where a total or the difference passes 64 bits (money::totalLimitMessage()
// is then the caller's to say). `rows`, when given, receives the count of the rows.
std::optional<qint64> netUnits(const QString& table, int decimals, int* rows = nullptr);

// The totals of a balance result: its rows and the net side ("借" when the debits pass the
// credits, else "贷") with its amount, in whole units at the tables' decimals (none, and no side,
// for a total past 64 bits).
struct BalanceTotals {
    int rows = 0;
    QString side;
    std::optional<qint64> units;
};

// Fills the scratch with each source's contribution per account code (the openings whatever
// their date, the journal, payments as money out and receipts as money in up to asOf,
// inclusive) and rebuilds the result from it: one row per code with the greatest name and
// number, the debit and credit totals, the balance yue = debit - credit, exact at the tables'
// decimals, as an amount that is never negative and its side ("借" from 0 up, "贷" below). One transaction.
// A day of a closed year (BalanceTables::closedYears) counts that year's openings and archived
// rows; one whose openings were not kept is refused (documents::openingsOf), changing nothing.
BalanceTotals Find(const QDate& asOf, const BalanceTables& tables);

// The running-balance journal of one account between two days, written into `target` (made
// afresh from `templ`, which has the layout of yhckliushuizhangku) in ID order: the opening
// ("期初": the account row of the code and its movements before start; its side empty when
// there are none), each movement of the code with the balance after it and its side ("借",
// "贷", "平"), and after each month its subtotal and its total since start ("2005年03月小计:",
// "2005年03月累计:"), with an empty separator row between months. Zero amounts are left empty.
// The scratch receives the opening's contributions. One transaction. With closedYears, the
// opening of a first day in a closed year is that year's (as Find counts it) and the movements
// of every year the days cross are read where they lie; each year after the first runs on from
// its own openings (the cards or kept openings it started with, as they stand), so the balance
// after its days is the one Find gives for them. Where those openings differ from where the
// year before ended, one line on the year's first day ("2026年期初") carries the difference on
// its side, so each balance is the one before plus its row.
struct RunningTables {
    QString accounts;
    QString journal;
    QString scratch = QStringLiteral("yhckliushuizhangku_ls");
    QString templ = QStringLiteral("yhckliushuizhangku");
    QString target;
    // The opening counts the journal rows from the account's own opening date (its jzdate)
    // only, not every earlier row.
    bool openingFromAccountDate = false;
    // Purchase payments (money out) and sales receipts (money in) on the account count as its
    // movements too, so that the journal ends where the account's balance stands.
    bool tradeMoney = false;
    int decimals = 2;  // as BalanceTables::decimals
    bool closedYears = false;  // as BalanceTables::closedYears
};
// The cashier's tables with payments and receipts, at the amount setting; the operator's own table
// "yhckliushuizhangku_" + staff number.
RunningTables tradeRunningTables();
void buildRunningBalance(const QString& code, const QDate& start, const QDate& end, const RunningTables& tables);

}  // namespace cashbank
