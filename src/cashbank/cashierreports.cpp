/*
 * Defines four report screens and registers each as a form and a menu entry: an account's running
 * balance, an account's journal detail, per-account totals, and a filtered daily journal. The
 * three PeriodScreen subclasses share one pattern: query checks its inputs, fills or filters a
 * table, opens the grid and calls queried(). print then reads what that query left behind, such as
 * table_, where_/params_/sort_, the jxccnzhhzbiao table, and queried_'s period and account. The
 * detail and summary screens open each other from popup items through two file-level pointers that
 * their constructors set. The daily report rebuilds last_ and heading_ on each find, and its print
 * button prints those.
 */
#include "cashbank/cashierreports.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "base/dispatch.h"
#include "base/forms.h"
#include "base/globals.h"
#include "base/messages.h"
#include "base/money.h"
#include "base/picker.h"
#include "cashbank/balances.h"
#include "cashbank/jxcyhckliushuizhang.h"
#include "cashbank/reports.h"
#include "documents/closedyear.h"
#include "masterdata/danweiliebiao.h"
#include "ui/datagrid.h"
#include "ui/namecode.h"
#include "ui/namesofnow.h"
#include "ui/popupgate.h"
#include "ui/widgets.h"

REGISTER_FORM(Tbb_zhanghuliushuibiao_w, bb_zhanghuliushuibiao_w)
REGISTER_FORM(Tbb_zhanghumingxibiao_w, bb_zhanghumingxibiao_w)
REGISTER_FORM(Tbb_zhanghuhuizongbiao_w, bb_zhanghuhuizongbiao_w)
REGISTER_FORM(Tbb_jxccnRiji_w, bb_jxccnRiji_w)

MENU_SHOWS("帐户流水表", bb_zhanghuliushuibiao_w);
MENU_SHOWS("帐户明细表", bb_zhanghumingxibiao_w);
MENU_SHOWS("帐户汇总表", bb_zhanghuhuizongbiao_w);
MENU_SHOWS("资金日报表", bb_jxccnRiji_w);

// When danweiliebiao_w makes a choice under the key "bb_jxccnRiji_w", the chosen code becomes the
// daily report filter's party.
PICKER_ENTRY(danweiliebiao_w, "bb_jxccnRiji_w")
{
    bb_jxccnRiji_w->filter->party->pick(danweiliebiao_w->chosenCode());
}

namespace {

// The journal table's name goes through db::checkIdentifier before it is spliced into SQL text.
QString journalTable() { return db::checkIdentifier(tab_jxcchunaliushuizhangku); }

// A popup item of the screen that shows another screen.
void popupShows(QWidget* screen, const QString& name, const QString& caption, QDialog** target)
{
    // With ActionsContextMenu the widget's own actions make up its right-click menu, so the item
    // added below appears there.
    screen->setContextMenuPolicy(Qt::ActionsContextMenu);
    // The lambda reads *target only when the item is triggered, so it shows whichever screen the
    // pointer holds at that moment, not at construction.
    ui::screenItem(screen, caption, caption, [target] { ui::showModal(**target); })->setObjectName(name);
}

// Set by the summary screen's constructor; the detail screen's popup item shows it.
QDialog* summaryScreen = nullptr;
// Set by the detail screen's constructor; the summary screen's popup item shows it.
QDialog* detailScreen = nullptr;

}  // namespace

Tbb_zhanghuliushuibiao_w::Tbb_zhanghuliushuibiao_w()
    : PeriodScreen(QStringLiteral("bb_zhanghuliushuibiao_w"), QStringLiteral("帐户流水表"), true, QStringLiteral("Button_zhlsb"))
{
    // Laying out the grid at construction gives it its columns before any query has run.
    cashbank::layoutRunningBalance(DBGrid1);
}

