/*
 * Builds the address book card and moves one person between its fields and an addressbook::Person.
 * fill copies a loaded person in, and person() reads the trimmed fields back out. Saving goes
 * through store, which requires a name and then passes control to the list form telegl_w. It calls
 * appendsave or editsave according to the mode last set by setMode, so the list decides what gets
 * written. The photo bytes live only in the hidden PhotoBox Image1, which the import, clear and
 * show buttons read and write. The enlarged view borrows the shared Increase_photo_w form.
 */
#include "office/telegl_lr.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "base/forms.h"
#include "base/text.h"
#include "core/Increase_photo.h"
#include "core/load_photo_open.h"
#include "ui/fields.h"
#include "ui/filechooser.h"
#include "ui/loadedrecord.h"
#include "base/messages.h"
#include "ui/photo.h"
#include "ui/widgets.h"

REGISTER_FORM(Ttelegl_lr_w, telegl_lr_w)

QString Ttelegl_lr_w::saveCaption(Mode mode)
{
    // Any mode but Edit gets the append caption, so the button text always follows the mode that
    // setMode stored.
    return mode == Mode::Edit ? QStringLiteral("修改后保存(&S)") : QStringLiteral("新增保存(&S)");
}

Ttelegl_lr_w::Ttelegl_lr_w() : ui::Form(QStringLiteral("telegl_lr_w"), QStringLiteral("通讯录"))
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    using ui::FieldKind;
    ui::FieldPanel fields(this, {
        {"姓    名", FieldKind::Text, "x_xm", 150}, {"出生日期", FieldKind::Date, "DateTimePicker1", 150},
        {"办公电话", FieldKind::Text, "x_bgdh", 150}, {"住宅电话", FieldKind::Text, "x_zzdh", 150},
        {"移动电话", FieldKind::Text, "x_yddh", 150}, {"其它电话", FieldKind::Text, "x_qtdh", 150},
        {"电子邮件", FieldKind::Text, "x_dzyj", 150}, {"网    址", FieldKind::Text, "x_wz", 150},
        {"工作单位", FieldKind::Text, "x_dw", 0, 2}, {"家庭住址", FieldKind::Text, "x_dz", 0, 2},
        {"备    注", FieldKind::Memo, "memo1", 0, 2},
    }, 2);
    x_xm = fields.get<QLineEdit>("x_xm");
    x_bgdh = fields.get<QLineEdit>("x_bgdh");
    x_zzdh = fields.get<QLineEdit>("x_zzdh");
    x_yddh = fields.get<QLineEdit>("x_yddh");
    x_qtdh = fields.get<QLineEdit>("x_qtdh");
    x_dzyj = fields.get<QLineEdit>("x_dzyj");
    x_wz = fields.get<QLineEdit>("x_wz");
    x_dw = fields.get<QLineEdit>("x_dw");
    x_dz = fields.get<QLineEdit>("x_dz");
    DateTimePicker1 = fields.get<QDateEdit>("DateTimePicker1");
    memo1 = fields.get<QPlainTextEdit>("memo1");
    // The holder is never drawn on the card; its visibility says whether there is a photo.
    Image1 = new ui::PhotoBox(QStringLiteral("Image1"), this);
    // With zero size, the holder takes no room in the layout even when showPhoto makes it visible.
    Image1->setFixedSize(0, 0);
    Image1->hide();

    Button3 = ui::button(QStringLiteral("导入照片(&L)"), QStringLiteral("Button3"), this);
    Button5 = ui::button(QStringLiteral("清除照片(&E)"), QStringLiteral("Button5"), this);
    Button4 = ui::button(QStringLiteral("显示照片(&R)"), QStringLiteral("Button4"), this);
    // The caption starts in append mode to match the initial value of mode_. setMode replaces it
    // later.
    Button1 = ui::button(saveCaption(Mode::Append), QStringLiteral("Button1"), this);
    Button2 = ui::button(QStringLiteral("关闭(&C)"), QStringLiteral("Button2"), this);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {Button3, Button5, Button4})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto* box = new QVBoxLayout(this);
    box->addLayout(fields.layout());
    box->addLayout(buttons);

    ui::onClick(Button1, [this] { Button1Click(); });
    ui::onClick(Button2, [this] { close(); });
    // The record keeper saves through store(true), so a save it triggers asks nothing after
    // storing.
    loaded = new ui::LoadedRecord(this, [this] { return store(true); });
    ui::onClick(Button3, [this] { Button3Click(); });
    ui::onClick(Button4, [this] { Button4Click(); });
    ui::onClick(Button5, [this] { Button5Click(); });
}

