// Start-up on Windows. Windows has no Book Antiqua in every edition and no metric-compatible
// sans, so the two faces the windows are drawn in on Linux travel inside the executable.
#include <windows.h>

#include <QFontDatabase>
#include <QString>
#include <cstdio>

#include "ui/qt/platform/platform.h"

namespace veltaro::ui::qt::platform {

void BeforeApplication() {}

void AfterApplication() {
  // Registered from the program's resources: in memory for this process only, nothing is
  // installed into the system's font folder.
  static const char* const kFaces[] = {
      ":/fonts/LiberationSans-Regular.ttf",
      ":/fonts/LiberationSans-Bold.ttf",
      ":/fonts/P052-BoldItalic.otf",
  };
  for (const char* face : kFaces) QFontDatabase::addApplicationFont(QString::fromLatin1(face));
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

// Built in, like the faces: the Qt inside the program has no folder of its own on the machine.
QString QtCatalogueFolder() {
  return QStringLiteral(":/translations");
}

}  // namespace veltaro::ui::qt::platform
