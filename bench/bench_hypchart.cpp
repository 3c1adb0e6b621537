// Y from a chart series over all four axes (dimension 7): one evaluation
// between nodes on every axis brackets 2^4 = 16 member charts. Baseline: the
// same 16 member-chart evaluations called directly, so the ratio of the two
// times is the cost of walking the axis tree and interpolating.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <sstream>
#include <vector>

#include "chart.h"
#include "curve.h"
#include "hypchart.h"
#include "xyz.h"

namespace {

using chartlib::Chart;
using chartlib::ChartId;
using chartlib::ChartStatus;
using chartlib::Curve;
using chartlib::HyperChart;
using chartlib::HyperTreeNode;
using chartlib::XYZ;

constexpr double kX = 7.3;  // x of every evaluation
constexpr double kZ = 3.7;  // z of every evaluation
// Axis values between nodes on every axis, A to D.
constexpr std::array<double, 4> kAxes = {2.5, 0.7, 0.3, 6.1};

// y = 0.01 x^2 + x + z + s on 11 points over x = 0 .. 20, curves at z = 0, 5, 10.
std::unique_ptr<XYZ> Family(double s) {
    auto family = std::make_unique<XYZ>();
    for (double z = 0; z <= 10; z += 5) {
        std::vector<double> xs, ys;
        for (int i = 0; i <= 10; ++i) {
            const double x = 2.0 * i;
            xs.push_back(x);
            ys.push_back(x * (0.01 * x + 1.0) + z + s);
        }
        auto curve = std::make_unique<Curve>();
        curve->SetPoints(xs, ys);
        curve->SetZValue(z);
        curve->ComputeLimits();
        curve->UpdateSlopes();
        family->AddCurve(std::move(curve));
    }
    family->SetLimits(0, 20, -100, 100, 0, 10);
    return family;
}

// Three nodes per axis (81 members); the tree is laid out group by group.
class Series {
  public:
    Series() {
        series.SetTitle("Bench");
        series.SetDimension(7);
        std::array<double, 4> at{};
        AddGroup(0, at);
        series.SetChartIds(ids_);
        series.SetNodes(nodes_);
        series.LinkCharts(
            [this](ChartId id) { return charts_[static_cast<std::size_t>(id)].get(); });
    }

    // The members an evaluation at kAxes brackets: nodes 1 and 2 on A, 0 and 1 elsewhere.
    std::vector<const Chart*> Bracketed() const {
        std::vector<const Chart*> members;
        for (std::size_t d : {0, 1}) {
            for (std::size_t c : {0, 1}) {
                for (std::size_t b : {0, 1}) {
                    for (std::size_t a : {1, 2}) {
                        members.push_back(charts_[((d * 3 + c) * 3 + b) * 3 + a].get());
                    }
                }
            }
        }
        return members;
    }

    HyperChart series;

  private:
    static constexpr std::array<std::array<double, 3>, 4> kNodes = {
        {{0.0, 10.0, 20.0}, {0.0, 1.0, 2.0}, {0.0, 2.0, 4.0}, {0.0, 2.0, 5.0}}};  // D, C, B, A

    std::int32_t AddGroup(std::size_t level, std::array<double, 4>& at) {
        const auto start = static_cast<std::int32_t>(nodes_.size());
        nodes_.resize(nodes_.size() + 3);
        nodes_[static_cast<std::size_t>(start)].numberOfNodes = 3;
        for (std::size_t j = 0; j < 3; ++j) {
            const std::size_t k = static_cast<std::size_t>(start) + j;
            nodes_[k].value = kNodes[level][j];
            at[level] = kNodes[level][j];
            if (level < 3) {
                nodes_[k].firstChild = static_cast<std::int16_t>(AddGroup(level + 1, at));
                continue;
            }
            const auto id = static_cast<ChartId>(charts_.size());
            families_.push_back(Family(0.1 * at[0] + 0.2 * at[1] + 0.3 * at[2] + 0.4 * at[3]));
            auto chart = std::make_unique<Chart>();
            chart->SetId(id);
            chart->SetXYZIds({id});
            chart->LinkXYZ(id, *families_.back());
            charts_.push_back(std::move(chart));
            ids_.push_back(id);
            nodes_[k].chartId = id;
        }
        return start;
    }

    std::vector<std::unique_ptr<XYZ>> families_;
    std::vector<std::unique_ptr<Chart>> charts_;
    std::vector<ChartId> ids_;
    std::vector<HyperTreeNode> nodes_;
};

void BM_HyperChartEvaluateY(benchmark::State& state) {
    const Series s;
    std::ostringstream out;
    double check = 0, unused = 0;
    if (s.series.EvaluateY(kX, kZ, kAxes[0], kAxes[1], kAxes[2], kAxes[3], &check, &unused, out) !=
        ChartStatus::kSuccess) {
        state.SkipWithError("the series does not answer");
        return;
    }
    for (auto _ : state) {
        double answer = 0, second = 0;
        const ChartStatus status = s.series.EvaluateY(kX, kZ, kAxes[0], kAxes[1], kAxes[2],
                                                      kAxes[3], &answer, &second, out);
        benchmark::DoNotOptimize(status);
        benchmark::DoNotOptimize(answer);
    }
    state.counters["members"] = 16;
}
BENCHMARK(BM_HyperChartEvaluateY);

// Baseline: the 16 member evaluations alone.
void BM_MemberChartsEvaluateY(benchmark::State& state) {
    const Series s;
    const std::vector<const Chart*> members = s.Bracketed();
    std::ostringstream out;
    for (auto _ : state) {
        for (const Chart* chart : members) {
            double y1 = 0, y2 = 0, limit = 0;
            const ChartStatus status = chart->EvaluateY(kX, kZ, &y1, &y2, &limit, out);
            benchmark::DoNotOptimize(status);
            benchmark::DoNotOptimize(y1);
        }
    }
    state.counters["members"] = static_cast<double>(members.size());
}
BENCHMARK(BM_MemberChartsEvaluateY);

}  // namespace
