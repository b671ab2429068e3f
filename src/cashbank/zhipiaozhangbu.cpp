/*
 * A cheque register that lists the cheques found by one search field and runs commands on the
 * chosen one. ComboBox1 picks the field, and ComboBox1Click swaps between the date panel and the
 * value panel. find builds the query from the field, its value, the period and, for accounts,
 * every matching account code. Each menu command checks the row's zpstate with refusalOf, then
 * either fills the hand-out or payment dialog and shows it modally, or asks and acts at once.
 * Afterwards refresh reopens the grid on the same cheque id.
 */
#include "cashbank/zhipiaozhangbu.h"

#include <QComboBox>
#include <QCursor>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "base/dispatch.h"
#include "base/forms.h"
#include "base/globals.h"
#include "base/messages.h"
#include "cashbank/cheques.h"
#include "cashbank/zhipiaogoumaigl.h"
#include "cashbank/zhipiaolingyong.h"
#include "cashbank/zhipiaozhifu.h"
#include "ui/loadedrecord.h"
#include "ui/datebox.h"
#include "ui/datagrid.h"
#include "ui/displayformat.h"
#include "ui/fields.h"
#include "ui/namecode.h"
#include "ui/numberbox.h"
#include "ui/popupgate.h"
#include "ui/widgets.h"

REGISTER_FORM(Tzhipiaozhangbu_w, zhipiaozhangbu_w)

MENU_SHOWS("支票账簿", zhipiaozhangbu_w);

namespace {

// Date fields come as text. Only the first ten characters are read as yyyy-MM-dd, so a time after
// the day is ignored, and text that does not match gives an invalid QDate.
QDate dateOf(const db::Field& f) { return QDate::fromString(f.asString().left(10), QStringLiteral("yyyy-MM-dd")); }

}  // namespace

