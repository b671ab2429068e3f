#pragma once
#include <QLabel>
#include <QPushButton>
#include <functional>

class QComboBox;
class QHBoxLayout;
class QLineEdit;

// Small helpers for building screens in code.
namespace ui {

// A label that reports clicks (captions that refill a pick list when clicked).
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    ClickLabel(const QString& text, const QString& name, QWidget* parent);
Q_SIGNALS:
    void clicked();
protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
};

// A push button that never acts as the dialog's default button (Enter belongs to the fields).
QPushButton* button(const QString& text, const QString& name, QWidget* parent);
// A row of buttons pushed to the right, for the foot of a dialog (null entries are skipped).
QHBoxLayout* buttonRow(std::initializer_list<QWidget*> buttons);
QLabel* label(const QString& text, QWidget* parent, const QString& name = QString());
QLineEdit* lineEdit(const QString& name, QWidget* parent);
QComboBox* comboBox(const QString& name, QWidget* parent, bool editable = true);

// Calls f (guarded) when Enter or Return is pressed in w; the key is consumed.
void onEnter(QWidget* w, std::function<void()> f);
// Calls f (guarded) when w is clicked with the mouse (a caption label that acts).
void onClicked(QWidget* w, std::function<void()> f);
// Calls f (guarded) when w is double-clicked; the double-click goes no further.
void onDoubleClicked(QWidget* w, std::function<void()> f);
// A panel floating over a screen (a filter panel over a list): dragged with the mouse, and
// hidden by a double-click unless told otherwise.
void makeFloating(QWidget* panel, bool doubleClickHides = true);
// Calls f (guarded) when the button is clicked.
void onClick(QAbstractButton* b, std::function<void()> f);

// A password field: typed characters show as "*".
void maskAsPassword(QLineEdit* e);

// Number fields: only digits, ".", "-" and Backspace.
void acceptNumbersOnly(QLineEdit* e);
// Digits and Backspace only.
void acceptDigitsOnly(QLineEdit* e);
// Amount fields: digits, "." and Backspace.
void acceptAmountsOnly(QLineEdit* e);
// Letters typed into e show upper-case.
void upperCaseOnly(QLineEdit* e);

}  // namespace ui
