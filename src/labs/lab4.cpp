// Lab 4: measured forces compared by three buttons, each answering with one message.
#include <string_view>
#include <utility>

#include "labs/labs.h"
#include "ui/fields.h"

namespace veltaro::labs {

using namespace ui;

namespace {

// The three answers to one comparison. The members are named after the first box as compared with
// the second, while the messages passed in below speak about the second box, so the text under
// less says that the second force is greater.
struct Relation {
  // These are views, not copies. The callers below fill them with string literals, which live as
  // long as the program; a view of a temporary string kept beyond its statement would dangle.
  std::string_view equal, less, greater;
};

// Each of the three tests reads both boxes afresh; a message blocks the window, so the boxes
// cannot change in between and exactly one test holds. The first box is read first, so that an
// overflow in both is blamed on it.
void ShowRelation(Form& f, std::string_view first, std::string_view second, const Relation& says) {
  // The lambda holds f and the two box names by reference, which is fine because it is called only
  // inside this function.
  const auto read = [&] {
    // Naming the first value in a statement of its own fixes the order of the two reads, whatever
    // form the return expression is later given.
    const double a = ReadLenient(f, first);
    return std::pair{a, ReadLenient(f, second)};
  };
  // The pair lives only within its own if statement, so the next test cannot reuse these values by
  // mistake and has to call read again.
  if (const auto [a, b] = read(); a == b) f.message(says.equal);
  if (const auto [a, b] = read(); a < b) f.message(says.less);
  // With 5 in Text1 and 1.5 in Text4, Command2_Click ends up here: 5 > 1.5, so the message under
  // greater appears, saying that sliding friction is less than the weight.
  if (const auto [a, b] = read(); a > b) f.message(says.greater);
}

// P against Fтр.
void Command2_Click(Form& f) {
  // The weight is the first box and friction the second, so the messages look reversed: less means
  // that the weight is below the friction, hence "больше веса". Swapping the box names requires
  // swapping the last two messages too.
  ShowRelation(
      f, "Text1", "Text4",
      {"Сила трения скольжения равна весу тела.", "Сила трения скольжения больше веса тела.",
       "Сила трения скольжения меньше веса тела."});
}

// Fтр against Fтро.
void Command3_Click(Form& f) {
  // Sliding friction comes first here and friction at rest second. With 1.2 in Text4 and 1.5 in
  // Text5 the test a < b holds, and the message says that friction at rest is greater.
  ShowRelation(f, "Text4", "Text5",
               {"Сила трения покоя равна силе трения скольжения.",
                "Сила трения покоя больше силы трения скольжения.",
                "Сила трения покоя меньше силы трения скольжения."});
}

// Rolling friction must come out below sliding friction; anything else is a measuring error.
void Command4_Click(Form& f) {
  // Text4 serves all three buttons, so a wrong sliding friction affects each of the answers. It is
  // read before Text6, in the same first-then-second manner as in ShowRelation.
  const double sliding = ReadLenient(f, "Text4");
  const double rolling = ReadLenient(f, "Text6");
  // The comparison is strict, so equal values count as a measuring error: 1.2 against 0.1 passes,
  // 1.2 against 1.2 does not. Both outcomes go through one message call, so a press shows a single
  // answer.
  f.message(sliding > rolling ? "Сила трения качения меньше силы трения скольжения."
                              : "Ошибка в измерениях.");
}

}  // namespace

// The window's colour. Its labels are filled with it as well, so that each hides what lies
// beneath it: the foot of a longer label above, a line.
constexpr Rgb kWindowBack = 0xFFC0FF;

// Text2 and Text3 only record the pupil's readings; the handlers above use Text1, Text4, Text5 and
// Text6. Command2 and Command3 carry the same caption, and the text given to Described is what
// tells them apart.
const WindowDesc& Flr4Desc() {
  // Built on the first call and then shared. Several boxes stand in the blank end of their
  // instruction: Text1 at 6840, 2880 lies inside Label5, which reaches from 120 to 8655 across and
  // from 2880 to 3255 down. Longer wording in such a label can run beneath the box, so text and
  // box have to be adjusted together.
  static const WindowDesc desc{
      .name = "Flr4",
      .caption = "Лабораторная работа №4",
      .width = 8910,
      .height = 7380,
      .back = kWindowBack,
      .font = std::nullopt,
      .menus = {},
      .controls =
          {
              Label("Label1", "ИЗМЕРЕНИЕ СИЛЫ С ПОМОЩЬЮ ДИНАМОМЕТРА", {120, 120, 8175, 495},
                    SansBold(12), {.back = kWindowBack, .align = Align::Center}),
              Label("Label2",
                    "Оборудование: динамометр, деревянный брусок, набор грузов, деревянная "
                    "дощечка, катки (круглые карандаши).",
                    {240, 720, 7935, 615}, Sans(12), {.back = kWindowBack}),
              Label("Label3", "Указания к выполнению работы:", {240, 1440, 7695, 375},
                    SansBold(9.75), {.back = kWindowBack, .align = Align::Center}),
              Label("Label4",
                    "1. Прикрепив к вертикально расположенному динамометру деревянный брусок, "
                    "измерьте силу тяжести тела (Fт) и его вес (Ро).",
                    {240, 1920, 8535, 735}, Sans(9.75), {.back = kWindowBack}),
              Spoken(TextBox("Text2", {1440, 2520, 975, 285}, SansBold(9.75), "сила тяжести Fт"),
                     "сила тяжести бруска эф тэ, ньютоны"),
              Spoken(TextBox("Text3", {2640, 2520, 975, 285}, SansBold(9.75), "вес Ро"),
                     "вес бруска пэ нулевое, ньютоны"),
              Label("Label5", "2. Измерьте общий вес бруска с прикрепленным к нему грузом (Р).",
                    {120, 2880, 8535, 375}, Sans(9.75), {.back = kWindowBack}),
              Spoken(TextBox("Text1", {6840, 2880, 975, 285}, SansBold(9.75), "общий вес Р"),
                     "общий вес бруска с грузом пэ, ньютоны"),
              Label(
                  "Label6",
                  "3. Положите на деревянную дощечку брусок, а на брусок-груз. Прикрепив к бруску "
                  "динамометр, перемещайте его с постоянной скоростью вдоль дощечки. Измерьте силу "
                  "трения скольжения, действующую на брусок (Fтр), и сравните ее с весом Р.",
                  {120, 3360, 8535, 735}, Sans(9.75), {.back = kWindowBack}),
              Spoken(TextBox("Text4", {4320, 4080, 855, 285}, SansBold(9.75),
                             "сила трения скольжения Fтр"),
                     "сила трения скольжения эф тэ эр, ньютоны"),
              Described(Button("Command2", "Сравнить", {5760, 4080, 1215, 255}, kDefaultFont,
                               0xFF80FF, Command2_Click),
                        "Сравнить силу трения скольжения с весом бруска"),
              Label("Label7",
                    "4. Используя динамометр, измерьте максимальную силу трения покоя (Fтро), "
                    "возникающую при попытке сдвинуть с места нагруженный брусок. Сравните эту "
                    "силу с силой трения скольжения.",
                    {240, 4440, 8535, 735}, Sans(9.75), {.back = kWindowBack}),
              Spoken(TextBox("Text5", {3000, 4920, 975, 285}, SansBold(9.75),
                             "сила трения покоя Fтро"),
                     "сила трения покоя эф тэ эр о, ньютоны"),
              Described(Button("Command3", "Сравнить", {4200, 4920, 1335, 255}, kDefaultFont,
                               0xFF80FF, Command3_Click),
                        "Сравнить силу трения покоя с силой трения скольжения"),
              Label("Label8",
                    "5. Поместив нагруженный брусок на два катка, убедитесь, что сила трения "
                    "качения меньше измеренной ранее силы трения скольжения.",
                    {240, 5280, 8535, 615}, Sans(9.75), {.back = kWindowBack}),
              Spoken(
                  TextBox("Text6", {3840, 5880, 1095, 285}, SansBold(9.75), "сила трения качения"),
                  "сила трения качения, ньютоны"),
              Described(Button("Command4", "проверка", {5400, 5880, 1335, 255}, kDefaultFont,
                               0xFF80FF, Command4_Click),
                        "Проверить, что сила трения качения меньше силы трения скольжения"),
              Button("Command1", "К списку лабораторных работ", {480, 6720, 8055, 495},
                     kDefaultFont, 0xFF80FF),
          },
      .onLoad = nullptr,
  };
  return desc;
}

}  // namespace veltaro::labs
