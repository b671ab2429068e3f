/*
 * A receivables and payables report for a date range and an optional party, shown per party as a
 * summary or as detail rows, together with the two print forms for those layouts. The mode is held
 * by two hidden radio buttons, while the caption is set separately by the menu actions and the
 * popup items. find builds the party condition and passes it to receivables::find, keeping the
 * result in last_: the display and print SQL, their params and the mode used. The grid opens
 * last_.display and is laid out by last_.mode. A double-click turns a summary row into that
 * party's detail and back, and Button3Click prints last_.print on the form that matches
 * last_.mode.
 */
#include "cashbank/jxcgocomemingxibiao.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QRadioButton>
#include <QSet>
#include <QVBoxLayout>

#include "base/dispatch.h"
#include "base/forms.h"
#include "base/picker.h"
#include "db/database.h"
#include "excel/toExcel.h"
#include "masterdata/danweiliebiao.h"
#include "report/summaryscreen.h"
#include "ui/datebox.h"
#include "ui/datagrid.h"
#include "ui/fields.h"
#include "ui/namecode.h"
#include "ui/popupgate.h"
#include "ui/widgets.h"

REGISTER_FORM(Tjxcgocomemingxibiao_w, jxcgocomemingxibiao_w)
REGISTER_FORM(Tbb_ysyfmxb_w, bb_ysyfmxb_w)
REGISTER_FORM(Tbb_ysyfhzb_w, bb_ysyfhzb_w)

using receivables::Mode;

namespace {

const QString kDetail = QStringLiteral("应收应付明细表");
const QString kSummary = QStringLiteral("应收应付汇总表");

}  // namespace

// The caption and mode are both set before the modal show, so the first query already runs in the
// chosen mode.
MENU_ACTION("应收应付明细", "应收应付明细表") { jxcgocomemingxibiao_w->showAs(kDetail, Mode::Detail); }
MENU_ACTION("应收应付汇总", "应收应付汇总表") { jxcgocomemingxibiao_w->showAs(kSummary, Mode::Summary); }

// This receives a choice from danweiliebiao_w made under the key "jxcgocomemingxibiao_w", which
// Button7Click passes, and loads the chosen code into the party filter.
PICKER_ENTRY(danweiliebiao_w, "jxcgocomemingxibiao_w")
{
    jxcgocomemingxibiao_w->party->pick(danweiliebiao_w->chosenCode());
}

// The detail print's columns name the fields of the detail print SQL, including state_mx for the
// row's status.
Tbb_ysyfmxb_w::Tbb_ysyfmxb_w()
    : CashierReport(QStringLiteral("bb_ysyfmxb_w"), kDetail,
                    {{QStringLiteral("日期"), QStringLiteral("fsdate"), 80},
                     cashbank::textColumn(QStringLiteral("单位名称"), QStringLiteral("dw_name"), 220),
                     cashbank::amountColumn(QStringLiteral("借方金额"), QStringLiteral("jine_jiefang"), 100),
                     cashbank::amountColumn(QStringLiteral("贷方金额"), QStringLiteral("jine_daifang"), 100),
                     {QStringLiteral("状态"), QStringLiteral("state_mx"), 60}},
                    false)
{
}

// The summary print adds the jine balance column and takes the direction from state.
Tbb_ysyfhzb_w::Tbb_ysyfhzb_w()
    : CashierReport(QStringLiteral("bb_ysyfhzb_w"), kSummary,
                    {cashbank::textColumn(QStringLiteral("单位名称"), QStringLiteral("dw_name"), 220),
                     cashbank::amountColumn(QStringLiteral("借方金额"), QStringLiteral("jine_jiefang"), 100),
                     cashbank::amountColumn(QStringLiteral("贷方金额"), QStringLiteral("jine_daifang"), 100),
                     {QStringLiteral("状态"), QStringLiteral("state"), 50},
                     cashbank::amountColumn(QStringLiteral("应收付金额"), QStringLiteral("jine"), 100)},
                    false)
{
}

