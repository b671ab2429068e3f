/*
 * Lists the cheque-book purchases of a date range and lets the card under the list add, change or
 * delete one. find opens the grid over DateTimePicker2–3 and loads the current row into the card
 * for browsing, with Button5 disabled. 新增 and 修改 enable Button5 and set the mode, and save then
 * either adds a purchase or updates the one loaded_ holds. loaded_ counts as active only while
 * Button5 is enabled, and its leave() is consulted before a query, 新增, 修改 or a row change replaces
 * the card. The account picker hands its choice back through the PICKER_ENTRY to accountPicked.
 */
#include "cashbank/zhipiaogoumaigl.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "base/dispatch.h"
#include "base/forms.h"
#include "base/globals.h"
#include "base/messages.h"
#include "base/picker.h"
#include "cashbank/billreports.h"
#include "cashbank/cheques.h"
#include "cashbank/jxczhanghugl.h"
#include "ui/namecode.h"
#include "ui/datebox.h"
#include "ui/datagrid.h"
#include "ui/fields.h"
#include "ui/loadedrecord.h"
#include "ui/widgets.h"

REGISTER_FORM(Tzhipiaogoumaigl_w, zhipiaogoumaigl_w)

MENU_SHOWS("购买支票", zhipiaogoumaigl_w);

// Runs when the account list was opened as a picker for this form. It passes the bianma of the
// picker grid's current row to accountPicked.
PICKER_ENTRY(jxczhanghugl_w, "zhipiaogoumaigl_w")
{
    auto* grid = jxczhanghugl_w->DBGrid1;
    zhipiaogoumaigl_w->accountPicked(grid->field(QStringLiteral("bianma")).asString());
}

namespace {
// Asks FieldPanel::make for a Date field with no label, so the widget it returns is cast to
// QDateEdit.
QDateEdit* dateEdit(const QString& name, QWidget* parent)
{
    return static_cast<QDateEdit*>(ui::FieldPanel::make(ui::FieldKind::Date, name, {}, parent));
}
// Gives the chosen day as yyyy-MM-dd text, used both as the two query parameters and in the print
// heading.
QString iso(const QDateEdit* d) { return d->date().toString(QStringLiteral("yyyy-MM-dd")); }
}  // namespace

