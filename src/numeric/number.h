// Reading numbers from what a pupil typed, evaluating formulas on them and writing results back.
// Pure standard C++: the regional settings come in as a plain value, so any region can be tested
// without touching the process locale (which Qt switches once the application exists).
#pragma once

#include <cerrno>
#include <cfenv>
#include <cmath>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>

#include "numeric/region.h"

namespace veltaro::numeric {

// A fault remembers the control it came from, so that the message can name the box and the
// focus can go back to it. Numeric code leaves `box` empty; the form helpers fill it in.
class NumberFormatFault : public std::runtime_error {
 public:
  explicit NumberFormatFault(std::string box = {})
      : std::runtime_error("number format"), box_(std::move(box)) {}
  const std::string& box() const { return box_; }

 private:
  std::string box_;
};

class ArithmeticFault : public std::runtime_error {
 public:
  enum class Kind { Invalid, DivisionByZero, Overflow };
  explicit ArithmeticFault(Kind kind, std::string box = {})
      : std::runtime_error("arithmetic"), kind_(kind), box_(std::move(box)) {}
  Kind kind() const { return kind_; }
  const std::string& box() const { return box_; }

 private:
  Kind kind_;
  std::string box_;
};

// Leading-number reading: blanks (the space, tab, line feed, and U+00A0, U+202F and U+2007, which
// look like a space) are deleted everywhere first; then &H / &O
// integers, or the longest prefix [sign] digits [sep digits] [E|e [sign] digits], where sep is
// the point or the region's decimal separator (one per number). No digits reads as 0.
// Throws ArithmeticFault(Overflow) only for a number too large for a double.
double LenientNumber(std::string_view text, const Region& region);

// Whole-text reading in the region's notation: blanks around the number ignored; optional sign,
// digits with the region's group separator allowed between them, optional decimal separator and
// digits, optional exponent (E or e). A grouped number starts with a nonzero digit ("0,250" is
// not 250). Anything else, or nothing, throws NumberFormatFault;
// a number too large for a double throws ArithmeticFault(Overflow).
double StrictNumber(std::string_view text, const Region& region);

// At most 15 significant digits, trailing zeros dropped, the region's decimal separator, no
// grouping; exponent form ("5E-05", "1,5E+20") when the decimal exponent is below -4 or at
// least 15. Negative zero is written "0". Not-a-number throws ArithmeticFault(Invalid) and an
// infinity ArithmeticFault(Overflow), so that a guard shows a message instead of a wrong number.
// The few doubles whose 15 digits round above the largest double (from 1.797693134862315E+308)
// are written faithfully as 1,79769313486232E+308, which the readers report as an overflow.
std::string NumberText(double x, const Region& region);

// A computed side against the pupil's number: equal when both agree after rounding to 15
// significant digits, the precision in which NumberText writes them.
bool SameNumber(double computed, double typed);

// Keeps a value opaque to the optimiser, so that it is loaded after the exception flags are
// cleared and the arithmetic cannot be hoisted or folded across the check.
inline double Opaque(double x) {
  volatile double v = x;
  return v;
}

// Guarded evaluation of one formula: invalid operation, division by zero and overflow throw
// ArithmeticFault; underflow and inexact results do not.
// The arithmetic operators always raise the flags; a C library's functions (sqrt, log, exp) may
// report through errno alone, as the Windows runtimes do, so errno is read as well. There a
// pole (log of 0) and an overflow set the same ERANGE, and both read as an overflow.
template <class Formula, class... Operands>
double Evaluate(Formula&& formula, Operands... operands) {
  errno = 0;
  std::feclearexcept(FE_ALL_EXCEPT);
  volatile double result = formula(Opaque(static_cast<double>(operands))...);
  const int raised = std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
  const int error = errno;
  if ((raised & FE_INVALID) || error == EDOM) throw ArithmeticFault(ArithmeticFault::Kind::Invalid);
  if (raised & FE_DIVBYZERO) throw ArithmeticFault(ArithmeticFault::Kind::DivisionByZero);
  if ((raised & FE_OVERFLOW) || (error == ERANGE && std::isinf(result)))
    throw ArithmeticFault(ArithmeticFault::Kind::Overflow);
  return result;
}

}  // namespace veltaro::numeric
