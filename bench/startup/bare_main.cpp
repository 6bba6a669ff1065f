// The reference: the least a Qt Widgets program does to show a window with one label.
#include <QApplication>
#include <QLabel>
#include <cstdio>

#include "probe.h"

int main(int argc, char** argv) {
  bench::MarkMainEntered();
  double paint = -1;
  long rss = -1;
  bench::OnApplication([&] {
    bench::AwaitFrame({}, [&](double t) {
      paint = t;
      rss = bench::PeakRssKib();
      QCoreApplication::exit(0);
    });
  });
  QApplication app(argc, argv);
  QLabel label(QStringLiteral("Лабораторный практикум. 7 класс."));
  label.show();
  const int rc = app.exec();
  std::printf("bench=bare origin=%s main_ms=%.2f app_ms=%.2f frame_ms=%.2f rss_frame_kib=%ld "
              "rss_peak_kib=%ld\n",
              bench::ClockOrigin(), bench::MainEnteredMs(), bench::AppConstructedMs(), paint, rss,
              bench::PeakRssKib());
  return rc;
}
