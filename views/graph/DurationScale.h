#pragma once
// The vertical scale of a graph row whose values are durations in seconds,
// while the document shows durations as days and h:mm:ss: its numbers read
// as the settings form and the status view write such a value, at steps of
// whole seconds, minutes, hours or days.
#include "views/plot/PlotAxis2D.h"

namespace PardeloStravon {

// The smallest round step of time (1, 2, 5, 10, 15, 30 s or min; 1, 2, 3,
// 6, 12 h; 1, 2, 5, 10 ... days) of at least raw seconds.
double DurationStep(double raw);

PlotAxis2D::ValueScale DurationScale();

}  // namespace PardeloStravon
