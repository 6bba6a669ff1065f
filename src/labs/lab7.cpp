// Lab 7: sizes of small bodies, d = L / n, judged row by row.
#include <array>
#include <string_view>

#include "labs/labs.h"
#include "ui/fields.h"

namespace veltaro::labs {

using namespace ui;

namespace {

// One line of the table by the names of its controls: three boxes to read and the label that takes
// the verdict. The handler needs nothing else to judge a row.
struct Row {
  // The order of the members matters, because kRows fills them by position. They share one type,
  // so two names exchanged there would still compile and would, for instance, divide the count by
  // the length.
  std::string_view length, count, size, verdict;
};

// The boxes are numbered down the columns, so the names in a row are four apart: Text1, Text5,
// Text9. The order of the rows is the order of judging. The outer braces belong to std::array and
// the inner ones to the array it holds.
constexpr std::array<Row, 4> kRows{{
    {"Text1", "Text5", "Text9", "Label18"},
    {"Text2", "Text6", "Text10", "Label19"},
    {"Text3", "Text7", "Text11", "Label20"},
    {"Text4", "Text8", "Text12", "Label21"},
}};

// Each verdict is written before the next row is read, so a fault keeps the rows above judged.
void Command2_Click(Form& f) {
  // No row is skipped: one that the pupil has not filled in is read like the others. If a row
  // faults, its own verdict and those below it keep the text of an earlier press, or stay empty if
  // there was none.
  for (const Row& row : kRows) {
    // The strict reader is used for the three boxes, as in lab 6, where answers are judged too;
    // labs 3 and 4 use the lenient one.
    const double length = ReadStrict(f, row.length);
    const double count = ReadStrict(f, row.count);
    const double size = ReadStrict(f, row.size);
    // For 40 grains in a row 8 cm long the size is 8 / 40 = 0.2 cm; for 50 turns of wire over 2.5
    // cm it is 0.05 cm. Length and size are both in centimetres, so nothing is converted. Passing
    // the names from the row keeps each operand tied to its own box.
    const double computed = Compute([](double l, double n) { return l / n; },
                                    Term(row.length, length), Divisor(row.count, count));
    // The quotient is often not exact in binary or has no finite decimal form, so it is compared
    // through SameNumber and not with ==. The verdict goes to the label of this same row, and a
    // new press overwrites the old one.
    f.setCaption(row.verdict, numeric::SameNumber(computed, size) ? "правильно" : "не правильно");
  }
}

}  // namespace

// The window's colour. Its labels are filled with it as well, so that each hides what lies
// beneath it: the foot of a longer label above, a line.
constexpr Rgb kWindowBack = 0xC0FFC0;

// One button serves the four rows, unlike lab 6 with a button for each check. The names of the
// twelve boxes and of Label18 to Label21 must agree with kRows; a fifth row would need its
// controls here, an entry and a new size in kRows, and a place in tabOrder.
const WindowDesc& Flr7Desc() {
  // Rows start 480 apart, at 6000, 6480, 6960 and 7440, and boxes are 375 high, which leaves a gap
  // of 105. Command2 sits beside them from 6240 to 7575, between the last size box, ending at
  // 6015, and the verdicts, starting at 7680. In the list it comes between the second and third
  // rows, so tabOrder puts it after Text12. Designated initializers must follow the order of
  // declaration, so tabOrder has to remain behind onLoad.
  static const WindowDesc desc{
      .name = "Flr7",
      .caption = "Лабораторная работа №7",
      .width = 9060,
      .height = 8970,
      .back = kWindowBack,
      .font = std::nullopt,
      .menus = {},
      .controls =
          {
              Label("Label1", "ОПРЕДЕЛЕНИЕ РАЗМЕРОВ МАЛЫХ ТЕЛ.", {120, 120, 8295, 375},
                    SansBold(12), {.back = kWindowBack, .align = Align::Center}),
              Label("Label2",
                    "Оборудование: линейка, пшено, книга, тонкая проволока, круглый карандаш.",
                    {120, 600, 8415, 375}, Sans(9.75), {.back = kWindowBack}),
              Label("Label3", "Указание к выполнению работы:", {120, 1080, 8175, 375}, SansBold(12),
                    {.back = kWindowBack, .align = Align::Center}),
              Label("Label4",
                    "1. Расположите вплотную вдоль линейки n=40 крупинок пшена. Измерьте длину "
                    "ряда L и вычислите диаметр d одной крупинки:",
                    {120, 1560, 8415, 615}, Sans(12), {.back = kWindowBack}),
              Label("Label5", "d=L/n", {7560, 1800, 855, 375}, SansBold(12), {.back = kWindowBack}),
              Label("Label6",
                    "2. Определите аналогичным способом толщину листа книги. Для этого плотно "
                    "сожмите книгу и измерьте её толщину L (без учета обложки). Разделив толщину L "
                    "на число листов в книге n, найдите толщину одного листа d.",
                    {120, 2280, 8295, 1215}, Sans(12), {.back = kWindowBack}),
              Label("Label7",
                    "3. Определите диаметр тонкой проволоки для этого намотайте на карандаш "
                    "вплотную 50 витков проволоки и измерьте длину навивки L.",
                    {120, 3600, 8295, 615}, Sans(12), {.back = kWindowBack}),
              Label("Label8",
                    "4. Используя фотографию атомов золота, полученную с помощью электронного "
                    "микроскопа, определите диаметр одного атома.",
                    {120, 4320, 8055, 615}, Sans(12), {.back = kWindowBack}),
              Label("Label9", "5. Результаты измерений и вычислений занесите в таблицу.",
                    {120, 5040, 8175, 375}, Sans(12), {.back = kWindowBack}),
              Label("Label15", "L, см", {2160, 5520, 855, 255}, SansBold(12),
                    {.back = kWindowBack, .align = Align::Center}),
              Label("Label16", "n", {3480, 5520, 975, 255}, SansBold(12),
                    {.back = kWindowBack, .align = Align::Center}),
              Label("Label17", "d, см", {4680, 5520, 1575, 255}, SansBold(12),
                    {.back = kWindowBack, .align = Align::Center}),
              Label("Label10", "Малые тела", {480, 5640, 1455, 255}, SansBold(9.75),
                    {.back = kWindowBack}),
              Spoken(TextBox("Text1", {2160, 6000, 975, 375}, SansBold(13.5), "1. Пшено: L, см"),
                     "1. Пшено: длина ряда крупинок эль, сантиметры"),
              Spoken(TextBox("Text5", {3480, 6000, 975, 375}, SansBold(13.5), "1. Пшено: n"),
                     "1. Пшено: число крупинок эн"),
              Spoken(TextBox("Text9", {4920, 6000, 1095, 375}, SansBold(13.5), "1. Пшено: d, см"),
                     "1. Пшено: диаметр крупинки дэ, сантиметры"),
              Spoken(Label("Label18", "", {7680, 6000, 1335, 375}, SansBold(8.25),
                           {.back = kWindowBack}),
                     "1. Пшено, проверка"),
              Label("Label11", "1. Пшено", {240, 6120, 1935, 255}, Sans(9.75),
                    {.back = kWindowBack}),
              Spoken(TextBox("Text2", {2160, 6480, 975, 375}, SansBold(13.5),
                             "2. Листы бумаги: L, см"),
                     "2. Листы бумаги: толщина книги эль, сантиметры"),
              Spoken(TextBox("Text6", {3480, 6480, 975, 375}, SansBold(13.5), "2. Листы бумаги: n"),
                     "2. Листы бумаги: число листов эн"),
              Spoken(TextBox("Text10", {4920, 6480, 1095, 375}, SansBold(13.5),
                             "2. Листы бумаги: d, см"),
                     "2. Листы бумаги: толщина листа дэ, сантиметры"),
              Spoken(Label("Label19", "", {7680, 6480, 1335, 375}, SansBold(8.25),
                           {.back = kWindowBack}),
                     "2. Листы бумаги, проверка"),
              Label("Label12", "2. Листы бумаги", {240, 6600, 1935, 255}, Sans(9.75),
                    {.back = kWindowBack}),
              Described(Button("Command2", "проверка", {6240, 6720, 1335, 495}, SansBold(9.75),
                               0x80FF80, Command2_Click),
                        "Проверить, что дэ равно эль, делённому на эн, во всех четырёх строках"),
              Spoken(TextBox("Text3", {2160, 6960, 975, 375}, SansBold(13.5),
                             "3. Витки проволоки: L, см"),
                     "3. Витки проволоки: длина навивки эль, сантиметры"),
              Spoken(
                  TextBox("Text7", {3480, 6960, 975, 375}, SansBold(13.5), "3. Витки проволоки: n"),
                  "3. Витки проволоки: число витков эн"),
              Spoken(TextBox("Text11", {4920, 6960, 1095, 375}, SansBold(13.5),
                             "3. Витки проволоки: d, см"),
                     "3. Витки проволоки: диаметр проволоки дэ, сантиметры"),
              Spoken(Label("Label20", "", {7680, 6960, 1335, 375}, SansBold(8.25),
                           {.back = kWindowBack}),
                     "3. Витки проволоки, проверка"),
              Label("Label13", "3. Витки проволоки", {240, 7080, 1935, 255}, Sans(9.75),
                    {.back = kWindowBack}),
              Spoken(TextBox("Text4", {2160, 7440, 975, 375}, SansBold(13.5),
                             "4. Атомы золота: L, см"),
                     "4. Атомы золота: длина ряда атомов эль, сантиметры"),
              Spoken(TextBox("Text8", {3480, 7440, 975, 375}, SansBold(13.5), "4. Атомы золота: n"),
                     "4. Атомы золота: число атомов эн"),
              Spoken(TextBox("Text12", {4920, 7440, 1095, 375}, SansBold(13.5),
                             "4. Атомы золота: d, см"),
                     "4. Атомы золота: диаметр атома дэ, сантиметры"),
              Spoken(Label("Label21", "", {7680, 7440, 1335, 375}, SansBold(8.25),
                           {.back = kWindowBack}),
                     "4. Атомы золота, проверка"),
              Label("Label14", "4. Атомы золота", {240, 7560, 1935, 255}, Sans(9.75),
                    {.back = kWindowBack}),
              Button("Command1", "К списку лабораторных работ", {600, 8400, 7935, 495}, Sans(9.75),
                     0x80FF80),
          },
      .onLoad = nullptr,
      // All four rows first: the check reads them all.
      .tabOrder = {"Text1", "Text5", "Text9", "Text2", "Text6", "Text10", "Text3", "Text7",
                   "Text11", "Text4", "Text8", "Text12", "Command2"},
  };
  // The table is built on the first call and shared afterwards, so the reference may be kept for
  // as long as the program runs. Command2_Click is stored in it, which makes the handler reachable
  // although its name is local to these sources.
  return desc;
}

}  // namespace veltaro::labs
