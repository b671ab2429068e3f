/*
 * Records the payment of a cheque in a dialog with four fields: the payee, the read-only amount
 * that may be claimed, the amount paid and the date, alongside the memo and buttons that
 * ChequeDialog supplies. store() validates the amount paid and asks when it exceeds the claimable
 * amount. It then builds a cheques::Payment and hands it to the loaded record's write, which calls
 * cheques::pay with that record's ID.
 */
#include "cashbank/zhipiaozhifu.h"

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

REGISTER_FORM(Tzhipiaozhifu_w, zhipiaozhifu_w)

Tzhipiaozhifu_w::Tzhipiaozhifu_w()
    : ChequeDialog(QStringLiteral("zhipiaozhifu_w"), QStringLiteral("支票支付"),
                   {{QStringLiteral("报销人"), ui::FieldKind::Text, QStringLiteral("Edit1")},
                    {QStringLiteral("可报金额"), ui::FieldKind::ReadOnly, QStringLiteral("Edit_kbje")},
                    {QStringLiteral("实报金额"), ui::FieldKind::Text, QStringLiteral("Edit_sbje")},
                    {QStringLiteral("报销日期"), ui::FieldKind::Date, QStringLiteral("DateTimePicker1")}})
{
    // Each pointer is fetched by the object name given in the field list above, so the names in
    // both places must stay in step.
    Edit1 = control<QLineEdit>(QStringLiteral("Edit1"));
    Edit_kbje = control<QLineEdit>(QStringLiteral("Edit_kbje"));
    Edit_sbje = control<QLineEdit>(QStringLiteral("Edit_sbje"));
    DateTimePicker1 = control<QDateEdit>(QStringLiteral("DateTimePicker1"));
}

bool Tzhipiaozhifu_w::store()
{
    ui::Figure typed;
    if (!ui::readFigure(Edit_sbje, appSettings().amountDecimals(), &typed))
        return false;
    if (!typed.number) {
        ui::messages().error(QStringLiteral("实报金额不能为空。"));
        Edit_sbje->setFocus();
        return false;
    }
    const double amount = *typed.number;
    if (typed.typed() && !money::withinLimit(amount)) {
        ui::messages().error(money::limitMessage());
        Edit_sbje->setFocus();
        return false;
    }
    const int dec = appSettings().amountDecimals();
    const cheques::Payment p{DateTimePicker1->date(), Edit1->text(), amount, Memo1->toPlainText(), typed.kept};
    if (money::compare(amount, Edit_kbje->text().trimmed().toDouble(), dec) > 0 &&
        !ui::messages().question(QStringLiteral("实报金额比可报金额大,是否继续？")))
        return false;
    return loaded->write(
        [&](const QVariant& id) {
            cheques::pay(id.toLongLong(), p, Button3->text() == QStringLiteral("确定"));
            return true;
        },
        QString());
}
