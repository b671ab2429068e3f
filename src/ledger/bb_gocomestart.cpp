/*
 * Prints the opening current-account amounts by unit name, with the amount column summed and a
 * printing date.
 */
#include "ledger/bb_gocomestart.h"

#include "base/forms.h"

REGISTER_FORM(Tbb_gocomestart_w, bb_gocomestart_w)

Tbb_gocomestart_w::Tbb_gocomestart_w() : ReportForm(QStringLiteral("bb_gocomestart_w"))
{
    tabular(QStringLiteral("往来帐期初数据明细表"), 60,
            {{QStringLiteral("单位名称"), QStringLiteral("name"), 300},
             {QStringLiteral("金额"), QStringLiteral("jine"), 120, Qt::AlignRight, QStringLiteral("0.00"), true}});
    rq->onPrint = report::printDate(report::DateText::Iso, QStringLiteral("打印日期:"));
    // Adds a 合计: caption at rq's left edge, but only when the form has a summary band.
    if (report::Band* summary = QuickRep1.band(report::BandKind::Summary))
        summary->label(QStringLiteral("QRLabel_hj"), QStringLiteral("合计:"), QRectF(rq->rect.left(), 6, 120, 20));
}
