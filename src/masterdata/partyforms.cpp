/*
 * Runs the list, card and report forms for one kind of trading party, each built from the shared
 * PartyKind so suppliers and customers use the same code. The list opens the card from the form
 * registry by the kind's form names. The card checks the code text, the name and (when adding) the
 * region, then hands saving back to the list's appendsave or editsave. Those run the code-space
 * checks and write through the masterdata functions, then reopen the grid and locate the row.
 * While fill loads a party, the card's filling_ flag keeps region edits from drawing a fresh code.
 */
#include "masterdata/partyforms.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include "base/dispatch.h"
#include "base/forms.h"
#include "base/globals.h"
#include "base/picker.h"
#include "base/text.h"
#include "db/database.h"
#include "ui/loadedrecord.h"
#include "ui/datagrid.h"
#include "ui/namecode.h"
#include "base/messages.h"
#include "ui/widgets.h"

REGISTER_FORM(Tgysgl_w, gysgl_w)
REGISTER_FORM(Tgyszl_w, gyszl_w)
REGISTER_FORM(Tbb_gongyingshangmxb_w, bb_gongyingshangmxb_w)
REGISTER_FORM(Tkhgl_w, khgl_w)
REGISTER_FORM(Tkhzl_w, khzl_w)
REGISTER_FORM(Tbb_kehumxb_w, bb_kehumxb_w)

MENU_ACTION("供应商管理")
{
    // Entry mode shows the add, change and delete buttons and makes a double-click open the card,
    // so the menu always opens the list ready to edit.
    gysgl_w->setEntryMode(true);
    ui::showModal(*gysgl_w);
}

MENU_ACTION("客户管理")
{
    khgl_w->setEntryMode(true);
    ui::showModal(*khgl_w);
}

namespace masterdata {

namespace {

// setMode switches the card's save button between these two captions.
const QString kAppendCaption = QStringLiteral("新增保存(&S)");
const QString kEditCaption = QStringLiteral("修改后保存(&S)");
const QString kNoRegion = QStringLiteral("地区不能为空。");

// qobject_cast gives null if the made control is not a QDateEdit.
QDateEdit* dateEdit(const QString& name, QWidget* parent)
{
    return qobject_cast<QDateEdit*>(ui::FieldPanel::make(ui::FieldKind::Date, name, QString(), parent));
}

}  // namespace

// ---- Card ----------------------------------------------------------------------------------

PartyCardForm::PartyCardForm(const PartyKind& kind) : ui::Form(kind.cardForm, kind.cardCaption), kind_(kind)
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    auto* box = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    box->addWidget(PageControl1);

    // Fields go to pages by their page index, so every CardField's page must be 0 or 1. The region
    // combo and the code edit always lead the first page.
    QVector<ui::FieldSpec> pages[2];
    pages[0] << ui::FieldSpec{QStringLiteral("地    区"), ui::FieldKind::Combo, QStringLiteral("ComboBox1"), 160}
             << ui::FieldSpec{QStringLiteral("编  码"), ui::FieldKind::Text, QStringLiteral("Edit1"), 160};
    for (const CardField& f : kind_.fields)
        pages[f.page] << ui::FieldSpec{f.caption, f.kind, f.name, 0, f.kind == ui::FieldKind::Memo ? 2 : 1};
    // The birth date is appended last on the second page, after the kind's own fields.
    if (kind_.personal)
        pages[1] << ui::FieldSpec{QStringLiteral("出生日期"), ui::FieldKind::Date, QStringLiteral("DateTimePicker1")};
    for (int p = 0; p < 2; ++p) {
        auto* page = new QWidget;
        page->setObjectName(p == 0 ? QStringLiteral("TabSheet1") : QStringLiteral("TabSheet2"));
        ui::FieldPanel panel(page, pages[p], 2);
        auto* pageBox = new QVBoxLayout(page);
        pageBox->addLayout(panel.layout());
        pageBox->addStretch();
        for (const ui::FieldSpec& f : pages[p])
            controls_.insert(f.name, panel.widget(f.name));
        PageControl1->addTab(page, p == 0 ? kind_.firstPage : kind_.secondPage);
        // This runs before the second page's controls are mapped, so the name field Edit2 must be
        // on the first page or edit() returns null here.
        if (p == 0)
            edit(QStringLiteral("Edit2"))->setMaxLength(text::kNameMaxLength);
        // The sex choice sits above the field panel on the second page, with male checked by
        // default.
        if (p == 1 && kind_.personal) {
            RadioButton3 = new QRadioButton(QStringLiteral("男"), page);
            RadioButton3->setObjectName(QStringLiteral("RadioButton3"));
            RadioButton3->setChecked(true);
            RadioButton4 = new QRadioButton(QStringLiteral("女"), page);
            RadioButton4->setObjectName(QStringLiteral("RadioButton4"));
            auto* sex = new QHBoxLayout;
            sex->addWidget(RadioButton3);
            sex->addWidget(RadioButton4);
            sex->addStretch();
            pageBox->insertLayout(0, sex);
        }
    }
    ComboBox1 = qobject_cast<QComboBox*>(controls_.value(QStringLiteral("ComboBox1")));
    Edit1 = edit(QStringLiteral("Edit1"));
    // Every kind must define a memo named Memo1, because it is used without a null check. Tab
    // leaves the memo instead of typing a tab.
    Memo1 = qobject_cast<QPlainTextEdit*>(controls_.value(QStringLiteral("Memo1")));
    Memo1->setTabChangesFocus(true);
    if (kind_.personal)
        DateTimePicker1 = qobject_cast<QDateEdit*>(controls_.value(QStringLiteral("DateTimePicker1")));
    // The hidden label receives the chosen region's code from NameCode; shengchengbm reads the
    // region code from its text.
    Label_dq = ui::label(QString(), this, QStringLiteral("Label_dq"));
    Label_dq->hide();
    region = new ui::NameCode(ComboBox1, Label_dq, ui::NameKind::Region);

