// The main menu on real widgets: geometry and colours from its table, menus, the information
// boxes, navigation by clicks, window-manager close, exit.
#include <QtTest>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include "app/program.h"
#include "gui_main.h"
#include "qt/message_box.h"
#include "qt/text_box.h"

#include "message_recorder.h"

using veltaro::app::Program;
using veltaro::ui::WindowId;

namespace {

// Top-level widgets without an object name are left out, so a caller can compare the result with
// the exact list of program windows it expects. The list has no promised order; the tests here
// expect at most one window, so order does not matter.
QList<QWidget*> VisibleWindows() {
  QList<QWidget*> out;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && !w->objectName().isEmpty()) out << w;
  return out;
}

}  // namespace

// Each test builds its own Program on the stack, so windows and typed text do not carry over from
// one test to the next. What they do share is the message recorder, which init() empties.
class TestGuiFrm1 : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { message_recorder::Install(); }
  // Qt Test calls init() before each test function and each data row. Without the clearing,
  // exitButton() could see messages left by menus().
  void init() { message_recorder::recorded.clear(); }

  // Rectangles are x, y, width, height. The left column ends at 32 + 225 = 257 and the right one
  // starts at 288, so a swapped coordinate or width shows up as a mismatch.
  void geometryAndColours_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QColor>("back");
    const QColor lab(0x80, 0xFF, 0x80);
    QTest::newRow("Cmd1") << "Cmd1" << QRect(32, 32, 225, 57) << lab;
    QTest::newRow("Cmd5") << "Cmd5" << QRect(288, 32, 217, 57) << lab;
    QTest::newRow("Cmd4") << "Cmd4" << QRect(32, 248, 225, 57) << lab;
    QTest::newRow("Cmd8") << "Cmd8" << QRect(288, 248, 217, 57) << lab;
    QTest::newRow("exit") << "Command1" << QRect(216, 312, 121, 25) << QColor(0, 0xFF, 0);
    QTest::newRow("time") << "Text1" << QRect(376, 320, 81, 19) << QColor(Qt::white);
    QTest::newRow("date") << "Text2" << QRect(464, 320, 81, 19) << QColor(Qt::white);
  }

  void geometryAndColours() {
    QFETCH(QString, name);
    QFETCH(QRect, rect);
    QFETCH(QColor, back);
    Program program;
    program.start();
    QWidget* menu = program.window(WindowId::Frm1);
    QWidget* w = menu->findChild<QWidget*>(name);
    // A failed QVERIFY returns from the test, so a missing control is reported here and the null
    // pointer is not used below.
    QVERIFY(w);
    QCOMPARE(w->geometry(), rect);
    // A push button takes its face colour from the Button role and a line edit from Base; reading
    // the wrong role would compare an unrelated colour.
    const auto role = qobject_cast<QPushButton*>(w) ? QPalette::Button : QPalette::Base;
    QCOMPARE(w->palette().color(role), back);
    if (auto* box = qobject_cast<QLineEdit*>(w)) {
      QCOMPARE(box->palette().color(QPalette::Text), QColor(0x00, 0x40, 0x00));
      QVERIFY(box->font().bold());
    }
  }

  void frame() {
    Program program;
    program.start();
    QWidget* menu = program.window(WindowId::Frm1);
    QVERIFY(menu->isVisible());
    QCOMPARE(menu->windowTitle(), QString("Лабораторный практикум. 7 класс."));
    QWidget* client = menu->findChild<QWidget*>("client");
    QCOMPARE(client->size(), QSize(548, 343));
    QCOMPARE(client->palette().color(QPalette::Window), QColor(0xC0, 0xFF, 0xC0));
    // The contents depend on when the program starts, so only their presence is checked here.
    QVERIFY(!menu->findChild<QLineEdit*>("Text1")->text().isEmpty());
    QVERIFY(!menu->findChild<QLineEdit*>("Text2")->text().isEmpty());
    QCOMPARE(menu->findChild<QPushButton*>("Cmd3")->text(), QString("Лабораторная работа №3"));
    QVERIFY(menu->findChild<QPushButton*>("Cmd3")->font().italic());
  }

  void menus() {
    Program program;
    program.start();
    QWidget* menu = program.window(WindowId::Frm1);
    auto* bar = menu->findChild<QMenuBar*>();
    QVERIFY(bar);
    QStringList titles;
    // The '&' marks the keyboard mnemonic in a title. It is removed from a copy, so the menu
    // itself is unchanged.
    for (QAction* a : bar->actions()) titles << a->menu()->title().remove('&');
    QCOMPARE(titles, QStringList({"Файл", "Справка"}));
    menu->findChild<QAction*>("mnuAvtor")->trigger();
    menu->findChild<QAction*>("mnuProgram")->trigger();
    // A menu item's handler runs once the event loop takes it up.
    QTRY_COMPARE(message_recorder::Texts().size(), 2);
    // The messages come in the order of the triggers: the author box first, then the program box.
    const QStringList shown = message_recorder::Texts();
    QVERIFY(shown[0].contains("Велтаро"));
    QVERIFY(shown[1].contains("Учебник:"));
    QVERIFY(menu->isVisible());
  }

  void clickingThroughKeepsOneWindow() {
    Program program;
    program.start();
    // The cast below relies on lab n having the WindowId value n, and the button name on the menu
    // calling it "Cmd" plus n.
    for (int n = 1; n <= veltaro::labs::kLabCount; ++n) {
      QWidget* menu = program.window(WindowId::Frm1);
      QTest::mouseClick(menu->findChild<QPushButton*>(QString("Cmd%1").arg(n)), Qt::LeftButton);
      QWidget* lab = program.window(static_cast<WindowId>(n));
      QCOMPARE(VisibleWindows(), QList<QWidget*>{lab});
      QCOMPARE(lab->windowTitle(), QString("Лабораторная работа №%1").arg(n));
      // "Command1" is the way back in a lab but the exit button in the menu, so the window
      // searched decides what the click does.
      QTest::mouseClick(lab->findChild<QPushButton*>("Command1"), Qt::LeftButton);
      QCOMPARE(VisibleWindows(), QList<QWidget*>{menu});
    }
  }

  void windowManagerClose() {
    Program program;
    program.start();
    QWidget* menu = program.window(WindowId::Frm1);
    QTest::mouseClick(menu->findChild<QPushButton*>("Cmd4"), Qt::LeftButton);
    QWidget* lab = program.window(WindowId::Flr4);
    lab->findChild<QLineEdit*>("Text1")->setText("3");
    QVERIFY(!lab->close());  // the close is turned into going back to the menu
    QCOMPARE(VisibleWindows(), QList<QWidget*>{menu});
    // Going back hides the lab without resetting it: the typed 3 is still in its box.
    QCOMPARE(lab->findChild<QLineEdit*>("Text1")->text(), QString("3"));
    QVERIFY(!program.shell().ended());
    // The same close request on the menu ends the program, where on a lab it only changed the
    // window shown.
    menu->close();
    QVERIFY(program.shell().ended());
    QVERIFY(VisibleWindows().isEmpty());
  }

  void exitButton() {
    Program program;
    program.start();
    QTest::mouseClick(program.window(WindowId::Frm1)->findChild<QPushButton*>("Command1"),
                      Qt::LeftButton);
    QVERIFY(program.shell().ended());
    QVERIFY(VisibleWindows().isEmpty());
    // Leaving by the button asks no question and shows no message.
    QVERIFY(message_recorder::recorded.empty());
  }

  // A box holds the whole of what fits in it, not Qt's default length; what does not fit is
  // refused (see test_gui_text_box).
  void textBoxesHoldTheirWholeLength() {
    Program program;
    program.start();
    auto* box = program.window(WindowId::Frm1)->findChild<QLineEdit*>("Text1");
    // The text is exactly as long as the limit, so a box that held even one character fewer would
    // fail the comparison.
    const QString longText(veltaro::ui::qt::kTextBoxLength, '7');
    box->setText(longText);
    QCOMPARE(box->text(), longText);
  }
};

// The class has Q_OBJECT and is defined in a .cpp file, so its generated meta-object code has to
// be included here, after the class.
VELTARO_GUI_TEST_MAIN(TestGuiFrm1)
#include "test_gui_frm1.moc"
