/*
 * Keeps the bank and cash accounts, their journal, the balances and the fixed-asset cards in the
 * database, through SQL built on checked table names. Accounts take codes from one cash code or a
 * bounded bank range, and a code can't be deleted while its opening holds money or any naming
 * column uses it. Journal entries are either single rows or pairs of rows sharing a key in onlybs,
 * with the amount on jiefang or daifang and the other side NULL. refreshBalances rebuilds the
 * movement and per-code total tables and then sets each account's yue, and pushToChart mirrors the
 * bank accounts into the chart under 1002.
 */
#include "ledger/bankledger.h"

#include <QDateTime>
#include <algorithm>

#include "base/globals.h"
#include "base/money.h"
#include "base/text.h"
#include "cashbank/journal.h"
#include "documents/documents.h"
#include "ledger/chart.h"
#include "ledger/openings.h"
#include "ui/namesofnow.h"

namespace bankledger {

namespace {

// The precision every amount here is rounded and compared at; the money helpers below take it as
// the cent precision.
constexpr int kCents = kDecimals;

// Table names pass through db::checkIdentifier before they are spliced into SQL text, since
// identifiers cannot be bound as parameters.
QString accounts() { return db::checkIdentifier(tab_zhanghuku); }
QString journal() { return db::checkIdentifier(tab_chunaliushuizhangku); }
QString cards() { return db::checkIdentifier(tab_gdzcku); }
// Zero-padded year-month-day text sorts in date order, which the >= and <= range filters on fsdate
// and the other date columns rely on.
QString day(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

// A null QVariant typed as double, written to the side column a row does not use, so that side
// reads NULL rather than 0 and loadEntry's is-not-null queries can tell the sides apart even for
// an amount of 0.
const QVariant kNone(QMetaType::fromType<double>());

// Paired with the exact match in accountRefusal: a bank equal to the cash word must carry a cash
// code, and a cash code needs a bank that at least starts with the word.
bool startsWithCash(const QString& s) { return s.startsWith(QStringLiteral("现金")); }

// Every column that names one of these accounts by its code: the journal, the other payments
// and receipts, the movements the balance refresh gathers with their totals, and the bank
// transfers' two sides, with the year archives of each. (The trade side's receipts and payments
// name the cashier's accounts, not these.)
QVector<documents::CodeColumn> namingColumns()
{
    // The same list serves nextAccountCode, so a code still named by an old row is not handed out
    // again, and accountRemovalRefusal, so such a code cannot be deleted.
    return documents::withArchives({{tab_chunaliushuizhangku, QStringLiteral("kemudm")},
                                    {QStringLiteral("kaizhimingxiku"), QStringLiteral("zh_bianma")},
                                    {QStringLiteral("qitashourumingxiku"), QStringLiteral("zh_bianma")},
                                    {QStringLiteral("zhanghufsmingxiku"), QStringLiteral("zh_bianma")},
                                    {QStringLiteral("zh_bianma_total"), QStringLiteral("zh_bianma")},
                                    {QStringLiteral("yhcqmxku"), QStringLiteral("fromwhere_bm")},
                                    {QStringLiteral("yhcqmxku"), QStringLiteral("gowhere_bm")}});
}

}  // namespace

// ---- Accounts -------------------------------------------------------------------------------

QString getnewhao(bool cash, const QList<qint64>& accountCodes, qint64 journalHighestBank)
{
    // There is one cash code: once kCashCode is taken, the empty string tells the caller there is
    // no code to offer.
    if (cash)
        return accountCodes.contains(kCashCode) ? QString() : QString::number(kCashCode);
    // The highest code the naming columns hold counts only inside the bank range, and it seeds the
    // search so that a code freed by deleting an account but still named by a row is not reused.
    qint64 top = journalHighestBank >= kFirstBank && journalHighestBank <= kLastBank ? journalHighestBank : 0;
    for (qint64 c : accountCodes)
        if (c >= kFirstBank && c <= kLastBank)
            top = std::max(top, c);
    // No bank code in use anywhere: the range starts at kFirstBank.
    if (top == 0)
        return QString::number(kFirstBank);
    // Otherwise one past the highest, or empty once kLastBank is reached; e.g. a top of
    // kFirstBank+4 gives kFirstBank+5.
    return top >= kLastBank ? QString() : QString::number(top + 1);
}

// Gathers every stored account code and the highest bank-range code any naming column holds, and
// lets getnewhao pick. It reads outside any transaction, so addAccount's duplicate check is what
// stops two callers from storing the same code.
QString nextAccountCode(bool cash)
{
    QList<qint64> codes;
    const db::ResultSet selected = db::select(QStringLiteral("select bianma from ") + accounts());
    for (const auto& r : selected.rows())
        codes << r.value(0).toLongLong();
    return getnewhao(cash, codes, documents::highestNamed(namingColumns(), {{kFirstBank, kLastBank}}));
}

// Runs the checks in a fixed order and returns the first failure with the field to focus. The
// pairing and empty-code checks name no field. An empty Refusal means the input may be stored.
Refusal accountRefusal(const AccountInput& a)
{
    const QString bank = a.bank.trimmed();
    const QString code = a.code.trimmed();
    // Tests only the prefix, so any code beginning with the cash code's digits counts as a cash
    // code.
    const bool cashCode = code.startsWith(QString::number(kCashCode));
    if ((bank == QStringLiteral("现金") && !cashCode) || (!startsWithCash(bank) && cashCode))
        return {QStringLiteral("帐户名称与帐户编码违反统一性原则。"), {}};
    if (code.isEmpty())
        return {QStringLiteral("帐户编码不能为空。"), {}};
    if (bank.isEmpty())
        return {QStringLiteral("开户行不能为空。"), QStringLiteral("bank")};
    // Only a credit account must have a number; a debit account may leave it empty.
    if (!a.debit && a.number.trimmed().isEmpty())
        return {QStringLiteral("帐号不能为空。"), QStringLiteral("number")};
    // The openings' own amount check, so an account's opening obeys the same limits as other
    // openings.
    if (const QString why = ledger::openings::amountRefusal(a.amount); !why.isEmpty())
        return {why, QStringLiteral("amount")};
    return {};
}

namespace {

// Builds the parameters shared by insert and update, in the order kaihuhang, zhanghao, fangxiang,
// jine, jiefang, daifang, jzdate. The rounded amount goes to jine, and also to jiefang for a debit
// account or to daifang otherwise, with the other side set to 0.
db::Params accountValues(const AccountInput& a)
{
    double amount = 0;
    // amountOf's verdict is ignored here: an unreadable amount is stored as 0, so accountRefusal
    // has to pass before this is called.
    amountOf(a.amount, &amount);
    const double v = money::round(amount, kCents);
    return {text::cleanName(a.bank), a.number.trimmed(), a.debit ? QStringLiteral("借") : QStringLiteral("贷"), v,
            a.debit ? v : 0.0, a.debit ? 0.0 : v, day(a.date)};
}

}  // namespace

// The count and the insert share an immediate transaction, so two adders cannot both see the code
// as free. A duplicate returns the message, and the transaction leaves scope uncommitted.
QString addAccount(const AccountInput& a)
{
    db::Transaction t(db::Transaction::Mode::Immediate);
    const qint64 code = a.code.trimmed().toLongLong();
    if (db::scalar(QStringLiteral("select count(*) from %1 where bianma=?").arg(accounts()), {code}).toLongLong() > 0)
        return QStringLiteral("有重复的帐户编码,请核实。");
    db::Params p = accountValues(a);
    // The code goes first to match bianma, the insert's first column.
    p.prepend(code);
    db::exec(QStringLiteral("insert into %1(bianma,kaihuhang,zhanghao,fangxiang,jine,jiefang,daifang,jzdate) values(?,?,?,?,?,?,?,?)")
                 .arg(accounts()),
             p);
    t.commit();
    return {};
}

// The code only selects the row and is not changed; false means no account has that code.
bool updateAccount(const AccountInput& a)
{
    db::Params p = accountValues(a);
    // Appended last for the where clause.
    p << a.code.trimmed().toLongLong();
    return db::exec(QStringLiteral("update %1 set kaihuhang=?,zhanghao=?,fangxiang=?,jine=?,jiefang=?,daifang=?,jzdate=? where bianma=?")
                 .arg(accounts()),
             p) > 0;
}

QString accountRemovalRefusal(qint64 code)
{
    // An account holds money while its opening is not zero at the cent.
    const QVariant opening = db::scalar(QStringLiteral("select jine from %1 where bianma=?").arg(accounts()), {code});
    // Compares whole cents, so float noise below a cent does not count. A missing account gives a
    // null opening, which reads as 0.
    const bool holdsMoney = money::toUnits(opening.toDouble(), kCents) != 0;
    const bool used = holdsMoney || documents::codeNamed(namingColumns(), code);
    return used ? QStringLiteral("帐户已使用,不能删除。") : QString();
}

// Checks the refusal inside the same immediate transaction as the delete, so no row can start
// naming the code in between. A refusal throws db::DbError instead of returning.
void removeAccount(qint64 code)
{
    db::Transaction t(db::Transaction::Mode::Immediate);
    if (const QString why = accountRemovalRefusal(code); !why.isEmpty())
        throw db::DbError(why);
    db::exec(QStringLiteral("delete from %1 where bianma=?").arg(accounts()), {code});
    t.commit();
}

// ---- Journal --------------------------------------------------------------------------------

bool isPair(const QString& kind) { return kind == kDeposit || kind == kWithdrawal || kind == kTransfer; }

// Writes the amount read, or 0 when unreadable, and returns true only for a readable, non-negative
// amount within the money limit. The output is set even when it returns false, and accountValues
// relies on that.
bool amountOf(const QString& typed, double* amount)
{
    const std::optional<double> read = money::readHeld(typed, kCents);
    *amount = read.value_or(0);
    return read && *amount >= 0 && money::withinLimit(*amount, kCents);
}

// A key is the upper-cased kind plus the time to the millisecond. A key already in the journal
// moves the time on by one millisecond until a free key is found. It runs inside appendPair's
// transaction, so the key stays free until the rows are written.
QString newPairKey(const QString& kind)
{
    QDateTime at = QDateTime::currentDateTime();
    for (;;) {
        const QString key = kind.toUpper() + at.toString(QStringLiteral("yyyyMMddHHmmsszzz"));
        if (db::scalar(QStringLiteral("select count(*) from %1 where onlybs=?").arg(journal()), {key}).toLongLong() == 0)
            return key;
        at = at.addMSecs(1);
    }
}

namespace {

// One row: the account's code, name and number, the side of the amount, and what only some
// kinds carry.
struct Side {
    QString code;
    QString name;
    QString number;
    // true puts the amount on jiefang; false puts it on daifang.
    bool in = true;
    // Left empty on both rows of a transfer.
    QString jbren;
};

// Writes one journal row. Single kinds keep their jsfs and write the party to dw_bianma, while
// pair rows get an empty jsfs and a NULL party. The unused side is written as kNone, so it stays
// NULL.
void insertRow(const Entry& e, const Side& s, const QString& key)
{
    // Rounded to the cent here, so every writer stores the same precision.
    const QVariant amount = money::round(e.amount, kCents);
    const bool single = !isPair(e.kind);
    db::exec(QStringLiteral("insert into %1(fsdate,zhaiyao,kemudm,name,zhanghao,jiefang,daifang,jsfs,pjhao,jbren,state,dw_bianma,onlybs) "
                            "values(?,?,?,?,?,?,?,?,?,?,?,?,?)")
                 .arg(journal()),
             {day(e.date), e.zhaiyao.trimmed(), s.code.trimmed(), s.name.trimmed(), s.number.trimmed(), s.in ? amount : kNone,
              s.in ? kNone : amount, single ? QVariant(e.jsfs.trimmed()) : QVariant(QString()), e.pjhao.trimmed(),
              s.jbren.trimmed(), e.kind, single ? e.party : QVariant(), key});
}

// Both rows carry the same key, date, summary and pjhao. A deposit puts the amount in on the bank
// account and out on cash, and a withdrawal does the reverse.
void insertPair(const Entry& e, const QString& key)
{
    // The fixed cash side: kCashCode with the cash word as both name and number.
    const Side cash{QString::number(kCashCode), QStringLiteral("现金"), QStringLiteral("现金"), true, e.jbren};
    if (e.kind == kDeposit) {
        insertRow(e, {e.code, e.account, e.number, true, e.jbren}, key);
        Side out = cash;
        out.in = false;
        insertRow(e, out, key);
    } else if (e.kind == kWithdrawal) {
        insertRow(e, {e.code, e.account, e.number, false, e.jbren}, key);
        insertRow(e, cash, key);
    } else {
        // A transfer takes the amount out of the first account and puts it in on the second,
        // codeIn.
        insertRow(e, {e.code, e.account, e.number, false, {}}, key);
        insertRow(e, {e.codeIn, e.accountIn, e.numberIn, true, {}}, key);
    }
}

}  // namespace

// A single row has no key. A receipt goes on the in side, and every other single kind on the out
// side.
qint64 appendSingle(const Entry& e)
{
    db::Transaction t(db::Transaction::Mode::Immediate);
    insertRow(e, {e.code, e.account, e.number, e.kind == kReceipt, e.jbren}, QString());
    // Read before the commit in the same transaction, so it is this insert's ID.
    const qint64 id = db::scalar(QStringLiteral("select last_insert_rowid()")).toLongLong();
    t.commit();
    return id;
}

QString appendPair(const Entry& e)
{
    db::Transaction t(db::Transaction::Mode::Immediate);
    // The key is chosen inside the transaction that writes both rows, so no other pair can take it
    // in between.
    const QString key = newPairKey(e.kind);
    insertPair(e, key);
    t.commit();
    return key;
}

// Updates one row in place and leaves dw_bianma as stored. It runs without a transaction and
// returns false when no row has that ID.
bool editSingle(qint64 id, const Entry& e)
{
    const bool in = e.kind == kReceipt;
    const QVariant amount = money::round(e.amount, kCents);
    return db::exec(QStringLiteral("update %1 set zhaiyao=?,name=?,zhanghao=?,kemudm=?,pjhao=?,jsfs=?,fsdate=?,jiefang=?,daifang=?,"
                            "jbren=?,state=? where ID=?")
                 .arg(journal()),
             {e.zhaiyao.trimmed(), e.account.trimmed(), e.number.trimmed(), e.code.trimmed(), e.pjhao.trimmed(),
              e.jsfs.trimmed(), day(e.date), in ? amount : kNone, in ? kNone : amount, e.jbren.trimmed(), e.kind, id}) > 0;
}

// An edit deletes both rows under the key and writes them anew under the same key, so the key
// stays while the rows' IDs change.
bool replacePair(const QString& key, const Entry& e)
{
    db::Transaction t(db::Transaction::Mode::Immediate);
    if (db::exec(QStringLiteral("delete from %1 where onlybs=?").arg(journal()), {key}) == 0)
        return false;  // deleted meanwhile: never written again
    insertPair(e, key);
    t.commit();
    return true;
}

// A row of a pair takes its partner with it through the shared key, while a row without a key goes
// alone. A missing ID reads as an empty key and deletes nothing.
void removeEntry(qint64 id)
{
    db::Transaction t(db::Transaction::Mode::Immediate);
    const QString key =
        db::scalar(QStringLiteral("select onlybs from %1 where ID=?").arg(journal()), {id}).toString().trimmed();
    if (key.isEmpty())
        db::exec(QStringLiteral("delete from %1 where ID=?").arg(journal()), {id});
    else
        db::exec(QStringLiteral("delete from %1 where onlybs=?").arg(journal()), {key});
    t.commit();
}

// Fills the Entry from the row with that ID. If key is given, it gets the row's onlybs even when
// false is returned later for a broken pair.
bool loadEntry(qint64 id, Entry* e, QString* key)
{
    const db::ResultSet row = db::select(QStringLiteral("select * from %1 where ID=?").arg(journal()), {id});
    if (row.isEmpty())
        return false;
    const QString kind = row.field("state").trimmed();
    const QString k = row.field("onlybs").trimmed();
    if (key)
        *key = k;
    Entry out;
    out.kind = kind;
    auto common = [&out](const db::ResultSet& r) {
        // Parses only the first ten characters, so any time stored after the date is dropped.
        out.date = QDate::fromString(r.field("fsdate").asString().left(10), QStringLiteral("yyyy-MM-dd"));
        out.zhaiyao = r.field("zhaiyao").trimmed();
        out.pjhao = r.field("pjhao").trimmed();
        out.account = r.field("name").trimmed();
        out.number = r.field("zhanghao").trimmed();
        out.code = r.field("kemudm").trimmed();
    };
    if (!isPair(kind)) {
        common(row);
        out.jsfs = row.field("jsfs").trimmed();
        out.jbren = row.field("jbren").trimmed();
        // A payment's amount is on daifang and any other single kind's on jiefang.
        out.amount = row.field(kind == kPayment ? "daifang" : "jiefang").asFloat();
        // The party is read as stored, not trimmed.
        out.party = row.value(0, QStringLiteral("dw_bianma"));
        *e = out;
        return true;
    }
    // The side that is not NULL tells the rows apart, also for an amount of 0.
    const db::ResultSet in =
        db::select(QStringLiteral("select * from %1 where jiefang is not null and onlybs=? order by ID").arg(journal()), {k});
    const db::ResultSet outRow =
        db::select(QStringLiteral("select * from %1 where daifang is not null and onlybs=? order by ID").arg(journal()), {k});
    // A pair missing either row is reported as not found.
    if (in.isEmpty() || outRow.isEmpty())
        return false;
    // The deposit's bank row is the in row, and the withdrawal's or transfer's first account is
    // the out row, as insertPair wrote them.
    const db::ResultSet& main = kind == kDeposit ? in : outRow;
    common(main);
    out.amount = main.field(kind == kDeposit ? "jiefang" : "daifang").asFloat();
    out.jbren = main.field("jbren").trimmed();
    if (kind == kTransfer) {
        out.accountIn = in.field("name").trimmed();
        out.numberIn = in.field("zhanghao").trimmed();
        out.codeIn = in.field("kemudm").trimmed();
        // For a transfer, jbren is read from the in row.
        out.jbren = in.field("jbren").trimmed();
    }
    *e = out;
    return true;
}

// Builds a parameterised where clause and ordering for the journal list. Only rows with a positive
// amount on some side are listed.
Query journalQuery(const Filter& f)
{
    Query q;
    q.where = QStringLiteral(" where (fsdate>=? and fsdate<=?) and (jiefang>0 or daifang>0)");
    q.params = {day(f.from), day(f.to)};
    if (f.byAccount) {
        // A name that names no account lists nothing.
        q.where += QStringLiteral(" and kemudm=?");
        // An empty code binds NULL, and kemudm=NULL matches no row.
        q.params << (f.code.trimmed().isEmpty() ? QVariant() : QVariant(f.code.trimmed()));
    }
    if (!f.summary.trimmed().isEmpty()) {
        // The summary is matched as a substring, with the LIKE wildcards in it escaped.
        q.where += QStringLiteral(" and zhaiyao like ?") + text::likeEscapeClause();
        q.params << text::likeContains(f.summary.trimmed());
    }
    static const QMap<QString, QString> kinds{{QStringLiteral("收款"), kReceipt},
                                              {QStringLiteral("付款"), kPayment},
                                              {QStringLiteral("存款"), kDeposit},
                                              {QStringLiteral("取款"), kWithdrawal},
                                              {QStringLiteral("转帐"), kTransfer}};
    // An unknown or empty kind caption adds no filter.
    if (kinds.contains(f.kind.trimmed())) {
        q.where += QStringLiteral(" and state=?");
        q.params << kinds.value(f.kind.trimmed());
    }
    static const QMap<QString, QString> sorts{{QStringLiteral("日期"), QStringLiteral("fsdate")},
                                              {QStringLiteral("借方金额"), QStringLiteral("jiefang")},
                                              {QStringLiteral("贷方金额"), QStringLiteral("daifang")},
                                              {QStringLiteral("结算方式"), QStringLiteral("jsfs")},
                                              {QStringLiteral("帐户"), QStringLiteral("kemudm")}};
    // The order column comes only from the map, with fsdate for unknown captions. ID breaks ties,
    // so rows of one day keep insertion order.
    q.orderBy = sorts.value(f.sort.trimmed(), QStringLiteral("fsdate")) + QStringLiteral(",ID");
    return q;
}

QString listSelect()
{
    // The account, its number and the party under the names their cards bear now, as the trade
    // side's journal shows them.
    const auto shown = [](const QString& column) {
        return journal::shownColumn(column, journal(), ui::NameKind::BankAccount);
    };
    // nullif turns a zero side into NULL, so it shows as empty.
    return QStringLiteral("select fsdate,zhaiyao,kemudm,") + shown(QStringLiteral("name")) + QLatin1Char(',') +
           shown(QStringLiteral("zhanghao")) +
           QStringLiteral(",nullif(jiefang,0) as jiefang,nullif(daifang,0) as daifang,yue,jsfs,pjhao,jbren,state,dw_bianma,") +
           shown(QStringLiteral("dw_name")) + QStringLiteral(",onlybs,ID from ") + journal();
}

// ---- Running balance and balances -------------------------------------------------------------

cashbank::RunningTables runningTables()
{
    cashbank::RunningTables t;
    t.accounts = tab_zhanghuku;
    t.journal = tab_chunaliushuizhangku;
    // The target table's name ends with current_gonghao, so each value of it has its own table.
    t.target = QStringLiteral("yhckliushuizhangku_") + current_gonghao;
    t.openingFromAccountDate = true;
    t.decimals = kDecimals;
    return t;
}

cashbank::BalanceTables balanceTables()
{
    cashbank::BalanceTables t;
    t.accounts = tab_zhanghuku;
    t.journal = tab_chunaliushuizhangku;
    t.tradeMoney = false;
    t.result = QStringLiteral("yhzhyueshowku");
    t.totalRow = true;
    t.decimals = kDecimals;
    return t;
}

// ---- Movements and the chart ------------------------------------------------------------------

void refreshBalances()
{
    // Rebuilds zhanghufsmingxiku and zh_bianma_total from scratch inside one transaction. It then
    // adds each code's total to jzyue to give yue.
    db::Transaction t(db::Transaction::Mode::Immediate);
    const QVariant opening = db::scalar(QStringLiteral("select qcdate from qichudateku limit 1"));
    const QString from = opening.isNull() ? QStringLiteral("") : opening.toString().left(10);  // "": no lower bound
    // Movements dated after today are left out.
    const QString to = day(QDate::currentDate());
    db::exec(QStringLiteral("delete from zhanghufsmingxiku"));
    const QString insert = QStringLiteral("insert into zhanghufsmingxiku(zh_name,fsdate,jine,who,zh_bianma) ");
    // Each movement under its account's and its party's names of now, by the codes it stored. The
    // account is one of the set's, whose balance the movement moves, whichever side wrote it: every
    // row names it from the set's card (the stored name only for a code no card of the set holds),
    // so an account reads under one name in the list.
    const struct {
        const char* table;
        const char* account;
        const char* day;
        const char* amount;
        const char* party;
        const char* code;
    } sources[] = {
        {"fukuanmingxiku", "fkzhu", "fkdate", "-s.fkjine", "gys_name", "zh_bianma"},
        {"shoukuanmingxiku", "skzhu", "skdate", "s.skjine", "kh_name", "zh_bianma"},
        {"kaizhimingxiku", "fkzh", "fkdate", "-s.fkjine", "gys_name", "zh_bianma"},
        {"qitashourumingxiku", "skzh", "skdate", "s.skjine", "kh_name", "zh_bianma"},
        {"yhcqmxku", "fromwhere", "cqdate", "-s.jine", "gowhere", "fromwhere_bm"},
        {"yhcqmxku", "gowhere", "cqdate", "s.jine", "fromwhere", "gowhere_bm"},
    };
    const QString s = QStringLiteral("s");
    // Each source is filtered by its own date column between from and to. Payment sides use a
    // negated amount expression, so a per-code sum gives the net movement. The transfers table is
    // read twice, once for each side, each under that side's code.
    for (const auto& m : sources) {
        const QString table = QLatin1String(m.table);
        db::exec(insert + QStringLiteral("select %1,s.%2,%3,%4,s.%5 from %6 s where s.%2>=? and s.%2<=?")
                              .arg(ui::nameOfNow(ui::NameKind::BankAccount, s + QLatin1Char('.') + QLatin1String(m.code),
                                                 s + QLatin1Char('.') + QLatin1String(m.account)),
                                   QLatin1String(m.day),
                                   QLatin1String(m.amount), documents::shownColumn(table, s, QLatin1String(m.party)),
                                   QLatin1String(m.code), table),
                 {from, to});
    }
    db::exec(QStringLiteral("delete from zh_bianma_total"));
    // Sums at cent precision, one row per code.
    db::exec(QStringLiteral("insert into zh_bianma_total(zh_bianma,jine) select zh_bianma, %1 from zhanghufsmingxiku group by zh_bianma")
                 .arg(money::sqlSum(QStringLiteral("jine"), kCents)));
    // Only accounts with movements get a new yue; an account without any keeps the yue it had.
    db::exec(QStringLiteral("update %1 set yue=round(coalesce(jzyue,0)+(select jine from zh_bianma_total t where t.zh_bianma=%1.bianma),2) "
                            "where bianma in (select zh_bianma from zh_bianma_total)")
                 .arg(accounts()));
    t.commit();
}

// Filters the movements by date and, for the two kind captions, by sign, since payments are stored
// negative and receipts positive. Any other caption lists both.
MovementWhere movementWhere(const QDate& from, const QDate& to, const QString& kind)
{
    MovementWhere w;
    w.where = QStringLiteral(" where (fsdate>=? and fsdate<=?)");
    w.params = {day(from), day(to)};
    if (kind == QStringLiteral("付款记录"))
        w.where += QStringLiteral(" and jine<0");
    else if (kind == QStringLiteral("收入记录"))
        w.where += QStringLiteral(" and jine>0");
    return w;
}

// Keeps the chart's 1002 group in step with the bank accounts. It creates the parent if missing
// and drops children that have no children and are not in use. It then renames or adds every
// account other than cash under its code.
void pushToChart()
{
    const QString chart = db::checkIdentifier(tab_kemuku);
    db::Transaction t(db::Transaction::Mode::Immediate);
    db::exec(QStringLiteral("insert into %1(ID_T,name,ID_S,type) select '1002','银行存款',1,'资产类' "
                             "where not exists (select 1 from %1 where ID_T='1002')")
                 .arg(chart));
    // The cleanup runs before the re-adding, so a removable child that still matches an account is
    // deleted and then inserted again with the current name.
    const db::ResultSet selected = db::select(QStringLiteral("select ID_T from %1 where ID_S=1002").arg(chart));
    for (const auto& r : selected.rows()) {
        const QString code = r.value(0).toString().trimmed();
        if (!ledger::hasChildren(code) && !ledger::accountInUse(code))
            db::exec(QStringLiteral("delete from %1 where ID_T=?").arg(chart), {r.value(0)});
    }
    const db::ResultSet banks = db::select(
        QStringLiteral("select bianma, kaihuhang, zhanghao from %1 where bianma<>? order by bianma").arg(accounts()), {kCashCode});
    for (const auto& r : banks.rows()) {
        // The code is re-read as an integer and written as decimal text to match ID_T.
        const QString code = QString::number(r.value(0).toLongLong());
        QString name = r.value(2).toString().trimmed();
        if (name.isEmpty())
            name = r.value(1).toString().trimmed();  // an account without a number goes by its bank
        // Update first, then insert only if missing: a code already in the chart keeps its row and
        // takes the new name. A code present under any other parent is neither moved nor
        // duplicated.
        db::exec(QStringLiteral("update %1 set name=? where ID_T=? and ID_S=1002").arg(chart), {name, code});
        db::exec(QStringLiteral("insert into %1(ID_T,name,ID_S,type) select ?,?,1002,'资产类' "
                                 "where not exists (select 1 from %1 where ID_T=?)")
                     .arg(chart),
                 {code, name, code});
    }
    t.commit();
}

// ---- Fixed-asset cards ------------------------------------------------------------------------

const QStringList& cardTextColumns()
{
    // The text columns saveCard writes, in this order, each one through cardText.
    static const QStringList c = {QStringLiteral("kp_bianma"), QStringLiteral("zc_bianma"), QStringLiteral("name"),
                                  QStringLiteral("type"),      QStringLiteral("xinghao"),   QStringLiteral("guige"),
                                  QStringLiteral("gdzckm"),    QStringLiteral("ljzjkm"),    QStringLiteral("gys"),
                                  QStringLiteral("zzs"),       QStringLiteral("cd"),        QStringLiteral("zjfs"),
                                  QStringLiteral("syzk"),      QStringLiteral("cfwz"),      QStringLiteral("zjff"),
                                  QStringLiteral("sybm"),      QStringLiteral("dyzjkm")};
    return c;
}

const QStringList& cardAccountColumns()
{
    static const QStringList c = {QStringLiteral("gdzckm"), QStringLiteral("ljzjkm"), QStringLiteral("dyzjkm")};
    return c;
}

// With a code, the box shows the code, a space and the name; the trim drops the space when the
// name is empty.
QString CardAccount::shown() const { return code.isEmpty() ? name : (code + QLatin1Char(' ') + name).trimmed(); }

// Splits a stored account text into the code ledger::codeNamedBy finds and the name that code
// bears now. A text naming no code is kept whole as the name.
CardAccount cardAccount(const QString& stored)
{
    const QString text = stored.trimmed();
    const QString code = ledger::codeNamedBy(text);
    if (code.isEmpty())
        return {QString(), text};
    // The text after the code is the stored name, used when no current name exists.
    const QString storedName = text.startsWith(code) ? text.mid(code.size()).trimmed() : text;
    return {code, ui::nameOfNowOf(ui::NameKind::Account, code, storedName).trimmed()};
}

// Builds a query listing every card with its three account columns replaced by their shown text.
// The distinct stored texts become a VALUES list of bound pairs in a CTE, and each account column
// looks its text up there, falling back to the stored text.
CardList cardList()
{
    // Each account text the cards hold, read once, with what its box shows.
    CardList list;
    QStringList shownTexts;
    const db::ResultSet texts = db::select(
        QStringLiteral("select gdzckm from %1 union select ljzjkm from %1 union select dyzjkm from %1").arg(cards()));
    for (const auto& r : texts.rows())
        if (!r.value(0).isNull()) {
            shownTexts << QStringLiteral("(?,?)");
            list.params << r.value(0) << cardAccount(r.value(0).toString()).shown();
        }
    QStringList columns;
    for (const QString& c : db::columnNames(tab_gdzcku)) {
        const QString column = db::checkIdentifier(c);
        // With no stored texts, the CTE is left out, since a VALUES list needs at least one row,
        // and the columns are read as stored.
        columns << (!shownTexts.isEmpty() && cardAccountColumns().contains(c, Qt::CaseInsensitive)
                        ? QStringLiteral("coalesce((select a.shown from card_account a where a.stored=c.%1),c.%1) as %1").arg(column)
                        : QStringLiteral("c.") + column);
    }
    list.sql = (shownTexts.isEmpty() ? QString()
                                     : QStringLiteral("with card_account(stored,shown) as (values %1) ").arg(shownTexts.join(u','))) +
               QStringLiteral("select ") + columns.join(u',') + QStringLiteral(" from %1 c order by c.zc_bianma").arg(cards());
    return list;
}

const QStringList& cardNumberColumns()
{
    static const QStringList c = {QStringLiteral("yz"),     QStringLiteral("ljzj"),  QStringLiteral("czl"),
                                  QStringLiteral("yjjcz"),  QStringLiteral("yjsyyf"), QStringLiteral("yjtyf"),
                                  QStringLiteral("yzjl"),   QStringLiteral("yzje")};
    return c;
}

namespace {

QString numberCaption(const QString& column)
{
    static const QMap<QString, QString> captions{
        {QStringLiteral("yz"), QStringLiteral("入帐原值")},       {QStringLiteral("ljzj"), QStringLiteral("累计折旧")},
        {QStringLiteral("czl"), QStringLiteral("预计净残值率")},  {QStringLiteral("yjjcz"), QStringLiteral("预计净残值")},
        {QStringLiteral("yjsyyf"), QStringLiteral("预计使用月份")}, {QStringLiteral("yjtyf"), QStringLiteral("已计提月份")},
        {QStringLiteral("yzjl"), QStringLiteral("月折旧率")},     {QStringLiteral("yzje"), QStringLiteral("月折旧额")}};
    return captions.value(column);
}

QString cardText(const Card& c, const QString& column)
{
    const QString v = c.texts.value(column);
    // Every text is upper-cased, so the duplicate checks on kp_bianma and zc_bianma compare in one
    // case.
    return (column == QStringLiteral("name") ? text::cleanName(v) : v.trimmed()).toUpper();
}

// The card's amounts: its value and the depreciation on it, each with the word its refusals use.
const QMap<QString, QString>& cardAmounts()
{
    static const QMap<QString, QString> words{{QStringLiteral("yz"), QStringLiteral("原值")},
                                              {QStringLiteral("ljzj"), QStringLiteral("累计折旧")}};
    return words;
}

// The card's money boxes (its value, the depreciation, the residual value and the monthly
// depreciation): held to the cent.
bool cardMoney(const QString& column)
{
    static const QStringList columns{QStringLiteral("yz"), QStringLiteral("ljzj"), QStringLiteral("yjjcz"), QStringLiteral("yzje")};
    return columns.contains(column);
}

// The numbers typed on the card, by column (a field left empty has none), or the refusal of the
// first that cannot be stored.
struct CardNumbers {
    QMap<QString, double> values;
    Refusal refusal;
};

// Reads each column in cardNumberColumns order, skips empty fields and stops at the first refusal.
CardNumbers cardNumbers(const Card& c)
{
    CardNumbers out;
    for (const QString& col : cardNumberColumns()) {
        const QString typed = c.numbers.value(col).trimmed();
        if (typed.isEmpty())
            continue;
        // yjtyf is read as a whole number, money columns are held to the cent, and the rest are
        // read as plain numbers.
        const bool whole = col == QStringLiteral("yjtyf");
        bool ok = false;
        const bool amount = cardMoney(col);
        // An amount held to the cent from the digits typed.
        const std::optional<double> read = whole    ? std::nullopt
                                           : amount ? money::readHeld(typed, kCents)
                                                    : money::readNumber(typed);
        const double v = whole ? double(typed.toLongLong(&ok)) : read.value_or(0);
        ok = whole ? ok : read.has_value();
        QString why;
        // An unreadable non-whole value gets the shared not-a-number text. An unreadable whole
        // value or an out-of-limit non-money value gets the caption's message. An out-of-limit
        // amount gets the limit text, and a negative yz or ljzj gets its own word.
        if (!whole && !ok)
            why = money::notANumberMessage(typed);
        else if (!ok || (!amount && !money::withinLimit(v, kCents)))
            why = numberCaption(col) + QStringLiteral("必须是数字。");
        else if (amount && !money::withinLimit(v, kCents))
            why = money::limitMessage();
        else if (cardAmounts().contains(col) && v < 0)
            why = cardAmounts().value(col) + QStringLiteral("不能为负数。");
        if (!why.isEmpty()) {
            out.refusal = {why, col};
            return out;
        }
        // Amounts are held to each other and stored as they round to the cent.
        out.values.insert(col, amount ? money::round(v, kCents) : v);
    }
    return out;
}

// Shared by cardRefusal and saveCard, so both report the same text.
const QString kDepreciationAboveValue = QStringLiteral("累计折旧不能大于原值。");

// Whether the depreciation exceeds the value, a value never stored counting as 0.
bool depreciationAboveValue(const QVariant& value, const QVariant& depreciation)
{
    // Compared at the cent, so a depreciation equal to the value passes. A null QVariant converts
    // to 0.
    return money::compare(depreciation.toDouble(), value.toDouble(), kCents) > 0;
}

}  // namespace

// Returns the first refusal for the form with the column to focus: the required text fields first,
// then the numbers, then value against depreciation when both were typed.
Refusal cardRefusal(const Card& c)
{
    const struct {
        const char* column;
        const char* message;
    } required[] = {{"kp_bianma", "资产卡片编号不能为空。"},
                    {"zc_bianma", "固定资产编号不能为空。"},
                    {"name", "固定资产名称不能为空。"},
                    {"type", "固定资产类别不能为空。"}};
    for (const auto& r : required)
        if (cardText(c, QLatin1String(r.column)).isEmpty())
            return {QString::fromUtf8(r.message), QLatin1String(r.column)};
    const CardNumbers numbers = cardNumbers(c);
    if (!numbers.refusal.message.isEmpty())
        return numbers.refusal;
    // Both typed: held to each other here; else saveCard holds them with the stored one.
    if (numbers.values.contains(QStringLiteral("yz")) && numbers.values.contains(QStringLiteral("ljzj")) &&
        depreciationAboveValue(numbers.values.value(QStringLiteral("yz")), numbers.values.value(QStringLiteral("ljzj"))))
        return {kDepreciationAboveValue, QStringLiteral("ljzj")};
    return {};
}

// Returns an empty string once stored, otherwise the refusal message. A negative editId inserts a
// new card, and any other value updates the card with that ID. Only typed number columns are
// written, so on an edit an empty number field keeps its stored value.
QString saveCard(const Card& c, qint64 editId)
{
    // Every check first: a card with a refusal stores nothing.
    const CardNumbers typed = cardNumbers(c);
    if (!typed.refusal.message.isEmpty())
        return typed.refusal.message;
    QList<QPair<QString, QVariant>> numbers;
    for (const QString& col : cardNumberColumns())
        if (typed.values.contains(col))
            numbers << qMakePair(col, QVariant(typed.values.value(col)));
    db::Transaction t(db::Transaction::Mode::Immediate);
    const QString table = cards();
    // On an edit an amount left empty keeps the stored one, which the other is held to.
    const db::ResultSet stored = db::select(QStringLiteral("select yz, ljzj from %1 where ID=?").arg(table), {editId});
    auto amount = [&](const QString& col) {
        return typed.values.contains(col) ? QVariant(typed.values.value(col)) : stored.isEmpty() ? QVariant() : stored.value(0, col);
    };
    if (depreciationAboveValue(amount(QStringLiteral("yz")), amount(QStringLiteral("ljzj"))))
        return kDepreciationAboveValue;
    // ID<>editId lets an edited card keep its own codes, while a new card is compared with every
    // row.
    if (db::scalar(QStringLiteral("select count(*) from %1 where kp_bianma=? and ID<>?").arg(table),
                   {cardText(c, QStringLiteral("kp_bianma")), editId})
            .toLongLong() > 0)
        return QStringLiteral("固定资产库有重复的卡片编号。");
    if (db::scalar(QStringLiteral("select count(*) from %1 where zc_bianma=? and ID<>?").arg(table),
                   {cardText(c, QStringLiteral("zc_bianma")), editId})
            .toLongLong() > 0)
        return QStringLiteral("固定资产库有重复的资产编号。");
    QStringList columns;
    db::Params values;
    for (const QString& col : cardTextColumns()) {
        columns << col;
        values << cardText(c, col);
    }
    columns << QStringLiteral("rzdate");
    values << day(c.rzdate);
    for (const auto& [col, v] : numbers) {
        columns << col;
        values << v;
    }
    if (editId < 0) {
        db::exec(QStringLiteral("insert into %1(%2) values(%3)")
                     .arg(table, columns.join(QLatin1Char(',')), QStringList(columns.size(), QStringLiteral("?")).join(QLatin1Char(','))),
                 values);
    } else {
        QStringList sets;
        for (const QString& col : columns)
            sets << col + QStringLiteral("=?");
        // Appended after the set values for the where clause.
        values << editId;
        db::exec(QStringLiteral("update %1 set %2 where ID=?").arg(table, sets.join(QLatin1Char(','))), values);
    }
    t.commit();
    return {};
}

// Deletes the card row by ID; a missing ID deletes nothing.
void removeCard(qint64 id) { db::exec(QStringLiteral("delete from %1 where ID=?").arg(cards()), {id}); }

// Only the four known lookup tables are read, and any other name returns an empty list, which
// keeps caller text out of the SQL.
QStringList lookupNames(const QString& table)
{
    static const QStringList known = {QStringLiteral("gdzctypeku"), QStringLiteral("gdzczjfsku"), QStringLiteral("gdzcsyzkku"),
                                      QStringLiteral("gdzczjffku")};
    if (!known.contains(table))
        return {};
    // Dropping the last two characters gives the prefix of the table's _name and _bianma columns;
    // e.g. gdzctypeku gives gdzctype.
    const QString stem = table.chopped(2);
    QStringList names;
    const db::ResultSet selected = db::select(QStringLiteral("select %1_name from %2 order by %1_bianma").arg(stem, table));
    for (const auto& r : selected.rows())
        names << r.value(0).toString().trimmed();
    return names;
}

}  // namespace bankledger
