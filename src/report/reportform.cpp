/*
 * Report forms read their data through one select into ADOQuery1 and lay QuickRep1 out over it.
 * Preview and openAndPreview share one path: the open and the layout run behind the cancellable
 * wait notice, and only a finished layout replaces last_ and is shown. A cancel clears the rows
 * and keeps the earlier document. tabular builds the bands of a list report from a column list,
 * and priceAnalysisColumns supplies such a list.
 */
#include "report/reportform.h"

#include <QDateEdit>

#include "ui/waitnotice.h"

#include "report/render.h"
#include "report/figures.h"

namespace report {

// The dates are read once, here, so later edits to the boxes leave the heading as it was.
Heading Heading::of(const QDateEdit* from, const QDateEdit* to, const QString& account)
{
    return {from->date(), to->date(), account};
}

QString Heading::fromText() const { return from.toString(QStringLiteral("yyyy-MM-dd")); }
QString Heading::toText() const { return to.toString(QStringLiteral("yyyy-MM-dd")); }
QString Heading::period() const { return QStringLiteral("起始:") + fromText() + QStringLiteral(" 终止:") + toText(); }

ReportForm::ReportForm(const QString& name, const QString& caption) : ui::Form(name, caption) {}

void ReportForm::open(const QString& sql, const db::Params& params)
{
    // The old rows are dropped before the select runs, so a select that throws leaves ADOQuery1
    // empty rather than still holding the previous rows.
    ADOQuery1.clear();
    ADOQuery1 = db::select(sql, params);
}

QString ReportForm::printTitle() const
{
    // A form without a title label, or one whose caption is empty, prints under its window title.
    return bt && !bt->text.isEmpty() ? bt->text : windowTitle();
}

namespace {

// The one way to a preview: open (when given) and the layout run behind the wait notice with
// "取消" and progress over the records, then the preview shows. A cancel shows nothing and keeps
// the form's last document; false then.
bool layOutAndShow(ReportForm& form, const QString& text, const std::function<void()>& open)
{
    Document laid;
    try {
        ui::interruptibleSteps(text, [&](const ui::Step& step) {
            if (open)
                open();
            // The step serves as the progress callback. A stop from the notice makes the layout
            // throw, and ui::isCancelled recognises that error.
            laid = form.QuickRep1.layout(form.ADOQuery1, step);
        });
    } catch (const db::DbError& e) {
        // Database errors that are not a cancel propagate unchanged, and nothing is shown.
        if (!ui::isCancelled(e))
            throw;
        // The rows of a cancelled open are cleared, but last_ is left alone, so lastDocument still
        // returns the previous layout.
        form.ADOQuery1.clear();
        return false;
    }
    form.showLaidOut(std::move(laid));
    return true;
}

}  // namespace

void ReportForm::preview()
{
    layOutAndShow(*this, QStringLiteral("正在准备打印,请稍候..."), {});
}

bool ReportForm::openAndPreview(const QString& text, const QString& sql, const db::Params& params)
{
    return layOutAndShow(*this, text, [&] { open(sql, params); });
}

void ReportForm::showLaidOut(Document laid)
{
    last_ = std::move(laid);
    report::preview(last_, objectName(), printTitle());
}

void ReportForm::writePdf(const QString& path)
{
    // Unlike preview, this layout runs without the wait notice and cannot be cancelled. It still
    // replaces last_.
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
    // Centres the columns in the content width. For example, a width of 718 with a total of 600
    // gives x0 = 59. Columns wider than the page start at 0 and run past the right margin.
    const double x0 = qMax(0.0, (width - total) / 2);

    Band& head = QuickRep1.addBand(BandKind::PageHeader, headerHeight, QStringLiteral("PageHeaderBand1"));
    bt = &head.label(QStringLiteral("bt"), title, QRectF(0, 12, width, 30), titleFont, Qt::AlignHCenter);
    rq = &head.label(QStringLiteral("rq"), QStringLiteral("起始: 终止:"), QRectF(x0, headerHeight - 26, total, 20), small);
    // A caption "期初余额|借方" stands under its group's caption, which spans the neighbouring
    // columns of the same group; the caption band is then two rows high.
    bool grouped = false;
    for (const Column& c : columns)
        grouped = grouped || c.caption.contains(QLatin1Char('|'));
    const double captionHeight = grouped ? 2 * kHeader : kHeader;
    Band& captions = QuickRep1.addBand(BandKind::ColumnHeader, captionHeight, QStringLiteral("ColumnHeaderBand1"));
    captions.box(QRectF(x0, 0, total, captionHeight));
    Band& detail = QuickRep1.addBand(BandKind::Detail, kDetail, QStringLiteral("DetailBand1"));
    detail.box(QRectF(x0, 0, total, kDetail));
    Band& summary = QuickRep1.addBand(BandKind::Summary, kSummary, QStringLiteral("SummaryBand1"));

    double x = x0;
    int sums = 0;
    for (int i = 0; i < columns.size(); ++i) {
        const Column& c = columns[i];
        const QString n = QString::number(i + 1);
        const qsizetype bar = c.caption.indexOf(QLatin1Char('|'));
        const QString group = bar < 0 ? QString() : c.caption.left(bar);
        // A column opens a group when it has a bar and the column before it does not share its
        // prefix. For "期初余额|借方" followed by "期初余额|贷方", only the first opens, and the span adds up
        // both widths.
        const bool opensGroup = bar >= 0 && (i == 0 || !columns[i - 1].caption.startsWith(group + QLatin1Char('|')));
        if (opensGroup) {
            double span = 0;
            for (int k = i; k < columns.size() && columns[k].caption.startsWith(group + QLatin1Char('|')); ++k)
                span += columns[k].width;
            // The group caption fills the top row, and a rule under it spans only the group's
            // columns.
            captions.label(QStringLiteral("QRGroup") + n, group, QRectF(x + 2, 0, span - 4, kHeader), small, Qt::AlignHCenter);
            captions.line(QPointF(x, kHeader), QPointF(x + span, kHeader));
        }
        // A sub-caption fills the lower row, while an ungrouped caption takes the full two rows.
        const double top = bar < 0 ? 0 : kHeader;
        captions.label(QStringLiteral("QRLabel") + n, bar < 0 ? c.caption : c.caption.mid(bar + 1),
                       QRectF(x + 2, top, c.width - 4, captionHeight - top), small, Qt::AlignHCenter);
        if (i > 0) {
            // The rule at a column's left edge runs the full height, except between two columns of
            // one group, where it starts below the group caption. Column 0 gets no rule because
            // the outer box draws that edge.
            captions.line(QPointF(x, bar < 0 || opensGroup ? 0 : kHeader), QPointF(x, captionHeight));
            detail.line(QPointF(x, 0), QPointF(x, kDetail));
        }
        const QRectF cell(x + 3, 0, c.width - 6, kDetail);
        const QString name = c.name.isEmpty() ? QStringLiteral("QRDBText") + n : c.name;
        // A column without a field becomes an empty label, and only its print handler gives it
        // text.
        Element& e = c.field.isEmpty() ? detail.label(name, QString(), cell, small, c.align)
                                       : detail.field(name, c.field, cell, c.mask, c.align, small);
        e.onPrint = c.onPrint;
        e.wholeEnd = c.wholeEnd;
        e.wholeText = c.wholeText;
        // A column with a sum flag but no field gets no total. The QRExpr numbers count only the
        // sums actually added.
        if (c.sum && !c.field.isEmpty())
            summary.expression(QStringLiteral("QRExpr%1").arg(++sums), QStringLiteral("SUM(ADOQuery1.%1)").arg(c.field),
                               QRectF(x + 3, 6, c.width - 6, 20), c.mask, Qt::AlignRight, small);
        x += c.width;
    }
}

Column figureColumn(const QString& caption, const QString& field, int width, const QString& mask, bool sum)
{
    return Column{caption, field, width, Qt::AlignRight, mask, sum};
}

QList<Column> priceAnalysisColumns(const QList<int>& w, const QString& quantity, const QString& amount)
{
    // w must hold at least seven widths, indexed in the order of the returned columns.
    Column goods{QStringLiteral("品         名"), QStringLiteral("goods_name"), w[0]};
    goods.onPrint = join({QStringLiteral("goods_name"), QStringLiteral("goods_xinghao"), QStringLiteral("goods_guige")});
    goods.wholeText = true;  // the model and size in it print whole
    // The three price columns pass false and get no total in the summary band.
    return {goods,
            {QStringLiteral("单位"), QStringLiteral("jldanwei"), w[1]},
            figureColumn(QStringLiteral("最高价"), QStringLiteral("hjia"), w[2], plainPriceMask(), false),
            figureColumn(QStringLiteral("最低价"), QStringLiteral("ljia"), w[3], plainPriceMask(), false),
            figureColumn(QStringLiteral("平均价"), QStringLiteral("pjia"), w[4], plainPriceMask(), false),
            figureColumn(QStringLiteral("数量"), quantity, w[5], quantityMask()),
            figureColumn(QStringLiteral("金额"), amount, w[6], amountMask())};
}

}  // namespace report
