#pragma once
#include <QDate>
#include <QString>

// The years the year-end carried over are closed: their stock and money went into the next
// year's openings, so nothing more is entered or dated into them.
namespace documents {

// Whether the day lies in a year carried over: the year-end archived that year or a later one
// (each carry-over archives the cashier's journal with the documents).
bool inClosedYear(const QDate& day);
// Why nothing can be entered or redated on the day: it lies in a year carried over, whose
// documents, registers and journal take nothing more ("该日期所在年度已结转,不能登记。"); empty when
// it can. Every document save refuses such a day, whatever the kind, and so do the bills.
QString closedDayRefusal(const QDate& day);

}  // namespace documents
