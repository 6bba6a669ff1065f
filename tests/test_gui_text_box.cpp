// Long text in a box on real widgets: a paste, a drop or a key that would make the text longer
// than a box can draw at once is refused with a message and the box keeps what it had; a box
// filled to its length, or after a ten-megabyte paste, stays responsive. Prints the cost of a
// key and of a repaint at full length.
#include <QtTest>

#include <QAccessible>
#include <QClipboard>
#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <functional>

#include "gui_main.h"
#include "qt/text_box.h"

#include "program_fixture.h"

using veltaro::ui::WindowId;
using veltaro::ui::qt::kTextBoxLength;

namespace {

QStringList shown;
void Record(QWidget*, const QString& text) {
  shown << text;
}

enum class Way { CtrlV, ShiftInsert, ContextMenu, Drop, MiddleClick };

// What an assistive technology asks of a box: insert_text, paste_text (the clipboard at a place)
// and set_text_contents, as the accessibility bridge passes them on.
enum class Route { InsertText, PasteText, SetTextContents };

void Ask(QLineEdit* box, Route route, const QString& text) {
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(box);
  QVERIFY(a && a->editableTextInterface());
  switch (route) {
    case Route::InsertText:
      a->editableTextInterface()->insertText(int(box->text().size()), text);
      break;
    case Route::PasteText:
      QGuiApplication::clipboard()->setText(text);
      a->editableTextInterface()->insertText(0, QGuiApplication::clipboard()->text());
      break;
    case Route::SetTextContents:
      a->editableTextInterface()->replaceText(0, a->textInterface()->characterCount(), text);
      break;
  }
}

// Turns the event loop until a 20 ms timer has ticked `count` times, doing `each` on every tick,
// and returns the slowest tick's work in milliseconds, printed only. No deadline: a box that
// freezes the window never comes back, and the suite's own timeout reports that.
double Ticks(int count, const std::function<void()>& each = {}) {
  int ticks = 0;
  qint64 worst = 0;
  QEventLoop loop;
  QTimer timer;
  timer.setInterval(20);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    QElapsedTimer t;
    t.start();
    if (each) each();
    worst = std::max(worst, t.nsecsElapsed());
    if (++ticks == count) loop.quit();
  });
  timer.start();
  loop.exec();
  return double(worst) / 1e6;
}

}  // namespace

Q_DECLARE_METATYPE(Way)
Q_DECLARE_METATYPE(Route)

class TestGuiTextBox : public QObject {
  Q_OBJECT

  program_fixture::SharedProgram program_;
  QWidget* lab_ = nullptr;
  QLineEdit* box_ = nullptr;  // Lab 7's first length, in the pupil's focus

  void paste(Way way) {
    switch (way) {
      case Way::CtrlV:
        QTest::keyClick(box_, Qt::Key_V, Qt::ControlModifier);
        break;
      case Way::ShiftInsert:
        QTest::keyClick(box_, Qt::Key_Insert, Qt::ShiftModifier);
        break;
      case Way::ContextMenu: {
        // The menu's own paste item, chosen as the pupil does.
        QTimer::singleShot(100, [] {
          auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
          if (!menu) return;
          const QString key =
              u'\t' + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
          for (QAction* a : menu->actions())
            if (a->text().endsWith(key)) a->trigger();
          menu->close();
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                                box_->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(box_, &event);
        break;
      }
      case Way::MiddleClick:
        QGuiApplication::clipboard()->setText(QGuiApplication::clipboard()->text(),
                                              QClipboard::Selection);
        QTest::mouseClick(box_, Qt::MiddleButton);
        break;
      case Way::Drop: {
        QMimeData data;
        data.setText(QGuiApplication::clipboard()->text());
        const QPointF at(box_->width() - 2, box_->height() / 2);
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box_, &enter);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box_, &drop);
        break;
      }
    }
  }

  void typeInto(const QString& text) {
    box_->setText(text);
    box_->setFocus();
    box_->setCursorPosition(int(text.size()));
  }