    Button2 = ui::button(kind_.generateCaption, QStringLiteral("Button2"), this);
    Button1 = ui::button(kAppendCaption, QStringLiteral("Button1"), this);
    Button3 = ui::button(QStringLiteral("关闭(&C)"), QStringLiteral("Button3"), this);
    box->addLayout(ui::buttonRow({Button2, Button1, Button3}));
    // Mapping the save button lets an Enter chain end on it.
    controls_.insert(QStringLiteral("Button1"), Button1);

    if (!kind_.cardContextItem.isEmpty()) {
        setContextMenuPolicy(Qt::ActionsContextMenu);
        N1 = new QAction(kind_.cardContextItem, this);
        N1->setObjectName(QStringLiteral("N1"));
        addAction(N1);
    }

    // Targets are looked up once, here, so the chain's names must match controls already built.
    for (const auto& [from, to] : kind_.enterChain) {
        QWidget* target = controls_.value(to);
        ui::onEnter(controls_.value(from), [this, target] { focusField(target); });
    }
    // A region chosen from the list draws its code; a region being typed follows silently (the
    // gate takes the box's region code first).
    connect(ComboBox1, &QComboBox::activated, this, ui::handler([this] { selectdiqu(); }));
    // While fill loads a stored party the region text changes, so filling_ stops a fresh code
    // being drawn over the stored one. A typed region draws quietly so half-typed names raise no
    // error.
    connect(ComboBox1, &QComboBox::editTextChanged, this, ui::handler([this] {
                if (!filling_)
                    selectdiqu(true);
            }));
    ui::onClick(Button1, [this] { Button1Click(); });
    ui::onClick(Button2, [this] { shengchengbm(); });
    ui::onClick(Button3, [this] { close(); });
    // The saver passes leaving as true, so after an add appendsave returns without asking whether
    // to add another.
    loaded = new ui::LoadedRecord(this, [this] { return store(true); });
    resize(560, 420);
}

QLineEdit* PartyCardForm::edit(const QString& name) const
{
    return qobject_cast<QLineEdit*>(controls_.value(name));
}

PartyListForm* PartyCardForm::list() const
{
    return qobject_cast<PartyListForm*>(app::form(kind_.listForm));
}

// Each showing reloads the region list and starts on the first page with the whole name selected.
void PartyCardForm::FormShow()
{
    region->refill();
    PageControl1->setCurrentIndex(0);
    edit(QStringLiteral("Edit2"))->selectAll();
    edit(QStringLiteral("Edit2"))->setFocus();
}

void PartyCardForm::setMode(Mode mode)
{
    mode_ = mode;
    Button1->setText(mode == Mode::Append ? kAppendCaption : kEditCaption);
}

