// The footer of the grid: the decimals a column's total is summed and shown in, the text of each
// footer cell (a sum, a count or a fixed text), and the refresh of the footer as lines are typed
// or the result is read again. Calls the models (ui/gridmodels.h), the view, the footer bar and
// ui/displayformat.
#include "ui/gridinternal.h"

#include <optional>

#include "base/messages.h"
#include "ui/displayformat.h"
#include "ui/gridfooter.h"
#include "ui/gridmodels.h"
#include "ui/gridview.h"

namespace ui {

// The mask of a column's footer total: its own, or the column's.
QString footerMask(const DataGrid& grid, int column)
{
    const ColumnSpec& s = grid.spec(column);
    return s.footer && !s.footer->format.isEmpty() ? s.footer->format : s.format.value_or(QString());
}

// A total is exact to the decimals its mask shows, and adds the column's figures as they are
// shown: summed in whole units of the finer of the two (a quantity total in the amount format
// adds each 1.005 before it is rounded), and had in units of its own.
int shownDecimals(const DataGrid& grid, int column) { return maskDecimals(footerMask(grid, column)); }
int footerDecimals(const DataGrid& grid, int column)
{
    const ColumnSpec& s = grid.spec(column);
    const int shown = shownDecimals(grid, column);
    return s.format && !s.format->isEmpty() ? qMax(shown, maskDecimals(*s.format)) : shown;
}
money::Total footerTotal(const DataGrid& grid, int column)
{
    return money::Total(footerDecimals(grid, column), shownDecimals(grid, column));
}
// The decimals a total is made in and had in, as one key: a total of other keys is another.
int summedAs(const DataGrid& grid, int column) { return footerDecimals(grid, column) * 16 + shownDecimals(grid, column); }

void DataGrid::footersChanged()
{
    // A total that grows as lines are typed widens its column.
    for (int c = 0; model_ && c < resolved_.size(); ++c)
        if (resolved_[c].footer && !view_->isColumnHidden(c))
            if (const int needed = footerWidth(c); view_->columnWidth(c) < needed)
                view_->setColumnWidth(c, needed);
    footer_->update();
}

bool DataGrid::hasFooter() const
{
    for (const ColumnSpec& s : resolved_)
        if (s.footer && s.footer->kind != Footer::None)
            return true;
    return false;
}

QString DataGrid::footerText(int column) const
{
    const ColumnSpec& s = spec(column);
    if (!model_ || !s.footer)
        return QString();
    switch (s.footer->kind) {
    case Footer::Sum: {
        const QString mask = footerMask(*this, column);
        std::optional<qint64> units;
        if (!guarded([&] { units = model_->sum(column); }) || !units)
            return QString();
        return formatUnits(*units, shownDecimals(*this, column), mask);
    }
    case Footer::Count:
        return s.footer->text + QString::number(rowCount());
    case Footer::Text:
        return s.footer->text;
    case Footer::None:
        break;
    }
    return QString();
}

void DataGrid::refreshFooters()
{
    if (!editMode_ && model_)
        reopen();
    footer_->update();
}

}  // namespace ui
