// The lab windows. Each unit holds its window table and its handlers side by side.
// `Command1` (back to the list) is left unwired here: the shell connects it.
#pragma once

#include <iterator>

#include "ui/window_desc.h"

namespace veltaro::labs {

const ui::WindowDesc& Flr1Desc();
const ui::WindowDesc& Flr2Desc();
const ui::WindowDesc& Flr3Desc();
const ui::WindowDesc& Flr4Desc();
const ui::WindowDesc& Flr5Desc();
const ui::WindowDesc& Flr6Desc();
const ui::WindowDesc& Flr7Desc();
const ui::WindowDesc& Flr8Desc();

// The labs in the menu's order, listed here alone: the shell, the window set, the program and
// the tests loop over it. Lab k is the window ui::WindowId(k).
inline constexpr const ui::WindowDesc& (*kLabs[])() = {
    Flr1Desc, Flr2Desc, Flr3Desc, Flr4Desc, Flr5Desc, Flr6Desc, Flr7Desc, Flr8Desc,
};
inline constexpr int kLabCount = static_cast<int>(std::size(kLabs));

}  // namespace veltaro::labs
