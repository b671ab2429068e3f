#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <stdexcept>

#include "base/settings.h"

// Loading suppliers, customers and goods from the first worksheet of an Excel workbook.
//
// The worksheet is first copied into a scratch table of text columns (excel::loadSheet1); a
// mapping table then names, for each target column, the worksheet column that fills it. The
// worksheet's header texts are only ever used as names of the scratch table's columns: each
// one is checked to be a column of that table and quoted as an identifier, so a header reads
// as a plain name whatever it holds.
namespace masterdata {

struct PartyKind;

enum class ImportTarget { Suppliers, Customers, Goods };

// What one of the three imports is: its windows, its tables and its texts.
struct ImportKind {
    ImportTarget target;
    QString windowName;      // the import window
    QString windowCaption;
    QString dialogName;      // its mapping dialog
    QString dialogCaption;
    QString sheetTable;      // the worksheet's copy
    QString mappingTable;
    QString labelColumn;     // of the mapping table: the target's label ("源表字段")
    QString targetColumn;    // of the mapping table: the target column's name
    const QString* table;    // the table-name string of the target table
    QString listSql;         // the import window's list; %1 stands for the target table
    QString hiddenField;     // the list's code column, not shown
    int copiedWidths;        // list column widths copied to the worksheet grid
    QString sourceHeading;
    QString sheetHeading;
    const PartyKind* party;  // parties: their kind (code rule, code column); goods: none
};

namespace importkinds {
extern const ImportKind gys;
extern const ImportKind kh;
extern const ImportKind ycl;
}  // namespace importkinds

enum class ImportMode { Append, Replace };  // "直接新增", "删除后新增"

// A refused import; the text is the message for the user. Nothing was written.
class ImportRefused : public std::runtime_error {
public:
    explicit ImportRefused(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromUtf8(what()); }
};

// "Excel文件导入失败。"
QString importFailedText();

// Called between the steps of an import with the share done so far (0..100).
using ImportProgress = std::function<void(int percent)>;

// The positional default: every target's worksheet column emptied, then the i-th worksheet
// column written to the i-th target (as many as there are of both).
void resetMapping(const ImportKind& kind, const QStringList& sheetColumns);

struct ColumnMapping {
    QString target;       // a column of the target table
    QString sheetColumn;  // a column of the worksheet's copy, as it is named there; empty: unmapped
    QString label;        // the target as the mapping dialog shows it ("源表字段")
};
// The mapping in target order. A target that is not a column of the target table, or a chosen
// worksheet column that is not a column of the worksheet's copy, refuses with the failure text.
QVector<ColumnMapping> readMapping(const ImportKind& kind);

// Before anything is written, every import checks each row of the worksheet as the cards check
// what is typed, and refuses the whole workbook at the first fault, naming its row of the sheet
// and its column ("Excel表第N行:…"): an error cell in any mapped column; a name that cleans to
// nothing or is too long; for suppliers and customers, a name that another row of the sheet
// holds or (under Append) a stored party; in a number column, a text that is not a number, a
// negative number or one beyond the amount limit.

// Replace deletes nothing in use: while a document, a payment or receipt of money, a party
// opening, a product structure or the goods catalogue (live or archived by a year-end) names
// by its code a row that Replace would delete, the import is refused, naming the first of them
// by code ("供应商“甲供”已使用,不能删除。").

// Suppliers or customers: the worksheet's rows appended (after deleting every party of the
// kind under Replace), in sheet order, with the next codes of the settings' region. Unmapped
// targets get empty text. One transaction. Returns the number of rows imported.
int importParties(const ImportKind& kind, ImportMode mode, const ImportProgress& progress = {});

struct GoodsImport {
    int rows = 0;
    QString danhao;  // the opening receipt's number; empty when no row was imported
};
// Goods of kind "商品" in category "商品" (101) with the next codes of that category, and one
// opening receipt dated `openingDate` that books the stock of exactly these rows. Under
// Replace the goods of kind "商品" are deleted first (other kinds stay), and with them the lines
// of the opening receipts of earlier imports, so that no stock is counted twice. One transaction.
// An opening date in a year carried over is refused (documents::closedDayRefusal), importing nothing.
GoodsImport importGoods(ImportMode mode, const QDate& openingDate, const ImportProgress& progress = {});

}  // namespace masterdata
