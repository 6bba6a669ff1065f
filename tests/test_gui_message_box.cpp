// The real modal box, opened by a window's own control and read while it is up: the program's
// title, no icon, one button, closed by Escape or Enter, shown over the window that asked and as
// large as that window's zoom.
#include <QtTest>

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <cmath>
#include <functional>

#include "app/program.h"
#include "gui_main.h"
#include "qt/qt_compat.h"
#include "qt/view.h"

using veltaro::app::Program;
using veltaro::ui::WindowId;

Q_DECLARE_METATYPE(WindowId)

namespace {

// What a pupil sees of the box, and whether the key closed it.
struct Seen {
  bool found = false;
  QString title;
  bool icon = false;
  int buttons = 0;
  QWidget* parent = nullptr;
  bool closedByKey = false;
};

// The program started with `window` alone on screen, which is returned.
QWidget* StartAt(Program& program, WindowId window) {
  program.start();
  program.shell().showOnly(window);
  return program.window(window);
}

// Presses `control` of the window `asking` and calls `whileUp` with the modal box it shows, then
// closes the box if `whileUp` left it open.
void WhileUp(QWidget* asking, const QString& control,
             const std::function<void(QWidget*)>& whileUp) {
  bool shown = false;
  QTimer poll;
  poll.setInterval(10);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget* box = QApplication::activeModalWidget();
    if (!box) return;
    poll.stop();
    shown = true;
    whileUp(box);
    // Never leave the test waiting on a box left open.
    if (auto* dialog = qobject_cast<QDialog*>(box); dialog && dialog->isVisible()) dialog->done(0);
  });
  poll.start();
  if (auto* action = asking->findChild<QAction*>(control)) {
    action->trigger();
    // Its handler runs from the event loop.
    QTRY_VERIFY(shown);
  } else
    QTest::mouseClick(asking->findChild<QPushButton*>(control), Qt::LeftButton);
}

// How large the box's text and button are drawn, and the box.
struct Measured {
  int line = 0;
  QSize button;
  int height = 0;
};

Measured Measure(QWidget* box) {
  Measured m;
  if (auto* text = box->findChild<QLabel*>("qt_msgbox_label"))
    m.line = QFontMetrics(text->font()).height();
  if (auto* button = box->findChild<QPushButton*>()) m.button = button->size();
  m.height = box->height();
  return m;
}

Seen Read(QWidget* box) {
  Seen seen;
  seen.found = true;
  seen.title = box->windowTitle();
  seen.parent = box->parentWidget();
  if (auto* m = qobject_cast<QMessageBox*>(box)) seen.icon = m->icon() != QMessageBox::NoIcon;
  for (const QLabel* l : box->findChildren<QLabel*>())
    if (l->isVisible() && veltaro::ui::qt::HasPixmap(*l)) seen.icon = true;
  for (const QAbstractButton* b : box->findChildren<QAbstractButton*>())
    if (b->isVisible()) ++seen.buttons;
  return seen;
}

}  // namespace

class TestGuiMessageBox : public QObject {
  Q_OBJECT

 private slots:
  void realBox_data() {
    QTest::addColumn<WindowId>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("key");
    QTest::newRow("menu's author line, Escape")
        << WindowId::Frm1 << "mnuAvtor" << int(Qt::Key_Escape);
    QTest::newRow("lab 1 hint, Enter") << WindowId::Flr1 << "Command2" << int(Qt::Key_Return);
  }

  void realBox() {
    QFETCH(WindowId, window);
    QFETCH(QString, control);
    QFETCH(int, key);
    Program program;
    QWidget* asking = StartAt(program, window);

    Seen seen;
    WhileUp(asking, control, [&](QWidget* box) {
      seen = Read(box);
      // The key goes where the keyboard is: the box's focused button.
      QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key(key));
      seen.closedByKey = !box->isVisible();
    });

    QVERIFY2(seen.found, "no modal box was shown");
    QCOMPARE(seen.title, QString("Велтаро"));
    QVERIFY2(!seen.icon, "the box shows an icon");
    QCOMPARE(seen.buttons, 1);
    QCOMPARE(seen.parent, asking);
    QVERIFY2(seen.closedByKey, "the key did not close the box");
    QVERIFY(!QApplication::activeModalWidget());
  }

  // The box grows with the window that asked: at 150 % and 200 % a line of its text and its
  // button are that much larger than at 100 % (to the pixel), and so is the box.
  void zoomedBox_data() {
    QTest::addColumn<WindowId>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<double>("zoom");
    for (const double zoom : {1.0, 1.5, 2.0}) {
      const QString at = QString(" at %1").arg(zoom);
      QTest::newRow(qPrintable("menu's О программе" + at))
          << WindowId::Frm1 << "mnuProgram" << zoom;
      QTest::newRow(qPrintable("lab 4 comparison" + at)) << WindowId::Flr4 << "Command2" << zoom;
      QTest::newRow(qPrintable("lab 6 fault" + at)) << WindowId::Flr6 << "Command2" << zoom;
    }
  }
  void zoomedBox() {
    QFETCH(WindowId, window);
    QFETCH(QString, control);
    QFETCH(double, zoom);
    Program program;
    QWidget* asking = StartAt(program, window);
    Measured base, zoomed;
    WhileUp(asking, control, [&](QWidget* box) { base = Measure(box); });
    program.view().setZoom(zoom);
    WhileUp(asking, control, [&](QWidget* box) { zoomed = Measure(box); });
    QVERIFY2(base.line > 0 && zoomed.line > 0, "no message box was shown");

    const auto near = [zoom](int grown, int size) {
      return std::abs(grown - int(std::lround(size * zoom))) <= 1;
    };
    const QString seen = QString(
                             "at 100 %: line %1, button %2x%3, box %4 high; zoomed: line %5, "
                             "button %6x%7, box %8 high")
                             .arg(base.line)
                             .arg(base.button.width())
                             .arg(base.button.height())
                             .arg(base.height)
                             .arg(zoomed.line)
                             .arg(zoomed.button.width())
                             .arg(zoomed.button.height())
                             .arg(zoomed.height);
    QVERIFY2(near(zoomed.line, base.line), qPrintable(seen));
    QVERIFY2(near(zoomed.button.width(), base.button.width()), qPrintable(seen));
    QVERIFY2(near(zoomed.button.height(), base.button.height()), qPrintable(seen));
    // Its text may need more lines where the screen ends, never fewer.
    QVERIFY2(zoomed.height >= std::lround(base.height * zoom) - 1, qPrintable(seen));
  }
};

VELTARO_GUI_TEST_MAIN(TestGuiMessageBox)
#include "test_gui_message_box.moc"
