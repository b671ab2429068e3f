#include "ledger/balances.h"

#include "base/globals.h"
#include "base/money.h"
#include "db/reads.h"
#include "ledger/accountsets.h"

namespace ledger::balances {

namespace {

constexpr int kCents = 2;
// A year to date covering at most this share of the lines' days is read down the date index.
constexpr double kDateReadShare = 0.15;

QString units(const QString& expression) { return money::sqlUnits(expression, kCents); }
// The figure of cents (money::figure), kept whole past 15 digits; 0 as NULL.
QString figure(const QString& cents) { return money::sqlFigureFromUnits(QStringLiteral("nullif(%1,0)").arg(cents), kCents); }
QString dayText(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

}  // namespace

QDate setStart()
{
    if (!setChosen())
        return {};
    const std::optional<AccountSet> set = loadSet(zhangtao_bianma.toLongLong());
    return set ? set->start_date : QDate();
}

QString figuresSql(const Period& period, db::Params& params)
{
    const QString lines = db::checkIdentifier(tab_pingzhenku);
    const QString openings = db::checkIdentifier(tab_gocomeqichuku);
    const QString chart = db::checkIdentifier(tab_kemuku);
    const QString key = period.rollUp > 0 ? QStringLiteral("substr(kemudm,1,%1)").arg(period.rollUp) : QStringLiteral("kemudm");
    const QDate start = setStart();
    const bool openingsInYear = start.isValid() && start.year() == period.start.year();
    const QString s = dayText(period.start), e = dayText(period.end);
    const QString yearStart = QStringLiteral("%1-01-01").arg(period.start.year(), 4, 10, QLatin1Char('0'));

    // The lines grouped by account code, each with three sums a side: before S (the opening),
    // S..E (the period) and 1 January..E (the year to date). Those before S are one pass over
    // their covering index in code order. The rest of the year is read down the date index when
    // it is a small part of the lines' days; else every line up to E is read in that one pass
    // (named, so that the planner takes it whatever statistics the file has or lacks). On ten
    // years of vouchers a year's lines took 91 ms down the date index against 131 for the one
    // pass, and the ten years 572 ms against 142.
    const QString jq = units(QStringLiteral("jiefang")), dq = units(QStringLiteral("daifang"));
    QString moved;
    if (db::fewDays({tab_pingzhenku}, QStringLiteral("pzdate"), yearStart, e, kDateReadShare)) {
        moved = QStringLiteral("select kemudm, null, %1, %2, 0, 0, 0, 0 from %3 where pzdate<? group by kemudm"
                               " union all select kemudm, null, 0, 0, %1, %2, %1, %2 from %3 where pzdate>=? and pzdate<=? group by kemudm"
                               " union all select kemudm, null, 0, 0, 0, 0, %1, %2 from %3 where pzdate>=? and pzdate<? group by kemudm")
                    .arg(jq, dq, lines);
        params << int(openingsInYear) << int(openingsInYear) << s << s << e << yearStart << s;
    } else {
        const QString index = db::coveringIndexOf(tab_pingzhenku, {QStringLiteral("kemudm"), QStringLiteral("pzdate")},
                                                  {QStringLiteral("jiefang"), QStringLiteral("daifang")});
        QStringList sums;
        for (const QString& range : {QStringLiteral("pzdate<?"), QStringLiteral("pzdate>=?"), QStringLiteral("pzdate>=?")})
            for (const QString& side : {QStringLiteral("jiefang"), QStringLiteral("daifang")})
                sums << units(QStringLiteral("case when %1 then %2 end").arg(range, side));
        moved = QStringLiteral("select kemudm, null, %1 from %2%3 where pzdate<=? group by kemudm")
                    .arg(sums.join(QLatin1Char(',')), lines,
                         index.isEmpty() ? QString() : QStringLiteral(" indexed by ") + db::checkIdentifier(index));
        params << int(openingsInYear) << int(openingsInYear) << s << s << s << s << yearStart << yearStart << e;
    }
    // Then the openings added, all rolled up by the key and named from the chart.
    return QStringLiteral(
               "select k as kemudm, coalesce((select c.name from %1 c where c.ID_T=k), oname) as name,"
               " jq as jiefang_qc, dq as daifang_qc, jb as jiefang_bq, db as daifang_bq, jt as jiefangtotal_bq, dt as daifangtotal_bq"
               " from (select %2 as k, max(oname) as oname, sum(jq) as jq, sum(dq) as dq, sum(jb) as jb, sum(db) as db,"
               " sum(jt) as jt, sum(dt) as dt from ("
               "select kemudm, max(name) as oname, %3 as jq, %4 as dq, 0 as jb, 0 as db, ?*%3 as jt, ?*%4 as dt from %5 group by kemudm"
               " union all %6) group by %2) order by k")
        .arg(chart, key, jq, dq, openings, moved);
}

std::vector<Figures> figures(const Period& period)
{
    db::Params params;
    const QString sql = figuresSql(period, params);
    const db::ResultSet r = db::select(sql, params);
    std::vector<Figures> out;
    out.reserve(r.recordCount());
    for (const auto& row : r.rows()) {
        Figures f;
        f.code = row[0].toString();
        f.name = row[1].toString();
        f.openingDebit = row[2].toLongLong();
        f.openingCredit = row[3].toLongLong();
        f.periodDebit = row[4].toLongLong();
        f.periodCredit = row[5].toLongLong();
        f.yearDebit = row[6].toLongLong();
        f.yearCredit = row[7].toLongLong();
        const qint64 net = f.openingDebit + f.periodDebit - f.openingCredit - f.periodCredit;
        f.closingDebit = net > 0 ? net : 0;
        f.closingCredit = net < 0 ? -net : 0;
        out.push_back(std::move(f));
    }
    return out;
}

std::vector<Balance> closingAt(const QDate& day, int rollUp)
{
    // Everything up to the day is the opening of a period that starts the day after.
    std::vector<Balance> out;
    for (const Figures& f : figures({day.addDays(1), day, rollUp}))
        out.push_back({f.code, f.openingDebit - f.openingCredit});
    return out;
}

QString generalLedgerTable() { return db::checkIdentifier(QStringLiteral("gocomehuizongku_") + current_gonghao); }

int buildGeneralLedger(const Period& period)
{
    const QString target = generalLedgerTable();
    db::Params params;
    const QString source = figuresSql(period, params);
    QStringList figures;
    for (const char* cents : {"jiefang_qc", "daifang_qc", "jiefang_bq", "daifang_bq",
                              "max(jiefang_qc+jiefang_bq-daifang_qc-daifang_bq,0)",
                              "max(daifang_qc+daifang_bq-jiefang_qc-jiefang_bq,0)", "jiefangtotal_bq", "daifangtotal_bq"})
        figures << figure(QString::fromLatin1(cents));
    db::Transaction t(db::Transaction::Mode::Immediate);
    db::copyTableDefinition(QStringLiteral("gocomehuizongku"), target);
    const int rows = db::exec(
        QStringLiteral("insert into %1(kemudm,name,jiefang_qc,daifang_qc,jiefang_bq,daifang_bq,jiefang_qm,daifang_qm,"
                       "jiefangtotal_bq,daifangtotal_bq) "
                       "select kemudm, name, %2 from (%3)")
            .arg(target, figures.join(QLatin1Char(',')), source),
        params);
    t.commit();
    return rows;
}

QString detailLedgerTable() { return db::checkIdentifier(QStringLiteral("gocomezhangmingxibu_") + current_gonghao); }

int buildDetailLedger(const QString& code, const QDate& start, const QDate& end)
{
    const QString target = detailLedgerTable();
    const QString lines = db::checkIdentifier(tab_pingzhenku);
    const QString openings = db::checkIdentifier(tab_gocomeqichuku);
    const QString chart = db::checkIdentifier(tab_kemuku);
    const QString c = code.trimmed();
    const QString s = dayText(start);

    db::Transaction t(db::Transaction::Mode::Immediate);
    db::copyTableDefinition(QStringLiteral("gocomezhangmingxibu"), target);
    // The opening b (cents, debit positive): the account's opening and its lines before S. Then
    // the lines with b plus the running sum of debit minus credit; per month its sums and their
    // running sums since S; a separator before every month but the first.
    const int rows = db::exec(
        QStringLiteral(
            "insert into %1(kemudm,name,fsdate,pingzhenbianhao,pingzhenzihao,zhaiyao,yuefen,jiefang_sl,jiefang_dj,jiefang,"
            "daifang_sl,daifang_dj,daifang,fangxiang,qimo,ID_frompingzhenku,goods_bianma) "
            "with op(b) as (select coalesce((select %2 - %3 from %4 where kemudm=?),0)"
            " + coalesce((select %2 - %3 from %5 where kemudm=? and pzdate<?),0)),"
            " mv as (select ID, pzdate, pingzhenbianhao as bh, pingzhenzihao as zh, trim(zhaiyao) as zy, goods_bianma as gb,"
            " substr(pzdate,1,7) as mon, cast(round(coalesce(jiefang,0)*100) as integer) as j,"
            " cast(round(coalesce(daifang,0)*100) as integer) as d, coalesce(shuliang,0) as sl, coalesce(danjia,0) as dj,"
            " row_number() over (order by pzdate, pingzhenbianhao, orderId, ID) as seq"
            " from %5 where kemudm=? and pzdate>=? and pzdate<=?),"
            " run as (select mv.*, (select b from op) + sum(j-d) over (order by seq rows unbounded preceding) as bal from mv),"
            " months as (select mon, sum(j) as mj, sum(d) as md from mv group by mon),"
            " cum as (select mon, mj, md, sum(mj) over (order by mon) as cj, sum(md) over (order by mon) as cd,"
            " row_number() over (order by mon) as n from months),"
            " led(mon, k, seq, fsdate, bh, zh, zy, j, d, sl, dj, bal, id, gb) as ("
            "select '', 0, 0, null, null, null, '期初:', 0, 0, 0, 0, (select b from op), null, null"
            " union all select mon, 2, seq, pzdate, bh, zh, zy, j, d, sl, dj, bal, ID, gb from run"
            " union all select mon, 3, 0, null, null, null, substr(mon,1,4)||'年'||substr(mon,6,2)||'月小计:', mj, md, 0, 0, null, null, null from cum"
            " union all select mon, 4, 0, null, null, null, substr(mon,1,4)||'年'||substr(mon,6,2)||'月累计:', cj, cd, 0, 0, null, null, null from cum"
            " union all select mon, 1, 0, null, null, null, null, 0, 0, 0, 0, null, null, null from cum where n>1)"
            " select ?, case when k<>1 then (select name from %6 where ID_T=?) end, fsdate, bh, zh, zy, nullif(mon,''),"
            " case when j>0 then nullif(sl,0) end, case when j>0 then nullif(dj,0) end, %7,"
            " case when j<=0 then nullif(sl,0) end, case when j<=0 then nullif(dj,0) end, %8,"
            " case when bal>0 then '借' when bal<0 then '贷' when bal=0 then '平' end, %9, id, gb"
            " from led order by mon, k, seq")
            .arg(target, units(QStringLiteral("jiefang")), units(QStringLiteral("daifang")), openings, lines, chart,
                 figure(QStringLiteral("j")), figure(QStringLiteral("d")),
                 money::sqlFigureFromUnits(QStringLiteral("abs(bal)"), kCents)),
        {c, c, s, c, s, dayText(end), c, c});
    t.commit();
    return rows;
}

}  // namespace ledger::balances
