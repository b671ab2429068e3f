/*
 * Builds the period dialog: a month picker and two day pickers, which a change of month fills with
 * that month's first and last day. The constructor ends with FormShow, so the pickers hold the
 * current month from the start, and OK closes the dialog only when ui::periodInOrder accepts the
 * two days.
 */
#include "ledger/pingzhenDateset.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

#include "base/forms.h"
#include "base/dispatch.h"
#include "base/messages.h"
#include "ui/datebox.h"
#include "ui/widgets.h"

REGISTER_FORM(TpingzhenDateset_w, pingzhenDateset_w)

MENU_SHOWS("日期属性设置", pingzhenDateset_w);

namespace {

QDateEdit* datePicker(const QString& name, const QString& format, QWidget* parent)
{
    return new ui::DateBox(name, parent, format, QDate());
}

}  // namespace

TpingzhenDateset_w::TpingzhenDateset_w() : ui::Form(QStringLiteral("pingzhenDateset_w"), QStringLiteral("日期设置"))
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    // Made first so that it is the first stop of the tab order (the dialog opens on it),
    // before the month and the two day pickers.
    Button1 = ui::button(QStringLiteral("确定(&O)"), QStringLiteral("Button1"), this);
    auto* box = new QGroupBox(this);
    auto* grid = new QGridLayout(box);
    DateTimePicker1 = datePicker(QStringLiteral("DateTimePicker1"), QStringLiteral("yyyy-MM"), box);
    QFont bold = DateTimePicker1->font();
    bold.setBold(true);
    DateTimePicker1->setFont(bold);
    DateTimePicker2 = datePicker(QStringLiteral("DateTimePicker2"), QStringLiteral("yyyy-MM-dd"), box);
    DateTimePicker3 = datePicker(QStringLiteral("DateTimePicker3"), QStringLiteral("yyyy-MM-dd"), box);
    grid->addWidget(ui::label(QStringLiteral("年月"), box), 0, 0);
    grid->addWidget(DateTimePicker1, 0, 1, 1, 3);
    grid->addWidget(ui::label(QStringLiteral("起始"), box), 1, 0);
    grid->addWidget(DateTimePicker2, 1, 1);
    grid->addWidget(ui::label(QStringLiteral("终止"), box), 1, 2);
    grid->addWidget(DateTimePicker3, 1, 3);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(box);
    layout->addWidget(Button1, 0, Qt::AlignHCenter);

    // Any change of month, typed or picked, refills both day pickers and overwrites days set by
    // hand.
    connect(DateTimePicker1, &QDateEdit::dateChanged, this, [this] { ReturnEndDay(); });
    // Enter refills the days even when the month is unchanged, since no dateChanged signal fires
    // then, and then moves focus to OK.
    ui::onEnter(DateTimePicker1, [this] {
        ReturnEndDay();
        Button1->setFocus();
    });
    ui::onClick(Button1, [this] { Button1Click(); });
    FormShow();
}

void TpingzhenDateset_w::FormShow()
{
    const QDate today = QDate::currentDate();
    if (DateTimePicker1->date() == today)
        ReturnEndDay();  // no change signal when the month picker already shows today
    else
        DateTimePicker1->setDate(today);
}

void TpingzhenDateset_w::ReturnEndDay()
{
    const QDate d = DateTimePicker1->date();
    // For a month of 30 days, first is day 1, and addDays(30 - 1) gives day 30.
    const QDate first(d.year(), d.month(), 1);
    DateTimePicker2->setDate(first);
    DateTimePicker3->setDate(first.addDays(first.daysInMonth() - 1));
}

void TpingzhenDateset_w::Button1Click()
{
    // Closes only when periodInOrder returns true; otherwise the dialog stays open with both days
    // as they are.
    if (ui::periodInOrder(DateTimePicker2, DateTimePicker3))
        close();
}
