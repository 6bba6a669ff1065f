// The program as main() starts it (its start-up steps, each one timed), watched from outside:
// exec to the first frame of the menu, then clicks on the lab buttons, each timed to the first
// frame of the window it opens. Prints one line of key=value.
//   bench_startup_program [--start-only]
#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/program.h"
#include "app/startup.h"
#include "probe.h"
#include "qt/idle_preparation.h"

namespace {

// Time for the work a frame leaves behind (deferred layouts, the X server's replies) to finish,
// so that one step's leftovers are not counted in the next.
constexpr int kSettleMs = 25;
// A window that never paints ends its step rather than the run.
constexpr int kFrameTimeoutMs = 3000;

struct Step {
  QString from, button, to;
  std::vector<double>* into;
};

struct Run {
  bench::Frame frame;
  double cpuFrame = -1;
  bench::Memory atFrame;
  bench::DiskReads readAtFrame;
  // While the menu waits for its first click: the longest turn of the event loop (how long a
  // click would wait to be answered), and when the idle-time preparation was done.
  double longestTurn = -1, prepared = -1;
  std::vector<double> first, fresh, again, back;
  double firstCpu = -1;  // processor time of the first switch
  std::vector<Step> steps;
  size_t next = 0;
  bool failed = false;
};

Run run;

double Median(std::vector<double> v) {
  if (v.empty()) return -1;
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void NextStep();

void Click(const Step& step) {
  QWidget* from = bench::TopLevel(step.from);
  auto* button = from ? from->findChild<QPushButton*>(step.button) : nullptr;
  if (!button) {
    std::fprintf(stderr, "no button %s in %s\n", qPrintable(step.button), qPrintable(step.from));
    run.failed = true;
    QCoreApplication::exit(1);
    return;
  }
  auto pending = std::make_shared<bool>(true);
  const double clicked = bench::SinceExec();
  const double cpu = bench::CpuMs();
  if (!step.to.isEmpty()) {
    bench::AwaitFrame(step.to, [pending, clicked, cpu, into = step.into](bench::Frame f) {
      if (!*pending) return;
      *pending = false;
      if (into == &run.first) run.firstCpu = bench::CpuMs() - cpu;
      into->push_back(f.done - clicked);
      QTimer::singleShot(kSettleMs, NextStep);
    });
    QTimer::singleShot(kFrameTimeoutMs, [pending, to = step.to] {
      if (!*pending) return;
      *pending = false;
      std::fprintf(stderr, "no frame of %s\n", qPrintable(to));
      run.failed = true;
      NextStep();
    });
  }
  button->click();
}

void NextStep() {
  if (run.next < run.steps.size()) Click(run.steps[run.next++]);
}

void Plan() {
  auto lab = [](int k) { return QStringLiteral("Flr%1").arg(k); };
  auto cmd = [](int k) { return QStringLiteral("Cmd%1").arg(k); };
  const QString menu = QStringLiteral("Frm1");
  const QString back = QStringLiteral("Command1");
  // The first departure creates every lab; each lab's first showing makes its native window.
  run.steps.push_back({menu, cmd(1), lab(1), &run.first});
  run.steps.push_back({lab(1), back, menu, &run.back});
  for (int k = 2; k <= veltaro::labs::kLabCount; ++k) {
    run.steps.push_back({menu, cmd(k), lab(k), &run.fresh});
    run.steps.push_back({lab(k), back, menu, &run.back});
  }
  for (int pass = 0; pass < 2; ++pass)
    for (int k = 1; k <= veltaro::labs::kLabCount; ++k) {
      run.steps.push_back({menu, cmd(k), lab(k), &run.again});
      run.steps.push_back({lab(k), back, menu, &run.back});
    }
  // "ВЫХОД" ends the event loop the way a pupil leaves.
  run.steps.push_back({menu, back, {}, nullptr});
}

// Turns of the event loop timed one after another until the preparation is done and the
// settling time has passed, then the clicks begin.
void WatchIdle(double last, double since) {
  const double now = bench::SinceExec();
  run.longestTurn = std::max(run.longestTurn, now - last);
  const bool preparing = veltaro::ui::qt::PreparingInIdleTime();
  if (!preparing && run.prepared < 0) run.prepared = now - run.frame.done;
  if (preparing || now - since < 4 * kSettleMs) {
    QTimer::singleShot(0, [now, since] { WatchIdle(now, since); });
    return;
  }
  Plan();
  NextStep();
}

}  // namespace

int main(int argc, char** argv) {
  bench::MarkMainEntered();
  const bool switches = !(argc > 1 && std::string(argv[1]) == "--start-only");
  bench::OnApplication([switches] {
    bench::AwaitFrame(QStringLiteral("Frm1"), [switches](bench::Frame f) {
      run.frame = f;
      run.cpuFrame = bench::CpuMs();
      run.atFrame = bench::MemoryKib();
      run.readAtFrame = bench::DiskReadsNow();
      bench::KeepMappings("frame");
      if (switches) {
        WatchIdle(bench::SinceExec(), bench::SinceExec());
      } else {
        QCoreApplication::exit(0);
      }
    });
  });

  // The program's own start, each step timed.
  double env = 0, app = 0, prepared = 0, started = 0;
  int rc = 0;
  {
    veltaro::app::Startup startup(argc, argv, [&](veltaro::app::Startup::Step step) {
      const double now = bench::SinceExec();
      switch (step) {
        case veltaro::app::Startup::Step::Environment:
          env = now;
          break;
        case veltaro::app::Startup::Step::Application:
          app = now;
          break;
        case veltaro::app::Startup::Step::Prepared:
          prepared = now;
          break;
      }
    });
    veltaro::app::Program program;
    program.start();
    started = bench::SinceExec();
    rc = startup.exec();
    bench::KeepMappings("end");
    bench::ListMappedFiles();
  }
  std::printf(
      "bench=program origin=%s main_ms=%.2f env_ms=%.2f app_ms=%.2f prepared_ms=%.2f "
      "started_ms=%.2f paint_ms=%.2f frame_ms=%.2f cpu_frame_ms=%.2f rss_frame_kib=%ld "
      "anon_kib=%ld file_kib=%ld shmem_kib=%ld switch_first_ms=%.2f switch_new_ms=%.2f "
      "switch_again_ms=%.2f back_ms=%.2f cpu_switch_first_ms=%.2f rss_peak_kib=%ld "
      "read_kib=%ld major_faults=%ld idle_turn_max_ms=%.2f idle_prepared_ms=%.2f ok=%d "
      "qt=%s\n",
      bench::ClockOrigin(), bench::MainEnteredMs(), env, app, prepared, started, run.frame.paint,
      run.frame.done, run.cpuFrame, run.atFrame.peak, run.atFrame.anon, run.atFrame.file,
      run.atFrame.shmem, Median(run.first), Median(run.fresh), Median(run.again), Median(run.back),
      run.firstCpu, bench::MemoryKib().peak, run.readAtFrame.kib, run.readAtFrame.majorFaults,
      run.longestTurn, run.prepared, run.failed ? 0 : 1, qVersion());
  return rc != 0 ? rc : (run.failed ? 1 : 0);
}
