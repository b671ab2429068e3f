/*
 * Builds the account balance table. It takes per-account figures from the period's first to last
 * day, keeps accounts by the class rule, and signs the opening and closing amounts to the class's
 * normal side. It then writes them to a scratch table and, through the walk, to the operator's
 * table, inside one transaction.
 */
#include "statements/cw_kmyeb.h"

#include "base/forms.h"
#include "db/database.h"
#include "statements/engine.h"
#include "statements/results.h"

REGISTER_FORM(Tcw_kmyeb_w, cw_kmyeb_w)

using namespace statements;

Tcw_kmyeb_w::Tcw_kmyeb_w() : ui::Form(QStringLiteral("cw_kmyeb_w"), QStringLiteral("cw_kmyeb_w")) {}

void Tcw_kmyeb_w::cw_kmyeb()
{
    const Period p = currentPeriod();
    const ByCode byCode = figures(p.first, p.last);
    const Chart chart;
    std::vector<AccountRow> rows;
    for (const auto& [code, f] : byCode) {
        const QString cls = chart.classOf(code);
        // Rank 1 to 3 accounts keep a row even with no lines in the period, since figures already
        // holds every account with an opening or a line up to the last day.
        const bool balanced = classRank(cls) >= 1 && classRank(cls) <= 3;
        if (!balanced && !f.moved)
            continue;
        // A 负债类 account with an opening credit of 500 and no debit gives -1 * (0 - 500) = 500.
        const qint64 sign = creditSide(cls) ? -1 : 1;
        rows.push_back({code, cls,
                        {sign * (f.openDebit - f.openCredit), f.debit, f.credit, sign * (f.closeDebit() - f.closeCredit())}});
    }
    sortForWalk(rows);

    db::Transaction t(db::Transaction::Mode::Immediate);
    QList<QVariantList> scratch;
    for (const AccountRow& r : rows)
        scratch.push_back({r.code, amount(r.amounts[0]), amount(r.amounts[1]), amount(r.amounts[2]), amount(r.amounts[3]), r.cls});
    refill(QStringLiteral("cwbb_kmyeb0"), {"kemudm", "qichu", "jiefang", "daifang", "qimo", "type"}, scratch);
    writeWalk(QStringLiteral("cwbb_kmyeb"), walk(rows), {"qichu", "jiefang", "daifang", "qimo"}, chart);
    t.commit();
}
