// The window tables' UTF-8 texts as Qt strings.
#pragma once

#include <QString>
#include <string_view>

#include "qt/qt_compat.h"

namespace veltaro::ui::qt {

inline QString Q(std::string_view s) {
  return QString::fromUtf8(s.data(), QtSizeOf(s.size()));
}

}  // namespace veltaro::ui::qt
