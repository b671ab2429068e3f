/*
 * Keeps a small coded dictionary and the dialog that edits it, with each kind's behaviour chosen
 * by a DictionaryKind. An entry has a two-digit code, a name and, for some kinds, a parent. The
 * free functions do the database work: nextCode proposes a code, while addEntry, updateEntry and
 * deleteEntry check their input and write inside an immediate transaction, returning a Refusal
 * rather than throwing for rejected input. Codes and names are also stored in other tables
 * (kind.codeStoredIn, kind.nameStoredIn). So renames and deletes first stamp codes onto rows that
 * refer to an entry by name only, and a code is never handed out again while any stored line still
 * names it. NameDictionaryForm lists the entries and copies the current one into its fields. Its
 * LoadedRecord asks about, or saves, typed work before the user moves to another entry or action.
 */
#include "masterdata/namedictionary.h"

#include "base/accountset.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QSet>
#include <QTableView>
#include <algorithm>

#include "base/text.h"
#include "db/database.h"
#include "documents/documents.h"
#include "masterdata/goods.h"
#include "ui/datagrid.h"
#include "ui/loadedrecord.h"
#include "base/messages.h"
#include "ui/widgets.h"

namespace masterdata {

namespace {

// The confirm caption set on each showing, for kinds whose button does not follow the row.
const QString kNeutralCaption = QStringLiteral("确定(&S)");

// One row as read for the checks: the code is trimmed and the name is kept as stored. The rowid
// identifies the row across a list that may be read again.
struct StoredEntry {
    qint64 rowid;
    QString code;
    QString name;
};

// Where the number of codes a dictionary has given is remembered.
QString givenKey(const QString& table) { return QStringLiteral("dictionary:") + table.toLower(); }

QString tableOf(const DictionaryKind& kind) { return db::checkIdentifier(*kind.table); }

std::vector<StoredEntry> storedEntries(const DictionaryKind& kind)
{
    // Every row of the kind's table is read, and each check below scans this whole list.
    const db::ResultSet rows = db::select(QStringLiteral("select rowid, %1, %2 from %3")
                                              .arg(db::checkIdentifier(kind.codeColumn),
                                                   db::checkIdentifier(kind.nameColumn), tableOf(kind)));
    std::vector<StoredEntry> out;
    for (const auto& r : rows.rows())
        out.push_back({r.value(0).toLongLong(), r.value(1).toString().trimmed(), r.value(2).toString()});
    return out;
}

// The checks of the fields themselves; the cleaned entry in *clean.
Refusal checkFields(const DictionaryKind& kind, const DictionaryEntry& entry, DictionaryEntry* clean)
{
    const QString code = entry.code.trimmed();
    // The non-empty test is needed because all_of on an empty range is true. For example, "a1" and
    // "" get the type message, while "7" and "123" get the length message.
    const bool digits = !code.isEmpty() && std::all_of(code.cbegin(), code.cend(), [](QChar c) {
        return c >= u'0' && c <= u'9';
    });
    if (!digits)
        return {QStringLiteral("编号类型不匹配请输入数字。"), Refusal::Code};
    if (code.size() != 2)
        return {QStringLiteral("编号长度必须为2位数字。"), Refusal::Code};
    // The name is cleaned by text::cleanName before the empty test, and the cleaned text is what
    // gets stored.
    const QString name = text::cleanName(entry.name);
    if (name.isEmpty())
        return {kind.emptyNameMessage, Refusal::Name};
    // A parent is required, and kept, only when the kind has a parent column.
    const QString parent = kind.parentColumn.isEmpty() ? QString() : text::cleanName(entry.parent);
    if (!kind.parentColumn.isEmpty() && parent.isEmpty())
        return {kind.emptyParentMessage, Refusal::Parent};
    *clean = {code, name, parent};
    // *clean is written only after every check has passed.
    return {};
}

// The checks against the other entries (all but the row `self`).
Refusal checkOthers(const DictionaryKind& kind, const DictionaryEntry& entry, qint64 self,
                    const std::vector<StoredEntry>& stored)
{
    // Stored codes are compared trimmed against the cleaned new code, so a stored " 05" and a new
    // "05" collide.
    for (const StoredEntry& e : stored)
        if (e.rowid != self && e.code == entry.code)
            return {QStringLiteral("编号不能重复。"), Refusal::Code};
    for (const StoredEntry& e : stored) {
        if (e.rowid == self || !text::sameName(e.name, entry.name))
            continue;
        // A name shared with another entry is refused when the kind wants unique names and this is
        // an addition (self < 0) or the kind also checks names on change. Sharing the protected
        // entry's name is refused regardless of those flags.
        const bool checked = kind.uniqueNames && (self < 0 || kind.namesCheckedOnChange);
        if (checked || e.code == kind.protectedCode)
            return {kind.duplicateMessage, Refusal::Name};
    }
    // The protected name is reserved for the protected code even when no stored entry bears that
    // name.
    if (!kind.protectedCode.isEmpty() && entry.code != kind.protectedCode &&
        text::sameName(entry.name, kind.protectedName))
        return {kind.duplicateMessage, Refusal::Name};
    return {};
}

}  // namespace

QString codeUsedUpMessage() { return QStringLiteral("编号已用完。"); }

namespace {

// The columns that store the kind's codes, with their year-end archives.
QVector<documents::CodeColumn> storedCodes(const DictionaryKind& kind)
{
    // A storage that names no column uses the dictionary's own code column;
    // documents::withArchives adds the year-end archive copies.
    QVector<documents::CodeColumn> stored;
    for (const DictionaryKind::StoredCode& s : kind.codeStoredIn)
        stored << documents::CodeColumn{*s.table, s.column.isEmpty() ? kind.codeColumn : s.column};
    return documents::withArchives(stored);
}

// Before an entry is renamed or deleted: rows holding its name without a code, which read as
// this entry (the lowest code of the entries bearing that name, blanks, width and case aside, as
// the boxes read a name), take `code`, so no entry given that name later takes them. Only such
// rows are looked at by name: a renaming is rare, the lines many.
void stampName(const DictionaryKind& kind, const StoredEntry& self, const QString& code)
{
    // min() over the codes of the entries bearing this name picks the entry that name-only rows
    // read as. If that is another entry, those rows are not this entry's and nothing is stamped.
    const QVariant first = db::scalar(QStringLiteral("select min(%1) from %2 where same_name(%3,?)")
                                          .arg(db::checkIdentifier(kind.codeColumn), tableOf(kind),
                                               db::checkIdentifier(kind.nameColumn)),
                                      {self.name});
    if (first.toString().trimmed() != self.code)
        return;
    for (const DictionaryKind::StoredCode& s : kind.codeStoredIn) {
        // A storage without a name column cannot hold a name-only reference, so it is skipped.
        if (s.nameColumn.isEmpty())
            continue;
        const QString column = s.column.isEmpty() ? kind.codeColumn : s.column;
        // Only rows whose code is null or empty and whose name matches are filled, in each table
        // and in its archives.
        for (const documents::CodeColumn& c : documents::withArchives({{*s.table, column}}))
            db::exec(QStringLiteral("update %1 set %2=? where coalesce(%2,'')='' and same_name(%3,?)")
                         .arg(db::checkIdentifier(c.table), db::checkIdentifier(c.column), db::checkIdentifier(s.nameColumn)),
                     {code, self.name});
    }
}

// The stored entry of a row, `stored.cend()` when it is gone.
std::vector<StoredEntry>::const_iterator entryOfRow(const std::vector<StoredEntry>& stored, qint64 rowid)
{
    return std::find_if(stored.cbegin(), stored.cend(), [rowid](const StoredEntry& e) { return e.rowid == rowid; });
}

}  // namespace

QString nextCode(const DictionaryKind& kind)
{
    constexpr qint64 kLast = 99;  // codes are two digits
    const QString t = tableOf(kind);
    const QString c = db::checkIdentifier(kind.codeColumn);
    // Pads to two digits: 7 gives "07", and 42 gives "42".
    auto text = [](qint64 n) { return n < 10 ? QStringLiteral("0") + QString::number(n) : QString::number(n); };
    // One more than the highest code held or ever given, so a deleted entry's code stays its own.
    const QVariant highest = db::scalar(QStringLiteral("select max(cast(%1 as integer)) from %2").arg(c, t));
    // A table with no entries starts from 0. For example, with codes 03 and 05 stored and 8
    // remembered, max(6, 8) gives 8, so the answer is "08", or "09" if a stored line names "08".
    qint64 next = std::max(highest.isNull() ? 0 : highest.toLongLong() + 1, goods::remembered(givenKey(*kind.table)));
    // A code that a stored line names (its entry deleted in an earlier build) is passed over.
    const QVector<documents::CodeColumn> stored = storedCodes(kind);
    while (next <= kLast && documents::codeNamed(stored, text(next)))
        ++next;
    if (next <= kLast)
        return text(next);
    // Every code has been given: a code neither an entry nor a stored line holds is free again.
    QSet<qint64> taken;
    // Only trimmed values made of digits alone count, so "7" and "07" both mark 7 as taken.
    auto collect = [&](const QString& table, const QString& column) {
        const db::ResultSet codes =
            db::select(QStringLiteral("select distinct trim(%1) from %2").arg(column, db::checkIdentifier(table)));
        for (const auto& r : codes.rows()) {
            const QString code = r.value(0).toString();
            if (!code.isEmpty() && std::all_of(code.cbegin(), code.cend(), [](QChar ch) { return ch >= u'0' && ch <= u'9'; }))
                taken.insert(code.toLongLong());
        }
    };
    collect(t, c);
    for (const documents::CodeColumn& s : stored)
        collect(s.table, db::checkIdentifier(s.column));
    // The lowest free number from 0 wins. An empty result means all 100 codes are held, and
    // beginAppend then fails so that Button2Click shows codeUsedUpMessage.
    for (qint64 n = 0; n <= kLast; ++n)
        if (!taken.contains(n))
            return text(n);
    return {};
}

Refusal addEntry(const DictionaryKind& kind, const DictionaryEntry& entry, qint64* rowid)
{
    DictionaryEntry clean;
    // Field checks run before the transaction. The duplicate checks below run under the immediate
    // lock, so another writer cannot add the same code between the check and the insert.
    if (Refusal r = checkFields(kind, entry, &clean))
        return r;
    db::Transaction lock(db::Transaction::Mode::Immediate);
    if (Refusal r = checkOthers(kind, clean, -1, storedEntries(kind)))
        return r;
    // A deleted entry's code still names its lines: a new entry never takes it.
    if (documents::codeNamed(storedCodes(kind), clean.code))
        return {QStringLiteral("编号已被使用,不能新增。"), Refusal::Code};
    if (kind.parentColumn.isEmpty())
        db::exec(QStringLiteral("insert into %1(%2,%3) values(?,?)")
                     .arg(tableOf(kind), db::checkIdentifier(kind.codeColumn), db::checkIdentifier(kind.nameColumn)),
                 {clean.code, clean.name});
    else
        db::exec(QStringLiteral("insert into %1(%2,%3,%4) values(?,?,?)")
                     .arg(tableOf(kind), db::checkIdentifier(kind.codeColumn), db::checkIdentifier(kind.nameColumn),
                          db::checkIdentifier(kind.parentColumn)),
                 {clean.code, clean.name, clean.parent});
    // last_insert_rowid is read inside the same transaction right after the insert, so it gives
    // this insert's row.
    const qint64 id = db::scalar(QStringLiteral("select last_insert_rowid()")).toLongLong();
    // For example, adding "12" remembers 13, and nextCode then proposes at least 13, even after
    // "12" is deleted.
    goods::remember(givenKey(*kind.table), clean.code.toLongLong() + 1);
    lock.commit();
    if (rowid)
        *rowid = id;
    return {};
}

Refusal updateEntry(const DictionaryKind& kind, qint64 rowid, const DictionaryEntry& entry)
{
    DictionaryEntry clean;
    if (Refusal r = checkFields(kind, entry, &clean))
        return r;
    db::Transaction lock(db::Transaction::Mode::Immediate);
    const std::vector<StoredEntry> stored = storedEntries(kind);
    const auto self = entryOfRow(stored, rowid);
    // The row may have been deleted since the dialog loaded it; the refusal then carries only the
    // message.
    if (self == stored.cend())
        return {ui::recordDeletedMessage()};
    // The protected entry can be saved only with its code and its cleaned name unchanged.
    if (!kind.protectedCode.isEmpty() && self->code == kind.protectedCode &&
        (clean.code != self->code || clean.name != text::cleanName(self->name)))
        return {kind.protectedEditMessage, Refusal::Name};
    if (Refusal r = checkOthers(kind, clean, rowid, stored))
        return r;
    if (self->name != clean.name)  // blanks the name loses count: the lines read it as stored
        stampName(kind, *self, clean.code);
    // The update also writes the new code; stampName above has already given name-only rows this
    // entry's new code.
    if (kind.parentColumn.isEmpty())
        db::exec(QStringLiteral("update %1 set %2=?, %3=? where rowid=?")
                     .arg(tableOf(kind), db::checkIdentifier(kind.codeColumn), db::checkIdentifier(kind.nameColumn)),
                 {clean.code, clean.name, rowid});
    else
        db::exec(QStringLiteral("update %1 set %2=?, %3=?, %4=? where rowid=?")
                     .arg(tableOf(kind), db::checkIdentifier(kind.codeColumn), db::checkIdentifier(kind.nameColumn),
                          db::checkIdentifier(kind.parentColumn)),
                 {clean.code, clean.name, clean.parent, rowid});
    // Rows that keep the old name alone follow it only while it is this entry's alone: a name
    // another entry bears too (a file of an earlier build) tells neither.
    const bool renamed = text::cleanName(self->name) != clean.name
                         && std::none_of(stored.cbegin(), stored.cend(), [&](const StoredEntry& e) {
                                return e.rowid != rowid && text::sameName(e.name, self->name);
                            });
    // For example, renaming "箱" to "盒" rewrites every stored "箱" to "盒" in each nameStoredIn
    // table. A storage that names no table uses the tables sets::copiesOf returns for its set
    // base.
    if (renamed)
        for (const DictionaryKind::StoredName& s : kind.nameStoredIn)
            for (const QString& table : s.table ? QStringList{*s.table} : sets::copiesOf(s.setBase))
                db::exec(QStringLiteral("update %1 set %2=? where same_name(%2, ?)")
                             .arg(db::checkIdentifier(table), db::checkIdentifier(s.column)),
                         {clean.name, self->name});
    // Names held in memory follow only after the commit, so a write that throws leaves them
    // unchanged.
    lock.commit();
    if (renamed)
        for (QString* held : kind.nameHeldIn)
            if (text::sameName(*held, self->name))
                *held = clean.name;
    return {};
}

bool isProtected(const DictionaryKind& kind, qint64 rowid)
{
    // A kind with neither a protected code nor a protected name protects nothing, and a missing
    // row is not protected.
    if (kind.protectedCode.isEmpty() && kind.protectedName.isEmpty())
        return false;
    const db::ResultSet row = db::select(QStringLiteral("select %1, %2 from %3 where rowid=?")
                                             .arg(db::checkIdentifier(kind.codeColumn),
                                                  db::checkIdentifier(kind.nameColumn), tableOf(kind)),
                                         {rowid});
    if (row.isEmpty())
        return false;
    // When a protected code is set, it alone decides; the protected name is used only when there
    // is no protected code.
    if (!kind.protectedCode.isEmpty())
        return row.value(0, 0).toString().trimmed() == kind.protectedCode;
    return text::sameName(row.value(0, 1).toString(), kind.protectedName);
}

Refusal deleteEntry(const DictionaryKind& kind, qint64 rowid)
{
    db::Transaction lock(db::Transaction::Mode::Immediate);
    // Protection is checked again inside the lock, because the dialog's own check ran before its
    // question.
    if (isProtected(kind, rowid))
        return {kind.protectedMessage};
    const std::vector<StoredEntry> stored = storedEntries(kind);
    // Before the row goes, name-only rows that read as this entry get its code. They keep naming
    // the deleted code, so nextCode and addEntry pass that code over.
    if (const auto self = entryOfRow(stored, rowid); self != stored.cend())
        stampName(kind, *self, self->code);
    db::exec(QStringLiteral("delete from %1 where rowid=?").arg(tableOf(kind)), {rowid});
    lock.commit();
    return {};
}

QString NameDictionaryForm::confirmCaption(Mode mode)
{
    return mode == Mode::Append ? QStringLiteral("新增保存(&S)") : QStringLiteral("修改后保存(&S)");
}

NameDictionaryForm::NameDictionaryForm(const DictionaryKind& kind)
    : ui::Form(kind.formName, kind.caption), kind_(kind)
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    auto* grid = new QGridLayout(this);
    Label1 = ui::label(kind_.listLabel, this, QStringLiteral("Label1"));
    DBGrid1 = new ui::DataGrid(QStringLiteral("DBGrid1"), this);
    DBGrid1->setRowSelect(true);
    // The code column can be hidden per kind. rid is the rowid aliased by openList, and it
    // identifies the row for loading and locating.
    DBGrid1->column(0).title(kind_.codeTitle).width(kind_.codeWidth).titleCentered().visible(!kind_.codeHidden);
    DBGrid1->column(1).title(kind_.nameTitle).width(kind_.nameWidth).titleCentered();
    if (!kind_.parentColumn.isEmpty())
        DBGrid1->column(2).title(kind_.parentTitle).width(kind_.nameWidth).titleCentered();
    DBGrid1->column(QStringLiteral("rid")).hide();  // the row's identity
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(DBGrid1, 1, 0, 8, 1);