void Tbb_zhanghuliushuibiao_w::query()
{
    // Without a chosen account nothing is built, and the grid and table_ stay as they were.
    if (!accountChosen())
        return;
    DBGrid1->setEnabled(true);
    const cashbank::RunningTables tables = cashbank::tradeRunningTables();
    // Fills tables.target with the running balance of the account code in Label_zhbm between the
    // two picker dates.
    cashbank::buildRunningBalance(Label_zhbm->text(), DateTimePicker1->date(), DateTimePicker2->date(), tables);
    // The filled table's name is kept both in running_balance_table and in table_, which print
    // reads.
    running_balance_table = tables.target;
    table_ = tables.target;
    cashbank::layoutRunningBalance(DBGrid1);
    // Ordering by ID returns the rows in the order the build wrote them.
    DBGrid1->open(QStringLiteral("select * from %1 order by ID").arg(db::checkIdentifier(table_)));
    queried();
}

void Tbb_zhanghuliushuibiao_w::startAfresh()
{
    PeriodScreen::startAfresh();
    // Clearing table_ makes print do nothing until the next query fills a table.
    table_.clear();
}

void Tbb_zhanghuliushuibiao_w::print()
{
    if (table_.isEmpty() || DBGrid1->isEmpty())
        return;
    // The period and account printed come from queried_, not from the pickers, so changing the
    // dates after a query does not change the print heading.
    cashbank::printRunningBalance(table_, QStringLiteral("现金银行流水账"), QStringLiteral("起始:") + queried_.fromText(),
                                  QStringLiteral("终止:") + queried_.toText(), queried_.account);
}

Tbb_zhanghumingxibiao_w::Tbb_zhanghumingxibiao_w()
    : PeriodScreen(QStringLiteral("bb_zhanghumingxibiao_w"), QStringLiteral("帐户明细表"), true, QStringLiteral("Button_zhmxb"))
{
    cashbank::layoutJournalGrid(DBGrid1);
    DBGrid1->column(QStringLiteral("zhaiyao")).width(157);
    // The popup item "N2" shows whichever screen summaryScreen holds when it is triggered.
    popupShows(this, QStringLiteral("N2"), QStringLiteral("帐户汇总表"), &summaryScreen);
    // Makes this screen the one that the summary screen's "帐户明细表" item shows.
    detailScreen = this;
    // A header click maps the section index to a field name and only sets the print order. The
    // grid itself is not re-sorted, and a section outside the field list is ignored.
    connect(DBGrid1->view()->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        const QStringList fields = DBGrid1->fieldNames();
        if (section >= 0 && section < fields.size())
            titleClick(fields[section]);
    });
}

void Tbb_zhanghumingxibiao_w::query()
{
    if (!accountChosen())
        return;
    DBGrid1->setEnabled(true);
    // The period is checked against closed periods of the journal table before the journal is
    // read.
    documents::refuseClosedPeriod(DateTimePicker1->date(), DateTimePicker2->date(), {tab_jxcchunaliushuizhangku});
    // where_ and params_ are kept so print selects the same rows. The three placeholders take
    // from(), to() and the trimmed account code.
    where_ = QStringLiteral(" where (fsdate>=? and fsdate<=?) and kemudm=?");
    params_ = {from(), to(), Label_zhbm->text().trimmed()};
    // Each query resets the print order to fsdate, so a header click made before the query does
    // not carry over.
    sort_ = QStringLiteral("fsdate");
    cashbank::showAmounts(DBGrid1, {QStringLiteral("jiefang"), QStringLiteral("daifang")});
    // The grid is always ordered by fsdate and then ID, whatever sort_ holds.
    DBGrid1->open(journal::listSelect() + where_ + QStringLiteral(" order by fsdate, ID"), params_);
    queried();
}

void Tbb_zhanghumingxibiao_w::titleClick(const QString& field)
{
    // Only the table's own columns can order the print.
    if (db::columnNames(tab_jxcchunaliushuizhangku).contains(field, Qt::CaseInsensitive))
        sort_ = db::checkIdentifier(field);
}

