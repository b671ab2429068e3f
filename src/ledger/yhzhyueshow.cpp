/*
 * Shows the balance of each finance account at the end of a chosen day. FormShow sets the picker
 * to today and calls Find, and pressing Enter in the picker calls Find again. Find has
 * cashbank::Find fill yhzhyueshowku from bankledger's balance tables for that date. It then
 * reopens the grid over that table and moves the cursor to the last row.
 */
#include "ledger/yhzhyueshow.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "base/forms.h"
#include "cashbank/balances.h"
#include "ledger/bankledger.h"
#include "ui/datagrid.h"
#include "ui/fields.h"
#include "ui/widgets.h"

REGISTER_FORM(Tyhzhyueshow_w, yhzhyueshow_w)

Tyhzhyueshow_w::Tyhzhyueshow_w() : ui::Form(QStringLiteral("yhzhyueshow_w"), QStringLiteral("货币资金"))
{
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    DateTimePicker2 = static_cast<QDateEdit*>(ui::FieldPanel::make(ui::FieldKind::Date, QStringLiteral("DateTimePicker2"), {}, this));
    DBGrid1 = new ui::DataGrid(QStringLiteral("DBGrid1"), this);
    DBGrid1->setRowSelect(true);
    // There is one width for each selected column, in order: code, bank, account number, direction
    // and balance.
    const int widths[] = {64, 100, 100, 28, 87};
    for (int i = 0; i < 5; ++i)
        DBGrid1->column(i).width(widths[i]).titleCentered();
    Button2 = ui::button(QStringLiteral("关闭(&C)"), QStringLiteral("Button2"), this);
    auto* title = new QHBoxLayout;
    title->addWidget(ui::label(QStringLiteral("货币资金余额"), this));
    title->addStretch();
    title->addWidget(ui::label(QStringLiteral("截止日期"), this));
    title->addWidget(DateTimePicker2);
    auto* box = new QVBoxLayout(this);
    box->addLayout(title);
    box->addWidget(DBGrid1, 1);
    box->addLayout(ui::buttonRow({Button2}));
    ui::onEnter(DateTimePicker2, [this] { Find(); });
    ui::onClick(Button2, [this] { close(); });
    resize(440, 340);
}

void Tyhzhyueshow_w::FormShow()
{
    DateTimePicker2->setDate(QDate::currentDate());
    Find();
}

void Tyhzhyueshow_w::Find()
{
    cashbank::Find(DateTimePicker2->date(), bankledger::balanceTables());
    // The account rows have no id and come first; the total row (id 1) is last.
    DBGrid1->open(QStringLiteral("select kemudm as 帐户编码,kaihuhang as 开户行,zhanghao as 帐号,fangxiang as 借贷,yue as 余额 "
                                 "from yhzhyueshowku order by id, kemudm"));
    // Because of the id ordering the total row comes last, so the cursor lands on it. For example,
    // three accounts fill rows 0 to 2 and the total is row 3.
    DBGrid1->setCurrentRow(DBGrid1->rowCount() - 1);
}
