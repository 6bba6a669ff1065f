// Lab 6.
#include "labs/labs.h"

namespace veltaro::labs {

using namespace ui;

const WindowDesc& Flr6Desc() {
  static const WindowDesc desc{
      .name = "Flr6",
      .caption = "Лабораторная работа №6",
      .width = 10410,
      .height = 9240,
      .back = 0xFFE0C0,
      .font = std::nullopt,
      .menus = {},
      .controls =
          {
              Button("Command1", "К списку лабораторных работ", {360, 8520, 7935, 495},
                     kDefaultFont, 0xFFC080),
          },
      .onLoad = nullptr,
  };
  return desc;
}

}  // namespace veltaro::labs
