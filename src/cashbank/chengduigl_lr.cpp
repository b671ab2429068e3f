/*
 * Provides the entry dialog for one acceptance bill event, shared by adding and changing; adding()
 * reads the mode from Button1's caption, which the caller sets. The kind radios decide which
 * fields are editable and whether the discount and maturity window button is enabled. store checks
 * party, amount, bank and bill number, the closed day and kind-specific rules, then fills a
 * bills::Entry. It then either adds it, with an offer to continue, or writes it through
 * LoadedRecord. showRecordContent loads a row and keeps its bill number in the hidden Label_ycdh
 * for the update checks. LoadedRecord is given store(true) as its save callback.
 */
#include "cashbank/chengduigl_lr.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QVBoxLayout>

#include "base/forms.h"
#include "base/globals.h"
#include "base/messages.h"
#include "base/money.h"
#include "base/picker.h"
#include "base/settings.h"
#include "cashbank/chengduishengyulist.h"
#include "cashbank/journal.h"
#include "documents/closedyear.h"
#include "cashbank/tiexianwindows.h"
#include "db/database.h"
#include "masterdata/danweiliebiao.h"
#include "ui/displayformat.h"
#include "ui/fields.h"
#include "ui/loadedrecord.h"
#include "ui/namecode.h"
#include "ui/numberbox.h"
#include "ui/widgets.h"

REGISTER_FORM(Tchengduigl_lr_w, chengduigl_lr_w)

PICKER_ENTRY(danweiliebiao_w, "chengduigl_lr_w")
{
    // A choice made under the key "chengduigl_lr_w" becomes this dialog's party.
    chengduigl_lr_w->partyChosen(danweiliebiao_w->chosenCode());
}

namespace {

QRadioButton* radio(const QString& text, const QString& name, QWidget* parent)
{
    auto* r = new QRadioButton(text, parent);
    r->setObjectName(name);
    return r;
}

QDateEdit* dateEdit(const QString& name, QWidget* parent)
{
    // The static_cast relies on FieldPanel::make building a QDateEdit for FieldKind::Date.
    return static_cast<QDateEdit*>(ui::FieldPanel::make(ui::FieldKind::Date, name, {}, parent));
}

// The amount of a box as it is stored: why it cannot be (a text that reads as no number, as a
// number box refuses it; `missing` when there is none above 0; the limit's refusal when it
// reaches the limit), empty when it can. A figure typed is held to the amount setting first, and
// checked as it is held (0.004 at 2 decimals is none); a stored figure the box shows unchanged
// (ui::unchangedFigure) is taken as it is.
QString amountOf(const QLineEdit* box, double* amount, const QString& missing)
{
    const QString typed = box->text();
    // kept is true while the box still shows a loaded figure unchanged; such text is read as a
    // plain number, not held to the setting.
    const bool kept = ui::unchangedFigure(box).has_value();
    const std::optional<double> read =
        kept ? money::readNumber(typed) : money::readHeld(typed, appSettings().amountDecimals());
    // Text that is present but is not a number, such as "abc", gets the not-a-number message
    // rather than `missing`.
    if (!read && !typed.trimmed().isEmpty())
        return money::notANumberMessage(typed);
    // The negated comparison sends 0, negative values and NaN to `missing`, as it does an empty
    // box; "-5" gets `missing`.
    if (!read || !(*read > 0))
        return missing;
    *amount = *read;
    // The limit is checked only for a typed figure; a kept stored figure passes as it is.
    return kept || money::withinLimit(*amount) ? QString() : money::limitMessage();
}

}  // namespace

