// The guard every handler runs under: a fault in the pupil's numbers becomes a message in Russian
// and the focus on the box it concerns, instead of ending the program.
#pragma once

#include <string>

#include "numeric/number.h"
#include "ui/form.h"

namespace veltaro::ui {

// Runs a handler; a fault ends it, keeps what it wrote, tells the pupil which box holds what and
// what is expected, and puts the focus on that box with its text selected. A screen reader is
// given the message with the box's spoken name, whose words a voice reads right (it reads the
// caption «Aп, Дж» with an English «эй»).
void RunGuarded(Form& form, Handler handler);

// The message shown for a fault, in Russian: it names the box in its table's words and speaks to
// what the box holds (nothing, a wrong decimal mark, a unit after the number, a zero divisor).
std::string FaultMessage(const Form& form, const numeric::NumberFormatFault& fault);
std::string FaultMessage(const Form& form, const numeric::ArithmeticFault& fault);

}  // namespace veltaro::ui
