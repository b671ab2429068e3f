/*
 * Builds the purchase order detail table through tabular(), giving the title and one entry per
 * column: caption, field, width, then optional alignment, mask, a flag and a print handler.
 */
#include "purchasing/bb_cgdinghuodan2.h"

#include "base/forms.h"
#include "report/figures.h"

REGISTER_FORM(Tbb_cgdinghuodan2_w, bb_cgdinghuodan2_w)

Tbb_cgdinghuodan2_w::Tbb_cgdinghuodan2_w() : ReportForm(QStringLiteral("bb_cgdinghuodan2_w"))
{
    using report::Column;
    // Only the amount entry sets the flag, matching the class comment that amounts are totalled;
    // goods and supplier names pass through trimmed() before printing.
    tabular(QStringLiteral("采购订单明细表"), 70,
            {{QStringLiteral("品名"), QStringLiteral("goods_name"), 150, Qt::AlignLeft, {}, false, report::trimmed()},
             {QStringLiteral("型号"), QStringLiteral("goods_xinghao"), 70},
             {QStringLiteral("规格"), QStringLiteral("goods_guige"), 70},
             {QStringLiteral("单位"), QStringLiteral("jldanwei"), 40},
             {QStringLiteral("单价"), QStringLiteral("shjinjia"), 60, Qt::AlignRight, report::priceMask()},
             {QStringLiteral("数量"), QStringLiteral("shquantity"), 60, Qt::AlignRight, report::quantityMask()},
             {QStringLiteral("金额"), QStringLiteral("shjine"), 80, Qt::AlignRight, report::amountMask(), true},
             {QStringLiteral("供应商"), QStringLiteral("gys_name"), 150, Qt::AlignLeft, {}, false, report::trimmed()}});
}
