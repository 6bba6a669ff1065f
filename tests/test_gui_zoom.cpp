// Zoom: Ctrl+Plus, Ctrl+Minus, Ctrl+0 and Ctrl with the wheel make every window larger or smaller
// together, each control at its table's rectangle and font times the factor, the window with
// scroll bars where it no longer fits the screen, and nothing typed lost; at 100 % every window
// is exactly as its table draws it.
#include <QtTest>

#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <cmath>

#include "qt/from_utf8.h"
#include "qt/view.h"
#include "shell/shell.h"

#include "message_recorder.h"
#include "program_fixture.h"

using veltaro::shell::DescOf;
using veltaro::ui::Control;
using veltaro::ui::Kind;
using veltaro::ui::WindowId;
using veltaro::ui::qt::Q;

namespace {

// Every control's rectangle and the font it is drawn in, by name, with the client area's size.
struct Geometry {
  QMap<QString, QRect> rects;
  QMap<QString, qreal> points;
  QSize client;
  bool operator==(const Geometry&) const = default;
};

Geometry Measure(QWidget* frame) {
  Geometry g;
  auto* client = frame->findChild<QWidget*>("client");
  g.client = client->size();
  for (QWidget* w : client->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    g.rects[w->objectName()] = w->geometry();
    g.points[w->objectName()] = w->font().pointSizeF();
  }
  return g;
}

int Times(int twips, double zoom) {
  return int(std::lround(twips * zoom / veltaro::ui::kTwipsPerPixel));
}

// The pop-up a pupil opens: a box's context menu by the mouse, or a drop-down of the menu bar.
QMenu* PopUp(QWidget* frame, const QString& opener) {
  if (auto* menu = frame->findChild<QMenu*>(opener)) {
    auto* bar = frame->findChild<QMenuBar*>();
    menu->popup(bar->mapToGlobal(QPoint(0, bar->height())));
  } else {
    auto* box = frame->findChild<QLineEdit*>(opener);
    const QPoint at = box->rect().center();
    QContextMenuEvent ask(QContextMenuEvent::Mouse, at, box->mapToGlobal(at));
    QApplication::sendEvent(box, &ask);
  }
  QApplication::processEvents();
  return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

void PressZoomKey(QWidget* frame, Qt::Key key) {
  QWidget* target = frame->focusWidget() ? frame->focusWidget() : frame;
  QTest::keyClick(target, key, Qt::ControlModifier);
}

}  // namespace

class TestGuiZoom : public QObject {
  Q_OBJECT

  program_fixture::SharedProgram program_;
  veltaro::ui::qt::View& view() { return program_->view(); }

 private slots:
  void initTestCase() { program_.start(message_recorder::Record); }
  void cleanupTestCase() { program_.end(); }
  void cleanup() { view().setZoom(1); }

  // At 100 %, 150 % and 200 % each box, button and label stands where its table puts it times
  // the factor, in its table's font times the factor.
  void tableTimesFactor_data() {
    QTest::addColumn<int>("window");
    QTest::addColumn<double>("zoom");
    for (const double zoom : {1.0, 1.5, 2.0})
      for (int k = 0; k < veltaro::shell::kWindowCount; ++k)
        QTest::newRow(qPrintable(QString("%1 at %2").arg(Q(DescOf(WindowId(k)).name)).arg(zoom)))
            << k << zoom;
  }
  void tableTimesFactor() {
    QFETCH(int, window);
    QFETCH(double, zoom);
    QWidget* frame = program_.open(window);
    view().setZoom(zoom);
    const auto& desc = DescOf(static_cast<WindowId>(window));
    auto* client = frame->findChild<QWidget*>("client");
    QCOMPARE(client->size(), QSize(Times(desc.width, zoom), Times(desc.height, zoom)));
    const veltaro::ui::Font windowFont = desc.font.value_or(veltaro::ui::kDefaultFont);
    for (const Control& c : desc.controls) {
      if (c.kind == Kind::Line) continue;
      auto* w = client->findChild<QWidget*>(Q(c.name), Qt::FindDirectChildrenOnly);
      QVERIFY2(w, c.name.data());
      // The table's rectangle times the factor, rounded to the pixel: exactly the table's own at
      // 100 %. A label that grows to hold its caption on one line may be larger than its table.
      const QRect table(Times(c.rect.left, zoom), Times(c.rect.top, zoom),
                        Times(c.rect.width, zoom), Times(c.rect.height, zoom));
      const QRect r = w->geometry();
      if (c.autoSize)
        QVERIFY2(r.topLeft() == table.topLeft() && r.width() >= table.width() &&
                     r.height() >= table.height(),
                 c.name.data());
      else
        QCOMPARE(r, table);
      QCOMPARE(w->font().pointSizeF(), c.font.value_or(windowFont).points * zoom);
    }
    if (auto* bar = frame->findChild<QMenuBar*>())
      QCOMPARE(bar->font().pointSizeF(), veltaro::ui::kDefaultFont.points * zoom);
  }

