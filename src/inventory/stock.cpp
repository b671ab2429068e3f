#include "inventory/stock.h"

#include <algorithm>
#include <array>
#include <optional>
#include <sqlite3.h>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/globals.h"
#include "base/money.h"
#include "base/settings.h"
#include "base/text.h"
#include "db/database.h"
#include "db/reads.h"
#include "db/aggregates.h"
#include "db/rows.h"
#include "documents/closedyear.h"
#include "documents/doclist.h"
#include "documents/documents.h"
#include "ui/namesofnow.h"

namespace stock {

namespace {

const QString kSummary = QStringLiteral("kucunhuizongku_ycl");
const QString kPeriod = QStringLiteral("kucunmingxiku_ycl_mx");
// The summary's rows in the default display order: stretches of rowids (low..high), by pos.
const QString kDisplayRuns = QStringLiteral("kucunhuizongku_ycl_order");
const QString kDefaultOrder = QStringLiteral("goods_name,goods_xinghao,goods_guige");
// The batch picker's tables and the period list's live each in a database of the connection's
// own, in memory, apart from the temporary database (see batchStock and periodTables).
const QString kPickerDb = QStringLiteral("picker");
const QString kPeriodDb = QStringLiteral("period");


// A table the connection refills at every look-up (the stock summary, the period list): its
// rows are kept in one of two tables that take turns, the other left empty. A refill writes the
// empty one, empties the other and turns to the one it wrote (turnTo), in one transaction: the
// pages it writes were freed by an earlier look-up, so none of them is copied to the journal
// first, where writing over the rows it replaces would copy each of their pages; a refill that
// fails leaves the rows and the turn as they were. Which table holds the rows is kept in a table
// of one row beside them, never told from what the two hold. Under the table's own name a view in
// `database` shows the rows of that one, and a view of the temporary database shows that view
// (they are one where `database` is the temporary database), shadowing the file's table of the
// name: a statement naming the table (the administrator's query window) reads the connection's
// rows, and cannot write or drop the file's table.
struct Turns {
    QString database;     // "temp", or one of the connection's own databases (db::ownDatabase)
    QString name;         // the file's table whose shape the two take, and the views' name
    QStringList columns;  // only these of its columns, in this order (every one when empty)
    QString table(int turn) const { return name + (turn == 0 ? QStringLiteral("_a") : QStringLiteral("_b")); }
    QString turnTable() const { return name + QStringLiteral("_turn"); }
};

// The two tables of `t`, bare: the one holding the rows, then the other. What the connection
// lacks is made again (a look-up makes again what is gone), and an object of one of their names
// that is not what the name should be (a view named as a table) is dropped first. The turn is
// never told from what the two tables hold: where it is lost, both are emptied.
std::pair<QString, QString> tablesOf(const Turns& t)
{
    const QString database = db::checkIdentifier(t.database), turns = database + QLatin1Char('.') + t.turnTable();
    const QString view = db::checkIdentifier(t.name);
    // Each name with the type it should have, in `database`, then the view of the temporary database.
    const QList<std::pair<QString, QString>> wanted = {{t.table(0), QStringLiteral("table")},
                                                       {t.table(1), QStringLiteral("table")},
                                                       {t.turnTable(), QStringLiteral("table")},
                                                       {view, QStringLiteral("view")}};
    const db::ResultSet there =
        db::select(QStringLiteral("select 0,name,type from %1.sqlite_master where name collate nocase in (?,?,?,?) "
                                  "union all select 1,name,type from sqlite_temp_master where name=? collate nocase")
                       .arg(database),
                   {t.table(0), t.table(1), t.turnTable(), view, view});
    bool whole = true;
    auto stands = [&](int temp, const QString& name, const QString& type) {
        bool found = false;
        for (const auto& row : there.rows()) {
            if (row.value(0).toInt() != temp || row.value(1).toString().compare(name, Qt::CaseInsensitive) != 0)
                continue;
            if (row.value(2).toString() == type) {
                found = true;
                continue;
            }
            const QString kind = row.value(2).toString();
            if (kind != QLatin1String("table") && kind != QLatin1String("view") && kind != QLatin1String("index") &&
                kind != QLatin1String("trigger"))
                throw db::DbError(QStringLiteral("无效的表名: %1").arg(name));
            db::exec(QStringLiteral("drop %1 if exists %2.\"%3\"")
                         .arg(kind, temp ? QStringLiteral("temp") : database, db::checkIdentifier(row.value(1).toString())));
        }
        whole = whole && found;
        return found;
    };
    bool turnStands = false;
    for (const auto& [name, type] : wanted) {
        const bool found = stands(0, name, type);
        if (name == t.turnTable())
            turnStands = found;
    }
    stands(1, view, QStringLiteral("view"));
    QVariant turn;
    if (turnStands) {
        try {
            turn = db::scalar(QStringLiteral("select case when (select count(*) from %1)=1 then (select turn from %1 where turn in (0,1)) end")
                                  .arg(turns));
        } catch (const db::DbError& e) {
            // A table of the name but not of the turn's column: made again.
            if ((e.code() & 0xff) != SQLITE_ERROR)
                throw;
            db::exec(QStringLiteral("drop table ") + turns);
            whole = false;
        }
    }
    if (!whole || turn.isNull()) {
        for (const int i : {0, 1})
            db::keepOwnTable(t.table(i), t.name, t.columns, database);
        if (turn.isNull()) {
            // Made anew, whatever columns a table of its name had.
            db::exec(QStringLiteral("drop table if exists ") + turns);
            db::exec(QStringLiteral("create table %1(turn integer)").arg(turns));
            for (const int i : {0, 1})
                db::exec(QStringLiteral("delete from %1.%2").arg(database, t.table(i)));
            db::exec(QStringLiteral("insert into %1 values(0)").arg(turns));
            turn = 0;
        }
        db::exec(QStringLiteral("create view if not exists %1.%2 as select * from %1.%3 where (select turn from %1.%5)=0 "
                                "union all select * from %1.%4 where (select turn from %1.%5)=1")
                     .arg(database, view, t.table(0), t.table(1), t.turnTable()));
        db::exec(QStringLiteral("create temp view if not exists %2 as select * from %1.%2").arg(database, view));
    }
    const int holding = turn.toInt();
    return {t.table(holding), t.table(1 - holding)};
}

// Makes `table` (one of the two of `t`) the one holding the rows, inside the refill's transaction.
void turnTo(const Turns& t, const QString& table)
{
    db::execKept(QStringLiteral("update %1.%2 set turn=?").arg(db::checkIdentifier(t.database), t.turnTable()),
                 {table == t.table(1) ? 1 : 0});
}

// The stock screen's summary (see run()), in the temporary database: beside the few thousand rows
// of the other look-ups it may hold millions, spilled to a file.
const Turns& summaryTurns()
{
    static const Turns t{QStringLiteral("temp"), kSummary, {}};
    return t;
}

// The period list's columns: what the list, its print and its filters read, the date and the
// quantities first (each look-up sorts the rows by date and sums the quantities). The table
// holds no others: a row of the file's 22 columns costs a tenth more to write and to read back.
const QStringList& periodColumns()
{
    static const QStringList columns = {
        QStringLiteral("shdate"),        QStringLiteral("shquantity_bqin"), QStringLiteral("shquantity_bqout"),
        QStringLiteral("goods_name"),    QStringLiteral("goods_xinghao"),   QStringLiteral("goods_guige"),
        QStringLiteral("jldanwei"),      QStringLiteral("picihao"),         QStringLiteral("state"),
        QStringLiteral("ck_name"),       QStringLiteral("gys_name"),        QStringLiteral("goods_bianma"),
        QStringLiteral("ck_bianma"),     QStringLiteral("danhao")};
    return columns;
}

// Whether a row's number is of one of these kinds (0 for a row without number); alias: the
// table's alias in the statement ("" = none).
QString ofKinds(const QStringList& prefixes, const QString& alias = QString())
{
    QStringList any;
    for (const QString& prefix : prefixes) {
        documents::DocKind k;
        k.prefix = prefix;
        any << k.numberCondition(alias);
    }
    return QStringLiteral("coalesce(") + any.join(QStringLiteral(" or ")) + QStringLiteral(",0)");
}

// The kinds that bring goods back, whatever the sign their lines were stored with: purchase
// returns among the receipt lines; customer returns (normal and special) and material returns
// among the issue lines. Every other kind of a table moves goods its table's way.
const QStringList& returningReceiptKinds()
{
    static const QStringList kinds = {documents::returns().prefix};
    return kinds;
}
QString returnedReceipts(const QString& alias = QString())
{
    return ofKinds(returningReceiptKinds(), alias);
}
const QStringList& returningIssueKinds()
{
    static const QStringList kinds = {documents::salesReturn().prefix, QStringLiteral("HT"), QStringLiteral("TL")};
    return kinds;
}
QString returnedIssues() { return ofKinds(returningIssueKinds()); }
// The issue kinds that count nowhere in the stock.
const QStringList& uncountedIssueKinds()
{
    static const QStringList kinds = {QStringLiteral("HT"), QStringLiteral("HS")};
    return kinds;
}

// A row's value by its kind, the prefix of its number read once: `returned` for a row of one
// of the kinds (two-letter prefixes), `other` for any other row, one without number among them.
QString byKind(const QStringList& kinds, const QString& returned, const QString& other)
{
    QString value = QStringLiteral("case substr(danhao,1,2)");
    for (const QString& kind : kinds) {
        // The prefixes are the program's own constants; checked all the same.
        if (kind.size() != 2 || !std::all_of(kind.begin(), kind.end(), [](QChar c) { return c.isLetter() && c.unicode() < 0x80; }))
            throw db::DbError(QStringLiteral("bad document prefix: ") + kind);
        value += QStringLiteral(" when '%1' then %2").arg(kind, returned);
    }
    return value + QStringLiteral(" else ") + other + QStringLiteral(" end");
}

// One kind of movement as the computation reads it.
// How a row counts in the period: as a receipt; by its kind, a returning kind as a receipt taken
// back (its stock added to the receipts) and any other as an issue; or not at all (a transfer).
enum class Period { Receipts, ByKind, None };

struct Source {
    QString table;
    QString date;        // movement date
    QString quantity;    // the quantity column
    QString stock;       // what a row adds to the stock of its warehouse
    Period period;
    QString price;
    QString warehouse;   // the warehouse it counts in, by name
    QString code;        // and the code stored with it
    bool supplier;       // carries gys_name / gys_bianma
    QString rkdate;      // receipt date (an expression)
};

QList<Source> sources()
{
    const QString r = db::checkIdentifier(tab_shouhuoku_ycl);
    const QString f = db::checkIdentifier(tab_fahuoku_ycl);
    const QString t = db::checkIdentifier(tab_kcdbku);
    return {
        {r, QStringLiteral("shdate"), QStringLiteral("shquantity"), QStringLiteral("shquantity"), Period::Receipts, QStringLiteral("shjinjia"), QStringLiteral("ck_name"), QStringLiteral("ck_bianma"), true, QStringLiteral("shdate")},
        // An issue counts in the period by its kind: a return as a receipt taken back, any other
        // as an issue; the uncounted kinds nowhere.
        {f, QStringLiteral("fhdate"), QStringLiteral("fhquantity"), QStringLiteral("-fhquantity"), Period::ByKind, QStringLiteral("fhjia"),
         QStringLiteral("ck_name"), QStringLiteral("ck_bianma"), false, QStringLiteral("rkdate")},
        {t, QStringLiteral("shdate"), QStringLiteral("shquantity"), QStringLiteral("-shquantity"), Period::None, QStringLiteral("shjinjia"),
         QStringLiteral("yck_name"), QStringLiteral("dc_ck_bianma"), true, QStringLiteral("null")},
        {t, QStringLiteral("shdate"), QStringLiteral("shquantity"), QStringLiteral("shquantity"), Period::None, QStringLiteral("shjinjia"),
         QStringLiteral("mck_name"), QStringLiteral("ck_bianma"), true, QStringLiteral("null")},
    };
}

// A line without category counts under its goods' category.
QString categoryOf(const QString& row)
{
    return QStringLiteral("coalesce(nullif(%1.goods_type,''),(select g.goods_type from %2 g where g.goods_bianma=%1.goods_bianma),'')")
        .arg(row, db::checkIdentifier(tab_goodsku));
}

// The columns of a movement read, in this order. The first thirteen are the columns a group
// shows the highest value of (as max() takes it); then the warehouse key, the movement date,
// what the line adds to the stock and, for a line counted by its kind, its document number.
enum Column {
    kCode, kName, kModel, kSpec, kUnit, kCategory, kCategoryCode, kWarehouseName, kBatch, kSupplier, kSupplierCode, kPrice,
    kReceivedOn, kShown,
    kWarehouseKey = kShown, kDate, kStock, kNumber, kColumns
};

// Which lines of a kind of movement a read takes: every line, in the order of the goods codes,
// with the category it stores; or the lines without code, with the category they count under.
enum class Lines { Every, WithoutCode };

// The read of one kind of movement from the covering index that leads with the goods code;
// `after`, when given, leaves out the lines dated on it or before (those of a year read
// elsewhere).
Read movementRead(const Source& src, const QString& d1, const QString& d2, Lines lines, const QString& after = QString())
{
    // ?1 is the first day of the period, ?2 its last, ?4 the day after which the lines count.
    const QString date = QStringLiteral("i.") + src.date;
    const QString supplier = src.supplier ? QStringLiteral("i.gys_name,i.gys_bianma") : QStringLiteral("null,null");
    // A receipt's receipt date is its date, taken from the date column.
    const QString received =
        src.rkdate == QStringLiteral("null") || src.rkdate == src.date ? QStringLiteral("null") : QStringLiteral("i.") + src.rkdate;
    // Every grouping reads the warehouse key: a row not grouped by warehouse shows one of its lines'.
    const QString key = documents::warehouseKey(QStringLiteral("i"), src.warehouse, src.code);
    QStringList read = {src.date, src.quantity, src.price, QStringLiteral("goods_bianma"), QStringLiteral("jldanwei"),
                        QStringLiteral("goods_type_bm"), src.warehouse, QStringLiteral("goods_name"), QStringLiteral("goods_xinghao"),
                        QStringLiteral("goods_guige"), QStringLiteral("goods_type"), QStringLiteral("picihao")};
    if (src.supplier)
        read << QStringLiteral("gys_name") << QStringLiteral("gys_bianma");
    if (src.rkdate != QStringLiteral("null"))
        read << src.rkdate;
    if (src.period == Period::ByKind)
        read << QStringLiteral("danhao");
    if (!src.code.isEmpty())
        read << src.code;
    const QString index = db::coveringIndexOf(src.table, {QStringLiteral("goods_bianma")}, read);
    // A line dated up to the period's end counts (before its start, where the period starts
    // after it ends): one comparison with the later bound, as SQL compares a date with either.
    const QString upTo = QStringLiteral("+") + date + (d1 <= d2 ? QStringLiteral("<=?2") : QStringLiteral("<?1")) +
                         (after.isEmpty() ? QString() : QStringLiteral(" and +") + date + QStringLiteral(">?4"));
    Read r;
    const bool every = lines == Lines::Every;
    // A line's category, where it stores none, is its card's: a goods item with a card shows the
    // card's anyway, and one without has none to take (the reader counts it as ''), so only the
    // lines without code, which the card of code '' may hold, look it up.
    r.text = QStringLiteral("select i.goods_bianma,i.goods_name,i.goods_xinghao,i.goods_guige,i.jldanwei,") +
             (every ? QStringLiteral("i.goods_type") : categoryOf(QStringLiteral("i"))) + QStringLiteral(",i.goods_type_bm,i.") +
             src.warehouse + QStringLiteral(",i.picihao,") + supplier + QStringLiteral(",i.") +
             src.price + QLatin1Char(',') + received + QLatin1Char(',') + key + QLatin1Char(',') + date + QLatin1Char(',') + src.stock +
             QLatin1Char(',') + (src.period == Period::ByKind ? QStringLiteral("i.danhao") : QStringLiteral("null")) + QStringLiteral(" from ") +
             src.table + QStringLiteral(" i") + (index.isEmpty() ? QString() : QStringLiteral(" indexed by ") + db::checkIdentifier(index)) +
             QStringLiteral(" where ") + (every ? QString() : QStringLiteral("(i.goods_bianma is null or i.goods_bianma=?3) and ")) + upTo +
             (every ? QStringLiteral(" order by i.goods_bianma") : QString());
    // Each mark bound in turn, as every statement of the program is (?3: the empty code).
    for (int at = r.text.indexOf(QLatin1Char('?')); at >= 0; at = r.text.indexOf(QLatin1Char('?'), at + 1)) {
        const QChar mark = r.text.at(at + 1);
        r.params << (mark == QLatin1Char('1')   ? d1
                     : mark == QLatin1Char('2') ? d2
                     : mark == QLatin1Char('4') ? after
                                                : QStringLiteral(""));
        r.text.remove(at + 1, 1);
    }
    return r;
}

// A column's text (Null as ''); as a code key takes it, and as a name key: letters without case,
// as NOCASE compares them.
std::string_view textOf(sqlite3_value* v)
{
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return {bytes ? bytes : "", size_t(sqlite3_value_bytes(v))};
}
void exactKey(sqlite3_value* v, std::string& key) { key = textOf(v); }

std::vector<std::string> prefixesOf(const QStringList& kinds)
{
    std::vector<std::string> prefixes;
    for (const QString& k : kinds)
        prefixes.push_back(k.toStdString());
    return prefixes;
}
// How an issue line counts by the kind of its document number, as the number's prefix
// compares with the first letters of its text (a number stored as a number compares as its
// text; Null and bytes are of no kind): not at all (the uncounted kinds), as a receipt taken
// back (the returning kinds) or as an issue. The prefixes are Latin letters, so their bytes are
// the letters. The number's text is read once for both lists.
enum class IssueKind { Uncounted, Returned, Issued };
IssueKind issueKindOf(sqlite3_value* number)
{
    static const std::vector<std::string> uncounted = prefixesOf(uncountedIssueKinds()), returning = prefixesOf(returningIssueKinds());
    const int type = sqlite3_value_type(number);
    if (type == SQLITE_NULL || type == SQLITE_BLOB)
        return IssueKind::Issued;
    const std::string_view text = textOf(number);
    auto among = [&](const std::vector<std::string>& prefixes) {
        for (const std::string& prefix : prefixes)
            if (text.substr(0, prefix.size()) == prefix)
                return true;
        return false;
    };
    return among(uncounted) ? IssueKind::Uncounted : among(returning) ? IssueKind::Returned : IssueKind::Issued;
}
void nameKey(sqlite3_value* v, std::string& key)
{
    exactKey(v, key);
    for (char& c : key)
        if (c >= 'A' && c <= 'Z')
            c = char(c + ('a' - 'A'));
}

// What the groups of one goods item are told apart by: for a line without code its name, model,
// spec and category, then the warehouse key (its name only where no key is known), batch and
// the supplier's code (its name only for a line without one), as far as the grouping takes them.
using GroupKey = std::array<std::string, 9>;

// The parts of a key that tell one goods item's groups apart, in the key's order: the others
// are the same in every group of the item.
struct KeyParts {
    std::array<uint8_t, std::tuple_size_v<GroupKey>> at{};
    size_t size = 0;
    // Keys in order, each part that differs compared once.
    int compare(const GroupKey& a, const GroupKey& b) const
    {
        for (size_t i = 0; i < size; ++i)
            if (const int c = a[at[i]].compare(b[at[i]]))
                return c;
        return 0;
    }
};

struct Group {
    qint64 units[4] = {};  // opening, period receipts, period issues, closing in whole units
    db::Highest shown[kShown];
    // Once its goods item is complete: the lower limit of its card, and the warehouse's, the
    // supplier's and the category's name of now (null: the name its lines or card hold).
    db::Highest downx;
    const db::Highest* warehouseName = nullptr;
    const db::Highest* supplierName = nullptr;
    const db::Highest* categoryName = nullptr;
    // Under a grouping without warehouse: the highest warehouse key of its lines, whose warehouse
    // the row shows.
    db::Highest warehouseKey;
};

// A stretch of summary rows, by rowid, that shows one name, model and spec, in the order written.
struct Run {
    qint64 low = 0, high = 0;
    db::Highest key[3];
};

// The summary's columns as a group is written.
const QStringList& summaryColumns()
{
    static const QStringList columns{"goods_bianma", "goods_name", "goods_xinghao", "goods_guige", "jldanwei",
                                     "shquantity_qc", "shquantity_bqin", "shquantity_bqout", "shquantity_qm", "shjinjia",
                                     "shjine", "goods_type", "gys_name", "kucun_downx", "gys_bianma", "ck_name", "rkdate",
                                     "picihao", "goods_type_bm", "ck_bianma"};
    return columns;
}

// The values bound for them, 19 a group: the amount is the closing quantity at the price,
// rounded in the statement.
QStringList summaryValues(int amountDecimals)
{
    QStringList values;
    for (int c = 1; c <= 10; ++c)
        values << QStringLiteral("?%1").arg(c);
    values << money::sqlRound(QStringLiteral("?10*?9"), amountDecimals);
    for (int c = 11; c <= 19; ++c)
        values << QStringLiteral("?%1").arg(c);
    return values;
}

// One of the four reads of the movements as the gathering steps it: its lines, how they count
// in the period, the columns it holds (a kind of movement without supplier or receipt date has
// Null there in every line) and whether a line's receipt date is its own date.
struct Movements {
    db::Stepper lines;
    Period period;
    std::array<bool, kColumns> holds;
    bool receivedOnItsDate;
};

// The reads of the movements (movementReads) in the order of the kinds of sources().
std::vector<Movements> movementsOf(const QList<Read>& reads)
{
    const QList<Source> kinds = sources();
    std::vector<Movements> movements;
    for (int i = 0; i < reads.size(); ++i) {
        const Source& src = kinds.at(i % kinds.size());
        Movements& m = movements.emplace_back(Movements{db::Stepper(reads.at(i).text, reads.at(i).params), src.period, {}, false});
        m.holds.fill(true);
        m.holds[kSupplier] = m.holds[kSupplierCode] = src.supplier;
        m.receivedOnItsDate = src.rkdate == src.date;
        m.holds[kReceivedOn] = src.rkdate != QStringLiteral("null") && !m.receivedOnItsDate;
        m.holds[kNumber] = src.period == Period::ByKind;
    }
    return movements;
}

// Gathers the groups of the movements one goods item at a time (the reads come in goods order,
// so the groups of an item are complete once the next item's rows begin) and writes each
// item's groups to the summary in key order.
class Gatherer {
public:
    // `runs`: where the stretches of rows of one name, model and spec go, in the order written
    // (none kept when null).
    Gatherer(const QString& table, const QString& grouping, const QDate& d1, const QDate& d2, int quantityDecimals,
             int amountDecimals, std::vector<Run>* runs = nullptr)
        : runs_(runs), d1_(d1), d2_(d2), grouping_(grouping), keys_(groupColumns(grouping)), qd_(quantityDecimals),
          from_(d1.toString(QStringLiteral("yyyy-MM-dd")).toStdString()),
          to_(d2.toString(QStringLiteral("yyyy-MM-dd")).toStdString()),
          card_(QStringLiteral("select goods_name,goods_xinghao,goods_guige,goods_type,goods_type_bm,kucun_downx from %1 "
                               "where goods_bianma=?1 limit 1")
                    .arg(db::checkIdentifier(tab_goodsku))),
          cards_(QStringLiteral("select goods_name,goods_xinghao,goods_guige,goods_type,goods_type_bm,kucun_downx,goods_bianma from %1 "
                                "where goods_bianma>=?1 order by goods_bianma,rowid")
                     .arg(db::checkIdentifier(tab_goodsku))),
          write_(QStringLiteral("temp.") + table, summaryColumns(), summaryValues(amountDecimals))
    {
        byWarehouse_ = keys_.contains(QStringLiteral("ck_name"));
        byBatch_ = keys_.contains(QStringLiteral("picihao"));
        bySupplier_ = keys_.contains(QStringLiteral("gys_bianma"));
        namesOf(ui::NameKind::Warehouse, warehouseNames_);
        namesOf(ui::NameKind::Category, categoryNames_);
        if (bySupplier_)
            namesOf(ui::NameKind::Supplier, supplierNames_);
    }

