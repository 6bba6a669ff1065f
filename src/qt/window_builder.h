// Real widgets from a window table: the frame, its menu bar, the client area and the controls
// on it, their keyboard order and the window's size.
#pragma once

#include <QFont>
#include <QSize>
#include <QString>
#include <functional>
#include <map>
#include <string>

#include "qt/view.h"  // ZoomOf, for the code that draws a built window's parts
#include "ui/window_desc.h"

class QLabel;
class QLineEdit;
class QWidget;

namespace veltaro::ui::qt {

// What the window passes on to its form: a press of a button or a menu item the input lock
// lets through, and the window manager's request to close it.
struct WindowWiring {
  std::function<void(Handler)> click;
  std::function<void()> close;
};

// A built window. The frame owns every widget; the boxes and labels are those a form reads
// and writes, by their names in the table.
struct BuiltWindow {
  QWidget* frame = nullptr;
  std::map<std::string, QLineEdit*, std::less<>> boxes;
  std::map<std::string, QLabel*, std::less<>> labels;
};

// The top-level window: a menu bar where the table has one, and the client area at its fixed
// size inside a scroll area, so that a screen too small for it still reaches every control.
BuiltWindow BuildWindow(const WindowDesc& desc, WindowWiring wiring);

// Places, sizes and sets the font of every control of a built window (found by its name in
// `desc`), its client area, lines and menu bar, at its zoom (ZoomOf) times the table; a window
// is built at 1, the table's own size. What the controls hold is not touched.
void LayOut(QWidget* frame, const WindowDesc& desc);

// The font of the windows' menus and message boxes, the tables' default one, at `zoom`.
QFont MenuFont(double zoom);

// The frame's size for its client area and menu bar on the screen it is on (FitToScreen).
void FitWindow(QWidget* frame);

// The window's size: the client area and menu bar whole where the screen has room for them,
// otherwise as much as fits, the rest reached by scrolling.
QSize FitToScreen(QSize client, int menuHeight, QSize available);

// What a verdict label that starts blank is named until a check writes a verdict into it.
QString NoVerdictYet();

}  // namespace veltaro::ui::qt
