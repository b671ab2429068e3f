/*
 * Lays out the printed stock transfer note through documents::buildNote. The layout has a title, a
 * date caption, ten line columns at fixed x positions and widths, one storekeeper signature, and
 * an empty party caption. Two more labels are then added to the detail band, and pointers to them
 * are kept in ckjc and QRLabel16 so the caller can set their text.
 */
#include "inventory/bb_kcdbdan1.h"

#include "base/forms.h"
#include "documents/note.h"
#include "report/figures.h"

REGISTER_FORM(Tbb_kcdbdan1_w, bb_kcdbdan1_w)

Tbb_kcdbdan1_w::Tbb_kcdbdan1_w() : ReportForm(QStringLiteral("bb_kcdbdan1_w"))
{
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    // Each column gives its caption, field, x and width in that order. The fourth column has no
    // caption and shows a2_. Quantity and amount are right-aligned and carry the trailing sum
    // flag. The price uses the plain price mask and is left-aligned.
    documents::buildNote(*this, QStringLiteral("库存调拨单"), QStringLiteral("调拨日期:"),
                         {{QStringLiteral("品名"), QStringLiteral("goods_name"), 5, 81},
                          {QStringLiteral("型号"), QStringLiteral("goods_xinghao"), 93, 71},
                          {QStringLiteral("规格"), QStringLiteral("goods_guige"), 173, 69},
                          {QString(), QStringLiteral("a2_"), 253, 40},
                          {QStringLiteral("数量"), QStringLiteral("shquantity"), 301, 55, right, report::plainQuantityMask(), true},
                          {QStringLiteral("单位"), QStringLiteral("jldanwei"), 365, 39},
                          {QStringLiteral("单价"), QStringLiteral("shjinjia"), 415, 43, Qt::AlignLeft, report::plainPriceMask()},
                          {QStringLiteral("金额"), QStringLiteral("shjine"), 470, 70, right, report::amountMask(), true},
                          {QStringLiteral("批次号"), QStringLiteral("picihao"), 546, 62},
                          {QStringLiteral("备注"), QStringLiteral("memo"), 619, 81}},
                         {{QStringLiteral("库管员:"), 393, QStringLiteral("caozuoyuan"), 446}}, {.partyCaption = QString()});
    // The detail band is fetched after buildNote() has built it, so the two labels join the lines
    // already there. ckjc starts with no text of its own.
    report::Band* d = QuickRep1.band(report::BandKind::Detail);
    ckjc = &d->label(QStringLiteral("ckjc"), QString(), {10, 75, 290, 18});
    QRLabel16 = &d->label(QStringLiteral("QRLabel16"), QStringLiteral("经办人:"), {11, 327, 170, 18});
}