Tchengduigl_lr_w::Tchengduigl_lr_w() : ui::Form(QStringLiteral("chengduigl_lr_w"), QStringLiteral("承兑汇票"))
{
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    GroupBox2 = new QGroupBox(this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    RadioButton7 = radio(QStringLiteral("收到"), QStringLiteral("RadioButton7"), GroupBox2);
    RadioButton1 = radio(QStringLiteral("付出"), QStringLiteral("RadioButton1"), GroupBox2);
    RadioButton3 = radio(QStringLiteral("贴现"), QStringLiteral("RadioButton3"), GroupBox2);
    RadioButton2 = radio(QStringLiteral("到期"), QStringLiteral("RadioButton2"), GroupBox2);
    // Received is the kind checked by default.
    RadioButton7->setChecked(true);
    auto* kinds = new QHBoxLayout(GroupBox2);
    for (QRadioButton* r : {RadioButton7, RadioButton1, RadioButton3, RadioButton2})
        kinds->addWidget(r);

    Edit3 = ui::lineEdit(QStringLiteral("Edit3"), this);
    Button3 = ui::button(QStringLiteral("..."), QStringLiteral("Button3"), this);
    Button3->setFixedWidth(26);
    Edit2 = ui::lineEdit(QStringLiteral("Edit2"), this);
    ui::acceptAmountsOnly(Edit2);
    DateTimePicker1 = dateEdit(QStringLiteral("DateTimePicker1"), this);
    DateTimePicker2 = dateEdit(QStringLiteral("DateTimePicker2"), this);
    Label3 = new ui::ClickLabel(QStringLiteral("出票银行"), QStringLiteral("Label3"), this);
    ComboBox1 = ui::comboBox(QStringLiteral("ComboBox1"), this);
    Edit1 = ui::lineEdit(QStringLiteral("Edit1"), this);
    Button8 = ui::button(QStringLiteral("..."), QStringLiteral("Button8"), this);
    Button8->setFixedWidth(26);
    dw_bianma = ui::label(QString(), this, QStringLiteral("dw_bianma"));
    dw_bianma->hide();
    // The party's code goes to the hidden dw_bianma label, and the name shows in Edit1.
    party = new ui::NameCode(Edit1, dw_bianma, ui::NameKind::Party);
    // A name not in the catalogue is accepted; store then saves it without a code.
    party->allowUnlisted();
    Edit4 = ui::lineEdit(QStringLiteral("Edit4"), this);
    auto* sources = new QGroupBox(this);
    sources->setObjectName(QStringLiteral("GroupBox3"));
    RadioButton_n = radio(QStringLiteral("内"), QStringLiteral("RadioButton_n"), sources);
    RadioButton_w = radio(QStringLiteral("外"), QStringLiteral("RadioButton_w"), sources);
    RadioButton_n->setChecked(true);
    auto* sourceRow = new QHBoxLayout(sources);
    sourceRow->addWidget(RadioButton_n);
    sourceRow->addWidget(RadioButton_w);
    Button4 = ui::button(QStringLiteral("贴现.到期窗口(&W)"), QStringLiteral("Button4"), this);
    // Enabled only by kindClicked, for the discounted and matured kinds.
    Button4->setEnabled(false);
    Button1 = ui::button(QStringLiteral("新增保存(&S)"), QStringLiteral("Button1"), this);
    Button2 = ui::button(QStringLiteral("关闭"), QStringLiteral("Button2"), this);
    // Holds the loaded row's bill number, which updateRefusal and update receive alongside the
    // entry.
    Label_ycdh = ui::label(QString(), this, QStringLiteral("Label_ycdh"));
    Label_ycdh->hide();

    auto* grid = new QGridLayout;
    int row = 0;
    // Each call fills one grid row, with the caption, the field and an optional button, and then
    // moves to the next row.
    auto put = [&](QWidget* caption, QWidget* field, QWidget* button = nullptr) {
        grid->addWidget(caption, row, 0);
        grid->addWidget(field, row, 1);
        if (button)
            grid->addWidget(button, row, 2);
        ++row;
    };
    put(ui::label(QStringLiteral("承兑号"), this), Edit3, Button3);
    put(ui::label(QStringLiteral("金  额"), this), Edit2);
    put(ui::label(QStringLiteral("办理日期"), this), DateTimePicker1);
    put(ui::label(QStringLiteral("到期日期"), this), DateTimePicker2);
    put(Label3, ComboBox1);
    put(ui::label(QStringLiteral("单位名称"), this), Edit1, Button8);
    put(ui::label(QStringLiteral("摘    要"), this), Edit4);
    auto* box = new QVBoxLayout(this);
    box->addWidget(GroupBox2);
    box->addLayout(grid);
    box->addWidget(sources);
    box->addWidget(dw_bianma);
    box->addWidget(Label_ycdh);
    box->addLayout(ui::buttonRow({Button4, Button1, Button2}));

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    QAction* n1 = PopupMenu1->addAction(QStringLiteral("保存"));
    n1->setObjectName(QStringLiteral("N1"));
    QAction* n2 = PopupMenu1->addAction(QStringLiteral("删除"));
    n2->setObjectName(QStringLiteral("N2"));
    connect(n1, &QAction::triggered, this, ui::handler([this] { N1Click(); }));
    connect(n2, &QAction::triggered, this, ui::handler([this] { N2Click(); }));
    Label3->setContextMenuPolicy(Qt::CustomContextMenu);
    // A right-click on the bank caption offers to save or delete the bank typed in ComboBox1.
    connect(Label3, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) { PopupMenu1->popup(Label3->mapToGlobal(p)); });
    connect(Label3, &ui::ClickLabel::clicked, this, ui::handler([this] { Label3Click(); }));

    for (QRadioButton* r : {RadioButton7, RadioButton1, RadioButton3, RadioButton2})
        connect(r, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                kindClicked();
        });
    // Both the party and the bill number feed the summary while adding.
    connect(Edit1, &QLineEdit::textChanged, this, [this] { summaryFollows(); });
    connect(Edit3, &QLineEdit::textChanged, this, [this] { summaryFollows(); });
    ui::onClick(Button3, [this] { Button3Click(); });
    ui::onClick(Button8, [this] { Button8Click(); });
    ui::onClick(Button4, [this] { Button4Click(); });
    ui::onClick(Button1, [this] { Button1Click(); });
    ui::onClick(Button2, [this] { close(); });
    // LoadedRecord saves through store with leaving set, which makes a successful add return
    // without asking whether to continue.
    loaded = new ui::LoadedRecord(this, [this] { return store(true); });
    auto onEnterTo = [](QWidget* from, QWidget* to) {
        // Enter moves focus only when the target is enabled, so a disabled field is never focused.
        ui::onEnter(from, [to] {
            if (to->isEnabled())
                to->setFocus();
        });
    };
    onEnterTo(Edit3, Edit2);
    onEnterTo(DateTimePicker1, DateTimePicker2);
    onEnterTo(DateTimePicker2, ComboBox1);
    onEnterTo(ComboBox1, Edit1);
    onEnterTo(Edit1, Button8);
    onEnterTo(Edit4, Button1);
    onEnterTo(RadioButton7, Edit3);
    for (QRadioButton* r : {RadioButton1, RadioButton3, RadioButton2})
        onEnterTo(r, Button3);
    resize(380, 380);
}

