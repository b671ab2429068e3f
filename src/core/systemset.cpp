/*
 * Edits the program-wide settings in a two-tab dialog whose second tab is built but kept hidden.
 * showSettings copies settings::current() into the controls, and fromControls copies them back
 * onto a copy of the current settings. Four options (first-in-first-out, POS input, negative stock
 * and pricing) go to the live settings as soon as they are toggled. The rest wait for the confirm
 * button, which checks the province, the code prefixes and the stored figures before it saves and
 * calls the menu form's FormShow.
 */
#include "core/systemset.h"

#include <QCheckBox>
#include <algorithm>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

#include "base/dispatch.h"
#include "base/forms.h"
#include "base/globals.h"
#include "core/menu.h"
#include "core/pingzhenIngl_srf.h"
#include "base/money.h"
#include "documents/documents.h"
#include "base/messages.h"
#include "ui/displayformat.h"
#include "ui/namecode.h"
#include "ui/waitnotice.h"
#include "ui/widgets.h"

REGISTER_FORM(Tsystemset_w, systemset_w)

MENU_SHOWS("系统设置", systemset_w);

namespace {

// The range is set before the value, so QSpinBox clamps a value outside it.
QSpinBox* spinEdit(const QString& name, int min, int max, int value, QWidget* parent)
{
    auto* s = new QSpinBox(parent);
    s->setObjectName(name);
    s->setRange(min, max);
    s->setValue(value);
    return s;
}

QCheckBox* checkBox(const QString& text, const QString& name, bool checked, QWidget* parent)
{
    auto* c = new QCheckBox(text, parent);
    c->setObjectName(name);
    c->setChecked(checked);
    return c;
}

QRadioButton* radioButton(const QString& text, const QString& name, bool checked, QWidget* parent)
{
    auto* r = new QRadioButton(text, parent);
    r->setObjectName(name);
    r->setChecked(checked);
    return r;
}

QLineEdit* textEdit(const QString& name, const QString& text, QWidget* parent, bool readOnly = false)
{
    QLineEdit* e = ui::lineEdit(name, parent);
    e->setText(text);
    e->setReadOnly(readOnly);
    return e;
}

// A caption and its control side by side in a grid.
void labelled(QGridLayout* grid, int row, int column, const QString& caption, QWidget* control, int span = 1)
{
    // The caption is parented to the control's parent, so both sit in the same page or group box;
    // the control takes the next column and may span several.
    grid->addWidget(ui::label(caption, control->parentWidget()), row, column);
    grid->addWidget(control, row, column + 1, 1, span);
}

// A code prefix is one Latin letter: every goods code begins with it, and the issue kinds tell
// goods from products by it.
bool oneLetter(const QString& prefix)
{
    // The code-unit test refuses letters beyond ASCII such as "é", and the size test refuses "AB"
    // or an empty text.
    return prefix.size() == 1 && prefix.at(0).unicode() < 0x80 && prefix.at(0).isLetter();
}

}  // namespace

