/*
 * Stores contract receipt and payment rows in one table and rebuilds a per-contract settlement
 * from them, behind a three-page modal screen. The contractmoney functions run the SQL: lookup
 * copies a contract's name, party and total; add, update and remove change single rows; settle
 * rebuilds hetongjiesuanku for a period. The window caption decides whether receipts or payments
 * are current. list runs one query for that kind and opens it in both money grids, and the entry
 * card writes through appendsave or editsave. The start pickers of the three pages follow one
 * another, and so do the end pickers, so pickers 1 to 4 stand for the period of both money pages.
 */
#include "office/hetonggl_sfkuan.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include "base/dispatch.h"
#include "base/forms.h"
#include "base/globals.h"
#include "base/money.h"
#include "base/permissions.h"
#include "base/settings.h"
#include "base/text.h"
#include "office/hetonggl_sfkuan_lr.h"
#include "office/records.h"
#include "ui/loadedrecord.h"
#include "ui/datebox.h"
#include "ui/datagrid.h"
#include "ui/fields.h"
#include "base/messages.h"
#include "ui/widgets.h"

REGISTER_FORM(Thetonggl_sfkuan_w, hetonggl_sfkuan_w)

MENU_ACTION("收款情况") { hetonggl_sfkuan_w->openPage(Thetonggl_sfkuan_w::Page::Receipts); }
MENU_ACTION("付款情况") { hetonggl_sfkuan_w->openPage(Thetonggl_sfkuan_w::Page::Payments); }
MENU_ACTION("结算查询") { hetonggl_sfkuan_w->openPage(Thetonggl_sfkuan_w::Page::Settlement); }

namespace contractmoney {

namespace {

// The table name is pasted into SQL text, so every statement passes it through
// db::checkIdentifier.
QString table() { return db::checkIdentifier(tab_hetongsfkuanmxku); }

// Parameters are in the insert's column order: number, name, date, amount, party, kind, contract
// total. update relies on the kind sitting at index 5. The number is trimmed and upper-cased as
// lookup does. The date is stored as zero-padded year-month-day text, so the plain text
// comparisons in list and settle order by day.
db::Params values(const Entry& e)
{
    const int decimals = appSettings().amountDecimals();
    return {e.htbianma.trimmed().toUpper(), e.contract.htname.trimmed(), e.sfdate.toString(QStringLiteral("yyyy-MM-dd")),
            money::toStore(e.jine, decimals, e.keptAmount), e.contract.yifang.trimmed(), e.sftype,
            e.contract.htze};  // the contract's amount as it stores it: a copy, never typed here
}

}  // namespace

// The number is matched after trimming and upper-casing, the same form values() stores, so a
// number typed in lower case still finds its contract. With no matching row the result is nullopt.
std::optional<ContractCopy> lookup(const QString& number)
{
    const db::ResultSet r = db::select(QStringLiteral("select htname, yifang, htjine from ") +
                                           db::checkIdentifier(tab_hetongku) + QStringLiteral(" where htbianma=?"),
                                       {number.trimmed().toUpper()});
    if (r.isEmpty())
        return std::nullopt;
    // The contract's htjine becomes the copy's htze, which is later stored with every row.
    return ContractCopy{r.field("htname").trimmed(), r.field("yifang").trimmed(), r.field("htjine").asFloat()};
}

// Returns the new row's ID through last_insert_rowid(), read right after the insert. appendsave
// keeps that ID in added_ and locates it in both grids.
qint64 add(const Entry& e)
{
    db::exec(QStringLiteral("insert into ") + table() +
                 QStringLiteral("(htbianma,htname,sfdate,jine,yifang,sftype,htze) values(?,?,?,?,?,?,?)"),
             values(e));
    return db::scalar(QStringLiteral("select last_insert_rowid()")).toLongLong();
}

bool update(qint64 id, const Entry& e)
{
    // A row stays of the kind it was entered as: receipts and payments are told apart by it.
    db::Params v = values(e);
    // Dropping index 5 leaves six parameters in the order of the set clause, and the ID appended
    // last fills where ID=?. The result is true only when exec reports more than zero rows
    // changed.
    v.removeAt(5);  // sftype
    v << id;
    return db::exec(QStringLiteral("update ") + table() +
                        QStringLiteral(" set htbianma=?,htname=?,sfdate=?,jine=?,yifang=?,htze=? where ID=?"),
                    v) > 0;
}

void remove(qint64 id) { db::exec(QStringLiteral("delete from ") + table() + QStringLiteral(" where ID=?"), {id}); }

void settle(const QDate& from, const QDate& to)
{
    db::Transaction t(db::Transaction::Mode::Immediate);
    db::exec(QStringLiteral("delete from hetongjiesuanku"));
    // Grouping by number gives one row per contract, and max() picks one value where the copied
    // columns differ between its rows. The amount sum adds receipts and payments alike: receipts
    // of 100 and 50 plus a payment of 30 give jine 180. Both period bounds are inclusive.
    db::exec(QStringLiteral("insert into hetongjiesuanku(htbianma,htname,yifang,sftype,jine,htze) "
                            "select htbianma,max(htname),max(yifang),max(sftype),%1,max(htze) from %2 "
                            "where sfdate>=? and sfdate<=? group by htbianma")
                 .arg(money::sqlSum(QStringLiteral("jine"), appSettings().amountDecimals()), table()),
             {from.toString(QStringLiteral("yyyy-MM-dd")), to.toString(QStringLiteral("yyyy-MM-dd"))});
    t.commit();
}

}  // namespace contractmoney

