// LenientNumber on any bytes: it reads a finite number or reports an overflow, nothing else, and
// what follows the number does not matter.
#include <cmath>
#include <string>
#include <string_view>

#include "fuzz_region.h"

using veltaro::fuzz::Broken;
using veltaro::fuzz::Expect;
using veltaro::numeric::ArithmeticFault;
using veltaro::numeric::LenientNumber;
using veltaro::numeric::Region;

namespace {

// NaN stands for the overflow, which no finite reading can equal.
double Read(std::string_view text, const Region& region) {
  try {
    const double v = LenientNumber(text, region);
    Expect(std::isfinite(v), "lenient result is finite");
    return v;
  } catch (const ArithmeticFault& fault) {
    Expect(fault.kind() == ArithmeticFault::Kind::Overflow, "lenient faults only by overflow");
    return NAN;
  } catch (...) {
    Broken("lenient throws nothing but ArithmeticFault");
  }
}

bool SameReading(double a, double b) {
  return (std::isnan(a) && std::isnan(b)) || a == b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Region region = veltaro::fuzz::TakeRegion(data, size);
  const std::string text(reinterpret_cast<const char*>(data), size);
  const double v = Read(text, region);
  // A percent sign continues no number, so it must leave the reading alone.
  Expect(SameReading(v, Read(text + "%", region)), "junk after the number is ignored");
  std::string squeezed;
  for (char c : text)
    if (c != ' ' && c != '\t' && c != '\n') squeezed += c;
  Expect(SameReading(v, Read(squeezed, region)), "blanks count as deleted");
  return 0;
}
