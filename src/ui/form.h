#pragma once
#include <QDialog>

namespace ui {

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

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    bool closing_ = false;
};

}  // namespace ui
