// Numbers read from and written to the boxes of a form. Faults leave here carrying the name of the
// box they concern, so that the guard (ui/guard.h) can name it to the pupil and focus it.
#pragma once

#include <concepts>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "numeric/number.h"
#include "ui/form.h"

namespace veltaro::ui {

double ReadLenient(const Form& form, std::string_view box);
double ReadStrict(const Form& form, std::string_view box);
void WriteNumber(Form& form, std::string_view box, double value);

// An operand of a formula and the box it was read from. A divisor is marked as such, because a
// small divisor makes a quotient large the way a large factor makes a product large.
struct Operand {
  std::string_view box;
  double value;
  bool divisor = false;
};
inline Operand Term(std::string_view box, double value) {
  return {box, value, false};
}
inline Operand Divisor(std::string_view box, double value) {
  return {box, value, true};
}

// The box an arithmetic fault of a formula over `operands` names, one rule for every handler: a
// division by zero or 0 / 0 names the divisor; an overflow names the box whose value makes the
// result too large, the term or factor of largest magnitude or the divisor of smallest, whichever
// is further from 1 (the first of equals).
std::string_view Blame(numeric::ArithmeticFault::Kind kind,
                       std::initializer_list<Operand> operands);

// Guarded evaluation of one formula over operands read from boxes; an ArithmeticFault names the
// box that Blame chooses.
template <class Formula, std::same_as<Operand>... Operands>
double Compute(Formula&& formula, const Operands&... operands) {
  try {
    return numeric::Evaluate(std::forward<Formula>(formula), operands.value...);
  } catch (const numeric::ArithmeticFault& fault) {
    throw numeric::ArithmeticFault(fault.kind(), std::string(Blame(fault.kind(), {operands...})));
  }
}

}  // namespace veltaro::ui
