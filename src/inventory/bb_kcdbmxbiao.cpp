/*
 * Builds the printed transfer list as a tabular form of eight columns: goods, quantity, document
 * number and both warehouses. No column is flagged for a sum, so the summary band holds only a
 * closing rule.
 */
#include "inventory/bb_kcdbmxbiao.h"

#include "base/forms.h"
#include "report/figures.h"

REGISTER_FORM(Tbb_kcdbmxbiao_w, bb_kcdbmxbiao_w)

Tbb_kcdbmxbiao_w::Tbb_kcdbmxbiao_w() : ReportForm(QStringLiteral("bb_kcdbmxbiao_w"))
{
    tabular(QStringLiteral("库存调拨明细表"), 85,
            {{QStringLiteral("品名"), QStringLiteral("goods_name"), 130},
             {QStringLiteral("型号"), QStringLiteral("goods_xinghao"), 70},
             {QStringLiteral("规格"), QStringLiteral("goods_guige"), 70},
             {QStringLiteral("单位"), QStringLiteral("jldanwei"), 40},
             {QStringLiteral("数量"), QStringLiteral("shquantity"), 60, Qt::AlignRight, report::plainQuantityMask()},
             {QStringLiteral("单号"), QStringLiteral("danhao"), 110},
             {QStringLiteral("调出仓库"), QStringLiteral("yck_name"), 80},
             {QStringLiteral("调入仓库"), QStringLiteral("mck_name"), 80}});
    // The list closes with a rule and no totals.
    const double width = QuickRep1.page.contentPx().width();
    // The rule is horizontal at y 2 of the summary band and spans the page's full content width.
    QuickRep1.band(report::BandKind::Summary)->line({0, 2}, {width, 2});
}
