// Lab 3: density of a solid from its mass and the rise of the water in a cylinder.
#include "labs/labs.h"
#include "ui/fields.h"

namespace veltaro::labs {

using namespace ui;

namespace {

// V = V2 - V1; nothing checks the sign.
void Command2_Click(Form& f) {
  // V2 is read before V1, the same order in which the two operands are handed to Compute. With 62
  // in Text3 and 50 in Text2 the handler writes 12 to Text4; with the two readings swapped it
  // writes -12, and Command3_Click would then take that as the volume.
  const double v2 = ReadLenient(f, "Text3");
  const double v1 = ReadLenient(f, "Text2");
  // The parameter order carries the sign: a stands for the first operand, Text3, and b for the
  // second, Text2. Exchanging the two operands below without changing this lambda would turn the
  // volume negative.
  const auto difference = [](double a, double b) { return a - b; };
  // Term pairs a value with the name of the box it came from, so these names must stay in step
  // with the reads above.
  WriteNumber(f, "Text4", Compute(difference, Term("Text3", v2), Term("Text2", v1)));
}

// p = m / V, with V read from its box whoever filled it.
void Command3_Click(Form& f) {
  const double mass = ReadLenient(f, "Text1");
  // V is taken from its box and not worked out again from V2 and V1, so the pupil may type it
  // without pressing Command2. For the same reason a later change in Text2 or Text3 leaves this V
  // as it was until Command2 is pressed again.
  const double volume = ReadLenient(f, "Text4");
  const auto density = [](double m, double v) { return m / v; };
  // The volume goes in as a Divisor and not as a Term, which marks it as the operand that is
  // divided by. For a mass of 96 g and a volume of 12 cubic cm, Text5 receives 8.
  WriteNumber(f, "Text5", Compute(density, Term("Text1", mass), Divisor("Text4", volume)));
}

void Command4_Click(Form& f) {
  // The two computed boxes, Text4 and Text5, are emptied along with the three inputs, so no old
  // volume is left for Command3_Click to pick up.
  for (const char* box : {"Text1", "Text2", "Text3", "Text4", "Text5"}) f.setText(box, "");
}

}  // namespace

// The window's colour. Its labels are filled with it as well, so that each hides what lies
// beneath it: the foot of a longer label above, a line.
constexpr Rgb kWindowBack = 0xC0FFFF;

// The handlers above have internal linkage and reach the window only through the Button entries
// here. They find their boxes by name, so renaming a control means changing the strings in the
// handlers as well; the compiler does not check that the two agree.
const WindowDesc& Flr3Desc() {
  // Built once, on the first call. The table row runs from left to right without overlap: Text1
  // covers 360 to 1575, Text2 starts at 1680, and Text5 ends at 9975, inside the width of 10125.
  // Widening one box means shifting its neighbours and the headings above them.
  static const WindowDesc desc{
      .name = "Flr3",
      .caption = "Лабораторная работа №3",
      .width = 10125,
      .height = 7455,
      .back = kWindowBack,
      .font = std::nullopt,
      .menus = {},
      .controls =
          {
              Label("Label1", "ИЗМЕРЕНИЕ ПЛОТНОСТИ ТВЁРДОГО ТЕЛА", {120, 120, 8655, 375},
                    SansBold(12), {.back = kWindowBack}),
              Label("Label2",
                    "Оборудование: весы с гирями, измерительный цилиндр с водой, твёрдое тело на "
                    "нити.",
                    {120, 720, 8535, 255}, Sans(9.75), {.back = kWindowBack}),
              Label("Label3", "Указания к выполнению работы.", {1320, 1200, 7455, 375},
                    SansBold(12), {.back = kWindowBack}),
              Label("Label4",
                    "1. Измерьте массу тела (m) на рычажных весах (см. лабораторную работу 2).",
                    {240, 1800, 7695, 255}, Sans(9.75), {.back = kWindowBack}),
              Label("Label5", "2. Определите цену деления измерительного цилиндра.",
                    {240, 2160, 7695, 255}, Sans(9.75), {.back = kWindowBack}),
              Label("Label6", "3. Измерьте объем воды в цилиндре (V1).", {240, 2520, 7695, 255},
                    Sans(9.75), {.back = kWindowBack}),
              Label("Label7",
                    "4. Удерживая тело за нить, опустите его в воду. Измерьте объем воды вместе с "
                    "погруженным в нее телом (V2).",
                    {240, 2880, 7695, 495}, Sans(9.75), {.back = kWindowBack}),
              Label("Label8", "5. Определите объем тела (V).", {240, 3480, 7695, 255}, Sans(9.75),
                    {.back = kWindowBack}),
              Label("Label9", "6. Зная массу и юбъем тела, рассчитайте его плотность (p).",
                    {240, 3840, 7695, 255}, Sans(9.75), {.back = kWindowBack}),
              Label("Label10", "7. Результаты измерений и вычислений занесите в таблицу.",
                    {240, 4200, 7695, 255}, Sans(9.75), {.back = kWindowBack}),
              Label("Label11", "m, г", {360, 4680, 1215, 735}, SansBold(12),
                    {.back = kWindowBack, .align = Align::Center}),
              Label("Label12", "V1,     куб. см", {1680, 4680, 1215, 735}, SansBold(12),
                    {.back = kWindowBack, .align = Align::Center}),
              Label("Label13", "V2, куб.см", {3000, 4680, 1215, 735}, SansBold(12),
                    {.back = kWindowBack, .align = Align::Center}),
              Label("Label14", "V,   куб.см", {6000, 4680, 1215, 735}, SansBold(12),
                    {.back = kWindowBack, .align = Align::Center}),
              Label("Label15", "p, г/куб.см", {8760, 4680, 1215, 735}, SansBold(12),
                    {.back = kWindowBack, .align = Align::Center}),
              Spoken(TextBox("Text1", {360, 5520, 1215, 615}, SansBold(18), "масса тела m, г"),
                     "масса тела эм, граммы"),
              Spoken(
                  TextBox("Text2", {1680, 5520, 1215, 615}, SansBold(18), "объём воды V1, куб.см"),
                  "объём воды вэ один, кубические сантиметры"),
              Spoken(TextBox("Text3", {3000, 5520, 1215, 615}, SansBold(18),
                             "объём воды с телом V2, куб.см"),
                     "объём воды с телом вэ два, кубические сантиметры"),
              Button("Command2", "Объем тела", {4320, 5520, 1575, 615}, SansBold(9.75), 0x80FFFF,
                     Command2_Click),
              Spoken(
                  TextBox("Text4", {6000, 5520, 1215, 615}, SansBold(18), "объём тела V, куб.см"),
                  "объём тела вэ, кубические сантиметры"),
              Button("Command3", "Плотность тела", {7320, 5520, 1335, 615}, SansBold(9.75),
                     0x80FFFF, Command3_Click),
              Spoken(TextBox("Text5", {8760, 5520, 1215, 615}, SansBold(18),
                             "плотность тела p, г/куб.см"),
                     "плотность тела ро, граммы на кубический сантиметр"),
              Button("Command4", "Очистить поля для повторных вычислений", {1800, 6240, 7335, 495},
                     SansBold(9.75), 0x80FFFF, Command4_Click),
              Button("Command1", "К списку лабораторных работ.", {1800, 6840, 7335, 495},
                     SansBold(12), 0x80FFFF),
          },
      .onLoad = nullptr,
  };
  return desc;
}

}  // namespace veltaro::labs
