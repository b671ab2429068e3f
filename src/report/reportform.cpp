#include "report/reportform.h"

#include "ui/waitnotice.h"

#include "report/render.h"

namespace report {

ReportForm::ReportForm(const QString& name, const QString& caption) : ui::Form(name, caption) {}

void ReportForm::open(const QString& sql, const db::Params& params)
{
    ADOQuery1.clear();
    ADOQuery1 = db::select(sql, params);
}

QString ReportForm::printTitle() const
{
    return bt && !bt->text.isEmpty() ? bt->text : windowTitle();
}

void ReportForm::preview()
{
    last_ = layout();
    report::preview(last_, objectName(), printTitle());
}

bool ReportForm::openAndPreview(const QString& text, const QString& sql, const db::Params& params)
{
    Document laid;
    try {
        ui::interruptibleSteps(text, [&](const ui::Step& step) {
            open(sql, params);
            laid = QuickRep1.layout(ADOQuery1, step);
        });
    } catch (const db::DbError& e) {
        if (!ui::isCancelled(e))
            throw;
        ADOQuery1.clear();
        return false;
    }
    showLaidOut(std::move(laid));
    return true;
}

void ReportForm::showLaidOut(Document laid)
{
    last_ = std::move(laid);
    report::preview(last_, objectName(), printTitle());
}

void ReportForm::writePdf(const QString& path)
{
    last_ = layout();
    report::writePdf(last_, path, printTitle());
}

void ReportForm::tabular(const QString& title, double headerHeight, const QList<Column>& columns)
{
    constexpr double kHeader = 29, kDetail = 28, kSummary = 40;
    const Font titleFont{QStringLiteral("宋体"), 14, true};
    const Font small{QStringLiteral("宋体"), 9, false};
    const double width = QuickRep1.page.contentPx().width();
    double total = 0;
    for (const Column& c : columns)
        total += c.width;
    const double x0 = qMax(0.0, (width - total) / 2);

    Band& head = QuickRep1.addBand(BandKind::PageHeader, headerHeight, QStringLiteral("PageHeaderBand1"));
    bt = &head.label(QStringLiteral("bt"), title, QRectF(0, 12, width, 30), titleFont, Qt::AlignHCenter);
    rq = &head.label(QStringLiteral("rq"), QStringLiteral("起始: 终止:"), QRectF(x0, headerHeight - 26, total, 20), small);
    Band& captions = QuickRep1.addBand(BandKind::ColumnHeader, kHeader, QStringLiteral("ColumnHeaderBand1"));
    captions.box(QRectF(x0, 0, total, kHeader));
    Band& detail = QuickRep1.addBand(BandKind::Detail, kDetail, QStringLiteral("DetailBand1"));
    detail.box(QRectF(x0, 0, total, kDetail));
    Band& summary = QuickRep1.addBand(BandKind::Summary, kSummary, QStringLiteral("SummaryBand1"));

    double x = x0;
    int sums = 0;
    for (int i = 0; i < columns.size(); ++i) {
        const Column& c = columns[i];
        const QString n = QString::number(i + 1);
        captions.label(QStringLiteral("QRLabel") + n, c.caption, QRectF(x + 2, 0, c.width - 4, kHeader), small,
                       Qt::AlignHCenter);
        if (i > 0) {
            captions.line(QPointF(x, 0), QPointF(x, kHeader));
            detail.line(QPointF(x, 0), QPointF(x, kDetail));
        }
        const QRectF cell(x + 3, 0, c.width - 6, kDetail);
        const QString name = c.name.isEmpty() ? QStringLiteral("QRDBText") + n : c.name;
        Element& e = c.field.isEmpty() ? detail.label(name, QString(), cell, small, c.align)
                                       : detail.field(name, c.field, cell, c.mask, c.align, small);
        e.onPrint = c.onPrint;
        if (c.sum && !c.field.isEmpty())
            summary.expression(QStringLiteral("QRExpr%1").arg(++sums), QStringLiteral("SUM(ADOQuery1.%1)").arg(c.field),
                               QRectF(x + 3, 6, c.width - 6, 20), c.mask, Qt::AlignRight, small);
        x += c.width;
    }
}

}  // namespace report
