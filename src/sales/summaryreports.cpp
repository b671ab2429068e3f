/*
 * Builds three sales summary print forms, each laid out once in its constructor. The two analysis
 * forms take their columns from report::priceAnalysisColumns over the quantity and amount fields
 * and a list of widths. The per-customer form uses narrower widths and appends a customer column.
 */
#include "sales/summaryreports.h"

#include "base/forms.h"
#include "report/figures.h"

REGISTER_FORM(Tbb_xskdkhandcpbiao_w, bb_xskdkhandcpbiao_w)
REGISTER_FORM(Tbb_xsfenxibiao1_w, bb_xsfenxibiao1_w)
REGISTER_FORM(Tbb_xsfenxibiao2_w, bb_xsfenxibiao2_w)

namespace {

using report::Column;

}  // namespace

Tbb_xskdkhandcpbiao_w::Tbb_xskdkhandcpbiao_w() : ReportForm(QStringLiteral("bb_xskdkhandcpbiao_w"))
{
    tabular(QStringLiteral("销售开单汇总表(按客户+商品)"), 85,
            {{QStringLiteral("品名"), QStringLiteral("goods_name"), 144},
             {QStringLiteral("型号"), QStringLiteral("xinghao"), 82},
             {QStringLiteral("规格"), QStringLiteral("goods_guige"), 74},
             {QStringLiteral("单位"), QStringLiteral("jldanwei"), 38},
             report::figureColumn(QStringLiteral("数量"), QStringLiteral("fhquantity"), 64, report::quantityMask(), false),
             report::figureColumn(QStringLiteral("金额"), QStringLiteral("fhjine"), 75, report::amountMask()),
             {QStringLiteral("客户单位"), QStringLiteral("kh_name"), 153}});
}

Tbb_xsfenxibiao1_w::Tbb_xsfenxibiao1_w() : ReportForm(QStringLiteral("bb_xsfenxibiao1_w"))
{
    tabular(QStringLiteral("销售统计分析汇总表(按商品)"), 80, report::priceAnalysisColumns({200, 29, 44, 47, 45, 77, 97}, QStringLiteral("fhquantity"), QStringLiteral("fhjine")));
}

Tbb_xsfenxibiao2_w::Tbb_xsfenxibiao2_w() : ReportForm(QStringLiteral("bb_xsfenxibiao2_w"))
{
    // The same analysis columns as the per-goods form, at narrower widths, with the customer name
    // appended after the last one.
    QList<Column> columns = report::priceAnalysisColumns({195, 29, 44, 47, 45, 66, 66}, QStringLiteral("fhquantity"), QStringLiteral("fhjine"));
    columns << Column{QStringLiteral("客户"), QStringLiteral("kh_name"), 148};
    tabular(QStringLiteral("销售统计分析汇总表(按客户+商品)"), 80, columns);
}