    qint64 rowsWritten() const { return written_; }

    // Reads every movement and writes the groups.
    void gather(std::vector<Movements>& reads)
    {
        std::vector<bool> more;
        std::vector<std::string> codes(reads.size());
        for (size_t i = 0; i < reads.size(); ++i) {
            more.push_back(reads[i].lines.next());
            if (more[i])
                exactKey(sqlite3_column_value(reads[i].lines.statement(), kCode), codes[i]);
        }
        for (;;) {
            const std::string* least = nullptr;
            for (size_t i = 0; i < reads.size(); ++i)
                if (more[i] && (!least || codes[i] < *least))
                    least = &codes[i];
            if (!least)
                break;
            const std::string code = *least;
            beginItem(code);
            for (size_t i = 0; i < reads.size(); ++i) {
                db::Stepper& read = reads[i].lines;
                if (!more[i] || codes[i] != code)
                    continue;
                // The item's lines of this read, up to the first of another item.
                do {
                    if (coded_)
                        add(read.statement(), reads[i]);
                    more[i] = read.next();
                } while (more[i] && textOf(sqlite3_column_value(read.statement(), kCode)) == code);
                if (more[i])
                    exactKey(sqlite3_column_value(read.statement(), kCode), codes[i]);
            }
            // The lines without code (the first item, if any) are read again with the category they
            // count under.
            if (!coded_) {
                const QList<Read> texts = movementReads(d1_, d2_, grouping_, true);
                for (size_t i = 0; i < reads.size(); ++i) {
                    db::Stepper lines(texts.at(int(i)).text, texts.at(int(i)).params);
                    while (lines.next())
                        add(lines.statement(), reads[i]);
                }
            }
            writeItem(code);
        }
        flush(true);
    }

private:
    // The name each code of the kind's catalogue bears now (the first card of a code), by the
    // code's text.
    static void namesOf(ui::NameKind kind, std::unordered_map<std::string, db::Highest>& names)
    {
        const ui::Catalogue& c = ui::cataloguesOf(kind).first();
        db::Stepper cards(QStringLiteral("select %2,%3 from %1 where %2 is not null order by rowid")
                              .arg(db::checkIdentifier(*c.table), db::checkIdentifier(c.code), db::checkIdentifier(c.name)));
        while (cards.next()) {
            std::string code;
            db::Highest name;
            exactKey(sqlite3_column_value(cards.statement(), 0), code);
            name.set(sqlite3_column_value(cards.statement(), 1));
            names.emplace(std::move(code), std::move(name));
        }
    }

