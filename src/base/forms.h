#pragma once
#include <QObject>
#include <QString>
#include <QStringList>

// The form registry: every screen has one instance for the whole run, created at start-up
// in one fixed order (login first, so it is the main form; the main window second; the
// data-access module third) and reached through its global pointer.
namespace app {

using FormFactory = QObject* (*)();
using FormReset = void (*)();

// Called by REGISTER_FORM at static initialisation.
bool registerForm(const char* name, FormFactory create, FormReset destroy);

// The creation order of every form of the system.
const QStringList& formOrder();
// Names that have a registered factory.
QStringList registeredForms();

// Creates every registered form in formOrder(); a second call does nothing.
void createForms();
// Deletes them in reverse order (before the application object goes).
void destroyForms();
// The instance of a created form, or nullptr.
QObject* form(const QString& name);
// The names of the created forms, in creation order.
QStringList createdForms();

}  // namespace app

// Defines the global instance pointer of a form and registers its factory.
#define REGISTER_FORM(Class, instance)                                                     \
    Class* instance = nullptr;                                                             \
    static const bool instance##_registered = app::registerForm(                           \
        #instance, []() -> QObject* { return instance = new Class(); },                    \
        []() { delete instance; instance = nullptr; });
