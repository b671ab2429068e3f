#include "ui/waitnotice.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <climits>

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
    auto notice = makeNotice(text, QStringLiteral("取消"));
    QElapsedTimer clock;
    clock.start();
    const db::Interruptible guard([&] {
        if (!notice->isVisible() && clock.elapsed() >= kShowAfterMs)
            notice->show();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        return notice->wasCanceled();
    });
    work();
}

}  // namespace ui
