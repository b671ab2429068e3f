#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

// The year-end carry-over: the closing figures of year Y become the openings of the next year.
// The receivables and payables per party become the party openings, the closing stock per
// warehouse, batch and goods item becomes the lines of one opening receipt dated Y-12-31
// (documents::openingReceiptNumber), each keeping its supplier and costing what gross profit
// costs its batch at (stock::priceOpenings), the cash and bank balances become the accounts' openings; the movements dated up to Y-12-31 are copied into the
// year's archive tables (the live table's name followed by Y) and removed, their numbers staying
// in the number register so that no later document takes one again. The party openings and
// the accounts the year started from are kept beside them, named so too (keptOpenings), so that
// a day of the closed year reads as it did (documents::Stretch). Movements dated later
// stay live and count on top of the openings. A year is carried over once, and only after it has
// ended. No widgets: the carry-over screen, the tests and the benchmark call these.
namespace yearend {

// The four steps, in the order they run.
enum Step { Receivables, Stock, Cash, Register, StepCount };

// The archive table of a live table for a year ("shouhuoku_ycl" and 2006: "shouhuoku_ycl2006").
QString archiveName(const QString& table, int year);

// The archive tables of the year, one per table archived.
QStringList archivedTables(int year);
// The tables keeping the openings the year started from (db::yearOpeningTables()).
QStringList keptOpenings(int year);

// The year a carry-over run on `today` closes: the year that has ended, that is today's year on
// 31 December and the year before on every other day.
int closedYear(const QDate& today);

// Why the year cannot be carried over on `today`, empty when it can: the year has not ended
// (today is before its 31 December: "2006年尚未结束,不能结转。"), or it was carried over already
// (documents::closedYears(): "2006年已经结转。"), or a table of the name of one of its archives or
// kept openings exists ("数据表“jxczhanghuku2006”已存在,不能进行年终结转。").
QString refusal(int year, const QDate& today);

// The whole carry-over of the year, run on `today`, in one transaction (the computations' own
// transactions nest in it): receivables, stock, cash, then the number register. progress(done,
// StepCount) is called before each step and after the last; it may throw to stop the run. Any
// failure leaves every table as it was. Throws db::DbError with the refusal when there is one,
// and for an account code that is not all digits.
void run(int year, const QDate& today, const std::function<void(int done, int total)>& progress = {});

}  // namespace yearend
