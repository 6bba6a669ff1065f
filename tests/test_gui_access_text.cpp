// What a screen reader asks of a box's text: the character, word, sentence, line or whole text at,
// before and after every offset, in every window, each answered at once with a range that holds
// the text it returns; one attribute run over the whole text, so a line is read whole; and apart
// from that, the same answers as Qt's own line edit gives.
#include <QtTest>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLineEdit>
#include <QScopeGuard>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "gui_main.h"
#include "qt/from_utf8.h"
#include "shell/shell.h"

#include "message_recorder.h"
#include "program_fixture.h"

using veltaro::shell::DescOf;
using veltaro::ui::Control;
using veltaro::ui::Kind;
using veltaro::ui::WindowId;
using veltaro::ui::qt::Q;

namespace {

// A query that never returns (a boundary search going round for ever) would hang the suite
// until CTest's timeout, with no word of what hung. The watchdog ends the suite instead, naming
// the query, when one takes longer than any answer could on a busy machine.
class Watchdog {
 public:
  explicit Watchdog(std::chrono::seconds limit) : limit_(limit), thread_([this] { watch(); }) {}
  ~Watchdog() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    changed_.notify_all();
    thread_.join();
  }
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;

  template <class Query>
  auto operator()(const QString& what, Query&& query) {
    begin(what);
    auto answer = query();
    end();
    return answer;
  }

 private:
  void begin(const QString& what) {
    {
      std::lock_guard lock(mutex_);
      what_ = what.toStdString();
      ++started_;
    }
    changed_.notify_all();
  }
  void end() {
    {
      std::lock_guard lock(mutex_);
      finished_ = started_;
    }
    changed_.notify_all();
  }
  void watch() {
    std::unique_lock lock(mutex_);
    while (!stop_) {
      if (finished_ == started_) {
        changed_.wait(lock, [this] { return stop_ || finished_ != started_; });
        continue;
      }
      const auto running = started_;
      if (!changed_.wait_for(lock, limit_, [&] { return stop_ || finished_ >= running; })) {
        std::fprintf(stderr, "FAIL! no answer within %lld s: %s\n",
                     static_cast<long long>(limit_.count()), what_.c_str());
        std::fflush(stderr);
        std::abort();
      }
    }
  }

  const std::chrono::seconds limit_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::string what_;
  unsigned long long started_ = 0, finished_ = 0;
  bool stop_ = false;
  std::thread thread_;
};

struct Item {
  QString text;
  int start = 0, end = 0;
};

enum class Where { At, Before, After };

const char* NameOf(Where where) {
  switch (where) {
    case Where::At:
      return "at";
    case Where::Before:
      return "before";
    case Where::After:
      return "after";
  }
  return "";
}

const char* NameOf(QAccessible::TextBoundaryType boundary) {
  switch (boundary) {
    case QAccessible::CharBoundary:
      return "character";
    case QAccessible::WordBoundary:
      return "word";
    case QAccessible::SentenceBoundary:
      return "sentence";
    case QAccessible::ParagraphBoundary:
      return "paragraph";
    case QAccessible::LineBoundary:
      return "line";
    case QAccessible::NoBoundary:
      return "no boundary";
  }
  return "?";
}

const QAccessible::TextBoundaryType kBoundaries[] = {
    QAccessible::CharBoundary,      QAccessible::WordBoundary, QAccessible::SentenceBoundary,
    QAccessible::ParagraphBoundary, QAccessible::LineBoundary, QAccessible::NoBoundary};

// What the boxes are given: a result, a typed line with words, one character, nothing, blanks
// after a number, a letter with a combining mark (one character of two code units), sentences.
const QString kTexts[] = {QStringLiteral("20 г гиря"),
                          QStringLiteral("2,5"),
                          QStringLiteral("7"),
                          QString(),
                          QStringLiteral("2,5  "),
                          QStringLiteral("  3"),
                          QStringLiteral("ё\u0301 5,3E-05"),
                          QStringLiteral("Не правильно! Ещё раз.")};

QString Quoted(const QString& text) {
  return QStringLiteral("«%1»").arg(text);
}

// A box of the window: the first in its table.
QLineEdit* BoxOf(QWidget* frame, int window) {
  for (const Control& c : DescOf(static_cast<WindowId>(window)).controls)
    if (c.kind == Kind::TextBox) return frame->findChild<QLineEdit*>(Q(c.name));
  return nullptr;
}

}  // namespace

