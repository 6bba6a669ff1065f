// The number rules. Conversions ignore the process locale, which Qt switches to the pupil's region
// once the application exists: decimal text becomes a double through fast_float, everything else
// goes through std::to_chars / std::from_chars of integers.
#include "numeric/number.h"

#include <fast_float/fast_float.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace veltaro::numeric {

namespace {

constexpr bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

[[noreturn]] void Overflow() {
  throw ArithmeticFault(ArithmeticFault::Kind::Overflow);
}

// A region without a decimal separator would make every written fraction unreadable.
std::string_view DecimalOf(const Region& region) {
  return region.decimal.empty() ? std::string_view(".") : std::string_view(region.decimal);
}

// Gathers a decimal number digit by digit and converts it once, correctly rounded. Only the first
// kKept significant digits are stored: a nonzero digit beyond them is remembered as one extra
// digit 1, which cannot change the rounding because every double and every midpoint between two
// doubles has fewer significant digits than that. So any length of text costs linear time and a
// fixed buffer.
class DecimalReader {
 public:
  void IntegerDigit(char c) {
    any_ = true;
    if (count_ == 0 && c == '0') return;
    if (count_ < kKept) {
      digits_[count_++] = c;
    } else {
      ++scale_;
      sticky_ = sticky_ || c != '0';
    }
  }

  void FractionDigit(char c) {
    any_ = true;
    if (count_ == 0 && c == '0') {
      --scale_;
    } else if (count_ < kKept) {
      digits_[count_++] = c;
      --scale_;
    } else {
      sticky_ = sticky_ || c != '0';
    }
  }

  // Exponent digits saturate: past the cap the result is zero or an overflow either way.
  void ExponentDigit(char c) {
    exponent_ = std::min<std::int64_t>(exponent_ * 10 + (c - '0'), kCap);
  }
  void ExponentNegative() { exponentNegative_ = true; }

  bool AnyDigit() const { return any_; }

  double Value(bool negative) const {
    const double zero = negative ? -0.0 : 0.0;
    if (count_ == 0) return zero;
    char buffer[kKept + 1 + 1 + 24];
    std::memcpy(buffer, digits_, count_);
    std::size_t n = count_;
    std::int64_t scale = scale_ + (exponentNegative_ ? -exponent_ : exponent_);
    if (sticky_) {
      buffer[n++] = '1';
      --scale;
    }
    // Decimal exponent of the leading digit: beyond these bounds the answer is known without
    // converting (the largest double is below 1e309, half the smallest one above 1e-325).
    const std::int64_t lead = scale + static_cast<std::int64_t>(n) - 1;
    if (lead >= 309) Overflow();
    if (lead < -330) return zero;
    buffer[n++] = 'e';
    const auto written = std::to_chars(buffer + n, buffer + sizeof buffer, scale);
    // fast_float rounds correctly on every target; the standard library's from_chars(double) of
    // the 32-bit MinGW-w64 runtime does not (it reads 4.79548340066271e30 one unit off).
    double value = 0;
    const auto read =
        fast_float::from_chars(buffer, written.ptr, value, fast_float::chars_format::scientific);
    if (read.ec == std::errc::result_out_of_range) {
      if (lead > 0) Overflow();
      return zero;
    }
    if (!std::isfinite(value)) Overflow();
    return negative ? -value : value;
  }

 private:
  static constexpr std::size_t kKept = 800;
  static constexpr std::int64_t kCap = 1'000'000'000'000;
  char digits_[kKept];
  std::size_t count_ = 0;
  bool any_ = false;
  bool sticky_ = false;
  std::int64_t scale_ = 0;  // the value is digits_ × 10^(scale_ ± exponent_)
  std::int64_t exponent_ = 0;
  bool exponentNegative_ = false;
};

int BitWidth(std::uint64_t x) {
  return static_cast<int>(std::bit_width(x));
}

// Unsigned integer in base 16 or 8, correctly rounded: the leading bits are kept in 64 bits,
// everything past them only counts as a power of two and a sticky bit.
class PowerOfTwoReader {
 public:
  explicit PowerOfTwoReader(int bitsPerDigit) : width_(bitsPerDigit) {}

  void Digit(unsigned d) {
    if (top_ == 0) {
      top_ = d;
    } else if (BitWidth(top_) + width_ <= 64) {
      top_ = (top_ << width_) | d;
    } else {
      dropped_ += width_;
      sticky_ = sticky_ || d != 0;
    }
  }

  double Value() const {
    if (top_ == 0) return 0;
    const int bits = BitWidth(top_);
    if (bits <= 53) return std::ldexp(static_cast<double>(top_), Exponent(0));
    int shift = bits - 53;
    std::uint64_t mantissa = top_ >> shift;
    const std::uint64_t rest = top_ & ((std::uint64_t{1} << shift) - 1);
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    if (rest > half || (rest == half && (sticky_ || (mantissa & 1)))) {
      if (++mantissa == (std::uint64_t{1} << 53)) {
        mantissa >>= 1;
        ++shift;
      }
    }
    return std::ldexp(static_cast<double>(mantissa), Exponent(shift));
  }

