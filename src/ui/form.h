#pragma once
#include <QDialog>

namespace ui {

class TypedWork;

// Base of every screen: a dialog created once at start-up that runs FormShow each time it
// is shown and may refuse to close (FormCloseQuery). Failures in FormShow end in the
// standard error box, as for any event handler.
class Form : public QDialog {
    Q_OBJECT
public:
    explicit Form(const QString& name, const QString& caption = QString(), QWidget* parent = nullptr);

    virtual void FormShow() {}
    // Asked before the form closes (close box, Esc, close()); false keeps it open.
    virtual bool FormCloseQuery() { return true; }

    void reject() override;

    // The work typed into the form's boxes (none: the form holds none of its own): taken as saved
    // each time the form is shown, asked about before every way out and before FormCloseQuery.
    void setTypedWork(TypedWork* work) { typedWork_ = work; }
    TypedWork* typedWork() const { return typedWork_; }
    // Whether the form is on the screen holding work typed and not saved: its typed work, and
    // a screen with lines of its own says what those hold.
    virtual bool holdsTypedWork();

    // Before the screens start afresh (startEveryFormAfresh): the work typed on the form is asked
    // about as a close asks, Yes saving it; false only when Yes met a refused save. A form not on
    // the screen holds none.
    virtual bool leaveTypedWork();
    // The form as a fresh login finds it: nothing of the operator or the data it was filled for
    // stays. A form on the screen shows afresh. A form that holds no such state does nothing.
    virtual void startAfresh() {}

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    bool mayClose();
    bool closing_ = false;
    TypedWork* typedWork_ = nullptr;
};

// Another operator takes over, or the data under every screen changed (a restore, a data
// initialisation): first the typed work of every form is asked about (Form::leaveTypedWork);
// false, nothing started afresh, when a Yes met a refused save.
bool leaveEveryForm();
// Then every form, shown or hidden, starts as a fresh login finds it (Form::startAfresh).
void startEveryFormAfresh();
// Whether a form other than `except` is on the screen holding typed work (Form::holdsTypedWork).
bool anotherFormHoldsTypedWork(const Form* except);

}  // namespace ui
