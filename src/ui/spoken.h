// What a screen reader is given to say for a number, where the text on screen would be misread.
#pragma once

#include <string>
#include <string_view>

#include "numeric/number.h"

namespace veltaro::ui {

// A whole text in exponent form ([sign] digits [separator digits] E|e [sign] digits, the
// separator the region's decimal one, as `NumberText` writes 5,3E-05) said in Russian words:
// «5,3 умножить на 10 в минус пятой степени». The mantissa keeps its digits and the region's
// separator, which a voice reads well; the signs and the power are words. Any other text, and
// powers of a thousand and more, come back as they are.
std::string SpokenNumber(std::string_view text, const numeric::Region& region);

}  // namespace veltaro::ui
