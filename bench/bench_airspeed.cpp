// Airspeed conversions per second, with the atmosphere cache hit (the same
// altitude and deviation on every call) and missed (the altitude changes on
// every call). Baseline: the subsonic conversion written out in closed form,
// computing the atmosphere afresh each time.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstddef>

#include "support/air_data.h"

namespace {

constexpr std::array<float, 8> kAltitudes = {0.0f,     5000.0f,  12000.0f, 18000.0f,
                                             25000.0f, 31000.0f, 39000.0f, 45000.0f};  // ft
constexpr float kDeviation = 5.0f;                                                     // degC

struct Block {
    Block() { CLC_init(); }
    ~Block() { CLC_term(); }
};

// Runs convert(speed, altitude) per iteration; with cache hits the altitude
// stays, without them it cycles so that every call recomputes the state.
template <class Convert>
void run(benchmark::State& state, float speed, bool cache_hits, Convert convert) {
    const Block block;
    std::size_t i = 0;
    for (auto _ : state) {
        const float altitude = cache_hits ? kAltitudes[3] : kAltitudes[i++ % kAltitudes.size()];
        benchmark::DoNotOptimize(convert(speed, altitude));
    }
    state.SetItemsProcessed(state.iterations());
}

void CasToTas(benchmark::State& state) {
    run(state, 400.0f, state.range(0) != 0,
        [](float v, float h) { return CLC_cas_to_tas(v, h, kDeviation); });
}

void TasToCas(benchmark::State& state) {
    run(state, 600.0f, state.range(0) != 0,
        [](float v, float h) { return CLC_tas_to_cas(v, h, kDeviation); });
}

void MachToCasSubsonic(benchmark::State& state) {
    run(state, 0.8f, state.range(0) != 0,
        [](float m, float h) { return CLC_mach_to_cas(m, h, kDeviation); });
}

// Mach 2.2 gives calibrated Mach numbers from about 1.0 to 2.2 over the
// altitudes: table brackets and extrapolation beyond Mach 1.5.
void MachToCasSupersonic(benchmark::State& state) {
    run(state, 2.2f, state.range(0) != 0,
        [](float m, float h) { return CLC_mach_to_cas(m, h, kDeviation); });
}

void CasToMachSupersonic(benchmark::State& state) {
    run(state, 1500.0f, state.range(0) != 0,
        [](float v, float h) { return CLC_cas_to_mach(v, h, kDeviation); });
}

// Baseline: CAS to TAS below Mach 1 with the textbook formulas in double.
double closed_form_cas_to_tas(double cas, double feet, double deviation) {
    constexpr double kA0 = 1116.4698;  // ft/s
    const double t_std = feet < 36089.239 ? 288.15 - 0.0019812 * feet : 216.65;
    const double delta = feet < 36089.239 ? std::pow(t_std / 288.15, 5.2561)
                                          : 0.223358 * std::exp(-0.0000480634 * (feet - 36089.239));
    const double m0 = cas / kA0;
    const double qc = std::pow(1.0 + 0.2 * m0 * m0, 3.5) - 1.0;
    const double mach = std::sqrt(5.0 * (std::pow(qc / delta + 1.0, 2.0 / 7.0) - 1.0));
    return kA0 * std::sqrt((t_std + deviation) / 288.15) * mach;
}

void ClosedFormCasToTasBaseline(benchmark::State& state) {
    run(state, 400.0f, false,
        [](float v, float h) { return closed_form_cas_to_tas(v, h, kDeviation); });
}

}  // namespace

BENCHMARK(CasToTas)->Arg(1)->Arg(0)->ArgName("cache_hits");
BENCHMARK(TasToCas)->Arg(1)->Arg(0)->ArgName("cache_hits");
BENCHMARK(MachToCasSubsonic)->Arg(1)->Arg(0)->ArgName("cache_hits");
BENCHMARK(MachToCasSupersonic)->Arg(1)->Arg(0)->ArgName("cache_hits");
BENCHMARK(CasToMachSupersonic)->Arg(1)->Arg(0)->ArgName("cache_hits");
BENCHMARK(ClosedFormCasToTasBaseline);
