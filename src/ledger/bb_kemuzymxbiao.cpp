/*
 * Prints the standard summaries, each summary text beside its short code, with rq set to print the
 * printing date.
 */
#include "ledger/bb_kemuzymxbiao.h"

#include "base/forms.h"

REGISTER_FORM(Tbb_kemuzymxbiao_w, bb_kemuzymxbiao_w)

Tbb_kemuzymxbiao_w::Tbb_kemuzymxbiao_w() : ReportForm(QStringLiteral("bb_kemuzymxbiao_w"))
{
    tabular(QStringLiteral("摘要明细表"), 60,
            {{QStringLiteral("摘要名称"), QStringLiteral("zhaiyaoN"), 360},
             {QStringLiteral("缩记符"), QStringLiteral("zjf"), 160}});
    rq->onPrint = report::printDate();
}
