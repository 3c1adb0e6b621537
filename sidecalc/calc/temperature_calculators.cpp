#include "temperature_calculators.h"

#include <cmath>

#include "box_texts.h"
#include "standard_temperature.h"
#include "textconv/text_conversions.h"
#include "textconv/typed_number.h"

namespace sidecalc {

namespace {

constexpr ResultBox kDeviationBox{"Delta Temp (C)", kDeviationRange};
constexpr ResultBox kTemperatureBox{"Temperature (C)", kTemperatureRange};

bool Converts(std::string_view source) {
    return !textconv::Trimmed(source).empty() && IsBoxNumber(source);
}

// The value shown through its 15-digit text and then with five decimals.
std::string ShownText(double x) {
    return ResultText(Kept15(x));
}

// Reads the altitude box back as its plain number and gives the standard
// temperature there; kept to 15 digits outside the constant band.
double StandardTemperatureOfBox(std::string& altitude_text) {
    const double typed = BoxNumber(altitude_text);
    if (std::isnan(typed)) return typed;  // no number: the box keeps its text
    altitude_text = BoxText(typed);
    const double altitude = BoxNumber(altitude_text);
    const double t0 = StandardTemperature(altitude);
    if (altitude < 36089 || altitude > 82021) return Kept15(t0);
    return t0;
}

}  // namespace

std::optional<std::string> CelsiusFromFahrenheit(std::string_view fahrenheit) {
    if (!Converts(fahrenheit)) return std::nullopt;
    const double difference = BoxNumber(fahrenheit) - 32;
    return ShownText(Kept15(difference) * 5 / 9);
}

std::optional<std::string> FahrenheitFromCelsius(std::string_view celsius) {
    if (!Converts(celsius)) return std::nullopt;
    const double scaled = BoxNumber(celsius) * 9 / 5;
    return ShownText(Kept15(scaled) + 32);
}

Outcome CalculateTemperatureAtAltitude(TemperatureAtAltitudeBoxes& boxes) {
    const double t0 = StandardTemperatureOfBox(boxes.altitude);
    return {PutResult(boxes.temperature, ShownText(BoxNumber(boxes.deviation) + t0),
                      kTemperatureBox, "The temperature at this altitude and deviation",
                      "txtTalt")};
}

Outcome CalculateDeviationAtAltitude(TemperatureAtAltitudeBoxes& boxes) {
    const double t0 = StandardTemperatureOfBox(boxes.altitude);
    return {PutResult(boxes.deviation, ShownText(BoxNumber(boxes.temperature) - t0),
                      kDeviationBox, "The deviation at this altitude and temperature",
                      "txtTalt")};
}

}  // namespace sidecalc
