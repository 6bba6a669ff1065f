// Instruments a Qt program from outside its code: when its windows first reach the screen,
// counted from the moment the launcher executed it, and how much memory the process holds.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace bench {

// Milliseconds since the launcher's exec (CLOCK_MONOTONIC, passed in BENCH_T0_NS), or since the
// kernel started the process when run by hand (10 ms resolution, from /proc/self/stat).
double SinceExec();
// "launcher" or "proc": where SinceExec() counts from.
const char* ClockOrigin();
// Processor time this process has used so far, all threads, user and system, in milliseconds:
// steadier than the clock on a busy machine, and it counts work done in parallel.
double CpuMs();

// Resident memory in KiB: the peak of this process image (VmHWM, which exec resets), and what
// is resident now, by kind.
struct Memory {
  long peak = -1, anon = -1, file = -1, shmem = -1;
};
Memory MemoryKib();
// With BENCH_SMAPS=file in the environment, copies /proc/self/smaps to file.<when>, for a
// closer look at where the memory goes.
void KeepMappings(const char* when);

// What the process has read from disk so far: bytes the storage layer fetched for it
// (/proc/self/io read_bytes, -1 where the kernel does not count them) and page faults that had
// to wait for the disk. Near zero when the page cache holds everything.
struct DiskReads {
  long kib = -1, majorFaults = -1;
};
DiskReads DiskReadsNow();
// With BENCH_MAPS=file in the environment, appends the path of every file the process maps
// (libraries, plugins, fonts, caches) to file, one a line: what a cold start must read again.
void ListMappedFiles();

// The first frame of a window: when its first paint event arrived, and when the frame was done
// (painted and flushed to the screen, the event loop having got control back).
struct Frame {
  double paint = -1, done = -1;
};

// Calls `done` once, after the first frame of the top-level window named `window` (any
// top-level window when empty).
void AwaitFrame(const QString& window, std::function<void(Frame)> done);

// The top-level window named `name`, or null.
QWidget* TopLevel(const QString& name);

// The time main() was entered: what library loading and static initialisation cost.
double MainEnteredMs();
void MarkMainEntered();
// Runs `f` from a hook inside the application's constructor, once the probe is installed and
// before any window exists.
void OnApplication(std::function<void()> f);

}  // namespace bench
