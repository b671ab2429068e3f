#pragma once
#include <QString>
#include <QUrl>
#include <functional>

// What the desktop does for the program: open a file or web page with its default
// application, play a short sound. Tests install an opener that records instead.
namespace ui {

// Opens a local file with the application the desktop associates with it. A missing file
// or a failure of the desktop is not reported: that is the desktop's affair.
void openFile(const QString& path);
// Opens a web page in the default browser, with the same rule.
void openUrl(const QUrl& url);

using ShellOpener = std::function<void(const QUrl&)>;
ShellOpener setShellOpener(ShellOpener opener);  // empty restores the desktop; returns the previous one

// Plays a sound file without waiting for it; does nothing when the file is not there.
void playSound(const QString& path);

}  // namespace ui
