// A two-stage hyper-chain (bracket the axes, run both stages at every
// corner, interpolate) against its baseline: the member chart evaluations it
// makes, called directly with the same inputs. Every corner lies on tree
// nodes, so each stage costs one member chart per corner; the ratio of the
// two times is the hyper-chain's own overhead (tree walks, corner
// bookkeeping, message streams). Run for dimensions 4 to 7 (2 to 16 corners).
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <sstream>
#include <vector>

#include "chart.h"
#include "chart_math.h"
#include "curve.h"
#include "hypchain.h"
#include "hypchart.h"
#include "xyz.h"

namespace {

using namespace chartlib;

constexpr std::size_t kAxes = 4;
constexpr double kAxisValues[] = {0.0, 10.0};  // two nodes per axis in use

// y = p x + q z + r on 11 points over x = 0 .. 100, curves at z = 0, 50, ..., 300.
std::unique_ptr<XYZ> Family(double p, double q, double r) {
    auto family = std::make_unique<XYZ>();
    for (double z = 0; z <= 300; z += 50) {
        std::vector<double> xs, ys;
        for (int i = 0; i <= 10; ++i) {
            xs.push_back(10.0 * i);
            ys.push_back(p * 10.0 * i + q * z + r);
        }
        auto curve = std::make_unique<Curve>();
        curve->SetPoints(xs, ys);
        curve->SetZValue(z);
        curve->ComputeLimits();
        curve->UpdateSlopes();
        family->AddCurve(std::move(curve));
    }
    family->SetLimits(0, 100, -1000, 1000, 0, 300);
    return family;
}

// Two series of the given dimension over the same tree, with their charts.
class Library : public HyperChartResolver {
  public:
    explicit Library(std::int32_t dimension) : dimension_(dimension) {
        for (HyperChartId id : {1, 2}) {
            auto series = std::make_unique<HyperChart>();
            series->SetId(id);
            series->SetDimension(dimension);
            std::vector<HyperTreeNode> nodes;
            std::vector<ChartId> members;
            AddGroup(kHyperLevelD, std::array<double, kAxes>{}, id, nodes, members);
            series->SetChartIds(members);
            series->SetNodes(nodes);
            for (ChartId m : members) series->LinkChart(m, *charts_.at(m));
            series_[id] = std::move(series);
        }
    }
    const HyperChart* FindHyperChart(HyperChartId id) const override {
        const auto found = series_.find(id);
        return found == series_.end() ? nullptr : found->second.get();
    }
    // The member chart of a series at a corner, as the hyper-chain reaches it.
    const Chart& MemberAt(HyperChartId id, std::size_t corner) const {
        return *charts_.at(cornerCharts_.at({id, corner}));
    }

  private:
    std::int16_t AddGroup(std::int32_t level, std::array<double, kAxes> at, HyperChartId id,
                          std::vector<HyperTreeNode>& nodes, std::vector<ChartId>& members) {
        const auto axis = static_cast<std::size_t>(level - kHyperLevelA);
        const bool used = static_cast<std::int32_t>(axis) < dimension_ - 3;
        const std::size_t count = used ? 2 : 1;
        const auto start = static_cast<std::int16_t>(nodes.size());
        nodes.resize(nodes.size() + count);
        nodes[static_cast<std::size_t>(start)].numberOfNodes = static_cast<std::int16_t>(count);
        for (std::size_t i = 0; i < count; ++i) {
            at[axis] = used ? kAxisValues[i] : 0.0;
            const std::size_t node = static_cast<std::size_t>(start) + i;
            nodes[node].value = at[axis];
            if (level == kHyperLevelA) {
                nodes[node].chartId = AddChart(at, id);
                members.push_back(nodes[node].chartId);
            } else {
                nodes[node].firstChild = AddGroup(level - 1, at, id, nodes, members);
            }
        }
        return start;
    }
    ChartId AddChart(const std::array<double, kAxes>& at, HyperChartId id) {
        const ChartId chartId = static_cast<ChartId>(charts_.size()) + 100;
        const double r = at[0] + 2 * at[1] + 3 * at[2] + 4 * at[3];
        auto family = id == 1 ? Family(1.0, 0.5, r) : Family(0.5, 1.0, r);
        family->SetId(chartId);
        auto chart = std::make_unique<Chart>();
        chart->SetId(chartId);
        chart->SetXYZIds({chartId});
        chart->LinkXYZ(chartId, *family);
        std::size_t corner = 0;
        for (std::size_t axis = 0; axis < kAxes; ++axis) {
            if (at[axis] != 0.0) corner |= std::size_t{1} << axis;
        }
        cornerCharts_[{id, corner}] = chartId;
        families_.push_back(std::move(family));
        charts_[chartId] = std::move(chart);
        return chartId;
    }

    std::int32_t dimension_;
    std::map<HyperChartId, std::unique_ptr<HyperChart>> series_;
    std::map<ChartId, std::unique_ptr<Chart>> charts_;
    std::map<std::pair<HyperChartId, std::size_t>, ChartId> cornerCharts_;
    std::vector<std::unique_ptr<XYZ>> families_;
};

// Inputs that move from one run to the next, so no run reuses the last curve.
double FirstInput(std::int64_t i) {
    return 20.0 + static_cast<double>(i % 97) * 0.5;
}
constexpr double kSecond0 = 37.5;  // z of stage 0
constexpr double kSecond1 = 12.5;  // x of stage 1 (the carried value goes to z)

void BM_HyperChainTwoStages(benchmark::State& state) {
    const auto dimension = static_cast<std::int32_t>(state.range(0));
    const Library lib(dimension);
    const HyperChartId ids[] = {1, 2};
    const std::int16_t mapping[] = {0, 1};
    IdCounter counter(1);
    HyperChain chain(2, ids, mapping, &lib, counter);
    std::ostringstream messages;
    std::int64_t i = 0;
    for (auto _ : state) {
        chain.GetAxes(4.0, 6.0, 3.0, 7.0, messages);
        chain.EvaluateY(0, FirstInput(i), kSecond0);
        chain.EvaluateY(1, 0.0, kSecond1);
        benchmark::DoNotOptimize(chain.Interpolate());
        ++i;
    }
    state.counters["corners"] = static_cast<double>(chain.GetNumberOfCorners());
}

void BM_MemberChartsDirect(benchmark::State& state) {
    const auto dimension = static_cast<std::int32_t>(state.range(0));
    const Library lib(dimension);
    const std::size_t corners = std::size_t{1} << (dimension - 3);
    std::ostringstream messages;
    std::int64_t i = 0;
    for (auto _ : state) {
        for (std::size_t k = 0; k < corners; ++k) {
            double y1 = 0, y2 = 0, limit = 0;
            lib.MemberAt(1, k).EvaluateY(FirstInput(i), kSecond0, &y1, &y2, &limit, messages);
            double q1 = 0;
            lib.MemberAt(2, k).EvaluateY(kSecond1, y1, &q1, &y2, &limit, messages);
            benchmark::DoNotOptimize(q1);
        }
        ++i;
    }
    state.counters["corners"] = static_cast<double>(corners);
}

BENCHMARK(BM_HyperChainTwoStages)->DenseRange(4, 7);
BENCHMARK(BM_MemberChartsDirect)->DenseRange(4, 7);

}  // namespace
