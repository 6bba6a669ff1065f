// The main menu: eight lab buttons, exit, the start time and date, and two information boxes.
#include "shell/shell.h"

#include <string>

#include "ui/zoom.h"
#include "version.h"

namespace veltaro::shell {

using namespace ui;

namespace {

// Shared by the eight lab buttons, so a change here restyles them together; the exit button takes
// kDefaultFont and its own colour instead.
constexpr Font kLabButtonFont{kSerifFace, 12, true, true};
constexpr Rgb kLabButtonBack = 0x80FF80;

// Shell::start runs this once, under RunGuarded and before the menu is first made visible.
// Shell::showOnly does not run onLoad, so coming back from a lab leaves the time and date of the
// program's start in the boxes.
void Frm1_Load(Form& f) {
  f.setText("Text1", f.timeText());
  f.setText("Text2", f.dateText());
}

// The request goes from the form to its navigator, and without one nothing happens.
// Shell::showOnly then hides the menu before it shows the lab, so `f` is no longer visible when
// this returns. The first such click also creates every lab window, not just the one asked for.
void Cmd1_Click(Form& f) {
  f.showOnly(WindowId::Flr1);
}
void Cmd2_Click(Form& f) {
  f.showOnly(WindowId::Flr2);
}
void Cmd3_Click(Form& f) {
  f.showOnly(WindowId::Flr3);
}
void Cmd4_Click(Form& f) {
  f.showOnly(WindowId::Flr4);
}
void Cmd5_Click(Form& f) {
  f.showOnly(WindowId::Flr5);
}
void Cmd6_Click(Form& f) {
  f.showOnly(WindowId::Flr6);
}
void Cmd7_Click(Form& f) {
  f.showOnly(WindowId::Flr7);
}
// The enumerator's value picks the table: Flr8 is 8, and DescOf takes entry 8 - 1 = 7 of the lab
// list, so the order of WindowId and of labs::kLabs must agree.
void Cmd8_Click(Form& f) {
  f.showOnly(WindowId::Flr8);
}
// Here `Command1` ends the program. In a lab's table AsLab replaces the click of a control with
// this name by a return to the menu; AsMenu leaves this one as it is.
void Command1_Click(Form& f) {
  f.endProgram();
}
// The same ending as the exit button and as closing the window; Shell::endProgram ignores a second
// request once the first has been taken.
void mnuExit_Click(Form& f) {
  f.endProgram();
}

void mnuAvtor_Click(Form& f) {
  f.message("Авторы программы: участники проекта «Велтаро».");
}

// A teacher learns here what the region's decimal separator does to the numbers the labs read.
void mnuProgram_Click(Form& f) {
  // The adjacent literals merge into one, and wrapping it in std::string makes each + after it a
  // string concatenation. The one-argument message() gives a screen reader the same text.
  f.message(std::string("Программа предназначена для выполнения лабораторных работ по физике в "
                        "7 классе. Учебник: А. В. Перышкин, «Физика. 7 класс».\n\n"
                        "Учителю: каким знаком отделена дробная часть числа, программа узнаёт из "
                        "региональных настроек компьютера. Если там точка, работы 1, 3, 4 и 8 "
                        "читают 2,5 как 2. Поэтому выберите русский регион, где дробную часть "
                        "отделяет запятая: в Windows — формат «Русский (Россия)», в Linux — язык "
                        "ru_RU.UTF-8.\n\n"
                        "Версия ") +
            kVersion + ". Свободная программа, лицензия MIT.\n\n" + std::string(kZoomKeys) +
            "\n\nCtrl+Shift+C (в русской раскладке — та же клавиша С) переводит все окна в "
            "высококонтрастный вид, белый текст на чёрном, и обратно; так окна открываются и "
            "сами, когда высокую контрастность включили в Windows или в теме рабочего стола.");
}

}  // namespace

const WindowDesc& Frm1Desc() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. onClose is not set here because AsMenu adds it to its own copy. Handlers and tabOrder
  // refer to controls by name: renaming Text1 here means changing Frm1_Load too.
  static const WindowDesc desc{
      .name = "Frm1",
      .caption = "Лабораторный практикум. 7 класс.",
      .width = 8220,
      .height = 5145,
      .back = 0xC0FFC0,
      .font = std::nullopt,
      .menus =
          {
              {"mnuFile", "Файл", {{"mnuExit", "Выход", mnuExit_Click}}},
              {"mnuHelp",
               "Справка",
               {{"mnuAvtor", "Об авторе", mnuAvtor_Click},
                {"mnuProgram", "О программе", mnuProgram_Click}}},
          },
      .controls =
          {
              Button("Cmd1", "Лабораторная работа №1", {480, 480, 3375, 855}, kLabButtonFont,
                     kLabButtonBack, Cmd1_Click),
              Button("Cmd5", "Лабораторная работа №5", {4320, 480, 3255, 855}, kLabButtonFont,
                     kLabButtonBack, Cmd5_Click),
              Button("Cmd2", "Лабораторная работа №2", {480, 1560, 3375, 855}, kLabButtonFont,
                     kLabButtonBack, Cmd2_Click),
              Button("Cmd6", "Лабораторная работа №6", {4320, 1560, 3255, 855}, kLabButtonFont,
                     kLabButtonBack, Cmd6_Click),
              Button("Cmd3", "Лабораторная работа №3", {480, 2640, 3375, 855}, kLabButtonFont,
                     kLabButtonBack, Cmd3_Click),
              Button("Cmd7", "Лабораторная работа №7", {4320, 2640, 3255, 855}, kLabButtonFont,
                     kLabButtonBack, Cmd7_Click),
              Button("Cmd4", "Лабораторная работа №4", {480, 3720, 3375, 855}, kLabButtonFont,
                     kLabButtonBack, Cmd4_Click),
              Button("Cmd8", "Лабораторная работа №8", {4320, 3720, 3255, 855}, kLabButtonFont,
                     kLabButtonBack, Cmd8_Click),
              Button("Command1", "ВЫХОД", {3240, 4680, 1815, 375}, kDefaultFont, 0x00FF00,
                     Command1_Click),
              TextBox("Text1", {5640, 4800, 1215, 285}, SansBold(9.75), "время начала работы",
                      0x004000),
              TextBox("Text2", {6960, 4800, 1215, 285}, SansBold(9.75), "дата начала работы",
                      0x004000),
          },
      .onLoad = Frm1_Load,
      // The works in their numbers' order, then exit, rather than across the two columns.
      .tabOrder = {"Cmd1", "Cmd2", "Cmd3", "Cmd4", "Cmd5", "Cmd6", "Cmd7", "Cmd8"},
  };
  return desc;
}

}  // namespace veltaro::shell