void PartyCardForm::focusField(QWidget* w)
{
    for (int p = 0; p < PageControl1->count(); ++p)
        if (PageControl1->widget(p)->isAncestorOf(w))
            PageControl1->setCurrentIndex(p);
    w->setFocus();
}

// The generate button is disabled whenever a region is chosen; only adding draws a new code.
void PartyCardForm::selectdiqu(bool quiet)
{
    Button2->setEnabled(false);
    // A party keeps its code for life: while changing, the region is only shown.
    if (mode_ == Mode::Append)
        shengchengbm(quiet);
}

// nextPartyCode works from the region code in the hidden label. Any status but Ok empties the
// code, and the message tells a missing region from a full one unless quiet.
void PartyCardForm::shengchengbm(bool quiet)
{
    const PartyCode next = nextPartyCode(kind_, Label_dq->text());
    if (next.status == PartyCode::Ok) {
        Edit1->setText(QString::number(next.code));
        return;
    }
    // A code never survives from an earlier region.
    Edit1->clear();
    if (!quiet)
        ui::messages().error(next.status == PartyCode::NoRegion ? kNoRegion
                                                                : QStringLiteral("该地区的单位编码已用完。"));
}

// Only the code and the kind's fields are cleared; the region, sex and birth date keep their
// values for the next entry.
void PartyCardForm::clearEntry()
{
    Edit1->clear();
    for (const CardField& f : kind_.fields) {
        if (f.kind == ui::FieldKind::Memo)
            Memo1->clear();
        else
            edit(f.name)->clear();
    }
}

void PartyCardForm::fill(const Party& party)
{
    filling_ = true;
    // A code of 0 or less shows as an empty box.
    Edit1->setText(party.code > 0 ? QString::number(party.code) : QString());
    for (const CardField& f : kind_.fields) {
        const QString value = party.texts.value(f.column);
        if (f.kind == ui::FieldKind::Memo)
            Memo1->setPlainText(kind_.personal ? value.trimmed() : value);
        else
            edit(f.name)->setText(value.trimmed());
    }
    // The region is the one the code was drawn in.
    const QString regionCode = regionOfPartyCode(kind_, party.code);
    // A code whose digits name no region loads an empty region instead of a wrong one.
    region->load(regionCode.isEmpty() ? QVariant() : QVariant(regionCode), QString());
    if (kind_.personal) {
        // A missing or unparseable birthday shows today's date. Any sex other than "男" checks the
        // second button.
        const QDate born = QDate::fromString(party.birthday, QStringLiteral("yyyy-MM-dd"));
        DateTimePicker1->setDate(born.isValid() ? born : QDate::currentDate());
        (party.sex == QStringLiteral("男") ? RadioButton3 : RadioButton4)->setChecked(true);
    }
    filling_ = false;
}

// The name is cleaned with text::cleanName, the same way store checks it, so the duplicate check
// and the stored name agree. The memo is stored through storedMemo.
Party PartyCardForm::party() const
{
    Party p;
    parsePartyCode(Edit1->text(), &p.code);
    for (const CardField& f : kind_.fields) {
        if (f.kind == ui::FieldKind::Memo)
            p.texts[f.column] = storedMemo(Memo1->toPlainText());
        else if (f.name == QStringLiteral("Edit2"))
            p.texts[f.column] = text::cleanName(edit(f.name)->text());
        else
            p.texts[f.column] = edit(f.name)->text().trimmed();
    }
    if (kind_.personal) {
        p.sex = RadioButton3->isChecked() ? QStringLiteral("男") : QStringLiteral("女");
        p.birthday = DateTimePicker1->date().toString(QStringLiteral("yyyy-MM-dd"));
    }
    return p;
}

// Shows the message, selects the field's text (a line edit, or the edit part of an editable combo)
// and switches to its page. It returns false so callers can return its result.
bool PartyCardForm::refuse(const QString& message, QWidget* field)
{
    ui::messages().error(message);
    if (auto* e = qobject_cast<QLineEdit*>(field))
        e->selectAll();
    else if (auto* c = qobject_cast<QComboBox*>(field); c && c->lineEdit())
        c->lineEdit()->selectAll();
    focusField(field);
    return false;
}

void PartyCardForm::Button1Click() { store(); }

