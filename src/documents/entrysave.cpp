// Saving and deleting on a document entry screen: the work lines tidied, the first in, first out
// and batch checks, the save through the store, a line or the whole document deleted, the
// number claimed, and the question about lines typed and not saved when the screen closes.
// Calls db/, base/, ui/ and the store (documents.h).
#include "documents/documententry.h"

#include <QLabel>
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
#include "ui/datebox.h"
#include "ui/popupgate.h"
#include "ui/shell.h"
#include "ui/unsavedwork.h"
#include "ui/waitnotice.h"
#include "ui/widgets.h"

namespace documents {

// Deletes the work lines with neither a name nor a quantity; a nameless line with a quantity
// stays, for the save to refuse.
void deleteEmptyLines(const QString& work, const DocKind& kind)
{
    db::exec(QStringLiteral("delete from %1 where trim(coalesce(goods_name,''))='' and coalesce(%2,0)=0")
                 .arg(work, db::checkIdentifier(kind.quantityColumn)));
}

bool DocumentEntryScreen::zhenglilsku()
{
    // A line holding a barcode refused stays to be mended, whatever else it holds.
    if (!DBGrid1->post() || barcodeRefused())
        return false;
    const QString work = workTable();
    db::Transaction t(db::Transaction::Mode::Immediate);
    // Names are stored cleaned; a name of invisible characters only is no name. A line without
    // a name goes only when it has no quantity either: the save refuses the others, never drops them.
    const DocKind& doc = *kind_.doc;
    documents::cleanLineNames(work);
    deleteEmptyLines(work, *kind_.doc);
    // Each line holds the amount it was priced at where its figures were typed (jszd), a stored
    // line the one it was stored with; a line holding none is priced.
    db::exec(QStringLiteral("update %1 set %2=%3 where %2 is null")
                 .arg(work, doc.amountColumn,
                      money::sqlRound(QStringLiteral("coalesce(%1,0)*coalesce(%2,0)").arg(doc.quantityColumn, doc.priceColumn),
                                      appSettings().amountDecimals())));
    if (kind_.tidyNulls)
        for (const char* c : {"goods_xinghao", "goods_guige", "picihao"})
            db::exec(QStringLiteral("update %1 set %2='' where %2 is null").arg(work, QLatin1String(c)));
    t.commit();
    DBGrid1->reopen();
    showDbgridTitleCaption();
    return true;
}

bool DocumentEntryScreen::noLines()
{
    if (DBGrid1->rowCount() > 0)
        return false;
    // A document of no line stores nothing: refused as a line without goods, on a line to type
    // into, the header as typed.
    ui::messages().error(documents::emptyNameMessage());
    DBGrid1->appendLine();
    DBGrid1->post();
    DBGrid1->setCurrentField(barcodeItem->isChecked() ? QStringLiteral("goods_tiaoxingma") : QStringLiteral("goods_name"));
    DBGrid1->setFocus();
    return true;
}

bool DocumentEntryScreen::fifoApplies() const
{
    return appSettings().firstInFirstOut && !(appSettings().batchByNumber ? kind_.fifoMessage : kind_.fifoDateMessage).isEmpty();
}

bool DocumentEntryScreen::fifoRefuses()
{
    if (!fifoApplies())
        return false;
    const bool byNumber = appSettings().batchByNumber;
    const QString& message = byNumber ? kind_.fifoMessage : kind_.fifoDateMessage;
    const QString blankCondition = byNumber ? documents::batchKey(QStringLiteral("picihao")) + QStringLiteral("=''")
                                            : QStringLiteral("rkdate is null or trim(rkdate)=''");
    const qint64 blank = db::scalar(QStringLiteral("select count(*) from %1 where %2").arg(workTable(), blankCondition)).toLongLong();
    if (blank != 0) {
        ui::messages().error(message);
        return true;
    }
    return batchNotHeld();
}

bool DocumentEntryScreen::batchNotHeld()
{
    const CodedList* from = nullptr;
    for (const CodedList& list : kind_.codedLists)
        if (list.box == kind_.fifoWarehouse)
            from = &list;
    if (!from || !documents::batchHeld)
        return false;
    // Each line's batch must be one its goods holds in the warehouse the goods leave.
    const bool byNumber = appSettings().batchByNumber;
    const QString column = byNumber ? QStringLiteral("picihao") : QStringLiteral("rkdate");
    BatchRequest request;
    request.caller = kind_.name;
    request.warehouse = controlValue(control<QWidget>(from->box)).toString();
    request.warehouseCode = control<QLabel>(from->codeLabel)->text().trimmed();
    for (int row = 0; row < DBGrid1->rowCount(); ++row) {
        auto text = [&](const QString& c) { return DBGrid1->value(row, c).toString().trimmed(); };
        request.goodsCode = text(QStringLiteral("goods_bianma"));
        if (request.goodsCode.isEmpty())
            continue;  // refused by the save as a line without goods
        request.goodsName = text(QStringLiteral("goods_name"));
        request.model = text(QStringLiteral("goods_xinghao"));
        request.spec = text(QStringLiteral("goods_guige"));
        request.material = !documents::isProduct(request.goodsCode);
        const QString batch = text(column);
        if (documents::batchHeld(request, batch))
            continue;
        ui::messages().error((byNumber ? QStringLiteral("第%1行%2的批次号%3不在该仓库中,不能保存。")
                                       : QStringLiteral("第%1行%2的入库日期%3不在该仓库中,不能保存。"))
                                 .arg(row + 1)
                                 .arg(request.goodsName, batch));
        DBGrid1->setCurrentRow(row);
        DBGrid1->setCurrentField(column);
        return true;
    }
    return false;
}

bool DocumentEntryScreen::barcodeRefused()
{
    for (auto it = refusedBarcodes_.cbegin(); it != refusedBarcodes_.cend(); ++it) {
        if (!DBGrid1->locate(QStringLiteral("id"), it.key()))
            continue;
        if (DBGrid1->field(QStringLiteral("goods_tiaoxingma")).trimmed() != it.value())
            continue;
        ui::messages().error(severalBarcodeMessage());
        DBGrid1->setCurrentField(QStringLiteral("goods_tiaoxingma"));
        return true;
    }
    return false;
}

bool DocumentEntryScreen::save()
{
    ensureWorkTable();
    // Neither a day of a carried-over year nor a document of one is saved, whatever else it holds.
    const QString loaded = mode_ == Mode::Edit ? Label_ydh->text().trimmed() : QString();
    QString closed = documents::closedDayRefusal(*kind_.doc, DateTimePicker1->date());
    if (closed.isEmpty() && !loaded.isEmpty())
        closed = documents::closedDocumentRefusal(*kind_.doc, loaded);
    if (const QString why = closed; !why.isEmpty()) {
        ui::messages().error(why);
        DateTimePicker1->setFocus();
        return false;
    }
    if (!checkHeader())
        return false;
    if (!zhenglilsku() || noLines() || fifoRefuses())
        return false;
    documents::Document d;
    if (mode_ == Mode::Edit) {
        const QString stored = Label_ydh->text().trimmed();
        // Refused, the document stays as typed, under the number it was loaded under.
        if (kind_.ownerRule && !stored.isEmpty() && documents::creatorOf(*kind_.doc, stored) != current_xingming) {
            ui::messages().error(kind_.editRefused);
            return false;
        }
        d.storedDanhao = stored;
    }
    // A number of another day (a stored document moved to a new date) is drawn by the save.
    d.danhao = Edit2->text().trimmed();
    d.date = DateTimePicker1->date();
    d.prefix = prefix();
    d.header = header();
    QString stored;
    try {
        db::Transaction t(db::Transaction::Mode::Immediate);
        stored = documents::saveLines(*kind_.doc, d, workTable());
        if (!stored.isEmpty())
            afterStore(d, stored);
        t.commit();
    } catch (const documents::Refused& refused) {
        // The lines stay on the screen to be mended.
        ui::messages().error(refused.message());
        DBGrid1->reopen();
        return false;
    }
    // Stored under another number than the one shown (taken meanwhile, or of another day): said,
    // in either mode.
    if (!stored.isEmpty() && !d.danhao.isEmpty() && stored.compare(d.danhao, Qt::CaseInsensitive) != 0)
        ui::messages().info(danhao::replacedMessage(stored));
    setMode(Mode::New);
    appendBlankRecord();
    return true;
}

void DocumentEntryScreen::deleteLine()
{
    if (DBGrid1->rowCount() == 0)
        return;
    if (!ui::messages().question(QStringLiteral("确定要删除这条记录吗？")))
        return;
    DBGrid1->deleteCurrentLine();
    linesChanged_ = true;
    if (!kind_.lineDeleteNotice)
        return;
    ui::messages().info(QStringLiteral("记录已删除。"));
    DBGrid1->reopen();
}

void DocumentEntryScreen::deleteDocument()
{
    if (DBGrid1->rowCount() == 0 && !kind_.askDeleteWhenEmpty)
        return;
    // An unsaved document has only its work lines (its number may be another's by now); a
    // stored one goes by the number it was loaded under.
    const QString number = mode_ == Mode::Edit ? Label_ydh->text().trimmed() : QString();
    if (number.isEmpty()) {
        if (!ui::messages().question(QStringLiteral("确定要删除该单所有记录吗？")))
            return;
        setMode(Mode::New);
        appendBlankRecord();
        return;
    }
    if (kind_.ownerRule && documents::exists(*kind_.doc, number) && documents::creatorOf(*kind_.doc, number) != current_xingming) {
        ui::messages().error(kind_.deleteRefused);
        return;
    }
    if (const QString why = documents::closedDocumentRefusal(*kind_.doc, number); !why.isEmpty()) {
        ui::messages().error(why);
        return;
    }
    if (!ui::messages().question(QStringLiteral("确定要删除该单所有记录吗？")))
        return;
    documents::remove(*kind_.doc, number);
    setMode(Mode::New);
    appendBlankRecord();
}

bool DocumentEntryScreen::claimNumber()
{
    const QString shown = Edit2->text().trimmed();
    if (mode_ != Mode::New || (!shown.isEmpty() && danhao::dayKeyOf(shown) == danhao::dayKey(DateTimePicker1->date())
                               && !danhao::isTaken(shown, kind_.doc->tableName())))
        return true;
    shengchengdanhao(false);
    const QString now = Edit2->text().trimmed();
    if (now.isEmpty())
        return false;  // the day is full: said by the draw
    if (!shown.isEmpty())
        ui::messages().info(danhao::replacedMessage(now));
    return true;
}

bool DocumentEntryScreen::FormCloseQuery()
{
    // Every way out (退出, the window's close, Escape) asks about the typed work, the line being
    // typed too (a refused line among them): No discards it (a loaded document shows again as
    // stored when the screen opens again), Yes saves, and a refusal (or a cell refusing its text)
    // keeps the screen on the line.
    if (!isVisible() || !db::tableExists(workTable()))
        return true;
    const TypedLines asked = askAboutTypedLines();
    if (asked == TypedLines::Declined && mode_ == Mode::Edit) {
        Edit2->setText(shownNumber_);
        showdanhaoRecord();
    }
    return asked != TypedLines::Refused;
}

bool DocumentEntryScreen::leaveTypedWork()
{
    if (!ui::Form::leaveTypedWork())
        return false;
    // The lines and header typed on the screen are asked about as closing asks; No leaves them
    // to the fresh start that follows.
    return !isVisible() || !db::tableExists(workTable()) || leaveTypedLines();
}

DocumentEntryScreen::TypedLines DocumentEntryScreen::askAboutTypedLines()
{
    if (!DBGrid1->isOpen())
        return TypedLines::Nothing;
    if (!DBGrid1->commitEditor())
        return TypedLines::Refused;
    if (!holdsUnsavedLines())
        return TypedLines::Nothing;
    switch (ui::askAboutUnsavedWork([this] { return save(); })) {
    case ui::UnsavedWork::Saved:
        return TypedLines::Saved;
    case ui::UnsavedWork::Declined:
        return TypedLines::Declined;
    case ui::UnsavedWork::Refused:
        break;
    }
    return TypedLines::Refused;
}

bool DocumentEntryScreen::holdsUnsavedLines()
{
    if (!db::tableExists(workTable()) || !DBGrid1->isOpen())
        return false;
    if (boxHeader() != loadedHeader_)
        return true;
    if (mode_ == Mode::Edit)
        return linesChanged_ || DBGrid1->isEditing();
    for (int r = 0; r < DBGrid1->rowCount(); ++r)
        if (!DBGrid1->value(r, QStringLiteral("goods_name")).toString().trimmed().isEmpty() ||
            DBGrid1->value(r, kind_.doc->quantityColumn).toDouble() != 0)
            return true;
    return false;
}

bool DocumentEntryScreen::holdsTypedWork() { return isVisible() && (ui::Form::holdsTypedWork() || holdsUnsavedLines()); }

bool DocumentEntryScreen::leaveTypedLines() { return askAboutTypedLines() != TypedLines::Refused; }

}  // namespace documents
