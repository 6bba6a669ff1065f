// Renders the nine windows into PNG files on Qt's offscreen platform:
//   veltaro_screenshots <folder> [scale] [zoom]
// scale: the screen's (QT_SCALE_FACTOR); zoom: the program's own, as --scale or Ctrl+Plus set it,
// so that a teacher can see the program before installing it, and a developer can look at
// every window after a change. With --places it prints where one window's controls are:
//   veltaro_screenshots --places <window name, e.g. Frm1> [scale]
// one line "name left top width height" for each named control, in pixels at the scale from the
// top-left of the client area (below the menu bar), the client area itself first as "client".
// Scripts that click controls take their places from here, as the program lays out its tables.
#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QWidget>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "app/program.h"
#include "app/startup.h"
#include "shell/shell.h"
#include "ui/qt/message_box.h"

using veltaro::ui::WindowId;

namespace {

constexpr int kWindows = 9;

int PrintPlaces(veltaro::app::Program& program, const QString& name) {
  for (int k = 0; k < kWindows; ++k) {
    const auto id = static_cast<WindowId>(k);
    if (QString::fromUtf8(veltaro::shell::DescOf(id).name) != name) continue;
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
  const bool places = argc > 1 && std::strcmp(argv[1], "--places") == 0;
  if (argc < 2 || (places && argc < 3)) {
    std::fprintf(stderr, "usage: %s <folder> [scale] [zoom]\n       %s --places <window> [scale]\n",
                 argv[0], argv[0]);
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  const int scaleArg = places ? 3 : 2;
  if (argc > scaleArg) qputenv("QT_SCALE_FACTOR", argv[scaleArg]);
  veltaro::app::Startup startup(argc, argv);
  veltaro::ui::qt::SetMessageBoxFunction([](QWidget*, const QString&) {});
  if (places) {
    veltaro::app::Program program;
    program.start();
    return PrintPlaces(program, QString::fromLocal8Bit(argv[2]));
  }

  const QString folder = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(folder);
  veltaro::app::Program program(argc > 3 ? QByteArray(argv[3]).toDouble() : 1.0);
  program.start();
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
