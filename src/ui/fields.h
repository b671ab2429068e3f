#pragma once
#include <QString>
#include <QVector>
#include <initializer_list>

class QGridLayout;
class QRadioButton;
class QWidget;

// Cards and filter panels are declared as a list of fields and laid out by one helper:
//
//     ui::FieldPanel panel(box, {
//         {"供应商", ui::FieldKind::Combo, "ComboBox2", 180},
//         {"起始日期", ui::FieldKind::Date, "DateTimePicker1"},
//         {"数量", ui::FieldKind::Number, "Edit_sl", 80},
//     }, 2);
//     auto* supplier = panel.get<QComboBox>("ComboBox2");
//
// Each field is a caption label and a control named by its objectName (tests find it with
// findChild). Fields fill the rows left to right, `columns` caption/control pairs a row.
// layout() belongs to no widget yet: the caller sets it on a widget (w->setLayout) or adds it
// to a layout of its own; otherwise the fields are not laid out at all.
namespace ui {

enum class FieldKind {
    Text,       // QLineEdit
    Number,     // QLineEdit taking digits, ".", "-" and Backspace
    Digits,     // QLineEdit taking digits and Backspace
    Password,   // QLineEdit showing "*"
    ReadOnly,   // QLineEdit that cannot be typed into
    Combo,      // editable QComboBox (typed text allowed)
    List,       // QComboBox with fixed entries
    Date,       // ui::DateBox (a QDateEdit), "yyyy-MM-dd", calendar popup, today
    Check,      // QCheckBox carrying the caption itself
    Memo,       // QPlainTextEdit
    Label,      // QLabel showing a value (hidden code labels: set visible false afterwards)
};

struct FieldSpec {
    QString caption;
    FieldKind kind = FieldKind::Text;
    QString name;
    int width = 0;     // control width in pixels; 0 leaves it to the layout
    int span = 1;      // control columns taken (a wide field)
};

class FieldPanel {
public:
    FieldPanel(QWidget* parent, std::initializer_list<FieldSpec> fields, int columns = 1);
    FieldPanel(QWidget* parent, const QVector<FieldSpec>& fields, int columns = 1);

    QGridLayout* layout() const { return layout_; }
    QWidget* widget(const QString& name) const;
    template <class T>
    T* get(const QString& name) const { return qobject_cast<T*>(widget(name)); }
    // The caption label of a field.
    QWidget* caption(const QString& name) const;

    // Creates one control of a kind (for fields placed by hand).
    static QWidget* make(FieldKind kind, const QString& name, const QString& caption, QWidget* parent);

private:
    void build(const QVector<FieldSpec>& fields, int columns);
    QWidget* parent_;
    QGridLayout* layout_;
    QVector<QPair<QString, QWidget*>> controls_;
    QVector<QPair<QString, QWidget*>> captions_;
};

// Checks `on` among the buttons of one group, or none of them when `on` is null (a choice not
// made yet, which a group of exclusive buttons could not show otherwise).
void checkOnly(std::initializer_list<QRadioButton*> group, const QRadioButton* on);

}  // namespace ui
