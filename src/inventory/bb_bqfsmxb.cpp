/*
 * Builds the period movement report as a tabular form: nine columns running from the date to the
 * warehouse, with the receipt and issue quantities right-aligned at the quantity mask and flagged
 * for sums. After the layout, the form changes how its two sum elements print.
 */
#include "inventory/bb_bqfsmxb.h"

#include "base/forms.h"
#include "report/figures.h"

REGISTER_FORM(Tbb_bqfsmxb_w, bb_bqfsmxb_w)

using namespace report;

Tbb_bqfsmxb_w::Tbb_bqfsmxb_w() : ReportForm(QStringLiteral("bb_bqfsmxb_w"))
{
    const QString q = report::quantityMask();
    tabular(QStringLiteral("本期发生明细表"), 70,
            {{QStringLiteral("日期"), QStringLiteral("shdate"), 70},
             {QStringLiteral("品名"), QStringLiteral("goods_name"), 120},
             {QStringLiteral("型号"), QStringLiteral("goods_xinghao"), 66},
             {QStringLiteral("规格"), QStringLiteral("goods_guige"), 66},
             {QStringLiteral("单位"), QStringLiteral("jldanwei"), 36},
             {QStringLiteral("本期入库"), QStringLiteral("shquantity_bqin"), 70, Qt::AlignRight, q, true},
             {QStringLiteral("本期出库"), QStringLiteral("shquantity_bqout"), 70, Qt::AlignRight, q, true},
             {QStringLiteral("状态"), QStringLiteral("state"), 60},
             {QStringLiteral("仓库"), QStringLiteral("ck_name"), 66}});
    // QRExpr1 and QRExpr2 are the sum elements tabular() made for the two flagged quantity
    // columns. zeroBlank() makes each of them print blank when its sum is 0.
    for (const char* sum : {"QRExpr1", "QRExpr2"})
        element(QLatin1String(sum))->onPrint = zeroBlank();
}