  // The pop-up menus grow with the windows: their font is the menus' own times the factor, and
  // each item is laid out in that font, as tall as its text.
  void popUpMenus_data() {
    QTest::addColumn<int>("window");
    QTest::addColumn<QString>("opener");
    QTest::addColumn<double>("zoom");
    for (const double zoom : {1.0, 1.5, 2.0}) {
      const QString at = QString(" at %1").arg(zoom);
      QTest::newRow(qPrintable("lab 1 box's context menu" + at)) << 1 << "Text4" << zoom;
      QTest::newRow(qPrintable("lab 7 box's context menu" + at)) << 7 << "Text1" << zoom;
      QTest::newRow(qPrintable("menu bar's Справка" + at)) << 0 << "mnuHelp" << zoom;
      QTest::newRow(qPrintable("menu bar's Файл" + at)) << 0 << "mnuFile" << zoom;
    }
  }
  void popUpMenus() {
    QFETCH(int, window);
    QFETCH(QString, opener);
    QFETCH(double, zoom);
    QWidget* frame = program_.open(window);
    view().setZoom(zoom);
    QVERIFY(QTest::qWaitForWindowExposed(frame));
    QMenu* menu = PopUp(frame, opener);
    QVERIFY2(menu, "no pop-up menu opened");
    const qreal points = menu->font().pointSizeF();
    const int itemHeight = menu->actionGeometry(menu->actions().front()).height();
    const int textHeight = QFontMetrics(menu->font()).height();
    menu->close();
    QApplication::processEvents();
    QCOMPARE(points, veltaro::ui::kDefaultFont.points * zoom);
    QVERIFY2(
        itemHeight >= textHeight,
        qPrintable(
            QString("an item %1 px high for text %2 px high").arg(itemHeight).arg(textHeight)));
  }

  // The lines are drawn at the factor too: Lab 1's fraction bar, 3 pixels thick at 100 %, is 6
  // thick at 200 %, at twice its place.
  void linesGrowToo() {
    QWidget* frame = program_.open(1);
    auto* client = frame->findChild<QWidget*>("client");
    const auto& bar = *DescOf(WindowId::Flr1).find("Line1");
    const auto colourAt = [&](double x, double y) {
      return client->grab().toImage().pixelColor(int(x), int(y));
    };
    const double x = (bar.x1 + bar.x2) / 2.0 / 15, y = bar.y1 / 15.0;
    const QColor line = QColor::fromRgb(QRgb(0xFF000000u | *bar.fore));
    QCOMPARE(colourAt(x, y), line);
    QVERIFY(colourAt(x, y + 2.5) != line);
    view().setZoom(2);
    QCOMPARE(colourAt(2 * x, 2 * y), line);
    QCOMPARE(colourAt(2 * x, 2 * y + 2.5), line);
    QCOMPARE(colourAt(2 * x, 2 * y - 2.5), line);
    QVERIFY(colourAt(2 * x, 2 * y + 4) != line);
  }