Q_DECLARE_METATYPE(Where)

class TestGuiAccessText : public QObject {
  Q_OBJECT

  program_fixture::SharedProgram program_;
  Watchdog watchdog_{std::chrono::seconds(20)};

  Item ask(QAccessibleTextInterface* text, Where where, int offset,
           QAccessible::TextBoundaryType boundary) {
    const QString what = QStringLiteral("%1 %2 offset %3 of %4")
                             .arg(NameOf(boundary), NameOf(where), QString::number(offset),
                                  Quoted(text->text(0, text->characterCount())));
    return watchdog_(what, [&] {
      Item item;
      item.start = item.end = -7;  // neither an offset nor an answer
      switch (where) {
        case Where::At:
          item.text = text->textAtOffset(offset, boundary, &item.start, &item.end);
          break;
        case Where::Before:
          item.text = text->textBeforeOffset(offset, boundary, &item.start, &item.end);
          break;
        case Where::After:
          item.text = text->textAfterOffset(offset, boundary, &item.start, &item.end);
          break;
      }
      return item;
    });
  }

 private slots:
  void initTestCase() { program_.start(message_recorder::Record); }
  void cleanupTestCase() { program_.end(); }

  // Every offset of every text, the end included, in a box of every window: each item comes back,
  // holds the text of its range, and lies at, before or after the offset as asked; the items
  // tile the text; -1 stands for the end and -2 for the cursor; offsets outside the text give
  // no item.
  void everyOffsetAnswered_data() {
    QTest::addColumn<int>("window");
    QTest::addColumn<int>("boundaryNumber");
    for (int w = 0; w < veltaro::shell::kWindowCount; ++w)
      for (const QAccessible::TextBoundaryType b : kBoundaries)
        QTest::addRow("%s %s", DescOf(static_cast<WindowId>(w)).name.data(), NameOf(b))
            << w << int(b);
  }
  void everyOffsetAnswered() {
    QFETCH(int, window);
    QFETCH(int, boundaryNumber);
    const auto boundary = static_cast<QAccessible::TextBoundaryType>(boundaryNumber);
    QLineEdit* box = BoxOf(program_.open(window), window);
    QVERIFY(box);
    QAccessibleTextInterface* a = QAccessible::queryAccessibleInterface(box)->textInterface();
    QVERIFY(a);
    for (const QString& text : kTexts) {
      box->setText(text);
      const int length = int(text.size());
      QCOMPARE(a->characterCount(), length);
      const auto where = [&](Where w, int offset) {
        return QStringLiteral("%1 %2 %3 of %4")
            .arg(NameOf(boundary), NameOf(w), QString::number(offset), Quoted(text));
      };
      // An item holds the text of its range; where there is none, Qt's convention: no text,
      // and -1 for both ends.
      const auto check = [&](const Item& item, Where w, int offset, bool exists) {
        const QString at =
            where(w, offset) +
            QStringLiteral(": «%1» [%2, %3)").arg(item.text).arg(item.start).arg(item.end);
        if (!exists) {
          QVERIFY2(item.text.isEmpty() && item.start == -1 && item.end == -1, qPrintable(at));
          return;
        }
        QVERIFY2(0 <= item.start && item.start < item.end && item.end <= length, qPrintable(at));
        QVERIFY2(item.text == text.mid(item.start, item.end - item.start), qPrintable(at));
      };
      for (int offset = 0; offset <= length; ++offset) {
        // At the end there is no character; a word, sentence or line there is the last one.
        const bool noItem =
            length == 0 || (offset == length && boundary == QAccessible::CharBoundary);
        const Item at = ask(a, Where::At, offset, boundary);
        check(at, Where::At, offset, !noItem);
        if (QTest::currentTestFailed()) return;
        const QString said = where(Where::At, offset);
        if (!noItem) {
          QVERIFY2(at.start <= offset && (offset < at.end || offset == length), qPrintable(said));
          if (boundary == QAccessible::NoBoundary)
            QVERIFY2(at.start == 0 && at.end == length, qPrintable(said));
        }
        // The item before the one at the offset ends where that one starts, the item after
        // starts where it ends.
        const int from = noItem ? length : at.start, to = noItem ? length : at.end;
        const Item before = ask(a, Where::Before, offset, boundary);
        check(before, Where::Before, offset, from > 0);
        if (QTest::currentTestFailed()) return;
        if (from > 0) QVERIFY2(before.end == from, qPrintable(where(Where::Before, offset)));
        const Item after = ask(a, Where::After, offset, boundary);
        check(after, Where::After, offset, to < length);
        if (QTest::currentTestFailed()) return;
        if (to < length) QVERIFY2(after.start == to, qPrintable(where(Where::After, offset)));
        // -2: the cursor's offset.
        box->setCursorPosition(offset);
        const Item atCursor = ask(a, Where::At, -2, boundary);
        QVERIFY2(atCursor.start == at.start && atCursor.end == at.end, qPrintable(said));
      }
      // -1: the end.
      const Item atEnd = ask(a, Where::At, length, boundary);
      const Item atMinusOne = ask(a, Where::At, -1, boundary);
      QVERIFY2(atMinusOne.start == atEnd.start && atMinusOne.end == atEnd.end,
               qPrintable(where(Where::At, -1)));
      // The items from the start on cover the text with no gap and no overlap.
      int covered = 0;
      for (Item item = ask(a, Where::At, 0, boundary); item.end > covered;
           item = ask(a, Where::After, item.start, boundary)) {
        QVERIFY2(item.start == covered, qPrintable(where(Where::After, item.start)));
        covered = item.end;
      }
      QVERIFY2(covered == length, qPrintable(where(Where::After, covered)));
      for (const int outside : {length + 1, length + 50, -3})
        for (const Where w : {Where::At, Where::Before, Where::After})
          check(ask(a, w, outside, boundary), w, outside, false);
    }
  }