void Ttelegl_lr_w::setMode(Mode mode)
{
    mode_ = mode;
    Button1->setText(saveCaption(mode));
}

void Ttelegl_lr_w::setPhoto(const QByteArray& bytes)
{
    Image1->showPhoto(bytes);
}

void Ttelegl_lr_w::clearEntry()
{
    // The photo is cleared through setPhoto with empty bytes, which is the same path the
    // clear-photo button takes.
    for (QLineEdit* e : {x_xm, x_bgdh, x_zzdh, x_yddh, x_qtdh, x_dzyj, x_wz, x_dw, x_dz})
        e->clear();
    setPhoto(QByteArray());
}

void Ttelegl_lr_w::fill(const addressbook::Person& p)
{
    x_xm->setText(p.name);
    x_bgdh->setText(p.tele_O);
    x_zzdh->setText(p.tele_F);
    x_yddh->setText(p.tele_M);
    x_qtdh->setText(p.tele_T);
    x_dzyj->setText(p.mail);
    x_wz->setText(p.net);
    x_dw->setText(p.danwei);
    x_dz->setText(p.address);
    // An invalid birthday leaves the picker at the date it already showed, so the previous
    // person's date can stay on the card.
    if (p.birthday.isValid())
        DateTimePicker1->setDate(p.birthday);
    memo1->setPlainText(p.memo);
    setPhoto(p.photo);
}

addressbook::Person Ttelegl_lr_w::person() const
{
    addressbook::Person p;
    p.name = x_xm->text().trimmed();
    p.tele_O = x_bgdh->text().trimmed();
    p.tele_F = x_zzdh->text().trimmed();
    p.tele_M = x_yddh->text().trimmed();
    p.tele_T = x_qtdh->text().trimmed();
    p.mail = x_dzyj->text().trimmed();
    p.net = x_wz->text().trimmed();
    p.danwei = x_dw->text().trimmed();
    p.address = x_dz->text().trimmed();
    // The picker always supplies a date, so every saved person gets a birthday even if none was
    // chosen.
    p.birthday = DateTimePicker1->date();
    p.memo = text::joinLines(memo1->toPlainText());
    // When the holder has no photo, the person gets empty bytes, which the address book stores as
    // NULL.
    p.photo = Image1->hasPhoto() ? Image1->photo() : QByteArray();
    return p;
}

void Ttelegl_lr_w::Button1Click() { store(); }

bool Ttelegl_lr_w::store(bool leaving)
{
    // The name is checked after text::cleanName. If nothing is left, focus returns to the name
    // field, nothing is stored and false is returned.
    if (text::cleanName(x_xm->text()).isEmpty()) {
        ui::messages().error(QStringLiteral("姓名不能为空。"));
        x_xm->setFocus();
        return false;
    }
    // Only appendsave receives leaving; editsave takes no such flag.
    return mode_ == Mode::Append ? telegl_w->appendsave(leaving) : telegl_w->editsave();
}

void Ttelegl_lr_w::Button3Click()
{
    // An empty path leaves the current photo as it is.
    const QString path = ui::pickFile(*load_photo_open_w);
    if (!path.isEmpty())
        setPhoto(ui::readPhotoFile(path));
}

void Ttelegl_lr_w::Button4Click()
{
    // Without a photo the button does nothing. Otherwise the bytes are handed to the shared
    // enlarged-photo form, which is shown modally.
    if (!Image1->hasPhoto())
        return;
    Increase_photo_w->Image1->setPhoto(Image1->photo());
    ui::showModal(*Increase_photo_w);
}

// After clearing, person() yields empty photo bytes.
void Ttelegl_lr_w::Button5Click() { setPhoto(QByteArray()); }
