// Lab 4.
#include "labs/labs.h"

namespace veltaro::labs {

using namespace ui;

const WindowDesc& Flr4Desc() {
  static const WindowDesc desc{
      .name = "Flr4",
      .caption = "Лабораторная работа №4",
      .width = 8910,
      .height = 7380,
      .back = 0xFFC0FF,
      .font = std::nullopt,
      .menus = {},
      .controls =
          {
              Button("Command1", "К списку лабораторных работ", {480, 6720, 8055, 495},
                     kDefaultFont, 0xFF80FF),
          },
      .onLoad = nullptr,
  };
  return desc;
}

}  // namespace veltaro::labs
