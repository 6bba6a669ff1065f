// The start-up steps that differ between platforms; the build compiles one implementation.
#pragma once

#include <QString>

namespace veltaro::ui::qt::platform {

// First of all, before anything opens a file: a standard descriptor the program was started
// without is taken by a placeholder, so that nothing the program opens later (the connection to
// the window system) becomes its standard input, output or error.
void HoldStandardDescriptors();
// Before the QApplication exists.
void BeforeApplication();
// Once the QApplication exists, before the first window: fonts the platform does not have.
void AfterApplication();
// Before the usage or the version is printed: makes them reach the terminal the program was
// started from.
void AttachTerminal();
// Whether the desktop asks programs for high contrast. Read once at start, cheaply: nothing
// that waits for another process.
bool DesktopAsksHighContrast();
// The folder that holds Qt's own catalogues (qtbase_ru.qm, ...).
QString QtCatalogueFolder();

}  // namespace veltaro::ui::qt::platform
