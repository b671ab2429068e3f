/*
 * Runs the cashier journal screen: it queries the chosen set's entries for a period, filtered by
 * account, kind and summary and sorted by a chosen column. It adds and edits entries through
 * yhcqkgl_lr_w, deletes entries, and builds the running balance shown by yhckliushuizhang_w. find
 * turns the filter widgets into a where clause, parameters and order; these are kept in where_,
 * params_ and orderBy_ so that openList can list again without reading the widgets. appended_
 * holds the IDs of rows saved since the last query. The window caption is the mode: ComboBox4Click
 * and N4Click set it, bankMode and cashMode read it, and Button4Click passes it to the entry
 * dialog.
 */
#include "ledger/yhcqkgl.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/dispatch.h"
#include "base/forms.h"
#include "base/globals.h"
#include "base/messages.h"
#include "cashbank/balances.h"
#include "cashbank/journal.h"
#include "ledger/accountsets.h"
#include "ledger/bankledger.h"
#include "ledger/yhckliushuizhang.h"
#include "ledger/yhcqkgl_lr.h"
#include "ledger/yhzhyueshow.h"
#include "ledger/zhanghugl.h"
#include "ui/namecode.h"
#include "ui/datebox.h"
#include "ui/datagrid.h"
#include "ui/fields.h"
#include "ui/popupgate.h"
#include "ui/widgets.h"

REGISTER_FORM(Tyhcqkgl_w, yhcqkgl_w)

MENU_ACTION("出纳日记账")
{
    // Nothing opens until a set is chosen. Clearing the account text before showing starts the
    // screen with no account.
    if (!ledger::requireChosenSet())
        return;
    yhcqkgl_w->setWindowTitle(QStringLiteral("出纳日记账"));
    yhcqkgl_w->ComboBox4->setEditText(QString());
    ui::showModal(*yhcqkgl_w);
}

namespace {
// The three captions double as mode values: bankMode and cashMode compare the whole caption with
// them, and the entry dialog's prepareAdd compares the caption it is given with the bank one.
const QString kJournal = QStringLiteral("出纳日记帐");
const QString kBank = QStringLiteral("银行存款明细帐");
const QString kCash = QStringLiteral("现金明细帐");
}  // namespace

