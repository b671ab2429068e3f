/*
 * Edits one fixed-asset card spread over four tab pages and saves it through bankledger. The list
 * form sets Button1's caption and then calls clear() or fill(), and adding() reads that caption to
 * choose between insert and update. card() collects values through control(column), using
 * bankledger's column lists. store() checks, in order, cardRefusal, the department gate and each
 * account gate before calling saveCard. Account combos are wrapped in ui::NameCode objects created
 * in the constructor and found again with NameCode::of. Each "..." button opens kemufind1_w with a
 * key, and the PICKER_ENTRY handler for that key puts the picked account into the matching combo.
 */
#include "ledger/gdzcgl_lr.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "base/forms.h"
#include "base/globals.h"
#include "base/messages.h"
#include "base/picker.h"
#include "ledger/chart.h"
#include "ledger/gdzcgl.h"
#include "ledger/kemufind1.h"
#include "ui/loadedrecord.h"
#include "ui/datagrid.h"
#include "ui/fields.h"
#include "ui/namecode.h"
#include "ui/widgets.h"

REGISTER_FORM(Tgdzcgl_lr_w, gdzcgl_lr_w)

namespace {

// Passes the ID_T value of kemufind1_w's current row to the NameCode attached to the box.
void pickAccountInto(QComboBox* box) { ui::NameCode::of(box)->pick(kemufind1_w->current(QStringLiteral("ID_T"))); }

// Reloads a combo's items but keeps the text already typed. For example, a typed "在用" stays in the
// box even when the new list lacks it, because no item is selected (index -1) and the edit text is
// written back.
void refill(QComboBox* c, const QStringList& items)
{
    const QString typed = c->currentText();
    // Signals are blocked so clearing and refilling the box does not notify its listeners.
    const QSignalBlocker quiet(c);
    c->clear();
    c->addItems(items);
    c->setCurrentIndex(-1);
    c->setEditText(typed);
}

QString numberText(const db::Field& f, bool whole)
{
    if (f.isNull())
        return {};
    // A null field gives an empty text. Whole numbers print as integers. Other values use 'g' with
    // 15 significant digits, so 1500.5 shows as "1500.5" and 0.00001 shows as "1e-05".
    return whole ? QString::number(f.asInteger()) : QString::number(f.asFloat(), 'g', 15);
}

}  // namespace

// These three keys must match the strings that Button4, Button3 and Button5 pass to pickAccount.
PICKER_ENTRY(kemufind1_w, "gdzcgl_lr_w_gdzckm") { pickAccountInto(gdzcgl_lr_w->E_gdzckm); }
PICKER_ENTRY(kemufind1_w, "gdzcgl_lr_w_ljzjkm") { pickAccountInto(gdzcgl_lr_w->E_ljzjkm); }
PICKER_ENTRY(kemufind1_w, "gdzcgl_lr_w_dyzjkm") { pickAccountInto(gdzcgl_lr_w->E_dyzjkm); }

