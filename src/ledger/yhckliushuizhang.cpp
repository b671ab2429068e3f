/*
 * Shows and prints the running-balance table that the cashier journal screen has just built for
 * one account. The constructor lays out a heading, an account line, a grid and print and close
 * buttons. The journal screen calls setup to set the caption, heading and account line and then
 * shows the form modally. FormShow lists the table named by running_balance_table, so that global
 * must be set first. Printing also reads the journal screen's date pickers and account fields, so
 * yhcqkgl_w must still hold the values used to build the table.
 */
#include "ledger/yhckliushuizhang.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QVBoxLayout>

#include "base/forms.h"
#include "cashbank/balances.h"
#include "cashbank/jxcyhckliushuizhang.h"
#include "cashbank/reports.h"
#include "db/database.h"
#include "ledger/bankledger.h"
#include "ledger/yhcqkgl.h"
#include "ui/datagrid.h"
#include "ui/widgets.h"

REGISTER_FORM(Tyhckliushuizhang_w, yhckliushuizhang_w)

Tyhckliushuizhang_w::Tyhckliushuizhang_w() : ui::Form(QStringLiteral("yhckliushuizhang_w"), QStringLiteral("银行存款流水帐"))
{
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    Panel2 = ui::label(QStringLiteral("银行存款流水帐"), this, QStringLiteral("Panel2"));
    Panel2->setAlignment(Qt::AlignCenter);
    Label1 = ui::label(QStringLiteral("帐户:"), this, QStringLiteral("Label1"));
    DBGrid1 = new ui::DataGrid(QStringLiteral("DBGrid1"), this);
    DBGrid1->setRowSelect(true);
    cashbank::layoutRunningBalance(DBGrid1, bankledger::kDecimals);
    // Column 8's width is set after the shared running-balance layout has run, so this call comes
    // last for that column.
    DBGrid1->column(8).width(80);
    Button1 = ui::button(QStringLiteral("打印(&P)"), QStringLiteral("Button1"), this);
    Button2 = ui::button(QStringLiteral("关闭(&C)"), QStringLiteral("Button2"), this);
    auto* box = new QVBoxLayout(this);
    box->addWidget(Panel2);
    box->addWidget(Label1);
    box->addWidget(DBGrid1, 1);
    box->addLayout(ui::buttonRow({Button1, Button2}));
    ui::onClick(Button1, [this] { Button1Click(); });
    ui::onClick(Button2, [this] { close(); });
    resize(620, 480);
}

void Tyhckliushuizhang_w::setup(const QString& title, const QString& account)
{
    setWindowTitle(title);
    Panel2->setText(title);
    Label1->setText(account);
}

void Tyhckliushuizhang_w::FormShow()
{
    // The table name is spliced into the SQL rather than bound, so it goes through
    // db::checkIdentifier; rows come out in ID order, the order the balance was built in.
    DBGrid1->open(QStringLiteral("select * from %1 order by ID").arg(db::checkIdentifier(running_balance_table)));
}

void Tyhckliushuizhang_w::Button1Click()
{
    // An empty grid prints nothing.
    if (DBGrid1->isEmpty())
        return;
    const auto day = [](const QDateEdit* d) { return d->date().toString(QStringLiteral("yyyy-MM-dd")); };
    // The heading follows the caption given by setup: "银行存款明细帐" starts with "银行" and gets the bank
    // heading, "现金明细帐" gets the cash heading. Each picker date is written as yyyy-MM-dd after its
    // label.
    cashbank::printRunningBalance(running_balance_table, windowTitle().startsWith(QStringLiteral("银行")) ? QStringLiteral("银行存款明细账")
                                                                                  : QStringLiteral("现金明细账"),
                                  QStringLiteral("起始日期:") + day(yhcqkgl_w->DateTimePicker1),
                                  QStringLiteral("终止日期:") + day(yhcqkgl_w->DateTimePicker2),
                                  QStringLiteral("帐户:") + yhcqkgl_w->ComboBox4->currentText() + QStringLiteral(" 帐号:") +
                                      yhcqkgl_w->Edit7->text(),
                                  bankledger::kDecimals);
}