Tyhcqkgl_w::Tyhcqkgl_w() : ui::Form(QStringLiteral("yhcqkgl_w"), kJournal)
{
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    SpeedButton4 = new QToolButton(this);
    SpeedButton4->setObjectName(QStringLiteral("SpeedButton4"));
    SpeedButton4->setText(QStringLiteral("时段"));
    periodMenu = new QMenu(this);
    // The period items set nothing: the dates are chosen in the pickers.
    for (const char* item : {"今天", "本周", "上周", "本期", "本期上旬", "本期中旬", "本期下旬", "上期", "本年", "上年"})
        periodMenu->addAction(QString::fromUtf8(item));
    DateTimePicker1 = static_cast<QDateEdit*>(ui::FieldPanel::make(ui::FieldKind::Date, QStringLiteral("DateTimePicker1"), {}, this));
    DateTimePicker2 = static_cast<QDateEdit*>(ui::FieldPanel::make(ui::FieldKind::Date, QStringLiteral("DateTimePicker2"), {}, this));
    const QDate today = QDate::currentDate();
    // The default period runs from the first day of the current month to today.
    DateTimePicker1->setDate(QDate(today.year(), today.month(), 1));
    DateTimePicker2->setDate(today);
    auto* accountCaption = new ui::ClickLabel(QStringLiteral("帐户"), QStringLiteral("Label4"), this);
    Label4 = accountCaption;
    ComboBox4 = ui::comboBox(QStringLiteral("ComboBox4"), this);
    ComboBox5 = ui::comboBox(QStringLiteral("ComboBox5"), this);
    ComboBox5->addItems({QStringLiteral("存款"), QStringLiteral("取款"), QStringLiteral("转帐"), QStringLiteral("收款"), QStringLiteral("付款")});
    // With index -1 no kind is selected, so find passes an empty kind.
    ComboBox5->setCurrentIndex(-1);
    Edit6 = ui::lineEdit(QStringLiteral("Edit6"), this);
    ToolButton1 = new QToolButton(this);
    ToolButton1->setObjectName(QStringLiteral("ToolButton1"));
    ToolButton1->setText(QStringLiteral("菜单"));
    Button9 = ui::button(QStringLiteral("查询(&F)"), QStringLiteral("Button9"), this);
    Button4 = ui::button(QStringLiteral("新增(&A)"), QStringLiteral("Button4"), this);
    Button3 = ui::button(QStringLiteral("修改(&E)"), QStringLiteral("Button3"), this);
    DBGrid1 = new ui::DataGrid(QStringLiteral("DBGrid1"), this);
    DBGrid1->setRowSelect(true);
    // Entry i describes grid column i. Entries with an empty title (columns 2 and 7) are hidden,
    // and so is every column past the list, from 9 through 15.
    const QList<std::pair<QString, int>> shown = {{QStringLiteral("日期"), 64},     {QStringLiteral("摘要"), 150},
                                                  {QString(), 0},                   {QStringLiteral("帐户"), 85},
                                                  {QStringLiteral("帐号"), 85},     {QStringLiteral("借方金额"), 72},
                                                  {QStringLiteral("贷方金额"), 72}, {QString(), 0},
                                                  {QStringLiteral("结算方式"), 54}};
    for (int i = 0; i < 16; ++i) {
        if (i < shown.size() && !shown[i].first.isEmpty())
            DBGrid1->column(i).title(shown[i].first).width(shown[i].second).titleCentered();
        else
            DBGrid1->column(i).hide();
    }
    // Columns 5 and 6 are the debit and credit amounts. Each is formatted to the ledger's decimals
    // and totalled in its footer, beside the count that showCount writes in column 1.
    DBGrid1->column(5).format(journal::amountMask(bankledger::kDecimals)).footerSum(QStringLiteral("0.00"));
    DBGrid1->column(6).format(journal::amountMask(bankledger::kDecimals)).footerSum(QStringLiteral("0.00"));
    DBGrid1->setDoubleClickHandler([this] { Button3Click(); });
    ComboBox3 = ui::comboBox(QStringLiteral("ComboBox3"), this);
    ComboBox3->addItems({QStringLiteral("日期"), QStringLiteral("帐户"), QStringLiteral("借方金额"), QStringLiteral("贷方金额"),
                         QStringLiteral("结算方式"), QStringLiteral(" ")});
    ComboBox3->setCurrentIndex(-1);
    Button5 = ui::button(QStringLiteral("关闭(&C)"), QStringLiteral("Button5"), this);
    Edit5 = ui::lineEdit(QStringLiteral("Edit5"), this);
    Edit7 = ui::lineEdit(QStringLiteral("Edit7"), this);
    Button7 = ui::button(QStringLiteral("流水帐"), QStringLiteral("Button7"), this);
    // Edit5 and Edit7 receive the chosen account's code and number from account_. Button7 stays
    // hidden and is reached through the N2 menu item.
    for (QWidget* w : std::initializer_list<QWidget*>{Edit5, Edit7, Button7})
        w->setVisible(false);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    N11 = PopupMenu1->addAction(QStringLiteral("帐户设置"));
    ui::gateLike(N11, QStringLiteral("帐户管理"));
    PopupMenu1->addSeparator();
    N2 = PopupMenu1->addAction(kJournal);
    PopupMenu1->addSeparator();
    N1 = PopupMenu1->addAction(QStringLiteral("阅览货币资金余额"));
    PopupMenu1->addSeparator();
    N7 = PopupMenu1->addAction(QStringLiteral("删除"));
    PopupMenu1->addSeparator();
    N4 = PopupMenu1->addAction(QStringLiteral("复位"));
    // N2's caption and enabled state are worked out each time the menu opens, from the account
    // text and the caption.
    connect(PopupMenu1, &QMenu::aboutToShow, this, ui::handler([this] { PopupMenu1Popup(); }));
    connect(N11, &QAction::triggered, this, ui::handler([this] { N11Click(); }));
    connect(N2, &QAction::triggered, this, ui::handler([this] { N2Click(); }));
    connect(N1, &QAction::triggered, this, ui::handler([this] { N1Click(); }));
    connect(N7, &QAction::triggered, this, ui::handler([this] { N7Click(); }));
    connect(N4, &QAction::triggered, this, ui::handler([this] { N4Click(); }));

    // account_ ties the name typed or picked in ComboBox4 to the code it writes into Edit5.
    account_ = new ui::NameCode(ComboBox4, Edit5, ui::NameKind::BankAccount);
    // The number is copied before ComboBox4Click runs, so the mode is decided with the code and
    // number of the new account already in place.
    connect(account_, &ui::NameCode::codeChanged, this, ui::handler([this] {
                Edit7->setText(account_->detail());
                ComboBox4Click();
            }));
    // Typing also re-checks the mode, but ComboBox4Click changes it only while Edit5 holds a code.
    connect(ComboBox4, &QComboBox::editTextChanged, this, ui::handler([this] { ComboBox4Click(); }));

    auto* top = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{SpeedButton4, DateTimePicker1, ui::label(QStringLiteral("至"), this), DateTimePicker2,
                                                      Label4, ComboBox4, ui::label(QStringLiteral("操作"), this), ComboBox5,
                                                      ui::label(QStringLiteral("摘要"), this), Edit6, ToolButton1})
        top->addWidget(w);
    top->addStretch();
    for (QWidget* w : {Button9, Button4, Button3})
        top->addWidget(w);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(ui::label(QStringLiteral("排序"), this));
    bottom->addWidget(ComboBox3);
    bottom->addStretch();
    bottom->addWidget(Button5);
    auto* box = new QVBoxLayout(this);
    box->addLayout(top);
    box->addWidget(DBGrid1, 1);
    box->addLayout(bottom);

    connect(accountCaption, &ui::ClickLabel::clicked, this, ui::handler([this] { Label4Click(); }));
    connect(SpeedButton4, &QToolButton::clicked, this, [this] { periodMenu->popup(QCursor::pos()); });
    connect(ToolButton1, &QToolButton::clicked, this, [this] { PopupMenu1->popup(QCursor::pos()); });
    ui::onEnter(DateTimePicker1, [this] { DateTimePicker2->setFocus(); });
    // Enter in the second date, the account, the kind, the summary or the sort box runs the query.
    for (QWidget* w : std::initializer_list<QWidget*>{DateTimePicker2, ComboBox4, ComboBox5, Edit6, ComboBox3})
        ui::onEnter(w, [this] { find(); });
    ui::onClick(Button9, [this] { find(); });
    ui::onClick(Button4, [this] { Button4Click(); });
    ui::onClick(Button3, [this] { Button3Click(); });
    ui::onClick(Button7, [this] { Button7Click(); });
    ui::onClick(Button5, [this] { close(); });
    resize(820, 500);
}

