// What all number fuzz targets share: the first byte picks the pupil's region, and a broken
// property stops the run at once so that libFuzzer keeps the input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "numeric/number.h"
#include "regions.h"

namespace veltaro::fuzz {

inline numeric::Region TakeRegion(const std::uint8_t*& data, std::size_t& size) {
  using namespace test_regions;
  static const numeric::Region regions[] = {kRussian, kEnglish, kGerman, kFrench, kUntuned};
  if (size == 0) return regions[0];
  const numeric::Region& r = regions[data[0] % std::size(regions)];
  ++data;
  --size;
  return r;
}

[[noreturn]] inline void Broken(const char* property) {
  std::fprintf(stderr, "property broken: %s\n", property);
  std::abort();
}

inline void Expect(bool holds, const char* property) {
  if (!holds) Broken(property);
}

}  // namespace veltaro::fuzz
