/*
 * The application object passes every event through notify. That marks a key or mouse press
 * outside a message box as user input, and it turns an exception escaping a handler into the
 * standard error box. useChineseTexts sets the Chinese locale and installs Qt's Chinese
 * translation when it is found.
 */
#include "app/application.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "base/messages.h"

#include <QMessageBox>

namespace app {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) { useChineseTexts(*this); }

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
    // After an error box, the event counts as not handled.
    return false;
}

void useChineseTexts(QApplication& app)
{
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    QLocale::setDefault(chinese);
    // Parented to the application so it lives as long as the application does, and deleted at once
    // when the file does not load.
    auto* qt = new QTranslator(&app);
    if (qt->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(qt);
    else
        delete qt;
}

}  // namespace app
