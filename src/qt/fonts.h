// The faces the window tables name, and the Cyrillic-capable faces that stand in for them.
#pragma once

#include <QFont>

#include "ui/window_desc.h"

namespace veltaro::ui::qt {

// Registers the substitutes once, before the first window is built, and makes the tables'
// default font the application's, for the menus and message boxes no table gives a font.
void InstallFontSubstitutes();

QFont ToQFont(const Font& font);

}  // namespace veltaro::ui::qt
