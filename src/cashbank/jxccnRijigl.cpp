/*
 * Runs the journal list window: it searches cash and bank movements under a filter and hands
 * adding and changing to the entry dialog jxccnRijigl_lr_w. find builds a where clause, its
 * parameters and a sort field from the filter and keeps them in journal_where_clause,
 * journal_where_params and journal_sort_field. openList then runs the select through listed(),
 * which adds the IDs the entry dialog reports as saved, so new rows stay visible until the next
 * search. Printing reuses the same condition and the period kept in queried_. Three menu actions
 * open this one window under different captions, and the caption decides which kinds a change or
 * delete may touch.
 */
#include "cashbank/jxccnRijigl.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableView>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "base/dispatch.h"
#include "base/forms.h"
#include "base/globals.h"
#include "base/messages.h"
#include "base/picker.h"
#include "cashbank/balances.h"
#include "cashbank/jxccnRijigl_lr.h"
#include "cashbank/jxcyhckliushuizhang.h"
#include "cashbank/reports.h"
#include "masterdata/danweiliebiao.h"
#include "ui/datagrid.h"
#include "ui/namecode.h"
#include "ui/widgets.h"

REGISTER_FORM(TjxccnRijigl_w, jxccnRijigl_w)

namespace {

// The caption is the mode, so it is set before the window is shown; mode(), modeAllows and
// Button1Click read it back from the caption.
void showIn(const QString& mode)
{
    jxccnRijigl_w->setMode(mode);
    ui::showModal(*jxccnRijigl_w);
}

}  // namespace

// Each menu entry opens the same window, and only the caption differs between them.
MENU_ACTION("银行存取款") { showIn(QStringLiteral("银行存取款")); }
MENU_ACTION("费用支出") { showIn(QStringLiteral("费用支出")); }
MENU_ACTION("其它收入") { showIn(QStringLiteral("其它收入")); }

// When the party list was opened for this window, the code chosen there goes into the filter's
// party field.
PICKER_ENTRY(danweiliebiao_w, "jxccnRijigl_w")
{
    jxccnRijigl_w->filter->party->pick(danweiliebiao_w->chosenCode());
}

// The filter fills bar1 and bar2. The four action buttons are then appended to bar2 after whatever
// the filter placed there, and a stretch pushes them left. Running balance, reset and close sit in
// a row under the grid.
TjxccnRijigl_w::TjxccnRijigl_w() : ui::Form(QStringLiteral("jxccnRijigl_w"), QStringLiteral("银行存取款"))
{
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    auto* bar1 = new QHBoxLayout;
    auto* bar2 = new QHBoxLayout;
    filter = new cashbank::JournalFilter(this, bar1, bar2, QStringLiteral("jxccnRijigl_w"));
    Button1 = ui::button(QStringLiteral("新增(&A)"), QStringLiteral("Button1"), this);
    Button2 = ui::button(QStringLiteral("修改(&E)"), QStringLiteral("Button2"), this);
    Button3 = ui::button(QStringLiteral("删除(&D)"), QStringLiteral("Button3"), this);
    Button4 = ui::button(QStringLiteral("打印(&P)"), QStringLiteral("Button4"), this);
    for (QPushButton* b : {Button1, Button2, Button3, Button4})
        bar2->addWidget(b);
    bar2->addStretch();
    Button8 = ui::button(QStringLiteral("流水帐明细(&L)"), QStringLiteral("Button8"), this);
    Button7 = ui::button(QStringLiteral("复位(&R)"), QStringLiteral("Button7"), this);
    Button5 = ui::button(QStringLiteral("关闭(&C)"), QStringLiteral("Button5"), this);

    DBGrid1 = new ui::DataGrid(QStringLiteral("DBGrid1"), this);
    cashbank::layoutJournalGrid(DBGrid1);
    // Double-clicking a row acts as the change button, with the same mode check and the same
    // refusals.
    DBGrid1->setDoubleClickHandler([this] { Button2Click(); });

    auto* box = new QVBoxLayout(this);
    box->addLayout(bar1);
    box->addLayout(bar2);
    box->addWidget(DBGrid1, 1);
    box->addLayout(ui::buttonRow({Button8, Button7, Button5}));

    connect(filter, &cashbank::JournalFilter::search, this, ui::handler([this] { find(); }));
    // A header click sorts by that column's field. The section index is mapped through fieldNames,
    // and a section outside that list is ignored.
    connect(DBGrid1->view()->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        ui::guarded([&] {
            const QStringList fields = DBGrid1->fieldNames();
            if (section >= 0 && section < fields.size())
                titleClick(fields[section]);
        });
    });
    ui::onClick(Button1, [this] { Button1Click(); });
    ui::onClick(Button2, [this] { Button2Click(); });
    ui::onClick(Button3, [this] { Button3Click(); });
    ui::onClick(Button4, [this] { Button4Click(); });
    ui::onClick(Button7, [this] { Button7Click(); });
    ui::onClick(Button8, [this] { Button8Click(); });
    ui::onClick(Button5, [this] { close(); });
    resize(900, 520);
}

