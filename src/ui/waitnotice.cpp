#include "ui/waitnotice.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QProgressDialog>
#include <QSet>
#include <QWidget>
#include <algorithm>
#include <climits>
#include <sqlite3.h>

#include "db/database.h"
#include "base/messages.h"

namespace ui {

namespace {

// A notice appears only for work that lasts longer than this.
constexpr int kShowAfterMs = 400;

std::unique_ptr<QProgressDialog> makeNotice(const QString& text, const QString& cancel)
{
    auto notice = std::make_unique<QProgressDialog>(text, cancel, 0, 0, QApplication::activeWindow());
    notice->setObjectName(waitNoticeName());
    notice->setWindowTitle(MessageSink::defaultCaption());
    notice->setWindowModality(Qt::ApplicationModal);
    notice->setAutoReset(false);
    notice->setAutoClose(false);
    // Shown by hand, not by the dialog's own timer.
    notice->setMinimumDuration(INT_MAX);
    notice->hide();
    return notice;
}

// While work runs, what the user presses or types in a window that was open before it began is
// dropped. The notice shows only after a moment, and until it shows, it is not there to block
// the screen behind: a second press of the button that started the work, waiting in the queue,
// would otherwise start it again inside itself at the first look at the events. Windows the
// work opens itself (the notice, a message it shows) take input as usual.
class HoldInput : public QObject
{
public:
    HoldInput()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) {
                held_.insert(w);
                // A window made later in the same place is not one of these.
                connect(w, &QObject::destroyed, this, [this](QObject* o) { held_.remove(o); });
            }
        qApp->installEventFilter(this);
    }
    ~HoldInput() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* receiver, QEvent* e) override
    {
        // Shortcuts and the input method's text are sent by the program itself, the rest comes
        // from the window system.
        const bool shortcut = e->type() == QEvent::Shortcut || e->type() == QEvent::ShortcutOverride;
        if (!shortcut && e->type() != QEvent::InputMethod && !e->spontaneous())
            return false;
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ContextMenu:
        case QEvent::InputMethod:
        case QEvent::Shortcut:
        case QEvent::ShortcutOverride:
            break;
        default:
            return false;
        }
        // A shortcut or an action belongs to the window of the widget it hangs under; one that
        // hangs under no widget is the application's, held too.
        QObject* owner = receiver;
        while (owner && !owner->isWidgetType())
            owner = owner->parent();
        if (owner && !held_.contains(static_cast<QWidget*>(owner)->window()))
            return false;
        if (!owner && !shortcut)
            return false;
        // Taken by the focus, so no shortcut fires for the key either.
        if (e->type() == QEvent::ShortcutOverride)
            e->accept();
        return true;
    }

private:
    QSet<const QObject*> held_;
};

}  // namespace

QString waitNoticeName() { return QStringLiteral("waitNotice"); }

void withNotice(const QString& text, const std::function<void()>& work)
{
    auto notice = makeNotice(text, QString());
    notice->show();
    notice->repaint();
    work();
}

void interruptible(const QString& text, const std::function<void()>& work)
{
    interruptibleSteps(text, [&](const Step&) { work(); });
}

bool completes(const QString& text, const std::function<void()>& work)
{
    try {
        interruptible(text, work);
    } catch (const db::DbError& e) {
        if (!isCancelled(e))
            throw;
        return false;
    }
    return true;
}

void interruptibleSteps(const QString& text, const std::function<void(const Step& step)>& work)
{
    const HoldInput hold;
    auto notice = makeNotice(text, QStringLiteral("取消"));
    QElapsedTimer clock, sinceEvents;
    clock.start();
    sinceEvents.start();
    auto poll = [&] {
        if (!notice->isVisible() && clock.elapsed() >= kShowAfterMs)
            notice->show();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        sinceEvents.restart();
        return notice->wasCanceled();
    };
    const db::Interruptible guard(poll);
    const Step step = [&](qint64 done, qint64 total) {
        // The bar counts in thousandths, so any count fits its int range.
        if (total > 0) {
            if (notice->maximum() != 1000)
                notice->setRange(0, 1000);
            notice->setValue(int(std::clamp<qint64>(done * 1000 / total, 0, 1000)));
        }
        if (sinceEvents.elapsed() < 100)
            return !notice->wasCanceled();
        return !poll();
    };
    work(step);
}

void stopCancelled()
{
    throw db::DbError(QStringLiteral("已取消。"), SQLITE_INTERRUPT);
}

bool isCancelled(const std::exception& e)
{
    const auto* d = dynamic_cast<const db::DbError*>(&e);
    return d && (d->code() & 0xff) == SQLITE_INTERRUPT;
}

}  // namespace ui
