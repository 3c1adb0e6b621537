// Z for (x, y) on a curve family: solves per second and the time of one
// solve, for a family rising with z (answered on the first bisection pass),
// one falling with z (answered on the second pass, after the first has used
// its 100 steps) and an unreachable target (all 400 trials). Each forward
// trial builds an intermediate curve, so the cost of one trial is measured
// as well and the solve is also given in trials ("forward_equiv").
// Baseline: GSL's Brent root finder over the same forward solver, with its
// number of forward calls counted.
#include <benchmark/benchmark.h>
#include <gsl/gsl_errno.h>
#include <gsl/gsl_roots.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <sstream>
#include <vector>

#include "chart_math.h"
#include "curve.h"
#include "xyz.h"

namespace {

using chartlib::ChartStatus;
using chartlib::Curve;
using chartlib::XYZ;

constexpr double kX = 7.3;  // x of every solve

// y = 0.01 x^2 + x + sign * z on 11 points over x = 0 .. 20, curves at z = 0, 5, ..., 20.
std::unique_ptr<XYZ> Family(double sign) {
    auto family = std::make_unique<XYZ>();
    for (double z = 0; z <= 20; z += 5) {
        std::vector<double> xs, ys;
        for (int i = 0; i <= 10; ++i) {
            const double x = 2.0 * i;
            xs.push_back(x);
            ys.push_back(x * (0.01 * x + 1.0) + sign * z);
        }
        auto curve = std::make_unique<Curve>();
        curve->SetPoints(xs, ys);
        curve->SetZValue(z);
        curve->ComputeLimits();
        curve->UpdateSlopes();
        family->AddCurve(std::move(curve));
    }
    family->SetLimits(0, 20, -100, 100, 0, 20);
    return family;
}

double TargetY(double sign) {
    return kX * (0.01 * kX + 1.0) + sign * 13.37;
}

// Mean seconds of one forward trial at a z that changes on every call.
double SecondsPerTrial(XYZ& family) {
    constexpr int kTrials = 2000;
    std::ostringstream scratch;
    double y = 0, limit = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kTrials; ++i) {
        const double z = 0.3 + 19.0 * i / kTrials;
        family.SolveForY(kX, z, 1e-10, &y, &limit, "", "", "", "", "", "", scratch);
        scratch.str({});
    }
    benchmark::DoNotOptimize(y);
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / kTrials;
}

// range(0): 0 rising family, 1 falling family, 2 unreachable target.
void SolveForZ(benchmark::State& state) {
    const double sign = state.range(0) == 1 ? -1.0 : 1.0;
    auto family = Family(sign);
    const double target = state.range(0) == 2 ? 90.0 : TargetY(sign);
    double z1 = 0, z2 = 0, limit = 0;
    ChartStatus code = ChartStatus::kSuccess;
    // One message stream, emptied after each solve, as the forward trials use theirs.
    std::ostringstream msg;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        code = family->SolveForZ(kX, target, &z1, &z2, &limit, "X", "N/D", "Y", "N/D", msg);
        msg.str({});
        benchmark::DoNotOptimize(z1);
    }
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    state.SetItemsProcessed(state.iterations());
    const double perSolve = spent.count() / static_cast<double>(state.iterations());
    state.counters["forward_equiv"] = perSolve / SecondsPerTrial(*family);
    state.counters["answered"] = code == ChartStatus::kSuccess ? 1 : 0;
}

struct Problem {
    XYZ* family;
    double target;
    long calls;
};

double Residual(double z, void* params) {
    auto* p = static_cast<Problem*>(params);
    ++p->calls;
    std::ostringstream scratch;
    double y = 0, limit = 0;
    p->family->SolveForY(kX, z, 1e-10, &y, &limit, "", "", "", "", "", "", scratch);
    return y - p->target;
}

// The same solves for the two answerable cases by Brent's method to 1e-4 in z.
void BrentBaseline(benchmark::State& state) {
    const double sign = state.range(0) == 1 ? -1.0 : 1.0;
    auto family = Family(sign);
    Problem problem{family.get(), TargetY(sign), 0};
    gsl_function f{&Residual, &problem};
    gsl_set_error_handler_off();
    gsl_root_fsolver* solver = gsl_root_fsolver_alloc(gsl_root_fsolver_brent);
    for (auto _ : state) {
        gsl_root_fsolver_set(solver, &f, 0.0, 20.0);
        int status = GSL_CONTINUE;
        for (int i = 0; i < 100 && status == GSL_CONTINUE; ++i) {
            gsl_root_fsolver_iterate(solver);
            status = gsl_root_test_interval(gsl_root_fsolver_x_lower(solver),
                                            gsl_root_fsolver_x_upper(solver), 1e-4, 0.0);
        }
        benchmark::DoNotOptimize(gsl_root_fsolver_root(solver));
    }
    gsl_root_fsolver_free(solver);
    state.SetItemsProcessed(state.iterations());
    state.counters["forward_calls"] =
        static_cast<double>(problem.calls) / static_cast<double>(state.iterations());
}

}  // namespace

BENCHMARK(SolveForZ)->Arg(0)->Arg(1)->Arg(2);
BENCHMARK(BrentBaseline)->Arg(0)->Arg(1);
