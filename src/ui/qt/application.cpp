#include "ui/qt/application.h"

#include <QApplication>
#include <QProxyStyle>
#include <QStyleFactory>

#include "ui/qt/fonts.h"
#include "ui/qt/platform/platform.h"

namespace veltaro::ui::qt {

namespace {

// Alt alone opens the menu bar, as pupils know it from school machines, on every desktop.
class Style : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* data) const override {
    if (hint == SH_MenuBar_AltKeyNavigation) return 1;
    return QProxyStyle::styleHint(hint, option, widget, data);
  }
};

}  // namespace

void PrepareEnvironment() {
  // The same fonts and colours on every desktop: no platform theme from the desktop. GNOME,
  // XFCE and MATE would otherwise load Qt's GTK theme plugin, which brings GTK in and costs tens
  // of milliseconds before the first frame; a theme named in QT_QPA_PLATFORMTHEME would do the
  // same. The input method still comes from the desktop (QT_IM_MODULE).
  QGuiApplication::setDesktopSettingsAware(false);
  qunsetenv("QT_QPA_PLATFORMTHEME");
  // Menus stay in the window the table describes rather than moving to a desktop's global menu
  // bar, which would also cost a round trip to the session bus for every menu bar.
  QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
  platform::BeforeApplication();
}

void PrepareApplication() {
  platform::AfterApplication();
  // One style everywhere, so that every button is filled with its colour whatever the desktop.
  QApplication::setStyle(new Style(QStyleFactory::create(QStringLiteral("Fusion"))));
  QApplication::setQuitOnLastWindowClosed(false);
  InstallFontSubstitutes();
}

}  // namespace veltaro::ui::qt
