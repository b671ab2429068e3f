#pragma once
// What the files of the stock engine (stock*.cpp) share with each other and with nothing else: no
// file outside the engine includes it, every other reader goes through stock.h. It holds the
// tables a look-up refills in turn, the kinds of movement by the prefix of their numbers, and
// the sources of the movements with the columns of their reads, and the gathering of the summary's
// groups. Includes only Qt and db/.
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

#include "db/aggregates.h"

namespace stock {

// A table the connection refills at every look-up (the stock summary, the period list): its
// rows are kept in one of two tables that take turns, the other left empty. A refill writes the
// empty one, empties the other and turns to the one it wrote (turnTo), in one transaction: the
// pages it writes were freed by an earlier look-up, so none of them is copied to the journal
// first, where writing over the rows it replaces would copy each of their pages; a refill that
// fails leaves the rows and the turn as they were. Which table holds the rows is kept in a table
// of one row beside them, never told from what the two hold. Under the table's own name a view in
// `database` shows the rows of that one, and a view of the temporary database shows that view
// (they are one where `database` is the temporary database), shadowing the file's table of the
// name: a statement naming the table (the administrator's query window) reads the connection's
// rows, and cannot write or drop the file's table.
struct Turns {
    QString database;     // "temp", or one of the connection's own databases (db::ownDatabase)
    QString name;         // the file's table whose shape the two take, and the views' name
    QStringList columns;  // only these of its columns, in this order (every one when empty)
    QString table(int turn) const { return name + (turn == 0 ? QStringLiteral("_a") : QStringLiteral("_b")); }
    QString turnTable() const { return name + QStringLiteral("_turn"); }
};

// The two tables of `t`, bare: the one holding the rows, then the other. What the connection
// lacks is made again (a look-up makes again what is gone), and an object of one of their names
// that is not what the name should be (a view named as a table) is dropped first. The turn is
// never told from what the two tables hold: where it is lost, both are emptied.
std::pair<QString, QString> tablesOf(const Turns& t);
// Makes `table` (one of the two of `t`) the one holding the rows, inside the refill's transaction.
void turnTo(const Turns& t, const QString& table);

// The kinds that bring goods back, whatever the sign their lines were stored with: purchase
// returns among the receipt lines; customer returns (normal and special) and material returns
// among the issue lines. Every other kind of a table moves goods its table's way.
const QStringList& returningReceiptKinds();
// SQL: whether a receipt row is of a returning kind (0 for a row without number); alias: the
// table's alias in the statement ("" = none).
QString returnedReceipts(const QString& alias = QString());
const QStringList& returningIssueKinds();
// The issue kinds that count nowhere in the stock.
const QStringList& uncountedIssueKinds();

// A row's value by its kind, the prefix of its number read once: `returned` for a row of one
// of the kinds (two-letter prefixes), `other` for any other row, one without number among them.
QString byKind(const QStringList& kinds, const QString& returned, const QString& other);

// One kind of movement as the computation reads it.
// How a row counts in the period: as a receipt; by its kind, a returning kind as a receipt taken
// back (its stock added to the receipts) and any other as an issue; or not at all (a transfer).
enum class Period { Receipts, ByKind, None };

struct Source {
    QString table;
    QString date;        // movement date
    QString quantity;    // the quantity column
    QString stock;       // what a row adds to the stock of its warehouse
    Period period;
    QString price;
    QString warehouse;   // the warehouse it counts in, by name
    QString code;        // and the code stored with it
    bool supplier;       // carries gys_name / gys_bianma
    QString rkdate;      // receipt date (an expression)
};

// The four kinds of movement (receipts, issues, transfers out and in), each read from its table.
QList<Source> sources();

// The columns of a movement read, in this order. The first thirteen are the columns a group
// shows the highest value of (as max() takes it); then the warehouse key, the movement date,
// what the line adds to the stock and, for a line counted by its kind, its document number.
enum Column {
    kCode, kName, kModel, kSpec, kUnit, kCategory, kCategoryCode, kWarehouseName, kBatch, kSupplier, kSupplierCode, kPrice,
    kReceivedOn, kShown,
    kWarehouseKey = kShown, kDate, kStock, kNumber, kColumns
};

// A stretch of summary rows, by rowid, that shows one name, model and spec, in the order written.
struct Run {
    qint64 low = 0, high = 0;
    db::Highest key[3];
};

// Gathers the movements of d1..d2 under `grouping` (movementReads) into the connection's own
// table `table` (in the temporary database, empty before), one goods item at a time, each item's
// groups in key order, and returns the rows written. `runs`, when given, receives the stretches of
// rows of one name, model and spec in the order written.
qint64 gatherSummary(const QString& table, const QString& grouping, const QDate& d1, const QDate& d2, std::vector<Run>* runs);

}  // namespace stock
