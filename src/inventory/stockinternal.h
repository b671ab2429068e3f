#pragma once
// What the files of the stock engine (stock*.cpp) share with each other and with nothing else: no
// file outside the engine includes it, every other reader goes through stock.h. It holds the
// tables a look-up refills in turn. Includes only db/ and Qt.
#include <QString>
#include <QStringList>
#include <utility>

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

}  // namespace stock