Tzhipiaogoumaigl_w::Tzhipiaogoumaigl_w() : ui::Form(QStringLiteral("zhipiaogoumaigl_w"), QStringLiteral("支票购买"))
{
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    Label1 = new ui::ClickLabel(QStringLiteral("开 户 行"), QStringLiteral("Label1"), this);
    Edit1 = ui::comboBox(QStringLiteral("Edit1"), this);
    Button6 = ui::button(QStringLiteral("..."), QStringLiteral("Button6"), this);
    Button6->setFixedWidth(26);
    Label_zhbm = ui::label(QString(), this, QStringLiteral("Label_zhbm"));
    Label_zhbm->setVisible(false);
    Edit2 = ui::lineEdit(QStringLiteral("Edit2"), this);
    Edit2->setReadOnly(true);
    DateTimePicker1 = dateEdit(QStringLiteral("DateTimePicker1"), this);
    Edit4 = ui::lineEdit(QStringLiteral("Edit4"), this);
    Edit5 = ui::lineEdit(QStringLiteral("Edit5"), this);
    ui::upperCaseOnly(Edit4);
    ui::upperCaseOnly(Edit5);
    account_ = new ui::NameCode(Edit1, Label_zhbm, ui::NameKind::CashAccount);
    connect(account_, &ui::NameCode::codeChanged, this, [this] { Edit2->setText(account_->detail()); });

    Button8 = ui::button(QStringLiteral("查询(&F)"), QStringLiteral("Button8"), this);
    Button9 = ui::button(QStringLiteral("打印(&P)"), QStringLiteral("Button9"), this);
    Button11 = ui::button(QStringLiteral("过滤(&S)"), QStringLiteral("Button11"), this);
    Button7 = ui::button(QStringLiteral("复位(&E)"), QStringLiteral("Button7"), this);
    Button2 = ui::button(QStringLiteral("新增(&A)"), QStringLiteral("Button2"), this);
    Button1 = ui::button(QStringLiteral("修改(&X)"), QStringLiteral("Button1"), this);
    Button4 = ui::button(QStringLiteral("删除(&D)"), QStringLiteral("Button4"), this);
    Button5 = ui::button(QStringLiteral("确定(&O)"), QStringLiteral("Button5"), this);
    Button5->setEnabled(false);
    Button3 = ui::button(QStringLiteral("关闭(&C)"), QStringLiteral("Button3"), this);

    DBGrid1 = new ui::DataGrid(QStringLiteral("DBGrid1"), this);
    DBGrid1->setRowSelect(true);
    // Columns 0 and 6 stay hidden, and the five titled columns between them show the purchase.
    DBGrid1->column(0).hide();
    const QList<std::pair<QString, int>> shown{{QStringLiteral("开户行"), 108}, {QStringLiteral("帐号"), 125},
                                               {QStringLiteral("购买日期"), 63}, {QStringLiteral("起始号"), 102},
                                               {QStringLiteral("终止号"), 102}};
    // The titles go to columns i + 1, skipping the hidden first column.
    for (int i = 0; i < shown.size(); ++i)
        DBGrid1->column(i + 1).title(shown[i].first).width(shown[i].second).titleCentered();
    DBGrid1->column(6).hide();

    auto* card = new QGridLayout;
    auto* accountRow = new QHBoxLayout;
    accountRow->addWidget(Edit1, 1);
    accountRow->addWidget(Button6);
    card->addWidget(Label1, 0, 0);
    card->addLayout(accountRow, 0, 1);
    card->addWidget(ui::label(QStringLiteral("帐号"), this, QStringLiteral("Label2")), 0, 2);
    card->addWidget(Edit2, 0, 3);
    card->addWidget(ui::label(QStringLiteral("购置日期"), this, QStringLiteral("Label5")), 1, 0);
    card->addWidget(DateTimePicker1, 1, 1);
    card->addWidget(ui::label(QStringLiteral("起号"), this, QStringLiteral("Label6")), 2, 0);
    card->addWidget(Edit4, 2, 1);
    card->addWidget(ui::label(QStringLiteral("止号"), this, QStringLiteral("Label7")), 2, 2);
    card->addWidget(Edit5, 2, 3);
    // Label_zhbm sits in the layout but stays hidden. It carries the account code that save reads
    // as bianma.
    card->addWidget(Label_zhbm, 3, 0);

    auto* box = new QVBoxLayout(this);
    box->addLayout(ui::buttonRow({Button8, Button9, Button11, Button7}));
    box->addWidget(DBGrid1, 1);
    box->addLayout(card);
    box->addLayout(ui::buttonRow({Button2, Button1, Button4, Button5, Button3}));

    // The date filter floats over the list.
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    panel->setAutoFillBackground(true);
    Panel1 = panel;
    DateTimePicker2 = dateEdit(QStringLiteral("DateTimePicker2"), Panel1);
    DateTimePicker3 = dateEdit(QStringLiteral("DateTimePicker3"), Panel1);
    Button10 = ui::button(QStringLiteral("确定(&O)"), QStringLiteral("Button10"), Panel1);
    auto* dates = new QGridLayout(Panel1);
    dates->addWidget(ui::label(QStringLiteral("起始"), Panel1), 0, 0);
    dates->addWidget(DateTimePicker2, 0, 1);
    dates->addWidget(ui::label(QStringLiteral("终止"), Panel1), 1, 0);
    dates->addWidget(DateTimePicker3, 1, 1);
    dates->addWidget(Button10, 2, 1);
    ui::makeFloating(Panel1, false);
    // Hidden until 过滤 toggles it.
    Panel1->hide();

    // The card's boxes hold work while its save is open (新增 or 修改).
    loaded_ = new ui::LoadedRecord(this, [this] { return save(); },
                                   {Edit1, Label_zhbm, Edit2, DateTimePicker1, Edit4, Edit5});
    // Active only while Button5 is enabled, that is, while 新增 or 修改 is open. While browsing, edits
    // to the card are not treated as work to keep.
    loaded_->setActive([this] { return Button5->isEnabled(); });
    connect(Label1, &ui::ClickLabel::clicked, this, ui::handler([this] { Label1Click(); }));
    connect(DBGrid1, &ui::DataGrid::currentRowChanged, this, ui::handler([this] {
                // Moving the row reloads the card only in Edit mode, and only once leave() lets go
                // of the purchase being worked on. In Append mode a new book being typed is not
                // replaced.
                if (mode_ == Mode::Edit && loaded_->leave())
                    loadCurrent();
            }));
    ui::onClick(Button6, [this] { Button6Click(); });
    ui::onClick(Button8, [this] { find(); });
    ui::onClick(Button10, [this] { find(); });
    ui::onClick(Button9, [this] { Button9Click(); });
    ui::onClick(Button11, [this] { Button11Click(); });
    ui::onClick(Button7, [this] { Button7Click(); });
    ui::onClick(Button2, [this] { Button2Click(); });
    ui::onClick(Button1, [this] { Button1Click(); });
    ui::onClick(Button4, [this] { Button4Click(); });
    ui::onClick(Button5, [this] { Button5Click(); });
    ui::onClick(Button3, [this] { close(); });
    // Enter moves focus to the save button only while a save is open. While browsing, Enter there
    // does nothing.
    auto toButton5 = [this] {
        if (Button5->isEnabled())
            Button5->setFocus();
    };
    ui::onEnter(DateTimePicker1, [this] {
        Edit4->setFocus();
        Edit4->selectAll();
    });
    ui::onEnter(Edit4, [this] {
        Edit5->setFocus();
        Edit5->selectAll();
    });
    ui::onEnter(Edit5, toButton5);
    ui::onEnter(Edit2, toButton5);
    ui::onEnter(DateTimePicker2, [this] { DateTimePicker3->setFocus(); });
    ui::onEnter(DateTimePicker3, [this] { find(); });
    resize(600, 440);
}

