// The eight lab windows. Each unit holds its window table and its handlers side by side.
// `Command1` (back to the list) is left unwired here: the shell connects it.
#pragma once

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

}  // namespace veltaro::labs
