#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <random>

#include "documents/documents.h"

// The benchmark data set: years of a small trading company, reproducible from a seed. Each
// subsystem adds its own part (purchasing now; sales, stock, cash and ledger later) on top of
// the shared master data, which every part draws from.
namespace bench {

struct Options {
    int years = 10;
    quint32 seed = 20061212;
    int receiptLinesPerYear = 100000;  // 10 years give about 1,000,000 receipt lines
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

    // Master data: suppliers, goods and categories, warehouses, buyers, cash accounts.
    void masterData();
    // Purchasing: orders, receipts, returns and payments over the years.
    void purchasing();
    // The general ledger: an account set of that code, chosen, with a chart of four levels per
    // class: `perClass` accounts of each of the five classes (10 first-level accounts, 9 children
    // each, the rest spread below them), written through the chart's own save code.
    void ledgerSet(qint64 code, int perClass = 1000);
    // Vouchers of the chosen set through the voucher service: about `lines` lines spread over the
    // years' working days, 2 to 20 lines each, balanced, on the set's leaf accounts. Returns the
    // number of lines stored.
    int vouchers(int lines);

    const Options& options() const { return o_; }
    const QVector<Supplier>& suppliers() const { return suppliers_; }
    const QVector<Goods>& goods() const { return goods_; }
    int receiptLines() const { return receiptLines_; }
    int returnLines() const { return returnLines_; }
    int orderLines() const { return orderLines_; }
    int paymentCount() const { return payments_; }

    // Saves a receipt of `lines` lines of one supplier on one day through the documents' own
    // save code; returns its number.
    QString receipt(const QDate& day, int lines);

private:
    documents::Document movement(const QDate& day, int lines, int maxQuantity);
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
    int receiptLines_ = 0, returnLines_ = 0, orderLines_ = 0, payments_ = 0;
};

// The data set of every benchmark: opens the one kept in `file` by an earlier run in place of
// the current database, or makes it (every part, from the options' seed) and keeps a copy in
// `file` for the next run. An empty name keeps it in the temporary folder, named after the
// years and the seed. Prints what it did.
void useDataSet(const Options& options = {}, QString file = QString());

}  // namespace bench
