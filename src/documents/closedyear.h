#pragma once
#include <QDate>
#include <QString>
#include <QVariant>

// The years the year-end carried over are closed: their stock and money went into the next
// year's openings, so nothing more is entered or dated into them.
namespace documents {

struct DocKind;

// The last year carried over: the latest year whose archive of the cashier's journal the year-end
// made (each carry-over archives it with the documents); 0 when none was.
int lastClosedYear();
// Whether the day lies in a year carried over: lastClosedYear() or an earlier one.
bool inClosedYear(const QDate& day);
// Why nothing can be entered or redated on the day: it lies in a year carried over, whose
// documents, registers and journal take nothing more ("该日期所在年度已结转,不能登记。"); empty when
// it can. The bills refuse such a day, and so does every document save of a kind the year-end
// carries over (the kind's overload).
QString closedDayRefusal(const QDate& day);
// The same for a document of the kind: every kind whose rows the year-end archives; an order
// (purchase or sales), which the year-end neither carries nor archives, is entered, audited,
// stopped or deleted on any day.
QString closedDayRefusal(const DocKind& kind, const QDate& day);
// Why stored rows can be neither changed, redated nor deleted: the earliest of the rows of `table`
// whose `keyColumn` holds `key` is dated (`dateColumn`, 'yyyy-MM-dd') in a year carried over, whose
// figures are fixed (closedDayRefusal of that day); empty when none is, or no row holds the key.
QString closedRowsRefusal(const QString& table, const QString& dateColumn, const QString& keyColumn,
                          const QVariant& key);
// Why the stored document of the number can be neither deleted nor saved again, on its day or
// another: it is dated in a year carried over (closedDayRefusal of the kind and its day); empty
// when it can.
// documents::remove and documents::save refuse it (Refused), changing nothing.
QString closedDocumentRefusal(const DocKind& kind, const QString& danhao);

}  // namespace documents