    Edit1 = ui::lineEdit(QStringLiteral("Edit1"), this);
    // The code is set only by the dialog, from nextCode or from the current row; the user cannot
    // type it.
    Edit1->setReadOnly(true);
    Edit1->setMaxLength(3);
    ui::acceptDigitsOnly(Edit1);
    Edit2 = ui::lineEdit(QStringLiteral("Edit2"), this);
    grid->addWidget(ui::label(QStringLiteral("编码"), this), 1, 1);
    grid->addWidget(Edit1, 1, 2);
    grid->addWidget(ui::label(kind_.parentColumn.isEmpty() ? QStringLiteral("名称") : kind_.nameTitle, this), 2, 1);
    grid->addWidget(Edit2, 2, 2);
    int row = 3;
    if (!kind_.parentColumn.isEmpty()) {
        ComboBox1 = ui::comboBox(QStringLiteral("ComboBox1"), this);
        ComboBox1->addItems(kind_.parentItems);
        grid->addWidget(ui::label(kind_.parentTitle, this), row, 1);
        grid->addWidget(ComboBox1, row++, 2);
    }

    Button2 = ui::button(caption(QStringLiteral("新增(&A)")), QStringLiteral("Button2"), this);
    Button1 = ui::button(caption(QStringLiteral("修改(&E)")), QStringLiteral("Button1"), this);
    Button4 = ui::button(caption(QStringLiteral("删除(&D)")), QStringLiteral("Button4"), this);
    Button5 = ui::button(caption(QStringLiteral("确定(&S)")), QStringLiteral("Button5"), this);
    Button3 = ui::button(caption(QStringLiteral("关闭(&C)")), QStringLiteral("Button3"), this);
    for (QPushButton* b : {Button2, Button1, Button4, Button5, Button3})
        grid->addWidget(b, row++, 1, 1, 2);
    // Some kinds start with the confirm button disabled until Button1, Button2 or a row move arms
    // it.
    Button5->setEnabled(kind_.confirmEnabledAtStart);

