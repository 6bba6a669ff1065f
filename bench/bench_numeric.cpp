// Reading megabyte texts and short typical inputs, and writing results, with the cost of the
// bare std::to_chars call beside NumberText for comparison.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "numeric/number.h"
#include "regions.h"

namespace {

using veltaro::numeric::LenientNumber;
using veltaro::numeric::NumberFormatFault;
using veltaro::numeric::NumberText;
using veltaro::numeric::Region;
using veltaro::numeric::StrictNumber;

using veltaro::test_regions::kRussian;
constexpr std::size_t kMegabyte = 1 << 20;

enum Text { kDigits, kBlanks, kJunk };

// Digits after "0," so that the value stays finite; blanks before a single digit; letters.
std::string MegabyteOf(Text kind) {
  switch (kind) {
    case kDigits:
      // Two bytes of prefix and 1048574 sevens give 1048576 bytes, the size the other kinds have
      // too, so their byte rates compare directly.
      return "0," + std::string(kMegabyte - 2, '7');
    case kBlanks:
      return std::string(kMegabyte - 1, ' ') + "5";
    case kJunk:
      return std::string(kMegabyte, 'x');
  }
  return {};
}

template <class Read>
void Megabyte(benchmark::State& state, Text kind, Read read) {
  const std::string text = MegabyteOf(kind);
  for (auto _ : state) {
    // A refused text costs its throw and catch inside the timed loop, so a refusal is measured
    // like a result. Only NumberFormatFault is swallowed here.
    try {
      benchmark::DoNotOptimize(read(text));
    } catch (const NumberFormatFault&) {
    }
  }
  // Widened before multiplying, because 4096 iterations of 1048576 bytes already make 2^32, which
  // a 32-bit count cannot hold.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(text.size()));
}

void BM_LenientMegabyte(benchmark::State& state, Text kind) {
  Megabyte(state, kind, [](const std::string& t) { return LenientNumber(t, kRussian); });
}
void BM_StrictMegabyte(benchmark::State& state, Text kind) {
  Megabyte(state, kind, [](const std::string& t) { return StrictNumber(t, kRussian); });
}
BENCHMARK_CAPTURE(BM_LenientMegabyte, digits, kDigits);
BENCHMARK_CAPTURE(BM_LenientMegabyte, blanks, kBlanks);
BENCHMARK_CAPTURE(BM_LenientMegabyte, junk, kJunk);
BENCHMARK_CAPTURE(BM_StrictMegabyte, digits, kDigits);
BENCHMARK_CAPTURE(BM_StrictMegabyte, blanks, kBlanks);
BENCHMARK_CAPTURE(BM_StrictMegabyte, junk, kJunk);

// What pupils type into the boxes.
const std::vector<std::string> kTypical = {"2,5",    "0,42",  "100",      " 12,75 ", "1 000",
                                           "3,5e-2", "0,001", "-4",       "7",       "9,81",
                                           "1250",   "0,6",   "1234,567", "45",      "0,333"};

// One iteration reads the whole list. There is no catch here, so an entry that either reader
// refuses would throw out of the benchmark: add only texts both accept.
template <class Read>
void Typical(benchmark::State& state, Read read) {
  std::int64_t bytes = 0;
  for (auto _ : state) {
    for (const std::string& t : kTypical) {
      benchmark::DoNotOptimize(read(t));
      bytes += static_cast<std::int64_t>(t.size());
    }
  }
  // Items are single numbers: 15 texts a pass, 62 bytes together, so 1000 iterations count 15000
  // items and 62000 bytes.
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(kTypical.size()));
  state.SetBytesProcessed(bytes);
}

void BM_LenientTypical(benchmark::State& state) {
  Typical(state, [](const std::string& t) { return LenientNumber(t, kRussian); });
}
void BM_StrictTypical(benchmark::State& state) {
  Typical(state, [](const std::string& t) { return StrictNumber(t, kRussian); });
}
BENCHMARK(BM_LenientTypical);
BENCHMARK(BM_StrictTypical);

// Results of lab formulas and arbitrary doubles, fixed by seed.
std::vector<double> Results() {
  std::vector<double> xs = {2.5,    0.7,  70.00000000000001, 1.0 / 3,          9.81, 1250,
                            0.0042, 5e-5, 1.5e300,           123456789012345.0};
  // The engine's sequence for a seed is fixed by the standard but the distribution's algorithm is
  // not, so the 990 values added to the ten above may differ between standard libraries.
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<double> spread(-1e6, 1e6);
  while (xs.size() < 1000) xs.push_back(spread(rng));
  return xs;
}

void BM_NumberText(benchmark::State& state) {
  const std::vector<double> xs = Results();
  for (auto _ : state)
    for (double x : xs) benchmark::DoNotOptimize(NumberText(x, kRussian));
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(xs.size()));
}

// The conversion NumberText is built on, alone: the rest is its own overhead.
void BM_ToCharsAlone(benchmark::State& state) {
  // The same list as BM_NumberText uses, so that the time per item differs only by the extra work.
  const std::vector<double> xs = Results();
  char buffer[32];
  for (auto _ : state) {
    for (double x : xs) {
      // Precision 14 means one digit before the point and 14 after it, 15 significant in all. The
      // longest result, such as -1.79769313486232e+308, takes 22 characters, so 32 suffice.
      auto r = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::scientific, 14);
      benchmark::DoNotOptimize(r.ptr);
      // Makes the compiler treat the buffer as read, so the stored digits cannot be optimised
      // away.
      benchmark::ClobberMemory();
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(xs.size()));
}
BENCHMARK(BM_NumberText);
BENCHMARK(BM_ToCharsAlone);

}  // namespace
