#include "ui/qt/text_box.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

#include "ui/qt/message_box.h"

namespace veltaro::ui::qt {

TextBox::TextBox(const QString& description, QWidget* parent)
    : QLineEdit(parent), description_(description) {
  setMaxLength(kTextBoxLength);
  // The line edit cuts an insertion to the length and says so here. Inside wholeOrNothing the
  // cut is undone; anywhere else (a program calling insert()) the pupil is at least told.
  connect(this, &QLineEdit::inputRejected, this, [this] {
    cut_ = true;
    refuseLater();
  });
}

QString TextBox::tooLongMessage() const {
  const QString box = description_.isEmpty() ? QStringLiteral("В поле")
                                             : QStringLiteral("В поле «%1»").arg(description_);
  return QStringLiteral(
             "%1 помещается не больше %2 знаков. Текст не добавлен, в поле осталось то, "
             "что было.")
      .arg(box, QString::number(kTextBoxLength));
}

bool TextBox::fits(const QString& added, bool replacesSelection) const {
  const qsizetype kept = text().size() - (replacesSelection ? selectedText().size() : 0);
  return kept + added.size() <= maxLength();
}

template <class Edit>
void TextBox::wholeOrNothing(Edit edit) {
  const QString before = text();  // shared, not copied
  const int cursor = cursorPosition();
  const int selectionStart = this->selectionStart();
  const int selectionLength = this->selectionLength();
  cut_ = false;
  edit();
  if (!cut_ || text() == before) return;
  setText(before);
  if (selectionStart >= 0)
    setSelection(selectionStart, selectionLength);
  else
    setCursorPosition(cursor);
}

void TextBox::refuse() {
  MessageBox(window(), tooLongMessage());
}

// From inside the line edit's own editing or a drop, the box waits until that has finished; keys
// typed past the end before it shows give one message, not one each.
void TextBox::refuseLater() {
  if (refusalPending_) return;
  refusalPending_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        refusalPending_ = false;
        refuse();
      },
      Qt::QueuedConnection);
}

void TextBox::pasteIfFits() {
  if (fits(QGuiApplication::clipboard()->text(QClipboard::Clipboard)))
    paste();
  else
    refuse();
}

void TextBox::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Paste) && !isReadOnly()) {
    pasteIfFits();
    event->accept();
    return;
  }
  wholeOrNothing([&] { QLineEdit::keyPressEvent(event); });
}

void TextBox::inputMethodEvent(QInputMethodEvent* event) {
  wholeOrNothing([&] { QLineEdit::inputMethodEvent(event); });
}

// The standard menu, its paste checked first. The item is found by the shortcut it shows, which
// stays the same in every translation.
void TextBox::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = createStandardContextMenu();
  menu->setAttribute(Qt::WA_DeleteOnClose);
  const QString pasteKey =
      u'\t' + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
  for (QAction* action : menu->actions()) {
    if (!action->text().endsWith(pasteKey)) continue;
    action->disconnect(this);
    connect(action, &QAction::triggered, this, &TextBox::pasteIfFits);
  }
  menu->popup(event->globalPos());
}

void TextBox::mouseReleaseEvent(QMouseEvent* event) {
  const QClipboard* clipboard = QGuiApplication::clipboard();
  if (event->button() == Qt::MiddleButton && clipboard->supportsSelection() && !isReadOnly() &&
      !fits(clipboard->text(QClipboard::Selection), false)) {
    event->accept();
    refuse();
    return;
  }
  QLineEdit::mouseReleaseEvent(event);
}

void TextBox::dropEvent(QDropEvent* event) {
  if (event->mimeData()->hasText() && !fits(event->mimeData()->text())) {
    event->ignore();
    refuseLater();
    return;
  }
  QLineEdit::dropEvent(event);
}

}  // namespace veltaro::ui::qt
