// A real window built from a window table, and the Form interface over its widgets.
#pragma once

#include <QMainWindow>
#include <QStringList>
#include <map>
#include <string>

#include "ui/form.h"

class QLabel;
class QLineEdit;
class QScrollArea;

namespace veltaro::ui::qt {

class QtForm;

// The window's size: the client area and menu bar whole where the screen has room for them,
// otherwise as much as fits, the rest reached by scrolling.
QSize FitToScreen(QSize client, int menuHeight, QSize available);

// The top-level window: a menu bar where the table has one, and the client area at its fixed
// size inside a scroll area, so that a screen too small for it still reaches every control.
class Frame : public QMainWindow {
  Q_OBJECT
 public:
  explicit Frame(QtForm& form);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QtForm& form_;
};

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
  void message(std::string_view text) override;
  void focusBox(std::string_view box) override;
  void setVisible(bool visible) override;
  bool isVisible() const override;
  numeric::Region region() const override;
  std::string timeText() const override;
  std::string dateText() const override;

  QWidget* frame() const { return frame_; }

  // The window manager asks to close the window: the table says what that does.
  void closeRequested();
  void click(Handler handler);
  // What the window's notification last told a screen reader: the boxes and verdict labels the
  // last handler wrote, each with its spoken name and its new text.
  QString lastAnnouncement() const;

 private:
  QLineEdit* box(std::string_view name) const;
  QLabel* label(std::string_view name) const;
  // What a handler wrote into `control`, for the screen reader to say once the handler is done.
  void noteWritten(std::string_view control, const QString& text);
  void announce();

  const WindowDesc& desc_;
  Frame* frame_ = nullptr;
  QWidget* client_ = nullptr;
  std::map<std::string, QLineEdit*, std::less<>> boxes_;
  std::map<std::string, QLabel*, std::less<>> labels_;
  QWidget* announcer_ = nullptr;
  bool inHandler_ = false;
  QStringList written_;
};

}  // namespace veltaro::ui::qt