namespace {

// These captions double as the mode. receiptsMode compares the window title with kReceiptsCaption,
// so setting the title switches the kind the screen lists and writes.
const QString kReceiptsCaption = QStringLiteral("合同管理_收款");
const QString kPaymentsCaption = QStringLiteral("合同管理_付款");
const QString kSettlementCaption = QStringLiteral("合同管理_结算查询");
// The main-window items of the pages, in page order.
const char* const kPageItems[] = {"收款情况", "付款情况", "结算查询"};

// Relies on FieldPanel::make returning a QDateEdit for FieldKind::Date.
QDateEdit* picker(const QString& name, QWidget* parent)
{
    return static_cast<QDateEdit*>(ui::FieldPanel::make(ui::FieldKind::Date, name, {}, parent));
}

// Titles the first eight columns by position, in the order list() selects them: number, name,
// date, amount, party, kind, jbren, memo. Column 2 takes the page's own date title. htze and ID
// are selected but hidden, because Button3Click and currentId read them from the row. The first
// three columns stay frozen while scrolling.
void titleMoneyGrid(ui::DataGrid* grid, const QString& dateTitle)
{
    const struct { const char* title; int width; } columns[] = {
        {"编号", 86}, {"合同名称", 170}, {"", 63}, {"金额", 76}, {"乙方单位", 140}, {"记录类型", 53}, {"经办人", 53}, {"备注", 180}};
    for (int i = 0; i < 8; ++i)
        grid->column(i).title(i == 2 ? dateTitle : QString::fromUtf8(columns[i].title)).width(columns[i].width).titleCentered();
    // The amount column gets a footer total in the configured amount format.
    grid->column(QStringLiteral("jine")).footerSum(appSettings().amountFormat.trimmed());
    grid->column(QStringLiteral("memo")).hide();
    grid->column(QStringLiteral("htze")).hide();
    grid->column(QStringLiteral("ID")).hide();
    grid->setFrozenColumns(3);
    grid->setRowSelect(true);
}

}  // namespace

