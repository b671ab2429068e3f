/*
 * Flattens a data grid's rows into "|"-joined strings of their values, so tests can compare grid
 * contents as plain text.
 */
#include "support/gridrows.h"

#include "db/database.h"
#include "ui/datagrid.h"

namespace testing {

QStringList gridRows(const ui::DataGrid* grid, int columns)
{
    // A negative count (the default -1) takes one column per field name of the grid.
    const int shown = columns < 0 ? int(grid->fieldNames().size()) : columns;
    QStringList rows;
    for (int r = 0; r < grid->rowCount(); ++r) {
        QStringList v;
        for (int c = 0; c < shown; ++c)
            v << db::Field(grid->value(r, c)).asString();
        rows << v.join(QLatin1Char('|'));
    }
    return rows;
}

}  // namespace testing
