#pragma once
#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>

#include "cashbank/balances.h"
#include "db/database.h"

// The finance side's cash and bank ledger of the chosen set, without widgets: its accounts
// (tab_zhanghuku), its cashier journal (tab_chunaliushuizhangku), the running balance and the
// balances (computed by the cashier's engines on these tables), the balance refresh over the
// trade side's money, the push of the bank accounts into the chart, and the fixed-asset cards
// (tab_gdzcku).
namespace bankledger {

// The finance side keeps its amounts in cents, whatever the amount setting of the trade side.
inline constexpr int kDecimals = 2;

// ---- Accounts -------------------------------------------------------------------------------

inline constexpr qint64 kCashCode = 1001;
inline constexpr qint64 kFirstBank = 1002001;
inline constexpr qint64 kLastBank = 1002999;

// The code a new account gets. Cash: "1001" unless the accounts hold it (there is one cash
// account), then empty. Bank: one above every bank code of the accounts and the highest bank
// code stored rows name (journalHighestBank, 0 for none), so a code once given never returns;
// "1002001" for none; empty when the range up to 1002999 is used up.
QString getnewhao(bool cash, const QList<qint64>& accountCodes, qint64 journalHighestBank);
// The same over the chosen set's tables: the rows that name an account are those
// accountRemovalRefusal looks at, live or in a year's archive.
QString nextAccountCode(bool cash);

struct AccountInput {
    QString code;
    QString bank;      // kaihuhang
    QString number;    // zhanghao
    bool debit = true; // side of the opening
    QString amount;    // as typed
    QDate date;        // jzdate
};
struct Refusal {
    QString message;   // empty: none
    QString field;     // the dialog field to focus: "bank", "number", "amount" or empty
};
// The checks of the account dialog, in order.
Refusal accountRefusal(const AccountInput& a);
// Adds the account in one transaction; the refusal of a code any account has
// ("有重复的帐户编码,请核实。"), else empty.
QString addAccount(const AccountInput& a);
// Rewrites the account of the code (the code never changes). The journal's rows stay with
// the account by its code. Whether a row was written.
bool updateAccount(const AccountInput& a);
// Why the account cannot be deleted, empty when it can: it holds money (an opening not zero at
// the cent), or the journal, the other payments and receipts, the gathered movements or the
// bank transfers name its code, live or in a year's archive ("帐户已使用,不能删除。").
QString accountRemovalRefusal(qint64 code);
// Deletes the account; one with a refusal throws db::DbError carrying it and stays.
void removeAccount(qint64 code);

// ---- Journal --------------------------------------------------------------------------------

// The kinds: their codes in `state` and the pair keys' letters.
inline const QString kReceipt = QStringLiteral("sk");
inline const QString kPayment = QStringLiteral("fk");
inline const QString kDeposit = QStringLiteral("ck");
inline const QString kWithdrawal = QStringLiteral("qk");
inline const QString kTransfer = QStringLiteral("zz");
bool isPair(const QString& kind);

// One entry of the dialog: a receipt or payment on one account, a deposit or withdrawal
// between an account and cash, a transfer from account to accountIn.
struct Entry {
    QString kind;
    QDate date;
    QString zhaiyao;
    QString pjhao;
    QString jbren;
    QString jsfs;      // receipts and payments
    QString account;   // name
    QString number;
    QString code;
    QString accountIn; // transfers: the receiving account
    QString numberIn;
    QString codeIn;
    double amount = 0;
    QVariant party;    // receipts and payments: the party's code, NULL for none
};

// The amount typed into an amount field: a number from 0 below the amount limit.
bool amountOf(const QString& typed, double* amount);

// A new pair key: the kind's letters and the time "yyyyMMddHHmmsszzz", moved on by a
// millisecond while the journal has it (inside the caller's transaction).
QString newPairKey(const QString& kind);
// Adds a receipt or payment; returns its ID.
qint64 appendSingle(const Entry& e);
// Adds a pair under a new key in one transaction; returns the key.
QString appendPair(const Entry& e);
// Rewrites a receipt or payment in place; its party stays as stored. False when ID has no row.
bool editSingle(qint64 id, const Entry& e);
// Replaces the rows of a pair's key by the entry's two rows, keeping the key; one transaction.
// False, nothing written, when the key has no row (the pair was deleted meanwhile).
bool replacePair(const QString& key, const Entry& e);
// Deletes the row of ID, and every row of its key when it has one; one transaction.
void removeEntry(qint64 id);
// The entry of a row (a pair read from both its rows, whichever is asked); false when the
// row or its pair is not there.
bool loadEntry(qint64 id, Entry* e, QString* key = nullptr);

// The journal list's filters: the period, the chosen account (its code, or a name that names
// none), the summary text, the kind ("收款" ...) and the sort word. A row belongs to its account
// by its code, whatever number or bank name the account had when the row was written.
struct Filter {
    QDate from;
    QDate to;
    bool byAccount = false;
    QString code;     // empty with byAccount: the name names no account, nothing is listed
    QString summary;
    QString kind;
    QString sort;
};
struct Query {
    QString where;
    db::Params params;
    QString orderBy;
};
Query journalQuery(const Filter& f);
// The list's select: the table's columns in order, zero amounts shown empty (nothing is written).
QString listSelect();

// ---- Running balance and balances -------------------------------------------------------------

// The running-balance journal of one account of the chosen set into the operator's table.
cashbank::RunningTables runningTables();
// The balances of the chosen set's accounts into yhzhyueshowku, with the total row.
cashbank::BalanceTables balanceTables();

// ---- Movements and the chart ------------------------------------------------------------------

// Rebuilds zhanghufsmingxiku with the money movements from the opening day of qichudateku (no
// row: no lower bound) up to today, the totals per account into zh_bianma_total, and each
// account's yue of the chosen set from its jzyue and its total; one transaction. Every movement,
// the trade side's too, names its account as the set's card of its code names it now.
void refreshBalances();
// The condition of the movement list: the period and the kind ("任意", "付款记录", "收入记录").
struct MovementWhere {
    QString where;
    db::Params params;
};
MovementWhere movementWhere(const QDate& from, const QDate& to, const QString& kind);
// Writes the bank accounts into the chart under 1002 ("银行存款", made first as a first-level
// asset account when the chart lacks it): each account's code, its number as the name, 1002,
// "资产类". Children of 1002 that vouchers or openings use, or that have children, are kept.
// One transaction.
void pushToChart();

// ---- Fixed-asset cards ------------------------------------------------------------------------

// The text and number columns the card writes, in the order it writes them.
const QStringList& cardTextColumns();
const QStringList& cardNumberColumns();

struct Card {
    QMap<QString, QString> texts;    // column -> typed text
    QMap<QString, QString> numbers;  // column -> typed text; empty: not stored
    QDate rzdate;
};
// The first check that fails, with the field's column: the four required fields; a number that
// is not one; a value or depreciation beyond the amount limit ("金额超出范围。") or below 0
// ("原值不能为负数。", "累计折旧不能为负数。"); both typed, a depreciation above the value
// ("累计折旧不能大于原值。").
Refusal cardRefusal(const Card& c);
// Adds a card (editId < 0) or rewrites the card of editId, in one transaction: texts trimmed
// and upper-cased; a number stored only when typed (on an edit an empty one keeps the stored
// value). Refusals: those of the numbers above, a depreciation above the value it will have
// (a value never stored counts as 0), a card or asset number another card has.
QString saveCard(const Card& c, qint64 editId);
void removeCard(qint64 id);
// The card's columns naming a ledger account, each as its account box stores it: the code of an
// account chosen; a text typed before that names none stays as it was, and older cards hold "code
// name" texts.
const QStringList& cardAccountColumns();
// A card's account as its account box shows it, from the text the card stored: the code the text
// names (ledger::codeNamedBy) and the account's name of now, the name stored beside the code where
// the chart holds no account of it; a text that names no code is a name alone.
struct CardAccount {
    QString code;  // empty: the text names none
    QString name;
    QString shown() const;  // "code name", or the name alone
};
CardAccount cardAccount(const QString& stored);
// The select of the card list: every column of the card in order, the accounts as cardAccount
// shows them, by asset number.
struct CardList {
    QString sql;
    db::Params params;
};
CardList cardList();
// The names of a fixed-asset lookup (gdzctypeku, gdzczjfsku, gdzcsyzkku, gdzczjffku), trimmed, in
// code order.
QStringList lookupNames(const QString& table);

}  // namespace bankledger