Tsystemset_w::Tsystemset_w() : ui::Form(QStringLiteral("systemset_w"), QStringLiteral("系统设置"))
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));

    // The options the operator sets.
    auto* page1 = new QWidget;
    page1->setObjectName(QStringLiteral("TabSheet1"));
    auto* g1 = new QGridLayout(page1);
    // The program name is shown read-only, and fromControls never reads it.
    Edit4 = textEdit(QStringLiteral("Edit4"), QString(), page1, true);
    ComboBox2 = ui::comboBox(QStringLiteral("ComboBox2"), page1);
    // A province of the catalogue, or one it does not list (kept as typed, without a region code).
    province = new ui::NameCode(ComboBox2, nullptr, ui::NameKind::Region);
    province->allowUnlisted();
    labelled(g1, 0, 0, QStringLiteral("程序名称"), Edit4, 3);
    labelled(g1, 1, 0, QStringLiteral("用户省份"), ComboBox2, 3);

    auto* decimals = new QGroupBox(QStringLiteral("小数位数"), page1);
    auto* gd = new QGridLayout(decimals);
    auto decimalRow = [&](int row, const QString& caption, const QString& spinName, const QString& editName,
                          QSpinBox*& spin, QLineEdit*& edit) {
        // Each decimals row starts at 2 within 0..8, and its read-only text shows the format for
        // that count. The connection rewrites the text whenever the spin value changes, whether by
        // the user or by showSettings.
        spin = spinEdit(spinName, 0, 8, 2, decimals);
        edit = textEdit(editName, Settings::formatForDecimals(2), decimals, true);
        labelled(gd, row, 0, caption, spin);
        gd->addWidget(edit, row, 2);
        connect(spin, &QSpinBox::valueChanged, edit, [edit](int n) { edit->setText(Settings::formatForDecimals(n)); });
    };
    decimalRow(0, QStringLiteral("数量"), QStringLiteral("SpinEdit_sl"), QStringLiteral("Edit_sl"), SpinEdit_sl, Edit_sl);
    decimalRow(1, QStringLiteral("单价"), QStringLiteral("SpinEdit_dj"), QStringLiteral("Edit_dj"), SpinEdit_dj, Edit_dj);
    decimalRow(2, QStringLiteral("金额"), QStringLiteral("SpinEdit_je"), QStringLiteral("Edit_je"), SpinEdit_je, Edit_je);
    g1->addWidget(decimals, 2, 0, 1, 2);

    auto* codes = new QGroupBox(QStringLiteral("编码规则"), page1);
    auto* gc = new QGridLayout(codes);
    // The three length spins allow 2–3 (starting at 3), 3–5 (starting at 4) and 3–5 (starting at
    // 4); fromControls stores them as the category, goods-serial and party-serial lengths.
    SpinEdit_cllbbmws = spinEdit(QStringLiteral("SpinEdit_cllbbmws"), 2, 3, 3, codes);
    SpinEdit_clbmws = spinEdit(QStringLiteral("SpinEdit_clbmws"), 3, 5, 4, codes);
    SpinEdit_dwxhws = spinEdit(QStringLiteral("SpinEdit_dwxhws"), 3, 5, 4, codes);
    Edit2 = textEdit(QStringLiteral("Edit2"), QStringLiteral("A"), codes);
    Edit3 = textEdit(QStringLiteral("Edit3"), QStringLiteral("B"), codes);
    labelled(gc, 0, 0, QStringLiteral("位数1"), SpinEdit_cllbbmws);
    labelled(gc, 1, 0, QStringLiteral("位数2"), SpinEdit_clbmws);
    labelled(gc, 2, 0, QStringLiteral("位数3"), SpinEdit_dwxhws);
    labelled(gc, 0, 2, QStringLiteral("材料编码前缀"), Edit2);
    labelled(gc, 1, 2, QStringLiteral("产品编码前缀"), Edit3);
    g1->addWidget(codes, 2, 2, 1, 2);

    CheckBox2 = checkBox(QStringLiteral("保存销价-品名-客户名称对应关系"), QStringLiteral("CheckBox2"), false, page1);
    CheckBox_xjxc = checkBox(QStringLiteral("领料(发货)遵循先进先出原则"), QStringLiteral("CheckBox_xjxc"), true, page1);
    Radiobutton_tm = radioButton(QStringLiteral("支持POS输入"), QStringLiteral("Radiobutton_tm"), false, page1);
    Radiobutton_tm->setAutoExclusive(false);  // an option of its own: it can be switched off again
    CheckBox5 = checkBox(QStringLiteral("支持负库存"), QStringLiteral("CheckBox5"), false, page1);
    g1->addWidget(CheckBox2, 3, 0, 1, 2);
    g1->addWidget(CheckBox_xjxc, 3, 2, 1, 2);
    g1->addWidget(Radiobutton_tm, 4, 0, 1, 2);
    g1->addWidget(CheckBox5, 4, 2, 1, 2);

    auto* settlement = new QGroupBox(QStringLiteral("结算方式"), page1);
    auto* gs = new QHBoxLayout(settlement);
    RadioButton1 = radioButton(QStringLiteral("固定单价"), QStringLiteral("RadioButton1"), false, settlement);
    // Weighted average starts selected; the three buttons share the group box, so only one is on
    // at a time.
    RadioButton2 = radioButton(QStringLiteral("加权平均"), QStringLiteral("RadioButton2"), true, settlement);
    RadioButton3 = radioButton(QStringLiteral("移动加权平均"), QStringLiteral("RadioButton3"), false, settlement);
    gs->addWidget(RadioButton1);
    gs->addWidget(RadioButton2);
    gs->addWidget(RadioButton3);
    g1->addWidget(settlement, 5, 0, 1, 3);
    Button4 = ui::button(QStringLiteral("中文输入法设置"), QStringLiteral("Button4"), page1);
    g1->addWidget(Button4, 5, 3);
    PageControl1->addTab(page1, QStringLiteral("系统参数"));

    // Fixed options: their tab is hidden, and nothing changes them.
    auto* page2 = new QWidget;
    page2->setObjectName(QStringLiteral("TabSheet2"));
    auto* g2 = new QGridLayout(page2);
    Edit_khqz = textEdit(QStringLiteral("Edit_khqz"), QStringLiteral("1"), page2);
    Edit_gysqz = textEdit(QStringLiteral("Edit_gysqz"), QStringLiteral("2"), page2);
    Edit_qtdwqz = textEdit(QStringLiteral("Edit_qtdwqz"), QStringLiteral("3"), page2);
    labelled(g2, 0, 0, QStringLiteral("客户编码前缀"), Edit_khqz);
    labelled(g2, 1, 0, QStringLiteral("供应商编码前缀"), Edit_gysqz);
    labelled(g2, 2, 0, QStringLiteral("其它单位编码前缀"), Edit_qtdwqz);
    auto* batch = new QGroupBox(page2);
    auto* gb = new QHBoxLayout(batch);
    RadioButton_pch = radioButton(QStringLiteral("批次号"), QStringLiteral("RadioButton_pch"), true, batch);
    RadioButton_rkrq = radioButton(QStringLiteral("入库日期"), QStringLiteral("RadioButton_rkrq"), false, batch);
    gb->addWidget(RadioButton_pch);
    gb->addWidget(RadioButton_rkrq);
    g2->addWidget(batch, 3, 0, 1, 2);
    CheckBox_pch = checkBox(QStringLiteral("遵循批次号录入原则"), QStringLiteral("CheckBox_pch"), true, page2);
    CheckBox_pmsfgl = checkBox(QStringLiteral("品名.型号.规格关联"), QStringLiteral("CheckBox_pmsfgl"), true, page2);
    CheckBox_pmanxz = checkBox(QStringLiteral("品名录入默认按钮选择"), QStringLiteral("CheckBox_pmanxz"), true, page2);
    CheckBox_yntp = checkBox(QStringLiteral("品名目录是否含图片"), QStringLiteral("CheckBox_yntp"), true, page2);
    g2->addWidget(CheckBox_pch, 4, 0, 1, 2);
    g2->addWidget(CheckBox_pmsfgl, 5, 0, 1, 2);
    g2->addWidget(CheckBox_pmanxz, 6, 0, 1, 2);
    g2->addWidget(CheckBox_yntp, 7, 0, 1, 2);
    PageControl1->addTab(page2, QStringLiteral("其它参数"));
    // FormShow hides this tab again each time, and fromControls reads none of its controls.
    PageControl1->setTabVisible(1, false);

    speedButton1 = ui::button(QStringLiteral("确定(&O)"), QStringLiteral("speedButton1"), this);
    speedButton2 = ui::button(QStringLiteral("取消(&C)"), QStringLiteral("speedButton2"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(speedButton1);
    buttons->addWidget(speedButton2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
    layout->addLayout(buttons);

    ui::onClick(speedButton1, [this] { speedButton1Click(); });
    ui::onClick(speedButton2, [this] { speedButton2Click(); });
    ui::onClick(Button4, [this] { Button4Click(); });

    // Options of the run count as soon as they are switched.
    connect(CheckBox_xjxc, &QCheckBox::toggled, this, [](bool on) { settings::mutableCurrent().firstInFirstOut = on; });
    connect(Radiobutton_tm, &QRadioButton::toggled, this, [](bool on) { settings::mutableCurrent().posInput = on; });
    connect(CheckBox5, &QCheckBox::toggled, this, [](bool on) { settings::mutableCurrent().negativeStock = on; });
    auto pricing = [this](QRadioButton* b, Settings::Pricing p) {
        // Only the button being switched on writes; the toggled(false) of the one switched off is
        // ignored, so the pricing is written once per change.
        connect(b, &QRadioButton::toggled, this, [p](bool on) { if (on) settings::mutableCurrent().pricing = p; });
    };
    pricing(RadioButton1, Settings::Pricing::Fixed);
    pricing(RadioButton2, Settings::Pricing::WeightedAverage);
    pricing(RadioButton3, Settings::Pricing::MovingAverage);
}

void Tsystemset_w::FormShow()
{
    // The province catalogue is refilled before showSettings loads the stored province into it.
    PageControl1->setTabVisible(1, false);
    province->refill();
    showSettings();
}

void Tsystemset_w::showSettings()
{
    const Settings& s = settings::current();
    CheckBox2->setChecked(s.rememberSalePrice);
    province->load(QVariant(), s.province);
    Edit_sl->setText(s.quantityFormat);
    Edit_dj->setText(s.priceFormat);
    Edit_je->setText(s.amountFormat);
    SpinEdit_sl->setValue(Settings::decimalsOfFormat(s.quantityFormat));
    SpinEdit_dj->setValue(Settings::decimalsOfFormat(s.priceFormat));
    SpinEdit_je->setValue(Settings::decimalsOfFormat(s.amountFormat));
    // setValue re-formats the texts; keep the stored ones.
    Edit_sl->setText(s.quantityFormat);
    Edit_dj->setText(s.priceFormat);
    Edit_je->setText(s.amountFormat);
    SpinEdit_cllbbmws->setValue(s.categoryCodeLength);
    SpinEdit_clbmws->setValue(s.goodsSerialLength);
    SpinEdit_dwxhws->setValue(s.partySerialLength);
    Edit2->setText(s.goodsCodePrefix);
    Edit3->setText(s.productCodePrefix);
    // Setting these states fires the toggled handlers, which write the same values back to the
    // live settings.
    CheckBox_xjxc->setChecked(s.firstInFirstOut);
    Radiobutton_tm->setChecked(s.posInput);
    CheckBox5->setChecked(s.negativeStock);
    // The button that matches the stored pricing is checked, and its handler writes that same
    // value back.
    RadioButton1->setChecked(s.pricing == Settings::Pricing::Fixed);
    RadioButton2->setChecked(s.pricing == Settings::Pricing::WeightedAverage);
    RadioButton3->setChecked(s.pricing == Settings::Pricing::MovingAverage);
}

Settings Tsystemset_w::fromControls() const
{
    // Starting from the current settings means fields that no control edits, the four live options
    // among them, carry over unchanged.
    Settings s = settings::current();
    s.rememberSalePrice = CheckBox2->isChecked();
    s.province = province->nameToStore();
    // Formats are read from the read-only texts, not the spins, so a stored format text kept by
    // showSettings is saved as it was unless its spin was moved.
    s.quantityFormat = Edit_sl->text().trimmed();
    s.priceFormat = Edit_dj->text().trimmed();
    s.amountFormat = Edit_je->text().trimmed();
    s.categoryCodeLength = SpinEdit_cllbbmws->value();
    s.goodsSerialLength = SpinEdit_clbmws->value();
    s.partySerialLength = SpinEdit_dwxhws->value();
    s.goodsCodePrefix = Edit2->text().trimmed();
    s.productCodePrefix = Edit3->text().trimmed();
    return s;
}

void Tsystemset_w::loadSettings()
{
    settings::load();
    showSettings();
}

bool Tsystemset_w::checkPrefixes()
{
    // Each refusal shows its message, focuses the field at fault and returns false, so checking
    // stops at the first failure.
    const Settings s = fromControls();
    auto refuse = [](QLineEdit* edit, const QString& message) {
        ui::messages().error(message);
        edit->setFocus();
        return false;
    };
    if (!oneLetter(s.goodsCodePrefix))
        return refuse(Edit2, QStringLiteral("材料编码前缀只能是一个字母。"));
    if (!oneLetter(s.productCodePrefix))
        return refuse(Edit3, QStringLiteral("产品编码前缀只能是一个字母。"));
    // The prefixes must differ even ignoring case, so "a" with "A" is refused.
    if (s.goodsCodePrefix.compare(s.productCodePrefix, Qt::CaseInsensitive) == 0)
        return refuse(Edit2, QStringLiteral("材料编码前缀不能与产品编码前缀相同。"));
    return true;
}

bool Tsystemset_w::checkStoredFigures()
{
    const Settings was = settings::current();
    const Settings s = fromControls();
    // A sort pairs a figure kind with its old and new decimal counts, its caption for messages and
    // the spin to focus on refusal.
    struct Sort {
        documents::Figure figure;
        int from, to;
        QString name;
        QSpinBox* spin;
    };
    // from is the decimal count in the current settings and to the count the controls now hold.
    const Sort sorts[] = {
        {documents::Figure::Quantity, was.quantityDecimals(), s.quantityDecimals(), QStringLiteral("数量"), SpinEdit_sl},
        {documents::Figure::Price, was.priceDecimals(), s.priceDecimals(), QStringLiteral("单价"), SpinEdit_dj},
        {documents::Figure::Amount, was.amountDecimals(), s.amountDecimals(), QStringLiteral("金额"), SpinEdit_je},
    };
    // A line typed and not saved holds its figures to the decimals its screen was laid out with:
    // the decimals change only while no screen holds one.
    const Sort* changed = std::find_if(std::begin(sorts), std::end(sorts), [](const Sort& sort) { return sort.to != sort.from; });
    // Another form is asked about typed work only when at least one count changes, and the focus
    // goes to the first changed spin.
    if (changed != std::end(sorts) && ui::anotherFormHoldsTypedWork(this)) {
        ui::messages().error(QStringLiteral("请先保存或放弃正在录入的单据。"));
        changed->spin->setFocus();
        return false;
    }
    // The stored figures are read behind the wait notice (ten years of lines take a moment); a
    // cancel saves nothing and leaves the dialog as typed. The first sort they refuse is said.
    QString refusal;
    QSpinBox* spin = nullptr;
    const bool read = ui::completes(QStringLiteral("正在检查已存数据,请稍候..."), [&] {
        // A sort with an unchanged count is skipped; the first refusal ends the whole loop by
        // returning from the lambda.
        for (const Sort& sort : sorts) {
            if (sort.to == sort.from)
                continue;
            // Fewer decimals would show a stored figure as another: every one must keep its digits.
            if (sort.to < sort.from) {
                // When finerStored returns a figure, it is quoted as edit text, with its place in
                // brackets when one is given.
                if (const auto finer = documents::finerStored(documents::figureColumns(sort.figure), sort.to)) {
                    const QString where = finer->place.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(finer->place);
                    refusal = QStringLiteral("已有%1 %2%3 多于该小数位数。").arg(sort.name, ui::editText(finer->value), where);
                    spin = sort.spin;
                    return;
                }
                continue;
            }
            // More decimals leave fewer digits before the point: every stored figure must still fit.
            const double largest = documents::largestStored(documents::figureColumns(sort.figure));
            // withinLimit decides whether the largest stored figure still fits with the new count;
            // the figure is quoted with the old count of decimals.
            if (!money::withinLimit(largest, sort.to)) {
                refusal = QStringLiteral("已有%1 %2 超出该小数位数的范围。").arg(sort.name, QString::number(largest, 'f', sort.from));
                spin = sort.spin;
                return;
            }
        }
    });
    // A false result means the wait did not complete; nothing is saved and no message is shown.
    if (!read)
        return false;
    if (!refusal.isEmpty()) {
        ui::messages().error(refusal);
        // spin is set together with refusal, so it is non-null here.
        spin->setFocus();
        return false;
    }
    return true;
}

void Tsystemset_w::speedButton1Click()
{
    // Province first, then prefixes, then the slow stored-figure check, so the costly read runs
    // only after the cheaper checks pass.
    if (!province->acceptName(QString()) || !checkPrefixes() || !checkStoredFigures())
        return;
    settings::save(fromControls());
    menu_w->FormShow();
    ui::messages().info(QStringLiteral("设置已成功。"));
    close();
}

// Cancel only closes; live options already switched stay in effect.
void Tsystemset_w::speedButton2Click() { close(); }

// The input-method dialog opens modally over this one.
void Tsystemset_w::Button4Click() { ui::showModal(*pingzhenIngl_srf_w); }
