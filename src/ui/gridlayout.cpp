// The layout of the grid's columns: which are shown, and how wide, each made wide enough for the
// dates, codes and numbers of its measured rows and of its footer, whole; the rows about to be
// painted are measured too. Calls the models, the view and the footer bar.
#include "ui/gridinternal.h"

#include <QHeaderView>
#include <QTextLayout>
#include <algorithm>
#include <limits>

#include "ui/gridfooter.h"
#include "ui/gridmodels.h"
#include "ui/gridview.h"

namespace ui {

namespace {

constexpr int kDefaultWidth = 64;
// Texts whose measure a grid keeps: a few hundred openings of its measured rows.
constexpr qsizetype kRememberedTexts = 20000;
// The line a cell's text is laid out on, when it is not wrapped: longer than any text.
constexpr int kUnboundedLine = std::numeric_limits<int>::max() / 256;

// A date, a document number, a code or a number as the grid shows it: one word of Latin
// letters, digits and signs, which a cut leaves unreadable ("2026-1…", "RR2026…").
bool wholeWord(const QString& text)
{
    if (text.isEmpty() || text.size() > 40)
        return false;
    for (const QChar c : text)
        if (c.unicode() <= 0x20 || c.unicode() >= 0x7f)
            return false;
    return true;
}

}  // namespace

DataGrid::LayoutHold::~LayoutHold()
{
    if (--grid_->layoutHeld_ == 0 && grid_->layoutPending_)
        grid_->applyLayout();
}

void DataGrid::applyLayout()
{
    resolveSpecs();
    if (layoutHeld_ > 0) {
        layoutPending_ = true;
        return;
    }
    layoutPending_ = false;
    if (!model_) {
        footer_->hide();
        return;
    }
    for (int c = 0; c < resolved_.size(); ++c) {
        const bool visible = resolved_[c].visible.value_or(true);
        view_->setColumnHidden(c, !visible);
        const int width = resolved_[c].width.value_or(kDefaultWidth);
        view_->setColumnWidth(c, visible ? std::max(width, wholeWordsWidth(c)) : width);
    }
    view_->syncFrozen();
    model_->settingsChanged();
    view_->titlesChanged();
    footer_->setVisible(hasFooter());
    footer_->update();
}

int DataGrid::footerWidth(int column) const
{
    const QString text = footerText(column);
    return wholeWord(text) ? footer_->fontMetrics().horizontalAdvance(text) + 2 * FooterBar::kMargin + 1 : 0;
}

int DataGrid::wholeWordsWidth(int column)
{
    return std::max(cellsWidth(column), footerWidth(column));
}

qreal DataGrid::laidOutWidth(const QString& text)
{
    // Laying a text out is most of a measure; the texts of a list (its codes, names, dates and
    // amounts) come again at every opening, so each is laid out once for the font it is shown in.
    if (const auto known = textWidths_.constFind(text); known != textWidths_.cend())
        return *known;
    if (textWidths_.size() >= kRememberedTexts)
        textWidths_.clear();
    // As a cell lays it out, on one line as long as it needs: ligatures, and the ink of a letter
    // reaching past its advance, give it another width than its letters' advances.
    QTextLayout layout(text, view_->font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    qreal w = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(kUnboundedLine);
        w = std::max(w, line.naturalTextWidth());
    }
    layout.endLayout();
    textWidths_.insert(text, w);
    return w;
}

int DataGrid::cellsWidth(int column)
{
    // Measures hold for the font they were taken in, at the resolution it is measured in (a
    // window moved to another screen keeps its font, which measures otherwise there).
    if (const qreal dpi = QFontMetricsF(view_->font()).fontDpi(); measuredFont_ != view_->font() || measuredDpi_ != dpi) {
        textWidths_.clear();
        wholeWidths_.clear();
        measuredFont_ = view_->font();
        measuredDpi_ = dpi;
    }
    const ColumnSpec& s = resolved_[column];
    const QString title = s.title.value_or(model_->fields[column]);
    WholeWidth& known = wholeWidths_[column];
    if (known.pixels >= 0 && known.format == s.format && known.title == title)
        return known.pixels;
    known = WholeWidth{s.format, title, 0};
    // The widest over the first rows, a few screens of them: the values of such a column share
    // a form, and reading every row of a page for it would slow each opening of a list.
    const int rows = std::min(model_->rows(), kMeasuredRows);
    const QString mask = s.format.value_or(QString());
    // Each text measured once (dates, units and codes come again), for the first row that shows it.
    struct Shown {
        QString text;
        int row;
    };
    std::vector<Shown> shown;
    for (int r = 0; r < rows; ++r) {
        QString text = displayText(model_->raw(r, column), mask);
        if (wholeWord(text)) {
            if (shown.empty())
                shown.reserve(rows);
            shown.push_back({std::move(text), r});
        }
    }
    std::stable_sort(shown.begin(), shown.end(), [](const Shown& a, const Shown& b) { return a.text < b.text; });
    qreal widest = -1;
    int widestRow = -1;
    for (size_t i = 0; i < shown.size(); ++i) {
        if (i > 0 && shown[i].text == shown[i - 1].text)
            continue;
        // The first row of the widest text: the row the cell's measure below is taken on. In
        // fractions of a pixel: of two texts that round to one width, the wider one's cell.
        const qreal w = laidOutWidth(shown[i].text);
        if (w > widest || (w == widest && shown[i].row < widestRow)) {
            widest = w;
            widestRow = shown[i].row;
        }
    }
    if (widestRow < 0)
        return 0;
    known.widest = widest;
    // The cell's own measure (text and the style's margins) and the grid line; the title shown whole too.
    known.pixels = view_->sizeHintForIndex(model_->index(widestRow, column)).width() + (view_->showGrid() ? 1 : 0);
    if (!title.contains(QLatin1Char('|')))
        known.pixels = std::max(known.pixels, view_->horizontalHeader()->sectionSizeHint(column));
    return known.pixels;
}

void DataGrid::measureRows(int first, int last)
{
    if (!model_)
        return;
    // Rows measured before hold no wider text than the widest known, unless a line changed.
    first = std::max(first, 0);
    last = std::min(last, model_->rows() - 1);
    if (first > last)
        return;
    for (int c = 0; c < resolved_.size(); ++c) {
        if (view_->isColumnHidden(c))
            continue;
        cellsWidth(c);  // the first rows' measure, for the column's mask and title now
        WholeWidth& known = wholeWidths_[c];
        const QString mask = resolved_[c].format.value_or(QString());
        qreal widest = known.widest;
        int widestRow = -1;
        for (int r = first; r <= last; ++r) {
            const QString text = displayText(model_->raw(r, c), mask);
            if (!wholeWord(text))
                continue;
            if (const qreal w = laidOutWidth(text); w > widest) {
                widest = w;
                widestRow = r;
            }
        }
        if (widestRow < 0)
            continue;
        known.widest = widest;
        const int needed = view_->sizeHintForIndex(model_->index(widestRow, c)).width() + (view_->showGrid() ? 1 : 0);
        known.pixels = std::max(known.pixels, needed);
        if (view_->columnWidth(c) < needed)
            view_->setColumnWidth(c, needed);
    }
}

}  // namespace ui
