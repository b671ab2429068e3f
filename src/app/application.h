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

// Qt's own texts (a text field's context menu, the print preview, the calendar) in Simplified
// Chinese from Qt's translations, and the Chinese locale for the names of months and days. A
// translation missing on the machine leaves those texts in English and changes nothing else.
void useChineseTexts(QApplication& app);

}  // namespace app