void Tbb_zhanghumingxibiao_w::print()
{
    if (DBGrid1->isEmpty())
        return;
    bb_cnzhmxb_w->QRLabel1->text = QStringLiteral("帐户明细表");
    bb_cnzhmxb_w->qs->text = QStringLiteral("起始:") + queried_.fromText();
    bb_cnzhmxb_w->zz->text = QStringLiteral("终止:") + queried_.toText();
    bb_cnzhmxb_w->zhm->text = queried_.account;
    // Reuses the last query's where_ and params_, so the print holds the same rows as the grid,
    // ordered by the column chosen through header clicks.
    bb_cnzhmxb_w->open(QStringLiteral("select * from ") + journalTable() + where_ + QStringLiteral(" order by ") + sort_, params_);
    bb_cnzhmxb_w->preview();
}

Tbb_zhanghuhuizongbiao_w::Tbb_zhanghuhuizongbiao_w()
    : PeriodScreen(QStringLiteral("bb_zhanghuhuizongbiao_w"), QStringLiteral("帐户汇总表"), false, QStringLiteral("Button_zhmxb"))
{
    // Columns are set by position to match the insert order in query: name, number, debit and
    // credit.
    DBGrid1->column(0).title(QStringLiteral("帐户")).width(135).titleCentered();
    DBGrid1->column(1).title(QStringLiteral("帐号")).width(135).titleCentered();
    for (int i : {2, 3})
        DBGrid1->column(i).width(100).titleCentered();
    DBGrid1->column(2).title(QStringLiteral("借方金额"));
    DBGrid1->column(3).title(QStringLiteral("贷方金额"));
    // The popup item "N1" shows whichever screen detailScreen holds when it is triggered.
    popupShows(this, QStringLiteral("N1"), QStringLiteral("帐户明细表"), &detailScreen);
    summaryScreen = this;
}

// Unlike the other two screens, this one needs no chosen account: it totals every account code in
// the period.
void Tbb_zhanghuhuizongbiao_w::query()
{
    DBGrid1->setEnabled(true);
    documents::refuseClosedPeriod(DateTimePicker1->date(), DateTimePicker2->date(), {tab_jxcchunaliushuizhangku});
    {
        // Totals per account code: two accounts that share a number stay apart. Each under the
        // name and number its card holds now (the journal's for a code no card holds).
        const QString code = journalTable() + QStringLiteral(".kemudm");
        // nameOfNow builds a SQL expression for the current card's name of the code, with
        // max(name) from the journal as the fallback; the next line does the same for the account
        // number.
        const QString name = ui::nameOfNow(ui::NameKind::CashAccount, code, QStringLiteral("max(name)"));
        const QString number = ui::nameOfNow(ui::NameKind::CashAccount, code, QStringLiteral("max(zhanghao)"), QStringLiteral("zhanghao"));
        // An immediate transaction makes the delete and the insert commit together, so the table
        // never holds the rows of two queries.
        db::Transaction t(db::Transaction::Mode::Immediate);
        db::exec(QStringLiteral("delete from jxccnzhhzbiao"));
        // The arguments are %1 debit, %2 credit, %3 the journal table, %4 the name and %5 the
        // number. Amounts are figured to the amount-decimals setting. Grouping by kemudm gives
        // codes 1001 and 1002 two rows even when they share an account number.
        db::exec(QStringLiteral("insert into jxccnzhhzbiao(name,zhanghao,jiefang,daifang) "
                                "select %4, %5, %1, %2 from %3 where fsdate>=? and fsdate<=? "
                                "group by kemudm order by kemudm")
                     .arg(money::sqlFigure(QStringLiteral("jiefang"), appSettings().amountDecimals()),
                          money::sqlFigure(QStringLiteral("daifang"), appSettings().amountDecimals()), journalTable(), name, number),
                 {from(), to()});
        t.commit();
    }
    cashbank::showAmounts(DBGrid1, {QStringLiteral("jiefang"), QStringLiteral("daifang")});
    // rowid follows insert order, which is kemudm order.
    DBGrid1->open(QStringLiteral("select * from jxccnzhhzbiao order by rowid"));
    queried();
}

