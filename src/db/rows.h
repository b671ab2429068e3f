#pragma once
#include <QList>
#include <QStringList>
#include <QVariant>

// Writing many rows at once.
namespace db {

// Inserts rows into table, each row's values in the order of columns: one statement prepared
// once and run per row, every value bound. Returns how many rows went in. Call it inside a
// Transaction: each row is otherwise a transaction of its own.
int insertRows(const QString& table, const QStringList& columns, const QList<QVariantList>& rows);

}  // namespace db
