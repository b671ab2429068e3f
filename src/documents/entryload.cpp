// Loading and navigation on a document entry screen: the work table made afresh, the number
// drawn or typed, the stored document shown, the walk to the previous and next numbers, the list
// opened, a new document. Calls db/, base/, ui/ and the store (documents.h).
#include "documents/documententry.h"

#include <QScopedValueRollback>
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

void DocumentEntryScreen::freshWorkTable()
{
    // Emptied or made again in one transaction: a lock held elsewhere leaves the old table in place.
    // A new document is the operator's of now, in his own work table.
    const QString work = documents::operatorTable(kind_.doc->workTemplate);
    db::Transaction t(db::Transaction::Mode::Immediate);
    db::copyTableDefinition(kind_.doc->workTemplate, work);
    t.commit();
    work_ = work;
    batchQuantities_.clear();
    pickedBatches_.clear();
    refusedBarcodes_.clear();
}

bool DocumentEntryScreen::ensureWorkTable()
{
    if (db::tableExists(workTable()))
        return true;
    freshWorkTable();
    DBGrid1->openTable(workTable(), QStringLiteral("id"));
    showDbgridTitleCaption();
    return false;
}

void DocumentEntryScreen::appendBlankRecord()
{
    freshWorkTable();
    const QString work = workTable();
    shengchengdanhao(mode_ == Mode::New || !kind_.clearOnlyInNewMode);
    setMode(Mode::New);
    Label_ydh->clear();
    DBGrid1->openTable(work, QStringLiteral("id"));
    DBGrid1->appendLine();
    DBGrid1->post();
    showDbgridTitleCaption();
    setControlValue(control<QWidget>(kind_.creatorControl), maker());
    DBGrid1->setCurrentField(barcodeItem->isChecked() ? QStringLiteral("goods_tiaoxingma") : QStringLiteral("goods_name"));
    linesChanged_ = false;
    linesWarehouse_ = fifoWarehouseCode();
    loadedHeader_ = boxHeader();  // the header a new document starts with: anything else was typed
}

void DocumentEntryScreen::shengchengdanhao(bool clear)
{
    QString number;
    try {
        number = documents::drawNumber(*kind_.doc, prefix(), DateTimePicker1->date());
        danhao_qianzhui = prefix();
    } catch (const db::DbError& e) {
        ui::showError(e);
    }
    Edit2->setText(number);
    shownNumber_ = number;
    Edit1->setText(number.isEmpty() ? QString() : QString::number(danhao::sequenceOf(number)));
    if (clear && !(kind_.repeatHeaderOption && repeatItem->isChecked())) {
        const QScopedValueRollback<bool> filling(fillingHeader_, true);
        clearHeader();
    }
}

bool DocumentEntryScreen::refusedAsArchived(const QString& number)
{
    if (documents::exists(*kind_.doc, number) || !documents::isArchived(*kind_.doc, number))
        return false;
    ui::messages().info(documents::archivedMessage());
    return true;
}

void DocumentEntryScreen::showdanhaoRecord()
{
    const documents::Document doc = documents::loadHeader(*kind_.doc, Edit2->text());
    // A number the year-end archived is no empty document to fill: the screen stays as it was,
    // its number too.
    if (!doc.isStored() && refusedAsArchived(Edit2->text().trimmed())) {
        Edit2->setText(shownNumber_);
        return;
    }
    // The document is loaded into the work table of the operator of now, which the screen holds
    // from then on.
    const QString work = documents::operatorTable(kind_.doc->workTemplate);
    try {
        // A big document takes a while: behind the wait notice, where a cancel keeps the lines
        // shown before. The work lines carry the stored header too (the printed note reads it).
        ui::interruptible(QStringLiteral("正在读取单据,请稍候..."), [&] {
            db::Transaction t(db::Transaction::Mode::Immediate);
            db::copyTableDefinition(kind_.doc->workTemplate, work);
            if (doc.isStored())
                documents::copyLines(*kind_.doc, doc.danhao, work, doc.date);
            t.commit();
        });
    } catch (const db::DbError& e) {
        if (!ui::isCancelled(e))
            throw;
        return;
    }
    work_ = work;
    setMode(Mode::Edit);
    batchQuantities_.clear();
    pickedBatches_.clear();
    refusedBarcodes_.clear();
    linesChanged_ = false;
    DBGrid1->openTable(work, QStringLiteral("id"));
    showDbgridTitleCaption();
    const QScopedValueRollback<bool> filling(fillingHeader_, true);
    if (!doc.isStored()) {
        Label_ydh->clear();
        shownNumber_ = Edit2->text().trimmed();
        loadedHeader_ = boxHeader();
        return;
    }
    for (const Binding& b : kind_.bindings)
        if (auto* w = control<QWidget>(b.control))
            setControlValue(w, doc.header.value(b.column));
    // A stored code stands until the user chooses again, shown by the name its entry bears now
    // (the stored name for a code no master holds any more). A box whose code the document does
    // not store (or stored none) takes it from the stored name.
    for (const CodedList& list : kind_.codedLists) {
        const auto stored = std::find_if(kind_.bindings.cbegin(), kind_.bindings.cend(),
                                         [&](const Binding& b) { return b.control == list.codeLabel; });
        if (ui::NameCode* g = gate(list.box))
            g->load(stored == kind_.bindings.cend() ? QVariant() : doc.header.value(stored->column),
                    controlValue(control<QWidget>(list.box)).toString());
    }
    Label_ydh->setText(doc.storedDanhao);
    Edit2->setText(doc.danhao);
    shownNumber_ = doc.danhao;
    Edit1->setText(QString::number(danhao::sequenceOf(doc.danhao)));
    if (doc.date.isValid())
        DateTimePicker1->setDate(doc.date);
    headerToScreen(doc);
    linesWarehouse_ = fifoWarehouseCode();
    loadedHeader_ = boxHeader();
}