void Tyhcqkgl_w::FormShow()
{
    // The order matters. The account lists are reloaded first, both here and in the entry dialog.
    // N4Click then clears the filters and resets the caption, and find finally queries with the
    // cleared filters.
    Label4Click();
    yhcqkgl_lr_w->refillAccounts();
    N4Click();
    find();
}

bool Tyhcqkgl_w::bankMode() const { return windowTitle() == kBank; }
bool Tyhcqkgl_w::cashMode() const { return windowTitle() == kCash; }

void Tyhcqkgl_w::Label4Click()
{
    account_->clear();
    account_->refill();
}

void Tyhcqkgl_w::ComboBox4Click()
{
    // For example, an empty name gives the journal caption; "现金" with a code gives the cash
    // caption and cash mode in the dialog; any other name with a code gives the bank caption.
    const QString name = ComboBox4->currentText().trimmed();
    if (name.isEmpty()) {
        setWindowTitle(kJournal);
        return;
    }
    if (Edit5->text().trimmed().isEmpty())
        return;  // a name of no account changes no mode
    const bool cash = name == QStringLiteral("现金");
    setWindowTitle(cash ? kCash : kBank);
    yhcqkgl_lr_w->setCashMode(cash);
    N2->setText(cash ? QStringLiteral("现金明细帐簿阅览") : QStringLiteral("银行存款明细帐簿阅览"));
}