    connect(DBGrid1, &ui::DataGrid::currentRowChanged, this, [this] { afterScroll(); });
    // A click whose move to another entry was refused (its typed work kept) clicks nothing.
    connect(DBGrid1->view(), &QAbstractItemView::clicked, this, [this](const QModelIndex& at) {
        if (at.row() == DBGrid1->currentRow())
            ui::guarded([this] { cellClick(); });
    });
    // Enter moves from the name to the parent box, when there is one, and then to the confirm
    // button.
    if (ComboBox1) {
        ui::onEnter(Edit2, [this] { ComboBox1->setFocus(); });
        ui::onEnter(ComboBox1, [this] { Button5->setFocus(); });
    } else {
        ui::onEnter(Edit2, [this] { Button5->setFocus(); });
    }
    ui::onClick(Button1, [this] { Button1Click(); });
    ui::onClick(Button2, [this] { Button2Click(); });
    ui::onClick(Button3, [this] { close(); });
    ui::onClick(Button4, [this] { Button4Click(); });
    ui::onClick(Button5, [this] { Button5Click(); });
    // Only unit dictionaries get the context menu that loads the common units or deletes them all.
    if (kind_.unitTemplate) {
        setContextMenuPolicy(Qt::ActionsContextMenu);
        N1 = new QAction(QStringLiteral("载入常见计量单位"), this);
        N1->setObjectName(QStringLiteral("N1"));
        N2 = new QAction(QStringLiteral("删除全部"), this);
        N2->setObjectName(QStringLiteral("N2"));
        addAction(N1);
        addAction(N2);
        connect(N1, &QAction::triggered, this, ui::handler([this] { loadTemplate(); }));
        connect(N2, &QAction::triggered, this, ui::handler([this] { deleteAll(); }));
    }
    QList<QWidget*> fields{Edit1, Edit2};
    if (ComboBox1)
        fields << ComboBox1;
    // The LoadedRecord watches these fields and calls save() when typed work must be stored before
    // the user leaves.
    loaded_ = new ui::LoadedRecord(this, [this] { return save(); }, fields);
    // Work is held while the confirm button may save it: an entry loaded, or a new one begun.
    loaded_->setActive([this] { return Button5->isEnabled() && (mode_ == Mode::Append || loaded_->isLoaded()); });
    resize(440, 300);
}

