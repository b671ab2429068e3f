#pragma once
#include <QString>
#include <QStringList>
#include <functional>

// The year-end carry-over: the closing figures of year Y become the openings of the next year.
// The receivables and payables per party become the party openings, the closing stock per
// warehouse, batch and goods item becomes opening receipt lines dated Y-12-31, the cash and bank
// balances become the accounts' openings; the movements dated up to Y-12-31 are copied into the
// year's archive tables (the live table's name followed by Y) and removed. Movements dated later
// stay live and count on top of the openings. No widgets: the carry-over screen, the tests and the
// benchmark call these.
namespace yearend {

// The four steps, in the order they run.
enum Step { Receivables, Stock, Cash, Register, StepCount };

// The archive table of a live table for a year ("shouhuoku_ycl" and 2006: "shouhuoku_ycl2006").
QString archiveName(const QString& table, int year);

// The tables archived for the year, in the order their questions are asked.
QStringList archivedTables(int year);

// The overwrite questions of the year's archives that exist already, in order: each must be
// answered Yes before run(), which then replaces them.
QStringList overwriteQuestions(int year);

// The whole carry-over of the year in one transaction (the computations' own transactions nest
// in it): receivables, stock, cash, then the number register. progress(done, StepCount) is
// called before each step and after the last; it may throw to stop the run. Any failure leaves
// every table as it was. Throws db::DbError (also for an account code that is not all digits).
void run(int year, const std::function<void(int done, int total)>& progress = {});

}  // namespace yearend
