/*
 * Times a Qt process through a hook that runs while the application object is constructed and
 * installs a filter over its events. The filter notes the first matching paint after a wait is
 * registered and reports it through the event queue. Times are milliseconds from one origin, fixed
 * at its first use. OnApplication has to come before the application object, and AwaitFrame after
 * the filter exists. Memory, processor time and disk reads come from /proc and getrusage, and
 * fields with no reading keep their defaults.
 */
#include "probe.h"

#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace bench {

namespace {

double NowMs(clockid_t clock) {
  timespec ts{};
  clock_gettime(clock, &ts);
  return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

// t0 is in milliseconds on the clock named beside it and means nothing on another one, so the two
// are set together.
struct Origin {
  clockid_t clock = CLOCK_MONOTONIC;
  double t0 = 0;
  const char* name = "launcher";
};

// The kernel's start time of the process, in clock ticks since boot, is on the clock of
// CLOCK_BOOTTIME.
Origin FindOrigin() {
  Origin o;
  if (const char* ns = std::getenv("BENCH_T0_NS")) {
    o.t0 = std::strtod(ns, nullptr) / 1e6;
    return o;
  }
  // Without the launcher's variable the start comes from /proc; if that cannot be read, t0 stays 0
  // and times count from boot.
  o.clock = CLOCK_BOOTTIME;
  o.name = "proc";
  if (FILE* f = std::fopen("/proc/self/stat", "r")) {
    char buf[1024] = {};
    const size_t n = std::fread(buf, 1, sizeof buf - 1, f);
    std::fclose(f);
    buf[n] = 0;
    // Field 22; the command name in parentheses may hold blanks, so count after its ')'.
    const char* p = std::strrchr(buf, ')');
    // p starts at the end of field 2 and each step moves it to the blank before the next field, so
    // 20 steps leave it just before field 22.
    for (int field = 2; p && field < 22; ++field) p = std::strchr(p + 1, ' ');
    // At 100 ticks a second, 123456 ticks become 1234560 ms.
    if (p) o.t0 = std::strtod(p + 1, nullptr) * 1e3 / double(sysconf(_SC_CLK_TCK));
  }
  return o;
}

const Origin& TheOrigin() {
  static const Origin o = FindOrigin();
  return o;
}

double g_main = -1;

std::function<void()>& OnApp() {
  static std::function<void()> f;
  return f;
}

struct Waiter {
  QString window;
  std::function<void(Frame)> done;
};

class Filter : public QObject {
 public:
  std::vector<Waiter> waiters;

  bool eventFilter(QObject* obj, QEvent* event) override {
    if (event->type() != QEvent::Paint || waiters.empty() || !obj->isWidgetType()) return false;
    const double now = SinceExec();
    QWidget* top = static_cast<QWidget*>(obj)->window();
    for (auto it = waiters.begin(); it != waiters.end(); ++it) {
      if (!it->window.isEmpty() && top->objectName() != it->window) continue;
      // Taken out before erase destroys the waiter. Erasing makes the iterator invalid, hence the
      // break, and one paint event serves only the earliest matching waiter.
      auto done = std::move(it->done);
      waiters.erase(it);
      // Queued, so that it runs once the paint and the flush to the screen have finished.
      auto report = [done = std::move(done), now] { done({now, SinceExec()}); };
      QMetaObject::invokeMethod(this, std::move(report), Qt::QueuedConnection);
      break;
    }
    // False lets the widget receive the event and paint as usual.
    return false;
  }
};

Filter* g_filter = nullptr;

// Runs inside the application's constructor, before any window is made, so the same hook
// serves the program's own start-up code and the bare window.
void Hook() {
  // Set before the callback runs, because the callback may call AwaitFrame, which needs this
  // pointer.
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

const char* ClockOrigin() {
  return TheOrigin().name;
}

double CpuMs() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 +
         double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

Memory MemoryKib() {
  Memory m;

  if (FILE* f = std::fopen("/proc/self/status", "r")) {
    char line[256];
    const struct {
      const char* key;
      long* field;
    } keys[] = {
        {"VmHWM:", &m.peak}, {"RssAnon:", &m.anon}, {"RssFile:", &m.file}, {"RssShmem:", &m.shmem}};
    // strtol skips the blanks after the key and stops before the unit. A key that is absent leaves
    // its field at -1.
    while (std::fgets(line, sizeof line, f))
      for (const auto& k : keys)
        if (std::strncmp(line, k.key, std::strlen(k.key)) == 0)
          *k.field = std::strtol(line + std::strlen(k.key), nullptr, 10);
    std::fclose(f);
  }
  return m;
}

void KeepMappings(const char* when) {
  const char* keep = std::getenv("BENCH_SMAPS");
  if (!keep) return;
  FILE* in = std::fopen("/proc/self/smaps", "r");
  FILE* out = std::fopen((std::string(keep) + "." + when).c_str(), "w");
  if (in && out) {
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, in)) > 0) std::fwrite(buf, 1, n, out);
  }
  if (in) std::fclose(in);
  if (out) std::fclose(out);
}

DiskReads DiskReadsNow() {
  DiskReads d;
  if (FILE* f = std::fopen("/proc/self/io", "r")) {
    char line[128];
    while (std::fgets(line, sizeof line, f))
      if (std::strncmp(line, "read_bytes:", 11) == 0)
        d.kib = std::strtol(line + 11, nullptr, 10) / 1024;
    std::fclose(f);
  }
  rusage u{};
  if (getrusage(RUSAGE_SELF, &u) == 0) d.majorFaults = u.ru_majflt;
  return d;
}

void ListMappedFiles() {
  const char* list = std::getenv("BENCH_MAPS");
  if (!list) return;
  FILE* in = std::fopen("/proc/self/maps", "r");
  // Appending lets several runs share one list. A file mapped in several segments is written once
  // for each.
  FILE* out = std::fopen(list, "a");
  if (in && out) {
    char line[4096];
    while (std::fgets(line, sizeof line, in)) {
      // address perms offset dev inode path: a path starts with '/'; "(deleted)" ones are gone.
      const char* path = std::strchr(line, '/');
      if (path && !std::strstr(path, " (deleted)") && std::strncmp(path, "/dev/", 5) != 0 &&
          std::strncmp(path, "/memfd:", 7) != 0)
        std::fputs(path, out);
    }
  }
  if (in) std::fclose(in);
  if (out) std::fclose(out);
}

void AwaitFrame(const QString& window, std::function<void(Frame)> done) {
  // Register the wait before causing the paint: it is the next paint that counts, even of a window
  // shown earlier.
  g_filter->waiters.push_back({window, std::move(done)});
}

QWidget* TopLevel(const QString& name) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == name) return w;
  return nullptr;
}

void MarkMainEntered() {
  g_main = SinceExec();
}
double MainEnteredMs() {
  return g_main;
}
void OnApplication(std::function<void()> f) {
  OnApp() = std::move(f);
}

}  // namespace bench
