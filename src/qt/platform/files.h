// Where the faces the windows are drawn in and Qt's own catalogues come from: built into the
// program (Windows, the self-contained Linux build) or the system's packages (the Debian
// package). The build compiles one of the two implementations.
#pragma once

#include <QString>

namespace veltaro::ui::qt::platform {

// Once the QApplication exists: makes the faces the windows use available to the program.
void AddFaces();
// The folder that holds Qt's own catalogues (qtbase_ru.qm, ...).
QString CatalogueFolder();

}  // namespace veltaro::ui::qt::platform
