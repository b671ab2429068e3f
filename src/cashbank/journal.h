#pragma once
#include <QDate>
#include <QString>
#include <QVariant>

#include "base/settings.h"
#include "db/database.h"

namespace ui {
enum class NameKind;
}

// The cash and bank journal (jxcchunaliushuizhangku): receipts and payments are one row each;
// deposits, withdrawals and transfers are two rows sharing the key onlybs, the row with money
// in (jiefang) and the row with money out (daifang).
namespace journal {

// The kinds a row can have, as stored in `state`.
inline const QString kReceipt = QStringLiteral("收款");
inline const QString kPayment = QStringLiteral("付款");
inline const QString kDeposit = QStringLiteral("存款");
inline const QString kWithdrawal = QStringLiteral("取款");
inline const QString kTransfer = QStringLiteral("转帐");

// The display mask of journal amounts stored at `decimals` (the amount setting as it is when
// called, unless told): those decimals, a zero shows nothing.
inline QString amountMask(int decimals = appSettings().amountDecimals())
{
    const QString shown = Settings::formatForDecimals(decimals);
    return shown + QStringLiteral(";-") + shown + QStringLiteral(";\"\"");
}

struct Row {
    QDate fsdate;
    QString zhaiyao;
    QString kemudm;      // the account's code
    QString name;        // the account's name
    QString zhanghao;    // the account's number
    bool moneyIn = true; // the amount is jiefang (in) or daifang (out); the other side is NULL
    double amount = 0;
    QVariant keptAmount; // the stored amount a dialog left unchanged: stored as it is (money::toStore)
    QString jsfs;
    QString pjhao;
    QString jbren;
    QString state;
    QVariant dw_bianma;  // receipts and payments: the party's code, 0 for none; pairs: NULL
    QString dw_name;
    QString srfytype;
    QString onlybs;
};

// A pair: the row with money in and the row with money out.
struct Pair {
    Row in;
    Row out;
};

// Adds one receipt or payment; returns its ID.
qint64 add(const Row& row);
// The table holding the journal's rows dated `day`: the archive of the first year carried over
// from the day's year on (a carry-over archives every row dated up to its year's end), or the
// live journal when no year from then on was carried over.
QString tableOf(const QDate& day);
// The live row of ID was posted by a discount or maturity of an acceptance bill (the bill's row
// names it and is dated where the live journal holds its rows; an archive may hold another row
// of that ID): it goes with its event in the bill register, never alone here.
bool isBillPosting(qint64 id);
// Why the row of ID cannot be changed ("该记录由承兑汇票生成,不能修改。") or deleted
// ("该记录由承兑汇票生成,不能删除。") here; empty when it can. A row dated in a year carried over,
// or one of a pair so dated, is neither (documents::closedRowsRefusal).
QString changeRefusal(qint64 id);
QString removalRefusal(qint64 id);
// Rewrites the row of ID (a receipt or payment); a row changeRefusal() refuses throws
// db::DbError carrying it.
bool update(qint64 id, const Row& row);  // true when it wrote a row
Row load(qint64 id);
// The key of a new pair: the prefix ("CK", "QK", "ZZ") and the time to the millisecond, moved
// on by a millisecond while a pair already has it.
QString newPairKey(const QString& prefix);
// Writes a pair under its key, replacing the rows the key had (an edited pair keeps its key);
// one transaction, so a failure leaves the old pair. Both rows get the key. Rows of the key dated
// in a year carried over stay as they are: db::DbError is thrown.
void writePair(const QString& key, const Pair& pair);
// Writes an edited pair as writePair does; false, nothing written, when the key has no row
// (the pair was deleted meanwhile): a deleted pair is never written again.
bool replacePair(const QString& key, const Pair& pair);
// The two rows of a key; false when the key has no row with money in or none with money out.
bool loadPair(const QString& key, Pair* pair);
// Deletes the row of ID, and the other row of its pair when it has a key; a row removalRefusal()
// refuses throws db::DbError carrying it and nothing is deleted.
void remove(qint64 id);

// The filters of the journal lists. Empty texts filter nothing.
struct Filter {
    QDate from;
    QDate to;
    QString amountLow;       // both bounds numbers: rows with an amount between them on one side;
    QString amountHigh;      // otherwise rows with an amount above 0 on one side
    bool byAccount = false;  // an account was named: accountCode (empty: no account has the name)
    QString accountCode;
    QString summary;         // contained in zhaiyao
    QString kind;            // one of the five kinds; any other text filters nothing
    QString party;           // the party box's condition on dw_bianma and dw_name (empty: any party)
    db::Params partyParams;  // and its values
    QString sort;            // "日期", "帐户", "借方金额", "贷方金额", "结算方式", or a column name
};

struct Query {
    QString where;           // " where ..." with bound values
    db::Params params;
    QString orderBy;         // column list
};
Query buildQuery(const Filter& filter);
// The amount range of the lists (jiefang, daifang): two bounds that are numbers select the rows
// with an amount between them on either side, anything else the rows with an amount above 0.
void appendAmountRange(const QString& low, const QString& high, QString* where, db::Params* params);

// A column of a cash journal (this one, or an account set's, chunaliushuizhangku) as its lists
// show it: the party and the account (of the catalogue `accounts`) as their cards name them now,
// the stored names for a code no card holds; the account's number likewise, but for the cash
// side of a deposit, withdrawal or transfer, which stores "现金" in place of a number and shows
// it; any other column as stored.
QString shownColumn(const QString& column, const QString& journalTable, ui::NameKind accounts);
// The select of the lists: the table's columns in their order, zero amounts as NULL, the party
// and the account under the names their cards bear now (the stored ones for a code no card
// holds).
QString listSelect();
// Every column of the table in its order, the party and account named as listSelect names them.
QString shownColumns();

}  // namespace journal
