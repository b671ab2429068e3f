#pragma once
#include "ui/filechooser.h"

namespace ui { class DataGrid; }

// The grid whose rows the export writes; every list, summary and analysis screen sets it
// before it shows toExcel_w.
inline ui::DataGrid* excel_export_grid = nullptr;
// The full path of the workbook; cleared when the dialog shows, set when a file is clicked
// and when saving.
inline QString excel_export_path;

// The Excel export dialog "保存到...": a folder, a file name, and "保存(&S)" writes the rows of
// excel_export_grid into a workbook: a header row of the field names, then every record with
// the values as stored (numbers as numbers, texts as texts). Workbooks are .xlsx: a name
// ending in ".xls" is written with ".xlsx".
class TtoExcel_w : public ui::FileChooserForm {
    Q_OBJECT
public:
    TtoExcel_w();

    void FormShow() override;
    void Button1Click();  // "保存(&S)"

protected:
    void folderChosen() override;
    void fileClicked(const QString& name) override;

private:
    void updateHint();
};

extern TtoExcel_w* toExcel_w;

namespace excel {
// Writes the rows of a grid (every field, hidden ones too) into a workbook at `path`.
// Throws excel::Error or db::DbError.
void exportGrid(const ui::DataGrid& grid, const QString& path);
}
