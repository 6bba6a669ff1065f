#include "ui/zoom.h"

#include <algorithm>
#include <cmath>

namespace veltaro::ui {

double NextZoom(double zoom, int direction) {
  // A factor within a hair of a step counts as on it, so 1.25 + 0.25 is 1.5, not 1.75.
  const double steps = (zoom - kSmallestZoom) / kZoomStep;
  const double nearest = std::round(steps);
  const bool onStep = std::fabs(steps - nearest) < 1e-6;
  double next = 0;
  if (direction > 0)
    next = onStep ? nearest + 1 : std::ceil(steps);
  else
    next = onStep ? nearest - 1 : std::floor(steps);
  return std::clamp(kSmallestZoom + next * kZoomStep, kSmallestZoom, kLargestZoom);
}

}  // namespace veltaro::ui
