// What a handler sees of a window: read and write boxes and captions, speak to the pupil, and ask
// the shell to switch windows. The real window and the in-memory one both implement it.
#pragma once

#include <string>
#include <string_view>

#include "numeric/region.h"
#include "ui/window_desc.h"

namespace veltaro::ui {

// The menu, then lab k as WindowId(k); how many labs there are, labs::kLabs says. The names are
// for the code and tests that name a window.
enum class WindowId { Frm1, Flr1, Flr2, Flr3, Flr4, Flr5, Flr6, Flr7, Flr8 };

// The shell's side of navigation; a form forwards its requests here.
class Navigator {
 public:
  virtual ~Navigator() = default;
  virtual void showOnly(WindowId target) = 0;
  virtual void endProgram() = 0;
};

class Form {
 public:
  virtual ~Form() = default;

  virtual const WindowDesc& desc() const = 0;

  virtual std::string text(std::string_view box) const = 0;
  virtual void setText(std::string_view box, std::string_view text) = 0;
  virtual std::string caption(std::string_view label) const = 0;
  virtual void setCaption(std::string_view label, std::string_view caption) = 0;

  // Modal: returns when the pupil has dismissed the box. `spoken` is what a screen reader is
  // given of it, where the text names a box by symbols that a voice misreads.
  virtual void message(std::string_view text, std::string_view spoken) = 0;
  void message(std::string_view text) { message(text, text); }
  // Keyboard focus on the box with its whole text selected.
  virtual void focusBox(std::string_view box) = 0;

  virtual void setVisible(bool visible) = 0;
  virtual bool isVisible() const = 0;

  // The pupil's regional settings and clock, read at the moment of asking.
  virtual numeric::Region region() const = 0;
  virtual std::string timeText() const = 0;
  virtual std::string dateText() const = 0;

  void setNavigator(Navigator* navigator) { navigator_ = navigator; }
  void showOnly(WindowId target) {
    if (navigator_) navigator_->showOnly(target);
  }
  void endProgram() {
    if (navigator_) navigator_->endProgram();
  }

 private:
  Navigator* navigator_ = nullptr;
};

}  // namespace veltaro::ui