void Tyhcqkgl_w::find()
{
    // When the period check fails, nothing is queried and the grid keeps the rows it had.
    if (!ui::periodInOrder(DateTimePicker1, DateTimePicker2))
        return;
    bankledger::Filter f;
    f.from = DateTimePicker1->date();
    f.to = DateTimePicker2->date();
    // Filtering by account happens only when a name is shown, although Edit5's code is passed in
    // every case.
    f.byAccount = !ComboBox4->currentText().trimmed().isEmpty();
    f.code = Edit5->text();
    f.summary = Edit6->text();
    f.kind = ComboBox5->currentText();
    f.sort = ComboBox3->currentText();
    const bankledger::Query q = bankledger::journalQuery(f);
    where_ = q.where;
    params_ = q.params;
    orderBy_ = q.orderBy;
    // A new query drops the rows kept from earlier saves.
    appended_.clear();
    openList();
}

void Tyhcqkgl_w::openList()
{
    // An empty where clause becomes "where 0", which matches no row, so only saved rows appear.
    // For example, with no clause and appended_ = {42}, the SQL ends "where 0 or ID=?" with
    // parameter 42.
    QString sql = bankledger::listSelect() + (where_.isEmpty() ? QStringLiteral(" where 0") : where_);
    db::Params params = params_;
    for (qint64 id : appended_) {
        sql += QStringLiteral(" or ID=?");
        params << id;
    }
    // With no chosen sort, rows come in date order, and in ID order within a date.
    DBGrid1->open(sql + QStringLiteral(" order by ") + (orderBy_.isEmpty() ? QStringLiteral("fsdate,ID") : orderBy_), params);
    showCount();
}

void Tyhcqkgl_w::showCount()
{
    // The row count goes into the footer of column 1, beside the debit and credit totals.
    DBGrid1->column(1).footerText(QStringLiteral("记录数:%1  合计:").arg(DBGrid1->rowCount()));
}

void Tyhcqkgl_w::appended(qint64 id)
{
    // The new row is OR-ed into the list, so it shows even when the filter would not match it, and
    // the cursor moves to it.
    appended_ << id;
    openList();
    DBGrid1->locate(QStringLiteral("ID"), id);
}

void Tyhcqkgl_w::appendedPair(const QString& key)
{
    // The two rows of a pair entry share one onlybs key, so every row with that key is added. The
    // cursor lands on the last ID, which is the highest one because of the ID order.
    const db::ResultSet ids = db::select(
        QStringLiteral("select ID from %1 where onlybs=? order by ID").arg(db::checkIdentifier(tab_chunaliushuizhangku)), {key});
    for (const auto& r : ids.rows())
        appended_ << r.value(0).toLongLong();
    openList();
    if (!appended_.isEmpty())
        DBGrid1->locate(QStringLiteral("ID"), appended_.last());
}

void Tyhcqkgl_w::refresh()
{
    // The current row is read before the list is reopened and is then found again by ID. With no
    // current row, -1 is used.
    const qint64 id = currentId();
    openList();
    DBGrid1->locate(QStringLiteral("ID"), id);
}

qint64 Tyhcqkgl_w::currentId() const
{
    // -1 means no current row. Callers test for it before editing or deleting.
    return DBGrid1->currentRow() < 0 ? -1 : DBGrid1->field(QStringLiteral("ID")).asInteger();
}

void Tyhcqkgl_w::Button4Click()
{
    // The dialog shows the tabs that fit this caption and takes the first of them.
    yhcqkgl_lr_w->prepareAdd(windowTitle());
    ui::showModal(*yhcqkgl_lr_w);
}

void Tyhcqkgl_w::Button3Click()
{
    if (DBGrid1->isEmpty() || currentId() < 0)
        return;
    // The button caption switches the dialog to edit mode, because the dialog's adding() checks
    // for the "新增" prefix.
    yhcqkgl_lr_w->Button1->setText(QStringLiteral("修改后保存(&S)"));
    showRecordContent();
    ui::showModal(*yhcqkgl_lr_w);
}

