/*
 * Creates, edits or deletes an account set, in the mode set by setMode before showing. record
 * gathers the fields, and the level values from gjws_w, into a ledger::AccountSet; refusalOf
 * checks it, and Button9Click then creates, updates or deletes it by mode. In Create mode FormShow
 * resets the fields and takes the next set code; edit and delete go through showFor, which loads
 * the set and fills the fields. After an edit or a delete, Editzhangtao_w is refreshed and both
 * dialogs close. A TypedWork asks about unsaved typing in every mode but delete.
 */
#include "ledger/newzhangtao.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "base/dispatch.h"
#include "base/forms.h"
#include "ledger/Editzhangtao.h"
#include "ledger/gjws.h"
#include "ui/fields.h"
#include "base/messages.h"
#include "ui/unsavedwork.h"
#include "ui/widgets.h"

REGISTER_FORM(Tnewzhangtao_w, newzhangtao_w)

MENU_ACTION("新建账套")
{
    // The mode is set before showing so that FormShow resets the fields.
    newzhangtao_w->setMode(Tnewzhangtao_w::Mode::Create);
    ui::showModal(*newzhangtao_w);
}

const QStringList& industries()
{
    static const QStringList list = {
        "工业企业",     "商品(商业)流通企业", "农业企业",         "民用航空运输企业", "铁路运输企业",
        "其它交通运输企业", "施工企业",     "房地产企业",       "保险企业",         "金融企业",
        "邮电通信企业", "旅游饮料企业",     "对外经济合作企业", "地质勘探企业",     "企业会计制度2001",
        "事业单位会计科目", "行政单位会计科目", "财政总预算会计科目", "基建单位科目", "三资企业"};
    return list;
}

namespace {

QSpinBox* levelCount(const QString& name, int value, QWidget* parent)
{
    auto* s = new QSpinBox(parent);
    s->setObjectName(name);
    // The spin boxes stay within 1 to ledger::kMaxLevels.
    s->setRange(1, ledger::kMaxLevels);
    s->setValue(value);
    return s;
}

}  // namespace

QString Tnewzhangtao_w::buttonCaption(Mode mode)
{
    switch (mode) {
    case Mode::Create: return QStringLiteral("新增保存(&S)");
    case Mode::Edit: return QStringLiteral("修改后保存(&S)");
    case Mode::Delete: return QStringLiteral("删除(&D)");
    }
    // A mode outside the enum gives an empty caption.
    return {};
}

QString Tnewzhangtao_w::formCaption(Mode mode)
{
    switch (mode) {
    case Mode::Create: return QStringLiteral("新建账套");
    case Mode::Edit: return QStringLiteral("修改账套");
    case Mode::Delete: return QStringLiteral("删除账套");
    }
    return {};
}

