#pragma once
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <stdexcept>

// Excel workbooks: the writer behind the export dialog and the sheet reader behind the imports.
namespace excel {

// A workbook that cannot be written or read; the text says why.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromUtf8(what()); }
};

// The name a workbook is written under: it is always an .xlsx workbook, so a name that ends
// in ".xls" (any case) gets ".xlsx" instead; any other name stays as it is.
QString xlsxPath(const QString& path);

// Writes one worksheet "Sheet1" row by row into an .xlsx workbook. The file takes its name
// only when the whole workbook is written: a failed export leaves no half file, and an
// existing file is replaced only then.
class WorkbookWriter {
public:
    explicit WorkbookWriter(const QString& path);  // throws Error
    ~WorkbookWriter();                            // abandons an unfinished workbook
    WorkbookWriter(const WorkbookWriter&) = delete;
    WorkbookWriter& operator=(const WorkbookWriter&) = delete;

    // Numbers as numbers, texts as texts (at most 32767 UTF-16 units, the cell's limit, never
    // ending inside a surrogate pair), NULL and binary values as empty cells.
    void writeRow(const QVector<QVariant>& values);
    void writeRow(const QStringList& texts);
    void close();  // throws Error

private:
    struct Impl;
    Impl* d;
};

// The worksheet "Sheet1" of an .xls or .xlsx workbook: the first row gives the column names
// (an empty or repeated name becomes "F" + the column number), every value is text; a cell of
// spaces only (any kind of space) is empty. A truth value reads as the sheet shows it, "TRUE" or
// "FALSE". A formula cell reads as the result the workbook holds for it (a number, a text, a
// truth value, an error); an .xlsx formula saved without a result (by a program that does not
// calculate) is empty and listed in `noResults`. An error cell, typed or left by a formula,
// reads as the text Excel shows in it ("#DIV/0!") and is listed in `errors`; a text cell is a
// text whatever it holds ("#N/A" too). A number cell (a formula's number result too) reads as
// its number format shows it (excel::shownNumber: "00012", "3.50", "5.00%", a date as the
// format writes it), and where that format shows no date its number is kept in `numbers`; a
// format the reader cannot show leaves the number as General shows it and the cell in `unshown`.
struct Sheet {
    QStringList columns;
    QVector<QStringList> rows;
    QSet<std::pair<int, int>> errors;     // (index in rows, column) of each error cell
    QSet<std::pair<int, int>> noResults;  // (index in rows, column) of each formula without a result
    QHash<std::pair<int, int>, double> numbers;  // (index in rows, column) of each number cell: its value
    QSet<std::pair<int, int>> unshown;    // (index in rows, column) of each number its format cannot show

    bool isError(int row, int column) const { return errors.contains({row, column}); }
};

// The most the reader takes from a workbook; a workbook that asks for more is refused before
// it is expanded, so that a small file cannot unpack into gigabytes. Memory stays within a
// small multiple of the cells the sheet uses.
struct SheetLimits {
    int columns = 255;                  // columns of "Sheet1" (the table it is copied into has one each)
    qint64 cells = 5'000'000;           // rows times columns
    qint64 strings = 1'000'000;         // entries of an .xlsx's shared strings
    qint64 stringChars = 32ll << 20;    // characters of all shared strings together
    qint64 partBytes = 256ll << 20;     // bytes of one part of an .xlsx, unpacked
};

// Throws Error for a missing, damaged, protected, foreign or too large file and for a workbook
// without "Sheet1"; the text is one sentence for the user.
Sheet readSheet1(const QString& path, const SheetLimits& limits = {});

// Copies "Sheet1" into the scratch table `table` (dropped first): one text column per sheet
// column holding what each cell shows, empty cells as NULL, the n-th row of the sheet under the
// header with rowid n. Its error cells, formulas without a result, number cells and numbers
// whose format the reader cannot show are listed in the table errorCellsTable(table): one row per
// cell and kind, its rowid in `row`, the name of its column in `name`, in `kind` errorCell(),
// noResultCell(), numberCell() (the number in `value`) or unshownCell(). The file is read whole before the database is touched, and
// both tables are replaced in one transaction, so a failure leaves the database as it was; a
// failing statement throws db::DbError with SQLite's code. Returns the number of rows copied.
int loadSheet1(const QString& path, const QString& table, const SheetLimits& limits = {});

// The table listing the error cells of the scratch table `table` ("excel_gys" → "excel_gys_errors").
QString errorCellsTable(const QString& table);
QString errorCell();     // the kind of an error cell in that table
QString noResultCell();  // the kind of a formula saved without its result
QString numberCell();    // the kind of a number cell, its number in `value`
QString unshownCell();   // the kind of a number whose format the reader cannot show

}  // namespace excel
