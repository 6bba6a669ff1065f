#include "ui/guard.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace veltaro::ui {

using numeric::ArithmeticFault;
using numeric::NumberFormatFault;

namespace {

std::string Quoted(std::string_view s) {
  return "«" + std::string(s) + "»";
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The blanks a box can show: the space, the tab, the line feed, and U+00A0, U+202F and U+2007,
// which look like a space.
constexpr std::string_view kBlanks[] = {" ", "\t", "\n", "\u00A0", "\u202F", "\u2007"};

std::string_view Trimmed(std::string_view s) {
  for (std::size_t before = s.size() + 1; s.size() < before;) {
    before = s.size();
    for (const std::string_view blank : kBlanks) {
      if (s.starts_with(blank)) s.remove_prefix(blank.size());
      if (s.ends_with(blank)) s.remove_suffix(blank.size());
    }
  }
  return s;
}

// How a pupil's text in a box went wrong, so that the message speaks to that and nothing else.
enum class Shape {
  Empty,           // nothing but blanks
  WrongSeparator,  // digits on both sides of a mark the reading does not take as decimal
  Trailing,        // a number, then a unit or a sign the box does not take
  Other,
};

struct Shaped {
  Shape shape = Shape::Other;
  std::string_view trailing;  // for Trailing: the unit or sign, as typed
};

// A mark between digits that the region writes for groups or not at all: 2.5 in a comma region,
// 2,5 in a point region. `pointToo`: the reading takes the point as well (the lenient one).
bool HasWrongSeparator(std::string_view text, const numeric::Region& region, bool pointToo) {
  for (std::size_t i = 1; i + 1 < text.size(); ++i) {
    const char c = text[i];
    if (c != ',' && c != '.') continue;
    if (std::string_view(&text[i], 1) == region.decimal || (pointToo && c == '.')) continue;
    if (IsDigit(text[i - 1]) && IsDigit(text[i + 1])) return true;
  }
  return false;
}

// The longest start of `text` that the strict reading takes as a number, in bytes.
std::size_t NumberPrefix(std::string_view text, const numeric::Region& region) {
  for (std::size_t n = text.size(); n > 0; --n) {
    try {
      numeric::StrictNumber(text.substr(0, n), region);
      return n;
    } catch (const NumberFormatFault&) {
    } catch (const ArithmeticFault&) {
      return n;
    }
  }
  return 0;
}

// A unit or sign short enough to quote back: no digits, a word at most.
bool IsUnitOrSign(std::string_view s) {
  constexpr std::size_t kLongestQuoted = 10;
  std::size_t characters = 0;
  for (const char c : s) {
    if (IsDigit(c)) return false;
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++characters;
  }
  return characters > 0 && characters <= kLongestQuoted;
}

// The text of a box the strict reading refused.
Shaped ShapeOfRefused(std::string_view text, const numeric::Region& region) {
  if (Trimmed(text).empty()) return {Shape::Empty};
  if (HasWrongSeparator(text, region, false)) return {Shape::WrongSeparator};
  if (const std::size_t n = NumberPrefix(text, region); n > 0) {
    // A line break before the unit would stay after the unit had gone: no quoting there.
    const std::string_view rest = text.substr(n);
    const bool control = std::any_of(rest.begin(), rest.end(),
                                     [](char c) { return static_cast<unsigned char>(c) < 0x20; });
    if (!control && IsUnitOrSign(Trimmed(rest))) return {Shape::Trailing, Trimmed(rest)};
  }
  return {};
}

// What the reading of a divisor that came out as zero found there.
enum class Zero { Empty, WrongSeparator, Typed, NoNumber, NotZero };

Zero ZeroIn(std::string_view text, const numeric::Region& region) {
  const std::string_view t = Trimmed(text);
  if (t.empty()) return Zero::Empty;
  try {
    if (numeric::LenientNumber(t, region) != 0) return Zero::NotZero;
  } catch (const ArithmeticFault&) {
    return Zero::NotZero;
  }
  if (HasWrongSeparator(t, region, true)) return Zero::WrongSeparator;
  // A zero is typed when the text starts as a number does: digits, or a fraction without its
  // whole part (,0 or .0), after a sign.
  std::string_view rest = t.substr(t[0] == '-' || t[0] == '+' ? 1 : 0);
  for (const std::string_view mark : {std::string_view(region.decimal), std::string_view(".")}) {
    if (mark.empty() || !rest.starts_with(mark)) continue;
    rest.remove_prefix(mark.size());
    break;
  }
  return !rest.empty() && IsDigit(rest.front()) ? Zero::Typed : Zero::NoNumber;
}

// The region's decimal separator as a pupil names it: "отделяйте запятой".
std::string SeparatorName(const std::string& decimal) {
  if (decimal == ",") return "запятой";
  if (decimal == ".") return "точкой";
  return "знаком " + Quoted(decimal);
}

std::string SeparatorHint(const numeric::Region& region) {
  return "Дробную часть отделяйте " + SeparatorName(region.decimal) + ", например 2" +
         region.decimal + "5.";
}

// A fault's message with the box called `name`: its words on screen, or its spoken name for a
// screen reader. `text` is what the box holds.
std::string Compose(const NumberFormatFault&, std::string_view name, std::string_view text,
                    const numeric::Region& region) {
  const std::string example = "например 2" + region.decimal + "5.";
  if (name.empty()) return "Здесь должно быть число, " + example;
  const std::string box = Quoted(name);
  const Shaped shaped = ShapeOfRefused(text, region);
  switch (shaped.shape) {
    case Shape::Empty:
      return "Поле " + box + " пустое. Впишите в него число.";
    case Shape::WrongSeparator:
      return "В поле " + box + " должно быть число. " + SeparatorHint(region);
    case Shape::Trailing:
      return "В поле " + box + " пишут только число: уберите " + Quoted(shaped.trailing) +
             " после него.";
    case Shape::Other:
      break;
  }
  return "В поле " + box + " должно быть число, " + example;
}

std::string Compose(const ArithmeticFault& fault, std::string_view name, std::string_view text,
                    const numeric::Region& region) {
  const std::string box = Quoted(name);
  if (fault.kind() == ArithmeticFault::Kind::Overflow)
    return "Слишком большое число" + (name.empty() ? std::string() : ": проверьте поле " + box) +
           ".";
  const bool byZero = fault.kind() == ArithmeticFault::Kind::DivisionByZero;
  if (name.empty()) return byZero ? "На ноль делить нельзя." : "Ответ вычислить не получается.";
  const std::string notZero = ", а на ноль делить нельзя. Впишите число, не равное нулю.";
  switch (ZeroIn(text, region)) {
    case Zero::Empty:
      return "Поле " + box + " пустое" + notZero;
    case Zero::WrongSeparator:
      return "Число в поле " + box + " прочитано как ноль, а на ноль делить нельзя. " +
             SeparatorHint(region);
    case Zero::Typed:
      return "В поле " + box + " ноль" + notZero;
    case Zero::NoNumber:
      return "В поле " + box + " нет числа" + notZero;
    case Zero::NotZero:
      break;
  }
  return "Ответ вычислить не получается: проверьте поле " + box + ".";
}

const Control* BoxOf(const Form& form, std::string_view box) {
  if (box.empty()) return nullptr;
  const Control* c = form.desc().find(box);
  return c && !c->description.empty() ? c : nullptr;
}

template <class Fault>
std::string Message(const Form& form, const Fault& fault, bool spoken) {
  const Control* c = BoxOf(form, fault.box());
  const std::string_view name = !c                                 ? std::string_view()
                                : spoken && !c->spokenName.empty() ? c->spokenName
                                                                   : c->description;
  return Compose(fault, name, c ? form.text(fault.box()) : std::string(), form.region());
}

template <class Fault>
void Tell(Form& form, const Fault& fault) {
  form.message(Message(form, fault, false), Message(form, fault, true));
  if (!fault.box().empty()) form.focusBox(fault.box());
}

}  // namespace

std::string FaultMessage(const Form& form, const NumberFormatFault& fault) {
  return Message(form, fault, false);
}
std::string FaultMessage(const Form& form, const ArithmeticFault& fault) {
  return Message(form, fault, false);
}

void RunGuarded(Form& form, Handler handler) {
  if (!handler) return;
  try {
    handler(form);
  } catch (const NumberFormatFault& fault) {
    Tell(form, fault);
  } catch (const ArithmeticFault& fault) {
    Tell(form, fault);
  }
}

}  // namespace veltaro::ui
