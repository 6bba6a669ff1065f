// The pupil's regional number format, as the form reports it and the number rules take it.
#pragma once

#include <string>

namespace veltaro::numeric {

// The pupil's regional number format. Both separators are UTF-8 strings of one character
// (ru_RU: "," and U+00A0 no-break space; en_US: "." and ",").
struct Region {
  std::string decimal = ".";
  std::string group = ",";
};

}  // namespace veltaro::numeric
