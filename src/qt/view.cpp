#include "qt/view.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <optional>

#include "qt/from_utf8.h"
#include "qt/window_builder.h"
#include "ui/keyboard_order.h"
#include "ui/zoom.h"

namespace veltaro::ui::qt {

namespace {

// What ties a window to the View that draws it, so that the window's own drawing, its message
// boxes and the style read the View's one zoom rather than a copy of it.
class ZoomLink : public QObject {
  Q_OBJECT
 public:
  ZoomLink(QWidget* frame, View* owner) : QObject(frame), view(owner) {}
  const QPointer<View> view;
};

QScrollArea* ScrollAreaOf(const QWidget* w) {
  for (QWidget* p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget())
    if (auto* area = qobject_cast<QScrollArea*>(p)) return area;
  return nullptr;
}

QScrollArea* ScrollAreaOfFrame(QWidget* frame) {
  return frame ? frame->findChild<QScrollArea*>() : nullptr;
}

// A page a window scrolls by with PageUp and PageDown, and its ends with Ctrl+Home, Ctrl+End.
bool Scroll(QScrollArea* area, const QKeyEvent* e) {
  if (!area) return false;
  QScrollBar* bar = area->verticalScrollBar();
  const auto mods = e->modifiers() & ~Qt::KeypadModifier;
  if (mods == Qt::NoModifier && e->key() == Qt::Key_PageDown)
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
  else if (mods == Qt::NoModifier && e->key() == Qt::Key_PageUp)
    bar->triggerAction(QAbstractSlider::SliderPageStepSub);
  else if (mods == Qt::ControlModifier && e->key() == Qt::Key_Home)
    bar->triggerAction(QAbstractSlider::SliderToMinimum);
  else if (mods == Qt::ControlModifier && e->key() == Qt::Key_End)
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
  else
    return false;
  return true;
}

// +1 larger, -1 smaller, 0 the tables' own size; nothing for other keys.
std::optional<int> ZoomKey(const QKeyEvent* e) {
  const auto mods = e->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
  if (mods != Qt::ControlModifier) return std::nullopt;
  switch (e->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:  // the plus key without Shift on most layouts
      return 1;
    case Qt::Key_Minus:
    case Qt::Key_Underscore:
      return -1;
    case Qt::Key_0:
      return 0;
    default:
      return std::nullopt;
  }
}

// The window a pop-up menu belongs to: that of the control or menu that opened it.
QWidget* OwnerOf(const QMenu* menu) {
  QWidget* owner = menu->parentWidget();
  while (owner && qobject_cast<QMenu*>(owner->window())) owner = owner->window()->parentWidget();
  return owner ? owner->window() : nullptr;
}

// A window shown near the screen's edge, or grown there while hidden, moved back onto it, its
// title bar first.
void MoveOntoScreen(QWidget* frame) {
  const QScreen* screen = frame->screen();
  if (!screen) return;
  const QRect room = screen->availableGeometry();
  const QRect outer = frame->frameGeometry();
  const QPoint at(std::max(room.left(), std::min(outer.left(), room.right() + 1 - outer.width())),
                  std::max(room.top(), std::min(outer.top(), room.bottom() + 1 - outer.height())));
  if (at != outer.topLeft()) frame->move(at);
}

// Scrolls `bar` so that the stretch from `start`, `length` long, is in sight in a view `view`
// long, with a little of the window round it where there is room. A control longer than the view
// is shown from its start, where its caption begins, rather than up to its end.
void ScrollTo(QScrollBar* bar, int view, int start, int length) {
  constexpr int kMargin = 8;
  const int margin = length <= view ? std::min(kMargin, (view - length) / 2) : kMargin;
  int value = bar->value();
  value = std::max(value, start + length + margin - view);
  value = std::min(value, start - margin);
  bar->setValue(value);
}

}  // namespace

void KeepInSight(QWidget* w) {
  QScrollArea* area = ScrollAreaOf(w);
  if (!area || !area->widget() || !area->widget()->isAncestorOf(w)) return;
  // The whole control, not only a box's cursor as QScrollArea::ensureWidgetVisible would: the
  // pupil sees the box with what it holds, and a little of the window around it.
  const QRect r(w->mapTo(area->widget(), QPoint(0, 0)), w->size());
  const QSize view = area->viewport()->size();
  ScrollTo(area->horizontalScrollBar(), view.width(), r.left(), r.width());
  ScrollTo(area->verticalScrollBar(), view.height(), r.top(), r.height());
}

double ZoomOf(const QWidget* frame) {
  const auto* link =
      frame ? frame->findChild<ZoomLink*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
  return link && link->view ? link->view->zoom() : 1.0;
}

View::View(double zoom) : zoom_(std::clamp(zoom, kSmallestZoom, kLargestZoom)) {
  qApp->installEventFilter(this);
  // Every focus change, the program's own (the first box of a window, Enter to the next, the
  // box a fault names) as well as Tab, brings the control into sight.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    if (now && ours(now->window())) KeepInSight(now);
  });
}

