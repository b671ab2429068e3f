#pragma once
#include <QDate>
#include <QString>
#include <QVariant>

#include "db/database.h"

// Cheque books and the cheque register (zhipiaogoumaimxku, zhipiaozkmxku); no widgets.
namespace cheques {

// The states of a cheque.
inline const QString kUnused = QStringLiteral("未使用");
inline const QString kHandedOut = QStringLiteral("已领用");
inline const QString kPaid = QStringLiteral("支付(手工)");
inline const QString kVoid = QStringLiteral("作废");
inline const QString kWrittenOff = QStringLiteral("核销");

// A cheque number split into its prefix and its trailing digits (at most 18 of them, so the
// tail is a 64-bit number; longer runs of digits leave the rest in the prefix).
struct Number {
    QString prefix;
    QString tail;
};
Number split(const QString& number);

// One book bought.
struct Purchase {
    QVariant bianma;     // the account's code; NULL when the typed name names no account
    QString kaihuhang;
    QString zhanghao;
    QDate gmdate;
    QString qshao;       // first and last cheque numbers
    QString zzhao;
};

// Why a purchase cannot be saved, in the order the screen checks it; empty when it can:
// no account ("开户行名称不能为空值。"), numbers of different length ("起始与终止编号的长度应一致。"),
// a number not ending in a digit ("编号末位必须是数值。"), different prefixes ("起止编号前缀应一致。"),
// a last number below the first ("终止编号不能小于起始编号。"), more than 10,000 cheques in the
// book ("一次购买的支票不能超过10000张。").
QString refusalOf(const Purchase& p);
// The numbers of the cheques a book holds, first to last; none when the last is below the first.
QStringList chequeNumbers(const QString& qshao, const QString& zzhao);
// Stores the purchase and one "未使用" cheque per number of its book, bought by buyer; one
// transaction. Returns the purchase's id. The purchase must have no refusal; a book with a
// number the account's register already holds throws db::DbError("支票号已存在。") and
// stores nothing.
qint64 addPurchase(const Purchase& p, const QString& buyer);
// Rewrites the purchase; one transaction. A new date dates its cheques and a new name or
// number of the same account names them, whatever their state (a number whose register holds
// one of them throws db::DbError("支票号已存在。")); a new account or range
// replaces its cheques by one "未使用" cheque per number of the new book, under the checks of
// a new purchase. A purchase with a refusal, one deleted meanwhile ("该记录已被删除。"), a book
// with a cheque that left "未使用" ("支票已领用,不能修改。") or a new range the account's
// register already holds ("支票号已存在。") throws db::DbError carrying it and changes nothing.
void updatePurchase(qint64 id, const Purchase& p);
// Why the purchase cannot be deleted, empty when it can: a cheque of its book (its account
// number, the numbers of its book) left "未使用" ("支票已领用,不能删除。").
QString removalRefusal(qint64 id);
// Deletes the purchase and its cheques, all still "未使用"; one transaction. A purchase with
// a refusal throws db::DbError carrying it and changes nothing.
void removePurchase(qint64 id);
Purchase loadPurchase(qint64 id);
// The books bought between two days (the statement's two parameters, 'yyyy-MM-dd'), in the
// order bought, every column under its own name, the account's name and number as its card
// holds them now (as the book stored them where the card is gone).
QString purchasesSelect();

// The commands of the register and the refusal of each in a state (empty: allowed).
enum class Command { HandOut, Change, Pay, Void, WriteOff };
QString refusalOf(Command c, const QString& state);

// What handing a cheque out writes; `limit` empty keeps the stored limit.
struct HandOut {
    QDate lydate;
    QString lyren;
    QString limit;
    QDate ybxdate;
    QString beizhu;
    QString yongtu;
    QVariant keptLimit;  // the stored limit the dialog left unchanged: stored as it is (money::toStore)
};
// Writes the hand-out of cheque id; newHandOut makes the cheque "已领用". A new hand-out of a
// cheque no longer "未使用" throws db::DbError("该支票不能再被领用。") and writes nothing.
void handOut(qint64 id, const HandOut& h, bool newHandOut);
struct Payment {
    QDate bxdate;
    QString bxren;
    double bxjine = 0;
    QString beizhu;
    QVariant keptAmount;  // the stored amount the dialog left unchanged: stored as it is (money::toStore)
};
// Records what cheque id paid: "支付(手工)". A new payment of a cheque that is not "已领用"
// throws db::DbError("该支票必须是已领用状态才能进行支付。") and writes nothing; otherwise
// the payment of a paid cheque is changed.
void pay(qint64 id, const Payment& p, bool newPayment);
void voidCheque(qint64 id);
void writeOff(qint64 id);

// The register's search: the purchase dates (dropped for "支票号", which searches all dates)
// and the chosen field with its value.
struct Search {
    QDate from;
    QDate to;
    QString field;   // "支票号", "银行帐户", "购买日期", "支票状态", "领用人", "用法", "报销人"
    QString value;   // the state, the account box's text, or the typed text
    // 银行帐户: the codes of the accounts the box chooses; their cheques are those of the books
    // bought for them. An empty box searches every account; a text choosing none finds none.
    QStringList accounts;
};
struct Query {
    QString where;
    db::Params params;
};
Query buildSearch(const Search& s);
// The register's select, its rows in the register's order.
QString registerSelect(const Query& q);

}  // namespace cheques