Tnewzhangtao_w::Tnewzhangtao_w() : ui::Form(QStringLiteral("newzhangtao_w"), QStringLiteral("新增账套"))
{
    // A fixed-size dialog with only a close button.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    auto* box = new QGroupBox(this);
    ui::FieldPanel panel(box,
                         {{QStringLiteral("账套编码"), ui::FieldKind::Text, QStringLiteral("Edit2"), 80},
                          {QStringLiteral("单位名称"), ui::FieldKind::Text, QStringLiteral("Edit4"), 220},
                          {QStringLiteral("单位性质"), ui::FieldKind::Text, QStringLiteral("Edit3"), 220},
                          {QStringLiteral("所属行业"), ui::FieldKind::Combo, QStringLiteral("ComboBox1"), 220},
                          {QStringLiteral("会计主管"), ui::FieldKind::Text, QStringLiteral("Edit1"), 120},
                          {QStringLiteral("启用会计日期"), ui::FieldKind::Date, QStringLiteral("DateTimePicker1"), 120},
                          {QStringLiteral("税务登记号"), ui::FieldKind::Text, QStringLiteral("Edit5"), 220},
                          {QStringLiteral("开户行帐号"), ui::FieldKind::Text, QStringLiteral("Edit6"), 220},
                          {QStringLiteral("单位邮编"), ui::FieldKind::Text, QStringLiteral("Edit7"), 120},
                          {QStringLiteral("地址"), ui::FieldKind::Text, QStringLiteral("Edit8"), 220}},
                         2);
    box->setLayout(panel.layout());
    Edit2 = panel.get<QLineEdit>(QStringLiteral("Edit2"));
    // The code is never typed; it comes from nextSetCode or the loaded set.
    Edit2->setEnabled(false);
    Edit4 = panel.get<QLineEdit>(QStringLiteral("Edit4"));
    Edit3 = panel.get<QLineEdit>(QStringLiteral("Edit3"));
    ComboBox1 = panel.get<QComboBox>(QStringLiteral("ComboBox1"));
    ComboBox1->addItems(industries());
    Edit1 = panel.get<QLineEdit>(QStringLiteral("Edit1"));
    DateTimePicker1 = panel.get<QDateEdit>(QStringLiteral("DateTimePicker1"));
    Edit5 = panel.get<QLineEdit>(QStringLiteral("Edit5"));
    Edit6 = panel.get<QLineEdit>(QStringLiteral("Edit6"));
    Edit7 = panel.get<QLineEdit>(QStringLiteral("Edit7"));
    Edit8 = panel.get<QLineEdit>(QStringLiteral("Edit8"));

    auto* levels = new QGroupBox(this);
    auto* lg = new QGridLayout(levels);
    RadioButton1 = new QRadioButton(QStringLiteral("12"), levels);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton1->setChecked(true);
    RadioButton2 = new QRadioButton(QStringLiteral("13"), levels);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    Label10 = new ui::ClickLabel(QStringLiteral("<a href=\"#\">科目级数</a>"), QStringLiteral("Label10"), levels);
    // SpinEdit2, beside 科目级数, holds the account levels count and defaults to 4.
    SpinEdit2 = levelCount(QStringLiteral("SpinEdit2"), 4, levels);
    SpinEdit1 = levelCount(QStringLiteral("SpinEdit1"), 3, levels);
    SpinEdit3 = levelCount(QStringLiteral("SpinEdit3"), 2, levels);
    SpinEdit4 = levelCount(QStringLiteral("SpinEdit4"), 3, levels);
    SpinEdit5 = levelCount(QStringLiteral("SpinEdit5"), 3, levels);
    lg->addWidget(ui::label(QStringLiteral("会计期间个数"), levels), 0, 0);
    lg->addWidget(RadioButton1, 0, 1);
    lg->addWidget(RadioButton2, 0, 2);
    lg->addWidget(Label10, 1, 0);
    lg->addWidget(SpinEdit2, 1, 1);
    lg->addWidget(ui::label(QStringLiteral("部门级数"), levels), 1, 2);
    lg->addWidget(SpinEdit1, 1, 3);
    lg->addWidget(ui::label(QStringLiteral("往来客户"), levels), 2, 0);
    lg->addWidget(SpinEdit3, 2, 1);
    lg->addWidget(ui::label(QStringLiteral("项目级数"), levels), 2, 2);
    lg->addWidget(SpinEdit4, 2, 3);
    lg->addWidget(ui::label(QStringLiteral("现金流量"), levels), 3, 0);
    lg->addWidget(SpinEdit5, 3, 1);

    Button1 = ui::button(QStringLiteral("会计期间设置"), QStringLiteral("Button1"), this);
    Button9 = ui::button(buttonCaption(Mode::Create), QStringLiteral("Button9"), this);
    Button10 = ui::button(QStringLiteral("退出(&C)"), QStringLiteral("Button10"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(box);
    layout->addWidget(levels);
    layout->addLayout(ui::buttonRow({Button1, Button9, Button10}));

    // Clicking 科目级数, or Enter in its spin box, opens gjws_w for the level widths.
    connect(Label10, &ui::ClickLabel::clicked, this, ui::handler([this] { Label10Click(); }));
    ui::onEnter(SpinEdit2, [this] { Label10Click(); });
    ui::onClick(Button1, [this] { Button9Click(); });
    ui::onClick(Button9, [this] { Button9Click(); });
    ui::onClick(Button10, [this] { Button10Click(); });
    // A set typed or changed and not saved is asked about on every way out (one shown to be
    // deleted holds no typing).
    auto* typed = new ui::TypedWork(this, [this] { return Button9Click(); });
    typed->setActive([this] { return mode_ != Mode::Delete; });
}

void Tnewzhangtao_w::setMode(Mode mode)
{
    // Caption and save button follow the mode, so this must run before the dialog shows.
    mode_ = mode;
    setWindowTitle(formCaption(mode));
    Button9->setText(buttonCaption(mode));
}

void Tnewzhangtao_w::FormShow()
{
    // Edit and delete rely on fill from showFor and keep the loaded values.
    if (mode_ != Mode::Create)
        return;
    Edit2->setText(QString::number(ledger::nextSetCode()));
    for (QLineEdit* e : {Edit1, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8})
        e->clear();
    ComboBox1->setCurrentText(QString());
    // A new set starts today, with 4 account levels.
    DateTimePicker1->setDate(QDate::currentDate());
    SpinEdit2->setValue(4);
    gjws_w->FormShow();
}

void Tnewzhangtao_w::fill(const ledger::AccountSet& set)
{
    Edit2->setText(QString::number(set.bianma));
    Edit4->setText(set.dw_name);
    ComboBox1->setCurrentText(set.sshy);
    Edit1->setText(set.zgkj_name);
    Edit3->setText(set.gsxz);
    DateTimePicker1->setDate(set.start_date);
    SpinEdit2->setValue(set.kmjs);
    gjws_w->setLevels(set.levels);
    // The set's own levels count, not those of the form's last use.
    gjws_w->layOut(SpinEdit2->value());
}

void Tnewzhangtao_w::showFor(qint64 bianma, Mode mode)
{
    // An unknown code shows nothing and leaves the mode unchanged.
    const auto set = ledger::loadSet(bianma);
    if (!set)
        return;
    setMode(mode);
    fill(*set);
    ui::showModal(*this);
}

ledger::AccountSet Tnewzhangtao_w::record() const
{
    ledger::AccountSet s;
    // Text that is not a number gives 0, and refusalOf judges it.
    s.bianma = Edit2->text().trimmed().toLongLong();
    s.dw_name = Edit4->text();
    s.gsxz = Edit3->text();
    s.sshy = ComboBox1->currentText();
    s.zgkj_name = Edit1->text();
    s.start_date = DateTimePicker1->date();
    s.kmjs = SpinEdit2->value();
    // The levels come from gjws_w's state, as fill or FormShow left it.
    s.levels = gjws_w->levelValues();
    return s;
}

void Tnewzhangtao_w::Label10Click() { ui::showModal(*gjws_w); }

bool Tnewzhangtao_w::Button9Click()
{
    const ledger::AccountSet set = record();
    // The check runs before any mode acts, delete included.
    if (const QString why = ledger::refusalOf(set); !why.isEmpty()) {
        ui::messages().error(why);
        return false;
    }
    switch (mode_) {
    case Mode::Create:
        // A refusal in gjws_w's shown levels keeps the dialog open with nothing written.
        if (!gjws_w->checkShownLevels())
            return false;
        ledger::createSet(set);
        // keep marks the typing as saved, so close does not ask again. Create closes only this
        // dialog and skips the refresh below.
        typedWork()->keep();
        ui::messages().info(QStringLiteral("账套已新增。"));
        close();
        return true;
    case Mode::Edit:
        if (!gjws_w->checkShownLevels())
            return false;
        ledger::updateSet(set);
        typedWork()->keep();
        ui::messages().info(QStringLiteral("账套已修改。"));
        break;
    case Mode::Delete:
        // Declining the question deletes nothing and returns false.
        if (!ui::messages().question(QStringLiteral("确定要删除该账套吗？")))
            return false;
        ledger::deleteSet(set.bianma);
        ui::messages().info(QStringLiteral("账套已删除。"));
        break;
    }
    // Editzhangtao_w reloads so the change shows, then both dialogs close.
    Editzhangtao_w->FormShow();
    Button10Click();
    return true;
}

void Tnewzhangtao_w::Button10Click()
{
    // This dialog closes before Editzhangtao_w; unsaved typing is asked about through the
    // TypedWork.
    close();
    Editzhangtao_w->close();
}