void Tzhipiaogoumaigl_w::FormShow()
{
    // Disabled first so that loaded_ is inactive when find calls leave(), and the last showing's
    // card is not weighed as work. Then come the accounts, the reset of dates and card, and the
    // query.
    Button5->setEnabled(false);  // a new showing browses
    Label1Click();
    Button7Click();
    find();
}

void Tzhipiaogoumaigl_w::setMode(Mode m)
{
    mode_ = m;
    // The caption shows which save Button5 will run.
    Button5->setText(m == Mode::Append ? QStringLiteral("新增保存(&S)") : QStringLiteral("修改后保存(&S)"));
}

void Tzhipiaogoumaigl_w::Label1Click() { account_->refill(); }

void Tzhipiaogoumaigl_w::Button6Click()
{
    // Names this form as the picker's caller. The PICKER_ENTRY above is what routes the choice
    // back here.
    caller_form_name = QStringLiteral("zhipiaogoumaigl_w");
    jxczhanghugl_w->pickFor(caller_form_name);
    DateTimePicker1->setFocus();
}

void Tzhipiaogoumaigl_w::accountPicked(const QString& code)
{
    // The account picked again (the one loaded) takes its number of now too.
    if (account_->pick(code))
        Edit2->setText(account_->detail());
}

void Tzhipiaogoumaigl_w::find()
{
    // A period out of order, or a refusal from leave(), stops the query and leaves the grid as it
    // was.
    if (!ui::periodInOrder(DateTimePicker2, DateTimePicker3) || !loaded_->leave())
        return;
    // Browsing: the card shows the current purchase and saves nothing until 新增 or 修改.
    Button5->setEnabled(false);
    setMode(Mode::Edit);
    // The two dates bind in order as the start and end parameters of purchasesSelect.
    DBGrid1->open(cheques::purchasesSelect(), {iso(DateTimePicker2), iso(DateTimePicker3)});
    loadCurrent();
    // The date panel closes after every query, whether it was run from the panel or from 查询.
    Panel1->hide();
}

