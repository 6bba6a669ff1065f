#include "qt/text_box_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QValidator>
#include <algorithm>
#include <vector>

#include "qt/qt_compat.h"
#include "qt/text_box.h"

namespace veltaro::ui::qt {

namespace {

// Where the items of a text begin, in order, with the text's length last: the characters (a
// letter with its marks is one), the words and the blanks between them, the sentences, the
// lines. An empty text has no item.
std::vector<int> ItemStarts(const QString& text, QAccessible::TextBoundaryType boundary) {
  const int length = int(text.size());
  std::vector<int> starts;
  if (length == 0) return starts;
  starts.push_back(0);
  switch (boundary) {
    case QAccessible::LineBoundary:
    case QAccessible::ParagraphBoundary:
      // A line ends after its line break, as in Qt's own interface.
      for (int i = 0; i + 1 < length; ++i)
        if (text[i] == u'\n') starts.push_back(i + 1);
      break;
    case QAccessible::CharBoundary:
    case QAccessible::WordBoundary:
    case QAccessible::SentenceBoundary: {
      const auto kind = boundary == QAccessible::CharBoundary   ? QTextBoundaryFinder::Grapheme
                        : boundary == QAccessible::WordBoundary ? QTextBoundaryFinder::Word
                                                                : QTextBoundaryFinder::Sentence;
      // Forward only, one step per boundary, stopping at the end or at any step that does not
      // move on (the finder answers -1 there): at most one step per character, whatever it does.
      QTextBoundaryFinder finder(kind, text);
      QtSize at = 0;
      for (int steps = 0; finder.isValid() && steps < length; ++steps) {
        const QtSize next = finder.toNextBoundary();
        if (next <= at || next >= length) break;
        at = next;
        // Qt's items: a word or the blanks between two; a break chance inside a run of blanks
        // is no item's edge.
        if (finder.boundaryReasons() &
            (QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem))
          starts.push_back(int(next));
      }
      break;
    }
    case QAccessible::NoBoundary:
    default:
      break;
  }
  starts.push_back(length);
  return starts;
}

// The text interface of Qt's own line edit, rebuilt on Qt's public interface, with text queries
// that cannot hang. Apart from those and the attribute run, every answer is Qt's own.
class TextBoxAccessible : public QAccessibleWidget,
                          public QAccessibleTextInterface,
                          public QAccessibleEditableTextInterface {
 public:
  explicit TextBoxAccessible(QLineEdit* box) : QAccessibleWidget(box, QAccessible::EditableText) {
    addControllingSignal(QStringLiteral("textChanged(const QString&)"));
    addControllingSignal(QStringLiteral("returnPressed()"));
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface)
      return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QString text(QAccessible::Text t) const override {
    QString str;
    if (t == QAccessible::Value) {
      if (box()->echoMode() == QLineEdit::Normal)
        str = box()->text();
      else if (box()->echoMode() != QLineEdit::NoEcho)
        str = QString(box()->text().size(), u'*');
    }
    if (str.isEmpty()) str = QAccessibleWidget::text(t);
    if (str.isEmpty() && t == QAccessible::Description) str = box()->placeholderText();
    return str;
  }

  void setText(QAccessible::Text t, const QString& text) override {
    if (t != QAccessible::Value) {
      QAccessibleWidget::setText(t, text);
      return;
    }
    QString newText = text;
    if (const QValidator* validator = box()->validator()) {
      int pos = 0;
      if (validator->validate(newText, pos) != QValidator::Acceptable) return;
    }
    box()->setText(newText);
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = true;
    if (box()->isReadOnly()) state.readOnly = true;
    if (box()->echoMode() != QLineEdit::Normal) state.passwordEdit = true;
    state.selectableText = true;
    return state;
  }

  // Selection and cursor.
  void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0) return;
    *startOffset = box()->selectionStart();
    *endOffset = *startOffset + int(box()->selectedText().size());
  }
  int selectionCount() const override { return box()->hasSelectedText() ? 1 : 0; }
  void addSelection(int startOffset, int endOffset) override {
    setSelection(0, startOffset, endOffset);
  }
  void removeSelection(int selectionIndex) override {
    if (selectionIndex == 0) box()->deselect();
  }
  void setSelection(int selectionIndex, int startOffset, int endOffset) override {
    if (selectionIndex == 0) box()->setSelection(startOffset, endOffset - startOffset);
  }
  int cursorPosition() const override { return box()->cursorPosition(); }
  void setCursorPosition(int position) override { box()->setCursorPosition(position); }

