// The real modal box, opened by a window's own control and read while it is up: the program's
// title, no icon, one button, closed by Escape or Enter, and shown over the window that asked.
#include <QtTest>

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "app/program.h"
#include "gui_main.h"
#include "ui/qt/qt_compat.h"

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
    program.start();
    program.shell().showOnly(window);
    QWidget* asking = program.window(window);

    Seen seen;
    QTimer poll;
    poll.setInterval(10);
    connect(&poll, &QTimer::timeout, [&] {
      QWidget* box = QApplication::activeModalWidget();
      if (!box) return;
      poll.stop();
      seen = Read(box);
      // The key goes where the keyboard is: the box's focused button.
      QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key(key));
      seen.closedByKey = !box->isVisible();
      // Never leave the test waiting on a box the key did not close.
      if (auto* dialog = qobject_cast<QDialog*>(box); dialog && dialog->isVisible())
        dialog->done(0);
    });
    poll.start();
    if (auto* action = asking->findChild<QAction*>(control)) {
      action->trigger();
      // Its handler runs from the event loop.
      QTRY_VERIFY(seen.found);
    } else
      QTest::mouseClick(asking->findChild<QPushButton*>(control), Qt::LeftButton);
    poll.stop();

    QVERIFY2(seen.found, "no modal box was shown");
    QCOMPARE(seen.title, QString("Велтаро"));
    QVERIFY2(!seen.icon, "the box shows an icon");
    QCOMPARE(seen.buttons, 1);
    QCOMPARE(seen.parent, asking);
    QVERIFY2(seen.closedByKey, "the key did not close the box");
    QVERIFY(!QApplication::activeModalWidget());
  }
};

VELTARO_GUI_TEST_MAIN(TestGuiMessageBox)
#include "test_gui_message_box.moc"
