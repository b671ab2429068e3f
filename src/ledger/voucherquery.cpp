/*
 * Builds the SQL condition for voucher searches and fills two report tables from the lines it
 * matches. The print table packs each voucher's lines five to a row. The summary table totals
 * debit and credit per account group and adds a grand-total row. Each fill empties its table and
 * refills it inside one immediate transaction, then returns the number of rows written.
 */
#include "ledger/voucherquery.h"

#include <cmath>

#include "base/globals.h"
#include "base/money.h"
#include "base/text.h"
#include "db/database.h"
#include "ledger/chart.h"

namespace ledger::vouchers {

namespace {

// An amount column in whole cents, for exact comparisons.
QString cents(const char* column) { return QStringLiteral("cast(round(%1*100) as integer)").arg(QLatin1String(column)); }

// The parameter bound to this placeholder comes from likeContains, with the escape clause added so
// it is matched as text inside the column.
QString like(const char* column)
{
    return QStringLiteral(" and %1 like ?%2").arg(QLatin1String(column), text::likeEscapeClause());
}

// A null column counts as 0. Other values are rounded to the nearest cent, so 12.34 gives 1234.
qint64 centsOf(const QVariant& v) { return v.isNull() ? 0 : std::llround(v.toDouble() * 100); }

// The table name passes the identifier check before it is put into SQL text.
QString table() { return db::checkIdentifier(tab_pingzhenku); }

}  // namespace

// The date, number and account code conditions are inclusive ranges, and the text conditions are
// contains-matches. Parameters are appended in the same order as their placeholders. Amount bounds
// are compared against cent columns, so an amount of 12.50 needs bounds of 1250.
VoucherFilter filterOf(const Conditions& c)
{
    VoucherFilter f;
    f.where = QStringLiteral(" where (pzdate>=? and pzdate<=?)"
                             " and (pingzhenbianhao>=? and pingzhenbianhao<=?)"
                             " and (kemudm>=? and kemudm<=?)");
    f.params << c.from.toString(QStringLiteral("yyyy-MM-dd")) << c.to.toString(QStringLiteral("yyyy-MM-dd"))
             << c.numberFrom << c.numberTo << c.codeFrom.trimmed() << c.codeTo.trimmed();
    f.where += like("zhaiyao");
    f.params << text::likeContains(c.summary.trimmed());
    const QString debit = cents("jiefang"), credit = cents("daifang");
    const QString range = QStringLiteral("(%1>=? and %1<=?)");
    // With anyAmount, Debit and Credit only require a positive amount on that side, and Either
    // adds nothing. Otherwise the range applies to the chosen side, and for Either to either side,
    // so Either binds the bounds twice.
    switch (c.side) {
    case Conditions::Side::Debit:
        if (c.anyAmount) {
            f.where += QStringLiteral(" and jiefang>0");
        } else {
            f.where += QStringLiteral(" and ") + range.arg(debit);
            f.params << c.amountFrom << c.amountTo;
        }
        break;
    case Conditions::Side::Credit:
        if (c.anyAmount) {
            f.where += QStringLiteral(" and daifang>0");
        } else {
            f.where += QStringLiteral(" and ") + range.arg(credit);
            f.params << c.amountFrom << c.amountTo;
        }
        break;
    case Conditions::Side::Either:
        if (!c.anyAmount) {
            f.where += QStringLiteral(" and (%1 or %2)").arg(range.arg(debit), range.arg(credit));
            f.params << c.amountFrom << c.amountTo << c.amountFrom << c.amountTo;
        }
        break;
    }
    f.where += like("zhidanren");
    f.params << text::likeContains(c.maker.trimmed());
    f.where += like("yhdjhao");
    f.params << text::likeContains(c.documentNumber.trimmed());
    f.where += like("pingzhenzihao");
    f.params << text::likeContains(c.word.trimmed());
    return f;
}

int fillPrintTable(const VoucherFilter& filter, const QString& order)
{
    const db::ResultSet lines = db::select(
        QStringLiteral("select substr(v.pzdate,1,7), pingzhenzihao, pingzhenbianhao, zhaiyao, %4, jiefang, daifang, v.pzdate "
                       "from %1 v%5%2%3")
            .arg(table(), filter.where, order, ledger::shownAccount(QStringLiteral("v")), ledger::shownAccountJoin(QStringLiteral("v"))),
        filter.params);
    db::Transaction t(db::Transaction::Mode::Immediate);
    db::exec(QStringLiteral("delete from pzmingxidan"));
    // Six header columns are followed by zhaiyao1 to daifang5, twenty columns in all. That makes
    // 26 values per row: one "?" plus 25 more.
    QString columns = QStringLiteral("pingzhenhao,pzdate,pingzhenzihao,jiefangtotal,daifangtotal,id");
    for (const char* base : {"zhaiyao", "kemu", "jiefang", "daifang"})
        for (int n = 1; n <= 5; ++n)
            columns += QStringLiteral(",%1%2").arg(QLatin1String(base)).arg(n);
    const QString insert =
        QStringLiteral("insert into pzmingxidan(%1) values (?%2)").arg(columns, QStringLiteral(",?").repeated(25));
    int rows = 0;
    int at = 0;
    const auto& all = lines.rows();
    while (at < all.size()) {
        const auto& first = all[at];
        QVariantList summaries, accounts, debits, credits;
        qint64 debit = 0, credit = 0;
        for (int slot = 0; slot < 5; ++slot) {
            const bool same = at < all.size() && all[at][0] == first[0] && all[at][1] == first[1] && all[at][2] == first[2];
            if (!same) {
                summaries << QVariant();
                accounts << QVariant();
                debits << QVariant();
                credits << QVariant();
                continue;
            }
            const auto& line = all[at++];
            summaries << line[3].toString().trimmed();
            accounts << line[4].toString().trimmed();
            // Totals are summed in whole cents and turned back into amounts only when bound, so a
            // row's totals equal the sum of its shown cells. Each row totals only its own slots.
            const qint64 j = centsOf(line[5]), d = centsOf(line[6]);
            debit += j;
            credit += d;
            debits << j / 100.0;
            credits << d / 100.0;
        }
        ++rows;
        // id is the running row number, starting at 1.
        db::exec(insert, QVariantList{first[2], first[7], first[1], debit / 100.0, credit / 100.0, rows} + summaries + accounts +
                             debits + credits);
    }
    t.commit();
    return rows;
}

// Groups matching lines by the first four characters of kemudm, the account group.
int summarize(const VoucherFilter& filter)
{
    const QString chart = db::checkIdentifier(tab_kemuku);
    db::Transaction t(db::Transaction::Mode::Immediate);
    db::exec(QStringLiteral("delete from pingzhenTotalku"));
    db::exec(QStringLiteral("insert into pingzhenTotalku(kemudm,jiefang,daifang) "
                            "select substr(kemudm,1,4), %1, %2 from %3%4 group by substr(kemudm,1,4)")
                 .arg(money::sqlSum(QStringLiteral("jiefang"), 2), money::sqlSum(QStringLiteral("daifang"), 2), table(),
                      filter.where),
             filter.params);
    // Names each group from the chart row whose ID_T equals the group code. This runs before the
    // total row is inserted, so that row gets no name.
    db::exec(QStringLiteral("update pingzhenTotalku set kemu=(select name from %1 where ID_T=pingzhenTotalku.kemudm)")
                 .arg(chart));
    // The total row sums the group rows already in the table. The count returned includes it, so
    // one matching group gives 2.
    db::exec(QStringLiteral("insert into pingzhenTotalku(kemudm,jiefang,daifang) select '合计:', %1, %2 "
                            "from pingzhenTotalku")
                 .arg(money::sqlSum(QStringLiteral("jiefang"), 2), money::sqlSum(QStringLiteral("daifang"), 2)));
    const int rows = db::scalar(QStringLiteral("select count(*) from pingzhenTotalku")).toInt();
    t.commit();
    return rows;
}

}  // namespace ledger::vouchers
