#include "ui/qt/warm_up.h"

#include <QWidget>

namespace veltaro::ui::qt {

void PrepareInIdleTime(QWidget*, std::vector<const WindowDesc*>) {}
bool PreparingInIdleTime() {
  return false;
}

}  // namespace veltaro::ui::qt
