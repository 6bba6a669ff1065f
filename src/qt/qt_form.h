// The Form interface over a real window built from a window table.
#pragma once

#include <QString>
#include <string>

#include "qt/announcer.h"
#include "qt/window_builder.h"
#include "ui/form.h"

namespace veltaro::ui::qt {

class QtForm : public Form {
 public:
  explicit QtForm(const WindowDesc& desc);
  ~QtForm() override;
  // The window and its handlers refer back to this form, and it deletes the window: one of each.
  QtForm(const QtForm&) = delete;
  QtForm& operator=(const QtForm&) = delete;

  const WindowDesc& desc() const override { return desc_; }
  std::string text(std::string_view box) const override;
  void setText(std::string_view box, std::string_view text) override;
  std::string caption(std::string_view label) const override;
  void setCaption(std::string_view label, std::string_view caption) override;
  using Form::message;
  void message(std::string_view text, std::string_view spoken) override;
  void focusBox(std::string_view box) override;
  void setVisible(bool visible) override;
  bool isVisible() const override;
  numeric::Region region() const override;
  std::string timeText() const override;
  std::string dateText() const override;

  QWidget* frame() const { return window_.frame; }

  // Runs a handler through the guard, and announces what it wrote once it is done.
  void click(Handler handler);
  // What the window's notification last told a screen reader.
  QString lastAnnouncement() const { return announcer_.last(); }

 private:
  QLineEdit* box(std::string_view name) const;
  QLabel* label(std::string_view name) const;

  const WindowDesc& desc_;
  BuiltWindow window_;
  Announcer announcer_;
};

}  // namespace veltaro::ui::qt
