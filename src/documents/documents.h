#pragma once
#include <QDate>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QVector>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "db/resultset.h"

// Trade documents on values: a document is a header (one value per header column) and its
// goods lines; it is stored as one row per line of the kind's document table with the header
// repeated on every row, and its number is registered in danhaoku. Every function that writes
// runs its statements in one transaction; every value is bound.
//
// The entry screens save and load through these functions, and so do the data generator and
// the imports:
//
//     documents::Document d;
//     d.date = QDate(2026, 3, 2);
//     d.header = {{"gys_name", "华光五金"}, {"gys_bianma", 2010001}, {"ck_name", "一号库"},
//                 {"ck_bianma", "01"}, {"caigouyuan", "张三"}, {"caozuoyuan", current_xingming}};
//     d.lines = {{{"goods_bianma", "A0010001"}, {"goods_name", "扳手"}, {"shjinjia", 12.5},
//                 {"shquantity", 4}}};
//     const QString number = documents::save(documents::receipt(), d);  // "RR20260302001"
namespace documents {

// How one kind of document is stored. The kinds of other subsystems are described the same
// way (transfer, sales orders, deliveries, sales returns).
struct DocKind {
    QString prefix;                  // two letters: "CD", "RR", "RT"
    const QString* table = nullptr;  // the document table's name (a tab_* global)
    QString workTemplate;            // template of the per-operator work table
    QString printTemplate;           // template of the per-operator print table ("" = none)
    QString dateColumn;              // the column holding the document date ("" = only the number holds it)
    bool dateFromNumber = false;     // a load takes the date from the number, not the column
    bool negated = false;            // quantity and amount stored negated (returns)
    QStringList headerColumns;       // written from the header on every line
    QStringList lineColumns;         // written from each line
    QString remarkColumn = QStringLiteral("zhaiyao");
    enum class RemarkCut { None, Characters, GbkBytes };
    RemarkCut remarkCut = RemarkCut::None;
    int remarkLimit = 0;
    QString creatorColumn = QStringLiteral("caozuoyuan");
    bool recordsPurchasePrice = false;  // a saved line's price becomes its goods' purchase price
    // A line receives its goods into its batch: where batches go by number, a batch keeps the one
    // price it was received at (linerules.h).
    bool receivesBatches = false;
    // The line's quantity, price and amount columns.
    QString quantityColumn = QStringLiteral("shquantity");
    QString priceColumn = QStringLiteral("shjinjia");
    QString amountColumn = QStringLiteral("shjine");
    // Kinds kept in two tables by the goods: a product's lines go to productTable, every other
    // goods' lines to `table` (see tableOfGoods). nullptr: every line goes to `table`.
    const QString* productTable = nullptr;
    // The goods column that takes each line's price when a new document is saved ("" = none).
    QString newDocumentPriceColumn;

