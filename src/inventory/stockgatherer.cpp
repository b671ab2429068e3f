// The gathering of the stock summary (run()): the movements read in goods order are summed into
// the groups of each goods item by the keys its grouping takes, named as the cards name them now,
// and written to the summary a goods item at a time. Calls db/, base/, ui/ (the names of now) and
// documents/ (the batch key).
#include "inventory/stockinternal.h"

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
#include "db/aggregates.h"
#include "db/database.h"
#include "db/rows.h"
#include "documents/documents.h"
#include "inventory/stock.h"
#include "ui/namesofnow.h"

namespace stock {

namespace {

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
    bool closes;          // its lines count in the closing stock (Read::closes)
    std::string opening;  // its lines dated on it or before count in the closing alone (Read::opening)
};

// The reads of the movements (movementReads) in the order of the kinds of sources().
std::vector<Movements> movementsOf(const QList<Read>& reads)
{
    const QList<Source> kinds = sources();
    std::vector<Movements> movements;
    for (int i = 0; i < reads.size(); ++i) {
        const Source& src = kinds.at(i % kinds.size());
        Movements& m = movements.emplace_back(Movements{db::Stepper(reads.at(i).text, reads.at(i).params), src.period, {}, false,
                                                        reads.at(i).closes, reads.at(i).opening.toStdString()});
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
          to_(d2.toString(QStringLiteral("yyyy-MM-dd")).toStdString()), forward_(d1 <= d2),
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
        const bool byEnd = !text || date <= to_;
        // The stock a later year opened with: its closing starts from it, and where the period
        // runs on over the year's end it comes in there, among the receipts.
        if (!from.opening.empty() && (!text || date <= from.opening)) {
            if (byEnd) {
                add(3, units);
                if (forward_)
                    add(1, units);
            }
            return;
        }
        const bool beforePeriod = !text || date < from_;
        if (beforePeriod)
            add(0, units);
        if (!beforePeriod && byEnd) {
            if (period == Period::Receipts || (period == Period::ByKind && returned))
                add(1, units);
            else if (period == Period::ByKind)
                add(2, -units);
        }
        if (from.closes) {
            if (byEnd)
                add(3, units);
        } else if (byEnd && forward_) {
            // The stock a year before the last closed with goes out at its end, among the
            // receipts (as a return does), where the next year's opening stock comes in: each
            // row's opening, receipts less issues is its closing, and what the carry-over moved
            // from row to row (a carried line keeps one supplier for its batch, a sale names
            // none) or what was changed since in the later year's openings shows there.
            add(1, -units);
        }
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
    // The period runs forward (d1 <= d2): a year's end it crosses is one of its movements (add()).
    const bool forward_;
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

}  // namespace

qint64 gatherSummary(const QString& table, const QString& grouping, const QDate& d1, const QDate& d2, std::vector<Run>* runs)
{
    const Settings& set = appSettings();
    std::vector<Movements> reads = movementsOf(movementReads(d1, d2, grouping));
    Gatherer gatherer(table, grouping, d1, d2, set.quantityDecimals(), set.amountDecimals(), runs);
    gatherer.gather(reads);
    return gatherer.rowsWritten();
}

}  // namespace stock
