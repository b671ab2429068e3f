/*
 * Sets the opening date of the books through receivables::setOpeningDate. The dialog shows the
 * stored date, or today when none is set, and its OK stores the picked date, reports it, copies it
 * into the entry dialog's date field and closes.
 */
#include "cashbank/jxcqcdateset.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "base/forms.h"
#include "base/messages.h"
#include "cashbank/jxcgocomeqcdatagl_lr.h"
#include "cashbank/receivables.h"
#include "ui/fields.h"
#include "ui/widgets.h"

REGISTER_FORM(Tjxcqcdateset_w, jxcqcdateset_w)

Tjxcqcdateset_w::Tjxcqcdateset_w() : ui::Form(QStringLiteral("jxcqcdateset_w"), QStringLiteral("日期设置"))
{
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    DateTimePicker1 = static_cast<QDateEdit*>(ui::FieldPanel::make(ui::FieldKind::Date, QStringLiteral("DateTimePicker1"), {}, this));
    w4 = ui::button(QStringLiteral("确定(&O)"), QStringLiteral("w4"), this);
    Button1 = ui::button(QStringLiteral("关闭(&C)"), QStringLiteral("Button1"), this);
    auto* row = new QHBoxLayout;
    row->addWidget(ui::label(QStringLiteral("日期"), this, QStringLiteral("Label1")));
    row->addWidget(DateTimePicker1, 1);
    auto* box = new QVBoxLayout(this);
    box->addLayout(row);
    box->addLayout(ui::buttonRow({w4, Button1}));
    ui::onClick(w4, [this] { w4Click(); });
    ui::onClick(Button1, [this] { close(); });
    resize(240, 100);
}

void Tjxcqcdateset_w::FormShow()
{
    const QDate d = receivables::openingDate();
    DateTimePicker1->setDate(d.isValid() ? d : QDate::currentDate());
}

void Tjxcqcdateset_w::w4Click()
{
    // The date is stored before the entry dialog's field is updated, so both show the same value;
    // that field is set directly because its FormShow reads the date only when it is shown again.
    receivables::setOpeningDate(DateTimePicker1->date());
    ui::messages().info(QStringLiteral("日期已设置。"));
    jxcgocomeqcdatagl_lr_w->DateTimePicker1->setDate(DateTimePicker1->date());
    close();
}
