#include "app/start_times.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace veltaro::app {

namespace {

// The monotonic clock (steady_clock is CLOCK_MONOTONIC here), which the launcher's stamp uses.
double NowMs() {
  return std::chrono::duration<double, std::milli>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Whether the stages are asked for, when main() was entered, and the launcher's exec stamp
// (negative without one).
struct Clock {
  bool on = false;
  double main = 0, exec = -1;
};

const Clock& TheClock() {
  static const Clock clock = [] {
    const char* asked = std::getenv("VELTARO_START_TIMES");
    if (!asked || !*asked || *asked == '0') return Clock{};
    const char* stamp = std::getenv("BENCH_T0_NS");
    return Clock{true, NowMs(), stamp ? std::strtod(stamp, nullptr) / 1e6 : -1};
  }();
  return clock;
}

// The first paint event, and the frame it belongs to once the event loop has it back.
class FirstFrame : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::Paint) return false;
    QCoreApplication::instance()->removeEventFilter(this);
    MarkStart("first paint");
    QMetaObject::invokeMethod(
        this,
        [this] {
          MarkStart("frame on screen");
          deleteLater();
        },
        Qt::QueuedConnection);
    return false;
  }
};

}  // namespace

void MarkStart(const char* stage) {
  const Clock& clock = TheClock();
  if (!clock.on) return;
  const double now = NowMs();
  if (clock.exec >= 0)
    std::fprintf(stderr, "veltaro: start %8.2f ms (exec %8.2f ms) %s\n", now - clock.main,
                 now - clock.exec, stage);
  else
    std::fprintf(stderr, "veltaro: start %8.2f ms %s\n", now - clock.main, stage);
}

void MarkFirstFrame() {
  if (!TheClock().on || !QCoreApplication::instance()) return;
  auto* app = QCoreApplication::instance();
  app->installEventFilter(new FirstFrame(app));
}

}  // namespace veltaro::app
