// The hyper-charts of the sample collection. Every member chart is one
// family of straight lines y = m x + z + k for z = 0 and 10, sampled at five
// evenly spaced x, with k a linear function of the member's axis values.
// Interpolating linearly between members, axis by axis, gives a linear
// function back exactly, so every series answers in closed form anywhere
// inside its tree:
//   Y(x, z, A, B, C, D) = m x + z + k(A, B, C, D).
#include <cstddef>
#include <string>
#include <utility>

#include "chartkit/axis_tree.h"
#include "sample_builders.h"
#include "sample_charts.h"

namespace sample_charts {
namespace {

using chartkit::Axis;
using chartkit::AxisGrid;
using chartkit::GridIndex;

const Axis kFlap{"Flap angle", "deg"};
const Axis kGrossWeight{"Gross weight", "klb"};
const Axis kAltitude{"Pressure altitude", "kft"};
const Axis kOutsideAir{"Temperature", "deg C"};
const Axis kDistanceAxis{"Distance", "ft"};
const Axis kSpeedAxis{"Speed", "kt"};
const Axis kWindAxis{"Wind", "kt"};

// k = a A + b B + c C + d D.
struct AxisWeights {
    double a = 0.0;
    double b = 0.0;
    double c = 0.0;
    double d = 0.0;
};

struct SeriesPlan {
    std::int32_t id;
    std::string title;
    std::int32_t dimension;
    AxisGrid grid;
    AxisWeights weights;
    double slope;  // m
    double xMax;   // members cover x 0 to xMax
};

chartkit::Family member_family(std::int32_t id, double slope, double offset, double xMax) {
    chartkit::Family f;
    f.id = id;
    f.fileName = numbered("MEMBER", id, ".XYZ");
    for (const double z : {0.0, 10.0}) {
        f.curves.push_back(sampled_curve(
            z, 0.0, xMax, xMax / 4.0,
            [slope, offset](double x, double zz) { return slope * x + zz + offset; }));
    }
    return f;
}

void add_one_series(chartkit::Collection& collection, const SeriesPlan& plan) {
    const AxisGrid& g = plan.grid;
    const std::int32_t firstMember = 100 * plan.id;
    auto memberAt = [&](const GridIndex& i) {
        const std::size_t linear = ((i.d * g.c.size() + i.c) * g.b.size() + i.b) * g.a.size() + i.a;
        return firstMember + static_cast<std::int32_t>(linear);
    };
    auto tree = chartkit::axis_grid(g, [&](const GridIndex& i) {
        const std::int32_t id = memberAt(i);
        const AxisWeights& w = plan.weights;
        const double offset = w.a * g.a[i.a] + w.b * g.b[i.b] + w.c * g.c[i.c] + w.d * g.d[i.d];
        collection.families.push_back(member_family(id, plan.slope, offset, plan.xMax));
        collection.charts.push_back(one_panel_chart(id, numbered(plan.title + " member ", id),
                                                    kDistanceAxis, kWindAxis, kSpeedAxis));
        return id;
    });
    chartkit::HyperChart h;
    h.id = plan.id;
    h.title = plan.title;
    h.dimension = plan.dimension;
    h.a = kFlap;
    h.b = kGrossWeight;
    h.c = kAltitude;
    h.d = kOutsideAir;
    h.nodes = chartkit::flatten_axis_tree(tree);
    h.chartIds = chartkit::member_chart_ids(h.nodes);
    collection.hyperCharts.push_back(std::move(h));
}

AxisGrid grid(std::vector<double> a, std::vector<double> b = {0.0}, std::vector<double> c = {0.0},
              std::vector<double> d = {0.0}) {
    AxisGrid g;
    g.a = std::move(a);
    g.b = std::move(b);
    g.c = std::move(c);
    g.d = std::move(d);
    return g;
}

}  // namespace

void add_series(chartkit::Collection& collection) {
    const std::vector<double> both{0.0, 10.0};
    // Dimension 4, A at 0, 10, 20:             Y = x + z + A.
    add_one_series(collection,
                   {kSeriesA, "Series A", 4, grid({0.0, 10.0, 20.0}), {1, 0, 0, 0}, 1.0, 10.0});
    // Dimension 5, A and B at 0 and 10:        Y = x + z + A + 2 B.
    add_one_series(collection,
                   {kSeriesAB, "Series AB", 5, grid(both, both), {1, 2, 0, 0}, 1.0, 10.0});
    // Dimension 6, A, B and C at 0 and 10:     Y = x + z + A + 2 B + 3 C.
    add_one_series(collection,
                   {kSeriesABC, "Series ABC", 6, grid(both, both, both), {1, 2, 3, 0}, 1.0, 10.0});
    // Dimension 7, A to D at 0 and 10:         Y = x + z + A + 2 B + 3 C + 4 D.
    add_one_series(
        collection,
        {kSeriesABCD, "Series ABCD", 7, grid(both, both, both, both), {1, 2, 3, 4}, 1.0, 10.0});
    // A consistent pair for a hyper-chain (same dimension, axis texts and tree):
    //   first  (x 0 to 10): Y1 = x + z + A + 2 B   (0 to 50)
    //   second (x 0 to 60): Y2 = 0.5 x + z + A + B
    // Chained with both flags 0, first input x and second input z (fed to
    // both stages): Y = 0.5 (x + z + A + 2 B) + z + A + B = 0.5 x + 1.5 z + 1.5 A + 2 B.
    add_one_series(collection,
                   {kChainFirst, "Chain first", 5, grid(both, both), {1, 2, 0, 0}, 1.0, 10.0});
    add_one_series(collection,
                   {kChainSecond, "Chain second", 5, grid(both, both), {1, 1, 0, 0}, 0.5, 60.0});
    // Same dimension and axis texts as the pair, but A nodes at 0 and 20: a
    // hyper-chain with either of them is refused for its axis values.
    //   Y = x + z + 0.5 A + 2 B.
    add_one_series(
        collection,
        {kChainMismatch, "Chain mismatch", 5, grid({0.0, 20.0}, both), {0.5, 2, 0, 0}, 1.0, 10.0});
}

chartkit::HyperChart two_member_series(std::int32_t id, std::int32_t lowChart,
                                       std::int32_t highChart) {
    chartkit::HyperChart h;
    h.id = id;
    h.title = "Small series";
    h.dimension = 4;
    h.a = kFlap;
    h.nodes = chartkit::flatten_axis_tree(chartkit::axis_grid(
        grid({0.0, 10.0}), [&](const GridIndex& i) { return i.a == 0 ? lowChart : highChart; }));
    h.chartIds = chartkit::member_chart_ids(h.nodes);
    return h;
}

}  // namespace sample_charts
