// Lab 3.
#include "labs/labs.h"

namespace veltaro::labs {

using namespace ui;

const WindowDesc& Flr3Desc() {
  static const WindowDesc desc{
      .name = "Flr3",
      .caption = "Лабораторная работа №3",
      .width = 10125,
      .height = 7455,
      .back = 0xC0FFFF,
      .font = std::nullopt,
      .menus = {},
      .controls =
          {
              Button("Command1", "К списку лабораторных работ.", {1800, 6840, 7335, 495},
                     SansBold(12), 0x80FFFF),
          },
      .onLoad = nullptr,
  };
  return desc;
}

}  // namespace veltaro::labs