void NameDictionaryForm::openList()
{
    // With a parent column the select reads code, name, parent and rid; without one it reads code,
    // name and rid.
    const QString parent = kind_.parentColumn.isEmpty() ? QString() : db::checkIdentifier(kind_.parentColumn) + QStringLiteral(", ");
    DBGrid1->open(QStringLiteral("select %1, %2, %3rowid as rid from %4 order by %1")
                      .arg(kind_.codeColumn, kind_.nameColumn, parent, db::checkIdentifier(*kind_.table)));
}

void NameDictionaryForm::FormShow()
{
    // The fields as the last showing left them are no work of this one.
    loaded_->startNew();
    // startNew followed by keep makes the current field contents the unchanged state, so nothing
    // counts as typed work yet.
    loaded_->keep();
    mode_ = Mode::Edit;
    // Until an action arms it, the button of these dialogs names no mode.
    if (!kind_.confirmFollowsRow)
        Button5->setText(caption(kNeutralCaption));
    openList();
    DBGrid1->setCurrentRow(0);  // each showing starts at the first entry
}

void NameDictionaryForm::copyRow()
{
    // With no current row, as on an empty list, the fields are left as they are.
    if (DBGrid1->currentRow() < 0)
        return;
    Edit1->setText(DBGrid1->field(kind_.codeColumn).trimmed());
    Edit2->setText(DBGrid1->field(kind_.nameColumn).trimmed());
    if (ComboBox1)
        ComboBox1->setEditText(DBGrid1->field(kind_.parentColumn).trimmed());
    // The entry is loaded by rowid, so a later save writes that row even if the list has moved on.
    loaded_->load(*kind_.table, QStringLiteral("rowid"), DBGrid1->field(QStringLiteral("rid")).asInteger());
    // keep marks the copied values as unchanged, so only edits made after this count as work.
    loaded_->keep();
}

