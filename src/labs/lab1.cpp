// Lab 1.
#include "labs/labs.h"

namespace veltaro::labs {

using namespace ui;

const WindowDesc& Flr1Desc() {
  static const WindowDesc desc{
      .name = "Flr1",
      .caption = "Лабораторная работа №1",
      .width = 11055,
      .height = 9960,
      .back = 0xC0FFC0,
      .font = std::nullopt,
      .menus = {},
      .controls =
          {
              Button("Command1", "К списку лабораторных работ.", {1800, 9240, 7215, 615},
                     SansBold(12), 0x80FF80),
          },
      .onLoad = nullptr,
  };
  return desc;
}

}  // namespace veltaro::labs
