/*
 * Gives a graph row of durations a scale that labels the rounded seconds with DurationToText and
 * steps with DurationStep.
 */
#include "views/graph/DurationScale.h"

#include <cmath>

#include "foundation/core/Duration.h"

namespace PardeloStravon {

double DurationStep(double raw) {
  static const double steps[] = {1,    2,    5,    10,    15,    30,    60,    120,   300,
                                 600,  900,  1800, 3600,  7200,  10800, 21600, 43200, 86400};
  for (double step : steps)
    if (raw <= step) return step;
  // Beyond a day: 1, 2, 5 times a power of ten of days.
  const double days = raw / 86400;
  const double power = std::pow(10.0, std::floor(std::log10(days)));
  const double m = days / power;
  return (m <= 1 ? 1 : m <= 2 ? 2 : m <= 5 ? 5 : 10) * power * 86400;
}

PlotAxis2D::ValueScale DurationScale() {
  return {[](double seconds) { return DurationToText(std::lround(seconds)); }, &DurationStep};
}

}  // namespace PardeloStravon
