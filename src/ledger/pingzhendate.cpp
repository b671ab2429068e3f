/*
 * Asks for the year and month of the vouchers about to be entered, behind the 凭证录入 menu item.
 * Confirming puts the entry screen in entry mode and shows it modally on top of this dialog, which
 * stays open underneath.
 */
#include "ledger/pingzhendate.h"

#include <QHBoxLayout>
#include <QSpinBox>
#include <QVBoxLayout>

#include "base/dispatch.h"
#include "base/forms.h"
#include "base/messages.h"
#include "ledger/accountsets.h"
#include "ledger/pingzhenIngl.h"
#include "ui/widgets.h"

REGISTER_FORM(Tpingzhendate_w, pingzhendate_w)

MENU_ACTION("凭证录入")
{
    // Without a chosen account set the menu item stops here and the dialog is not shown.
    if (!ledger::requireChosenSet())
        return;
    ui::showModal(*pingzhendate_w);
}

namespace {

// The range is set before the value, so QSpinBox clamps the value into it.
QSpinBox* spin(const QString& name, int from, int to, int value, QWidget* parent)
{
    auto* s = new QSpinBox(parent);
    s->setObjectName(name);
    s->setRange(from, to);
    s->setValue(value);
    return s;
}

}  // namespace

Tpingzhendate_w::Tpingzhendate_w() : ui::Form(QStringLiteral("pingzhendate_w"), QStringLiteral("输入日期"))
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    // These starting values are replaced on every show by today's year and month, clamped to
    // 1949–2050.
    SpinEdit1 = spin(QStringLiteral("SpinEdit1"), 1949, 2050, 1949, this);
    SpinEdit2 = spin(QStringLiteral("SpinEdit2"), 1, 12, 8, this);
    speedButton1 = ui::button(QStringLiteral("确定(&O)"), QStringLiteral("speedButton1"), this);
    Button1 = ui::button(QStringLiteral("关闭(&C)"), QStringLiteral("Button1"), this);
    auto* row = new QHBoxLayout;
    row->addWidget(ui::label(QStringLiteral("请输入日期:"), this));
    row->addWidget(SpinEdit1);
    row->addWidget(ui::label(QStringLiteral("年"), this));
    row->addWidget(SpinEdit2);
    row->addWidget(ui::label(QStringLiteral("月"), this));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(ui::buttonRow({speedButton1, Button1}));
    ui::onClick(speedButton1, [this] { speedButton1Click(); });
    ui::onClick(Button1, [this] { close(); });
}

void Tpingzhendate_w::FormShow()
{
    const QDate today = QDate::currentDate();
    SpinEdit1->setValue(today.year());
    SpinEdit2->setValue(today.month());
    speedButton1->setFocus();
}

// openForEntry must run before showModal so that the entry screen's show handler loads entry mode.
// The nested modal call returns only once the entry screen closes.
void Tpingzhendate_w::speedButton1Click()
{
    pingzhenIngl_w->openForEntry();
    ui::showModal(*pingzhenIngl_w);
}
