/*
 * Builds common controls with object names already set. Event filters turn Enter, clicks,
 * double-clicks and drags into callbacks, and each filter is parented to the widget it watches so
 * it is deleted with it. Callbacks run through guarded. The validators limit which characters may
 * be typed, not the form of the number.
 */
#include "ui/widgets.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRegularExpressionValidator>

#include "base/messages.h"
#include "ui/namecode.h"

namespace ui {

namespace {

// Runs f on a Return or Enter press, first asking a name box to confirm. The key is consumed
// either way, so neither the widget nor a dialog button acts on it.
class EnterFilter : public QObject {
public:
    EnterFilter(QObject* parent, std::function<void()> f) : QObject(parent), f_(std::move(f)) {}
    bool eventFilter(QObject* obj, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                // A name box's name of several entries is refused before the Enter acts.
                bool confirmed = true;
                // confirmed starts true, so a widget with no name box runs f directly.
                if (NameCode* gate = NameCode::of(obj))
                    guarded([&] { confirmed = gate->confirm(); });
                if (confirmed)
                    guarded(f_);
                // Even a refused Enter is consumed here, not passed on.
                return true;
            }
        }
        return QObject::eventFilter(obj, e);
    }
private:
    std::function<void()> f_;
};

// Runs f on a mouse event of one type; a double-click is consumed.
class ClickFilter : public QObject {
public:
    ClickFilter(QObject* parent, QEvent::Type type, std::function<void()> f) : QObject(parent), type_(type), f_(std::move(f)) {}
    bool eventFilter(QObject* obj, QEvent* e) override
    {
        if (e->type() == type_) {
            guarded(f_);
            // Only a double-click is consumed; a release still reaches the widget, which handles
            // it as usual.
            if (type_ == QEvent::MouseButtonDblClick)
                return true;
        }
        return QObject::eventFilter(obj, e);
    }
private:
    QEvent::Type type_;
    std::function<void()> f_;
};

// Moves a floating panel with the left mouse button; a double-click hides it when asked to.
class FloatFilter : public QObject {
public:
    FloatFilter(QWidget* panel, bool doubleClickHides) : QObject(panel), panel_(panel), hides_(doubleClickHides) {}
    bool eventFilter(QObject* obj, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
            // from_ is the cursor's offset from the panel's position. For example, pos (100,50)
            // and press (130,70) give (30,20); dragging to (150,90) moves the panel to (120,70).
            from_ = static_cast<QMouseEvent*>(e)->globalPosition().toPoint() - panel_->pos();
            return true;
        case QEvent::MouseMove:
            // A move without the left button held falls through to the default handling.
            if (!(static_cast<QMouseEvent*>(e)->buttons() & Qt::LeftButton))
                break;
            panel_->move(static_cast<QMouseEvent*>(e)->globalPosition().toPoint() - from_);
            return true;
        case QEvent::MouseButtonDblClick:
            if (!hides_)
                break;
            panel_->hide();
            return true;
        default:
            break;
        }
        return QObject::eventFilter(obj, e);
    }
private:
    QWidget* panel_;
    bool hides_;
    QPoint from_;
};

}  // namespace

void makeFloating(QWidget* panel, bool doubleClickHides)
{
    // The filter is parented to the panel and lives as long as it does.
    panel->installEventFilter(new FloatFilter(panel, doubleClickHides));
}

void onClicked(QWidget* w, std::function<void()> f)
{
    w->setCursor(Qt::PointingHandCursor);
    // The pointing-hand cursor shows that the widget acts on a click.
    w->installEventFilter(new ClickFilter(w, QEvent::MouseButtonRelease, std::move(f)));
}

void onDoubleClicked(QWidget* w, std::function<void()> f)
{
    w->installEventFilter(new ClickFilter(w, QEvent::MouseButtonDblClick, std::move(f)));
}

ClickLabel::ClickLabel(const QString& text, const QString& name, QWidget* parent) : QLabel(text, parent)
{
    setObjectName(name);
    setCursor(Qt::PointingHandCursor);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* e)
{
    QLabel::mouseReleaseEvent(e);
    // clicked is emitted on a release of any mouse button.
    guarded([this] { Q_EMIT clicked(); });
}

QPushButton* button(const QString& text, const QString& name, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    // Both flags are off so that Enter in a dialog never presses this button.
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

QHBoxLayout* buttonRow(std::initializer_list<QWidget*> buttons)
{
    auto* row = new QHBoxLayout;
    // The stretch comes first, so the buttons sit against the right edge.
    row->addStretch();
    for (QWidget* b : buttons)
        if (b)
            row->addWidget(b);
    return row;
}

QLabel* label(const QString& text, QWidget* parent, const QString& name)
{
    auto* l = new QLabel(text, parent);
    if (!name.isEmpty())
        l->setObjectName(name);
    return l;
}

QLineEdit* lineEdit(const QString& name, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    return e;
}

QComboBox* comboBox(const QString& name, QWidget* parent, bool editable)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->setEditable(editable);
    // NoInsert keeps typed text from being added to the list as a new entry.
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

void onEnter(QWidget* w, std::function<void()> f)
{
    auto* filter = new EnterFilter(w, std::move(f));
    w->installEventFilter(filter);
    // An editable combo box's key presses reach its line edit, so the same filter is installed
    // there too.
    if (auto* c = qobject_cast<QComboBox*>(w); c && c->lineEdit())
        c->lineEdit()->installEventFilter(filter);
}

void onClick(QAbstractButton* b, std::function<void()> f)
{
    // f is moved into the lambda; the button is the connection's context, so the connection ends
    // with it.
    QObject::connect(b, &QAbstractButton::clicked, b, [f = std::move(f)] { guarded(f); });
}

void maskAsPassword(QLineEdit* e)
{
    e->setEchoMode(QLineEdit::Password);
    e->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
}

void acceptNumbersOnly(QLineEdit* e)
{
    // Any sequence of these characters passes, including an empty one, so "1.2.3" or "5-" can be
    // typed here.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[-0-9.]*")), e));
}

void acceptDigitsOnly(QLineEdit* e)
{
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
}

void acceptAmountsOnly(QLineEdit* e)
{
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), e));
}

void upperCaseOnly(QLineEdit* e)
{
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
        // Already upper-case text is left alone. setText does not emit textEdited, so the handler
        // does not run itself again.
        if (t == t.toUpper())
            return;
        // setText moves the cursor to the end, so the cursor position is saved and put back.
        const int at = e->cursorPosition();
        e->setText(t.toUpper());
        e->setCursorPosition(at);
    });
}

}  // namespace ui
