// Lab 8.
#include "labs/labs.h"

namespace veltaro::labs {

using namespace ui;

const WindowDesc& Flr8Desc() {
  static const WindowDesc desc{
      .name = "Flr8",
      .caption = "Лабораторная работа №8",
      .width = 10995,
      .height = 8235,
      .back = 0xC0C0FF,
      .font = std::nullopt,
      .menus = {},
      .controls =
          {
              Button("Command1", "К списку лабораторных работ.", {120, 7680, 10815, 495}, Sans(12),
                     0x8080FF),
          },
      .onLoad = nullptr,
  };
  return desc;
}

}  // namespace veltaro::labs
