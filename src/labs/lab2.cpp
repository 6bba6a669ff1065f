// Lab 2.
#include "labs/labs.h"

namespace veltaro::labs {

using namespace ui;

// The window holds a single control, the Command1 button, which has no click handler here and sets
// a smaller font, 8.25, than the window's 12.
const WindowDesc& Flr2Desc() {
  static const WindowDesc desc{
      .name = "Flr2",
      .caption = "Лабораторная работа №2",
      .width = 10005,
      .height = 11010,
      .back = 0xC0C0FF,
      .font = Sans(12),
      .menus = {},
      .controls =
          {
              Button("Command1", "К списку лабораторных работ.", {1200, 10200, 7215, 615},
                     Sans(8.25), 0x8080FF),
          },
      .onLoad = nullptr,
  };
  return desc;
}

}  // namespace veltaro::labs
