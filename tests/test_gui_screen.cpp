// Any screen: a window too tall for a small screen scrolls inside its frame with its controls in
// place, and at any scale factor each window renders whole, at that scale. Run once at scale 1
// and once at 1.5 (see CMakeLists); the pictures land in the build folder for a person to see.
#include <QtTest>

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include "app/program.h"
#include "gui_main.h"
#include "shell/shell.h"
#include "ui/qt/message_box.h"
#include "ui/qt/qt_form.h"

using veltaro::app::Program;
using veltaro::ui::WindowId;
using veltaro::ui::qt::FitToScreen;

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

VELTARO_GUI_TEST_MAIN(TestGuiScreen)
#include "test_gui_screen.moc"
