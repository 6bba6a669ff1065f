// Lab 2: mass on a lever balance. A table that the pupil fills in; nothing is computed.
#include "labs/labs.h"

namespace veltaro::labs {

using namespace ui;

// The window's colour. Its labels are filled with it as well, so that each hides what lies
// beneath it: the foot of a longer label above, a line.
constexpr Rgb kWindowBack = 0xC0C0FF;

// The answer boxes form three rows and three columns, numbered down the columns: Text1 to Text3
// are the objects, Text4 to Text6 the weights and Text7 to Text9 the masses. Row r therefore uses
// Text r, r + 3 and r + 6, so object 2 has Text2, Text5 and Text8. The rows start at 5880, 6600
// and 7320, 720 twips apart. Text7 is 540 high where the other boxes are 495, but it ends at 6420,
// still above the next row.
const WindowDesc& Flr2Desc() {
  // Built on the first call and then reused. Keep the labels in order from top to bottom, because
  // several boxes run into the next one and a label's fill hides what was drawn before it. Step 1
  // ends at 1440 + 615 = 2055 while step 2 starts at 2040, step 2 ends at 2775 while step 3 starts
  // at 2640, and step 3 ends at 4815, beyond the whole of step 4, which spans 4200 to 4575. Only
  // the blank foot of a box may be covered, so a longer text needs its line count checked against
  // the next label's top.
  static const WindowDesc desc{
      .name = "Flr2",
      .caption = "Лабораторная работа №2",
      .width = 10005,
      .height = 11010,
      .back = kWindowBack,
      .font = Sans(12),
      .menus = {},
      .controls =
          {
              Label("Label1", "ИЗМЕРЕНИЕ МАССЫ ТЕЛА НА РЫЧАЖНЫХ ВЕСАХ.", {120, 120, 8055, 495},
                    SansBold(12), {.back = kWindowBack, .align = Align::Center}),
              Label("Label2",
                    "Оборудование: весы с гирями, несколько небольших тел разной массы (по выбору "
                    "учащихся.)",
                    {0, 480, 9735, 615}, std::nullopt, {.back = kWindowBack}),
              Label("Label3", "Указания к выполнению работы:", {600, 1080, 7815, 495},
                    SansBold(9.75), {.back = kWindowBack, .align = Align::Center}),
              Label("Label4",
                    "1.Если весы не уравновешены, добейтесь их равновесия, положив на более легкую "
                    "чашу весов несколько кусочков бумаги или картона.",
                    {240, 1440, 9615, 615}, Sans(9.75), {.back = kWindowBack}),
              Label("Label5",
                    "2. Поместите на левую чашу весов взвешиваемый предмет (класть его нужно "
                    "осторожно, придерживая чаши весов рукой).",
                    {240, 2040, 9615, 735}, Sans(9.75), {.back = kWindowBack}),
              // Step 3's box reaches below the top of step 4's. Later rows are drawn on top, so
              // step 4 covers only the blank foot of step 3's box (its five or six lines end above
              // 4100 twips); drawn the other way round, step 4 would vanish under step 3.
              Label(
                  "Label6",
                  "3. Откройте футляр с гирями и, достав ту, что, на ваш взгляд, тяжелее предмета, "
                  "положите ее на правую чашу. Убедившись, что она перетягивает, поставьте ее "
                  "обратно в футляр, а на чашу положите другую гирю (меньшей массы). Если она тоже "
                  "перетянет, то замените ее следующей гирей, если же нет-оставьте на правой чаше. "
                  "Перебирая таким образом гирю за гирей, добейтесь равновесия весов. Мелкие "
                  "гирьки (от 500 до 10 мг) доставайте из футляра с помощью пинцета.",
                  {240, 2640, 9615, 2175}, Sans(9.75), {.back = kWindowBack}),
              Label("Label7", "4. Заполните таблицу.", {240, 4200, 9615, 375}, Sans(9.75),
                    {.back = kWindowBack}),
              Label("Label8", "Взвешиваемый предмет", {240, 5040, 1935, 615}, SansBold(9.75),
                    {.back = kWindowBack}),
              Label("Label9", "Гири, которыми был уравновешен предмет", {2520, 5040, 2895, 735},
                    SansBold(9.75), {.back = kWindowBack}),
              Label("Label10", "Масса предмета в граммах", {6000, 5040, 2415, 735}, SansBold(9.75),
                    {.back = kWindowBack}),
              Spoken(
                  TextBox("Text1", {240, 5880, 1935, 495}, SansBold(18), "взвешиваемый предмет 1"),
                  "взвешиваемый предмет 1, его название"),
              Spoken(TextBox("Text4", {2760, 5880, 2175, 495}, SansBold(18), "гири для предмета 1"),
                     "гири, которыми уравновешен предмет 1"),
              Spoken(TextBox("Text7", {6120, 5880, 1935, 540}, SansBold(18), "масса предмета 1, г"),
                     "масса предмета 1, граммы"),
              Spoken(
                  TextBox("Text2", {240, 6600, 1935, 495}, SansBold(18), "взвешиваемый предмет 2"),
                  "взвешиваемый предмет 2, его название"),
              Spoken(TextBox("Text5", {2760, 6600, 2175, 495}, SansBold(18), "гири для предмета 2"),
                     "гири, которыми уравновешен предмет 2"),
              Spoken(TextBox("Text8", {6120, 6600, 1935, 495}, SansBold(18), "масса предмета 2, г"),
                     "масса предмета 2, граммы"),
              Spoken(
                  TextBox("Text3", {240, 7320, 1935, 495}, SansBold(18), "взвешиваемый предмет 3"),
                  "взвешиваемый предмет 3, его название"),
              Spoken(TextBox("Text6", {2760, 7320, 2175, 495}, SansBold(18), "гири для предмета 3"),
                     "гири, которыми уравновешен предмет 3"),
              Spoken(TextBox("Text9", {6120, 7320, 1935, 495}, SansBold(18), "масса предмета 3, г"),
                     "масса предмета 3, граммы"),
              Label("Label11",
                    "Во второй колонке этой таблицы должны быть перечислены все гири, оказавшиеся "
                    "на правой чаше весов после достижения равновесия. Определив их общую массу, "
                    "запишите результат в третью колонку.",
                    {240, 8040, 9615, 855}, Sans(9.75), {.back = kWindowBack}),
              Label("Label12",
                    "5. Придерживая чаши весов, снимите с них все гири и положите их обратно в "
                    "футляр.",
                    {240, 8880, 9495, 375}, Sans(9.75), {.back = kWindowBack}),
              Label("Label13",
                    "6. Замените предмет на левой чаше весов новым и повторите процедуру "
                    "взвешивания заново. полученные результаты занесите в таблицу.",
                    {240, 9240, 9495, 735}, Sans(9.75), {.back = kWindowBack}),
              Button("Command1", "К списку лабораторных работ.", {1200, 10200, 7215, 615},
                     Sans(8.25), 0x8080FF),
          },
      .onLoad = nullptr,
  };
  // No row here names a click handler and onLoad is null, so the window works from this table
  // alone. The boxes hold free text, such as an object's name or a list of weights, and no code in
  // this lab reads them. Label2 is the one label without a font of its own, which leaves it to the
  // window's Sans(12); changing that font affects it but not the labels that name theirs. The
  // colour constant is private to this source file, so lab 1 can use the same name for a different
  // colour.
  return desc;
}

}  // namespace veltaro::labs