 private slots:
  void initTestCase() {
    program_.start(Record);
    lab_ = program_.open(WindowId::Flr7);
    lab_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(lab_));
    box_ = lab_->findChild<QLineEdit*>("Text1");
  }
  void cleanupTestCase() { program_.end(); }
  void init() {
    shown.clear();
    typeInto("2,5");
  }

  void tooLongIsRefused_data() {
    QTest::addColumn<Way>("way");
    QTest::addColumn<int>("length");
    QTest::newRow("ten megabytes by Ctrl+V") << Way::CtrlV << 10'000'000;
    QTest::newRow("ten megabytes by Shift+Insert") << Way::ShiftInsert << 10'000'000;
    QTest::newRow("ten megabytes from the context menu") << Way::ContextMenu << 10'000'000;
    QTest::newRow("ten megabytes dropped") << Way::Drop << 10'000'000;
    QTest::newRow("ten megabytes by the middle button") << Way::MiddleClick << 10'000'000;
    QTest::newRow("one character too many by Ctrl+V") << Way::CtrlV << kTextBoxLength - 2;
    QTest::newRow("one character too many dropped") << Way::Drop << kTextBoxLength - 2;
  }
  void tooLongIsRefused() {
    QFETCH(Way, way);
    QFETCH(int, length);
    if (way == Way::MiddleClick && !QGuiApplication::clipboard()->supportsSelection())
      QSKIP("no selection to paste from on this platform");
    QGuiApplication::clipboard()->setText(QString(length, u'7'));
    paste(way);
    QTRY_COMPARE(shown.size(), 1);
    QVERIFY2(shown.front().contains("«"), qPrintable(shown.front()));
    QVERIFY2(shown.front().contains(QString::number(kTextBoxLength)), qPrintable(shown.front()));
    QCOMPARE(box_->text(), QString("2,5"));
    QCOMPARE(box_->cursorPosition(), 3);
  }

  // Up to the length everything goes in whole, whichever way it comes.
  void whatFitsGoesIn_data() {
    QTest::addColumn<Way>("way");
    QTest::newRow("Ctrl+V") << Way::CtrlV;
    QTest::newRow("context menu") << Way::ContextMenu;
    QTest::newRow("drop") << Way::Drop;
  }
  void whatFitsGoesIn() {
    QFETCH(Way, way);
    const QString fill(kTextBoxLength - 3, u'3');
    QGuiApplication::clipboard()->setText(fill);
    paste(way);
    QTRY_COMPARE(box_->text(), "2,5" + fill);
    QTest::qWait(50);
    QCOMPARE(shown, QStringList());
  }

  // The same rule for an assistive technology: whole or nothing, with the message.
  void assistiveRoutes_data() {
    QTest::addColumn<Route>("route");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("expected");  // empty: refused, the box keeps «2,5»
    QTest::newRow("insert_text one too many") << Route::InsertText << kTextBoxLength - 2 << "";
    QTest::newRow("paste_text one too many") << Route::PasteText << kTextBoxLength + 1 << "";
    QTest::newRow("set_text_contents one too many")
        << Route::SetTextContents << kTextBoxLength + 1 << "";
    QTest::newRow("set_text_contents of ten megabytes")
        << Route::SetTextContents << 10'000'000 << "";
    QTest::newRow("insert_text that fits")
        << Route::InsertText << kTextBoxLength - 3 << "2,5" + QString(kTextBoxLength - 3, u'7');
    QTest::newRow("set_text_contents that fits")
        << Route::SetTextContents << kTextBoxLength << QString(kTextBoxLength, u'7');
  }
  void assistiveRoutes() {
    QFETCH(Route, route);
    QFETCH(int, length);
    QFETCH(QString, expected);
    Ask(box_, route, QString(length, u'7'));
    if (expected.isEmpty()) {
      QTRY_COMPARE(shown.size(), 1);
      QVERIFY2(shown.front().contains(QString::number(kTextBoxLength)), qPrintable(shown.front()));
      QCOMPARE(box_->text(), QString("2,5"));
    } else {
      QCOMPARE(box_->text(), expected);
      QTest::qWait(50);
      QCOMPARE(shown, QStringList());
    }
  }

  // A number copied from a spreadsheet cell carries the cell's line break; a single line loses
  // it, as in every line editor.
  void pastedLineLosesItsBreak_data() {
    QTest::addColumn<Way>("way");
    QTest::addColumn<QString>("copied");
    QTest::newRow("line feed by Ctrl+V") << Way::CtrlV << "2\n";
    QTest::newRow("carriage return and line feed by Ctrl+V") << Way::CtrlV << "2\r\n";
    QTest::newRow("line feed from the context menu") << Way::ContextMenu << "2\n";
  }
  void pastedLineLosesItsBreak() {
    QFETCH(Way, way);
    QFETCH(QString, copied);
    box_->selectAll();
    QGuiApplication::clipboard()->setText(copied);
    paste(way);
    QTRY_COMPARE(box_->text(), QString("2"));
    QCOMPARE(shown, QStringList());
  }

  // A whole selection is replaced, so the pasted text only has to fit in its place.
  void pasteOverTheSelection() {
    typeInto(QString(kTextBoxLength, u'1'));
    box_->selectAll();
    QGuiApplication::clipboard()->setText(QString(kTextBoxLength, u'2'));
    paste(Way::CtrlV);
    QCOMPARE(box_->text(), QString(kTextBoxLength, u'2'));
    QCOMPARE(shown, QStringList());
  }

  // Typing past the end: the key or the input method's text is refused whole, never in part
  // (half an emoji would otherwise stay at the end), and what the pupil can undo stays.
  void typedPastTheEnd_data() {
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("inputMethod");
    QTest::newRow("digit into a full box") << kTextBoxLength << "5" << false;
    QTest::newRow("emoji into the last place") << kTextBoxLength - 1 << "\U0001F600" << false;
    QTest::newRow("input method text past the end") << kTextBoxLength - 3 << "пшено" << true;
  }
  void typedPastTheEnd() {
    QFETCH(int, length);
    QFETCH(QString, typed);
    QFETCH(bool, inputMethod);
    const QString before(length, u'1');
    // The last character typed, so that the box has something to undo.
    typeInto(before.chopped(1));
    QTest::keyClick(box_, Qt::Key_1);
    QVERIFY(box_->isUndoAvailable());
    if (inputMethod) {
      QInputMethodEvent event;
      event.setCommitString(typed);
      QApplication::sendEvent(box_, &event);
    } else {
      QTest::sendKeyEvent(QTest::Click, box_, Qt::Key_unknown, typed, Qt::NoModifier);
    }
    QTRY_COMPARE(shown.size(), 1);
    QVERIFY(shown.front().contains(QString::number(kTextBoxLength)));
    QCOMPARE(box_->text(), before);
    QCOMPARE(box_->cursorPosition(), length);
    // The refusal changed nothing, its undo history included.
    box_->undo();
    QCOMPARE(box_->text(), before.chopped(1));
  }

  // After a ten-megabyte paste the box holds no more than its length, so a blink of the cursor
  // lays out at most that much, and the window goes on taking events.
  void responsiveAfterAHugePaste() {
    QGuiApplication::clipboard()->setText(QString(10'000'000, u'9'));
    paste(Way::CtrlV);
    QVERIFY(box_->hasFocus());
    QVERIFY2(box_->text().size() <= kTextBoxLength,
             qPrintable(QString::number(box_->text().size())));
    Ticks(10);
    QVERIFY(box_->text().size() <= kTextBoxLength);
    QCOMPARE(shown.size(), 1);
  }

  // A box filled to its length, a key typed and a repaint on every tick: each edit keeps the
  // text at its length, so the cost of a key and of a repaint stays that of a full box.
  void responsiveWhenFull() {
    QString full;
    while (full.size() < kTextBoxLength) full += QString::fromUtf8("عربي 😀 Ωμέγα я ");
    full.truncate(kTextBoxLength - 1);
    typeInto(full);
    QString expected = full;
    int worstLength = 0;
    const double worst = Ticks(20, [&] {
      const int at = int(box_->text().size() / 2);
      box_->setCursorPosition(at);
      QTest::keyClick(box_, Qt::Key_Backspace);
      QTest::keyClick(box_, Qt::Key_2);
      box_->repaint();
      // Backspace takes one code unit, or both halves of an emoji.
      const int before = expected.at(at - 1).isLowSurrogate() ? at - 2 : at - 1;
      expected.replace(before, at - before, "2");
      worstLength = std::max(worstLength, int(box_->text().size()));
    });
    qInfo("box of %d characters: two keys and a repaint at worst %.2f ms", kTextBoxLength, worst);
    QCOMPARE(box_->text(), expected);
    QVERIFY2(worstLength <= kTextBoxLength, qPrintable(QString::number(worstLength)));
    QCOMPARE(shown, QStringList());
  }
};

VELTARO_GUI_TEST_MAIN(TestGuiTextBox)
#include "test_gui_text_box.moc"
