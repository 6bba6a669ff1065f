// A GUI suite on a classroom's 1366×768 screen: the platform named last on the command line is
// the one Qt takes, so the offscreen screen is given that size whatever the suite was started
// with. A Qt whose offscreen platform takes no screen size (Qt 5) keeps its own.
#pragma once

#include <QtTest>

#include <QDir>
#include <QTemporaryFile>
#include <vector>

#include "app/startup.h"

namespace classroom_screen {

inline const QSize kSize(1366, 768);

// Whether the suite runs on that screen, in device-independent pixels at Qt's scale factor.
inline bool Given() {
  return QGuiApplication::primaryScreen()->size() == kSize / qApp->devicePixelRatio();
}

// The suite's main(): the application started as the program starts it, on that screen.
template <class Suite>
int Run(int argc, char** argv) {
  // In the working folder and named relative to it: the platform's options are split at colons,
  // which a Windows path has after its drive letter.
  QTemporaryFile screens(QStringLiteral("classroom-screen-XXXXXX.json"));
  if (!screens.open()) return 1;
  screens.write(QStringLiteral(R"({"screens": [{"name": "classroom", "x": 0, "y": 0, )"
                               R"("width": %1, "height": %2, "logicalDpi": 96, )"
                               R"("logicalBaseDpi": 96}]})")
                    .arg(kSize.width())
                    .arg(kSize.height())
                    .toUtf8());
  screens.close();
  const QByteArray platform =
      "offscreen:configfile=" +
      QFile::encodeName(QDir::current().relativeFilePath(screens.fileName()));
  std::vector<char*> args(argv, argv + argc);
  args.push_back(const_cast<char*>("-platform"));
  args.push_back(const_cast<char*>(platform.constData()));
  int count = int(args.size());
  args.push_back(nullptr);
  veltaro::app::Startup startup(count, args.data());
  Suite suite;
  QTEST_SET_MAIN_SOURCE_PATH
  return QTest::qExec(&suite, count, args.data());
}

}  // namespace classroom_screen