    QString tableName() const;      // *table, checked as an identifier
    QStringList tableNames() const;  // every table the kind stores in, checked
    // The SQL condition selecting this kind's rows of its table: their number starts with the
    // prefix. Lists and summaries tell kinds apart by it, never by the sign of a quantity.
    // alias: the table's alias in the statement ("" = none).
    QString numberCondition(const QString& alias = QString()) const;
};

// The purchasing kinds.
const DocKind& order();    // CD, cgdinghuoku
const DocKind& receipt();  // RR, shouhuoku_ycl
const DocKind& returns();  // RT, shouhuoku_ycl, negated
// The sales kinds: goods in fahuoku_ycl, products in fahuoku_ccp.
const DocKind& invoice();      // XS (special HS)
const DocKind& salesReturn();  // XT (special HT), negated
const DocKind& salesOrder();   // XD, xsdinghuoku; the order date lives in the number only

// Whether the sales of the goods of a code are kept with the products (fahuoku_ccp): its
// receipts are kept with the products (shouhuoku_ccp) and none with the goods. Every receipt
// screen writes shouhuoku_ycl, so a goods received here is sold into fahuoku_ycl, where the
// stock, the batch picker and the gross profit read it, whatever its kind on the card.
bool isProduct(const QString& goodsCode);
// The table a line of the goods is stored in by the kind: the product table for a product (see
// isProduct), `table` for any other goods the catalogue holds or whose code begins with the
// goods-code or the product-code prefix; "" (stored nowhere) for any other code. Saving a
// stored document keeps each goods in the table the document held it in.
QString tableOfGoods(const DocKind& kind, const QString& goodsCode);

// The keys every reader of the stored lines goes by, as SQL expressions over the row `row` (an
// alias). A line's goods is the goods code it stores (a line without code has none); a line's
// warehouse is the warehouse code it stores in `codeColumn` (a transfer stores its source's in
// dc_ck_bianma, its target's in ck_bianma); for a line that stores none (a blank code), the code
// of the warehouse named now as the line names it in `nameColumn`, else the code stored with that
// name by a transfer into it or by a receipt of the same goods; Null when none is known (the line
// then counts by its name). Codes are never given twice, so a stored code is a safe key; names
// serve only for display.
QString goodsKey(const QString& row);
QString warehouseKey(const QString& row, const QString& nameColumn = QStringLiteral("ck_name"),
                     const QString& codeColumn = QStringLiteral("ck_bianma"));
// A line's batch as every reader compares it: trimmed of the blanks QString::trimmed() takes
// (a tab, a no-break or an ideographic space as well as a space), ASCII letters without case,
// Null as '' ("P7", "p7", "P7 " and "P7\u3000" are one batch; Null, '' and "  " are the blank
// batch). batchKey gives
// it as an SQL expression over `value` (a column such as "f.picihao", or "?" for a bound
// value); batchKeyOf writes into `key` the key of a UTF-8 text, byte for byte as the expression
// gives it (for the stock computation, which groups in C++). The batch index of the receipts
// (shouhuoku_ycl_batch_goods) leads with this very expression.
QString batchKey(const QString& value);
void batchKeyOf(std::string_view utf8, std::string& key);
// A stored text as creatorOf reads it, as an SQL expression over `value`: trimmed of the blanks
// QString::trimmed() takes, Null as ''.
QString trimmedText(const QString& value);

// The name a warehouse key shows: the warehouse's name now; `stored` (an expression) for a
// code the catalogue no longer has.
QString warehouseName(const QString& key, const QString& stored);

// The names a stored line shows. Names are shown as their entries bear them now, by the code the
// line stores; a stored name serves only a code its catalogue no longer has (or whose card holds
// no name).
// The value column `column` of a stored line shows, as SQL over the row `row` (an alias) of
// `table` (a document table, or a table of its shape): the party's name by its code among the
// customers, suppliers and other units (one code space; the column's own kind first), the
// warehouse's by its key (warehouseName of warehouseKey; a transfer's two sides each by its own),
// the department's by its code, the goods' name by the goods code, its category's name by the
// category code (a line without one by its goods' card's) and a payment's or receipt's bank by its account's code; any other column (the
// goods' model and spec too: the line's own, as traded) as stored.
QString shownColumn(const QString& table, const QString& row, const QString& column);
// Every column of the table, in its order, as shownColumn gives it, under its own name. A
// condition on a bare column name still reads the stored value (SQLite takes a table's column
// before a result column's alias); a filter on a value the list shows compares shownColumn.
QString shownColumns(const QString& table, const QString& row);
// The same for the columns given, in their order.
QString shownColumns(const QString& table, const QString& row, const QStringList& columns);

struct Document {
    QString danhao;        // the number to store under; drawn when empty, taken or of another day
    QDate date;            // the document date (the day of the number)
    QString storedDanhao;  // the number the document is stored under now; "" for a new one
    QString prefix;        // the prefix a drawn number takes; "" = the kind's own
    QVariantMap header;    // header column -> value (texts are trimmed when written)
    QVector<QVariantMap> lines;  // line column -> value; quantities as entered (positive)

