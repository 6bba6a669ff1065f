// The whole program on real widgets: the shell with windows made by the Qt adapter.
#pragma once

#include <memory>

#include "shell/shell.h"

class QWidget;

namespace veltaro::app {

class Program : public shell::WindowFactory {
 public:
  Program();
  ~Program() override;

  std::unique_ptr<ui::Form> create(const ui::WindowDesc& desc) override;

  // Shows the menu; the windows live until the Program is destroyed.
  void start();
  shell::Shell& shell() { return shell_; }
  // The top-level window, or null while it has not been created.
  QWidget* window(ui::WindowId id) const;

 private:
  shell::Shell shell_;
};

// What main() does: creates the application, starts the program and runs the event loop.
int RunProgram(int argc, char** argv);

}  // namespace veltaro::app