    // The name of now of a group's code among `names`: null where no card holds the code or
    // its card has no name (the group then shows the name its lines hold).
    static const db::Highest* nameOfNow(const std::unordered_map<std::string, db::Highest>& names, std::string_view code)
    {
        const auto named = names.find(std::string(code));
        return named != names.end() && !named->second.isNull() ? &named->second : nullptr;
    }

    // The warehouse key a group's row holds and shows: the group's own, or under a grouping without
    // warehouse the highest its lines have ("" for none).
    std::string_view warehouseOf(const GroupKey& key, const Group& g) const
    {
        return byWarehouse_ ? std::string_view(key[4]) : g.warehouseKey.text();
    }

    // A goods item with code shows what its card names it now, when it has a card.
    void beginItem(const std::string& code)
    {
        coded_ = !code.empty();
        carded_ = coded_ && cardInTurn(code);
        if (coded_)
            for (int k = 0; k < 4; ++k)
                probe_[k].clear();
        // The parts of the key its lines may differ in; with none, the item is one group.
        parts_.size = 0;
        auto part = [this](uint8_t p) { parts_.at[parts_.size++] = p; };
        if (!coded_)
            for (uint8_t p : {0, 1, 2, 3})
                part(p);
        if (byWarehouse_) {
            part(4);
            part(5);
        }
        if (byBatch_)
            part(6);
        if (bySupplier_) {
            part(7);
            part(8);
        }
        only_ = nullptr;
        // A goods item with code shows its code; with a card, the card's names stand for the
        // lines' own.
        std::fill(std::begin(uses_), std::end(uses_), true);
        uses_[kCode] = !coded_;
        for (int c : {kName, kModel, kSpec, kCategory, kCategoryCode})
            uses_[c] = !carded_;
    }

