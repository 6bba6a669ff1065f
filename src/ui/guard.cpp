#include "ui/guard.h"

#include <string>
#include <string_view>

namespace veltaro::ui {

using numeric::ArithmeticFault;
using numeric::NumberFormatFault;

namespace {

std::string Quoted(std::string_view s) {
  return "«" + std::string(s) + "»";
}

// The pupil's words for a box, falling back to nothing when the box is unknown.
std::string_view DescriptionOf(const Form& form, std::string_view box) {
  if (const Control* c = form.desc().find(box); c && !c->description.empty()) return c->description;
  return {};
}

// The region's decimal separator as a pupil names it: "отделяйте запятой".
std::string SeparatorName(const std::string& decimal) {
  if (decimal == ",") return "запятой";
  if (decimal == ".") return "точкой";
  return "знаком " + Quoted(decimal);
}

}  // namespace

// A pupil who typed 2.5 where the region writes 2,5 learns which mark separates the fraction.
std::string FaultMessage(const Form& form, const NumberFormatFault& fault) {
  const numeric::Region region = form.region();
  const std::string how = " должно быть число. Дробную часть отделяйте " +
                          SeparatorName(region.decimal) + ", например 2" + region.decimal + "5.";
  const std::string_view what = DescriptionOf(form, fault.box());
  if (what.empty()) return "Здесь" + how;
  return "В поле " + Quoted(what) + how;
}

std::string FaultMessage(const Form& form, const ArithmeticFault& fault) {
  const std::string_view what = DescriptionOf(form, fault.box());
  const std::string field = what.empty() ? std::string() : " в поле " + Quoted(what);
  switch (fault.kind()) {
    case ArithmeticFault::Kind::DivisionByZero:
      return "На ноль делить нельзя: число" + field + " должно быть отлично от нуля.";
    case ArithmeticFault::Kind::Invalid:
      return "Ответ не определён: ноль нельзя делить на ноль. Число" + field +
             " должно быть отлично от нуля.";
    case ArithmeticFault::Kind::Overflow:
      break;
  }
  return "Слишком большое число" +
         (what.empty() ? std::string() : ": проверьте поле " + Quoted(what)) + ".";
}

void RunGuarded(Form& form, Handler handler) {
  if (!handler) return;
  try {
    handler(form);
  } catch (const NumberFormatFault& fault) {
    form.message(FaultMessage(form, fault));
    if (!fault.box().empty()) form.focusBox(fault.box());
  } catch (const ArithmeticFault& fault) {
    form.message(FaultMessage(form, fault));
    if (!fault.box().empty()) form.focusBox(fault.box());
  }
}

}  // namespace veltaro::ui
