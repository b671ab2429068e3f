/*
 * Collects voucher search conditions: date, number and account-code ranges, an amount range on
 * either, debit or credit side, and summary, maker, document number and word. conditions()
 * validates the fields into a ledger::vouchers::Conditions. filterOf turns that into the shared
 * pingzhen_where before any result form is used. Button9Click then shows the list form or pages
 * through the found vouchers on the entry screen. FormShow reloads both combo lists and then
 * resets every field through N2Click.
 */
#include "ledger/pingzhenfindset.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QVBoxLayout>

#include "base/dispatch.h"
#include "base/forms.h"
#include "base/globals.h"
#include "base/messages.h"
#include "db/database.h"
#include "ledger/accountsets.h"
#include "ledger/pingzhenIngl.h"
#include "ledger/pingzhenlist.h"
#include "ledger/vouchers.h"
#include "ui/datebox.h"
#include "ui/fields.h"
#include "ui/widgets.h"

REGISTER_FORM(Tpingzhenfindset_w, pingzhenfindset_w)

MENU_ACTION("凭证查询")
{
    if (!ledger::requireChosenSet())
        return;
    ui::showModal(*pingzhenfindset_w);
}

namespace v = ledger::vouchers;

namespace {

// Label7's text is the side state itself: Label7Click cycles it and conditions() compares it with
// these exact strings.
const QString kEither = QStringLiteral("借贷金额:");
const QString kDebit = QStringLiteral("借方金额:");
const QString kCredit = QStringLiteral("贷方金额:");

}  // namespace

