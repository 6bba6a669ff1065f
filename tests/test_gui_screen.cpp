// Any screen: a window too tall for a small screen scrolls inside its frame with its controls in
// place, and at any scale factor each window renders whole, at that scale; after any zooms the
// window shown is on the screen, and a lab opens at its top where its first box is in sight
// there. On a 1366×768 screen, run once at scale 1 and once at 1.5 (see CMakeLists); the pictures
// land in the build folder for a person to see.
#include <QtTest>

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>

#include "app/program.h"
#include "classroom_screen.h"
#include "qt/from_utf8.h"
#include "qt/message_box.h"
#include "qt/qt_form.h"
#include "shell/shell.h"
#include "ui/keyboard_order.h"

using veltaro::app::Program;
using veltaro::shell::DescOf;
using veltaro::ui::WindowId;
using veltaro::ui::qt::FitToScreen;
using veltaro::ui::qt::Q;

namespace {

WindowId Named(const QString& name) {
  for (int k = 0; k < veltaro::shell::kWindowCount; ++k)
    if (Q(DescOf(static_cast<WindowId>(k)).name) == name) return static_cast<WindowId>(k);
  qFatal("no window %s", qPrintable(name));
}

// The part of the client area the window shows.
QRect Shown(QWidget* frame) {
  auto* area = frame->findChild<QScrollArea*>();
  return {-area->widget()->pos(), area->viewport()->size()};
}

// Where a window is off its screen, or a part of its client area the scroll bars cannot reach;
// empty when the pupil can see and reach all of it.
QString Unreachable(QWidget* frame) {
  const QRect room = frame->screen()->availableGeometry();
  if (!room.contains(frame->frameGeometry()))
    return QString("%1 at %2,%3 %4x%5 on a screen of %6x%7")
        .arg(frame->objectName())
        .arg(frame->frameGeometry().x())
        .arg(frame->frameGeometry().y())
        .arg(frame->frameGeometry().width())
        .arg(frame->frameGeometry().height())
        .arg(room.width())
        .arg(room.height());
  auto* area = frame->findChild<QScrollArea*>();
  const QSize client = area->widget()->size();
  const QScrollBar* across = area->horizontalScrollBar();
  const QScrollBar* down = area->verticalScrollBar();
  const int reachedWidth =
      area->viewport()->width() + (across->isVisible() ? across->maximum() : 0);
  const int reachedHeight = area->viewport()->height() + (down->isVisible() ? down->maximum() : 0);
  if (reachedWidth < client.width() || reachedHeight < client.height())
    return QString("%1 reaches %2x%3 of its %4x%5 client area")
        .arg(frame->objectName())
        .arg(reachedWidth)
        .arg(reachedHeight)
        .arg(client.width())
        .arg(client.height());
  return {};
}

// The window alone on screen, made active as a pupil meets it.
QWidget* Open(Program& program, WindowId id) {
  program.shell().showOnly(id);
  QWidget* frame = program.window(id);
  frame->activateWindow();
  if (!QTest::qWaitForWindowActive(frame))
    qWarning("%s was not made active", qPrintable(frame->objectName()));
  QApplication::processEvents();
  return frame;
}

// Where a lab just opened with its first box focused shows neither its top, although that box
// is in sight at the top, nor that box; empty when it shows what it should.
QString OpenedAtItsTop(QWidget* frame, const veltaro::ui::WindowDesc& desc) {
  const auto order = veltaro::ui::KeyboardOrder(desc);
  auto* client = frame->findChild<QWidget*>("client");
  QWidget* first = client->findChild<QWidget*>(Q(order.front()->name));
  if (desc.name == "Frm1" || frame->focusWidget() != first) return {};
  // The title: the label nearest the top.
  const QLabel* title = nullptr;
  for (const QLabel* l : client->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
    if (!title || l->y() < title->y()) title = l;
  const QRect shown = Shown(frame);
  const QString where = QString("shown from %1,%2, %3x%4; the title at %5,%6, %7 at %8,%9 %10x%11")
                            .arg(shown.x())
                            .arg(shown.y())
                            .arg(shown.width())
                            .arg(shown.height())
                            .arg(title->x())
                            .arg(title->y())
                            .arg(first->objectName())
                            .arg(first->x())
                            .arg(first->y())
                            .arg(first->width())
                            .arg(first->height());
  const bool fitsAtTop = QRect(QPoint(0, 0), shown.size()).contains(first->geometry());
  if (fitsAtTop && (shown.topLeft() != QPoint(0, 0) || title->y() < shown.y()))
    return "not at its top: " + where;
  if (!shown.contains(first->geometry())) return "its first box out of sight: " + where;
  return {};
}

}  // namespace

class TestGuiScreen : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    veltaro::ui::qt::SetMessageBoxFunction([](QWidget*, const QString&) {});
  }

  void fit_data() {
    QTest::addColumn<QSize>("client");
    QTest::addColumn<int>("menu");
    QTest::addColumn<QSize>("available");
    QTest::addColumn<QSize>("window");
    QTest::newRow("menu on a large screen")
        << QSize(548, 343) << 19 << QSize(1920, 1040) << QSize(548, 362);
    QTest::newRow("lab 2 on 1366x768 with a taskbar")
        << QSize(667, 734) << 0 << QSize(1366, 728) << QSize(685, 688);
    QTest::newRow("lab 1 on 1366x768 fits")
        << QSize(737, 664) << 0 << QSize(1366, 728) << QSize(737, 664);
    QTest::newRow("both ways on a tiny screen")
        << QSize(737, 664) << 0 << QSize(640, 480) << QSize(624, 440);
    QTest::newRow("no screen known") << QSize(667, 734) << 0 << QSize() << QSize(667, 734);
  }
  void fit() {
    QFETCH(QSize, client);
    QFETCH(int, menu);
    QFETCH(QSize, available);
    QFETCH(QSize, window);
    QCOMPARE(FitToScreen(client, menu, available), window);
  }

  // Lab 2 in the room a 1366x768 screen leaves: the pupil scrolls to the back button, which is
  // where its table puts it.
  void smallScreenScrolls() {
    Program program;
    program.start();
    program.shell().showOnly(WindowId::Flr2);
    QWidget* frame = program.window(WindowId::Flr2);
    QWidget* client = frame->findChild<QWidget*>("client");
    frame->resize(FitToScreen(client->size(), 0, QSize(1366, 728)));
    QApplication::processEvents();
    auto* scroll = frame->findChild<QScrollArea*>();
    QVERIFY(scroll->verticalScrollBar()->isVisible());
    QCOMPARE(client->size(), QSize(667, 734));
    auto* back = frame->findChild<QPushButton*>("Command1");
    QCOMPARE(back->geometry(), QRect(80, 680, 481, 41));
    back->setFocus();
    scroll->ensureWidgetVisible(back);
    QVERIFY(scroll->verticalScrollBar()->value() > 0);
    QVERIFY(scroll->viewport()->rect().contains(back->geometry().translated(
        -scroll->horizontalScrollBar()->value(), -scroll->verticalScrollBar()->value())));
  }

  // A control focused in a window too small for it: a control the view has room for is in sight
  // whole; one wider than the view from its left edge, where its caption begins, and the view
  // filled with it from there, wherever the window was scrolled before.
  void focusedControlInSight_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("scrolledToEnd");  // right and down before the focus comes
    QTest::newRow("lab 3's back button wider than 800x600 at 200 %")
        << "Flr3" << 2.0 << QSize(800, 600) << "Command1" << false;
    QTest::newRow("the same, the window scrolled to its end")
        << "Flr3" << 2.0 << QSize(800, 600) << "Command1" << true;
    QTest::newRow("lab 3's back button narrower than 800x600 at 125 %")
        << "Flr3" << 1.25 << QSize(800, 600) << "Command1" << true;
    QTest::newRow("lab 2's back button on 1366x728 at 100 %")
        << "Flr2" << 1.0 << QSize(1366, 728) << "Command1" << false;
  }
  void focusedControlInSight() {
    QFETCH(QString, window);
    QFETCH(double, zoom);
    QFETCH(QSize, screen);
    QFETCH(QString, control);
    QFETCH(bool, scrolledToEnd);
    Program program(zoom);
    program.start();
    QWidget* frame = Open(program, Named(window));
    auto* client = frame->findChild<QWidget*>("client");
    frame->resize(FitToScreen(client->size(), 0, screen));
    QApplication::processEvents();
    auto* area = frame->findChild<QScrollArea*>();
    if (scrolledToEnd) {
      area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
      area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    }
    auto* target = client->findChild<QWidget*>(control);
    target->setFocus();
    QApplication::processEvents();
    QCOMPARE(QApplication::focusWidget(), target);
    const QRect shown = Shown(frame), at = target->geometry();
    const QString where = QString("shown from %1,%2, %3x%4; %5 at %6,%7 %8x%9")
                              .arg(shown.x())
                              .arg(shown.y())
                              .arg(shown.width())
                              .arg(shown.height())
                              .arg(control)
                              .arg(at.x())
                              .arg(at.y())
                              .arg(at.width())
                              .arg(at.height());
    QVERIFY2(shown.top() <= at.top() && at.bottom() <= shown.bottom(), qPrintable(where));
    if (at.width() <= shown.width())
      QVERIFY2(shown.contains(at), qPrintable("not whole in sight: " + where));
    else
      QVERIFY2(
          shown.left() <= at.left() && at.left() < shown.right() && shown.right() <= at.right(),
          qPrintable("its left edge out of sight: " + where));
  }

  // Zooms in one window and then another, on the classroom's screen: every window shown is on
  // the screen whole and reaches all its client area, scrolling where it does not fit, and a lab
  // opened with its first box focused shows its top where that box is in sight there.
  void afterZooms_data() {
    QTest::addColumn<QStringList>("steps");
    // Each step opens a window and presses Ctrl with each key after its name.
    QTest::newRow("menu 175 %, 100 %, lab 1 200 %, menu")
        << QStringList{"Frm1 +++", "Frm1 0", "Flr1 ++++", "Frm1"};
    QTest::newRow("lab 1 200 %, menu") << QStringList{"Flr1 ++++", "Frm1"};
    QTest::newRow("menu 200 %, lab 2, 100 %, menu")
        << QStringList{"Frm1 ++++", "Flr2", "Flr2 0", "Frm1"};
    QTest::newRow("lab 6 150 %, menu 200 %, 125 %, lab 6")
        << QStringList{"Flr6 ++", "Frm1 ++", "Frm1 ---", "Flr6"};
    QTest::newRow("menu up and down, lab 8 200 %, 100 %, menu")
        << QStringList{"Frm1 ++++", "Frm1 ----", "Flr8 ++++", "Flr8 0", "Frm1"};
    QTest::newRow("lab 1, menu 200 %, 100 %, lab 1")
        << QStringList{"Flr1", "Frm1 ++++", "Frm1 0", "Flr1"};
    QTest::newRow("lab 4, menu 200 %, 125 %, lab 4")
        << QStringList{"Flr4", "Frm1 ++++", "Frm1 ---", "Flr4"};
  }
  void afterZooms() {
    QFETCH(QStringList, steps);
    if (!classroom_screen::Given()) QSKIP("this Qt's offscreen platform takes no screen size");
    Program program;
    program.start();
    // Where a window manager puts a new window: in the middle of the screen.
    QWidget* menu = program.window(WindowId::Frm1);
    menu->move(menu->screen()->availableGeometry().center() - menu->rect().center());
    for (const QString& step : steps) {
      const QString name = step.section(u' ', 0, 0);
      const WindowId id = Named(name);
      QWidget* frame = Open(program, id);
      QString fault = OpenedAtItsTop(frame, DescOf(id));
      QVERIFY2(fault.isEmpty(), qPrintable(step + ": " + fault));
      for (const QChar key : step.section(u' ', 1)) {
        QWidget* target = frame->focusWidget() ? frame->focusWidget() : frame;
        QTest::keyClick(target,
                        key == u'+'   ? Qt::Key_Plus
                        : key == u'-' ? Qt::Key_Minus
                                      : Qt::Key_0,
                        Qt::ControlModifier);
      }
      QApplication::processEvents();
      fault = Unreachable(frame);
      QVERIFY2(fault.isEmpty(), qPrintable(step + ": " + fault));
    }
  }

  // Each lab opened first at each zoom the program may start at (--scale): at its top, its title
  // and equipment in sight, where its first box is in sight there too; at that box otherwise.
  void labOpensAtItsTop_data() {
    QTest::addColumn<int>("window");
    QTest::addColumn<double>("zoom");
    for (const double zoom : {1.0, 1.25, 1.5, 2.0})
      for (int k = 1; k < veltaro::shell::kWindowCount; ++k)
        QTest::newRow(
            qPrintable(QString("%1 at %2").arg(Q(DescOf(static_cast<WindowId>(k)).name)).arg(zoom)))
            << k << zoom;
  }
  void labOpensAtItsTop() {
    QFETCH(int, window);
    QFETCH(double, zoom);
    if (!classroom_screen::Given()) QSKIP("this Qt's offscreen platform takes no screen size");
    Program program(zoom);
    program.start();
    const auto id = static_cast<WindowId>(window);
    QWidget* frame = Open(program, id);
    QCOMPARE(frame->focusWidget()->objectName(),
             Q(veltaro::ui::KeyboardOrder(DescOf(id)).front()->name));
    const QString fault = OpenedAtItsTop(frame, DescOf(id));
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
  }

  void renderedAtScale_data() {
    QTest::addColumn<int>("window");
    for (int k = 0; k < veltaro::shell::kWindowCount; ++k)
      QTest::newRow(veltaro::shell::DescOf(static_cast<WindowId>(k)).name.data()) << k;
  }
  void renderedAtScale() {
    QFETCH(int, window);
    Program program;
    program.start();
    const auto id = static_cast<WindowId>(window);
    program.shell().showOnly(id);
    QWidget* frame = program.window(id);
    // The offscreen screen is smaller than a school monitor; give the window its whole size.
    const QWidget* client = frame->findChild<QWidget*>("client");
    frame->resize(client->width(),
                  client->height() + (frame->height() - client->parentWidget()->height()));
    QApplication::processEvents();
    const qreal scale = frame->devicePixelRatioF();
    const QPixmap picture = frame->grab();
    QCOMPARE(picture.size(), (QSizeF(frame->size()) * scale).toSize());
    // The client area is drawn in its table colour right up to its far corner.
    const QImage image = picture.toImage();
    const QPoint corner = client->mapTo(frame, QPoint(client->width() - 2, client->height() - 2));
    QCOMPARE(image.pixelColor((QPointF(corner) * scale).toPoint()),
             client->palette().color(QPalette::Window));
    const QString folder = QDir(QT_TESTCASE_BUILDDIR).filePath(QString("screens-%1").arg(scale));
    QDir().mkpath(folder);
    QVERIFY(picture.save(QDir(folder).filePath(frame->objectName() + ".png")));
  }
};

int main(int argc, char** argv) {
  return classroom_screen::Run<TestGuiScreen>(argc, argv);
}
#include "test_gui_screen.moc"
