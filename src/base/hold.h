#pragma once

class QObject;

// Holding a button or popup item disabled: while held for some reason it stays disabled,
// whatever its screen sets on it meanwhile; released for every reason, it takes the state its
// screen last gave it.
namespace ui {

enum class HoldReason : int {
    Right = 1,     // the operator may not use the main-window item of the screen it opens
    PickOnly = 2,  // it changes records on a screen open as a picker only
};

// Holds control (a QAction of no action group, or a QWidget) disabled for reason, or releases it
// from that reason.
void holdDisabled(QObject* control, HoldReason reason, bool held);

}  // namespace ui
