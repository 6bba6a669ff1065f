// The high-contrast form of the windows, for pupils with low vision: each window's table in the
// same places and fonts, on black, with white text, yellow frames round the boxes and a thick
// yellow focus frame. The desktop asks for it at start (Windows' high-contrast mode, a GTK
// high-contrast theme), and Ctrl+Shift+C in any window switches every window to it and back.
// Where nobody asks, the windows are drawn exactly in their tables' colours.
#pragma once

#include <QColor>
#include <QKeySequence>
#include <optional>

#include "ui/window_desc.h"

class QWidget;

namespace veltaro::ui::qt {

// What a control's table colours fill, and so what stands in for them in high contrast.
enum class Surface {
  Window,  // a client area, or a label on it in the window's colour or none
  Strip,   // a label in a colour of its own, as a verdict strip is
  Button,
  Box,
};

// The high-contrast colours; every text is at least 7 : 1 against what is behind it, the frames
// at least 3 : 1 against both sides.
inline constexpr QRgb kContrastBack = 0xFF000000;
inline constexpr QRgb kContrastInk = 0xFFFFFFFF;
inline constexpr QRgb kContrastFrame = 0xFFFFFF00;
inline constexpr QRgb kContrastStrip = 0xFF000080;

// Gives `w` its table's colours (none: the program's palette for the kind) in the form the
// windows are drawn in now, and again whenever the form changes.
void PaintAsTable(QWidget* w, Surface surface, std::optional<Rgb> back, std::optional<Rgb> fore);

// A line's colour: its table's, or white in high contrast.
QColor LineColour(std::optional<Rgb> fore);

// Whether the windows are in their high-contrast form.
bool HighContrast();
// Every window, menu and message in the high-contrast form or in the tables' own colours.
void SetHighContrast(bool on);
// At start: the form the desktop asks for.
void StartInDesktopContrast();

// Ctrl+Shift+C: used by no box, by no menu and by Qt nowhere, and the same key whatever the
// keyboard layout (a Russian layout's С sits on the C key).
QKeySequence HighContrastKey();
// The key switches the form while `frame` is the active window.
void AddHighContrastKey(QWidget* frame);

// The focus frame's width in high contrast: two pixels at the tables' size, growing with the
// zoom.
int FocusFrameWidth(double zoom);

}  // namespace veltaro::ui::qt