    // The card of a code, the codes asked in ascending order: the cards are read alongside in
    // the order of their codes, as the card sought by the code (the first of the code) would be,
    // a stretch of codes without lines passed over by a search. A code asked out of turn is sought.
    bool cardInTurn(const std::string& code)
    {
        if (code < lastAsked_)
            return lookUpCard(code);
        lastAsked_ = code;
        sqlite3_stmt* st = cards_.statement();
        constexpr int kPassed = 8;  // cards stepped over before a search costs less
        for (int passed = 0; cardAtHand_.has_value() && *cardAtHand_ < code; ++passed) {
            if (passed == kPassed) {
                cardAtHand_.reset();
                break;
            }
            stepCards();
        }
        if (!cardAtHand_) {
            sqlite3_reset(st);
            sqlite3_bind_text(st, 1, code.data(), int(code.size()), SQLITE_TRANSIENT);
            stepCards();
        }
        if (cardAtHand_ != code)
            return false;
        for (int c = 0; c < 6; ++c)
            cardValues_[c].set(sqlite3_column_value(st, c));
        return true;
    }
    // The next card of the read in code order; none past the last card with a text code.
    void stepCards()
    {
        sqlite3_stmt* st = cards_.statement();
        if (cards_.next() && sqlite3_column_type(st, 6) == SQLITE_TEXT) {
            if (!cardAtHand_)
                cardAtHand_.emplace();
            exactKey(sqlite3_column_value(st, 6), *cardAtHand_);
        } else {
            cardAtHand_.reset();
        }
    }

    bool lookUpCard(std::string_view code)
    {
        sqlite3_stmt* st = card_.statement();
        sqlite3_reset(st);
        sqlite3_bind_text(st, 1, code.data(), int(code.size()), SQLITE_STATIC);
        if (!card_.next())
            return false;
        for (int c = 0; c < 6; ++c)
            cardValues_[c].set(sqlite3_column_value(st, c));
        sqlite3_reset(st);
        return true;
    }

    void add(sqlite3_stmt* st, const Movements& from)
    {
        // Only the columns this item and grouping use are taken from the row, and of them only
        // those the read holds (the others are Null in every line).
        sqlite3_value* v[kColumns];
        for (int c = 0; c < kColumns; ++c)
            v[c] = uses_[c] && from.holds[c] ? sqlite3_column_value(st, c) : nullptr;
        // A line counted by its kind: the uncounted kinds count nowhere, a returning kind is
        // taken back.
        const Period period = from.period;
        bool returned = false;
        if (period == Period::ByKind) {
            const IssueKind kind = issueKindOf(v[kNumber]);
            if (kind == IssueKind::Uncounted)
                return;
            returned = kind == IssueKind::Returned;
        }
        if (!coded_) {
            nameKey(v[kName], probe_[0]);
            nameKey(v[kModel], probe_[1]);
            nameKey(v[kSpec], probe_[2]);
            nameKey(v[kCategory], probe_[3]);
        }
        if (byWarehouse_) {
            const bool known = sqlite3_value_type(v[kWarehouseKey]) != SQLITE_NULL;
            exactKey(v[kWarehouseKey], probe_[4]);
            if (known)
                probe_[5].clear();
            else
                nameKey(v[kWarehouseName], probe_[5]);
        }
        if (byBatch_)
            documents::batchKeyOf(textOf(v[kBatch]), probe_[6]);
        if (bySupplier_) {
            // A supplier counts by its code; a line without one by the name it stores. A kind of
            // movement without supplier counts as a line of Null code and name.
            sqlite3_value* supplier = v[kSupplierCode];
            const int type = supplier ? sqlite3_value_type(supplier) : SQLITE_NULL;
            if (type != SQLITE_NULL && (type != SQLITE_TEXT || sqlite3_value_bytes(supplier) > 0)) {
                exactKey(supplier, probe_[7]);
                probe_[8].clear();
            } else {
                probe_[7].clear();
                if (v[kSupplier])
                    nameKey(v[kSupplier], probe_[8]);
                else
                    probe_[8].clear();
            }
        }
        Group* found = only_;
        if (!found) {
            found = &groupOf(probe_);
            if (parts_.size == 0)
                only_ = found;
        }
        Group& g = *found;
        for (int c = 0; c < kShown; ++c)
            if (v[c])
                g.shown[c].take(v[c]);
        if (!byWarehouse_ && v[kWarehouseKey])
            g.warehouseKey.take(v[kWarehouseKey]);
        // A goods item without a card shows the highest category its lines store, '' where they
        // store none (a line storing none counts under its card's, and it has none).
        if (v[kCategory] && g.shown[kCategory].isNull())
            g.shown[kCategory].setText({});
        auto add = [&](int q, qint64 u) {
            if (__builtin_add_overflow(g.units[q], u, &g.units[q]))
                throw money::totalOutOfRange();
        };
        // The movement date compares as SQL compares it with the period's days: a number before
        // any text (the read leaves out the rest). A receipt is received on its date.
        const bool text = sqlite3_value_type(v[kDate]) == SQLITE_TEXT;
        const std::string_view date = text ? textOf(v[kDate]) : std::string_view();
        if (from.receivedOnItsDate) {
            if (text)
                g.shown[kReceivedOn].takeText(date);
            else
                g.shown[kReceivedOn].take(v[kDate]);
        }
        if (sqlite3_value_type(v[kStock]) == SQLITE_NULL)
            return;
        const qint64 units = money::toUnits(sqlite3_value_double(v[kStock]), qd_);
        const bool beforePeriod = !text || date < from_;
        const bool byEnd = !text || date <= to_;
        if (beforePeriod)
            add(0, units);
        if (!beforePeriod && byEnd) {
            if (period == Period::Receipts || (period == Period::ByKind && returned))
                add(1, units);
            else if (period == Period::ByKind)
                add(2, -units);
        }
        if (byEnd)
            add(3, units);
    }

    // The item's group of the key, made empty when the item has none yet. The groups live in
    // pool_, kept from item to item (with the room of their texts): a group written gives its
    // place back to free_. order_ holds the item's groups in key order.
    Group& groupOf(const GroupKey& key)
    {
        auto at = std::lower_bound(order_.begin(), order_.end(), key,
                                   [this](uint32_t i, const GroupKey& k) { return parts_.compare(pool_[i].first, k) < 0; });
        if (at != order_.end() && parts_.compare(key, pool_[*at].first) == 0)
            return pool_[*at].second;
        uint32_t place;
        if (free_.empty()) {
            place = uint32_t(pool_.size());
            pool_.emplace_back();
        } else {
            place = free_.back();
            free_.pop_back();
        }
        auto& [k, g] = pool_[place];
        k = key;
        std::fill(std::begin(g.units), std::end(g.units), 0);
        for (db::Highest& h : g.shown)
            h.clear();
        g.warehouseKey.clear();
        order_.insert(at, place);
        return g;
    }

    // The item's groups as they are written: with the card's names where it has one.
    void writeItem(const std::string& code)
    {
        for (uint32_t i : order_) {
            auto& [key, g] = pool_[i];
            bool carded = carded_;
            if (coded_)
                g.shown[kCode].setText(code);
            else if (!g.shown[kCode].isNull())  // a line without code whose '' a card holds
                carded = lookUpCard(g.shown[kCode].text());
            if (carded) {
                g.shown[kName] = cardValues_[0];
                g.shown[kModel] = cardValues_[1];
                g.shown[kSpec] = cardValues_[2];
                g.shown[kCategory] = cardValues_[3];
                g.shown[kCategoryCode] = cardValues_[4];
                g.downx = cardValues_[5];
            } else {
                g.downx.clear();
            }
            // The warehouse and the supplier as named now; the name their lines hold for a code
            // no card has.
            g.warehouseName = nameOfNow(warehouseNames_, warehouseOf(key, g));
            g.supplierName = bySupplier_ && !key[7].empty() ? nameOfNow(supplierNames_, key[7]) : nullptr;
            // The category by its code (the card's, else its lines'), under the tree's name of now.
            g.categoryName = nameOfNow(categoryNames_, g.shown[kCategoryCode].text());
            waiting_.push_back(i);
        }
        order_.clear();
        flush(false);
    }

    // Writes the groups waiting, as many at a time as the writer takes; `all`: the last ones
    // too. The places of the groups written are free again.
    void flush(bool all)
    {
        size_t done = 0;
        const size_t most = size_t(write_.capacity());
        while (waiting_.size() - done >= most || (all && done < waiting_.size())) {
            const size_t rows = std::min(waiting_.size() - done, most);
            bindRows(waiting_.data() + done, rows);
            write_.run(int(rows));
            done += rows;
        }
        if (done == 0)
            return;
        free_.insert(free_.end(), waiting_.begin(), waiting_.begin() + std::ptrdiff_t(done));
        waiting_.erase(waiting_.begin(), waiting_.begin() + std::ptrdiff_t(done));
    }