void Tchengduigl_lr_w::FormShow()
{
    caller_form_name2 = QStringLiteral("chengduigl_lr_w");
    // Received with an enabled number field starts in Edit3; paid-out starts on Button3; the other
    // kinds leave focus where it is.
    if (RadioButton7->isChecked() && Edit3->isEnabled())
        Edit3->setFocus();
    else if (RadioButton1->isChecked())
        Button3->setFocus();
}

// The comparison is exact, so the caption the caller sets must match this text.
bool Tchengduigl_lr_w::adding() const { return Button1->text() == QStringLiteral("新增保存(&S)"); }

bills::Kind Tchengduigl_lr_w::kind() const
{
    if (RadioButton1->isChecked())
        return bills::Kind::PaidOut;
    if (RadioButton3->isChecked())
        return bills::Kind::Discounted;
    if (RadioButton2->isChecked())
        return bills::Kind::Matured;
    // Received is returned when none of the other three is checked.
    return bills::Kind::Received;
}

void Tchengduigl_lr_w::kindClicked()
{
    const bills::Kind k = kind();
    const bool received = k == bills::Kind::Received;
    // Number, amount, due date and bank can be edited only for the received kind.
    for (QWidget* w : std::initializer_list<QWidget*>{Edit3, Edit2, DateTimePicker2, ComboBox1})
        w->setEnabled(received);
    Button4->setEnabled(k == bills::Kind::Discounted || k == bills::Kind::Matured);
}

void Tchengduigl_lr_w::summaryFollows()
{
    if (adding())
        Edit4->setText(Edit1->text().trimmed() + Edit3->text().trimmed());
}

void Tchengduigl_lr_w::Label3Click()
{
    const QString typed = ComboBox1->currentText();
    // Signals are blocked while the list is cleared and refilled, and the typed text is restored
    // after index -1, so a reload keeps what was typed.
    const QSignalBlocker quiet(ComboBox1);
    ComboBox1->clear();
    ComboBox1->addItems(bills::banks());
    ComboBox1->setCurrentIndex(-1);
    ComboBox1->setEditText(typed);
}

void Tchengduigl_lr_w::N1Click()
{
    // Remembers the typed bank, then reloads the list so it appears there.
    bills::rememberBank(ComboBox1->currentText());
    Label3Click();
}