Tpingzhenfindset_w::Tpingzhenfindset_w() : ui::Form(QStringLiteral("pingzhenfindset_w"), QStringLiteral("凭证查询"))
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(this);
    ui::FieldPanel ranges(this,
                          {{QStringLiteral("制证日期:  起始"), ui::FieldKind::Date, QStringLiteral("DateTimePicker1"), 110},
                           {QStringLiteral("终止"), ui::FieldKind::Date, QStringLiteral("DateTimePicker2"), 110},
                           {QStringLiteral("凭证编号:  起始"), ui::FieldKind::Digits, QStringLiteral("SpinEdit3"), 110},
                           {QStringLiteral("终止"), ui::FieldKind::Digits, QStringLiteral("SpinEdit4"), 110},
                           {QStringLiteral("科目编码:  起始"), ui::FieldKind::Text, QStringLiteral("SpinEdit1"), 110},
                           {QStringLiteral("终止"), ui::FieldKind::Text, QStringLiteral("SpinEdit2"), 110},
                           {QStringLiteral("凭证字号:"), ui::FieldKind::Combo, QStringLiteral("ComboBox2"), 110},
                           {QStringLiteral("制证"), ui::FieldKind::Combo, QStringLiteral("ComboBox1"), 110}},
                          2);
    layout->addLayout(ranges.layout());
    DateTimePicker1 = ranges.get<QDateEdit>(QStringLiteral("DateTimePicker1"));
    DateTimePicker2 = ranges.get<QDateEdit>(QStringLiteral("DateTimePicker2"));
    SpinEdit3 = ranges.get<QLineEdit>(QStringLiteral("SpinEdit3"));
    SpinEdit4 = ranges.get<QLineEdit>(QStringLiteral("SpinEdit4"));
    SpinEdit1 = ranges.get<QLineEdit>(QStringLiteral("SpinEdit1"));
    SpinEdit2 = ranges.get<QLineEdit>(QStringLiteral("SpinEdit2"));
    ComboBox2 = ranges.get<QComboBox>(QStringLiteral("ComboBox2"));
    ComboBox1 = ranges.get<QComboBox>(QStringLiteral("ComboBox1"));
    // FormShow ends with N2Click, which sets these fields again before the dialog is seen.
    SpinEdit3->setText(QStringLiteral("1"));
    SpinEdit4->setText(QStringLiteral("99999"));
    SpinEdit1->setText(QStringLiteral("1"));
    SpinEdit2->setText(QStringLiteral("999999999"));
    // The two field captions get names and click handlers, so clicking a caption reloads its combo
    // list.
    QWidget* wordCaption = ranges.caption(QStringLiteral("ComboBox2"));
    wordCaption->setObjectName(QStringLiteral("Label17"));
    QWidget* makerCaption = ranges.caption(QStringLiteral("ComboBox1"));
    makerCaption->setObjectName(QStringLiteral("Label14"));

    auto* side = new QHBoxLayout;
    Label7 = new ui::ClickLabel(kEither, QStringLiteral("Label7"), this);
    CheckBox1 = new QCheckBox(QStringLiteral("任意"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    side->addWidget(Label7);
    side->addWidget(CheckBox1);
    side->addStretch();
    layout->addLayout(side);
    ui::FieldPanel texts(this,
                         {{QStringLiteral("起"), ui::FieldKind::Number, QStringLiteral("Edit2"), 110},
                          {QStringLiteral("止"), ui::FieldKind::Number, QStringLiteral("Edit3"), 110},
                          {QStringLiteral("摘    要:"), ui::FieldKind::Text, QStringLiteral("Edit1"), 110},
                          {QStringLiteral("票号"), ui::FieldKind::Text, QStringLiteral("Edit4"), 110}},
                         2);
    layout->addLayout(texts.layout());
    Edit2 = texts.get<QLineEdit>(QStringLiteral("Edit2"));
    Edit3 = texts.get<QLineEdit>(QStringLiteral("Edit3"));
    Edit1 = texts.get<QLineEdit>(QStringLiteral("Edit1"));
    Edit4 = texts.get<QLineEdit>(QStringLiteral("Edit4"));
    Edit2->setText(QStringLiteral("0"));
    Edit3->setText(QStringLiteral("0"));

    // The display mode stays hidden: the list is what the query shows.
    Panel8 = new QFrame(this);
    Panel8->setObjectName(QStringLiteral("Panel8"));
    auto* modes = new QHBoxLayout(Panel8);
    modes->addWidget(ui::label(QStringLiteral("显示方式:"), Panel8));
    RadioButton1 = new QRadioButton(QStringLiteral("凭证单页"), Panel8);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton1->setEnabled(false);
    RadioButton2 = new QRadioButton(QStringLiteral("列表"), Panel8);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    RadioButton2->setChecked(true);
    modes->addWidget(RadioButton1);
    modes->addWidget(RadioButton2);
    layout->addWidget(Panel8);
    Panel8->hide();

    Button9 = ui::button(QStringLiteral("确定(&O)"), QStringLiteral("Button9"), this);
    Button10 = ui::button(QStringLiteral("关闭(&C)"), QStringLiteral("Button10"), this);
    layout->addLayout(ui::buttonRow({Button9, Button10}));

    // The menu pops up on a right click anywhere on the form. N1 is a toggle that the textChanged
    // handlers below consult.
    PopupMenu1 = new QMenu(this);
    N1 = PopupMenu1->addAction(QStringLiteral("设置同步"));
    N1->setObjectName(QStringLiteral("N1"));
    N1->setCheckable(true);
    N2 = PopupMenu1->addAction(QStringLiteral("复位"));
    N2->setObjectName(QStringLiteral("N2"));
    connect(N2, &QAction::triggered, this, ui::handler([this] { N2Click(); }));
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(mapToGlobal(at)); });

    ui::onClicked(wordCaption, [this] { Label17Click(); });
    ui::onClicked(makerCaption, [this] { Label14Click(); });
    ui::onClicked(Label7, [this] { Label7Click(); });
    // While N1 is checked, the start number is copied into the end number as it is typed. For
    // example, typing 15 makes the range 15 to 15.
    connect(SpinEdit3, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (N1->isChecked())
            SpinEdit4->setText(t);
    });
    connect(SpinEdit1, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (N1->isChecked())
            SpinEdit2->setText(t);
    });
    // An amount typed while syncing also unchecks 任意, because the amount range is meant to apply.
    connect(Edit2, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (N1->isChecked()) {
            CheckBox1->setChecked(false);
            Edit3->setText(t);
        }
    });
    // Any change to the end amount unchecks 任意, including changes made by the sync above or by
    // N2Click.
    connect(Edit3, &QLineEdit::textChanged, this, [this] { CheckBox1->setChecked(false); });
    // Enter in the start amount moves to the end amount with its text selected, so the next keys
    // replace it.
    ui::onEnter(Edit2, [this] {
        Edit3->selectAll();
        Edit3->setFocus();
    });
    // Changing the start date moves the end date to the last day of that month. A start in a
    // 30-day month ends on the 30th.
    connect(DateTimePicker1, &QDateEdit::dateChanged, this, [this] { DateTimePicker1Change(); });
    ui::onClick(Button9, [this] { Button9Click(); });
    ui::onClick(Button10, [this] { close(); });
}

