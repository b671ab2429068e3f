#pragma once
#include <cstdint>
#include <cstring>
#include <sqlite3.h>
#include <string_view>
#include <utility>

#include <QtGlobal>

// SQLite's max() and sum() kept in C++, for groups gathered from rows stepped raw (a read in
// the groups' order, or one too wide for SQLite to sort cheaply): each gives the value the
// aggregate gives for the same rows taken in the same order. And the first line's values of a
// group, as an aggregate checks that its lines agree on them.
namespace db {

// The bytes of a value of type `type` (taken before any other call on it) as a comparison byte
// for byte takes them: a number as its 8 bytes (in `number`), a text or blob as itself.
inline std::string_view valueBytes(sqlite3_value* v, int type, qint64& number)
{
    switch (type) {
    case SQLITE_NULL: return {};
    case SQLITE_INTEGER:
        number = sqlite3_value_int64(v);
        return {reinterpret_cast<const char*>(&number), 8};
    case SQLITE_FLOAT: {
        const double d = sqlite3_value_double(v);
        std::memcpy(&number, &d, 8);
        return {reinterpret_cast<const char*>(&number), 8};
    }
    default: {
        const void* b = sqlite3_value_blob(v);
        return {static_cast<const char*>(b), size_t(sqlite3_value_bytes(v))};
    }
    }
}

// The values of a group's first line, in an aggregate's context (which SQLite zeroes before the
// group's first line): every later line must hold the same values, value for value (type and
// bytes), else the statement stops with SQLITE_CONSTRAINT_FUNCTION. A group's names are then each
// line's, and a statement can show them as they stand with no max() per line.
struct FirstValues {
    static constexpr int kMost = 8;  // values a line gives
    bool seen;
    unsigned char type[kMost];
    int size[kMost];
    char* heap;  // the values, where they do not fit in `stored`
    char stored[192];

    // Takes a line's values; false where the statement is stopped (the error set on `context`).
    bool take(sqlite3_context* context, int argc, sqlite3_value** argv)
    {
        if (argc > kMost) {
            sqlite3_result_error(context, "too many values to agree on", -1);
            return false;
        }
        qint64 number = 0;
        if (!seen) {
            size_t total = 0;
            for (int i = 0; i < argc; ++i) {
                type[i] = static_cast<unsigned char>(sqlite3_value_type(argv[i]));
                total += valueBytes(argv[i], type[i], number).size();
            }
            char* at = stored;
            if (total > sizeof stored) {
                heap = static_cast<char*>(sqlite3_malloc64(total));
                if (!heap) {
                    sqlite3_result_error_nomem(context);
                    return false;
                }
                at = heap;
            }
            for (int i = 0; i < argc; ++i) {
                const std::string_view b = valueBytes(argv[i], type[i], number);
                size[i] = int(b.size());
                if (!b.empty())
                    std::memcpy(at, b.data(), b.size());
                at += b.size();
            }
            seen = true;
            return true;
        }
        const char* at = heap ? heap : stored;
        for (int i = 0; i < argc; ++i) {
            const int t = sqlite3_value_type(argv[i]);
            const std::string_view b = t == type[i] ? valueBytes(argv[i], t, number) : std::string_view();
            if (t != type[i] || int(b.size()) != size[i] || (!b.empty() && std::memcmp(b.data(), at, b.size()) != 0)) {
                stop(context);
                return false;
            }
            at += size[i];
        }
        return true;
    }
    // Frees what the values took, at the group's end.
    void release()
    {
        sqlite3_free(heap);
        heap = nullptr;
    }
    // Stops the statement as a group whose lines differ does.
    static void stop(sqlite3_context* context)
    {
        sqlite3_result_error(context, "names differ", -1);
        sqlite3_result_error_code(context, SQLITE_CONSTRAINT_FUNCTION);
    }
};

// One value as SQLite holds it, kept as the highest of the values a group's rows give (as
// max() compares them: Null below numbers, numbers by value, then text and blobs byte by byte).
// Forty bytes: a text of up to 24 bytes (a date, a batch, a name of eight Chinese characters)
// is kept in place, so the values of a group lie side by side.
class Highest {
public:
    Highest() { store_.integer = 0; }
    Highest(const Highest& other) : Highest() { *this = other; }
    Highest(Highest&& other) noexcept : Highest() { *this = std::move(other); }
    Highest& operator=(const Highest& other)
    {
        if (this == &other)
            return *this;
        if (other.holdsBytes()) {
            assign(other.type_, other.data(), other.size_);
        } else {
            release();
            type_ = other.type_;
            std::memcpy(&store_, &other.store_, sizeof(qint64));
        }
        return *this;
    }
    Highest& operator=(Highest&& other) noexcept
    {
        if (this == &other)
            return *this;
        release();
        type_ = other.type_;
        size_ = other.size_;
        room_ = other.room_;
        std::memcpy(&store_, &other.store_, sizeof store_);
        other.room_ = 0;  // a text's room on the heap is this one's now
        other.type_ = SQLITE_NULL;
        return *this;
    }
    ~Highest() { release(); }

