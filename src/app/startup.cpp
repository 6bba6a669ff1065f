#include "app/startup.h"

#include <QApplication>

#include "app/held_messages.h"
#include "ui/qt/application.h"

namespace veltaro::app {

Startup::Startup(int& argc, char** argv, const std::function<void(Step)>& done) {
  const auto step = [&done](Step s) {
    if (done) done(s);
  };
  ui::qt::PrepareEnvironment();
  step(Step::Environment);
  {
    const HeldMessages held(argc, argv);
    application_ = std::make_unique<QApplication>(argc, argv);
  }
  step(Step::Application);
  ui::qt::PrepareApplication();
  step(Step::Prepared);
}

Startup::~Startup() = default;

int Startup::exec() {
  return application_->exec();
}

}  // namespace veltaro::app
