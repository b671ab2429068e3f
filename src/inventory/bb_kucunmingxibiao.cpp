/*
 * Builds the stock list form. The goods texts are trimmed when printed, the unit follows, and four
 * quantity columns at the quantity mask carry sums. The title element bt is exposed and renamed as
 * QRLabel1, and the date element rq prints as an ISO date.
 */
#include "inventory/bb_kucunmingxibiao.h"

#include "base/forms.h"
#include "report/figures.h"

REGISTER_FORM(Tbb_kucunmingxibiao_w, bb_kucunmingxibiao_w)

using namespace report;

Tbb_kucunmingxibiao_w::Tbb_kucunmingxibiao_w() : ReportForm(QStringLiteral("bb_kucunmingxibiao_w"))
{
    const QString q = report::quantityMask();
    tabular(QStringLiteral("库存明细表"), 70,
            {{QStringLiteral("品名"), QStringLiteral("goods_name"), 150, Qt::AlignLeft, {}, false, trimmed()},
             {QStringLiteral("型号"), QStringLiteral("goods_xinghao"), 80, Qt::AlignLeft, {}, false, trimmed()},
             {QStringLiteral("规格"), QStringLiteral("goods_guige"), 80, Qt::AlignLeft, {}, false, trimmed()},
             {QStringLiteral("单位"), QStringLiteral("jldanwei"), 40},
             {QStringLiteral("期初结存"), QStringLiteral("shquantity_qc"), 78, Qt::AlignRight, q, true},
             {QStringLiteral("本期入库"), QStringLiteral("shquantity_bqin"), 78, Qt::AlignRight, q, true},
             {QStringLiteral("本期出库"), QStringLiteral("shquantity_bqout"), 78, Qt::AlignRight, q, true},
             {QStringLiteral("期末结存"), QStringLiteral("shquantity_qm"), 78, Qt::AlignRight, q, true}});
    // QRLabel1 is the same element as bt, not a copy. It can only be set after tabular() has
    // created bt, and renaming it lets callers find it under that name.
    QRLabel1 = bt;
    QRLabel1->name = QStringLiteral("QRLabel1");
    // The date element's print handler is replaced, so rq shows its date in ISO form.
    rq->onPrint = printDate(DateText::Iso);
}
