/*
 * Base dialog of the screens. A programmatic show runs FormShow and then marks the typed work as
 * saved. Both ways out, reject and closeEvent, pass through mayClose, which asks about typed work
 * before FormCloseQuery. The free functions reach every form listed by app::createdForms that is a
 * Form.
 */
#include "ui/form.h"

#include <QCloseEvent>
#include <algorithm>

#include "base/forms.h"
#include "base/messages.h"
#include "ui/unsavedwork.h"

namespace ui {

Form::Form(const QString& name, const QString& caption, QWidget* parent) : QDialog(parent)
{
    setObjectName(name);
    if (!caption.isEmpty())
        setWindowTitle(caption);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

void Form::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Spontaneous show events, raised by the window system, skip FormShow, so it runs only when
    // the program shows the form.
    if (!e->spontaneous()) {
        guarded([this] { FormShow(); });
        if (typedWork_)
            typedWork_->keep();
    }
}

bool Form::holdsTypedWork() { return isVisible() && typedWork_ && typedWork_->holds(); }

// A form not on the screen has no typed work to leave.
bool Form::leaveTypedWork() { return !isVisible() || !typedWork_ || typedWork_->leave(); }

// The qualified call uses the base rule even when a subclass overrides leaveTypedWork. With &&,
// FormCloseQuery is not asked once leaving is refused.
bool Form::mayClose() { return Form::leaveTypedWork() && FormCloseQuery(); }

void Form::reject()
{
    if (closing_ || mayClose())
        QDialog::reject();
}

void Form::closeEvent(QCloseEvent* e)
{
    if (!closing_ && !mayClose()) {
        e->ignore();
        return;
    }
    // QDialog::closeEvent calls reject on a visible dialog, and closing_ keeps that reject from
    // asking the same questions a second time.
    closing_ = true;
    QDialog::closeEvent(e);
    closing_ = false;
}

namespace {

QList<Form*> everyForm()
{
    QList<Form*> forms;
    for (const QString& name : app::createdForms())
        if (auto* f = qobject_cast<Form*>(app::form(name)))
            forms << f;
    return forms;
}

}  // namespace

bool leaveEveryForm()
{
    for (Form* f : everyForm())
        if (!f->leaveTypedWork())
            return false;
    return true;
}

void startEveryFormAfresh()
{
    for (Form* f : everyForm())
        guarded([f] { f->startAfresh(); });
}

bool anotherFormHoldsTypedWork(const Form* except)
{
    const QList<Form*> forms = everyForm();
    return std::any_of(forms.begin(), forms.end(), [except](Form* f) { return f != except && f->holdsTypedWork(); });
}

}  // namespace ui
