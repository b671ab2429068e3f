/*
 * Runs the Excel export dialog. Choosing a folder puts it into Edit1 with a trailing separator,
 * and clicking a file in that folder fills Edit1 with a full .xls path. Button1Click checks the
 * folder and the name, maps the name to .xlsx and asks before replacing an existing file. It then
 * hands excel_export_grid to exportGrid, which writes a header row and then each record through
 * WorkbookWriter. Any failure ends in a single message box.
 */
#include "excel/toExcel.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>

#include "base/forms.h"
#include "excel/workbook.h"
#include "ui/datagrid.h"
#include "base/messages.h"
#include "ui/widgets.h"

namespace excel {

void exportGrid(const ui::DataGrid& grid, const QString& path)
{
    WorkbookWriter book(path);
    book.writeRow(grid.fieldNames());
    grid.forEachRow([&](const QVector<QVariant>& row) { book.writeRow(row); });
    // If a row throws, close is never reached and the writer's destructor deletes its temporary
    // file, so any workbook already at path stays as it was.
    book.close();
}

}  // namespace excel

TtoExcel_w::TtoExcel_w()
    : FileChooserForm(QStringLiteral("toExcel_w"), QStringLiteral("保存到..."),
                      {QStringLiteral(".xls"), QStringLiteral(".xlsx")}, QStringLiteral("保存(&S)"))
{
    ui::onClick(Button1, [this] { Button1Click(); });
    updateHint();
}

void TtoExcel_w::FormShow()
{
    Edit1->clear();
    excel_export_path.clear();
}

void TtoExcel_w::updateHint()
{
    ShellListView1->setToolTip(ui::isFolderPath(folder()) ? QString() : QStringLiteral("请选择文件路径。"));
}

void TtoExcel_w::folderChosen()
{
    Edit1->setText(ui::isFolderPath(folder()) ? ui::folderWithSeparator(folder()) : QString());
    updateHint();
}

void TtoExcel_w::fileClicked(const QString& name)
{
    if (!ui::isFolderPath(folder()) || name.isEmpty())
        return;
    excel_export_path = ui::joinFolderFile(folder(), ui::withExtension(name, QStringLiteral(".xls")));
    Edit1->setText(excel_export_path);
}

void TtoExcel_w::Button1Click()
{
    if (!ui::isFolderPath(folder())) {
        ui::messages().error(QStringLiteral("请选择文件路径。"));
        return;
    }
    const QString name = Edit1->text().trimmed();
    if (name.isEmpty())
        return;
    // The test ignores case and only needs ".xls" somewhere in the name, so "a.XLSX" also passes.
    if (!name.toUpper().contains(QLatin1String(".XLS"))) {
        ui::messages().error(QStringLiteral("无效的文件名(文件扩展名必须为xls)。"));
        return;
    }
    excel_export_path = name;
    // A bare name goes into the chosen folder.
    QString path = QFileInfo(name).isRelative() ? ui::joinFolderFile(folder(), name) : name;
    // "a.xls" becomes "a.xlsx", and the replace question below asks about this final path.
    path = excel::xlsxPath(path);
    if (QFileInfo::exists(path) &&
        !ui::messages().question(QStringLiteral("文件%1已存在,要替换它吗？").arg(QDir::toNativeSeparators(path))))
        return;
    const QString info = QStringLiteral("信息");
    try {
        // A missing or closed grid goes through the same catch as a write failure.
        if (!excel_export_grid || !excel_export_grid->isOpen())
            throw excel::Error(QStringLiteral("没有要导出的数据。"));
        excel::exportGrid(*excel_export_grid, path);
    } catch (const std::exception& e) {
        // The box says only that it failed; the cause (no folder, no room, the row limit) goes
        // to standard error.
        qWarning("%s", qUtf8Printable(QStringLiteral("Excel导出失败: %1 %2").arg(QDir::toNativeSeparators(path), QString::fromUtf8(e.what()))));
        ui::messages().info(QStringLiteral("Excel导出失败。"), info);
        return;
    }
    // After a successful export, the grid's current row moves to its last record.
    excel_export_grid->setCurrentRow(excel_export_grid->rowCount() - 1);
    ui::messages().info(QStringLiteral("Excel导出成功。"), info);
}

REGISTER_FORM(TtoExcel_w, toExcel_w)
