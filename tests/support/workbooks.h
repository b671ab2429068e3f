#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

// Workbooks made by hand, for what the program's own writer never writes: error cells, dates,
// odd or damaged parts.
namespace testing {

// A minimal .xlsx workbook with a worksheet "Sheet1" holding `rows` (the XML inside sheetData);
// cell style 1 shows a date, style 2 a date and time. `strings`: the shared strings part, if any.
void writeXlsx(const QString& path, const QByteArray& rows, const QByteArray& workbookPr = {},
               const QByteArray& strings = {});

// A cell of sheetRows and writeXls that holds the error value `value` ("#DIV/0!") in place of a
// text: typed in, or the result of a formula.
QString errorCell(const QString& value, bool fromFormula = false);

// The sheetData XML of rows of cells, the first row being row 1: each cell an inline string,
// or an error cell where errorCell gave it; empty cells are left out.
QByteArray sheetRows(const QVector<QStringList>& rows);

// A minimal .xls workbook (BIFF8 in a compound file) whose only worksheet "Sheet1" holds the rows
// of cells as sheetRows takes them.
void writeXls(const QString& path, const QVector<QStringList>& rows);

}  // namespace testing
