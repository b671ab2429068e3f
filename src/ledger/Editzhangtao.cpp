/*
 * Sets up the set list that the two menu items "修改账套" and "删除账套" open, each first writing its mode
 * into the hidden label Edit and then showing the form modally. On each showing the grid reloads
 * every row of zhangtaoku and makes the first one current. Acceptance hands the highlighted set's
 * code and the mode read back from Edit to newzhangtao_w, so Edit must be set before the form is
 * shown.
 */
#include "ledger/Editzhangtao.h"

#include <QVBoxLayout>

#include "base/dispatch.h"
#include "base/forms.h"
#include "ledger/newzhangtao.h"
#include "ui/datagrid.h"
#include "ui/widgets.h"

REGISTER_FORM(TEditzhangtao_w, Editzhangtao_w)

MENU_ACTION("修改账套")
{
    // Button9Click compares this text with "edit" exactly; any other text opens the set form in
    // Delete mode.
    Editzhangtao_w->Edit->setText(QStringLiteral("edit"));
    ui::showModal(*Editzhangtao_w);
}

MENU_ACTION("删除账套")
{
    Editzhangtao_w->Edit->setText(QStringLiteral("delete"));
    ui::showModal(*Editzhangtao_w);
}

// Only the first two columns show; columns 2 to 18 are hidden, so the same call fits any grid over
// zhangtaoku's rows.
void layOutSetGrid(ui::DataGrid* grid, int codeWidth, int nameWidth)
{
    grid->clearLayout();
    grid->column(0).title(QStringLiteral("账套编码")).width(codeWidth).titleCentered();
    grid->column(1).title(QStringLiteral("单位名称")).width(nameWidth).titleCentered();
    for (int c = 2; c < 19; ++c)
        grid->column(c).hide();
}

TEditzhangtao_w::TEditzhangtao_w() : ui::Form(QStringLiteral("Editzhangtao_w"), QStringLiteral("选择账套"))
{
    DBGrid1 = new ui::DataGrid(QStringLiteral("DBGrid1"), this);
    DBGrid1->setRowSelect(true);
    layOutSetGrid(DBGrid1, 80, 164);
    Edit = ui::label(QStringLiteral("edit"), this, QStringLiteral("Edit"));
    Edit->hide();
    Button9 = ui::button(QStringLiteral("确定(&O)"), QStringLiteral("Button9"), this);
    Button10 = ui::button(QStringLiteral("退出(&C)"), QStringLiteral("Button10"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DBGrid1);
    layout->addLayout(ui::buttonRow({Button9, Button10}));
    // A double click, Enter and 确定 all run the same Button9Click, so they behave alike.
    DBGrid1->setDoubleClickHandler([this] { Button9Click(); });
    ui::onEnter(DBGrid1->view(), [this] { Button9Click(); });
    ui::onClick(Button9, [this] { Button9Click(); });
    ui::onClick(Button10, [this] { close(); });
    resize(300, 320);
}

void TEditzhangtao_w::FormShow()
{
    // The rows are queried again on every showing, so sets created or deleted since the last one
    // are listed.
    DBGrid1->open(QStringLiteral("select * from zhangtaoku"));
    DBGrid1->setCurrentRow(0);
    DBGrid1->view()->setFocus();
}

void TEditzhangtao_w::Button9Click()
{
    // An empty list has no current row, and acceptance then does nothing.
    if (DBGrid1->currentRow() < 0)
        return;
    newzhangtao_w->showFor(DBGrid1->field(QStringLiteral("bianma")).asInteger(),
                           Edit->text() == QLatin1String("edit") ? Tnewzhangtao_w::Mode::Edit : Tnewzhangtao_w::Mode::Delete);
}
