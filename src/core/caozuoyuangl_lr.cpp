/*
 * The operator card: it lays out the entry form for one operator, keeps its four pick lists
 * (roles, departments, posts, titles) filled from their dictionaries, and checks the card before
 * the operator list writes it. The list sets the mode and, for an edit, the loaded row. store()
 * then checks, in this order, that the name is present, is not another operator's and is not
 * reserved as a maker, that a role is given, that the department is in its directory, that the
 * administrator role stays unique and that the staff number is free. It then calls
 * caozuoyuangl_w->appendsave or editsave. lockIdentity makes the name, number and role fixed and
 * skips their checks. The photo buttons import, enlarge or clear the picture held by Image1.
 */
#include "core/caozuoyuangl_lr.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>

#include "base/forms.h"
#include "core/Increase_photo.h"
#include "core/caozuoyuangl.h"
#include "core/login.h"
#include "core/load_photo_open.h"
#include "base/globals.h"
#include "base/text.h"
#include "db/database.h"
#include "base/messages.h"
#include "ui/loadedrecord.h"
#include "ui/datebox.h"
#include "ui/photo.h"
#include "ui/popupgate.h"
#include "ui/namecode.h"
#include "ui/widgets.h"

REGISTER_FORM(Tcaozuoyuangl_lr_w, caozuoyuangl_lr_w)

namespace {

// Both date fields get a ui::DateBox, returned as its QDateEdit base so they match the header's
// field type.
QDateEdit* dateEdit(const QString& name, QWidget* parent)
{
    return new ui::DateBox(name, parent);
}

// Refills a pick list from a dictionary, keeping what the box shows.
void fillFrom(QComboBox* box, const QString& table, const QString& nameColumn, const QString& codeColumn)
{
    // Only the name column is read, ordered by the code column, so the list follows the
    // dictionary's code order; the table name passes db::checkIdentifier first.
    const db::ResultSet rows = db::select(QStringLiteral("select %1 from %2 order by %3")
                                              .arg(nameColumn, db::checkIdentifier(table), codeColumn));
    // The shown text is kept across clear() and put back, so a refill does not wipe what the card
    // holds, even a value the dictionary no longer lists.
    const QString shown = box->currentText();
    box->clear();
    for (const auto& row : rows.rows())
        box->addItem(row.value(0).toString().trimmed());
    box->setEditText(shown);
}

}  // namespace

