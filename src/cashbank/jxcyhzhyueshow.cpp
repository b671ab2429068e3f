/*
 * Shows every account's balance as of a chosen day. Find passes the picker's date and the trade
 * tables to cashbank::Find, which returns the totals, then reopens the grid on jxcyhzhyueshowku
 * ordered by code and writes the net side and amount into the footer. FormShow sets the date to
 * today before the first Find, so the screen opens on today's balances. Enter in the date field
 * and the refresh button both rerun Find.
 */
#include "cashbank/jxcyhzhyueshow.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "base/dispatch.h"
#include "base/forms.h"
#include "base/messages.h"
#include "base/money.h"
#include "base/settings.h"
#include "cashbank/balances.h"
#include "ui/datagrid.h"
#include "ui/displayformat.h"
#include "ui/fields.h"
#include "ui/widgets.h"

REGISTER_FORM(Tjxcyhzhyueshow_w, jxcyhzhyueshow_w)

MENU_SHOWS("帐户余额", jxcyhzhyueshow_w);
MENU_SHOWS("帐户余额表", jxcyhzhyueshow_w);

Tjxcyhzhyueshow_w::Tjxcyhzhyueshow_w() : ui::Form(QStringLiteral("jxcyhzhyueshow_w"), QStringLiteral("帐户余额"))
{
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    DateTimePicker1 = static_cast<QDateEdit*>(ui::FieldPanel::make(ui::FieldKind::Date, QStringLiteral("DateTimePicker1"), {}, this));
    DBGrid1 = new ui::DataGrid(QStringLiteral("DBGrid1"), this);
    DBGrid1->setRowSelect(true);
    // The five widths follow the select's column order: code, bank, number, side, balance.
    const int widths[] = {64, 100, 115, 32, 87};
    for (int i = 0; i < 5; ++i)
        DBGrid1->column(i).width(widths[i]).titleCentered();
    DBGrid1->column(1).footerCount(QStringLiteral("记录数:"));
    Button1 = ui::button(QStringLiteral("刷新(&R)"), QStringLiteral("Button1"), this);
    Button3 = ui::button(QStringLiteral("打印(&P)"), QStringLiteral("Button3"), this);
    Button2 = ui::button(QStringLiteral("关闭(&C)"), QStringLiteral("Button2"), this);
    auto* title = new QHBoxLayout;
    title->addWidget(ui::label(QStringLiteral("帐户余额"), this));
    title->addStretch();
    title->addWidget(ui::label(QStringLiteral("截止日期"), this));
    title->addWidget(DateTimePicker1);
    auto* box = new QVBoxLayout(this);
    box->addLayout(title);
    box->addWidget(DBGrid1, 1);
    box->addLayout(ui::buttonRow({Button1, Button3, Button2}));
    ui::onEnter(DateTimePicker1, [this] { Find(); });
    ui::onClick(Button1, [this] { Find(); });
    ui::onClick(Button2, [this] { close(); });
    resize(460, 360);
}

void Tjxcyhzhyueshow_w::FormShow()
{
    DateTimePicker1->setDate(QDate::currentDate());
    Find();
}

void Tjxcyhzhyueshow_w::Find()
{
    cashbank::BalanceTotals totals;
    // totals is assigned inside the lambda and only read after lookUp returns, so the footers
    // below use the figures of this run.
    DBGrid1->lookUp([&] {
        totals = cashbank::Find(DateTimePicker1->date(), cashbank::tradeTables());
        DBGrid1->open(QStringLiteral("select kemudm as 帐户编码,kaihuhang as 开户行,zhanghao as 帐号,fangxiang as 方向,yue as 余额 "
                                     "from jxcyhzhyueshowku order by kemudm"));
    });
    // The balance column and its footer share one format built from the current amount decimals,
    // so a changed setting shows on the next refresh.
    const QString shown = Settings::formatForDecimals(appSettings().amountDecimals());
    DBGrid1->column(4).format(shown);
    DBGrid1->column(3).footerText(totals.side);
    // An empty totals.units means the net could not be held in 64 bits, so the footer stays blank
    // and the limit message is shown instead.
    DBGrid1->column(4).footerText(totals.units ? ui::formatUnits(*totals.units, appSettings().amountDecimals(), shown) : QString());
    if (!totals.units)
        ui::messages().error(money::totalLimitMessage());
}
