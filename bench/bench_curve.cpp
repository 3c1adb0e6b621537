// Curve evaluation and construction against GSL's Akima interpolation on the
// same 20 points: y at a sweep of x values (both find the segment by
// bisection; GSL with or without its bracket cache), and
// building an intermediate curve between two curves against GSL preparing
// its coefficients for one. The curve's benchmarks report their time over
// GSL's ("times_gsl": evaluation without GSL's bracket cache, and
// "times_gsl_init": preparing the coefficients), from the fastest batches of
// each timed in the same run.
#include <benchmark/benchmark.h>
#include <gsl/gsl_interp.h>

#include <cmath>
#include <cstddef>
#include <memory>
#include <vector>

#include "chart_math.h"
#include "curve.h"
#include "fastest.h"

namespace {

constexpr std::size_t kPoints = 20;
constexpr std::size_t kQueries = 64;

struct Sample {
    std::vector<double> x;
    std::vector<double> y;
};

// A smooth, uneven chart line: x spacing grows, y bends.
Sample MakeSample(double lift) {
    Sample s;
    double x = 0.0;
    for (std::size_t i = 0; i < kPoints; ++i) {
        s.x.push_back(x);
        s.y.push_back(lift + 10.0 * std::sin(0.3 * x) + 0.5 * x);
        x += 0.5 + 0.05 * static_cast<double>(i);
    }
    return s;
}

std::unique_ptr<chartlib::Curve> MakeCurve(const Sample& s, double z) {
    auto c = std::make_unique<chartlib::Curve>();
    for (std::size_t i = 0; i < s.x.size(); ++i) c->AddPoint(s.x[i], s.y[i]);
    c->SetZValue(z);
    c->ComputeLimits();
    c->UpdateSlopes();
    return c;
}

// Query points stepping across the curve, as a table run would.
std::vector<double> Queries(const Sample& s) {
    std::vector<double> q;
    const double span = s.x.back() - s.x.front();
    for (std::size_t i = 0; i < kQueries; ++i)
        q.push_back(s.x.front() + span * (static_cast<double>(i) + 0.37) / kQueries);
    return q;
}

// Seconds of one GSL evaluation without its bracket cache, over the sweep.
double GslSecondsPerEval() {
    const Sample s = MakeSample(0.0);
    gsl_interp* interp = gsl_interp_alloc(gsl_interp_akima, kPoints);
    gsl_interp_init(interp, s.x.data(), s.y.data(), kPoints);
    const auto q = Queries(s);
    const double seconds = bench::fastest_seconds([&] {
        for (double x : q) {
            benchmark::DoNotOptimize(gsl_interp_eval(interp, s.x.data(), s.y.data(), x, nullptr));
        }
    });
    gsl_interp_free(interp);
    return seconds / kQueries;
}

void CurveYAt(benchmark::State& state) {
    chartlib::currentChartLinear = 0;
    const Sample s = MakeSample(0.0);
    const auto curve = MakeCurve(s, 0.0);
    const auto q = Queries(s);
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(curve->YAt(q[i++ % kQueries]));
    state.SetItemsProcessed(state.iterations());
    const double own = bench::fastest_seconds([&] {
        for (double x : q) benchmark::DoNotOptimize(curve->YAt(x));
    });
    state.counters["times_gsl"] = own / kQueries / GslSecondsPerEval();
}
BENCHMARK(CurveYAt);

// The same sweep on straight lines (a Linear chart): the bracket search
// without the cubic.
void CurveYAtLinearChart(benchmark::State& state) {
    const Sample s = MakeSample(0.0);
    const auto curve = MakeCurve(s, 0.0);
    const auto q = Queries(s);
    chartlib::currentChartLinear = 1;
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(curve->YAt(q[i++ % kQueries]));
    chartlib::currentChartLinear = 0;
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(CurveYAtLinearChart);

// range(0): 1 with GSL's bracket cache, 0 with a plain bisection each time.
void GslInterpEval(benchmark::State& state) {
    const Sample s = MakeSample(0.0);
    gsl_interp* interp = gsl_interp_alloc(gsl_interp_akima, kPoints);
    gsl_interp_init(interp, s.x.data(), s.y.data(), kPoints);
    gsl_interp_accel* accel = state.range(0) != 0 ? gsl_interp_accel_alloc() : nullptr;
    const auto q = Queries(s);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            gsl_interp_eval(interp, s.x.data(), s.y.data(), q[i++ % kQueries], accel));
    }
    state.SetItemsProcessed(state.iterations());
    if (accel != nullptr) gsl_interp_accel_free(accel);
    gsl_interp_free(interp);
}
BENCHMARK(GslInterpEval)->Arg(0)->Arg(1);

// range(0): points dropped from the upper curve, which the construction
// then adds back one by one on a copy.
void CurveConstructIntermediate(benchmark::State& state) {
    chartlib::currentChartLinear = 0;
    const auto lower = MakeCurve(MakeSample(0.0), 0.0);
    Sample sparse = MakeSample(5.0);
    sparse.x.resize(kPoints - static_cast<std::size_t>(state.range(0)));
    sparse.y.resize(sparse.x.size());
    const auto upper = MakeCurve(sparse, 10.0);
    for (auto _ : state) {
        auto r = lower->ConstructIntermediateCurve(*upper, 3.7, 2);
        benchmark::DoNotOptimize(r.get());
    }
    state.SetItemsProcessed(state.iterations());

    const double own = bench::fastest_seconds([&] {
        auto r = lower->ConstructIntermediateCurve(*upper, 3.7, 2);
        benchmark::DoNotOptimize(r.get());
    });
    const Sample s = MakeSample(0.0);
    gsl_interp* interp = gsl_interp_alloc(gsl_interp_akima, kPoints);
    const double gsl = bench::fastest_seconds([&] {
        gsl_interp_init(interp, s.x.data(), s.y.data(), kPoints);
        benchmark::ClobberMemory();
    });
    gsl_interp_free(interp);
    state.counters["times_gsl_init"] = own / gsl;
}
BENCHMARK(CurveConstructIntermediate)->Arg(0)->Arg(5);

void GslInterpInit(benchmark::State& state) {
    const Sample s = MakeSample(0.0);
    gsl_interp* interp = gsl_interp_alloc(gsl_interp_akima, kPoints);
    for (auto _ : state) {
        gsl_interp_init(interp, s.x.data(), s.y.data(), kPoints);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
    gsl_interp_free(interp);
}
BENCHMARK(GslInterpInit);

}  // namespace
