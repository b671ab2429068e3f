/*
 * A modal report over the cashier journal's receipt and payment rows for a date range, shown
 * either as a detail list or as totals per type name. The window caption is the mode: the two menu
 * actions and the N3/N11 popup items set it, and summaryMode reads it back. FormShow and setMode
 * size the form, reset the filters and call find. find checks the period and runs read inside the
 * grid's look-up; read builds the filter into where_ and params_ and, in summary mode, first
 * refills the jxcfysrtotalbiao table. Button3Click prints from the where_, params_ and queried_
 * left by the last read, so the printout matches the rows on screen.
 */
#include "cashbank/jxcfeiyongshourumingxibiao.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QVBoxLayout>

#include "base/dispatch.h"
#include "base/forms.h"
#include "base/globals.h"
#include "base/money.h"
#include "base/text.h"
#include "cashbank/journal.h"
#include "cashbank/moneytypes.h"
#include "cashbank/reports.h"
#include "documents/closedyear.h"
#include "excel/toExcel.h"
#include "ui/datebox.h"
#include "ui/datagrid.h"
#include "ui/fields.h"
#include "ui/popupgate.h"
#include "ui/widgets.h"

REGISTER_FORM(Tjxcfeiyongshourumingxibiao_w, jxcfeiyongshourumingxibiao_w)

namespace {

// The captions double as mode values: summaryMode compares windowTitle() to kSummary, so the menu
// actions, the popup items and setMode must pass these exact strings.
const QString kDetail = QStringLiteral("费用收入明细表");
const QString kSummary = QStringLiteral("费用收入汇总表");
// The kinds offered in combobox_type. read and combobox_typeClick compare the trimmed current text
// to the first two; kBoth, or no choice at all, falls to the branches that cover both receipts and
// payments.
const QString kExpense = QStringLiteral("费用支出");
const QString kIncome = QStringLiteral("其它收入");
const QString kBoth = QStringLiteral("费用&收入");

// The caption is set before the modal show, so the mode that summaryMode reads back is already in
// place when the form appears.
void showIn(const QString& mode)
{
    jxcfeiyongshourumingxibiao_w->setWindowTitle(mode);
    ui::showModal(*jxcfeiyongshourumingxibiao_w);
}

}  // namespace

MENU_ACTION("费用收入明细", "费用收入明细表") { showIn(kDetail); }
MENU_ACTION("费用收入汇总", "费用收入汇总表") { showIn(kSummary); }

