/*
 * Keeps the opening-balance table in step with the chart of accounts, and checks and stores the
 * receivable and payable openings typed into the entry dialog. sync and normalise each run all
 * their statements in one immediate transaction: sync adds, renames and drops rows against the
 * chart, and normalise derives jiefang and daifang from jine and fangxiang. parseAmount,
 * amountRefusal and sideOf feed refusal, which add and update run before values builds the six
 * bound parameters. add checks inside its transaction, so the duplicate-code count and the insert
 * share one write transaction; update and remove open none.
 */
#include "ledger/openings.h"

#include "base/globals.h"
#include "base/money.h"
#include "base/text.h"
#include "db/database.h"
#include "ledger/chart.h"
#include "ui/namesofnow.h"

namespace ledger::openings {

namespace {

// Openings are held to the cent, whatever the amount setting says.
constexpr int kCents = 2;

// Both table names go through db::checkIdentifier because they are pasted into the SQL text, where
// names cannot be bound as parameters.
QString table() { return db::checkIdentifier(tab_gocomeqichuku); }
QString chart() { return db::checkIdentifier(tab_kemuku); }

// An account has children when some account names its code as parent (ID_S is INTEGER, so
// "1002" and 1002 meet).
QString hasChildren(const QString& code) { return QStringLiteral("exists (select 1 from %1 s where s.ID_S=%2)").arg(chart(), code); }
// A row counts as empty only when jine, jiefang and daifang are each zero or null; sync drops a
// parent account's row only in that case.
const QString kNoAmount = QStringLiteral("coalesce(jine,0)=0 and coalesce(jiefang,0)=0 and coalesce(daifang,0)=0");
// A side that is null, blank after trimming, or "平" counts as no side; normalise clears the debit
// and credit columns of such rows.
const QString kNoSide = QStringLiteral("coalesce(trim(fangxiang),'') in ('','平')");
// jine is an amount to the cent.
const QString kHoldsAmount = QStringLiteral("round(coalesce(jine,0)*100)<>0");

}  // namespace

// The order matters: missing leaf rows are inserted, rows of vanished codes are deleted, names are
// refreshed, empty parent rows are dropped, and only then are the remaining parent rows listed. So
// the returned codes, sorted by kemudm, are exactly the parents still holding an amount.
QStringList sync()
{
    const QString o = table();
    const QString c = chart();
    db::Transaction t(db::Transaction::Mode::Immediate);
    // A row is added only for an account with no children and only when no row of that code
    // exists, so running sync again adds nothing twice.
    db::exec(QStringLiteral("insert into %1(kemudm,name) select k.ID_T, k.name from %2 k where not %3"
                            " and not exists (select 1 from %1 x where x.kemudm=k.ID_T) order by k.ID_T")
                 .arg(o, c, hasChildren(QStringLiteral("k.ID_T"))));
    // A row whose kemudm no longer matches any chart code goes, whatever amount it holds.
    db::exec(QStringLiteral("delete from %1 where not exists (select 1 from %2 k where k.ID_T=%1.kemudm)").arg(o, c));
    // Each row names its account as the chart names it now: the grid, its status line, the card
    // and the print read the row.
    const QString now = ui::nameOfNow(ui::NameKind::Account, o + QStringLiteral(".kemudm"), o + QStringLiteral(".name"));
    // "is not" also treats null as different, so a null name is rewritten too, while rows already
    // carrying the current name are not touched.
    db::exec(QStringLiteral("update %1 set name=%2 where name is not %2").arg(o, now));
    // A parent's row goes only when all three amount columns are empty; a parent row holding any
    // amount stays and is listed below.
    db::exec(QStringLiteral("delete from %1 where %2 and %3").arg(o, hasChildren(o + QStringLiteral(".kemudm")), kNoAmount));
    QStringList kept;
    // After the delete above, every parent row left holds some amount, so these are the balances
    // the user still has to move to a child.
    const db::ResultSet result = db::select(QStringLiteral("select kemudm from %1 where %2 order by kemudm")
                                          .arg(o, hasChildren(o + QStringLiteral(".kemudm"))));
    for (const auto& row : result.rows())
        kept << row[0].toString();
    // The list is read before the commit, inside the same transaction, so it matches what was just
    // written.
    t.commit();
    return kept;
}

// The three steps run in order: rows holding an amount without a side first get their class's
// side, then the debit and credit columns follow the side, and finally rows with no side or "平"
// are cleared.
void normalise()
{
    const QString o = table();
    db::Transaction t(db::Transaction::Mode::Immediate);
    // An amount typed without a side stands on its class's side.
    for (const QString& cls : ledger::accountClasses())
        if (const QString side = ledger::normalSide(cls); !side.isEmpty())
            db::exec(QStringLiteral("update %1 set fangxiang=? where coalesce(trim(fangxiang),'')='' and %2"
                                    " and exists (select 1 from %3 k where k.ID_T=%1.kemudm and k.type=?)")
                         .arg(o, kHoldsAmount, chart()),
                     {side, cls});
    // Runs after the class sides are filled, so a row that has just received a side also gets its
    // debit and credit. For example, jine 50 with fangxiang "借" ends as jiefang 50 and daifang 0.
    db::exec(QStringLiteral("update %1 set jiefang=jine, daifang=0 where fangxiang='借'").arg(o));
    db::exec(QStringLiteral("update %1 set daifang=jine, jiefang=0 where fangxiang='贷'").arg(o));
    // Rows with no side keep jine only when it rounds to a non-zero number of cents. For example,
    // 0.004 rounds to 0 cents and becomes 0, while 12.5 stays; jiefang and daifang become 0 either
    // way.
    db::exec(QStringLiteral("update %1 set jine=case when %2 then jine else 0 end, jiefang=0, daifang=0 where %3")
                 .arg(o, kHoldsAmount, kNoSide));
    t.commit();
}

// The text is read to two decimals by money::readHeld. A blank text that cannot be read gets the
// fixed type message, any other unreadable text gets the message money::notANumberMessage builds
// from it, and a value past money::withinLimit gets the limit message. Every refusal carries value
// 0.
Amount parseAmount(const QString& typed)
{
    const std::optional<double> read = money::readHeld(typed, kCents);
    if (!read)
        return {0, typed.trimmed().isEmpty() ? QStringLiteral("期初余额输入类型无效。") : money::notANumberMessage(typed)};
    if (!money::withinLimit(*read, kCents))
        return {0, money::limitMessage()};
    return {*read, {}};
}

// The checks run in order: empty, then unreadable or over the limit, then negative. The negative
// test looks for a minus sign anywhere in the trimmed text, not at the parsed value.
QString amountRefusal(const QString& typed)
{
    const QString amount = typed.trimmed();
    if (amount.isEmpty())
        return QStringLiteral("期初余额不能为空。");
    const Amount a = parseAmount(amount);
    if (!a.refusal.isEmpty())
        return a.refusal;
    if (amount.contains(QLatin1Char('-')))
        return QStringLiteral("期初余额不能为负数。");
    return {};
}

// A zero amount, or "借" or "贷" chosen, keeps the chosen side with no refusal. "平" with an amount
// is refused. Any other choice with an amount, empty or not, takes the normal side of the
// account's class. An unknown code, or a class with no side, is refused.
Side sideOf(const QString& code, const QString& chosen, double amount)
{
    const QString side = chosen.trimmed();
    if (money::isZero(amount, kCents) || side == QStringLiteral("借") || side == QStringLiteral("贷"))
        return {side, {}};
    if (side == QStringLiteral("平"))
        return {side, QStringLiteral("余额方向为平,期初余额必须为0。")};
    const std::optional<ledger::Account> account = ledger::findAccount(code.trimmed());
    const QString normal = account ? ledger::normalSide(account->type) : QString();
    if (normal.isEmpty())
        return {side, QStringLiteral("余额方向不能为空。")};
    return {normal, {}};
}

// The checks run in a fixed order, so the user sees the first refusal only: amount, code prefix,
// name, empty code, duplicate (adding only), and side last.
QString refusal(const PartyOpening& p, bool adding)
{
    if (const QString why = amountRefusal(p.amount); !why.isEmpty())
        return why;
    const QString code = p.code.trimmed();
    // Only codes longer than four characters face the prefix test: "11310005" passes, "10010001"
    // is refused, and "113" passes here.
    if (code.size() > 4 && code.left(4) != kReceivable && code.left(4) != kPayable)
        return QStringLiteral("编码无效,请检查编码长度或前四位编码。");
    if (text::cleanName(p.name).isEmpty())
        return QStringLiteral("往来单位不能为空。");
    if (code.isEmpty())
        return QStringLiteral("单位编码不能为空。");
    // The duplicate count uses the trimmed code, the same form values binds, so " 1131" and "1131"
    // meet.
    if (adding && db::scalar(QStringLiteral("select count(*) from %1 where kemudm=?").arg(table()), {code}).toInt() > 0)
        return QStringLiteral("科目期初库已存在该记录。");
    // By this point amountRefusal has accepted the text, so parsing it again yields the real value
    // for sideOf.
    return sideOf(code, p.side, parseAmount(p.amount).value).refusal;
}

namespace {

// The parameter order is name, side, jine, jiefang, daifang, code, which matches the placeholders
// of both add's insert and update's set-then-where. An empty side is bound as a null QVariant, so
// fangxiang is stored as NULL. For example, amount "80" with side "贷" gives jine 80, jiefang 0,
// daifang 80.
db::Params values(const PartyOpening& p)
{
    const double v = parseAmount(p.amount).value;
    const QString side = sideOf(p.code, p.side, v).side;
    const bool debit = side == QStringLiteral("借"), credit = side == QStringLiteral("贷");
    return {text::cleanName(p.name), side.isEmpty() ? QVariant() : QVariant(side), v, debit ? v : 0.0, credit ? v : 0.0,
            p.code.trimmed()};
}

}  // namespace

QString add(const PartyOpening& p)
{
    db::Transaction t(db::Transaction::Mode::Immediate);
    // The check runs inside the transaction; on a refusal the function returns before commit.
    const QString why = refusal(p, true);
    if (!why.isEmpty())
        return why;
    db::exec(QStringLiteral("insert into %1(name,fangxiang,jine,jiefang,daifang,kemudm) values(?,?,?,?,?,?)").arg(table()),
             values(p));
    t.commit();
    return {};
}

// Runs without a transaction or an existence check: when no row has the code, the update changes
// nothing and the empty string is still returned.
QString update(const PartyOpening& p)
{
    const QString why = refusal(p, false);
    if (!why.isEmpty())
        return why;
    db::exec(QStringLiteral("update %1 set name=?, fangxiang=?, jine=?, jiefang=?, daifang=? where kemudm=?").arg(table()),
             values(p));
    return {};
}

void remove(const QString& code)
{
    // The code is trimmed here as in the checks, so a padded code matches its stored row.
    db::exec(QStringLiteral("delete from %1 where kemudm=?").arg(table()), {code.trimmed()});
}

}  // namespace ledger::openings
