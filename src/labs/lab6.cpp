// Lab 6: the pupil's works and efficiency of an inclined plane, judged but never computed.
#include <string_view>

#include "labs/labs.h"
#include "ui/fields.h"

namespace veltaro::labs {

using namespace ui;

namespace {

// The two verdicts are shared by the three checks of this window, so a change of wording here
// reaches Label19, Label20 and Label21 alike.
constexpr std::string_view kRight = "Правильно!";
constexpr std::string_view kWrong = "Не правильно!";

// Both works are plain products, so Command2_Click and Command3_Click share this function and
// differ only in the boxes they name.
double Product(double a, double b) {
  return a * b;
}

// Aп = P·h.
void Command2_Click(Form& f) {
  // The three boxes are read before anything is computed or shown. A fault in one of them
  // therefore comes before setCaption, and Label19 keeps whatever it showed until then.
  const double p = ReadStrict(f, "Text1");
  const double h = ReadStrict(f, "Text2");
  const double useful = ReadStrict(f, "Text3");
  // Only the measured values enter the calculation; the pupil's own answer is kept apart for the
  // comparison. With P = 5 and h = 0.2 the product is 1, so 1 in Text3 is judged right.
  const double computed = Compute(Product, Term("Text1", p), Term("Text2", h));
  // The comparison goes through SameNumber and not through ==, since a product of doubles may
  // differ in its last bits from the decimal the pupil typed: 0.1 * 0.2 is not exactly the double
  // nearest to 0.2 / 10 written as 0.02.
  f.setCaption("Label19", numeric::SameNumber(computed, useful) ? kRight : kWrong);
}

// Aз = F·s.
void Command3_Click(Form& f) {
  // Same pattern as Command2_Click, with the force and the path. For F = 2 and s = 0.8 the
  // expected entry in Text6 is 1.6.
  const double force = ReadStrict(f, "Text4");
  const double path = ReadStrict(f, "Text5");
  const double spent = ReadStrict(f, "Text6");
  const double computed = Compute(Product, Term("Text4", force), Term("Text5", path));
  f.setCaption("Label20", numeric::SameNumber(computed, spent) ? kRight : kWrong);
}

// n = Aп / Aз · 100 from the works as typed, quotient first.
void Command4_Click(Form& f) {
  // The works are not worked out again from P, h, F and s. An efficiency that fits two wrong works
  // is still judged right: 2 and 4 with 50 in Text7 pass, whatever the other boxes hold.
  const double useful = ReadStrict(f, "Text3");
  const double spent = ReadStrict(f, "Text6");
  const double efficiency = ReadStrict(f, "Text7");
  // The result is in percent, so works of 1 and 1.6 call for 62.5 in Text7; 0.625 would be judged
  // wrong. Keep the order of operations: multiplying by 100 before dividing can round differently
  // in the last bits. The spent work is the Divisor.
  const double computed = Compute([](double a, double b) { return a / b * 100; },
                                  Term("Text3", useful), Divisor("Text6", spent));
  f.setCaption("Label21", numeric::SameNumber(computed, efficiency) ? kRight : kWrong);
}

}  // namespace

// The window's colour. Its labels are filled with it as well, so that each hides what lies
// beneath it: the foot of a longer label above, a line.
constexpr Rgb kWindowBack = 0xFFE0C0;

// Label19, Label20 and Label21 start empty and are filled by the three check buttons, Command2,
// Command3 and Command4 in that order. Their fill differs from the window's colour, so the places
// for the verdicts can be seen before a check is made. The handlers address boxes and labels by
// name, so the strings must match on both sides.
const WindowDesc& Flr6Desc() {
  // Line1 at 3120 and Line2 at 6000 divide the table into useful work, spent work and efficiency,
  // each with its button and verdict. Label14 reaches from 2160 to 3255 and Label17 from 5040 to
  // 6255, so both extend across a line. The formulas in Label9 and Label22 likewise stand within
  // the area of Label8 and Label10, and are listed after them.
  static const WindowDesc desc{
      .name = "Flr6",
      .caption = "Лабораторная работа №6",
      .width = 10410,
      .height = 9240,
      .back = kWindowBack,
      .font = std::nullopt,
      .menus = {},
      .controls =
          {
              Label("Label1", "ОПРЕДЕЛЕНИЕ КПД НАКЛОННОЙ ПЛОСКОСТИ", {1560, 120, 8055, 375},
                    SansBold(12), {.back = kWindowBack}),
              Label("Label2",
                    "Оборудование: динамометр, дощечка, штатив, деревянный брусок, измерительная "
                    "лента (или линейка), набор грузов.",
                    {240, 720, 9495, 495}, Sans(9.75), {.back = kWindowBack}),
              Label("Label3", "Указания к выполнению работы: ", {2640, 1440, 4575, 375},
                    SansBold(12), {.back = kWindowBack}),
              Label(
                  "Label4",
                  "1. Используя динамометр, определите общий вес бруска вместе с двумя грузами (Р)",
                  {240, 1920, 9855, 375}, Sans(12), {.back = kWindowBack}),
              Label("Label5",
                    "2. Установите дощечку в наклонном положении, закрепив ее верхний край в лапке "
                    "штатива.",
                    {240, 2400, 9975, 615}, Sans(12), {.back = kWindowBack}),
              Label("Label6",
                    "3. Нагрузив брусок двумя грузами и прикрепив к нему динамометр, перемещайте "
                    "брусок с постоянной скоростью вверх по наклонной плоскости. Измерьте "
                    "необходимую для этого силу тяги (F)",
                    {240, 3120, 9975, 975}, Sans(12), {.back = kWindowBack}),
              Label("Label7",
                    "4. С помощью измерительной ленты определите путь s, пройденный нижним краем "
                    "груза, и высоту h, на которую он был поднят.",
                    {240, 4200, 9975, 615}, Sans(12), {.back = kWindowBack}),
              Label("Label8", "5. Вычислите полезную и затраченную работы:", {240, 4920, 9855, 375},
                    Sans(12), {.back = kWindowBack}),
              Label("Label9", "Aз=F*s,  Aп=P*h", {6000, 4920, 2535, 375}, Sans(13.5),
                    {.back = kWindowBack}),
              Label("Label10", "6. Найдите КПД наклонной плоскости. ", {240, 5400, 9015, 375},
                    Sans(12), {.back = kWindowBack}),
              Label("Label22", "n=Ап/Аз*100%", {4920, 5400, 2055, 495}, SansBold(12),
                    {.back = kWindowBack}),
              Label("Label11", "7. Результаты измерений и вычислений занесите в таблицу.",
                    {240, 5880, 9135, 375}, Sans(12), {.back = kWindowBack}),
              Line("Line1", 3120, 6240, 3120, 8400, 2, 0xFF8080),
              Line("Line2", 6000, 6240, 6000, 8400, 2, 0xFF8080),
              Label("Label12", "P, Н", {360, 6360, 855, 375}, SansBold(12), {.back = kWindowBack}),
              Label("Label13", "h, м", {1320, 6360, 975, 375}, SansBold(12), {.back = kWindowBack}),
              Label("Label14", "Aп, Дж", {2160, 6360, 1095, 375}, SansBold(12),
                    {.back = kWindowBack}),
              Label("Label15", "F, Н", {3240, 6360, 735, 375}, SansBold(12), {.back = kWindowBack}),
              Label("Label16", "s, м", {4080, 6360, 975, 375}, SansBold(12), {.back = kWindowBack}),
              Label("Label17", "Aз, Дж", {5040, 6360, 1215, 375}, SansBold(12),
                    {.back = kWindowBack}),
              Label("Label18", "n", {6960, 6360, 735, 375}, SansBold(12),
                    {.back = kWindowBack, .align = Align::Center}),
              Spoken(TextBox("Text1", {360, 6840, 615, 735}, SansBold(13.5), "P, Н"),
                     "вес бруска с грузами пэ, ньютоны"),
              Spoken(TextBox("Text2", {1320, 6840, 615, 735}, SansBold(13.5), "h, м"),
                     "высота аш, метры"),
              Spoken(TextBox("Text3", {2280, 6840, 615, 735}, SansBold(13.5), "Aп, Дж"),
                     "полезная работа а пэ, джоули"),
              Spoken(TextBox("Text4", {3240, 6840, 615, 735}, SansBold(13.5), "F, Н"),
                     "сила тяги эф, ньютоны"),
              Spoken(TextBox("Text5", {4200, 6840, 615, 735}, SansBold(13.5), "s, м"),
                     "путь эс, метры"),
              Spoken(TextBox("Text6", {5160, 6840, 615, 735}, SansBold(13.5), "Aз, Дж"),
                     "затраченная работа а зэ, джоули"),
              Spoken(TextBox("Text7", {7080, 6840, 615, 735}, SansBold(13.5), "n"),
                     "КПД эн, проценты"),
              Described(Button("Command2", "Проверка", {480, 7680, 2295, 255}, SansBold(8.25),
                               0xFFC080, Command2_Click),
                        "Проверить полезную работу: а пэ равно пэ, умноженному на аш"),
              Described(Button("Command3", "Проверка", {3480, 7680, 2175, 255}, SansBold(8.25),
                               0xFFC080, Command3_Click),
                        "Проверить затраченную работу: а зэ равно эф, умноженному на эс"),
              Described(Button("Command4", "Проверка", {6120, 7680, 2175, 255}, SansBold(8.25),
                               0xFFC080, Command4_Click),
                        "Проверить КПД: эн равно а пэ, делённому на а зэ и умноженному на 100"),
              Spoken(Label("Label19", "", {360, 8040, 2535, 375}, SansBold(13.5),
                           {.back = 0xFFC0C0, .align = Align::Center}),
                     "проверка полезной работы а пэ"),
              Spoken(Label("Label20", "", {3360, 8040, 2535, 375}, SansBold(13.5),
                           {.back = 0xFFC0C0, .align = Align::Center}),
                     "проверка затраченной работы а зэ"),
              Spoken(Label("Label21", "", {6120, 8040, 2175, 375}, SansBold(13.5),
                           {.back = 0xFFC0C0, .align = Align::Center}),
                     "проверка КПД эн"),
              Button("Command1", "К списку лабораторных работ", {360, 8520, 7935, 495},
                     kDefaultFont, 0xFFC080),
          },
      .onLoad = nullptr,
  };
  // Each call returns the same object, which was filled in on the first one. Verdicts are written
  // through the Form in the handlers and do not touch this description, where the three captions
  // stay empty.
  return desc;
}

}  // namespace veltaro::labs
