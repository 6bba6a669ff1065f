// The order in which the keyboard visits a window's boxes and buttons.
#pragma once

#include <vector>

#include "ui/window_desc.h"

namespace veltaro::ui {

// Rows from top to bottom, each left to right (controls share a row when they overlap vertically
// by at least half the smaller height); a window's explicit `tabOrder` is kept together as one
// block where its first member would stand.
std::vector<const Control*> KeyboardOrder(const WindowDesc& desc);

}  // namespace veltaro::ui
