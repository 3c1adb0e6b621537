#include "airspeed_calculator.h"

#include <cmath>
#include <utility>

#include "standard_temperature.h"
#include "textconv/text_conversions.h"
#include "textconv/typed_number.h"

namespace sidecalc {

namespace {

// The entered text as its plain number text, or a refusal for the box.
std::optional<Refusal> Tidy(std::string& text, const char* box) {
    double value = 0.0;
    if (auto refusal = ReadNumber(text, box, value)) return refusal;
    text = BoxText(value);
    return std::nullopt;
}

// The box of each kind, and for each selected kind the two others in the
// order they are computed.
std::string& BoxOf(AirspeedBoxes& boxes, SpeedKind kind) {
    switch (kind) {
        case SpeedKind::Calibrated:
            return boxes.calibrated;
        case SpeedKind::Mach:
            return boxes.mach;
        case SpeedKind::True:
            break;
    }
    return boxes.true_speed;
}

std::pair<SpeedKind, SpeedKind> OtherKinds(SpeedKind kind) {
    switch (kind) {
        case SpeedKind::Calibrated:
            return {SpeedKind::True, SpeedKind::Mach};
        case SpeedKind::Mach:
            return {SpeedKind::True, SpeedKind::Calibrated};
        case SpeedKind::True:
            break;
    }
    return {SpeedKind::Calibrated, SpeedKind::Mach};
}

// Equivalent airspeed from the true airspeed as shown, at the density ratio of
// the standard temperature plus the deviation.
std::string EquivalentText(const std::string& true_speed, double altitude, double deviation,
                           EngineCalculators& engine) {
    const double temperature = StandardTemperature(altitude) + deviation;
    const double sigma = engine.DensityRatio(altitude, temperature);
    if (!(sigma > 0) || !std::isfinite(sigma) || !IsBoxNumber(true_speed)) {
        return kErrorText;
    }
    const double s = 1 / std::sqrt(sigma);
    return ResultText(BoxNumber(true_speed) / s);
}

}  // namespace

Outcome CalculateAirspeed(AirspeedBoxes& boxes, EngineCalculators& engine) {
    if (auto r = Tidy(boxes.altitude, "txtASalt")) return {r};
    if (auto r = Tidy(boxes.deviation, "txtDtemp")) return {r};
    if (auto r = Tidy(boxes.airspeed, "txtAirspd")) return {r};
    const double altitude = BoxNumber(boxes.altitude);
    const double deviation = BoxNumber(boxes.deviation);
    const double speed = BoxNumber(boxes.airspeed);

    BoxOf(boxes, boxes.kind) = ResultText(speed);
    bool converted = true;
    for (SpeedKind to : {OtherKinds(boxes.kind).first, OtherKinds(boxes.kind).second}) {
        const double other = engine.ConvertAirspeed(boxes.kind, speed, to, altitude, deviation);
        converted = converted && std::isfinite(other);
        BoxOf(boxes, to) = ResultText(other);
    }
    // A speed the engine cannot convert (a negative one) has no equivalent
    // airspeed either.
    boxes.equivalent =
        converted ? EquivalentText(boxes.true_speed, altitude, deviation, engine) : kErrorText;
    return {};
}

}  // namespace sidecalc
