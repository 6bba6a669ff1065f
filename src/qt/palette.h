// The colours of everything a window's table leaves open: the program's own, never the desktop's.
#pragma once

#include <QPalette>

namespace veltaro::ui::qt {

// Black text on light grey, white text boxes: every role in every colour group, so that a
// platform theme (Windows' dark app mode, a dark GTK or KDE scheme) has nothing left to fill in.
QPalette ProgramPalette();

// The same roles in the windows' high-contrast form (contrast.h): white text on black.
QPalette HighContrastPalette();

// Makes the program's palette the application's and the only one: the class palettes a platform
// theme hands to menus, labels, buttons and boxes are replaced by it, now and whenever a theme
// change or anyone else sets the application's or a class's palette while the program runs.
// In the high-contrast form, the high-contrast palette takes its place.
void KeepProgramPalette();

}  // namespace veltaro::ui::qt
