// While a message box is shown, no window behind it takes text or an action from any source.
#pragma once

#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <vector>

class QAbstractButton;
class QAbstractSlider;
class QLineEdit;
class QObject;
class QWidget;

namespace veltaro::ui::qt {

// Qt's modality stops the mouse and the keyboard, but an assistive technology acts on a control
// directly: it presses a button, rewrites a box, moves the focus or opens a menu through the
// accessibility interfaces. For as long as a lock lives, each of these is undone at once or
// refused, in every window but `box`; nothing is disabled, so nothing looks different.
class InputLock {
 public:
  explicit InputLock(const QWidget* box);
  ~InputLock();
  InputLock(const InputLock&) = delete;
  InputLock& operator=(const InputLock&) = delete;

  // Whether the action of `source` (a button, a menu item, or nothing known) is refused now: a
  // box is shown, or the button's press began while one was (an accessibility press lands a
  // tenth of a second later, perhaps after the box has gone).
  static bool Refuses(QObject* source);

 private:
  struct HeldText {
    QPointer<QLineEdit> box;
    QString text;
    int cursor;
    int selectionStart;
    int selectionLength;
    bool modified;
  };
  struct HeldValue {
    QPointer<QAbstractSlider> slider;
    int value;
  };
  struct HeldFocus {
    QPointer<QWidget> window;
    QPointer<QWidget> focus;
  };

  void hold(QLineEdit* box);
  void hold(QAbstractSlider* slider);
  void hold(QAbstractButton* button);
  static void RestoreSelection(const HeldText& held);

  std::vector<HeldText> texts_;
  std::vector<HeldValue> values_;
  std::vector<HeldFocus> focus_;
  std::vector<QMetaObject::Connection> connections_;
};

}  // namespace veltaro::ui::qt
