#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include "db/schema.h"

// The years the year-end carried over are closed: their stock and money went into the next
// year's openings, so nothing more is entered or dated into them.
namespace documents {

struct DocKind;

// The years carried over and the refusal of a period within one live in db/ (schema.h), where
// the summary screen base of report/, a folder before this one, reaches them too.
using db::closedYears;
using db::inClosedYear;
using db::lastClosedYear;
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

// The days whose rows one set of tables holds once years are carried over: a closed year's
// archives hold the days after the closed year before it (every earlier day, for the first one)
// through its 31 December, with the stock that year opened with (the opening receipt of the year
// before, dated on its last day); the live tables hold the days after the last closed year. A
// reader of a day of a closed year reads that year's tables, and the openings it started from
// (openingsOf), so the day reads as it did before the carry-over.
struct Stretch {
    int year = 0;   // the closed year whose archives hold the days; 0: the live tables
    // Among several stretches read together, one after the first: its rows dated after this day
    // alone count as movements (the stock it opened with, and any row of an earlier year, are
    // counted in the stretch before). A balance or stock after its days starts from its own
    // openings (openingsOf; the stock it opened with) as they stand, not from where the stretch
    // before ended. Invalid for the first: its every row up to the days read counts.
    QDate after;
    bool live() const { return year == 0; }
    // The table holding the stretch's rows of a live table: its archive of the year, or itself.
    QString table(const QString& liveTable) const;
};
// The stretch of the day.
Stretch stretchOf(const QDate& day);
// The stretches of the days from `first` to `last` (taken in either order), in order.
QList<Stretch> stretchesOf(const QDate& first, const QDate& last);
// The table of the openings a stretch's days start from, of a live table of openings (the cash
// and bank accounts, the party openings): the live table for the live stretch, and for a closed
// year the openings it started from, kept by its carry-over (db::yearOpeningTables()). A year
// carried over by an earlier build kept none, so its days cannot be read: throws db::DbError
// (closedDayUnread()).
QString openingsOf(const Stretch& stretch, const QString& liveTable);
using db::closedDayUnread;
using db::refuseClosedPeriod;

}  // namespace documents
