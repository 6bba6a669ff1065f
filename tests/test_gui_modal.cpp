// While a message box is shown, the windows behind it take nothing from an assistive technology
// either: presses, rewritten boxes, focus moves and menus through the accessibility interfaces
// change nothing, run no handler and open no second box, and nothing behind is greyed out. Meant
// for the real X platform (run under Xvfb), and run offscreen too.
#include <QtTest>

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <functional>

#include "gui_main.h"
#include "program_fixture.h"

using veltaro::ui::WindowId;

namespace {

QAccessibleInterface* Access(QObject* o) {
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(o);
  if (!a) qFatal("no accessible interface for %s", qPrintable(o->objectName()));
  return a;
}

void Press(QObject* control) {
  QAccessibleActionInterface* action = Access(control)->actionInterface();
  QVERIFY(action);
  QVERIFY(action->actionNames().contains(QAccessibleActionInterface::pressAction()));
  action->doAction(QAccessibleActionInterface::pressAction());
}

// The accessible child of `parent` that stands for `action` (a menu title or a menu item).
QAccessibleInterface* ItemOf(QWidget* parent, QAction* action) {
  QAccessibleInterface* a = Access(parent);
  for (int i = 0; i < a->childCount(); ++i)
    if (a->child(i)->object() == action) return a->child(i);
  qFatal("no accessible item %s", qPrintable(action->text()));
}

// Every box of a window with its text.
QStringList Texts(QWidget* window) {
  QStringList out;
  for (QLineEdit* e : window->findChildren<QLineEdit*>()) out << e->objectName() + "=" + e->text();
  out.sort();
  return out;
}

// Runs `open`, which opens a message box the way the pupil does, and runs `behind` while that
// box is shown, then closes it with its OK button; any further box is closed at once, so that a
// fault cannot hang the test. Returns the texts of all the boxes, in order.
QStringList AnswerBoxes(const std::function<void()>& open, const std::function<void()>& behind) {
  QStringList boxes;
  QMessageBox* first = nullptr;
  bool attacking = false;
  QTimer poll;
  poll.setInterval(10);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible() || (box == first && attacking)) return;
    if (first && box != first) {
      boxes << box->text();
      box->button(QMessageBox::Ok)->click();
      return;
    }
    first = box;
    boxes << box->text();
    attacking = true;
    behind();
    // An accessibility press lands a tenth of a second later.
    QTest::qWait(300);
    attacking = false;
    box->button(QMessageBox::Ok)->click();
  });
  poll.start();
  open();
  // Anything pressed behind the box that lands after it has gone.
  QTest::qWait(300);
  return boxes;
}

QStringList PressAndAnswer(QPushButton* button, const std::function<void()>& behind) {
  return AnswerBoxes([button] { QTest::mouseClick(button, Qt::LeftButton); }, behind);
}

}  // namespace

class TestGuiModal : public QObject {
  Q_OBJECT

  program_fixture::SharedProgram program_;

  QWidget* open(WindowId id) {
    QWidget* w = program_.open(id);
    if (!QTest::qWaitForWindowExposed(w)) qWarning("window not exposed");
    return w;
  }
  template <class T>
  T* find(WindowId id, const char* name) {
    T* w = program_->window(id)->findChild<T*>(name);
    if (!w) qFatal("no control %s", name);
    return w;
  }
  void fill(WindowId id, const QStringList& pairs) {
    for (const QString& pair : pairs) {
      const auto at = pair.indexOf('=');
      find<QLineEdit>(id, qPrintable(pair.left(at)))->setText(pair.mid(at + 1));
    }
  }

 private slots:
  void initTestCase() { program_.start(); }
  void cleanupTestCase() { program_.end(); }

  // Lab 3: with the division-by-zero box shown, the other buttons, the back button, a menu
  // button of the hidden main menu and every way of editing a box are tried through the
  // accessibility interfaces.
  void nothingBehindTheBoxChanges() {
    QWidget* lab = open(WindowId::Flr3);
    QWidget* menu = program_->window(WindowId::Frm1);
    fill(WindowId::Flr3, {"Text1=27", "Text2=50", "Text3=60", "Text4=", "Text5="});
    const QStringList before = Texts(lab);

    QImage shownBehind, afterwards;
    const QStringList boxes = PressAndAnswer(find<QPushButton>(WindowId::Flr3, "Command3"), [&] {
      // Drawn once the box holds the focus, which takes the pressed button's focus mark away:
      // Qt 5 hands it over an event or two after the box appears.
      QWidget* box = QApplication::activeModalWidget();
      QTRY_VERIFY(QApplication::focusWidget() && QApplication::focusWidget()->window() == box);
      shownBehind = lab->grab().toImage();
      for (const char* name : {"Command2", "Command4", "Command1"})
        Press(find<QPushButton>(WindowId::Flr3, name));
      Press(find<QPushButton>(WindowId::Frm1, "Cmd8"));
      auto* text1 = Access(find<QLineEdit>(WindowId::Flr3, "Text1"));
      text1->editableTextInterface()->insertText(0, "9");
      Access(find<QLineEdit>(WindowId::Flr3, "Text2"))->editableTextInterface()->deleteText(0, 2);
      Access(find<QLineEdit>(WindowId::Flr3, "Text3"))
          ->editableTextInterface()
          ->replaceText(0, 1, "1");
      Access(find<QLineEdit>(WindowId::Flr3, "Text4"))->setText(QAccessible::Value, "10");
      Access(find<QLineEdit>(WindowId::Flr3, "Text5"))
          ->actionInterface()
          ->doAction(QAccessibleActionInterface::setFocusAction());
      QTest::qWait(300);
      // Seen while the box is still up.
      QCOMPARE(Texts(lab), before);
      QVERIFY(lab->isVisible());
      QVERIFY(!menu->isVisible());
      QVERIFY(!program_->window(WindowId::Flr8) || !program_->window(WindowId::Flr8)->isVisible());
      for (QWidget* w : lab->findChildren<QWidget*>())
        QVERIFY2(w->isEnabled(), qPrintable(w->objectName()));
      afterwards = lab->grab().toImage();
    });
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(boxes.front().startsWith("Поле «объём тела V, куб.см» пустое"),
             qPrintable(boxes.front()));
    if (afterwards != shownBehind) {
      // Both pictures kept, so that a failure shows what changed.
      const QString dir = QDir::tempPath() + "/veltaro_modal_";
      shownBehind.save(dir + "shown_behind.png");
      afterwards.save(dir + "afterwards.png");
      qWarning("pictures in %sshown_behind.png and %safterwards.png", qPrintable(dir),
               qPrintable(dir));
    }
    QCOMPARE(afterwards, shownBehind);
    // The fault's box has the focus now; everything else is as the pupil left it.
    QCOMPARE(Texts(lab), before);
    QCOMPARE(lab->focusWidget()->objectName(), QString("Text4"));
    QVERIFY(lab->isVisible());
    QVERIFY(!menu->isVisible());
  }

