// The regions the suites, the fuzz targets and the number benchmark try, each as the separators
// the program reads from the region's settings.
#pragma once

#include "numeric/region.h"

namespace veltaro::test_regions {

inline const numeric::Region kRussian{",", "\u00A0"};  // ru_RU: no-break space groups
inline const numeric::Region kEnglish{".", ","};       // en_US
inline const numeric::Region kGerman{",", "."};        // de_DE
inline const numeric::Region kFrench{",", "\u202F"};   // fr_FR: narrow no-break space groups
inline const numeric::Region kUntuned{".", ""};        // the C locale of an untuned machine

}  // namespace veltaro::test_regions