Tgdzcgl_lr_w::Tgdzcgl_lr_w() : ui::Form(QStringLiteral("gdzcgl_lr_w"), QStringLiteral("固定资产"))
{
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    using K = ui::FieldKind;
    auto* basic = new QWidget(PageControl1);
    ui::FieldPanel b(basic,
                     {{QStringLiteral("资产卡片编号"), K::Text, QStringLiteral("E_zckpbh")},
                      {QStringLiteral("固定资产编号"), K::Text, QStringLiteral("E_gdzcbh")},
                      {QStringLiteral("固定资产名称"), K::Text, QStringLiteral("E_gdzcmc")},
                      {QStringLiteral("固定资产类别"), K::Combo, QStringLiteral("E_gdzclb")},
                      {QStringLiteral("型号"), K::Text, QStringLiteral("E_xh")},
                      {QStringLiteral("规格"), K::Text, QStringLiteral("E_gg")},
                      {QStringLiteral("固定资产科目"), K::Combo, QStringLiteral("E_gdzckm")},
                      {QStringLiteral("累计折旧科目"), K::Combo, QStringLiteral("E_ljzjkm")},
                      {QStringLiteral("供应商"), K::Text, QStringLiteral("E_gys")},
                      {QStringLiteral("制造商"), K::Text, QStringLiteral("E_zzs")},
                      {QStringLiteral("产地"), K::Text, QStringLiteral("E_cd")},
                      {QStringLiteral("增加方式"), K::Combo, QStringLiteral("E_zjfs")},
                      {QStringLiteral("使用状况"), K::Combo, QStringLiteral("E_syzk")},
                      {QStringLiteral("存放位置"), K::Text, QStringLiteral("E_cfwz")},
                      {QStringLiteral("入库日期"), K::Date, QStringLiteral("DateTimePicker1")}},
                     2);
    auto* depreciation = new QWidget(PageControl1);
    ui::FieldPanel d(depreciation,
                     {{QStringLiteral("折旧方法"), K::Combo, QStringLiteral("E_zjff")},
                      {QStringLiteral("入帐原值"), K::Number, QStringLiteral("E_rzyz")},
                      {QStringLiteral("累计折旧"), K::Number, QStringLiteral("E_ljzj")},
                      {QStringLiteral("净值"), K::Number, QStringLiteral("E_jz")},
                      {QStringLiteral("预计净残值率"), K::Number, QStringLiteral("E_yjjczl")},
                      {QStringLiteral("预计净残值"), K::Number, QStringLiteral("E_yjjcz")},
                      {QStringLiteral("预计使用月份"), K::Number, QStringLiteral("E_yjsyyf")},
                      {QStringLiteral("已计提月份"), K::Number, QStringLiteral("E_yjtyf")},
                      {QStringLiteral("月折旧率"), K::Number, QStringLiteral("E_yzjl")},
                      {QStringLiteral("月折旧额"), K::Number, QStringLiteral("E_yzje")}},
                     2);
    // The 附属设备 page gets no fields.
    auto* equipment = new QWidget(PageControl1);
    auto* department = new QWidget(PageControl1);
    ui::FieldPanel s(department,
                     {{QStringLiteral("所属部门"), K::Combo, QStringLiteral("E_ssbm")},
                      {QStringLiteral("所占比例"), K::Number, QStringLiteral("E_szbl")},
                      {QStringLiteral("对应折旧科目"), K::Combo, QStringLiteral("E_dyzjkm")}},
                     1);
    E_zckpbh = b.get<QLineEdit>(QStringLiteral("E_zckpbh"));
    E_gdzcbh = b.get<QLineEdit>(QStringLiteral("E_gdzcbh"));
    E_gdzcmc = b.get<QLineEdit>(QStringLiteral("E_gdzcmc"));
    E_gdzclb = b.get<QComboBox>(QStringLiteral("E_gdzclb"));
    E_xh = b.get<QLineEdit>(QStringLiteral("E_xh"));
    E_gg = b.get<QLineEdit>(QStringLiteral("E_gg"));
    E_gdzckm = b.get<QComboBox>(QStringLiteral("E_gdzckm"));
    E_ljzjkm = b.get<QComboBox>(QStringLiteral("E_ljzjkm"));
    E_gys = b.get<QLineEdit>(QStringLiteral("E_gys"));
    E_zzs = b.get<QLineEdit>(QStringLiteral("E_zzs"));
    E_cd = b.get<QLineEdit>(QStringLiteral("E_cd"));
    E_zjfs = b.get<QComboBox>(QStringLiteral("E_zjfs"));
    E_syzk = b.get<QComboBox>(QStringLiteral("E_syzk"));
    E_cfwz = b.get<QLineEdit>(QStringLiteral("E_cfwz"));
    DateTimePicker1 = b.get<QDateEdit>(QStringLiteral("DateTimePicker1"));
    E_zjff = d.get<QComboBox>(QStringLiteral("E_zjff"));
    E_rzyz = d.get<QLineEdit>(QStringLiteral("E_rzyz"));
    E_ljzj = d.get<QLineEdit>(QStringLiteral("E_ljzj"));
    E_jz = d.get<QLineEdit>(QStringLiteral("E_jz"));
    E_yjjczl = d.get<QLineEdit>(QStringLiteral("E_yjjczl"));
    E_yjjcz = d.get<QLineEdit>(QStringLiteral("E_yjjcz"));
    E_yjsyyf = d.get<QLineEdit>(QStringLiteral("E_yjsyyf"));
    E_yjtyf = d.get<QLineEdit>(QStringLiteral("E_yjtyf"));
    E_yzjl = d.get<QLineEdit>(QStringLiteral("E_yzjl"));
    E_yzje = d.get<QLineEdit>(QStringLiteral("E_yzje"));
    E_ssbm = s.get<QComboBox>(QStringLiteral("E_ssbm"));
    // The department gate wraps E_ssbm. card(), fill() and store() all go through it rather than
    // reading the combo directly.
    this->department = new ui::NameCode(E_ssbm, nullptr, ui::NameKind::Department);
    E_szbl = s.get<QLineEdit>(QStringLiteral("E_szbl"));
    E_dyzjkm = s.get<QComboBox>(QStringLiteral("E_dyzjkm"));
    // Accounts show as "code name"; a code typed in the text names its account, else a whole name.
    // A card posts to accounts with none under them, as its pickers offer.
    for (const QString& column : bankledger::cardAccountColumns()) {
        // The cast assumes control() maps every account column to a QComboBox. A column that is
        // not in the map would give a null pointer here.
        auto* account = new ui::NameCode(static_cast<QComboBox*>(control(column)), nullptr, ui::NameKind::Account);
        account->showCodes(ledger::codeNamedBy);
        account->narrowToLeaves();
    }

    Button4 = ui::button(QStringLiteral("..."), QStringLiteral("Button4"), basic);
    Button3 = ui::button(QStringLiteral("..."), QStringLiteral("Button3"), basic);
    Button5 = ui::button(QStringLiteral("..."), QStringLiteral("Button5"), department);
    auto* basicBox = new QVBoxLayout(basic);
    basicBox->addLayout(b.layout());
    basicBox->addLayout(ui::buttonRow({ui::label(QStringLiteral("科目:"), basic), Button4, Button3}));
    byCost = new QRadioButton(QStringLiteral("按原值和预计使用期间计提折旧"), depreciation);
    byNet = new QRadioButton(QStringLiteral("按净值和剩余使用期间计提折旧"), depreciation);
    // Depreciation by original value and expected life is the default choice.
    byCost->setChecked(true);
    auto* depBox = new QVBoxLayout(depreciation);
    depBox->addLayout(d.layout());
    depBox->addWidget(byCost);
    depBox->addWidget(byNet);
    auto* depBox2 = new QVBoxLayout(department);
    depBox2->addLayout(s.layout());
    depBox2->addLayout(ui::buttonRow({Button5}));
    depBox2->addStretch();
    PageControl1->addTab(basic, QStringLiteral("基本资料"));
    PageControl1->addTab(depreciation, QStringLiteral("折旧信息"));
    PageControl1->addTab(equipment, QStringLiteral("附属设备"));
    PageControl1->addTab(department, QStringLiteral("所属部门"));

    Button1 = ui::button(QStringLiteral("新增保存(&S)"), QStringLiteral("Button1"), this);
    Button2 = ui::button(QStringLiteral("关闭(&C)"), QStringLiteral("Button2"), this);
    auto* box = new QVBoxLayout(this);
    box->addWidget(PageControl1);
    box->addLayout(ui::buttonRow({Button1, Button2}));

    // Each caption is looked up on the basic page first and then on the depreciation page. E_zjff
    // is the only one of the four found on the depreciation page.
    const std::pair<QString, std::function<void()>> captions[] = {
        {QStringLiteral("E_gdzclb"), [this] { Label2Click(); }}, {QStringLiteral("E_zjfs"), [this] { Label6Click(); }},
        {QStringLiteral("E_syzk"), [this] { Label3Click(); }},   {QStringLiteral("E_zjff"), [this] { Label28Click(); }}};
    for (const auto& [name, f] : captions)
        ui::onClicked(b.caption(name) ? b.caption(name) : d.caption(name), f);
    ui::onClicked(s.caption(QStringLiteral("E_ssbm")), [this] { Label19Click(); });
    ui::onClick(Button4, [this] { pickAccount(QStringLiteral("gdzcgl_lr_w_gdzckm")); });
    ui::onClick(Button3, [this] { pickAccount(QStringLiteral("gdzcgl_lr_w_ljzjkm")); });
    ui::onClick(Button5, [this] { pickAccount(QStringLiteral("gdzcgl_lr_w_dyzjkm")); });
    ui::onClick(Button1, [this] { Button1Click(); });
    ui::onClick(Button2, [this] { close(); });
    // The record holder calls store(true), so when a new card is saved on that path the "continue
    // adding" question is skipped.
    loaded = new ui::LoadedRecord(this, [this] { return store(true); });
    resize(560, 380);
}

