// Number rules in the four regions the pupils use, checked case by case and, on random texts and
// doubles, against the C library run in its "C" locale (never the process locale).
#include <QtTest>

#include <bit>
#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "c_notation.h"
#include "numeric/number.h"
#include "regions.h"

using veltaro::numeric::ArithmeticFault;
using veltaro::numeric::Evaluate;
using veltaro::numeric::LenientNumber;
using veltaro::numeric::NumberFormatFault;
using veltaro::numeric::NumberText;
using veltaro::numeric::Region;
using veltaro::numeric::SameNumber;
using veltaro::numeric::StrictNumber;

namespace {

// Picks the function that Read calls. Test rows carry it as a column, so one test body can serve
// both readers.
enum class Reader { Lenient, Strict };
// Flattens "returned a number" and every kind of thrown fault into one value, so a row can state
// its expectation in one column and the test can compare with ==.
enum class Outcome { Value, FormatFault, Invalid, DivisionByZero, Overflow };
using Evaluation = double (*)();

// The regions walked by the random checks and the non-finite check. RegionNamed also knows "C",
// which only rows of faults_data ask for.
const char* const kRegionNames[] = {"ru_RU", "en_US", "de_DE", "fr_FR"};

// An unknown name ends the whole run through qFatal, so a misspelt region in a row cannot quietly
// test some default region. qFatal does not return, hence no return statement after it.
Region RegionNamed(const QString& name) {
  using namespace veltaro::test_regions;
  if (name == "ru_RU") return kRussian;
  if (name == "en_US") return kEnglish;
  if (name == "C") return kUntuned;  // an untuned school machine: no group separator
  if (name == "de_DE") return kGerman;
  if (name == "fr_FR") return kFrench;
  qFatal("unknown region %s", qPrintable(name));
}

// The switch has no default, so a compiler that warns about unhandled enumerators can point here
// when Outcome grows. The last return serves only a value outside the enumeration.
const char* OutcomeName(Outcome o) {
  switch (o) {
    case Outcome::Value:
      return "value";
    case Outcome::FormatFault:
      return "NumberFormatFault";
    case Outcome::Invalid:
      return "Invalid";
    case Outcome::DivisionByZero:
      return "DivisionByZero";
    case Outcome::Overflow:
      return "Overflow";
  }
  return "?";
}

// A new ArithmeticFault::Kind needs its own case here: without one it falls through to Value, and
// Catching would report the thrown fault as the number 0.
Outcome OutcomeOf(ArithmeticFault::Kind kind) {
  switch (kind) {
    case ArithmeticFault::Kind::Invalid:
      return Outcome::Invalid;
    case ArithmeticFault::Kind::DivisionByZero:
      return Outcome::DivisionByZero;
    case ArithmeticFault::Kind::Overflow:
      return Outcome::Overflow;
  }
  return Outcome::Value;
}

// The value counts only when the outcome is Value. Every fault is stored with 0, and
// numberTextAgreesWithCLibraryAndReadsBack relies on that: it compares value even when both sides
// are faults.
struct Result {
  Outcome outcome = Outcome::Value;
  double value = 0;
};

// Runs f and turns the two fault types of the number library into an Outcome; any other exception
// passes through. f must return a double, because the braces of the return statement reject a
// narrowing conversion.
template <class F>
Result Catching(F&& f) {
  try {
    return {Outcome::Value, f()};
  } catch (const NumberFormatFault&) {
    return {Outcome::FormatFault, 0};
  } catch (const ArithmeticFault& fault) {
    return {OutcomeOf(fault.kind()), 0};
  }
}

// The single entry to both readers for all reading tests, so a fault from either arrives as a
// Result and not as an exception.
Result Read(Reader reader, std::string_view text, const Region& region) {
  return Catching([&] {
    return reader == Reader::Lenient ? LenientNumber(text, region) : StrictNumber(text, region);
  });
}

// The view points into the array's own bytes, so the array must outlive it. The size is passed
// along, so the text is not measured by searching for a terminating zero.
std::string_view View(const QByteArray& bytes) {
  return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

// Equal to the bit, except that the sign of zero is not asked for.
bool Same(double a, double b) {
  // A NaN equals a NaN with the same bits here, where == would reject it. The random reader check
  // does not use this function, because there the sign of zero must match as well.
  return a == 0 ? b == 0 : std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// Seventeen significant digits tell any two doubles apart, so a result that is one step off shows
// in the failure message: 0.1 + 0.2 prints as 0.30000000000000004 and not as 0.3.
QByteArray Show(double x) {
  return QByteArray::number(x, 'g', 17);
}

// A fault prints its name in place of the meaningless 0 stored beside it.
QByteArray Show(const Result& r) {
  return r.outcome == Outcome::Value ? Show(r.value) : QByteArray(OutcomeName(r.outcome));
}

// Asks the running C library whether log(0) raises the division-by-zero flag; evaluate_data
// chooses an expected outcome by the answer. The flags are cleared first so that only this call
// can set one, and volatile keeps the compiler from working out the logarithm beforehand. The
// flags are left as the call set them.
bool PoleRaisesFlag() {
  std::feclearexcept(FE_ALL_EXCEPT);
  volatile double zero = 0;
  volatile double pole = std::log(zero);
  static_cast<void>(pole);
  return std::fetestexcept(FE_DIVBYZERO) != 0;
}

// The reference: the C library in the "C" notation.
class CLibrary {
 public:
  // Overflow as the outcome when the value does not fit a double.
  Result Read(const std::string& text) const {
    // As with strtod, end is set to the first character not consumed. Anything short of the full
    // length means a generator produced text that is no C number, and the run stops, since
    // comparing against a partly read reference would prove nothing.
    char* end = nullptr;
    const double v = c_.Read(text.c_str(), &end);
    if (end != text.c_str() + text.size()) qFatal("reference did not read %s", text.c_str());
    // The generators write only decimal digits, never a word for infinity, so an infinite result
    // can only come from a value too large for a double. Underflow gets no outcome of its own: it
    // stays a Value, zero or subnormal.
    if (std::isinf(v)) return {Outcome::Overflow, 0};
    return {Outcome::Value, v};
  }

  // As with printf, each argument must have exactly the type its conversion expects: '*' takes an
  // int, which Pick returns, %e a double and %Le a long double.
  template <class... A>
  std::string Format(const char* format, A... args) const {
    return c_.Format(format, args...);
  }

  // x in 15 significant digits, as a double again; Overflow for the few doubles just below the
  // largest, whose 15 digits round above it.
  Result Round15(double x) const { return Read(Format("%.14e", x)); }

 private:
  veltaro::test::CNotation c_;
};

// Random decimal texts in C notation, weighted towards what is hard to round or near the ends of
// the double range.
class DecimalTexts {
 public:
  // Only a reference is kept, so the CLibrary must outlive this object; the tests declare it first
  // for that reason.
  explicit DecimalTexts(const CLibrary& c) : c_(c) {}

  // A third of the texts get a minus; of the rest one in six gets a plus, which is one in nine
  // overall; the others have no sign. The helpers below therefore return unsigned text, since a
  // second sign would stop the reference reader.
  std::string Next() {
    std::string sign = Pick(3) == 0 ? "-" : Pick(6) == 0 ? "+" : "";
    switch (Pick(6)) {
      case 0:
        return sign + FreeForm();
      // Any finite double in 1 to 21 significant digits, from far too few to identify it to more
      // than enough. The magnitude is taken because the sign is already chosen.
      case 1:
        return sign + Mark(c_.Format("%.*e", Pick(21), std::fabs(RandomBits())));
      case 2:
        return sign + NearMidpoint();
      case 3:
        return sign + Edge();
      // 17 to 60 digits with an exponent of 280 to 339 or -300 to -359, so the results fall on
      // both sides of both ends of the range: 17 digits with e280 still fit, 60 digits with e339
      // overflow, and 17 digits with e-359 vanish to zero.
      case 4:
        return sign + Digits(17 + Pick(44)) + "e" +
               std::to_string(Pick(2) ? 280 + Pick(60) : -(300 + Pick(60)));
      default:
        return sign + Mark(c_.Format("%.*e", Pick(21), Subnormal()));
    }
  }

  // Drawing raw bits makes every binary exponent equally likely, so tiny and huge values come as
  // often as ordinary ones. Only an exponent field of all ones is infinite or NaN, one pattern in
  // 2048, so the loop seldom repeats.
  double RandomBits() {
    double x;
    do {
      x = std::bit_cast<double>(rng_());
    } while (!std::isfinite(x));
    return x;
  }

  // Gives 0 to n - 1; n must be positive, since the remainder by zero is undefined. The plain
  // remainder is used with the raw generator because the numbers a standard distribution draws may
  // differ between libraries. Its bias is negligible for n this small.
  int Pick(int n) { return static_cast<int>(rng_() % static_cast<std::uint64_t>(n)); }

 private:
  // The first digit may be 0, so leading zeros occur, and n = 0 gives an empty string, which
  // FreeForm uses for a missing whole or fractional part.
  std::string Digits(int n) {
    std::string s;
    for (int k = 0; k < n; ++k) s += static_cast<char>('0' + Pick(10));
    return s;
  }

  // Sometimes an upper-case exponent mark.
  std::string Mark(std::string s) {
    // The texts passed in hold at most one 'e', the exponent mark, so replacing every 'e' changes
    // nothing else.
    if (Pick(2))
      for (char& ch : s)
        if (ch == 'e') ch = 'E';
    return s;
  }

  // Up to 25 digits on each side of an optional point, and either side may be empty, which yields
  // forms such as ".5" and "5.".
  std::string FreeForm() {
    std::string s = Digits(Pick(26));
    if (Pick(2)) s += "." + Digits(Pick(26));
    // With both parts empty the text is "" or "." and no number yet; one to three digits are
    // added, so "." may become ".07".
    if (s.find_first_of("0123456789") == std::string::npos) s += Digits(1 + Pick(3));
    if (Pick(2)) {
      s += Pick(2) ? "e" : "E";
      static const char* const signs[] = {"", "+", "-"};
      s += signs[Pick(3)];
      // Up to two extra zeros lead the exponent, which must not change its value.
      s += std::string(static_cast<std::size_t>(Pick(3)), '0');
      // One exponent in twenty has twenty digits, usually more than a 64-bit integer holds, so a
      // reader that simply accumulates it would wrap around. At least one digit always follows the
      // mark, or the reference would stop before it.
      s += Pick(20) ? std::to_string(Pick(400)) : Digits(20);
    }
    return s;
  }

  // A mask of 52 bits leaves the exponent field at zero, which gives a subnormal or zero. A mask
  // of 56 bits also fills the lowest four exponent bits, so the smallest normal doubles come up as
  // well. The sign bit is clear in both cases.
  double Subnormal() {
    return std::bit_cast<double>(rng_() & ((std::uint64_t{1} << (Pick(2) ? 52 : 56)) - 1));
  }

  // The midpoint between two neighbouring doubles, written exactly or cut short, sometimes with a
  // nonzero digit far beyond the kept ones.
  std::string NearMidpoint() {
    // Three in four start from any double, the rest from near the bottom of the range. The
    // magnitude is taken so that the step up on the next line leads away from zero.
    const double x = Pick(4) ? std::fabs(RandomBits()) : Subnormal();
    const double next = std::nextafter(x, HUGE_VAL);
    // Above the largest double the next value is infinite; 2^1024 stands in its place, which makes
    // the midpoint the exact border between DBL_MAX and overflow. This relies on a long double
    // wider than double: the midpoint needs 54 bits, and 2^1024 a larger exponent range.
    const long double above = std::isinf(next) ? 0x1p1024L : static_cast<long double>(next);
    const long double mid = (static_cast<long double>(x) + above) / 2;
    // 780 digits after the point are more than any such midpoint needs, so that form is the exact
    // tie. With 15 to 44 digits the text is usually rounded and lands slightly to one side of the
    // tie.
    const int precision = Pick(3) == 0 ? 780 : 15 + Pick(30);
    std::string s = c_.Format("%.*Le", precision, mid);
    // Up to 119 zeros and a 1 go in ahead of the exponent. After an exact midpoint this tips the
    // tie upwards, and a reader that drops far digits would round to the even neighbour instead.
    if (Pick(3) == 0)
      s.insert(s.find('e'), std::string(static_cast<std::size_t>(Pick(120)), '0') + "1");
    return s;
  }

  // Fixed texts on both sides of the borders that random digits would hardly ever hit: the largest
  // double and the overflow tie, where ...5807e308 still reads as DBL_MAX and ...5808e308
  // overflows, the smallest normal, half the smallest subnormal, and the tie at 2^53 + 1.
  std::string Edge() {
    static const char* const edges[] = {"1.7976931348623157e308",
                                        "1.7976931348623158e308",
                                        "1.7976931348623159e308",
                                        "1.797693134862315807e308",
                                        "1.797693134862315808e308",
                                        "1e308",
                                        "1e309",
                                        "2.2250738585072014e-308",
                                        "2.2250738585072011e-308",
                                        "4.9406564584124654e-324",
                                        "2.4703282292062327e-324",
                                        "2.4703282292062328e-324",
                                        "1e-400",
                                        "1e400",
                                        "0e999999",
                                        "0.0",
                                        "9007199254740993",
                                        "9007199254740993.0000000001",
                                        "0.1",
                                        "0.3",
                                        "123456789012345678901234567890"};
    return edges[Pick(static_cast<int>(std::size(edges)))];
  }

  const CLibrary& c_;
  // The fixed seed repeats the same draws on every run, so a failure can be reproduced. The order
  // of several Pick calls inside one expression is left to the compiler, so another compiler may
  // build other texts from the same draws.
  std::mt19937_64 rng_{20240917};
};

// Random doubles for writing: any bit pattern, round decimals, the neighbourhood of the points
// where the written form switches, the top of the range, and values close to a tie in the 15th
// digit.
class Doubles {
 public:
  // Draws from the generator inside texts, so every double taken here also moves the sequence of
  // that object on. Both references must outlive this object.
  explicit Doubles(DecimalTexts& texts, const CLibrary& c) : texts_(texts), c_(c) {}

  double Next() {
    double x = 0;
    switch (texts_.Pick(5)) {
      case 0:
        x = texts_.RandomBits();
        break;
      // A whole number below a million times a power of ten from -30 to 29: values with few
      // digits, whose written form has to drop trailing zeros.
      case 1:
        x = c_.Read(std::to_string(texts_.Pick(1'000'000)) + "e" +
                    std::to_string(texts_.Pick(60) - 30))
                .value;
        break;
      case 2: {
        // The powers at which the written form changes, around 1e-4 and 1e15, along with 1 and
        // both ends of the range; 1e-308 and 1e-320 are subnormal.
        static const int exponents[] = {-5, -4, -3, 0, 14, 15, 16, 300, 308, -300, -308, -320};
        x = std::pow(10.0, exponents[texts_.Pick(static_cast<int>(std::size(exponents)))]);
        // Moves up to three doubles below or above the power, counting steps towards zero. Just
        // under 1e15, for instance, the value rounds up to 1E+15 in 15 digits although it is
        // smaller.
        for (int steps = texts_.Pick(7) - 3; steps != 0; steps += steps < 0 ? 1 : -1)
          x = std::nextafter(x, steps < 0 ? 0.0 : HUGE_VAL);
        break;
      }
      // The largest double and the seven below it. Their 15 digits, 1.79769313486232E+308, lie
      // above the range, so reading them back must overflow, just as Round15 reports.
      case 3:
        x = DBL_MAX;
        for (int steps = texts_.Pick(8); steps > 0; --steps) x = std::nextafter(x, 0.0);
        break;
      default: {
        // A nonzero digit and 14 more make 15 significant digits, and the 5 appended after them
        // puts the text halfway between two 15-digit numbers. The nearest double mostly lies a
        // little to one side, so correct writing has to round by its exact binary value and not by
        // the decimal text.
        std::string s = std::to_string(1 + texts_.Pick(9)) + ".";
        for (int k = 0; k < 14; ++k) s += static_cast<char>('0' + texts_.Pick(10));
        s += "5e" + std::to_string(texts_.Pick(80) - 40);
        x = c_.Read(s).value;
        break;
      }
    }
    // Zero can come out negative here; the writing test allows for that.
    return texts_.Pick(2) ? -x : x;
  }

 private:
  DecimalTexts& texts_;
  const CLibrary& c_;
};

// A C-notation number split where the regional forms differ from it.
struct Pieces {
  // The exponent keeps its mark and sign, as in "e+3", because it is written alike in each region
  // and can be appended unchanged. A part that does not occur stays empty.
  std::string sign, whole, fraction, exponent;
  // Kept apart from the fraction because "5." has a point and no fraction, and its separator must
  // still appear in the regional text.
  bool point = false;
};

// "-12.5e+3" becomes sign "-", whole "12", point true, fraction "5" and exponent "e+3". The input
// must already be a C number; nothing is validated here.
Pieces Split(const std::string& c) {
  Pieces p;
  std::size_t i = 0;
  // The index moves past the sign only when there is one, so the mantissa below starts at the
  // first digit or the point.
  if (c[i] == '+' || c[i] == '-') p.sign = c.substr(i++, 1);
  const std::size_t mark = c.find_first_of("eE");
  const std::string mantissa =
      c.substr(i, mark == std::string::npos ? std::string::npos : mark - i);
  if (mark != std::string::npos) p.exponent = c.substr(mark);
  const std::size_t dot = mantissa.find('.');
  p.point = dot != std::string::npos;
  // Without a point dot is npos, and substr then takes the entire mantissa as the whole part.
  p.whole = mantissa.substr(0, dot);
  if (p.point) p.fraction = mantissa.substr(dot + 1);
  return p;
}

}  // namespace

// Qt Test stores row values by their meta-type, so each type of our own must be declared before it
// can serve as a column or be fetched.
Q_DECLARE_METATYPE(Reader)
Q_DECLARE_METATYPE(Outcome)
Q_DECLARE_METATYPE(Evaluation)

class TestNumeric : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test calls the slot of this name once, before any other.
  void initTestCase();

  // Qt Test pairs slots by name: the one ending in _data fills the table, and the one without the
  // suffix then runs once for each row.
  void lenient_data();
  void lenient();
  void strict_data();
  void strict();
  void faults_data();
  void faults();
  void longTexts_data();
  void longTexts();
  void numberText_data();
  void numberText();
  void numberTextOfNonFinite_data();
  void numberTextOfNonFinite();
  void sameNumber_data();
  void sameNumber();
  void evaluate_data();
  void evaluate();

  // These two have no table; they loop over random values themselves, and the first mismatch ends
  // the slot.
  void readersAgreeWithCLibrary();
  void numberTextAgreesWithCLibraryAndReadsBack();
};

// A comma region for the whole process, where one is installed, so that any hidden use of the
// process locale would show up as a misread point.
void TestNumeric::initTestCase() {
  // setlocale returns null for a locale that is not installed. The first one that works stays in
  // force for all later tests, which is intended: the library and the reference must give the same
  // answers under it.
  for (const char* name : {"ru_RU.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8"}) {
    if (std::setlocale(LC_ALL, name)) {
      qInfo("process locale %s", name);
      return;
    }
  }
  qInfo("no comma locale installed; the process stays in the C locale");
}

namespace {

// Serves both lenient_data and strict_data, so the two must declare the same columns in this
// order. The region goes in as a QString because a streamed value must have exactly the type of
// its column.
void AddRead(const char* name, const char* region, const QByteArray& text, double expected) {
  QTest::newRow(name) << QString(region) << text << expected;
}

}  // namespace

// The lenient reader deletes blanks, reads as much of a number as the text begins with and ignores
// the rest; with no number at the start it gives 0. All rows here expect a value, and its
// overflows are in faults_data.
void TestNumeric::lenient_data() {
  QTest::addColumn<QString>("region");
  QTest::addColumn<QByteArray>("text");
  QTest::addColumn<double>("expected");

  AddRead("ru: comma is the separator", "ru_RU", "2,5", 2.5);
  AddRead("ru: the point is one too", "ru_RU", "2.5", 2.5);
  AddRead("de: comma is the separator", "de_DE", "2,5", 2.5);
  AddRead("de: the point is one too", "de_DE", "2.5", 2.5);
  AddRead("fr: comma is the separator", "fr_FR", "3,75", 3.75);
  AddRead("en: point is the separator", "en_US", "2.5", 2.5);
  // Only the point separates in this region, so the comma is junk and 2 is left. The same text in
  // the Russian region is 2.5.
  AddRead("en: comma ends the number", "en_US", "2,5", 2);
  AddRead("ru: second separator ends it", "ru_RU", "1,2,3", 1.2);
  AddRead("ru: comma after point ends it", "ru_RU", "1.2,3", 1.2);
  AddRead("ru: point after comma ends it", "ru_RU", "1,2.3", 1.2);
  AddRead("en: second point ends it", "en_US", "1.2.3", 1.2);
  AddRead("en: no whole part", "en_US", ".5", 0.5);
  AddRead("ru: no whole part", "ru_RU", ",5", 0.5);
  AddRead("ru: negative without whole part", "ru_RU", "-,5", -0.5);
  AddRead("en: nothing after the point", "en_US", "5.", 5);
  AddRead("ru: nothing after the comma", "ru_RU", "5,", 5);
  AddRead("en: blank after the sign", "en_US", "- 4", -4);
  // Blanks go before any digit is read, so the two digits join into 12 and the number does not end
  // at the space.
  AddRead("en: blank between digits", "en_US", "1 2", 12);
  AddRead("en: tab and line feed deleted", "en_US", "1\t2\n3", 123);
  // With the blanks deleted this is "1,5e2", which is 150.
  AddRead("ru: blanks everywhere", "ru_RU", " 1 , 5 e 2 ", 150);
  AddRead("ru: unit after the number", "ru_RU", "3,5 см", 3.5);
  AddRead("en: unit after the number", "en_US", "3.5 см", 3.5);
  AddRead("en: percent after the number", "en_US", "12%", 12);
  AddRead("ru: no-break space deleted", "ru_RU", "1\u00A0000", 1000);
  AddRead("fr: narrow no-break space deleted", "fr_FR", "1\u202F000,5", 1000.5);
  AddRead("en: figure space deleted", "en_US", "\u20071\u2007000", 1000);
  // The carriage return is not among the deleted blanks, so it ends the number after the 1.
  AddRead("en: carriage return is not deleted", "en_US", "1\r2", 1);
  AddRead("en: empty", "en_US", "", 0);
  AddRead("ru: only blanks", "ru_RU", " \t\n", 0);
  AddRead("en: letters", "en_US", "abc", 0);
  AddRead("en: only a sign", "en_US", "+", 0);
  AddRead("ru: only a separator", "ru_RU", ",", 0);
  AddRead("en: two signs", "en_US", "--5", 0);
  AddRead("en: plus sign", "en_US", "+7", 7);
  AddRead("en: leading zeros", "en_US", "00012", 12);
  AddRead("en: not a word for infinity", "en_US", "inf", 0);
  AddRead("en: not a word for not-a-number", "en_US", "nan", 0);
  // The 0 is a number by itself and the x ends it; the prefix this reader accepts for base 16 is
  // &H.
  AddRead("en: C hexadecimal is zero and junk", "en_US", "0x10", 0);
  AddRead("en: exponent", "en_US", "1e5", 1e5);
  AddRead("en: capital exponent with sign", "en_US", "1E-2", 0.01);
  AddRead("ru: exponent after comma", "ru_RU", "2,5e3", 2500);
  AddRead("en: exponent with leading zeros", "en_US", "1e0009", 1e9);
  // A mark that no digit follows is not an exponent: it counts as trailing junk and the mantissa
  // stands.
  AddRead("en: exponent mark without digits", "en_US", "1e", 1);
  AddRead("en: exponent sign without digits", "en_US", "1e+", 1);
  AddRead("en: exponent followed by a word", "en_US", "1ex", 1);
  AddRead("en: exponent stops at a point", "en_US", "1e2.5", 100);
  AddRead("en: exponent without mantissa", "en_US", "e5", 0);
  // The exponent is too long for any built-in integer, yet with a zero mantissa the answer is 0
  // and not an overflow.
  AddRead("en: zero with huge exponent", "en_US", "0e99999999999999999999", 0);
  AddRead("en: underflow reads as zero", "en_US", "1e-400", 0);
  AddRead("en: huge negative exponent", "en_US", "1e-99999999999999999999", 0);
  AddRead("en: smallest subnormal", "en_US", "4.9e-324", std::numeric_limits<double>::denorm_min());
  // Half the smallest subnormal lies between this text and the next one, so they differ only in
  // the 17th digit and yet round to 0 and to the smallest subnormal.
  AddRead("en: just below half the smallest subnormal", "en_US", "2.4703282292062327e-324", 0);
  AddRead("en: just above half the smallest subnormal", "en_US", "2.4703282292062328e-324",
          std::numeric_limits<double>::denorm_min());
  AddRead("en: largest double", "en_US", "1.7976931348623157e308", DBL_MAX);
  // A text the 32-bit MinGW-w64 runtime's from_chars read one unit in the last place off.
  AddRead("en: correctly rounded on every runtime", "en_US", "4.79548340066271e30",
          0x1.e438572cbeac9p+101);
  AddRead("en: hexadecimal", "en_US", "&H10", 16);
  AddRead("en: hexadecimal lower case", "en_US", "&h1f", 31);
  // Blanks are deleted before the prefix is recognised, so this is &Hff, or 255.
  AddRead("ru: hexadecimal with blanks", "ru_RU", " & H f f", 255);
  AddRead("en: hexadecimal stops at junk", "en_US", "&H1A.5", 26);
  AddRead("en: hexadecimal without digits", "en_US", "&H", 0);
  AddRead("en: hexadecimal with no hex digit", "en_US", "&HG", 0);
  AddRead("en: octal", "en_US", "&O17", 15);
  AddRead("en: octal lower case", "en_US", "&o17", 15);
  AddRead("en: octal stops at 8", "en_US", "&O78", 7);
  AddRead("en: octal without digits", "en_US", "&o", 0);
  AddRead("en: ampersand alone", "en_US", "&5", 0);
  // The prefix counts only at the very start; after a minus the ampersand is junk, and a sign
  // without digits reads as 0.
  AddRead("en: signed hexadecimal is not one", "en_US", "-&H10", 0);
  // 2^53 + 1 lies exactly between two doubles, 9007199254740992 and 9007199254740994, and the tie
  // goes to the one with the even last bit. In the next row 2^53 + 3 goes up to 9007199254740996
  // by the same rule.
  AddRead("en: hexadecimal 2^53+1 ties to even below", "en_US", "&H20000000000001",
          9007199254740992.0);
  AddRead("en: hexadecimal 2^53+3 ties to even above", "en_US", "&H20000000000003",
          9007199254740996.0);
  // Eighteen more hexadecimal digits scale the tie by 2^72, and the final 1 lifts it just above
  // the middle, so the result is the upper neighbour times 2^72.
  AddRead("en: hexadecimal tie broken by a far digit", "en_US",
          "&H20000000000001" + QByteArray(17, '0') + "1", 9007199254740994.0 * 0x1p72);
  AddRead("en: hexadecimal exact with leading zeros", "en_US", "&H0000001FFFFFFFFFFFFF",
          9007199254740991.0);
  // 4 followed by 17 octal digits is 4 · 8^17 = 2^53, and the last digit adds 1: the same tie as
  // in base 16.
  AddRead("en: octal 2^53+1 ties to even", "en_US", "&O4" + QByteArray(16, '0') + "1",
          9007199254740992.0);
  // Thirteen F and an 8 are 53 one bits, the full precision of a double, and the 242 zeros bring
  // the length to 1024 bits.
  AddRead("en: hexadecimal largest double", "en_US", "&HFFFFFFFFFFFFF8" + QByteArray(242, '0'),
          DBL_MAX);
  // One unit below the digits FFFFFFFFFFFFFC with 242 zeros, which are the overflow tie, so it
  // still rounds down to DBL_MAX.
  AddRead("en: hexadecimal just below the overflow tie", "en_US",
          "&HFFFFFFFFFFFFFB" + QByteArray(242, 'F'), DBL_MAX);
}

// The outcome is checked before the value, since a fault carries 0 and would otherwise pass in the
// rows that expect 0.
void TestNumeric::lenient() {
  QFETCH(QString, region);
  QFETCH(QByteArray, text);
  QFETCH(double, expected);
  const Result r = Read(Reader::Lenient, View(text), RegionNamed(region));
  QVERIFY2(r.outcome == Outcome::Value && Same(r.value, expected),
           "got " + Show(r) + ", expected " + Show(expected));
}

// The strict reader must use up the whole text apart from spaces and tabs around it, accepts only
// the region's own decimal separator, and allows groups only in threes. Each rule has its
// counterpart among the rejected texts in faults_data.
void TestNumeric::strict_data() {
  QTest::addColumn<QString>("region");
  QTest::addColumn<QByteArray>("text");
  QTest::addColumn<double>("expected");

  AddRead("ru: comma is the separator", "ru_RU", "2,5", 2.5);
  AddRead("ru: blanks around", "ru_RU", "  2,5 ", 2.5);
  AddRead("ru: tabs around and minus", "ru_RU", "\t-2,5\t", -2.5);
  AddRead("ru: plus sign", "ru_RU", "+2,5", 2.5);
  // In the Russian and French regions an ordinary, a no-break and a narrow no-break space all
  // separate groups, whichever one the region itself writes.
  AddRead("ru: space groups", "ru_RU", "1 000", 1000);
  AddRead("ru: no-break space groups", "ru_RU", "1\u00A0000,5", 1000.5);
  AddRead("ru: narrow no-break space groups", "ru_RU", "1\u202F000", 1000);
  AddRead("ru: several groups", "ru_RU", "12 345 678", 12345678);
  AddRead("fr: narrow no-break space groups", "fr_FR", "1\u202F000,25", 1000.25);
  AddRead("fr: space groups", "fr_FR", "1 000", 1000);
  AddRead("fr: no-break space groups", "fr_FR", "1\u00A0000", 1000);
  AddRead("en: point is the separator", "en_US", "2.5", 2.5);
  AddRead("en: comma groups", "en_US", "1,000.5", 1000.5);
  AddRead("en: several groups", "en_US", "1,000,000", 1e6);
  // A comma with three digits after it is a group as long as the number starts with a nonzero
  // digit; "0,250" is refused in faults_data.
  AddRead("en: a group after a nonzero digit", "en_US", "1,250", 1250);
  AddRead("en: a zero inside a grouped number", "en_US", "10,250", 10250);
  AddRead("de: comma is the separator", "de_DE", "2,5", 2.5);
  AddRead("de: point groups", "de_DE", "1.000", 1000);
  AddRead("de: point groups with fraction", "de_DE", "1.000,5", 1000.5);
  AddRead("ru: no whole part", "ru_RU", ",5", 0.5);
  AddRead("ru: nothing after the comma", "ru_RU", "5,", 5);
  AddRead("en: no whole part", "en_US", ".5", 0.5);
  AddRead("en: nothing after the point", "en_US", "5.", 5);
  AddRead("ru: negative without whole part", "ru_RU", "-,5", -0.5);
  AddRead("en: exponent", "en_US", "1e5", 1e5);
  AddRead("en: capital exponent with sign", "en_US", "1E-3", 1e-3);
  AddRead("ru: exponent after comma", "ru_RU", "2,5e3", 2500);
  AddRead("ru: exponent with plus and zeros", "ru_RU", "2,5E+03", 2500);
  AddRead("ru: grouped with exponent", "ru_RU", "1 000e3", 1e6);
  AddRead("en: leading zeros", "en_US", "0001", 1);
  AddRead("ru: negative zero", "ru_RU", "-0", 0);
  AddRead("en: zero with huge exponent", "en_US", "0e999999999999999", 0);
  AddRead("ru: underflow reads as zero", "ru_RU", "1e-400", 0);
  AddRead("ru: smallest subnormal", "ru_RU", "4,9e-324", std::numeric_limits<double>::denorm_min());
  // Rounds to a negative zero, which Same accepts as 0.
  AddRead("ru: just below half the smallest subnormal", "ru_RU", "-2,4703282292062327e-324", 0);
  AddRead("ru: largest double", "ru_RU", "1,7976931348623157E308", DBL_MAX);
  AddRead("en: just below the overflow tie", "en_US", "1.797693134862315807e308", DBL_MAX);
}

void TestNumeric::strict() {
  QFETCH(QString, region);
  QFETCH(QByteArray, text);
  QFETCH(double, expected);
  const Result r = Read(Reader::Strict, View(text), RegionNamed(region));
  QVERIFY2(r.outcome == Outcome::Value && Same(r.value, expected),
           "got " + Show(r) + ", expected " + Show(expected));
}

namespace {

// The columns follow the order in faults_data, with the reader first because both readers share
// that table.
void AddFault(const char* name, Reader reader, const char* region, const QByteArray& text,
              Outcome fault) {
  QTest::newRow(name) << reader << QString(region) << text << fault;
}

}  // namespace

void TestNumeric::faults_data() {
  QTest::addColumn<Reader>("reader");
  QTest::addColumn<QString>("region");
  QTest::addColumn<QByteArray>("text");
  QTest::addColumn<Outcome>("fault");

  // Short names so that each row fits on a line and its text stands out.
  const Reader S = Reader::Strict;
  const Reader L = Reader::Lenient;
  const Outcome F = Outcome::FormatFault;
  const Outcome O = Outcome::Overflow;

  AddFault("strict ru: empty", S, "ru_RU", "", F);
  AddFault("strict ru: only blanks", S, "ru_RU", "  \t ", F);
  AddFault("strict ru: percent", S, "ru_RU", "70%", F);
  AddFault("strict ru: letters", S, "ru_RU", "abc", F);
  // The lenient reader takes the same text as 1; here the unfinished exponent spoils the whole
  // text.
  AddFault("strict ru: exponent mark without digits", S, "ru_RU", "1e", F);
  AddFault("strict ru: exponent sign without digits", S, "ru_RU", "1e+", F);
  AddFault("strict ru: exponent without mantissa", S, "ru_RU", "E5", F);
  AddFault("strict ru: two signs", S, "ru_RU", "--1", F);
  AddFault("strict ru: plus then minus", S, "ru_RU", "+-1", F);
  AddFault("strict ru: only a sign", S, "ru_RU", "-", F);
  AddFault("strict ru: only a separator", S, "ru_RU", ",", F);
  AddFault("strict ru: infinity word", S, "ru_RU", "inf", F);
  AddFault("strict ru: not-a-number word", S, "ru_RU", "nan", F);
  AddFault("strict ru: hexadecimal", S, "ru_RU", "&H10", F);
  AddFault("strict ru: C hexadecimal", S, "ru_RU", "0x10", F);
  // Refused because it is neither this region's decimal separator nor its group mark. Reading it
  // as 2.5 would be the lenient rule.
  AddFault("strict ru: point is not the separator", S, "ru_RU", "2.5", F);
  AddFault("strict ru: point is not the separator even for zero", S, "ru_RU", "1.0", F);
  AddFault("strict fr: point is not the separator", S, "fr_FR", "0.5", F);
  AddFault("strict ru: two separators", S, "ru_RU", "1,5,5", F);
  AddFault("strict ru: group before the separator", S, "ru_RU", "1 ,5", F);
  AddFault("strict ru: group after the separator", S, "ru_RU", "1, 5", F);
  AddFault("strict ru: group in the fraction", S, "ru_RU", "1,5 000", F);
  AddFault("strict ru: two groups in a row", S, "ru_RU", "1  000", F);
  AddFault("strict ru: group before the first digit", S, "ru_RU", "\u00A01", F);
  AddFault("strict ru: group after the sign", S, "ru_RU", "- 1", F);
  AddFault("strict ru: group before the exponent", S, "ru_RU", "1 e5", F);
  AddFault("strict ru: blank inside the exponent", S, "ru_RU", "1e 5", F);
  AddFault("strict ru: comma in the exponent", S, "ru_RU", "1e5,5", F);
  // Only spaces and tabs are trimmed at the ends; the lenient reader would delete the line feed.
  AddFault("strict ru: line feed is not trimmed", S, "ru_RU", "1\n", F);
  AddFault("strict en: space is not the en group", S, "en_US", "1 000", F);
  AddFault("strict en: group without digit before", S, "en_US", ",5", F);
  AddFault("strict en: group at the end", S, "en_US", "1,000,", F);
  AddFault("strict en: a decimal comma is not a group", S, "en_US", "2,5", F);
  AddFault("strict de: a decimal point is not a group", S, "de_DE", "0.5", F);
  // A first group may have one to three digits, but each group after it needs exactly three.
  AddFault("strict ru: a short inner group", S, "ru_RU", "1 00 000", F);
  AddFault("strict ru: a long first group before a group", S, "ru_RU", "1000 000", F);
  AddFault("strict en: a long last group", S, "en_US", "1,0000", F);
  // A decimal typed in another region's notation, never a grouped number.
  AddFault("strict en: a group after a leading zero", S, "en_US", "0,250", F);
  AddFault("strict C: a group after a leading zero", S, "C", "0,250", F);
  AddFault("strict C: no group at all", S, "C", "1,250", F);
  AddFault("strict C: no space group either", S, "C", "1 250", F);
  AddFault("strict de: a group after a leading zero", S, "de_DE", "0.250", F);
  AddFault("strict ru: a space group after a leading zero", S, "ru_RU", "0 250", F);
  AddFault("strict ru: a no-break group after a leading zero", S, "ru_RU", "0\u00A0250", F);
  AddFault("strict en: a group after a negative zero", S, "en_US", "-0,125", F);
  AddFault("strict en: a group after two zeros", S, "en_US", "00,250", F);
  // The leading zero is refused even though the first group has three digits and the others are
  // complete.
  AddFault("strict en: a leading zero before two groups", S, "en_US", "012,345,678", F);
  AddFault("strict en: comma and point swapped", S, "en_US", "1.000,5", F);
  AddFault("strict de: comma and point swapped", S, "de_DE", "1,000.5", F);
  AddFault("strict ru: unit after the number", S, "ru_RU", "3,5 см", F);
  AddFault("strict ru: too large", S, "ru_RU", "1e400", O);
  AddFault("strict ru: too large negative", S, "ru_RU", "-1e400", O);
  AddFault("strict ru: just past the largest double", S, "ru_RU", "1,7976931348623159E308", O);
  AddFault("strict en: just past the overflow tie", S, "en_US", "1.797693134862315808e308", O);
  // NumberText writes DBL_MAX this way. Rounded up to 15 digits it lies past the overflow tie, so
  // a written number near the top of the range cannot be read back.
  AddFault("strict en: the largest double as written", S, "en_US", "1.79769313486232E+308", O);
  AddFault("strict ru: four hundred digits", S, "ru_RU", "1" + QByteArray(400, '0'), O);
  AddFault("strict ru: huge exponent", S, "ru_RU", "1e99999999999999999999", O);
  AddFault("lenient en: too large", L, "en_US", "1e400", O);
  AddFault("lenient en: too large negative", L, "en_US", "-1e400", O);
  // With the blanks deleted this is 1e400.
  AddFault("lenient en: too large with blanks", L, "en_US", "1 e 4 0 0", O);
  AddFault("lenient ru: four hundred digits", L, "ru_RU", "1" + QByteArray(400, '0'), O);
  AddFault("lenient en: huge exponent", L, "en_US", "1e99999999999999999999", O);
  AddFault("lenient en: hexadecimal 2^1024", L, "en_US", "&H1" + QByteArray(256, '0'), O);
  // 256 F digits are 2^1024 - 1, which needs 1024 bits; rounding to 53 carries all the way up to
  // 2^1024.
  AddFault("lenient en: hexadecimal rounding up to 2^1024", L, "en_US", "&H" + QByteArray(256, 'F'),
           O);
  // 54 one bits and then zeros: exactly halfway between DBL_MAX and 2^1024. DBL_MAX ends in an odd
  // bit, so the tie goes up and overflows.
  AddFault("lenient en: hexadecimal at the overflow tie", L, "en_US",
           "&HFFFFFFFFFFFFFC" + QByteArray(242, '0'), O);
  // 2 · 8^341 = 2^1024, the first power of two beyond the range.
  AddFault("lenient en: octal 2^1024", L, "en_US", "&O2" + QByteArray(341, '0'), O);
}

// Only the outcome is compared; the value stored beside a fault has no meaning.
void TestNumeric::faults() {
  QFETCH(Reader, reader);
  QFETCH(QString, region);
  QFETCH(QByteArray, text);
  QFETCH(Outcome, fault);
  const Result r = Read(reader, View(text), RegionNamed(region));
  QVERIFY2(r.outcome == fault, "got " + Show(r) + ", expected " + OutcomeName(fault));
}

// Texts of a megabyte: each must read in linear time and keep its value exactly.
void TestNumeric::longTexts_data() {
  QTest::addColumn<Reader>("reader");
  QTest::addColumn<QString>("region");
  QTest::addColumn<QByteArray>("text");
  QTest::addColumn<Outcome>("outcome");
  QTest::addColumn<double>("expected");

  // Shared by many rows below, which place it before the point, after it, or ahead of one last
  // digit that matters.
  const QByteArray zeros(1'000'000, '0');
  const auto add = [](const char* name, Reader reader, const char* region, const QByteArray& text,
                      Outcome outcome, double expected) {
    QTest::newRow(name) << reader << QString(region) << text << outcome << expected;
  };
  const Reader L = Reader::Lenient;
  const Reader S = Reader::Strict;
  const Outcome V = Outcome::Value;

  add("lenient: a megabyte of digits overflows", L, "en_US", "1" + zeros, Outcome::Overflow, 0);
  add("strict: a megabyte of digits overflows", S, "en_US", "1" + zeros, Outcome::Overflow, 0);
  add("lenient: a megabyte of threes after the point", L, "en_US",
      "0." + QByteArray(1'000'000, '3'), V, 1.0 / 3.0);
  add("strict: a megabyte of threes after the comma", S, "ru_RU", "0," + QByteArray(1'000'000, '3'),
      V, 1.0 / 3.0);
  add("lenient: a megabyte of blanks first", L, "en_US", QByteArray(1'000'000, ' ') + "5", V, 5);
  add("strict: a megabyte of blanks around", S, "ru_RU",
      QByteArray(500'000, ' ') + "5" + QByteArray(500'000, '\t'), V, 5);
  // Half a million ones remain once the blanks are deleted, so the value is 0.111..., which rounds
  // to the same double as 1/9.
  add("lenient: digits between blanks", L, "en_US", "0." + QByteArray("1 ").repeated(500'000), V,
      1.0 / 9.0);
  // The groups make 10^750000 and the exponent cancels it. The 5 after the comma adds only 5 ·
  // 10^-750001, too little to move the result off 1.
  add("strict: a megabyte of groups", S, "ru_RU",
      "1" + QByteArray(" 000").repeated(250'000) + ",5e-750000", V, 1);
  add("lenient: a megabyte of junk", L, "en_US", QByteArray(1'000'000, 'x'), V, 0);
  add("strict: a megabyte of junk", S, "en_US", QByteArray(1'000'000, 'x'), Outcome::FormatFault,
      0);
  add("lenient: below the smallest subnormal", L, "en_US", "0." + zeros + "1", V, 0);
  // A million zeros after the point make the digits 25 worth 2.5 · 10^-1000001, and the exponent
  // restores 2.5. Judging by the exponent alone would report an overflow, and by the leading zeros
  // alone a zero.
  add("lenient: leading zeros undone by the exponent", L, "en_US", "0." + zeros + "25e1000001", V,
      2.5);
  add("strict: whole digits undone by the exponent", S, "en_US", "1" + zeros + "e-1000000", V, 1);
  // The value is 1 + 10^-1000001. The last digit must be noticed, yet it is far below half a step
  // and changes nothing.
  add("lenient: far digit just above one", L, "en_US", "1" + zeros + "1e-1000001", V, 1);
  add("lenient: tie at 2^53+1 rounds to even", L, "en_US", "9007199254740993." + zeros, V,
      9007199254740992.0);
  // Without the last digit this is the tie of the row above, which goes to ...992; with it the
  // number is just over the middle and must give ...994. A reader that stops after some fixed
  // number of digits fails here.
  add("lenient: tie broken by a digit a megabyte away", L, "en_US",
      "9007199254740993." + zeros + "1", V, 9007199254740994.0);
  add("strict: tie broken by a digit a megabyte away", S, "de_DE",
      "9.007.199.254.740.993," + zeros + "1", V, 9007199254740994.0);
  add("lenient: hexadecimal of a megabyte overflows", L, "en_US", "&H" + QByteArray(1'000'000, 'f'),
      Outcome::Overflow, 0);
  add("lenient: hexadecimal zeros of a megabyte", L, "en_US", "&H" + zeros + "ff", V, 255);
}

void TestNumeric::longTexts() {
  QFETCH(Reader, reader);
  QFETCH(QString, region);
  QFETCH(QByteArray, text);
  QFETCH(Outcome, outcome);
  QFETCH(double, expected);
  const Result r = Read(reader, View(text), RegionNamed(region));
  // The value is compared only where a number is expected; rows that expect a fault hold a
  // placeholder 0.
  QVERIFY2(r.outcome == outcome && (outcome != Outcome::Value || Same(r.value, expected)),
           "got " + Show(r) + ", expected " + Show(Result{outcome, expected}));
}

// The rules these rows fix: 15 significant digits without trailing zeros or grouping, plain digits
// from 1e-4 up to but not including 1e15, and outside that an exponent with a sign and at least
// two digits.
void TestNumeric::numberText_data() {
  QTest::addColumn<QString>("region");
  QTest::addColumn<double>("value");
  QTest::addColumn<QByteArray>("expected");
  const auto add = [](const char* name, const char* region, double value, const char* expected) {
    QTest::newRow(name) << QString(region) << value << QByteArray(expected);
  };

  add("ru: comma", "ru_RU", 2.5, "2,5");
  add("en: point", "en_US", 2.5, "2.5");
  add("de: comma", "de_DE", 2.5, "2,5");
  add("fr: comma", "fr_FR", 2.5, "2,5");
  add("ru: leading zero", "ru_RU", 0.25, "0,25");
  add("en: negative below one", "en_US", -0.25, "-0.25");
  add("ru: third in 15 digits", "ru_RU", 1.0 / 3.0, "0,333333333333333");
  add("en: two thirds rounded up", "en_US", 2.0 / 3.0, "0.666666666666667");
  // The sum is 0.30000000000000004 as a double; the stray digit is the 17th, so rounding to 15
  // removes it.
  add("en: sum error hidden", "en_US", 0.1 + 0.2, "0.3");
  add("ru: product error hidden", "ru_RU", 0.42 / 0.6 * 100, "70");
  add("ru: whole number", "ru_RU", 100, "100");
  add("de: no grouping", "de_DE", 1234.5, "1234,5");
  add("fr: million without groups", "fr_FR", 1e6, "1000000");
  add("en: 15 digits whole", "en_US", 123456789012345, "123456789012345");
  add("en: 1e14 whole", "en_US", 1e14, "100000000000000");
  add("ru: 16 digits in exponent form", "ru_RU", 1234567890123456, "1,23456789012346E+15");
  add("en: rounds to 15 digits below 1e15", "en_US", 999999999999999.4, "999999999999999");
  // The form is chosen after rounding: the value is below 1e15, but its 15 digits round up to
  // 1E+15. The row for 9.99999999999999951e-5 checks the same at the lower switch.
  add("en: rounds up into exponent form", "en_US", 999999999999999.5, "1E+15");
  add("en: 1e15", "en_US", 1e15, "1E+15");
  add("ru: 1e16", "ru_RU", 1e16, "1E+16");
  add("ru: large with fraction digits", "ru_RU", 1.5e300, "1,5E+300");
  add("en: large with fraction digits", "en_US", 1.5e300, "1.5E+300");
  add("en: three exponent digits", "en_US", 1e100, "1E+100");
  add("ru: 1e-4 in positional form", "ru_RU", 1e-4, "0,0001");
  add("ru: rounds up to 1e-4", "ru_RU", 9.99999999999999951e-5, "0,0001");
  add("en: 5e-5 in exponent form", "en_US", 5e-5, "5E-05");
  add("ru: 2.5e-6 in exponent form", "ru_RU", 2.5e-6, "2,5E-06");
  add("en: negative small", "en_US", -1e-5, "-1E-05");
  add("ru: zero", "ru_RU", 0.0, "0");
  // The sign of zero is dropped, which "%.15G" would keep.
  add("ru: negative zero", "ru_RU", -0.0, "0");
  add("ru: smallest subnormal", "ru_RU", std::numeric_limits<double>::denorm_min(),
      "4,94065645841247E-324");
  add("en: largest double", "en_US", DBL_MAX, "1.79769313486232E+308");
  add("de: negative large", "de_DE", -DBL_MAX, "-1,79769313486232E+308");
}

void TestNumeric::numberText() {
  QFETCH(QString, region);
  QFETCH(double, value);
  QFETCH(QByteArray, expected);
  QCOMPARE(QByteArray::fromStdString(NumberText(value, RegionNamed(region))), expected);
}

// Callers never pass these; a fault reaches the pupil as a message rather than a wrong number.
void TestNumeric::numberTextOfNonFinite_data() {
  QTest::addColumn<double>("value");
  QTest::addColumn<Outcome>("fault");
  QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << Outcome::Invalid;
  QTest::newRow("infinity") << HUGE_VAL << Outcome::Overflow;
  QTest::newRow("negative infinity") << -HUGE_VAL << Outcome::Overflow;
}

// Each region must give the same fault, since the value is unusable before any separator comes
// into play.
void TestNumeric::numberTextOfNonFinite() {
  QFETCH(double, value);
  QFETCH(Outcome, fault);
  for (const char* name : kRegionNames) {
    const Result r = Catching([&] {
      (void)NumberText(value, RegionNamed(name));
      // The text is thrown away; the 0.0 only gives Catching its double. If NumberText returned
      // normally, the outcome would be Value and the check would fail.
      return 0.0;
    });
    QVERIFY2(r.outcome == fault, name);
  }
}

// Two numbers count as the same when their 15 significant digits agree. A tolerance would behave
// differently: neighbours on either side of a rounding border differ, however close they are.
void TestNumeric::sameNumber_data() {
  QTest::addColumn<double>("computed");
  QTest::addColumn<double>("typed");
  QTest::addColumn<bool>("same");
  const auto add = [](const char* name, double computed, double typed, bool same) {
    QTest::newRow(name) << computed << typed << same;
  };
  add("0.1*3 against 0.3", 0.1 * 3, 0.3, true);
  add("1/3 against 0.333", 1.0 / 3, 0.333, false);
  add("1/3 against its 15 digits", 1.0 / 3, 0.333333333333333, true);
  // Written in 15 digits the typed number ends in 330 and the computed one in 333, so a pupil who
  // gives one digit too few is told it is wrong.
  add("1/3 against 14 digits", 1.0 / 3, 0.33333333333333, false);
  add("2/3 against its 15 digits rounded up", 2.0 / 3, 0.666666666666667, true);
  // 2/3 rounds up to a final 7, so the digits cut off at 6 do not match.
  add("2/3 against 15 digits cut off", 2.0 / 3, 0.666666666666666, false);
  add("10/40 against 0.25", 10.0 / 40, 0.25, true);
  add("0.42/0.6*100 against 70", 0.42 / 0.6 * 100, 70, true);
  add("negative zero against zero", -0.0, 0.0, true);
  add("sign matters", -0.25, 0.25, false);
  add("subnormal is not zero", 1e-320, 0.0, false);
  // The last 1 is the 15th significant digit and still counts; in the next row it is the 16th and
  // is rounded away.
  add("differs in the 15th digit", 1.00000000000001, 1, false);
  add("differs in the 16th digit", 1.000000000000001, 1, true);
  add("large product", 1e300 * 3, 3e300, true);
  add("neighbouring doubles", 0.3, std::nextafter(0.3, 1.0), true);
  add("not a number never matches", std::numeric_limits<double>::quiet_NaN(),
      std::numeric_limits<double>::quiet_NaN(), false);
}

// Compared both ways round, because the order of the two arguments must not affect the answer.
void TestNumeric::sameNumber() {
  QFETCH(double, computed);
  QFETCH(double, typed);
  QFETCH(bool, same);
  QCOMPARE(SameNumber(computed, typed), same);
  QCOMPARE(SameNumber(typed, computed), same);
}

// Operands are written as constants inside each evaluation, as the labs do, so that a compiler
// able to fold them past the flag check would make these rows fail.
void TestNumeric::evaluate_data() {
  QTest::addColumn<Evaluation>("evaluation");
  QTest::addColumn<Outcome>("outcome");
  QTest::addColumn<double>("expected");
  // The evaluation last, so that clang-format lays a row out alike in every version.
  const auto add = [](const char* name, Outcome outcome, double expected, Evaluation e) {
    QTest::newRow(name) << e << outcome << expected;
  };
  // Evaluation is a plain function pointer, and only a lambda without captures converts to one.
  // Being static, divide and multiply can be named inside the rows' lambdas without being
  // captured.
  static constexpr auto divide = [](double a, double b) { return a / b; };
  static constexpr auto multiply = [](double a, double b) { return a * b; };
  using O = Outcome;

  add("0/0 is invalid", O::Invalid, 0, [] { return Evaluate(divide, 0.0, 0.0); });
  add("1/0 is division by zero", O::DivisionByZero, 0, [] { return Evaluate(divide, 1.0, 0.0); });
  add("-1/0 is division by zero", O::DivisionByZero, 0, [] { return Evaluate(divide, -1.0, 0.0); });
  // The operands reach divide as doubles, so this is a floating-point pole and not an integer
  // division by zero, which C++ leaves undefined.
  add("integer 5/0 is division by zero", O::DivisionByZero, 0,
      [] { return Evaluate(divide, 5, 0); });
  add("1e308*10 overflows", O::Overflow, 0, [] { return Evaluate(multiply, 1e308, 10.0); });
  add("-1e308*10 overflows", O::Overflow, 0, [] { return Evaluate(multiply, -1e308, 10.0); });
  add("largest/0.5 overflows", O::Overflow, 0, [] { return Evaluate(divide, DBL_MAX, 0.5); });
  add("square root of -1 is invalid", O::Invalid, 0,
      [] { return Evaluate([](double a) { return std::sqrt(a); }, -1.0); });
  // A C library that reports a pole through errno alone (the Windows runtimes) gives no way to
  // tell it from an overflow; one that raises the flag gives division by zero.
  add("log of 0 is division by zero, or an overflow where only errno tells",
      PoleRaisesFlag() ? O::DivisionByZero : O::Overflow, 0,
      [] { return Evaluate([](double a) { return std::log(a); }, 0.0); });
  add("exp of 1000 overflows", O::Overflow, 0,
      [] { return Evaluate([](double a) { return std::exp(a); }, 1000.0); });
  // The quotient 1e-318 is subnormal and has lost precision. Underflow is no fault, so the value
  // comes back as it is.
  add("1e-308/1e10 underflows quietly", O::Value, 1e-318,
      [] { return Evaluate(divide, 1e-308, 1e10); });
  add("1e-300*1e-300 underflows to zero", O::Value, 0,
      [] { return Evaluate(multiply, 1e-300, 1e-300); });
  // Nearly every decimal sum raises the inexact flag, so treating that flag as a fault would
  // reject ordinary work.
  add("0.1+0.2 is inexact, not a fault", O::Value, 0.30000000000000004,
      [] { return Evaluate([](double a, double b) { return a + b; }, 0.1, 0.2); });
  add("integer operands divide as doubles", O::Value, 3.5, [] { return Evaluate(divide, 7, 2); });
  add("largest times one stays finite", O::Value, DBL_MAX,
      [] { return Evaluate(multiply, DBL_MAX, 1.0); });
  // Checked against the same operations in the same order, since the comparison is to the bit and
  // another order could round differently.
  add("three operands", O::Value, 0.42 * 100 / 0.6, [] {
    return Evaluate([](double a, double b, double c) { return a * b / c; }, 0.42, 100, 0.6);
  });
}

void TestNumeric::evaluate() {
  QFETCH(Evaluation, evaluation);
  QFETCH(Outcome, outcome);
  QFETCH(double, expected);
  // Flags left over from earlier work must not be taken for this evaluation's.
  std::feraiseexcept(FE_ALL_EXCEPT);
  // All floating-point flags are up at this moment, so the row passes only if Evaluate ignores
  // what was raised before it began.
  const Result r = Catching(evaluation);
  QVERIFY2(r.outcome == outcome && (outcome != Outcome::Value || Same(r.value, expected)),
           "got " + Show(r) + ", expected " + Show(Result{outcome, expected}));
}

// Random texts in each region's notation, strict and lenient, against strtod_l on the same number
// in C notation.
void TestNumeric::readersAgreeWithCLibrary() {
  // Declared ahead of texts, which keeps a reference to it.
  const CLibrary c;
  DecimalTexts texts(c);
  constexpr int kCount = 200'000;
  // Endings that must not change a lenient reading: a unit, a percent sign, a second point, or an
  // exponent mark with no digits after it. None begins with a digit, which would lengthen the
  // number.
  const char* const junk[] = {"", " см", "%", "x1", ";5", "e", "E+", "e-", "."};
  const char* const blanks[] = {" ", "\t", "\n"};
  // Strict texts get only spaces and tabs around them; a line feed belongs to the lenient blanks
  // above and would be a format fault here.
  const char* const around[] = {"", " ", "\t", "  "};
  const char* const spaces[] = {" ", "\u00A0", "\u202F"};

  for (int k = 0; k < kCount; ++k) {
    // One text in C notation and one reference result serve all four regions; only the spelling
    // changes between them.
    const std::string canonical = texts.Next();
    const Result expected = c.Read(canonical);
    const Pieces p = Split(canonical);
    for (const char* name : kRegionNames) {
      const Region region = RegionNamed(name);
      const bool spaceGroup = region.group != "." && region.group != ",";

      // Grouped numbers group every three digits from the right, as the region writes them,
      // and never start with a zero.
      std::string strict = around[texts.Pick(4)] + p.sign;
      const bool grouped = texts.Pick(4) == 0;
      std::string whole = p.whole;
      // Removes leading zeros but keeps the last digit, so "007" becomes "7" and "000" becomes
      // "0". For an empty whole part size() - 1 wraps round to the largest value, and erasing from
      // an empty string does nothing.
      if (grouped) whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size() - 1));
      for (std::size_t d = 0; d < whole.size(); ++d) {
        // A mark goes before a digit when the digits left, this one included, are a multiple of
        // three: "1234567" gets it before the 2 and the 5. The test for d > 0 keeps "123" from
        // starting with one.
        if (grouped && d > 0 && (whole.size() - d) % 3 == 0)
          strict += spaceGroup ? spaces[texts.Pick(3)] : region.group;
        strict += whole[d];
      }
      if (p.point) strict += region.decimal + p.fraction;
      strict += p.exponent + around[texts.Pick(4)];

      std::string plain = p.sign + p.whole;
      // The lenient reader takes the point in every region as well as the region's own separator,
      // so either is used at random.
      if (p.point) plain += (texts.Pick(2) ? std::string(".") : region.decimal) + p.fraction;
      plain += p.exponent;
      std::string lenient;
      for (char ch : plain) {
        // Blanks may fall anywhere, even between the sign and the first digit or inside the
        // exponent.
        if (texts.Pick(10) == 0) lenient += blanks[texts.Pick(3)];
        lenient += ch;
      }
      lenient += junk[texts.Pick(static_cast<int>(std::size(junk)))];

      for (const auto& [reader, text] :
           {std::pair{Reader::Strict, strict}, std::pair{Reader::Lenient, lenient}}) {
        const Result got = Read(reader, text, region);
        // Compared by bits, so a negative zero must keep its sign here, as the reference does for
        // texts such as "-0.0" or a vanishing negative number.
        const bool ok =
            got.outcome == expected.outcome &&
            (got.outcome != Outcome::Value || std::bit_cast<std::uint64_t>(got.value) ==
                                                  std::bit_cast<std::uint64_t>(expected.value));
        if (!ok) {
          // QFAIL returns from the slot, so only the first mismatch is reported, with the regional
          // text and the C text it was built from.
          QFAIL(qPrintable(QString("%1 %2 «%3» (from %4): got %5, expected %6")
                               .arg(reader == Reader::Strict ? "strict" : "lenient", name,
                                    QString::fromStdString(text), QString::fromStdString(canonical),
                                    QString(Show(got)), QString(Show(expected)))));
        }
      }
    }
  }
}

// Random doubles written in each region against "%.15G" in the C locale, and read back by both
// readers as the double nearest to their 15 significant digits (an overflow where those digits
// exceed the largest double: NumberText stays true to the digits rather than to readability).
void TestNumeric::numberTextAgreesWithCLibraryAndReadsBack() {
  const CLibrary c;
  DecimalTexts texts(c);
  // Takes its random numbers from texts, so the declarations have to stay in this order.
  Doubles doubles(texts, c);
  constexpr int kCount = 200'000;

  for (int k = 0; k < kCount; ++k) {
    const double x = doubles.Next();
    std::string reference = c.Format("%.15G", x);
    // The C library keeps the sign of a negative zero and NumberText drops it; this is the one
    // place where the two forms are meant to differ.
    if (reference == "-0") reference = "0";
    // The text read back is expected to give this value and not x: 1/3 is written as
    // 0.333333333333333, whose nearest double is a different one.
    const Result rounded = c.Round15(x);
    for (const char* name : kRegionNames) {
      const Region region = RegionNamed(name);
      std::string expected;
      // The reference has no grouping, so exchanging the point for the region's separator is all
      // that is needed.
      for (char ch : reference) {
        if (ch == '.')
          expected += region.decimal;
        else
          expected += ch;
      }
      const std::string text = NumberText(x, region);
      if (text != expected)
        QFAIL(qPrintable(QString("%1 %2: wrote %3, expected %4")
                             .arg(name, QString(Show(x)), QString::fromStdString(text),
                                  QString::fromStdString(expected))));
      for (Reader reader : {Reader::Strict, Reader::Lenient}) {
        const Result back = Read(reader, text, region);
        // Plain comparison suits both special cases: a negative zero in rounded equals the 0 that
        // was read back, and when both overflow both values are 0.
        if (back.outcome != rounded.outcome || back.value != rounded.value)
          QFAIL(qPrintable(QString("%1 %2: «%3» read back as %4, expected %5")
                               .arg(reader == Reader::Strict ? "strict" : "lenient", name,
                                    QString::fromStdString(text), QString(Show(back)),
                                    QString(Show(rounded)))));
      }
    }
  }
}

// Provides a main that creates no application object, so nothing tested here may depend on one.
// The moc output is included below because a class with Q_OBJECT is defined in this source file
// and not in a header.
QTEST_APPLESS_MAIN(TestNumeric)
#include "test_numeric.moc"