Tjxcfeiyongshourumingxibiao_w::Tjxcfeiyongshourumingxibiao_w()
    : ui::Form(QStringLiteral("jxcfeiyongshourumingxibiao_w"), kDetail)
{
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    DateTimePicker1 = static_cast<QDateEdit*>(ui::FieldPanel::make(ui::FieldKind::Date, QStringLiteral("DateTimePicker1"), {}, this));
    DateTimePicker2 = static_cast<QDateEdit*>(ui::FieldPanel::make(ui::FieldKind::Date, QStringLiteral("DateTimePicker2"), {}, this));
    SpeedButton4 = ui::button(QStringLiteral("时段"), QStringLiteral("SpeedButton4"), this);
    auto* periods = new QMenu(SpeedButton4);
    for (const char* p : {"今天", "本周", "上周", "本期", "本期上旬", "本期中旬", "本期下旬", "上期", "本年", "上年"})
        periods->addAction(QString::fromUtf8(p));  // the periods choose nothing yet
    SpeedButton4->setMenu(periods);
    combobox_type = ui::comboBox(QStringLiteral("combobox_type"), this, false);
    combobox_type->addItems({kExpense, kIncome, kBoth});
    // No kind is chosen at first. The empty text makes read take the both-kinds branch, keep both
    // amount columns visible and give srfytype the combined title.
    combobox_type->setCurrentIndex(-1);
    ComboBox_name = ui::comboBox(QStringLiteral("ComboBox_name"), this);
    Label_zy = ui::label(QStringLiteral("摘要"), this);
    Edit1 = ui::lineEdit(QStringLiteral("Edit1"), this);
    Button2 = ui::button(QStringLiteral("查询(&F)"), QStringLiteral("Button2"), this);
    Button3 = ui::button(QStringLiteral("打印(&P)"), QStringLiteral("Button3"), this);
    ComboBox1 = ui::comboBox(QStringLiteral("ComboBox1"), this);
    // read matches these texts to build its order by. Any other text, including an empty one,
    // leaves the detail rows unsorted.
    ComboBox1->addItems({QStringLiteral("日期"), QStringLiteral("类型"), QStringLiteral("费用&收入名称")});
    Button4 = ui::button(QStringLiteral("关闭(&C)"), QStringLiteral("Button4"), this);
    DBGrid1 = new ui::DataGrid(QStringLiteral("DBGrid1"), this);
    DBGrid1->setRowSelect(true);
    DBGrid1->setFrozenColumns(2);

    auto* top = new QHBoxLayout;
    top->addWidget(DateTimePicker1);
    top->addWidget(ui::label(QStringLiteral("终止"), this));
    top->addWidget(DateTimePicker2);
    top->addWidget(SpeedButton4);
    top->addWidget(ui::label(QStringLiteral("类型"), this));
    top->addWidget(combobox_type);
    top->addWidget(ui::label(QStringLiteral("名称"), this));
    top->addWidget(ComboBox_name);
    top->addWidget(Label_zy);
    top->addWidget(Edit1);
    top->addWidget(Button2);
    top->addWidget(Button3);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(ui::label(QStringLiteral("排    序"), this));
    bottom->addWidget(ComboBox1);
    bottom->addStretch();
    bottom->addWidget(Button4);
    auto* box = new QVBoxLayout(this);
    box->addLayout(top);
    box->addWidget(DBGrid1, 1);
    box->addLayout(bottom);

    // With this policy, the actions added to the form by popupItem make up its right-click menu.
    setContextMenuPolicy(Qt::ActionsContextMenu);
    N3 = cashbank::popupItem(this, QStringLiteral("N3"), kDetail);
    N11 = cashbank::popupItem(this, QStringLiteral("N11"), kSummary);
    Exce1 = cashbank::popupItem(this, QStringLiteral("Exce1"), QStringLiteral("导出Excel"));
    N1 = cashbank::popupItem(this, QStringLiteral("N1"), QStringLiteral("复位"));
    // The detail and the summary are items of their own rights.
    ui::gateLike(N3, QStringList{QStringLiteral("费用收入明细"), kDetail});
    ui::gateLike(N11, QStringList{QStringLiteral("费用收入汇总"), kSummary});
    connect(N3, &QAction::triggered, this, ui::handler([this] { setMode(kDetail); }));
    connect(N11, &QAction::triggered, this, ui::handler([this] { setMode(kSummary); }));
    connect(Exce1, &QAction::triggered, this, ui::handler([this] { exportClick(); }));
    connect(N1, &QAction::triggered, this, ui::handler([this] { reset(); }));
    connect(combobox_type, &QComboBox::activated, this, ui::handler([this] { combobox_typeClick(); }));
    // Enter in the start date only moves focus to the end date. Enter in any other filter field
    // runs a query.
    ui::onEnter(DateTimePicker1, [this] { DateTimePicker2->setFocus(); });
    for (QWidget* w : std::initializer_list<QWidget*>{DateTimePicker2, ComboBox1, combobox_type, ComboBox_name, Edit1})
        ui::onEnter(w, [this] { find(); });
    ui::onClick(Button2, [this] { find(); });
    ui::onClick(Button3, [this] { Button3Click(); });
    ui::onClick(Button4, [this] { close(); });
    DateTimePicker1->setDate(QDate::currentDate());
    DateTimePicker2->setDate(QDate::currentDate());
}

// The mode has no field of its own; it is read from the caption each time.
bool Tjxcfeiyongshourumingxibiao_w::summaryMode() const { return windowTitle() == kSummary; }

void Tjxcfeiyongshourumingxibiao_w::applySize()
{
    // The summary totals ignore the 摘要 filter, so its label and field are hidden there. Each mode
    // has its own fixed dialog size.
    Label_zy->setVisible(!summaryMode());
    Edit1->setVisible(!summaryMode());
    if (summaryMode())
        resize(547, 409);
    else
        resize(601, 442);
}

void Tjxcfeiyongshourumingxibiao_w::FormShow()
{
    // The size is applied first, then the filters go back to today's date with no kind, name or
    // 摘要, and the query runs with them.
    applySize();
    reset();
    find();
}

void Tjxcfeiyongshourumingxibiao_w::setMode(const QString& caption)
{
    setWindowTitle(caption);
    applySize();
    reset();
    find();
}

