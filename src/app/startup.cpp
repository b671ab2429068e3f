/*
 * Runs the start-up show: a painted splash picture, then a small progress dialog whose dial gauge
 * steps through a fixed table of captions and percentages. runStartup keeps both windows on its
 * own stack. It forces repaints and processes events itself, because the main event loop has not
 * started yet. Both forms are also registered through REGISTER_FORM under their global names.
 */
#include "app/startup.h"

#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QThread>
#include <QVBoxLayout>
#include <QtMath>

#include "base/forms.h"

REGISTER_FORM(Tsplash_w, splash_w)
REGISTER_FORM(Tdaorutishi_w, daorutishi_w)

namespace {

void centre(QWidget* w)
{
    // With no primary screen the window is not moved.
    if (QScreen* s = QGuiApplication::primaryScreen())
        w->move(s->availableGeometry().center() - w->rect().center());
}

}  // namespace

TGauge::TGauge(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Gauge1"));
    setMinimumHeight(40);
}

void TGauge::setProgress(int p)
{
    // Clamped to 0..100 so the needle stays on the arc; 130 draws at 100.
    progress_ = qBound(0, p, 100);
    update();
}

void TGauge::paintEvent(QPaintEvent*)
{
    // A needle dial: a half circle with the needle at the percentage.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor teal(0, 128, 128);
    // The radius fits both half the width and the height, keeping margins, and the centre sits
    // near the bottom edge; for a 268x40 gauge, min(130, 34) gives 34.
    const int r = qMin(width() / 2 - 4, height() - 6);
    const QPoint c(width() / 2, height() - 3);
    p.setPen(QPen(teal, 2));
    // Qt angles are in sixteenths of a degree, so 0 to 180*16 draws the upper half circle.
    p.drawArc(QRect(c.x() - r, c.y() - r, 2 * r, 2 * r), 0, 180 * 16);
    for (int i = 0; i <= 10; ++i) {
        // Eleven ticks in tenths, from the left (a = π) to the right (a = 0); y is subtracted
        // because screen y grows downward.
        const double a = M_PI * (1.0 - i / 10.0);
        p.drawLine(QPointF(c.x() + (r - 5) * qCos(a), c.y() - (r - 5) * qSin(a)),
                   QPointF(c.x() + r * qCos(a), c.y() - r * qSin(a)));
    }
    // 0% points the needle left, 50% straight up and 100% right.
    const double a = M_PI * (1.0 - progress_ / 100.0);
    p.setPen(QPen(teal.darker(), 3));
    p.drawLine(QPointF(c), QPointF(c.x() + (r - 8) * qCos(a), c.y() - (r - 8) * qSin(a)));
}

Tsplash_w::Tsplash_w() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("splash_w"));
    setFixedSize(468, 300);
}

void Tsplash_w::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, QColor(31, 111, 105));
    g.setColorAt(1, QColor(12, 52, 70));
    p.fillRect(rect(), g);
    p.setPen(QColor(255, 255, 255, 40));
    // Eight faint rings around (400, 60), with radii from 30 to 226.
    for (int i = 0; i < 8; ++i)
        p.drawEllipse(QPoint(400, 60), 30 + i * 28, 30 + i * 28);
    p.setPen(Qt::white);
    QFont f = font();
    f.setPointSize(30);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(30, 60, 408, 60), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("岚策"));
    f.setPointSize(16);
    p.setFont(f);
    p.drawText(QRect(30, 130, 408, 40), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("商业进销存管理系统"));
    f.setPointSize(9);
    f.setBold(false);
    p.setFont(f);
    p.drawText(QRect(30, 250, 408, 30), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("豪华单机版 V6.01"));
}

Tdaorutishi_w::Tdaorutishi_w() : QDialog(nullptr, Qt::Tool)
{
    setObjectName(QStringLiteral("daorutishi_w"));
    setWindowTitle(QStringLiteral("正在导入,请稍候."));
    setFixedSize(280, 71);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(6, 4, 6, 4);
    Gauge1 = new TGauge(this);
    l->addWidget(Gauge1);
}

namespace app {

const QVector<StartupStep>& startupSteps()
{
    static const QString a = QStringLiteral("正在导入,请稍侯..");
    static const QString b = QStringLiteral("正在导入,请稍侯...");
    static const QString c = QStringLiteral("正在导入,请稍侯.");
    static const QVector<StartupStep> steps = {{a, 12}, {b, 26}, {c, 40}, {a, 54},
                                               {b, 68}, {c, 80}, {a, 96}, {b, 99}};
    return steps;
}

void runStartup(int splashMs, int stepMs, const std::function<void(Tdaorutishi_w&)>& observer)
{
    {
        // Scoped so the splash is destroyed before the progress window shows.
        Tsplash_w splash;
        centre(&splash);
        splash.show();
        splash.repaint();
        QCoreApplication::processEvents();
        // The repaint and processEvents come before the sleep, since msleep blocks the thread and
        // nothing would paint during it.
        QThread::msleep(static_cast<unsigned long>(splashMs));
        splash.hide();
    }
    Tdaorutishi_w progress;
    centre(&progress);
    progress.show();
    progress.repaint();
    QCoreApplication::processEvents();
    for (const StartupStep& s : startupSteps()) {
        QThread::msleep(static_cast<unsigned long>(stepMs));
        progress.setWindowTitle(s.caption);
        progress.Gauge1->setProgress(s.gauge);
        progress.repaint();
        // User input is excluded, so clicks during start-up wait in the queue.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (observer)
            observer(progress);
    }
    progress.close();
}

}  // namespace app
