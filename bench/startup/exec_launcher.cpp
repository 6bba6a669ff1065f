// Takes the time and executes the program in its place, so that the program can measure its
// start-up from exec: BENCH_T0_NS holds CLOCK_MONOTONIC in nanoseconds.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s PROGRAM [ARG...]\n", argv[0]);
    return 2;
  }
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  char ns[32];
  std::snprintf(ns, sizeof ns, "%lld",
                static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec);
  setenv("BENCH_T0_NS", ns, 1);
  execvp(argv[1], argv + 1);
  std::perror(argv[1]);
  return 127;
}
