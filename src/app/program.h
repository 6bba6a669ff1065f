// The whole program on real widgets: the shell with windows made by the Qt adapter.
#pragma once

#include <memory>

#include "shell/shell.h"

class QWidget;

namespace veltaro::ui::qt {
class View;
}

namespace veltaro::app {

class Program : public shell::WindowFactory {
 public:
  // `zoom`: how much larger than their tables the windows start (--scale).
  explicit Program(double zoom = 1);
  ~Program() override;

  std::unique_ptr<ui::Form> create(const ui::WindowDesc& desc) override;

  // Shows the menu; the windows live until the Program is destroyed.
  void start();
  shell::Shell& shell() { return shell_; }
  // The top-level window, or null while it has not been created.
  QWidget* window(ui::WindowId id) const;
  // The zoom every window shares and the keys that scroll them.
  ui::qt::View& view() { return *view_; }

 private:
  // Made before the shell, so that it outlives the windows it knows.
  std::unique_ptr<ui::qt::View> view_;
  shell::Shell shell_;
};

// What main() does: creates the application, starts the program and runs the event loop.
int RunProgram(int argc, char** argv);

}  // namespace veltaro::app
