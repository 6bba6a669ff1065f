#include "qt/contrast.h"

#include <QApplication>
#include <QPalette>
#include <QPointer>
#include <QShortcut>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "qt/palette.h"
#include "qt/platform/platform.h"

namespace veltaro::ui::qt {

namespace {

// The table's colours of every painted widget, so that either form can be drawn from them again.
// Kept beside the widgets rather than as their dynamic properties: a property set sends the widget
// an event through every application filter, and the first lab paints some 230 widgets at once.
struct Colours {
  QPointer<QWidget> widget;  // null once the widget is gone, whatever is made at its address
  Surface surface;
  std::optional<Rgb> back, fore;
};
std::unordered_map<const QWidget*, Colours>& Painted() {
  static std::unordered_map<const QWidget*, Colours> painted;
  return painted;
}
std::size_t prunedAt = 0;  // how many widgets were kept after the last pruning

// Drops the widgets that are gone, whenever their number has doubled since the last time.
void PruneIfGrown() {
  auto& painted = Painted();
  if (painted.size() < 2 * std::max<std::size_t>(prunedAt, 256)) return;
  std::erase_if(painted, [](const auto& entry) { return entry.second.widget.isNull(); });
  prunedAt = painted.size();
}

// Like the zoom, the form lasts for the session and is kept nowhere.
bool highContrast = false;

QColor ToColor(Rgb rgb) {
  return QColor::fromRgb(QRgb(0xFF000000u | rgb));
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
QPalette FormPalette(Surface surface, std::optional<Rgb> back, std::optional<Rgb> fore) {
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
  return palette;
}

// The widgets of the same surface and colours share one palette: the tables use a few colours
// for many controls.
void Repaint(QWidget* w, Surface surface, std::optional<Rgb> back, std::optional<Rgb> fore) {
  static std::unordered_map<std::uint64_t, QPalette> made;
  const auto colour = [](std::optional<Rgb> c) -> std::uint64_t {
    return c ? (std::uint64_t{1} << 24 | (*c & 0xFFFFFFu)) : 0;
  };
  const std::uint64_t key = colour(fore) << 28 | colour(back) << 3 |
                            std::uint64_t{highContrast} << 2 | static_cast<std::uint64_t>(surface);
  auto found = made.find(key);
  if (found == made.end()) found = made.emplace(key, FormPalette(surface, back, fore)).first;
  w->setPalette(found->second);
}

}  // namespace

void PaintAsTable(QWidget* w, Surface surface, std::optional<Rgb> back, std::optional<Rgb> fore) {
  PruneIfGrown();
  Painted().insert_or_assign(w, Colours{w, surface, back, fore});
  // A widget the table gives no colour keeps the palette it was made with.
  if (highContrast || back || fore) Repaint(w, surface, back, fore);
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
  const auto& painted = Painted();
  for (QWidget* w : QApplication::allWidgets()) {
    const auto found = painted.find(w);
    if (found == painted.end() || found->second.widget != w) continue;
    const Colours& c = found->second;
    Repaint(w, c.surface, c.back, c.fore);
  }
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
