/*
 * Keeps the acceptance-bill register, where each row is one event of a bill under its upper-cased
 * number. Receipts fill jiefang and the other kinds fill daifang, so what a bill holds is its
 * jiefang less its daifang, rounded at the amount setting. add, update and remove check their
 * refusals inside an immediate transaction and then write. They re-check what the touched bills
 * hold, so a write that leaves one below zero is rolled back. Discounts and maturities also post a
 * money-in journal row, linked by lsid, which update and remove keep in step.
 */
#include "cashbank/bills.h"

#include "base/globals.h"
#include "base/money.h"
#include "base/settings.h"
#include "base/text.h"
#include "cashbank/journal.h"
#include "documents/closedyear.h"
#include "documents/documents.h"

namespace bills {

namespace {

QString table() { return db::checkIdentifier(tab_chengduimingxizhangku); }
QString iso(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }
int decimals() { return appSettings().amountDecimals(); }
// A null typed as double. The side an event does not use is stored empty rather than as 0, and
// heldSql counts such nulls as 0.
QVariant none() { return QVariant(QMetaType::fromType<double>()); }

// SQL of what a group of register rows holds: received less given out, exact to the cent.
QString heldSql()
{
    // Each side's nulls count as 0 and each total is summed at the amount setting; the difference
    // is then rounded again. A bill received at 5000 and paid out at 5000 holds 0.
    return QStringLiteral("round(%1-%2,%3)")
        .arg(money::sqlSum(QStringLiteral("coalesce(jiefang,0)"), decimals()),
             money::sqlSum(QStringLiteral("coalesce(daifang,0)"), decimals()))
        .arg(decimals());
}

const QString kScratch = QStringLiteral("chengduishengyuku");
const QString kHeldShort = QStringLiteral("承兑余额不足。");
const QString kPostingAboveAmount = QStringLiteral("贴现金额不能大于承兑金额。");
const QString kNumberTaken = QStringLiteral("承兑号已存在。");
const QString kClosedChange = QStringLiteral("该记录已结转,不能修改。");
const QString kClosedRemoval = QStringLiteral("该记录已结转,不能删除。");

QString journalTable() { return db::checkIdentifier(tab_jxcchunaliushuizhangku); }

// The journal row a register row posted, found by its ID in the journal of the event's own
// date: the live journal, or the archive of the year that closed it (an earlier build started the
// live journal's IDs again at 1 after a carry-over, so a live row may bear an archived one's ID).
struct Posted {
    bool found = false;
    double amount = 0;
};

// Only the first ten characters are parsed, so a stored value with a time after its yyyy-MM-dd
// still gives its day; anything else gives an invalid date.
QDate dateOf(const QVariant& stored) { return QDate::fromString(stored.toString().left(10), QStringLiteral("yyyy-MM-dd")); }

// A null lsid means the event posted nothing. Otherwise the row is sought in the journal table
// that journal::tableOf picks for the event's date. When that row is missing, found stays false
// and the amount 0.
Posted postingOf(const QVariant& lsid, const QDate& fsdate)
{
    Posted p;
    if (lsid.isNull())
        return p;
    const db::ResultSet r = db::select(QStringLiteral("select jiefang from %1 where ID=?").arg(journal::tableOf(fsdate)), {lsid});
    p.found = !r.isEmpty();
    p.amount = p.found ? r.value(0, 0).toDouble() : 0;
    return p;
}

Posted postingOfRow(qint64 id)
{
    const db::ResultSet r = db::select(QStringLiteral("select lsid, fsdate from %1 where ID=?").arg(table()), {id});
    return r.isEmpty() ? Posted() : postingOf(r.value(0, 0), dateOf(r.value(0, 1)));
}

// Whether the row of ID is dated in a year carried over, and so is that year's.
bool rowInClosedYear(qint64 id)
{
    return !documents::closedRowsRefusal(table(), QStringLiteral("fsdate"), QStringLiteral("ID"), id).isEmpty();
}

// Whether a row of the bill is dated in a year carried over.
bool billInClosedYear(const QString& number)
{
    return !documents::closedRowsRefusal(table(), QStringLiteral("fsdate"), QStringLiteral("chengduibm"),
                                         number.trimmed().toUpper())
                .isEmpty();
}

// What the bill holds, in cents.
qint64 heldUnits(const QString& number)
{
    // The held amount, read as a double, is turned into whole units at the amount setting, so the
    // comparisons made against it are exact.
    return money::toUnits(
        db::scalar(QStringLiteral("select %1 from %2 where chengduibm=?").arg(heldSql(), table()), {number.trimmed().toUpper()})
            .toDouble(),
        decimals());
}

// Refuses a write that left a bill holding less than nothing; the caller's transaction then
// rolls it back.
void ensureHeld(const QString& number)
{
    if (heldUnits(number) < 0)
        throw db::DbError(kHeldShort);
}
const QString kLedgerTemplate = QStringLiteral("chengduimingxiliushuizhangku");

// The summary of the journal row a discount or maturity of the bill posts.
QString postingSummary(const QString& number) { return QStringLiteral("收承兑:") + number; }

}  // namespace

QString stateOf(Kind k)
{
    // These codes are what the state column stores and what registerQuery filters by; kindOf maps
    // them back.
    switch (k) {
    case Kind::Received: return QStringLiteral("sd");
    case Kind::PaidOut: return QStringLiteral("fc");
    case Kind::Discounted: return QStringLiteral("tx");
    case Kind::Matured: return QStringLiteral("dq");
    }
    return {};
}

bool kindOf(const QString& state, Kind* k)
{
    for (Kind c : {Kind::Received, Kind::PaidOut, Kind::Discounted, Kind::Matured})
        if (stateOf(c) == state.trimmed()) {
            *k = c;
            return true;
        }
    return false;
}

bool exists(const QString& number)
{
    return db::scalar(QStringLiteral("select count(*) from %1 where chengduibm=?").arg(table()), {number.trimmed().toUpper()})
               .toLongLong() > 0;
}

QStringList banks()
{
    QStringList out;
    const db::ResultSet names = db::select(QStringLiteral("select yh_name from yinhangnameku order by rowid"));
    for (const auto& r : names.rows())
        out << r.value(0).toString().trimmed();
    return out;
}

void rememberBank(const QString& name)
{
    const QString bank = text::cleanName(name);
    if (bank.isEmpty())
        return;
    // The check and the insert share one transaction, so a name already present, compared trimmed,
    // is not added a second time.
    db::Transaction t(db::Transaction::Mode::Immediate);
    if (db::scalar(QStringLiteral("select count(*) from yinhangnameku where trim(yh_name)=?"), {bank}).toLongLong() == 0)
        db::exec(QStringLiteral("insert into yinhangnameku(yh_name) values(?)"), {bank});
    t.commit();
}

void forgetBank(const QString& name)
{
    db::exec(QStringLiteral("delete from yinhangnameku where trim(yh_name)=?"), {name.trimmed()});
}

double held(const QString& number) { return money::fromUnits(heldUnits(number), decimals()); }

QString postingRefusal(const Entry& e)
{
    // Only discounts and maturities post to the journal, so only they are held to a posting no
    // greater than the event. A 9800 posting on a 10000 event passes, while 10200 is refused.
    const bool posts = e.kind == Kind::Discounted || e.kind == Kind::Matured;
    return posts && money::compare(e.posting.amount, e.amount, decimals()) > 0 ? kPostingAboveAmount : QString();
}

QString numberRefusal(const QString& number) { return exists(number) ? kNumberTaken : QString(); }

QString addRefusal(const Entry& e)
{
    // A closed day refuses first. A receipt then only needs a free number. Any other event needs
    // its posting within its amount and needs the bill to hold at least the event: with 5000 held,
    // 5000 passes and 6000 is refused.
    if (const QString why = documents::closedDayRefusal(e.fsdate); !why.isEmpty())
        return why;
    if (e.kind == Kind::Received)
        return numberRefusal(e.number);
    if (const QString why = postingRefusal(e); !why.isEmpty())
        return why;
    const qint64 holds = heldUnits(e.number);
    return holds <= 0 || money::toUnits(e.amount, decimals()) > holds ? kHeldShort : QString();
}

qint64 add(const Entry& e)
{
    const QVariant amount = money::toStore(e.amount, decimals(), e.keptAmount);
    db::Transaction t(db::Transaction::Mode::Immediate);
    // The refusal is checked again inside the transaction, so the number and the held amount it
    // sees are the ones the insert lands on.
    if (const QString why = addRefusal(e); !why.isEmpty())
        throw db::DbError(why);
    QVariant posted;
    // The journal row goes in first so that the ID journal::add returns can be stored as the
    // event's lsid. It is money in, with an empty state and no party code.
    if (e.kind == Kind::Discounted || e.kind == Kind::Matured) {
        journal::Row row;
        row.fsdate = e.fsdate;
        row.zhaiyao = postingSummary(e.number.trimmed());
        row.kemudm = e.posting.code;
        row.name = e.posting.name;
        row.zhanghao = e.posting.number;
        row.moneyIn = true;
        row.amount = e.posting.amount;
        row.state = QStringLiteral("");
        row.dw_bianma = QVariant();
        posted = journal::add(row);
    }
    const bool in = e.kind == Kind::Received;
    db::exec(QStringLiteral("insert into %1(fsdate,state,dw_name,chengduibm,jiefang,daifang,dqdate,cpyinhang,wherefrom,"
                            "dw_bianma,zhaiyao,lsid) values(?,?,?,?,?,?,?,?,?,?,?,?)")
                 .arg(table()),
             {iso(e.fsdate), stateOf(e.kind), text::cleanName(e.party), e.number.trimmed().toUpper(), in ? amount : none(),
              in ? none() : amount, iso(e.dqdate), text::cleanName(e.bank),
              e.inside ? QStringLiteral("内") : QStringLiteral("外"), e.partyCode, e.summary.trimmed(), posted});
    // This is read before rememberBank, because that function's insert into the bank list would
    // change the last inserted row ID.
    const qint64 id = db::scalar(QStringLiteral("select last_insert_rowid()")).toLongLong();
    rememberBank(e.bank);
    t.commit();
    return id;
}

QString changeRefusal(qint64 id) { return rowInClosedYear(id) ? kClosedChange : QString(); }

QString updateRefusal(qint64 id, const Entry& e, const QString& loadedNumber)
{
    if (const QString why = changeRefusal(id); !why.isEmpty())
        return why;
    const QString number = e.number.trimmed().toUpper();
    const QString loaded = loadedNumber.trimmed().toUpper();
    // In update, renaming a receipt renames every row of its bill, so the new number must not
    // already be in use.
    if (e.kind == Kind::Received && number != loaded) {
        if (const QString why = numberRefusal(number); !why.isEmpty())
            return why;
        // Every row of the bill takes the new number: a closed year's event keeps the one it had.
        if (billInClosedYear(loaded))
            return kClosedChange;
    }
    if (const QString why = documents::closedDayRefusal(e.fsdate); !why.isEmpty())
        return why;
    // A discount's posting stays as it was: its amount may not go below it.
    const Posted posted = postingOfRow(id);
    // Maturities are exempt. For the other kinds, an amount lowered below what was posted is
    // refused: with 9800 posted, 9500 is refused and 9800 passes.
    if (e.kind != Kind::Matured && posted.found && money::compare(posted.amount, e.amount, decimals()) > 0)
        return kPostingAboveAmount;
    return {};
}

bool update(qint64 id, const Entry& e, const QString& loadedNumber)
{
    const QString number = e.number.trimmed().toUpper();
    db::Transaction t(db::Transaction::Mode::Immediate);
    const db::ResultSet row = db::select(QStringLiteral("select chengduibm from %1 where ID=?").arg(table()), {id});
    if (row.isEmpty())
        return false;  // deleted meanwhile: neither it nor the rows of its number change
    if (const QString why = updateRefusal(id, e, loadedNumber); !why.isEmpty())
        throw db::DbError(why);
    // The number the row had before this write is kept so that bill can also be checked at the
    // end. Moving an event to another number may leave the old bill holding less than nothing.
    const QString before = row.value(0, 0).toString();
    QString sets = QStringLiteral("zhaiyao=?,chengduibm=?,fsdate=?,dqdate=?,cpyinhang=?,wherefrom=?,dw_name=?,dw_bianma=?");
    db::Params p{e.summary.trimmed(), number, iso(e.fsdate), iso(e.dqdate), text::cleanName(e.bank),
                 e.inside ? QStringLiteral("内") : QStringLiteral("外"), text::cleanName(e.party), e.partyCode};
    // A maturity keeps its stored state and amounts; only its texts, dates, bank, source and party
    // change.
    if (e.kind != Kind::Matured) {
        const QVariant amount = money::toStore(e.amount, decimals(), e.keptAmount);
        const bool in = e.kind == Kind::Received;
        sets += QStringLiteral(",state=?,jiefang=?,daifang=?");
        p << stateOf(e.kind) << (in ? amount : none()) << (in ? none() : amount);
    }
    p << id;
    db::exec(QStringLiteral("update %1 set %2 where ID=?").arg(table(), sets), p);
    rememberBank(e.bank);
    const QString loaded = loadedNumber.trimmed().toUpper();
    // A renamed receipt carries every other row of the old number to the new one; this row has
    // already taken it.
    if (e.kind == Kind::Received && number != loaded)
        db::exec(QStringLiteral("update %1 set chengduibm=? where chengduibm=?").arg(table()), {number, loaded});
    // The journal row an event posted goes with it (the journal does not change it): dated as
    // the event, naming the bill's number.
    // A closed year's posting stays as archived, and a live row of its ID is none of the bill's.
    const db::ResultSet events =
        db::select(QStringLiteral("select lsid, fsdate from %1 where chengduibm=? and lsid is not null").arg(table()), {number});
    // Rows are read under the new number, so every event of the bill is reached, but only postings
    // dated in the live journal are rewritten. Each posting takes its event's date. Its summary
    // becomes postingSummary(number) only when the number changed, so renaming A1 to A2 gives
    // 收承兑:A2.
    for (const auto& r : events.rows())
        if (journal::tableOf(dateOf(r.value(1))) == journalTable())
            db::exec(QStringLiteral("update %1 set fsdate=?,zhaiyao=case when ?=? then zhaiyao else ? end where ID=?").arg(journalTable()),
                     {r.value(1), number, loaded, postingSummary(number), r.value(0)});
    // Both bills are checked only after every write, so a throw from either rolls this whole
    // update back.
    ensureHeld(number);
    ensureHeld(before);
    t.commit();
    return true;
}

QString removalRefusal(qint64 id) { return rowInClosedYear(id) ? kClosedRemoval : QString(); }

void remove(qint64 id)
{
    db::Transaction t(db::Transaction::Mode::Immediate);
    const db::ResultSet row = db::select(QStringLiteral("select lsid, chengduibm from %1 where ID=?").arg(table()), {id});
    if (row.isEmpty())
        return;
    if (const QString why = removalRefusal(id); !why.isEmpty())
        throw db::DbError(why);
    const QVariant posted = row.value(0, 0);
    // The event's journal posting is deleted along with it, found by the stored lsid.
    if (!posted.isNull())
        db::exec(QStringLiteral("delete from %1 where ID=?").arg(journalTable()), {posted.toLongLong()});
    db::exec(QStringLiteral("delete from %1 where ID=?").arg(table()), {id});
    // Removing a receipt while the bill's later events stay would leave the bill below zero, so it
    // is refused. For example, with 5000 received and 5000 paid out, the receipt cannot go alone.
    ensureHeld(row.value(0, 1).toString());
    t.commit();
}

// Fills the scratch with one row per bill number: its held amount in jiefang, its event count in
// cishu, and the greatest maturity, bank, source and ID. Bills that hold 0 or less are kept here
// too; heldQuery's jiefang>0 condition leaves them out.
void rebuildHeld()
{
    db::Transaction t(db::Transaction::Mode::Immediate);
    db::exec(QStringLiteral("delete from ") + kScratch);
    // Each bill under the party of its last row, as the party's card names it now.
    db::exec(QStringLiteral("insert into %1(chengduibm,dw_name,dqdate,jiefang,cpyinhang,cishu,wherefrom,ID) "
                            "select a.chengduibm,"
                            "(select %4 from %2 b where b.chengduibm=a.chengduibm order by b.ID desc limit 1),"
                            "max(a.dqdate),%3,max(a.cpyinhang),count(*),max(a.wherefrom),max(a.ID) "
                            "from %2 a group by a.chengduibm")
                 .arg(kScratch, table(), heldSql(), documents::shownColumn(table(), QStringLiteral("b"), QStringLiteral("dw_name"))));
    t.commit();
}

RowParty partyOfRow(qint64 id)
{
    const db::ResultSet r = db::select(QStringLiteral("select dw_bianma, dw_name from %1 where ID=?").arg(table()), {id});
    if (r.isEmpty())
        return {};
    return {r.value(0, 0), r.value(0, 1).toString().trimmed()};
}

Query heldQuery(const HeldFilter& f, const QDate& today)
{
    Query q;
    // Every held query starts from jiefang>0, so bills that hold nothing, or less, are never
    // listed.
    q.where = QStringLiteral(" where jiefang>0");
    const QString maturity = f.maturity.trimmed(), source = f.source.trimmed();
    // Days are compared as yyyy-MM-dd text, which sorts the same way the dates do. 到期 takes bills
    // due by today inclusive, 未到期 takes those due after it, and any other choice adds no filter.
    if (maturity == QStringLiteral("到期")) {
        q.where += QStringLiteral(" and dqdate<=?");
        q.params << iso(today);
    } else if (maturity == QStringLiteral("未到期")) {
        q.where += QStringLiteral(" and dqdate>?");
        q.params << iso(today);
    }
    if (source == QStringLiteral("公司内部")) {
        q.where += QStringLiteral(" and wherefrom=?");
        q.params << QStringLiteral("内");
    } else if (source == QStringLiteral("外来单位")) {
        q.where += QStringLiteral(" and wherefrom=?");
        q.params << QStringLiteral("外");
    }
    return q;
}

Query registerQuery(const Filter& f)
{
    Query q;
    q.where = QStringLiteral(" where (fsdate>=? and fsdate<=?)");
    q.params << iso(f.from) << iso(f.to);
    journal::appendAmountRange(f.amountLow, f.amountHigh, &q.where, &q.params);
    static const QList<QPair<QString, Kind>> kinds{{QStringLiteral("收到"), Kind::Received},
                                                   {QStringLiteral("付出"), Kind::PaidOut},
                                                   {QStringLiteral("贴现"), Kind::Discounted},
                                                   {QStringLiteral("到期"), Kind::Matured}};
    for (const auto& [caption, kind] : kinds)
        if (f.kind.trimmed() == caption) {
            q.where += QStringLiteral(" and state=?");
            q.params << stateOf(kind);
        }
    // The party clause is the caller's SQL, taken as it stands. Its parameters follow the earlier
    // ones, in the order its placeholders appear.
    if (!f.party.isEmpty()) {
        q.where += QStringLiteral(" and ") + f.party;
        q.params += f.partyParams;
    }
    if (f.source.trimmed() == QStringLiteral("公司内部")) {
        q.where += QStringLiteral(" and wherefrom=?");
        q.params << QStringLiteral("内");
    } else if (f.source.trimmed() == QStringLiteral("外来单位")) {
        q.where += QStringLiteral(" and wherefrom=?");
        q.params << QStringLiteral("外");
    }
    return q;
}

QString buildLedger(const QDate& from, const QDate& to)
{
    // Each operator has one ledger, named from the template and the staff number. It is dropped
    // and copied from the template afresh on each build.
    const QString ledger = db::checkIdentifier(kLedgerTemplate + QStringLiteral("_") + current_gonghao);
    const QString d1 = iso(from), d2 = iso(to);
    const QString sum = money::sqlSum(QStringLiteral("jiefang"), decimals());
    db::Transaction t(db::Transaction::Mode::Immediate);
    db::dropTable(ledger);
    db::copyTable(kLedgerTemplate, ledger);
    auto heading = [&](const QString& text) {
        db::exec(QStringLiteral("insert into %1(zhaiyao) values(?)").arg(ledger), {text});
    };
    auto blank = [&] { db::exec(QStringLiteral("insert into %1(dw_name) values('')").arg(ledger)); };
    // The bills held at a day: the scratch in its ledger shape, then a line per bill still held.
    auto held = [&](const QString& condition, const QString& day, const QString& title) {
        db::exec(QStringLiteral("delete from ") + kScratch);
        db::exec(QStringLiteral("insert into %1(fsdate,zhaiyao,chengduibm,dw_name,jiefang,cishu) "
                                "select max(fsdate),max(zhaiyao),chengduibm,max(dw_name),%2,count(*) from %3 "
                                "where fsdate%4? group by chengduibm")
                     .arg(kScratch, heldSql(), table(), condition),
                 {day});
        heading(title + QStringLiteral(":"));
        db::exec(QStringLiteral("insert into %1(fsdate,zhaiyao,jiefang) select fsdate,trim(zhaiyao),jiefang from %2 "
                                "where jiefang>0 order by chengduibm")
                     .arg(ledger, kScratch));
        db::exec(QStringLiteral("insert into %1(zhaiyao,jiefang) select ?,round(%2,%3) from %4 where jiefang>0")
                     .arg(ledger, sum)
                     .arg(decimals())
                     .arg(kScratch),
                 {title + QStringLiteral("小计:")});
    };
    // The events of the period on one side, as lines of their amount.
    auto events = [&](const QString& side, const QString& title) {
        heading(title + QStringLiteral(":"));
        db::exec(QStringLiteral("insert into %1(fsdate,zhaiyao,jiefang) select fsdate,trim(zhaiyao),%2 from %3 "
                                "where %2>0 and fsdate>=? and fsdate<=? order by ID")
                     .arg(ledger, side, table()),
                 {d1, d2});
        db::exec(QStringLiteral("insert into %1(zhaiyao,jiefang) select ?,round(%2,%3) from %4 where %5>0 and fsdate>=? and fsdate<=?")
                     .arg(ledger, money::sqlSum(side, decimals()))
                     .arg(decimals())
                     .arg(table(), side),
                 {title + QStringLiteral("小计:"), d1, d2});
        blank();
    };
    held(QStringLiteral("<"), d1, QStringLiteral("期初结存"));
    blank();
    events(QStringLiteral("jiefang"), QStringLiteral("收承兑"));
    events(QStringLiteral("daifang"), QStringLiteral("付承兑"));
    held(QStringLiteral("<="), d2, QStringLiteral("期末结存"));
    t.commit();
    // This is set only after the commit, so the global only ever names a ledger that was built in
    // full.
    chengdui_ledger_table = ledger;
    return ledger;
}

}  // namespace bills