 private:
  // The largest double is (2^53 - 1) × 2^971.
  int Exponent(int shift) const {
    const std::int64_t exponent = dropped_ + shift;
    if (exponent > 971) Overflow();
    return static_cast<int>(exponent);
  }

  int width_;
  std::uint64_t top_ = 0;
  std::int64_t dropped_ = 0;
  bool sticky_ = false;
};

// The blanks the lenient reading deletes: the space, the tab and the line feed, and the spaces
// that look like one in a box, U+00A0 and U+202F (which Russian number formats and spreadsheets
// put between digit groups) and U+2007 (which pads columns of figures). Deleting only the plain
// space would read a copied "1 050" as 1.
constexpr std::string_view kLenientBlanks[] = {" ", "\t", "\n", "\u00A0", "\u202F", "\u2007"};

// Length of the blank standing at the start of `rest`, or 0.
std::size_t LenientBlankAt(std::string_view rest) {
  // Most characters are not blanks: the first byte tells at once.
  if (rest.empty() || !std::strchr(" \t\n\xC2\xE2", rest.front())) return 0;
  for (std::string_view b : kLenientBlanks)
    if (rest.starts_with(b)) return b.size();
  return 0;
}

// Walks the pupil's text as if every lenient blank had been deleted beforehand.
class BlanklessCursor {
 public:
  explicit BlanklessCursor(std::string_view text) : text_(text) {}

  // The next character, or '\0' at the end.
  char Peek() {
    Skip();
    return pos_ < text_.size() ? text_[pos_] : '\0';
  }
  void Next() { ++pos_; }

  // Takes `s` if it comes next; blanks between its bytes are deleted like any others.
  bool Take(std::string_view s) {
    if (s.empty()) return false;
    const std::size_t start = pos_;
    for (char c : s) {
      if (Peek() != c || pos_ >= text_.size()) {
        pos_ = start;
        return false;
      }
      Next();
    }
    return true;
  }

 private:
  void Skip() {
    while (const std::size_t n = LenientBlankAt(text_.substr(pos_))) pos_ += n;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

double LenientRadix(BlanklessCursor& cursor, int bitsPerDigit) {
  PowerOfTwoReader reader(bitsPerDigit);
  for (;;) {
    const char c = cursor.Peek();
    unsigned d;
    if (c >= '0' && c <= '7') {
      d = static_cast<unsigned>(c - '0');
    } else if (bitsPerDigit == 3) {
      break;
    } else if (c == '8' || c == '9') {
      d = static_cast<unsigned>(c - '0');
    } else if (c >= 'a' && c <= 'f') {
      d = static_cast<unsigned>(c - 'a' + 10);
    } else if (c >= 'A' && c <= 'F') {
      d = static_cast<unsigned>(c - 'A' + 10);
    } else {
      break;
    }
    reader.Digit(d);
    cursor.Next();
  }
  return reader.Value();
}

// The group separators a pupil may type where the region's own is a space of some kind: the
// ordinary space, U+00A0 and U+202F look alike on screen.
constexpr std::string_view kSpaceLike[] = {" ", "\u00A0", "\u202F"};

bool IsSpaceLike(std::string_view s) {
  return std::find(std::begin(kSpaceLike), std::end(kSpaceLike), s) != std::end(kSpaceLike);
}

// Length of the group separator standing at the start of `rest`, or 0.
std::size_t GroupAt(std::string_view rest, std::string_view group, bool spaceLike) {
  if (spaceLike) {
    for (std::string_view s : kSpaceLike)
      if (rest.starts_with(s)) return s.size();
    return 0;
  }
  return !group.empty() && rest.starts_with(group) ? group.size() : 0;
}

}  // namespace

double LenientNumber(std::string_view text, const Region& region) {
  BlanklessCursor cursor(text);
  if (cursor.Peek() == '&') {
    BlanklessCursor radix = cursor;
    radix.Next();
    const char r = radix.Peek();
    if (r == 'H' || r == 'h' || r == 'O' || r == 'o') {
      radix.Next();
      return LenientRadix(radix, r == 'H' || r == 'h' ? 4 : 3);
    }
  }

  DecimalReader reader;
  bool negative = false;
  if (const char c = cursor.Peek(); c == '+' || c == '-') {
    negative = c == '-';
    cursor.Next();
  }
  for (char c; IsDigit(c = cursor.Peek()); cursor.Next()) reader.IntegerDigit(c);
  bool separator = false;
  if (cursor.Peek() == '.') {
    cursor.Next();
    separator = true;
  } else {
    separator = cursor.Take(DecimalOf(region));
  }
  if (separator) {
    for (char c; IsDigit(c = cursor.Peek()); cursor.Next()) reader.FractionDigit(c);
  }
  if (!reader.AnyDigit()) return 0;
  if (const char e = cursor.Peek(); e == 'E' || e == 'e') {
    cursor.Next();
    const char s = cursor.Peek();
    if (s == '+' || s == '-') cursor.Next();
    // An exponent without digits is not part of the number; what follows it is ignored anyway.
    if (IsDigit(cursor.Peek())) {
      if (s == '-') reader.ExponentNegative();
      for (char c; IsDigit(c = cursor.Peek()); cursor.Next()) reader.ExponentDigit(c);
    }
  }
  return reader.Value(negative);
}

double StrictNumber(std::string_view text, const Region& region) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);

