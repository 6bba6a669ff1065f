/*
 * Creates the QApplication between the settings that must precede it and those that need it,
 * marking the time after each step.
 */
#include "app/startup.h"

#include <QApplication>

#include "app/held_messages.h"
#include "app/start_times.h"
#include "qt/application.h"

namespace veltaro::app {

Startup::Startup(int& argc, char** argv, const std::function<void(Step)>& done) {
  const auto step = [&done](Step s, const char* stage) {
    MarkStart(stage);
    if (done) done(s);
  };
  ui::qt::PrepareEnvironment();
  step(Step::Environment, "environment");
  {
    // This scope ends as soon as the application exists, so the held messages are passed on before
    // the later steps.
    const HeldMessages held(argc, argv);
    application_ = std::make_unique<QApplication>(argc, argv);
  }
  MarkFirstFrame();
  step(Step::Application, "application");
  ui::qt::PrepareApplication();
  step(Step::Prepared, "style, palette, icon, faces, catalogue");
}

Startup::~Startup() = default;

int Startup::exec() {
  return application_->exec();
}

}  // namespace veltaro::app