void Tchengduigl_lr_w::N2Click()
{
    // Forgets the typed bank, then reloads the list so it disappears.
    bills::forgetBank(ComboBox1->currentText());
    Label3Click();
}

void Tchengduigl_lr_w::Button3Click()
{
    // Picking a held bill applies only when adding a kind other than received.
    if (RadioButton7->isChecked() || !adding())
        return;
    bills::rebuildHeld();
    // The held-bill list opens only when the freshly rebuilt table has rows; focus goes to the
    // party either way.
    if (db::scalar(QStringLiteral("select count(*) from chengduishengyuku")).toLongLong() > 0) {
        chengduishengyulist_w->Edit1->clear();
        ui::showModal(*chengduishengyulist_w);
    }
    Edit1->setFocus();
}

void Tchengduigl_lr_w::Button8Click()
{
    picker::show(*danweiliebiao_w, QStringLiteral("chengduigl_lr_w"), QString(), QString(), 4);
    // Focus moves to the save button once the picker returns.
    Button1->setFocus();
}

void Tchengduigl_lr_w::partyChosen(const QString& code) { party->pick(code); }

// Loads the held bill's party code and name together into the party field.
void Tchengduigl_lr_w::heldBillParty(const bills::RowParty& p) { party->load(p.code, p.name); }

void Tchengduigl_lr_w::Button4Click()
{
    // With no bill number, the window does not open.
    if (Edit3->text().trimmed().isEmpty())
        return;
    tiexianwindows_w->clear();
    // For a matured bill the window's amount starts as the bill's amount text.
    if (kind() == bills::Kind::Matured)
        tiexianwindows_w->Edit1->setText(Edit2->text());
    ui::showModal(*tiexianwindows_w);
}

bool Tchengduigl_lr_w::check(bool ok, const QString& message, QWidget* focus)
{
    if (!ok) {
        ui::messages().error(message);
        if (focus)
            focus->setFocus();
    }
    return ok;
}

// An empty refusal passes; any text fails, and that text is the message shown.
bool Tchengduigl_lr_w::check(const QString& refusal, QWidget* focus) { return check(refusal.isEmpty(), refusal, focus); }

void Tchengduigl_lr_w::Button1Click() { store(); }