Tjxcgocomemingxibiao_w::Tjxcgocomemingxibiao_w() : ui::Form(QStringLiteral("jxcgocomemingxibiao_w"), kDetail)
{
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    DateTimePicker1 = static_cast<QDateEdit*>(ui::FieldPanel::make(ui::FieldKind::Date, QStringLiteral("DateTimePicker1"), {}, this));
    DateTimePicker2 = static_cast<QDateEdit*>(ui::FieldPanel::make(ui::FieldKind::Date, QStringLiteral("DateTimePicker2"), {}, this));
    auto* Label4 = new ui::ClickLabel(QStringLiteral("单位名称"), QStringLiteral("Label4"), this);
    ComboBox2 = ui::comboBox(QStringLiteral("ComboBox2"), this);
    ComboBox2->setMinimumWidth(160);
    // The hidden label holds the party code; NameCode keeps it paired with the name in ComboBox2.
    Label_dwbm = ui::label(QString(), this, QStringLiteral("Label_dwbm"));
    Label_dwbm->setVisible(false);
    party = new ui::NameCode(ComboBox2, Label_dwbm, ui::NameKind::Party, ui::Typed::Named);
    Button7 = ui::button(QStringLiteral("..."), QStringLiteral("Button7"), this);
    Button2 = ui::button(QStringLiteral("查询(&F)"), QStringLiteral("Button2"), this);
    Button3 = ui::button(QStringLiteral("打印(&P)"), QStringLiteral("Button3"), this);
    SpeedButton4 = summary::periodButton(this);
    ComboBox1 = ui::comboBox(QStringLiteral("ComboBox1"), this);
    ComboBox1->addItems({QStringLiteral("日期"), QStringLiteral("类型"), QStringLiteral("名称"), QStringLiteral("余额")});
    RadioButton1 = new QRadioButton(QStringLiteral("汇总"), this);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    // Summary is checked by default, so mode() reports Summary until setMode picks Detail.
    RadioButton1->setChecked(true);
    RadioButton2 = new QRadioButton(QStringLiteral("明细"), this);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    RadioButton1->setVisible(false);  // the mode is set by the callers, the popup and the double-click
    RadioButton2->setVisible(false);
    Button4 = ui::button(QStringLiteral("关闭(&C)"), QStringLiteral("Button4"), this);
    DBGrid1 = new ui::DataGrid(QStringLiteral("DBGrid1"), this);
    DBGrid1->setRowSelect(true);
    DBGrid1->setFrozenColumns(2);
    DBGrid1->setDoubleClickHandler([this] { DBGrid1DblClick(); });

    auto* top = new QHBoxLayout;
    top->addWidget(DateTimePicker1);
    top->addWidget(ui::label(QStringLiteral("终止"), this));
    top->addWidget(DateTimePicker2);
    top->addWidget(SpeedButton4);
    top->addWidget(Label4);
    top->addWidget(ComboBox2);
    top->addWidget(Button7);
    top->addWidget(Label_dwbm);
    top->addWidget(Button2);
    top->addWidget(Button3);
    top->addStretch();
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(ui::label(QStringLiteral("排    序"), this, QStringLiteral("Label1")));
    bottom->addWidget(ComboBox1);
    bottom->addWidget(RadioButton1);
    bottom->addWidget(RadioButton2);
    bottom->addStretch();
    bottom->addWidget(Button4);
    auto* box = new QVBoxLayout(this);
    box->addLayout(top);
    box->addWidget(DBGrid1, 1);
    box->addLayout(bottom);

    setContextMenuPolicy(Qt::ActionsContextMenu);
    N3 = cashbank::popupItem(this, QStringLiteral("N3"), kDetail);
    N11 = cashbank::popupItem(this, QStringLiteral("N11"), kSummary);
    // A separator action divides the report items from the export item, and another follows below.
    addAction(new QAction(this));
    actions().last()->setSeparator(true);
    Exce1 = cashbank::popupItem(this, QStringLiteral("Exce1"), QStringLiteral("导出Excel"));
    addAction(new QAction(this));
    actions().last()->setSeparator(true);
    N1 = cashbank::popupItem(this, QStringLiteral("N1"), QStringLiteral("复位"));
    // The detail and the summary are items of their own rights.
    ui::gateLike(N3, QStringList{QStringLiteral("应收应付明细"), kDetail});
    ui::gateLike(N11, QStringList{QStringLiteral("应收应付汇总"), kSummary});
    // Unlike a menu action, this switch keeps the current dates and party and queries again at
    // once.
    connect(N3, &QAction::triggered, this, ui::handler([this] {
        setWindowTitle(kDetail);
        setMode(Mode::Detail);
        find();
    }));
    connect(N11, &QAction::triggered, this, ui::handler([this] {
        setWindowTitle(kSummary);
        setMode(Mode::Summary);
        find();
    }));
    connect(Exce1, &QAction::triggered, this, ui::handler([this] { exportClick(); }));
    connect(N1, &QAction::triggered, this, ui::handler([this] { N1Click(); }));
    connect(Label4, &ui::ClickLabel::clicked, this, ui::handler([this] { Label4Click(); }));
    ui::onEnter(DateTimePicker1, [this] { DateTimePicker2->setFocus(); });
    for (QWidget* w : std::initializer_list<QWidget*>{DateTimePicker2, ComboBox1, ComboBox2, RadioButton1, RadioButton2})
        ui::onEnter(w, [this] { find(); });
    ui::onClick(Button7, [this] { Button7Click(); });
    ui::onClick(Button2, [this] { find(); });
    ui::onClick(Button3, [this] { Button3Click(); });
    ui::onClick(Button4, [this] { close(); });
    DateTimePicker1->setDate(QDate::currentDate());
    DateTimePicker2->setDate(QDate::currentDate());
    resize(680, 440);
}

