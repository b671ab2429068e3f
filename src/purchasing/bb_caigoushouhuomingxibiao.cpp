/*
 * Builds the receipt/return line table as a banded report: a column header band with title, period
 * and print date above a boxed caption row, a detail band with one data field per column, and a
 * summary band with the amount total. One column table drives both the caption row and the detail
 * row, so each entry yields one caption and one field with the same left edge and width.
 */
#include "purchasing/bb_caigoushouhuomingxibiao.h"

#include "base/forms.h"
#include "report/figures.h"

REGISTER_FORM(Tbb_caigoushouhuomingxibiao_w, bb_caigoushouhuomingxibiao_w)

using namespace report;

Tbb_caigoushouhuomingxibiao_w::Tbb_caigoushouhuomingxibiao_w()
    : ReportForm(QStringLiteral("bb_caigoushouhuomingxibiao_w"))
{
    const Font title{QStringLiteral("宋体"), 14, true};
    const Font small{QStringLiteral("宋体"), 9, false};
    const double width = QuickRep1.page.contentPx().width();

    Band& head = QuickRep1.addBand(BandKind::ColumnHeader, 86, QStringLiteral("ColumnHeaderBand1"));
    QRLabel1 = &head.label(QStringLiteral("QRLabel1"), QStringLiteral("材料明细表"), QRectF(0, 4, width, 28), title,
                           Qt::AlignHCenter);
    // bt and QRLabel1 point at the same element, so a caller setting either one changes the
    // printed title.
    bt = QRLabel1;
    rq = &head.label(QStringLiteral("rq"), QStringLiteral("起始: 终止:"), QRectF(11, 38, 300, 18), small);
    rq->onPrint = [](const PrintContext&) { return QString(); };  // the period is never printed
    QRLabel8 = &head.label(QStringLiteral("QRLabel8"), QString(), QRectF(width - 200, 38, 200, 18), small, Qt::AlignRight);
    QRLabel8->onPrint = printDate(DateText::Iso);

    // (caption, field, left, width, alignment, mask, handler)
    struct Col { const char* caption; const char* field; double left, width; Qt::Alignment align; QString mask; PrintHandler h; };
    const QList<Col> cols = {
        {"品名", "goods_name", 11, 161, Qt::AlignLeft, {}, trimmed()},
        {"规格", "goods_guige", 196, 67, Qt::AlignLeft, {}, trimmed()},
        {"数量", "shquantity", 291, 58, Qt::AlignRight, report::plainQuantityMask(), {}},
        {"单位", "jldanwei", 363, 40, Qt::AlignLeft, {}, {}},
        {"单价", "shjinjia", 414, 55, Qt::AlignRight, report::priceMask(), {}},
        {"金额", "shjine", 479, 90, Qt::AlignRight, report::amountMask(), {}},
        {"单号", "danhao", 591, 120, Qt::AlignLeft, {}, trimmed()},
    };
    const double right = width;
    // Both boxes start 5 from the left and run to the full content width, framing the caption row
    // and each detail row.
    head.box(QRectF(5, 60, right - 5, 26));
    Band& detail = QuickRep1.addBand(BandKind::Detail, 22, QStringLiteral("DetailBand1"));
    detail.box(QRectF(5, 0, right - 5, 22));
    for (int i = 0; i < cols.size(); ++i) {
        const Col& c = cols[i];
        // Caption labels are numbered from 2 and fields from 1: the first column gives QRLabel_h2
        // and QRDBText1, the last QRLabel_h8 and QRDBText7.
        const QString n = QString::number(i + 2);
        head.label(QStringLiteral("QRLabel_h") + n, QString::fromUtf8(c.caption), QRectF(c.left, 64, c.width, 18), small,
                   Qt::AlignHCenter);
        Element& e = detail.field(QStringLiteral("QRDBText") + QString::number(i + 1), QString::fromUtf8(c.field),
                                  QRectF(c.left, 3, c.width, 16), c.mask, c.align, small);
        e.onPrint = c.h;
        // No separator precedes the first column because the box's left edge at 5 already closes
        // it; later separators sit 8 left of their column, e.g. 188 for the size column at 196.
        if (i > 0) {
            head.line(QPointF(c.left - 8, 60), QPointF(c.left - 8, 86));
            detail.line(QPointF(c.left - 8, 0), QPointF(c.left - 8, 22));
        }
    }
    Band& summary = QuickRep1.addBand(BandKind::Summary, 30, QStringLiteral("SummaryBand1"));
    // The sum sits under the amount column (left 479, width 90) and uses the same amount mask as
    // the detail field.
    summary.expression(QStringLiteral("QRExpr1"), QStringLiteral("sum(ADOQuery1.shjine)"),
                                        QRectF(476, 6, 92, 18), report::amountMask(), Qt::AlignRight, small);
}
