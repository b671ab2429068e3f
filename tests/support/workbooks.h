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

// What a formula cell of sheetRows and writeXls holds as its last result.
enum class FormulaResult {
    Number,  // the number of the text ("6")
    Date,    // the number of the text (a date serial, "46005"), shown as a date
    Text,    // the text itself
    Truth,   // "1" or "0"
    Unsaved, // none: the formula saved without a result, as programs that do not calculate write
             // it (.xlsx only; an .xls cell is written empty)
};

// A cell holding the truth value typed in (TRUE or FALSE), not by a formula.
QString truthCell(bool value);

// A cell holding the number `value` (a number, not a text) shown by a number format: an Excel
// format code ("00000", "0.00%", "yyyy-mm-dd"), or "#" and the id of a built-in format ("#14")
// that the workbook gives no code for. An .xls workbook stores a whole number below 2^29 as an
// RK number, any other as a NUMBER record.
QString numberCell(double value, const QString& format = QStringLiteral("#0"));

// A cell holding a formula whose stored result is `result` of the kind.
QString formulaCell(const QString& result, FormulaResult kind);

// The sheetData XML of rows of cells, the first row being row 1: each cell an inline string,
// or an error or formula cell where errorCell or formulaCell gave it; empty cells are left out.
QByteArray sheetRows(const QVector<QStringList>& rows);

// The versions of .xls workbooks the tests write.
enum class XlsVersion {
    Biff8,  // Excel 97 and later: stream "Workbook", texts in UTF-16
    Biff5,  // Excel 5.0/95: stream "Book", texts as byte strings in code page 936 (GBK); the date
            // cell format shows its dates through a FORMAT record of its own, "yyyy年m月d日"
};

// A minimal .xls workbook (a compound file) whose worksheet "Sheet1" holds the rows of cells as
// sheetRows takes them: texts as Excel writes them (BIFF8: the shared strings and LABELSST
// records; BIFF5: LABEL records). A formula's text result is stored in a STRING record, in BIFF8
// cut into CONTINUE records of `chunk` characters (0: one record). With chartFirst a chart sheet
// "Chart1" comes before "Sheet1".
void writeXls(const QString& path, const QVector<QStringList>& rows, int chunk = 0,
              XlsVersion version = XlsVersion::Biff8, bool chartFirst = false);

}  // namespace testing
