/*
 * Shows the running balance of one account between two dates and prints it. showRunningBalance
 * builds the rows into the trade running tables, records the target table's name in the shared
 * running_balance_table, sets the screen's captions and shows it modally. FormShow then opens that
 * table in ID order, and printing reads the same table with the dates kept by setup.
 * layoutRunningBalance sets the grid's columns both at construction and on each show.
 */
#include "cashbank/jxcyhckliushuizhang.h"

#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

#include "base/forms.h"
#include "base/messages.h"
#include "base/globals.h"
#include "cashbank/balances.h"
#include "cashbank/journal.h"
#include "cashbank/reports.h"
#include "db/database.h"
#include "ui/datagrid.h"
#include "ui/widgets.h"

REGISTER_FORM(Tjxcyhckliushuizhang_w, jxcyhckliushuizhang_w)

namespace cashbank {

void layoutRunningBalance(ui::DataGrid* grid, std::optional<int> decimals)
{
    // With no decimals given, the amount setting decides the mask.
    const QString mask = journal::amountMask(decimals.value_or(appSettings().amountDecimals()));
    grid->clearLayout();
    // The layout is cleared and the first sixteen columns hidden, so only the date, summary,
    // debit, credit, side and balance columns (0, 1, 5, 6, 7 and 8) show.
    for (int i = 0; i < 16; ++i)
        grid->column(i).hide().titleCentered();
    grid->column(0).visible().title(QStringLiteral("日期")).width(65);
    grid->column(1).visible().title(QStringLiteral("摘要")).width(192);
    grid->column(5).visible().title(QStringLiteral("借方金额")).width(78).format(mask);
    grid->column(6).visible().title(QStringLiteral("贷方金额")).width(78).format(mask);
    grid->column(7).visible().title(QStringLiteral("方向")).width(33);
    grid->column(8).visible().title(QStringLiteral("余额")).width(79).format(mask);
}

void showRunningBalance(const QString& code, const QString& name, const QString& number, const QDate& start,
                        const QDate& end)
{
    const RunningTables tables = tradeRunningTables();
    // The rows are built before running_balance_table is set and the screen shown, so FormShow
    // opens a finished table.
    buildRunningBalance(code, start, end, tables);
    running_balance_table = tables.target;
    jxcyhckliushuizhang_w->setup(name, number, start, end);
    ui::showModal(*jxcyhckliushuizhang_w);
}

}  // namespace cashbank

Tjxcyhckliushuizhang_w::Tjxcyhckliushuizhang_w()
    : ui::Form(QStringLiteral("jxcyhckliushuizhang_w"), QStringLiteral("银行存款流水帐"))
{
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    Panel2 = ui::label(QStringLiteral("银行存款流水帐"), this, QStringLiteral("Panel2"));
    Panel2->setAlignment(Qt::AlignCenter);
    Label1 = ui::label(QStringLiteral("帐户:"), this, QStringLiteral("Label1"));
    DBGrid1 = new ui::DataGrid(QStringLiteral("DBGrid1"), this);
    DBGrid1->setRowSelect(true);
    cashbank::layoutRunningBalance(DBGrid1);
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

void Tjxcyhckliushuizhang_w::setup(const QString& account, const QString& number, const QDate& start, const QDate& end)
{
    // The print header uses "帐户:" while the on-screen label uses "开户行:"; both carry the same name
    // and number.
    account_ = QStringLiteral("帐户:") + account + QStringLiteral(" 帐号:") + number;
    start_ = start;
    end_ = end;
    Label1->setText(QStringLiteral("开户行:") + account + QStringLiteral(" 帐号:") + number);
    // Each setup replaces the constructor's "银行存款流水帐" caption with "现金银行流水帐" in both the title and
    // the panel.
    setWindowTitle(QStringLiteral("现金银行流水帐"));
    Panel2->setText(QStringLiteral("现金银行流水帐"));
}

void Tjxcyhckliushuizhang_w::FormShow()
{
    // No running table has been built yet, so the grid is not opened.
    if (running_balance_table.isEmpty())
        return;
    cashbank::layoutRunningBalance(DBGrid1);
    // Ordering by ID keeps the rows in the order they were built.
    DBGrid1->open(QStringLiteral("select * from %1 order by ID").arg(db::checkIdentifier(running_balance_table)));
}

void Tjxcyhckliushuizhang_w::Button1Click()
{
    // An empty grid prints nothing.
    if (DBGrid1->isEmpty())
        return;
    // Each date is written in the system's short format and cut to its first ten characters.
    cashbank::printRunningBalance(running_balance_table, QStringLiteral("现金银行明细账"),
                                  QStringLiteral("起始日期:") + QLocale::system().toString(start_, QLocale::ShortFormat).left(10),
                                  QStringLiteral("终止日期:") + QLocale::system().toString(end_, QLocale::ShortFormat).left(10),
                                  account_);
}
