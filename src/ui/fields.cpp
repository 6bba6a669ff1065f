/*
 * Moves numbers between a form's boxes and its handlers, asking the form for its region at each
 * call. A fault met while reading is thrown again with the box's name, which RunGuarded uses to
 * word the message and place the focus. For a fault in a formula, Compute asks Blame which
 * operand's box to name.
 */
#include "ui/fields.h"

#include <cmath>
#include <limits>
#include <string>

namespace veltaro::ui {

using numeric::ArithmeticFault;
using numeric::NumberFormatFault;

double ReadLenient(const Form& form, std::string_view box) {
  try {
    return numeric::LenientNumber(form.text(box), form.region());
  } catch (const ArithmeticFault& fault) {
    throw ArithmeticFault(fault.kind(), std::string(box));
  }
}

double ReadStrict(const Form& form, std::string_view box) {
  try {
    return numeric::StrictNumber(form.text(box), form.region());
  } catch (const NumberFormatFault&) {
    throw NumberFormatFault(std::string(box));
  } catch (const ArithmeticFault& fault) {
    throw ArithmeticFault(fault.kind(), std::string(box));
  }
}

void WriteNumber(Form& form, std::string_view box, double value) {
  form.setText(box, numeric::NumberText(value, form.region()));
}

std::string_view Blame(ArithmeticFault::Kind kind, std::initializer_list<Operand> operands) {
  if (operands.size() == 0) return {};
  if (kind != ArithmeticFault::Kind::Overflow) {
    // Prefers the first divisor equal to zero, then the first divisor, then the first operand.
    const Operand* divisor = nullptr;
    for (const Operand& o : operands) {
      if (!o.divisor) continue;
      if (o.value == 0) return o.box;
      if (!divisor) divisor = &o;
    }
    return divisor ? divisor->box : operands.begin()->box;
  }
  // How far each operand pushes the result's magnitude up, in powers of two.
  const auto push = [](const Operand& o) {
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    // log2 has no finite value at zero, so a zero divisor ranks above every finite push and a zero
    // factor below. Otherwise 8 / 0.25 gives pushes of 3 and 2, and the box holding 8 is named.
    if (o.value == 0) return o.divisor ? kInfinity : -kInfinity;
    const double size = std::log2(std::fabs(o.value));
    return o.divisor ? -size : size;
  };
  const Operand* blamed = operands.begin();
  for (const Operand& o : operands)
    if (push(o) > push(*blamed)) blamed = &o;
  return blamed->box;
}

}  // namespace veltaro::ui
