// Renders the nine windows into PNG files on Qt's offscreen platform:
//   veltaro_screenshots <folder> [scale]
// so that a teacher can see the program before installing it, and a developer can look at
// every window after a change.
#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QWidget>
#include <cstdio>

#include "ui/qt/message_box.h"
#include "app/program.h"
#include "ui/qt/application.h"

using veltaro::ui::WindowId;

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <folder> [scale]\n", argv[0]);
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  if (argc > 2) qputenv("QT_SCALE_FACTOR", argv[2]);
  veltaro::ui::qt::PrepareEnvironment();
  QApplication app(argc, argv);
  veltaro::ui::qt::PrepareApplication();
  veltaro::ui::qt::SetMessageBoxFunction([](QWidget*, const QString&) {});

  const QString folder = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(folder);
  veltaro::app::Program program;
  program.start();
  const char* names[] = {"main-menu", "lab1", "lab2", "lab3", "lab4",
                         "lab5",      "lab6", "lab7", "lab8"};
  int failures = 0;
  for (int k = 0; k < 9; ++k) {
    const auto id = static_cast<WindowId>(k);
    program.shell().showOnly(id);
    QWidget* w = program.window(id);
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
