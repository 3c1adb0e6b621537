#include "sample_charts.h"

#include <string>
#include <utility>

#include "chartkit/collection_writer.h"
#include "sample_builders.h"

namespace sample_charts {
namespace {

using chartkit::Axis;
using chartkit::Chart;
using chartkit::Collection;
using chartkit::Curve;
using chartkit::Family;
using chartkit::FamilyLimits;

const Axis kDistance{"Distance", "ft"};
const Axis kSpeed{"Speed", "kt"};
const Axis kWeight{"Weight", "klb"};
const Axis kTemperature{"Temperature", "deg C"};

chartkit::Header sample_header() {
    chartkit::Header h;
    h.versionText = "19";
    h.toName = "T.O. 1X-SAMPLE-1";
    h.toDate = "1 March 2026";
    h.changeNumber = "3";
    h.changeDate = "15 June 2026";
    h.supplementNumber = "2";
    h.supplementDate = "1 August 2026";
    h.dataVersion = 2.5;
    h.dataDate = "12 December 2026";
    return h;
}

// y = 0.01 x^2 + x + z for z = 0, 10, 20, 30, sampled at x = 0, 2, ..., 20.
// The samples are evenly spaced, so the Akima slopes of a quadratic are its
// exact derivatives 0.02 x + 1 (ends included) and the Hermite cubics give
// the quadratic back everywhere; curves for z between the drawn ones pair
// points of equal x, so y stays exact for every z in [0, 30]:
//   Y(x, z) = 0.01 x^2 + x + z,   X(y, z) = 50 (sqrt(1 + 0.04 (y - z)) - 1),
//   Z(x, y) = y - 0.01 x^2 - x.
// The Y border is 50, below the top of the z = 30 curve (54 at x = 20): an
// answer above 50 comes back with -201 and the limit 50.
Family quadratic_family() {
    Family f;
    f.id = kQuadratic;
    f.fileName = "QUADRATIC.XYZ";
    for (const double z : {0.0, 10.0, 20.0, 30.0}) {
        f.curves.push_back(sampled_curve(
            z, 0.0, 20.0, 2.0, [](double x, double zz) { return 0.01 * x * x + x + zz; }));
    }
    f.limits = FamilyLimits{0.0, 20.0, 0.0, 50.0, 0.0, 30.0};
    return f;
}

// Two panels side by side, curves z = 0, 50, 100 of straight lines sampled
// every 2.5:
//   left  (x 0 to 10):  Y = 3 x + z
//   right (x 10 to 20): Y = x + 20 + z
// At x = 10 both panels answer 30 + z, the same answer twice.
Family left_panel() {
    Family f;
    f.id = kLeftPanel;
    f.fileName = "LEFT.XYZ";
    for (const double z : {0.0, 50.0, 100.0}) {
        f.curves.push_back(
            sampled_curve(z, 0.0, 10.0, 2.5, [](double x, double zz) { return 3.0 * x + zz; }));
    }
    return f;
}

Family right_panel() {
    Family f;
    f.id = kRightPanel;
    f.fileName = "RIGHT.XYZ";
    for (const double z : {0.0, 50.0, 100.0}) {
        f.curves.push_back(
            sampled_curve(z, 10.0, 20.0, 2.5, [](double x, double zz) { return x + 20.0 + zz; }));
    }
    return f;
}

// y = x + z on x 5 to 15 (z = 0, 50, 100, every 2.5). Over the left panel it
// makes a chart whose panels overlap on x 5 to 10 with different answers:
//   Y(x, z) = 3 x + z (left, first in file order) and x + z (middle),
// two answers for x in [5, 10] except where they meet; a single answer elsewhere.
Family middle_panel() {
    Family f;
    f.id = kMiddlePanel;
    f.fileName = "MIDDLE.XYZ";
    for (const double z : {0.0, 50.0, 100.0}) {
        f.curves.push_back(
            sampled_curve(z, 5.0, 15.0, 2.5, [](double x, double zz) { return x + zz; }));
    }
    return f;
}

// A hump: y = z + 10 - 0.1 (x - 10)^2 for z = 0, 10, sampled at x = 0, 2, ..., 20
// (exact as the quadratic above). Every y below the top z + 10 is met twice:
//   X(y, z) = 10 - sqrt(10 (z + 10 - y)) and 10 + sqrt(10 (z + 10 - y)).
Family hump_family() {
    Family f;
    f.id = kHump;
    f.fileName = "HUMP.XYZ";
    for (const double z : {0.0, 10.0}) {
        f.curves.push_back(sampled_curve(z, 0.0, 20.0, 2.0, [](double x, double zz) {
            return zz + 10.0 - 0.1 * (x - 10.0) * (x - 10.0);
        }));
    }
    return f;
}

// Rising lines that stop short of the borders (x 0 to 20, y 0 to 40):
//   z = 0:  y = x on x 0 to 16, extended towards the upper right (-401);
//   z = 10: y = x + 10 on x 4 to 20, extended towards the lower left (-403).
// Between them the curve for z lies on x 0.4 z to 16 + 0.4 z, and the
// extensions continue the lines, so Y = x + z throughout.
Family rising_corners() {
    Family f;
    f.id = kRisingCorners;
    f.fileName = "RISING.XYZ";
    f.curves.push_back(
        sampled_curve(0.0, 0.0, 16.0, 4.0, [](double x, double zz) { return x + zz; }));
    f.curves.push_back(
        sampled_curve(10.0, 4.0, 20.0, 4.0, [](double x, double zz) { return x + zz; }));
    f.limits = FamilyLimits{0.0, 20.0, 0.0, 40.0, 0.0, 10.0};
    f.corners.lowerLeft = true;
    f.corners.upperRight = true;
    return f;
}

// Falling lines that stop short of the borders (x 0 to 20, y 0 to 40):
//   z = 0:  y = 30 - x on x 4 to 20, extended towards the upper left (-400);
//   z = 10: y = 20 - x on x 0 to 16, extended towards the lower right (-402).
// Y = 30 - x - z throughout.
Family falling_corners() {
    Family f;
    f.id = kFallingCorners;
    f.fileName = "FALLING.XYZ";
    f.curves.push_back(
        sampled_curve(0.0, 4.0, 20.0, 4.0, [](double x, double zz) { return 30.0 - x - zz; }));
    f.curves.push_back(
        sampled_curve(10.0, 0.0, 16.0, 4.0, [](double x, double zz) { return 30.0 - x - zz; }));
    f.limits = FamilyLimits{0.0, 20.0, 0.0, 40.0, 0.0, 10.0};
    f.corners.upperLeft = true;
    f.corners.lowerRight = true;
    return f;
}

// Broken lines through (0, 0), (10, 10), (20, 0), (30, 5), raised by z, for
// z = 0 and 10, on a chart flagged Linear: Y is the straight-line
// interpolation between those points, plus z (a spline would bulge).
Family kinked_lines() {
    Family f;
    f.id = kKinkedLines;
    f.fileName = "KINKED.XYZ";
    for (const double z : {0.0, 10.0}) {
        Curve c;
        c.z = z;
        c.points = {{0.0, z}, {10.0, 10.0 + z}, {20.0, z}, {30.0, 5.0 + z}};
        f.curves.push_back(c);
    }
    return f;
}

// One-point curves: for z = 0, 10, 20, 30 the point (100 + 2 z, 50 - 0.5 z).
// A single-point evaluation at z gives X = 100 + 2 z and Y = 50 - 0.5 z.
Family single_points() {
    Family f;
    f.id = kSinglePoints;
    f.fileName = "POINTS.XYZ";
    for (const double z : {0.0, 10.0, 20.0, 30.0}) {
        Curve c;
        c.z = z;
        c.points = {{100.0 + 2.0 * z, 50.0 - 0.5 * z}};
        f.curves.push_back(c);
    }
    return f;
}

// y = 2 x on x 0 to 10 (z = 0) and y = 2 x + 10 on x 2 to 12 (z = 10), every
// 2, the pair flagged: a curve between them covers only the shared x range
// 2 to 10, with Y = 2 x + z there; x = 1 at z = 5 lies left of it (-204).
Family pair_limited() {
    Family f;
    f.id = kPairLimited;
    f.fileName = "PAIRED.XYZ";
    f.curves.push_back(
        sampled_curve(0.0, 0.0, 10.0, 2.0, [](double x, double zz) { return 2.0 * x + zz; }));
    f.curves.push_back(
        sampled_curve(10.0, 2.0, 12.0, 2.0, [](double x, double zz) { return 2.0 * x + zz; }));
    f.pairLimited = {true, false};
    return f;
}

// y = 2 x every 2.5 (z = 0) and y = 2 x + 10 every 2 (z = 10), both on x 0 to
// 10; intermediate curves are built from 7 even samples: Y = 2 x + z.
Family even_intermediate() {
    Family f;
    f.id = kEvenIntermediate;
    f.fileName = "EVEN.XYZ";
    f.curves.push_back(
        sampled_curve(0.0, 0.0, 10.0, 2.5, [](double x, double zz) { return 2.0 * x + zz; }));
    f.curves.push_back(
        sampled_curve(10.0, 0.0, 10.0, 2.0, [](double x, double zz) { return 2.0 * x + zz; }));
    f.evenIntermediate = true;
    f.evenIntermediatePoints = 7;
    return f;
}

// y = 0.5 x + z for z = 0, 10 on x 0 to 60 every 10; the second stage of the
// sample chain after the quadratic chart:
//   chain (quadratic, half slope), both flags 0, input x, second inputs z1, z2:
//   Y = 0.5 (0.01 x^2 + x + z1) + z2.
Family half_slope() {
    Family f;
    f.id = kHalfSlope;
    f.fileName = "HALF.XYZ";
    for (const double z : {0.0, 10.0}) {
        f.curves.push_back(
            sampled_curve(z, 0.0, 60.0, 10.0, [](double x, double zz) { return 0.5 * x + zz; }));
    }
    return f;
}

std::vector<Chart> sample_chart_list() {
    std::vector<Chart> charts;
    charts.push_back(one_panel_chart(kQuadratic, "Quadratic family", kDistance, kWeight, kSpeed));
    Chart two = one_panel_chart(kTwoPanels, "Two panels", kDistance, kWeight, kSpeed);
    two.panels = {kLeftPanel, kRightPanel};
    charts.push_back(two);
    Chart overlapping =
        one_panel_chart(kOverlappingPanels, "Overlapping panels", kDistance, kWeight, kSpeed);
    overlapping.panels = {kLeftPanel, kMiddlePanel};
    charts.push_back(overlapping);
    charts.push_back(one_panel_chart(kHump, "Hump", kDistance, kWeight, kSpeed));
    charts.push_back(one_panel_chart(kRisingCorners, "Rising corners", kDistance, kWeight, kSpeed));
    charts.push_back(
        one_panel_chart(kFallingCorners, "Falling corners", kDistance, kWeight, kSpeed));
    Chart kinked = one_panel_chart(kKinkedLines, "Kinked lines", kDistance, kWeight, kSpeed);
    kinked.linear = 1;
    charts.push_back(kinked);
    charts.push_back(
        one_panel_chart(kSinglePoints, "Single points", kDistance, kTemperature, kSpeed));
    charts.push_back(one_panel_chart(kPairLimited, "Pair limited", kDistance, kWeight, kSpeed));
    charts.push_back(
        one_panel_chart(kEvenIntermediate, "Even intermediate", kDistance, kWeight, kSpeed));
    charts.push_back(one_panel_chart(kHalfSlope, "Half slope", kSpeed, kWeight, kDistance));
    return charts;
}

// y = x + z + offset for z = 0, 10 on x 0 to 10 every 2.5.
Family small_member(std::int32_t id, double offset) {
    Family f;
    f.id = id;
    f.fileName = numbered("SMALL", id, ".XYZ");
    for (const double z : {0.0, 10.0}) {
        f.curves.push_back(sampled_curve(
            z, 0.0, 10.0, 2.5, [offset](double x, double zz) { return x + zz + offset; }));
    }
    return f;
}

}  // namespace

Collection sample_collection() {
    Collection c;
    c.header = sample_header();
    c.families = {quadratic_family(), left_panel(),        right_panel(),  hump_family(),
                  rising_corners(),   falling_corners(),   kinked_lines(), single_points(),
                  pair_limited(),     even_intermediate(), half_slope(),   middle_panel()};
    c.charts = sample_chart_list();
    add_series(c);
    return c;
}

Collection legacy_collection() {
    Collection c;
    c.header = sample_header();
    c.header.makerTag = false;
    c.header.toName = "T.O. 1X-LEGACY-1";
    Family f = quadratic_family();
    f.subVersion = 9;
    c.families = {f};
    c.charts = {one_panel_chart(kQuadratic, "Quadratic family", kDistance, kWeight, kSpeed)};
    return c;
}

Collection small_collection() {
    Collection c;
    c.header = sample_header();
    c.header.toName = "T.O. 1X-SMALL-1";
    c.families = {small_member(kSmallLow, 0.0), small_member(kSmallHigh, 10.0)};
    c.charts = {one_panel_chart(kSmallLow, "Small low", kDistance, kWeight, kSpeed),
                one_panel_chart(kSmallHigh, "Small high", kDistance, kWeight, kSpeed)};
    c.hyperCharts = {two_member_series(kSmallSeries, kSmallLow, kSmallHigh)};
    return c;
}

Collection bulk_collection(std::int32_t families, std::int32_t curvesPerFamily,
                           std::int32_t pointsPerCurve) {
    Collection c;
    c.header = sample_header();
    c.header.toName = "T.O. 1X-BULK-1";
    const double step = 1.0;
    const double lastX = step * (pointsPerCurve - 1);
    for (std::int32_t id = 1; id <= families; ++id) {
        Family f;
        f.id = id;
        f.fileName = numbered("BULK", id, ".XYZ");
        for (std::int32_t k = 0; k < curvesPerFamily; ++k) {
            f.curves.push_back(sampled_curve(10.0 * k, 0.0, lastX, step, [id](double x, double z) {
                return 0.01 * x * x + x + z + id;
            }));
        }
        c.families.push_back(std::move(f));
        c.charts.push_back(
            one_panel_chart(id, numbered("Bulk chart ", id), kDistance, kWeight, kSpeed));
    }
    return c;
}

void write_all(const std::filesystem::path& directory, char creator) {
    std::filesystem::create_directories(directory);
    chartkit::write_collection(sample_collection(), directory / kSampleFile, creator);
    chartkit::write_collection(legacy_collection(), directory / kLegacyFile, creator);
    chartkit::write_collection(small_collection(), directory / kSmallFile, creator);
}

}  // namespace sample_charts