void Tzhipiaogoumaigl_w::loadCurrent()
{
    // Covers both an empty grid and a grid with no current row.
    if (DBGrid1->isEmpty() || DBGrid1->currentRow() < 0) {
        // No purchase to show or change: the card stands empty.
        clearCard();
        // Same order as the loaded branch below: first the card is filled (here emptied), then
        // loaded_ is told what it holds, then keep.
        loaded_->startNew();
        loaded_->keep();
        return;
    }
    // The purchase is read again by its id instead of from the grid's columns.
    const qint64 id = DBGrid1->field(QStringLiteral("id")).asInteger();
    const cheques::Purchase p = cheques::loadPurchase(id);
    account_->load(p.bianma, p.kaihuhang, p.zhanghao);
    DateTimePicker1->setDate(p.gmdate);
    Edit4->setText(p.qshao);
    Edit5->setText(p.zzhao);
    // Records which row of tab_zhipiaogoumaimxku the card holds. The edit branch of save writes to
    // this id even if the grid has since moved to another row.
    loaded_->load(tab_zhipiaogoumaimxku, QStringLiteral("id"), id);
    loaded_->keep();
}

void Tzhipiaogoumaigl_w::Button7Click()
{
    // Resets both filter dates to today and empties the card. The grid is not queried again.
    for (QDateEdit* d : {DateTimePicker2, DateTimePicker3})
        d->setDate(QDate::currentDate());
    clearCard();
}

void Tzhipiaogoumaigl_w::clearCard()
{
    DateTimePicker1->setDate(QDate::currentDate());
    account_->clear();
    Edit4->clear();
    Edit5->clear();
}

void Tzhipiaogoumaigl_w::Button2Click()
{
    if (!loaded_->leave())
        return;
    Button5->setEnabled(true);
    setMode(Mode::Append);
    // Button7Click also puts the filter dates back to today, not just the card.
    Button7Click();
    loaded_->startNew();
    loaded_->keep();
    Button6->setFocus();
}

// 修改 reloads the current row even if browsing already showed it, so the card starts from the
// stored purchase. On an empty grid the card is emptied, but save stays enabled.
void Tzhipiaogoumaigl_w::Button1Click()
{
    if (!loaded_->leave())
        return;
    Button5->setEnabled(true);
    setMode(Mode::Edit);
    loadCurrent();
    Edit1->setFocus();
}

void Tzhipiaogoumaigl_w::Button5Click() { save(); }