// Every showing reloads the four lookup combos, the department list and each account list, then
// returns to the first page.
void Tgdzcgl_lr_w::FormShow()
{
    Label2Click();
    Label6Click();
    Label3Click();
    Label28Click();
    Label19Click();
    for (const QString& column : bankledger::cardAccountColumns())
        ui::NameCode::of(control(column))->refill();
    PageControl1->setCurrentIndex(0);
}

void Tgdzcgl_lr_w::Label2Click() { refill(E_gdzclb, bankledger::lookupNames(QStringLiteral("gdzctypeku"))); }
void Tgdzcgl_lr_w::Label6Click() { refill(E_zjfs, bankledger::lookupNames(QStringLiteral("gdzczjfsku"))); }
void Tgdzcgl_lr_w::Label3Click() { refill(E_syzk, bankledger::lookupNames(QStringLiteral("gdzcsyzkku"))); }
void Tgdzcgl_lr_w::Label28Click() { refill(E_zjff, bankledger::lookupNames(QStringLiteral("gdzczjffku"))); }

void Tgdzcgl_lr_w::Label19Click() { department->refill(); }

void Tgdzcgl_lr_w::pickAccount(const QString& key) { picker::show(*kemufind1_w, key); }

// Exact comparison with the add caption; any other caption means the card is being changed.
bool Tgdzcgl_lr_w::adding() const { return Button1->text() == QStringLiteral("新增保存(&S)"); }