bool NameDictionaryForm::leaveEntry()
{
    // A dialog not on the screen has no typed work to leave.
    if (leaving_ || !isVisible() || !loaded_->holds())
        return true;
    const QScopedValueRollback<bool> leaving(leaving_, true);
    // The row the user moved to is read before leave(), because a save re-lists the entries and
    // changes the current row.
    const QVariant asked = DBGrid1->currentRow() >= 0 ? DBGrid1->field(QStringLiteral("rid")).variant() : QVariant();
    // A save lists the entries again: the list goes back to the row asked for, or, refused, to
    // the entry the fields hold.
    if (!loaded_->leave()) {
        // Only an entry loaded in Edit mode has a row to go back to; a refused new entry leaves
        // the list where it is.
        if (mode_ == Mode::Edit && loaded_->isLoaded())
            DBGrid1->locate(QStringLiteral("rid"), loaded_->key());
        return false;
    }
    if (asked.isValid())
        DBGrid1->locate(QStringLiteral("rid"), asked);
    return true;
}

void NameDictionaryForm::arm(Mode mode)
{
    mode_ = mode;
    Button5->setEnabled(true);
    // For example, Mode::Append gives "新增保存(&S)", or "新增保存" when the kind uses plain captions.
    Button5->setText(caption(confirmCaption(mode)));
}

