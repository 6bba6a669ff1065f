#include "qt/contrast.h"

#include <QApplication>
#include <QPalette>
#include <QShortcut>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "qt/palette.h"
#include "qt/platform/platform.h"

namespace veltaro::ui::qt {

namespace {

// The table's colours travel with the widget, so that either form can be drawn from them again.
const char* const kSurfaceProperty = "veltaroSurface";
const char* const kBackProperty = "veltaroBack";
const char* const kForeProperty = "veltaroFore";

// Like the zoom, the form lasts for the session and is kept nowhere.
bool highContrast = false;

QColor ToColor(Rgb rgb) {
  return QColor::fromRgb(QRgb(0xFF000000u | rgb));
}

std::optional<Rgb> Stored(const QWidget* w, const char* property) {
  const QVariant v = w->property(property);
  if (!v.isValid()) return std::nullopt;
  return static_cast<Rgb>(v.toUInt());
}

QPalette::ColorRole BackRole(Surface s) {
  return s == Surface::Button ? QPalette::Button : QPalette::Window;
}

QPalette::ColorRole ForeRole(Surface s) {
  switch (s) {
    case Surface::Button:
      return QPalette::ButtonText;
    case Surface::Box:
      return QPalette::Text;
    case Surface::Window:
    case Surface::Strip:
      break;
  }
  return QPalette::WindowText;
}

// A palette that names only the roles the form sets; everything else comes from the window and
// the application, as for a widget that was never given a palette.
void Repaint(QWidget* w) {
  const QVariant kind = w->property(kSurfaceProperty);
  if (!kind.isValid()) return;
  const auto surface = static_cast<Surface>(kind.toInt());
  const std::optional<Rgb> back = Stored(w, kBackProperty), fore = Stored(w, kForeProperty);
  QPalette palette;
  if (highContrast) {
    if (back || surface == Surface::Button)
      palette.setColor(
          BackRole(surface),
          QColor::fromRgba(surface == Surface::Strip ? kContrastStrip : kContrastBack));
    palette.setColor(ForeRole(surface), QColor::fromRgba(kContrastInk));
  } else {
    if (back && surface != Surface::Box) palette.setColor(BackRole(surface), ToColor(*back));
    if (fore) palette.setColor(ForeRole(surface), ToColor(*fore));
  }
  w->setPalette(palette);
}

}  // namespace

void PaintAsTable(QWidget* w, Surface surface, std::optional<Rgb> back, std::optional<Rgb> fore) {
  w->setProperty(kSurfaceProperty, static_cast<int>(surface));
  if (back) w->setProperty(kBackProperty, static_cast<uint>(*back));
  if (fore) w->setProperty(kForeProperty, static_cast<uint>(*fore));
  // A widget the table gives no colour keeps the palette it was made with.
  if (highContrast || back || fore) Repaint(w);
}

QColor LineColour(std::optional<Rgb> fore) {
  return highContrast ? QColor::fromRgba(kContrastInk) : ToColor(fore.value_or(0x000000));
}

bool HighContrast() {
  return highContrast;
}

void SetHighContrast(bool on) {
  if (on == highContrast) return;
  highContrast = on;
  KeepProgramPalette();
  for (QWidget* w : QApplication::allWidgets()) Repaint(w);
  for (QWidget* w : QApplication::topLevelWidgets()) w->update();
}

void StartInDesktopContrast() {
  SetHighContrast(platform::DesktopAsksHighContrast());
}

QKeySequence HighContrastKey() {
  return QKeySequence(QStringLiteral("Ctrl+Shift+C"));
}

void AddHighContrastKey(QWidget* frame) {
  auto* key = new QShortcut(HighContrastKey(), frame);
  QObject::connect(key, &QShortcut::activated, frame, [] { SetHighContrast(!highContrast); });
}

int FocusFrameWidth(double zoom) {
  return std::max(2, static_cast<int>(std::lround(2 * zoom)));
}

}  // namespace veltaro::ui::qt
