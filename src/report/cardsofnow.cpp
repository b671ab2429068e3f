// The cards of now a summary's fill looks up (CardsOfNow): each catalogue's cards sought once per
// distinct code, or read whole where the codes are many, kept in a table of codes probed in a row
// (CodeSlots) over bytes that never move (Arena); and the SQL functions names_of_now and
// card_absent through which a fill's statement asks them. Calls db/ only.
#include "report/summaryinternal.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <deque>
#include <string>

#include "db/aggregates.h"
#include "db/database.h"
#include "db/rows.h"

namespace summary {

namespace {

// The bytes of a value of type `type` (taken before any other call on it), as the names' checks
// and look-ups compare them.
QByteArrayView bytesOf(sqlite3_value* v, int type, qint64& number)
{
    const std::string_view b = db::valueBytes(v, type, number);
    return {b.data(), qsizetype(b.size())};
}

// Bytes kept for the life of a fill, each copy followed by a zero: what it holds never moves.
class Arena {
public:
    const char* copy(const char* bytes, size_t size)
    {
        if (blocks_.empty() || blocks_.back().capacity() - blocks_.back().size() < size + 1) {
            blocks_.emplace_back();
            blocks_.back().reserve(std::max<size_t>(size + 1, kBlock));
        }
        std::string& block = blocks_.back();
        const size_t from = block.size();
        if (size > 0)
            block.append(bytes, size);
        block.push_back('\0');
        return block.data() + from;
    }

private:
    static constexpr size_t kBlock = 64 * 1024;
    std::deque<std::string> blocks_;
};

// Codes (a value's type and bytes) and their slots, in one table probed in a row: the codes of
// thousands of groups are each looked up with a hash and, mostly, one comparison.
class CodeSlots {
public:
    struct Entry {
        const char* bytes = nullptr;  // in the arena; null: the place is free
        int size = 0;
        int slot = -1;
        size_t hash = 0;
        int type = 0;
        bool is(int t, QByteArrayView b) const
        {
            return type == t && size == b.size() && (size == 0 || std::memcmp(bytes, b.data(), size_t(size)) == 0);
        }
    };

    static size_t hashOf(int type, QByteArrayView bytes)
    {
        // FNV-1a over the type and the bytes.
        size_t h = 1469598103934665603ULL ^ size_t(type);
        for (const char c : bytes)
            h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
        return h;
    }

    const Entry* find(int type, QByteArrayView bytes, size_t hash) const
    {
        if (table_.empty())
            return nullptr;
        for (size_t at = hash & mask_;; at = (at + 1) & mask_) {
            const Entry& e = table_[at];
            if (!e.bytes)
                return nullptr;
            if (e.hash == hash && e.is(type, bytes))
                return &e;
        }
    }

    // Adds a code that find() does not hold; the entries found before may move.
    const Entry* insert(int type, QByteArrayView bytes, size_t hash, int slot, Arena& arena)
    {
        if (2 * (count_ + 1) > table_.size())
            grow(std::max<size_t>(16, 2 * table_.size()));
        ++count_;
        return place({arena.copy(bytes.data(), size_t(bytes.size())), int(bytes.size()), slot, hash, type});
    }

    // Room for `codes` codes without growing.
    void reserve(size_t codes)
    {
        size_t size = 16;
        while (size < 2 * (codes + count_ + 1))
            size *= 2;
        if (size > table_.size())
            grow(size);
    }

private:
    const Entry* place(const Entry& e)
    {
        size_t at = e.hash & mask_;
        while (table_[at].bytes)
            at = (at + 1) & mask_;
        table_[at] = e;
        return &table_[at];
    }

    void grow(size_t size)
    {
        std::vector<Entry> old(size);
        old.swap(table_);
        mask_ = size - 1;
        for (const Entry& e : old)
            if (e.bytes)
                place(e);
    }