bool Tzhipiaogoumaigl_w::save()
{
    // A false confirm from the account box stores nothing.
    if (!account_->confirm())
        return false;
    cheques::Purchase p;
    const QString code = Label_zhbm->text().trimmed();
    // An empty code stores a null bianma. Otherwise the code text is stored as a whole number; for
    // example, "12" becomes 12.
    p.bianma = code.isEmpty() ? QVariant() : QVariant(code.toLongLong());
    p.kaihuhang = Edit1->currentText().trimmed();
    p.zhanghao = Edit2->text().trimmed();
    p.gmdate = DateTimePicker1->date();
    p.qshao = Edit4->text().trimmed();
    p.zzhao = Edit5->text().trimmed();
    // An empty refusal means the purchase may be stored. The refusal about an empty bank name
    // sends focus to the picker button; every other refusal sends it to the start number.
    if (const QString why = cheques::refusalOf(p); !why.isEmpty()) {
        ui::messages().error(why);
        if (why == QStringLiteral("开户行名称不能为空值。"))
            Button6->setFocus();
        else
            Edit4->setFocus();
        return false;
    }
    if (mode_ == Mode::Append) {
        // The new row's id is what lets the reopened list be placed on the added purchase.
        const qint64 id = cheques::addPurchase(p, current_xingming);
        Button5->setEnabled(false);
        // If no query has opened the grid yet, it stays closed.
        if (DBGrid1->isOpen()) {
            DBGrid1->reopen();
            DBGrid1->locate(QStringLiteral("id"), id);
        }
        // With save already disabled, the card and the filter dates are reset, so the card is left
        // empty for browsing rather than showing the new purchase.
        Button7Click();
        ui::messages().info(QStringLiteral("记录已新增。"));
        return true;
    }
    // The purchase the card loaded, whatever row the list shows now.
    if (!loaded_->write([&](const QVariant& key) {
            const qint64 id = key.toLongLong();
            cheques::updatePurchase(id, p);
            // Disabled before the reopen so that the row changes from reopen and locate meet an
            // inactive loaded_, and the current-row handler loads the saved purchase into the
            // card.
            Button5->setEnabled(false);
            DBGrid1->reopen();
            DBGrid1->locate(QStringLiteral("id"), id);
            return true;
        }))
        return false;
    Edit1->setFocus();
    return true;
}

void Tzhipiaogoumaigl_w::Button4Click()
{
    // Nothing to delete when the grid is empty or has no current row.
    if (DBGrid1->isEmpty() || DBGrid1->currentRow() < 0)
        return;
    const qint64 id = DBGrid1->field(QStringLiteral("id")).asInteger();
    // A non-empty refusal is shown and the purchase stays.
    if (const QString why = cheques::removalRefusal(id); !why.isEmpty()) {
        ui::messages().error(why);
        return;
    }
    if (!ui::messages().question(QStringLiteral("确定要删除这条记录吗？")))
        return;
    // A card on the deleted book: what was typed over it goes with it, unasked, and the card
    // browses the book now current, the next one (the one before at the end of the list). A new
    // book typed meanwhile stays as typed.
    const bool cardOnIt = mode_ == Mode::Edit && loaded_->id() == id;
    cheques::removePurchase(id);
    // Save is disabled before the reopen, so the row-change handler meets an inactive loaded_ and
    // discards the typing without asking.
    if (cardOnIt)
        Button5->setEnabled(false);
    DBGrid1->reopen();
    if (cardOnIt) {
        // When the list is now empty, the filter dates and card are reset first. loadCurrent then
        // finds no row and leaves the card empty.
        if (DBGrid1->isEmpty())
            Button7Click();
        loadCurrent();
    }
    Edit1->setFocus();
}

void Tzhipiaogoumaigl_w::Button11Click()
{
    // Placed at a fixed spot in the form's coordinates. Each click toggles the panel and raises it
    // above the grid.
    Panel1->move(151, 168);
    Panel1->adjustSize();
    Panel1->setVisible(!Panel1->isVisible());
    Panel1->raise();
}

void Tzhipiaogoumaigl_w::Button9Click()
{
    // Printing needs rows in the list and an ordered period. It reruns the select over the dates
    // now in the boxes, which may not be the dates the list was opened with.
    if (DBGrid1->isEmpty() || !ui::periodInOrder(DateTimePicker2, DateTimePicker3))
        return;
    // The print heading shows the same two dates that are bound as parameters below.
    bb_zhipiaogmmxbiao_w->rq->text = QStringLiteral("起始:") + iso(DateTimePicker2) + QStringLiteral(" 终止:") + iso(DateTimePicker3);
    bb_zhipiaogmmxbiao_w->open(cheques::purchasesSelect(), {iso(DateTimePicker2), iso(DateTimePicker3)});
    bb_zhipiaogmmxbiao_w->preview();
}
