#pragma once
#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <random>

#include "db/database.h"
#include "documents/documents.h"

namespace ui { class DataGrid; }

// The benchmark data set: years of a small trading company, reproducible from a seed. Each
// subsystem adds its own part (purchasing now; sales, stock, cash and ledger later) on top of
// the shared master data, which every part draws from.
namespace bench {

struct Options {
    int years = 10;
    quint32 seed = 20061212;
    int receiptLinesPerYear = 100000;  // 10 years give about 1,000,000 receipt lines
    int transferLinesPerYear = 10000;  // 10 years give about 100,000 transfer lines
    int issueLinesPerYear = 100000;    // and about 1,000,000 invoice lines
    int salesReceiptsPerYear = 10000;  // about 100,000 receipts from customers
    int salesOrderLinesPerYear = 20000;  // and about 200,000 sales order lines
    int journalRowsPerYear = 100000;     // about 1,000,000 cash and bank journal rows
    QDate lastDay = QDate(2025, 12, 31);
    QDate firstDay() const { return QDate(lastDay.year() - years + 1, 1, 1); }
};

struct Supplier { qint64 code; QString name; };
struct Goods {
    QString code, name, model, spec, unit, category, categoryCode;
    double price;
};
struct Warehouse { QString code, name; };
struct Account { qint64 code; QString name, number; };

class Generator {
public:
    explicit Generator(Options options = {});

    // Everything of every subsystem present.
    void all();

    // Master data: suppliers, goods and categories, warehouses, buyers, cash accounts (the
    // lists are drawn when the generator is made; this writes them).
    void masterData();
    // Purchasing: orders, receipts, returns and payments over the years.
    void purchasing();
    // The general ledger: an account set of that code, chosen, with a chart of four levels per
    // class: `perClass` accounts of each of the five classes (10 first-level accounts, 9 children
    // each, the rest spread below them), written through the chart's own save code.
    void ledgerSet(qint64 code, int perClass = 1000);
    // Sales: customers, products ("B…"), invoices, returns and orders over the years, through
    // the documents' own save code.
    void sales();
    // Receipts from the customers over the years, through the receipt functions, and a
    // commission rate for every goods item.
    void receipts();
    // The cashier's journal over the years on the cash and bank accounts: receipts and payments
    // of income and expense types, and transfers between accounts as pairs, through the
    // journal's own save code.
    void journal();
    // Stock: transfers between the warehouses over the years, through the documents' own save code.
    void transfers();
    // The chosen set's finance bank ledger: its cash account and `banks` bank accounts, and
    // `rows` journal rows over the last year (receipts, payments, deposits, withdrawals and
    // transfers) through the journal's own save code. Returns the rows stored.
    int bankJournal(int rows, int banks = 4);
    // Receivables and payables: an opening for every supplier (mostly payable) and customer
    // (mostly receivable) of the party tables, through the openings' own save code.
    void openings();
    // Cheque books bought over the years on the bank accounts, through the purchase code:
    // `books` books of `perBook` cheques each.
    void chequeBooks(int books, int perBook = 1000);
    // Acceptance bills over the years through the bill code: about `rows` register rows, each
    // bill received, then paid out, discounted or matured, in full or in part.
    void bills(int rows);
    // Vouchers of the chosen set through the voucher service: about `lines` lines spread over the
    // years' working days, 2 to 20 lines each, balanced, on the set's leaf accounts. Returns the
    // number of lines stored.
    int vouchers(int lines);
    // Opening balances of the chosen set through the openings' own code: a row for every leaf
    // account, about half of them with an amount on a side drawn at random. Returns the rows
    // with an amount.
    int accountOpenings();

    const Options& options() const { return o_; }
    const QVector<Supplier>& suppliers() const { return suppliers_; }
    const QVector<Goods>& goods() const { return goods_; }
    int receiptLines() const { return receiptLines_; }
    int returnLines() const { return returnLines_; }
    int orderLines() const { return orderLines_; }
    int paymentCount() const { return payments_; }
    int issueLines() const { return invoiceLines_ + salesReturnLines_; }
    int transferLines() const { return transferLines_; }
    int salesReceipts() const { return salesReceipts_; }
    int journalRows() const { return journalRows_; }
    int invoiceLines() const { return invoiceLines_; }
    int salesReturnLines() const { return salesReturnLines_; }
    int salesOrderLines() const { return salesOrderLines_; }
    // A sales order of `lines` lines of one customer on one day, delivering 3 to 30 days later,
    // saved through the documents' own save code; returns its number.
    QString salesOrder(const QDate& day, int lines);
    const QVector<Supplier>& customers() const { return customers_; }
    // An invoice of `lines` lines of one customer on one day, saved through the documents' own
    // save code (goods and products alike); returns its number.
    QString invoice(const QDate& day, int lines);
    // Takes the customers and products back from a data set made earlier (useDataSet), so the
    // sales documents above can be added to it.
    void attachSales();