void Tjxcgocomemingxibiao_w::showAs(const QString& caption, Mode m)
{
    setWindowTitle(caption);
    setMode(m);
    ui::showModal(*this);
}

// Only a checked detail button means Detail; every other state reads as Summary.
Mode Tjxcgocomemingxibiao_w::mode() const { return RadioButton2->isChecked() ? Mode::Detail : Mode::Summary; }

// Checking one radio button unchecks the other, since both share the form as their parent.
void Tjxcgocomemingxibiao_w::setMode(Mode m) { (m == Mode::Detail ? RadioButton2 : RadioButton1)->setChecked(true); }

void Tjxcgocomemingxibiao_w::FormShow()
{
    // The party list is reloaded, the filters are reset (which clears the party again), and then
    // the query runs.
    Label4Click();
    N1Click();
    find();
}

void Tjxcgocomemingxibiao_w::Label4Click()
{
    fillAllParties(true, true, true);
    // Every party under its own code: two of one name are two entries, a typed name chooses both.
    party->clear();
    party->refill();
}

void Tjxcgocomemingxibiao_w::Button7Click()
{
    picker::show(*danweiliebiao_w, QStringLiteral("jxcgocomemingxibiao_w"), QString(), QString(), 4);
    ComboBox2->setFocus();
}

void Tjxcgocomemingxibiao_w::N1Click()
{
    DateTimePicker1->setDate(QDate::currentDate());
    DateTimePicker2->setDate(QDate::currentDate());
    // Index -1 leaves the sort empty, and that empty text is what receivables::find receives.
    ComboBox1->setCurrentIndex(-1);
    ComboBox1->setEditText(QString());
    party->clear();
}

void Tjxcgocomemingxibiao_w::find()
{
    if (!ui::periodInOrder(DateTimePicker1, DateTimePicker2))
        return;
    DBGrid1->lookUp([this] {
        receivables::Parties parties;
        // party->condition builds the filter on dw_bianma and dw_name and adds its values to
        // parties.params.
        parties.condition = party->condition(QStringLiteral("dw_bianma"), QStringLiteral("dw_name"), parties.params);
        last_ = receivables::find(DateTimePicker1->date(), DateTimePicker2->date(), parties, ComboBox1->currentText(), mode());
        DBGrid1->clearLayout();
        DBGrid1->open(last_.display, last_.params);
        queried_ = report::Heading::of(DateTimePicker1, DateTimePicker2);
        // The layout follows the mode the query actually used, which last_ keeps, not the radio
        // state read afterwards.
        layoutGrid(last_.mode);
    });
}