void TjxccnRijigl_w::setMode(const QString& mode) { setWindowTitle(mode); }

// The order matters: the filter's Label1Click runs, then the filter is reset, and only then is a
// search made with the reset filter.
void TjxccnRijigl_w::FormShow()
{
    filter->Label1Click();
    Button7Click();
    find();
}

void TjxccnRijigl_w::Button7Click() { filter->reset(); }

void TjxccnRijigl_w::find()
{
    if (!filter->searchable())
        return;
    // A refused search lists nothing (no earlier search's rows), and prints nothing.
    journal_where_clause.clear();
    journal_where_params.clear();
    appended_.clear();
    queried_ = {};
    // The condition, the added IDs and the print heading are emptied before the look-up, so they
    // are refilled only by a look-up that runs to its end.
    DBGrid1->lookUp([this] {
        // The header-click field is handed to the filter once and then cleared, so a later search
        // with no click uses the filter's own order.
        const journal::Query q = journal::buildQuery(filter->filter(titleSort_));
        titleSort_.clear();
        journal_where_clause = q.where;
        journal_where_params = q.params;
        journal_sort_field = q.orderBy;
        openList();
        // The heading is taken from the two date pickers only after the list has opened, and
        // Button4Click prints under it.
        queried_ = report::Heading::of(filter->DateTimePicker1, filter->DateTimePicker2);
    });
}

// Example: with the clause " where fsdate>=?", params [d] and appended_ [7, 9], the result is "
// where fsdate>=? or ID=? or ID=?" with params [d, 7, 9]. Before any search the clause starts as "
// where 0", so only the added IDs can match.
QString TjxccnRijigl_w::listed(db::Params& params) const
{
    // Before any query only the rows just added are listed.
    QString where = journal_where_clause.isEmpty() ? QStringLiteral(" where 0") : journal_where_clause;
    params = journal_where_params;
    for (qint64 id : appended_) {
        where += QStringLiteral(" or ID=?");
        params << id;
    }
    return where;
}

void TjxccnRijigl_w::openList()
{
    db::Params params;
    const QString sql = journal::listSelect() + listed(params);
    cashbank::showAmounts(DBGrid1, {QStringLiteral("jiefang"), QStringLiteral("daifang")});
    // Rows are sorted by the chosen field, or by fsdate when none is set, and ID breaks ties so
    // rows with equal keys keep a stable order.
    DBGrid1->open(sql + QStringLiteral(" order by ") + (journal_sort_field.isEmpty() ? QStringLiteral("fsdate") : journal_sort_field) +
                      QStringLiteral(",ID"),
                  params);
    showCount();
}

void TjxccnRijigl_w::showCount()
{
    // The count goes in the footer of the summary column and is read from the grid's rows after
    // each open or reopen.
    DBGrid1->column(QStringLiteral("zhaiyao")).footerText(QStringLiteral("记录数:%1  合计:").arg(DBGrid1->rowCount()));
}

void TjxccnRijigl_w::titleClick(const QString& field)
{
    titleSort_ = field;
    find();
}

// The new ID joins the listed set, so the row shows even if the current filter would leave it out,
// and the cursor moves onto it.
void TjxccnRijigl_w::appended(qint64 id)
{
    appended_ << id;
    openList();
    DBGrid1->locate(QStringLiteral("ID"), id);
}

// Both rows written under one onlybs key are added in ID order, and the cursor ends on the last of
// them, the one with the highest ID. The table name passes through checkIdentifier before it goes
// into the SQL.
void TjxccnRijigl_w::appendedPair(const QString& key)
{
    const db::ResultSet ids = db::select(QStringLiteral("select ID from %1 where onlybs=? order by ID")
                                             .arg(db::checkIdentifier(tab_jxcchunaliushuizhangku)),
                                         {key});
    for (const auto& r : ids.rows())
        appended_ << r.value(0).toLongLong();
    openList();
    if (!appended_.isEmpty())
        DBGrid1->locate(QStringLiteral("ID"), appended_.last());
}

// Reruns the grid's current query without rebuilding the condition, then updates the footer count.
void TjxccnRijigl_w::refresh()
{
    DBGrid1->reopen();
    showCount();
}

qint64 TjxccnRijigl_w::currentId() const
{
    // Returns -1 when no row is current; callers test for that before acting.
    return DBGrid1->currentRow() < 0 ? -1 : DBGrid1->field(QStringLiteral("ID")).asInteger();
}

