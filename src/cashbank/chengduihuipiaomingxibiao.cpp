/*
 * Shows the rows of the table named by bills::chengdui_ledger_table in a grid ordered by ID, and
 * prints them with cashbank::printBillLedger under the date range read from chengduigl_w's two
 * date pickers. The grid is opened only on show, and only when a table is named; printing does
 * nothing while the grid is empty.
 */
#include "cashbank/chengduihuipiaomingxibiao.h"

#include <QDateEdit>
#include <QLabel>
#include <QVBoxLayout>

#include "base/forms.h"
#include "cashbank/billreports.h"
#include "cashbank/bills.h"
#include "cashbank/chengduigl.h"
#include "ui/datagrid.h"
#include "ui/widgets.h"

REGISTER_FORM(Tchengduihuipiaomingxibiao_w, chengduihuipiaomingxibiao_w)

Tchengduihuipiaomingxibiao_w::Tchengduihuipiaomingxibiao_w()
    : ui::Form(QStringLiteral("chengduihuipiaomingxibiao_w"), QStringLiteral("承兑汇票明细表"))
{
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    auto* caption = ui::label(QStringLiteral("承兑汇票明细表"), this, QStringLiteral("Panel1"));
    caption->setAlignment(Qt::AlignCenter);
    DBGrid1 = new ui::DataGrid(QStringLiteral("DBGrid1"), this);
    DBGrid1->setRowSelect(true);
    DBGrid1->column(0).title(QStringLiteral("日期")).width(64).titleCentered();
    DBGrid1->column(1).title(QStringLiteral("摘要")).width(272).titleCentered();
    // Columns are titled by position: 0, 1 and 4 show date, summary and amount, and 2, 3 and 5 are
    // hidden.
    DBGrid1->column(2).hide();
    DBGrid1->column(3).hide();
    DBGrid1->column(4).title(QStringLiteral("金额")).width(86).titleCentered();
    DBGrid1->column(5).hide();
    Button1 = ui::button(QStringLiteral("打印"), QStringLiteral("Button1"), this);
    Button5 = ui::button(QStringLiteral("关闭"), QStringLiteral("Button5"), this);
    auto* box = new QVBoxLayout(this);
    box->addWidget(caption);
    box->addWidget(DBGrid1, 1);
    box->addLayout(ui::buttonRow({Button1, Button5}));
    ui::onClick(Button1, [this] { Button1Click(); });
    ui::onClick(Button5, [this] { close(); });
    resize(500, 480);
}

void Tchengduihuipiaomingxibiao_w::FormShow()
{
    // With no table named, the grid is left as it was.
    if (bills::chengdui_ledger_table.isEmpty())
        return;
    // A table name cannot be a bound parameter, so it passes db::checkIdentifier before it is
    // spliced into the SQL.
    DBGrid1->open(QStringLiteral("select * from %1 order by ID").arg(db::checkIdentifier(bills::chengdui_ledger_table)));
}

void Tchengduihuipiaomingxibiao_w::Button1Click()
{
    if (DBGrid1->isEmpty())
        return;
    // The dates are read from chengduigl_w, so that form must exist when printing.
    cashbank::printBillLedger(bills::chengdui_ledger_table, chengduigl_w->DateTimePicker1->date(), chengduigl_w->DateTimePicker2->date());
}