void Tjxcgocomemingxibiao_w::layoutGrid(Mode m)
{
    const QList<std::tuple<const char*, QString, int>> columns =
        m == Mode::Summary ? QList<std::tuple<const char*, QString, int>>{{"dw_bianma", QStringLiteral("单位编码"), 56},
                                                                          {"dw_name", QStringLiteral("单位名称"), 167},
                                                                          {"jine_jiefang", QStringLiteral("借方"), 74},
                                                                          {"jine_daifang", QStringLiteral("贷方"), 74},
                                                                          {"state", QStringLiteral("方向"), 42},
                                                                          {"jine", QStringLiteral("余额"), 75}}
                           : QList<std::tuple<const char*, QString, int>>{{"fsdate", QStringLiteral("日期"), 63},
                                                                          {"dw_bianma", QStringLiteral("单位编码"), 68},
                                                                          {"dw_name", QStringLiteral("单位名称"), 196},
                                                                          {"jine_jiefang", QStringLiteral("借方"), 77},
                                                                          {"jine_daifang", QStringLiteral("贷方"), 77},
                                                                          {"state_mx", QStringLiteral("状态"), 77}};
    // Each listed field gets its title, width and a centered title.
    for (const auto& [field, title, width] : columns)
        DBGrid1->column(QString::fromLatin1(field)).title(title).width(width).titleCentered();
    QStringList amounts{QStringLiteral("jine_jiefang"), QStringLiteral("jine_daifang")};
    if (m == Mode::Summary) {
        // Summary rows have no date, and detail rows identify the party by name, so each mode
        // hides the other's key column after the titles are set.
        DBGrid1->column(QStringLiteral("fsdate")).hide();
        amounts << QStringLiteral("jine");
    } else {
        DBGrid1->column(QStringLiteral("dw_bianma")).hide();
    }
    cashbank::showAmounts(DBGrid1, amounts, true);
}

void Tjxcgocomemingxibiao_w::DBGrid1DblClick()
{
    if (DBGrid1->isEmpty() || DBGrid1->currentRow() < 0)
        return;
    // It turns to the other report, as that report's popup item does, and only while it may.
    if (!(mode() == Mode::Summary ? N3 : N11)->isEnabled())
        return;
    // A summary row narrows the filter to its party: by code when the row has one, otherwise by
    // name alone. Going back to the summary keeps whatever party is set. The caption is not
    // changed in either case.
    if (mode() == Mode::Summary) {
        const db::Field code = DBGrid1->field(QStringLiteral("dw_bianma"));
        party->load(code.isNull() ? QVariant() : QVariant(code.asInteger()), DBGrid1->field(QStringLiteral("dw_name")).trimmed());
        setMode(Mode::Detail);
    } else {
        setMode(Mode::Summary);
    }
    find();
}

void Tjxcgocomemingxibiao_w::Button3Click()
{
    if (DBGrid1->isEmpty() || !ui::periodInOrder(DateTimePicker1, DateTimePicker2))
        return;
    // The form that fits the rows shown: after a double-click the mode no longer follows the
    // caption.
    cashbank::CashierReport* form = last_.mode == Mode::Detail ? static_cast<cashbank::CashierReport*>(bb_ysyfmxb_w)
                                                               : static_cast<cashbank::CashierReport*>(bb_ysyfhzb_w);
    form->qs->text = QStringLiteral("起始:") + queried_.fromText();
    form->zz->text = QStringLiteral("终止:") + queried_.toText();
    // last_.print, not the display SQL, is opened with the same params, so the printout holds the
    // same rows the grid shows.
    form->open(last_.print, last_.params);
    form->preview();
}

void Tjxcgocomemingxibiao_w::exportClick()
{
    // excel_export_grid is set before toExcel_w is shown, so the export reads this form's grid.
    excel_export_grid = DBGrid1;
    ui::showModal(*toExcel_w);
}
