#pragma once
#include <QDialog>
#include <QWidget>
#include <functional>

// The splash picture, the progress window and the start-up sequence before the forms exist.

class TGauge : public QWidget {
    Q_OBJECT
public:
    explicit TGauge(QWidget* parent);
    int progress() const { return progress_; }
    void setProgress(int p);
protected:
    void paintEvent(QPaintEvent*) override;
private:
    int progress_ = 0;
};

class Tsplash_w : public QWidget {
    Q_OBJECT
public:
    Tsplash_w();
protected:
    void paintEvent(QPaintEvent*) override;
};

class Tdaorutishi_w : public QDialog {
    Q_OBJECT
public:
    Tdaorutishi_w();
    TGauge* Gauge1;
};

extern Tsplash_w* splash_w;
extern Tdaorutishi_w* daorutishi_w;

namespace app {

struct StartupStep {
    QString caption;
    int gauge;
};
// The eight steps of the progress window.
const QVector<StartupStep>& startupSteps();

// Shows the splash (splashMs), then the progress window stepping every stepMs; observer, when
// given, sees the progress window after each step. Both windows are gone when this returns.
void runStartup(int splashMs, int stepMs, const std::function<void(Tdaorutishi_w&)>& observer = {});

}  // namespace app