Tzhipiaozhangbu_w::Tzhipiaozhangbu_w() : ui::Form(QStringLiteral("zhipiaozhangbu_w"), QStringLiteral("支票账簿"))
{
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    Button3 = ui::button(QStringLiteral("购买支票(&G)"), QStringLiteral("Button3"), this);
    ui::gateLike(Button3, QStringLiteral("购买支票"));
    Button7 = ui::button(QStringLiteral("支票使用(&U)"), QStringLiteral("Button7"), this);
    Button2 = ui::button(QStringLiteral("复位(&E)"), QStringLiteral("Button2"), this);
    Button1 = ui::button(QStringLiteral("查询(&F)"), QStringLiteral("Button1"), this);
    Button5 = ui::button(QStringLiteral("关闭(&C)"), QStringLiteral("Button5"), this);
    ComboBox1 = ui::comboBox(QStringLiteral("ComboBox1"), this);
    ComboBox1->addItems({QStringLiteral("支票号"), QStringLiteral("银行帐户"), QStringLiteral("购买日期"), QStringLiteral("支票状态"),
                         QStringLiteral("领用人"), QStringLiteral("用法"), QStringLiteral("报销人")});
    // Starts on 购买日期, matching the date panel shown and Panel_value hidden below.
    ComboBox1->setEditText(QStringLiteral("购买日期"));

    Panel_date = new QWidget(this);
    Panel_date->setObjectName(QStringLiteral("Panel_date"));
    Panel_date->setFixedWidth(295);
    DateTimePicker1 = static_cast<QDateEdit*>(ui::FieldPanel::make(ui::FieldKind::Date, QStringLiteral("DateTimePicker1"), {}, Panel_date));
    DateTimePicker2 = static_cast<QDateEdit*>(ui::FieldPanel::make(ui::FieldKind::Date, QStringLiteral("DateTimePicker2"), {}, Panel_date));
    auto* dates = new QHBoxLayout(Panel_date);
    dates->setContentsMargins(0, 0, 0, 0);
    dates->addWidget(ui::label(QStringLiteral("起始日期"), Panel_date, QStringLiteral("Label4")));
    dates->addWidget(DateTimePicker1);
    dates->addWidget(ui::label(QStringLiteral("终止日期"), Panel_date, QStringLiteral("Label7")));
    dates->addWidget(DateTimePicker2);

    Panel_value = new QWidget(this);
    Panel_value->setObjectName(QStringLiteral("Panel_value"));
    Panel_value->setFixedWidth(295);
    Label2 = ui::label(QString(), Panel_value, QStringLiteral("Label2"));
    ComboBox2 = ui::comboBox(QStringLiteral("ComboBox2"), Panel_value);
    Edit1 = ui::lineEdit(QStringLiteral("Edit1"), Panel_value);
    // The accounts of now; a whole name typed chooses every account bearing it.
    ComboBox_zh = ui::comboBox(QStringLiteral("ComboBox_zh"), Panel_value);
    ComboBox_zh->setFixedWidth(175);
    account_ = new ui::NameCode(ComboBox_zh, nullptr, ui::NameKind::CashAccount, ui::Typed::Named);
    auto* value = new QHBoxLayout(Panel_value);
    value->setContentsMargins(0, 0, 0, 0);
    value->addWidget(Label2);
    value->addWidget(Edit1);
    value->addWidget(ComboBox2);
    value->addWidget(ComboBox_zh);
    value->addStretch();
    Panel_value->hide();

    DBGrid1 = new ui::DataGrid(QStringLiteral("DBGrid1"), this);
    DBGrid1->setRowSelect(true);
    // The first three columns (state, number and bank) stay in place while the rest scroll.
    DBGrid1->setFrozenColumns(3);
    const QList<std::pair<QString, int>> columns{
        {QStringLiteral("支票状态"), 66}, {QStringLiteral("支票号"), 85},   {QStringLiteral("开户行"), 85},
        {QStringLiteral("银行帐号"), 96}, {QStringLiteral("购买日期"), 63}, {QStringLiteral("购买人"), 48},
        {QStringLiteral("用途"), 108},    {QStringLiteral("领用人"), 54},   {QStringLiteral("领用日期"), 63},
        {QStringLiteral("使用限额"), 63}, {QStringLiteral("报销人"), 54},   {QStringLiteral("报销日期"), 63},
        {QStringLiteral("报销金额"), 63}, {QStringLiteral("是否核销"), 55}, {QStringLiteral("预报销日期"), 66},
        {QStringLiteral("备注"), 163}};
    // Columns 0 to 15 are titled in order, so the sixteen titles fill them one by one.
    for (int i = 0; i < columns.size(); ++i)
        DBGrid1->column(i).title(columns[i].first).width(columns[i].second).titleCentered();
    // Column 16, the one past the sixteen titled columns, is hidden.
    DBGrid1->column(16).hide();
    DBGrid1->setDoubleClickHandler([this] { DBGrid1DblClick(); });

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // Each pair holds the address of a member pointer, so the loop sets N1 to N5 and names them N1
    // to N5 in the same order.
    const QList<std::pair<QAction**, QString>> items{{&N1, QStringLiteral("领用")}, {&N2, QStringLiteral("修改")},
                                                     {&N3, QStringLiteral("支付")}, {&N4, QStringLiteral("作废")},
                                                     {&N5, QStringLiteral("核销")}};
    for (int i = 0; i < items.size(); ++i) {
        *items[i].first = PopupMenu1->addAction(items[i].second);
        (*items[i].first)->setObjectName(QStringLiteral("N%1").arg(i + 1));
    }
    connect(N1, &QAction::triggered, this, ui::handler([this] { N1Click(); }));
    connect(N2, &QAction::triggered, this, ui::handler([this] { N2Click(); }));
    connect(N3, &QAction::triggered, this, ui::handler([this] { N3Click(); }));
    connect(N4, &QAction::triggered, this, ui::handler([this] { N4Click(); }));
    connect(N5, &QAction::triggered, this, ui::handler([this] { N5Click(); }));
    DBGrid1->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid1->view(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(DBGrid1->view()->viewport()->mapToGlobal(p)); });

    auto* bar = new QHBoxLayout;
    bar->addWidget(ui::label(QStringLiteral("搜索字段"), this, QStringLiteral("Label8")));
    bar->addWidget(ComboBox1);
    bar->addWidget(Panel_date);
    bar->addWidget(Panel_value);
    bar->addWidget(Button1);
    bar->addWidget(Button2);
    bar->addStretch();
    auto* box = new QVBoxLayout(this);
    box->addLayout(ui::buttonRow({Button3, Button7}));
    box->addLayout(bar);
    box->addWidget(DBGrid1, 1);
    box->addLayout(ui::buttonRow({Button5}));

    connect(ComboBox1, &QComboBox::currentTextChanged, this, ui::handler([this] { ComboBox1Click(); }));
    ui::onClick(Button1, [this] { find(); });
    ui::onClick(Button2, [this] { Button2Click(); });
    // Books bought, changed or deleted there: the register shows its cheques as they are now.
    ui::onClick(Button3, [this] {
        // Modal, so refresh runs only after the purchase form closes, and only if a query has
        // opened the register.
        ui::showModal(*zhipiaogoumaigl_w);
        if (DBGrid1->isOpen())
            refresh();
    });
    // 支票使用 opens the same menu as the right click, at the mouse position.
    ui::onClick(Button7, [this] { PopupMenu1->popup(QCursor::pos()); });
    ui::onClick(Button5, [this] { close(); });
    ui::onEnter(ComboBox2, [this] { find(); });
    ui::onEnter(Edit1, [this] { find(); });
    ui::onEnter(ComboBox_zh, [this] { find(); });
    ui::onEnter(DateTimePicker1, [this] { DateTimePicker2->setFocus(); });
    ui::onEnter(DateTimePicker2, [this] { Button1->setFocus(); });
    DateTimePicker1->setDate(QDate::currentDate());
    DateTimePicker2->setDate(QDate::currentDate());
    resize(900, 520);
}