    void bindRows(const uint32_t* groups, size_t rows)
    {
        sqlite3_stmt* st = write_.statement(int(rows));
        for (size_t r = 0; r < rows; ++r) {
            const auto& [key, g] = pool_[groups[r]];
            const int o = write_.index(int(r), 0) - 1;
            g.shown[kCode].bind(st, o + 1);
            g.shown[kName].bind(st, o + 2);
            g.shown[kModel].bind(st, o + 3);
            g.shown[kSpec].bind(st, o + 4);
            g.shown[kUnit].bind(st, o + 5);
            for (int q = 0; q < 4; ++q) {
                if (g.units[q] == 0)
                    sqlite3_bind_null(st, o + 6 + q);
                else
                    sqlite3_bind_double(st, o + 6 + q, money::fromUnits(g.units[q], qd_));
            }
            g.shown[kPrice].bind(st, o + 10);
            (g.categoryName ? *g.categoryName : g.shown[kCategory]).bind(st, o + 11);
            (g.supplierName ? *g.supplierName : g.shown[kSupplier]).bind(st, o + 12);
            g.downx.bind(st, o + 13);
            g.shown[kSupplierCode].bind(st, o + 14);
            (g.warehouseName ? *g.warehouseName : g.shown[kWarehouseName]).bind(st, o + 15);
            g.shown[kReceivedOn].bind(st, o + 16);
            g.shown[kBatch].bind(st, o + 17);
            g.shown[kCategoryCode].bind(st, o + 18);
            const std::string_view warehouse = warehouseOf(key, g);
            if (warehouse.empty())
                sqlite3_bind_null(st, o + 19);
            else
                sqlite3_bind_text(st, o + 19, warehouse.data(), int(warehouse.size()), SQLITE_STATIC);
            ++written_;
            if (runs_)
                extendRuns(g);
        }
    }

    // The row just written has the rowid after the last (rows are numbered from 1 in the order
    // written, the summary being empty before): a row showing the name, model and spec of the
    // stretch before it lengthens it.
    void extendRuns(const Group& g)
    {
        const qint64 row = written_;
        const db::Highest* key[3] = {&g.shown[kName], &g.shown[kModel], &g.shown[kSpec]};
        if (!runs_->empty()) {
            Run& last = runs_->back();
            if (last.key[0].sameAs(*key[0]) && last.key[1].sameAs(*key[1]) && last.key[2].sameAs(*key[2])) {
                last.high = row;
                return;
            }
        }
        Run& next = runs_->emplace_back();
        next.low = next.high = row;
        for (int k = 0; k < 3; ++k)
            next.key[k] = *key[k];
    }

    std::vector<Run>* runs_;
    const QDate d1_, d2_;
    const QString grouping_;
    qint64 written_ = 0;
    const QStringList keys_;
    const int qd_;
    const std::string from_, to_;
    bool byWarehouse_ = false, byBatch_ = false, bySupplier_ = false;
    db::Stepper card_, cards_;
    std::optional<std::string> cardAtHand_;  // the code of the card the read is at
    std::string lastAsked_;
    db::RowWriter write_;
    std::unordered_map<std::string, db::Highest> warehouseNames_, supplierNames_, categoryNames_;
    bool coded_ = false, carded_ = false;
    bool uses_[kColumns] = {};
    db::Highest cardValues_[6];
    GroupKey probe_;
    KeyParts parts_;
    Group* only_ = nullptr;  // the item's one group, where its key has no part that differs
    std::vector<std::pair<GroupKey, Group>> pool_;
    std::vector<uint32_t> order_, waiting_, free_;
};

// Per day of receipt: what the lines without a receipt date of their own take from a batch (a
// transfer out, a return to the supplier, an issue that names no day) is taken from the
// batch's days oldest first, so no day goes below zero while the batch holds stock; what the
// days do not hold stays on the oldest. A batch whose undated lines add stock, or that has no
// day here, is left to count on its first day of receipt.
void takeOldestFirst(const QString& detail)
{
    const int qd = appSettings().quantityDecimals();
    const QString batch = documents::batchKey(QStringLiteral("picihao"));
    const QString undated = QStringLiteral("coalesce(trim(rkdate),'')=''");
    const db::ResultSet taken = db::select(QStringLiteral("select %1,%2 from %3 where %4 group by 1 having %2<0")
                                               .arg(batch, money::sqlSum(QStringLiteral("shquantity"), qd), detail, undated));
    for (const auto& row : taken.rows()) {
        const QString b = row.value(0).toString();
        const db::ResultSet days = db::select(QStringLiteral("select date(rkdate),%1 from %2 where %3=? and not %4 group by 1 order by 1")
                                                  .arg(money::sqlSum(QStringLiteral("shquantity"), qd), detail, batch, undated),
                                              {b});
        if (days.recordCount() == 0)
            continue;
        double left = -row.value(1).toDouble();
        QList<std::pair<QString, double>> takes;
        for (const auto& day : days.rows()) {
            const double take = money::round(std::clamp(day.value(1).toDouble(), 0.0, left), qd);
            left = money::round(left - take, qd);
            if (take > 0)
                takes.append({day.value(0).toString(), take});
        }
        if (left > 0) {
            if (!takes.isEmpty() && takes.first().first == days.rows().first().value(0).toString())
                takes.first().second = money::round(takes.first().second + left, qd);
            else
                takes.prepend({days.rows().first().value(0).toString(), left});
        }
        // The undated lines give way to one line per day taken from.
        for (const auto& [day, take] : takes)
            db::execKept(QStringLiteral("insert into %1(picihao,ck_name,ck_bianma,goods_name,goods_bianma,goods_xinghao,goods_guige,"
                                        "shquantity,rkdate) select picihao,ck_name,ck_bianma,goods_name,goods_bianma,goods_xinghao,"
                                        "goods_guige,?,? from %1 where %2=? and %3 limit 1")
                             .arg(detail, batch, undated),
                         {-take, day, b});
        db::execKept(QStringLiteral("delete from %1 where %2=? and %3").arg(detail, batch, undated), {b});
    }
}

}  // namespace

namespace {

void keepDisplayRuns()
{
    db::execKept(QStringLiteral("create temp table if not exists ") + kDisplayRuns +
                 QStringLiteral("(pos integer primary key,low integer,high integer)"));
}

// Where sorting whole stretches pays (a stretch holds a few rows on average), the stock screen's
// summary gets its order table: the stretches of rows showing one name, model and spec, sorted
// as ORDER BY goods_name,goods_xinghao,goods_guige sorts their rows, a stretch before another of
// the same names when written first (as the rows of equal names come in the order written).
// Otherwise the table is left empty and the rows are sorted when read.
void writeDisplayRuns(std::vector<Run>& runs, qint64 rows)
{
    keepDisplayRuns();
    db::execKept(QStringLiteral("delete from temp.") + kDisplayRuns);
    constexpr qint64 kRowsPerRun = 4;
    if (runs.empty() || qint64(runs.size()) * kRowsPerRun > rows)
        return;
    // A number stored as a name is stored as its text: left to SQLite's sort.
    for (const Run& r : runs)
        for (const db::Highest& k : r.key)
            if (k.isNumber())
                return;
    std::stable_sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) {
        for (int k = 0; k < 3; ++k)
            if (const int c = a.key[k].compareStored(b.key[k]))
                return c < 0;
        return false;
    });
    QList<QVariantList> stretches;
    for (const Run& r : runs) {
        if (!stretches.isEmpty() && stretches.back().at(1).toLongLong() + 1 == r.low)
            stretches.back()[1] = r.high;
        else
            stretches.append({r.low, r.high});
    }
    db::insertRows(kDisplayRuns, {QStringLiteral("low"), QStringLiteral("high")}, stretches);
}

}  // namespace

QString summaryTable() { return QStringLiteral("temp.") + tablesOf(summaryTurns()).first; }

QString summaryStatement(const QString& where, const QString& order)
{
    const QString summary = summaryTable();
    if (order == kDefaultOrder) {
        keepDisplayRuns();
        // The order table holds every row of the summary it was written with.
        const bool ordered = db::scalar(QStringLiteral("select coalesce((select max(high) from temp.%1),0)=(select max(rowid) from %2)")
                                            .arg(kDisplayRuns, summary))
                                 .toBool();
        if (ordered)
            return QStringLiteral("select s.* from temp.") + kDisplayRuns + QStringLiteral(" r cross join ") + summary +
                   QStringLiteral(" s on s.rowid between r.low and r.high") + where + QStringLiteral(" order by r.pos,s.rowid");
    }
    return summaryRows(where) + QStringLiteral(" order by ") + order;
}

QString summaryRows(const QString& where) { return QStringLiteral("select * from ") + summaryTable() + where; }

namespace {

// The period list's two tables (see Turns), of the list's columns, in a database of their own
// (kPeriodDb): the end of a transaction that writes the temporary database walks every page the
// stock screen's summary holds there. All are made as the connection opens (makePeriodList),
// while the temporary database is still empty, so that no look-up writes it.
const Turns& periodTurns()
{
    static const Turns t{kPeriodDb, kPeriod, periodColumns()};
    return t;
}

std::pair<QString, QString> periodTables() { return tablesOf(periodTurns()); }

void makePeriodList() { periodTables(); }

[[maybe_unused]] const bool g_ownDatabases = (db::ownDatabase(kPickerDb), db::ownDatabase(kPeriodDb, makePeriodList), true);

}  // namespace

