// LenientNumber on any bytes: it reads a finite number or reports an overflow, nothing else, what
// follows the number does not matter, and in UTF-8 the blanks it deletes change nothing.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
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

// Length of the UTF-8 sequence at `at` (a lead byte and its continuation bytes), or 0 where the
// bytes are not one.
std::size_t SequenceAt(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  const std::size_t n = lead < 0x80       ? 1
                        : lead >> 5 == 6  ? 2
                        : lead >> 4 == 14 ? 3
                        : lead >> 3 == 30 ? 4
                                          : 0;
  if (n == 0 || at + n > text.size()) return 0;
  for (std::size_t k = 1; k < n; ++k)
    if ((static_cast<unsigned char>(text[at + k]) & 0xC0) != 0x80) return 0;
  return n;
}

// The text with every blank the reading deletes taken out, character by character; empty
// optional for bytes that are not UTF-8, where taking a blank out could join two stray bytes
// into a new one. A text box only ever holds UTF-8.
std::optional<std::string> Squeezed(std::string_view text) {
  static constexpr std::string_view blanks[] = {" ", "\t", "\n", "\u00A0", "\u202F", "\u2007"};
  std::string out;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t n = SequenceAt(text, at);
    if (n == 0) return std::nullopt;
    const std::string_view c = text.substr(at, n);
    if (std::find(std::begin(blanks), std::end(blanks), c) == std::end(blanks)) out += c;
    at += n;
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Region region = veltaro::fuzz::TakeRegion(data, size);
  const std::string text(reinterpret_cast<const char*>(data), size);
  const double v = Read(text, region);
  // A percent sign continues no number, so it must leave the reading alone.
  Expect(SameReading(v, Read(text + "%", region)), "junk after the number is ignored");
  if (const auto squeezed = Squeezed(text))
    Expect(SameReading(v, Read(*squeezed, region)), "blanks count as deleted");
  return 0;
}