// Only the filters are cleared. The name list built by combobox_typeClick and the sort choice in
// ComboBox1 stay as they are.
void Tjxcfeiyongshourumingxibiao_w::reset()
{
    DateTimePicker1->setDate(QDate::currentDate());
    DateTimePicker2->setDate(QDate::currentDate());
    combobox_type->setCurrentIndex(-1);
    ComboBox_name->setEditText(QString());
    Edit1->clear();
}

void Tjxcfeiyongshourumingxibiao_w::combobox_typeClick()
{
    const QString kind = combobox_type->currentText().trimmed();
    // The name list follows the kind: expense type names or income type names. kBoth leaves the
    // list empty. The typed text is also cleared, so a name of the other kind can't go on
    // filtering.
    ComboBox_name->clear();
    if (kind == kExpense)
        ComboBox_name->addItems(cashbank::typeNames(cashbank::kinds::feiyongtype));
    else if (kind == kIncome)
        ComboBox_name->addItems(cashbank::typeNames(cashbank::kinds::shourutype));
    ComboBox_name->setCurrentIndex(-1);
    ComboBox_name->setEditText(QString());
}

void Tjxcfeiyongshourumingxibiao_w::find()
{
    // Nothing is queried, and the grid keeps its rows, unless ui::periodInOrder accepts the two
    // dates.
    if (!ui::periodInOrder(DateTimePicker1, DateTimePicker2))
        return;
    DBGrid1->lookUp([this] { read(); });
}

void Tjxcfeiyongshourumingxibiao_w::read()
{
    documents::refuseClosedPeriod(DateTimePicker1->date(), DateTimePicker2->date(), {tab_jxcchunaliushuizhangku});
    // The table name is spliced into the SQL text rather than bound as a ? parameter, so it is
    // passed through db::checkIdentifier first.
    const QString journal = db::checkIdentifier(tab_jxcchunaliushuizhangku);
    const QString d1 = DateTimePicker1->date().toString(QStringLiteral("yyyy-MM-dd"));
    const QString d2 = DateTimePicker2->date().toString(QStringLiteral("yyyy-MM-dd"));
    const QString kind = combobox_type->currentText().trimmed();
    if (summaryMode()) {
        // Totals per type name, over the receipts and payments of the period alone.
        db::Transaction t(db::Transaction::Mode::Immediate);
        // The totals table is emptied and refilled inside one immediate transaction, so the
        // summary grid and its print see only this period's rows.
        db::exec(QStringLiteral("delete from jxcfysrtotalbiao"));
        // This produces one row per srfytype. max(state) picks a single state when a type name is
        // used for both receipts and payments. The amounts go through money::sqlFigure with the
        // configured amount decimals.
        db::exec(QStringLiteral("insert into jxcfysrtotalbiao(state,srfytype,jiefang,daifang) "
                                "select max(state), srfytype, %1, %2 from %3 where (fsdate>=? and fsdate<=?) "
                                "and (state=? or state=?) group by srfytype")
                     .arg(money::sqlFigure(QStringLiteral("jiefang"), appSettings().amountDecimals()),
                          money::sqlFigure(QStringLiteral("daifang"), appSettings().amountDecimals()), journal),
                 {d1, d2, journal::kReceipt, journal::kPayment});
        t.commit();
    }
    // where_ and params_ are kept as members for Button3Click. The ? marks and the params must
    // stay in the same order.
    where_ = QStringLiteral(" where (fsdate>=? and fsdate<=?)");
    params_ = {d1, d2};
    // For example, 费用支出 with the name 房租 adds "state=? and srfytype like ?" plus the escape
    // clause, and the params become {d1, d2, kPayment, likeContains("房租")}.
    if (kind == kExpense || kind == kIncome) {
        where_ += QStringLiteral(" and state=? and srfytype like ?") + text::likeEscapeClause();
        params_ << (kind == kExpense ? journal::kPayment : journal::kReceipt) << text::likeContains(ComboBox_name->currentText().trimmed());
    } else {
        where_ += QStringLiteral(" and (state=? or state=?)");
        params_ << journal::kReceipt << journal::kPayment;
    }
    if (!Edit1->text().trimmed().isEmpty()) {
        where_ += QStringLiteral(" and zhaiyao like ?") + text::likeEscapeClause();
        params_ << text::likeContains(Edit1->text().trimmed());
    }
    const QString sort = ComboBox1->currentText().trimmed();
    const QString order = sort == QStringLiteral("日期")            ? QStringLiteral(" order by fsdate")
                          : sort == QStringLiteral("类型")          ? QStringLiteral(" order by state")
                          : sort == QStringLiteral("费用&收入名称") ? QStringLiteral(" order by srfytype")
                                                                     : QString();
    // The layout is cleared before opening, so column titles, widths and hiding from the other
    // mode don't carry over.
    DBGrid1->clearLayout();
    // The period is captured at query time, so dates edited after the query don't change the
    // printed heading.
    queried_ = report::Heading::of(DateTimePicker1, DateTimePicker2);
    if (summaryMode()) {
        // The summary grid reads only the totals table. The kind affects it through the column
        // visibility and titles below, not through where_.
        DBGrid1->open(QStringLiteral("select * from jxcfysrtotalbiao order by state,srfytype"));
        DBGrid1->column(QStringLiteral("state")).title(QStringLiteral("收付类型")).width(95);
        DBGrid1->column(QStringLiteral("srfytype")).width(125);
        DBGrid1->column(QStringLiteral("jiefang")).title(QStringLiteral("收款金额")).width(95);
        DBGrid1->column(QStringLiteral("daifang")).title(QStringLiteral("付款金额")).width(95);
    } else {
        DBGrid1->open(journal::listSelect() + where_ + order, params_);
        // All columns are hidden first, and the listed ones are made visible again. The amount
        // columns are left to the kind-based visibility set after this.
        for (int i = 0; i < DBGrid1->fieldNames().size(); ++i)
            DBGrid1->column(i).hide();
        DBGrid1->column(QStringLiteral("fsdate")).visible().title(QStringLiteral("日期")).width(64);
        DBGrid1->column(QStringLiteral("zhaiyao")).visible().title(QStringLiteral("摘要")).width(147);
        DBGrid1->column(QStringLiteral("jiefang")).title(QStringLiteral("借方金额")).width(72);
        DBGrid1->column(QStringLiteral("daifang")).title(QStringLiteral("贷方金额")).width(72);
        DBGrid1->column(QStringLiteral("state")).visible().title(QStringLiteral("类型")).width(36);
        DBGrid1->column(QStringLiteral("dw_name")).visible().title(QStringLiteral("单位名称")).width(122);
        DBGrid1->column(QStringLiteral("srfytype")).visible().width(82);
    }
    for (const char* f : {"fsdate", "zhaiyao", "jiefang", "daifang", "state", "dw_name", "srfytype"})
        DBGrid1->column(QString::fromLatin1(f)).titleCentered();
    cashbank::showAmounts(DBGrid1, {QStringLiteral("jiefang"), QStringLiteral("daifang")});
    // The kind hides the other side's amounts and names its types.
    DBGrid1->column(QStringLiteral("jiefang")).visible(kind != kExpense);
    DBGrid1->column(QStringLiteral("daifang")).visible(kind != kIncome);
    DBGrid1->column(QStringLiteral("srfytype"))
        .title(kind == kExpense ? QStringLiteral("费用名称") : kind == kIncome ? QStringLiteral("收入名称") : QStringLiteral("费用&收入名称"));
}