    std::vector<Entry> table_;
    size_t mask_ = 0;
    size_t count_ = 0;
};

}  // namespace

// One catalogue: the seek that gives the card's trimmed names of a code.
struct CardsOfNow::Seek {
    db::Stepper seek;
    db::Stepper all;  // every card: code, then the names
    int names;
    int seekLimit;  // the codes sought one by one before every card is read
    qint64 cards;   // the cards, about (the greatest rowid)
    bool trimmed;   // the names are kept trimmed of spaces
    int seeks = 0;
    bool whole = false;  // every card is in `slots`
    CodeSlots slots;     // a code's first name's place in `values`, -1 none
    // The names, each its bytes in `held` (null: a null name); what the arena holds never
    // moves, so a name is handed to SQLite as it stands.
    std::vector<std::pair<const char*, int>> values;
    Arena held;
    const CodeSlots::Entry* last = nullptr;  // the code looked up last: a group's rows come together
    bool absent = false;  // a code without a card met
};

CardsOfNow::CardsOfNow() { current_ = this; }
CardsOfNow::~CardsOfNow() { current_ = nullptr; }

bool CardsOfNow::metAbsent(int catalogue) const { return seeks_[catalogue]->absent; }

int CardsOfNow::add(const QString& table, const QString& code, const QStringList& cardColumns, const QString& index, bool trimmed)
{
    QStringList columns;
    for (const QString& c : cardColumns)
        columns << db::checkIdentifier(c);
    const QString from = db::checkIdentifier(table) +
                         (index.isEmpty() ? QString() : QStringLiteral(" indexed by ") + db::checkIdentifier(index));
    const QString names = columns.join(QLatin1Char(','));
    // A seek costs about what reading five cards in a row does: every card is read once the
    // codes sought pass a fifth of the cards (at worst twice the cheaper way).
    const qint64 count = db::scalar(QStringLiteral("select coalesce(max(rowid),0) from ") + db::checkIdentifier(table)).toLongLong();
    seeks_.push_back(std::make_unique<Seek>(Seek{
        db::Stepper(QStringLiteral("select %1 from %2 where %3=?").arg(names, from, db::checkIdentifier(code))),
        db::Stepper(QStringLiteral("select %1,%2 from %3 where %1 is not null").arg(db::checkIdentifier(code), names, from)),
        int(cardColumns.size()), int(std::clamp<qint64>(count / kSeekCards, kCardSeeks, INT_MAX)), count, trimmed}));
    return int(seeks_.size()) - 1;
}

void CardsOfNow::namesOfNow(sqlite3_context* context, int, sqlite3_value** argv)
{
    Seek* s = seekOf(context, argv[0]);
    const int name = sqlite3_value_int(argv[1]);
    if (!s || name < 0 || name >= s->names)
        return sqlite3_result_error(context, "names_of_now: no such name", -1);
    const int at = slotOf(context, *s, argv[2]);
    if (at == -2)
        return;  // the error is set
    if (at < 0)
        return sqlite3_result_value(context, argv[3]);
    const auto [text, size] = s->values[at + name];
    if (text)
        sqlite3_result_text(context, text, size, SQLITE_STATIC);
    else
        sqlite3_result_null(context);
}

void CardsOfNow::cardAbsent(sqlite3_context* context, int, sqlite3_value** argv)
{
    Seek* s = seekOf(context, argv[0]);
    if (!s)
        return sqlite3_result_error(context, "card_absent: no such catalogue", -1);
    const int at = slotOf(context, *s, argv[1]);
    if (at != -2)
        sqlite3_result_int(context, at < 0 ? 1 : 0);
}

CardsOfNow::Seek* CardsOfNow::seekOf(sqlite3_context*, sqlite3_value* catalogue)
{
    const int n = sqlite3_value_int(catalogue);
    return current_ && n >= 0 && n < int(current_->seeks_.size()) ? current_->seeks_[n].get() : nullptr;
}

int CardsOfNow::slotOf(sqlite3_context* context, Seek& s, sqlite3_value* code)
{
    const int type = sqlite3_value_type(code);
    if (type == SQLITE_NULL) {
        s.absent = true;
        return -1;
    }
    // The key: the type, then the value's bytes (an integer and its text are two keys, each
    // finding the card the comparison finds).
    qint64 number = 0;
    const QByteArrayView bytes = bytesOf(code, type, number);
    // A group's names ask for its code once a name, and a code's groups come together.
    if (s.last && s.last->is(type, bytes))
        return s.last->slot;
    const size_t hash = CodeSlots::hashOf(type, bytes);
    const CodeSlots::Entry* found = s.slots.find(type, bytes, hash);
    if (!found && !s.whole && ++s.seeks > s.seekLimit) {
        // Many codes: every card at once costs less than a seek of each.
        if (!readAll(context, s))
            return -2;
        found = s.slots.find(type, bytes, hash);
    }
    if (!found) {
        // A code read whole cards lack (or hold as another type) is sought all the same.
        sqlite3_stmt* st = s.seek.statement();
        sqlite3_reset(st);
        sqlite3_bind_value(st, 1, code);
        const int rc = sqlite3_step(st);
        int at;
        if (rc == SQLITE_ROW)
            at = keep(s, st, 0);
        else if (rc == SQLITE_DONE)
            at = -1;
        else
            return failed(context, st, rc);
        sqlite3_reset(st);
        found = s.slots.insert(type, bytes, hash, at, s.held);
    }
    if (found->slot < 0)
        s.absent = true;
    s.last = found;
    return found->slot;
}

int CardsOfNow::keep(Seek& s, sqlite3_stmt* st, int first)
{
    const int at = int(s.values.size());
    for (int i = first; i < first + s.names; ++i) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
        if (!text) {
            s.values.emplace_back(nullptr, 0);
            continue;
        }
        size_t size = size_t(sqlite3_column_bytes(st, i));
        if (s.trimmed) {
            // As trim() does: the spaces at either end.
            while (size > 0 && text[size - 1] == ' ')
                --size;
            while (size > 0 && *text == ' ') {
                ++text;
                --size;
            }
        }
        s.values.emplace_back(s.held.copy(text, size), int(size));
    }
    return at;
}

