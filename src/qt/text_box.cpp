#include "qt/text_box.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <cstring>
#include <optional>

#include "qt/message_box.h"
#include "qt/text_box_accessible.h"

namespace veltaro::ui::qt {

namespace {

// Whether the line edit inserts a key's text: the rule of Qt's own text controls.
bool InsertsText(const QKeyEvent* event) {
  const QString text = event->text();
  if (text.isEmpty()) return false;
  const QChar c = text.front();
  if (c.category() == QChar::Other_Format) return true;
  const Qt::KeyboardModifiers m = event->modifiers();
  if (m == Qt::ControlModifier || m == (Qt::ShiftModifier | Qt::ControlModifier)) return false;
  return c.isPrint() || c.category() == QChar::Other_PrivateUse ||
         (c.isHighSurrogate() && text.size() > 1 && text[1].isLowSurrogate());
}

// A single line copied with the line break that ends it (a spreadsheet cell is copied so) is
// pasted without the break, as in every line editor; anything else is pasted as it is.
QString WithoutFinalBreak(const QString& copied) {
  QStringView line(copied);
  if (line.endsWith(u"\r\n"))
    line.chop(2);
  else if (line.endsWith(u'\n'))
    line.chop(1);
  else
    return copied;
  return line.contains(u'\n') || line.contains(u'\r') ? copied : line.toString();
}

// Holds back the signals of a line edit's text engine, its child object that reports selection
// and cursor changes to the line edit, which passes them on to a screen reader; the line edit is
// drawn anew once they have been held back.
class SilentSelection {
 public:
  explicit SilentSelection(QLineEdit* box) : box_(box) {
    for (QObject* child : box->children())
      if (std::strcmp(child->metaObject()->className(), "QWidgetLineControl") == 0)
        blocker_.emplace(child);
  }
  ~SilentSelection() {
    if (blocker_) box_->update();
  }
  SilentSelection(const SilentSelection&) = delete;
  SilentSelection& operator=(const SilentSelection&) = delete;

 private:
  QLineEdit* box_;
  std::optional<QSignalBlocker> blocker_;
};

}  // namespace

// The line edit's own length is one more than the box's: whatever it is given past that is cut
// by it, but what comes out is still too long and so can be seen and refused whole. The
// pupil's own routes are checked before they change anything (a change undone through setText
// would take the undo history with it); an assistive technology's (insert_text, paste_text,
// set_text_contents) and a program's reach the box through setText or insert, and are undone
// here when they leave it too long.
TextBox::TextBox(const QString& description, QWidget* parent)
    : QLineEdit(parent), description_(description) {
  InstallTextBoxAccessibility();
  setMaxLength(kTextBoxLength + 1);
  connect(this, &QLineEdit::textChanged, this, [this](const QString& now) {
    if (now.size() <= kTextBoxLength) {
      accepted_ = now;
      return;
    }
    setText(accepted_);
    // Behind a message box the lock has the say; one message at a time.
    if (!QApplication::activeModalWidget()) refuseLater();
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
  return kept + added.size() <= kTextBoxLength;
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
  const QString copied = QGuiApplication::clipboard()->text(QClipboard::Clipboard);
  const QString added = WithoutFinalBreak(copied);
  if (!fits(added))
    refuse();
  else if (added.size() == copied.size())
    paste();
  else
    insert(added);
}

void TextBox::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Paste) && !isReadOnly()) {
    pasteIfFits();
    event->accept();
    return;
  }
  if (!isReadOnly() && InsertsText(event) && !fits(event->text())) {
    event->accept();
    refuseLater();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

// A commit that does not fit is dropped; the composition itself goes on as the input method
// says.
void TextBox::inputMethodEvent(QInputMethodEvent* event) {
  const QString commit = event->commitString();
  if (!isReadOnly() && !commit.isEmpty() &&
      text().size() - selectedText().size() - event->replacementLength() + commit.size() >
          kTextBoxLength) {
    QInputMethodEvent composing(event->preeditString(), event->attributes());
    QLineEdit::inputMethodEvent(&composing);
    event->accept();
    refuseLater();
    return;
  }
  QLineEdit::inputMethodEvent(event);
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

// Tab into a filled box selects its text and any move out of it drops the selection. The line
// edit tells a screen reader of both as of a selection the pupil made, and does so before the
// focus is reported to have moved: the pupil heard «Текст не выделен» at every Tab out of a
// filled box, and the text said once more before the name of the box Tab came to (a number in
// exponent form raw, before its words). Both changes are made in silence; the screen reader
// finds the selection itself when it reads the box that has the focus, and a selection the
// pupil makes is told as before.
void TextBox::focusInEvent(QFocusEvent* event) {
  {
    const SilentSelection silent(this);
    QLineEdit::focusInEvent(event);
  }
  updateMicroFocus();
}

void TextBox::focusOutEvent(QFocusEvent* event) {
  const SilentSelection silent(this);
  QLineEdit::focusOutEvent(event);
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
