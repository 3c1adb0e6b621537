// Densifying a curve by halving its longest segment again and again, each
// new point evaluated on the curve as it stands, in n log n: the segments
// wait sorted by length, and each new point's y needs only its neighbours.
// The answers are those of taking one point at a time (longest segment, the
// first of equally long ones; its middle x; y there on the curve so far).
#pragma once

#include <cstddef>
#include <vector>

namespace chartlib {

// The curve as the halving sees it: its points and stored slopes (grown in
// place, new points with slope 0), its stored x bounds and whether it is
// drawn with straight lines while it has more than three points.
struct HalvingCurve {
    std::vector<double>& x;
    std::vector<double>& y;
    std::vector<double>& slopes;
    double xMin;
    double xMax;
    bool linear;
};

// Adds points until the curve has count of them, as long as each new x lies
// strictly inside its segment and inside the bounds beyond the snapping
// tolerance, the points run strictly ascending and every value stays a
// number; stops before the first point that would need the general path and
// leaves the curve as that path would have found it. The curve's slopes
// must be the ones computed from its points (a dirty curve computes them
// afresh; a clean one holds them so).
void HalveLongestSegments(HalvingCurve curve, std::size_t count);

}  // namespace chartlib
