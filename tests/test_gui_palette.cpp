// Whatever palette a dark desktop hands to Qt (Windows' dark app mode, a dark GTK or KDE colour
// scheme: a dark application palette and palettes of their own for menus, labels, buttons and
// boxes), or whatever style it sets while the program runs, the windows look exactly as they do
// on a desktop without one: every window, the menu bar's menu, a box's context menu and the
// message box, pixel for pixel.
#include <QtTest>

#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>

#include "qt/message_box.h"
#include "qt/palette.h"
#include "shell/shell.h"

#include "gui_main.h"
#include "program_fixture.h"

using veltaro::shell::DescOf;
using veltaro::ui::WindowId;

namespace {

using Pictures = QMap<QString, QImage>;

QImage Picture(QWidget* w) {
  return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The nine windows as their frames draw them, then the pop-ups, which are windows of their own
// and take nothing from the window they belong to. The menu's start time and date are fixed, so
// that two drawings can be compared.
Pictures Draw(const program_fixture::SharedProgram& program) {
  Pictures out;
  for (int k = 0; k < veltaro::shell::kWindowCount; ++k) {
    QWidget* frame = program.open(k);
    if (k == 0) {
      frame->findChild<QLineEdit*>("Text1")->setText("12:34:56");
      frame->findChild<QLineEdit*>("Text2")->setText("24.12.2026");
    }
    QApplication::processEvents();
    out[DescOf(static_cast<WindowId>(k)).name.data()] = Picture(frame);
  }

  QWidget* menuWindow = program.open(0);
  QApplication::processEvents();
  auto* bar = menuWindow->findChild<QMenuBar*>();
  QMenu* menu = bar->actions().front()->menu();
  menu->popup(bar->mapToGlobal(QPoint(0, bar->height())));
  QApplication::processEvents();
  out["the menu bar's menu"] = Picture(menu);
  menu->hide();

  QWidget* lab = program.open(1);
  QApplication::processEvents();
  auto* box = lab->findChild<QLineEdit*>("Text4");
  const QPoint at = box->rect().center();
  QContextMenuEvent ask(QContextMenuEvent::Mouse, at, box->mapToGlobal(at));
  QApplication::sendEvent(box, &ask);
  QApplication::processEvents();
  if (auto* context = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
    out["a box's context menu"] = Picture(context);
    context->close();
  }

  const auto recorder = veltaro::ui::qt::SetMessageBoxFunction(nullptr);
  QTimer::singleShot(0, [&] {
    auto* message = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!message) return;
    QApplication::processEvents();
    out["the message box"] = Picture(message);
    message->button(QMessageBox::Ok)->click();
  });
  veltaro::ui::qt::MessageBox(lab, "В поле «цена деления» должно быть число.");
  veltaro::ui::qt::SetMessageBoxFunction(recorder);
  return out;
}

QPalette Dark(QColor face, QColor ink) {
  QPalette p;
  for (int g = 0; g < QPalette::NColorGroups; ++g)
    for (int r = 0; r < QPalette::NColorRoles; ++r) {
      const auto group = QPalette::ColorGroup(g);
      const auto role = QPalette::ColorRole(r);
      const bool text = role == QPalette::WindowText || role == QPalette::Text ||
                        role == QPalette::ButtonText || role == QPalette::HighlightedText ||
                        role == QPalette::ToolTipText || role == QPalette::BrightText;
      p.setColor(group, role, text ? ink : face);
    }
  return p;
}

// A dark desktop's palettes: the application's, then the classes' (setting the application's
// palette afterwards would take the classes' away).
void PaintTheDesktopDark(bool application) {
  if (application)
    QApplication::setPalette(Dark(QColor(0x20, 0x20, 0x20), QColor(0xF0, 0xF0, 0xF0)));
  const char* classes[] = {"QMenu",     "QMenuBar", "QLabel", "QAbstractButton", "QMessageBoxLabel",
                           "QLineEdit", "QTipLabel"};
  int shade = 0x2B;
  for (const char* name : classes) {
    QApplication::setPalette(Dark(QColor(shade, shade, shade), Qt::white), name);
    ++shade;
  }
}

// The pictures that differ from the reference, with how many of their pixels differ.
QStringList Differences(const Pictures& reference, const Pictures& drawn) {
  QStringList out;
  for (auto it = reference.begin(); it != reference.end(); ++it) {
    const QImage other = drawn.value(it.key());
    if (other.size() != it.value().size()) {
      out << QString("%1: %2x%3 instead of %4x%5")
                 .arg(it.key())
                 .arg(other.width())
                 .arg(other.height())
                 .arg(it.value().width())
                 .arg(it.value().height());
      continue;
    }
    int off = 0;
    QColor first;
    for (int y = 0; y < other.height(); ++y)
      for (int x = 0; x < other.width(); ++x)
        if (other.pixel(x, y) != it.value().pixel(x, y) && off++ == 0)
          first = other.pixelColor(x, y);
    if (off)
      out << QString("%1: %2 of %3 pixels differ (one is %4)")
                 .arg(it.key())
                 .arg(off)
                 .arg(other.width() * other.height())
                 .arg(first.name());
  }
  return out;
}

}  // namespace

