/*
 * Edits one receivable or payable opening. The list form sets the mode through Button1's caption,
 * narrows the name list and prepares the boxes; store then checks the name and code, reads the
 * side, and either adds a new opening or rewrites the one whose code the loaded record holds.
 * After a save the list is reopened on the saved code; a change closes the dialog, while an add
 * may stay open for the next entry. The loaded record calls store(true) when the user leaves with
 * typed work.
 */
#include "ledger/gocomeqcdatagl_lr.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "base/forms.h"
#include "base/globals.h"
#include "base/messages.h"
#include "base/picker.h"
#include "base/text.h"
#include "ledger/gocomeqcdatagl.h"
#include "ledger/kemufind1.h"
#include "ledger/openings.h"
#include "ui/datagrid.h"
#include "ui/fields.h"
#include "ui/loadedrecord.h"
#include "ui/namecode.h"
#include "ui/widgets.h"

REGISTER_FORM(Tgocomeqcdatagl_lr_w, gocomeqcdatagl_lr_w)

PICKER_ENTRY(kemufind1_w, "gocomeqcdatagl_lr_w")
{
    // Runs when kemufind1_w accepts while caller_form_name names this dialog; the highlighted
    // account's ID_T becomes the chosen name and code.
    gocomeqcdatagl_lr_w->nameCode->pick(kemufind1_w->current(QStringLiteral("ID_T")));
}

namespace op = ledger::openings;

Tgocomeqcdatagl_lr_w::Tgocomeqcdatagl_lr_w() : ui::Form(QStringLiteral("gocomeqcdatagl_lr_w"), QStringLiteral("期初数据"))
{
    using K = ui::FieldKind;
    auto* fields = new QWidget(this);
    ui::FieldPanel p(fields, {{QStringLiteral("名称"), K::Combo, QStringLiteral("ComboBox5"), 220},
                              {QStringLiteral("编码"), K::ReadOnly, QStringLiteral("Edit2"), 120},
                              {QStringLiteral("期初"), K::Date, QStringLiteral("DateTimePicker1"), 120},
                              {QStringLiteral("余额"), K::Text, QStringLiteral("Edit1"), 120}});
    ComboBox5 = p.get<QComboBox>(QStringLiteral("ComboBox5"));
    Edit2 = p.get<QLineEdit>(QStringLiteral("Edit2"));
    // The code box is never typed into; it follows the name chosen through nameCode.
    Edit2->setEnabled(false);
    DateTimePicker1 = p.get<QDateEdit>(QStringLiteral("DateTimePicker1"));
    Edit1 = p.get<QLineEdit>(QStringLiteral("Edit1"));
    ui::acceptAmountsOnly(Edit1);
    // The party is a leaf account under the receivables or the payables, chosen by its code.
    nameCode = new ui::NameCode(ComboBox5, Edit2, ui::NameKind::Account);
    // Receivables are only the starting narrowing; fillNames changes it each time the list form
    // prepares the dialog.
    nameCode->narrowToLeaves(op::kReceivable);
    Button3 = ui::button(QStringLiteral("..."), QStringLiteral("Button3"), this);
    Button3->setFixedWidth(28);
    // The "..." button sits in the first field row, to the right of the name box.
    p.layout()->addWidget(Button3, 0, 2);
    RadioButton3 = new QRadioButton(QStringLiteral("借"), this);
    RadioButton3->setObjectName(QStringLiteral("RadioButton3"));
    RadioButton3->setChecked(true);
    RadioButton4 = new QRadioButton(QStringLiteral("贷"), this);
    RadioButton4->setObjectName(QStringLiteral("RadioButton4"));
    auto* sides = new QHBoxLayout;
    sides->addWidget(ui::label(QStringLiteral("方向"), this));
    sides->addWidget(RadioButton3);
    sides->addWidget(RadioButton4);
    sides->addStretch();
    Button1 = ui::button(QStringLiteral("新增保存(&S)"), QStringLiteral("Button1"), this);
    Button2 = ui::button(QStringLiteral("关闭(&C)"), QStringLiteral("Button2"), this);
    auto* box = new QVBoxLayout(this);
    box->addWidget(fields);
    box->addLayout(sides);
    box->addLayout(ui::buttonRow({Button1, Button2}));
    ui::onClick(Button3, [this] { Button3Click(); });
    ui::onClick(Button1, [this] { Button1Click(); });
    ui::onClick(Button2, [this] { close(); });
    loaded = new ui::LoadedRecord(this, [this] { return store(true); });
}

