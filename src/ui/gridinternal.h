#pragma once
// What the grid's own files (datagrid.cpp, grid*.cpp, grid*.h) share with each other and with
// nothing else: no file outside the grid includes it, every other reader goes through
// ui/datagrid.h. It holds the sizes the list mode reads in, the reading of a statement
// (gridstatement.cpp) and the decimals of a footer's total (gridfooter.cpp). Includes only Qt,
// base/money.h and ui/datagrid.h.
#include <QString>

#include "base/money.h"
#include "ui/datagrid.h"

namespace ui {

constexpr int kPageRows = 500;   // rows fetched at a time in list mode
constexpr int kCachedPages = 64; // pages kept; older ones are fetched again when needed
constexpr int kMeasuredRows = 100; // rows whose dates, codes and numbers a column is made wide for
// Rows an opening reads: the rows its columns are measured over, more than a screen shows. A
// sorted statement keeps only as many of its rows at hand while it sorts; the rest of the first
// page is read when first needed.
constexpr int kFirstRows = kMeasuredRows;

// The reading of a statement (gridstatement.cpp).
QString quoted(const QString& identifier);
// The statement without a final top-level ORDER BY (sums and counts do not need the order);
// unchanged when a LIMIT follows it, since then the order decides which rows count.
QString withoutFinalOrderBy(const QString& sql);
QString cleanStatement(QString sql);
bool declaredNumeric(const QString& type);

// The decimals of a footer's total (gridfooter.cpp).
QString footerMask(const DataGrid& grid, int column);
int shownDecimals(const DataGrid& grid, int column);
int footerDecimals(const DataGrid& grid, int column);
money::Total footerTotal(const DataGrid& grid, int column);
int summedAs(const DataGrid& grid, int column);

}  // namespace ui
