#pragma once
#include <QDate>
#include <QString>
#include <QVariant>

#include "db/database.h"

// Acceptance bills (chengduimingxizhangku): one row per event of a bill, the rows of a bill
// sharing its upper-case number. The amount held on a bill is what was received on it less
// what went out. A discount or maturity also posts a receipt into the cash journal, linked
// to its row. No widgets.
namespace bills {

enum class Kind { Received, PaidOut, Discounted, Matured };
// The stored kind: "sd", "fc", "tx", "dq".
QString stateOf(Kind k);
bool kindOf(const QString& state, Kind* k);

// The account a discount or maturity brings its amount into.
struct Posting {
    QString code;
    QString name;
    QString number;
    double amount = 0;
};

struct Entry {
    Kind kind = Kind::Received;
    QDate fsdate;
    QDate dqdate;
    QString number;      // stored upper-cased
    double amount = 0;
    QVariant keptAmount; // the stored amount the dialog left unchanged: stored as it is (money::toStore)
    QString bank;        // issuing bank
    QString party;
    QVariant partyCode;  // NULL: no party has the name
    bool inside = false; // "内" (within the company) or "外"
    QString summary;
    Posting posting;     // discounts and maturities, when they are added
};

// Whether the register holds a row of the number (compared upper-cased).
bool exists(const QString& number);

// The issuing banks offered (yinhangnameku): every name, trimmed; a name is added once.
QStringList banks();
void rememberBank(const QString& name);
void forgetBank(const QString& name);

// What the bill of the number holds now: received less given out, exact to the cent.
double held(const QString& number);
// Why a discount or maturity cannot post what it does: more than its own amount
// ("贴现金额不能大于承兑金额。"); empty when it can, and for the other kinds.
QString postingRefusal(const Entry& e);
// Why a received bill cannot take the number: the register holds a bill of it already, one
// number being one bill ("承兑号已存在。"); empty when it can.
QString numberRefusal(const QString& number);
// Why the entry cannot be added, empty when it can: its day's refusal (documents::closedDayRefusal: a
// year carried over takes no row of the register either); a receipt's number
// refusal; for the other kinds the posting's refusal, then a pay-out, discount or maturity of
// more than its bill holds, or any of them on a bill that holds nothing ("承兑余额不足。").
QString addRefusal(const Entry& e);

// Adds a row; a discount or maturity first posts its journal row ("收承兑:" + the number as
// typed) and remembers it; its issuing bank joins the banks offered. One transaction; an entry
// with a refusal throws db::DbError carrying it and writes nothing (no bank either). Returns
// the row's ID.
qint64 add(const Entry& e);
// A row dated in a year carried over is that year's, whatever its kind: it is neither changed
// ("该记录已结转,不能修改。") nor deleted ("该记录已结转,不能删除。"). Empty when it can be.
QString changeRefusal(qint64 id);
QString removalRefusal(qint64 id);
// Why the row of ID cannot be rewritten as e, loaded under `loadedNumber`, empty when it can:
// its change refusal; a received bill renumbered onto a number the register holds, or one
// with a row dated in a year carried over; the entry's day refusal; a discount below what its
// posting brought into the account ("贴现金额不能大于承兑金额。").
QString updateRefusal(qint64 id, const Entry& e, const QString& loadedNumber);
// Rewrites the row of ID. A maturity keeps its kind and amounts; the posting keeps its
// account and amount and takes the row's date. A received row whose number changed from
// `loadedNumber` renumbers every row of the bill, and the postings' summaries name the new
// number; its issuing bank joins the banks offered. One transaction; a change with an update
// refusal, or that leaves a bill holding less than nothing ("承兑余额不足。"), throws db::DbError
// carrying it and changes nothing. False, nothing written, when ID has no row (deleted meanwhile).
bool update(qint64 id, const Entry& e, const QString& loadedNumber);
// Deletes the row of ID and the journal row it posted; one transaction. A row with a removal
// refusal, or a receipt whose amount already went out, throws db::DbError and stays.
void remove(qint64 id);

// Rebuilds chengduishengyuku as the bills with what each holds (NULL amounts count as 0),
// the party of each bill's latest row, its latest maturity, bank and source, its row count
// and its highest ID. The register is only read.
void rebuildHeld();
// The party the register row of ID names, as the row stored it: its code (NULL for an outside
// unit's name alone) and its name. A bill held is listed under the party of its highest ID.
struct RowParty {
    QVariant code;
    QString name;
};
RowParty partyOfRow(qint64 id);

// The remaining-bills list: maturity "到期" / "未到期" relative to today, source "公司内部" /
// "外来单位"; other texts filter nothing.
struct HeldFilter {
    QString maturity;
    QString source;
};
struct Query {
    QString where;
    db::Params params;
};
Query heldQuery(const HeldFilter& f, const QDate& today);

// The register's filters.
struct Filter {
    QDate from;
    QDate to;
    QString amountLow;   // both numbers: an amount between them on either side
    QString amountHigh;
    QString kind;        // "收到", "付出", "贴现", "到期"
    QString party;       // the party box's condition on dw_bianma and dw_name (empty: any party)
    db::Params partyParams;  // and its values
    QString source;      // "公司内部", "外来单位"
};
Query registerQuery(const Filter& f);

// The bill ledger of a period into the operator's table (made afresh from the template
// chengduimingxiliushuizhangku): the bills held before `from` ("期初结存:"), the bills received
// and given out within the period ("收承兑:", "付承兑:"), the bills held at `to` ("期末结存:"),
// each section with its subtotal, an empty line between sections. Returns the table's name.
// One transaction; the register is only read.
QString buildLedger(const QDate& from, const QDate& to);
// The operator's ledger table, as the last build named it.
inline QString chengdui_ledger_table;

}  // namespace bills
