// The MinGW runtime's own conversions, which always use the "C" notation and round correctly;
// the system C library's older ones do not always round the last digit right.
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "c_notation.h"

namespace veltaro::test {

CNotation::CNotation() = default;

CNotation::~CNotation() = default;

double CNotation::Read(const char* text, char** end) const {
  return __mingw_strtod(text, end);
}

std::string CNotation::Format(const char* format, ...) const {
  char buffer[1100];
  va_list args;
  va_start(args, format);
  __mingw_vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  return buffer;
}

}  // namespace veltaro::test