QString NameDictionaryForm::caption(const QString& withKey) const
{
    if (!kind_.plainCaptions)
        return withKey;
    // Only a trailing accelerator of the form (&X) is removed: "关闭(&C)" becomes "关闭".
    static const QRegularExpression key(QStringLiteral("\\(&.\\)$"));
    return QString(withKey).remove(key);
}

void NameDictionaryForm::afterScroll()
{
    // In Append mode, moving through the list does not overwrite the fields of the entry being
    // added. Neither does a move made while leaveEntry is running.
    if (mode_ != Mode::Edit || leaving_ || !leaveEntry())
        return;
    // Kinds whose confirm button follows the row are armed for editing on each move.
    if (kind_.confirmFollowsRow)
        arm(Mode::Edit);
    copyRow();
}

void NameDictionaryForm::cellClick()
{
    if (!leaveEntry())
        return;
    // The mode turns to Edit even on an empty list, where there is nothing to arm or copy.
    mode_ = Mode::Edit;
    if (DBGrid1->isEmpty())
        return;
    arm(Mode::Edit);
    copyRow();
}

void NameDictionaryForm::Button1Click()
{
    if (!leaveEntry())
        return;
    arm(Mode::Edit);
    copyRow();
    Edit1->selectAll();
    Edit1->setFocus();
}

