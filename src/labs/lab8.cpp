// Lab 8: buoyant force as the weight in air less the weight in water, in two rows.
#include "labs/labs.h"
#include "ui/fields.h"

namespace veltaro::labs {

using namespace ui;

namespace {

// Both rows on every press; row 1 is written before row 2 is read, so a fault in row 2 leaves
// row 1's new result standing.
void Command2_Click(Form& f) {
  // Both rows share this one formula, so they cannot drift apart. The order of the parameters
  // matters: weight in air first, weight in water second; swapped, every result would change sign.
  // Nothing clamps the difference, so 1 in air and 1.5 in water gives -0.5.
  const auto buoyancy = [](double inAir, double inWater) { return inAir - inWater; };
  // The box names here are plain strings that must match the names in the window table below; the
  // compiler does not check them, so renaming a box means changing both places. Text1 is the
  // column "Ро", the weight in air.
  const double air1 = ReadLenient(f, "Text1");
  // Text2 is the column "Р", the weight in water. Both weights are read before Text3 is written,
  // so a fault in either leaves the old result of row 1 in place and row 2 untouched.
  const double water1 = ReadLenient(f, "Text2");
  // Each Term pairs a number with the name of the box it was read from, so the two must be changed
  // together. The terms go to the formula in order: 4 in Text1 and 3.5 in Text2 put 0.5 in Text3.
  WriteNumber(f, "Text3", Compute(buoyancy, Term("Text1", air1), Term("Text2", water1)));
  // Row 2 is the half-submerged run of step 4. Its weight in air comes from its own box and not
  // from air1, so the two runs stay independent and a pupil has to fill in Text4 as well.
  const double air2 = ReadLenient(f, "Text4");
  const double water2 = ReadLenient(f, "Text5");
  // With half the volume under water the force should be about half that of row 1: 4 and 3.75 give
  // 0.25 against 0.5. Nothing here compares the rows; that conclusion is left to the pupil in step
  // 6.
  WriteNumber(f, "Text6", Compute(buoyancy, Term("Text4", air2), Term("Text5", water2)));
}

}  // namespace

// The window's colour. Its labels are filled with it as well, so that each hides what lies
// beneath it: the foot of a longer label above, a line.
constexpr Rgb kWindowBack = 0xC0C0FF;

// Builds the window table on the first call, not at program start, and ties Command2 to the
// handler above. The controls are placed by fixed coordinates, so moving one means checking its
// neighbours: Label4 ends at 1680 + 495 = 2175, which is 15 past the top of Label5 at 2160.
const WindowDesc& Flr8Desc() {
  static const WindowDesc desc{
      .name = "Flr8",
      .caption = "Лабораторная работа №8",
      .width = 10995,
      .height = 8235,
      .back = kWindowBack,
      .font = std::nullopt,
      .menus = {},
      .controls =
          {
              Label("Label1", "ИЗМЕРЕНИЕ ВЫТАЛКИВАЮЩЕЙ (АРХИМЕДОВОЙ) СИЛЫ.", {120, 120, 10815, 375},
                    SansBold(12), {.back = kWindowBack, .align = Align::Center}),
              Label("Label2",
                    "Оборудование: динамометр, измерительный цилиндр с водой, твёрдое тело "
                    "(латунный цилиндр).",
                    {0, 600, 11055, 375}, Sans(9.75), {.back = kWindowBack}),
              Label("Label3", "Указания к выполнению работы: ", {0, 1080, 10815, 375}, SansBold(12),
                    {.back = kWindowBack, .align = Align::Center}),
              Label("Label4", "1. Измерьте с помощью динамометра вес тела в воздухе (Ро).",
                    {0, 1680, 10695, 495}, Sans(12), {.back = kWindowBack}),
              Label("Label5",
                    "2. Погрузив тело в измерительный цилиндр с водой, измерьте вес тела в "
                    "жидкости (Р).",
                    {120, 2160, 10695, 495}, Sans(12), {.back = kWindowBack}),
              Label("Label6", "3. Определите выталкивающую силу, действующую на тело в воде.",
                    {120, 2760, 10695, 495}, Sans(12), {.back = kWindowBack}),
              Label("Label7",
                    "4. Повторите опыт, погрузив тело в воду наполовину. Снова определите "
                    "выталкивающую силу.",
                    {120, 3360, 10695, 615}, Sans(12), {.back = kWindowBack}),
              Label("Label8", "5. Результаты измерений и вычислений занесите в таблицу.",
                    {120, 4080, 10695, 615}, Sans(12), {.back = kWindowBack}),
              Label("Label9", "№", {240, 4800, 495, 495}, Sans(18),
                    {.back = kWindowBack, .align = Align::Center}),
              Label("Label12", "Ро, Н", {960, 4800, 1695, 495}, Sans(18),
                    {.back = kWindowBack, .align = Align::Center}),
              Label("Label13", "Р, Н", {2880, 4800, 1695, 495}, Sans(18),
                    {.back = kWindowBack, .align = Align::Center}),
              Label("Label14", "F архимеда", {7320, 4800, 3495, 495}, Sans(18),
                    {.back = kWindowBack, .align = Align::Center}),
              Spoken(TextBox("Text1", {960, 5400, 1695, 615}, SansBold(18), "Ро, Н (опыт 1)"),
                     "опыт 1: вес тела в воздухе пэ нулевое, ньютоны"),
              Spoken(TextBox("Text2", {2880, 5400, 1695, 615}, SansBold(18), "Р, Н (опыт 1)"),
                     "опыт 1: вес тела в воде пэ, ньютоны"),
              Spoken(TextBox("Text3", {7440, 5400, 3375, 615}, SansBold(18), "F архимеда (опыт 1)"),
                     "опыт 1: выталкивающая сила эф Архимеда, ньютоны"),
              Label("Label10", "1", {240, 5520, 495, 615}, Sans(18),
                    {.back = kWindowBack, .align = Align::Center}),
              Described(Button("Command2", "Вычислить.", {4800, 5760, 2415, 615}, Sans(12),
                               0x8080FF, Command2_Click),
                        "Вычислить выталкивающую силу в обоих опытах"),
              Spoken(TextBox("Text4", {960, 6120, 1695, 615}, SansBold(18), "Ро, Н (опыт 2)"),
                     "опыт 2: вес тела в воздухе пэ нулевое, ньютоны"),
              Spoken(TextBox("Text5", {2880, 6120, 1695, 615}, SansBold(18), "Р, Н (опыт 2)"),
                     "опыт 2: вес тела в воде пэ, ньютоны"),
              Spoken(TextBox("Text6", {7440, 6120, 3375, 615}, SansBold(18), "F архимеда (опыт 2)"),
                     "опыт 2: выталкивающая сила эф Архимеда, ньютоны"),
              Label("Label11", "2", {240, 6240, 495, 615}, Sans(18),
                    {.back = kWindowBack, .align = Align::Center}),
              Label("Label15",
                    "6. Сделайте вывод о зависимости архимедовой силы от объёма вытесненной телом "
                    "жидкости.",
                    {120, 6960, 10695, 615}, Sans(12), {.back = kWindowBack}),
              Button("Command1", "К списку лабораторных работ.", {120, 7680, 10815, 495}, Sans(12),
                     0x8080FF),
          },
      .onLoad = nullptr,
      // Both rows first: the button computes them both.
      .tabOrder = {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6", "Command2"},
  };
  // The reference stays valid after the return because desc is static; as a plain local it would
  // dangle. Later calls return the same object, which callers neither own nor change.
  return desc;
}

}  // namespace veltaro::labs
