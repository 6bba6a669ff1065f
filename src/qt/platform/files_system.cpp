// The faces and Qt's catalogues from Debian's packages, which the package depends on.
#include <QString>

#include "qt/platform/files.h"
#include "qt/qt_compat.h"

namespace veltaro::ui::qt::platform {

// fonts-liberation2 and fonts-urw-base35 are installed: fontconfig finds them.
void AddFaces() {}

// Debian's qt6-translations-l10n, which the set-up and the package install.
QString CatalogueFolder() {
  return QtTranslationsFolder();
}

}  // namespace veltaro::ui::qt::platform
