#pragma once
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

#include "base/settings.h"
#include "documents/documents.h"
#include "ui/fields.h"

// Suppliers and customers: what a kind of trading party is, its code rule and its records.
namespace masterdata {

// ---- Party codes ---------------------------------------------------------------------------

// A party code is an integer written as the kind prefix, the two-digit region code and a
// serial. The first code of a region has the serial 1 padded to the serial width (3..5);
// every later code is one more than the highest code ever given in that region. A region's
// serials never run on into the next region's digits.
struct PartyCode {
    enum Status { Ok, NoRegion, RegionFull };
    Status status = NoRegion;
    qint64 code = 0;
};
// highestGiven: the highest code ever given in the region, 0 when none.
PartyCode partyCode(const QString& prefix, const QString& regionCode, int serialWidth, qint64 highestGiven);

// A code as typed or shown: decimal digits only (no sign, no blanks inside), small enough for
// an integer. Surrounding blanks are ignored.
bool parsePartyCode(const QString& text, qint64* code);

// ---- Kinds ---------------------------------------------------------------------------------

struct ListColumn {
    QString title;
    int width = 0;        // 0: the grid's default
    bool visible = true;
    bool centered = false;  // values centred (the title always is)
};

struct SearchField {
    QString item;    // the search-field choice
    QString column;  // the column searched with "contains"; empty: every party
    bool date = false;  // the value comes from the date picker and matches the whole date
};

struct CardField {
    QString caption;
    ui::FieldKind kind;
    QString name;    // the control's objectName
    QString column;  // the column it shows and stores
    int page;        // 0: the first page, 1: the second
};

// What makes suppliers and customers differ; the list, the card and the report are driven by it.
struct PartyKind {
    QString listForm, listCaption;
    QString cardForm, cardCaption;
    QString reportForm, reportTitle;
    const QString* table;     // the table-name string, set at login
    QString codeColumn, nameColumn, addressColumn;
    QString counterKind;      // the kind's key in danweibianmaku
    QString Settings::*prefix;
    QString callerKey;        // stored in caller_form_name when the list is shown
    QVector<ListColumn> columns;  // the table's columns by position
    QVector<SearchField> searches;
    QString defaultSearch;
    QString listContextItem;
    QString cardContextItem;  // empty: none
    QString firstPage, secondPage, generateCaption;
    QVector<CardField> fields;  // every text column the card edits, the name and the note included
    QVector<QPair<QString, QString>> enterChain;  // Enter in the first control focuses the second
    QString codeNotNumber, emptyName, duplicateName, duplicateCode;
    QString codeNamedMessage;  // a code that no card holds but a stored row names
    // Customers: identity and membership numbers, sex and birth date on the second page; the
    // code may be typed when adding; the card shows the note trimmed; the list keeps the last
    // search value between showings.
    bool personal = false;
};

namespace kinds {
extern const PartyKind suppliers;
extern const PartyKind customers;
}  // namespace kinds

// ---- Records -------------------------------------------------------------------------------

struct Party {
    qint64 code = 0;
    QMap<QString, QString> texts;  // text columns by name (the name and the note included)
    QString sex;       // customers: "男" or "女"
    QString birthday;  // customers: 'yyyy-MM-dd'
};

// The note as stored: one blank, then the lines of the typed note, each trimmed, run together.
QString storedMemo(const QString& typed);

// The highest code ever given to the kind in the region (kept across deletions) or named by a
// stored row as a party's of any kind (live or in a year's archive), 0 when none.
qint64 highestGiven(const PartyKind& kind, const QString& regionCode);
// The code the next party of the region gets.
PartyCode nextPartyCode(const PartyKind& kind, const QString& regionCode);
// The codes the next `count` parties of the region get, in order: one more than the highest code
// ever given, and on; past the region's last serial, the lowest codes of the region (of the set
// serial width) that no card holds and no stored row names, so that a code typed at the top of a
// region never closes it. Status RegionFull (no codes) when the region has fewer left.
struct PartyCodes {
    PartyCode::Status status = PartyCode::NoRegion;
    QVector<qint64> codes;
};
PartyCodes nextPartyCodes(const PartyKind& kind, const QString& regionCode, int count);
// Why a code typed for a new party of the kind is refused: it must follow the kind's rule (the
// kind's prefix of the settings, the code of a region, a serial of the width of the region's
// codes, the width of the code the card proposes there, which is the set width in a region
// without codes; not 0), or be the code the region's counter gives now. Empty when it may be
// stored; the refusal names the width.
QString partyCodeRefusal(const PartyKind& kind, qint64 code);
// The region a stored code was drawn in, by its region code ("" when its digits name no region).
QString regionOfPartyCode(const PartyKind& kind, qint64 code);

bool nameInUse(const PartyKind& kind, const QString& cleanedName);
// Whether a card of the kind holds the code.
bool codeInUse(const PartyKind& kind, qint64 code);
// Every column of the file that names a party: parties of every kind share one code space. The
// code columns of every kind and the party code of the journals and ledgers, in the cards, the
// documents, the bills, every account set's tables, their year archives and any other table; and
// the openings of dealings, which hold a party's code as their `kemudm` (with their year archives).
QVector<documents::CodeColumn> namingColumns();
// Whether any stored row names the code as a party's, of any kind, live or in a year's archive
// (the cards of every kind included): a deleted party's code stays its own, typed or given, and
// no party takes a code another kind holds.
bool codeNamed(qint64 code);

// Adds the party and remembers its code as given; returns its rowid. One transaction.
qint64 addParty(const PartyKind& kind, const Party& party);
// Remembers that the code has been given in its region, for every kind whose rule it follows
// (a code of no region is not kept): parties of all kinds share one code space.
void noteCodeGiven(qint64 code);
// Writes every column but the code into the row: a party keeps its code for life.
bool updateParty(const PartyKind& kind, qint64 rowid, const Party& party);  // true when it wrote a row
void deleteParty(const PartyKind& kind, qint64 rowid);
Party readParty(const PartyKind& kind, qint64 rowid);

}  // namespace masterdata
