#pragma once
#include <QString>

namespace ui {

enum class Skin { BuiltIn, Xp, House, Plain };

// Applies the interface style named in fenggeku: "标准XP风格" (any case) loads mxp1.skn,
// "岚策风格" mxp2.skn, "标准windows风格" switches skins off, anything else keeps the built-in look.
// A skin file that cannot be read leaves the built-in look.
Skin applyInterfaceStyle(const QString& styleName, const QString& skinFolder);
Skin currentSkin();

}  // namespace ui
