// Instruments a Qt program from outside its code: the times, from the moment the launcher
// executed it, at which windows first reach the screen, and the peak memory of the process.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace bench {

// Milliseconds since the launcher's exec (CLOCK_MONOTONIC, passed in BENCH_T0_NS), or since the
// kernel started the process when run by hand (10 ms resolution, from /proc/self/stat).
double SinceExec();
// Peak resident set of this process image in KiB (VmHWM, which exec resets).
long PeakRssKib();
// "launcher" or "proc": where SinceExec() counts from.
const char* ClockOrigin();

// Calls `done` once, with the time, after the first frame of the top-level window named
// `window` (any top-level window when empty) has been painted and flushed to the screen: the
// first paint event in it marks the frame, and the frame is complete once the event loop gets
// control back.
void AwaitFrame(const QString& window, std::function<void(double)> done);

// The top-level window named `name`, or null.
QWidget* TopLevel(const QString& name);

// Times recorded while the application is constructed, before any window exists.
double MainEnteredMs();
double AppConstructedMs();  // when the application object's construction reached our hook
void MarkMainEntered();
// Runs `f` from the hook inside the application's constructor, once the probe is installed.
void OnApplication(std::function<void()> f);

}  // namespace bench