void Tyhcqkgl_w::showRecordContent()
{
    bankledger::Entry e;
    QString key;
    // The dialog is filled only when the entry loads. Otherwise it is shown with whatever it held
    // before.
    if (bankledger::loadEntry(currentId(), &e, &key))
        yhcqkgl_lr_w->loadEntry(currentId(), e, key);
}

void Tyhcqkgl_w::PopupMenu1Popup()
{
    // With no account there is no running balance to show, so N2 is disabled and keeps the journal
    // caption.
    if (ComboBox4->currentText().trimmed().isEmpty()) {
        N2->setEnabled(false);
        N2->setText(kJournal);
        return;
    }
    N2->setEnabled(true);
    N2->setText(cashMode() ? QStringLiteral("现金明细帐阅览") : QStringLiteral("银行存款明细帐阅览"));
}

void Tyhcqkgl_w::contextMenuEvent(QContextMenuEvent* e) { PopupMenu1->popup(e->globalPos()); }

void Tyhcqkgl_w::N11Click()
{
    ui::showModal(*zhanghugl_w);
    // The account list is reloaded after account management, which may have changed the accounts.
    Label4Click();
}

void Tyhcqkgl_w::N2Click() { Button7Click(); }

void Tyhcqkgl_w::N1Click() { ui::showModal(*yhzhyueshow_w); }

void Tyhcqkgl_w::N7Click()
{
    if (DBGrid1->isEmpty() || currentId() < 0)
        return;
    const qint64 id = currentId();
    // onlybs is read before the delete, while the row still exists. After the delete, a pair entry
    // runs a full query, which also drops saved rows, while a single entry only relists.
    const bool pair = !DBGrid1->field(QStringLiteral("onlybs")).trimmed().isEmpty();
    if (!ui::messages().question(QStringLiteral("确定要删除这条记录吗？"), QStringLiteral("删除")))
        return;
    bankledger::removeEntry(id);
    if (pair)
        find();
    else
        openList();
    ui::messages().info(QStringLiteral("记录已删除。"));
}

void Tyhcqkgl_w::N4Click()
{
    ComboBox5->setCurrentIndex(-1);
    ComboBox5->setEditText(QString());
    Edit6->clear();
    {
        // The hidden code and number keep the last choice; the list is not queried again.
        const QSignalBlocker quiet(ComboBox4);
        ComboBox4->setEditText(QString());
    }
    ComboBox3->setCurrentIndex(-1);
    ComboBox3->setEditText(QString());
    // The caption is set directly, because ComboBox4's signals were blocked while its text was
    // cleared.
    setWindowTitle(kJournal);
}

void Tyhcqkgl_w::Button7Click()
{
    if (!ui::periodInOrder(DateTimePicker1, DateTimePicker2))
        return;
    // The caption comes from N2's text: "银行…" gives the bank caption, and anything else, including
    // the journal caption, gives the cash caption.
    const QString title = N2->text().startsWith(QStringLiteral("银行")) ? kBank : kCash;
    // A name that names no account is refused as an empty one.
    if (ComboBox4->currentText().trimmed().isEmpty() || Edit5->text().trimmed().isEmpty()) {
        ui::messages().error(QStringLiteral("帐户名称不能为空。"));
        return;
    }
    // The journal is queried again before the balance is built.
    find();
    const cashbank::RunningTables tables = bankledger::runningTables();
    cashbank::buildRunningBalance(Edit5->text().trimmed(), DateTimePicker1->date(), DateTimePicker2->date(), tables);
    // running_balance_table must be set before the running-balance form is shown, because its
    // FormShow lists that table.
    running_balance_table = tables.target;
    yhckliushuizhang_w->setup(title, QStringLiteral("开户行:") + ComboBox4->currentText().trimmed() + QStringLiteral(" 帐号:") +
                                         Edit7->text().trimmed());
    ui::showModal(*yhckliushuizhang_w);
}
