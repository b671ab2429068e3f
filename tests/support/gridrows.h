#pragma once
#include <QStringList>

namespace ui {
class DataGrid;
}

namespace testing {

// The grid's rows as "v1|v2|...", each value as stored; its first `columns` columns, or every one.
QStringList gridRows(const ui::DataGrid* grid, int columns = -1);

}  // namespace testing
