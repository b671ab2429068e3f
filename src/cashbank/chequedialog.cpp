/*
 * Builds the layout the cheque dialogs share. Three read-only fields for the cheque's number, bank
 * and account come first, then the caller's fields, then a memo, all laid out by ui::FieldPanel in
 * two columns, with 确定 and 关闭 below. 确定 closes only when the subclass's store() succeeds, and the
 * LoadedRecord is given the same store() to call.
 */
#include "cashbank/chequedialog.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "ui/loadedrecord.h"
#include "ui/widgets.h"

namespace cashbank {

ChequeDialog::ChequeDialog(const QString& name, const QString& caption, const QVector<ui::FieldSpec>& fields)
    : ui::Form(name, caption)
{
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    QVector<ui::FieldSpec> all{{QStringLiteral("支票号码"), ui::FieldKind::ReadOnly, QStringLiteral("Edit_zph")},
                               {QStringLiteral("开户行"), ui::FieldKind::ReadOnly, QStringLiteral("Edit_khh")},
                               {QStringLiteral("帐号"), ui::FieldKind::ReadOnly, QStringLiteral("Edit_zh")}};
    all << fields;
    // The memo always comes after the subclass's fields and spans three rows.
    all << ui::FieldSpec{QStringLiteral("备注"), ui::FieldKind::Memo, QStringLiteral("Memo1"), 0, 3};
    ui::FieldPanel card(this, all, 2);
    Edit_zph = card.get<QLineEdit>(QStringLiteral("Edit_zph"));
    Edit_khh = card.get<QLineEdit>(QStringLiteral("Edit_khh"));
    Edit_zh = card.get<QLineEdit>(QStringLiteral("Edit_zh"));
    Memo1 = card.get<QPlainTextEdit>(QStringLiteral("Memo1"));
    Button3 = ui::button(QStringLiteral("确定"), QStringLiteral("Button3"), this);
    Button7 = ui::button(QStringLiteral("关闭"), QStringLiteral("Button7"), this);
    auto* box = new QVBoxLayout(this);
    box->addLayout(card.layout());
    box->addLayout(ui::buttonRow({Button3, Button7}));
    ui::onClick(Button3, [this] { Button3Click(); });
    ui::onClick(Button7, [this] { close(); });
    // The lambda defers the call to the pure virtual store(). A call made while this constructor
    // is still running would not reach the subclass, so it must run only once the subclass is
    // built.
    loaded = new ui::LoadedRecord(this, [this] { return store(); });
    resize(460, 300);
}

void ChequeDialog::Button3Click()
{
    if (store())
        close();
}

}  // namespace cashbank
