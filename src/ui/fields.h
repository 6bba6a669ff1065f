// Numbers read from and written to the boxes of a form. Faults leave here carrying the name of the
// box they concern, so that the guard can name it to the pupil and focus it.
#pragma once

#include <string_view>
#include <utility>

#include "numeric/number.h"
#include "ui/form.h"

namespace veltaro::ui {

double ReadLenient(const Form& form, std::string_view box);
double ReadStrict(const Form& form, std::string_view box);
void WriteNumber(Form& form, std::string_view box, double value);

// Guarded evaluation of one formula; an ArithmeticFault names `blame`, the box to correct
// (the divisor for a division by zero).
template <class Formula, class... Operands>
double Compute(std::string_view blame, Formula&& formula, Operands... operands) {
  try {
    return numeric::Evaluate(std::forward<Formula>(formula), operands...);
  } catch (const numeric::ArithmeticFault& fault) {
    throw numeric::ArithmeticFault(fault.kind(), std::string(blame));
  }
}

// Runs a handler; a fault ends it, keeps what it wrote, tells the pupil which box holds what and
// what is expected, and puts the focus on that box with its text selected.
void RunGuarded(Form& form, Handler handler);

// The message shown for a fault, in Russian.
std::string FaultMessage(const Form& form, const numeric::NumberFormatFault& fault);
std::string FaultMessage(const Form& form, const numeric::ArithmeticFault& fault);

}  // namespace veltaro::ui
