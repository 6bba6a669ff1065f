// GUI suites whose cases share one running program: started once in initTestCase, destroyed in
// cleanupTestCase, so that each case meets the windows as the case before left them.
#pragma once

#include <QtTest>

#include <memory>

#include "app/program.h"
#include "qt/message_box.h"
#include "shell/shell.h"

namespace program_fixture {

// A data table's rows, one for each window, named by its table, in the column "window".
inline void WindowRows() {
  QTest::addColumn<int>("window");
  for (int k = 0; k < veltaro::shell::kWindowCount; ++k)
    QTest::newRow(veltaro::shell::DescOf(static_cast<veltaro::ui::WindowId>(k)).name.data()) << k;
}

class SharedProgram {
 public:
  // Puts `messages` in place of the modal box when given (before any window could show one),
  // and starts with the main menu; the application was started as the program's own start
  // does (gui_main.h).
  void start(veltaro::ui::qt::MessageBoxFunction messages = nullptr) {
    if (messages) veltaro::ui::qt::SetMessageBoxFunction(messages);
    program_ = std::make_unique<veltaro::app::Program>();
    program_->start();
  }
  void end() { program_.reset(); }

  veltaro::app::Program* operator->() const { return program_.get(); }

  // The window alone on screen, as the shell shows it; no events are processed here, so a
  // suite that needs them processed or the window exposed says so in its own open().
  QWidget* open(veltaro::ui::WindowId id) const {
    program_->shell().showOnly(id);
    return program_->window(id);
  }
  // For `_data()` tables, which hold windows as numbers.
  QWidget* open(int window) const { return open(static_cast<veltaro::ui::WindowId>(window)); }

 private:
  std::unique_ptr<veltaro::app::Program> program_;
};

}  // namespace program_fixture
