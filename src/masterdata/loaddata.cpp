/*
 * Builds the Excel import forms for suppliers, customers and goods: one import window per kind,
 * its mapping dialog, and the goods opening-date dialog, each driven by an ImportKind that
 * supplies tables, captions and SQL. In the window the user loads a workbook, which copies its
 * Sheet1 into kind.sheetTable and shows it beside the target table's rows. The window's second
 * button opens the mapping dialog, where each target column is paired with a worksheet column, and
 * its popup menu runs the import as an append or a replace. The window and the dialog find each
 * other by form name through app::form, so both must be registered. For goods, the dialog reads
 * the opening date from the date dialog when the import runs.
 */
#include "masterdata/loaddata.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDateEdit>
#include <QGridLayout>
#include <QMenu>
#include <QProgressDialog>
#include <QTableView>

#include "base/dispatch.h"
#include "base/forms.h"
#include "core/load_open.h"
#include "excel/workbook.h"
#include "ui/datagrid.h"
#include "ui/fields.h"
#include "base/messages.h"
#include "ui/widgets.h"

// Each form is registered under the global pointer declared in loaddata.h. Only the three import
// windows get menu entries below; the dialogs are opened from the windows' buttons.
REGISTER_FORM(Tloaddata_gys_w, loaddata_gys_w)
REGISTER_FORM(Tloaddata_kh_w, loaddata_kh_w)
REGISTER_FORM(Tloaddata_ycl_w, loaddata_ycl_w)
REGISTER_FORM(Tloaddata_gys_Excel_w, loaddata_gys_Excel_w)
REGISTER_FORM(Tloaddata_kh_Excel_w, loaddata_kh_Excel_w)
REGISTER_FORM(Tloaddata_ycl_Excel_w, loaddata_ycl_Excel_w)
REGISTER_FORM(Tloaddata_ycl_Excel_dateset_w, loaddata_ycl_Excel_dateset_w)

MENU_SHOWS("从Excel导入供应商资料", loaddata_gys_w);
MENU_SHOWS("从Excel导入客户资料", loaddata_kh_w);
MENU_SHOWS("从Excel导入商品资料", loaddata_ycl_w);

