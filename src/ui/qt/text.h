// The window tables' UTF-8 texts as Qt strings.
#pragma once

#include <QString>
#include <string_view>

namespace veltaro::ui::qt {

inline QString Q(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

}  // namespace veltaro::ui::qt
