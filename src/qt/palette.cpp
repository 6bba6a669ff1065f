#include "qt/palette.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <cstddef>

#include "qt/contrast.h"
#include "qt/qt_compat.h"

namespace veltaro::ui::qt {

namespace {

struct RoleColours {
  QPalette::ColorRole role;
  QRgb normal;    // active and inactive windows alike
  QRgb disabled;  // greyed, as a box's context menu shows what it cannot do
};

// One row per role. A Qt that adds a role builds all the same, and test_gui_palette names the
// role that has no row here.
constexpr RoleColours kColours[] = {
    {QPalette::WindowText, 0xFF000000, 0xFFBEBEBE},
    {QPalette::Button, 0xFFEFEFEF, 0xFFEFEFEF},
    {QPalette::Light, 0xFFFFFFFF, 0xFFFFFFFF},
    {QPalette::Midlight, 0xFFCACACA, 0xFFCACACA},
    {QPalette::Dark, 0xFF9F9F9F, 0xFFBEBEBE},
    {QPalette::Mid, 0xFFB8B8B8, 0xFFB8B8B8},
    {QPalette::Text, 0xFF000000, 0xFFBEBEBE},
    {QPalette::BrightText, 0xFFFFFFFF, 0xFFFFFFFF},
    {QPalette::ButtonText, 0xFF000000, 0xFFBEBEBE},
    {QPalette::Base, 0xFFFFFFFF, 0xFFEFEFEF},
    {QPalette::Window, 0xFFEFEFEF, 0xFFEFEFEF},
    {QPalette::Shadow, 0xFF767676, 0xFFB1B1B1},
    {QPalette::Highlight, 0xFF308CC6, 0xFF919191},
    {QPalette::HighlightedText, 0xFFFFFFFF, 0xFFFFFFFF},
    {QPalette::Link, 0xFF0000FF, 0xFF0000FF},
    {QPalette::LinkVisited, 0xFFFF00FF, 0xFFFF00FF},
    {QPalette::AlternateBase, 0xFFF7F7F7, 0xFFF7F7F7},
    {QPalette::NoRole, 0xFF000000, 0xFF000000},
    {QPalette::ToolTipBase, 0xFFFFFFDC, 0xFFFFFFDC},
    {QPalette::ToolTipText, 0xFF000000, 0xFF000000},
    {QPalette::PlaceholderText, 0x80000000, 0x80000000},
#if VELTARO_QT_HAS_ACCENT
    // Qt's own default for the accent is the highlight.
    {QPalette::Accent, 0xFF308CC6, 0xFF919191},
#endif
};

// The high-contrast form: white on black, greyed text still 8 : 1, and a selection in blue under
// white text, which stands out from the yellow focus frame it may touch.
constexpr RoleColours kHighContrastColours[] = {
    {QPalette::WindowText, 0xFFFFFFFF, 0xFFA0A0A0},
    {QPalette::Button, 0xFF000000, 0xFF000000},
    {QPalette::Light, 0xFFFFFFFF, 0xFFFFFFFF},
    {QPalette::Midlight, 0xFFC0C0C0, 0xFFC0C0C0},
    {QPalette::Dark, 0xFFA0A0A0, 0xFFA0A0A0},
    {QPalette::Mid, 0xFF808080, 0xFF808080},
    {QPalette::Text, 0xFFFFFFFF, 0xFFA0A0A0},
    {QPalette::BrightText, 0xFFFFFF00, 0xFFFFFF00},
    {QPalette::ButtonText, 0xFFFFFFFF, 0xFFA0A0A0},
    {QPalette::Base, 0xFF000000, 0xFF000000},
    {QPalette::Window, 0xFF000000, 0xFF000000},
    {QPalette::Shadow, 0xFF808080, 0xFF808080},
    {QPalette::Highlight, 0xFF0000FF, 0xFF404040},
    {QPalette::HighlightedText, 0xFFFFFFFF, 0xFFFFFFFF},
    {QPalette::Link, 0xFFFFFF00, 0xFFFFFF00},
    {QPalette::LinkVisited, 0xFFFFFF00, 0xFFFFFF00},
    {QPalette::AlternateBase, 0xFF000000, 0xFF000000},
    {QPalette::NoRole, 0xFF000000, 0xFF000000},
    {QPalette::ToolTipBase, 0xFF000000, 0xFF000000},
    {QPalette::ToolTipText, 0xFFFFFFFF, 0xFFFFFFFF},
    {QPalette::PlaceholderText, 0xFFC0C0C0, 0xFFC0C0C0},
#if VELTARO_QT_HAS_ACCENT
    {QPalette::Accent, 0xFFFFFF00, 0xFFA0A0A0},
#endif
};

template <std::size_t N>
QPalette FromRows(const RoleColours (&rows)[N]) {
  QPalette palette;
  for (const RoleColours& c : rows) {
    const QBrush normal =
        c.role == QPalette::NoRole ? QBrush() : QBrush(QColor::fromRgba(c.normal));
    const QBrush disabled =
        c.role == QPalette::NoRole ? QBrush() : QBrush(QColor::fromRgba(c.disabled));
    palette.setBrush(QPalette::Active, c.role, normal);
    palette.setBrush(QPalette::Inactive, c.role, normal);
    palette.setBrush(QPalette::Disabled, c.role, disabled);
  }
  return palette;
}

// The palette of the form the windows are drawn in.
const QPalette& Kept() {
  static const QPalette table = ProgramPalette();
  static const QPalette high = HighContrastPalette();
  return HighContrast() ? high : table;
}

// The widget classes Qt gives a palette of their own when the platform theme has one for them
// (Windows: menus, the menu bar, tooltips; other themes: labels, buttons, boxes, ...).
constexpr const char* kThemedClasses[] = {
    "QToolButton",      "QAbstractButton", "QCheckBox",
    "QRadioButton",     "QHeaderView",     "QAbstractItemView",
    "QMessageBoxLabel", "QTabBar",         "QLabel",
    "QGroupBox",        "QMenu",           "QMenuBar",
    "QTextEdit",        "QTextControl",    "QLineEdit",
    "QTipLabel",        "QComboBox",
};

// Puts the program's palette back wherever it is missing. Setting a class's palette, or the
// application's, tells the application so, and the keeper runs again: it then finds nothing.
void Restore() {
  const QPalette& palette = Kept();
  // Set with every role, the application's palette also takes out every class palette.
  if (QApplication::palette() != palette) QApplication::setPalette(palette);
  for (const char* name : kThemedClasses)
    if (QApplication::palette(name) != palette) QApplication::setPalette(palette, name);
}

class Keeper : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* target, QEvent* event) override {
    if (target == qApp && event->type() == QEvent::ApplicationPaletteChange) Restore();
    return false;
  }
};

}  // namespace

QPalette ProgramPalette() {
  return FromRows(kColours);
}

QPalette HighContrastPalette() {
  return FromRows(kHighContrastColours);
}

void KeepProgramPalette() {
  // Unconditionally once: a palette equal in colour but not set by the program would still let
  // the theme's later changes through.
  QApplication::setPalette(Kept());
  Restore();
  static QPointer<Keeper> keeper;
  if (!keeper) {
    keeper = new Keeper(qApp);
    qApp->installEventFilter(keeper);
  }
}

}  // namespace veltaro::ui::qt
