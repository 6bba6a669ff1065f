// The focused control is always in sight: on a 1366×768 screen at scale 1.5 a lab window has a
// scroll bar, and every focus change the program makes (the first box when a lab opens, Enter
// to the next box, the box a fault names) scrolls the window to it; PageUp, PageDown, Ctrl+Home
// and Ctrl+End scroll it. And a result is announced once, when it is written.
#include <QtTest>

#include <QAccessible>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include "app/startup.h"
#include "qt/from_utf8.h"
#include "shell/shell.h"
#include "ui/keyboard_order.h"

#include "classroom_screen.h"
#include "message_recorder.h"
#include "program_fixture.h"

using veltaro::shell::DescOf;
using veltaro::ui::WindowId;
using veltaro::ui::qt::Q;

namespace {

void Labs_data() {
  QTest::addColumn<int>("window");
  for (int k = 1; k < veltaro::shell::kWindowCount; ++k)
    QTest::newRow(DescOf(static_cast<WindowId>(k)).name.data()) << k;
}

QScrollArea* AreaOf(QWidget* frame) {
  return frame->findChild<QScrollArea*>();
}

// The control lies whole inside the part of the client area the window shows.
bool InSight(QWidget* frame, QWidget* w) {
  QScrollArea* area = AreaOf(frame);
  const QRect shown(-area->widget()->pos(), area->viewport()->size());
  return shown.contains(w->geometry());
}

QString Where(QWidget* frame, QWidget* w) {
  QScrollArea* area = AreaOf(frame);
  return QString("%1 at %2,%3 %4x%5; shown from y=%6, %7 high")
      .arg(w->objectName())
      .arg(w->x())
      .arg(w->y())
      .arg(w->width())
      .arg(w->height())
      .arg(-area->widget()->y())
      .arg(area->viewport()->height());
}

}  // namespace

class TestGuiSight : public QObject {
  Q_OBJECT

  program_fixture::SharedProgram program_;

  // The lab as a pupil meets it on that screen, made active.
  QWidget* open(int window) {
    QWidget* frame = program_.open(window);
    frame->activateWindow();
    [&] { QVERIFY(QTest::qWaitForWindowActive(frame)); }();
    return frame;
  }

 private slots:
  void initTestCase() {
    if (QGuiApplication::primaryScreen()->size() != QSize(1366, 768) / 1.5)
      QSKIP("this Qt's offscreen platform takes no screen size");
    QCOMPARE(qApp->devicePixelRatio(), 1.5);
    program_.start(message_recorder::Record);
  }
  void cleanupTestCase() { program_.end(); }

  // Opening a lab whose last focused box lies below the visible part, and Enter from box to
  // box through the whole window: the focus is always in sight.
  void enterThroughTheWindow_data() { Labs_data(); }
  void enterThroughTheWindow() {
    QFETCH(int, window);
    QWidget* frame = open(window);
    QVERIFY2(AreaOf(frame)->verticalScrollBar()->maximum() > 0, "no scroll bar at this size");
    QVERIFY2(InSight(frame, frame->focusWidget()), qPrintable(Where(frame, frame->focusWidget())));
    for (const auto* c : veltaro::ui::KeyboardOrder(DescOf(static_cast<WindowId>(window)))) {
      if (c->kind != veltaro::ui::Kind::TextBox) continue;
      auto* box = frame->findChild<QLineEdit*>(Q(c->name));
      box->setFocus(Qt::TabFocusReason);
      QTest::keyClick(box, Qt::Key_Return);
      QWidget* next = QApplication::focusWidget();
      QVERIFY(next && next != box);
      QVERIFY2(InSight(frame, next), qPrintable(Where(frame, next)));
    }
    // The last box the pupil was in, out of sight once the window is scrolled to its top, comes
    // back into sight when the lab is opened again.
    QWidget* last = QApplication::focusWidget();
    AreaOf(frame)->verticalScrollBar()->setValue(0);
    AreaOf(frame)->horizontalScrollBar()->setValue(0);
    program_.open(0);
    program_.open(window);
    QApplication::processEvents();
    QCOMPARE(frame->focusWidget(), last);
    QVERIFY2(InSight(frame, last), qPrintable(Where(frame, last)));
  }

  // A fault sends the focus back to the box it names, which may be scrolled away.
  void faultNamesABoxOutOfSight() {
    QWidget* frame = open(7);
    // Three rows right, the fourth row's length not a number: the check names that box, below
    // the visible part of the window scrolled to its top.
    for (const auto& [name, text] : {std::pair{"Text1", "10"},
                                     {"Text5", "5"},
                                     {"Text9", "2"},
                                     {"Text2", "1"},
                                     {"Text6", "1"},
                                     {"Text10", "1"},
                                     {"Text3", "1"},
                                     {"Text7", "1"},
                                     {"Text11", "1"},
                                     {"Text4", "abc"}})
      frame->findChild<QLineEdit*>(name)->setText(text);
    AreaOf(frame)->verticalScrollBar()->setValue(0);
    auto* check = frame->findChild<QPushButton*>("Command2");
    message_recorder::recorded.clear();
    check->click();
    QCOMPARE(message_recorder::recorded.size(), 1);
    QCOMPARE(QApplication::focusWidget()->objectName(), QString("Text4"));
    QVERIFY2(InSight(frame, QApplication::focusWidget()),
             qPrintable(Where(frame, QApplication::focusWidget())));
  }

  // PageDown and PageUp scroll by a page from a box or a button; Ctrl+End and Ctrl+Home go to
  // the ends. The keys do not move the focus, nor change what the box holds.
  void pageKeys() {
    QWidget* frame = open(7);
    QScrollBar* bar = AreaOf(frame)->verticalScrollBar();
    auto* box = frame->findChild<QLineEdit*>("Text1");
    box->setText("10");
    box->setFocus();
    bar->setValue(0);
    QTest::keyClick(box, Qt::Key_PageDown);
    QCOMPARE(bar->value(), std::min(bar->pageStep(), bar->maximum()));
    QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(bar->value(), bar->maximum());
    QTest::keyClick(box, Qt::Key_PageUp);
    QCOMPARE(bar->value(), std::max(bar->maximum() - bar->pageStep(), 0));
    auto* button = frame->findChild<QPushButton*>("Command1");
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(bar->value(), 0);
    QCOMPARE(QApplication::focusWidget(), button);
    QCOMPARE(box->text(), QString("10"));
  }
};

// A classroom's 1366×768 screen set to 150 %.
int main(int argc, char** argv) {
  qputenv("QT_SCALE_FACTOR", "1.5");
  return classroom_screen::Run<TestGuiSight>(argc, argv);
}
#include "test_gui_sight.moc"
