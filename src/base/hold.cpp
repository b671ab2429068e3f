#include "base/hold.h"

#include <QAction>
#include <QActionGroup>
#include <QEvent>
#include <QWidget>

namespace ui {

namespace {

constexpr char kHolds[] = "jxcHolds";  // the reasons it is held for, as bits

// A held widget is disabled without touching the state its screen gives it (Qt keeps that
// apart from the state shown); whenever its screen enables it, it is disabled again.
void disable(QWidget* w)
{
    if (!w->isEnabled())
        return;
    w->setAttribute(Qt::WA_Disabled, true);
    if (w->hasFocus())
        w->clearFocus();
    w->update();
}

class Keeper : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::EnabledChange && watched->property(kHolds).toInt() != 0)
            disable(static_cast<QWidget*>(watched));
        return false;
    }
};

Keeper& keeper()
{
    static auto* k = new Keeper;  // lives as long as the program
    return *k;
}

// A held popup item lies in a disabled group of its own, which keeps the state its screen
// gives it and restores that state when the group lets it go.
QActionGroup* holdingGroup(QAction* a) { return a->findChild<QActionGroup*>(QLatin1String(kHolds), Qt::FindDirectChildrenOnly); }

void holdAction(QAction* a)
{
    if (a->actionGroup())
        qFatal("popup item %s of an action group", qPrintable(a->text()));
    auto* group = new QActionGroup(a);
    group->setObjectName(QLatin1String(kHolds));
    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
    group->setEnabled(false);
    group->addAction(a);
}

void releaseAction(QAction* a)
{
    QActionGroup* group = holdingGroup(a);
    if (!group)
        return;
    group->setEnabled(true);
    group->removeAction(a);
    delete group;
}

}  // namespace

void holdDisabled(QObject* control, HoldReason reason, bool held)
{
    const int before = control->property(kHolds).toInt();
    const int after = held ? before | int(reason) : before & ~int(reason);
    if (after == before)
        return;
    control->setProperty(kHolds, after);
    auto* action = qobject_cast<QAction*>(control);
    auto* widget = action ? nullptr : static_cast<QWidget*>(control);
    if (before == 0) {
        if (action) {
            holdAction(action);
        } else {
            widget->installEventFilter(&keeper());
            disable(widget);
        }
    } else if (after == 0) {
        if (action) {
            releaseAction(action);
        } else {
            widget->removeEventFilter(&keeper());
            if (!widget->testAttribute(Qt::WA_ForceDisabled))
                widget->setEnabled(true);  // unless a disabled parent keeps it so
        }
    }
}

}  // namespace ui
