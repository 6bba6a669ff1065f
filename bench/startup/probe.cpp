#include "probe.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <unistd.h>
#include <vector>

namespace bench {

namespace {

double NowMs(clockid_t clock) {
  timespec ts{};
  clock_gettime(clock, &ts);
  return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

struct Origin {
  clockid_t clock = CLOCK_MONOTONIC;
  double t0 = 0;
  const char* name = "launcher";
};

// The kernel's start time of the process, in clock ticks since boot, is on the same clock as
// CLOCK_BOOTTIME.
Origin FindOrigin() {
  Origin o;
  if (const char* ns = std::getenv("BENCH_T0_NS")) {
    o.t0 = std::strtod(ns, nullptr) / 1e6;
    return o;
  }
  o.clock = CLOCK_BOOTTIME;
  o.name = "proc";
  if (FILE* f = std::fopen("/proc/self/stat", "r")) {
    char buf[1024] = {};
    const size_t n = std::fread(buf, 1, sizeof buf - 1, f);
    std::fclose(f);
    buf[n] = 0;
    // Field 22; the command name in parentheses may hold spaces, so count after its ')'.
    const char* p = std::strrchr(buf, ')');
    for (int field = 2; p && field < 22; ++field) p = std::strchr(p + 1, ' ');
    if (p) o.t0 = std::strtod(p + 1, nullptr) * 1e3 / double(sysconf(_SC_CLK_TCK));
  }
  return o;
}

const Origin& TheOrigin() {
  static const Origin o = FindOrigin();
  return o;
}

double g_main = -1;
double g_app = -1;
std::function<void()>& OnApp() {
  static std::function<void()> f;
  return f;
}

struct Waiter {
  QString window;
  std::function<void(double)> done;
};

class Filter : public QObject {
 public:
  std::vector<Waiter> waiters;

  bool eventFilter(QObject* obj, QEvent* event) override {
    if (event->type() != QEvent::Paint || waiters.empty() || !obj->isWidgetType()) return false;
    QWidget* top = static_cast<QWidget*>(obj)->window();
    for (auto it = waiters.begin(); it != waiters.end(); ++it) {
      if (!it->window.isEmpty() && top->objectName() != it->window) continue;
      auto done = std::move(it->done);
      waiters.erase(it);
      // Queued, so that it runs once the paint and the flush to the screen have finished.
      QMetaObject::invokeMethod(
          this, [done = std::move(done)] { done(SinceExec()); }, Qt::QueuedConnection);
      break;
    }
    return false;
  }
};

Filter* g_filter = nullptr;

// Runs inside the application's constructor, before any window is made, so the same hook
// serves the program's own start-up code and the bare window.
void Hook() {
  g_app = SinceExec();
  g_filter = new Filter;
  QCoreApplication::instance()->installEventFilter(g_filter);
  if (OnApp()) OnApp()();
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(Hook)

double SinceExec() {
  const Origin& o = TheOrigin();
  return NowMs(o.clock) - o.t0;
}

const char* ClockOrigin() { return TheOrigin().name; }

long PeakRssKib() {
  long kib = -1;
  if (FILE* f = std::fopen("/proc/self/status", "r")) {
    char line[256];
    while (std::fgets(line, sizeof line, f))
      if (std::strncmp(line, "VmHWM:", 6) == 0) kib = std::strtol(line + 6, nullptr, 10);
    std::fclose(f);
  }
  return kib;
}

void AwaitFrame(const QString& window, std::function<void(double)> done) {
  g_filter->waiters.push_back({window, std::move(done)});
}

QWidget* TopLevel(const QString& name) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == name) return w;
  return nullptr;
}

void OnApplication(std::function<void()> f) { OnApp() = std::move(f); }

void MarkMainEntered() { g_main = SinceExec(); }
double MainEnteredMs() { return g_main; }
double AppConstructedMs() { return g_app; }

}  // namespace bench
