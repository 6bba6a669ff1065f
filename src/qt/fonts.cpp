#include "qt/fonts.h"

#include <QApplication>
#include <QString>
#include <QStringList>

#include "qt/from_utf8.h"
#include "qt/qt_compat.h"

namespace veltaro::ui::qt {

namespace {

// The face alone where it is installed with its Cyrillic, else DejaVu after it. A second name
// makes Qt ask the font configuration for the face's whole fallback list as each size and script
// is loaded (four lists by the menu's first frame, a fifth of its font work); with one name it
// asks only when a character missing from the face is drawn, which no table's text is; such a
// character (a typed arrow or set sign) then comes from the face the configuration ranks next
// (Nimbus Sans on Debian, then DejaVu Sans) rather than from DejaVu first.
QStringList Installed(const QString& face, const QString& standIn) {
  // A face that two foundries ship is listed once for each, as "P052 [URW]".
  const QString foundry = face + QLatin1String(" [");
  for (const QString& family : FontFamilies(QFontDatabase::Cyrillic))
    if (family == face || family.startsWith(foundry)) return {face};
  return {face, standIn};
}

// Liberation Sans (metrics of a common grotesque) and P052 (a Palatino-like face) both carry
// full Cyrillic, and come from Debian's fonts-liberation2 and fonts-urw-base35, which the set-up
// installs, so every machine draws the same text. Looked up once the program's own faces are
// registered (InstallFontSubstitutes comes after them).
QStringList Faces(std::string_view face) {
  if (face == kSansFace) {
    static const QStringList sans =
        Installed(QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"));
    return sans;
  }
  if (face == kSerifFace) {
    static const QStringList serif =
        Installed(QStringLiteral("P052"), QStringLiteral("DejaVu Serif"));
    return serif;
  }
  return {Q(face)};
}

}  // namespace

void InstallFontSubstitutes() {
  QFont::insertSubstitutions(Q(kSansFace), Faces(kSansFace));
  QFont::insertSubstitutions(Q(kSerifFace), Faces(kSerifFace));
  // Menus and message boxes, which no table gives a font, take the tables' default font rather
  // than whatever the desktop's font configuration makes of "Sans Serif"; and so the first frame
  // loads no face the windows do not use.
  QApplication::setFont(ToQFont(kDefaultFont));
}

QFont ToQFont(const Font& font) {
  QFont f;
  // The installed faces themselves: a name no font carries would first be looked for in vain
  // each time a new size or weight is loaded.
  f.setFamilies(Faces(font.face));
  f.setPointSizeF(font.points);
  f.setBold(font.bold);
  f.setItalic(font.italic);
  f.setStyleStrategy(QFont::PreferAntialias);
  return f;
}

}  // namespace veltaro::ui::qt