void Tjxcfeiyongshourumingxibiao_w::Button3Click()
{
    if (DBGrid1->isEmpty() || !ui::periodInOrder(DateTimePicker1, DateTimePicker2))
        return;
    // The period of the query that made the rows.
    const QString qs = QStringLiteral("起始:") + queried_.fromText();
    const QString zz = QStringLiteral("终止:") + queried_.toText();
    if (summaryMode()) {
        bb_fysrhzb_w->qs->text = qs;
        bb_fysrhzb_w->zz->text = zz;
        bb_fysrhzb_w->open(QStringLiteral("select * from jxcfysrtotalbiao order by state,srfytype"));
        bb_fysrhzb_w->preview();
    } else {
        bb_fysrmxb_w->qs->text = qs;
        bb_fysrmxb_w->zz->text = zz;
        // The detail print runs its own select * over the journal with the same where_ and
        // params_, ordered by ID rather than by the sort chosen for the grid.
        bb_fysrmxb_w->open(QStringLiteral("select * from ") + db::checkIdentifier(tab_jxcchunaliushuizhangku) + where_ +
                               QStringLiteral(" order by ID"),
                           params_);
        bb_fysrmxb_w->preview();
    }
}

void Tjxcfeiyongshourumingxibiao_w::exportClick()
{
    // excel_export_grid is set before toExcel_w is shown, so the export reads this form's grid.
    excel_export_grid = DBGrid1;
    ui::showModal(*toExcel_w);
}
