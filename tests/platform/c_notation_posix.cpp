// The reference in a "C" locale object of its own, since QCoreApplication adopts the
// environment's locale for the C library.
#include <locale.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "c_notation.h"

namespace veltaro::test {

namespace {
locale_t Locale(void* state) {
  return static_cast<locale_t>(state);
}
}  // namespace

CNotation::CNotation() : state_(newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr))) {}

CNotation::~CNotation() {
  freelocale(Locale(state_));
}

double CNotation::Read(const char* text, char** end) const {
  return strtod_l(text, end, Locale(state_));
}

std::string CNotation::Format(const char* format, ...) const {
  const locale_t previous = uselocale(Locale(state_));
  char buffer[1100];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  uselocale(previous);
  return buffer;
}

}  // namespace veltaro::test
