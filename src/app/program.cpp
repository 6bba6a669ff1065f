#include "app/program.h"

#include <QApplication>

#include "ui/qt/application.h"
#include "ui/qt/qt_form.h"
#include "ui/qt/warm_up.h"

namespace veltaro::app {

Program::Program() : shell_(*this, [] { QCoreApplication::exit(0); }) {}

Program::~Program() = default;

void Program::start() {
  shell_.start();
  // What the labs' creation and first showing would do, made ready while the menu waits.
  std::vector<const ui::WindowDesc*> labs;
  for (int k = 1; k <= 8; ++k) labs.push_back(&shell::DescOf(static_cast<ui::WindowId>(k)));
  ui::qt::PrepareInIdleTime(window(ui::WindowId::Frm1), std::move(labs));
}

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
