/*
 * Takes the account and the amount a discount or a maturity brings in. The account combo and the
 * hidden code box zhbm1 are bound by a NameCode, and each change of its code rewrites the
 * read-only account number. Showing the form empties and refills the account list. 确定, or Enter in
 * the amount box, checks the account and then the amount, and closes the dialog only when both
 * pass, leaving the chosen account and amount in their boxes.
 */
#include "cashbank/tiexianwindows.h"

#include <QComboBox>
#include <QLineEdit>
#include <QVBoxLayout>

#include "base/forms.h"
#include "base/messages.h"
#include "base/money.h"
#include "base/settings.h"
#include "ui/fields.h"
#include "ui/namecode.h"
#include "ui/numberbox.h"
#include "ui/widgets.h"

REGISTER_FORM(Ttiexianwindows_w, tiexianwindows_w)

Ttiexianwindows_w::Ttiexianwindows_w() : ui::Form(QStringLiteral("tiexianwindows_w"), QStringLiteral("贴现.到期窗口"))
{
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    ui::FieldPanel card(this, {{QStringLiteral("开户行"), ui::FieldKind::Combo, QStringLiteral("zh1"), 180},
                               {QStringLiteral("帐  号"), ui::FieldKind::ReadOnly, QStringLiteral("zhanghao1"), 180},
                               {QStringLiteral("金  额"), ui::FieldKind::Text, QStringLiteral("Edit1"), 180}});
    zh1 = card.get<QComboBox>(QStringLiteral("zh1"));
    zhanghao1 = card.get<QLineEdit>(QStringLiteral("zhanghao1"));
    Edit1 = card.get<QLineEdit>(QStringLiteral("Edit1"));
    ui::acceptAmountsOnly(Edit1);
    // zhbm1 is hidden and read-only because it holds the account code the NameCode writes, not
    // anything typed.
    zhbm1 = ui::lineEdit(QStringLiteral("zhbm1"), this);
    zhbm1->setReadOnly(true);
    zhbm1->hide();
    account_ = new ui::NameCode(zh1, zhbm1, ui::NameKind::CashAccount);
    // Each time the account code changes, the number box is rewritten with that account's detail,
    // so it never keeps the number of an earlier account.
    connect(account_, &ui::NameCode::codeChanged, this, [this] { zhanghao1->setText(account_->detail()); });
    Button1 = ui::button(QStringLiteral("确定(&O)"), QStringLiteral("Button1"), this);
    Button3 = ui::button(QStringLiteral("退出(&C)"), QStringLiteral("Button3"), this);
    auto* box = new QVBoxLayout(this);
    box->addLayout(card.layout());
    box->addLayout(ui::buttonRow({Button1, Button3}));
    ui::onClick(Button1, [this] { Button1Click(); });
    ui::onClick(Button3, [this] { close(); });
    ui::onEnter(Edit1, [this] { Button1Click(); });
    resize(300, 150);
}

void Ttiexianwindows_w::FormShow()
{
    // Cleared before the refill, so no account from the last showing stays chosen in the new list.
    account_->clear();
    account_->refill();
}

void Ttiexianwindows_w::clear()
{
    account_->clear();
    Edit1->clear();
}

void Ttiexianwindows_w::Button1Click()
{
    // A false accept keeps the dialog open. The message passed is the one for an empty bank name.
    if (!account_->accept(QStringLiteral("开户行名称不能为空。")))
        return;
    // Checked as the save stores it: held to the amount setting.
    ui::Figure amount;
    // Reads the amount at the decimals of the amount setting. A false return stops here, with no
    // message of this method's own.
    if (!ui::readFigure(Edit1, appSettings().amountDecimals(), &amount))
        return;
    // Both an empty amount and one over the limit end here. The message depends on which: no
    // number gives 金额不能为空, and a number out of range gives the limit message.
    if (!amount.number || !money::withinLimit(*amount.number)) {
        ui::messages().error(amount.number ? money::limitMessage() : QStringLiteral("金额不能为空。"));
        Edit1->setFocus();
        return;
    }
    close();
}