void DocumentEntryScreen::danhaodingwei(int move)
{
    const QString prefix = this->prefix();
    const QDate day = DateTimePicker1->date();
    // The walk visits the day's documents that are live, passing over those the year-end
    // archived; on a day whose documents are all archived it meets one and says so.
    QStringList numbers = documents::liveNumbers(*kind_.doc, prefix, day);
    if (numbers.isEmpty())
        numbers = danhao::dayList(prefix, day);
    QString number = Edit2->text().trimmed();
    if (danhao::dayKeyOf(number) != danhao::dayKey(day))
        number = danhao::compose(prefix, day, 1);
    if (!numbers.isEmpty()) {
        int at = 0;
        for (int i = 0; i < numbers.size(); ++i)
            if (numbers[i].compare(number, Qt::CaseInsensitive) == 0)
                at = i;
        switch (move) {
        case 0: at = 0; break;
        case 1: at = qMax(0, at - 1); break;
        case 2: at = qMin(numbers.size() - 1, at + 1); break;
        default: at = numbers.size() - 1; break;
        }
        number = numbers[at];
    }
    // A refused number leaves the document shown as it was, and so does typed work kept.
    if (refusedAsArchived(number))
        return;
    loadNumber(number);
}

bool DocumentEntryScreen::numberChecked()
{
    if (kind_.numberFormatMessage.isEmpty() || danhao::isWellFormed(Edit2->text(), kind_.doc->prefix))
        return true;
    ui::messages().error(kind_.numberFormatMessage);
    Edit2->setFocus();
    return false;
}

void DocumentEntryScreen::numberEntered()
{
    if (kind_.numberFormatMessage.isEmpty() || !numberChecked())
        return;
    // A read-only box of a new document shows that document's own number: nothing to load over
    // the lines typed.
    if (Edit2->isReadOnly() && mode_ == Mode::New)
        return;
    // A number typed in other letters is the kind's own number.
    loadNumber(danhao::inLetters(Edit2->text().trimmed(), kind_.doc->prefix));
}

void DocumentEntryScreen::sequenceEntered()
{
    const QString typed = Edit1->text().trimmed();
    if (typed.isEmpty())
        return;
    bool ok = false;
    typed.toLongLong(&ok);
    if (!ok) {
        ui::messages().error(QStringLiteral("单据序号必须输入数字。"));
        Edit1->selectAll();
        Edit1->setFocus();
        return;
    }
    const QString number = danhao::fromSequence(kind_.doc->prefix, DateTimePicker1->date(), typed);
    if (documents::exists(*kind_.doc, number))
        loadNumber(number);
    else if (!refusedAsArchived(number))
        newDocument();
    Edit1->selectAll();
    Edit1->setFocus();
}

QString DocumentEntryScreen::prefix() const
{
    if (!Label14 || Label14->text() == QStringLiteral("[正常]"))
        return kind_.doc->prefix;
    return kind_.specialPrefix;
}

void DocumentEntryScreen::openList()
{
    if (auto* list = qobject_cast<DocumentListScreen*>(app::form(kind_.listForm)))
        list->showAs(kind_.listCaption, true);
}

void DocumentEntryScreen::newDocument()
{
    if (leaveTypedLines())
        appendBlankRecord();
}

bool DocumentEntryScreen::loadNumber(const QString& number)
{
    // Lines typed are asked about, and stored, under the number of the document they are; the
    // box shows again what was typed into it when they stay.
    const QString typed = Edit2->text();
    Edit2->setText(shownNumber_);
    if (!leaveTypedLines()) {
        Edit2->setText(typed);
        return false;
    }
    Edit2->setText(number);
    showdanhaoRecord();
    return true;
}

}  // namespace documents
