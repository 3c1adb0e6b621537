#include "temperature_calculators.h"

#include "box_texts.h"
#include "standard_temperature.h"
#include "textconv/text_conversions.h"

namespace sidecalc {

namespace {

bool Converts(std::string_view source) {
    return !textconv::Trimmed(source).empty() && textconv::IsNumericText(source);
}

// The value shown through its 15-digit text and then with five decimals.
std::string ShownText(double x) {
    return ResultText(Kept15(x));
}

// Reads the altitude box back as its plain number and gives the standard
// temperature there; kept to 15 digits outside the constant band.
double StandardTemperatureOfBox(std::string& altitude_text) {
    altitude_text = textconv::NumberText(textconv::LeadingNumber(altitude_text));
    const double altitude = textconv::LeadingNumber(altitude_text);
    const double t0 = StandardTemperature(altitude);
    if (altitude < 36089 || altitude > 82021) return Kept15(t0);
    return t0;
}

}  // namespace

std::optional<std::string> CelsiusFromFahrenheit(std::string_view fahrenheit) {
    if (!Converts(fahrenheit)) return std::nullopt;
    const double difference = textconv::LeadingNumber(fahrenheit) - 32;
    return ShownText(Kept15(difference) * 5 / 9);
}

std::optional<std::string> FahrenheitFromCelsius(std::string_view celsius) {
    if (!Converts(celsius)) return std::nullopt;
    const double scaled = textconv::LeadingNumber(celsius) * 9 / 5;
    return ShownText(Kept15(scaled) + 32);
}

void CalculateTemperatureAtAltitude(TemperatureAtAltitudeBoxes& boxes) {
    const double t0 = StandardTemperatureOfBox(boxes.altitude);
    boxes.temperature = ShownText(textconv::LeadingNumber(boxes.deviation) + t0);
}

void CalculateDeviationAtAltitude(TemperatureAtAltitudeBoxes& boxes) {
    const double t0 = StandardTemperatureOfBox(boxes.altitude);
    boxes.deviation = ShownText(textconv::LeadingNumber(boxes.temperature) - t0);
}

}  // namespace sidecalc
