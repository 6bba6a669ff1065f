/*
 * Reads a number's text from left to right with one index and, if the whole of it is in exponent
 * form, builds a Russian phrase from its parts. A text that breaks the form at some point is
 * returned unchanged, so a caller may pass whatever a field shows. SpokenNumber does the parsing
 * and limits the power to 0–999; OrdinalOfPower relies on that limit when it indexes its constant
 * word tables. No state is kept between calls.
 */
#include "ui/spoken.h"

#include <array>
#include <cstddef>

namespace veltaro::ui {

namespace {

// Compares with ASCII digits directly: bytes of UTF-8 text may be negative as char, which
// std::isdigit does not accept.
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// «в N-й степени»: the last word of the number is an ordinal in the feminine prepositional case,
// the words before it are cardinals («в триста восьмой», «в сто двадцатой», «в двухсотой»).
std::string OrdinalOfPower(int n) {
  // Runs to 19 because the numbers from 10 to 19 are single words in Russian.
  static constexpr std::array<std::string_view, 20> kUnitsOrdinal{
      "нулевой",     "первой",       "второй",      "третьей",       "четвёртой",
      "пятой",       "шестой",       "седьмой",     "восьмой",       "девятой",
      "десятой",     "одиннадцатой", "двенадцатой", "тринадцатой",   "четырнадцатой",
      "пятнадцатой", "шестнадцатой", "семнадцатой", "восемнадцатой", "девятнадцатой"};
  // Indexes 0 and 1 are not read: a remainder below 20 is answered from kUnitsOrdinal first.
  static constexpr std::array<std::string_view, 10> kTensOrdinal{"",
                                                                 "",
                                                                 "двадцатой",
                                                                 "тридцатой",
                                                                 "сороковой",
                                                                 "пятидесятой",
                                                                 "шестидесятой",
                                                                 "семидесятой",
                                                                 "восьмидесятой",
                                                                 "девяностой"};
  static constexpr std::array<std::string_view, 10> kTens{
      "",          "",           "двадцать",  "тридцать",    "сорок",
      "пятьдесят", "шестьдесят", "семьдесят", "восемьдесят", "девяносто"};
  static constexpr std::array<std::string_view, 10> kHundredsOrdinal{
      "",          "сотой",      "двухсотой", "трёхсотой",   "четырёхсотой",
      "пятисотой", "шестисотой", "семисотой", "восьмисотой", "девятисотой"};
  static constexpr std::array<std::string_view, 10> kHundreds{
      "",        "сто",      "двести",  "триста",    "четыреста",
      "пятьсот", "шестьсот", "семьсот", "восемьсот", "девятьсот"};

  // n must lie in 0..999, or `hundreds` would run past the tables of ten.
  const int hundreds = n / 100, rest = n % 100;
  // The test of `hundreds` lets 0 go on to «нулевой».
  if (rest == 0 && hundreds > 0) return std::string(kHundredsOrdinal[hundreds]);
  std::string out;
  if (hundreds > 0) out = std::string(kHundreds[hundreds]) + ' ';
  if (rest < 20) return out + std::string(kUnitsOrdinal[rest]);
  if (rest % 10 == 0) return out + std::string(kTensOrdinal[rest / 10]);
  // 125 gives «сто », then «двадцать» and «пятой».
  return out + std::string(kTens[rest / 10]) + ' ' + std::string(kUnitsOrdinal[rest % 10]);
}

}  // namespace

std::string SpokenNumber(std::string_view text, const numeric::Region& region) {
  const std::string_view sep = region.decimal;
  std::size_t i = 0;
  bool negative = false;
  // A leading plus is consumed but not spoken.
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  const std::size_t mantissaStart = i;
  while (i < text.size() && IsDigit(text[i])) ++i;
  if (i == mantissaStart) return std::string(text);
  // The separator may be several bytes long, so it is compared and skipped as a whole.
  if (!sep.empty() && text.substr(i, sep.size()) == sep) {
    const std::size_t fraction = i += sep.size();
    while (i < text.size() && IsDigit(text[i])) ++i;
    // A separator needs a digit after it: "5,E3" comes back as it is.
    if (i == fraction) return std::string(text);
  }
  const std::string_view mantissa = text.substr(mantissaStart, i - mantissaStart);
  if (i >= text.size() || (text[i] != 'E' && text[i] != 'e')) return std::string(text);
  ++i;
  bool negativePower = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negativePower = text[i++] == '-';
  const std::size_t powerStart = i;
  int power = 0;
  while (i < text.size() && IsDigit(text[i])) {
    power = power * 10 + (text[i++] - '0');
    // Checked after each digit, so `power` cannot overflow however long the exponent is, while
    // leading zeros do no harm.
    if (power >= 1000) return std::string(text);
  }
  if (i == powerStart || i != text.size()) return std::string(text);

  std::string out = negative ? "минус " : "";
  out += mantissa;
  out += " умножить на 10 в ";
  // A zero power loses its minus: "1E-00" ends in «в нулевой степени».
  if (negativePower && power != 0) out += "минус ";
  out += OrdinalOfPower(power);
  out += " степени";
  return out;
}

}  // namespace veltaro::ui
