#pragma once
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <vector>

#include "statements/walk.h"

// Writing the statements' result tables: the connection's own (temp) copies of the file's tables
// of their names, rebuilt at every run and shown and printed on this connection, never written
// to the file. Callers run these inside the transaction of their run.
namespace statements {

class Chart;

// The operator's copy of a result template: base + staff number ("cwbb_ssphb007").
QString operatorTable(const QString& base);

// Empties table (the connection's own, shaped as the file's table of its name) and writes the
// rows, each holding a value per column.
void refill(const QString& table, const QStringList& columns, const QList<QVariantList>& rows);

// Empties the operator's copy of the template `base` (the connection's own, shaped as the
// template; made at its first use) and writes the
// walk's rows into it: kemudm, the account's name from chart (none for class and total
// rows; "小计" after it on a subtotal below the account's own row), the amounts into `amountColumns` in cents / 100, yhdjhao and sort (the class order,
// 6 for the total; NULL for any other class). Returns the table's name.
QString writeWalk(const QString& base, const std::vector<WalkRow>& rows, const QStringList& amountColumns, const Chart& chart);

// Cents as the stored amount.
inline double amount(qint64 cents) { return double(cents) / 100.0; }

}  // namespace statements
