/*
 * Keeps the rows of zhangtaoku and, per set, a copy of each base table the database holds.
 * Creating and deleting touch the row and the copies in one immediate transaction. chooseSet
 * writes the chosen code and each base's table name into the globals and then runs every listener
 * registered through onSetChosen; deleting the chosen set resets those globals and runs the
 * listeners too.
 */
#include "ledger/accountsets.h"

#include "base/globals.h"
#include "base/messages.h"
#include "base/text.h"
#include "db/database.h"

namespace ledger {

namespace {

std::vector<std::function<void()>>& listeners()
{
    // A function-local static is built on first use, so onSetChosen works even when called during
    // another file's static initialisation.
    static std::vector<std::function<void()>> l;
    return l;
}

// These 19 columns fix the order of valuesOf, of the 19 placeholders in createSet and of the
// assignments in updateSet.
const QString kColumns = QStringLiteral(
    "bianma,dw_name,gsxz,sshy,zgkj_name,start_date,kmjs,j1,j2,j3,j4,j5,j6,j7,j8,j9,j10,j11,j12");

db::Params valuesOf(const AccountSet& s)
{
    db::Params p{s.bianma,
                 text::cleanName(s.dw_name),
                 s.gsxz.trimmed(),
                 s.sshy.trimmed(),
                 text::cleanName(s.zgkj_name),
                 s.start_date.toString(QStringLiteral("yyyy-MM-dd")),
                 s.kmjs};
    for (int k = 0; k < kMaxLevels; ++k) {
        // value() gives a null variant past the end of the list, so there are always twelve level
        // values; with four levels given, j5 to j12 are stored as NULL.
        const QVariant v = s.levels.value(k);
        p << (v.isNull() ? QVariant() : QVariant(v.toInt()));
    }
    return p;
}

// The bases the database holds, in the order of setBases().
QStringList heldBases()
{
    QStringList held;
    for (const SetBase& b : setBases())
        if (db::tableExists(QLatin1String(b.name)))
            held << QLatin1String(b.name);
    return held;
}

bool ensureCopies(qint64 bianma, const QStringList& held)
{
    bool made = false;
    for (const QString& base : held) {
        const QString copy = setTable(base, bianma);
        if (!db::tableExists(copy)) {
            db::copyTable(base, copy);
            made = true;
        }
        // copyIndexes comes first in the test, so it still runs after made is already true.
        made = db::copyIndexes(base, copy) > 0 || made;
    }
    return made;
}

}  // namespace

QString setTable(const QString& base, qint64 code)
{
    // For example, base "kemuku" and code 5 give "kemuku5".
    return db::checkIdentifier(base + QString::number(code));
}

qint64 nextSetCode()
{
    const QVariant max = db::scalar(QStringLiteral("select max(bianma) from zhangtaoku"));
    // max over an empty table is NULL, giving 1; codes 1, 2 and 7 give 8.
    return max.isNull() ? 1 : max.toLongLong() + 1;
}

std::optional<AccountSet> loadSet(qint64 bianma)
{
    const db::ResultSet r =
        db::select(QStringLiteral("select %1 from zhangtaoku where bianma=?").arg(kColumns), {bianma});
    if (r.isEmpty())
        return std::nullopt;
    AccountSet s;
    s.bianma = r.field("bianma").asInteger();
    s.dw_name = r.field("dw_name").trimmed();
    s.gsxz = r.field("gsxz").trimmed();
    s.sshy = r.field("sshy").trimmed();
    s.zgkj_name = r.field("zgkj_name").trimmed();
    s.start_date = QDate::fromString(r.field("start_date").trimmed(), QStringLiteral("yyyy-MM-dd"));
    s.kmjs = static_cast<int>(r.field("kmjs").asInteger());
    for (int k = 1; k <= kMaxLevels; ++k)
        s.levels << r.field(QStringLiteral("j%1").arg(k)).variant();
    return s;
}

QString refusalOf(const AccountSet& set)
{
    if (text::cleanName(set.dw_name).isEmpty())
        return QStringLiteral("单位名称不能为空。");
    if (text::cleanName(set.zgkj_name).isEmpty())
        return QStringLiteral("会计主管不能为空。");
    return {};
}

std::optional<int> levelDigits(const QString& typed)
{
    bool ok = false;
    const int d = typed.trimmed().toInt(&ok);
    if (!ok || d < 1 || d > 6)
        return std::nullopt;
    return d;
}

void createSet(const AccountSet& set)
{
    // The refusal is thrown before the transaction begins, so nothing is written.
    if (const QString why = refusalOf(set); !why.isEmpty())
        throw db::DbError(why);
    db::Transaction t(db::Transaction::Mode::Immediate);
    db::exec(QStringLiteral("insert into zhangtaoku(%1) values(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)").arg(kColumns),
             valuesOf(set));
    ensureCopies(set.bianma, heldBases());
    t.commit();
}

void updateSet(const AccountSet& set)
{
    if (const QString why = refusalOf(set); !why.isEmpty())
        throw db::DbError(why);
    db::Params p = valuesOf(set);
    // The code is moved from the front to the end, leaving the 18 set values followed by the code
    // for the where clause.
    p.removeFirst();
    p << set.bianma;
    db::exec(QStringLiteral("update zhangtaoku set dw_name=?,gsxz=?,sshy=?,zgkj_name=?,start_date=?,kmjs=?,j1=?,j2=?,"
                            "j3=?,j4=?,j5=?,j6=?,j7=?,j8=?,j9=?,j10=?,j11=?,j12=? where bianma=?"),
             p);
}

void deleteSet(qint64 bianma)
{
    db::Transaction t(db::Transaction::Mode::Immediate);
    db::exec(QStringLiteral("delete from zhangtaoku where bianma=?"), {bianma});
    for (const SetBase& b : setBases())
        db::dropTable(setTable(QLatin1String(b.name), bianma));
    t.commit();
    // The screens of the chosen set must not go on with tables that are gone: every name goes
    // back to what the login gives it (the business tables their base names, the finance
    // tables none), as when no set has been chosen.
    if (zhangtao_bianma == QString::number(bianma)) {
        // The globals are reset before the listeners run, so the screens they notify see no chosen
        // set.
        forgetChosenSet();
        for (const auto& f : listeners())
            f();
    }
}

bool ensureSetTables(qint64 bianma)
{
    db::Transaction t(db::Transaction::Mode::Immediate);
    const bool made = ensureCopies(bianma, heldBases());
    t.commit();
    return made;
}

void ensureAllSets()
{
    // The codes and the held bases are read once, and every set is then brought up to date in a
    // single transaction.
    const db::ResultSet sets = db::select(QStringLiteral("select bianma from zhangtaoku order by bianma"));
    const QStringList held = heldBases();
    db::Transaction t(db::Transaction::Mode::Immediate);
    for (const auto& row : sets.rows())
        ensureCopies(row[0].toLongLong(), held);
    t.commit();
}

void chooseSet(qint64 bianma)
{
    // The code and the table names are written before any listener runs, so each listener sees the
    // new set.
    zhangtao_bianma = QString::number(bianma);
    for (const SetBase& b : setBases())
        *b.global = setTable(QLatin1String(b.name), bianma);
    for (const auto& f : listeners())
        f();
}

bool setChosen() { return !zhangtao_bianma.isEmpty(); }

bool requireChosenSet()
{
    if (setChosen())
        return true;
    ui::messages().error(QStringLiteral("没有打开帐套,无权执行操作。"));
    return false;
}

void onSetChosen(std::function<void()> f) { listeners().push_back(std::move(f)); }

}  // namespace ledger
