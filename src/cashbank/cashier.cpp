/*
 * Builds the parts the cashier screens share: the journal's filter bar, the period-screen base,
 * the cashier print form and a few small helpers. JournalFilter puts one panel per search field
 * into bar1, shows only the panel the chooser names, and emits search() on Enter or "查询(&F)";
 * filter() then reads every panel, shown or not. PeriodScreen checks that the period runs forward
 * before the grid runs the subclass's query(), and queried() keeps that query's heading for
 * print(). CashierReport collects its masked elements when it is built, and sets their masks again
 * at each open() from the amount setting as it is then.
 */
#include "cashbank/cashier.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "base/globals.h"
#include "base/messages.h"
#include "base/picker.h"
#include "base/settings.h"
#include "db/database.h"
#include "masterdata/danweiliebiao.h"
#include "ui/datebox.h"
#include "ui/datagrid.h"
#include "ui/fields.h"
#include "ui/namecode.h"
#include "ui/widgets.h"
#include "report/figures.h"

namespace cashbank {

// Built once, on the first call, and returned by reference. The dialogs offer the methods in this
// order.
const QStringList& settlementMethods()
{
    static const QStringList methods{QStringLiteral("现金"),     QStringLiteral("现金支票"), QStringLiteral("转帐支票"),
                                     QStringLiteral("电汇"),     QStringLiteral("银行汇票"), QStringLiteral("托收承付"),
                                     QStringLiteral("汇兑"),     QStringLiteral("手续费")};
    return methods;
}

QLineEdit* readOnlyEdit(const QString& name, QWidget* parent)
{
    QLineEdit* e = ui::lineEdit(name, parent);
    e->setReadOnly(true);
    return e;
}

// Both steps are needed: the index alone leaves no item chosen, and the edit text is then emptied
// as well.
void clearCombo(QComboBox* c)
{
    c->setCurrentIndex(-1);
    c->setEditText(QString());
}

namespace {

// The panel's layout is a margin-free QHBoxLayout. rowOf relies on that, so its static_cast holds
// only for widgets made here.
QWidget* panel(const QString& name, int width, QWidget* parent)
{
    auto* w = new QWidget(parent);
    w->setObjectName(name);
    w->setFixedWidth(width);
    auto* row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    return w;
}

QHBoxLayout* rowOf(QWidget* w) { return static_cast<QHBoxLayout*>(w->layout()); }

// Holds a code or number that filter() and the screens read. It is never shown.
QLabel* hiddenLabel(const QString& name, const QString& text, QWidget* parent)
{
    QLabel* l = ui::label(text, parent, name);
    l->setVisible(false);
    return l;
}

}  // namespace

// Every panel is built and added to bar1 here. ComboBox1Click at the end leaves only the date
// panel visible.
JournalFilter::JournalFilter(QWidget* parent, QHBoxLayout* bar1, QHBoxLayout* bar2, const QString& partyKey)
    : QObject(parent), partyKey_(partyKey)
{
    ComboBox1 = ui::comboBox(QStringLiteral("ComboBox1"), parent);
    ComboBox1->addItems({QStringLiteral("日期"), QStringLiteral("帐户"), QStringLiteral("摘要"), QStringLiteral("金额"),
                         QStringLiteral("收(付)款单位"), QStringLiteral("排序")});
    ComboBox1->setEditText(QStringLiteral("日期"));

    Panel_date = panel(QStringLiteral("Panel_date"), 280, parent);
    // The static_cast assumes FieldKind::Date makes a QDateEdit.
    DateTimePicker1 = static_cast<QDateEdit*>(ui::FieldPanel::make(ui::FieldKind::Date, QStringLiteral("DateTimePicker1"), {}, Panel_date));
    DateTimePicker2 = static_cast<QDateEdit*>(ui::FieldPanel::make(ui::FieldKind::Date, QStringLiteral("DateTimePicker2"), {}, Panel_date));
    rowOf(Panel_date)->addWidget(ui::label(QStringLiteral("起始"), Panel_date));
    rowOf(Panel_date)->addWidget(DateTimePicker1);
    rowOf(Panel_date)->addWidget(ui::label(QStringLiteral("终止"), Panel_date));
    rowOf(Panel_date)->addWidget(DateTimePicker2);

    Panel_zh = panel(QStringLiteral("Panel_zh"), 200, parent);
    auto* accountCaption = new ui::ClickLabel(QStringLiteral("帐户"), QStringLiteral("Label1"), Panel_zh);
    ComboBox_zh = ui::comboBox(QStringLiteral("ComboBox_zh"), Panel_zh);
    Label_zh = hiddenLabel(QStringLiteral("Label_zh"), QString(), Panel_zh);
    Label_zhbm = hiddenLabel(QStringLiteral("Label_zhbm"), QString(), Panel_zh);
    rowOf(Panel_zh)->addWidget(accountCaption);
    rowOf(Panel_zh)->addWidget(ComboBox_zh, 1);
    // The account's code lands in Label_zhbm. Each code change copies the account's detail into
    // Label_zh, which accountLine-style texts and the filter read.
    account = new ui::NameCode(ComboBox_zh, Label_zhbm, ui::NameKind::CashAccount);
    connect(account, &ui::NameCode::codeChanged, this, [this] { Label_zh->setText(account->detail()); });

    Panel_zy = panel(QStringLiteral("Panel_zy"), 200, parent);
    Edit_zy = ui::lineEdit(QStringLiteral("Edit_zy"), Panel_zy);
    rowOf(Panel_zy)->addWidget(ui::label(QStringLiteral("摘要"), Panel_zy));
    rowOf(Panel_zy)->addWidget(Edit_zy);

    Panel_je = panel(QStringLiteral("Panel_je"), 200, parent);
    Edit_je1 = ui::lineEdit(QStringLiteral("Edit_je1"), Panel_je);
    Edit_je2 = ui::lineEdit(QStringLiteral("Edit_je2"), Panel_je);
    rowOf(Panel_je)->addWidget(ui::label(QStringLiteral("金额"), Panel_je));
    rowOf(Panel_je)->addWidget(Edit_je1);
    rowOf(Panel_je)->addWidget(ui::label(QStringLiteral("至"), Panel_je));
    rowOf(Panel_je)->addWidget(Edit_je2);

    Panel_dwmc = panel(QStringLiteral("Panel_dwmc"), 280, parent);
    ComboBox_dwmc = ui::comboBox(QStringLiteral("ComboBox_dwmc"), Panel_dwmc);
    Button10 = ui::button(QStringLiteral("..."), QStringLiteral("Button10"), Panel_dwmc);
    Button10->setFixedWidth(26);
    Label_dwbm = hiddenLabel(QStringLiteral("Label_dwbm"), QString(), Panel_dwmc);
    rowOf(Panel_dwmc)->addWidget(ui::label(QStringLiteral("单位名称"), Panel_dwmc));
    rowOf(Panel_dwmc)->addWidget(ComboBox_dwmc, 1);
    rowOf(Panel_dwmc)->addWidget(Button10);
    party = new ui::NameCode(ComboBox_dwmc, Label_dwbm, ui::NameKind::Party, ui::Typed::Named);

    Panel_sort = panel(QStringLiteral("Panel_sort"), 280, parent);
    ComboBox_sort = ui::comboBox(QStringLiteral("ComboBox_sort"), Panel_sort);
    ComboBox_sort->addItems({QStringLiteral("日期"), QStringLiteral("帐户"), QStringLiteral("借方金额"), QStringLiteral("贷方金额"),
                             QStringLiteral("结算方式")});
    // No sort field is chosen at first, so filter() passes an empty sort unless its caller names
    // one.
    ComboBox_sort->setCurrentIndex(-1);
    rowOf(Panel_sort)->addWidget(ui::label(QStringLiteral("字段"), Panel_sort));
    rowOf(Panel_sort)->addWidget(ComboBox_sort, 1);

    findButton = ui::button(QStringLiteral("查询(&F)"), QStringLiteral("Button6"), parent);
    bar1->addWidget(ui::label(QStringLiteral("搜索字段"), parent));
    bar1->addWidget(ComboBox1);
    // All six panels stay in the bar and hidden ones keep their values, so a date range set
    // earlier still filters after the chooser moves to "摘要".
    for (QWidget* w : {Panel_date, Panel_zh, Panel_zy, Panel_je, Panel_dwmc, Panel_sort})
        bar1->addWidget(w);
    bar1->addWidget(findButton);
    bar1->addStretch();

    ComboBox5 = ui::comboBox(QStringLiteral("ComboBox5"), parent);
    ComboBox5->addItems({journal::kDeposit, journal::kWithdrawal, journal::kTransfer, journal::kReceipt, journal::kPayment});
    // No kind is chosen at first, so filter().kind is empty.
    ComboBox5->setCurrentIndex(-1);
    bar2->addWidget(ui::label(QStringLiteral("操作类型"), parent));
    bar2->addWidget(ComboBox5);

    connect(ComboBox1, &QComboBox::currentTextChanged, this, ui::handler([this] { ComboBox1Click(); }));
    connect(accountCaption, &ui::ClickLabel::clicked, this, ui::handler([this] { Label1Click(); }));
    ui::onEnter(DateTimePicker1, [this] { DateTimePicker2->setFocus(); });
    // Enter in the first date moves on to the second date. Enter in any of these fields asks for a
    // search, as the button does.
    for (QWidget* w : std::initializer_list<QWidget*>{DateTimePicker2, ComboBox5, ComboBox_zh, ComboBox_sort, ComboBox_dwmc, Edit_zy})
        ui::onEnter(w, [this] { Q_EMIT search(); });
    ui::onClick(findButton, [this] { Q_EMIT search(); });
    ui::onClick(Button10, [this] { choosePartyClick(); });
    ComboBox1Click();
}

// Reads all panels whatever is shown. An account filter applies only when the account box has
// text, and it uses the code in Label_zhbm. party->condition fills f.partyParams with the values
// its condition needs. A non-empty `sort` overrides the sort box.
journal::Filter JournalFilter::filter(const QString& sort) const
{
    journal::Filter f;
    f.from = DateTimePicker1->date();
    f.to = DateTimePicker2->date();
    f.amountLow = Edit_je1->text();
    f.amountHigh = Edit_je2->text();
    f.byAccount = !ComboBox_zh->currentText().trimmed().isEmpty();
    f.accountCode = Label_zhbm->text();
    f.summary = Edit_zy->text();
    f.kind = ComboBox5->currentText();
    f.party = party->condition(QStringLiteral("dw_bianma"), QStringLiteral("dw_name"), f.partyParams);
    f.sort = sort.isEmpty() ? ComboBox_sort->currentText() : sort;
    return f;
}

QDate JournalFilter::from() const { return DateTimePicker1->date(); }
QDate JournalFilter::to() const { return DateTimePicker2->date(); }

// Party, kind and sort are left as they were. The chooser returns to "日期" and the panels are
// switched to match it.
void JournalFilter::reset()
{
    Edit_je1->clear();
    Edit_je2->clear();
    Edit_zy->clear();
    ComboBox_zh->setEditText(QString());
    DateTimePicker1->setDate(QDate::currentDate());
    DateTimePicker2->setDate(QDate::currentDate());
    ComboBox1->setEditText(QStringLiteral("日期"));
    ComboBox1Click();
}

// Empties the account box, then fills the account and party lists afresh.
void JournalFilter::Label1Click()
{
    ComboBox_zh->setEditText(QString());
    account->refill();
    party->refill();
}

// At most one panel is shown: with "金额" only Panel_je is visible. A text that matches no field
// hides every panel.
void JournalFilter::ComboBox1Click()
{
    const QString field = ComboBox1->currentText().trimmed();
    Panel_date->setVisible(field == QStringLiteral("日期"));
    Panel_zh->setVisible(field == QStringLiteral("帐户"));
    Panel_zy->setVisible(field == QStringLiteral("摘要"));
    Panel_je->setVisible(field == QStringLiteral("金额"));
    Panel_dwmc->setVisible(field == QStringLiteral("收(付)款单位"));
    Panel_sort->setVisible(field == QStringLiteral("排序"));
}

// Puts the account panel in front, so that a refusal in the account box can be seen.
void JournalFilter::showAccountPanel()
{
    ComboBox1->setEditText(QStringLiteral("帐户"));
    ComboBox1Click();
    ComboBox_zh->setFocus();
}

void JournalFilter::choosePartyClick()
{
    picker::show(*danweiliebiao_w, partyKey_, QString(), QString(), 4);
}

// The two frozen columns stay in view while the grid scrolls sideways. The hidden fields remain in
// the grid's data for the screens to read.
void layoutJournalGrid(ui::DataGrid* grid)
{
    grid->setRowSelect(true);
    grid->setFrozenColumns(2);
    const QList<std::tuple<const char*, QString, int>> shown = {
        {"fsdate", QStringLiteral("日期"), 64},        {"zhaiyao", QStringLiteral("摘要"), 147},
        {"name", QStringLiteral("帐户"), 85},          {"zhanghao", QStringLiteral("帐号"), 105},
        {"jiefang", QStringLiteral("借方金额"), 72},   {"daifang", QStringLiteral("贷方金额"), 72},
        {"jsfs", QStringLiteral("结算方式"), 54},      {"state", QStringLiteral("类型"), 36},
        {"srfytype", QStringLiteral("费用&收入名称"), 82}};
    for (const auto& [field, title, width] : shown)
        grid->column(QString::fromLatin1(field)).title(title).width(width).titleCentered();
    showAmounts(grid, {QStringLiteral("jiefang"), QStringLiteral("daifang")});
    grid->column(QStringLiteral("zhaiyao")).footerCount(QStringLiteral("记录数:"));
    for (const char* f : {"kemudm", "yue", "pjhao", "jbren", "dw_bianma", "dw_name", "onlybs", "ID"})
        grid->column(QString::fromLatin1(f)).hide();
}

// The decimals are read on each call. With zeroShown false the column uses journal::amountMask,
// which leaves zero blank. The footer sum always uses the plain format for the same number of
// decimals.
void showAmounts(ui::DataGrid* grid, const QStringList& fields, bool zeroShown)
{
    const int decimals = appSettings().amountDecimals();
    const QString shown = Settings::formatForDecimals(decimals);
    for (const QString& field : fields)
        grid->column(field).format(zeroShown ? shown : journal::amountMask(decimals)).footerSum(shown);
}

// Without accountBox, ComboBox_zh, Label_zh, Label_zhbm and account_ stay null. FormShow and
// queried check ComboBox_zh for that reason.
PeriodScreen::PeriodScreen(const QString& name, const QString& caption, bool accountBox, const QString& queryName)
    : ui::Form(name, caption)
{
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    DateTimePicker1 = static_cast<QDateEdit*>(ui::FieldPanel::make(ui::FieldKind::Date, QStringLiteral("DateTimePicker1"), {}, this));
    DateTimePicker2 = static_cast<QDateEdit*>(ui::FieldPanel::make(ui::FieldKind::Date, QStringLiteral("DateTimePicker2"), {}, this));
    queryButton = ui::button(QStringLiteral("查询(&F)"), queryName, this);
    Button4 = ui::button(QStringLiteral("打印(&P)"), QStringLiteral("Button4"), this);
    Button5 = ui::button(QStringLiteral("关闭(&C)"), QStringLiteral("Button5"), this);
    DBGrid1 = new ui::DataGrid(QStringLiteral("DBGrid1"), this);
    DBGrid1->setRowSelect(true);
    DBGrid1->setFrozenColumns(2);
    // Stays disabled until find() runs a query.
    DBGrid1->setEnabled(false);
    auto* top = new QHBoxLayout;
    top->addWidget(ui::label(QStringLiteral("起始"), this));
    top->addWidget(DateTimePicker1);
    top->addWidget(ui::label(QStringLiteral("终止"), this));
    top->addWidget(DateTimePicker2);
    if (accountBox) {
        auto* caption = new ui::ClickLabel(QStringLiteral("帐户"), QStringLiteral("Label1"), this);
        ComboBox_zh = ui::comboBox(QStringLiteral("ComboBox_zh"), this);
        Label_zh = hiddenLabel(QStringLiteral("Label_zh"), QString(), this);
        Label_zhbm = hiddenLabel(QStringLiteral("Label_zhbm"), QString(), this);
        account_ = new ui::NameCode(ComboBox_zh, Label_zhbm, ui::NameKind::CashAccount);
        connect(account_, &ui::NameCode::codeChanged, this, [this] { Label_zh->setText(account_->detail()); });
        // Explains the refusal on the button's tooltip while the account box is empty.
        connect(ComboBox_zh, &QComboBox::editTextChanged, this, [this](const QString& text) {
            queryButton->setToolTip(text.trimmed().isEmpty() ? QStringLiteral("帐户名称不能为空。") : QString());
        });
        top->addWidget(caption);
        top->addWidget(ComboBox_zh, 1);
        connect(caption, &ui::ClickLabel::clicked, this, ui::handler([this] { account_->refill(); }));
        ui::onEnter(ComboBox_zh, [this] { find(); });
    }
    top->addWidget(queryButton);
    top->addStretch();
    auto* box = new QVBoxLayout(this);
    box->addLayout(top);
    box->addWidget(DBGrid1, 1);
    box->addLayout(ui::buttonRow({Button4, Button5}));
    ui::onEnter(DateTimePicker1, [this] { DateTimePicker2->setFocus(); });
    ui::onEnter(DateTimePicker2, [this] { find(); });
    ui::onClick(queryButton, [this] { find(); });
    // A print is refused when the period runs backwards, just as a query is.
    ui::onClick(Button4, [this] {
        if (ui::periodInOrder(DateTimePicker1, DateTimePicker2))
            print();
    });
    ui::onClick(Button5, [this] { close(); });
    resize(760, 480);
}

// Each showing starts from today's date on both sides. If the screen has an account box, its text
// is emptied and its list filled again.
void PeriodScreen::FormShow()
{
    DateTimePicker1->setDate(QDate::currentDate());
    DateTimePicker2->setDate(QDate::currentDate());
    if (ComboBox_zh) {
        ComboBox_zh->setEditText(QString());
        account_->refill();
    }
}

// Clearing queried_ means that a print before the next query carries no heading from the rows that
// were dropped.
void PeriodScreen::startAfresh()
{
    DBGrid1->close();
    DBGrid1->setEnabled(false);
    queried_ = {};
}

// When the start date is after the end date, nothing runs. Otherwise the grid runs the subclass's
// query() through lookUp.
void PeriodScreen::find()
{
    if (ui::periodInOrder(DateTimePicker1, DateTimePicker2))
        DBGrid1->lookUp([this] { query(); });
}

bool JournalFilter::periodInOrder() const { return ui::periodInOrder(DateTimePicker1, DateTimePicker2); }

// Only an account name that several accounts share stops the search at once. The account panel is
// then brought forward, and confirm() decides.
bool JournalFilter::searchable()
{
    if (!periodInOrder())
        return false;
    if (account->state() != ui::NameCode::State::Several)
        return true;
    showAccountPanel();
    return account->confirm();
}

// Only for screens built with an account box, since account_ is null otherwise.
bool PeriodScreen::accountChosen()
{
    return account_->accept(QStringLiteral("帐户名称不能为空。"));
}

// Gives the dates as zero-padded year-month-day text.
QString PeriodScreen::from() const { return DateTimePicker1->date().toString(QStringLiteral("yyyy-MM-dd")); }
QString PeriodScreen::to() const { return DateTimePicker2->date().toString(QStringLiteral("yyyy-MM-dd")); }

QString PeriodScreen::accountLine(const QString& name) const
{
    return QStringLiteral("帐户:") + name + QStringLiteral(" 帐号:") + Label_zh->text();
}

// Called after a query has shown its rows. It keeps the dates and, on screens with an account box,
// the account line with its number from Label_zh, so that a later print describes those rows even
// if the boxes have been changed since.
void PeriodScreen::queried()
{
    queried_ = report::Heading::of(DateTimePicker1, DateTimePicker2, ComboBox_zh ? accountLine(ComboBox_zh->currentText()) : QString());
}

namespace {
constexpr double kHeaderHeight = 95;
}

CashierReport::CashierReport(const QString& name, const QString& title, const QList<report::Column>& columns,
                             bool accountLine)
    : ReportForm(name, title)
{
    // tabular lays out the title and the columns under a page header of kHeaderHeight.
    tabular(title, kHeaderHeight, columns);
    QRLabel1 = bt;
    rq->text.clear();
    report::Band* head = QuickRep1.band(report::BandKind::PageHeader);
    const QRectF line = rq->rect;
    const report::Font small{QStringLiteral("宋体"), 9, false};
    // The rq line is split into thirds: with a width of 600, qs covers x to x+200 and zz covers
    // x+200 to x+400. zhm spans the whole width, 22 units above.
    const double third = line.width() / 3;
    qs = &head->label(QStringLiteral("qs"), QStringLiteral("起始:"), QRectF(line.x(), line.y(), third, line.height()), small);
    zz = &head->label(QStringLiteral("zz"), QStringLiteral("终止:"), QRectF(line.x() + third, line.y(), third, line.height()), small);
    if (accountLine)
        zhm = &head->label(QStringLiteral("zhm"), QString(), QRectF(line.x(), line.y() - 22, line.width(), line.height()), small);
    // Only elements with a mask are collected. Detail ones go to amounts_ and Summary ones to
    // totals_, so open() can set their masks again at each open.
    for (const report::BandKind kind : {report::BandKind::Detail, report::BandKind::Summary})
        for (const auto& e : QuickRep1.band(kind)->elements())
            if (!e->mask.isEmpty())
                (kind == report::BandKind::Detail ? amounts_ : totals_) << e.get();
}

// The masks are set before the base open, so its rows print at these decimals. Detail amounts take
// the zero-blank mask, and totals take the plain format.
void CashierReport::open(const QString& sql, const db::Params& params)
{
    const int decimals = amountDecimals.value_or(appSettings().amountDecimals());
    for (report::Element* e : amounts_)
        e->mask = journal::amountMask(decimals);
    for (report::Element* e : totals_)
        e->mask = Settings::formatForDecimals(decimals);
    ReportForm::open(sql, params);
}

// The action is parented to the screen and added to its actions, which the screen shows as its
// context menu.
QAction* popupItem(QWidget* screen, const QString& name, const QString& text)
{
    auto* a = new QAction(text, screen);
    a->setObjectName(name);
    screen->addAction(a);
    return a;
}

// The column is right-aligned and starts with report::amountMask. zeroBlank leaves zero unprinted.
report::Column amountColumn(const QString& caption, const QString& field, int width)
{
    report::Column c{caption, field, width, Qt::AlignRight, report::amountMask()};
    c.onPrint = report::zeroBlank();
    return c;
}

// The text is trimmed when it is printed, and the column has no mask.
report::Column textColumn(const QString& caption, const QString& field, int width)
{
    report::Column c{caption, field, width};
    c.onPrint = report::trimmed();
    return c;
}

}  // namespace cashbank
