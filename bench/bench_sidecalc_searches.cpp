// The calculators program's temperature searches in their worst cases: each
// run reports its time and the number of engine evaluations it made. The
// searches are bounded, so the worst case is a search that meets its
// evaluation limit; the swings and the slowest search the window can still
// finish are measured beside it. Baseline: the same number of bare engine
// density-ratio calls.
#include <benchmark/benchmark.h>

#include <string>

#include "density_altitude_calculator.h"
#include "density_ratio_calculator.h"
#include "orvan32.h"

namespace {

using namespace sidecalc;

// The engine's calculators called directly, as the program calls them
// through the entry points it binds.
class LinkedEngine final : public EngineCalculators {
  public:
    double ConvertAirspeed(SpeedKind from, double speed, SpeedKind to, double altitude,
                           double deviation) override {
        double result = 0;
        ORVAN_convert_airspeed(static_cast<int16_t>(from), speed, static_cast<int16_t>(to), &result,
                               altitude, deviation);
        return result;
    }
    double DensityRatio(double altitude, double temperature) override {
        double result = 0;
        ORVAN_calc_density_ratio(altitude, temperature, &result);
        return result;
    }
    double DensityAltitude(double altitude, double deviation) override {
        double result = 0;
        ORVAN_calc_density_alt(altitude, deviation, &result);
        return result;
    }
    double StatuteToNauticalMiles(double miles) override {
        double result = 0;
        ORVAN_statute_mile_to_nautical_mile(miles, &result);
        return result;
    }
    double NauticalToStatuteMiles(double miles) override {
        double result = 0;
        ORVAN_nautical_mile_to_statute_mile(miles, &result);
        return result;
    }
};

void Report(benchmark::State& state, const Outcome& outcome) {
    state.counters["evaluations"] = static_cast<double>(outcome.evaluations);
    state.counters["found"] = outcome.refusal ? 0 : 1;
}

void RatioSearch(benchmark::State& state, const char* altitude, const char* ratio) {
    LinkedEngine engine;
    Outcome outcome;
    for (auto _ : state) {
        DensityRatioBoxes boxes{altitude, "", ratio, ""};
        outcome = FindTemperatureForRatio(boxes, engine);
        benchmark::DoNotOptimize(boxes);
    }
    Report(state, outcome);
}

void AltitudeSearch(benchmark::State& state, const char* altitude, const char* target) {
    LinkedEngine engine;
    Outcome outcome;
    for (auto _ : state) {
        DensityAltitudeBoxes boxes{altitude, "", target};
        outcome = FindTemperatureForDensityAltitude(boxes, engine);
        benchmark::DoNotOptimize(boxes);
    }
    Report(state, outcome);
}

// Runs into the evaluation limit: the solution lies near 2.9 million degrees.
void RatioSearchAtItsLimit(benchmark::State& state) {
    RatioSearch(state, "0", "0.0001");
}
// The slowest search that still ends within the limit (about 500,000 steps).
void RatioSearchSlowestFound(benchmark::State& state) {
    RatioSearch(state, "0", "0.01");
}
void RatioSearchSwinging(benchmark::State& state) {
    RatioSearch(state, "10750", "1.971");
}
// A density altitude far beyond any deviation the steps reach.
void AltitudeSearchAtItsLimit(benchmark::State& state) {
    AltitudeSearch(state, "0", "1e9");
}
void AltitudeSearchFromVeryColdAir(benchmark::State& state) {
    LinkedEngine engine;
    DensityAltitudeBoxes forward{"4000", "-100", ""};
    CalculateDensityAltitude(forward, engine);
    AltitudeSearch(state, "4000", forward.density_altitude.c_str());
}

void BareRatioCalls(benchmark::State& state) {
    LinkedEngine engine;
    for (auto _ : state) {
        double t = 0;
        for (long i = 0; i < kSearchEvaluationLimit; ++i) {
            benchmark::DoNotOptimize(engine.DensityRatio(0, t));
            t += 1;
        }
    }
    state.counters["evaluations"] = static_cast<double>(kSearchEvaluationLimit);
}

}  // namespace

BENCHMARK(RatioSearchAtItsLimit)->Unit(benchmark::kMillisecond);
BENCHMARK(RatioSearchSlowestFound)->Unit(benchmark::kMillisecond);
BENCHMARK(RatioSearchSwinging)->Unit(benchmark::kMicrosecond);
BENCHMARK(AltitudeSearchAtItsLimit)->Unit(benchmark::kMillisecond);
BENCHMARK(AltitudeSearchFromVeryColdAir)->Unit(benchmark::kMicrosecond);
BENCHMARK(BareRatioCalls)->Unit(benchmark::kMillisecond);
