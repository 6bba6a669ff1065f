/*
 * Routes each message through one process-wide function pointer, which starts as the real modal
 * box.
 */
#include "ui/qt/message_box.h"

#include <QMessageBox>

#include "ui/qt/input_lock.h"

namespace veltaro::ui::qt {

namespace {

void ShowModal(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, kApplicationTitle, text, QMessageBox::Ok, parent);
  box.setTextFormat(Qt::PlainText);
  box.setEscapeButton(QMessageBox::Ok);
  // Made before exec() and destroyed before the box, so the lock covers the whole time it is open.
  const InputLock lock(&box);
  box.exec();
}

MessageBoxFunction current = ShowModal;

}  // namespace

void MessageBox(QWidget* parent, const QString& text) {
  current(parent, text);
}

MessageBoxFunction SetMessageBoxFunction(MessageBoxFunction replacement) {
  MessageBoxFunction previous = current;
  // Null restores the modal box, so `current` is always callable.
  current = replacement ? replacement : ShowModal;
  return previous;
}

}  // namespace veltaro::ui::qt
