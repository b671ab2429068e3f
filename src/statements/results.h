#pragma once
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <vector>

#include "statements/walk.h"

// Writing the statements' result tables. Callers run these inside the transaction of their run.
namespace statements {

// The operator's copy of a result template: base + staff number ("cwbb_ssphb007").
QString operatorTable(const QString& base);

// Empties table and writes the rows, each holding a value per column.
void refill(const QString& table, const QStringList& columns, const QList<QVariantList>& rows);

// Remakes the operator's copy of the template `base` (its definition, no rows) and writes the
// walk's rows into it: kemudm, the account's name from the chart (none for class and total
// rows), the amounts into `amountColumns` in cents / 100, yhdjhao and sort (the class order,
// 6 for the total; NULL for any other class). Returns the table's name.
QString writeWalk(const QString& base, const std::vector<WalkRow>& rows, const QStringList& amountColumns);

// Cents as the stored amount.
inline double amount(qint64 cents) { return double(cents) / 100.0; }

}  // namespace statements
