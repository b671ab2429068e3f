#include "cashbank/balances.h"

#include <limits>

#include "base/globals.h"
#include "base/money.h"
#include "base/settings.h"
#include "db/database.h"
#include "documents/closedyear.h"

namespace cashbank {

namespace {

// 10^decimals as SQL text: the whole units of one in a figure stored at the decimals.
QString scale(int decimals) { return QLatin1Char('1') + QString(qBound(0, decimals, 8), QLatin1Char('0')); }

QString day(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

// A code bound as a number where it is one (account codes are integers), else as text.
QVariant codeValue(const QString& code)
{
    bool ok = false;
    const qint64 n = code.trimmed().toLongLong(&ok);
    return ok ? QVariant(n) : QVariant(code.trimmed());
}

}  // namespace

BalanceTables tradeTables()
{
    BalanceTables t;
    t.accounts = tab_jxczhanghuku;
    t.journal = tab_jxcchunaliushuizhangku;
    t.decimals = appSettings().amountDecimals();
    t.closedYears = true;
    return t;
}

RunningTables tradeRunningTables()
{
    RunningTables t;
    t.accounts = tab_jxczhanghuku;
    t.journal = tab_jxcchunaliushuizhangku;
    t.target = QStringLiteral("yhckliushuizhangku_") + current_gonghao;
    t.tradeMoney = true;
    t.decimals = appSettings().amountDecimals();
    t.closedYears = true;
    return t;
}

BalanceTotals Find(const QDate& asOf, const BalanceTables& tables)
{
    // The rows of the day's year: a closed year's in its archives, from the openings it started with.
    const documents::Stretch year = tables.closedYears ? documents::stretchOf(asOf) : documents::Stretch{};
    const QString cards = db::checkIdentifier(tables.accounts);
    const QString accounts = db::checkIdentifier(documents::openingsOf(year, tables.accounts));
    const QString journal = db::checkIdentifier(year.table(tables.journal));
    const QString scratch = db::checkIdentifier(tables.scratch);
    const QString result = db::checkIdentifier(tables.result);
    const QString d = day(asOf);
    const int dec = tables.decimals;
    // Every sum is exact: whole units, kept as figures.
    const auto sum = [dec](const QString& column) { return money::sqlFigure(column, dec); };

    db::Transaction t(db::Transaction::Mode::Immediate);
    db::exec(QStringLiteral("delete from ") + scratch);
    // Each source adds one row per code: its sums up to the day.
    QString sources =
        QStringLiteral("select cast(bianma as text), max(kaihuhang), max(zhanghao), %1, %2 from %3 group by bianma")
            .arg(sum(QStringLiteral("jiefang")), sum(QStringLiteral("daifang")), accounts) +
        QStringLiteral(" union all select kemudm, max(name), max(zhanghao), %1, %2 from %3 where fsdate<=? group by kemudm")
            .arg(sum(QStringLiteral("jiefang")), sum(QStringLiteral("daifang")), journal);
    db::Params params{d};
    if (tables.tradeMoney) {
        sources += QStringLiteral(" union all select cast(zh_bianma as text), max(fkzhu), max(fkzhao), 0, %1 from %2"
                                  " where fkdate<=? group by zh_bianma")
                       .arg(sum(QStringLiteral("fkjine")), db::checkIdentifier(year.table(tab_fukuanmingxiku)));
        sources += QStringLiteral(" union all select cast(zh_bianma as text), max(skzhu), max(skzhao), %1, 0 from %2"
                                  " where skdate<=? group by zh_bianma")
                       .arg(sum(QStringLiteral("skjine")), db::checkIdentifier(year.table(tab_shoukuanmingxiku)));
        params << d << d;
    }
    db::exec(QStringLiteral("insert into %1(kemudm,name,zhanghao,jiefang,daifang) ").arg(scratch) + sources, params);

    db::exec(QStringLiteral("delete from ") + result);
    // Each account under the name and number its card holds now (the rows' own for a code no card
    // holds): the year-end writes them back onto the cards.
    db::exec(QStringLiteral("insert into %1(kemudm,kaihuhang,zhanghao,jiefang,daifang,yue,fangxiang) "
                            "select kemudm, name, zhanghao, money_figure(j,%5), money_figure(c,%5), money_figure(abs(j-c),%5), "
                            "case when j-c>=0 then '借' else '贷' end "
                            "from (select s.kemudm as kemudm, coalesce((select b_card.kaihuhang from %6 b_card where "
                            "cast(b_card.bianma as text)=s.kemudm), max(s.name)) as name, coalesce((select b_card.zhanghao "
                            "from %6 b_card where cast(b_card.bianma as text)=s.kemudm), max(s.zhanghao)) as zhanghao, "
                            "%2 as j, %3 as c from %4 s group by s.kemudm)")
                 .arg(result, money::sqlUnits(QStringLiteral("s.jiefang"), dec), money::sqlUnits(QStringLiteral("s.daifang"), dec),
                      scratch, QString::number(dec), cards));

    BalanceTotals totals;
    const std::optional<qint64> net = netUnits(tables.result, dec, &totals.rows);
    if (net) {
        totals.side = *net > 0 ? QStringLiteral("借") : QStringLiteral("贷");
        totals.units = *net > 0 ? *net : -*net;
    }
    if (tables.totalRow)
        db::exec(QStringLiteral("insert into %1(kemudm,fangxiang,yue,id) values('合计',?,?,1)").arg(result),
                 {net ? QVariant(totals.side) : QVariant(), totals.units ? money::figure(*totals.units, dec) : QVariant()});
    t.commit();
    return totals;
}

std::optional<qint64> netUnits(const QString& table, int decimals, int* rows)
{
    qint64 debit = 0, credit = 0;
    try {
        const db::ResultSet r = db::select(QStringLiteral("select count(*), %1, %2 from %3")
                                               .arg(money::sqlUnits(QStringLiteral("jiefang"), decimals),
                                                    money::sqlUnits(QStringLiteral("daifang"), decimals), db::checkIdentifier(table)));
        if (rows)
            *rows = r.value(0, 0).toInt();
        debit = r.value(0, 1).toLongLong();
        credit = r.value(0, 2).toLongLong();
    } catch (const db::DbError& e) {
        if (e.message() != money::totalLimitMessage())
            throw;
        if (rows)
            *rows = db::scalar(QStringLiteral("select count(*) from ") + db::checkIdentifier(table)).toInt();
        return std::nullopt;
    }
    qint64 net = 0;
    if (__builtin_sub_overflow(debit, credit, &net) || net == std::numeric_limits<qint64>::min())
        return std::nullopt;
    return net;
}

void buildRunningBalance(const QString& code, const QDate& start, const QDate& end, const RunningTables& tables)
{
    // The days' years: the opening is that of the first day's, the movements are read in each,
    // and each year after the first runs on from the openings it started with.
    const QList<documents::Stretch> years =
        tables.closedYears ? documents::stretchesOf(start, end) : QList<documents::Stretch>{documents::Stretch{}};
    const QString scratch = db::checkIdentifier(tables.scratch);
    const QString templ = db::checkIdentifier(tables.templ);
    const QString target = db::checkIdentifier(tables.target);
    const QString key = code.trimmed();
    const int dec = tables.decimals;
    // Every sum and balance is exact: whole units, kept as figures.
    const auto sum = [dec](const QString& column) { return money::sqlFigure(column, dec); };

    // Payments (money out) and receipts (money in) on the account count beside the journal:
    // their rows as (fsdate, zy, src, ID, j, c), src telling the sources apart.
    const auto tradeOf = [&](const documents::Stretch& year) {
        return QStringLiteral("select fkdate as fsdate, fkzhaiyao as zy, 1 as src, ID, 0 as j, fkjine as c from %1 where zh_bianma=?"
                              " union all select skdate, skzhaiyao, 2, ID, skjine, 0 from %2 where zh_bianma=?")
            .arg(db::checkIdentifier(year.table(tab_fukuanmingxiku)), db::checkIdentifier(year.table(tab_shoukuanmingxiku)));
    };
    const db::Params tradeParams{codeValue(key), codeValue(key)};
    // What the account holds in a year's tables before a day, written into the scratch: its row
    // among the openings the year started with and its movements dated before the day. Returns
    // the balance in whole units; `rows` receives the count of the sources holding any.
    const auto openingOf = [&](const documents::Stretch& year, const QDate& before, int* rows) {
        const QString accounts = db::checkIdentifier(documents::openingsOf(year, tables.accounts));
        const QString journal = db::checkIdentifier(year.table(tables.journal));
        db::exec(QStringLiteral("delete from ") + scratch);
        const QString since =
            tables.openingFromAccountDate
                ? QStringLiteral(" and fsdate>=coalesce((select min(jzdate) from %1 where bianma=?),'')").arg(accounts)
                : QString();
        db::Params params{codeValue(key), key, day(before)};
        if (tables.openingFromAccountDate)
            params << codeValue(key);
        QString trade;
        if (tables.tradeMoney) {
            trade = QStringLiteral(" union all select k, j, c from (select ? as k, %1 as j, %2 as c, count(*) as n from (%3)"
                                   " where fsdate<?) where n>0")
                        .arg(sum(QStringLiteral("j")), sum(QStringLiteral("c")), tradeOf(year));
            params << key << tradeParams << day(before);
        }
        db::exec(QStringLiteral("insert into %1(kemudm,jiefang,daifang) "
                                "select cast(bianma as text), %2, %3 from %4 where bianma=? group by bianma "
                                "union all select kemudm, %2, %3 from %5 where kemudm=? and fsdate<?%6 group by kemudm%7")
                     .arg(scratch, sum(QStringLiteral("jiefang")), sum(QStringLiteral("daifang")), accounts, journal, since, trade),
                 params);
        const std::optional<qint64> net = netUnits(tables.scratch, dec, rows);
        if (!net)
            throw money::totalOutOfRange();
        return *net;
    };

    db::Transaction t(db::Transaction::Mode::Immediate);
    // A year after the first starts from its own openings (what its carry-over brought in, as the
    // cards or openings were set since), not from where the year before it ended: the balance
    // after its days is what the year alone shows.
    QList<qint64> bases(years.size(), 0);
    for (qsizetype at = 1; at < years.size(); ++at) {
        int rows = 0;
        bases[at] = openingOf(years.at(at), years.at(at).after.addDays(1), &rows);
    }
    // The opening: the account's own row and its movements before the first day; the scratch
    // keeps its contributions.
    int openingRows = 0;
    const qint64 opening = bases[0] = openingOf(years.first(), start, &openingRows);
    const QString side = openingRows == 0 ? QString()
                         : opening > 0    ? QStringLiteral("借")
                         : opening < 0    ? QStringLiteral("贷")
                                          : QStringLiteral("平");
    const QVariant amount = money::figure(opening < 0 ? -opening : opening, dec);
    db::exec(QStringLiteral("update %1 set yue=?, fangxiang=?").arg(scratch), {amount, side});

    db::copyTableDefinition(templ, target);
    db::exec(QStringLiteral("insert into %1(zhaiyao,yue,fangxiang) values('期初',?,?)").arg(target), {amount, side});

    // The movements of the days, of each year where it lies; of a year after the first, its own
    // days alone. A movement's amounts in whole units.
    const QString units = QStringLiteral("cast(round(coalesce(%2,0)*%1) as integer)").arg(scale(dec));
    QStringList movements;
    db::Params movementParams;
    qint64 ended = opening;  // where the year before ended
    for (qsizetype at = 0; at < years.size(); ++at) {
        const documents::Stretch& year = years.at(at);
        const bool own = year.after.isValid();
        const QString days = QStringLiteral(" fsdate>=? and fsdate<=?") + (own ? QStringLiteral(" and fsdate>?") : QString());
        const db::Params bounds = own ? db::Params{day(start), day(end), day(year.after)} : db::Params{day(start), day(end)};
        QStringList ofYear;
        db::Params yearParams;
        // Where the year's openings differ from where the year before ended, one line at the
        // switch carries the difference on its side ("2026年期初"), so each balance is the one
        // before plus its row.
        if (at > 0) {
            qint64 moved = 0;
            if (__builtin_sub_overflow(bases.at(at), ended, &moved))
                throw money::totalOutOfRange();
            if (moved != 0) {
                ofYear << QStringLiteral("select %1 as st, ? as fsdate, ? as zy, -1 as src, 0 as ID, ? as j, ? as c").arg(at);
                yearParams << day(year.after.addDays(1)) << QStringLiteral("%1年期初").arg(year.after.year() + 1)
                           << (moved > 0 ? money::figure(moved, dec) : QVariant(0))
                           << (moved < 0 ? money::figure(-moved, dec) : QVariant(0));
            }
        }
        ofYear << QStringLiteral("select %1 as st, fsdate, zhaiyao as zy, 0 as src, ID, jiefang as j, daifang as c from %2"
                                 " where kemudm=? and")
                          .arg(QString::number(at), db::checkIdentifier(year.table(tables.journal))) +
                      days;
        yearParams << key << bounds;
        if (tables.tradeMoney) {
            ofYear << QStringLiteral("select %1, * from (%2) where").arg(QString::number(at), tradeOf(year)) + days;
            yearParams << tradeParams << bounds;
        }
        // Where the year ends among the days: where it began (after the switch, its openings)
        // and its movements of the days.
        if (at + 1 < years.size()) {
            const QVariant net = db::scalar(QStringLiteral("select coalesce(sum(%1-%2),0) from (%3)")
                                                .arg(units.arg(QStringLiteral("j")), units.arg(QStringLiteral("c")),
                                                     ofYear.join(QStringLiteral(" union all "))),
                                            yearParams);
            if (__builtin_add_overflow(ended, net.toLongLong(), &ended))
                throw money::totalOutOfRange();
        }
        movements << ofYear;
        movementParams << yearParams;
    }
    movementParams << opening << key;
    // Movements with the balance after each (a running sum in whole units from the opening), then
    // after each month its subtotal and its total since the first day, and a separator before the
    // next month.
    db::exec(QStringLiteral(
                 "insert into %1(kemudm,fsdate,zhaiyao,jiefang,daifang,yue,fangxiang) "
                 "with rows_ as (%2),"
                 " mv as (select st, fsdate, zy as zhaiyao, src, ID, substr(fsdate,1,7) as mon,"
                 " %3 as j, %4 as c from rows_),"
                 " run as (select mon, fsdate, src, ID, zhaiyao, j, c,"
                 " ? + sum(j-c) over (order by st, fsdate, src, ID rows unbounded preceding) as s"
                 " from mv),"
                 " months as (select mon, sum(j) as mj, sum(c) as mc from mv group by mon),"
                 " cum as (select mon, mj, mc, sum(mj) over (order by mon) as cj, sum(mc) over (order by mon) as cc,"
                 " mon=(select max(mon) from months) as last from months),"
                 " lines as (select mon, 0 as k, fsdate, src, ID, trim(zhaiyao) as zy, j, c, s from run"
                 " union all select mon, 1, null, 0, 0, substr(mon,1,4)||'年'||substr(mon,6,2)||'月小计:', mj, mc, null from cum"
                 " union all select mon, 2, null, 0, 0, substr(mon,1,4)||'年'||substr(mon,6,2)||'月累计:', cj, cc, null from cum"
                 " union all select mon, 3, null, 0, 0, null, null, null, null from cum where not last)"
                 " select ?, fsdate, zy, %5, %6,"
                 " case when k=0 then %7 end,"
                 " case when k=0 then case when s>0 then '借' when s<0 then '贷' else '平' end end"
                 " from lines order by mon, k, fsdate, src, ID")
                 .arg(target, movements.join(QStringLiteral(" union all ")), units.arg(QStringLiteral("j")),
                      units.arg(QStringLiteral("c")), money::sqlFigureFromUnits(QStringLiteral("nullif(j,0)"), dec),
                      money::sqlFigureFromUnits(QStringLiteral("nullif(c,0)"), dec),
                      money::sqlFigureFromUnits(QStringLiteral("abs(s)"), dec)),
             movementParams);
    t.commit();
}

}  // namespace cashbank
