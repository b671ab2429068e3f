/*
 * Paints laid-out report pages on a printer, a PDF file or a print preview. paintPage draws one
 * page's items in report pixels (96 per inch), scaling the painter to the device's logical
 * resolution. print and writePdf set the paper from the document's page setup with zero margins
 * and full-page mode, so the painter's origin is the paper's corner, then call paintPage once per
 * page. preview routes the dialog's paint requests through print, so the preview and the printed
 * copy share one path.
 */
#include "report/render.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "base/messages.h"

namespace report {

namespace {

QPageLayout pageLayout(const PageSetup& s)
{
    // A custom size takes customMm; any other size is built from its standard id. Margins stay
    // zero because the layout already placed items inside the content area.
    const QPageSize size = s.size == QPageSize::Custom ? QPageSize(s.customMm, QPageSize::Millimeter)
                                                       : QPageSize(s.size);
    return QPageLayout(size, s.landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(),
                       QPageLayout::Millimeter);
}

}  // namespace

double lineHeight(const Font& font) { return font.points * 96.0 / 72.0; }

void paintPage(QPainter& p, const Document& doc, int page)
{
    if (page < 0 || page >= doc.pages.size())
        return;
    const double dpi = p.device()->logicalDpiY();
    const double scale = p.device()->logicalDpiX() / 96.0;
    p.save();
    // One report pixel becomes logicalDpi/96 device pixels: at 600 dpi, 6.25.
    p.scale(scale, dpi / 96.0);
    QPen pen(Qt::black);
    pen.setWidthF(1.0);
    pen.setCosmetic(false);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // Remembers the last font set, so setFont runs only when consecutive texts differ in font.
    QFont last;
    for (const Item& item : doc.pages[page].items) {
        switch (item.kind) {
        case Item::Rect:
            p.drawRect(item.rect);
            break;
        case Item::Line:
            p.drawLine(item.rect.topLeft(), item.rect.bottomRight());
            break;
        case Item::Text: {
            if (item.text.isEmpty())
                break;
            const QFont f = paintFont(item.font, dpi);
            if (f != last) {
                p.setFont(f);
                last = f;
            }
            // The layout made the text fit its element; a fraction of a pixel more on a device
            // is drawn, never cut. Its lines stand lineHeight() apart, centred together: each
            // centres the em box its ideographs stand in (0.88 em above the baseline, 0.12 em
            // below) where one line centres its font's ascent and descent.
            const QStringList lines = item.text.split(QLatin1Char('\n'));
            // One line centres in the whole element height; several lines use the em pitch, e.g.
            // 12 pt gives 16 px, so three lines start 24 px above the centre.
            const double pitch = lines.size() > 1 ? lineHeight(item.font) : item.rect.height();
            QRectF line = item.rect.adjusted(kTextInset, 0, -kTextInset, 0);
            line.setTop(item.rect.center().y() - pitch * lines.size() / 2);
            line.setHeight(pitch);
            if (lines.size() > 1) {
                const QFontMetricsF metrics(f, p.device());
                // The pitch equals the em, so the em box's centre lies 0.38 em above the baseline.
                // AlignVCenter centres ascent and descent instead, and this shift moves the text
                // from that centre to the em box's.
                line.translate(0, 0.38 * pitch - (metrics.ascent() - metrics.descent()) / 2);
            }
            for (const QString& text : lines) {
                p.drawText(line, int(item.align | Qt::AlignVCenter) | Qt::TextSingleLine | Qt::TextDontClip, text);
                line.translate(0, pitch);
            }
            break;
        }
        }
    }
    p.restore();
}

void print(const Document& doc, QPrinter& printer)
{
    printer.setFullPage(true);
    printer.setPageLayout(pageLayout(doc.setup));
    QPainter p;
    if (!p.begin(&printer))
        return;
    for (int i = 0; i < doc.pages.size(); ++i) {
        // A new page starts only between pages, so no blank page trails the last one.
        if (i > 0)
            printer.newPage();
        paintPage(p, doc, i);
    }
    p.end();
}

void writePdf(const Document& doc, const QString& path, const QString& title)
{
    QPdfWriter pdf(path);
    pdf.setTitle(title);
    pdf.setCreator(QStringLiteral("商业进销存管理系统"));
    pdf.setResolution(600);
    pdf.setPageLayout(pageLayout(doc.setup));
    QPainter p;
    if (!p.begin(&pdf))
        throw std::runtime_error(QStringLiteral("无法写入文件 %1").arg(path).toStdString());
    for (int i = 0; i < doc.pages.size(); ++i) {
        if (i > 0)
            pdf.newPage();
        paintPage(p, doc, i);
    }
    p.end();
}

void preview(const Document& doc, const QString& name, const QString& title)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(title);
    printer.setFullPage(true);
    printer.setPageLayout(pageLayout(doc.setup));
    QPrintPreviewDialog dialog(&printer);
    dialog.setObjectName(name);
    dialog.setWindowTitle(title.isEmpty() ? QStringLiteral("打印预览") : title);
    dialog.setWindowState(Qt::WindowMaximized);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&doc](QPrinter* target) { print(doc, *target); });
    ui::showModal(dialog);
}

}  // namespace report