Thetonggl_sfkuan_w::Thetonggl_sfkuan_w() : ui::Form(QStringLiteral("hetonggl_sfkuan_w"), kReceiptsCaption)
{
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));

    struct Parts {
        QWidget* page;
        QComboBox* field;
        QWidget* datePanel;
        QDateEdit* from;
        QDateEdit* to;
        QWidget* textPanel;
        QLabel* textLabel;
        QLineEdit* text;
        ui::DataGrid* grid;
        QPushButton* query;
    };
    // One page: search bar, grid and (for receipts and payments) the entry buttons.
    auto page = [this](int n, const QString& title, const QStringList& fields, const QString& queryName,
                       const QStringList& buttonNames) {
        Parts p;
        p.page = new QWidget;
        p.page->setObjectName(QStringLiteral("TabSheet%1").arg(n));
        PageControl1->addTab(p.page, title);
        p.field = ui::comboBox(n == 1 ? QStringLiteral("ComboBox5") : QStringLiteral("ComboBox%1").arg(n - 1), p.page, false);
        p.field->addItems(fields);
        // The default field is the last item on the receipts and payments pages (their date field)
        // and the second to last, 日期范围, on settlement. Every default is a date field, which is why
        // the text panel starts hidden below. The index is set before currentIndexChanged is
        // connected, so switchPanels does not run here.
        p.field->setCurrentIndex(fields.size() - (n == 3 ? 2 : 1));
        p.datePanel = office::searchPanel(QStringLiteral("Panel_date%1").arg(n), p.page);
        p.from = picker(QStringLiteral("DateTimePicker%1").arg(2 * n - 1), p.datePanel);
        p.to = picker(QStringLiteral("DateTimePicker%1").arg(2 * n), p.datePanel);
        auto* dates = static_cast<QHBoxLayout*>(p.datePanel->layout());
        dates->addWidget(ui::label(QStringLiteral("起始"), p.datePanel));
        dates->addWidget(p.from);
        dates->addWidget(ui::label(QStringLiteral("终止"), p.datePanel));
        dates->addWidget(p.to);
        p.textPanel = office::searchPanel(QStringLiteral("Panel_text%1").arg(n), p.page);
        p.textLabel = ui::label(QString(), p.textPanel, QStringLiteral("Label_text%1").arg(n));
        p.text = ui::lineEdit(QStringLiteral("Edit%1").arg(n), p.textPanel);
        static_cast<QHBoxLayout*>(p.textPanel->layout())->addWidget(p.textLabel);
        static_cast<QHBoxLayout*>(p.textPanel->layout())->addWidget(p.text);
        p.textPanel->hide();
        p.query = ui::button(QStringLiteral("查询(&F)"), queryName, p.page);
        auto* bar = new QHBoxLayout;
        bar->addWidget(ui::label(QStringLiteral("搜索字段"), p.page));
        bar->addWidget(p.field);
        bar->addWidget(p.datePanel);
        bar->addWidget(p.textPanel);
        bar->addWidget(p.query);
        bar->addStretch();
        p.grid = new ui::DataGrid(QStringLiteral("DBGrid%1").arg(n), p.page);
        auto* box = new QVBoxLayout(p.page);
        box->addLayout(bar);
        box->addWidget(p.grid, 1);
        // Only the receipts and payments pages get entry buttons. Both pages route to the same
        // handlers, which pick the grid by mode, and a double-click edits like 修改.
        if (!buttonNames.isEmpty()) {
            QPushButton* add = ui::button(QStringLiteral("新增(&A)"), buttonNames[0], p.page);
            QPushButton* edit = ui::button(QStringLiteral("修改(&E)"), buttonNames[1], p.page);
            QPushButton* del = ui::button(QStringLiteral("删除(&D)"), buttonNames[2], p.page);
            QPushButton* print = ui::button(QStringLiteral("打印(&P)"), buttonNames[3], p.page);
            box->addLayout(ui::buttonRow({add, edit, del, print}));
            ui::onClick(add, [this] { Button2Click(); });
            ui::onClick(edit, [this] { Button3Click(); });
            ui::onClick(del, [this] { Button12Click(); });
            p.grid->setDoubleClickHandler([this] { Button3Click(); });
        }
        // Enter in the start picker moves the focus to the end picker.
        ui::onEnter(p.from, [to = p.to] { to->setFocus(); });
        return p;
    };
    const Parts receipts = page(1, QStringLiteral("收款"),
                                {QStringLiteral("合同编号"), QStringLiteral("合同名称"), QStringLiteral("乙方单位"), QStringLiteral("收款日期")},
                                QStringLiteral("Button1"),
                                {QStringLiteral("Button2"), QStringLiteral("Button3"), QStringLiteral("Button12"), QStringLiteral("Button6")});
    const Parts payments = page(2, QStringLiteral("付款"),
                                {QStringLiteral("合同编号"), QStringLiteral("合同名称"), QStringLiteral("乙方单位"), QStringLiteral("付款日期")},
                                QStringLiteral("Button4"),
                                {QStringLiteral("Button5"), QStringLiteral("Button7"), QStringLiteral("Button9"), QStringLiteral("Button10")});
    const Parts settled = page(3, QStringLiteral("结算查询"),
                               {QStringLiteral("合同编号"), QStringLiteral("合同名称"), QStringLiteral("日期范围"), QStringLiteral("未结清合同")},
                               QStringLiteral("Button11"), {});
    TabSheet1 = receipts.page;
    TabSheet2 = payments.page;
    TabSheet3 = settled.page;
    ComboBox5 = receipts.field;
    ComboBox1 = payments.field;
    ComboBox2 = settled.field;
    Panel_date1 = receipts.datePanel;
    Panel_date2 = payments.datePanel;
    Panel_date3 = settled.datePanel;
    Panel_text1 = receipts.textPanel;
    Panel_text2 = payments.textPanel;
    Panel_text3 = settled.textPanel;
    Label_text1 = receipts.textLabel;
    Label_text2 = payments.textLabel;
    Label_text3 = settled.textLabel;
    DateTimePicker1 = receipts.from;
    DateTimePicker2 = receipts.to;
    DateTimePicker3 = payments.from;
    DateTimePicker4 = payments.to;
    DateTimePicker5 = settled.from;
    DateTimePicker6 = settled.to;
    Edit1 = receipts.text;
    Edit2 = payments.text;
    Edit3 = settled.text;
    DBGrid1 = receipts.grid;
    DBGrid2 = payments.grid;
    DBGrid3 = settled.grid;
    titleMoneyGrid(DBGrid1, QStringLiteral("收款日期"));
    titleMoneyGrid(DBGrid2, QStringLiteral("付款日期"));
    // The settlement grid is titled by position: number, name, party, kind, accumulated total,
    // contract total.
    const struct { const char* title; int width; } sums[] = {
        {"编号", 70}, {"合同名称", 158}, {"乙方单位", 120}, {"记录类型", 53}, {"累计汇总", 66}, {"合同总额", 66}};
    for (int i = 0; i < 6; ++i)
        DBGrid3->column(i).title(QString::fromUtf8(sums[i].title)).width(sums[i].width).titleCentered();
    DBGrid3->setRowSelect(true);

    // Reset and close sit below the tabs and serve all three pages.
    Button8 = ui::button(QStringLiteral("复位(&S)"), QStringLiteral("Button8"), this);
    Button13 = ui::button(QStringLiteral("关闭(&C)"), QStringLiteral("Button13"), this);
    auto* box = new QVBoxLayout(this);
    box->addWidget(PageControl1, 1);
    box->addLayout(ui::buttonRow({Button8, Button13}));

    connect(ComboBox5, &QComboBox::currentIndexChanged, this, ui::handler([this] { ComboBox5Click(); }));
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, ui::handler([this] { ComboBox1Click(); }));
    connect(ComboBox2, &QComboBox::currentIndexChanged, this, ui::handler([this] { ComboBox2Click(); }));
    ui::onClick(receipts.query, [this] { find(); });
    ui::onClick(payments.query, [this] { find(); });
    ui::onClick(settled.query, [this] { settlement(); });
    ui::onClick(Button8, [this] { Button8Click(); });
    ui::onClick(Button13, [this] { close(); });
    // Every picker reports to follow, which copies a changed start date to the other starts and a
    // changed end date to the other ends.
    for (QDateEdit* d : {DateTimePicker1, DateTimePicker2, DateTimePicker3, DateTimePicker4, DateTimePicker5, DateTimePicker6})
        connect(d, &QDateEdit::dateChanged, this, [this, d] { follow(d); });
    // Picking the receipts or payments tab retitles the window and so switches the mode. Picking
    // the settlement tab keeps the previous caption, and therefore the previous mode, and rebuilds
    // the summary.
    connect(PageControl1, &QTabWidget::currentChanged, this, ui::handler([this] {
                if (PageControl1->currentWidget() == TabSheet1)
                    setWindowTitle(kReceiptsCaption);
                else if (PageControl1->currentWidget() == TabSheet2)
                    setWindowTitle(kPaymentsCaption);
                else
                    settlement();
            }));
    resize(860, 520);
}