void NameDictionaryForm::Button2Click()
{
    if (!leaveEntry())
        return;
    // beginAppend fails only when nextCode finds no code left.
    if (beginAppend())
        return;
    // Nothing to add: the dialog goes back to the entry shown.
    ui::messages().error(codeUsedUpMessage());
    cellClick();
}

bool NameDictionaryForm::beginAppend()
{
    // When no code is left, nothing on the form changes.
    const QString code = nextCode(kind_);
    if (code.isEmpty())
        return false;
    arm(Mode::Append);
    Edit1->setText(code);
    Edit2->clear();
    if (ComboBox1)
        ComboBox1->setEditText(QString());
    Edit2->selectAll();
    Edit2->setFocus();
    // The prefilled code counts as the unchanged state; typing a name creates work, which
    // setActive holds while in Append mode.
    loaded_->startNew();
    loaded_->keep();
    return true;
}

void NameDictionaryForm::Button4Click()
{
    // Deletion needs a current row, so on an empty list the button does nothing.
    if (DBGrid1->isEmpty() || DBGrid1->currentRow() < 0)
        return;
    const qint64 rowid = DBGrid1->field(QStringLiteral("rid")).asInteger();
    // The protected entry is refused before the question is asked; a kind with an empty protected
    // message refuses silently.
    if (isProtected(kind_, rowid)) {
        if (!kind_.protectedMessage.isEmpty())
            ui::messages().error(kind_.protectedMessage);
        return;
    }
    if (!ui::messages().question(kind_.deleteQuestion, QStringLiteral("删除")))
        return;
    if (const Refusal r = deleteEntry(kind_, rowid))
        return refuse(r);
    // The list is read again. For kinds whose button follows the row, the button is disabled,
    // since the entry it was armed for is gone.
    DBGrid1->reopen();
    if (kind_.confirmFollowsRow)
        Button5->setEnabled(false);
}

