// The values an iterated input of a table run takes over its range.
#pragma once

#include <vector>

namespace talvera {

// min, min + step, ... (each sum below max, by repeated addition), then max;
// max alone when min is not below max. Throws RunError (overflow) when the
// list would need more than 32767 values.
std::vector<double> RangeValues(double minimum, double maximum, double step);

}  // namespace talvera
