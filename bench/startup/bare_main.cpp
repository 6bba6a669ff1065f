// The reference: the least a Qt Widgets program does to show a window with one label, timed by
// the same probe as the program.
#include <QApplication>
#include <QLabel>
#include <cstdio>

#include "probe.h"

// Shows one label, waits for its first frame and prints the times and memory as one line of
// key=value. The callback is registered before QApplication is constructed, because the probe's
// hook looks for it inside that constructor. When the frame is done, the inner callback takes the
// readings and calls exit(0), which ends exec() and lets the line be printed.
int main(int argc, char** argv) {
  bench::MarkMainEntered();
  bench::Frame frame;
  bench::Memory atFrame;
  bench::DiskReads read;
  double cpu = -1;
  bench::OnApplication([&] {
    bench::AwaitFrame({}, [&](bench::Frame f) {
      frame = f;
      // Read before the /proc files, so that the cost of parsing them is not counted.
      cpu = bench::CpuMs();
      atFrame = bench::MemoryKib();
      read = bench::DiskReadsNow();
      bench::KeepMappings("frame");
      bench::ListMappedFiles();
      QCoreApplication::exit(0);
    });
  });
  int rc = 0;
  double app = 0, shown = 0;
  {
    QApplication application(argc, argv);
    app = bench::SinceExec();
    QLabel label(QStringLiteral("Лабораторный практикум. 7 класс."));
    label.show();
    shown = bench::SinceExec();
    rc = application.exec();
  }
  std::printf(
      "bench=bare origin=%s main_ms=%.2f app_ms=%.2f started_ms=%.2f paint_ms=%.2f "
      "frame_ms=%.2f cpu_frame_ms=%.2f rss_frame_kib=%ld anon_kib=%ld file_kib=%ld "
      "shmem_kib=%ld rss_peak_kib=%ld read_kib=%ld major_faults=%ld qt=%s\n",
      bench::ClockOrigin(), bench::MainEnteredMs(), app, shown, frame.paint, frame.done, cpu,
      atFrame.peak, atFrame.anon, atFrame.file, atFrame.shmem, bench::MemoryKib().peak, read.kib,
      read.majorFaults, qVersion());
  return rc;
}
