/*
 * Lays out the printed purchase order: a page header with title, supplier, date and number fields,
 * a column header band and a detail band built from one column table, and a page footer summing
 * the amounts. Columns are placed left to right by adding up widths, so each column's caption
 * cell, detail field and rulings share the same x.
 */
#include "purchasing/bb_cgdinghuodan1.h"

#include "base/forms.h"
#include "report/figures.h"

REGISTER_FORM(Tbb_cgdinghuodan1_w, bb_cgdinghuodan1_w)

Tbb_cgdinghuodan1_w::Tbb_cgdinghuodan1_w() : ReportForm(QStringLiteral("bb_cgdinghuodan1_w"))
{
    using report::BandKind;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    // A default Font with only size and weight set gives the 14-point bold title.
    report::Font title;
    title.points = 14;
    title.bold = true;

    auto& head = QuickRep1.addBand(BandKind::PageHeader, 80, QStringLiteral("PageHeaderBand1"));
    bt = &head.label(QStringLiteral("bt"), QStringLiteral("采购订单"), {260, 8, 200, 28}, title, Qt::AlignCenter);
    head.label(QStringLiteral("QRLabel1"), QStringLiteral("供应商:"), {0, 52, 50, 18});
    head.field(QStringLiteral("QRDBText8"), QStringLiteral("gys_name"), {50, 52, 250, 18});
    head.label(QStringLiteral("QRLabel2"), QStringLiteral("制单日期:"), {320, 52, 64, 18});
    head.field(QStringLiteral("QRDBText9"), QStringLiteral("shdate"), {384, 52, 90, 18});
    head.label(QStringLiteral("QRLabel3"), QStringLiteral("单号:"), {520, 52, 40, 18});
    head.field(QStringLiteral("QRDBText10"), QStringLiteral("danhao"), {560, 52, 150, 18});

    struct Col { const char* caption; const char* field; double width; bool number; QString mask; };
    const Col cols[] = {{"品名", "goods_name", 150, false, ""}, {"型号", "goods_xinghao", 90, false, ""},
                        {"规格", "goods_guige", 90, false, ""}, {"单位", "jldanwei", 50, false, ""},
                        {"单价", "shjinjia", 80, true, report::plainPriceMask()}, {"数量", "shquantity", 80, true, report::plainQuantityMask()},
                        {"金额", "shjine", 90, true, report::amountMask()}, {"备注", "", 80, false, ""}};
    auto& captions = QuickRep1.addBand(BandKind::ColumnHeader, 29, QStringLiteral("ColumnHeaderBand1"));
    auto& detail = QuickRep1.addBand(BandKind::Detail, 28, QStringLiteral("DetailBand1"));
    double x = 0;
    int n = 0;
    // n counts every column, the remark included, so caption labels run QRLabel4 to QRLabel11
    // while fields take their column's number, QRDBText1 to QRDBText7.
    for (const Col& c : cols) {
        ++n;
        captions.label(QStringLiteral("QRLabel%1").arg(n + 3), QString::fromUtf8(c.caption), {x, 4, c.width, 22}, {}, Qt::AlignCenter);
        // The remark column has no field, so only its caption and rulings print and its detail
        // cell stays empty.
        if (*c.field)
            detail.field(QStringLiteral("QRDBText%1").arg(n), QLatin1String(c.field), {x + 2, 4, c.width - 4, 20},
                         c.mask, c.number ? right : Qt::AlignLeft | Qt::AlignVCenter);
        captions.line({x, 0}, {x, 29});
        detail.line({x, 0}, {x, 28});
        // After the loop x is the total width, 710 for these widths, which sizes the caption box
        // and the closing rulings.
        x += c.width;
    }
    captions.box({0, 0, x, 29});
    // The loop only rules each column's left edge, so the detail band draws its right edge and
    // bottom line here.
    detail.line({x, 0}, {x, 28});
    detail.line({0, 28}, {x, 28});
    auto& foot = QuickRep1.addBand(BandKind::PageFooter, 30, QStringLiteral("PageFooterBand1"));
    foot.label(QStringLiteral("QRLabel12"), QStringLiteral("合计:"), {460, 6, 80, 20});
    foot.expression(QStringLiteral("QRExpr1"), QStringLiteral("SUM(Adoquery1.shjine)"), {540, 6, 90, 20}, report::amountMask());
}