// The checks run in a fixed order: the code text, the non-empty name, then, only when adding, the
// region and a name no party of the kind holds. The list does the code checks and the write. Edit
// mode closes the card only after editsave succeeds.
bool PartyCardForm::store(bool leaving)
{
    if (!parsePartyCode(Edit1->text(), nullptr)) {
        ui::messages().error(kind_.codeNotNumber);
        return false;
    }
    QLineEdit* name = edit(QStringLiteral("Edit2"));
    const QString cleaned = text::cleanName(name->text());
    if (cleaned.isEmpty())
        return refuse(kind_.emptyName, name);
    if (mode_ == Mode::Append) {
        // The region draws the code of a new party. A stored party keeps its code as stored,
        // which may name no region (a short code an earlier build let a card take).
        if (!region->accept(QStringLiteral("地区名不能为空。")))
            return false;
        if (nameInUse(kind_, cleaned)) {
            ui::messages().error(kind_.duplicateName);
            return false;
        }
        // When adding, the result of store is appendsave's, and appendsave decides whether the
        // card stays open.
        return list()->appendsave(leaving);
    }
    if (!list()->editsave())
        return false;
    close();
    return true;
}

// ---- List ----------------------------------------------------------------------------------

PartyListForm::PartyListForm(const PartyKind& kind) : ui::Form(kind.listForm, kind.listCaption), kind_(kind)
{
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    auto* box = new QGridLayout(this);
    ComboBox5 = ui::comboBox(QStringLiteral("ComboBox5"), this, false);
    // Items are added in the kind's search order, so the combo's index is the index into
    // kind_.searches that ComboBox5Change and find rely on.
    for (const SearchField& s : kind_.searches)
        ComboBox5->addItem(s.item);
    Label2 = ui::label(kind_.defaultSearch, this, QStringLiteral("Label2"));
    E_mc = ui::lineEdit(QStringLiteral("E_mc"), this);
    Button7 = ui::button(QStringLiteral("查询(&F)"), QStringLiteral("Button7"), this);
    auto* search = new QHBoxLayout;
    search->addWidget(ui::label(QStringLiteral("搜索字段"), this));
    search->addWidget(ComboBox5);
    search->addWidget(Label2);
    search->addWidget(E_mc, 1);
    if (kind_.personal) {
        DateTimePicker1 = dateEdit(QStringLiteral("DateTimePicker1"), this);
        DateTimePicker1->hide();
        search->addWidget(DateTimePicker1, 1);
    }
    search->addWidget(Button7);
    box->addLayout(search, 0, 0);

    DBGrid1 = new ui::DataGrid(QStringLiteral("DBGrid1"), this);
    DBGrid1->setRowSelect(true);
    for (int i = 0; i < kind_.columns.size(); ++i) {
        const ListColumn& c = kind_.columns[i];
        auto column = DBGrid1->column(i);
        column.title(c.title).titleCentered().visible(c.visible);
        if (c.width > 0)
            column.width(c.width);
        if (c.centered)
            column.alignCenter();
    }
    // The select adds rid after the table's own columns, so columns must list the table's columns
    // by position for rid to land in this hidden column.
    DBGrid1->column(kind_.columns.size()).hide();  // the row's identity
    box->addWidget(DBGrid1, 1, 0);

    Button2 = ui::button(QStringLiteral("新增(&A)"), QStringLiteral("Button2"), this);
    Button3 = ui::button(QStringLiteral("修改(&E)"), QStringLiteral("Button3"), this);
    Button4 = ui::button(QStringLiteral("删除(&D)"), QStringLiteral("Button4"), this);
    Button6 = ui::button(QStringLiteral("打印(&P)"), QStringLiteral("Button6"), this);
    Button5 = ui::button(QStringLiteral("关闭(&C)"), QStringLiteral("Button5"), this);
    box->addLayout(ui::buttonRow({Button2, Button3, Button4, Button6, Button5}), 2, 0);
    // The list starts view-only; the menu actions switch entry mode on before showing it.
    setEntryMode(false);

    DBGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
    N1 = new QAction(kind_.listContextItem, this);
    N1->setObjectName(QStringLiteral("N1"));
    DBGrid1->addAction(N1);

    connect(ComboBox5, &QComboBox::currentIndexChanged, this, ui::handler([this] { ComboBox5Change(); }));
    ui::onEnter(E_mc, [this] { find(); });
    ui::onClick(Button7, [this] { find(); });
    ui::onClick(Button2, [this] { Button2Click(); });
    ui::onClick(Button3, [this] { Button3Click(); });
    ui::onClick(Button4, [this] { Button4Click(); });
    ui::onClick(Button6, [this] { Button6Click(); });
    ui::onClick(Button5, [this] { close(); });
    resize(860, 520);
}

