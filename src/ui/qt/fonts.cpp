#include "ui/qt/fonts.h"

#include <QString>
#include <QStringList>

namespace veltaro::ui::qt {

// Liberation Sans (metrics of a common grotesque) and P052 (a Palatino-like face) both carry
// full Cyrillic, and come from Debian's fonts-liberation2 and fonts-urw-base35, which the set-up
// installs, so every machine draws the same text.
void InstallFontSubstitutes() {
  QFont::insertSubstitutions(
      QString::fromUtf8(kSansFace.data(), static_cast<qsizetype>(kSansFace.size())),
      QStringList{QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
  QFont::insertSubstitutions(
      QString::fromUtf8(kSerifFace.data(), static_cast<qsizetype>(kSerifFace.size())),
      QStringList{QStringLiteral("P052"), QStringLiteral("DejaVu Serif")});
}

QFont ToQFont(const Font& font) {
  QFont f(QString::fromUtf8(font.face.data(), static_cast<qsizetype>(font.face.size())));
  f.setPointSizeF(font.points);
  f.setBold(font.bold);
  f.setItalic(font.italic);
  f.setStyleStrategy(QFont::PreferAntialias);
  return f;
}

}  // namespace veltaro::ui::qt
