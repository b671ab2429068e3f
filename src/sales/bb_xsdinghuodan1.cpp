/*
 * Lays out the printed sales order in three bands: a page header, a column header of captions and
 * a detail band of one field per column. The page header holds the title, the maker unit, the
 * customer, the date and the order number. The title label and the empty date label are kept in bt
 * and rq so their text can be set after construction. The columns come from one table and are
 * placed left to right at a running x.
 */
#include "sales/bb_xsdinghuodan1.h"

#include "base/forms.h"

REGISTER_FORM(Tbb_xsdinghuodan1_w, bb_xsdinghuodan1_w)

Tbb_xsdinghuodan1_w::Tbb_xsdinghuodan1_w() : ReportForm(QStringLiteral("bb_xsdinghuodan1_w"))
{
    using report::BandKind;
    report::Font title;
    title.points = 14;
    title.bold = true;

    auto& head = QuickRep1.addBand(BandKind::PageHeader, 80, QStringLiteral("PageHeaderBand1"));
    bt = &head.label(QStringLiteral("QRLabel8"), QStringLiteral("销售订单"), {260, 8, 200, 28}, title, Qt::AlignCenter);
    // The order names its customer and the unit that makes the goods, each under its own caption.
    head.label(QStringLiteral("QRLabel9"), QStringLiteral("制造单位:"), {0, 30, 64, 18});
    head.field(QStringLiteral("QRDBText9"), QStringLiteral("zz_name"), {64, 30, 190, 18});
    head.label(QStringLiteral("QRLabel1"), QStringLiteral("客户:"), {0, 52, 64, 18});
    head.field(QStringLiteral("QRDBText8"), QStringLiteral("kh_name"), {64, 52, 236, 18});
    head.label(QStringLiteral("QRLabel2"), QStringLiteral("制单日期:"), {320, 52, 64, 18});
    rq = &head.label(QStringLiteral("rq"), QString(), {384, 52, 90, 18});
    head.label(QStringLiteral("QRLabel3"), QStringLiteral("单号:"), {520, 52, 40, 18});
    head.field(QStringLiteral("QRDBText10"), QStringLiteral("danhao"), {560, 52, 150, 18});

    // number only chooses right alignment for the detail field; captions are always centred.
    struct Col { const char* caption; const char* field; double width; bool number; };
    const Col cols[] = {{"品名", "goods_name", 170, false}, {"型号", "goods_xinghao", 100, false},
                        {"规格", "goods_guige", 100, false}, {"单位", "jldanwei", 50, false},
                        {"交货日期", "fhdate", 90, false},   {"备注", "", 110, false},
                        {"数量", "fhquantity", 90, true}};
    auto& captions = QuickRep1.addBand(BandKind::ColumnHeader, 29, QStringLiteral("ColumnHeaderBand1"));
    auto& detail = QuickRep1.addBand(BandKind::Detail, 28, QStringLiteral("DetailBand1"));
    double x = 0;
    int n = 0;
    // Captions are named QRLabel11 to QRLabel17 and fields QRDBText1 to QRDBText7 by position. 备注
    // has an empty field, so it gets a caption and border lines but no QRDBText6.
    for (const Col& c : cols) {
        ++n;
        captions.label(QStringLiteral("QRLabel%1").arg(n + 10), QString::fromUtf8(c.caption), {x, 4, c.width, 22}, {}, Qt::AlignCenter);
        if (*c.field)
            detail.field(QStringLiteral("QRDBText%1").arg(n), QLatin1String(c.field), {x + 2, 4, c.width - 4, 20}, QString(),
                         c.number ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
        // Only each column's left border is drawn here; the right edge waits until x holds the
        // full width.
        captions.line({x, 0}, {x, 29});
        detail.line({x, 0}, {x, 28});
        x += c.width;
    }
    // After the loop x is 170+100+100+50+90+110+90=710, the right edge of the last column.
    captions.box({0, 0, x, 29});
    detail.line({x, 0}, {x, 28});
    // The bottom rule closes each detail row across the full width.
    detail.line({0, 28}, {x, 28});
}