View::~View() {
  if (qApp) qApp->removeEventFilter(this);
}

bool View::ours(const QWidget* frame) const {
  return std::any_of(windows_.begin(), windows_.end(),
                     [frame](const Window& w) { return w.frame == frame; });
}

void View::add(QWidget* frame, const WindowDesc& desc) {
  new ZoomLink(frame, this);
  windows_.push_back({frame, &desc});
  if (zoom_ != 1) zoomWindow(windows_.back());
}

void View::setZoom(double zoom) {
  zoom = std::clamp(zoom, kSmallestZoom, kLargestZoom);
  if (zoom == zoom_) return;
  zoom_ = zoom;
  for (const Window& w : windows_) zoomWindow(w);
}

void View::zoomWindow(const Window& w) {
  if (!w.frame) return;
  LayOut(w.frame, *w.desc);
  FitWindow(w.frame);
  // A hidden window is moved when it is shown, where its frame is known.
  if (w.frame->isVisible()) MoveOntoScreen(w.frame);
  if (QWidget* focus = w.frame->focusWidget()) KeepInSight(focus);
}

void View::opened(const Window& w) {
  MoveOntoScreen(w.frame);
  QWidget* focus = w.frame->focusWidget();
  if (!focus) return;
  // A lab meets the pupil at its top (its title, equipment, first steps) when the box the
  // keyboard starts in is in sight there too; wherever the window was scrolled before (at
  // another zoom, or while hidden), that box alone is not reason enough to hide the top.
  const std::vector<const Control*> order = KeyboardOrder(*w.desc);
  QScrollArea* area = ScrollAreaOf(focus);
  if (area && area->widget() && !order.empty() && focus->objectName() == Q(order.front()->name)) {
    const QRect r(focus->mapTo(area->widget(), QPoint(0, 0)), focus->size());
    if (QRect(QPoint(0, 0), area->viewport()->size()).contains(r)) {
      area->horizontalScrollBar()->setValue(0);
      area->verticalScrollBar()->setValue(0);
      return;
    }
  }
  KeepInSight(focus);
}

bool View::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress: {
      auto* w = qobject_cast<QWidget*>(watched);
      if (!w || !ours(w->window())) break;
      const auto* key = static_cast<QKeyEvent*>(event);
      if (const auto step = ZoomKey(key)) {
        setZoom(*step == 0 ? 1.0 : NextZoom(zoom_, *step));
        return true;
      }
      if (Scroll(ScrollAreaOfFrame(w->window()), key)) return true;
      break;
    }
    case QEvent::Wheel: {
      auto* w = qobject_cast<QWidget*>(watched);
      const auto* wheel = static_cast<QWheelEvent*>(event);
      if (!w || !ours(w->window()) || !(wheel->modifiers() & Qt::ControlModifier)) break;
      wheel_ += wheel->angleDelta().y();
      for (; wheel_ >= 120; wheel_ -= 120) setZoom(NextZoom(zoom_, 1));
      for (; wheel_ <= -120; wheel_ += 120) setZoom(NextZoom(zoom_, -1));
      return true;
    }
    case QEvent::Show: {
      // A window opened: on the screen, and its focused box in sight wherever it was scrolled.
      auto* w = qobject_cast<QWidget*>(watched);
      if (!w || !w->isWindow()) break;
      for (const Window& window : windows_)
        if (window.frame == w) opened(window);
      break;
    }
    case QEvent::Polish: {
      // A pop-up menu of a window (a box's context menu, a menu bar's drop-down) in the menus'
      // font at the zoom, before it measures its items.
      auto* menu = qobject_cast<QMenu*>(watched);
      if (menu && ours(OwnerOf(menu))) menu->setFont(MenuFont(zoom_));
      break;
    }
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace veltaro::ui::qt

#include "view.moc"