Tcaozuoyuangl_lr_w::Tcaozuoyuangl_lr_w() : ui::Form(QStringLiteral("caozuoyuangl_lr_w"), QStringLiteral("操作员"))
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    auto* grid = new QGridLayout(this);
    // Each row holds two caption–field pairs in columns 0–3; the photo takes columns 4–5.
    auto place = [&](int row, int column, QWidget* caption, QWidget* field) {
        grid->addWidget(caption, row, column);
        grid->addWidget(field, row, column + 1);
    };
    auto text = [this](const QString& t) { return ui::label(t, this); };

    x11 = ui::lineEdit(QStringLiteral("x11"), this);
    // The name field is capped at text::kNameMaxLength characters.
    x11->setMaxLength(text::kNameMaxLength);
    RadioButton3 = new QRadioButton(QStringLiteral("男"), this);
    RadioButton3->setObjectName(QStringLiteral("RadioButton3"));
    // 男 starts checked, so one of the two sexes is always chosen.
    RadioButton3->setChecked(true);
    RadioButton4 = new QRadioButton(QStringLiteral("女"), this);
    RadioButton4->setObjectName(QStringLiteral("RadioButton4"));
    auto* sex = new QWidget(this);
    auto* sexBox = new QHBoxLayout(sex);
    sexBox->setContentsMargins(0, 0, 0, 0);
    sexBox->addWidget(RadioButton3);
    sexBox->addWidget(RadioButton4);
    x2 = ui::lineEdit(QStringLiteral("x2"), this);
    // Digits only here; store() still parses the text with login::parseStaffNumber before checking
    // it.
    ui::acceptDigitsOnly(x2);
    DateTimePicker1 = dateEdit(QStringLiteral("DateTimePicker1"), this);
    DateTimePicker2 = dateEdit(QStringLiteral("DateTimePicker2"), this);
    Edit2 = ui::lineEdit(QStringLiteral("Edit2"), this);
    ui::maskAsPassword(Edit2);
    ComboBox1 = ui::comboBox(QStringLiteral("ComboBox1"), this);
    ComboBox2 = ui::comboBox(QStringLiteral("ComboBox2"), this);
    // The department gate wraps ComboBox2: fillDepartments refills through it, clearEntry clears
    // through it and store() asks it to accept the name.
    department = new ui::NameCode(ComboBox2, nullptr, ui::NameKind::Department);
    ComboBox3 = ui::comboBox(QStringLiteral("ComboBox3"), this);
    ComboBox4 = ui::comboBox(QStringLiteral("ComboBox4"), this);
    ComboBox5 = ui::comboBox(QStringLiteral("ComboBox5"), this);
    ComboBox5->addItems({QStringLiteral("党员"), QStringLiteral("团员")});
    ComboBox6 = ui::comboBox(QStringLiteral("ComboBox6"), this);
    ComboBox6->addItems({QStringLiteral("博士后"), QStringLiteral("博士"), QStringLiteral("硕士"), QStringLiteral("大学"),
                         QStringLiteral("大专"), QStringLiteral("中专"), QStringLiteral("高中"), QStringLiteral("初中"),
                         QStringLiteral("小学")});
    // The two fixed lists start with nothing chosen, so an unset field shows blank.
    ComboBox5->setCurrentIndex(-1);
    ComboBox6->setCurrentIndex(-1);
    Edit1 = ui::lineEdit(QStringLiteral("Edit1"), this);
    x9 = new QPlainTextEdit(this);
    x9->setObjectName(QStringLiteral("x9"));
    // Tab leaves the résumé instead of typing a tab into it.
    x9->setTabChangesFocus(true);
    // Clicking one of these captions refills its pick list (see the connects below).
    Label_js = new ui::ClickLabel(QStringLiteral("角色"), QStringLiteral("Label_js"), this);
    Label_bm = new ui::ClickLabel(QStringLiteral("部门"), QStringLiteral("Label_bm"), this);
    Label_zw = new ui::ClickLabel(QStringLiteral("职务"), QStringLiteral("Label_zw"), this);
    Label_zc = new ui::ClickLabel(QStringLiteral("职称"), QStringLiteral("Label_zc"), this);

    place(0, 0, text(QStringLiteral("姓名")), x11);
    place(0, 2, text(QStringLiteral("性别")), sex);
    place(1, 0, text(QStringLiteral("工号")), x2);
    place(1, 2, text(QStringLiteral("出生日期")), DateTimePicker1);
    place(2, 0, text(QStringLiteral("参加工作")), DateTimePicker2);
    place(2, 2, text(QStringLiteral("密码")), Edit2);
    place(3, 0, Label_js, ComboBox1);
    place(3, 2, Label_bm, ComboBox2);
    place(4, 0, Label_zw, ComboBox3);
    place(4, 2, text(QStringLiteral("政治面貌")), ComboBox5);
    place(5, 0, text(QStringLiteral("学历")), ComboBox6);
    place(5, 2, Label_zc, ComboBox4);
    grid->addWidget(text(QStringLiteral("爱好")), 6, 0);
    grid->addWidget(Edit1, 6, 1, 1, 3);
    grid->addWidget(text(QStringLiteral("简历")), 7, 0, Qt::AlignTop);
    grid->addWidget(x9, 7, 1, 1, 3);
    Image1 = new ui::PhotoBox(QStringLiteral("Image1"), this);
    // The photo box has a fixed 120×150 size and stays hidden until a photo is shown.
    Image1->setFixedSize(120, 150);
    Image1->setFrameShape(QFrame::Box);
    Image1->hide();
    grid->addWidget(Image1, 0, 4, 6, 2, Qt::AlignTop);

    Button3 = ui::button(QStringLiteral("导入照片"), QStringLiteral("Button3"), this);
    Button4 = ui::button(QStringLiteral("显示照片"), QStringLiteral("Button4"), this);
    Button5 = ui::button(QStringLiteral("清除照片"), QStringLiteral("Button5"), this);
    // The caption starts as the Append one; setMode recaptions it for an edit.
    Button1 = ui::button(saveCaption(Mode::Append), QStringLiteral("Button1"), this);
    Button2 = ui::button(QStringLiteral("关闭(&C)"), QStringLiteral("Button2"), this);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {Button3, Button4, Button5})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    grid->addLayout(buttons, 8, 0, 1, 6);

    // Each dictionary is reached from the popup menu and refills its pick list afterwards.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    using Fill = void (Tcaozuoyuangl_lr_w::*)();
    // The dictionaries are reached by their form names.
    auto popup = [this](const QString& caption, const QString& name, const char* dialog, Fill fill) {
        QAction* a = PopupMenu1->addAction(caption);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, ui::handler([this, dialog, fill] {
                    ui::showScreen(QString::fromLatin1(dialog));
                    (this->*fill)();
                }));
        return a;
    };
    N_js = popup(QStringLiteral("角色"), QStringLiteral("N_js"), "juesenamegl_w",
                 &Tcaozuoyuangl_lr_w::fillRoles);
    N_bm = popup(QStringLiteral("部门"), QStringLiteral("N_bm"), "bumennamegl_w",
                 &Tcaozuoyuangl_lr_w::fillDepartments);
    ui::gateLike(N_bm, QStringLiteral("部门信息"));
    N_zw = popup(QStringLiteral("职务"), QStringLiteral("N_zw"), "zhiwunamegl_w",
                 &Tcaozuoyuangl_lr_w::fillPosts);
    N_zc = popup(QStringLiteral("职称"), QStringLiteral("N_zc"), "zhichengnamegl_w",
                 &Tcaozuoyuangl_lr_w::fillTitles);
    // A right-click anywhere on the card opens the dictionary menu at the cursor.
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(mapToGlobal(at)); });

    connect(Label_js, &ui::ClickLabel::clicked, this, [this] { fillRoles(); });
    connect(Label_bm, &ui::ClickLabel::clicked, this, [this] { fillDepartments(); });
    connect(Label_zw, &ui::ClickLabel::clicked, this, [this] { fillPosts(); });
    connect(Label_zc, &ui::ClickLabel::clicked, this, [this] { fillTitles(); });

    // Enter walks the card: from the name to the sex choice when adding, to the staff number
    // when editing; then on to the save button.
    ui::onEnter(x11, [this] {
        if (mode_ == Mode::Edit)
            x2->setFocus();
        else
            (RadioButton4->isChecked() ? RadioButton4 : RadioButton3)->setFocus();
    });
    enterNext(RadioButton3, x2);
    enterNext(RadioButton4, x2);
    // Enter in each field moves focus to the next; the chain ends on the save button, so Enter on
    // the hobbies field focuses save.
    const QList<QWidget*> order = {x2, DateTimePicker1, DateTimePicker2, Edit2, ComboBox1, ComboBox2, ComboBox3,
                                   ComboBox5, ComboBox6, ComboBox4, Edit1, Button1};
    for (int i = 0; i + 1 < order.size(); ++i)
        enterNext(order[i], order[i + 1]);

    ui::onClick(Button1, [this] { Button1Click(); });
    ui::onClick(Button2, [this] { close(); });
    // The loaded record's save is store(true): leaving is passed on to appendsave, so nothing more
    // is asked after the closing question.
    loaded = new ui::LoadedRecord(this, [this] { return store(true); });
    ui::onClick(Button3, [this] { Button3Click(); });
    ui::onClick(Button4, [this] { Button4Click(); });
    ui::onClick(Button5, [this] { Button5Click(); });
    resize(560, 420);
}