    bool isStored() const { return !storedDanhao.isEmpty(); }
};

// Stores the document: the lines with a name (cleaned as text::cleanName does, non-empty), each
// with its amount: a line as load() gave it, still holding the quantity and price it was loaded
// with, keeps the amount it was stored with (whatever the amount decimals set since); any other
// line is priced as quantity × price rounded to the amount decimals. A line whose quantity, price
// or amount (quantity × price) passes its limit (checkLine) refuses the whole save. A stored document is replaced
// (its rows and its register entry go, also when the number changes with the date). The
// number is kept when it is free and of the document's day, else the next of that day is
// drawn. Kinds that record the purchase price write the last line's price of each goods into
// its chuchang_price (by goods_bianma), when that line is new or its price is not one the stored
// document had, and only when no later document of the kind holds the goods. Returns the number stored under, or "" when there was no named line (nothing is
// written then, and a stored document stays as it was). Throws db::DbError, with nothing
// changed, when a statement fails or the day is full.
QString save(const DocKind& kind, const Document& doc);

// save() with the lines read from a table of the kind's work shape (an entry screen's work
// table), in the table's order, by one statement: named lines only (names as the table holds
// them: the entry cleans them when it tidies), amounts as the table holds them (the entry prices
// a line where its quantity or price is typed), a line holding none priced. doc.lines is not read.
QString saveLines(const DocKind& kind, const Document& doc, const QString& linesTable);

// Which of a line's figures passes its limit (money::withinLimit): the quantity at the quantity
// setting's decimals, the price at the price setting's, the amount (quantity × price) at the
// amount setting's; None when none does.
enum class LineLimit { None, Quantity, Price, Amount };
LineLimit lineLimit(double quantity, double price);
// Its refusal: "数量超出范围。", "单价超出范围。", "金额超出范围。" ("" for None).
QString lineLimitMessage(LineLimit limit);
// Refuses (Refused with lineLimitMessage()) a line lineLimit finds beyond a limit.
void checkLine(double quantity, double price);

// The stored document of a number: lines in entry order with quantities and amounts as entered
// (a return's back to positive), each line carrying besides its columns the quantity and price
// its amount was stored for (for save()), the header from its first row, the date from the date column
// (or from the number), storedDanhao = the number. No rows: an empty document whose
// storedDanhao is "".
Document load(const DocKind& kind, const QString& danhao);

// The header, date and number of the stored document, without its lines.
Document loadHeader(const DocKind& kind, const QString& danhao);

// Appends the stored lines of a number to a work table in the order they were stored (so a
// document saved again unchanged keeps it), by one statement: the columns
// both tables have, quantities and amounts as typed (a return's turned back), the date column
// set to date.
void copyLines(const DocKind& kind, const QString& danhao, const QString& workTable, const QDate& date);

// Deletes the document's rows and its register entry.
void remove(const DocKind& kind, const QString& danhao);

// Whether rows of the kind carry the number.
bool exists(const DocKind& kind, const QString& danhao);

// The year-end moves the rows of a closed year into archive tables named after the live table
// and the year ("shouhuoku_ycl" and 2006: "shouhuoku_ycl2006"); their numbers stay registered.
QString archiveName(const QString& table, int year);
// The archive tables of a live table that exist, in year order.
QStringList archivesOf(const QString& table);
// The number of the opening receipt the year-end writes for a closed year: a receipt of its
// 31 December under the sequence 000, which no document is drawn ("RR20251231000"). Its lines
// are the stock carried over, bought in the years before: the payables and the purchase
// summaries and analyses leave them out by this number (notOpeningReceipt), whatever supplier
// they keep.
QString openingReceiptNumber(int year);
// SQL: the row (alias: the table's alias, "" for none) is no line of a year-end's opening receipt.
QString notOpeningReceipt(const QString& alias = QString());
// A column of a stored table that names entries of a catalogue by their codes.
struct CodeColumn {
    QString table, column;
};
// The columns with the same column of every year archive of their tables added.
QVector<CodeColumn> withArchives(const QVector<CodeColumn>& live);
// Whether the table is one the screens fill and empty again, which the user never keeps: a work
// table of the lines being entered, a print table, a table a query, report, picker or statement
// rebuilds, or an operator's copy of one (named after it and his staff number).
bool isWorkTable(const QString& table);
// The column of each table of stored rows that has a column of one of these names: live tables,
// their year archives, the account sets' copies and any table of the user's own; never a work,
// print or result table (isWorkTable).
QVector<CodeColumn> columnsNamed(const QStringList& names);
// The figures a document line stores, each kept at the decimals of its own setting.
enum class Figure { Quantity, Price, Amount };
// Every stored column holding figures of the sort: each kind's column of it in every table of
// stored rows that has one (columnsNamed: the transfers and the receipts kept with the products
// keep the receipt's), and the money side's and the cards' own columns shown at that sort's
// setting, year archives included, and every account set's voucher quantities or prices; never
// a work, print or result table.
QVector<CodeColumn> figureColumns(Figure figure);
// The largest magnitude stored in the columns, read in one statement; 0 when none.
double largestStored(const QVector<CodeColumn>& columns);
// A figure stored in the columns with more decimals than `decimals` (money::decimalsOf, as the
// screens show it), and where it stands ("单号 RR20250301001", "商品编码 A1010001"); none when no
// column holds one. Each column is read up to its first such figure.
struct StoredFigure {
    QVariant value;
    QString place;
};
std::optional<StoredFigure> finerStored(const QVector<CodeColumn>& columns, int decimals);
// Whether a row names the code in one of the columns: a code so named stays its entry's, even
// after the entry is deleted, and is never given to another.
bool codeNamed(const QVector<CodeColumn>& columns, const QVariant& code);
// The highest code within the ranges (integers, each from its first to its last) that a row
// names in one of the columns; 0 when none. Each column is read once.
qint64 highestNamed(const QVector<CodeColumn>& columns, const QVector<std::pair<qint64, qint64>>& ranges);
// Every code from `first` to `last` (integers) that a row names in one of the columns.
QSet<qint64> namedWithin(const QVector<CodeColumn>& columns, qint64 first, qint64 last);

// Whether the number's document lies in an archive of the kind's tables (of its year or later).
bool isArchived(const DocKind& kind, const QString& danhao);
// The message telling that a number's document lies in an archive.
QString archivedMessage();
// The registered numbers of the prefix and day whose documents are live (rows of the kind carry
// them), in order: the numbers an entry screen walks through.
QStringList liveNumbers(const DocKind& kind, const QString& prefix, const QDate& date);

// The next free number of the prefix and day, over the register and all of the kind's tables.
// Throws db::DbError when the day is full.
QString drawNumber(const DocKind& kind, const QString& prefix, const QDate& date);

// The stored creator of a document ("" when it has no rows).
QString creatorOf(const DocKind& kind, const QString& danhao);

// The remark as it is stored by the kind: trimmed, cut to the kind's limit on a character
// boundary (characters, or bytes of its GBK form).
QString cutRemark(const DocKind& kind, const QString& remark);

// The per-operator copy of a template: template + "_" + current_gonghao.
QString operatorTable(const QString& templateName);

// Builds the operator's print table (printTemplate + "_" + current_gonghao, made afresh from
// its template) from document lines in order: one row per block of up to five lines of one
// number; slot k of a row holds danhaok (slot 1: danhao1), picihaok, zhaiyaok, goods_namek,
// goods_xinghaok, goods_guigek, a2_k, jldanweik, shjinjiak, shquantityk and shjinek; slot 1
// also copies the header columns of its line that the print table has (party, warehouse,
// persons, date); the row's shjine is the exact sum of its slots' amounts. A block ends
// after five lines or when the next line has another number. With negate, quantities and
// amounts are printed negated (stored returns). The quantity, price and amount columns are
// those of `columns` (nullptr: a receipt's). Slot columns the print table lacks are left out.
// Returns the print table's name. progress(done, total) is asked every few hundred lines;
// false stops the build by ui::stopCancelled() with the print table as it was.
QString scshdanjuTable(const QString& printTemplate, const db::ResultSet& lines, bool negate = false,
                       const DocKind* columns = nullptr, const std::function<bool(qint64, qint64)>& progress = {});

// The header columns a print table may take from a document's first line.
QStringList printHeaderColumns();

}  // namespace documents
