#include "ledger/pingzhengsljeLR.h"

#include <QGridLayout>
#include <QLineEdit>

#include "base/forms.h"
#include "base/messages.h"
#include "base/money.h"
#include "base/settings.h"
#include "ledger/voucherlines.h"
#include "ui/numberbox.h"
#include "ui/widgets.h"

REGISTER_FORM(TpingzhengsljeLR_w, pingzhengsljeLR_w)

namespace {

// The row of the current account cell; 0 when the current cell is no account cell.
int accountRow()
{
    const ledger::VoucherLines* lines = ledger::voucherLines();
    return lines ? ledger::cellRow(lines->currentCell(), QStringLiteral("km")) : 0;
}

// The number a box holds, "0" for none, as the line keeps it (ui::heldText: the line's own left
// unchanged, a typed one held to `decimals`); none (said where it was typed) when the box holds a
// text that reads as no number or a typed number beyond its limit at `decimals`.
std::optional<QString> numberOrZero(QLineEdit* box, int decimals, const QString& limitMessage)
{
    ui::Figure typed;
    if (!ui::readFigure(box, decimals, &typed))
        return std::nullopt;
    if (typed.number && typed.typed() && !money::withinLimit(*typed.number, decimals)) {
        ui::messages().error(limitMessage);
        box->selectAll();
        box->setFocus();
        return std::nullopt;
    }
    return typed.number ? ui::heldText(box, decimals) : QStringLiteral("0");
}

}  // namespace

TpingzhengsljeLR_w::TpingzhengsljeLR_w() : ui::Form(QStringLiteral("pingzhengsljeLR_w"), QStringLiteral("数量金额"))
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    auto* grid = new QGridLayout(this);
    Edit1 = ui::lineEdit(QStringLiteral("Edit1"), this);
    Edit2 = ui::lineEdit(QStringLiteral("Edit2"), this);
    Edit1->setAlignment(Qt::AlignRight);
    Edit2->setAlignment(Qt::AlignRight);
    Button6 = ui::button(QStringLiteral("确定"), QStringLiteral("Button6"), this);
    Button1 = ui::button(QStringLiteral("关闭"), QStringLiteral("Button1"), this);
    grid->addWidget(ui::label(QStringLiteral("数量"), this), 0, 0);
    grid->addWidget(Edit1, 0, 1);
    grid->addWidget(ui::label(QStringLiteral("单价"), this), 1, 0);
    grid->addWidget(Edit2, 1, 1);
    grid->addLayout(ui::buttonRow({Button6, Button1}), 2, 0, 1, 2);
    ui::onEnter(Edit1, [this] {
        Edit2->selectAll();
        Edit2->setFocus();
    });
    ui::onEnter(Edit2, [this] { Button6->setFocus(); });
    ui::onClick(Button6, [this] { Button6Click(); });
    ui::onClick(Button1, [this] { close(); });
}

void TpingzhengsljeLR_w::FormShow()
{
    if (const int row = accountRow(); row > 0) {
        ui::showFigure(Edit1, ledger::voucherLines()->text(QStringLiteral("Label_sl%1").arg(row)));
        ui::showFigure(Edit2, ledger::voucherLines()->text(QStringLiteral("Label_dj%1").arg(row)));
    }
    Edit1->selectAll();
    Edit1->setFocus();
}

void TpingzhengsljeLR_w::Button6Click()
{
    const Settings& s = appSettings();
    const std::optional<QString> quantity = numberOrZero(Edit1, s.quantityDecimals(), money::quantityLimitMessage());
    const std::optional<QString> price = quantity ? numberOrZero(Edit2, s.priceDecimals(), money::priceLimitMessage()) : std::nullopt;
    if (!price)
        return;
    Edit1->setText(*quantity);
    Edit2->setText(*price);
    if (const int row = accountRow(); row > 0) {
        ledger::voucherLines()->setText(QStringLiteral("Label_sl%1").arg(row), Edit1->text());
        ledger::voucherLines()->setText(QStringLiteral("Label_dj%1").arg(row), Edit2->text());
    }
    close();
}
