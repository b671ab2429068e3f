/*
 * Builds labelled controls from a list of field specs and lays them out in one grid. Each
 * constructor forwards to build, which walks the specs in order, creates each control through
 * make, and puts a caption label in an even grid column with its control in the odd column after
 * it, so n fields a row take 2n grid columns. Every control and caption is remembered under its
 * name in creation order, and widget and caption look a name up by a linear scan. checkOnly sets a
 * radio group to one checked button or none.
 */
#include "ui/fields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

#include "ui/datebox.h"
#include "ui/widgets.h"

namespace ui {

FieldPanel::FieldPanel(QWidget* parent, std::initializer_list<FieldSpec> fields, int columns)
    : FieldPanel(parent, QVector<FieldSpec>(fields), columns)
{
}

FieldPanel::FieldPanel(QWidget* parent, const QVector<FieldSpec>& fields, int columns)
    : parent_(parent), layout_(new QGridLayout)
{
    // A zero or negative column count is raised to 1, giving one field a row.
    build(fields, qMax(1, columns));
}

// The five line-edit kinds share one QLineEdit and differ only by the restriction put on it; Combo
// and List differ only by the editable flag. The caption is used only by Check, which shows it
// itself.
QWidget* FieldPanel::make(FieldKind kind, const QString& name, const QString& caption, QWidget* parent)
{
    QWidget* w = nullptr;
    switch (kind) {
    case FieldKind::Text:
    case FieldKind::Number:
    case FieldKind::Digits:
    case FieldKind::Password:
    case FieldKind::ReadOnly: {
        QLineEdit* e = lineEdit(name, parent);
        if (kind == FieldKind::Number) acceptNumbersOnly(e);
        if (kind == FieldKind::Digits) acceptDigitsOnly(e);
        if (kind == FieldKind::Password) maskAsPassword(e);
        if (kind == FieldKind::ReadOnly) e->setReadOnly(true);
        w = e;
        break;
    }
    case FieldKind::Combo:
    case FieldKind::List:
        w = comboBox(name, parent, kind == FieldKind::Combo);
        break;
    case FieldKind::Date: {
        w = new DateBox(name, parent);
        break;
    }
    case FieldKind::Check: {
        auto* c = new QCheckBox(caption, parent);
        c->setObjectName(name);
        w = c;
        break;
    }
    case FieldKind::Memo: {
        auto* m = new QPlainTextEdit(parent);
        m->setObjectName(name);
        w = m;
        break;
    }
    case FieldKind::Label:
        w = label(QString(), parent, name);
        break;
    }
    return w;
}

void FieldPanel::build(const QVector<FieldSpec>& fields, int columns)
{
    int row = 0, col = 0;
    for (const FieldSpec& f : fields) {
        // A span is clamped into 1..columns, so span 3 in a 2-column panel takes 2. With columns
        // 2, col 1 and span 2, the test below gives 1+2 > 2, so the field starts the next row.
        const int span = qBound(1, f.span, columns);
        if (col > 0 && col + span > columns) {  // a wide field that does not fit starts a new row
            col = 0;
            ++row;
        }
        QWidget* control = make(f.kind, f.name, f.caption, parent_);
        if (f.width > 0) control->setFixedWidth(f.width);
        // A check box carries its own caption, so it gets no label and no captions_ entry, and
        // caption() returns null for it.
        if (f.kind != FieldKind::Check) {
            QLabel* cap = label(f.caption, parent_, f.name + QStringLiteral("_caption"));
            cap->setBuddy(control);
            layout_->addWidget(cap, row, col * 2);
            captions_ << qMakePair(f.name, static_cast<QWidget*>(cap));
        }
        // The control covers span*2-1 grid columns. With span 2 at col 0 it runs over grid columns
        // 1 to 3, taking the caption cell of the second pair as well.
        layout_->addWidget(control, row, col * 2 + 1, 1, span * 2 - 1);
        controls_ << qMakePair(f.name, control);
        col += span;
        if (col >= columns) { col = 0; ++row; }
    }
}

QWidget* FieldPanel::widget(const QString& name) const
{
    // With duplicate names the first field added wins.
    for (const auto& [n, w] : controls_)
        if (n == name) return w;
    return nullptr;
}

QWidget* FieldPanel::caption(const QString& name) const
{
    for (const auto& [n, w] : captions_)
        if (n == name) return w;
    return nullptr;
}

void checkOnly(std::initializer_list<QRadioButton*> group, const QRadioButton* on)
{
    for (QRadioButton* r : group) {
        // An auto-exclusive button cannot be unchecked by setChecked(false), so exclusivity is
        // dropped around each change. With `on` null this is what lets every button end unchecked.
        // Every pointer in the group must be non-null.
        r->setAutoExclusive(false);
        r->setChecked(r == on);
        r->setAutoExclusive(true);
    }
}

}  // namespace ui
