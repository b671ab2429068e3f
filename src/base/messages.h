#pragma once
#include <QString>
#include <exception>
#include <functional>

class QDialog;
class QWidget;

// Every message box of the program goes through messages(); tests install a recorder.
namespace ui {

enum class Icon { None, Information, Warning, Error };

class MessageSink {
public:
    virtual ~MessageSink() = default;
    // A message with one OK button.
    virtual void show(Icon icon, const QString& caption, const QString& text) = 0;
    // A Yes/No question; true for Yes.
    virtual bool ask(Icon icon, const QString& caption, const QString& text) = 0;

    // The forms the screens use.
    void error(const QString& text, const QString& caption = defaultCaption()) { show(Icon::Error, caption, text); }
    void info(const QString& text, const QString& caption = defaultCaption()) { show(Icon::Information, caption, text); }
    void warning(const QString& text, const QString& caption = defaultCaption()) { show(Icon::Warning, caption, text); }
    bool question(const QString& text, const QString& caption = defaultCaption()) { return ask(Icon::None, caption, text); }

    static QString defaultCaption() { return QStringLiteral("提示"); }
};

MessageSink& messages();
// Replaces the sink (nullptr restores the message boxes); returns the previous one.
MessageSink* setMessageSink(MessageSink* sink);

// The standard error box for a failure: lead (when given) on a line of its own, then the
// failure's Chinese message. SQLite's or the system's own words (db::DbError::detail()) go to
// standard error, never into the box. One action of the user gets one box for a lock another
// program holds: the same lock met again before the user pressed a key or a button (the screen
// meeting it again as it settles) goes to standard error only.
void showError(const std::exception& e, const QString& lead = QString());

// Notes a key or mouse button the user pressed outside a message box: a new action begins.
void noteUserInput();

// Runs f; a failure ends it with the standard error box. Returns false when it failed.
bool guarded(const std::function<void()>& f);

// Wraps an event handler for connect(): failures end in the standard error box.
template <class F>
auto handler(F f)
{
    return [f = std::move(f)]() { guarded(f); };
}

// Modal showing: all screens are shown through showModal so that tests can act on them.
using ModalDriver = std::function<int(QDialog&)>;
int showModal(QDialog& dialog);
// Shows the screen created under that form name modally; false when there is none.
bool showScreen(const QString& formName);
ModalDriver setModalDriver(ModalDriver driver);  // empty restores exec(); returns the previous one

}  // namespace ui