PartyCardForm* PartyListForm::card() const
{
    return qobject_cast<PartyCardForm*>(app::form(kind_.cardForm));
}

void PartyListForm::setEntryMode(bool entry)
{
    for (QPushButton* b : {Button2, Button3, Button4})
        b->setVisible(entry);
    DBGrid1->setDoubleClickHandler(entry ? std::function<void()>([this] { Button3Click(); }) : std::function<void()>());
}

void PartyListForm::FormShow()
{
    {
        // The card's region combo is silenced while it is cleared and refilled, so editTextChanged
        // does not draw a code for a card nobody is editing.
        const QSignalBlocker block(card()->ComboBox1);
        card()->region->clear();
        card()->region->refill();
    }
    caller_form_name = kind_.callerKey;
    // Suppliers start each showing with an empty search value; customers keep the last one.
    if (!kind_.personal)
        E_mc->clear();
    // Setting a different index emits currentIndexChanged and so runs ComboBox5Change. When the
    // index already matches, ComboBox5Change is called directly so the label and the date picker
    // are still set.
    const int initial = ComboBox5->findText(kind_.defaultSearch);
    if (ComboBox5->currentIndex() != initial)
        ComboBox5->setCurrentIndex(initial);  // runs ComboBox5Change
    else
        ComboBox5Change();
    E_mc->setFocus();
    find();
}

void PartyListForm::ComboBox5Change()
{
    Label2->setText(ComboBox5->currentText());
    const int i = ComboBox5->currentIndex();
    // An index of -1 (no item chosen) counts as a text search.
    const bool date = i >= 0 && kind_.searches[i].date;
    if (DateTimePicker1)
        DateTimePicker1->setVisible(date);
    E_mc->setVisible(!date);
    if (!date) {
        E_mc->selectAll();
        E_mc->setFocus();
    }
}

// Only the column name comes from the kind's definition. The typed text is bound as a parameter,
// escaped for "contains" with a matching escape clause. A date matches whole 'yyyy-MM-dd' values,
// and an empty column lists every row. After loading, the first row becomes current and the card
// is filled from it.
void PartyListForm::find()
{
    const int i = ComboBox5->currentIndex();
    QString where;
    db::Params params;
    if (i >= 0 && !kind_.searches[i].column.isEmpty()) {
        const SearchField& s = kind_.searches[i];
        if (s.date) {
            where = QStringLiteral(" where %1=?").arg(s.column);
            params << DateTimePicker1->date().toString(QStringLiteral("yyyy-MM-dd"));
        } else {
            where = QStringLiteral(" where %1 like ?").arg(s.column) + text::likeEscapeClause();
            params << text::likeContains(E_mc->text().trimmed());
        }
    }
    DBGrid1->open(QStringLiteral("select *, rowid as rid from ") + db::checkIdentifier(*kind_.table) + where, params);
    if (!DBGrid1->isEmpty()) {
        DBGrid1->setCurrentRow(0);
        showrecordContent();
    }
}

// Returns -1 when no row is current.
qint64 PartyListForm::currentRowid() const
{
    return DBGrid1->currentRow() < 0 ? -1 : DBGrid1->field(QStringLiteral("rid")).asInteger();
}

void PartyListForm::showrecordContent()
{
    const qint64 rowid = currentRowid();
    if (rowid >= 0)
        card()->fill(readParty(kind_, rowid));
}

// Append is set first so that region changes draw a code. Setting the province text draws quietly
// through editTextChanged, but clearEntry then empties that code, so the last selectdiqu draws it
// again and reports a missing or full region aloud.
void PartyListForm::Button2Click()
{
    PartyCardForm* c = card();
    c->setMode(PartyCardForm::Mode::Append);
    c->loaded->startNew();
    // Only a personal kind lets the code be typed; otherwise the drawn code stands.
    c->Edit1->setEnabled(kind_.personal);  // a customer's code may be typed
    c->Button2->setEnabled(false);
    c->ComboBox1->setEditText(appSettings().province.trimmed());
    c->clearEntry();
    c->selectdiqu();
    ui::showModal(*c);
}

