// What the keys and the mouse do to the windows as wholes rather than to a control: one zoom for
// every window, scrolling a window that has a scroll bar, and the focused control kept in sight.
#pragma once

#include <QObject>
#include <QPointer>
#include <vector>

#include "ui/window_desc.h"

class QWidget;

namespace veltaro::ui::qt {

class View : public QObject {
 public:
  // `zoom` is where the session starts (--scale), within kSmallestZoom … kLargestZoom.
  explicit View(double zoom);
  ~View() override;
  View(const View&) = delete;
  View& operator=(const View&) = delete;

  // A window the shell has just made: drawn at the session's zoom from now on.
  void add(QWidget* frame, const WindowDesc& desc);
  double zoom() const { return zoom_; }
  // Every window at `zoom` times its table, each the size of its client area and menu where the
  // screen has room, otherwise with scroll bars; what the boxes hold and the focus stay.
  void setZoom(double zoom);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Window {
    QPointer<QWidget> frame;
    const WindowDesc* desc;
  };
  bool ours(const QWidget* frame) const;
  void zoomWindow(const Window& w);
  // What showing a window does to it: on the screen, and its top or its focused control in sight.
  void opened(const Window& w);

  std::vector<Window> windows_;
  double zoom_;
  int wheel_ = 0;  // wheel turn not yet a whole step, in eighths of a degree
};

// The zoom `frame` is drawn at: the session's, which its View keeps, for a window given to a View
// (add); 1 for any other (a window not yet given, a message box, a pop-up menu). The one way to
// read it from a widget, so that what a window draws cannot disagree with the View.
double ZoomOf(const QWidget* frame);

// Scrolls the window holding `w` so that all of `w` is in sight, where it has a scroll area.
void KeepInSight(QWidget* w);

}  // namespace veltaro::ui::qt
