#include "app/application.h"

#include "base/messages.h"

#include <QMessageBox>

namespace app {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event)
{
    // A key or button pressed in a message box answers it; anywhere else it starts an action.
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::MouseButtonPress) {
        auto* widget = qobject_cast<QWidget*>(receiver);
        if (widget && !qobject_cast<QMessageBox*>(widget->window()))
            ui::noteUserInput();
    }
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        ui::showError(e);
    }
    return false;
}

}  // namespace app
