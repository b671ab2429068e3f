/*
 * Sends every file and URL open through one replaceable function, falling back to QDesktopServices
 * when none is installed. Sounds play through a single effect, created on first use.
 */
#include "ui/shell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QSoundEffect>

namespace ui {

namespace {
ShellOpener g_opener;
}

void openUrl(const QUrl& url)
{
    // An empty std::function tests false, so setShellOpener({}) restores the desktop.
    if (g_opener)
        g_opener(url);
    else
        QDesktopServices::openUrl(url);
}

void openFile(const QString& path) { openUrl(QUrl::fromLocalFile(path)); }

ShellOpener setShellOpener(ShellOpener opener)
{
    // The old opener is moved out before the new one goes in, so the previous one is what is
    // returned.
    ShellOpener old = std::move(g_opener);
    g_opener = std::move(opener);
    return old;
}

void playSound(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return;
    // One effect for the run; the sound plays asynchronously.
    static QSoundEffect* effect = nullptr;
    // The effect is parented to qApp, so the application deletes it.
    if (!effect)
        effect = new QSoundEffect(qApp);
    const QUrl source = QUrl::fromLocalFile(path);
    // The source changes only for a different file, so replaying the same sound does not reload
    // it.
    if (effect->source() != source)
        effect->setSource(source);
    effect->play();
}

}  // namespace ui
