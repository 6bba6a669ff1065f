#include "shell/shell.h"

#include <vector>

#include "labs/labs.h"
#include "ui/guard.h"

namespace veltaro::shell {

using ui::WindowDesc;
using ui::WindowId;

namespace {

void BackToMenu(ui::Form& form) {
  form.showOnly(WindowId::Frm1);
}
void EndProgram(ui::Form& form) {
  form.endProgram();
}

// A lab's `Command1` goes back to the menu, and so does closing the lab through the window
// manager.
WindowDesc AsLab(const WindowDesc& lab) {
  WindowDesc wired = lab;
  for (ui::Control& c : wired.controls)
    if (c.name == "Command1") c.onClick = BackToMenu;
  wired.onClose = BackToMenu;
  return wired;
}

// Closing the menu ends the program, as "Выход" does.
WindowDesc AsMenu(const WindowDesc& menu) {
  WindowDesc wired = menu;
  wired.onClose = EndProgram;
  return wired;
}

}  // namespace

const WindowDesc& DescOf(WindowId id) {
  static const WindowDesc menu = AsMenu(Frm1Desc());
  static const std::vector<WindowDesc> wired = [] {
    std::vector<WindowDesc> out;
    for (const auto table : labs::kLabs) out.push_back(AsLab(table()));
    return out;
  }();
  if (id == WindowId::Frm1) return menu;
  return wired[static_cast<std::size_t>(id) - 1];
}

Shell::Shell(WindowFactory& factory, std::function<void()> quit)
    : factory_(factory), quit_(std::move(quit)) {}

Shell::~Shell() = default;

ui::Form& Shell::ensure(WindowId id) {
  auto& slot = windows_[static_cast<int>(id)];
  if (!slot) {
    slot = factory_.create(DescOf(id));
    slot->setNavigator(this);
  }
  return *slot;
}

void Shell::start() {
  ui::Form& menu = ensure(WindowId::Frm1);
  ui::RunGuarded(menu, menu.desc().onLoad);
  menu.setVisible(true);
}

// The menu is hidden before a lab is shown when leaving it, and shown before the labs are hidden
// when coming back; the first departure creates every lab.
void Shell::showOnly(WindowId target) {
  if (ended_) return;
  ensure(WindowId::Frm1).setVisible(target == WindowId::Frm1);
  for (int k = 1; k < kWindowCount; ++k) {
    const auto id = static_cast<WindowId>(k);
    ensure(id).setVisible(target == id);
  }
}

void Shell::endProgram() {
  if (ended_) return;
  // Set before the windows are hidden and quit_ runs, so a request made from inside either returns
  // at once.
  ended_ = true;
  for (auto& w : windows_)
    if (w) w->setVisible(false);
  if (quit_) quit_();
}

}  // namespace veltaro::shell
