// The program's start up to its event loop: the one path that main(), the start-up benchmark,
// the screenshot tool and the GUI suites take, so that each runs under the program's own
// settings.
#pragma once

#include <functional>
#include <memory>

class QApplication;

namespace veltaro::app {

class Startup {
 public:
  // The steps in their order, for a benchmark to time.
  enum class Step {
    Environment,  // the process settings that must precede the application
    Application,  // the application, Qt's messages held while the window system starts
    Prepared,     // the settings that need the application: style, fonts, Qt's own texts
  };

  // `argc` must outlive the Startup; `done`, when given, is told after each step.
  Startup(int& argc, char** argv, const std::function<void(Step)>& done = {});
  ~Startup();
  Startup(const Startup&) = delete;
  Startup& operator=(const Startup&) = delete;

  // Runs the event loop.
  int exec();

 private:
  std::unique_ptr<QApplication> application_;
};

}  // namespace veltaro::app
