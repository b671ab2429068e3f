#include "ui/unsavedwork.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QTextEdit>

#include "base/messages.h"
#include "ui/form.h"

namespace ui {

UnsavedWork askAboutUnsavedWork(const std::function<bool()>& save)
{
    if (!messages().question(QStringLiteral("当前单数据没有保存,确定要保存吗？")))
        return UnsavedWork::Declined;
    return save() ? UnsavedWork::Saved : UnsavedWork::Refused;
}

namespace {

// What a box holds, invalid for a widget that holds no work: a label shown on the form is a
// caption, a hidden one holds a code.
QVariant boxValue(const QWidget* w, const QWidget* form)
{
    if (auto* c = qobject_cast<const QComboBox*>(w))
        return c->currentText();
    if (auto* s = qobject_cast<const QAbstractSpinBox*>(w))
        return s->text();
    if (auto* e = qobject_cast<const QLineEdit*>(w)) {
        // The edit of a list, date or number box is that box's.
        const QWidget* parent = e->parentWidget();
        if (qobject_cast<const QComboBox*>(parent) || qobject_cast<const QAbstractSpinBox*>(parent))
            return {};
        return e->text();
    }
    if (auto* t = qobject_cast<const QPlainTextEdit*>(w))
        return t->toPlainText();
    if (auto* t = qobject_cast<const QTextEdit*>(w))
        return t->toPlainText();
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        return b->isCheckable() ? QVariant(b->isChecked()) : QVariant();
    if (auto* l = qobject_cast<const QLabel*>(w))
        return l->isVisibleTo(form) || l->objectName().isEmpty() ? QVariant() : QVariant(l->text());
    return {};
}

}  // namespace

TypedWork::TypedWork(Form* form, std::function<bool()> save, QList<QWidget*> boxes)
    : form_(form), save_(std::move(save))
{
    for (QWidget* w : boxes)
        boxes_ << w;
    if (boxes_.isEmpty())
        boxes_ << form;
    form_->setTypedWork(this);
}

TypedWork::~TypedWork()
{
    if (form_)
        form_->setTypedWork(nullptr);
}

void TypedWork::keep()
{
    kept_.clear();
    for (const QPointer<QWidget>& root : boxes_) {
        if (!root)
            continue;
        QList<QWidget*> widgets = root->findChildren<QWidget*>();
        widgets.prepend(root);
        for (QWidget* w : widgets)
            if (const QVariant v = boxValue(w, form_); v.isValid())
                kept_ << qMakePair(QPointer<QWidget>(w), v);
    }
}

bool TypedWork::holds() const
{
    if (asking_ || (active_ && !active_()))
        return false;
    for (const auto& [w, v] : kept_)
        if (w && boxValue(w, form_) != v)
            return true;
    return false;
}

bool TypedWork::leave()
{
    if (!holds())
        return true;
    // The save the answer runs may close the form itself: that close asks nothing again.
    const QScopedValueRollback<bool> asking(asking_, true);
    switch (askAboutUnsavedWork(save_)) {
    case UnsavedWork::Refused:
        return false;
    case UnsavedWork::Saved:
        keep();
        return true;
    case UnsavedWork::Declined:
        return true;
    }
    return true;
}

}  // namespace ui