QString periodTable() { return kPeriodDb + QLatin1Char('.') + periodTables().first; }

QString periodList()
{
    periodTables();
    return kPeriodDb + QLatin1Char('.') + kPeriod;
}

const QStringList& groupings()
{
    static const QStringList list = {QStringLiteral("按品名"),         QStringLiteral("按批次+品名"),
                                     QStringLiteral("按仓库+品名"),     QStringLiteral("按仓库+批次+品名"),
                                     QStringLiteral("按供应商+品名"),   QStringLiteral("按仓库+供应商+品名"),
                                     QStringLiteral("按仓库+批次+供应商+品名")};
    return list;
}

QStringList groupColumns(const QString& grouping)
{
    QStringList keys = {QStringLiteral("goods_bianma")};
    const QString g = groupings().contains(grouping) ? grouping : groupings().first();
    if (g.contains(QStringLiteral("仓库")))
        keys << QStringLiteral("ck_name");
    if (g.contains(QStringLiteral("批次")))
        keys << QStringLiteral("picihao");
    if (g.contains(QStringLiteral("供应商")))
        keys << QStringLiteral("gys_bianma");
    return keys;
}

QList<Read> movementReads(const QDate& d1, const QDate& d2, const QString& grouping, bool withoutCode)
{
    Q_UNUSED(grouping);
    const Lines lines = withoutCode ? Lines::WithoutCode : Lines::Every;
    QList<Read> reads;
    // The lines of each year the days cross, where it lies: of a year after the first, its own
    // days alone (not the stock it opened with, counted in the year before).
    for (const documents::Stretch& year : documents::stretchesOf(d1, d2))
        for (Source src : sources()) {
            src.table = db::checkIdentifier(year.table(src.table));
            reads << movementRead(src, d1.toString(QStringLiteral("yyyy-MM-dd")), d2.toString(QStringLiteral("yyyy-MM-dd")),
                                  lines, year.after.toString(QStringLiteral("yyyy-MM-dd")));
        }
    return reads;
}

void run(const QDate& d1, const QDate& d2, const QString& grouping, const QString& table)
{
    const Settings& set = appSettings();
    // The summary is the connection's own (temp), shadowing the file's table of the name: rebuilt
    // at every look-up and read by the stock screen and its print on this connection, it is
    // never written to the file. The stock screen's takes turns in two tables (see Turns);
    // another reader's summary (the year-end's) is a table of its own.
    const bool screen = table.isEmpty();
    db::Transaction t;
    QString into = table, replaced;
    if (screen)
        std::tie(replaced, into) = tablesOf(summaryTurns());
    db::ownTable(into, kSummary);
    {
        std::vector<Movements> reads = movementsOf(movementReads(d1, d2, grouping));
        // The stock screen's summary keeps the stretches of its rows for its default order.
        std::vector<Run> runs;
        Gatherer gatherer(into, grouping, d1, d2, set.quantityDecimals(), set.amountDecimals(), screen ? &runs : nullptr);
        gatherer.gather(reads);
        if (screen) {
            writeDisplayRuns(runs, gatherer.rowsWritten());
            // Emptied last, so that nothing written above takes the pages it frees.
            db::execKept(QStringLiteral("delete from temp.") + replaced);
            turnTo(summaryTurns(), into);
        }
    }
    t.commit();
}

summary::Filter displayFilter(const Criteria& c)
{
    summary::Filter f;
    const QString batch = c.batch.trimmed();
    if (!batch.isEmpty())
        return f.add(documents::batchKey(QStringLiteral("picihao")) + QLatin1Char('=') + documents::batchKey(QStringLiteral("?")), {batch});
    // Goods, warehouse and supplier by the codes the boxes chose: a renamed entry is found under
    // its name of now, two entries of one name are both found.
    if (c.suppliers)
        f.in(QStringLiteral("gys_bianma"), *c.suppliers, true);
    if (c.goods)
        f.in(QStringLiteral("goods_bianma"), *c.goods);
    if (!c.model.trimmed().isEmpty())
        f.add(QStringLiteral("goods_xinghao=?"), {c.model.trimmed()});
    if (!c.spec.trimmed().isEmpty())
        f.add(QStringLiteral("goods_guige=?"), {c.spec.trimmed()});
    if (c.warehouses)
        f.in(QStringLiteral("ck_bianma"), *c.warehouses);
    if (c.alarm)
        f.add(QStringLiteral("shquantity_qm<=coalesce(kucun_downx,0)"));
    if (c.categories) {
        db::Params values;
        const QString under = documents::categoriesUnder(QStringLiteral("goods_type_bm"), *c.categories, values);
        f.add(under, values);
    }
    return f.add(QStringLiteral("shquantity_qm<>0"));
}

QString displayOrder(const QString& choice, const QString& previous)
{
    const QString c = choice.trimmed();
    if (c.isEmpty() || c == QStringLiteral("品名"))
        return kDefaultOrder;
    if (c == QStringLiteral("仓库"))
        return QStringLiteral("ck_name");
    if (c == QStringLiteral("供应商"))
        return QStringLiteral("gys_name");
    if (c == QStringLiteral("期末结存"))
        return QStringLiteral("shquantity_qm");
    if (c == QStringLiteral("本期入库"))
        return QStringLiteral("shquantity_bqin");
    if (c == QStringLiteral("本期出库"))
        return QStringLiteral("shquantity_bqout");
    return previous;
}

namespace {

// Gives each row of `table` the value its price × closing.
void valueAtPrice(const QString& table)
{
    db::exec(QStringLiteral("update ") + table + QStringLiteral(" set shjine=") +
             money::sqlRound(QStringLiteral("shjinjia*shquantity_qm"), appSettings().amountDecimals()));
}

// Gives each row of `table` the price of the latest receipt (by date, then number) of its batch
// and goods, and the value price × closing. A row whose batch has no receipt keeps its price.
void priceByLatestReceipt(const QString& table)
{
    const QString r = db::checkIdentifier(tab_shouhuoku_ycl);
    // The latest receipt of the row's batch and goods: its goods code, or for a row without
    // code its name, model and spec. Null and '' are the same model and spec.
    auto latestOf = [&](const QString& goods) {
        return QStringLiteral("(select b.shjinjia from ") + r + QStringLiteral(" b where ") + goods +
               QStringLiteral(" and ") + documents::batchKey(QStringLiteral("b.picihao")) + QLatin1Char('=') +
               documents::batchKey(QStringLiteral("a.picihao")) + QStringLiteral(" order by b.shdate desc,b.danhao desc,b.id desc limit 1)");
    };
    auto ofRow = [&](const QString& prefix) {
        return QStringLiteral("(case when coalesce(a.goods_bianma,'')<>'' then ") + prefix +
               latestOf(QStringLiteral("b.goods_bianma=a.goods_bianma")) + QStringLiteral(" else ") + prefix +
               latestOf(QStringLiteral("coalesce(b.goods_bianma,'')='' and b.goods_name=a.goods_name"
                                       " and coalesce(b.goods_xinghao,'')=coalesce(a.goods_xinghao,'')"
                                       " and coalesce(b.goods_guige,'')=coalesce(a.goods_guige,'')")) +
               QStringLiteral(" end)");
    };
    db::Transaction t(db::Transaction::Mode::Immediate);
    db::exec(QStringLiteral("update ") + table + QStringLiteral(" as a set shjinjia=") + ofRow(QString()) +
             QStringLiteral(" where ") + ofRow(QStringLiteral("exists")));
    valueAtPrice(table);
    t.commit();
}

}  // namespace

QString batchCostReceipt(const QString& receipts, const QString& line)
{
    const QString f = db::checkIdentifier(line);
    return QStringLiteral("(select b.rowid from ") + db::checkIdentifier(receipts) + QStringLiteral(" b where ") +
           documents::batchKey(QStringLiteral("b.picihao")) + QLatin1Char('=') + documents::batchKey(f + QStringLiteral(".picihao")) +
           QStringLiteral(" and ") + documents::goodsKey(QStringLiteral("b")) + QStringLiteral(" is ") + documents::goodsKey(line) +
           QStringLiteral(" and (coalesce(%1.goods_bianma,'')<>'' or (coalesce(b.goods_name,'')=coalesce(%1.goods_name,'') and "
                          "coalesce(b.goods_xinghao,'')=coalesce(%1.goods_xinghao,'') and "
                          "coalesce(b.goods_guige,'')=coalesce(%1.goods_guige,''))) order by b.shdate,b.danhao,b.rowid limit 1)")
               .arg(f);
}

bool reprice(const QString& grouping)
{
    if (grouping != QStringLiteral("按批次+品名"))
        return false;
    priceByLatestReceipt(summaryTable());
    return true;
}

void priceOpenings(const QString& table)
{
    const QString t = QStringLiteral("temp.") + db::checkIdentifier(table);
    db::Transaction tx(db::Transaction::Mode::Immediate);
    // A batch without a receipt (one that came back on a sales return) keeps the price run() gave
    // it, as the stock valued it on the closing day.
    const QString receipt = batchCostReceipt(tab_shouhuoku_ycl, QStringLiteral("a"));
    db::exec(QStringLiteral("update ") + t + QStringLiteral(" as a set shjinjia=(select c.shjinjia from ") +
             db::checkIdentifier(tab_shouhuoku_ycl) + QStringLiteral(" c where c.rowid=") + receipt +
             QStringLiteral(") where ") + receipt + QStringLiteral(" is not null"));
    valueAtPrice(t);
    tx.commit();
}

