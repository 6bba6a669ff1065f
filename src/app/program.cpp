#include "app/program.h"

#include <QApplication>

#include "ui/qt/application.h"
#include "ui/qt/qt_form.h"

namespace veltaro::app {

Program::Program() : shell_(*this, [] { QCoreApplication::exit(0); }) {}

Program::~Program() = default;

std::unique_ptr<ui::Form> Program::create(const ui::WindowDesc& desc, ui::WindowId id) {
  return std::make_unique<ui::qt::QtForm>(desc, id);
}

QWidget* Program::window(ui::WindowId id) const {
  auto* form = static_cast<ui::qt::QtForm*>(shell_.window(id));
  return form ? form->frame() : nullptr;
}

int RunProgram(int argc, char** argv) {
  ui::qt::PrepareEnvironment();
  QApplication app(argc, argv);
  ui::qt::PrepareApplication();
  Program program;
  program.start();
  return app.exec();
}

}  // namespace veltaro::app
