/*
 * Builds the single-event dialog and routes its save to the list form. event() gathers the name,
 * the hidden department, the date and the memo into a staffevents::Event. store calls appendsave
 * or editsave on yuangongdtylgl_w according to the mode set by setMode, and the list form reads
 * event() during that call. The save button closes the dialog only when store reports that
 * something was stored.
 */
#include "office/yuangongdtylgl_lr.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "base/forms.h"
#include "base/text.h"
#include "ui/fields.h"
#include "ui/loadedrecord.h"
#include "ui/widgets.h"

REGISTER_FORM(Tyuangongdtylgl_lr_w, yuangongdtylgl_lr_w)

QString Tyuangongdtylgl_lr_w::saveCaption(Mode mode)
{
    return mode == Mode::Edit ? QStringLiteral("修改后保存(&S)") : QStringLiteral("新增保存(&S)");
}

Tyuangongdtylgl_lr_w::Tyuangongdtylgl_lr_w() : ui::Form(QStringLiteral("yuangongdtylgl_lr_w"), QStringLiteral("员工动态"))
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    using ui::FieldKind;
    // The name is read-only because the list form fills it, either from the operator or from the
    // chosen row.
    ui::FieldPanel fields(this, {{"姓名", FieldKind::ReadOnly, "Edit1", 120},
                                 {"日期", FieldKind::Date, "DateTimePicker1", 120},
                                 {"备注", FieldKind::Memo, "Memo1", 360}});
    // The owner's department and staff number travel with the dialog unseen.
    auto* hidden = new QWidget(this);
    // The hidden container keeps Edit2 and Edit4 out of view. event() still reads the department
    // from Edit2, while Edit4 is filled but never read here.
    hidden->hide();
    ui::FieldPanel owner(hidden, {{"部门", FieldKind::ReadOnly, "Edit2"}, {"工号", FieldKind::ReadOnly, "Edit4"}});
    hidden->setLayout(owner.layout());
    Edit1 = fields.get<QLineEdit>("Edit1");
    DateTimePicker1 = fields.get<QDateEdit>("DateTimePicker1");
    Memo1 = fields.get<QPlainTextEdit>("Memo1");
    Edit2 = owner.get<QLineEdit>("Edit2");
    Edit4 = owner.get<QLineEdit>("Edit4");
    Button1 = ui::button(saveCaption(Mode::Append), QStringLiteral("Button1"), this);
    Button2 = ui::button(QStringLiteral("关闭(&C)"), QStringLiteral("Button2"), this);
    auto* box = new QVBoxLayout(this);
    box->addLayout(fields.layout());
    box->addWidget(hidden);
    box->addLayout(ui::buttonRow({Button1, Button2}));
    ui::onClick(Button1, [this] { Button1Click(); });
    ui::onClick(Button2, [this] { close(); });
    // Unlike Button1Click, a save triggered by the record keeper does not close the dialog
    // afterwards.
    loaded = new ui::LoadedRecord(this, [this] { return store(); });
}

void Tyuangongdtylgl_lr_w::setMode(Mode mode)
{
    mode_ = mode;
    Button1->setText(saveCaption(mode));
}

staffevents::Event Tyuangongdtylgl_lr_w::event() const
{
    // Values follow the member order of Event: xingming, bumen, gzdate, memo.
    return {Edit1->text().trimmed(), Edit2->text().trimmed(), DateTimePicker1->date(), text::joinLines(Memo1->toPlainText())};
}

void Tyuangongdtylgl_lr_w::Button1Click()
{
    // When nothing was stored, the dialog stays open so the typed entry is kept.
    if (store())
        close();
}

bool Tyuangongdtylgl_lr_w::store() { return mode_ == Mode::Append ? yuangongdtylgl_w->appendsave() : yuangongdtylgl_w->editsave(); }
