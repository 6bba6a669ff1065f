#include "ui/qt/program.h"

#include <QApplication>
#include <QProxyStyle>
#include <QStyleFactory>

#include "ui/qt/fonts.h"
#include "ui/qt/qt_form.h"

namespace veltaro::ui::qt {

Program::Program() : shell_(*this, [] { QCoreApplication::exit(0); }) {}

Program::~Program() = default;

std::unique_ptr<Form> Program::create(const WindowDesc& desc, WindowId id) {
  return std::make_unique<QtForm>(desc, id);
}

QWidget* Program::window(WindowId id) const {
  auto* form = static_cast<QtForm*>(shell_.window(id));
  return form ? form->frame() : nullptr;
}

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

void PrepareApplication() {
  // One style everywhere, so that every button is filled with its colour whatever the desktop.
  QApplication::setStyle(new Style(QStyleFactory::create(QStringLiteral("Fusion"))));
  QApplication::setQuitOnLastWindowClosed(false);
  InstallFontSubstitutes();
}

int RunProgram(int argc, char** argv) {
  PrepareEnvironment();
  QApplication app(argc, argv);
  PrepareApplication();
  Program program;
  program.start();
  return app.exec();
}

}  // namespace veltaro::ui::qt
