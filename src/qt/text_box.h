// A text box that keeps to a length it can still draw at once, and says so instead of cutting.
#pragma once

#include <QLineEdit>

namespace veltaro::ui::qt {

// Every key and every cursor blink lays out and draws the whole line, at a cost that grows with
// its length: a thousand characters of any script cost well under a millisecond, ten megabytes
// about a second. No number a pupil types or copies comes near this length.
inline constexpr int kTextBoxLength = 1000;

// What would make the text longer than kTextBoxLength (a paste, a drop, a middle-click, a key, an
// input method's text, an assistive technology's insert or rewrite) is refused whole with a
// message naming the box, and the box keeps what it had: nothing is ever cut to fit.
class TextBox : public QLineEdit {
 public:
  TextBox(const QString& description, QWidget* parent);

  // The message for text that does not fit.
  QString tooLongMessage() const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  // Whether `added` fits, in place of the selection or beside it (a middle-click keeps it).
  bool fits(const QString& added, bool replacesSelection = true) const;
  void refuse();
  void refuseLater();
  void pasteIfFits();

  QString description_;
  QString accepted_;  // the text as it last fitted
  bool refusalPending_ = false;
};

}  // namespace veltaro::ui::qt
