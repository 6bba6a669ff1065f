// Lab 7.
#include "labs/labs.h"

namespace veltaro::labs {

using namespace ui;

const WindowDesc& Flr7Desc() {
  static const WindowDesc desc{
      .name = "Flr7",
      .caption = "Лабораторная работа №7",
      .width = 9060,
      .height = 8970,
      .back = 0xC0FFC0,
      .font = std::nullopt,
      .menus = {},
      .controls =
          {
              Button("Command1", "К списку лабораторных работ", {600, 8400, 7935, 495}, Sans(9.75),
                     0x80FF80),
          },
      .onLoad = nullptr,
  };
  return desc;
}

}  // namespace veltaro::labs