void Tzhipiaozhangbu_w::FormShow()
{
    account_->refill();
    // Values are emptied and the period set to today before find runs with the field ComboBox1
    // holds.
    Button2Click();
    find();
}

void Tzhipiaozhangbu_w::Button2Click()
{
    ComboBox2->setEditText(QString());
    Edit1->clear();
    account_->clear();
    DateTimePicker1->setDate(QDate::currentDate());
    DateTimePicker2->setDate(QDate::currentDate());
}

void Tzhipiaozhangbu_w::ComboBox1Click()
{
    const QString field = ComboBox1->currentText().trimmed();
    // Only 购买日期 shows the date panel. Every other field shows the value panel, with its label set
    // to the field's name.
    if (field == QStringLiteral("购买日期")) {
        Panel_date->show();
        Panel_value->hide();
        return;
    }
    Panel_value->show();
    Panel_date->hide();
    Label2->setText(field);
    // The account box shows only for 银行帐户.
    ComboBox_zh->setVisible(field == QStringLiteral("银行帐户"));
    // Replaces ComboBox2's items and leaves none selected, so the value stays empty until one is
    // picked.
    auto showList = [this](int width, const QStringList& items) {
        Edit1->hide();
        ComboBox2->clear();
        ComboBox2->setEditText(QString());
        ComboBox2->addItems(items);
        ComboBox2->setCurrentIndex(-1);
        ComboBox2->setFixedWidth(width);
        ComboBox2->show();
    };
    if (field == QStringLiteral("支票状态")) {
        // The state list holds the cheques constants plus two payment variants written out in
        // full.
        showList(115, {cheques::kUnused, cheques::kHandedOut, cheques::kPaid, QStringLiteral("支付(凭证)"), QStringLiteral("支付(出纳)"),
                       cheques::kVoid, cheques::kWrittenOff});
    } else if (field == QStringLiteral("银行帐户")) {
        Edit1->hide();
        ComboBox2->hide();
        // The account names are refilled each time this field is chosen.
        account_->refill();
    } else {
        ComboBox2->hide();
        Edit1->show();
    }
}

void Tzhipiaozhangbu_w::find()
{
    const QString field = ComboBox1->currentText().trimmed();
    // Every search but by number reads the period.
    if (field != QStringLiteral("支票号") && !ui::periodInOrder(DateTimePicker1, DateTimePicker2))
        return;
    const bool byAccount = field == QStringLiteral("银行帐户");
    // The value comes from the account box for 银行帐户, from ComboBox2 for 支票状态, and from Edit1 for
    // every other field.
    const QString value = byAccount ? account_->name() : field == QStringLiteral("支票状态") ? ComboBox2->currentText() : Edit1->text();
    const cheques::Query q = cheques::buildSearch(
        {DateTimePicker1->date(), DateTimePicker2->date(), field, value, byAccount ? account_->codes() : QStringList()});
    // The select and its parameters both come from the one Query built above.
    DBGrid1->open(cheques::registerSelect(q), q.params);
}

