#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

#include <optional>

// The font of button labels, chosen by the font-family setting: "SF Pro" is the desktop's UI
// font, "SF Pro Rounded" a rounded face when one is installed, a few named families themselves
// when installed under exactly that name; everything else falls back to the UI font.
namespace ButtonFont {

constexpr double defaultSize = 12;

// `size` in canvas points; the button's own size or 12 when it has none.
QFont font(const QString& family, std::optional<double> size);
// The families taken by their own name.
const QStringList& namedFamilies();
// The rounded faces tried for "SF Pro Rounded", in order of preference.
const QStringList& roundedFamilies();
// Whether a family of exactly this name is installed; no substitution.
bool isInstalled(const QString& family);

} // namespace ButtonFont