void Tgocomeqcdatagl_lr_w::FormShow()
{
    nameCode->refill();
    // Focus starts on "..." so the picker is one key away.
    Button3->setFocus();
}

// The mode lives in the caption: the list's 新增 sets "新增保存(&S)" and 修改 sets "修改后保存(&S)", so those
// texts must match in both files.
bool Tgocomeqcdatagl_lr_w::adding() const { return Button1->text() == QStringLiteral("新增保存(&S)"); }

void Tgocomeqcdatagl_lr_w::fillNames(const QString& prefix)
{
    nameCode->narrowToLeaves(prefix);
}

void Tgocomeqcdatagl_lr_w::showSide(const QString& side)
{
    ui::checkOnly({RadioButton3, RadioButton4}, RadioButton3->text() == side   ? RadioButton3
                                                : RadioButton4->text() == side ? RadioButton4
                                                                               : nullptr);
}

void Tgocomeqcdatagl_lr_w::Button3Click()
{
    caller_form_name = QStringLiteral("gocomeqcdatagl_lr_w");
    // The picker's search box starts at the prefix of the list form's kind, read from the list
    // rather than from this dialog.
    kemufind1_w->Edit1->setText(gocomeqcdatagl_w->payable() ? op::kPayable : op::kReceivable);
    ui::showModal(*kemufind1_w);
}

void Tgocomeqcdatagl_lr_w::Button1Click() { store(); }

bool Tgocomeqcdatagl_lr_w::store(bool leaving)
{
    const bool add = adding();
    // A missing name or code stops here with nameCode's own message, and nothing is written.
    if (!nameCode->accept(QStringLiteral("往来单位不能为空。"), QStringLiteral("单位编码不能为空。")))
        return false;
    const QString side = RadioButton3->isChecked()   ? QStringLiteral("借")
                         : RadioButton4->isChecked() ? QStringLiteral("贷")
                                                     : QString();
    // The amount goes on as typed; op::add and op::update check it and report through their
    // returned text.
    op::PartyOpening o{nameCode->code(), nameCode->name(), Edit1->text(), side};
    QString why;
    bool stored = false;
    if (add) {
        why = op::add(o);
        // An empty returned text means the opening was stored.
        stored = why.isEmpty();
        if (stored)
            loaded->keep();
    } else {
        // The opening changed is the one the list loaded, whatever the list shows meanwhile.
        stored = loaded->write(
            [&](const QVariant& code) {
                // The code written is the loaded one, not what the boxes show, so the change lands
                // on the opening the list loaded.
                o.code = code.toString();
                why = op::update(o);
                return why.isEmpty();
            },
            QString());
    }
    // The error text steers the focus: one starting with 期初余额 selects the amount, the empty-party
    // text focuses the name box, one starting with 余额方向 focuses 借; any other is only shown.
    if (!why.isEmpty()) {
        ui::messages().error(why);
        if (why.startsWith(QStringLiteral("期初余额"))) {
            Edit1->selectAll();
            Edit1->setFocus();
        } else if (why == QStringLiteral("往来单位不能为空。")) {
            ComboBox5->setFocus();
        } else if (why.startsWith(QStringLiteral("余额方向"))) {
            RadioButton3->setFocus();
        }
        return false;
    }
    // write can report not stored with no error text; the dialog then stays as it is.
    if (!stored)
        return false;
    gocomeqcdatagl_w->DBGrid1->reopen();
    // The list is reopened and moved to the saved code so the saved row is highlighted.
    gocomeqcdatagl_w->DBGrid1->locate(QStringLiteral("kemudm"), o.code.trimmed());
    if (leaving)
        return true;
    if (!add) {
        close();
        return true;
    }
    // After an add the user may go on: the amount and name are cleared and the dialog stays open
    // in add mode.
    if (ui::messages().question(QStringLiteral("要继续录入新信息吗？"))) {
        Edit1->clear();
        nameCode->clear();
        loaded->keep();
        return true;
    }
    close();
    return true;
}