  // Up and down by keys and back with Ctrl+0: the geometry of 100 % exactly, in every window,
  // those made before the zoom and those made after it alike; the boxes keep what was typed
  // and the focus stays where it was.
  void backToTheTables() {
    QWidget* menu = program_.open(0);
    const Geometry menuAtOne = Measure(menu);
    QWidget* lab1 = program_.open(1);
    const Geometry lab1AtOne = Measure(lab1);
    auto* box = lab1->findChild<QLineEdit*>("Text4");
    box->setFocus();
    QTest::keyClicks(box, "50,5");
    lab1->findChild<QLineEdit*>("Text10")->setText("5,3E-05");

    PressZoomKey(lab1, Qt::Key_Plus);
    QCOMPARE(view().zoom(), 1.25);
    PressZoomKey(lab1, Qt::Key_Equal);
    QCOMPARE(view().zoom(), 1.5);
    QCOMPARE(Measure(menu).client, menuAtOne.client * 1.5);
    // A lab first opened at 150 % is made at 150 %.
    QWidget* lab5 = program_.open(5);
    QCOMPARE(
        lab5->findChild<QWidget*>("client")->size(),
        QSize(Times(DescOf(WindowId::Flr5).width, 1.5), Times(DescOf(WindowId::Flr5).height, 1.5)));
    program_.open(1);
    PressZoomKey(lab1, Qt::Key_Minus);
    QCOMPARE(view().zoom(), 1.25);
    QCOMPARE(box->text(), QString("50,5"));
    QCOMPARE(lab1->findChild<QLineEdit*>("Text10")->text(), QString("5,3E-05"));
    QCOMPARE(lab1->focusWidget(), box);

    PressZoomKey(lab1, Qt::Key_0);
    QCOMPARE(view().zoom(), 1.0);
    QCOMPARE(Measure(lab1), lab1AtOne);
    QCOMPARE(Measure(menu), menuAtOne);
    QCOMPARE(box->text(), QString("50,5"));
    QTest::keyClicks(box, "1");
    QCOMPARE(box->text(), QString("50,51"));
  }

  // The steps end at 100 % and 200 %, however often the key is pressed.
  void stepsEnd() {
    QWidget* frame = program_.open(3);
    for (int i = 0; i < 6; ++i) PressZoomKey(frame, Qt::Key_Plus);
    QCOMPARE(view().zoom(), 2.0);
    for (int i = 0; i < 6; ++i) PressZoomKey(frame, Qt::Key_Minus);
    QCOMPARE(view().zoom(), 1.0);
  }

  // Ctrl with the wheel zooms, a notch a step (a fine wheel's small turns add up); the wheel
  // without Ctrl still scrolls and leaves the zoom alone.
  void wheel() {
    QWidget* frame = program_.open(2);
    auto* box = frame->findChild<QLineEdit*>("Text1");
    const auto turn = [&](int delta, Qt::KeyboardModifiers mods) {
      const QPoint at = box->rect().center();
      QWheelEvent e(at, box->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, mods,
                    Qt::NoScrollPhase, false);
      QApplication::sendEvent(box, &e);
    };
    turn(120, Qt::ControlModifier);
    QCOMPARE(view().zoom(), 1.25);
    turn(60, Qt::ControlModifier);
    QCOMPARE(view().zoom(), 1.25);
    turn(60, Qt::ControlModifier);
    QCOMPARE(view().zoom(), 1.5);
    turn(-120, Qt::ControlModifier);
    QCOMPARE(view().zoom(), 1.25);
    turn(-120, Qt::NoModifier);
    QCOMPARE(view().zoom(), 1.25);
  }

  // A window too large for the screen at its zoom is as large as the screen allows, with scroll
  // bars that reach every control; smaller again, it is its whole size with none.
  void scrollBarsWhereTheScreenEnds() {
    QWidget* frame = program_.open(0);
    QVERIFY(QTest::qWaitForWindowExposed(frame));
    const QSize room = frame->screen()->availableGeometry().size();
    view().setZoom(2);
    QApplication::processEvents();
    auto* client = frame->findChild<QWidget*>("client");
    QVERIFY2(client->width() > room.width() || client->height() > room.height(),
             "the screen should be smaller than the menu at 200 %");
    QVERIFY(frame->width() <= room.width() && frame->height() <= room.height());
    auto* area = frame->findChild<QScrollArea*>();
    QVERIFY(area->verticalScrollBar()->isVisible() || area->horizontalScrollBar()->isVisible());
    view().setZoom(1);
    QApplication::processEvents();
    QCOMPARE(area->viewport()->size(), client->size());
    QVERIFY(!area->verticalScrollBar()->isVisible() && !area->horizontalScrollBar()->isVisible());
  }
};

QTEST_MAIN(TestGuiZoom)
#include "test_gui_zoom.moc"
