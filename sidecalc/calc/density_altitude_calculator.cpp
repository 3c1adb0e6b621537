/*
 * Works in both directions between temperature and density altitude at a given altitude. The
 * engine takes a deviation from the standard temperature, so the forward path subtracts the
 * standard value before the call and the search adds it back to the deviation it finds. Both write
 * through PutResult, which leaves the target box alone when the answer is not acceptable.
 */
#include "density_altitude_calculator.h"

#include "search_messages.h"
#include "standard_temperature.h"
#include "textconv/text_conversions.h"

namespace sidecalc {

namespace {

constexpr char kTwoDecimals[] = "0.##";

constexpr ResultBox kDensityAltitudeBox{"Density Altitude", std::nullopt};
constexpr ResultBox kTemperatureBox{"Temperature (C)", kTemperatureRange};

// Three distances in feet part four step sizes in degrees, so the two lists must change together.
constexpr SearchBands kAltitudeBands{
    0.5,                    // ft
    {100, 10, 1},           // ft
    {1, 0.1, 0.01, 0.001},  // degrees C
    true,                   // warmer air is thinner: the density altitude rises
};

// Empty boxes become "0" in the order altitude, density altitude,
// temperature; the temperature is read, and touched, only when asked for: a
// "0" there after a search's refusal would read as the temperature found.
std::optional<Refusal> ReadBoxes(DensityAltitudeBoxes& boxes, double& altitude,
                                 double& density_altitude, double* temperature) {
    // The first refusal ends the reading, so the boxes after it keep their text, blank or not.
    if (auto r = ReadNumber(boxes.altitude, "DaAlt", altitude)) return r;
    if (auto r = ReadNumber(boxes.density_altitude, "DensAlt", density_altitude)) return r;
    if (temperature == nullptr) return std::nullopt;
    return ReadNumber(boxes.temperature, "DaTemp", *temperature);
}

}  // namespace

Outcome CalculateDensityAltitude(DensityAltitudeBoxes& boxes, EngineCalculators& engine) {
    double altitude = 0.0;
    double temperature = 0.0;
    double ignored = 0.0;
    // The density altitude is read too, though its value is not used: text there that is no number
    // refuses the calculation.
    if (auto r = ReadBoxes(boxes, altitude, ignored, &temperature)) return {r};
    // With a standard temperature of 15, an entered 25 becomes a deviation of 10.
    const double deviation = temperature - StandardTemperature15(altitude);
    return {PutResult(boxes.density_altitude,
                      ResultText(engine.DensityAltitude(altitude, deviation), kTwoDecimals),
                      kDensityAltitudeBox, "The density altitude at this altitude and temperature",
                      "DaTemp")};
}

Outcome FindTemperatureForDensityAltitude(DensityAltitudeBoxes& boxes, EngineCalculators& engine,
                                          long evaluation_limit) {
    double altitude = 0.0;
    double target = 0.0;
    if (auto r = ReadBoxes(boxes, altitude, target, nullptr)) return {r};

    const SearchResult result =
        SteppedSearch([&](double deviation) { return engine.DensityAltitude(altitude, deviation); },
                      target, kAltitudeBands, evaluation_limit);
    // The found deviation is used only when the search met its target; the evaluation count is
    // reported either way.
    if (result.end != SearchEnd::Met) {
        return {Refusal{SearchFailureMessage(result.end, "density altitude", "0.5 ft",
                                             evaluation_limit),
                        "DensAlt"},
                result.evaluations};
    }
    // A standard temperature of 15 and a deviation of 90 give 105, which the box's range refuses
    // even though the search succeeded.
    return {PutResult(boxes.temperature,
                      ResultText(Kept15(StandardTemperature15(altitude) + result.variable)),
                      kTemperatureBox,
                      "The temperature that gives this density altitude at this altitude",
                      "DensAlt"),
            result.evaluations};
}

}  // namespace sidecalc
