#pragma once
// The footer row under the grid (FooterBar), painted cell by cell under the columns with the
// texts the facade gives (DataGrid::footerText, gridfooter.cpp). Included only by the grid's own
// files. Calls the facade (ui/datagrid.h) and the view (ui/gridview.h).
#include <QHeaderView>
#include <QPainter>
#include <QWidget>

#include "ui/datagrid.h"
#include "ui/gridview.h"

namespace ui {

// The footer row under the grid, cell by cell under the columns.
class FooterBar : public QWidget {
public:
    // The space left free on either side of a footer's text.
    static constexpr int kMargin = 3;

    FooterBar(DataGrid* grid, GridView* view) : QWidget(grid), grid_(grid), view_(view)
    {
        setObjectName(QStringLiteral("footer"));
        setFixedHeight(view->verticalHeader()->defaultSectionSize() + 4);
        connect(view->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { update(); });
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().window());
        if (!grid_->isOpen())
            return;
        const int x0 = view_->frameWidth();
        QHeaderView* h = view_->horizontalHeader();
        const int n = grid_->fieldNames().size();
        for (int c = grid_->frozenColumns(); c < n; ++c)
            if (!view_->isColumnHidden(c))
                paintCell(p, c, x0 + h->sectionViewportPosition(c), h->sectionSize(c));
        int x = x0;
        for (int c = 0; c < qMin(grid_->frozenColumns(), n); ++c)
            if (!view_->isColumnHidden(c)) {
                paintCell(p, c, x, h->sectionSize(c));
                x += h->sectionSize(c);
            }
    }

private:
    void paintCell(QPainter& p, int column, int x, int w)
    {
        const QRect r(x, 1, w, height() - 2);
        p.fillRect(r, palette().button());
        p.setPen(palette().mid().color());
        p.drawRect(r.adjusted(0, 0, -1, -1));
        const ColumnSpec& s = grid_->spec(column);
        if (!s.footer || s.footer->kind == Footer::None)
            return;
        p.setPen(palette().buttonText().color());
        const Qt::Alignment a = s.footer->kind == Footer::Sum ? Qt::AlignRight : Qt::AlignLeft;
        p.drawText(r.adjusted(kMargin, 0, -kMargin, 0), a | Qt::AlignVCenter, grid_->footerText(column));
    }

    DataGrid* grid_;
    GridView* view_;
};

}  // namespace ui
