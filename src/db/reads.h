#pragma once
#include <QString>
#include <QStringList>

// How lines are best read: the index that serves a read, and whether a period is read down
// the date index.
namespace db {

// The index of a table whose columns begin with `lead` in that order and hold every one of
// `columns` (the fewest columns among several); empty when there is none.
QString coveringIndexOf(const QString& table, const QStringList& lead, const QStringList& columns);

// Whether a period (yyyy-MM-dd, both ends in) covers at most `share` of the days from the
// first to the last line's date of the tables, whose dates are read one step down their date
// index each. False when there are no lines or a date cannot be read: the caller then keeps to
// the read that serves any period.
bool fewDays(const QStringList& tables, const QString& dateColumn, const QString& from, const QString& to, double share);

}  // namespace db
