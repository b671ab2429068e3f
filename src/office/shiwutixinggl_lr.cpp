/*
 * The dialog of one reminder. reminder gathers its fields into a reminders::Reminder, and store
 * sends the save to the list's appendsave or editsave according to the mode setMode last set. The
 * list fills the fields and sets the mode before showing it. The ui::LoadedRecord receives store
 * as its save, so saving through it takes the same path.
 */
#include "office/shiwutixinggl_lr.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "base/forms.h"
#include "base/text.h"
#include "ui/fields.h"
#include "ui/loadedrecord.h"
#include "ui/widgets.h"

REGISTER_FORM(Tshiwutixinggl_lr_w, shiwutixinggl_lr_w)

QString Tshiwutixinggl_lr_w::saveCaption(Mode mode)
{
    // Edit gets 修改后保存; every other mode gets 新增保存.
    return mode == Mode::Edit ? QStringLiteral("修改后保存(&S)") : QStringLiteral("新增保存(&S)");
}

Tshiwutixinggl_lr_w::Tshiwutixinggl_lr_w() : ui::Form(QStringLiteral("shiwutixinggl_lr_w"), QStringLiteral("事务提醒"))
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    using ui::FieldKind;
    ui::FieldPanel fields(this, {{"姓名", FieldKind::ReadOnly, "Edit1", 120},
                                 {"时间", FieldKind::Date, "DateTimePicker1", 120},
                                 {"内容", FieldKind::Memo, "Memo1", 360},
                                 {"已经处理", FieldKind::Check, "CheckBox1"},
                                 {"工号", FieldKind::ReadOnly, "Edit4"}});
    Edit1 = fields.get<QLineEdit>("Edit1");
    DateTimePicker1 = fields.get<QDateEdit>("DateTimePicker1");
    Memo1 = fields.get<QPlainTextEdit>("Memo1");
    CheckBox1 = fields.get<QCheckBox>("CheckBox1");
    Edit4 = fields.get<QLineEdit>("Edit4");
    // The staff number stays hidden and is not read back by reminder; the stored owner is the
    // logged-in operator's number.
    Edit4->hide();
    fields.caption("Edit4")->hide();
    // The time of day sits beside the day.
    DateTimePicker3 = new QTimeEdit(this);
    DateTimePicker3->setObjectName(QStringLiteral("DateTimePicker3"));
    DateTimePicker3->setDisplayFormat(QStringLiteral("HH:mm"));
    fields.layout()->addWidget(DateTimePicker3, 1, 2);
    // Starts with the add caption, matching Mode::Append, the mode the dialog starts in.
    Button1 = ui::button(saveCaption(Mode::Append), QStringLiteral("Button1"), this);
    Button2 = ui::button(QStringLiteral("关闭(&C)"), QStringLiteral("Button2"), this);
    auto* box = new QVBoxLayout(this);
    box->addLayout(fields.layout());
    box->addLayout(ui::buttonRow({Button1, Button2}));
    ui::onClick(Button1, [this] { Button1Click(); });
    ui::onClick(Button2, [this] { close(); });
    loaded = new ui::LoadedRecord(this, [this] { return store(); });
}

void Tshiwutixinggl_lr_w::setMode(Mode mode)
{
    mode_ = mode;
    Button1->setText(saveCaption(mode));
}

reminders::Reminder Tshiwutixinggl_lr_w::reminder() const
{
    // The date of one picker and the time of the other join into the single txdate, and the name
    // is trimmed.
    return {Edit1->text().trimmed(), QDateTime(DateTimePicker1->date(), DateTimePicker3->time()), CheckBox1->isChecked(),
            text::joinLines(Memo1->toPlainText())};
}

void Tshiwutixinggl_lr_w::Button1Click()
{
    // The dialog closes only after a true save; on false it stays open with what was typed.
    if (store())
        close();
}

// Append goes to appendsave and Edit to editsave; the result is passed on as it is.
bool Tshiwutixinggl_lr_w::store() { return mode_ == Mode::Append ? shiwutixinggl_w->appendsave() : shiwutixinggl_w->editsave(); }
