#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

#include "report/summaryscreen.h"

// Stock is held in no table: it is derived from the receipt lines (shouhuoku_ycl, returns
// negative), the issue lines (fahuoku_ycl, customer returns negative) and the transfers
// (kcdbku) whenever it is needed. run() rebuilds the summary table kucunhuizongku_ycl (the
// connection's own, shadowing the file's table of the name), one row per group of a grouping;
// the stock screen shows it through a filter. The year-end counts into a table of its own of
// the same columns and turns its rows into opening receipts.
namespace stock {

// The connection's own table holding the stock summary's rows now (one of two that run() refills
// in turn, in the temporary database), never the file's table kucunhuizongku_ycl (which older
// builds wrote): under that name a view of the connection shows the same rows, read only. A
// connection that has not filled one yet has it empty.
QString summaryTable();
// The statement reading the summary's rows that `where` (" where ...", empty: all) selects in
// `order` (a displayOrder()). In the default order the rows come as ORDER BY sorts them (rows
// of equal names in the order run() wrote them), read through the order run() kept of the
// stock screen's summary without a sort where it kept one.
QString summaryStatement(const QString& where, const QString& order);
// The same rows in no particular order: what counting and summing them reads.
QString summaryRows(const QString& where);
// The connection's own table holding the period list's rows now (one of two it refills in
// turn), and the view showing the same rows under the list's name (period.kucunmingxiku_ycl_mx):
// both in a database of the connection's own, not the file's, and made empty where the
// connection has none yet. The list's bare name, kucunmingxiku_ycl_mx, reads the same rows (a
// view of the connection shadows the file's table).
QString periodTable();
QString periodList();

// The groupings as the grouping list offers them; the first is the default.
const QStringList& groupings();
// The columns a grouping groups by: the goods code first (no stock moves between two goods,
// whatever their names, and a goods item renamed stays one row; a line without code counts by
// its name, model, spec and category), then warehouse, batch and supplier as the grouping takes
// them. A warehouse counts by the code its lines store (documents::warehouseKey), so a renamed
// one stays one row and a new one given an old name is another. A batch counts by its key
// (documents::batchKey: "P7", "p7" and "P7 " are one batch). A supplier counts by the code its
// lines store (gys_bianma), so a renamed one stays one row and a new one given an old name is
// another; a line without supplier code counts by the supplier name it stores. An empty or
// unknown text counts as "按品名".
QStringList groupColumns(const QString& grouping);

// Rebuilds kucunhuizongku_ycl for the period d1..d2 in one transaction:
//  - opening (shquantity_qc): movements dated before d1;
//  - period receipts (shquantity_bqin): receipt lines of every kind from d1 to d2 (a purchase
//    return counts negative), plus the lines of the returning issue kinds (customer returns,
//    material returns) in that range, their stored quantity negated;
//  - period issues (shquantity_bqout): the lines of every other issue kind from d1 to d2;
//  - closing (shquantity_qm): movements dated on or before d2.
// A line counts in the period by the kind of its number, never by the sign of its quantity.
// Transfers count only in opening and closing, out of the source warehouse (its code in
// dc_ck_bianma) and into the target (ck_bianma). Issue numbers beginning "HT" or "HS" count
// nowhere. Sums are exact at the quantity decimals and a
// zero is stored as Null; every group with a movement is kept. The price is the highest price
// of the group's movement rows, the value price × closing; the lower limit, name, model, spec,
// category and category code come from the goods card (the lines' own only for a code the
// catalogue no longer has), the warehouse name from the warehouse of the group's code (kept in
// ck_bianma; under a grouping without warehouse, the highest code its lines store), and
// under a supplier grouping the supplier name from the supplier of the group's code. Groups
// are formed by the columns themselves (no letter case, Null and '' alike) and the codes
// (exactly); a line without category takes its goods' category.
// The lines are read where they lie: a period in a closed year from that year's archives, which
// hold the stock it opened with (documents::Stretch), so it counts as it did before the
// carry-over; one crossing years from each year's own lines, its closing stock that of the last
// year alone (the stock it opened with, as it stands now, and its own movements: Read::closes),
// and each year's end it crosses one of its receipts: the stock the year before closed with out,
// the stock the next opened with in, so that each row's opening, receipts less issues is its
// closing under every grouping.
// Throws db::DbError; the previous summary then stays as it was. With `table` the summary goes
// into that connection's own table of the same columns (a program constant) instead, and the
// stock screen's stays as its last look-up left it.
void run(const QDate& d1, const QDate& d2, const QString& grouping, const QString& table = QString());
// The reads run() takes the movements through, one for each kind (receipts, issues, transfers
// out and in) with its bound values: every line with its goods code first, read in the order of
// the codes from an index that holds every column read, so nothing is sorted. run() forms the
// groups of one goods item while its lines come in and writes them before the next item's.
// Each line is read once, with the goods' names and category as it stores them (a goods item
// with a card shows the card's). Only the lines without code are read again: `withoutCode`
// gives the reads of those lines, in no particular order, each line with the category it
// counts under (its own, else that of the card of code '' where one exists). The four reads come
// for each year the days cross (documents::stretchesOf), in order.
struct Read {
    QString text;
    db::Params params;
    // Among several years read together, each year's lines count in the closing stock only in the
    // last one, which starts from the stock it opened with (the opening receipt its carry-over
    // wrote, dated on the year before's last day, or what was entered in its place), not from
    // where the year before ended: the closing is what the last year alone shows. Where the
    // days run forward, the lines of a year that does not close count, negated, among the
    // receipts at its end, where the stock the next year opened with comes in.
    bool closes = true;
    // Not empty ('yyyy-MM-dd'): the lines dated on this day or before are the stock the year opened
    // with, counted in the closing and, where the days run forward, among the receipts.
    QString opening;
};
QList<Read> movementReads(const QDate& d1, const QDate& d2, const QString& grouping, bool withoutCode = false);

// What the stock screen's filter panel asks of the summary. The goods, warehouse and supplier
// boxes choose by code (ui::NameCode::codes): unset where the box is empty, an empty list where
// its name names no entry (no rows then).
struct Criteria {
    std::optional<QStringList> goods, warehouses, suppliers;
    QString model, spec;
    bool alarm = false;          // closing stock at or below the lower limit
    // The categories chosen: their goods and those of the categories under them.
    std::optional<QStringList> categories;
    QString batch;               // not empty: this batch alone (by its key), zero stock included
};
// The selection of the summary's rows to show: " where ..." and its bound values.
summary::Filter displayFilter(const Criteria& c);
// The order for a choice of the order list; an unknown choice keeps `previous`.
QString displayOrder(const QString& choice, const QString& previous);

// SQL: the cost of the batch and goods (by code, whatever it is named now; a row without code by
// its name, model and spec) of the row aliased `line`, among the receipts in `receipts` (a table
// name, checked): the amount its receipt lines received over the quantity they received, the
// lines without a price aside. The batch is its number (by its key); where batches go by date,
// the day of receipt the row names (rkdate; a row that names none, by its number). A return to
// the supplier goes back at the batch's cost, whatever it was typed at, so it never moves the
// cost. Null where no receipt line holds the batch or its quantity is not above zero. Every
// reader costs a batch at it (刷新库存金额, gross profit, the year-end's openings), so a batch
// received at two prices has one cost, and the cost of what was sold and of what is left add up
// to what was received.
QString batchCost(const QString& receipts, const QString& line);

// Under "按批次+品名" gives each summary row the cost of its batch and goods (batchCost) among
// the receipts of the latest of the years the period d1..d2 crosses that holds them, read where
// they lie (a closed year's from its archive), and the value cost × closing; false (nothing
// changed) under any other grouping.
bool reprice(const QString& grouping, const QDate& d1, const QDate& d2);
// The year-end's openings: each row of the connection's own table `table` (a program constant,
// filled by run()) takes the cost of its batch and goods (batchCost), its value cost × closing
// and its price rounded to the price decimals; a row whose batch has no receipt keeps the price
// run() gave it, the one 库存盘点 values it at on that day. So the goods carried over cost what
// their batch cost, and their sales make the same gross profit after the carry-over as before.
void priceOpenings(const QString& table);

// Refills the period list (periodList) with the receipt and issue lines dated d1..d2 (quantity 0 and
// transfers left out), each under receipts or issues by the kind of its number: a purchase
// return shows under issues and a customer or material return under receipts, both positive
// as they are stored now (a line stored with the other sign shows negative); `state` names the kind by the number's prefix and gys_name holds the
// remark (the supplier or the customer of the document). Each line shows its goods and
// warehouse under the names of now and holds its warehouse's key (documents::warehouseKey) in
// ck_bianma, so the list chooses goods and warehouses by code. The table is the connection's own
// (periodTable), never written to the file. One transaction: a refill that fails leaves the list
// as it was. The lines of a closed year are read from its archives (documents::Stretch).
void periodMovements(const QDate& d1, const QDate& d2);

// The batch stock picker's computation: the stock left of one goods item (by its code, or by
// name, model and spec for a line without code) in one warehouse (by its code: the lines of a
// renamed warehouse are its lines), per batch (or per day of
// receipt), over all time. Receipts add, issues of every kind take away, a transfer moves its
// batch from one warehouse to the other. Per day of receipt, what a line without a receipt date
// of its own takes from a batch comes off the batch's days oldest first (what it adds counts on
// the day the batch was received), so that both ways give the same stock of the warehouse.
struct BatchQuery {
    bool product = false;  // finished products (shouhuoku_ccp, fahuoku_ccp) instead of materials
    bool byBatch = true;   // per batch; otherwise per day of receipt
    QString code;          // the goods code; empty: the goods of this name, model and spec
    QString name, model, spec;
    QString warehouse;      // the warehouse's name
    QString warehouseCode;  // and its code, as the caller's box chose it (empty: none chosen, so
                            // only the lines that store no warehouse code, by that name)
};
// Refills the operator's summary table (ycldphzk_ or ccpdphzk_ with the staff number; per day of
// receipt the detail table ycldpmxk_/ccpdpmxk_ first), the connection's own tables, made at its
// first look-up (and again when the way of listing changes), and returns the summary's name with
// the database it lives in. Its
// columns: goods_name, goods_xinghao, goods_guige, shquantity, then picihao or rkdate, then ck_name.
QString batchStock(const BatchQuery& q);

}  // namespace stock
