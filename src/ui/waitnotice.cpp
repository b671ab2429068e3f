#include "ui/waitnotice.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProgressDialog>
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
