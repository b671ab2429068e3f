#pragma once
#include <QString>
#include <functional>

// A small window saying what the program is doing while long work runs.
namespace ui {

// Shows text while work runs. No event is processed meanwhile: what the user confirmed is what
// runs, whatever happens on the screen in between.
void withNotice(const QString& text, const std::function<void()>& work);

// Runs work, whose statements may take long, with a cancel button: after a short moment a
// notice with "取消" appears; the event loop runs every 100 ms while a statement of the program's
// connection runs, and cancelling stops that statement (work then throws db::DbError with the
// code SQLITE_INTERRUPT). The notice is application-modal, so nothing else can be clicked; before
// it shows, presses and keys meant for the windows already open are dropped.
void interruptible(const QString& text, const std::function<void()>& work);

// Runs work by interruptible and answers whether it ran to its end: false when the user
// cancelled it; any other error passes on.
bool completes(const QString& text, const std::function<void()>& work);

// The same for work that counts its steps: work calls step(done, total) between steps, which
// shows the progress on the notice (total 0: unknown) and answers false once "取消" was
// pressed; the work then stops by stopCancelled(). Work that stops so, or whose statement was
// interrupted, throws db::DbError with the code SQLITE_INTERRUPT out of this call.
using Step = std::function<bool(qint64 done, qint64 total)>;
void interruptibleSteps(const QString& text, const std::function<void(const Step& step)>& work);
[[noreturn]] void stopCancelled();
// Whether an error is the stop of cancelled work.
bool isCancelled(const std::exception& e);

// The object name of the notice, for those that look for it on the screen.
QString waitNoticeName();

}  // namespace ui
