#pragma once
#include <QDate>
#include <QString>

#include "report/summaryscreen.h"

// The figures of a summary screen's grouping over a period, shared by the summary benchmarks:
// the screen, the program's own statement and a plain statement of the same groups, each
// beside the others.
namespace bench {

// The plain form of a grouping's statement, as one would write it by hand: the group keys,
// plain sum()s of the summed columns (and the price's max, min and mean of the analyses), no
// names; each source read through the covering index the program reads; the sources' groups
// appended where they never meet, else added up (in one grouping of the period's lines when
// read by date). The sums have the program's names, so the totals compare.
// `withNames`: with the names too, as the lines store them (the greatest of the group's).
QString plainStatement(const summary::Kind& kind, const summary::Grouping& g, summary::Read read, bool withNames = false);

struct SummaryLimits {
    double screenRatio;  // the screen against the plain statement of the rows it shows, names included
    double fixedMs = 0;  // or this much over it, for statements of a millisecond or two
    double ms = 0;       // the screen at most; 0 = no such limit
};

// Prints the heading of the lines summaryFigures prints.
void printSummaryHeading();

// Times the grouping on the screen (query, scratch table, grid and footers) over the period,
// the program's filling of the scratch table alone and the plain statement, without names and
// with them, stepped raw through SQLite's C API on the same connection,
// the four together in each of `runs` runs, and prints the medians of the times and of each
// run's ratios. Checks that the plain statement gives as many groups and the same totals, the
// one with names the rows the program wrote (names and keys as text, amounts to the cent), that a
// read by date gives the rows of the group-ordered read, names shown as they stand and appended
// groups those of the groups added up (EXCEPT both ways). Returns false, saying why, when a
// check fails or the screen passes its limits.
bool summaryFigures(summary::SummaryScreen* s, const summary::Grouping& g, const QDate& from, const QDate& to,
                    const char* period, const SummaryLimits& limits, int runs = 5);

}  // namespace bench
