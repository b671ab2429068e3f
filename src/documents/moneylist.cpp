/*
 * A list screen for one-party money movements, built entirely from the MoneyList description it is
 * given: a search row, a grid and a row of buttons. find() first sets the filter to "0", which
 * matches nothing. It then runs search() inside the grid's look-up, and search() builds where_
 * with bound values, shows a readable hint and opens the list. listed() adds every ID in appended_
 * to the filter with "or", so rows added since the last query stay visible. Subclasses supply the
 * party picker, the dialog, the delete and the print form, and the dialog reports back through
 * added() and changed().
 */
#include "documents/moneylist.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/globals.h"
#include "base/messages.h"
#include "base/settings.h"
#include "documents/closedyear.h"
#include "documents/documents.h"
#include "excel/toExcel.h"
#include "report/reportform.h"
#include "ui/datebox.h"
#include "ui/datagrid.h"
#include "ui/fields.h"
#include "ui/loadedrecord.h"
#include "ui/namecode.h"
#include "ui/widgets.h"

namespace documents {

namespace {

// Makes a 270-wide container with a margin-less horizontal layout; the constructor casts layout()
// back to QHBoxLayout, which holds only because this function made that layout.
QWidget* panel(const QString& name, QWidget* parent)
{
    auto* w = new QWidget(parent);
    w->setObjectName(name);
    w->setFixedWidth(270);
    auto* row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    return w;
}

// Dates are bound and shown as "yyyy-MM-dd" text, both in the query parameters and in the hint.
QString day(const QDateEdit* picker) { return picker->date().toString(QStringLiteral("yyyy-MM-dd")); }

}  // namespace

// The base class is constructed first, so kind.name and kind.caption are read before kind is moved
// into kind_. The search field's items are date, party and account in that order, so index 0 (the
// one reset() selects) is the date search.
MoneyListScreen::MoneyListScreen(MoneyList kind) : ui::Form(kind.name, kind.caption), kind_(std::move(kind))
{
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    ComboBox1 = ui::comboBox(QStringLiteral("ComboBox1"), this, false);
    ComboBox1->addItems({kind_.dateItem, kind_.partyItem, QStringLiteral("帐户")});

    Panel_date = panel(QStringLiteral("Panel_date"), this);
    DateTimePicker1 = static_cast<QDateEdit*>(ui::FieldPanel::make(ui::FieldKind::Date, QStringLiteral("DateTimePicker1"), {}, this));
    DateTimePicker2 = static_cast<QDateEdit*>(ui::FieldPanel::make(ui::FieldKind::Date, QStringLiteral("DateTimePicker2"), {}, this));
    auto* dates = static_cast<QHBoxLayout*>(Panel_date->layout());
    dates->addWidget(ui::label(QStringLiteral("起始"), Panel_date));
    dates->addWidget(DateTimePicker1);
    dates->addWidget(ui::label(QStringLiteral("终止"), Panel_date));
    dates->addWidget(DateTimePicker2);

    Panel_party = panel(kind_.partyPanel, this);
    partyBox = ui::comboBox(kind_.partyBox, Panel_party);
    partyButton = ui::button(QStringLiteral("..."), kind_.partyButton, Panel_party);
    partyButton->setFixedWidth(26);
    partyCode = ui::label(QString(), Panel_party, kind_.partyCode);
    partyCode->setVisible(false);
    auto* party = static_cast<QHBoxLayout*>(Panel_party->layout());
    party->addWidget(ui::label(kind_.partyItem, Panel_party));
    party->addWidget(partyBox, 1);
    party->addWidget(partyButton);

    Panel_zh = panel(QStringLiteral("Panel_zh"), this);
    ComboBox_zh = ui::comboBox(QStringLiteral("ComboBox_zh"), Panel_zh);
    Label_zh = ui::label(QString(), Panel_zh, QStringLiteral("Label_zh"));
    Label_zh->setVisible(false);
    auto* zh = static_cast<QHBoxLayout*>(Panel_zh->layout());
    zh->addWidget(ui::label(QStringLiteral("帐户"), Panel_zh));
    zh->addWidget(ComboBox_zh, 1);
    // Each NameCode pairs a box with a hidden label that holds the chosen entry's code.
    party_ = new ui::NameCode(partyBox, partyCode, kind_.partyKind, ui::Typed::Named);
    account_ = new ui::NameCode(ComboBox_zh, Label_zh, ui::NameKind::CashAccount, ui::Typed::Named);

    // b.value(i) gives an empty string past the end of the list instead of failing; an empty entry
    // at position 6 means no Excel button is made.
    const QStringList& b = kind_.buttons;
    findButton = ui::button(QStringLiteral("查询(&F)"), b.value(0), this);
    resetButton = ui::button(QStringLiteral("复位(&T)"), b.value(1), this);
    auto* search = new QHBoxLayout;
    search->addWidget(ui::label(QStringLiteral("搜索字段"), this));
    search->addWidget(ComboBox1);
    search->addWidget(Panel_date);
    search->addWidget(Panel_party);
    search->addWidget(Panel_zh);
    search->addWidget(findButton);
    search->addWidget(resetButton);
    search->addStretch();

    DBGrid1 = new ui::DataGrid(QStringLiteral("DBGrid1"), this);
    DBGrid1->setRowSelect(true);
    // Columns are titled and sized by position from kind_.columns; column 0's footer counts the
    // listed rows.
    for (int i = 0; i < kind_.columns.size(); ++i)
        DBGrid1->column(i).title(kind_.columns[i].first).width(kind_.columns[i].second).titleCentered();
    DBGrid1->column(0).footerCount();
    for (const QString& f : kind_.hidden)
        DBGrid1->column(f).hide();

    addButton = ui::button(QStringLiteral("新增(&A)"), b.value(2), this);
    editButton = ui::button(QStringLiteral("修改(&E)"), b.value(3), this);
    deleteButton = ui::button(QStringLiteral("删除(&D)"), b.value(4), this);
    printButton = ui::button(QStringLiteral("打印(&P)"), b.value(5), this);
    QList<QPushButton*> row{addButton, editButton, deleteButton, printButton};
    // excelButton stays nullptr unless a name is given at position 6, and only then is exportClick
    // connected.
    if (!b.value(6).isEmpty()) {
        excelButton = ui::button(QStringLiteral("导出Excel"), b.value(6), this);
        row << excelButton;
        ui::onClick(excelButton, [this] { exportClick(); });
    }
    closeButton = ui::button(QStringLiteral("关闭(&C)"), b.value(7), this);
    row << closeButton;

    auto* box = new QVBoxLayout(this);
    box->addLayout(search);
    box->addWidget(DBGrid1, 1);
    auto* foot = new QHBoxLayout;
    foot->addStretch();
    for (QPushButton* button : row)
        foot->addWidget(button);
    box->addLayout(foot);

    connect(ComboBox1, &QComboBox::currentIndexChanged, this, ui::handler([this] { ComboBox1Change(); }));
    // Enter in the end date, the party box or the account box runs a search; Enter in the start
    // date only moves on to the end date.
    for (QWidget* w : {static_cast<QWidget*>(DateTimePicker2), static_cast<QWidget*>(partyBox),
                       static_cast<QWidget*>(ComboBox_zh)})
        ui::onEnter(w, [this] { find(); });
    ui::onEnter(DateTimePicker1, [this] { DateTimePicker2->setFocus(); });
    ui::onClick(findButton, [this] { find(); });
    ui::onClick(resetButton, [this] { reset(); });
    ui::onClick(partyButton, [this] { openPartyPicker(); });
    ui::onClick(addButton, [this] { addClick(); });
    ui::onClick(editButton, [this] { editClick(); });
    ui::onClick(deleteButton, [this] { deleteClick(); });
    ui::onClick(printButton, [this] { printClick(); });
    ui::onClick(closeButton, [this] { close(); });
    // The screen starts in query mode, with add, edit and delete hidden until setEntryMode(true).
    setEntryMode(false);
    resize(860, 520);
}

// kind_.table is dereferenced at every call, so the table-name global is read as it is now; the
// table alias "k" is what shownColumns qualifies its columns with.
QString MoneyListScreen::rows() const
{
    return QStringLiteral("select ") + shownColumns(*kind_.table, QStringLiteral("k")) + QStringLiteral(" from ") +
           db::checkIdentifier(*kind_.table) + QStringLiteral(" k");
}

void MoneyListScreen::setEntryMode(bool entry)
{
    entry_ = entry;
    for (QPushButton* b : {addButton, editButton, deleteButton})
        b->setVisible(entry);
    // Outside entry mode an empty std::function clears the double-click handler, so a double-click
    // opens no dialog.
    DBGrid1->setDoubleClickHandler(entry ? std::function<void()>([this] { editClick(); }) : std::function<void()>());
}

// Fills both lists, resets to today's date search, then searches, so the screen opens showing
// today's movements.
void MoneyListScreen::FormShow()
{
    fillAccountList();
    fillPartyList();
    reset();
    find();
}

void MoneyListScreen::fillAccountList() { account_->refill(); }

void MoneyListScreen::fillPartyList() { party_->refill(); }

void MoneyListScreen::chooseParty(const QString& code)
{
    if (code.trimmed().isEmpty())
        party_->clear();
    else
        party_->pick(code);
}

void MoneyListScreen::reset()
{
    // Both ends of the period are set to today, so a reset lists one day.
    DateTimePicker1->setDate(QDate::currentDate());
    DateTimePicker2->setDate(QDate::currentDate());
    // setCurrentIndex emits no change when the index is already 0, so ComboBox1Change is called
    // directly in that case; either way the panels match the field.
    if (ComboBox1->currentIndex() != 0)
        ComboBox1->setCurrentIndex(0);  // runs ComboBox1Change
    else
        ComboBox1Change();
}

// Panels are chosen by the item's text; the party and account lists are filled lazily the first
// time their panel is shown empty.
void MoneyListScreen::ComboBox1Change()
{
    const QString field = ComboBox1->currentText();
    Panel_date->setVisible(field == kind_.dateItem);
    Panel_party->setVisible(field == kind_.partyItem);
    Panel_zh->setVisible(field == QStringLiteral("帐户"));
    if (field == kind_.partyItem && partyBox->count() == 0)
        fillPartyList();
    if (field == QStringLiteral("帐户") && ComboBox_zh->count() == 0)
        fillAccountList();
}

// An out-of-order period returns before anything is cleared, so the earlier list and its filter
// stay as they were.
void MoneyListScreen::find()
{
    if (!ui::periodInOrder(DateTimePicker1, DateTimePicker2))
        return;
    // A refused search lists nothing (no earlier search's rows), and prints nothing.
    where_ = QStringLiteral("0");
    params_.clear();
    appended_.clear();
    queried_ = {};
    DBGrid1->lookUp([this] { search(); });
}

// The closed-period check runs before any filter is built, so a refusal leaves where_ at the "0"
// that find() set.
void MoneyListScreen::search()
{
    documents::refuseClosedPeriod(DateTimePicker1->date(), DateTimePicker2->date(), {*kind_.table});
    const QString d1 = day(DateTimePicker1);
    const QString d2 = day(DateTimePicker2);
    // where_ uses placeholders bound to d1 and d2. The hint puts the same values into the text
    // only to serve as the find button's tooltip; it is never executed.
    where_ = QStringLiteral("(%1>=? and %1<=?)").arg(kind_.dateColumn);
    params_ = {d1, d2};
    QString hint = QStringLiteral(" where (%1>='%2' and %1<='%3')").arg(kind_.dateColumn, d1, d2);
    const QString field = ComboBox1->currentText();
    // With an empty name the condition is "column>0", meaning every movement that has a code.
    // Otherwise NameCode::condition appends its own bound values to params_ and returns the text
    // that uses them.
    auto byCode = [&](const QString& column, const QString& nameColumn, ui::NameCode* code) {
        if (code->name().isEmpty()) {
            where_ += QStringLiteral(" and %1>0").arg(column);
            hint += QStringLiteral(" and %1>0").arg(column);
            return;
        }
        // Every entry the box chooses, a movement of an entry deleted since by the name it
        // stored; a name that names no entry selects nothing.
        const QString condition = code->condition(column, nameColumn, params_);
        where_ += QStringLiteral(" and ") + condition;
        hint += QStringLiteral(" and ") + condition;
    };
    // The date search adds no further condition; the period applies on every field.
    if (field == kind_.partyItem)
        byCode(kind_.partyColumn, kind_.partyNameColumn, party_);
    else if (field == QStringLiteral("帐户"))
        byCode(QStringLiteral("zh_bianma"), kind_.accountNameColumn, account_);
    findButton->setToolTip(hint);
    openList();
    // queried_ is set only when the search ran to the end; printClick takes its period heading
    // from it.
    queried_ = report::Heading::of(DateTimePicker1, DateTimePicker2);
}

// Example: where_ "(d>=? and d<=?)" with appended_ {7} gives " where ((d>=? and d<=?)) or ID=?"
// with the parameters d1, d2, 7. The IDs are appended in the same order as their placeholders.
QString MoneyListScreen::listed(db::Params& params) const
{
    QString where = QStringLiteral(" where (") + where_ + QStringLiteral(")");
    params = params_;
    for (qint64 id : appended_) {
        where += QStringLiteral(" or ID=?");
        params << id;
    }
    return where;
}

void MoneyListScreen::openList()
{
    db::Params params;
    const QString sql = rows() + listed(params);
    // The amounts at the amount setting as it is now, their total too.
    const QString shown = Settings::formatForDecimals(appSettings().amountDecimals());
    // The amount format and the footer sum are set again at each open, so a changed decimals
    // setting shows at the next query.
    DBGrid1->column(kind_.amountColumn).format(shown).footerSum(shown);
    DBGrid1->open(sql, params);
}

qint64 MoneyListScreen::currentId() const
{
    // Returns -1 when the grid has no current row.
    return DBGrid1->currentRow() < 0 ? -1 : DBGrid1->field(QStringLiteral("ID")).asInteger();
}

void MoneyListScreen::addClick() { openAdd(); }

// Shows the refusal message itself and returns true when the row may not be changed.
bool MoneyListScreen::closedRowRefused(qint64 id)
{
    const QString why = closedRowsRefusal(*kind_.table, kind_.dateColumn, QStringLiteral("ID"), id);
    if (!why.isEmpty())
        ui::messages().error(why);
    return !why.isEmpty();
}

void MoneyListScreen::editClick()
{
    if (DBGrid1->isEmpty() || currentId() < 0 || closedRowRefused(currentId()))
        return;
    openEdit(currentId());
}

void MoneyListScreen::deleteClick()
{
    if (DBGrid1->isEmpty() || currentId() < 0 || closedRowRefused(currentId()))
        return;
    // The ID is read before the confirmation question, and reopen() reruns the same query
    // afterwards.
    const qint64 id = currentId();
    if (!ui::messages().question(QStringLiteral("确定要删除这条记录吗？")))
        return;
    removeRow(id);
    DBGrid1->reopen();
}

void MoneyListScreen::added(qint64 id)
{
    // The new ID is kept so the movement is listed even when it falls outside the filter; locate
    // then puts the cursor on it.
    appended_ << id;
    openList();
    DBGrid1->locate(QStringLiteral("ID"), id);
}

bool MoneyListScreen::changed(ui::LoadedRecord& dialog, const std::function<bool(qint64)>& update)
{
    // The grid is reopened after every update, whether or not a row was written, and the update's
    // result is passed through.
    return dialog.write([&](const QVariant& id) {
        const bool written = update(id.toLongLong());
        DBGrid1->reopen();
        return written;
    });
}

void MoneyListScreen::printClick()
{
    if (DBGrid1->isEmpty() || !ui::periodInOrder(DateTimePicker1, DateTimePicker2))
        return;
    report::ReportForm* form = printForm();
    form->rq->text = queried_.period();
    form->bt->text = kind_.printTitle;
    db::Params params;
    // The print uses the same rows and condition as the grid, ordered by date.
    form->open(rows() + listed(params) + QStringLiteral(" order by ") + kind_.dateColumn, params);
    form->preview();
}

void MoneyListScreen::exportClick()
{
    // The export reads the shared excel_export_grid, so it is pointed at this grid before the
    // modal export window opens.
    excel_export_grid = DBGrid1;
    ui::showModal(*toExcel_w);
}

}  // namespace documents
