/*
 * Builds the purchase return note through documents::buildNote, passing the title, the date
 * caption, the line columns and the signature slots; the note's layout itself comes from
 * buildNote.
 */
#include "purchasing/bb_tuihuodan1.h"

#include "base/forms.h"
#include "documents/note.h"
#include "report/figures.h"

REGISTER_FORM(Tbb_tuihuodan1_w, bb_tuihuodan1_w)

Tbb_tuihuodan1_w::Tbb_tuihuodan1_w() : ReportForm(QStringLiteral("bb_tuihuodan1_w"))
{
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    // Column entries give caption, field, left and width, then optional alignment, mask and a flag
    // that only the amount sets; the a2_ column has no caption. Each signature entry pairs a
    // caption and its left with a field and its left.
    documents::buildNote(*this, QStringLiteral("材料退货单"), QStringLiteral("退货日期:"),
                          {{QStringLiteral("品名"), QStringLiteral("goods_name"), 5, 81},
                           {QStringLiteral("型号"), QStringLiteral("goods_xinghao"), 93, 71},
                           {QStringLiteral("规格"), QStringLiteral("goods_guige"), 173, 69},
                           {QString(), QStringLiteral("a2_"), 253, 40},
                           {QStringLiteral("数量"), QStringLiteral("shquantity"), 301, 55, right, report::plainQuantityMask()},
                           {QStringLiteral("单位"), QStringLiteral("jldanwei"), 365, 39},
                           {QStringLiteral("单价"), QStringLiteral("shjinjia"), 415, 43, Qt::AlignLeft, report::plainPriceMask()},
                           {QStringLiteral("金额"), QStringLiteral("shjine"), 470, 70, right, report::amountMask(), true},
                           {QStringLiteral("批次号"), QStringLiteral("picihao"), 546, 62},
                           {QStringLiteral("备注"), QStringLiteral("memo"), 619, 81}},
                          {{QStringLiteral("退货员:"), 190, QStringLiteral("caigouyuan"), 241},
                           {QStringLiteral("入库:"), 393, QStringLiteral("rukuyuan"), 432},
                           {QStringLiteral("库管员:"), 565, QStringLiteral("caozuoyuan"), 618}});
}