void Tzhipiaozhangbu_w::refresh()
{
    // The id is read before the reopen, so locate returns to the same cheque wherever the reopen
    // puts it.
    const qint64 id = currentId();
    DBGrid1->reopen();
    DBGrid1->locate(QStringLiteral("id"), id);
}

// zpstate is trimmed so it can be compared with the cheques state constants.
QString Tzhipiaozhangbu_w::state() const { return DBGrid1->field(QStringLiteral("zpstate")).trimmed(); }
qint64 Tzhipiaozhangbu_w::currentId() const { return DBGrid1->field(QStringLiteral("id")).asInteger(); }

void Tzhipiaozhangbu_w::N1Click()
{
    if (DBGrid1->isEmpty())
        return;
    // An empty refusal means the state allows a hand-out.
    if (const QString why = cheques::refusalOf(cheques::Command::HandOut, state()); !why.isEmpty()) {
        ui::messages().error(why);
        return;
    }
    auto* d = zhipiaolingyong_w;
    // Points the dialog's loaded record at this cheque's row of tab_zhipiaozkmxku, which is the
    // row store writes to.
    d->loaded->load(tab_zhipiaozkmxku, QStringLiteral("id"), currentId());
    d->Edit_zph->setText(DBGrid1->field(QStringLiteral("zphao")).trimmed());
    d->Edit_zh->setText(DBGrid1->field(QStringLiteral("yhzhao")).trimmed());
    d->Edit_khh->setText(DBGrid1->field(QStringLiteral("yhzhu")).trimmed());
    // A new hand-out starts with today's date, no taker, no limit, no purpose and an empty memo.
    d->DateTimePicker1->setDate(QDate::currentDate());
    d->ComboBox_lyr->setEditText(QString());
    ui::showFigure(d->Edit_syxe, QVariant());
    d->ComboBox1->setEditText(QString());
    d->Memo1->clear();
    d->setWindowTitle(QStringLiteral("支票领用"));
    // The 确定 caption makes store call handOut as a new hand-out.
    d->Button3->setText(QStringLiteral("确定"));
    ui::showModal(*d);
    // refresh runs whether the dialog stored anything or was just closed.
    refresh();
}

void Tzhipiaozhangbu_w::N2Click()
{
    if (DBGrid1->isEmpty())
        return;
    const QString s = state();
    if (const QString why = cheques::refusalOf(cheques::Command::Change, s); !why.isEmpty()) {
        ui::messages().error(why);
        return;
    }
    // text trims a field. amount gives empty text for a null field, and the field's float as plain
    // number text otherwise.
    auto text = [this](const char* f) { return DBGrid1->field(QString::fromLatin1(f)).trimmed(); };
    auto amount = [this](const char* f) {
        const db::Field v = DBGrid1->field(QString::fromLatin1(f));
        return v.isNull() ? QString() : ui::plainNumber(v.asFloat());
    };
    // Only handed-out and paid cheques have an edit dialog. Any other state that refusalOf lets
    // through opens nothing.
    if (s == cheques::kHandedOut) {
        auto* d = zhipiaolingyong_w;
        d->loaded->load(tab_zhipiaozkmxku, QStringLiteral("id"), currentId());
        d->Edit_zph->setText(text("zphao"));
        d->Edit_zh->setText(text("yhzhao"));
        d->Edit_khh->setText(text("yhzhu"));
        d->DateTimePicker1->setDate(dateOf(DBGrid1->field(QStringLiteral("lydate"))));
        d->ComboBox_lyr->setEditText(text("lyren"));
        // showFigure gets the raw variant, which is null when no limit was set.
        ui::showFigure(d->Edit_syxe, DBGrid1->field(QStringLiteral("syxiane")).variant());
        d->DateTimePicker2->setDate(dateOf(DBGrid1->field(QStringLiteral("ybxdate"))));
        d->ComboBox1->setEditText(text("yongtu"));
        d->Memo1->setPlainText(text("beizhu"));
        d->setWindowTitle(QStringLiteral("[支票领用]修改"));
        d->Button3->setText(QStringLiteral("修改后保存"));
        ui::showModal(*d);
        refresh();
    } else if (s == cheques::kPaid) {
        auto* d = zhipiaozhifu_w;
        d->loaded->load(tab_zhipiaozkmxku, QStringLiteral("id"), currentId());
        d->Edit_zph->setText(text("zphao"));
        d->Edit_zh->setText(text("yhzhao"));
        d->Edit_khh->setText(text("yhzhu"));
        d->DateTimePicker1->setDate(dateOf(DBGrid1->field(QStringLiteral("bxdate"))));
        d->Edit1->setText(text("bxren"));
        ui::showFigure(d->Edit_sbje, DBGrid1->field(QStringLiteral("bxjine")).variant());
        // The limit is shown as plain text next to the payment, empty when the field is null, as
        // in N3.
        d->Edit_kbje->setText(amount("syxiane"));
        d->Memo1->setPlainText(text("beizhu"));
        d->setWindowTitle(QStringLiteral("[支票支付]修改"));
        d->Button3->setText(QStringLiteral("修改后保存"));
        ui::showModal(*d);
        refresh();
    }
}

