// The self-contained Linux build runs on C libraries older than the one it is built against, down
// to VELTARO_GLIBC_FLOOR (src/CMakeLists.txt), whatever the builder's C library. The program with
// its static Qt and C++ runtime is linked with --wrap=NAME for each name below, and __wrap_NAME
// reaches a form of NAME that the oldest of those C libraries has:
// - the same function under its older symbol version, which every later C library keeps;
// - the thread and dl functions under the versions they had in libpthread.so.0 and libdl.so.2,
//   before 2.34 moved them into libc.so.6. The program NEEDs both libraries (2.34 and later still
//   ship them, empty), so an older loader finds the functions there and a newer one in libc.so.6;
// - the stat family, exported only from 2.33, through the __xstat64 calls older headers made;
// - pthread_cond_clockwait (2.30) as a wait on the realtime clock;
// - a __libc_single_threaded of the program's own (2.32);
// - __libc_start_main as before 2.34, handed the program's constructors to run.
// scripts/linux-portable.sh fails when the program still needs a newer symbol version.
#include <dlfcn.h>
#include <pthread.h>
#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <ctime>

extern "C" {

// __wrap_NAME(parameters) returns NAME@VERSION(arguments): the same function under the version
// older C libraries define.
#define VELTARO_OLDER_VERSION(name, version, parameters, arguments)       \
  decltype(::name) veltaro_old_##name;                                    \
  __asm__(".symver veltaro_old_" #name "," #name "@" version);            \
  auto __wrap_##name parameters->decltype(veltaro_old_##name arguments) { \
    return veltaro_old_##name arguments;                                  \
  }

// 2.29 and 2.35 dropped the old error-handling wrapper from these; the results are the same.
VELTARO_OLDER_VERSION(hypot, "GLIBC_2.2.5", (double x, double y), (x, y))
VELTARO_OLDER_VERSION(hypotf, "GLIBC_2.2.5", (float x, float y), (x, y))
VELTARO_OLDER_VERSION(log2, "GLIBC_2.2.5", (double x), (x))
VELTARO_OLDER_VERSION(pow, "GLIBC_2.2.5", (double x, double y), (x, y))

VELTARO_OLDER_VERSION(dlopen, "GLIBC_2.2.5", (const char* file, int mode), (file, mode))
VELTARO_OLDER_VERSION(dlsym, "GLIBC_2.2.5", (void* handle, const char* name), (handle, name))
VELTARO_OLDER_VERSION(dlclose, "GLIBC_2.2.5", (void* handle), (handle))
VELTARO_OLDER_VERSION(dlerror, "GLIBC_2.2.5", (), ())
VELTARO_OLDER_VERSION(dladdr, "GLIBC_2.2.5", (const void* address, Dl_info* info), (address, info))

VELTARO_OLDER_VERSION(pthread_create, "GLIBC_2.2.5",
                      (pthread_t * thread, const pthread_attr_t* attributes, void* (*start)(void*),
                       void* argument),
                      (thread, attributes, start, argument))
VELTARO_OLDER_VERSION(pthread_join, "GLIBC_2.2.5", (pthread_t thread, void** result),
                      (thread, result))
VELTARO_OLDER_VERSION(pthread_cancel, "GLIBC_2.2.5", (pthread_t thread), (thread))
VELTARO_OLDER_VERSION(pthread_testcancel, "GLIBC_2.2.5", (), ())
VELTARO_OLDER_VERSION(pthread_once, "GLIBC_2.2.5", (pthread_once_t * once, void (*run)()),
                      (once, run))
VELTARO_OLDER_VERSION(pthread_key_create, "GLIBC_2.2.5",
                      (pthread_key_t * key, void (*destroy)(void*)), (key, destroy))
VELTARO_OLDER_VERSION(pthread_key_delete, "GLIBC_2.2.5", (pthread_key_t key), (key))
VELTARO_OLDER_VERSION(pthread_setspecific, "GLIBC_2.2.5", (pthread_key_t key, const void* value),
                      (key, value))
VELTARO_OLDER_VERSION(pthread_attr_setstacksize, "GLIBC_2.2.5",
                      (pthread_attr_t * attributes, size_t size), (attributes, size))
VELTARO_OLDER_VERSION(pthread_condattr_setclock, "GLIBC_2.3.3",
                      (pthread_condattr_t * attributes, clockid_t clock), (attributes, clock))

// Before 2.33 the stat functions were inline calls of these, with the layout's version first
// (_STAT_VER: 1 on x86-64, the kernel's own struct stat).
int veltaro_old___xstat64(int layout, const char* path, struct stat64* status);
int veltaro_old___lxstat64(int layout, const char* path, struct stat64* status);
int veltaro_old___fxstat64(int layout, int file, struct stat64* status);
__asm__(".symver veltaro_old___xstat64,__xstat64@GLIBC_2.2.5");
__asm__(".symver veltaro_old___lxstat64,__lxstat64@GLIBC_2.2.5");
__asm__(".symver veltaro_old___fxstat64,__fxstat64@GLIBC_2.2.5");
constexpr int veltaro_stat_layout = 1;

int __wrap_stat64(const char* path, struct stat64* status) {
  return veltaro_old___xstat64(veltaro_stat_layout, path, status);
}
int __wrap_lstat64(const char* path, struct stat64* status) {
  return veltaro_old___lxstat64(veltaro_stat_layout, path, status);
}
int __wrap_fstat64(int file, struct stat64* status) {
  return veltaro_old___fxstat64(veltaro_stat_layout, file, status);
}

// The C++ runtime's condition variables wait until a time of the monotonic clock; a condition
// variable made without attributes, as theirs are, waits on the realtime clock. The deadline is
// turned into the realtime clock's time at that moment. If the realtime clock is set forward
// meanwhile, the wait ends early: that is told as a spurious wakeup (0), after which every caller
// checks its condition and its own clock, never as a timeout; ETIMEDOUT only once the monotonic
// deadline has passed. Set back, the wait lasts that much longer.
int __wrap_pthread_cond_clockwait(pthread_cond_t* condition, pthread_mutex_t* mutex,
                                  clockid_t clock, const struct timespec* deadline) {
  if (clock == CLOCK_REALTIME) return pthread_cond_timedwait(condition, mutex, deadline);
  constexpr long second = 1'000'000'000;
  if (clock != CLOCK_MONOTONIC || deadline->tv_nsec < 0 || deadline->tv_nsec >= second) {
    return EINVAL;
  }
  struct timespec now = {};
  clock_gettime(CLOCK_MONOTONIC, &now);
  time_t seconds = deadline->tv_sec - now.tv_sec;
  long nanoseconds = deadline->tv_nsec - now.tv_nsec;
  if (nanoseconds < 0) {
    nanoseconds += second;
    --seconds;
  }
  if (seconds < 0) return ETIMEDOUT;
  struct timespec until = {};
  clock_gettime(CLOCK_REALTIME, &until);
  until.tv_sec += seconds;
  until.tv_nsec += nanoseconds;
  if (until.tv_nsec >= second) {
    until.tv_nsec -= second;
    ++until.tv_sec;
  }
  const int result = pthread_cond_timedwait(condition, mutex, &until);
  if (result != ETIMEDOUT) return result;
  clock_gettime(CLOCK_MONOTONIC, &now);
  const bool passed = now.tv_sec > deadline->tv_sec ||
                      (now.tv_sec == deadline->tv_sec && now.tv_nsec >= deadline->tv_nsec);
  return passed ? ETIMEDOUT : 0;
}

// The C++ runtime skips atomic reference counts while the C library says the process has one
// thread. Always "more than one" is true enough: the counts stay atomic.
char __wrap___libc_single_threaded = 0;

// Since 2.34 the start code hands __libc_start_main no constructor-runner and the C library runs
// the program's constructors itself; an older one runs only what it is handed. The old version is
// handed what the start code of older C libraries gave (__libc_csu_init): _init, then the
// .init_array. The loader runs the .preinit_array itself. Every C library from 2.34 on runs what
// it is handed instead of its own, so the constructors run once.
using veltaro_main_function = int(int, char**, char**);
using veltaro_init_function = void(int, char**, char**);
int veltaro_old___libc_start_main(veltaro_main_function* main, int count, char** arguments,
                                  veltaro_init_function* init, void (*fini)(),
                                  void (*loader_fini)(), void* stack_end);
__asm__(".symver veltaro_old___libc_start_main,__libc_start_main@GLIBC_2.2.5");
void _init();
extern veltaro_init_function* const __init_array_start[] __attribute__((visibility("hidden")));
extern veltaro_init_function* const __init_array_end[] __attribute__((visibility("hidden")));

static void veltaro_run_constructors(int count, char** arguments, char** environment) {
  _init();
  for (auto* constructor = __init_array_start; constructor != __init_array_end; ++constructor) {
    (*constructor)(count, arguments, environment);
  }
}

int __wrap___libc_start_main(veltaro_main_function* main, int count, char** arguments,
                             veltaro_init_function* init, void (*fini)(), void (*loader_fini)(),
                             void* stack_end) {
  return veltaro_old___libc_start_main(main, count, arguments,
                                       init != nullptr ? init : veltaro_run_constructors, fini,
                                       loader_fini, stack_end);
}

}  // extern "C"
