// The "Temp Conv" and "Temp At Alt" tabs: Fahrenheit and Celsius either way,
// and a temperature at a pressure altitude against its deviation from the
// standard temperature. Neither calls the engine; they refuse no text, only
// a result that its box would refuse.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "box_texts.h"

namespace sidecalc {

// The Celsius text for a Fahrenheit text, and back; nothing when the source
// text is empty or not a number (the other box is then left as it is).
std::optional<std::string> CelsiusFromFahrenheit(std::string_view fahrenheit);
std::optional<std::string> FahrenheitFromCelsius(std::string_view celsius);

struct TemperatureAtAltitudeBoxes {
    std::string altitude;     // txtTalt, feet
    std::string deviation;    // outDeltaTemp, degrees C
    std::string temperature;  // outTemp, degrees C
};

// "Calc Temp": the temperature from the altitude and the deviation.
// "Calc Delta Temp": the deviation from the altitude and the temperature.
// A result outside the range of its box (-100 to 100 for the temperature,
// -60 to 60 for the deviation) is not shown: a refusal says so and the box
// stays as it was.
Outcome CalculateTemperatureAtAltitude(TemperatureAtAltitudeBoxes& boxes);
Outcome CalculateDeviationAtAltitude(TemperatureAtAltitudeBoxes& boxes);

}  // namespace sidecalc