// following_ stops recursion: each setDate below emits dateChanged, which calls back here and
// returns at once. Changing DateTimePicker3, for example, copies its date to 1 and 5 and leaves
// the end pickers alone.
void Thetonggl_sfkuan_w::follow(QDateEdit* changed)
{
    if (following_)
        return;
    following_ = true;
    const QList<QDateEdit*> starts = {DateTimePicker1, DateTimePicker3, DateTimePicker5};
    const QList<QDateEdit*> ends = {DateTimePicker2, DateTimePicker4, DateTimePicker6};
    for (QDateEdit* d : starts.contains(changed) ? starts : ends)
        if (d != changed)
            d->setDate(changed->date());
    following_ = false;
}

void Thetonggl_sfkuan_w::openPage(Page page)
{
    {
        // The blocker silences currentChanged while tabs are enabled and the index is set, so the
        // tab handler does not retitle or settle. Both are done once below. The values 0 to 2 of
        // Page double as tab indexes, in the same order as kPageItems.
        const QSignalBlocker quiet(PageControl1);
        // Each page is a main-window item of its own right: a page whose item the operator may
        // not use is not offered, its buttons disabled with it.
        for (int i = 0; i < PageControl1->count(); ++i)
            PageControl1->setTabEnabled(i, permissions::mayUse(QString::fromUtf8(kPageItems[i])));
        PageControl1->setCurrentIndex(static_cast<int>(page));
    }
    setWindowTitle(page == Page::Receipts ? kReceiptsCaption : page == Page::Payments ? kPaymentsCaption : kSettlementCaption);
    if (page == Page::Settlement)
        settlement();
    ui::showModal(*this);
}