QString Tcaozuoyuangl_lr_w::saveCaption(Mode mode)
{
    return mode == Mode::Edit ? QStringLiteral("修改后保存(&S)") : QStringLiteral("新增保存(&S)");
}

void Tcaozuoyuangl_lr_w::setMode(Mode mode)
{
    mode_ = mode;
    // The mode and the caption are set together, so the button always names what store() will do.
    Button1->setText(saveCaption(mode));
}

void Tcaozuoyuangl_lr_w::enterNext(QWidget* from, QWidget* to)
{
    ui::onEnter(from, [to] { to->setFocus(); });
}

void Tcaozuoyuangl_lr_w::FormShow()
{
    // All four lists are refilled on every show, since the dictionaries may have changed while the
    // card was closed.
    fillRoles();
    fillDepartments();
    fillPosts();
    fillTitles();
}

void Tcaozuoyuangl_lr_w::fillRoles() { fillFrom(ComboBox1, tab_juesenameku, QStringLiteral("js_name"), QStringLiteral("js_bianma")); }
void Tcaozuoyuangl_lr_w::fillDepartments() { department->refill(); }
void Tcaozuoyuangl_lr_w::fillPosts() { fillFrom(ComboBox3, tab_zhiwunameku, QStringLiteral("zw_name"), QStringLiteral("zw_bianma")); }
void Tcaozuoyuangl_lr_w::fillTitles() { fillFrom(ComboBox4, tab_zhichengnameku, QStringLiteral("zc_name"), QStringLiteral("zc_bianma")); }

void Tcaozuoyuangl_lr_w::clearEntry()
{
    x11->clear();
    x9->clear();
    Edit1->clear();
    Edit2->clear();
    // Only name, résumé, hobbies and the pick boxes are emptied; the staff number, dates, sex,
    // password-free fields and the photo keep their values.
    for (QComboBox* box : {ComboBox1, ComboBox3, ComboBox4, ComboBox5, ComboBox6})
        box->setEditText(QString());
    department->clear();
}

