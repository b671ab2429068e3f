#pragma once
// What the files of the summary base (summary*.cpp, cardsofnow.cpp) share with each other and with
// nothing else: no screen includes it, every screen goes through summaryscreen.h. It holds the
// pieces of a grouping's statement that the fill builds on, and the cards of now a fill looks up
// (CardsOfNow). Includes only report/summaryscreen.h, Qt and SQLite.
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <sqlite3.h>
#include <vector>

#include "report/summaryscreen.h"

namespace summary {

// The decimals of the settings for a column format (amounts for None).
int decimalsOf(Format f);
// The column of the scratch table an output fills.
QString aliasOf(const Out& o);
// The kind's source tables: its several sources, or its one.
QStringList sourcesOf(const Kind& kind);

// The columns of a grouping's statement worked out in it from the value it selects for them.
using InPlace = QHash<QString, std::function<QString(const QString& value)>>;

// The grouping's select; the columns in `bare` are shown as they stand, and the statement stops
// (the first exact sum or names_agree, or names_checked at a group's ends) where a group's lines
// differ in one of them.
// A column in `inPlace` shows what its function makes of the value the statement selects for it
// (the names of now); `columns`, when given, makes the select list (Rows::columns). The lines, or
// the rows the last grouping reads, are named `line`. `ordered`: the rows come in the order of the
// keys, compared as a table's columns compare them (the keys' columns must compare so in every
// source), grouped and merged in that order with no sort.
QString statementOf(const Kind& kind, const Grouping& g, Read read, const QStringList& bare, NamesCheck check = NamesCheck::EachLine,
                    const QStringList& unread = {}, const InPlace& inPlace = {}, const Rows::Columns& columns = {},
                    bool ordered = false);

// The cards of the catalogues a fill shows, each looked up once per distinct code: a group's
// rows name a card again and again (on a grouping by customer and goods, every customer's goods
// name the same few thousand cards), and a seek of the card per group cost as much as the
// grouping itself. Lives for one fill only: the cards are read anew by every query. While it
// lives, the statements of the fill call it through the SQL functions names_of_now and
// card_absent.
class CardsOfNow {
public:
    CardsOfNow();
    ~CardsOfNow();
    CardsOfNow(const CardsOfNow&) = delete;
    CardsOfNow& operator=(const CardsOfNow&) = delete;

    // The fill's cards, while it runs.
    static CardsOfNow* current() { return current_; }

    // Adds a catalogue; returns its number in the statement's calls. `trimmed`: its names are
    // shown trimmed of spaces, as trim() gives them; else as the cards hold them.
    int add(const QString& table, const QString& code, const QStringList& cardColumns, const QString& index, bool trimmed = true);
    bool metAbsent(int catalogue) const;

    // names_of_now(catalogue, name, code, stored): the card's name (its number among the
    // catalogue's card columns) of the code, or `stored` where the catalogue has no card of the
    // code (a null code has none).
    static void namesOfNow(sqlite3_context* context, int, sqlite3_value** argv);
    // card_absent(catalogue, code): 1 where the catalogue has no card of the code.
    static void cardAbsent(sqlite3_context* context, int, sqlite3_value** argv);

private:
    struct Seek;
    static Seek* seekOf(sqlite3_context*, sqlite3_value* catalogue);
    // The slot of a code's names, -1 where it has no card, -2 on an error (set on the context).
    static int slotOf(sqlite3_context* context, Seek& s, sqlite3_value* code);
    // Keeps the names of the row at hand of `st`, from its column `first` on; returns their slot.
    static int keep(Seek& s, sqlite3_stmt* st, int first);
    static int failed(sqlite3_context* context, sqlite3_stmt* st, int rc);
    // Reads every card of the catalogue into its slots; false on an error (set on the context).
    static bool readAll(sqlite3_context* context, Seek& s);

    // The fewest codes sought one by one before every card is read.
    static constexpr int kCardSeeks = 64;
    // The cards read in a row in the time of one seek.
    static constexpr int kSeekCards = 5;
    std::vector<std::unique_ptr<Seek>> seeks_;
    static inline CardsOfNow* current_ = nullptr;
};

}  // namespace summary