// Because the mode is read from the caption, anything that retitles the window changes which kind
// list, appendsave and ownKind treat as current.
bool Thetonggl_sfkuan_w::receiptsMode() const { return windowTitle() == kReceiptsCaption; }

// Date fields show the period pickers. Text fields show the text box, labelled with the field's
// name. Any other text leaves both panels as they are.
void Thetonggl_sfkuan_w::switchPanels(QComboBox* field, QWidget* datePanel, QWidget* textPanel, QLabel* textLabel)
{
    const QString f = field->currentText().trimmed();
    if (QStringList{"收款日期", "付款日期", "日期范围", "未结清合同"}.contains(f)) {
        datePanel->show();
        textPanel->hide();
    } else if (QStringList{"合同编号", "合同名称", "乙方单位"}.contains(f)) {
        textLabel->setText(f);
        datePanel->hide();
        textPanel->show();
    }
}

void Thetonggl_sfkuan_w::ComboBox5Click() { switchPanels(ComboBox5, Panel_date1, Panel_text1, Label_text1); }
void Thetonggl_sfkuan_w::ComboBox1Click() { switchPanels(ComboBox1, Panel_date2, Panel_text2, Label_text2); }
void Thetonggl_sfkuan_w::ComboBox2Click() { switchPanels(ComboBox2, Panel_date3, Panel_text3, Label_text3); }

void Thetonggl_sfkuan_w::find()
{
    // Both pages check the period on pickers 1 and 2, and follow keeps 3 and 4 equal to them. A
    // fresh query drops the rows kept in added_.
    if (!ui::periodInOrder(DateTimePicker1, DateTimePicker2))
        return;
    added_.clear();
    list();
}