void periodMovements(const QDate& d1, const QDate& d2)
{
    const QString from = d1.toString(QStringLiteral("yyyy-MM-dd"));
    const QString to = d2.toString(QStringLiteral("yyyy-MM-dd"));
    // Each kind named by the prefix of its number, the table's own kinds asked first.
    const QString receiptKinds = QStringLiteral("when 'RR' then '商品入库' when 'RT' then '采购退货' when 'CR' then '成品入库'");
    const QString issueKinds = QStringLiteral(
        "when 'XS' then '发货' when 'XT' then '销售退货' when 'LL' then '领料' when 'TL' then '退料' when 'HS' then '发货[特]'"
        " when 'HT' then '退货[特]'");
    const QString receiptState = QStringLiteral("case substr(danhao,1,2) %1 %2 end").arg(receiptKinds, issueKinds);
    const QString issueState = QStringLiteral("case substr(danhao,1,2) %1 %2 end").arg(issueKinds, receiptKinds);
    // The party is named as the lists name it: by its name of now (as stored for a code no card
    // holds).
    const QString supplier = documents::shownColumn(tab_shouhuoku_ycl, QStringLiteral("x"), QStringLiteral("gys_name"));
    const QString receiptRemark =
        QStringLiteral("case when substr(danhao,1,2) in ('RR','RT') then '供应商:'||%1 else x.gys_name end").arg(supplier);
    // Issue lines carry no supplier: kinds without a remark of their own show none.
    const QString party = documents::shownColumn(tab_fahuoku_ycl, QStringLiteral("x"), QStringLiteral("kh_name"));
    const QString issueRemark = QStringLiteral(
        "case substr(danhao,1,2) when 'XS' then '客户单位:'||%1 when 'XT' then '退货单位:'||%1"
        " when 'LL' then '领料单位:'||%1 when 'TL' then '退料单位:'||%1 end").arg(party);
    const QString cols = QStringLiteral(
        "(picihao,ck_name,goods_name,goods_bianma,goods_xinghao,goods_guige,gys_name,shquantity_bqin,shquantity_bqout,jldanwei,"
        "danhao,shdate,ck_bianma,state)");
    // Each line shows its goods and warehouse as they are named now (its own names only for a
    // code the catalogue lacks), with the model and spec it stored, as the lists show a line,
    // and holds its warehouse's key as its code.
    const QString key = documents::warehouseKey(QStringLiteral("x"));
    // A line storing its warehouse's code finds the card by it at once; the key of any other is
    // worked out, and its card looked up by it, only for such a line.
    const QString warehouseName = QStringLiteral(",case when coalesce(x.ck_bianma,'')='' then ") +
                                  documents::warehouseName(key, QStringLiteral("x.ck_name")) + QStringLiteral(" else ") +
                                  ui::joinedName(ui::NameKind::Warehouse, QStringLiteral("w"), QStringLiteral("x.ck_name")) +
                                  QStringLiteral(" end");
    const QString named = warehouseName + QLatin1Char(',') +
                          ui::joinedName(ui::NameKind::Goods, QStringLiteral("g"), QStringLiteral("x.goods_name")) +
                          QStringLiteral(",x.goods_bianma,x.goods_xinghao,x.goods_guige,");
    // The cards' names come out of indexes that hold them after the code, with no look-up of
    // the card's row (where the file has such an index).
    const QString card =
        QStringLiteral(" x") +
        ui::cardJoin(ui::NameKind::Goods, QStringLiteral("g"), QStringLiteral("x.goods_bianma"), {QStringLiteral("goods_name")}) +
        ui::cardJoin(ui::NameKind::Warehouse, QStringLiteral("w"), QStringLiteral("x.ck_bianma"), {QStringLiteral("ck_name")},
                     QStringLiteral("x.ck_bianma<>''"));
    // A table's lines of the period are read once, in the order of its date index, each under
    // receipts or issues by its kind. A line of a returning kind has its quantity on the other
    // side, so the side left empty tells the kinds apart afterwards.
    // The list is the connection's own (in turn in one of two tables: see periodTables):
    // refilled at every look-up and read by the list and its print alone, it is never written to
    // the file.
    db::Transaction t;
    const auto [shown, refilled] = periodTables();
    const QString into = kPeriodDb + QLatin1Char('.') + refilled;
    const QString insert = QStringLiteral("insert into ") + into + cols + QLatin1Char(' ');
    // Each table's lines in each year the days cross, where it lies: of a year after the first,
    // its own days alone (not the stock it opened with).
    const auto linesOf = [&](const documents::Stretch& year, const QString& table, const QString& date) {
        return QStringLiteral(" from ") + db::checkIdentifier(year.table(table)) + card +
               QStringLiteral(" where %1>=? and %1<=?").arg(date) +
               (year.after.isValid() ? QStringLiteral(" and %1>?").arg(date) : QString());
    };
    const QString receipts = QStringLiteral("select picihao") + named + receiptRemark + QLatin1Char(',') +
                             byKind(returningReceiptKinds(), QStringLiteral("null"), QStringLiteral("x.shquantity")) + QLatin1Char(',') +
                             byKind(returningReceiptKinds(), QStringLiteral("-x.shquantity"), QStringLiteral("null")) +
                             QStringLiteral(",x.jldanwei,danhao,shdate,") + key + QLatin1Char(',') + receiptState;
    const QString issues = QStringLiteral("select picihao") + named + issueRemark + QLatin1Char(',') +
                           byKind(returningIssueKinds(), QStringLiteral("-fhquantity"), QStringLiteral("null")) + QLatin1Char(',') +
                           byKind(returningIssueKinds(), QStringLiteral("null"), QStringLiteral("fhquantity")) +
                           QStringLiteral(",x.jldanwei,danhao,fhdate,") + key + QLatin1Char(',') + issueState;
    // A table's lines, then its lines of returning kinds moved behind the others (their keys
    // shifted past the table's last, in their order), each part in the order it was read: the
    // list's order of lines on one day.
    auto write = [&](const QString& lines, const QString& emptySide, const db::Params& days) {
        const QString last = QStringLiteral("select coalesce(max(rowid),0) from ") + into;
        const qint64 before = db::scalar(last).toLongLong();
        db::execKept(insert + lines, days);
        const qint64 after = db::scalar(last).toLongLong();
        db::execKept(QStringLiteral("update ") + into + QStringLiteral(" set rowid=rowid+? where rowid>? and rowid<=? and ") + emptySide +
                         QStringLiteral(" is null"),
                     {after - before, before, after});
    };
    db::ownTable(refilled, kPeriod, periodColumns(), kPeriodDb);
    for (const documents::Stretch& year : documents::stretchesOf(d1, d2)) {
        db::Params days{from, to};
        if (year.after.isValid())
            days << year.after.toString(QStringLiteral("yyyy-MM-dd"));
        write(receipts + linesOf(year, tab_shouhuoku_ycl, QStringLiteral("shdate")) + QStringLiteral(" and x.shquantity<>0"),
              QStringLiteral("shquantity_bqin"), days);
        write(issues + linesOf(year, tab_fahuoku_ycl, QStringLiteral("fhdate")) + QStringLiteral(" and fhquantity<>0"),
              QStringLiteral("shquantity_bqout"), days);
    }
    db::execKept(QStringLiteral("delete from ") + kPeriodDb + QLatin1Char('.') + shown);
    turnTo(periodTurns(), refilled);
    t.commit();
}

