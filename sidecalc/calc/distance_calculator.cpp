#include "distance_calculator.h"

namespace sidecalc {

namespace {

constexpr double kFeetPerStatuteMile = 5280;

}  // namespace

Outcome FeetToNauticalMiles(DistanceBoxes& boxes, EngineCalculators& engine) {
    double feet = 0.0;
    if (auto r = ReadNumber(boxes.feet, "txtFtNm", feet)) return {r};
    const double statute_miles = feet / kFeetPerStatuteMile;
    boxes.nautical_miles = ResultText(engine.StatuteToNauticalMiles(statute_miles));
    return {};
}

Outcome NauticalMilesToFeet(DistanceBoxes& boxes, EngineCalculators& engine) {
    double ignored = 0.0;
    if (auto r = ReadNumber(boxes.nautical_miles, "txtNmFt", ignored)) return {r};
    // This box is read by its leading number, the feet box by its whole text.
    const double nautical_miles = BoxNumber(boxes.nautical_miles);
    const double statute_miles = engine.NauticalToStatuteMiles(nautical_miles);
    boxes.feet = ResultText(statute_miles * kFeetPerStatuteMile);
    return {};
}

}  // namespace sidecalc