  // The items a screen reader reads as the pupil moves by words and characters.
  void itemsOfAText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("boundaryNumber");
    QTest::addColumn<Where>("where");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    const QString typed = QStringLiteral("20 г гиря");
    const int character = QAccessible::CharBoundary, word = QAccessible::WordBoundary,
              sentence = QAccessible::SentenceBoundary, line = QAccessible::LineBoundary,
              paragraph = QAccessible::ParagraphBoundary, whole = QAccessible::NoBoundary;
    QTest::newRow("word at the end") << typed << word << Where::At << 9 << "гиря" << 5 << 9;
    QTest::newRow("word at the start") << typed << word << Where::At << 0 << "20" << 0 << 2;
    QTest::newRow("word inside") << typed << word << Where::At << 7 << "гиря" << 5 << 9;
    QTest::newRow("blank between words") << typed << word << Where::At << 2 << " " << 2 << 3;
    QTest::newRow("word before the end") << typed << word << Where::Before << 9 << " " << 4 << 5;
    QTest::newRow("word before a blank") << typed << word << Where::Before << 4 << "г" << 3 << 4;
    QTest::newRow("word after the first") << typed << word << Where::After << 0 << " " << 2 << 3;
    QTest::newRow("no word after the end") << typed << word << Where::After << 9 << "" << -1 << -1;
    QTest::newRow("no word before the start")
        << typed << word << Where::Before << 0 << "" << -1 << -1;
    QTest::newRow("a decimal comma inside a word")
        << "2,5" << word << Where::At << 3 << "2,5" << 0 << 3;
    QTest::newRow("blanks after a number") << "2,5  " << word << Where::At << 5 << "  " << 3 << 5;
    QTest::newRow("word at the end given as -1")
        << typed << word << Where::At << -1 << "гиря" << 5 << 9;
    QTest::newRow("no character at the end")
        << "2,5" << character << Where::At << 3 << "" << -1 << -1;
    QTest::newRow("character before the end")
        << "2,5" << character << Where::Before << 3 << "5" << 2 << 3;
    QTest::newRow("a letter with its mark")
        << "ё\u0301" << character << Where::At << 1 << "ё\u0301" << 0 << 2;
    QTest::newRow("sentence at the end") << typed << sentence << Where::At << 9 << typed << 0 << 9;
    QTest::newRow("second sentence")
        << "Не правильно! Ещё раз." << sentence << Where::After << 0 << "Ещё раз." << 14 << 22;
    QTest::newRow("line at the end") << typed << line << Where::At << 9 << typed << 0 << 9;
    QTest::newRow("no paragraph before the only one")
        << typed << paragraph << Where::Before << 9 << "" << -1 << -1;
    QTest::newRow("whole text") << typed << whole << Where::At << 4 << typed << 0 << 9;
    QTest::newRow("empty box") << "" << word << Where::At << 0 << "" << -1 << -1;
    QTest::newRow("past the end") << "2,5" << word << Where::At << 4 << "" << -1 << -1;
  }
  void itemsOfAText() {
    QFETCH(QString, text);
    QFETCH(int, boundaryNumber);
    const auto boundary = static_cast<QAccessible::TextBoundaryType>(boundaryNumber);
    QFETCH(Where, where);
    QFETCH(int, offset);
    QFETCH(QString, item);
    QFETCH(int, start);
    QFETCH(int, end);
    QLineEdit* box = BoxOf(program_.open(WindowId::Flr2), 2);
    box->setText(text);
    const Item got =
        ask(QAccessible::queryAccessibleInterface(box)->textInterface(), where, offset, boundary);
    QCOMPARE(got.text, item);
    QCOMPARE(got.start, start);
    QCOMPARE(got.end, end);
  }

  // A screen reader reads a box's line, and its selection, as far as the attribute run it is
  // given at the offset: the run is the whole text, wherever it is asked.
  void attributesCoverTheText_data() {
    QTest::addColumn<int>("window");
    for (int w = 0; w < veltaro::shell::kWindowCount; ++w)
      QTest::newRow(DescOf(static_cast<WindowId>(w)).name.data()) << w;
  }
  void attributesCoverTheText() {
    QFETCH(int, window);
    QLineEdit* box = BoxOf(program_.open(window), window);
    QAccessibleTextInterface* a = QAccessible::queryAccessibleInterface(box)->textInterface();
    for (const QString& text : kTexts) {
      box->setText(text);
      box->selectAll();
      const int length = int(text.size());
      // Every offset, then -1 for the end and -2 for the cursor.
      std::vector<int> offsets{-1, -2};
      for (int offset = length; offset >= 0; --offset) offsets.insert(offsets.begin(), offset);
      for (const int offset : offsets) {
        int start = -7, end = -7;
        a->attributes(offset, &start, &end);
        const QString at = QStringLiteral("offset %1 of %2: [%3, %4)")
                               .arg(offset)
                               .arg(Quoted(text))
                               .arg(start)
                               .arg(end);
        QVERIFY2(start == 0 && end == length, qPrintable(at));
      }
    }
  }

  // Beside the text queries, the box answers as Qt's own line edit does, with the same name,
  // description, text and place.
  void sameAsQtsOwnBox_data() {
    QTest::addColumn<int>("window");
    QTest::addColumn<QString>("text");
    QTest::newRow("lab 2 words") << 2 << "20 г гиря";
    QTest::newRow("menu empty") << 0 << "";
    QTest::newRow("lab 7 result") << 7 << "2,5";
  }
  void sameAsQtsOwnBox() {
    QFETCH(int, window);
    QFETCH(QString, text);
    QLineEdit* box = BoxOf(program_.open(window), window);
    box->setText(text);
    auto* plain = new QLineEdit(box->parentWidget());
    const auto restore = qScopeGuard([plain, box] {
      delete plain;
      box->setAccessibleDescription(QString());
    });
    plain->setAccessibleName(box->accessibleName());
    plain->setAccessibleDescription(QStringLiteral("описание"));
    box->setAccessibleDescription(plain->accessibleDescription());
    plain->setFont(box->font());
    plain->setGeometry(box->geometry());
    plain->setText(text);
    plain->show();
    QAccessibleInterface* ours = QAccessible::queryAccessibleInterface(box);
    QAccessibleInterface* qts = QAccessible::queryAccessibleInterface(plain);
    QVERIFY(ours != qts);
    QCOMPARE(ours->role(), qts->role());
    for (const QAccessible::Text t :
         {QAccessible::Name, QAccessible::Description, QAccessible::Value, QAccessible::Help})
      QCOMPARE(ours->text(t), qts->text(t));
    // The focus is the box's alone.
    QAccessible::State ourState = ours->state(), qtsState = qts->state();
    ourState.focused = qtsState.focused = false;
    QCOMPARE(std::memcmp(&ourState, &qtsState, sizeof ourState), 0);
    QVERIFY(ourState.editable && ourState.selectableText && ourState.focusable);
    QCOMPARE(ours->actionInterface()->actionNames(), qts->actionInterface()->actionNames());
    QVERIFY(ours->editableTextInterface());
    QVERIFY(!ours->valueInterface());
    QAccessibleTextInterface* a = ours->textInterface();
    QAccessibleTextInterface* b = qts->textInterface();
    QCOMPARE(a->characterCount(), b->characterCount());
    QCOMPARE(a->text(0, a->characterCount()), b->text(0, b->characterCount()));
    QCOMPARE(a->text(1, 0), b->text(1, 0));
    const int half = int(text.size()) / 2, length = int(text.size());
    for (QLineEdit* e : {box, plain}) e->setSelection(half, length - half);
    QCOMPARE(a->selectionCount(), b->selectionCount());
    int s1 = -7, e1 = -7, s2 = -7, e2 = -7;
    a->selection(0, &s1, &e1);
    b->selection(0, &s2, &e2);
    QCOMPARE(std::pair(s1, e1), std::pair(s2, e2));
    QCOMPARE(a->cursorPosition(), b->cursorPosition());
    // And what it is asked to do, it does as Qt's does.
    a->setSelection(0, 0, half);
    b->setSelection(0, 0, half);
    QCOMPARE(box->selectedText(), plain->selectedText());
    a->removeSelection(0);
    b->removeSelection(0);
    QCOMPARE(box->hasSelectedText(), plain->hasSelectedText());
    a->addSelection(half, length);
    b->addSelection(half, length);
    QCOMPARE(box->selectedText(), plain->selectedText());
    a->setCursorPosition(half);
    b->setCursorPosition(half);
    QCOMPARE(box->cursorPosition(), plain->cursorPosition());
    a->scrollToSubstring(0, length);
    b->scrollToSubstring(0, length);
    QCOMPARE(box->cursorPosition(), plain->cursorPosition());
    const QPoint inside = box->mapToGlobal(box->rect().center());
    QCOMPARE(a->offsetAtPoint(inside),
             b->offsetAtPoint(plain->mapToGlobal(plain->rect().center())));
    ours->editableTextInterface()->insertText(0, "1");
    qts->editableTextInterface()->insertText(0, "1");
    ours->editableTextInterface()->replaceText(0, 1, "4");
    qts->editableTextInterface()->replaceText(0, 1, "4");
    ours->editableTextInterface()->deleteText(1, 2);
    qts->editableTextInterface()->deleteText(1, 2);
    QCOMPARE(box->text(), plain->text());
    ours->setText(QAccessible::Value, "8");
    qts->setText(QAccessible::Value, "8");
    QCOMPARE(box->text(), plain->text());
  }

  // A magnifier follows the character the screen reader speaks: each character's rectangle is
  // where it is drawn, inside the box, left to right, also when a long text has scrolled.
  void characterRectsInsideTheBox_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");
    QTest::newRow("short") << "20 г гиря" << 0;
    QTest::newRow("scrolled to its end") << QString(120, u'8') + "гиря" << 124;
  }
  void characterRectsInsideTheBox() {
    QFETCH(QString, text);
    QFETCH(int, cursor);
    QWidget* frame = program_.open(WindowId::Flr2);
    QLineEdit* box = BoxOf(frame, 2);
    frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(frame));
    box->setText(text);
    box->setCursorPosition(cursor);
    box->repaint();
    QAccessibleTextInterface* a = QAccessible::queryAccessibleInterface(box)->textInterface();
    const QRect inBox(box->mapToGlobal(QPoint(0, 0)), box->size());
    const int length = int(text.size());
    // Around the cursor, where the text shows.
    int left = -1;
    for (int i = std::max(0, cursor - 4); i < std::min(length, cursor + 4); ++i) {
      const QRect r = a->characterRect(i);
      QVERIFY2(!r.isEmpty(), qPrintable(QString::number(i)));
      QVERIFY2(inBox.contains(r.center()),
               qPrintable(QStringLiteral("%1: %2,%3 outside %4,%5 %6x%7")
                              .arg(i)
                              .arg(r.center().x())
                              .arg(r.center().y())
                              .arg(inBox.x())
                              .arg(inBox.y())
                              .arg(inBox.width())
                              .arg(inBox.height())));
      QVERIFY(r.left() > left);
      left = r.left();
    }
    QVERIFY(a->characterRect(length).isEmpty());
  }
};

VELTARO_GUI_TEST_MAIN(TestGuiAccessText)
#include "test_gui_access_text.moc"
