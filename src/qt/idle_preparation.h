// Work that the lab windows' creation and first showing would otherwise do, done while the pupil
// looks at the menu: one small piece per turn of the event loop, so that a click meanwhile is
// answered at once. It creates no window; what it prepares (faces, glyphs, text layouts, the
// style's pieces) lives in Qt's caches, where the windows find it.
#pragma once

#include <functional>
#include <vector>

#include "ui/window_desc.h"

class QWidget;

namespace veltaro::ui::qt {

// Starts once `shown` has drawn its first frame, and only then asks `windows` which windows to
// prepare; stops if `shown` is destroyed first.
void PrepareInIdleTime(QWidget* shown, std::function<std::vector<const WindowDesc*>()> windows);
// True from the call until the last piece has run.
bool PreparingInIdleTime();

}  // namespace veltaro::ui::qt
