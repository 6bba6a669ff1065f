// The pupil's number format as Qt's locale gives it.
#pragma once

#include <QLocale>

#include "numeric/number.h"

namespace veltaro::ui::qt {

// Qt's C locale groups with a comma, but the C library's has no group separator, and on a machine
// left in it (no region set) a Russian pupil's 1,250 is a decimal comma, not 1250: there the
// strict reading accepts no groups at all.
inline numeric::Region RegionOf(const QLocale& locale) {
  const bool c = locale.language() == QLocale::C;
  // QString(...) around both: Qt 6 gives them as strings, Qt 5 as single characters.
  return {QString(locale.decimalPoint()).toStdString(),
          c ? std::string() : QString(locale.groupSeparator()).toStdString()};
}

}  // namespace veltaro::ui::qt
