/*
 * Turns the text of one box into the text of the other by way of statute miles: the 5280 factor is
 * applied here, the nautical step by the engine. The target box is written last, so a refusal or
 * an engine exception leaves it unchanged.
 */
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
    // Both boxes are read whole, by the one reading of typed numbers.
    double nautical_miles = 0.0;
    if (auto r = ReadNumber(boxes.nautical_miles, "txtNmFt", nautical_miles)) return {r};
    const double statute_miles = engine.NauticalToStatuteMiles(nautical_miles);
    // 2 statute miles from the engine become 10560 feet.
    boxes.feet = ResultText(statute_miles * kFeetPerStatuteMile);
    return {};
}

}  // namespace sidecalc
