/*
 * Hands a cheque out, or changes a hand-out, on top of ChequeDialog, which adds five fields: the
 * taker, the date, a usage limit, the expected reimbursement date and the purpose. store reads the
 * limit at the amount setting's decimals. It refuses a typed limit that is over the money limit,
 * and otherwise writes through loaded to handOut for the cheque the register loaded.
 */
#include "cashbank/zhipiaolingyong.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "base/forms.h"
#include "base/messages.h"
#include "base/money.h"
#include "base/settings.h"
#include "cashbank/cheques.h"
#include "ui/loadedrecord.h"
#include "ui/numberbox.h"

REGISTER_FORM(Tzhipiaolingyong_w, zhipiaolingyong_w)

Tzhipiaolingyong_w::Tzhipiaolingyong_w()
    : ChequeDialog(QStringLiteral("zhipiaolingyong_w"), QStringLiteral("支票领用"),
                   {{QStringLiteral("领用人"), ui::FieldKind::Combo, QStringLiteral("ComboBox_lyr")},
                    {QStringLiteral("领用日期"), ui::FieldKind::Date, QStringLiteral("DateTimePicker1")},
                    {QStringLiteral("使用限额"), ui::FieldKind::Number, QStringLiteral("Edit_syxe")},
                    {QStringLiteral("预报销日期"), ui::FieldKind::Date, QStringLiteral("DateTimePicker2")},
                    {QStringLiteral("用途"), ui::FieldKind::Combo, QStringLiteral("ComboBox1")}})
{
    // control<> looks widgets up by the object names in the field list above, so each name here
    // must match one given there.
    ComboBox_lyr = control<QComboBox>(QStringLiteral("ComboBox_lyr"));
    DateTimePicker1 = control<QDateEdit>(QStringLiteral("DateTimePicker1"));
    Edit_syxe = control<QLineEdit>(QStringLiteral("Edit_syxe"));
    DateTimePicker2 = control<QDateEdit>(QStringLiteral("DateTimePicker2"));
    ComboBox1 = control<QComboBox>(QStringLiteral("ComboBox1"));
}

bool Tzhipiaolingyong_w::store()
{
    ui::Figure amount;
    if (!ui::readFigure(Edit_syxe, appSettings().amountDecimals(), &amount))
        return false;
    // ok is false when the box yields no number. The limit is then passed to handOut as empty
    // text.
    const bool ok = amount.number.has_value();
    // The limit check applies only when a number was read and typed() also holds.
    if (ok && amount.typed() && !money::withinLimit(*amount.number)) {
        ui::messages().error(money::limitMessage());
        Edit_syxe->setFocus();
        return false;
    }
    // The box's text, not the parsed number, is what handOut receives as the limit; amount.kept is
    // passed alongside it.
    const QString limit = Edit_syxe->text();
    return loaded->write(
        [&](const QVariant& id) {
            cheques::handOut(id.toLongLong(),
                             {DateTimePicker1->date(), ComboBox_lyr->currentText(), ok ? limit : QString(), DateTimePicker2->date(),
                              Memo1->toPlainText(), ComboBox1->currentText(), amount.kept},
                             Button3->text() == QStringLiteral("确定"));
            return true;
        },
        QString());
}
