// With VELTARO_START_TIMES=1 in the environment, the start's stages on standard error, each as
// milliseconds on the monotonic clock since main() was entered (and since exec when a launcher
// passed BENCH_T0_NS), up to the menu's first frame: where a slow start goes, on the pupil's own
// machine. Unset, it costs one getenv at the start.
#pragma once

namespace veltaro::app {

// The stage just finished; the first call reads the environment.
void MarkStart(const char* stage);
// Once the application exists: marks the first paint of any window, and its frame on screen
// (the event loop back after that paint).
void MarkFirstFrame();

}  // namespace veltaro::app