    // Saves a receipt of `lines` lines of one supplier on one day through the documents' own
    // save code; returns its number.
    QString receipt(const QDate& day, int lines);
    // Such a receipt, not saved.
    documents::Document receiptDocument(const QDate& day, int lines);

private:
    void makeMasterData();
    documents::Document movement(const QDate& day, int lines, int maxQuantity);
    documents::Document issue(const QDate& day, int lines, int maxQuantity);
    int uniform(int lo, int hi);  // lo..hi inclusive
    double price(const Goods& g);
    QVector<QDate> workingDays() const;

    Options o_;
    std::mt19937 rng_;
    QVector<Supplier> suppliers_;
    QVector<Goods> goods_;
    QVector<Warehouse> warehouses_;
    QStringList buyers_;
    QVector<Account> accounts_;
    QVector<QVector<int>> supplied_;  // per supplier: the goods it sells
    const Goods& goodsOf(int supplier);
    // The prices of the batches received on batchDay_, by goods code and batch.
    QDate batchDay_;
    QHash<QString, double> batchPrices_;
    int receiptLines_ = 0, returnLines_ = 0, orderLines_ = 0, payments_ = 0, transferLines_ = 0;
    QVector<Supplier> customers_;
    QVector<Goods> products_;
    int invoiceLines_ = 0, salesReturnLines_ = 0, salesReceipts_ = 0, salesOrderLines_ = 0, journalRows_ = 0;
};

// Opens a copy of the data set kept in `file` in place of the current database (checked and
// brought up to date as the program opens any file); false when there is no such file.
bool openKept(const QString& file);

// The data set of every benchmark: opens the one kept in `file` by an earlier run in place of
// the current database, or makes it (every part, from the options' seed) and keeps a copy in
// `file` for the next run. An empty name keeps it in the temporary folder, named after the
// years and the seed. Prints what it did.
void useDataSet(const Options& options = {}, QString file = QString());

// The middle one of the times (the upper of the two middle ones of an even count).
double middle(QVector<double> ms);
// The median time of f over `runs` runs, in milliseconds.
double median(const std::function<void()>& f, int runs = 5);
// The time of f as Shell::warmed takes a script's: one run, and where that took under 20 ms the
// mean of the runs that follow it as many times as the shell repeats such a script. A short
// figure is then taken warm on both sides.
double warmed(const std::function<void()>& f);

// The sqlite3 shell (its own process, the system's library) on the program's database file:
// the baseline every figure is printed beside. Values are spliced in as literals, so only the
// benchmarks' own dates and numbers go in.
class Shell {
public:
    // The median time of `runs` runs of the script (its rows are discarded): the shell's own
    // ".timer" figure of each run, summed over the script's statements. -1 when the shell is
    // missing or the script fails.
    static double median(const QString& script, int runs = 5);
    // The time of the script's second run in one shell, the first having warmed the shell's
    // caches: one figure to pair with one of the program's, taken at the same moment. -1 as
    // median.
    static double warmed(const QString& script);
    // The median time of the scripts, each run once, in order, in one shell: for writes that
    // must not be repeated at the same place.
    static double medianOfEach(const QStringList& scripts);
    // The statement with each "?" replaced by the next value as an SQL literal.
    static QString literal(QString sql, const QVariantList& values);
};

// The plainest statement as the baseline of a figure: run on the program's own connection and
// stepped raw through SQLite's C API, each value of each row taken as its column's type gives
// it (sqlite3_column_*), no QVariant built. Returns the rows read.
qint64 stepRaw(const QString& sql, const db::Params& params = {});
// The rows of a statement stepped raw as lines "v|v|…": the first `keys` columns as text (Null
// as ''), the others as numbers at two decimals (Null as 0), sorted; two statements give the
// same groups and totals when their lines are equal.
QStringList rawLines(const QString& sql, const db::Params& params, int keys);
// The rows a grid shows as the same lines, every row of it read through the grid: the fields
// named, the first `keys` as text, the others as numbers (as rawLines gives them).
QStringList gridLines(const ui::DataGrid* grid, const QStringList& fields, int keys);
// How two sets of lines differ, for a check's message: the counts and the first line of each
// that the other lacks ("" when equal).
QString linesDiffer(const QStringList& mine, const QStringList& plain);
// The fastest of the times (0 for none).
double fastest(const QVector<double>& ms);
// Figure and baseline taken in turns, run by run, `runs` times: the fastest of each.
std::pair<double, double> sideBySide(const std::function<void()>& program, const std::function<void()>& plain, int runs = 5);

// What a screen shows after a query: the rows counted and every footer summed.
void showAll(ui::DataGrid* grid);

// "load average 3.21 2.80 2.50" of the machine now.
QString loadAverage();

}  // namespace bench
