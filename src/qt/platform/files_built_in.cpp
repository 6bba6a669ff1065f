// The faces and Qt's Russian catalogue travel inside the executable: the systems this build is
// for have neither Book Antiqua's metric twin nor, always, Liberation Sans, and the Qt inside the
// program has no folder of its own on the machine.
#include <QFontDatabase>
#include <QString>

#include "qt/platform/files.h"

// The two sets live in a static library, where the linker keeps only what something names;
// Qt's macro declares the set's function where it stands, so this is outside any namespace.
static void NameBuiltInFiles() {
  static const bool named = [] {
    Q_INIT_RESOURCE(fonts);
    Q_INIT_RESOURCE(catalogues);
    return true;
  }();
  (void)named;
}

namespace veltaro::ui::qt::platform {

void AddFaces() {
  NameBuiltInFiles();
  // Registered from the program's resources: in memory for this process only, nothing is
  // installed into the system's font folder.
  static const char* const kFaces[] = {
      ":/fonts/LiberationSans-Regular.ttf",
      ":/fonts/LiberationSans-Bold.ttf",
      ":/fonts/P052-BoldItalic.otf",
  };
  for (const char* face : kFaces) QFontDatabase::addApplicationFont(QString::fromLatin1(face));
}

QString CatalogueFolder() {
  NameBuiltInFiles();
  return QStringLiteral(":/translations");
}

}  // namespace veltaro::ui::qt::platform
