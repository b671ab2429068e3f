#pragma once
// The grid's cell editing: CellEditor, the line edit (numbers only in numeric columns, a "..."
// button where the column has one), and GridDelegate, which opens it, hands the typed value to
// the model and walks the line on Enter. Included only by the grid's own files. Calls the facade
// (ui/datagrid.h), the edit mode's model (ui/gridmodels.h), ui/displayformat, ui/widgets and
// base/ (the message sink, money).
#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <optional>
#include <utility>

#include "base/messages.h"
#include "base/money.h"
#include "ui/datagrid.h"
#include "ui/displayformat.h"
#include "ui/gridmodels.h"
#include "ui/widgets.h"

namespace ui {

// Cell editors: a line edit, numbers only in numeric columns, with a "..." button where the
// column has one. Enter in the editor walks the line.

class CellEditor : public QWidget {
public:
    CellEditor(QWidget* parent, bool withButton) : QWidget(parent)
    {
        auto* box = new QHBoxLayout(this);
        box->setContentsMargins(0, 0, 0, 0);
        box->setSpacing(0);
        edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("cellEdit"));
        edit->setFrame(false);
        box->addWidget(edit);
        if (withButton) {
            more = new QToolButton(this);
            more->setObjectName(QStringLiteral("ellipsis"));
            more->setText(QStringLiteral("..."));
            more->setFocusPolicy(Qt::NoFocus);
            box->addWidget(more);
        }
        setFocusProxy(edit);
        setAutoFillBackground(true);
    }
    QLineEdit* edit = nullptr;
    QToolButton* more = nullptr;
};

class GridDelegate : public QStyledItemDelegate {
public:
    explicit GridDelegate(DataGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        const ColumnSpec& s = grid_->spec(index.column());
        auto* e = new CellEditor(parent, static_cast<bool>(s.ellipsis));
        if (numericAt(index))
            acceptNumbersOnly(e->edit);
        e->edit->installEventFilter(const_cast<GridDelegate*>(this));
        if (e->more) {
            const int column = index.column();
            DataGrid* grid = grid_;
            connect(e->more, &QToolButton::clicked, grid, [grid, column] {
                guarded([&] {
                    // A refused line keeps the "..." from acting on it.
                    if (!grid->post())
                        return;
                    if (const auto f = grid->spec(column).ellipsis)
                        f();
                });
            });
        }
        open_ = e;
        openIndex_ = index;
        return e;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        const QVariant v = index.data(Qt::EditRole);
        auto* e = static_cast<CellEditor*>(editor);
        e->edit->setText(editText(v));
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        auto* e = static_cast<CellEditor*>(editor);
        // A number cell takes only a number: a text it refuses stays with the cell, to be put
        // back into its editor (the cursor moved on when it came here).
        if (refuses(e, index)) {
            refused_ = {QPersistentModelIndex(index), e->edit->text()};
            return;
        }
        const QVariant before = index.data(Qt::EditRole);
        const QString shown = editText(before);
        // A value longer than the editor holds comes back cut: that is no edit.
        if (e->edit->text() != shown.left(e->edit->maxLength()))
            model->setData(index, e->edit->text(), Qt::EditRole);
    }

    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        editor->setGeometry(option.rect);
    }

    // The open editor's text goes into the line (before a post, a walk or a picker); false when
    // the cell refuses it: said, the text stays in the editor, which keeps the focus.
    bool commitOpenEditor()
    {
        if (!openEditor() || !openIndex_.isValid())
            return true;
        if (refuses(open_, openIndex_)) {
            sayRefused(open_->edit);
            return false;
        }
        setModelData(open_, const_cast<QAbstractItemModel*>(openIndex_.model()), openIndex_);
        return true;
    }

    // The text a cell refused while the cursor left it, taken once: the cell and the text.
    std::optional<std::pair<QPersistentModelIndex, QString>> takeRefused()
    {
        auto r = std::move(refused_);
        refused_.reset();
        return r;
    }

    // Says that the editor's text is no number and leaves it there, the cursor in it.
    static void sayRefused(QLineEdit* edit)
    {
        ui::messages().error(money::notANumberMessage(edit->text()));
        edit->setFocus();
        edit->selectAll();
    }

    // The editor open on the current cell; none once it closed (Escape closes it unwritten).
    QLineEdit* openEditor() const { return open_ && !open_->isHidden() ? open_->edit : nullptr; }
    // The editor open on that cell, if one is (not the one a move away closed).
    QLineEdit* openEditorAt(const QModelIndex& index) const
    {
        return open_ && openIndex_ == index && !open_->isHidden() ? open_->edit : nullptr;
    }

    // A value written from outside shows in the open editor too.
    void refreshOpenEditor(const QModelIndex& index)
    {
        if (open_ && openIndex_ == index)
            setEditorData(open_, index);
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        auto* edit = qobject_cast<QLineEdit*>(object);
        auto* editor = edit ? dynamic_cast<CellEditor*>(edit->parentWidget()) : nullptr;
        if (!editor)
            return QStyledItemDelegate::eventFilter(object, event);
        if (event->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(event);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                guarded([this] { grid_->pressEnter(); });
                return true;
            }
            if (k->key() == Qt::Key_Up || k->key() == Qt::Key_Down || k->key() == Qt::Key_Tab ||
                k->key() == Qt::Key_Backtab) {
                QCoreApplication::sendEvent(grid_->view(), event);
                return true;
            }
            if (k->key() == Qt::Key_Escape && editor == open_ && openIndex_.isValid()) {
                // What was typed goes: the editor shows the cell's figure again as it closes, the
                // line keeps it, and nothing takes the text typed later.
                setEditorData(editor, openIndex_);
                Q_EMIT closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
                return true;
            }
        }
        return false;
    }

private:
    bool numericAt(const QModelIndex& index) const
    {
        auto* model = static_cast<const TableModel*>(index.model());
        return grid_->spec(index.column()).numeric.value_or(model->isNumericField(index.column()));
    }

    // A number cell refuses a text that reads as no number (money::readNumber); empty is none.
    bool refuses(const CellEditor* e, const QModelIndex& index) const
    {
        const QString t = e->edit->text().trimmed();
        return !t.isEmpty() && numericAt(index) && !money::readNumber(t);
    }

    DataGrid* grid_;
    mutable QPointer<CellEditor> open_;
    mutable QPersistentModelIndex openIndex_;
    mutable std::optional<std::pair<QPersistentModelIndex, QString>> refused_;
};

}  // namespace ui
