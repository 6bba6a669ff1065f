// A form held in memory, built from the same table as the real window: the handlers run on it
// without a screen, and it records what the pupil would have been told.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "ui/form.h"

namespace veltaro::ui {

class MemoryForm : public Form {
 public:
  explicit MemoryForm(const WindowDesc& desc, numeric::Region region = {});

  const WindowDesc& desc() const override { return desc_; }
  std::string text(std::string_view box) const override;
  void setText(std::string_view box, std::string_view text) override;
  std::string caption(std::string_view label) const override;
  void setCaption(std::string_view label, std::string_view caption) override;
  using Form::message;
  void message(std::string_view text, std::string_view spoken) override {
    messages_.emplace_back(text);
    spokenMessages_.emplace_back(spoken);
  }
  void focusBox(std::string_view box) override { focused_ = box; }
  void setVisible(bool visible) override { visible_ = visible; }
  bool isVisible() const override { return visible_; }
  numeric::Region region() const override { return region_; }
  std::string timeText() const override { return time_; }
  std::string dateText() const override { return date_; }

  // Test controls.
  void setRegion(numeric::Region region) { region_ = std::move(region); }
  void setClock(std::string time, std::string date) {
    time_ = std::move(time);
    date_ = std::move(date);
  }
  // Presses a button or menu item the way the real window does: through the guard.
  void click(std::string_view control);
  // Closes the window through the window manager, as the real window reports it.
  void close();
  const std::vector<std::string>& messages() const { return messages_; }
  // What a screen reader was given of each message.
  const std::vector<std::string>& spokenMessages() const { return spokenMessages_; }
  void clearMessages() {
    messages_.clear();
    spokenMessages_.clear();
  }
  const std::string& focused() const { return focused_; }

 private:
  const WindowDesc& desc_;
  numeric::Region region_;
  std::map<std::string, std::string, std::less<>> texts_;
  std::map<std::string, std::string, std::less<>> captions_;
  std::vector<std::string> messages_;
  std::vector<std::string> spokenMessages_;
  std::string focused_;
  std::string time_ = "12:00:00", date_ = "01.09.2026";
  bool visible_ = false;
};

}  // namespace veltaro::ui
