// The C library's own reading and writing of numbers in the "C" notation, whatever locale the
// process runs in: the reference the number rules are checked against. One implementation per
// platform, chosen by the build.
#pragma once

#include <string>

namespace veltaro::test {

class CNotation {
 public:
  CNotation();
  ~CNotation();
  CNotation(const CNotation&) = delete;
  CNotation& operator=(const CNotation&) = delete;

  // strtod: the value, and where reading stopped.
  double Read(const char* text, char** end) const;
  // snprintf into at most 1100 characters.
  std::string Format(const char* format, ...) const
#if defined(__GNUC__)
      __attribute__((format(printf, 2, 3)))
#endif
      ;

 private:
  void* state_ = nullptr;
};

}  // namespace veltaro::test
