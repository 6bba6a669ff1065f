// NumberText on any finite double: both readers, in the same region, give back the double
// nearest to its 15 significant digits, or report the overflow when those digits exceed the
// largest double (x within half a unit of the 15th digit below it).
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

#include "fuzz_region.h"

using veltaro::fuzz::Broken;
using veltaro::fuzz::Expect;
using veltaro::numeric::ArithmeticFault;
using veltaro::numeric::LenientNumber;
using veltaro::numeric::NumberText;
using veltaro::numeric::Region;
using veltaro::numeric::StrictNumber;

namespace {

// NaN when the 15 digits are too large for a double.
double Rounded15(double x) {
  char buffer[32];
  const auto end =
      std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::scientific, 14).ptr;
  double r = 0;
  if (std::from_chars(buffer, end, r).ec != std::errc()) return NAN;
  return r;
}

// NaN for the overflow; any other fault breaks the property.
template <class Read>
double ReadBack(Read read) {
  try {
    return read();
  } catch (const ArithmeticFault& fault) {
    Expect(fault.kind() == ArithmeticFault::Kind::Overflow, "reading back faults only by overflow");
    return NAN;
  } catch (...) {
    Broken("reading back throws nothing but an overflow");
  }
}

bool Same(double a, double b) {
  return (std::isnan(a) && std::isnan(b)) || a == b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Region region = veltaro::fuzz::TakeRegion(data, size);
  unsigned char bytes[sizeof(double)] = {};
  std::memcpy(bytes, data, size < sizeof bytes ? size : sizeof bytes);
  double x;
  std::memcpy(&x, bytes, sizeof x);
  if (!std::isfinite(x)) return 0;

  const double expected = Rounded15(x);
  std::string text;
  try {
    text = NumberText(x, region);
  } catch (...) {
    Broken("a finite double is written without a fault");
  }
  Expect(text.size() <= 24, "written number is short");
  Expect(Same(ReadBack([&] { return StrictNumber(text, region); }), expected),
         "strict reads the written number back");
  Expect(Same(ReadBack([&] { return LenientNumber(text, region); }), expected),
         "lenient reads the written number back");
  return 0;
}
