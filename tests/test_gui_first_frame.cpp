// The first frame of a window is the frame it keeps: what the first departure shows is drawn
// once, not drawn and then corrected; on whatever platform the run chooses (offscreen, or xcb
// under Xvfb: see CMakeLists).
#include <QtTest>

#include <QPushButton>
#include <QScrollBar>

#include "app/program.h"
#include "gui_main.h"
#include "qt/idle_preparation.h"
#include "qt/message_box.h"
#include "shell/shell.h"

using veltaro::app::Program;
using veltaro::ui::WindowId;

namespace {

// Counts the paint events every scroll bar receives.
class ScrollBarPaints : public QObject {
 public:
  ScrollBarPaints() { qApp->installEventFilter(this); }
  ~ScrollBarPaints() override { qApp->removeEventFilter(this); }
  int of(QObject* bar) const { return paints_.value(bar); }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Paint && qobject_cast<QScrollBar*>(o)) ++paints_[o];
    return false;
  }

 private:
  QHash<QObject*, int> paints_;
};

}  // namespace

class TestGuiFirstFrame : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    veltaro::ui::qt::SetMessageBoxFunction([](QWidget*, const QString&) {});
  }

  // While the menu waits for its first click, the labs' faces and texts are made ready, and no
  // window besides the menu comes into being: the first departure still makes all eight labs.
  void preparedWhileTheMenuWaits() {
    Program program;
    program.start();
    QVERIFY(QTest::qWaitForWindowExposed(program.window(WindowId::Frm1)));
    QTRY_VERIFY(!veltaro::ui::qt::PreparingInIdleTime());
    QWidget* menu = program.window(WindowId::Frm1);
    for (QWidget* w : QApplication::topLevelWidgets()) {
      QWidget* root = w;  // the menu's drop-down menus are windows of their own
      while (root->parentWidget()) root = root->parentWidget();
      QCOMPARE(root, menu);
    }
    for (int k = 1; k < veltaro::shell::kWindowCount; ++k)
      QVERIFY(!program.window(static_cast<WindowId>(k)));
    program.shell().showOnly(WindowId::Flr3);
    for (int k = 1; k < veltaro::shell::kWindowCount; ++k)
      QVERIFY(program.window(static_cast<WindowId>(k)));
  }

  // The menu carries the menu entry's icon, in every size the program has, each size the
  // picture that its PNG file decodes to, pixel for pixel (the program holds them decoded).
  void windowIconIsTheMenuEntrys() {
    if (QSysInfo::kernelType() != QLatin1String("linux"))
      QSKIP("On Windows the icon is the executable's own");
    Program program;
    program.start();
    const QIcon icon = program.window(WindowId::Frm1)->windowIcon();
    const QList<int> sizes{16, 24, 32, 48, 64, 128};
    QCOMPARE(icon.availableSizes().size(), sizes.size());
    // An icon made from the files themselves, asked for the same sizes (the screen's pixel ratio
    // applies to both alike).
    QIcon fromFiles;
    for (int size : sizes) {
      const QString file = QString(VELTARO_ICON_FOLDER "/%1x%1/veltaro.png").arg(size);
      QVERIFY2(QFile::exists(file), qPrintable(file));
      fromFiles.addFile(file, QSize(size, size));
    }
    for (int size : sizes) {
      QVERIFY(icon.availableSizes().contains(QSize(size, size)));
      QCOMPARE(icon.pixmap(QSize(size, size)).toImage(),
               fromFiles.pixmap(QSize(size, size)).toImage());
    }
  }

  // A program that ends before the menu has been drawn leaves nothing behind to run.
  void endedBeforeTheFirstFrame() {
    {
      Program program;
      program.start();
      QVERIFY(veltaro::ui::qt::PreparingInIdleTime());
    }
    QVERIFY(!veltaro::ui::qt::PreparingInIdleTime());
    QTest::qWait(20);
  }

  // The first departure makes the labs and shows one of them in the same turn: its first frame
  // draws only the scroll bars it keeps, not scroll bars that vanish a moment later.
  void onlyTheScrollBarsItKeeps_data() {
    QTest::addColumn<int>("window");
    for (int k = 1; k < veltaro::shell::kWindowCount; ++k)
      QTest::newRow(veltaro::shell::DescOf(static_cast<WindowId>(k)).name.data()) << k;
  }
  void onlyTheScrollBarsItKeeps() {
    QFETCH(int, window);
    const auto id = static_cast<WindowId>(window);
    Program program;
    program.start();
    QVERIFY(QTest::qWaitForWindowExposed(program.window(WindowId::Frm1)));
    ScrollBarPaints paints;
    // Clicked from the event loop, as a pupil's click arrives.
    auto* button =
        program.window(WindowId::Frm1)->findChild<QPushButton*>(QString("Cmd%1").arg(window));
    QTimer::singleShot(0, button, &QPushButton::click);
    QTRY_VERIFY(program.window(id) && program.window(id)->isVisible());
    QWidget* frame = program.window(id);
    QVERIFY(QTest::qWaitForWindowExposed(frame));
    QTest::qWait(50);
    for (auto* bar : frame->findChildren<QScrollBar*>())
      if (!bar->isVisible()) QCOMPARE(paints.of(bar), 0);
  }
};

VELTARO_GUI_TEST_MAIN(TestGuiFirstFrame)

#include "test_gui_first_frame.moc"