void Tpingzhenfindset_w::FormShow()
{
    Label17Click();
    Label14Click();
    N2Click();
}

// The word list is reloaded in code order with names trimmed. The edit text is cleared after
// filling, so no word is preselected.
void Tpingzhenfindset_w::Label17Click()
{
    ComboBox2->clear();
    const db::ResultSet r = db::select(QStringLiteral("select pzz_name from pingzhengziku order by pzz_bianma"));
    ComboBox2->clearEditText();
    for (const auto& row : r.rows())
        ComboBox2->addItem(row[0].toString().trimmed());
    ComboBox2->clearEditText();
}

// The maker list holds the distinct names of logins whose role is 会计, plus one single-space item.
// conditions() trims that item to an empty maker.
void Tpingzhenfindset_w::Label14Click()
{
    ComboBox1->clear();
    const db::ResultSet r = db::select(QStringLiteral("select distinct xingming from login where juese='会计'"));
    for (const auto& row : r.rows())
        ComboBox1->addItem(row[0].toString().trimmed());
    ComboBox1->addItem(QStringLiteral(" "));
    ComboBox1->clearEditText();
}

// N1 is turned off first so the resets below are not mirrored between fields.
void Tpingzhenfindset_w::N2Click()
{
    N1->setChecked(false);
    const QDate today = QDate::currentDate();
    // Setting the start date fires DateTimePicker1Change, which moves the end date to month end.
    // Today's date must therefore be set after it.
    DateTimePicker1->setDate(QDate(today.year(), today.month(), 1));
    DateTimePicker2->setDate(today);
    SpinEdit3->setText(QStringLiteral("1"));
    SpinEdit4->setText(QStringLiteral("9999"));
    SpinEdit1->setText(QStringLiteral("0"));
    SpinEdit2->setText(QStringLiteral("999999999"));
    // These writes can fire the handlers above that uncheck 任意. CheckBox1 is checked only after
    // them so the reset ends with any amount allowed.
    Edit2->setText(QStringLiteral("0"));
    Edit3->setText(QStringLiteral("0"));
    Edit1->clear();
    ComboBox1->clearEditText();
    ComboBox2->clearEditText();
    Edit4->clear();
    CheckBox1->setChecked(true);
    RadioButton2->setChecked(true);
}

// The caption cycles through either, debit and credit, then back to either. Any other text goes
// back to either.
void Tpingzhenfindset_w::Label7Click()
{
    const QString now = Label7->text();
    Label7->setText(now == kEither ? kDebit : now == kDebit ? kCredit : kEither);
}

void Tpingzhenfindset_w::DateTimePicker1Change()
{
    const QDate d = DateTimePicker1->date();
    DateTimePicker2->setDate(QDate(d.year(), d.month(), d.daysInMonth()));
}

void Tpingzhenfindset_w::Button9Click()
{
    if (RadioButton1->isChecked())
        pingzhendanye();
    else
        pingzhenliebiao();
}