void Thetonggl_sfkuan_w::list()
{
    const bool receipts = receiptsMode();
    QString where = QStringLiteral("sfdate>=? and sfdate<=?");
    db::Params params{DateTimePicker1->date().toString(QStringLiteral("yyyy-MM-dd")),
                      DateTimePicker2->date().toString(QStringLiteral("yyyy-MM-dd"))};
    const QString field = (receipts ? ComboBox5 : ComboBox1)->currentText();
    const QString typed = (receipts ? Edit1 : Edit2)->text().trimmed();
    const char* column = field == QStringLiteral("合同编号")   ? "htbianma"
                         : field == QStringLiteral("合同名称") ? "htname"
                         : field == QStringLiteral("乙方单位") ? "yifang"
                                                               : nullptr;
    if (column) {
        where += QStringLiteral(" and %1 like ?").arg(QLatin1String(column)) + text::likeEscapeClause();
        params << text::likeContains(typed);
    }
    where = QLatin1Char('(') + where + QLatin1Char(')');
    for (qint64 id : added_) {
        where += QStringLiteral(" or ID=?");
        params << id;
    }
    // The kind goes first because sftype=? is the first placeholder. Receipts, field 合同名称, text A
    // and added_ {7} give sftype=? and ((sfdate>=? and sfdate<=? and htname like ? …) or ID=?),
    // with the parameters 收款, start, end, the like pattern and 7.
    params.prepend(receipts ? contractmoney::kReceipt : contractmoney::kPayment);
    // Both pages show the one result.
    const QString sql = QStringLiteral("select htbianma,htname,sfdate,jine,yifang,sftype,jbren,memo,htze,ID from ") +
                        db::checkIdentifier(tab_hetongsfkuanmxku) + QStringLiteral(" where sftype=? and (") + where +
                        QStringLiteral(")");
    // Both grids get the same query, so the payments grid shows receipts while in receipts mode.
    // ownKind stops edits across kinds.
    DBGrid1->open(sql, params);
    DBGrid2->open(sql, params);
}

void Thetonggl_sfkuan_w::settlement()
{
    // 未结清合同 ignores the pickers and settles a fixed, wide range. Otherwise pickers 3 and 4 give
    // the period, and follow keeps them equal to 5 and 6. The summary table is rebuilt on every
    // call, including each visit to the tab.
    const bool all = ComboBox2->currentText().trimmed() == QStringLiteral("未结清合同");
    if (!all && !ui::periodInOrder(DateTimePicker3, DateTimePicker4))
        return;
    contractmoney::settle(all ? QDate(1900, 1, 1) : DateTimePicker3->date(), all ? QDate(2050, 1, 1) : DateTimePicker4->date());
    const QString field = ComboBox2->currentText().trimmed();
    QString where;
    db::Params params;
    // Only the number and name fields filter the summary. The date fields act through the period
    // passed to settle.
    if (field == QStringLiteral("合同编号") || field == QStringLiteral("合同名称")) {
        where = QStringLiteral(" where %1 like ?").arg(field == QStringLiteral("合同编号") ? QStringLiteral("htbianma") : QStringLiteral("htname")) +
                text::likeEscapeClause();
        params << text::likeContains(Edit3->text().trimmed());
    }
    DBGrid3->open(QStringLiteral("select * from hetongjiesuanku") + where + QStringLiteral(" order by htbianma"), params);
}

ui::DataGrid* Thetonggl_sfkuan_w::currentGrid() const { return receiptsMode() ? DBGrid1 : DBGrid2; }

// Callers treat a negative key as no row selected.
qint64 Thetonggl_sfkuan_w::currentId() const
{
    return office::currentKey(currentGrid(), QStringLiteral("ID"));
}

bool Thetonggl_sfkuan_w::ownKind(const QString& action) const
{
    // The grids share one result, so a page may show rows of the other kind: each page changes
    // only its own.
    const bool receipt = currentGrid()->field(QStringLiteral("sftype")).trimmed() == contractmoney::kReceipt;
    if (receipt == receiptsMode())
        return true;
    const QString kind = receipt ? contractmoney::kReceipt : contractmoney::kPayment;
    ui::messages().error(QStringLiteral("%1记录只能在%1页%2。").arg(kind, action));
    return false;
}