// Edit mode is set before filling so the region loaded from the code does not draw a new one. The
// loaded record is tied to the table's rowid for editsave.
void PartyListForm::Button3Click()
{
    const qint64 rowid = currentRowid();
    if (DBGrid1->isEmpty() || rowid < 0)
        return;
    PartyCardForm* c = card();
    c->setMode(PartyCardForm::Mode::Edit);
    showrecordContent();
    c->loaded->load(*kind_.table, QStringLiteral("rowid"), rowid);
    c->Edit1->setEnabled(false);
    c->Button2->setEnabled(false);
    ui::showModal(*c);
}

// The grid is reopened after the delete so the removed row disappears.
void PartyListForm::Button4Click()
{
    const qint64 rowid = currentRowid();
    if (DBGrid1->isEmpty() || rowid < 0)
        return;
    if (!ui::messages().question(QStringLiteral("确定要删除这条记录吗？")))
        return;
    deleteParty(kind_, rowid);
    DBGrid1->reopen();
    ui::messages().info(QStringLiteral("记录已删除。"));
}

// The report always prints the whole table, whatever the list's search shows.
void PartyListForm::Button6Click()
{
    if (DBGrid1->isEmpty())
        return;
    auto* report = qobject_cast<PartyReportForm*>(app::form(kind_.reportForm));
    report->open(QStringLiteral("select * from ") + db::checkIdentifier(*kind_.table));
    report->preview();
}

// A code is refused, in this order, when a card of this kind holds it, when any stored row names
// it, or when it breaks the kind's rule. Only then is the party added.
bool PartyListForm::appendsave(bool leaving)
{
    PartyCardForm* c = card();
    const Party party = c->party();
    if (codeInUse(kind_, party.code)) {
        ui::messages().error(kind_.duplicateCode);
        return false;
    }
    // A deleted party's code still names its documents, and a party of another kind holds its
    // own: parties share one code space, so another party never takes it.
    if (codeNamed(party.code)) {
        ui::messages().error(kind_.codeNamedMessage);
        return false;
    }
    // A code typed follows the kind's rule, so that every reader counts the party.
    if (const QString why = partyCodeRefusal(kind_, party.code); !why.isEmpty()) {
        ui::messages().error(why);
        return false;
    }
    const qint64 rowid = addParty(kind_, party);
    DBGrid1->reopen();
    DBGrid1->locate(QStringLiteral("rid"), rowid);
    // The loaded record is told the new row is kept, so closing the card does not try to save it
    // again.
    c->loaded->keep();
    ui::messages().info(QStringLiteral("记录已新增。"));
    // When the card is being left, the add is done and no question is asked.
    if (leaving)
        return true;
    if (ui::messages().question(QStringLiteral("还要继续新增记录吗？"))) {
        c->clearEntry();
        // addParty has noted the code as given, so the draw yields one more than the code just
        // stored.
        c->selectdiqu();  // the next code of the same region
        c->loaded->keep();
        c->focusField(c->edit(QStringLiteral("Edit2")));
    } else {
        c->close();
    }
    return true;
}

// The writer gets the loaded rowid. Its result is updateParty's, and the grid is reopened and
// relocated to that row either way.
bool PartyListForm::editsave()
{
    PartyCardForm* c = card();
    return c->loaded->write([&](const QVariant& rowid) {
        const bool written = updateParty(kind_, rowid.toLongLong(), c->party());
        DBGrid1->reopen();
        DBGrid1->locate(QStringLiteral("rid"), rowid);
        return written;
    });
}

// ---- Report --------------------------------------------------------------------------------

PartyReportForm::PartyReportForm(const PartyKind& kind) : ReportForm(kind.reportForm)
{
    // The title's 60 and each column's number are passed as given; the name and address columns
    // come from the kind, and the others are shared column names.
    tabular(kind.reportTitle, 60,
            {{QStringLiteral("单位名称"), kind.nameColumn, 160},
             {QStringLiteral("联系人"), QStringLiteral("lianxiren"), 70},
             {QStringLiteral("办公电话"), QStringLiteral("officephone"), 90},
             {QStringLiteral("移动电话"), QStringLiteral("movephone"), 90},
             {QStringLiteral("传真"), QStringLiteral("fax"), 80},
             {QStringLiteral("邮编"), QStringLiteral("youbian"), 50},
             {QStringLiteral("地址"), kind.addressColumn, 180}});
    rq->text.clear();
}

}  // namespace masterdata