void Tbb_zhanghuhuizongbiao_w::print()
{
    if (DBGrid1->isEmpty())
        return;
    bb_cnzhhzb_w->QRLabel1->text = QStringLiteral("帐户汇总表");
    bb_cnzhhzb_w->qs->text = QStringLiteral("起始:") + queried_.fromText();
    bb_cnzhhzb_w->zz->text = QStringLiteral("终止:") + queried_.toText();
    // Print reads the totals table, so it shows the last query's totals even if the pickers have
    // changed since.
    bb_cnzhhzb_w->open(QStringLiteral("select * from jxccnzhhzbiao order by rowid"));
    bb_cnzhhzb_w->preview();
}

Tbb_jxccnRiji_w::Tbb_jxccnRiji_w() : ui::Form(QStringLiteral("bb_jxccnRiji_w"), QStringLiteral("资金日报表"))
{
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    auto* bar1 = new QHBoxLayout;
    auto* bar2 = new QHBoxLayout;
    // The filter puts its own controls into bar1 and bar2; the print button is appended to bar2
    // after them.
    filter = new cashbank::JournalFilter(this, bar1, bar2, QStringLiteral("bb_jxccnRiji_w"));
    Button4 = ui::button(QStringLiteral("打印(&P)"), QStringLiteral("Button4"), this);
    bar2->addWidget(Button4);
    bar2->addStretch();
    DBGrid1 = new ui::DataGrid(QStringLiteral("DBGrid1"), this);
    cashbank::layoutJournalGrid(DBGrid1);
    Button7 = ui::button(QStringLiteral("复位(&R)"), QStringLiteral("Button7"), this);
    Button5 = ui::button(QStringLiteral("关闭(&C)"), QStringLiteral("Button5"), this);
    auto* box = new QVBoxLayout(this);
    box->addLayout(bar1);
    box->addLayout(bar2);
    box->addWidget(DBGrid1, 1);
    box->addLayout(ui::buttonRow({Button7, Button5}));
    connect(filter, &cashbank::JournalFilter::search, this, ui::handler([this] { find(); }));
    // A header click only re-runs find; the clicked section is not passed on.
    connect(DBGrid1->view()->horizontalHeader(), &QHeaderView::sectionClicked, this, ui::handler([this] { find(); }));
    ui::onClick(Button4, [this] { Button4Click(); });
    // Reset clears only the filter; the grid keeps its rows until the next search.
    ui::onClick(Button7, [this] { filter->reset(); });
    ui::onClick(Button5, [this] { close(); });
    resize(900, 520);
}

void Tbb_jxccnRiji_w::FormShow()
{
    // On every show the filter is refreshed and reset and the grid is queried again, so stale rows
    // from an earlier showing are replaced.
    filter->Label1Click();
    filter->reset();
    find();
}

void Tbb_jxccnRiji_w::find()
{
    // When the filter is not searchable, find leaves the grid, last_ and heading_ unchanged.
    if (!filter->searchable())
        return;
    DBGrid1->lookUp([this] {
        // last_ holds the where clause, parameters and order of this search; print reuses all
        // three.
        last_ = journal::buildQuery(filter->filter());
        cashbank::showAmounts(DBGrid1, {QStringLiteral("jiefang"), QStringLiteral("daifang")});
        DBGrid1->open(journal::listSelect() + last_.where + QStringLiteral(" order by ") + last_.orderBy, last_.params);
        // The heading is read from the filter's pickers in the same pass as the rows, so print
        // pairs them with the period actually queried.
        heading_ = report::Heading::of(filter->DateTimePicker1, filter->DateTimePicker2);
    });
}

void Tbb_jxccnRiji_w::Button4Click()
{
    // Print uses last_ and heading_, not the current filter, and is skipped when the grid is empty
    // or the filter's period is out of order.
    if (DBGrid1->isEmpty() || !filter->periodInOrder())
        return;
    cashbank::printJournal(heading_, last_.where, last_.params, last_.orderBy);
}