namespace {

// The statements of the batch picker for one kind of look-up, their values numbered: ?1, ?2
// and ?3 the goods (its code, or its name, model and spec), ?4 the warehouse (its code, or its
// name where no code is known of it), ?5 the warehouse's name as the list shows it. The first
// two take ?1 to ?4, the last all five.
struct PickerStatements {
    QString lines;   // every line of the goods in the warehouse (per day of receipt: into the detail)
    QString update;  // per day of receipt: the day of the lines without one
    QString fill;    // the summary
};

PickerStatements pickerStatements(bool product, bool byBatch, bool byCode, bool warehouseCoded, const QString& detail,
                                  const QString& made, int qd)
{
    const QString receipts = db::checkIdentifier(product ? tab_shouhuoku_ccp : tab_shouhuoku_ycl);
    const QString issues = db::checkIdentifier(product ? tab_fahuoku_ccp : tab_fahuoku_ycl);
    const QString transfers = db::checkIdentifier(tab_kcdbku);
    const QString goodsTable = db::checkIdentifier(tab_goodsku);
    // The goods by its code; a line without code by name, model and spec (an empty model or
    // spec is stored as '' by some documents and Null by others).
    auto goods = [&](const QString& row) {
        return byCode ? QStringLiteral(" where %1=?1").arg(documents::goodsKey(row))
                      : QStringLiteral(" where %1.goods_name=?1 and coalesce(%1.goods_xinghao,'')=?2 and coalesce(%1.goods_guige,'')=?3")
                            .arg(row);
    };
    // The warehouse by its key: a line storing the code is found by it at once, any other by
    // its key; where no code is known of the warehouse, the lines of no key by the name.
    auto in = [&](const QString& row, const QString& nameColumn, const QString& codeColumn) {
        const QString key = documents::warehouseKey(row, nameColumn, codeColumn);
        if (!warehouseCoded)
            return QStringLiteral(" and %1 is null and %2.%3=?4").arg(key, row, nameColumn);
        return QStringLiteral(" and (%2.%3=?4 or (coalesce(%2.%3,'')='' and %1=?4))").arg(key, row, codeColumn);
    };
    // Every line of the goods in the warehouse: its batch, its goods as it names it, what it adds
    // to the stock there and its day of receipt. A receipt line is received on its own date, a
    // purchase return has no receipt date of its own, an issue carries the one it names; a
    // transfer takes its batch out of the source warehouse and into the target.
    // Per batch of one code the batch and the quantity are all the summary reads of a line.
    const bool lean = byBatch && byCode;
    auto read = [&](const QString& row, const QString& quantity, const QString& rkdate, const QString& table) {
        return (lean ? QStringLiteral("select %1.picihao,%2 as shquantity from %3 %1").arg(row, quantity, table)
                     : QStringLiteral("select %1.picihao,%1.goods_bianma,%1.goods_name,%1.goods_xinghao,%1.goods_guige,%2 as shquantity,"
                                      "%3 as rkdate from %4 %1")
                           .arg(row, quantity, rkdate, table)) +
               goods(row);
    };
    PickerStatements st;
    st.lines = read(QStringLiteral("r"), QStringLiteral("r.shquantity"),
                    QStringLiteral("case when %1 then null else r.shdate end").arg(returnedReceipts(QStringLiteral("r"))), receipts) +
               in(QStringLiteral("r"), QStringLiteral("ck_name"), QStringLiteral("ck_bianma")) + QStringLiteral(" union all ") +
               read(QStringLiteral("f"), QStringLiteral("-f.fhquantity"), QStringLiteral("f.rkdate"), issues) +
               in(QStringLiteral("f"), QStringLiteral("ck_name"), QStringLiteral("ck_bianma")) + QStringLiteral(" union all ") +
               read(QStringLiteral("d"), QStringLiteral("-d.shquantity"), QStringLiteral("null"), transfers) +
               in(QStringLiteral("d"), QStringLiteral("yck_name"), QStringLiteral("dc_ck_bianma")) + QStringLiteral(" union all ") +
               read(QStringLiteral("d"), QStringLiteral("d.shquantity"), QStringLiteral("null"), transfers) +
               in(QStringLiteral("d"), QStringLiteral("mck_name"), QStringLiteral("ck_bianma"));
    QString from = QLatin1Char('(') + st.lines + QLatin1Char(')');
    if (!byBatch) {
        st.lines = QStringLiteral("insert into ") + detail +
                   QStringLiteral("(picihao,goods_bianma,goods_name,goods_xinghao,goods_guige,shquantity,rkdate) ") + st.lines;
        // A line without a receipt date of its own (a transfer, a return to the supplier, an
        // issue that names none) counts on the day its batch was received: the first receipt
        // of the batch in this warehouse, else anywhere. So both modes give the same stock.
        const QString keyOf = documents::warehouseKey(QStringLiteral("r"));
        st.update = QStringLiteral("update ") + detail + QStringLiteral(" as d set rkdate=(select r.shdate from ") + receipts +
                    QStringLiteral(" r") + goods(QStringLiteral("r")) +
                    QStringLiteral(" and ") + documents::batchKey(QStringLiteral("r.picihao")) + QLatin1Char('=') +
                    documents::batchKey(QStringLiteral("d.picihao")) + QStringLiteral(" and not ") +
                    returnedReceipts(QStringLiteral("r")) + QStringLiteral(" order by ") +
                    (warehouseCoded ? QStringLiteral("coalesce(%1,'')=?4").arg(keyOf) : QStringLiteral("%1 is null and r.ck_name=?4").arg(keyOf)) +
                    QStringLiteral(" desc,r.shdate limit 1) where coalesce(trim(d.rkdate),'')=''");
        from = detail;
    }

    // Grouped by the batch key and the trimmed goods columns themselves. The
    // goods as the card names it now; as its lines name it only for a code the catalogue lacks.
    const QString sixth = byBatch ? QStringLiteral("picihao") : QStringLiteral("rkdate");
    const QString key = byBatch ? documents::batchKey(QStringLiteral("d.picihao")) : QStringLiteral("date(d.rkdate)");
    const QString sums = QStringLiteral("select ") + money::sqlSum(QStringLiteral("d.shquantity"), qd) +
                         QStringLiteral(" as shquantity,max(d.%1) as %1").arg(sixth);
    st.fill = QStringLiteral("insert into ") + made + QStringLiteral(" select ");
    for (const char* c : {"goods_name", "goods_xinghao", "goods_guige"}) {
        const QLatin1String column(c);
        if (byCode) {
            // One code: its card is read once, and the names its lines store only when it has none.
            st.fill += QStringLiteral("case when g.goods_bianma is null then (select max(%1) from (select %1 from %2 where goods_bianma=?1 "
                                      "union all select %1 from %3 where goods_bianma=?1 union all select %1 from %4 where "
                                      "goods_bianma=?1)) else g.%1 end,")
                           .arg(column, receipts, issues, transfers);
        } else {
            // The goods by name, model and spec: each group shows the card of one of its lines.
            st.fill += QStringLiteral("case when g.goods_bianma is null then s.%1 else g.%1 end,").arg(column);
        }
    }
    st.fill += QStringLiteral("s.shquantity,s.") + sixth + QStringLiteral(",?5 from ");
    if (byCode)
        st.fill += QStringLiteral("(select ?1 as goods_bianma) c left join ") + goodsTable +
                   QStringLiteral(" g on g.goods_bianma=c.goods_bianma cross join (") + sums + QStringLiteral(" from ") + from +
                   QStringLiteral(" d group by ") + key + QStringLiteral(") s");
    else
        st.fill += QLatin1Char('(') + sums + QStringLiteral(",d.goods_bianma,d.goods_name,d.goods_xinghao,d.goods_guige from ") + from +
                   QStringLiteral(" d group by ") + key +
                   QStringLiteral(",coalesce(trim(d.goods_name),''),coalesce(trim(d.goods_xinghao),''),coalesce(trim(d.goods_guige),'')) s "
                                  "left join ") +
                   goodsTable + QStringLiteral(" g on g.goods_bianma=s.goods_bianma");
    return st;
}

}  // namespace

QString batchStock(const BatchQuery& q)
{
    const QString prefix = q.product ? QStringLiteral("ccp") : QStringLiteral("ycl");
    const QString code = q.code.trimmed();
    auto given = [](const QString& s) { return s.trimmed().isEmpty() ? QStringLiteral("") : s.trimmed(); };
    // The warehouse by the code its caller chose; without one, only the lines whose warehouse no
    // code is known of, by the name they stored.
    const QString name = q.warehouse.trimmed();
    const QString warehouse = q.warehouseCode.trimmed();
    const db::Params params{code.isEmpty() ? given(q.name) : code, given(q.model), given(q.spec),
                            warehouse.isEmpty() ? name : warehouse};

    // The tables are the connection's own, made at the first look-up and refilled at every one
    // after; read by the picker alone, they are never written to the file. They live in a
    // database of their own: a transaction that writes the temporary database ends with a walk
    // of every page the stock screen's summary holds there. Their statements are built once for
    // each kind of look-up and compiled once per connection (db::execKept): building and
    // compiling them cost more than running them.
    const QString total = kPickerDb + QLatin1Char('.') + documents::operatorTable(prefix + QStringLiteral("dphzk"));
    const QString detail = kPickerDb + QLatin1Char('.') + documents::operatorTable(prefix + QStringLiteral("dpmxk"));
    const QString made = QStringLiteral("%1(goods_name,goods_xinghao,goods_guige,shquantity,%2,ck_name)")
                             .arg(total, q.byBatch ? QStringLiteral("picihao") : QStringLiteral("rkdate"));
    const int qd = appSettings().quantityDecimals();
    static QHash<QString, PickerStatements> built;
    const QString kind = made + QLatin1Char(' ') + detail + QLatin1Char(' ') + jxc_suffix + QLatin1Char(' ') + QString::number(qd) +
                         (code.isEmpty() ? QStringLiteral(" name") : QStringLiteral(" code")) +
                         (warehouse.isEmpty() ? QStringLiteral(" name") : QStringLiteral(" code"));
    auto found = built.constFind(kind);
    if (found == built.cend())
        found = built.insert(kind, pickerStatements(q.product, q.byBatch, !code.isEmpty(), !warehouse.isEmpty(), detail, made, qd));
    const PickerStatements& st = *found;

    db::Transaction t;
    db::execKept(QStringLiteral("create table if not exists ") + made);
    db::execKept(QStringLiteral("delete from ") + total);
    if (!q.byBatch) {
        db::execKept(QStringLiteral("create table if not exists %1 as select * from main.%2 where 0").arg(detail, prefix + QStringLiteral("dpmxk")));
        db::execKept(QStringLiteral("delete from ") + detail);
        db::execKept(st.lines, params);
        takeOldestFirst(detail);
        db::execKept(st.update, params);
    }
    const db::Params all = params + db::Params{name};
    try {
        db::execKept(st.fill, all);
    } catch (const db::DbError&) {
        // The table was made for the other way of listing.
        db::exec(QStringLiteral("drop table ") + total);
        db::exec(QStringLiteral("create table ") + made);
        db::execKept(st.fill, all);
    }
    t.commit();
    return total;
}

}  // namespace stock