// Example: under "费用支出" a kReceipt row is refused and a kPayment row is allowed. A kind that none
// of the three lists names is allowed, and a caption other than the three allows every kind.
bool TjxccnRijigl_w::modeAllows(const QString& state) const
{
    const QString kind = state.trimmed();
    const QString m = mode();
    if (m == QStringLiteral("银行存取款"))
        return kind != journal::kReceipt && kind != journal::kPayment;
    if (m == QStringLiteral("费用支出"))
        return kind != journal::kDeposit && kind != journal::kWithdrawal && kind != journal::kTransfer &&
               kind != journal::kReceipt;
    if (m == QStringLiteral("其它收入"))
        return kind != journal::kDeposit && kind != journal::kWithdrawal && kind != journal::kTransfer &&
               kind != journal::kPayment;
    return true;
}

// prepareAdd uses the caption to decide which entry tabs show and to clear them before the dialog
// opens.
void TjxccnRijigl_w::Button1Click()
{
    jxccnRijigl_lr_w->prepareAdd(mode());
    ui::showModal(*jxccnRijigl_lr_w);
}

// The dialog's caption is set even if the change is then refused. The checks run in order: a
// current row, the mode's kinds (refused silently), the journal's own refusal (shown as an error),
// and loading. A row that cannot be loaded leaves the dialog closed.
void TjxccnRijigl_w::Button2Click()
{
    jxccnRijigl_lr_w->setWindowTitle(mode());
    if (DBGrid1->isEmpty() || currentId() < 0)
        return;
    if (!modeAllows(DBGrid1->field(QStringLiteral("state")).trimmed()))
        return;
    if (const QString why = journal::changeRefusal(currentId()); !why.isEmpty()) {
        ui::messages().error(why);
        return;
    }
    jxccnRijigl_lr_w->setMode(TjxccnRijigl_lr_w::Mode::Edit);
    if (!showRecordContent())
        return;
    ui::showModal(*jxccnRijigl_lr_w);
}

// Receipts and payments load as one row. Deposits, withdrawals and transfers load both rows that
// share the row's onlybs key, and fail when loadPair finds no pair. Any other state returns false.
bool TjxccnRijigl_w::showRecordContent()
{
    const qint64 id = currentId();
    const journal::Row row = journal::load(id);
    if (row.state == journal::kReceipt || row.state == journal::kPayment) {
        jxccnRijigl_lr_w->loadSingle(id, row);
        return true;
    }
    journal::Pair pair;
    if ((row.state == journal::kDeposit || row.state == journal::kWithdrawal || row.state == journal::kTransfer) &&
        journal::loadPair(row.onlybs, &pair)) {
        jxccnRijigl_lr_w->loadPair(row.state, row.onlybs, pair);
        return true;
    }
    return false;
}

// Uses the same mode gate as changing a row. It then checks the journal's refusal and asks for
// confirmation, removes the row by the ID read before the question, and reopens the unchanged
// query.
void TjxccnRijigl_w::Button3Click()
{
    if (DBGrid1->isEmpty() || currentId() < 0)
        return;
    if (!modeAllows(DBGrid1->field(QStringLiteral("state")).trimmed()))
        return;
    const qint64 id = currentId();
    if (const QString why = journal::removalRefusal(id); !why.isEmpty()) {
        ui::messages().error(why);
        return;
    }
    if (!ui::messages().question(QStringLiteral("确定要删除这条记录吗？"), QStringLiteral("删除")))
        return;
    journal::remove(id);
    refresh();
    ui::messages().info(QStringLiteral("记录已删除。"));
}

// Prints the listed condition, including rows added since the search, under the heading from the
// last search. It needs a non-empty grid and a period whose start does not follow its end.
void TjxccnRijigl_w::Button4Click()
{
    if (DBGrid1->isEmpty() || !filter->periodInOrder())
        return;
    db::Params params;
    const QString where = listed(params);
    cashbank::printJournal(queried_, where, params,
                           (journal_sort_field.isEmpty() ? QStringLiteral("fsdate") : journal_sort_field) + QStringLiteral(",ID"));
}

// A fresh search runs before the running balance opens, so the list matches the account and period
// that are passed on.
void TjxccnRijigl_w::Button8Click()
{
    if (!filter->searchable())
        return;
    // An account name that names no account is refused as an empty one.
    if (filter->ComboBox_zh->currentText().trimmed().isEmpty() || filter->Label_zhbm->text().trimmed().isEmpty()) {
        ui::messages().error(QStringLiteral("帐户名称不能为空值。"));
        filter->showAccountPanel();
        return;
    }
    find();
    cashbank::showRunningBalance(filter->Label_zhbm->text(), filter->ComboBox_zh->currentText().trimmed(), filter->Label_zh->text(),
                       filter->from(), filter->to());
}