QWidget* Tgdzcgl_lr_w::control(const QString& column) const
{
    // Maps database column names to controls. The map is rebuilt on every call. E_jz and E_szbl
    // have no column, which is why clear() blanks them separately.
    const QMap<QString, QWidget*> controls{
        {QStringLiteral("kp_bianma"), E_zckpbh}, {QStringLiteral("zc_bianma"), E_gdzcbh}, {QStringLiteral("name"), E_gdzcmc},
        {QStringLiteral("type"), E_gdzclb},      {QStringLiteral("xinghao"), E_xh},       {QStringLiteral("guige"), E_gg},
        {QStringLiteral("gdzckm"), E_gdzckm},    {QStringLiteral("ljzjkm"), E_ljzjkm},    {QStringLiteral("gys"), E_gys},
        {QStringLiteral("zzs"), E_zzs},          {QStringLiteral("cd"), E_cd},            {QStringLiteral("zjfs"), E_zjfs},
        {QStringLiteral("syzk"), E_syzk},        {QStringLiteral("cfwz"), E_cfwz},        {QStringLiteral("zjff"), E_zjff},
        {QStringLiteral("sybm"), E_ssbm},        {QStringLiteral("dyzjkm"), E_dyzjkm},    {QStringLiteral("yz"), E_rzyz},
        {QStringLiteral("ljzj"), E_ljzj},        {QStringLiteral("czl"), E_yjjczl},       {QStringLiteral("yjjcz"), E_yjjcz},
        {QStringLiteral("yjsyyf"), E_yjsyyf},    {QStringLiteral("yjtyf"), E_yjtyf},      {QStringLiteral("yzjl"), E_yzjl},
        {QStringLiteral("yzje"), E_yzje}};
    // An unknown column gives nullptr.
    return controls.value(column);
}

namespace {
// Reads a line edit's text or a combo's current text. Any other widget, or a null pointer, gives
// an empty string.
QString textOf(const QWidget* w)
{
    if (auto* e = qobject_cast<const QLineEdit*>(w))
        return e->text();
    if (auto* c = qobject_cast<const QComboBox*>(w))
        return c->currentText();
    return {};
}
// Writes into a line edit or into a combo's edit text; any other widget, or null, is left
// unchanged.
void setText(QWidget* w, const QString& text)
{
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setText(text);
    else if (auto* c = qobject_cast<QComboBox*>(w))
        c->setEditText(text);
}
}  // namespace

bankledger::Card Tgdzcgl_lr_w::card() const
{
    bankledger::Card c;
    // The department column stores the gate's name instead of the combo's raw text.
    for (const QString& col : bankledger::cardTextColumns())
        c.texts[col] = control(col) == E_ssbm ? department->nameToStore() : textOf(control(col));
    // An account chosen is stored as its code; a stored text that names none stays as it was.
    for (const QString& col : bankledger::cardAccountColumns())
        if (const ui::NameCode* account = ui::NameCode::of(control(col)); account->state() == ui::NameCode::State::Chosen)
            c.texts[col] = account->code();
    // Numbers are passed on as raw text; cardRefusal judges them in store().
    for (const QString& col : bankledger::cardNumberColumns())
        c.numbers[col] = textOf(control(col));
    c.rzdate = DateTimePicker1->date();
    return c;
}