  const std::string_view decimal = DecimalOf(region);
  const std::string_view group = region.group;
  const bool spaceLike = IsSpaceLike(group);
  DecimalReader reader;
  std::size_t i = 0;
  const std::size_t n = text.size();
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

  // Integer part: a group separator counts only with a digit on both sides, and only between
  // groups of three, so that "2,5" in a point region is not silently read as 25. No region
  // writes a grouped number with a leading zero, so "0,250" is a decimal in the wrong notation,
  // not 250.
  const std::size_t firstDigit = i;
  int sinceGroup = 0;
  bool grouped = false;
  while (i < n) {
    if (IsDigit(text[i])) {
      reader.IntegerDigit(text[i++]);
      ++sinceGroup;
      continue;
    }
    const std::string_view rest = text.substr(i);
    if (i == 0 || !IsDigit(text[i - 1]) || rest.starts_with(decimal)) break;
    const std::size_t g = GroupAt(rest, group, spaceLike);
    if (g == 0 || i + g >= n || !IsDigit(text[i + g])) break;
    if (grouped ? sinceGroup != 3 : sinceGroup > 3) throw NumberFormatFault();
    if (text[firstDigit] == '0') throw NumberFormatFault();
    grouped = true;
    sinceGroup = 0;
    i += g;
  }
  if (grouped && sinceGroup != 3) throw NumberFormatFault();
  if (text.substr(i).starts_with(decimal)) {
    i += decimal.size();
    while (i < n && IsDigit(text[i])) reader.FractionDigit(text[i++]);
  }
  if (!reader.AnyDigit()) throw NumberFormatFault();
  if (i < n && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
      if (text[i] == '-') reader.ExponentNegative();
      ++i;
    }
    if (i == n || !IsDigit(text[i])) throw NumberFormatFault();
    while (i < n && IsDigit(text[i])) reader.ExponentDigit(text[i++]);
  }
  if (i != n) throw NumberFormatFault();
  return reader.Value(negative);
}

namespace {

// x in 15 significant digits: the digit string without trailing zeros and the decimal exponent
// of its first digit.
struct Digits15 {
  bool negative = false;
  char digits[15] = {};
  int count = 0;
  int exponent = 0;
};

Digits15 Round15(double x) {
  char buffer[32];
  const auto end =
      std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::scientific, 14).ptr;
  // Shape: [-]d.ddddddddddddde(+|-)dd[d]
  const char* p = buffer;
  Digits15 r;
  if (*p == '-') {
    r.negative = true;
    ++p;
  }
  r.digits[0] = *p;
  std::memcpy(r.digits + 1, p + 2, 14);
  p += 16;  // at 'e'
  const bool negativeExponent = p[1] == '-';
  int exponent = 0;
  std::from_chars(p + 2, end, exponent);
  r.exponent = negativeExponent ? -exponent : exponent;
  r.count = 15;
  while (r.count > 1 && r.digits[r.count - 1] == '0') --r.count;
  return r;
}

}  // namespace

std::string NumberText(double x, const Region& region) {
  if (std::isnan(x)) throw ArithmeticFault(ArithmeticFault::Kind::Invalid);
  if (std::isinf(x)) Overflow();
  if (x == 0) return "0";
  const Digits15 r = Round15(x);
  const std::string_view decimal = DecimalOf(region);
  const std::string_view digits(r.digits, static_cast<std::size_t>(r.count));
  const int e = r.exponent;
  std::string out;
  if (r.negative) out += '-';
  if (e < -4 || e >= 15) {
    out += digits[0];
    if (digits.size() > 1) {
      out += decimal;
      out += digits.substr(1);
    }
    out += 'E';
    out += e < 0 ? '-' : '+';
    const int magnitude = e < 0 ? -e : e;
    if (magnitude < 10) out += '0';
    char buffer[8];
    out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, magnitude).ptr);
  } else if (e >= 0) {
    const auto whole = static_cast<std::size_t>(e) + 1;
    if (digits.size() <= whole) {
      out += digits;
      out.append(whole - digits.size(), '0');
    } else {
      out += digits.substr(0, whole);
      out += decimal;
      out += digits.substr(whole);
    }
  } else {
    out += '0';
    out += decimal;
    out.append(static_cast<std::size_t>(-e - 1), '0');
    out += digits;
  }
  return out;
}

bool SameNumber(double computed, double typed) {
  if (std::isnan(computed) || std::isnan(typed)) return false;
  if (computed == typed) return true;  // also -0 against 0
  if (!std::isfinite(computed) || !std::isfinite(typed)) return false;
  const Digits15 a = Round15(computed);
  const Digits15 b = Round15(typed);
  return a.negative == b.negative && a.exponent == b.exponent && a.count == b.count &&
         std::memcmp(a.digits, b.digits, static_cast<std::size_t>(a.count)) == 0;
}

}  // namespace veltaro::numeric
