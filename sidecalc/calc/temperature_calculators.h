// The "Temp Conv" and "Temp At Alt" tabs: Fahrenheit and Celsius either way,
// and a temperature at a pressure altitude against its deviation from the
// standard temperature. Neither calls the engine nor refuses a text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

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
void CalculateTemperatureAtAltitude(TemperatureAtAltitudeBoxes& boxes);
// "Calc Delta Temp": the deviation from the altitude and the temperature.
void CalculateDeviationAtAltitude(TemperatureAtAltitudeBoxes& boxes);

}  // namespace sidecalc
