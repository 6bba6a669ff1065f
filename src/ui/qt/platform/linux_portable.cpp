// The self-contained Linux build runs on C libraries older than the one it is built against.
// The C library gave hypot and hypotf new symbol versions in 2.35 (the same functions without
// the old error-handling wrapper); the program and its static Qt are linked with
// --wrap=hypot,--wrap=hypotf and reach the versions every x86-64 C library has, which keeps
// the oldest C library it needs at 2.34.
extern "C" {

double veltaro_old_hypot(double x, double y);
float veltaro_old_hypotf(float x, float y);
__asm__(".symver veltaro_old_hypot,hypot@GLIBC_2.2.5");
__asm__(".symver veltaro_old_hypotf,hypotf@GLIBC_2.2.5");

double __wrap_hypot(double x, double y) {
  return veltaro_old_hypot(x, y);
}
float __wrap_hypotf(float x, float y) {
  return veltaro_old_hypotf(x, y);
}

}  // extern "C"
