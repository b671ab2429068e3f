/*
 * Shows the year-end carry-over screen: a warning, the year that would be closed and a button that
 * runs yearend::run. When the button is pressed, the year and day are fixed and checked through
 * yearend::refusal before any work starts. They are then passed to the run inside an interruptible
 * progress window, which is driven by the run's own progress callback.
 */
#include "closing/nianzhongjz.h"

#include <QDate>
#include <QLabel>
#include <QVBoxLayout>

#include "base/dispatch.h"
#include "base/forms.h"
#include "base/messages.h"
#include "closing/yearend.h"
#include "db/database.h"
#include "ui/waitnotice.h"
#include "ui/widgets.h"

REGISTER_FORM(Tnianzhongjz_w, nianzhongjz_w)

MENU_SHOWS("年终结转", nianzhongjz_w);

Tnianzhongjz_w::Tnianzhongjz_w() : ui::Form(QStringLiteral("nianzhongjz_w"), QStringLiteral("年终结转"))
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    auto* warning = ui::label(QStringLiteral("注意:本操作将删除所有单据记录,删除前请务必备份数据库。"), this, QStringLiteral("Label1"));
    warning->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    Label5 = ui::label(QString(), this, QStringLiteral("Label5"));
    QFont big = Label5->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    Label5->setFont(big);
    Label5->setAlignment(Qt::AlignCenter);
    Button1 = ui::button(QStringLiteral("结转(&O)"), QStringLiteral("Button1"), this);
    Button2 = ui::button(QStringLiteral("关闭(&C)"), QStringLiteral("Button2"), this);

    auto* box = new QVBoxLayout(this);
    box->addWidget(warning);
    box->addWidget(ui::label(QStringLiteral("首先汇总统计各货品最新库存量,然后将各货品库存量"), this, QStringLiteral("Label2")));
    box->addWidget(ui::label(QStringLiteral("转成该货品的期初库存量,最后删除所有单据记录。"), this, QStringLiteral("Label3")));
    box->addWidget(Label5, 1);
    box->addLayout(ui::buttonRow({Button1, Button2}));

    ui::onClick(Button1, [this] { Button1Click(); });
    ui::onClick(Button2, [this] { close(); });
    resize(420, 200);
}

void Tnianzhongjz_w::FormShow()
{
    // On the last day of December the current year is the one closed; on any other day it is the
    // previous year.
    Label5->setText(QString::number(yearend::closedYear(QDate::currentDate())) + QStringLiteral("年"));
    Button1->setFocus();
}

void Tnianzhongjz_w::Button1Click()
{
    // The day and the year it closes are taken when the button is pressed, for every step.
    const QDate today = QDate::currentDate();
    const int year = yearend::closedYear(today);
    if (!ui::messages().question(QStringLiteral("确定要进行年终结转吗？")))
        return;
    // Refusals (the year not over, already carried, an archive table already present) are shown
    // here before the progress window opens; run checks them again inside its own transaction.
    if (const QString refused = yearend::refusal(year, today); !refused.isEmpty()) {
        ui::messages().error(refused);
        return;
    }
    try {
        ui::interruptibleSteps(QStringLiteral("正在进行年终结转,请稍候..."), [&](const ui::Step& step) {
            yearend::run(year, today, [&](int done, int total) {
                // A false from the progress step makes ui::stopCancelled end the run; it arrives
                // at the catch below as a db::DbError that ui::isCancelled recognises.
                if (!step(done, total))
                    ui::stopCancelled();
            });
        });
    } catch (const db::DbError& e) {
        if (ui::isCancelled(e))
            return;  // cancelled: nothing changed
        throw;
    }
    ui::messages().info(QStringLiteral("年终结转完毕。"));
    close();
}
