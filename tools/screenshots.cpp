// Renders the nine windows into PNG files on Qt's offscreen platform:
//   veltaro_screenshots [--fixed-clock] [-<Qt option> <value>]... <folder> [scale] [zoom]
// scale: the screen's (QT_SCALE_FACTOR); zoom: the program's own, as --scale or Ctrl+Plus set it,
// so that a teacher can see the program before installing it, and a developer can look at
// every window after a change. --fixed-clock writes one start time and date into the menu, so
// that two runs draw the same pictures. Qt's own options go to Qt: -platform draws the windows
// on another platform than the offscreen one (the real windows of Windows, to compare its colour
// schemes), -platformtheme brings in a desktop's theme. With --places it prints where one
// window's controls are:
//   veltaro_screenshots --places <window name, e.g. Frm1> [scale]
// one line "name left top width height" for each named control, in pixels at the scale from the
// top-left of the client area (below the menu bar), the client area itself first as "client".
// Scripts that click controls take their places from here, as the program lays out its tables.
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPixmap>
#include <QWidget>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "app/program.h"
#include "app/startup.h"
#include "qt/from_utf8.h"
#include "qt/message_box.h"
#include "shell/shell.h"

using veltaro::ui::WindowId;

namespace {

constexpr int kWindows = 9;

int PrintPlaces(veltaro::app::Program& program, const QString& name) {
  for (int k = 0; k < kWindows; ++k) {
    const auto id = static_cast<WindowId>(k);
    if (veltaro::ui::qt::Q(veltaro::shell::DescOf(id).name) != name) continue;
    program.shell().showOnly(id);
    QApplication::processEvents();
    QWidget* window = program.window(id);
    const auto* client = window->findChild<QWidget*>(QStringLiteral("client"));
    const qreal ratio = window->devicePixelRatioF();
    const auto px = [ratio](int logical) { return static_cast<int>(std::lround(logical * ratio)); };
    std::printf("client 0 0 %d %d\n", px(client->width()), px(client->height()));
    for (const QWidget* control : client->findChildren<QWidget*>()) {
      if (control->objectName().isEmpty()) continue;
      const QPoint at = control->mapTo(client, QPoint(0, 0));
      std::printf("%s %d %d %d %d\n", qPrintable(control->objectName()), px(at.x()), px(at.y()),
                  px(control->width()), px(control->height()));
    }
    return 0;
  }
  std::fprintf(stderr, "no window named %s\n", qPrintable(name));
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<const char*> positional;
  bool fixedClock = false, platformNamed = false, places = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--fixed-clock") == 0) {
      fixedClock = true;
    } else if (std::strcmp(argv[i], "--places") == 0) {
      places = true;
    } else if (argv[i][0] == '-' && argv[i][1] != '-' && i + 1 < argc) {
      platformNamed = platformNamed || std::strcmp(argv[i], "-platform") == 0;
      ++i;
    } else {
      positional.push_back(argv[i]);
    }
  }
  if (positional.empty() || positional.size() > (places ? 2u : 3u)) {
    std::fprintf(stderr,
                 "usage: %s [--fixed-clock] [-<Qt option> <value>]... <folder> [scale] [zoom]\n"
                 "       %s --places <window> [scale]\n",
                 argv[0], argv[0]);
    return 2;
  }
  if (!platformNamed) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (positional.size() > 1) qputenv("QT_SCALE_FACTOR", positional[1]);
  veltaro::app::Startup startup(argc, argv);
  veltaro::ui::qt::SetMessageBoxFunction([](QWidget*, const QString&) {});
  if (places) {
    veltaro::app::Program program;
    program.start();
    return PrintPlaces(program, QString::fromLocal8Bit(positional[0]));
  }

  const QString folder = QString::fromLocal8Bit(positional[0]);
  QDir().mkpath(folder);
  veltaro::app::Program program(positional.size() > 2 ? QByteArray(positional[2]).toDouble() : 1.0);
  program.start();
  if (fixedClock) {
    QWidget* menu = program.window(WindowId::Frm1);
    menu->findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(QStringLiteral("08:30:00"));
    menu->findChild<QLineEdit*>(QStringLiteral("Text2"))->setText(QStringLiteral("01.09.2026"));
  }
  const char* names[] = {"main-menu", "lab1", "lab2", "lab3", "lab4",
                         "lab5",      "lab6", "lab7", "lab8"};
  int failures = 0;
  for (int k = 0; k < kWindows; ++k) {
    const auto id = static_cast<WindowId>(k);
    program.shell().showOnly(id);
    QWidget* w = program.window(id);
    // The whole window, whatever the offscreen screen's size would leave of it.
    const QWidget* client = w->findChild<QWidget*>("client");
    w->resize(client->width(), client->height() + (w->height() - client->parentWidget()->height()));
    QApplication::processEvents();
    const QString path = QDir(folder).filePath(QString::fromLatin1(names[k]) + ".png");
    if (!w->grab().save(path)) {
      std::fprintf(stderr, "could not write %s\n", qPrintable(path));
      ++failures;
      continue;
    }
    std::printf("%s\n", qPrintable(path));
  }
  return failures ? 1 : 0;
}
