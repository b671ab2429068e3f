// The header of a document entry screen and its coded boxes: the values of its controls, the
// lists of names the boxes offer, the header a save and a print take, its checks, the supplier's
// picker, and the code label of a box kept with the name chosen (the warehouse's for first in,
// first out too). Calls db/, base/, ui/ (the name and code boxes).
#include "documents/documententry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <algorithm>

#include "base/forms.h"
#include "base/globals.h"
#include "base/messages.h"
#include "base/money.h"
#include "base/permissions.h"
#include "base/picker.h"
#include "base/settings.h"
#include "db/database.h"
#include "documents/closedyear.h"
#include "documents/danhao.h"
#include "documents/doclist.h"
#include "documents/entryinternal.h"
#include "documents/linerules.h"
#include "report/reportform.h"
#include "ui/datagrid.h"
#include "ui/popupgate.h"
#include "ui/shell.h"
#include "ui/unsavedwork.h"
#include "ui/waitnotice.h"
#include "ui/widgets.h"

namespace documents {

// Writes a four-digit year with two-digit month and day, ten characters in all, which is exactly
// what setControlValue reads back with left(10) for a date edit.
QString dateText(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

namespace {

// A code as its label shows it: a text code trimmed, a number code as an integer.
QString codeText(const QVariant& v)
{
    // An invalid or null value leaves the code label blank rather than showing "0".
    if (!v.isValid() || v.isNull())
        return {};
    // Any type other than a string goes through toLongLong, so a code stored as the double 12.0
    // shows as "12".
    return v.typeId() == QMetaType::QString ? v.toString().trimmed() : QString::number(v.toLongLong());
}

}  // namespace

QString severalEntriesMessage() { return ui::NameCode::severalMessage(); }

// Which setter runs depends on the widget's type, and a widget of none of these types is left
// untouched. The value is trimmed first.
void setControlValue(QWidget* w, const QVariant& value)
{
    const QString text = value.toString().trimmed();
    // For a label, a double shows as an integer, for example 1005.0 as "1005". A check box is
    // ticked only for "是", which mirrors what controlValue returns.
    if (auto* c = qobject_cast<QComboBox*>(w))
        c->setCurrentText(text);
    else if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setText(text);
    else if (auto* m = qobject_cast<QPlainTextEdit*>(w))
        m->setPlainText(text);
    else if (auto* l = qobject_cast<QLabel*>(w))
        l->setText(value.typeId() == QMetaType::Double ? QString::number(value.toLongLong()) : text);
    else if (auto* b = qobject_cast<QCheckBox*>(w))
        b->setChecked(text == QStringLiteral("是"));
    else if (auto* d = qobject_cast<QDateEdit*>(w)) {
        // Only the first ten characters are parsed, so a date-and-time text still sets the date.
        // An empty or unparsable text leaves the date edit as it was, which is why clearHeader
        // does not reset dates.
        const QDate date = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
        if (date.isValid())
            d->setDate(date);
    }
}

// This is the inverse of setControlValue, so a value read here and written back is unchanged. A
// null pointer or an unlisted widget type gives an invalid QVariant.
QVariant controlValue(const QWidget* w)
{
    if (auto* c = qobject_cast<const QComboBox*>(w))
        return c->currentText().trimmed();
    if (auto* e = qobject_cast<const QLineEdit*>(w))
        return e->text().trimmed();
    if (auto* m = qobject_cast<const QPlainTextEdit*>(w))
        return m->toPlainText().trimmed();
    if (auto* l = qobject_cast<const QLabel*>(w))
        return l->text().trimmed();
    if (auto* b = qobject_cast<const QCheckBox*>(w))
        return b->isChecked() ? QStringLiteral("是") : QStringLiteral("否");
    if (auto* d = qobject_cast<const QDateEdit*>(w))
        return dateText(d->date());
    return {};
}

// Coded boxes refill through their NameCode gate. Plain lists run their SQL afresh on each call,
// so a list such as staffOfRoles' query reflects the current table.
void DocumentEntryScreen::fillLists()
{
    for (const CodedList& list : kind_.codedLists)
        if (ui::NameCode* g = gate(list.box))
            g->refill();
    for (const auto& [box, sql] : kind_.lists) {
        auto* c = control<QComboBox>(box);
        if (!c)
            continue;
        // The text shown is saved before clear() empties the box, and it is put back afterwards,
        // even if it is no longer among the items.
        const QString typed = c->currentText();
        // Blocks change signals while the box is cleared and refilled, so handlers do not react to
        // the transient empty or first-item states.
        QSignalBlocker block(c);
        c->clear();
        const db::ResultSet rows = db::select(sql());
        // Column 0 is the shown name. An optional column 1 becomes the item's data, formatted by
        // codeText.
        for (const auto& r : rows.rows())
            c->addItem(r.value(0).toString().trimmed(), r.size() > 1 ? QVariant(codeText(r.value(1))) : QVariant());
        c->setCurrentText(typed);
    }
}

ui::NameCode* DocumentEntryScreen::gate(const QString& box) const { return ui::NameCode::of(control<QComboBox>(box)); }

// Writing an empty string blanks text boxes and labels, unticks check boxes and leaves date edits
// unchanged.
void DocumentEntryScreen::clearHeader()
{
    for (const QString& name : kind_.clearedOnNew)
        if (auto* w = control<QWidget>(name))
            setControlValue(w, QString());
}

// In edit mode, a document number that already exists keeps its stored creator. A new document, or
// an unsaved number, takes the current user's name.
QString DocumentEntryScreen::maker() const
{
    const QString stored = mode_ == Mode::Edit ? Label_ydh->text().trimmed() : QString();
    if (!stored.isEmpty() && documents::exists(*kind_.doc, stored))
        return documents::creatorOf(*kind_.doc, stored);
    return current_xingming;
}

QVariantMap DocumentEntryScreen::header() const
{
    // boxHeader skips the creator column, so a control bound to it can never override what maker()
    // gives.
    QVariantMap h = boxHeader();
    h.insert(kind_.doc->creatorColumn, maker());
    return h;
}

QVariantMap DocumentEntryScreen::boxHeader() const
{
    QVariantMap h;
    for (const Binding& b : kind_.bindings)
        if (auto* w = control<QWidget>(b.control); w && b.column != kind_.doc->creatorColumn)
            h.insert(b.column, controlValue(w));
    // Party codes are numbers.
    for (const QString& column : {QStringLiteral("gys_bianma"), QStringLiteral("kh_bianma")})
        if (h.contains(column)) {
            // A supplier or customer code label's text becomes a number, for example "0012"
            // becomes 12, and a blank label becomes null. ck_bianma is not in this list and stays
            // text.
            const QString code = h.value(column).toString();
            h.insert(column, code.isEmpty() ? QVariant() : QVariant(code.toLongLong()));
        }
    // Runs after the conversion, so the screen sees numeric party codes.
    screenToHeader(h);
    return h;
}

QVariantMap DocumentEntryScreen::printedHeader() const
{
    QVariantMap h = header();
    // The print takes the date picker's date, overwriting whatever a bound control gave for the
    // date column.
    if (!kind_.doc->dateColumn.isEmpty())
        h.insert(kind_.doc->dateColumn, dateText(DateTimePicker1->date()));
    // Coded boxes print the name their chosen code currently has, rather than the text typed in
    // the box.
    for (const Binding& b : kind_.bindings)
        if (h.contains(b.column) && gate(b.control))
            h.insert(b.column, printedName(b.control));
    return h;
}

QString DocumentEntryScreen::printedName(const QString& box) const
{
    // Falls back to the box's own text when no code is chosen or the gate returns no name for it.
    if (ui::NameCode* g = gate(box); g && !g->code().isEmpty())
        if (const QString now = g->nameOf(g->code()); !now.isEmpty())
            return now;
    return controlValue(control<QWidget>(box)).toString();
}

bool DocumentEntryScreen::checkHeader()
{
    // Checks run in the kind's order, and the first one that fails stops the loop, so only one
    // message shows per save.
    for (const HeaderCheck& check : kind_.checks) {
        QWidget* w = control<QWidget>(check.box);
        // A coded list holds one entry of its kind: the code chosen stands, a save never looks
        // it up again from the name.
        if (ui::NameCode* g = check.refuses ? nullptr : gate(check.box)) {
            if (!g->accept(check.emptyMessage, check.unknownMessage))
                return false;
            continue;
        }
        // A check with its own refuses function decides for itself. Any other non-coded box fails
        // only when its value is empty, and both cases report emptyMessage.
        if (!(check.refuses ? check.refuses(*this) : controlValue(w).toString().isEmpty()))
            continue;
        ui::messages().error(check.emptyMessage);
        // The offending text is selected and focused so the user can type over it.
        if (auto* c = qobject_cast<QComboBox*>(w); c && c->lineEdit())
            c->lineEdit()->selectAll();
        else if (auto* e = qobject_cast<QLineEdit*>(w))
            e->selectAll();
        if (w)
            w->setFocus();
        return false;
    }
    return true;
}

// Checks that have a refuses function are skipped and no empty-box message is passed, so before
// printing only the coded boxes' entries are checked.
bool DocumentEntryScreen::acceptsPrintedHeader()
{
    for (const HeaderCheck& check : kind_.checks)
        if (ui::NameCode* g = check.refuses ? nullptr : gate(check.box))
            if (!g->accept(QString(), check.unknownMessage))
                return false;
    return true;
}

void DocumentEntryScreen::supplierPicker()
{
    // After the picker call returns, focus moves to the control the kind names next, if the screen
    // has one.
    picker::show(QStringLiteral("danweiliebiao_w"), kind_.name, kind_.partyCaption, kind_.partyListLabel, kind_.partyKind);
    if (auto* next = control<QWidget>(kind_.afterSupplierPicker))
        next->setFocus();
}

bool DocumentEntryScreen::takeSupplier(const QVariant& code)
{
    ui::NameCode* g = gate(QStringLiteral("ComboBox1"));
    // A code of 12.0 is picked as "12" and a null code as an empty string. The result is false
    // when the screen has no ComboBox1 gate.
    return g && g->pick(code.isNull() ? QString() : QString::number(code.toLongLong()));
}

void DocumentEntryScreen::changingCode(const CodedList& list)
{
    // Only the first-in, first-out warehouse box matters here. For every other coded box this does
    // nothing.
    if (kind_.fifoWarehouse.isEmpty() || list.box != kind_.fifoWarehouse)
        return;
    // Only another warehouse chosen counts: a name typed is read once its typing ends, so the
    // warehouses it names on its way, key by key, and a name typed back to the lines' own leave
    // the lines as they are.
    const QString now = control<QLabel>(list.codeLabel)->text().trimmed();
    // A blank code keeps the warehouse last recorded for the lines.
    if (now.isEmpty())
        return;
    // For example, lines recorded under warehouse 3 lose their batches when the code becomes 5.
    // While the header is being filled, the code is only recorded, so loading a document clears
    // nothing.
    if (!fillingHeader_ && !linesWarehouse_.isEmpty() && now != linesWarehouse_)
        leaveWarehouse();
    linesWarehouse_ = now;
}

QString DocumentEntryScreen::fifoWarehouseCode() const
{
    // Empty when the kind names no first-in, first-out box or none of its coded lists is that box.
    for (const CodedList& list : kind_.codedLists)
        if (!kind_.fifoWarehouse.isEmpty() && list.box == kind_.fifoWarehouse)
            return control<QLabel>(list.codeLabel)->text().trimmed();
    return {};
}

void DocumentEntryScreen::leaveWarehouse()
{
    // Only an open grid in edit mode, on a kind where fifoApplies holds, has batch lines to clear.
    if (!DBGrid1->isOpen() || !DBGrid1->isEditMode() || !fifoApplies())
        return;
    const QString quantity = kind_.doc->quantityColumn, amount = kind_.doc->amountColumn;
    for (int r = 0; r < DBGrid1->rowCount(); ++r) {
        const qint64 line = DBGrid1->value(r, QStringLiteral("id")).toLongLong();
        // Removing the line from the set means a second call leaves the line alone, and
        // linesChanged_ is set only when a cell actually changes.
        if (pickedBatches_.remove(line))
            for (const QString& column : {QStringLiteral("picihao"), QStringLiteral("rkdate")})
                if (DBGrid1->fieldIndex(column) >= 0 && !DBGrid1->value(r, column).isNull()) {
                    DBGrid1->setValue(r, column, QVariant());
                    linesChanged_ = true;
                }
        // Quantity and amount that came with the batch return to zero, because they belonged to
        // the old warehouse's stock.
        if (batchQuantities_.remove(line)) {
            DBGrid1->setValue(r, quantity, 0);
            DBGrid1->setValue(r, amount, 0);
            linesChanged_ = true;
        }
    }
}

// The box name, code label and kind here match partyBindings' supplier pair.
CodedList supplierList() { return {QStringLiteral("ComboBox1"), QStringLiteral("Label_gysbm"), ui::NameKind::Supplier}; }

CodedList warehouseList() { return {QStringLiteral("ComboBox2"), QStringLiteral("Label_ckbm"), ui::NameKind::Warehouse}; }

std::function<QString()> staffOfRoles(const QStringList& roles)
{
    // The query text is built on each call, so fillLists picks up any current table name.
    return [roles] {
        QStringList quoted;
        for (const QString& r : roles)
            quoted << QStringLiteral("'%1'").arg(r);  // the program's own role names
        return QStringLiteral("select xingming from %1 where juese in (%2) order by gonghao")
            .arg(db::checkIdentifier(tab_login), quoted.join(u','));
    };
}

// Name columns bind to the combo boxes and code columns to the labels the coded lists write, and
// boxHeader converts the supplier code to a number.
QVector<Binding> partyBindings()
{
    return {{QStringLiteral("gys_name"), QStringLiteral("ComboBox1")},
            {QStringLiteral("gys_bianma"), QStringLiteral("Label_gysbm")},
            {QStringLiteral("ck_name"), QStringLiteral("ComboBox2")},
            {QStringLiteral("ck_bianma"), QStringLiteral("Label_ckbm")}};
}

}  // namespace documents
