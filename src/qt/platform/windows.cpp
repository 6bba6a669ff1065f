// Start-up on Windows. Windows has no Book Antiqua in every edition and no metric-compatible
// sans, so the two faces the windows are drawn in on Linux travel inside the executable
// (files_built_in.cpp).
#include <windows.h>

#include <QString>
#include <cstdio>

#include "qt/platform/files.h"
#include "qt/platform/platform.h"

namespace veltaro::ui::qt::platform {

// Windows gives the program's own files and sockets handles apart from the C runtime's
// descriptors 0 to 2, so a missing standard stream is never anything else.
void HoldStandardDescriptors() {}

void BeforeApplication() {}

void AfterApplication() {
  AddFaces();
}

// A window program started from a console has no standard output of its own unless it was
// redirected; it then writes to the console it was started from, in UTF-8.
void AttachTerminal() {
  if (GetStdHandle(STD_OUTPUT_HANDLE) != nullptr) return;
  if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;
  SetConsoleOutputCP(CP_UTF8);
  std::freopen("CONOUT$", "w", stdout);
  std::freopen("CONOUT$", "w", stderr);
}

// The high-contrast mode of Windows' accessibility settings (Left Alt+Left Shift+Print Screen,
// or a contrast theme).
bool DesktopAsksHighContrast() {
  HIGHCONTRASTW contrast{};
  contrast.cbSize = static_cast<UINT>(sizeof contrast);
  return SystemParametersInfoW(SPI_GETHIGHCONTRAST, contrast.cbSize, &contrast, 0) &&
         (contrast.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

QString QtCatalogueFolder() {
  return CatalogueFolder();
}

}  // namespace veltaro::ui::qt::platform
