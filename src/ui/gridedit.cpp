// The grid's edit mode: the Enter order, the values a new line starts with, the checks before a
// line is written, writing, cancelling, appending and deleting lines, leaving a column and the
// walk on Enter. Calls the models, the view and the cell delegate.
#include "ui/gridinternal.h"

#include <QKeyEvent>
#include <QScopedValueRollback>

#include "base/messages.h"
#include "ui/griddelegate.h"
#include "ui/gridfooter.h"
#include "ui/gridmodels.h"
#include "ui/gridview.h"

namespace ui {

void DataGrid::setEnterOrder(const QStringList& fields) { enterOrder_ = fields; }

void DataGrid::setAppendValues(const QVariantMap& values) { appendValues_ = values; }

void DataGrid::setBeforePost(std::function<void()> f) { beforePost_ = std::move(f); }

void DataGrid::setPostCheck(std::function<QString()> f) { postCheck_ = std::move(f); }

void DataGrid::setHint(std::function<QString()> f)
{
    hint_ = std::move(f);
    refreshHint();
}

void DataGrid::refreshHint()
{
    if (hint_)
        setToolTip(hint_());
}

QList<int> DataGrid::enterColumns() const
{
    QList<int> order;
    for (const QString& f : enterOrder_)
        if (const int c = fieldIndex(f); c >= 0)
            order << c;
    if (order.isEmpty())
        for (int c = 0; c < resolved_.size(); ++c)
            if (resolved_[c].visible.value_or(true) &&
                !resolved_[c].readOnly.value_or(model_ && model_->readOnlyByDefault(c)))
                order << c;
    return order;
}

bool DataGrid::isEditing() const
{
    auto* t = dynamic_cast<TableModel*>(model_);
    return t && t->editRow() >= 0;
}

void DataGrid::setFieldValue(const QString& field, const QVariant& value)
{
    auto* t = dynamic_cast<TableModel*>(model_);
    const int c = fieldIndex(field);
    const int row = currentRow();
    if (!t || c < 0 || row < 0)
        return;
    t->setRaw(row, c, value);
    delegate_->refreshOpenEditor(t->index(row, c));
}

bool DataGrid::post()
{
    auto* t = dynamic_cast<TableModel*>(model_);
    if (!t)
        return true;
    if (!delegate_->commitOpenEditor())
        return false;
    return writeLine();
}

bool DataGrid::commitEditor()
{
    return !dynamic_cast<TableModel*>(model_) || delegate_->commitOpenEditor();
}

void DataGrid::setValue(int row, const QString& field, const QVariant& value)
{
    auto* t = dynamic_cast<TableModel*>(model_);
    const int c = fieldIndex(field);
    if (!t || c < 0)
        return;
    t->writeValue(row, c, value);
    delegate_->refreshOpenEditor(t->index(row, c));
    footer_->update();
}

bool DataGrid::writeLine()
{
    auto* t = dynamic_cast<TableModel*>(model_);
    if (!t || t->editRow() < 0)
        return true;
    if (beforePost_)
        beforePost_();
    const QString mend = postCheck_ ? postCheck_() : QString();
    if (!mend.isEmpty()) {
        // The refused line stays as typed; the cursor goes (back) to the cell to mend.
        const int column = fieldIndex(mend);
        const int row = t->editRow();
        const QModelIndex at = view_->currentIndex();
        const bool there = at.row() == row && (column < 0 || at.column() == column);
        if (!there) {
            const QScopedValueRollback<bool> bounce(bouncing_, true);
            moveTo(row, column >= 0 ? column : qMax(0, at.column()));
        }
        if (isVisible() && !delegate_->openEditor() && (model_->flags(view_->currentIndex()) & Qt::ItemIsEditable))
            view_->edit(view_->currentIndex());
        if (QLineEdit* editor = delegate_->openEditor())
            editor->setFocus();
        footer_->update();
        return false;
    }
    t->post();
    footer_->update();
    return true;
}

void DataGrid::cancel()
{
    if (auto* t = dynamic_cast<TableModel*>(model_))
        t->cancel();
}

void DataGrid::appendLine()
{
    auto* t = dynamic_cast<TableModel*>(model_);
    if (!t || !post())
        return;
    const int row = t->append(appendValues_);
    const QList<int> order = enterColumns();
    moveTo(row, order.isEmpty() ? 0 : order.first());
    footer_->update();
}

void DataGrid::deleteCurrentLine()
{
    auto* t = dynamic_cast<TableModel*>(model_);
    const int row = currentRow();
    if (!t || row < 0)
        return;
    t->cancel();
    const int column = qMax(0, view_->currentIndex().column());
    t->remove(row);
    if (t->rows() > 0)
        moveTo(qMin(row, t->rows() - 1), column);
    footer_->update();
}

void DataGrid::leaveColumn(int column)
{
    if (const auto f = spec(column).onExit)
        f();
}

void DataGrid::onCurrentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    if (bouncing_)
        return;  // back on a refused line, which stays as it is
    if (const auto refused = delegate_->takeRefused(); refused && refused->first.isValid()) {
        // The cell left refused its text: the cursor goes back to it, the text in its editor.
        {
            const QScopedValueRollback<bool> bounce(bouncing_, true);
            moveTo(refused->first.row(), refused->first.column());
        }
        // The editor the cursor left is on its way out: the cell opens one of its own.
        const QModelIndex at = view_->currentIndex();
        if (!delegate_->openEditorAt(at))
            view_->edit(at);
        if (QLineEdit* editor = delegate_->openEditorAt(at)) {
            editor->setText(refused->second);
            GridDelegate::sayRefused(editor);
        }
        refreshHint();
        return;
    }
    guarded([&] {
        if (editMode_ && previous.isValid() && previous.column() != current.column())
            leaveColumn(previous.column());
        if (view_->currentIndex().row() != current.row())
            return;  // moved on meanwhile (a refused line took the cursor back), and handled there
        if (previous.row() != current.row()) {
            if (editMode_ && !post())
                return;  // the cursor stayed on the refused line
            Q_EMIT currentRowChanged(current.row());
        }
    });
    refreshHint();
}

void DataGrid::pressEnter()
{
    if (!editMode_ || !model_ || rowCount() == 0)
        return;
    if (!delegate_->commitOpenEditor())
        return;
    const QModelIndex at = view_->currentIndex();
    const int column = at.isValid() ? at.column() : 0;
    if (const auto f = spec(column).onEnter)
        if (f() == EnterAction::Stay)
            return;
    const QList<int> order = enterColumns();
    if (order.isEmpty())
        return;
    const int row = view_->currentIndex().row();
    const int pos = order.indexOf(column);
    if (pos >= 0 && pos + 1 < order.size()) {
        moveTo(row, order[pos + 1]);
        return;
    }
    if (pos < 0)
        for (int c : order)
            if (c > column) {
                moveTo(row, c);
                return;
            }
    if (row + 1 < rowCount())
        moveTo(row + 1, order.first());
    else
        appendLine();
}

void DataGrid::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The editor of the current cell opens once the grid is on screen.
    const QModelIndex current = view_->currentIndex();
    if (editMode_ && current.isValid() && !delegate_->openEditor() && (model_->flags(current) & Qt::ItemIsEditable))
        view_->edit(current);
}

bool DataGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == view_ && event->type() == QEvent::Enter)
        refreshHint();
    if (watched == view_ && editMode_ && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            guarded([this] { pressEnter(); });
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace ui