void Thetonggl_sfkuan_w::Button2Click()
{
    // The card takes this screen's caption, but the new row's kind is decided later in appendsave
    // from this screen's mode.
    auto* card = hetonggl_sfkuan_lr_w;
    card->setWindowTitle(windowTitle());
    card->setMode(Thetonggl_sfkuan_lr_w::Mode::Append);
    card->loaded->startNew();
    card->clearEntry();
    ui::showModal(*card);
}

void Thetonggl_sfkuan_w::Button3Click()
{
    const qint64 id = currentId();
    if (id < 0 || !ownKind(QStringLiteral("修改")))
        return;
    ui::DataGrid* grid = currentGrid();
    // The entry is rebuilt from the grid row. Its contract copy is the one stored with the row,
    // not a new lookup, and fill marks the number as already looked up so it is kept.
    contractmoney::Entry e;
    e.htbianma = grid->field(QStringLiteral("htbianma")).trimmed();
    e.contract = {grid->field(QStringLiteral("htname")).trimmed(), grid->field(QStringLiteral("yifang")).trimmed(),
                  grid->field(QStringLiteral("htze")).asFloat()};
    e.sfdate = QDate::fromString(grid->field(QStringLiteral("sfdate")).trimmed(), QStringLiteral("yyyy-MM-dd"));
    e.jine = grid->field(QStringLiteral("jine")).asFloat();
    auto* card = hetonggl_sfkuan_lr_w;
    card->setWindowTitle(windowTitle());
    card->fill(e);
    card->setMode(Thetonggl_sfkuan_lr_w::Mode::Edit);
    // The card loads the stored row by its ID, which editsave later writes back through update.
    card->loaded->load(tab_hetongsfkuanmxku, QStringLiteral("ID"), id);
    ui::showModal(*card);
}

void Thetonggl_sfkuan_w::Button12Click()
{
    const qint64 id = currentId();
    // Nothing happens unless a row is selected and it is of the page's own kind.
    if (id >= 0 && ownKind(QStringLiteral("删除")))
        office::removeAsked(QStringLiteral("你确定要删除这条记录吗？"), [id] { contractmoney::remove(id); }, {DBGrid1, DBGrid2});
}

void Thetonggl_sfkuan_w::Button8Click()
{
    // setCurrentText emits currentIndexChanged only when the text changes. Each Click is therefore
    // called directly, so the panels switch even if the field was already selected.
    ComboBox5->setCurrentText(QStringLiteral("收款日期"));
    ComboBox5Click();
    ComboBox1->setCurrentText(QStringLiteral("付款日期"));
    ComboBox1Click();
    ComboBox2->setCurrentText(QStringLiteral("日期范围"));
    ComboBox2Click();
    // Setting all six pickers to today passes through follow, which then has nothing different to
    // copy.
    for (QDateEdit* d : {DateTimePicker1, DateTimePicker2, DateTimePicker3, DateTimePicker4, DateTimePicker5, DateTimePicker6})
        d->setDate(QDate::currentDate());
    for (QLineEdit* e : {Edit1, Edit2, Edit3})
        e->clear();
}

void Thetonggl_sfkuan_w::appendsave(const contractmoney::Entry& e)
{
    contractmoney::Entry entry = e;
    // The kind comes from this screen's mode, never from the card.
    entry.sftype = receiptsMode() ? contractmoney::kReceipt : contractmoney::kPayment;
    const qint64 id = contractmoney::add(entry);
    // The page lists its own kind as its query does, the new row among them until the next query.
    added_ << id;
    list();
    for (ui::DataGrid* grid : {DBGrid1, DBGrid2})
        grid->locate(QStringLiteral("ID"), id);
}

bool Thetonggl_sfkuan_w::editsave(const contractmoney::Entry& e)
{
    // update writes the figures over the row whose ID the card loaded. The kind of that row stays
    // as stored.
    return office::rewrite(*hetonggl_sfkuan_lr_w->loaded, {DBGrid1, DBGrid2}, QStringLiteral("ID"),
                           [&](qint64 id) { return contractmoney::update(id, e); }, QStringLiteral("记录已修改"));
}
