// Each parametric mode's full calculation on the sample twin rotorcraft with
// every result requested, and each search against GSL's Brent on the same
// power function, in time and in power evaluations.
#include <benchmark/benchmark.h>
#include <gsl/gsl_errno.h>
#include <gsl/gsl_min.h>
#include <gsl/gsl_roots.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>

#include "models/rotorcraft.h"
#include "parametric/argument_records.h"
#include "parametric/computations.h"
#include "parametric/parametric_model.h"
#include "parametric/polynomials.h"
#include "parametric/power.h"
#include "parametric/searches.h"

namespace {

namespace fs = std::filesystem;
using namespace orvan;

// The model is built on the first call and shared by all the benchmarks here, so the results,
// flags and evaluation counter one of them writes are still there for the next.
ParametricModel& twin() {
    static std::unique_ptr<ParametricModel> model = [] {
        const fs::path dir = fs::temp_directory_path() / "orvan_bench_parametric_modes";
        sample_models::write_parametric_sample(sample_models::twin_rotorcraft(), dir);
        ParametricOpenResult opened = APX_open_model(dir / "rotor2.xpt", dir / "rotor2.cfg",
                                                     sample_models::kTwinRotorcraftId);
        // The files go as soon as the open returns, so the shared model must be usable without
        // them.
        fs::remove_all(dir);
        // The model is a member of a local object, which a return does not move by itself, so the
        // move is explicit.
        return std::move(opened.model);
    }();
    return *model;
}

// Works on a copy, leaving the shared model's own conditions as the open set them. Takeoff,
// landing and cruise use one point, and the three airspeeds are equal.
ConditionBlock block() {
    ConditionBlock c = twin().conditions;
    c.takeoffPoint = {17000.0, 0.0, 15.0};
    c.landingPoint = c.takeoffPoint;
    c.cruisePoint = c.takeoffPoint;
    c.airspeed = c.airspeed2 = c.airspeed3 = 100.0;
    c.timeHours = 1.0;
    c.fuelAmount = 2000.0;
    return c;
}

void BM_Mode5048(benchmark::State& state) {
    ParametricModel& m = twin();
    // The model is fetched before the loop, so opening it is not timed. The conditions are rebuilt
    // in each iteration, so that copy is.
    for (auto _ : state) APX_compute_5048(block(), m.results5048, m.flags5048, m.data);
}
BENCHMARK(BM_Mode5048)->Unit(benchmark::kMicrosecond);

void BM_Mode6007(benchmark::State& state) {
    ParametricModel& m = twin();
    for (auto _ : state) APX_compute_6007(block(), m.results6007, m.flags6007, m.data);
}
BENCHMARK(BM_Mode6007)->Unit(benchmark::kMicrosecond);

void BM_Mode3158(benchmark::State& state) {
    ParametricModel& m = twin();
    for (auto _ : state) {
        APX_compute_3158(block(), m.resultsCruise, m.flagsCruise, m.data, m.unheldCruise);
    }
}
BENCHMARK(BM_Mode3158)->Unit(benchmark::kMicrosecond);

void BM_Mode7023(benchmark::State& state) {
    ParametricModel& m = twin();
    for (auto _ : state) APX_compute_7023(block(), m.entryResults7023, m.entryFlags7023, m.data, m.limits7023);
}
BENCHMARK(BM_Mode7023)->Unit(benchmark::kMicrosecond);

void BM_Mode7024(benchmark::State& state) {
    ParametricModel& m = twin();
    for (auto _ : state) APX_compute_7024(block(), m.entryResults7024, m.entryFlags7024, m.data, m.limits7024);
}
BENCHMARK(BM_Mode7024)->Unit(benchmark::kMicrosecond);

// The point must be put into the block before the arguments are made from it; the unit count and
// list index are then set over what APX_make_args returned.
ApxArgs point() {
    ConditionBlock c = block();
    APX_use_point(c, c.cruisePoint);
    ApxArgs args = APX_make_args(c);
    args.c.unitCount = 2;
    args.c.list2Index = -1;
    return args;
}

// The reduced forward power the least-power search walks on, by airspeed.
std::function<double(double)> forward_power(long& evaluations) {
    // The returned function keeps references to the shared model data and to the caller's counter,
    // so the counter must outlive it.
    ApxModelData& d = twin().data;
    const ApxArgs args = point();
    // Shared ownership keeps the coefficients alive after this function returns and lets copies of
    // the std::function use the same array.
    auto r = std::make_shared<std::array<double, kMaxReducedDegree + 2>>();
    const PolyFit3D& f = d.forwardPoly;
    // Weight is fixed during the search, so the fit is reduced at its thrust coefficient once, and
    // each evaluation handles only what is left.
    APX_partial(f, ApxKept::second, 1.0,
                APX_thrust_coefficient(args.a.weight, args.b, d) / f.scale3, r->data(), r->size());
    const double u = f.factor / APX_power_coefficient(1.0, args.b, d);
    const double fa = d.airframeDragArea - d.dragAreaAllowance + args.a.dragArea;
    // Folds the knot conversion, tip speed and the fit's second scale into one factor: 100 knots
    // becomes 168.9 / tipSpeed / scale2.
    const double per_knot = 1.689 / d.tipSpeed / f.scale2;
    return [r, u, fa, per_knot, &d, &evaluations](double v) {
        ++evaluations;
        return APX_forward_power_at(0.0, 15.0, v * per_knot, fa, r->data(), u, 0.0, d);
    };
}

// GSL takes a plain function pointer and an untyped parameter, so p must point to a live
// std::function of exactly this type.
double call(double x, void* p) {
    return (*static_cast<std::function<double(double)>*>(p))(x);
}

void BM_LeastPowerSearch(benchmark::State& state) {
    ApxModelData& d = twin().data;
    const ApxArgs args = point();
    // The counter lives in the shared data and other searches add to it; without the reset the
    // average per iteration would include their evaluations.
    d.searchEvaluations = 0;
    for (auto _ : state) benchmark::DoNotOptimize(APX_speed_search(0, 0.0, args, 0.0, d));
    state.counters["evaluations"] =
        static_cast<double>(d.searchEvaluations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LeastPowerSearch)->Unit(benchmark::kMicrosecond);

void BM_LeastPowerBrent(benchmark::State& state) {
    long evaluations = 0;
    std::function<double(double)> f = forward_power(evaluations);
    gsl_function fn{&call, &f};
    // Allocated once outside the loop, so only the setup and the iterations are timed.
    gsl_min_fminimizer* s = gsl_min_fminimizer_alloc(gsl_min_fminimizer_brent);
    for (auto _ : state) {
        // Setting evaluates the function at the guess and both ends, and these three calls are
        // counted too. GSL requires the power at 70 to be below that at 30 and at 130, and reports
        // an error otherwise.
        gsl_min_fminimizer_set(s, &fn, 70.0, 30.0, 130.0);
        for (int i = 0; i < 100; ++i) {
            gsl_min_fminimizer_iterate(s);
            // The search's final grid: 0.1 kt.
            if (gsl_min_test_interval(gsl_min_fminimizer_x_lower(s), gsl_min_fminimizer_x_upper(s),
                                      0.1, 0.0) == GSL_SUCCESS) {
                break;
            }
        }
        benchmark::DoNotOptimize(gsl_min_fminimizer_x_minimum(s));
    }
    gsl_min_fminimizer_free(s);
    state.counters["evaluations"] =
        static_cast<double>(evaluations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LeastPowerBrent)->Unit(benchmark::kMicrosecond);

void BM_MaxHoverWeightSearch(benchmark::State& state) {
    ApxModelData& d = twin().data;
    ApxArgs args = point();
    // The Brent benchmark sets the same height, so both solve for the same hover power.
    args.a.heightAboveGround = d.oogeHeight;
    d.searchEvaluations = 0;
    for (auto _ : state) benchmark::DoNotOptimize(APX_max_hover_weight(1000.0, args, d));
    state.counters["evaluations"] =
        static_cast<double>(d.searchEvaluations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_MaxHoverWeightSearch)->Unit(benchmark::kMicrosecond);

void BM_MaxHoverWeightBrent(benchmark::State& state) {
    ApxModelData& d = twin().data;
    ApxArgs args = point();
    args.a.heightAboveGround = d.oogeHeight;
    long evaluations = 0;
    // Turns the search into a root: zero where the power required equals the 1000.0 given to
    // APX_max_hover_weight. Only the copy's weight changes.
    std::function<double(double)> f = [&](double w) {
        ++evaluations;
        ApxArgs at = args;
        at.a.weight = w;
        return APX_power_required(at, d) - 1000.0;
    };
    gsl_function fn{&call, &f};
    gsl_root_fsolver* s = gsl_root_fsolver_alloc(gsl_root_fsolver_brent);
    for (auto _ : state) {
        // The function must have opposite signs at the two weights, or GSL reports an error.
        gsl_root_fsolver_set(s, &fn, 5000.0, 40000.0);
        // Plain bisection would bring the 35000 lb bracket under 1 lb in 16 halvings, so the cap
        // of 100 leaves ample room.
        for (int i = 0; i < 100; ++i) {
            gsl_root_fsolver_iterate(s);
            // The search's final grid: 1 lb.
            if (gsl_root_test_interval(gsl_root_fsolver_x_lower(s), gsl_root_fsolver_x_upper(s),
                                       1.0, 0.0) == GSL_SUCCESS) {
                break;
            }
        }
        benchmark::DoNotOptimize(gsl_root_fsolver_root(s));
    }
    gsl_root_fsolver_free(s);
    state.counters["evaluations"] =
        static_cast<double>(evaluations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_MaxHoverWeightBrent)->Unit(benchmark::kMicrosecond);

void BM_MaxSpeedSearch(benchmark::State& state) {
    ApxModelData& d = twin().data;
    const ApxArgs args = point();
    d.searchEvaluations = 0;
    for (auto _ : state) benchmark::DoNotOptimize(APX_max_speed(1100.0, args, d));
    state.counters["evaluations"] =
        static_cast<double>(d.searchEvaluations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_MaxSpeedSearch)->Unit(benchmark::kMicrosecond);

// Reports time only; no evaluation count is kept for this search.
void BM_OptimumAltitudeSearch(benchmark::State& state) {
    ApxModelData& d = twin().data;
    ApxArgs args = point();
    args.a.heightAboveGround = d.oogeHeight;
    for (auto _ : state) benchmark::DoNotOptimize(APX_optimum_altitude(args, 0.0, d));
}
BENCHMARK(BM_OptimumAltitudeSearch)->Unit(benchmark::kMicrosecond);

}  // namespace
