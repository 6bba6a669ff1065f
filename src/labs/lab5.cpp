// Lab 5: lever equilibrium. A table that the pupil fills in; nothing is computed.
#include "labs/labs.h"

namespace veltaro::labs {

using namespace ui;

// The window's colour. Its labels are filled with it as well, so that each hides what lies
// beneath it: the foot of a longer label above, a line.
constexpr Rgb kWindowBack = 0xFFC0C0;

// The buttons and boxes have no handlers here, so what the pupil types is neither read nor judged
// by this code. For checking the table by hand: two weights of 1 N at 18 cm give L1 = 0.18 m, F1 =
// 2 N and M1 = 0.36 N·m. Three weights then balance at L2 = 0.36 / 3 = 0.12 m, with F2 = 3 N and
// M2 = 0.36 N·m.
const WindowDesc& Flr5Desc() {
  // Built once, on the first call. A heading and the box under it share their left edge, and the
  // six columns stand 1080 apart, from 240 to 5640. Boxes are 735 wide, which leaves 345 between
  // them; the headings of the two moments are 855 wide and still end before the next column. To
  // move a column, change both its heading and its box.
  static const WindowDesc desc{
      .name = "Flr5",
      .caption = "Лабораторная работа №5",
      .width = 8835,
      .height = 8385,
      .back = kWindowBack,
      .font = std::nullopt,
      .menus = {},
      .controls =
          {
              Label("Label1", "ВЫЯСНЕНИЕ УСЛОВИЯ РАВНОВЕСИЯ РЫЧАГА.", {240, 240, 7935, 495},
                    SansBold(12), {.back = kWindowBack, .align = Align::Center}),
              Label("Label2", "Оборудование: рычаг на штативе, набор грузов, линейка.",
                    {120, 840, 8055, 495}, Sans(12), {.back = kWindowBack, .align = Align::Center}),
              Label("Label3", "Указания к выполнению работы:", {240, 1320, 8055, 375},
                    SansBold(9.75), {.back = kWindowBack, .align = Align::Center}),
              Label("Label4",
                    "1. Путем вращения гаек на концах рычага уравновесьте его так, чтобы он "
                    "расположился горизонтально.",
                    {120, 1800, 8415, 615}, Sans(12), {.back = kWindowBack}),
              Label("Label5",
                    "2. Подвесьте два груза к левому плечу рычага на расстоянии L1=18 см от оси "
                    "вращения. ",
                    {120, 2520, 8295, 615}, Sans(12), {.back = kWindowBack}),
              Label("Label6",
                    "3. Путем проб установите место на правом плече рычага,к которому следует "
                    "подвесить три груза, чтобы уравновесить два предыдущих. Измерьте расстояние "
                    "от этого места до оси вращения (L2).",
                    {120, 3240, 8655, 975}, Sans(12), {.back = kWindowBack}),
              Label("Label7",
                    "4. Считая, что каждый груз весит 1 Н, заполните пустые места таблицы.",
                    {120, 4320, 8295, 375}, Sans(12), {.back = kWindowBack}),
              Label("Label8", "L1, м", {240, 5040, 735, 375}, SansBold(9.75),
                    {.back = kWindowBack}),
              Label("Label9", "F1, Н", {1320, 5040, 735, 375}, SansBold(9.75),
                    {.back = kWindowBack}),
              Label("Label10", "L2, м", {2400, 5040, 735, 375}, SansBold(9.75),
                    {.back = kWindowBack}),
              Label("Label11", "F2, Н", {3480, 5040, 735, 375}, SansBold(9.75),
                    {.back = kWindowBack}),
              // The M of M1 is Latin and the М of М2 Cyrillic, as on the window.
              Label("Label12", "M1, Н*м", {4560, 5040, 855, 375}, SansBold(9.75),
                    {.back = kWindowBack}),
              Label("Label13", "М2, Н*м", {5640, 5040, 855, 375}, SansBold(9.75),
                    {.back = kWindowBack}),
              Spoken(TextBox("Text1", {240, 5520, 735, 435}, SansBold(18), "плечо L1, м"),
                     "плечо эль один, метры"),
              Spoken(TextBox("Text2", {1320, 5520, 735, 435}, SansBold(18), "сила F1, Н"),
                     "сила эф один, ньютоны"),
              Spoken(TextBox("Text3", {2400, 5520, 735, 435}, SansBold(18), "плечо L2, м"),
                     "плечо эль два, метры"),
              Spoken(TextBox("Text4", {3480, 5520, 735, 435}, SansBold(18), "сила F2, Н"),
                     "сила эф два, ньютоны"),
              Spoken(TextBox("Text5", {4560, 5520, 735, 435}, SansBold(18), "момент M1, Н*м"),
                     "момент силы эм один, ньютон-метры"),
              Spoken(TextBox("Text6", {5640, 5520, 735, 435}, SansBold(18), "момент M2, Н*м"),
                     "момент силы эм два, ньютон-метры"),
              Label("Label14", "5. Сделайте вывод о справедливости правила моментов.",
                    {120, 6480, 8295, 495}, Sans(12), {.back = kWindowBack}),
              Button("Command1", "К списку лабораторных работ.", {120, 7080, 7455, 735},
                     kDefaultFont, 0xFF8080),
          },
      .onLoad = nullptr,
  };
  // The reference stays valid until the program ends, because the description is a static local
  // and not a temporary. It is const, so callers share one unchanging table, and a state that
  // differs from one showing of the window to the next cannot be kept in it.
  return desc;
}

}  // namespace veltaro::labs
