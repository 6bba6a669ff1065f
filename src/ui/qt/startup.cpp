// Process-wide settings made before the QApplication exists.
#include "ui/qt/program.h"

namespace veltaro::ui::qt {

void PrepareEnvironment() {}

}  // namespace veltaro::ui::qt