    void take(sqlite3_value* v)
    {
        const int type = sqlite3_value_type(v);
        if (type == SQLITE_NULL)
            return;
        const int rank = rankOf(type);
        if (rank < rankOf(type_))
            return;
        if (rank == rankOf(type_)) {
            const bool higher = rank == 1 ? (type == SQLITE_INTEGER && type_ == SQLITE_INTEGER ? sqlite3_value_int64(v) > store_.integer
                                                                                                : sqlite3_value_double(v) > number())
                                          : bytesOf(v, type) > text();
            if (!higher)
                return;
        }
        set(v, type);
    }
    // take() of a text value whose bytes are at hand.
    void takeText(std::string_view text)
    {
        if (type_ == SQLITE_BLOB || (type_ == SQLITE_TEXT && !(text > this->text())))
            return;
        setText(text);
    }
    void set(sqlite3_value* v) { set(v, sqlite3_value_type(v)); }
    void setText(std::string_view text) { assign(SQLITE_TEXT, text.data(), uint32_t(text.size())); }
    // Null again; a text's room is kept for the next value.
    void clear() { type_ = SQLITE_NULL; }
    bool isNull() const { return type_ == SQLITE_NULL; }
    bool isNumber() const { return type_ == SQLITE_INTEGER || type_ == SQLITE_FLOAT; }
    std::string_view text() const { return holdsBytes() ? std::string_view(data(), size_) : std::string_view(); }
    // The same value of the same type, byte for byte.
    bool sameAs(const Highest& o) const
    {
        if (type_ != o.type_)
            return false;
        if (holdsBytes())
            return text() == o.text();
        return type_ == SQLITE_NULL || std::memcmp(&store_, &o.store_, sizeof(qint64)) == 0;
    }
    // As ORDER BY compares two values that are no numbers (Null, text, blob) under the binary
    // collation: <0, 0 or >0.
    int compareStored(const Highest& o) const
    {
        if (const int r = rankOf(type_) - rankOf(o.type_))
            return r;
        return text().compare(o.text());
    }
    void bind(sqlite3_stmt* st, int index) const
    {
        switch (type_) {
        case SQLITE_INTEGER: sqlite3_bind_int64(st, index, store_.integer); break;
        case SQLITE_FLOAT: sqlite3_bind_double(st, index, store_.real); break;
        case SQLITE_TEXT: sqlite3_bind_text(st, index, data(), int(size_), SQLITE_STATIC); break;
        case SQLITE_BLOB: sqlite3_bind_blob(st, index, data(), int(size_), SQLITE_STATIC); break;
        default: sqlite3_bind_null(st, index);
        }
    }

private:
    static int rankOf(int type) { return type == SQLITE_NULL ? 0 : type == SQLITE_INTEGER || type == SQLITE_FLOAT ? 1 : type == SQLITE_TEXT ? 2 : 3; }
    static std::string_view bytesOf(sqlite3_value* v, int type)
    {
        const void* bytes = type == SQLITE_TEXT ? static_cast<const void*>(sqlite3_value_text(v)) : sqlite3_value_blob(v);
        return {bytes ? static_cast<const char*>(bytes) : "", size_t(sqlite3_value_bytes(v))};
    }
    bool holdsBytes() const { return type_ == SQLITE_TEXT || type_ == SQLITE_BLOB; }
    const char* data() const { return room_ ? store_.heap : store_.local; }
    double number() const { return type_ == SQLITE_INTEGER ? double(store_.integer) : store_.real; }
    void set(sqlite3_value* v, int type)
    {
        if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) {
            release();  // a number takes the place of the text
            type_ = type;
            if (type == SQLITE_INTEGER)
                store_.integer = sqlite3_value_int64(v);
            else
                store_.real = sqlite3_value_double(v);
        } else if (type == SQLITE_TEXT || type == SQLITE_BLOB) {
            const std::string_view bytes = bytesOf(v, type);
            assign(type, bytes.data(), uint32_t(bytes.size()));
        } else {
            type_ = SQLITE_NULL;
        }
    }
    void assign(int type, const char* bytes, uint32_t size)
    {
        if (size > sizeof store_.local && size > room_) {
            char* room = new char[size];
            release();
            store_.heap = room;
            room_ = size;
        }
        // Once on the heap, a text stays there, in its room, until a number or a longer text.
        char* to = room_ ? store_.heap : store_.local;
        if (size)
            std::memmove(to, bytes, size);
        size_ = size;
        type_ = type;
    }
    void release()
    {
        if (room_)
            delete[] store_.heap;
        room_ = 0;
    }

    int type_ = SQLITE_NULL;
    uint32_t size_ = 0;  // of the text or blob
    uint32_t room_ = 0;  // of the text's room on the heap; 0 while it is kept in place
    union {
        qint64 integer;
        double real;
        char local[24];
        char* heap;
    } store_;
};

static_assert(sizeof(Highest) == 40);

// A value as sum() adds the rows': Null without a number; integers add up exactly (an overflow
// is the error sum() raises) while every value is one; any other value makes it a floating sum
// of the values in the order they came, text taken as the number it reads as.
class Sum {
public:
    void take(sqlite3_value* v)
    {
        const int type = sqlite3_value_numeric_type(v);
        if (type == SQLITE_NULL)
            return;
        ++count_;
        if (type == SQLITE_INTEGER) {
            const sqlite3_int64 i = sqlite3_value_int64(v);
            real_ += double(i);
            if (!approx_ && !overflow_ && __builtin_add_overflow(integer_, i, &integer_))
                approx_ = overflow_ = true;
        } else {
            real_ += sqlite3_value_double(v);
            approx_ = true;
        }
    }
    // False where sum() would raise "integer overflow".
    bool fits() const { return !overflow_; }
    void bind(sqlite3_stmt* st, int index) const
    {
        if (count_ == 0)
            sqlite3_bind_null(st, index);
        else if (approx_)
            sqlite3_bind_double(st, index, real_);
        else
            sqlite3_bind_int64(st, index, integer_);
    }

private:
    qint64 count_ = 0;
    sqlite3_int64 integer_ = 0;
    double real_ = 0;
    bool approx_ = false, overflow_ = false;
};

}  // namespace db
