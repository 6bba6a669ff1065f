// StrictNumber on any bytes: a finite number, a NumberFormatFault or an overflow; blanks around
// the text change nothing; a zero followed by the region's group separator is never a number.
#include <cmath>
#include <string>

#include "fuzz_region.h"

using veltaro::fuzz::Broken;
using veltaro::fuzz::Expect;
using veltaro::numeric::ArithmeticFault;
using veltaro::numeric::NumberFormatFault;
using veltaro::numeric::Region;
using veltaro::numeric::StrictNumber;

namespace {

enum class Outcome { Value, Format, Overflow };

struct Reading {
  Outcome outcome;
  double value;
};

// Faults carry the value 0, so two readings with the same fault compare equal below.
Reading Read(const std::string& text, const Region& region) {
  try {
    const double v = StrictNumber(text, region);
    // A failed check aborts instead of throwing, so the catch-all below cannot swallow it.
    Expect(std::isfinite(v), "strict result is finite");
    return {Outcome::Value, v};
  } catch (const NumberFormatFault&) {
    return {Outcome::Format, 0};
  } catch (const ArithmeticFault& fault) {
    Expect(fault.kind() == ArithmeticFault::Kind::Overflow, "strict faults only by overflow");
    return {Outcome::Overflow, 0};
  } catch (...) {
    Broken("strict throws nothing but its two faults");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Must come before the text is built: it moves data past the region byte and shortens size.
  // Empty input gets the first region and an empty text.
  const Region region = veltaro::fuzz::TakeRegion(data, size);
  const std::string text(reinterpret_cast<const char*>(data), size);
  const Reading r = Read(text, region);
  const Reading padded = Read(" \t" + text + "\t ", region);
  Expect(r.outcome == padded.outcome && r.value == padded.value, "blanks around are ignored");
  // An empty group would leave just a zero before the input, with no separator to refuse. With a
  // point as the group and 5 as the input, the texts are 0.5 and -0.5, and both must be refused.
  if (!region.group.empty())
    for (const char* zero : {"0", "-0"})
      Expect(Read(zero + region.group + text, region).outcome == Outcome::Format,
             "a group after a leading zero is refused");
  return 0;
}
