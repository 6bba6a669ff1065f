#include "qt/fonts.h"

#include <QApplication>
#include <QString>
#include <QStringList>

#include "qt/from_utf8.h"

namespace veltaro::ui::qt {

namespace {

// Liberation Sans (metrics of a common grotesque) and P052 (a Palatino-like face) both carry
// full Cyrillic, and come from Debian's fonts-liberation2 and fonts-urw-base35, which the set-up
// installs, so every machine draws the same text.
QStringList Faces(std::string_view face) {
  if (face == kSansFace) return {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
  if (face == kSerifFace) return {QStringLiteral("P052"), QStringLiteral("DejaVu Serif")};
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
