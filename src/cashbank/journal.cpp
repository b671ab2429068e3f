/*
 * Reads and writes the cash and bank journal: a receipt or payment is one row, and a deposit,
 * withdrawal or transfer is two rows sharing the key onlybs. Every row written passes through
 * values(), which refuses days in a carried-over year and summaries holding NUL, and puts the
 * amount on jiefang or daifang with the other side NULL. Updates, deletes and pair writes run in
 * immediate transactions that check their refusal inside the transaction, so the check and the
 * write see the same rows. A pair is rewritten by deleting its key's rows and inserting both rows
 * again. The query half builds bound where clauses and select lists that name accounts and parties
 * as their cards do now.
 */
#include "cashbank/journal.h"

#include <QDateTime>
#include <QMap>

#include "base/globals.h"
#include "base/money.h"
#include "base/settings.h"
#include "base/text.h"
#include "documents/closedyear.h"
#include "documents/documents.h"
#include "ui/namesofnow.h"

namespace journal {

namespace {

QString table() { return db::checkIdentifier(tab_jxcchunaliushuizhangku); }

// The column order here must match the order of values() and the fifteen placeholders of insert();
// update() builds its set list from this string too.
const QString kColumns = QStringLiteral(
    "fsdate,zhaiyao,kemudm,name,zhanghao,jiefang,daifang,jsfs,pjhao,jbren,state,dw_bianma,dw_name,onlybs,srfytype");

db::Params values(const Row& r)
{
    // Every row written here (added, rewritten, a pair) takes no day of a carried-over year.
    if (const QString why = documents::closedDayRefusal(r.fsdate); !why.isEmpty())
        throw db::DbError(why);
    // A summary is stored whole or not at all: one with a NUL would be read back cut short there.
    if (r.zhaiyao.contains(QChar(0)))
        throw db::DbError(QStringLiteral("摘要不能包含空字符。"));
    // The stored amount goes through money::toStore at the decimals setting in force now, with
    // keptAmount handed on.
    const QVariant amount = money::toStore(r.amount, appSettings().amountDecimals(), r.keptAmount);
    // A typed NULL for the side without money: a row with moneyIn and amount 50 stores jiefang 50
    // and daifang NULL.
    const QVariant none(QMetaType::fromType<double>());
    // Values follow kColumns; dw_name is stored only with a party code, so a pair row with
    // dw_bianma NULL stores NULL for both.
    return {r.fsdate.toString(QStringLiteral("yyyy-MM-dd")),
            r.zhaiyao.trimmed(),
            r.kemudm.trimmed(),
            r.name.trimmed(),
            r.zhanghao.trimmed(),
            r.moneyIn ? amount : none,
            r.moneyIn ? none : amount,
            r.jsfs.trimmed(),
            r.pjhao.trimmed(),
            r.jbren.trimmed(),
            r.state,
            r.dw_bianma,
            r.dw_bianma.isNull() ? QVariant() : QVariant(r.dw_name),
            r.onlybs,
            r.srfytype};
}

void insert(const Row& r)
{
    db::exec(QStringLiteral("insert into %1(%2) values(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)").arg(table(), kColumns), values(r));
}

Row fromRecord(const db::ResultSet& r, int row)
{
    auto f = [&](const char* name) { return db::Field(r.value(row, QString::fromLatin1(name))); };
    Row out;
    // Only the first ten characters are parsed, so any time stored after the day is ignored.
    out.fsdate = QDate::fromString(f("fsdate").asString().left(10), QStringLiteral("yyyy-MM-dd"));
    out.zhaiyao = f("zhaiyao").trimmed();
    out.kemudm = f("kemudm").trimmed();
    out.name = f("name").trimmed();
    out.zhanghao = f("zhanghao").trimmed();
    const double in = f("jiefang").asFloat();
    // A positive jiefang, or a NULL daifang, makes the row money in: jiefang 0 with daifang 30
    // reads as money out, amount 30.
    out.moneyIn = in > 0 || f("daifang").isNull();
    out.amount = out.moneyIn ? in : f("daifang").asFloat();
    out.jsfs = f("jsfs").trimmed();
    out.pjhao = f("pjhao").trimmed();
    out.jbren = f("jbren").trimmed();
    out.state = f("state").trimmed();
    // Read without the Field wrapper, so a NULL code stays NULL and still tells a pair row from a
    // party row.
    out.dw_bianma = r.value(row, QStringLiteral("dw_bianma"));
    out.dw_name = f("dw_name").trimmed();
    out.srfytype = f("srfytype").trimmed();
    out.onlybs = f("onlybs").trimmed();
    return out;
}

}  // namespace

QString tableOf(const QDate& day)
{
    // The first archive, in the order documents::archivesOf gives, whose last four characters read
    // as a year not below the day's year; an invalid day always gets the live table.
    const QString live = table();
    for (const QString& archive : documents::archivesOf(live))
        if (day.isValid() && archive.right(4).toInt() >= day.year())
            return archive;
    return live;
}

bool isBillPosting(qint64 id)
{
    // A file closed by an earlier build started its live journal's IDs again at 1, so a closed
    // year's event may name the ID of a live row that is none of its.
    const db::ResultSet events =
        db::select(QStringLiteral("select fsdate from %1 where lsid=?").arg(db::checkIdentifier(tab_chengduimingxizhangku)), {id});
    // An event counts only when its own date falls in the live table, so an archived event that
    // reuses this ID is ignored.
    for (const auto& r : events.rows())
        if (tableOf(QDate::fromString(r.value(0).toString().left(10), QStringLiteral("yyyy-MM-dd"))) == table())
            return true;
    return false;
}

namespace {

// Why the live rows of a pair's key are fixed: they are dated in a year carried over.
QString closedPairRefusal(const QString& key)
{
    // An empty key means the row has no pair, and so nothing to refuse.
    return key.isEmpty() ? QString() : documents::closedRowsRefusal(table(), QStringLiteral("fsdate"), QStringLiteral("onlybs"), key);
}

// Why the live row of ID, with the other row of its pair, is fixed: dated in a year carried over.
QString closedRowRefusal(qint64 id)
{
    // The row itself is checked first, then the other row of its pair through its key.
    if (const QString why = documents::closedRowsRefusal(table(), QStringLiteral("fsdate"), QStringLiteral("ID"), id);
        !why.isEmpty())
        return why;
    return closedPairRefusal(db::scalar(QStringLiteral("select onlybs from %1 where ID=?").arg(table()), {id}).toString().trimmed());
}

}  // namespace

QString changeRefusal(qint64 id)
{
    if (const QString why = closedRowRefusal(id); !why.isEmpty())
        return why;
    // A closed-year refusal takes precedence over the bill refusal.
    return isBillPosting(id) ? QStringLiteral("该记录由承兑汇票生成,不能修改。") : QString();
}

QString removalRefusal(qint64 id)
{
    if (const QString why = closedRowRefusal(id); !why.isEmpty())
        return why;
    return isBillPosting(id) ? QStringLiteral("该记录由承兑汇票生成,不能删除。") : QString();
}

qint64 add(const Row& row)
{
    insert(row);
    // Takes the ID from last_insert_rowid(), the rowid of this connection's most recent insert.
    return db::scalar(QStringLiteral("select last_insert_rowid()")).toLongLong();
}

bool update(qint64 id, const Row& row)
{
    QString sets;
    // Builds "fsdate=?,zhaiyao=?,..." in kColumns order, so the values line up and the ID appended
    // last binds the where.
    for (const QString& c : kColumns.split(QLatin1Char(',')))
        sets += (sets.isEmpty() ? QString() : QStringLiteral(",")) + c + QStringLiteral("=?");
    // values() runs before the transaction, so its refusals throw before any write lock is taken.
    db::Params p = values(row);
    p << id;
    // The write lock is held from before the refusal check, so no other writer can change the row
    // between the check and the update.
    db::Transaction t(db::Transaction::Mode::Immediate);
    if (const QString why = changeRefusal(id); !why.isEmpty())
        throw db::DbError(why);
    // Zero rows changed, as when the ID no longer exists, returns false.
    const bool written = db::exec(QStringLiteral("update %1 set %2 where ID=?").arg(table(), sets), p) > 0;
    t.commit();
    return written;
}

Row load(qint64 id)
{
    const db::ResultSet r = db::select(QStringLiteral("select * from %1 where ID=?").arg(table()), {id});
    // An unknown ID yields a default Row.
    return r.isEmpty() ? Row() : fromRecord(r, 0);
}

QString newPairKey(const QString& prefix)
{
    QDateTime at = QDateTime::currentDateTime();
    // Each key already present moves the time on by one millisecond and tries again.
    for (;;) {
        const QString key = prefix + at.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
        if (db::scalar(QStringLiteral("select count(*) from %1 where onlybs=?").arg(table()), {key}).toLongLong() == 0)
            return key;
        at = at.addMSecs(1);
    }
}

namespace {

// Writes a pair under key in place of the rows the key has; false (nothing written) when
// `replacing` and the key has none.
bool storePair(const QString& key, const Pair& pair, bool replacing)
{
    // Refusal, delete and both inserts share one immediate transaction.
    db::Transaction t(db::Transaction::Mode::Immediate);
    if (const QString why = closedPairRefusal(key); !why.isEmpty())
        throw db::DbError(why);
    // For a replace, no deleted row means the pair is gone, and it returns before the commit; a
    // new pair with no rows goes on to insert.
    if (db::exec(QStringLiteral("delete from %1 where onlybs=?").arg(table()), {key}) == 0 && replacing)
        return false;
    Row in = pair.in;
    Row out = pair.out;
    // The sides are forced whatever the caller set, so loadPair finds each row again by its
    // positive jiefang or daifang.
    in.moneyIn = true;
    out.moneyIn = false;
    in.onlybs = out.onlybs = key;
    insert(in);
    insert(out);
    t.commit();
    return true;
}

}  // namespace

void writePair(const QString& key, const Pair& pair) { storePair(key, pair, false); }

bool replacePair(const QString& key, const Pair& pair) { return storePair(key, pair, true); }

bool loadPair(const QString& key, Pair* pair)
{
    // Rows are found by a positive amount, so a side stored as 0 or NULL is not found and the
    // result is false; the first row of each side is used.
    const db::ResultSet in = db::select(QStringLiteral("select * from %1 where jiefang>0 and onlybs=?").arg(table()), {key});
    const db::ResultSet out = db::select(QStringLiteral("select * from %1 where daifang>0 and onlybs=?").arg(table()), {key});
    if (in.isEmpty() || out.isEmpty())
        return false;
    pair->in = fromRecord(in, 0);
    pair->out = fromRecord(out, 0);
    return true;
}

void remove(qint64 id)
{
    db::Transaction t(db::Transaction::Mode::Immediate);
    if (const QString why = removalRefusal(id); !why.isEmpty())
        throw db::DbError(why);
    // The key is read after the refusal check; with none only the row goes, otherwise both rows of
    // the pair.
    const QString key = db::scalar(QStringLiteral("select onlybs from %1 where ID=?").arg(table()), {id}).toString().trimmed();
    if (key.isEmpty())
        db::exec(QStringLiteral("delete from %1 where ID=?").arg(table()), {id});
    else
        db::exec(QStringLiteral("delete from %1 where onlybs=?").arg(table()), {key});
    t.commit();
}

void appendAmountRange(const QString& low, const QString& high, QString* where, db::Params* params)
{
    // Both bounds must parse: "10" and "abc" fall back to rows with an amount above 0. The pair is
    // bound twice, once for each side.
    bool lowOk = false, highOk = false;
    const double a = low.trimmed().toDouble(&lowOk);
    const double b = high.trimmed().toDouble(&highOk);
    if (lowOk && highOk) {
        *where += QStringLiteral(" and ((jiefang>=? and jiefang<=?) or (daifang>=? and daifang<=?))");
        *params << a << b << a << b;
    } else {
        *where += QStringLiteral(" and (jiefang>0 or daifang>0)");
    }
}

Query buildQuery(const Filter& f)
{
    // The dates are checked against the journal's carried-over periods before anything is built.
    documents::refuseClosedPeriod(f.from, f.to, {tab_jxcchunaliushuizhangku});
    Query q;
    q.where = QStringLiteral(" where (fsdate>=? and fsdate<=?)");
    q.params = {f.from.toString(QStringLiteral("yyyy-MM-dd")), f.to.toString(QStringLiteral("yyyy-MM-dd"))};
    appendAmountRange(f.amountLow, f.amountHigh, &q.where, &q.params);
    if (f.byAccount) {
        // A name that names no account selects nothing.
        q.where += QStringLiteral(" and kemudm=?");
        // An empty code binds NULL, and a comparison with NULL is never true, so no row matches.
        q.params << (f.accountCode.trimmed().isEmpty() ? QVariant() : QVariant(f.accountCode.trimmed()));
    }
    if (!f.summary.trimmed().isEmpty()) {
        q.where += QStringLiteral(" and zhaiyao like ?") + text::likeEscapeClause();
        q.params << text::likeContains(f.summary.trimmed());
    }
    const QString kind = f.kind.trimmed();
    // Any text that is not one of the five kinds adds no condition on state.
    if (kind == kReceipt || kind == kPayment || kind == kDeposit || kind == kWithdrawal || kind == kTransfer) {
        q.where += QStringLiteral(" and state=?");
        q.params << kind;
    }
    if (!f.party.isEmpty()) {
        // The party condition is inserted as given, and its values are appended after those bound
        // above so the placeholders keep their order.
        q.where += QStringLiteral(" and ") + f.party;
        q.params += f.partyParams;
    }
    // 日期 sorts by key within a day, so the two rows of a pair stay next to each other.
    static const QMap<QString, QString> sorts{{QStringLiteral("日期"), QStringLiteral("fsdate,onlybs")},
                                              {QStringLiteral("借方金额"), QStringLiteral("jiefang")},
                                              {QStringLiteral("贷方金额"), QStringLiteral("daifang")},
                                              {QStringLiteral("结算方式"), QStringLiteral("jsfs")},
                                              {QStringLiteral("帐户"), QStringLiteral("kemudm")}};
    const QString sort = f.sort.trimmed();
    // A raw sort text is used only when it is one of kColumns, so no other text reaches the order
    // by; anything else sorts by fsdate.
    if (sorts.contains(sort))
        q.orderBy = sorts.value(sort);
    else if (!sort.isEmpty() && kColumns.split(QLatin1Char(',')).contains(sort))
        q.orderBy = sort;
    else
        q.orderBy = QStringLiteral("fsdate");
    return q;
}

QString shownColumn(const QString& column, const QString& journalTable, ui::NameKind accounts)
{
    const QString account = journalTable + QStringLiteral(".kemudm");
    // Column names match case-insensitively; a stored "现金" (trimmed) is shown as it is, and any
    // other number comes from the account's card now.
    if (column.compare(QLatin1String("zhanghao"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("case when trim(zhanghao)='现金' then zhanghao else ") +
               ui::nameOfNow(accounts, account, QStringLiteral("zhanghao"), QStringLiteral("zhanghao")) + QStringLiteral(" end as zhanghao");
    if (column.compare(QLatin1String("dw_name"), Qt::CaseInsensitive) == 0)
        return ui::nameOfNow(ui::NameKind::Party, journalTable + QStringLiteral(".dw_bianma"), QStringLiteral("dw_name")) +
               QStringLiteral(" as dw_name");
    if (column.compare(QLatin1String("name"), Qt::CaseInsensitive) == 0)
        return ui::nameOfNow(accounts, account, QStringLiteral("name")) + QStringLiteral(" as name");
    // Any other column is shown as stored, after an identifier check.
    return db::checkIdentifier(column);
}

namespace {

// The live journal with the cash account catalogue.
QString shown(const QString& column) { return shownColumn(column, table(), ui::NameKind::CashAccount); }

}  // namespace

QString shownColumns()
{
    QStringList columns;
    // Columns in the order db::columnNames returns them.
    for (const QString& c : db::columnNames(tab_jxcchunaliushuizhangku))
        columns << shown(c);
    return columns.join(u',');
}

QString listSelect()
{
    // Zero amounts become NULL through nullif, and ID comes last.
    return QStringLiteral("select fsdate,zhaiyao,kemudm,") + shown(QStringLiteral("name")) + QLatin1Char(',') +
           shown(QStringLiteral("zhanghao")) + QStringLiteral(",nullif(jiefang,0) as jiefang,nullif(daifang,0) as daifang,yue,jsfs,pjhao,jbren,state,dw_bianma,") +
           shown(QStringLiteral("dw_name")) + QStringLiteral(",onlybs,srfytype,ID from ") + table();
}

}  // namespace journal
