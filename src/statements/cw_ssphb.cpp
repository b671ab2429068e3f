/*
 * Builds the trial balance from the period's voucher lines alone: one movements range, only
 * accounts with lines, and debits and credits left unsigned. The rows are written inside one
 * transaction, after which bb_ssphb_w's labels are set.
 */
#include "statements/cw_ssphb.h"

#include "base/forms.h"
#include "db/database.h"
#include "statements/bb_ssphb.h"
#include "statements/engine.h"
#include "statements/results.h"

REGISTER_FORM(Tcw_ssphb_w, cw_ssphb_w)

using namespace statements;

Tcw_ssphb_w::Tcw_ssphb_w() : ui::Form(QStringLiteral("cw_ssphb_w"), QStringLiteral("cw_ssphb_w")) {}

void Tcw_ssphb_w::ssphb()
{
    const Period p = currentPeriod();
    // With a single range, movements sums the lines without a per-line date test, and openings are
    // not read.
    const std::vector<ByCode> moved = movements({{p.firstText(), p.lastText()}});
    const ByCode& byCode = moved.front();
    const Chart chart;
    std::vector<AccountRow> rows;
    rows.reserve(byCode.size());
    for (const auto& [code, f] : byCode)
        if (f.moved)
            rows.push_back({code, chart.classOf(code), {f.debit, f.credit}});
    sortForWalk(rows);

    db::Transaction t(db::Transaction::Mode::Immediate);
    QList<QVariantList> scratch;
    for (const AccountRow& r : rows)
        scratch.push_back({r.code, amount(r.amounts[0]), amount(r.amounts[1]), r.cls});
    refill(QStringLiteral("cwbb_ssphb0"), {"kemudm", "jiefang", "daifang", "type"}, scratch);
    writeWalk(QStringLiteral("cwbb_ssphb"), walk(rows), {"jiefang", "daifang"}, chart);
    t.commit();

    // These are set only after the commit returns, so the labels name the same period as the
    // stored rows.
    bb_ssphb_w->qs->text = QStringLiteral("起始日期:") + p.firstText();
    bb_ssphb_w->zz->text = QStringLiteral("终止日期:") + p.lastText();
}
