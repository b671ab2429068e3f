#pragma once
// The grid's view: TwoLevelHeader, column titles in two levels, and GridView, the table view
// with its frozen leading columns. Included only by the grid's own files. Calls the facade
// (ui/datagrid.h) for the rows to measure before they are painted.
#include <QHeaderView>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QTableView>
#include <algorithm>

#include "ui/datagrid.h"

namespace ui {

// Column titles in two levels: "期初余额|借方" shows "借方" in the lower half and "期初余额" in
// the upper half, over every neighbouring column whose title has the same upper part. A title
// without "|" takes the whole height. The header is two lines high while any title has "|".

class TwoLevelHeader : public QHeaderView {
public:
    explicit TwoLevelHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

    QSize sizeHint() const override
    {
        QSize s = QHeaderView::sizeHint();
        if (twoLevels())
            s.setHeight(std::max(s.height(), 2 * fontMetrics().height() + 10));
        return s;
    }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int section) const override
    {
        const QString t = titleOf(section);
        const qsizetype bar = t.indexOf(QLatin1Char('|'));
        if (bar < 0) {
            QHeaderView::paintSection(painter, rect, section);
            return;
        }
        const QString upper = t.left(bar);
        int first = section, last = section;
        while (first > 0 && titleOf(first - 1).startsWith(upper + QLatin1Char('|')))
            --first;
        while (last + 1 < count() && titleOf(last + 1).startsWith(upper + QLatin1Char('|')))
            ++last;
        int spanWidth = 0;
        for (int i = first; i <= last; ++i)
            spanWidth += sectionSize(i);
        const int half = rect.height() / 2;
        QStyleOptionHeader opt;
        initStyleOption(&opt);
        opt.section = section;
        opt.textAlignment = Qt::AlignCenter;
        opt.rect = QRect(sectionViewportPosition(first), rect.top(), spanWidth, half);
        opt.text = upper;
        style()->drawControl(QStyle::CE_Header, &opt, painter, this);
        opt.rect = QRect(rect.left(), rect.top() + half, rect.width(), rect.height() - half);
        opt.text = t.mid(bar + 1);
        style()->drawControl(QStyle::CE_Header, &opt, painter, this);
    }

private:
    QString titleOf(int section) const
    {
        return model() ? model()->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString() : QString();
    }
    bool twoLevels() const
    {
        for (int i = 0; i < count(); ++i)
            if (titleOf(i).contains(QLatin1Char('|')))
                return true;
        return false;
    }
};

// ---------------------------------------------------------------------------------------------
// View with frozen leading columns: a second view lies over the left edge of the first one
// and shows only those columns; both share the model and the selection.

class GridView : public QTableView {
public:
    GridView(DataGrid* grid, QWidget* parent) : QTableView(parent), grid_(grid)
    {
        setHorizontalHeader(new TwoLevelHeader(this));
        verticalHeader()->hide();
        verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
        horizontalHeader()->setMinimumSectionSize(4);
        horizontalHeader()->setHighlightSections(false);
        setHorizontalScrollMode(ScrollPerPixel);
        setWordWrap(false);
    }