class TestGuiPalette : public QObject {
  Q_OBJECT

  Pictures reference_;

 private slots:
  void initTestCase() {
    // A box's cursor shown steadily, not blinking between two drawings.
    QApplication::setCursorFlashTime(0);
    program_fixture::SharedProgram program;
    program.start([](QWidget*, const QString&) {});
    reference_ = Draw(program);
    program.end();
    QCOMPARE(reference_.size(), veltaro::shell::kWindowCount + 3);
  }

  // Every role of the Qt the program is built with takes its colour from the program, not from
  // the desktop: a Qt that adds a role (6.6 added the accent) is caught here.
  void everyRoleHasTheProgramsColour() {
    const QPalette palette = veltaro::ui::qt::ProgramPalette();
    const QMetaEnum roles = QMetaEnum::fromType<QPalette::ColorRole>();
    QStringList uncovered;
    for (int r = 0; r < QPalette::NColorRoles; ++r) {
      const auto role = QPalette::ColorRole(r);
      if (role == QPalette::NoRole) continue;
      for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        if (!palette.isBrushSet(group, role)) {
          uncovered << QString::fromLatin1(roles.valueToKey(r));
          break;
        }
    }
    QVERIFY2(uncovered.isEmpty(), qPrintable("no colour for " + uncovered.join(", ")));
  }

  void darkDesktop_data() {
    QTest::addColumn<bool>("beforeBuilt");
    QTest::addColumn<bool>("application");
    QTest::newRow("all palettes dark before the windows are built") << true << true;
    QTest::newRow("menus, labels, buttons and boxes dark before they are built") << true << false;
    QTest::newRow("all palettes dark while its windows are open") << false << true;
    QTest::newRow("menus, labels, buttons and boxes dark while they are open") << false << false;
  }
  void darkDesktop() {
    QFETCH(bool, beforeBuilt);
    QFETCH(bool, application);
    program_fixture::SharedProgram program;
    if (beforeBuilt) PaintTheDesktopDark(application);
    program.start([](QWidget*, const QString&) {});
    if (!beforeBuilt) {
      Draw(program);
      PaintTheDesktopDark(application);
    }
    const QStringList differences = Differences(reference_, Draw(program));
    program.end();
    QVERIFY2(differences.isEmpty(), qPrintable(differences.join("\n")));
  }

  // A style set while the windows are open (a desktop's theme change, an accessibility tool)
  // takes nothing from them: the buttons keep their flat faces, every window and pop-up its
  // pixels, after one change and after several.
  void styleChange_data() {
    QTest::addColumn<QStringList>("styles");
    QTest::newRow("Fusion") << QStringList{"Fusion"};
    QTest::newRow("Windows") << QStringList{"Windows"};
    QTest::newRow("Windows, then Fusion") << QStringList{"Windows", "Fusion"};
  }
  void styleChange() {
    QFETCH(QStringList, styles);
    program_fixture::SharedProgram program;
    program.start([](QWidget*, const QString&) {});
    Draw(program);
    for (const QString& style : styles) {
      QVERIFY2(QApplication::setStyle(style), qPrintable("no style " + style));
      QApplication::processEvents();
    }
    const QStringList differences = Differences(reference_, Draw(program));
    program.end();
    QVERIFY2(differences.isEmpty(), qPrintable(differences.join("\n")));
  }
};

VELTARO_GUI_TEST_MAIN(TestGuiPalette)
#include "test_gui_palette.moc"