  // Text.
  QString text(int startOffset, int endOffset) const override {
    if (startOffset > endOffset || box()->echoMode() != QLineEdit::Normal) return QString();
    return box()->text().mid(startOffset, endOffset - startOffset);
  }
  int characterCount() const override { return int(box()->text().size()); }

  QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                       int* endOffset) const override {
    return item(offset, boundary, 0, startOffset, endOffset);
  }
  QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                           int* endOffset) const override {
    return item(offset, boundary, -1, startOffset, endOffset);
  }
  QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                          int* endOffset) const override {
    return item(offset, boundary, 1, startOffset, endOffset);
  }

  // A line edit has one run of attributes, its whole text: a screen reader reads a line or a
  // selection only as far as the run at its offset goes.
  QString attributes(int offset, int* startOffset, int* endOffset) const override {
    const int length = characterCount();
    if (offset == -2) offset = cursorPosition();
    if (offset == -1) offset = length;
    const bool inside = 0 <= offset && offset <= length;
    *startOffset = inside ? 0 : -1;
    *endOffset = inside ? length : -1;
    return QString();
  }

  // Where a character is drawn, for a magnifier to follow: the line is laid out as the box lays
  // it out, and placed by the cursor's rectangle, the one place Qt's public interface says where
  // in the box the line is drawn (scrolled, inside the frame); to within a pixel.
  QRect characterRect(int offset) const override {
    const QString character = text(offset, offset + 1);
    if (character.isEmpty()) return QRect();
    QTextLayout layout(box()->text(), box()->font());
    QTextOption option = layout.textOption();
    option.setTextDirection(box()->layoutDirection());
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout.setTextOption(option);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    const QRect cursor = box()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const int x = cursor.center().x() +
                  qRound(line.cursorToX(offset) - line.cursorToX(box()->cursorPosition()));
    const QFontMetrics metrics(box()->font());
    QRect r(x, cursor.top(), metrics.horizontalAdvance(character), metrics.height());
    r.moveTo(box()->mapToGlobal(r.topLeft()));
    return r;
  }
  int offsetAtPoint(const QPoint& point) const override {
    return box()->cursorPositionAt(box()->mapFromGlobal(point));
  }
  void scrollToSubstring(int startIndex, int endIndex) override {
    box()->setCursorPosition(endIndex);
    box()->setCursorPosition(startIndex);
  }

  // Editing: through setText, where the box refuses what does not fit.
  void deleteText(int startOffset, int endOffset) override {
    box()->setText(box()->text().remove(startOffset, endOffset - startOffset));
  }
  void insertText(int offset, const QString& text) override {
    box()->setText(box()->text().insert(offset, text));
  }
  void replaceText(int startOffset, int endOffset, const QString& text) override {
    box()->setText(box()->text().replace(startOffset, endOffset - startOffset, text));
  }

 private:
  QLineEdit* box() const { return static_cast<QLineEdit*>(widget()); }

  // The item at the offset (`step` 0), or the one before it (-1) or after it (1), with Qt's
  // conventions: -1 is the end of the text, -2 the cursor; where there is no such item, no text
  // and -1 for both ends. The end of the text lies in the last word, sentence or line, and holds
  // no character.
  QString item(int offset, QAccessible::TextBoundaryType boundary, int step, int* startOffset,
               int* endOffset) const {
    *startOffset = *endOffset = -1;
    const QString shown = text(0, characterCount());
    if (offset == -2) offset = cursorPosition();
    if (offset == -1) offset = int(shown.size());
    if (offset < 0 || offset > shown.size()) return QString();
    const std::vector<int> starts = ItemStarts(shown, boundary);
    if (starts.empty()) return QString();
    const int items = int(starts.size()) - 1;
    int at = int(std::upper_bound(starts.begin(), starts.end(), offset) - starts.begin()) - 1;
    if (at == items && boundary != QAccessible::CharBoundary) at = items - 1;
    const int wanted = at + step;
    if (wanted < 0 || wanted >= items) return QString();
    *startOffset = starts[wanted];
    *endOffset = starts[wanted + 1];
    return shown.mid(*startOffset, *endOffset - *startOffset);
  }
};

QAccessibleInterface* TextBoxInterface(const QString&, QObject* object) {
  if (auto* box = dynamic_cast<TextBox*>(object)) return new TextBoxAccessible(box);
  return nullptr;
}

}  // namespace

void InstallTextBoxAccessibility() {
  static const bool installed = (QAccessible::installFactory(TextBoxInterface), true);
  (void)installed;
}

}  // namespace veltaro::ui::qt
