// Lab 1: volume of a liquid, with calculators for the division price, the volume and its units.
#include "labs/labs.h"
#include "ui/fields.h"

namespace veltaro::labs {

using namespace ui;

namespace {

// The difference of the marks first, then the division by the count between them, as the hint
// says.
void Command4_Click(Form& f) {
  // Text1 and Text2 are the two boxes of the numerator and Text3 is the denominator. With marks 20
  // and 10 and 5 divisions between them, the result is (20 - 10) / 5 = 2 ml per division.
  const double larger = ReadLenient(f, "Text1");
  const double smaller = ReadLenient(f, "Text2");
  const double divisions = ReadLenient(f, "Text3");
  // The brackets matter: without them the same numbers would give 20 - 10 / 5 = 18.
  const auto price = [](double a, double b, double n) { return (a - b) / n; };
  // The operands must follow the order of the lambda's parameters; with Text1 and Text2 swapped,
  // the example would give -2. Each value travels with the name of the box it came from, and Text3
  // goes in as a Divisor because the formula divides by it. The name beside each value must
  // therefore be the box that was really read.
  WriteNumber(
      f, "Text7",
      Compute(price, Term("Text1", larger), Term("Text2", smaller), Divisor("Text3", divisions)));
}

// Adds the two parts of the volume, so 20 and 4 give 24 in Text6. The handlers do not pass results
// down the page: the division price in Text7 is not read here, and Text6 is not read by the
// conversions below. The pupil carries those numbers over by hand.
void Command3_Click(Form& f) {
  const double first = ReadLenient(f, "Text4");
  const double second = ReadLenient(f, "Text5");
  const auto sum = [](double a, double b) { return a + b; };
  WriteNumber(f, "Text6", Compute(sum, Term("Text4", first), Term("Text5", second)));
}

// 1 ml is 1 cubic centimetre: the number is only read and written back in the pupil's notation.
void Command5_Click(Form& f) {
  // The source is Text8, which the pupil fills in, and not the sum in Text6.
  const double millilitres = ReadLenient(f, "Text8");
  const auto same = [](double v) { return v; };
  WriteNumber(f, "Text9", Compute(same, Term("Text8", millilitres)));
}

// Continues from Text9, the box that Command5 writes, so the two buttons are normally pressed in
// that order, though a number typed straight into Text9 works as well. A new value in Text8
// reaches Text10 only after both have been pressed again.
void Command6_Click(Form& f) {
  const double cubicCm = ReadLenient(f, "Text9");
  // A metre is 100 cm, so a cubic metre is 100 * 100 * 100 = 1000000 cubic centimetres, and 24 of
  // them make 0.000024. Since v is a double, the integer constant does not cause a whole-number
  // division.
  const auto toCubicMetres = [](double v) { return v / 1000000; };
  WriteNumber(f, "Text10", Compute(toCubicMetres, Term("Text9", cubicCm)));
}

// Only shows the rule and touches no box. The text describes the calculation in Command4_Click, so
// a change to that formula has to be made here too.
void Command2_Click(Form& f) {
  f.message(
      "Чтобы определить цену деления, нужно найти два ближайших штриха шкалы, около которых "
      "написаны числовые значения. Затем из большего значения вычесть меньшее и полученное число "
      "разделить на число делений, находящихся между ними");
}

}  // namespace

// The window's colour. Its labels are filled with it as well, so that each hides what lies
// beneath it: the foot of a longer label above, a line.
constexpr Rgb kWindowBack = 0xC0FFC0;

// The table and the click handlers are tied together by the control names, which are plain
// strings. Renaming a box here means changing the same name in its handler and in tabOrder, and
// the compiler will not notice a mismatch. Four buttons share the caption "=", so each has a
// description of its own that tells which calculation it starts.
const WindowDesc& Flr1Desc() {
  // Built once, on the first call, and kept until the program ends. The boxes are laid out as a
  // fraction: the numerator's boxes end at 4560 + 495 = 5055 and 4590 + 495 = 5085, the line lies
  // at 5160 and the denominator starts at 5280. Moving one of them means moving the others. The
  // order of the rows matters as well: Label8 reaches to 840 + 2295 = 3135, past the left edge of
  // Label9 at 2760, so the "=" sign has to come later to stay visible.
  static const WindowDesc desc{
      .name = "Flr1",
      .caption = "Лабораторная работа №1",
      .width = 11055,
      .height = 9960,
      .back = kWindowBack,
      .font = std::nullopt,
      .menus = {},
      .controls =
          {
              Label("Label1", "ИЗМЕРЕНИЕ ОБЪЁМА ЖИДКОСТИ С ПОМОЩЬЮ ИЗМЕРИТЕЛЬНОГ ЦИЛИНДРА.",
                    {240, 120, 10155, 300}, SansBold(12), {.back = kWindowBack, .autoSize = true}),
              Label("Label2", "Оборудование: измерительный цилиндр (или мензурка), стакан с водой.",
                    {240, 480, 10575, 375}, SansBold(12), {.back = kWindowBack, .fore = 0x004000}),
              Label("Label3", "Указания к выполнению работы: ", {2400, 1320, 4695, 375}, Sans(13.5),
                    {.back = kWindowBack, .fore = 0x008080}),
              Label("Label4",
                    "1. Рассмотрите измерительный цилиндр. Обратите внимание на его деления и "
                    "применяемую в нём единицу объёма.",
                    {240, 1800, 10215, 615}, Sans(12), {.back = kWindowBack}),
              Label("Label5", "2. Перелейте воду из стакана в измерительный цилиндр.",
                    {240, 2520, 10215, 495}, Sans(12), {.back = kWindowBack}),
              Label("Label6",
                    "3. Изобразите на рисунке в тетради часть измерительного цилиндра с налитой в "
                    "него водой.",
                    {240, 3120, 10215, 735}, Sans(12), {.back = kWindowBack}),
              Label("Label7", "4. Определите цену деления измерительного цилиндра.",
                    {240, 3960, 10215, 495}, Sans(12), {.back = kWindowBack}),
              Label("Label10", "-", {4200, 4560, 375, 495}, Sans(24),
                    {.back = kWindowBack, .align = Align::Center}),
              Spoken(TextBox("Text2", {4560, 4560, 975, 495}, SansBold(18), "меньшее значение"),
                     "меньшее значение у штриха шкалы, миллилитры"),
              Spoken(TextBox("Text1", {3240, 4590, 975, 495}, SansBold(18), "большее значение"),
                     "большее значение у штриха шкалы, миллилитры"),
              Spoken(TextBox("Text7", {6360, 4800, 975, 615}, SansBold(18), "цена деления"),
                     "цена деления, миллилитры"),
              Button("Command2", "Подсказка", {8280, 4800, 1215, 615}, SansBold(8.25), 0x80FF80,
                     Command2_Click),
              Label("Label8", "цена деления", {840, 4920, 2295, 495}, SansBold(12),
                    {.back = kWindowBack}),
              Label("Label9", "=", {2760, 4920, 495, 495}, SansBold(18),
                    {.back = kWindowBack, .align = Align::Center}),
              Described(Button("Command4", "=", {5760, 4920, 495, 495}, SansBold(18), 0x80FF80,
                               Command4_Click),
                        "Вычислить цену деления"),
              Line("Line1", 3240, 5160, 5640, 5160, 3, 0x000000),
              Spoken(TextBox("Text3", {3840, 5280, 1095, 495}, SansBold(18), "число делений"),
                     "число делений между штрихами"),
              Label("Label11",
                    "5. Зная цену деления, определите объём воды, находящийся в цилиндре:",
                    {240, 5880, 10215, 495}, Sans(12), {.back = kWindowBack}),
              Label("Label12", "V", {1440, 6480, 735, 615}, SansBold(18),
                    {.back = kWindowBack, .align = Align::Center}),
              Label("Label13", "=", {2280, 6480, 735, 615}, SansBold(18),
                    {.back = kWindowBack, .align = Align::Center}),
              Spoken(
                  TextBox("Text4", {3120, 6480, 975, 495}, SansBold(18), "первое слагаемое объёма"),
                  "объём воды вэ, первое слагаемое, миллилитры"),
              Label("Label14", "+", {4200, 6480, 495, 495}, SansBold(18),
                    {.back = kWindowBack, .align = Align::Center}),
              Spoken(TextBox("Text5", {4800, 6480, 1095, 495}, SansBold(18),
                             "второе слагаемое объёма"),
                     "объём воды вэ, второе слагаемое, миллилитры"),
              Described(Button("Command3", "=", {6000, 6480, 495, 495}, SansBold(18), 0x80FF80,
                               Command3_Click),
                        "Вычислить объём воды"),
              Spoken(TextBox("Text6", {6600, 6480, 1095, 495}, SansBold(18), "V, мл"),
                     "объём воды вэ, миллилитры"),
              Label("Label15", "мл", {7800, 6480, 615, 495}, SansBold(18), {.back = kWindowBack}),
              Label("Label16",
                    "6. Выразите результат измерений в кубических сантиметрах и кубических метрах.",
                    {240, 7200, 9735, 615}, Sans(12), {.back = kWindowBack}),
              Spoken(TextBox("Text8", {120, 7920, 1095, 495}, SansBold(18), "объём, мл"),
                     "объём воды, миллилитры"),
              Label("Label17", "мл", {1320, 7920, 735, 495}, SansBold(18),
                    {.back = kWindowBack, .align = Align::Center}),
              Described(Button("Command5", "=", {2160, 7920, 975, 495}, SansBold(18), 0x80FF80,
                               Command5_Click),
                        "Перевести миллилитры в кубические сантиметры"),
              Spoken(TextBox("Text9", {3240, 7920, 1575, 495}, SansBold(18), "объём, куб.см"),
                     "объём воды, кубические сантиметры"),
              Label("Label18", "куб.см", {4920, 7920, 1215, 495}, SansBold(18),
                    {.back = kWindowBack}),
              Described(Button("Command6", "=", {6240, 7920, 975, 495}, SansBold(18), 0x80FF80,
                               Command6_Click),
                        "Перевести кубические сантиметры в кубические метры"),
              Spoken(TextBox("Text10", {7320, 7920, 2175, 495}, SansBold(18), "объём, куб.м"),
                     "объём воды, кубические метры"),
              Label("Label19", "куб.м", {9600, 7920, 1215, 495}, SansBold(18),
                    {.back = kWindowBack}),
              Label("Label20", "7. Оформить результаты вычислений в тетради.",
                    {240, 8520, 9855, 615}, Sans(12), {.back = kWindowBack}),
              Button("Command1", "К списку лабораторных работ.", {1800, 9240, 7215, 615},
                     SansBold(12), 0x80FF80),
          },
      .onLoad = nullptr,
      // The fraction as it is read: numerator, denominator, then its result.
      .tabOrder = {"Text1", "Text2", "Text3", "Command4", "Text7"},
  };
  // The rows list Text2 before Text1 and Text7 before Text3, which is not how the fraction is
  // read; that is why tabOrder names these controls explicitly. Callers get a reference to the one
  // shared table. What the pupil types is not stored in it, since the handlers work on the Form
  // they are given.
  return desc;
}

}  // namespace veltaro::labs
