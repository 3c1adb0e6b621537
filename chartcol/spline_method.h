// The small interface behind which each curve evaluation method sits. A
// method sees one segment of a curve (its two end points and their slopes)
// and does arithmetic only; the curve decides which segment, and whether x
// is inside the curve at all.
#pragma once

namespace chartlib {

// One segment of a curve: from (x0, y0) with slope t0 to (x1, y1) with
// slope t1, x0 != x1.
struct SplineSegment {
    double x0;
    double y0;
    double t0;
    double x1;
    double y1;
    double t1;
};

struct SplineMethod {
    // y at x on the segment.
    double (*value)(const SplineSegment& segment, double x);
    // dy/dx at x on the segment.
    double (*slope)(const SplineSegment& segment, double x);
};

}  // namespace chartlib