  // Lab 3: a press refused behind the box leaves no trace once the box is closed, so the pupil's
  // first click on that button counts.
  void firstClickAfterTheBoxCounts() {
    open(WindowId::Flr3);
    fill(WindowId::Flr3, {"Text1=27", "Text2=50", "Text3=60", "Text4=", "Text5="});
    auto* volume = find<QPushButton>(WindowId::Flr3, "Command2");
    const QStringList boxes =
        PressAndAnswer(find<QPushButton>(WindowId::Flr3, "Command3"), [&] { Press(volume); });
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(find<QLineEdit>(WindowId::Flr3, "Text4")->text(), QString());
    QTest::mouseClick(volume, Qt::LeftButton);
    QCOMPARE(find<QLineEdit>(WindowId::Flr3, "Text4")->text(), QString("10"));
  }

  // Lab 4: the relation is read three times; a force rewritten behind the first message would
  // make a second one true as well.
  void oneMessageForOnePress() {
    open(WindowId::Flr4);
    fill(WindowId::Flr4, {"Text1=5", "Text4=5"});
    const QStringList boxes = PressAndAnswer(find<QPushButton>(WindowId::Flr4, "Command2"), [&] {
      Access(find<QLineEdit>(WindowId::Flr4, "Text4"))->setText(QAccessible::Value, "9");
      Access(find<QLineEdit>(WindowId::Flr4, "Text1"))->editableTextInterface()->insertText(0, "1");
      Press(find<QPushButton>(WindowId::Flr4, "Command2"));
      Press(find<QPushButton>(WindowId::Flr4, "Command3"));
    });
    QCOMPARE(boxes, QStringList{"Сила трения скольжения равна весу тела."});
    QCOMPARE(find<QLineEdit>(WindowId::Flr4, "Text1")->text(), QString("5"));
    QCOMPARE(find<QLineEdit>(WindowId::Flr4, "Text4")->text(), QString("5"));
  }

  // The main menu's information box: its menus neither open nor run from behind it.
  void menusStayShut() {
    QWidget* frm1 = open(WindowId::Frm1);
    auto* bar = frm1->findChild<QMenuBar*>();
    QAction* help = bar->actions().at(1);
    QAction* about = help->menu()->actions().at(0);
    QAction* exit = bar->actions().at(0)->menu()->actions().at(0);
    // The first information box, opened through the menu as the pupil does.
    const QStringList boxes =
        AnswerBoxes([about] { about->trigger(); },
                    [&] {
                      ItemOf(bar, help)->actionInterface()->doAction(
                          QAccessibleActionInterface::showMenuAction());
                      ItemOf(help->menu(), about)
                          ->actionInterface()
                          ->doAction(QAccessibleActionInterface::pressAction());
                      ItemOf(bar->actions().at(0)->menu(), exit)
                          ->actionInterface()
                          ->doAction(QAccessibleActionInterface::pressAction());
                      QTest::qWait(300);
                      QVERIFY(!help->menu()->isVisible());
                      QVERIFY(!QApplication::activePopupWidget());
                    });
    QCOMPARE(boxes.size(), 1);
    QVERIFY(frm1->isVisible());
  }

  // A screen reader that presses «О программе» waits for the press to be answered; it must be
  // answered before the box it opens is shown, or the reader is frozen while it should read it.
  void menuPressAnsweredBeforeTheBox() {
    QWidget* frm1 = open(WindowId::Frm1);
    QMenu* help = frm1->findChild<QMenuBar*>()->actions().at(1)->menu();
    bool answered = false;
    bool answeredBeforeTheBox = false;
    const QStringList boxes = AnswerBoxes(
        [&] {
          ItemOf(help, help->actions().at(0))
              ->actionInterface()
              ->doAction(QAccessibleActionInterface::pressAction());
          answered = true;
        },
        [&] { answeredBeforeTheBox = answered; });
    QCOMPARE(boxes.size(), 1);
    QVERIFY(answeredBeforeTheBox);
  }
};

VELTARO_GUI_TEST_MAIN(TestGuiModal)
#include "test_gui_modal.moc"
