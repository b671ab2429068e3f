/*
 * Builds the by-goods sales summary form as a tabular report of seven columns, from goods code to
 * amount. Quantity and amount are right-aligned at their masks, and only the amount is flagged for
 * a sum.
 */
#include "inventory/bb_scjhcpmxbiao.h"

#include "base/forms.h"
#include "report/figures.h"

REGISTER_FORM(Tbb_scjhcpmxbiao_w, bb_scjhcpmxbiao_w)

Tbb_scjhcpmxbiao_w::Tbb_scjhcpmxbiao_w() : ReportForm(QStringLiteral("bb_scjhcpmxbiao_w"))
{
    tabular(QStringLiteral("销售计划汇总表(按产品)"), 85,
            {{QStringLiteral("编码"), QStringLiteral("goods_bianma"), 80},
             {QStringLiteral("品名"), QStringLiteral("goods_name"), 150},
             {QStringLiteral("型号"), QStringLiteral("xinghao"), 80},
             {QStringLiteral("规格"), QStringLiteral("goods_guige"), 80},
             {QStringLiteral("单位"), QStringLiteral("jldanwei"), 45},
             {QStringLiteral("数量"), QStringLiteral("fhquantity"), 75, Qt::AlignRight, report::quantityMask()},
             {QStringLiteral("金额"), QStringLiteral("fhjine"), 90, Qt::AlignRight, report::amountMask(), true}});
}