bool Tchengduigl_lr_w::store(bool leaving)
{
    // A loaded amount left unchanged is stored as it is; one typed is held to the setting.
    const std::optional<QVariant> kept = ui::unchangedFigure(Edit2);
    double amount = 0;
    // Checks run in order, party, then amount, then bank, then bill number, and stop at the first
    // failure.
    if (!party->accept(QStringLiteral("单位名称不能为空。")) ||
        !check(amountOf(Edit2, &amount, QStringLiteral("金额不能为空。")), Edit2) ||
        !check(!ComboBox1->currentText().trimmed().isEmpty(), QStringLiteral("出票银行不能为空。"), ComboBox1))
        return false;
    if (!check(!Edit3->text().trimmed().isEmpty(), QStringLiteral("承兑号不能为空。"), Edit3))
        return false;
    const bills::Kind k = kind();
    // Only discounted and matured entries carry a posting from the discount window.
    const bool posts = k == bills::Kind::Discounted || k == bills::Kind::Matured;
    bills::Entry e;
    e.kind = k;
    e.number = Edit3->text();
    e.amount = amount;
    e.keptAmount = kept.value_or(QVariant());
    e.fsdate = DateTimePicker1->date();
    e.dqdate = DateTimePicker2->date();
    // An entry dated on a closed day is refused before any kind-specific check.
    if (!check(documents::closedDayRefusal(e.fsdate), DateTimePicker1))
        return false;
    if (adding()) {
        // Paying out or discounting while adding needs a bill number that already exists.
        if ((k == bills::Kind::PaidOut || k == bills::Kind::Discounted) &&
            !check(bills::exists(Edit3->text()), QStringLiteral("无此承兑号,请核实。"), Button3))
            return false;
        if (posts) {
            auto* w = tiexianwindows_w;
            // The window must hold both a bank name and its code, and its amount must pass
            // amountOf. Both failures move focus to Button4, which opens the window.
            if (!check(!w->zh1->currentText().trimmed().isEmpty() && !w->zhbm1->text().trimmed().isEmpty(),
                       QStringLiteral("贴现银行不能为空值。"), Button4) ||
                !check(amountOf(w->Edit1, &e.posting.amount, QStringLiteral("贴现金额不能为空值。")), Button4))
                return false;
            e.posting.code = w->zhbm1->text().trimmed();
            e.posting.name = w->zh1->currentText().trimmed();
            e.posting.number = w->zhanghao1->text().trimmed();
        }
        // Focus goes to the bill number for received entries and to the amount otherwise.
        if (!check(bills::postingRefusal(e), Button4) || !check(bills::addRefusal(e), k == bills::Kind::Received ? Edit3 : Edit2))
            return false;
    } else if (!check(bills::updateRefusal(loaded->id(), e, Label_ycdh->text()), k == bills::Kind::Received ? Edit3 : Edit2)) {
        return false;
    }
    e.bank = ComboBox1->currentText();
    e.party = Edit1->text();
    // The party picked or loaded, or the one party of the name typed; an outside unit's name
    // alone, without a code.
    e.partyCode = party->code().isEmpty() ? QVariant() : QVariant(party->code().toLongLong());
    e.inside = RadioButton_n->isChecked();
    e.summary = Edit4->text();
    if (adding()) {
        bills::add(e);
        Label3Click();  // the bank the save remembered is offered from now on
        tiexianwindows_w->clear();
        // keep is called after the add and again after the form is cleared for another entry.
        loaded->keep();
        ui::messages().info(QStringLiteral("记录已新增。"));
        // Called from LoadedRecord, a successful add returns here without asking whether to
        // continue.
        if (leaving)
            return true;
        if (ui::messages().question(QStringLiteral("还要继续新增记录吗？"))) {
            // A continued add keeps the kind, switches the source to outside, dates it today, and
            // clears amount, number, party and summary.
            RadioButton_w->setChecked(true);
            DateTimePicker1->setDate(QDate::currentDate());
            ui::showFigure(Edit2, QVariant());
            for (QLineEdit* f : {Edit3, Edit1, Edit4})
                f->clear();
            loaded->keep();
            if (Edit3->isEnabled())
                Edit3->setFocus();
        } else {
            close();
        }
        return true;
    }
    // write runs the update with the loaded ID; if it fails, store returns false and the dialog
    // stays open.
    if (!loaded->write([&](const QVariant& id) {
            const bool written = bills::update(id.toLongLong(), e, Label_ycdh->text());
            tiexianwindows_w->clear();
            return written;
        }))
        return false;
    close();
    return true;
}

void Tchengduigl_lr_w::showRecordContent(qint64 id)
{
    const db::ResultSet r =
        db::select(QStringLiteral("select * from %1 where ID=?").arg(db::checkIdentifier(tab_chengduimingxizhangku)), {id});
    loaded->load(tab_chengduimingxizhangku, QStringLiteral("ID"), id);
    // Dates are read from the first ten characters of the stored text in yyyy-MM-dd form.
    auto date = [&](const char* f) { return QDate::fromString(r.field(QString::fromLatin1(f)).asString().left(10), QStringLiteral("yyyy-MM-dd")); };
    // The original bill number is kept apart from Edit3, which the user may edit.
    Label_ycdh->setText(r.field("chengduibm").trimmed());
    Edit3->setText(r.field("chengduibm").trimmed());
    ComboBox1->setEditText(r.field("cpyinhang").trimmed());
    DateTimePicker1->setDate(date("fsdate"));
    DateTimePicker2->setDate(date("dqdate"));
    (r.field("wherefrom").trimmed() == QStringLiteral("内") ? RadioButton_n : RadioButton_w)->setChecked(true);
    bills::Kind k = bills::Kind::Received;
    // k starts as Received, which stands if kindOf does not set it.
    bills::kindOf(r.field("state").trimmed(), &k);
    QRadioButton* kinds[] = {RadioButton7, RadioButton1, RadioButton3, RadioButton2};
    // The array follows RadioButton7, 1, 3, 2 and is indexed by the kind's integer value.
    kinds[static_cast<int>(k)]->setChecked(true);
    // Called directly because setChecked on a button that is already checked emits no toggled
    // signal.
    kindClicked();
    // A received entry's amount is read from jiefang; every other kind's is read from daifang.
    ui::showFigure(Edit2, r.field(k == bills::Kind::Received ? "jiefang" : "daifang").variant());
    party->load(r.field("dw_bianma").variant(), r.field("dw_name").trimmed());
    Edit4->setText(r.field("zhaiyao").trimmed());
}