void Tcaozuoyuangl_lr_w::lockIdentity(bool locked)
{
    locked_ = locked;
    // With the card locked, store() also skips the name and staff number checks, since these
    // fields cannot change.
    x2->setReadOnly(locked);
    x11->setReadOnly(locked);
    ComboBox1->setEnabled(!locked);
}

QString Tcaozuoyuangl_lr_w::memoText() const
{
    return text::joinLines(x9->toPlainText());
}

void Tcaozuoyuangl_lr_w::setPhoto(const QByteArray& bytes)
{
    Image1->showPhoto(bytes);
}

QVariant Tcaozuoyuangl_lr_w::photoValue() const
{
    // No photo gives a null QVariant typed as QByteArray, so the stored column becomes NULL rather
    // than an empty blob.
    return Image1->hasPhoto() ? QVariant(Image1->photo()) : QVariant(QMetaType::fromType<QByteArray>());
}

void Tcaozuoyuangl_lr_w::Button3Click()
{
    const QString path = ui::pickFile(*load_photo_open_w);
    // An empty path means the picker was cancelled; the shown photo stays.
    if (!path.isEmpty())
        setPhoto(ui::readPhotoFile(path));
}

void Tcaozuoyuangl_lr_w::Button4Click()
{
    // With no photo there is nothing to enlarge.
    if (!Image1->hasPhoto())
        return;
    Increase_photo_w->Image1->setPhoto(Image1->photo());
    ui::showModal(*Increase_photo_w);
}

// Empty bytes make setPhoto clear and hide the photo box.
void Tcaozuoyuangl_lr_w::Button5Click() { setPhoto(QByteArray()); }

void Tcaozuoyuangl_lr_w::Button1Click() { store(); }

bool Tcaozuoyuangl_lr_w::store(bool leaving)
{
    // The name is cleaned before the emptiness test, so a name of blanks only is refused.
    if (text::cleanName(x11->text()).isEmpty()) {
        ui::messages().error(QStringLiteral("姓名不能为空。"));
        x11->setFocus();
        return false;
    }
    // A locked card keeps the stored name whatever its field shows.
    if (!identityLocked() && operators::nameTaken(x11->text(), mode_ == Mode::Append ? -1 : loaded->id())) {
        ui::messages().error(QStringLiteral("操作员姓名不能重复。"));
        x11->setFocus();
        return false;
    }
    // A name stored rows bear as their maker stays theirs: an operator given it would own them.
    if (!identityLocked()) {
        if (const QString why = operators::makerNameRefusal(x11->text(), mode_ == Mode::Append ? -1 : loaded->id());
            !why.isEmpty()) {
            ui::messages().error(why);
            x11->setFocus();
            return false;
        }
    }
    // The role is cleaned once here and this cleaned text is what is compared with kAdminRole
    // below.
    const QString role = text::cleanName(ComboBox1->currentText());
    if (role.isEmpty()) {
        ui::messages().error(QStringLiteral("操作角色不能为空。"));
        ComboBox1->setFocus();
        return false;
    }
    if (!department->acceptName(QString(), QStringLiteral("部门不在部门目录中。")))
        return false;
    // A number stored rows name stays theirs: an operator given it would see them as his.
    auto numberFree = [this] {
        qint64 number = 0;
        if (identityLocked() || !login::parseStaffNumber(x2->text(), &number))
            return true;
        const qint64 own = mode_ == Mode::Append ? -1 : operators::numberOfRow(loaded->id());
        const QString why = operators::staffNumberRefusal(number, own);
        if (why.isEmpty())
            return true;
        ui::messages().error(why);
        x2->setFocus();
        return false;
    };
    switch (mode_) {
    case Mode::Append:
        // A new operator can never be given the administrator role.
        if (role == kAdminRole) {
            ui::messages().error(QStringLiteral("系统管理员只能唯一。"));
            return false;
        }
        if (!numberFree())
            return false;
        return caozuoyuangl_w->appendsave(leaving);
    case Mode::Edit:
        // The administrator role stays with the administrator's row and staff number.
        if (role == kAdminRole && (operators::administratorElsewhere(loaded->id()) ||
                                   x2->text().trimmed() != operators::administratorNumber())) {
            ui::messages().error(QStringLiteral("系统管理员只能唯一。"));
            return false;
        }
        if (!numberFree())
            return false;
        // The card closes only once editsave reports the row written; a failed write leaves the
        // typed card open.
        if (!caozuoyuangl_w->editsave())
            return false;
        close();
        return true;
    }
    // Reached only if mode_ holds neither enum value.
    return false;
}