// Sets the entry date to today and blanks every mapped text and number field before starting a new
// record.
void Tgdzcgl_lr_w::clear()
{
    DateTimePicker1->setDate(QDate::currentDate());
    for (const QStringList* cols : {&bankledger::cardTextColumns(), &bankledger::cardNumberColumns()})
        for (const QString& col : *cols)
            setText(control(col), QString());
    // These two controls are not in control()'s map, so the loop above does not reach them.
    E_jz->clear();
    E_szbl->clear();
    loaded->startNew();
}

void Tgdzcgl_lr_w::fill(const db::ResultSet& row)
{
    for (const QString& col : bankledger::cardTextColumns())
        setText(control(col), row.field(col).trimmed());
    // The department is loaded by name only, with a null id.
    department->load(QVariant(), row.field("sybm").trimmed());
    for (const QString& col : bankledger::cardAccountColumns()) {
        // cardAccount splits the stored text into a code and a name. An empty code is loaded as a
        // null QVariant, leaving just the name.
        const bankledger::CardAccount account = bankledger::cardAccount(row.field(col).trimmed());
        ui::NameCode::of(control(col))->load(account.code.isEmpty() ? QVariant() : QVariant(account.code), account.name);
    }
    for (const QString& col : bankledger::cardNumberColumns())
        setText(control(col), numberText(row.field(col), col == QStringLiteral("yjtyf")));
    // Only the first ten characters are parsed, so a time after the date is dropped.
    // QDateEdit::setDate ignores a date that fails to parse, and the previous date then stays.
    DateTimePicker1->setDate(QDate::fromString(row.field("rzdate").asString().left(10), QStringLiteral("yyyy-MM-dd")));
    // Loading into the record holder comes last, after every field is filled.
    loaded->load(tab_gdzcku, QStringLiteral("ID"), row.field("ID").asInteger());
}

void Tgdzcgl_lr_w::Button1Click() { store(); }

// Checks run in a fixed order: the card's own refusal, then the department, then each account. The
// first failure shows the page of the offending field, focuses it and returns false without
// saving.
bool Tgdzcgl_lr_w::store(bool leaving)
{
    // The page of the field to mend.
    const auto showPageOf = [this](const QWidget* field) {
        // If several pages contained the field, the last match would win. A null field matches no
        // page.
        for (int i = 0; i < PageControl1->count(); ++i)
            if (PageControl1->widget(i)->isAncestorOf(field))
                PageControl1->setCurrentIndex(i);
    };
    const bankledger::Card c = card();
    if (const bankledger::Refusal r = bankledger::cardRefusal(c); !r.message.isEmpty()) {
        ui::messages().error(r.message);
        showPageOf(control(r.field));
        // A line edit also has its text selected; any other control only receives focus.
        if (auto* e = qobject_cast<QLineEdit*>(control(r.field))) {
            e->setFocus();
            e->selectAll();
        } else if (QWidget* w = control(r.field)) {
            w->setFocus();
        }
        return false;
    }
    if (!department->acceptName(QString(), QStringLiteral("部门不在部门目录中。"))) {
        showPageOf(E_ssbm);
        E_ssbm->setFocus();
        return false;
    }
    for (const QString& col : bankledger::cardAccountColumns())
        if (ui::NameCode* account = ui::NameCode::of(control(col)); !account->accept(QString(), QStringLiteral("科目不存在。"))) {
            showPageOf(account->widget());
            account->widget()->setFocus();
            return false;
        }
    if (!adding()) {
        // Stays open: saving again writes the same card.
        return loaded->write([&](const QVariant& id) {
            if (const QString why = bankledger::saveCard(c, id.toLongLong()); !why.isEmpty()) {
                ui::messages().error(why);
                return false;
            }
            gdzcgl_w->find();
            gdzcgl_w->DBGrid1->locate(QStringLiteral("ID"), id);
            return true;
        });
    }
    // An id of -1 asks saveCard to insert a new card.
    if (const QString why = bankledger::saveCard(c, -1); !why.isEmpty()) {
        ui::messages().error(why);
        return false;
    }
    gdzcgl_w->find();
    loaded->keep();
    ui::messages().info(QStringLiteral("记录已新增。"));
    // When leaving, the form returns without asking whether to continue adding.
    if (leaving)
        return true;
    // Yes empties the form for another card, and No closes it.
    if (ui::messages().question(QStringLiteral("还要继续新增记录吗？"))) {
        clear();
        loaded->keep();
    } else {
        close();
    }
    return true;
}