int CardsOfNow::failed(sqlite3_context* context, sqlite3_stmt* st, int rc)
{
    sqlite3_result_error(context, sqlite3_errmsg(sqlite3_db_handle(st)), -1);
    sqlite3_result_error_code(context, rc);
    sqlite3_reset(st);
    return -2;
}

bool CardsOfNow::readAll(sqlite3_context* context, Seek& s)
{
    sqlite3_stmt* st = s.all.statement();
    sqlite3_reset(st);
    s.slots.reserve(size_t(s.cards));
    s.values.reserve(size_t(s.cards) * size_t(s.names));
    s.last = nullptr;  // the table may move
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        sqlite3_value* code = sqlite3_column_value(st, 0);
        const int type = sqlite3_value_type(code);
        qint64 number = 0;
        const QByteArrayView bytes = bytesOf(code, type, number);
        const size_t hash = CodeSlots::hashOf(type, bytes);
        if (!s.slots.find(type, bytes, hash))
            s.slots.insert(type, bytes, hash, keep(s, st, 1), s.held);
    }
    if (rc != SQLITE_DONE)
        return failed(context, st, rc), false;
    sqlite3_reset(st);
    s.whole = true;
    return true;
}

namespace {

void setUpCardsOfNow(sqlite3* handle)
{
    sqlite3_create_function_v2(handle, "names_of_now", 4, SQLITE_UTF8 | SQLITE_DIRECTONLY, nullptr, CardsOfNow::namesOfNow, nullptr,
                               nullptr, nullptr);
    sqlite3_create_function_v2(handle, "card_absent", 2, SQLITE_UTF8 | SQLITE_DIRECTONLY, nullptr, CardsOfNow::cardAbsent, nullptr,
                               nullptr, nullptr);
}

[[maybe_unused]] const bool g_setUp = (db::onOpen(setUpCardsOfNow), true);

}  // namespace

}  // namespace summary
