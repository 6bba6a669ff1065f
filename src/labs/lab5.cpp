// Lab 5.
#include "labs/labs.h"

namespace veltaro::labs {

using namespace ui;

const WindowDesc& Flr5Desc() {
  static const WindowDesc desc{
      .name = "Flr5",
      .caption = "Лабораторная работа №5",
      .width = 8835,
      .height = 8385,
      .back = 0xFFC0C0,
      .font = std::nullopt,
      .menus = {},
      .controls =
          {
              Button("Command1", "К списку лабораторных работ.", {120, 7080, 7455, 735},
                     kDefaultFont, 0xFF8080),
          },
      .onLoad = nullptr,
  };
  return desc;
}

}  // namespace veltaro::labs
