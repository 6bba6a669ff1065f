/*
 * Turns the program's arguments into one CommandLine and holds the Russian texts that answer a
 * request for help or version, or a failed print of either. ReadCommandLine goes through the
 * arguments once, left to right, and returns at the first help or version request or the first
 * mistake, so whichever comes first decides the outcome. A --scale value is kept until the end,
 * while Qt's options are only checked against kQtOptions and stepped over with their values.
 * Nothing here prints or alters the arguments, so the caller can hand the same ones to Qt
 * afterwards.
 */
#include "app/command_line.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <string_view>

#include "ui/zoom.h"

#include "version.h"

namespace veltaro::app {

namespace {

// How Qt reads one of its options: alone, with the next argument as its value, or also as
// "-name=value" (only where Qt itself accepts that form).
enum class Takes { Nothing, Value, ValueOrEquals, EqualsOnly };

// The name is kept without dashes, so one row serves both -style and --style.
struct QtOption {
  std::string_view name;
  Takes takes;
};

// The options QGuiApplication, QApplication and the X11 platform read from the command line.
constexpr std::array kQtOptions{
    QtOption{"platform", Takes::Value},
    QtOption{"platformpluginpath", Takes::Value},
    QtOption{"platformtheme", Takes::Value},
    QtOption{"plugin", Takes::Value},
    QtOption{"qwindowgeometry", Takes::Value},
    QtOption{"qwindowicon", Takes::Value},
    QtOption{"qwindowtitle", Takes::Value},
    QtOption{"session", Takes::Value},
    QtOption{"display", Takes::Value},
    QtOption{"geometry", Takes::Value},
    QtOption{"title", Takes::Value},
    QtOption{"icon", Takes::Value},
    QtOption{"name", Takes::Value},
    QtOption{"visual", Takes::Value},
    QtOption{"style", Takes::ValueOrEquals},
    QtOption{"stylesheet", Takes::ValueOrEquals},
    QtOption{"qmljsdebugger", Takes::EqualsOnly},
    QtOption{"reverse", Takes::Nothing},
    QtOption{"widgetcount", Takes::Nothing},
    QtOption{"testability", Takes::Nothing},
    QtOption{"nograb", Takes::Nothing},
    QtOption{"dograb", Takes::Nothing},
    QtOption{"sync", Takes::Nothing},
};

// Compares whole names, so "plat" does not find "platform". The pointer leads into the constant
// table and stays valid for the whole run; null means the name is not listed.
const QtOption* FindQtOption(std::string_view name) {
  auto it = std::find_if(kQtOptions.begin(), kQtOptions.end(),
                         [name](const QtOption& o) { return o.name == name; });
  return it == kQtOptions.end() ? nullptr : &*it;
}

CommandLine Mistake(std::string text) {
  return {CommandLine::Action::Mistake, std::move(text)};
}

std::string Quoted(std::string_view arg) {
  return "«" + std::string(arg) + "»";
}

// "1.5" or "1,5", within the zoom's range.
bool ReadScale(std::string_view text, double& scale) {
  // std::from_chars reads only a point, whatever the locale, so commas are replaced in a copy.
  // "1,5" becomes "1.5".
  std::string point(text);
  std::replace(point.begin(), point.end(), ',', '.');
  double value = 0;
  const auto [end, error] = std::from_chars(point.data(), point.data() + point.size(), value);
  // The whole text must be used up: "1.5x" stops at the x and "1,5,2" at its second point, and
  // both are refused, as is an empty text.
  if (error != std::errc() || end != point.data() + point.size()) return false;
  // Written as a negated range so that "nan", which from_chars accepts, is refused too: both
  // comparisons are false for it. The caller's scale is left alone on failure.
  if (!(value >= ui::kSmallestZoom && value <= ui::kLargestZoom)) return false;
  scale = value;
  return true;
}

}  // namespace

CommandLine ReadCommandLine(std::span<const char* const> args) {
  double scale = 1;
  for (std::size_t i = 0; i < args.size(); ++i) {
    // A null entry is read as an empty argument, which ends below as a superfluous one.
    const std::string_view arg = args[i] ? args[i] : "";
    if (arg == "--") {
      if (i + 1 < args.size()) return Mistake("лишний аргумент " + Quoted(args[i + 1]));
      break;
    }
    if (arg == "-h" || arg == "--help") return {CommandLine::Action::Help, {}};
    if (arg == "--version") return {CommandLine::Action::Version, {}};
    if (arg == "--scale" || arg.starts_with("--scale=")) {
      const bool joined = arg != "--scale";
      if (!joined && i + 1 == args.size())
        return Mistake("параметру «--scale» нужно значение, например 1.5");
      // Cutting the eight characters of "--scale=" leaves "1,5" from "--scale=1,5". The separate
      // form moves i onto the value, so the loop does not read it again as an option. When --scale
      // is repeated, the last one counts.
      const std::string_view value =
          joined ? arg.substr(8) : std::string_view(args[++i] ? args[i] : "");
      if (!ReadScale(value, scale))
        return Mistake("параметру «--scale» нужно число от 1 до 2, например 1.5, а не " +
                       Quoted(value));
      continue;
    }
    // An empty argument and a lone "-" stop here, so arg[1] exists below.
    if (arg.size() < 2 || arg[0] != '-')
      return Mistake("лишний аргумент " + Quoted(arg) + ": программа не открывает файлов");
    // Qt reads its options with one dash or two.
    std::string_view name = arg.substr(arg[1] == '-' ? 2 : 1);
    const std::size_t equals = name.find('=');
    const bool joined = equals != std::string_view::npos;
    // Without "=", substr takes the whole name, since equals is then npos. "-style=fusion" is
    // looked up as "style".
    const QtOption* option = FindQtOption(name.substr(0, equals));
    if (!option) return Mistake("неизвестный параметр " + Quoted(arg));
    switch (option->takes) {
      case Takes::Nothing:
        if (joined) return Mistake("неизвестный параметр " + Quoted(arg));
        break;
      case Takes::EqualsOnly:
        if (!joined) return Mistake("параметру " + Quoted(arg) + " нужно значение после «=»");
        break;
      case Takes::ValueOrEquals:
      case Takes::Value:
        if (joined) {
          if (option->takes == Takes::Value) return Mistake("неизвестный параметр " + Quoted(arg));
          break;
        }
        if (i + 1 == args.size()) return Mistake("параметру " + Quoted(arg) + " нужно значение");
        // The value is skipped unread, even when it starts with a dash: in "-title --help" the
        // second word is the title, not a request for help.
        ++i;
        break;
    }
  }
  CommandLine line;
  line.scale = scale;
  return line;
}

std::string Usage() {
  return "Использование: veltaro [-h | --help | --version | --scale N]\n"
         "Лабораторный практикум по физике для 7 класса: главное меню и восемь лабораторных "
         "работ.\n"
         "Программа не открывает файлов и ничего не сохраняет; ей нужен графический сеанс.\n"
         "\n"
         "  -h, --help   показать эту справку и выйти\n"
         "  --version    показать версию и выйти\n"
         "  --scale N    открыть окна крупнее, в N раз (от 1 до 2, например 1.5)\n"
         "\n"
         "Программа принимает и стандартные параметры Qt, например -platform, -style, -display.\n"
         "\n" +
         std::string(ui::kZoomKeys) + "\n";
}

std::string VersionText() {
  return std::string("veltaro (Велтаро) ") + kVersion +
         "\n"
         "Лицензия MIT: программу можно свободно использовать, изменять и распространять.\n";
}

// An error of 0 means the write failed without leaving a code, so no reason is added. An unlisted
// code is shown as a number, for example "(код ошибки 5)".
std::string UnwrittenText(CommandLine::Action action, int error) {
  std::string text = action == CommandLine::Action::Help ? "не удалось вывести справку"
                                                         : "не удалось вывести версию";
  switch (error) {
    case EBADF:
      return text + ": стандартный вывод закрыт";
    case ENOSPC:
      return text + ": на устройстве нет места";
    default:
      return error == 0 ? text : text + " (код ошибки " + std::to_string(error) + ")";
  }
}

}  // namespace veltaro::app