// Returns empty whenever a field is refused: after ui::periodInOrder rejects the two dates, or
// after an error message with focus moved to the offending field.
std::optional<v::Conditions> Tpingzhenfindset_w::conditions()
{
    if (!ui::periodInOrder(DateTimePicker1, DateTimePicker2))
        return std::nullopt;
    v::Conditions c;
    c.from = DateTimePicker1->date();
    c.to = DateTimePicker2->date();
    bool ok1 = false, ok2 = false;
    // Both numbers must parse as whole numbers, so an empty field is refused. Focus goes to the
    // start field if it failed, otherwise to the end field.
    c.numberFrom = SpinEdit3->text().trimmed().toLongLong(&ok1);
    c.numberTo = SpinEdit4->text().trimmed().toLongLong(&ok2);
    if (!ok1 || !ok2) {
        ui::messages().error(QStringLiteral("凭证编号必须是数字。"));
        (ok1 ? SpinEdit4 : SpinEdit3)->setFocus();
        return std::nullopt;
    }
    // Account codes are kept as trimmed text and are not parsed.
    c.codeFrom = SpinEdit1->text().trimmed();
    c.codeTo = SpinEdit2->text().trimmed();
    const QString side = Label7->text();
    c.side = side == kDebit ? v::Conditions::Side::Debit
             : side == kCredit ? v::Conditions::Side::Credit
                               : v::Conditions::Side::Either;
    c.anyAmount = CheckBox1->isChecked();
    // Amounts are checked only when 任意 is off. An empty bound is refused whatever parseAmount
    // returns for it.
    if (!c.anyAmount) {
        const auto from = v::parseAmount(Edit2->text()), to = v::parseAmount(Edit3->text());
        if (!from || !to || Edit2->text().trimmed().isEmpty() || Edit3->text().trimmed().isEmpty()) {
            ui::messages().error(QStringLiteral("金额必须是数字。"));
            (from ? Edit3 : Edit2)->setFocus();
            return std::nullopt;
        }
        c.amountFrom = *from;
        c.amountTo = *to;
    }
    c.summary = Edit1->text().trimmed();
    c.maker = ComboBox1->currentText().trimmed();
    c.documentNumber = Edit4->text().trimmed();
    c.word = ComboBox2->currentText().trimmed();
    return c;
}

// The entry screen's title is set before validation, so it changes even when the conditions are
// refused.
void Tpingzhenfindset_w::pingzhenliebiao()
{
    pingzhenIngl_w->setWindowTitle(QStringLiteral("凭证查找"));
    const auto c = conditions();
    if (!c)
        return;
    // pingzhen_where is set before pingzhenlist_w->run() is called. A false result shows the
    // not-found message and leaves the list unshown.
    pingzhen_where = v::filterOf(*c);
    if (!pingzhenlist_w->run()) {
        ui::messages().error(QStringLiteral("没有找到符合条件的凭证。"));
        return;
    }
    // The list form's number and date fields are filled from this dialog's trimmed numbers and the
    // validated dates.
    pingzhenlist_w->Edit1->setText(SpinEdit3->text().trimmed());
    pingzhenlist_w->Edit2->setText(SpinEdit4->text().trimmed());
    pingzhenlist_w->Edit4->setText(c->from.toString(QStringLiteral("yyyy-MM-dd")));
    pingzhenlist_w->Edit5->setText(c->to.toString(QStringLiteral("yyyy-MM-dd")));
    ui::showModal(*pingzhenlist_w);
}

void Tpingzhenfindset_w::pingzhendanye()
{
    pingzhenIngl_w->setWindowTitle(QStringLiteral("凭证查找"));
    const auto c = conditions();
    if (!c)
        return;
    pingzhen_where = v::filterOf(*c);
    // One row per voucher (month, number, word) that has a line meeting the conditions.
    const db::ResultSet r =
        db::select(QStringLiteral("select distinct substr(pzdate,1,7), pingzhenbianhao, pingzhenzihao from %1%2 "
                                  "order by 1,2,3")
                       .arg(db::checkIdentifier(tab_pingzhenku), pingzhen_where.where),
                   pingzhen_where.params);
    if (r.isEmpty()) {
        ui::messages().error(QStringLiteral("没有找到符合条件的凭证。"));
        return;
    }
    // Each key is built as month, trimmed word, number. That is why column 2 (the word) comes
    // before column 1 (the number). The found order (month, number, word) becomes the browse
    // order.
    std::vector<v::Key> found;
    for (const auto& row : r.rows())
        found.push_back({row[0].toString(), row[2].toString().trimmed(), row[1].toLongLong()});
    // openForBrowse is given the keys before the modal show, so the show handler loads the first
    // of them.
    pingzhenIngl_w->openForBrowse(found);
    ui::showModal(*pingzhenIngl_w);
}