void NameDictionaryForm::refuse(const Refusal& why)
{
    ui::messages().error(why.message);
    // A parent refusal focuses the combo box when there is one; a refusal that names no field only
    // shows its message.
    if (why.field == Refusal::Parent && ComboBox1) {
        ComboBox1->lineEdit()->selectAll();
        ComboBox1->setFocus();
        return;
    }
    QLineEdit* field = why.field == Refusal::Code ? Edit1 : why.field == Refusal::Name ? Edit2 : nullptr;
    if (field) {
        field->selectAll();
        field->setFocus();
    }
}

void NameDictionaryForm::Button5Click() { save(); }

bool NameDictionaryForm::save()
{
    // The raw texts are passed on; addEntry and updateEntry trim and clean them themselves.
    const DictionaryEntry entry{Edit1->text(), Edit2->text(), ComboBox1 ? ComboBox1->currentText() : QString()};
    if (mode_ == Mode::Append) {
        qint64 rowid = -1;
        if (const Refusal r = addEntry(kind_, entry, &rowid)) {
            refuse(r);
            return false;
        }
        // keep comes before reopen, so the saved fields no longer count as work when the list
        // moves.
        loaded_->keep();
        DBGrid1->reopen();
        DBGrid1->locate(QStringLiteral("rid"), rowid);
        ui::messages().info(QStringLiteral("记录已新增。"));
        // The next entry is made ready while a code is left.
        if (!beginAppend())
            cellClick();
        return true;
    }
    // Edit mode with nothing loaded has no row to update, so nothing is saved.
    if (!loaded_->isLoaded())
        return false;
    // The entry changed is the one the fields were loaded from, wherever the list stands now.
    Refusal why;
    // write hands the callback the key loaded earlier. A false return from the callback fails the
    // write, and why keeps the refusal to show.
    const bool written = loaded_->write([&](const QVariant& rowid) {
        why = updateEntry(kind_, rowid.toLongLong(), entry);
        return !why;
    });
    if (!written) {
        // A failed write that carries no refusal shows nothing here.
        if (why)
            refuse(why);
        return false;
    }
    DBGrid1->reopen();
    DBGrid1->locate(QStringLiteral("rid"), loaded_->key());
    return true;
}

void NameDictionaryForm::loadTemplate()
{
    if (!ui::messages().question(QStringLiteral("确定要载入常见计量单位吗？"), QStringLiteral("删除")))
        return;
    const QString table = db::checkIdentifier(*kind_.table);
    {
        // The units are replaced together: a failure leaves the old ones.
        db::Transaction t;
        // The delete and the copy from jldanweiSku commit together. Rows are copied as they are
        // stored there, without going through addEntry.
        db::exec(QStringLiteral("delete from ") + table);
        db::exec(QStringLiteral("insert into %1(%2,%3) select jl_bianma, jl_name from jldanweiSku")
                     .arg(table, kind_.codeColumn, kind_.nameColumn));
        t.commit();
    }
    // FormShow re-lists the entries and resets the fields and the mode.
    FormShow();
}

void NameDictionaryForm::deleteAll()
{
    if (DBGrid1->isEmpty())
        return;
    if (!ui::messages().question(QStringLiteral("确定要删除全部记录吗？"), QStringLiteral("删除")))
        return;
    // All rows go in one statement. FormShow then re-lists the empty table and resets the fields,
    // and the confirm button is disabled because no entry is left to save.
    db::exec(QStringLiteral("delete from ") + db::checkIdentifier(*kind_.table));
    FormShow();
    Button5->setEnabled(false);
}

}  // namespace masterdata
