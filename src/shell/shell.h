// The nine windows and the rule that exactly one of them is visible.
#pragma once

#include <array>
#include <functional>
#include <memory>

#include "labs/labs.h"
#include "ui/form.h"

namespace veltaro::shell {

// Makes a window from its table: real widgets in the program, an in-memory form in tests.
class WindowFactory {
 public:
  virtual ~WindowFactory() = default;
  virtual std::unique_ptr<ui::Form> create(const ui::WindowDesc& desc) = 0;
};

// The table of each window as the shell shows it: lab windows with their `Command1` wired back
// to the menu, and every window with what closing it does.
const ui::WindowDesc& DescOf(ui::WindowId id);
const ui::WindowDesc& Frm1Desc();

// The menu and the labs.
inline constexpr int kWindowCount = 1 + labs::kLabCount;

class Shell : public ui::Navigator {
 public:
  Shell(WindowFactory& factory, std::function<void()> quit);
  ~Shell() override;

  // Creates Frm1, runs its Load before it is first drawn, and shows it.
  void start();
  void showOnly(ui::WindowId target) override;
  void endProgram() override;

  // Null while the window has not been created.
  ui::Form* window(ui::WindowId id) const { return windows_[static_cast<int>(id)].get(); }
  bool ended() const { return ended_; }

 private:
  ui::Form& ensure(ui::WindowId id);

  WindowFactory& factory_;
  std::function<void()> quit_;
  std::array<std::unique_ptr<ui::Form>, kWindowCount> windows_;
  bool ended_ = false;
};

}  // namespace veltaro::shell
