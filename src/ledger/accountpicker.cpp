/*
 * Builds the common body of the account pickers: a search row, a grid showing only code and name,
 * and the buttons. Each change of the search text and each press of 查询 reruns find, which lists
 * table() filtered by searchCondition in ID_T order. Subclasses supply table() and
 * DBGrid1DblClick, which runs on a double click.
 */
#include "ledger/accountpicker.h"

#include <QGridLayout>
#include <QLineEdit>

#include "db/database.h"
#include "ledger/chart.h"
#include "ui/datagrid.h"
#include "base/messages.h"
#include "ui/widgets.h"

namespace ledger {

AccountPicker::AccountPicker(const QString& name) : ui::Form(name, QStringLiteral("选择科目"))
{
    auto* grid = new QGridLayout(this);
    Edit1 = ui::lineEdit(QStringLiteral("Edit1"), this);
    Button6 = ui::button(QStringLiteral("查询(&F)"), QStringLiteral("Button6"), this);
    grid->addWidget(ui::label(QStringLiteral("科目关键字"), this), 0, 0);
    grid->addWidget(Edit1, 0, 1);
    grid->addWidget(Button6, 0, 2);
    DBGrid1 = new ui::DataGrid(QStringLiteral("DBGrid1"), this);
    DBGrid1->setRowSelect(true);
    DBGrid1->column(0).title(QStringLiteral("科目代码")).width(62).titleCentered();
    DBGrid1->column(1).title(QStringLiteral("科目名称")).width(158).titleCentered();
    // Columns 2 to 7 stay hidden, so only the code and name of each account show.
    for (int c = 2; c < 8; ++c)
        DBGrid1->column(c).hide();
    grid->addWidget(DBGrid1, 1, 0, 1, 3);
    Button2 = ui::button(QStringLiteral("确定(&O)"), QStringLiteral("Button2"), this);
    Button1 = ui::button(QStringLiteral("关闭(&C)"), QStringLiteral("Button1"), this);
    grid->addLayout(ui::buttonRow({Button2, Button1}), 2, 0, 1, 3);
    // Every keystroke reruns the query, so the list follows the text without pressing 查询.
    connect(Edit1, &QLineEdit::textChanged, this, ui::handler([this] { find(); }));
    ui::onClick(Button6, [this] { find(); });
    ui::onClick(Button1, [this] { close(); });
    DBGrid1->setDoubleClickHandler([this] { DBGrid1DblClick(); });
    resize(300, 400);
}

void AccountPicker::find()
{
    QVariantList params;
    // searchCondition returns the condition text and appends its values to params, which open then
    // binds in order.
    const QString where = searchCondition(Edit1->text(), params);
    // The table name is spliced into the SQL, so it is checked as an identifier first; only the
    // values go in as bound parameters.
    DBGrid1->open(QStringLiteral("select * from %1%2 order by ID_T").arg(db::checkIdentifier(table()), where), params);
    // The first row is made current after each search, so a list with rows always has a current
    // row.
    DBGrid1->setCurrentRow(0);
}

}  // namespace ledger