// Unused and void cheques get their own messages. Handed-out and paid cheques go to N2, which
// checks refusalOf again. Any other state does nothing.
void Tzhipiaozhangbu_w::DBGrid1DblClick()
{
    if (DBGrid1->isEmpty())
        return;
    const QString s = state();
    if (s == cheques::kUnused)
        ui::messages().error(QStringLiteral("支票未领用不能被修改。"));
    else if (s == cheques::kHandedOut || s == cheques::kPaid)
        N2Click();
    else if (s == cheques::kVoid)
        ui::messages().error(QStringLiteral("作废后的支票不能被修改。"));
}

void Tzhipiaozhangbu_w::N3Click()
{
    if (DBGrid1->isEmpty())
        return;
    if (const QString why = cheques::refusalOf(cheques::Command::Pay, state()); !why.isEmpty()) {
        ui::messages().error(why);
        return;
    }
    auto* d = zhipiaozhifu_w;
    d->loaded->load(tab_zhipiaozkmxku, QStringLiteral("id"), currentId());
    d->Edit_zph->setText(DBGrid1->field(QStringLiteral("zphao")).trimmed());
    d->Edit_zh->setText(DBGrid1->field(QStringLiteral("yhzhao")).trimmed());
    d->Edit_khh->setText(DBGrid1->field(QStringLiteral("yhzhu")).trimmed());
    const db::Field limit = DBGrid1->field(QStringLiteral("syxiane"));
    // A null limit shows as empty text.
    d->Edit_kbje->setText(limit.isNull() ? QString() : ui::plainNumber(limit.asFloat()));
    // A new payment starts with today's date, no name and no amount.
    d->DateTimePicker1->setDate(QDate::currentDate());
    d->Edit1->clear();
    ui::showFigure(d->Edit_sbje, QVariant());
    d->setWindowTitle(QStringLiteral("支票支付"));
    d->Button3->setText(QStringLiteral("确定"));
    ui::showModal(*d);
    refresh();
}

void Tzhipiaozhangbu_w::N4Click()
{
    // N4 and N5 differ only in the command, the question and the action they pass to confirmed.
    confirmed(cheques::Command::Void, QStringLiteral("确定要作废该支票吗？"), &cheques::voidCheque);
}

void Tzhipiaozhangbu_w::N5Click()
{
    confirmed(cheques::Command::WriteOff, QStringLiteral("真的要核销该支票吗？"), &cheques::writeOff);
}

// In order: nothing happens on an empty grid, a refusal is shown and stops, the id is read, a "no"
// answer stops, and otherwise the action runs on that id and the grid is refreshed.
void Tzhipiaozhangbu_w::confirmed(cheques::Command command, const QString& question, void (*act)(qint64))
{
    if (DBGrid1->isEmpty())
        return;
    if (const QString why = cheques::refusalOf(command, state()); !why.isEmpty()) {
        ui::messages().error(why);
        return;
    }
    const qint64 id = currentId();
    if (!ui::messages().question(question))
        return;
    act(id);
    refresh();
}
