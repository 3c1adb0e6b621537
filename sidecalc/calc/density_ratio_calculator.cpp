#include "density_ratio_calculator.h"

#include <cmath>
#include <limits>

#include "search_messages.h"
#include "textconv/text_conversions.h"

namespace sidecalc {

namespace {

constexpr SearchBands kRatioBands{
    0.00005,                // ratio
    {0.01, 0.001, 0.0001},  // ratio differences
    {1, 0.1, 0.01, 0.001},  // degrees C
    false,                  // the ratio falls as the temperature rises
};

constexpr ResultBox kRatioBox{"Density Ratio", kRatioRange};
constexpr ResultBox kTemperatureBox{"Temperature (C)", kTemperatureRange};

// The engine's ratio, or not a number where it is zero or negative.
double UsableRatio(EngineCalculators& engine, double altitude, double temperature) {
    const double ratio = engine.DensityRatio(altitude, temperature);
    return ratio > 0 ? ratio : std::numeric_limits<double>::quiet_NaN();
}

}  // namespace

Outcome CalculateDensityRatio(DensityRatioBoxes& boxes, EngineCalculators& engine) {
    double altitude = 0.0;
    double temperature = 0.0;
    if (auto r = ReadNumber(boxes.altitude, "DrAlt", altitude)) return {r};
    if (auto r = ReadNumber(boxes.temperature, "DrTemp", temperature)) return {r};
    const double ratio = UsableRatio(engine, altitude, temperature);
    // A ratio the box would refuse is not shown, nor its SMOE.
    if (auto r = PutResult(boxes.ratio, ResultText(ratio), kRatioBox,
                           "The density ratio at this altitude and temperature", "DrTemp")) {
        return {r};
    }
    boxes.smoe = ResultText(1 / std::sqrt(ratio));
    return {};
}

Outcome FindTemperatureForRatio(DensityRatioBoxes& boxes, EngineCalculators& engine,
                                long evaluation_limit) {
    double altitude = 0.0;
    double target = 0.0;
    if (auto r = ReadNumber(boxes.altitude, "DrAlt", altitude)) return {r};
    // The temperature box is not read, and is written only with the
    // temperature found: a "0" there after a refusal would read as one.
    // An empty ratio box is no ratio, and stays empty: a "0" written there
    // would be refused when the box is left.
    const bool no_ratio = IsBlank(boxes.ratio);
    if (!no_ratio) {
        if (auto r = ReadNumber(boxes.ratio, "DensRatio", target)) return {r};
    }
    boxes.smoe.clear();
    if (no_ratio || !(target > 0) || target > 2) {
        return {Refusal{kSearchRatioRangeMessage, "DensRatio"}};
    }

    const SearchResult result =
        SteppedSearch([&](double t) { return UsableRatio(engine, altitude, t); }, target,
                      kRatioBands, evaluation_limit);
    if (result.end != SearchEnd::Met) {
        return {
            Refusal{SearchFailureMessage(result.end, "density ratio", "0.00005", evaluation_limit),
                    "DensRatio"},
            result.evaluations};
    }
    return {PutResult(boxes.temperature, ResultText(result.variable), kTemperatureBox,
                      "The temperature that gives this density ratio at this altitude", "DensRatio"),
            result.evaluations};
}

}  // namespace sidecalc
