// Process-wide settings of the Qt adapter: what must precede the QApplication, and what needs it.
#pragma once

namespace veltaro::ui::qt {

// Application-wide settings that must precede the QApplication.
void PrepareEnvironment();
// Settings that need the QApplication: style, fonts.
void PrepareApplication();

}  // namespace veltaro::ui::qt
