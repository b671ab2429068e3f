#pragma once
#include <QApplication>

namespace app {

// The application object. A failure that escapes an event handler ends in the standard error
// box here instead of ending the program.
class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace app