namespace masterdata {

namespace {

// The row count of a grid as shown in Label4 and Label5; for example, 12 rows gives "记录数:12".
QString countText(const ui::DataGrid* grid) { return QStringLiteral("记录数:") + QString::number(grid->rowCount()); }

// The progress window of a load or an import: shown at once, steps up to `maximum` (0: busy).
std::unique_ptr<QProgressDialog> progressWindow(QWidget* parent, int maximum)
{
    // An empty cancel text makes QProgressDialog show no cancel button, so the work cannot be
    // interrupted from this window.
    auto p = std::make_unique<QProgressDialog>(QStringLiteral("正在导入,请稍侯..."), QString(), 0, maximum, parent);
    p->setWindowTitle(ui::MessageSink::defaultCaption());
    p->setWindowModality(Qt::WindowModal);
    // A zero minimum duration, together with show() and processEvents below, paints the window
    // before the blocking work starts. User input is excluded, so no click reaches the forms in
    // the meantime.
    p->setMinimumDuration(0);
    p->show();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return p;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Import window

ImportWindow::ImportWindow(const ImportKind& kind) : ui::Form(kind.windowName, kind.windowCaption), kind_(kind)
{
    auto* grid = new QGridLayout(this);
    Label2 = ui::label(kind_.sourceHeading, this, QStringLiteral("Label2"));
    Label3 = ui::label(kind_.sheetHeading, this, QStringLiteral("Label3"));
    Label4 = ui::label(QStringLiteral("记录数:"), this, QStringLiteral("Label4"));
    Label5 = ui::label(QStringLiteral("记录数:"), this, QStringLiteral("Label5"));
    Label1 = ui::label(QStringLiteral("备注:导入数据应注意源表字段与Excel表字段的对应关系"), this,
                       QStringLiteral("Label1"));
    DBGrid1 = new ui::DataGrid(QStringLiteral("DBGrid1"), this);
    DBGrid2 = new ui::DataGrid(QStringLiteral("DBGrid2"), this);
    // Column titles 0 through copiedWidths, inclusive, are centred; the kind's hidden field is
    // hidden by its column index.
    for (int i = 0; i <= kind_.copiedWidths; ++i)
        DBGrid1->column(i).titleCentered();
    DBGrid1->column(kind_.hiddenField).hide();
    grid->addWidget(Label2, 0, 0);
    grid->addWidget(Label4, 0, 1, Qt::AlignRight);
    grid->addWidget(DBGrid1, 1, 0, 1, 2);
    grid->addWidget(Label3, 0, 2);
    grid->addWidget(Label5, 0, 3, Qt::AlignRight);
    grid->addWidget(DBGrid2, 1, 2, 1, 2);

    Button1 = ui::button(QStringLiteral("导入Excel文件(&L)"), QStringLiteral("Button1"), this);
    Button2 = ui::button(QStringLiteral("设置源表与Excel表对应关系"), QStringLiteral("Button2"), this);
    Button3 = ui::button(QStringLiteral("确定(&O)"), QStringLiteral("Button3"), this);
    Button4 = ui::button(QStringLiteral("退出(&C)"), QStringLiteral("Button4"), this);
    Button2->setEnabled(false);
    grid->addWidget(Label1, 2, 0, 1, 2);
    grid->addLayout(ui::buttonRow({Button1, Button2, Button3, Button4}), 2, 2, 1, 2);

    ui::onClick(Button1, [this] { Button1Click(); });
    ui::onClick(Button2, [this] { Button2Click(); });
    ui::onClick(Button3, [this] { Button3Click(); });
    ui::onClick(Button4, [this] { close(); });
    resize(960, 520);
}

ImportMappingDialog* ImportWindow::dialog() const
{
    return qobject_cast<ImportMappingDialog*>(app::form(kind_.dialogName));
}

void ImportWindow::FormShow()
{
    // Each showing forgets any earlier workbook load, so Button3 asks for a load again until
    // loadWorkbook succeeds.
    loaded_ = false;
    openList();
}

void ImportWindow::openList()
{
    // The table name passes db::checkIdentifier before it is put into the kind's SQL text.
    DBGrid1->open(kind_.listSql.arg(db::checkIdentifier(*kind_.table)));
    Label4->setText(countText(DBGrid1));
}

void ImportWindow::loadWorkbook(const QString& path)
{
    {
        // The busy window lives only while the sheet is copied and closes before the grid opens.
        // If loadSheet1 throws, the lines below are skipped, so loaded_ and Button2 keep their
        // previous state.
        const auto busy = progressWindow(this, 0);
        excel::loadSheet1(path, kind_.sheetTable);
    }
    DBGrid2->open(QStringLiteral("select * from ") + db::checkIdentifier(kind_.sheetTable));
    Label5->setText(countText(DBGrid2));
    // The first copiedWidths worksheet columns take the widths of the matching target columns, so
    // the two grids line up.
    for (int i = 0; i < kind_.copiedWidths; ++i)
        DBGrid2->column(i).width(DBGrid1->columnWidth(i));
    loaded_ = true;
    Button2->setEnabled(true);
}

void ImportWindow::Button1Click()
{
    const QString path = ui::pickFile(*load_open_w);
    // An empty path means the file dialog was cancelled.
    if (!path.isEmpty())
        loadWorkbook(path);
}

void ImportWindow::Button2Click()
{
    // Nothing happens when no form of that name is registered, or when that form is not a mapping
    // dialog.
    if (ImportMappingDialog* d = dialog())
        ui::showModal(*d);
}

void ImportWindow::Button3Click()
{
    // The window never imports anything itself, because the import runs from the mapping dialog;
    // this button only names the step still missing.
    ui::messages().error(loaded_ ? QStringLiteral("请设置源表字段与EXCEL表字段的对应关系。")
                                 : QStringLiteral("请导入EXCEL文件。"));
}

// ---------------------------------------------------------------------------------------------
// Mapping dialog

ImportMappingDialog::ImportMappingDialog(const ImportKind& kind)
    : ui::Form(kind.dialogName, kind.dialogCaption), kind_(kind)
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    auto* grid = new QGridLayout(this);
    DBGrid1 = new ui::DataGrid(QStringLiteral("DBGrid1"), this);
    // Column 0 holds the target field and is read-only. Column 1 holds the chosen worksheet
    // column, typed or picked from PickList. Columns 2 and 3 stay hidden.
    DBGrid1->column(0).title(QStringLiteral("源表字段")).width(100).titleCentered().readOnly();
    DBGrid1->column(1).title(QStringLiteral("Excel表字段")).width(100).titleCentered();
    DBGrid1->column(2).hide();
    DBGrid1->column(3).hide();
    grid->addWidget(DBGrid1, 0, 0, 1, 3);

    PickList = new QMenu(this);
    PickList->setObjectName(QStringLiteral("PickList"));
    DBGrid1->column(1).ellipsis([this] {
        // The pick list opens under the current cell, whose rectangle is mapped from viewport
        // coordinates to screen coordinates.
        const QRect cell = DBGrid1->view()->visualRect(DBGrid1->view()->currentIndex());
        PickList->popup(DBGrid1->view()->viewport()->mapToGlobal(cell.bottomLeft()));
    });
    // Enter goes down the targets; the mapping has a fixed number of rows.
    DBGrid1->column(1).onEnter([this] {
        // If the post fails, the cursor stays on the row being edited. At the last row Enter stays
        // put rather than moving past the fixed rows.
        if (!DBGrid1->post())
            return ui::EnterAction::Stay;
        if (DBGrid1->currentRow() + 1 < DBGrid1->rowCount())
            DBGrid1->setCurrentRow(DBGrid1->currentRow() + 1);
        return ui::EnterAction::Stay;
    });

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    N1 = PopupMenu1->addAction(QStringLiteral("直接新增"));
    N1->setObjectName(QStringLiteral("N1"));
    N2 = PopupMenu1->addAction(QStringLiteral("删除后新增"));
    N2->setObjectName(QStringLiteral("N2"));
    // N1 appends the worksheet rows to the target table; N2 replaces the target's rows with them.
    connect(N1, &QAction::triggered, this, ui::handler([this] { runImport(ImportMode::Append); }));
    connect(N2, &QAction::triggered, this, ui::handler([this] { runImport(ImportMode::Replace); }));

    Button1 = ui::button(QStringLiteral("导入Excel文件到源表(&L)"), QStringLiteral("Button1"), this);
    Button2 = ui::button(QStringLiteral("取消(&C)"), QStringLiteral("Button2"), this);
    // Only the goods kind has the opening-date button; for the other kinds Button3 stays null.
    if (kind_.target == ImportTarget::Goods) {
        Button3 = ui::button(QStringLiteral("设置库存期初日期"), QStringLiteral("Button3"), this);
        ui::onClick(Button3, [] { ui::showModal(*loaddata_ycl_Excel_dateset_w); });
        grid->addWidget(Button3, 1, 0, 1, 3);
    }
    grid->addWidget(Button1, 2, 0, 1, 2);
    grid->addWidget(Button2, 2, 2);
    ui::onClick(Button1, [this] { Button1Click(); });
    ui::onClick(Button2, [this] { close(); });
    resize(280, 400);
}

ImportWindow* ImportMappingDialog::window() const
{
    return qobject_cast<ImportWindow*>(app::form(kind_.windowName));
}

void ImportMappingDialog::FormShow()
{
    // The mapping choices are rebuilt from the worksheet's current columns on each showing, so a
    // newly loaded workbook offers its own headers.
    const QStringList columns = db::columnNames(kind_.sheetTable);
    resetMapping(kind_, columns);
    PickList->clear();
    for (const QString& c : columns)
        connect(PickList->addAction(c), &QAction::triggered, this,
                ui::handler([this, c] { DBGrid1->setFieldValue(QStringLiteral("Excelzd"), c); }));
    // The mapping table opens keyed by bbh, after resetMapping has prepared it for these columns.
    DBGrid1->openTable(kind_.mappingTable, QStringLiteral("bbh"));
    // The opening date goes back to today on each showing of the goods dialog.
    if (kind_.target == ImportTarget::Goods)
        loaddata_ycl_Excel_dateset_w->DateTimePicker1->setDate(QDate::currentDate());
}

void ImportMappingDialog::Button1Click() { PopupMenu1->popup(QCursor::pos()); }

void ImportMappingDialog::runImport(ImportMode mode)
{
    // Everything the import uses is fixed before the question.
    if (!DBGrid1->post())
        return;
    // The date is read now, from whatever the date dialog last held.
    const QDate opening = loaddata_ycl_Excel_dateset_w->DateTimePicker1->date();
    if (!ui::messages().question(QStringLiteral("确定要导入Excel文件到源表吗？")))
        return;
    // An ImportRefused is shown to the user and leaves the dialog open with the target list
    // unrefreshed; any other exception leaves this method.
    try {
        const auto progress = progressWindow(this, 100);
        // The step callback holds the progress window by reference, so it is valid only while
        // importGoods or importParties runs inside this block.
        const ImportProgress step = [&progress](int percent) { progress->setValue(percent); };
        if (kind_.target == ImportTarget::Goods)
            importGoods(mode, opening, step);
        else
            importParties(kind_, mode, step);
    } catch (const ImportRefused& e) {
        ui::messages().error(e.message());
        return;
    }
    // After a finished import, the window's target list and its count are read again, and then the
    // dialog closes.
    if (ImportWindow* w = window())
        w->openList();
    close();
}

}  // namespace masterdata

// ---------------------------------------------------------------------------------------------
// Opening date

Tloaddata_ycl_Excel_dateset_w::Tloaddata_ycl_Excel_dateset_w()
    : ui::Form(QStringLiteral("loaddata_ycl_Excel_dateset_w"), QStringLiteral("库存期初"))
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    auto* box = new QVBoxLayout(this);
    auto* fields = new QWidget(this);
    ui::FieldPanel panel(fields, {{QStringLiteral("期初日期"), ui::FieldKind::Date, QStringLiteral("DateTimePicker1"), 120}});
    fields->setLayout(panel.layout());
    DateTimePicker1 = panel.get<QDateEdit>(QStringLiteral("DateTimePicker1"));
    Button1 = ui::button(QStringLiteral("确定(&O)"), QStringLiteral("Button1"), this);
    Button2 = ui::button(QStringLiteral("取消(&C)"), QStringLiteral("Button2"), this);
    box->addWidget(fields);
    box->addLayout(ui::buttonRow({Button1, Button2}));
    // Both buttons only close the dialog; the chosen date stays in DateTimePicker1 either way, and
    // runImport reads it from there.
    ui::onClick(Button1, [this] { close(); });
    ui::onClick(Button2, [this] { close(); });
}
