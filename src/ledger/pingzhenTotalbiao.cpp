/*
 * Lists the per-account totals stored in pingzhenTotalku in a four-column grid, under a heading
 * built from the voucher query dialog's number and date ranges and the grid's row count. The grid
 * and heading are filled each time the form is shown, and the 关闭 button closes it.
 */
#include "ledger/pingzhenTotalbiao.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QVBoxLayout>

#include "base/forms.h"
#include "ledger/pingzhenfindset.h"
#include "ui/datagrid.h"
#include "ui/widgets.h"

REGISTER_FORM(TpingzhenTotalbiao_w, pingzhenTotalbiao_w)

TpingzhenTotalbiao_w::TpingzhenTotalbiao_w()
    : ui::Form(QStringLiteral("pingzhenTotalbiao_w"), QStringLiteral("记帐凭证汇总表"))
{
    auto* layout = new QVBoxLayout(this);
    Label1 = ui::label(QString(), this, QStringLiteral("Label1"));
    layout->addWidget(Label1);
    DBGrid1 = new ui::DataGrid(QStringLiteral("DBGrid1"), this);
    DBGrid1->setRowSelect(true);
    DBGrid1->column(0).title(QStringLiteral("科目代码")).width(80);
    DBGrid1->column(1).title(QStringLiteral("科目名称")).width(180);
    // Both amount columns are formatted as 0.00 with right-aligned titles, so the debit and credit
    // figures line up under their headings.
    DBGrid1->column(2).title(QStringLiteral("借方金额")).width(90).format(QStringLiteral("0.00")).titleAlign(Qt::AlignRight);
    DBGrid1->column(3).title(QStringLiteral("贷方金额")).width(90).format(QStringLiteral("0.00")).titleAlign(Qt::AlignRight);
    layout->addWidget(DBGrid1, 1);
    Button12 = ui::button(QStringLiteral("一级科目"), QStringLiteral("Button12"), this);
    Button13 = ui::button(QStringLiteral("明细科目"), QStringLiteral("Button13"), this);
    Button1 = ui::button(QStringLiteral("打印"), QStringLiteral("Button1"), this);
    Button2 = ui::button(QStringLiteral("关闭"), QStringLiteral("Button2"), this);
    layout->addLayout(ui::buttonRow({Button12, Button13, Button1, Button2}));
    ui::onClick(Button2, [this] { close(); });
    resize(480, 360);
}

// The grid is reopened on every show, so it reflects the table as it is now. The heading reads
// pingzhenfindset_w's fields directly, so it shows whatever that dialog holds at this moment. The
// 共…张 count is the grid's row count after the open, which is one row per account code.
void TpingzhenTotalbiao_w::FormShow()
{
    DBGrid1->open(QStringLiteral("select kemudm,kemu,jiefang,daifang from pingzhenTotalku order by kemudm"));
    const Tpingzhenfindset_w* q = pingzhenfindset_w;
    Label1->setText(QStringLiteral("凭证号范围:") + q->SpinEdit3->text().trimmed() + QStringLiteral("号至") +
                    q->SpinEdit4->text().trimmed() + QStringLiteral("号") + QStringLiteral("  ") +
                    QStringLiteral("凭证日期:") + q->DateTimePicker1->date().toString(QStringLiteral("yyyy-MM-dd")) +
                    QStringLiteral("至") + q->DateTimePicker2->date().toString(QStringLiteral("yyyy-MM-dd")) +
                    QStringLiteral("   ") + QStringLiteral("共") + QString::number(DBGrid1->rowCount()) +
                    QStringLiteral("张"));
}
