/*
 * Maps a configured style name to a skin and loads that skin's style sheet. It applies the sheet
 * application-wide and records the skin for currentSkin.
 */
#include "ui/skin.h"

#include <QApplication>
#include <QDir>
#include <QFile>

namespace ui {

namespace {

Skin g_skin = Skin::BuiltIn;

QString readSheet(const QString& path)
{
    QFile f(path);
    // An unreadable file yields an empty string, which the caller treats as no sheet.
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

}  // namespace

Skin applyInterfaceStyle(const QString& styleName, const QString& skinFolder)
{
    // Trimming and lower-casing let " 标准XP风格 " match the lower-case literal.
    const QString style = styleName.trimmed().toLower();
    Skin skin = Skin::BuiltIn;
    QString sheet;
    if (style == QStringLiteral("标准windows风格")) {
        skin = Skin::Plain;
    } else if (style == QStringLiteral("标准xp风格") || style == QStringLiteral("岚策风格")) {
        const bool xp = style == QStringLiteral("标准xp风格");
        // Both named skins are read from skinFolder; the xp flag chooses the file.
        sheet = readSheet(QDir(skinFolder).filePath(xp ? QStringLiteral("mxp1.skn") : QStringLiteral("mxp2.skn")));
        skin = xp ? Skin::Xp : Skin::House;
    }
    // Plain keeps its empty sheet and so clears any applied style. Every other skin whose file
    // gave nothing falls back to the built-in resource, and so does an unknown name, which arrives
    // here with no sheet.
    if (skin != Skin::Plain && sheet.isEmpty()) {
        skin = Skin::BuiltIn;
        sheet = readSheet(QStringLiteral(":/ui/builtin.qss"));
    }
    // Without a QApplication no sheet is applied, but the skin is still recorded.
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
        app->setStyleSheet(sheet);
    g_skin = skin;
    return skin;
}

Skin currentSkin() { return g_skin; }

}  // namespace ui
