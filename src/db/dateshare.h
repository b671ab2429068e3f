#pragma once
#include <QString>
#include <QStringList>

// How a period is best read from lines that carry a date.
namespace db {

// Whether a period (yyyy-MM-dd, both ends in) covers at most `share` of the days from the
// first to the last line's date of the tables, whose dates are read one step down their date
// index each. False when there are no lines or a date cannot be read: the caller then keeps to
// the read that serves any period.
bool fewDays(const QStringList& tables, const QString& dateColumn, const QString& from, const QString& to, double share);

}  // namespace db
