// Placeholder until the number rules land.
#include "numeric/number.h"

namespace veltaro::numeric {
double LenientNumber(std::string_view, const Region&) {
  return 0;
}
double StrictNumber(std::string_view, const Region&) {
  throw NumberFormatFault();
}
std::string NumberText(double, const Region&) {
  return "0";
}
bool SameNumber(double a, double b) {
  return a == b;
}
}  // namespace veltaro::numeric
