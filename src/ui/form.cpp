#include "ui/form.h"

#include <QCloseEvent>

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
    if (!e->spontaneous()) {
        guarded([this] { FormShow(); });
        if (typedWork_)
            typedWork_->keep();
    }
}

bool Form::holdsTypedWork() { return isVisible() && typedWork_ && typedWork_->holds(); }

// A form not on the screen has no typed work to leave.
bool Form::mayClose() { return (!isVisible() || !typedWork_ || typedWork_->leave()) && FormCloseQuery(); }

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
    closing_ = true;
    QDialog::closeEvent(e);
    closing_ = false;
}

}  // namespace ui
