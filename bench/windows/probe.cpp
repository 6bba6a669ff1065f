// Times a Qt program on Windows from outside its code: from the moment the launcher started it
// (BENCH_T0, Unix time in nanoseconds, which is also Wine's system clock) to the first paint of
// its first top-level window, and to that frame done. Writes one line to the file BENCH_OUT and
// ends the program after the frame.
#include <windows.h>

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

namespace {

// The precise clock is looked up rather than imported: Windows 7 lacks it, and its loader would
// refuse the whole 32-bit bench as it would the program. Wine has it in every prefix.
using SystemTimeFunction = void(WINAPI*)(LPFILETIME);

SystemTimeFunction SystemTime() {
  static const SystemTimeFunction function = [] {
    const HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    const FARPROC precise =
        kernel ? GetProcAddress(kernel, "GetSystemTimePreciseAsFileTime") : nullptr;
    return precise ? reinterpret_cast<SystemTimeFunction>(reinterpret_cast<void*>(precise))
                   : &GetSystemTimeAsFileTime;
  }();
  return function;
}

double NowUnixMs() {
  FILETIME ft;
  SystemTime()(&ft);
  const unsigned long long ticks =
      (static_cast<unsigned long long>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
  // FILETIME counts 100 ns from 1601; Unix time from 1970.
  return static_cast<double>(ticks - 116444736000000000ULL) / 1e4;
}

double SinceStart() {
  const char* t0 = std::getenv("BENCH_T0");
  return t0 ? NowUnixMs() - std::strtod(t0, nullptr) / 1e6 : -1;
}

class FirstFrame : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (paint_ < 0 && event->type() == QEvent::Paint && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window()->isVisible()) {
      paint_ = SinceStart();
      QTimer::singleShot(0, [this] { Done(); });
    }
    return false;
  }

 private:
  void Done() {
    const double done = SinceStart();
    if (const char* out = std::getenv("BENCH_OUT")) {
      if (FILE* f = std::fopen(out, "a")) {
        std::fprintf(f, "paint_ms=%.2f frame_ms=%.2f\n", paint_, done);
        std::fclose(f);
      }
    }
    QCoreApplication::exit(0);
  }
  double paint_ = -1;
};

void Install() {
  qApp->installEventFilter(new FirstFrame);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(Install)
