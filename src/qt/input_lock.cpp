#include "qt/input_lock.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QVariant>

namespace veltaro::ui::qt {

namespace {

// Set on a button whose press began behind a box; its click is refused whenever it lands.
constexpr char kPressedBehindBox[] = "veltaroPressedBehindBox";

// The controls that draw in `window` itself: a box or a menu made as its child is a window of
// its own.
template <class Control>
QList<Control*> ControlsOf(QWidget* window) {
  QList<Control*> out;
  for (Control* c : window->findChildren<Control*>())
    if (c->window() == window) out << c;
  return out;
}

}  // namespace

InputLock::InputLock(const QWidget* box) {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window == box) continue;
    focus_.push_back({window, window->focusWidget()});
    for (QLineEdit* e : ControlsOf<QLineEdit>(window)) hold(e);
    for (QAbstractSlider* s : ControlsOf<QAbstractSlider>(window)) hold(s);
    for (QAbstractButton* b : ControlsOf<QAbstractButton>(window)) hold(b);
    // A menu opened from behind the box closes again before the pupil can see it.
    for (QMenu* m : window->findChildren<QMenu*>()) {
      connections_.push_back(QObject::connect(m, &QMenu::aboutToShow, m, [m] {
        QMetaObject::invokeMethod(m, &QMenu::close, Qt::QueuedConnection);
      }));
    }
  }
}

InputLock::~InputLock() {
  for (const QMetaObject::Connection& c : connections_) QObject::disconnect(c);
  for (const HeldFocus& held : focus_)
    if (held.window && held.focus && held.window->focusWidget() != held.focus)
      held.focus->setFocus(Qt::OtherFocusReason);
}

// The text comes back the moment it changes, with the cursor and the selection it had.
void InputLock::hold(QLineEdit* box) {
  texts_.push_back({box, box->text(), box->cursorPosition(), box->selectionStart(),
                    box->selectionLength(), box->isModified()});
  const std::size_t index = texts_.size() - 1;
  connections_.push_back(QObject::connect(box, &QLineEdit::textChanged, box, [this, index] {
    const HeldText& held = texts_[index];
    if (held.box->text() == held.text) return;
    held.box->setText(held.text);
    held.box->setModified(held.modified);
    RestoreSelection(held);
  }));
}

void InputLock::hold(QAbstractSlider* slider) {
  values_.push_back({slider, slider->value()});
  const std::size_t index = values_.size() - 1;
  connections_.push_back(
      QObject::connect(slider, &QAbstractSlider::valueChanged, slider, [this, index] {
        const HeldValue& held = values_[index];
        if (held.slider->value() != held.value) held.slider->setValue(held.value);
      }));
}

// An accessibility press draws the button down before its click; it is drawn up again at once.
void InputLock::hold(QAbstractButton* button) {
  connections_.push_back(QObject::connect(button, &QAbstractButton::pressed, button, [button] {
    button->setProperty(kPressedBehindBox, true);
    button->setDown(false);
  }));
}

void InputLock::RestoreSelection(const HeldText& held) {
  QLineEdit* box = held.box;
  if (box->cursorPosition() == held.cursor && box->selectionStart() == held.selectionStart &&
      box->selectionLength() == held.selectionLength)
    return;
  if (held.selectionStart < 0) {
    box->deselect();
    box->setCursorPosition(held.cursor);
  } else if (held.cursor == held.selectionStart) {  // selected from right to left
    box->setSelection(held.selectionStart + held.selectionLength, -held.selectionLength);
  } else {
    box->setSelection(held.selectionStart, held.selectionLength);
  }
}

// The mark is taken off whenever the click lands, even while the box is still up: left on, it
// would swallow the pupil's first real click once the box has gone.
bool InputLock::Refuses(QObject* source) {
  auto* button = qobject_cast<QAbstractButton*>(source);
  const bool pressedBehindBox = button && button->property(kPressedBehindBox).toBool();
  if (pressedBehindBox) button->setProperty(kPressedBehindBox, QVariant());
  return pressedBehindBox || QApplication::activeModalWidget();
}

}  // namespace veltaro::ui::qt
