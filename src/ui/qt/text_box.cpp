#include "ui/qt/text_box.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <memory>

#include "ui/qt/message_box.h"

namespace veltaro::ui::qt {

TextBox::TextBox(const QString& description, QWidget* parent)
    : QLineEdit(parent), description_(description) {
  // Only what cannot be checked beforehand (an input method, an assistive technology) reaches
  // this limit; a key typed past it is rejected by the line edit and told here.
  setMaxLength(kTextBoxLength);
  connect(this, &QLineEdit::inputRejected, this, &TextBox::refuseLater);
}

QString TextBox::tooLongMessage() const {
  const QString box = description_.isEmpty() ? QStringLiteral("В поле")
                                             : QStringLiteral("В поле «%1»").arg(description_);
  return QStringLiteral(
             "%1 помещается не больше %2 знаков, а этот текст длиннее. Он не вставлен, "
             "в поле осталось то, что было.")
      .arg(box)
      .arg(kTextBoxLength);
}

bool TextBox::fits(const QString& added, bool replacesSelection) const {
  const qsizetype kept = text().size() - (replacesSelection ? selectedText().size() : 0);
  return kept + added.size() <= maxLength();
}

void TextBox::refuse() {
  MessageBox(window(), tooLongMessage());
}

// From inside the line edit's own editing or a drop, the box waits until that has finished; a
// key held down past the end gives one message, not one for each repeat.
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
  QLineEdit::keyPressEvent(event);
}

// The standard menu, its paste checked first. The item is found by the shortcut it shows, which
// stays the same in every translation.
void TextBox::contextMenuEvent(QContextMenuEvent* event) {
  const std::unique_ptr<QMenu> menu(createStandardContextMenu());
  const QString pasteKey =
      u'\t' + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
  for (QAction* action : menu->actions()) {
    if (!action->text().endsWith(pasteKey)) continue;
    action->disconnect(this);
    connect(action, &QAction::triggered, this, &TextBox::pasteIfFits);
  }
  menu->exec(event->globalPos());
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
