#include "qt/message_box.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <cmath>
#include <vector>

#include "qt/input_lock.h"
#include "qt/qt_compat.h"
#include "qt/window_builder.h"

namespace veltaro::ui::qt {

namespace {

int Times(int pixels, double zoom) {
  return static_cast<int>(std::lround(pixels * zoom));
}

// The box as large as the window that asked: its text in the menus' font times the window's
// zoom, its buttons and the room around them as much larger. At 100 % it is Qt's own box.
void Zoom(QMessageBox& box, double zoom) {
  if (zoom == 1) return;
  const QList<QAbstractButton*> buttons = box.buttons();
  std::vector<QSize> sizes;
  for (const QAbstractButton* b : buttons) sizes.push_back(b->sizeHint());
  box.setFont(MenuFont(zoom));
  for (std::size_t i = 0; i < sizes.size(); ++i)
    buttons[QtSizeOf(i)]->setMinimumSize(Times(sizes[i].width(), zoom),
                                         Times(sizes[i].height(), zoom));
  if (QLayout* layout = box.layout()) {
    const QMargins m = layout->contentsMargins();
    layout->setContentsMargins(Times(m.left(), zoom), Times(m.top(), zoom), Times(m.right(), zoom),
                               Times(m.bottom(), zoom));
    if (layout->spacing() > 0) layout->setSpacing(Times(layout->spacing(), zoom));
  }
}

void ShowModal(QWidget* parent, const QString& text, const QString& spoken) {
  QMessageBox box(QMessageBox::NoIcon, kApplicationTitle, text, QMessageBox::Ok, parent);
  box.setTextFormat(Qt::PlainText);
  // A screen reader reads the box's text as its label's name.
  if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
      label && spoken != text)
    label->setAccessibleName(spoken);
  box.setEscapeButton(QMessageBox::Ok);
  Zoom(box, ZoomOf(parent ? parent->window() : nullptr));
  const InputLock lock(&box);
  box.exec();
}

void ShowModalAsWritten(QWidget* parent, const QString& text) {
  ShowModal(parent, text, text);
}

MessageBoxFunction current = ShowModalAsWritten;

}  // namespace

void MessageBox(QWidget* parent, const QString& text, const QString& spoken) {
  // A recorder in its place takes the text on screen.
  if (current != ShowModalAsWritten) return current(parent, text);
  ShowModal(parent, text, spoken);
}

MessageBoxFunction SetMessageBoxFunction(MessageBoxFunction replacement) {
  MessageBoxFunction previous = current;
  current = replacement ? replacement : ShowModalAsWritten;
  return previous;
}

}  // namespace veltaro::ui::qt
