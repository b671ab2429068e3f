/*
 * Keeps two tables in step. The book table has one row per purchased cheque book (account code,
 * bank name, account number, date, first and last number), and the register has one row per
 * cheque, with a state that moves through hand-out, payment, voiding and write-off. A book's
 * numbers split into a prefix and a digit tail of up to 18 digits; the tail range, the prefix and
 * the account number pick out the register rows that belong to the book. Adding, changing or
 * removing a book runs in one transaction with the matching insert, relabel or delete of its
 * cheques. buildSearch and registerSelect build the register queries.
 */
#include "cashbank/cheques.h"

#include "base/globals.h"
#include "base/money.h"
#include "base/settings.h"
#include "base/text.h"
#include "ui/loadedrecord.h"
#include "ui/namesofnow.h"

namespace cheques {

namespace {

// Eighteen digits, at most 999999999999999999, always fit in a qint64.
constexpr int kMaxTail = 18;
// refusalOf refuses a book whose last tail exceeds its first by this much or more: 00001 to 10000
// is 10000 cheques and passes, while 00001 to 10001 is refused.
constexpr qint64 kMaxBook = 10000;  // cheques in one book

QString books() { return db::checkIdentifier(tab_zhipiaogoumaimxku); }
QString register_() { return db::checkIdentifier(tab_zhipiaozkmxku); }
QString iso(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

db::Params values(const Purchase& p)
{
    // The order is the one updatePurchase's enum indexes: code, name, account, day, first, last.
    // Numbers are trimmed and upper-cased, so a and A compare equal.
    return {p.bianma, text::cleanName(p.kaihuhang), p.zhanghao.trimmed(), iso(p.gmdate), p.qshao.trimmed().toUpper(),
            p.zzhao.trimmed().toUpper()};
}

// The range of a book: its prefix, tail width and first and last tail; false when it holds
// no cheque.
struct Range {
    QString prefix;
    int width = 0;
    qint64 first = 0;
    qint64 last = 0;
};
bool rangeOf(const QString& qshao, const QString& zzhao, Range* r)
{
    const QString a = qshao.trimmed().toUpper(), b = zzhao.trimmed().toUpper();
    const Number first = split(a), last = split(b);
    // For example, A0098 to A0102 gives prefix A, width 4, first 98 and last 102, while A098 to
    // A0102 is refused because the lengths differ.
    if (first.tail.isEmpty() || a.size() != b.size() || first.prefix != last.prefix || last.tail.size() != first.tail.size())
        return false;
    r->prefix = first.prefix;
    r->width = first.tail.size();
    r->first = first.tail.toLongLong();
    r->last = last.tail.toLongLong();
    // The fields are filled even when last is below first, but the result is then false.
    return r->last >= r->first;
}

// The cheques of a book in the register: the account's number, the book's prefix, then digits
// only, as long as the book's own numbers, from its first to its last (at one width, text
// order is number order). The condition alone, then with the register before it.
QString chequesWhere(const Range& r, const QString& account, db::Params* params)
{
    // The ends are rebuilt with zero padding from the parsed tails, the same form chequeNumbers
    // gives the numbers insertCheques writes.
    const QString a = r.prefix + QString::number(r.first).rightJustified(r.width, QLatin1Char('0'));
    const QString b = r.prefix + QString::number(r.last).rightJustified(r.width, QLatin1Char('0'));
    *params << a << b << a.size() << r.prefix.size() << r.prefix << r.prefix.size() + 1 << account.trimmed();
    // The length, prefix and all-digit checks keep out a number such as A009X, which a text
    // between alone would let in.
    return QStringLiteral(" where zphao between ? and ? and length(zphao)=? and substr(zphao,1,?)=? "
                          "and substr(zphao,?) not glob '*[^0-9]*' and yhzhao=?");
}
QString chequesOf(const Range& r, const QString& account, db::Params* params)
{
    return QStringLiteral(" from ") + register_() + chequesWhere(r, account, params);
}

// Whether any cheque of the book is in the register: any at all, or (`usedOnly`) any that
// left the state "未使用".
bool anyCheque(const Range& r, const QString& account, bool usedOnly)
{
    db::Params params;
    QString sql = QStringLiteral("select exists(select 1") + chequesOf(r, account, &params);
    if (usedOnly) {
        sql += QStringLiteral(" and zpstate<>?");
        // Any state other than kUnused counts as used.
        params << kUnused;
    }
    return db::scalar(sql + QStringLiteral(")"), params).toBool();
}

// Puts one "未使用" cheque per number of the book into the register, bought by buyer; a
// number the account's register already holds throws db::DbError("支票号已存在。").
void insertCheques(const Purchase& p, const QString& buyer)
{
    // Both callers have already run refusalOf, so the range normally parses here.
    if (Range r; rangeOf(p.qshao, p.zzhao, &r) && anyCheque(r, p.zhanghao, false))
        throw db::DbError(QStringLiteral("支票号已存在。"));
    // The cheques go in 500 to a statement.
    const QString name = text::cleanName(p.kaihuhang), number = p.zhanghao.trimmed(), day = iso(p.gmdate);
    const QStringList numbers = chequeNumbers(p.qshao, p.zzhao);
    // Each statement binds 500 rows of six values, 3000 parameters; a book of 1200 cheques takes
    // three statements of 500, 500 and 200 rows.
    constexpr int kChunk = 500;
    for (int from = 0; from < numbers.size(); from += kChunk) {
        const int n = qMin(kChunk, int(numbers.size()) - from);
        QStringList rows;
        db::Params values;
        for (int i = 0; i < n; ++i) {
            rows << QStringLiteral("(?,?,?,?,?,?)");
            values << kUnused << numbers[from + i] << name << number << day << buyer;
        }
        db::exec(QStringLiteral("insert into %1(zpstate,zphao,yhzhu,yhzhao,gmdate,gmren) values ").arg(register_()) +
                     rows.join(QLatin1Char(',')),
                 values);
    }
}

// The state of cheque id; a command refused in it throws db::DbError carrying the refusal.
void refuseIn(Command c, qint64 id)
{
    // An id with no row reads as a null state, which becomes an empty string for refusalOf.
    const QString state = db::scalar(QStringLiteral("select zpstate from %1 where id=?").arg(register_()), {id}).toString();
    if (const QString why = refusalOf(c, state); !why.isEmpty())
        throw db::DbError(why);
}

}  // namespace

Number split(const QString& number)
{
    int at = number.size();
    // Walks back over ASCII digits only and stops after 18; in a longer run of digits, the front
    // digits stay in the prefix. For AB12345 the prefix is AB and the tail is 12345.
    while (at > 0 && number.size() - at < kMaxTail && number.at(at - 1).isDigit() && number.at(at - 1).unicode() < 128)
        --at;
    return {number.left(at), number.mid(at)};
}

QString refusalOf(const Purchase& p)
{
    // A null account code is refused with the same message as an empty bank name.
    if (text::cleanName(p.kaihuhang).isEmpty() || p.bianma.isNull())
        return QStringLiteral("开户行名称不能为空值。");
    const QString a = p.qshao.trimmed().toUpper(), b = p.zzhao.trimmed().toUpper();
    if (a.size() != b.size())
        return QStringLiteral("起始与终止编号的长度应一致。");
    // Only an ASCII final digit counts, the same digits split takes into a tail.
    auto endsInDigit = [](const QString& s) { return !s.isEmpty() && s.back().isDigit() && s.back().unicode() < 128; };
    if (!endsInDigit(a) || !endsInDigit(b))
        return QStringLiteral("编号末位必须是数值。");
    if (split(a).prefix != split(b).prefix)
        return QStringLiteral("起止编号前缀应一致。");
    // Tails of one width: text order is number order.
    if (split(b).tail < split(a).tail)
        return QStringLiteral("终止编号不能小于起始编号。");
    if (Range r; rangeOf(a, b, &r) && r.last - r.first >= kMaxBook)
        return QStringLiteral("一次购买的支票不能超过10000张。");
    return {};
}

QStringList chequeNumbers(const QString& qshao, const QString& zzhao)
{
    QStringList out;
    Range r;
    if (!rangeOf(qshao, zzhao, &r))
        return out;
    // last is tested after each append, so a book of one cheque (first equal to last) still gives
    // its single number; rangeOf has already made sure last is not below first.
    for (qint64 k = r.first;; ++k) {
        out << r.prefix + QString::number(k).rightJustified(r.width, QLatin1Char('0'));
        if (k == r.last)
            break;
    }
    return out;
}

qint64 addPurchase(const Purchase& p, const QString& buyer)
{
    if (const QString why = refusalOf(p); !why.isEmpty())
        throw db::DbError(why);
    // The cheques and the book are written in one transaction, committed only after both succeed.
    db::Transaction t(db::Transaction::Mode::Immediate);
    insertCheques(p, buyer);
    db::exec(QStringLiteral("insert into %1(bianma,kaihuhang,zhanghao,gmdate,qshao,zzhao) values(?,?,?,?,?,?)").arg(books()),
             values(p));
    // The id is read before the commit, so it is the book row just inserted.
    const qint64 id = db::scalar(QStringLiteral("select last_insert_rowid()")).toLongLong();
    t.commit();
    return id;
}

void updatePurchase(qint64 id, const Purchase& p)
{
    if (const QString why = refusalOf(p); !why.isEmpty())
        throw db::DbError(why);
    db::Transaction t(db::Transaction::Mode::Immediate);
    // Checked first because loadPurchase returns an empty Purchase for a missing id.
    if (!db::scalar(QStringLiteral("select exists(select 1 from %1 where id=?)").arg(books()), {id}).toBool())
        throw db::DbError(ui::recordDeletedMessage());
    const Purchase before = loadPurchase(id);
    const db::Params was = values(before), now = values(p);
    Range r;
    const bool hadCheques = rangeOf(before.qshao, before.zzhao, &r);
    // The account and the two numbers name the book's cheques; the date only dates them, and
    // the account's name and number (corrected since) only name them, whatever state they are
    // in: the same account keeps its book.
    enum { Code, Name, Account, Day, First, Last };
    if (was[Code] == now[Code] && was[First] == now[First] && was[Last] == now[Last]) {
        if (hadCheques) {
            // Moving the book to another account number is refused when that account already holds
            // a cheque in the same range.
            if (was[Account] != now[Account] && anyCheque(r, p.zhanghao, false))
                throw db::DbError(QStringLiteral("支票号已存在。"));
            // The cheques keep their states and are only relabelled; they are found by the old
            // account number.
            db::Params params{now[Day], now[Name], now[Account]};
            db::exec(QStringLiteral("update ") + register_() + QStringLiteral(" set gmdate=?,yhzhu=?,yhzhao=?") +
                         chequesWhere(r, before.zhanghao, &params),
                     params);
        }
    } else {
        // The book's cheques, all unused, give way to those of the new range, bought by whoever
        // bought the book (the operator saving, when it held none).
        QString buyer = current_xingming;
        if (hadCheques) {
            // Any cheque past 未使用 blocks the change, so the delete below removes unused cheques
            // only.
            if (anyCheque(r, before.zhanghao, true))
                throw db::DbError(QStringLiteral("支票已领用,不能修改。"));
            db::Params params;
            const QString from = chequesOf(r, before.zhanghao, &params);
            // The first buyer found stands for the whole book; a null gmren leaves the operator
            // saving as the buyer.
            if (const QVariant who = db::scalar(QStringLiteral("select gmren") + from + QStringLiteral(" limit 1"), params);
                !who.isNull())
                buyer = who.toString();
            db::exec(QStringLiteral("delete") + from, params);
        }
        // The new range is checked against the new account after the old cheques are deleted, so a
        // range that overlaps the old one is accepted.
        insertCheques(p, buyer);
    }
    db::Params v = now;
    v << id;
    db::exec(QStringLiteral("update %1 set bianma=?,kaihuhang=?,zhanghao=?,gmdate=?,qshao=?,zzhao=? where id=?").arg(books()), v);
    t.commit();
}

QString removalRefusal(qint64 id)
{
    const Purchase p = loadPurchase(id);
    Range r;
    // A book whose numbers do not parse has no cheques to guard and is never refused.
    return rangeOf(p.qshao, p.zzhao, &r) && anyCheque(r, p.zhanghao, true) ? QStringLiteral("支票已领用,不能删除。") : QString();
}

void removePurchase(qint64 id)
{
    db::Transaction t(db::Transaction::Mode::Immediate);
    if (const QString why = removalRefusal(id); !why.isEmpty())
        throw db::DbError(why);
    const Purchase p = loadPurchase(id);
    if (Range r; rangeOf(p.qshao, p.zzhao, &r)) {
        db::Params params;
        const QString from = chequesOf(r, p.zhanghao, &params);
        params << kUnused;
        // The state test repeats the refusal's rule, so only unused cheques are deleted.
        db::exec(QStringLiteral("delete") + from + QStringLiteral(" and zpstate=?"), params);
    }
    db::exec(QStringLiteral("delete from %1 where id=?").arg(books()), {id});
    t.commit();
}

QString purchasesSelect()
{
    const QString code = QStringLiteral("k.bianma");
    // The two placeholders take the first and last purchase dates, compared as text. The bank name
    // and account number are read through ui::nameOfNow by the book's code.
    return QStringLiteral("select k.bianma as bianma,%1 as kaihuhang,%2 as zhanghao,k.gmdate as gmdate,k.qshao as qshao,"
                          "k.zzhao as zzhao,k.id as id from %3 k where k.gmdate>=? and k.gmdate<=? order by k.id")
        .arg(ui::nameOfNow(ui::NameKind::CashAccount, code, QStringLiteral("k.kaihuhang")),
             ui::nameOfNow(ui::NameKind::CashAccount, code, QStringLiteral("k.zhanghao"), QStringLiteral("zhanghao")), books());
}

Purchase loadPurchase(qint64 id)
{
    const db::ResultSet r = db::select(QStringLiteral("select * from %1 where id=?").arg(books()), {id});
    Purchase p;
    // A missing id gives a default Purchase: null code, empty texts and a null date.
    if (r.isEmpty())
        return p;
    // A null code stays a null QVariant, which refusalOf treats as missing.
    p.bianma = r.field("bianma").isNull() ? QVariant() : QVariant(r.field("bianma").asInteger());
    p.kaihuhang = r.field("kaihuhang").trimmed();
    p.zhanghao = r.field("zhanghao").trimmed();
    // Only the first ten characters are parsed, so a time part is ignored.
    p.gmdate = QDate::fromString(r.field("gmdate").asString().left(10), QStringLiteral("yyyy-MM-dd"));
    p.qshao = r.field("qshao").trimmed();
    p.zzhao = r.field("zzhao").trimmed();
    return p;
}

QString refusalOf(Command c, const QString& state)
{
    const QString s = state.trimmed();
    switch (c) {
    case Command::HandOut:
        return s != kUnused ? QStringLiteral("该支票不能再被领用。") : QString();
    case Command::Change:
        return s == kUnused ? QStringLiteral("支票未领用不能修改。") : QString();
    case Command::Pay:
        // Payment needs exactly the kHandedOut state.
        return s != kHandedOut ? QStringLiteral("该支票必须是已领用状态才能进行支付。") : QString();
    case Command::Void:
        if (s == kPaid)
            return QStringLiteral("支票已支付,不能作废。");
        // Voiding is refused only for paid or already void cheques.
        return s == kVoid ? QStringLiteral("支票已经被作废。") : QString();
    case Command::WriteOff:
        return s == kUnused ? QStringLiteral("支票未被领用,不能进行核销。") : QString();
    }
    // Reached only for a value outside the enum, which gets no refusal.
    return {};
}

void handOut(qint64 id, const HandOut& h, bool newHandOut)
{
    db::Transaction t(db::Transaction::Mode::Immediate);
    // Only a new hand-out checks the state and sets kHandedOut; saving an existing hand-out
    // rewrites its details and keeps its state.
    if (newHandOut)
        refuseIn(Command::HandOut, id);
    // A limit that money::readHeld cannot read is left out of the update, so the stored syxiane
    // stays.
    const std::optional<double> limit = money::readHeld(h.limit, appSettings().amountDecimals());
    QString sets = QStringLiteral("lydate=?,lyren=?,ybxdate=?,beizhu=?,yongtu=?");
    db::Params p{iso(h.lydate), h.lyren.trimmed(), iso(h.ybxdate), text::joinLines(h.beizhu), h.yongtu.trimmed()};
    if (limit) {
        sets += QStringLiteral(",syxiane=?");
        p << money::toStore(*limit, appSettings().amountDecimals(), h.keptLimit);
    }
    if (newHandOut) {
        sets += QStringLiteral(",zpstate=?");
        p << kHandedOut;
    }
    p << id;
    db::exec(QStringLiteral("update %1 set %2 where id=?").arg(register_(), sets), p);
    t.commit();
}

void pay(qint64 id, const Payment& p, bool newPayment)
{
    db::Transaction t(db::Transaction::Mode::Immediate);
    // The state is checked only for a new payment, but every save sets it to kPaid.
    if (newPayment)
        refuseIn(Command::Pay, id);
    db::exec(QStringLiteral("update %1 set bxdate=?,bxren=?,bxjine=?,zpstate=?,beizhu=? where id=?").arg(register_()),
             {iso(p.bxdate), p.bxren.trimmed(), money::toStore(p.bxjine, appSettings().amountDecimals(), p.keptAmount), kPaid,
              text::joinLines(p.beizhu), id});
    t.commit();
}

void voidCheque(qint64 id)
{
    // Unlike handOut and pay, this checks no state.
    db::exec(QStringLiteral("update %1 set zpstate=? where id=?").arg(register_()), {kVoid, id});
}

void writeOff(qint64 id)
{
    // Write-off sets both the state and the ynhx mark √, the pair buildSearch matches for
    // kWrittenOff.
    db::exec(QStringLiteral("update %1 set zpstate=?,ynhx=? where id=?").arg(register_()), {kWrittenOff, QStringLiteral("√"), id});
}

Query buildSearch(const Search& s)
{
    Query q;
    const QString field = s.field.trimmed();
    const QString value = s.value.trimmed();
    auto contains = [&](const char* column, const QString& typed) {
        q.where += QStringLiteral(" and %1 like ?").arg(QLatin1String(column)) + text::likeEscapeClause();
        q.params << text::likeContains(typed);
    };
    // A search by number ignores the date range and every other condition.
    if (field == QStringLiteral("支票号")) {
        q.where = QStringLiteral(" where zphao like ?") + text::likeEscapeClause();
        q.params << text::likeContains(value);
        return q;
    }
    // Every other search starts from the purchase date range, both ends inclusive, compared as
    // yyyy-MM-dd text.
    q.where = QStringLiteral(" where (gmdate>=? and gmdate<=?)");
    q.params << iso(s.from) << iso(s.to);
    if (field == QStringLiteral("支票状态")) {
        // Written-off cheques must match both the state and the mark exactly; any other state text
        // is a contains-match.
        if (value == kWrittenOff) {
            q.where += QStringLiteral(" and (zpstate=? and ynhx=?)");
            q.params << kWrittenOff << QStringLiteral("√");
        } else {
            contains("zpstate", value);
        }
    } else if (field == QStringLiteral("银行帐户") && !value.isEmpty()) {
        // A cheque is its book's: the book bought for the account (by its code), of the cheque's
        // account number and holding its number. An account renumbered since keeps its cheques,
        // and the number it had names none of another account's.
        q.where += QStringLiteral(" and exists (select 1 from %1 b where %2 and b.zhanghao=yhzhao "
                                  "and length(b.qshao)=length(zphao) and zphao between b.qshao and b.zzhao)")
                       .arg(books(), db::codesIn(QStringLiteral("b.bianma"), s.accounts, true, q.params));
    } else if (field == QStringLiteral("领用人")) {
        contains("lyren", value);
    } else if (field == QStringLiteral("报销人")) {
        contains("bxren", value);
    } else if (field == QStringLiteral("用法")) {
        contains("yongtu", value);
    }
    return q;
}

QString registerSelect(const Query& q)
{
    // Sorting by date, account number and then cheque number keeps each book's cheques together,
    // in number order within one width.
    return QStringLiteral("select * from ") + register_() + q.where + QStringLiteral(" order by gmdate,yhzhao,zphao");
}

}  // namespace cheques
