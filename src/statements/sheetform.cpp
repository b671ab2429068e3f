/*
 * Builds and fills a one-page statement form that prints without a data set. A subclass calls
 * header to build the page header band: the title, the date labels and the boxed column headings.
 * It then calls block once per column block, and each call adds boxed rows to one shared detail
 * band. supplement goes beneath the blocks. block records every amount label name in
 * amountLabels_. Later, setDate fills the nian, yue and ri labels, and setAmounts writes each
 * named label's text through amountText.
 */
#include "statements/sheetform.h"

namespace statements {

namespace {

const report::Font kText{QStringLiteral("宋体"), 9, false};

}  // namespace

SheetForm::SheetForm(const QString& name, const report::PageSetup& page) : ReportForm(name)
{
    QuickRep1.page = page;
    QuickRep1.withoutData = true;
}

QString SheetForm::amountText(qint64 cents)
{
    // The magnitude is split so that / and % give non-negative parts: -1205 gives a = 1205 and
    // prints "-" "12" "." "05", that is "-12.05"; 0 gives "0.00".
    const qint64 a = cents < 0 ? -cents : cents;
    return QStringLiteral("%1%2.%3")
        .arg(cents < 0 ? QStringLiteral("-") : QString())
        .arg(a / 100)
        .arg(a % 100, 2, 10, QLatin1Char('0'));
}

void SheetForm::setDate(const QDate& day)
{
    // These labels are made by header, so header must run before setDate.
    element(QStringLiteral("nian"))->text = day.toString(QStringLiteral("yyyy"));
    element(QStringLiteral("yue"))->text = day.toString(QStringLiteral("MM"));
    element(QStringLiteral("ri"))->text = day.toString(QStringLiteral("dd"));
}

void SheetForm::setAmounts(const QHash<QString, qint64>& amounts)
{
    // Each key must name a label made by block, that is a stem followed by a suffix.
    for (auto it = amounts.begin(); it != amounts.end(); ++it)
        element(it.key())->text = amountText(it.value());
}

report::Element& SheetForm::caption(report::Band& band, const QString& text, const QRectF& rect, Qt::Alignment align)
{
    // captions_ only grows, so each caption gets its own name: QRLabel1, QRLabel2, and so on.
    return band.label(QStringLiteral("QRLabel%1").arg(++captions_), text, rect, kText, align);
}

void SheetForm::header(const QString& title, double height, const QList<double>& blockX, double captionWidth,
                       double amountWidth, const QList<QStringList>& headings)
{
    const double width = QuickRep1.page.contentPx().width();
    report::Band& band = QuickRep1.addBand(report::BandKind::PageHeader, height, QStringLiteral("PageHeaderBand1"));
    caption(band, title, QRectF(0, 4, width, 34), Qt::AlignHCenter | Qt::AlignVCenter).font =
        report::Font{QStringLiteral("宋体"), 18, true};
    const double mid = width / 2;
    const Qt::Alignment centre = Qt::AlignHCenter | Qt::AlignVCenter;
    // The date pieces sit edge to edge around the centre; with a content width of 600, mid is 300
    // and nian 210..250, 年 250..266, yue 266..288, 月 288..304, ri 304..326, 日 326..342.
    band.label(QStringLiteral("nian"), QString(), QRectF(mid - 90, 42, 40, 18), kText, centre);
    caption(band, QStringLiteral("年"), QRectF(mid - 50, 42, 16, 18), centre);
    band.label(QStringLiteral("yue"), QString(), QRectF(mid - 34, 42, 22, 18), kText, centre);
    caption(band, QStringLiteral("月"), QRectF(mid - 12, 42, 16, 18), centre);
    band.label(QStringLiteral("ri"), QString(), QRectF(mid + 4, 42, 22, 18), kText, centre);
    caption(band, QStringLiteral("日"), QRectF(mid + 26, 42, 16, 18), centre);
    // With no blocks, value(0) places this caption at x 0.
    caption(band, QStringLiteral("编制单位:"), QRectF(blockX.value(0), 42, 160, 18));
    // The heading boxes fill the band from y 64 down to its bottom; a band 90 high gives boxes 26
    // high.
    const double top = 64, rowHeight = height - top;
    // A block without headings, or headings without a block, is skipped.
    for (int b = 0; b < blockX.size() && b < headings.size(); ++b) {
        double x = blockX[b];
        for (int i = 0; i < headings[b].size(); ++i) {
            // The first heading spans the caption column; at x 0 with widths 200 and 100, three
            // headings cover 0..200, 200..300 and 300..400.
            const double w = i == 0 ? captionWidth : amountWidth;
            band.box(QRectF(x, top, w, rowHeight));
            caption(band, headings[b][i], QRectF(x + 2, top, w - 4, rowHeight), centre);
            x += w;
        }
    }
}

double SheetForm::block(double x, double captionWidth, double amountWidth, double rowHeight, const QList<Line>& lines,
                        const QStringList& suffixes, const QStringList& left)
{
    // The detail band is made on the first call and shared by every later block; each block starts
    // at y 0, so blocks stand side by side.
    if (!detail)
        detail = &QuickRep1.addBand(report::BandKind::Detail, 0, QStringLiteral("DetailBand1"));
    double y = 0;
    for (const Line& line : lines) {
        detail->box(QRectF(x, y, captionWidth, rowHeight));
        if (!line.caption.isEmpty())
            caption(*detail, line.caption, QRectF(x + 3, y, captionWidth - 6, rowHeight));
        double ax = x + captionWidth;
        for (const QString& suffix : suffixes) {
            detail->box(QRectF(ax, y, amountWidth, rowHeight));
            // A line with an empty stem still gets its amount boxes, but no labels.
            if (!line.stem.isEmpty()) {
                const QString name = line.stem + suffix;
                // left is matched against the stem, so one entry left-justifies every column of
                // that row.
                const Qt::Alignment align = (left.contains(line.stem) ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
                detail->label(name, QStringLiteral("0.00"), QRectF(ax + 3, y, amountWidth - 6, rowHeight), kText, align)
                    .onPrint = report::zeroBlank();
                // Names are recorded row by row, and within a row in suffix order.
                amountLabels_ << name;
            }
            ax += amountWidth;
        }
        y += rowHeight;
    }
    // The band is as tall as its tallest block.
    detail->height = qMax(detail->height, y);
    return y;
}

void SheetForm::supplement(double y, double rowHeight, double width)
{
    static const QStringList items = {QStringLiteral("1、已贴现的商业承兑汇票"), QStringLiteral("2、融资租入固定资产原价"),
                                      QStringLiteral("3、库存商品期末余额"), QStringLiteral("4、商品削价准备期末余额"),
                                      QStringLiteral("5、工业总产值")};
    y += rowHeight / 2;
    caption(*detail, QStringLiteral("补充资料:"), QRectF(0, y, 120, rowHeight));
    for (int i = 0; i < items.size(); ++i) {
        // Item i sits i + 1 rows below the heading; with y = 300 and rowHeight 20, y becomes 310
        // and the items occupy 330..430.
        const double row = y + (i + 1) * rowHeight;
        caption(*detail, items[i], QRectF(20, row, 220, rowHeight));
        caption(*detail, QStringLiteral("元"), QRectF(360, row, 20, rowHeight));
    }
    // 复核 and 制表 share the row of the first item, at 55% and 78% of the width.
    caption(*detail, QStringLiteral("复核"), QRectF(width * 0.55, y + rowHeight, 60, rowHeight));
    caption(*detail, QStringLiteral("制表"), QRectF(width * 0.78, y + rowHeight, 60, rowHeight));
    // This sets the band's height rather than taking the maximum, so y should be the bottom of the
    // blocks; detail must already exist, so block runs first.
    detail->height = y + (items.size() + 1) * rowHeight;
}

}  // namespace statements