    void setFrozen(int count)
    {
        count_ = count;
        if (count_ > 0 && !frozen_) {
            frozen_ = new QTableView(this);
            frozen_->setObjectName(QStringLiteral("frozen"));
            frozen_->setHorizontalHeader(new TwoLevelHeader(frozen_));
            frozen_->setFocusPolicy(Qt::NoFocus);
            frozen_->verticalHeader()->hide();
            frozen_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
            frozen_->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
            frozen_->horizontalHeader()->setMinimumSectionSize(4);
            frozen_->horizontalHeader()->setHighlightSections(false);
            frozen_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            frozen_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            frozen_->setEditTriggers(NoEditTriggers);
            frozen_->setWordWrap(false);
            frozen_->setStyleSheet(QStringLiteral("QTableView { border: none; }"));
            viewport()->stackUnder(frozen_);
            connect(verticalScrollBar(), &QAbstractSlider::valueChanged, frozen_->verticalScrollBar(),
                    &QAbstractSlider::setValue);
            connect(frozen_->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
                    &QAbstractSlider::setValue);
            connect(frozen_, &QAbstractItemView::doubleClicked, grid_, [this] { grid_->doubleClick(); });
            // A column resized in either header is resized in the other; the overlay keeps
            // covering exactly the frozen columns. (A size already equal stops the echo.)
            connect(horizontalHeader(), &QHeaderView::sectionResized, frozen_, [this](int c, int, int size) {
                if (c < count_)
                    frozen_->setColumnWidth(c, size);
                updateFrozenGeometry();
            });
            connect(frozen_->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int c, int, int size) {
                if (c < count_)
                    setColumnWidth(c, size);
            });
            attachModel();
        }
        syncFrozen();
    }

    void attachModel()
    {
        if (frozen_ && frozen_->model() != model()) {
            frozen_->setModel(model());
            frozen_->setSelectionModel(selectionModel());
        }
        syncFrozen();
    }

    // The header's height follows the titles (two lines while one of them has "|").
    void titlesChanged()
    {
        updateGeometries();
        if (frozen_)
            QMetaObject::invokeMethod(frozen_, "updateGeometries");
        updateFrozenGeometry();
    }

    void syncFrozen()
    {
        if (!frozen_)
            return;
        frozen_->setVisible(count_ > 0 && model());
        if (!model())
            return;
        frozen_->setSelectionBehavior(selectionBehavior());
        for (int c = 0; c < model()->columnCount(); ++c) {
            frozen_->setColumnHidden(c, c >= count_ || isColumnHidden(c));
            frozen_->setColumnWidth(c, columnWidth(c));
        }
        updateFrozenGeometry();
    }

    int frozenWidth() const
    {
        int w = 0;
        for (int c = 0; model() && c < qMin(count_, model()->columnCount()); ++c)
            if (!isColumnHidden(c))
                w += columnWidth(c);
        return w;
    }

    QTableView* frozen() const { return count_ > 0 ? frozen_ : nullptr; }

    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override
    {
        if (index.column() >= count_ || count_ == 0) {
            QTableView::scrollTo(index, hint);
        } else if (index.isValid()) {
            // A frozen cell is always in sight sideways: only the rows scroll.
            const int x = horizontalScrollBar()->value();
            QTableView::scrollTo(index, hint);
            horizontalScrollBar()->setValue(x);
        }
    }

protected:
    void resizeEvent(QResizeEvent* e) override
    {
        QTableView::resizeEvent(e);
        updateFrozenGeometry();
    }

    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override
    {
        const QModelIndex current = QTableView::moveCursor(action, modifiers);
        const int fw = frozenWidth();
        if (action == MoveLeft && current.column() >= count_ && visualRect(current).topLeft().x() < fw)
            horizontalScrollBar()->setValue(horizontalScrollBar()->value() + visualRect(current).topLeft().x() - fw);
        return current;
    }

    // The rows about to be painted are measured first: a value shown is whole past the rows an
    // opening measured too.
    void paintEvent(QPaintEvent* e) override
    {
        if (model() && model()->rowCount() > 0) {
            const int first = std::max(0, rowAt(e->rect().top()));
            const int last = rowAt(e->rect().bottom());
            grid_->measureRows(first, last < 0 ? model()->rowCount() - 1 : last);
        }
        QTableView::paintEvent(e);
    }

    void scrollContentsBy(int dx, int dy) override
    {
        QTableView::scrollContentsBy(dx, dy);
        if (QWidget* bar = parentWidget() ? parentWidget()->findChild<QWidget*>(QStringLiteral("footer")) : nullptr)
            bar->update();
    }

private:
    void updateFrozenGeometry()
    {
        if (!frozen_)
            return;
        frozen_->setGeometry(frameWidth(), frameWidth(), frozenWidth(),
                             viewport()->height() + horizontalHeader()->height());
    }

    DataGrid* grid_;
    QTableView* frozen_ = nullptr;
    int count_ = 0;
};

}  // namespace ui
