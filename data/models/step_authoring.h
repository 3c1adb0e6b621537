// The step language as the twin trainer and its test twin are written in it:
// built-in operation codes, branch kinds, polyindex encodings, the
// temporaries, the twin trainer's aircraft constants (which the test twin
// shares), and small builders of inputs, outputs and steps.
//
// Step variable ids: 1 and above read inputs and write outputs, 0 to -499 read
// aircraft constants, -500 to -599 are temporaries 0 to 99. Operands a step
// does not use are left 0, which reads constant 0 (1.0).
#pragma once

#include <cstdint>

#include "modelkit/model_description.h"

namespace sample_models::authoring {

// Aircraft constants of the twin trainer.
inline constexpr std::int16_t kOne = 0;              // 1.0
inline constexpr std::int16_t kOneEngine = -1;       // 1.5, the one-engine factor
inline constexpr std::int16_t kZero = -3;            // 0.0
inline constexpr std::int16_t kUndefinedValue = -4;  // -9999.99, what a failed step leaves
inline constexpr std::int16_t kMinusHalf = -15;      // -0.5, the engine factor's slope
inline constexpr std::int16_t kTwo = -16;            // 2.0
inline constexpr std::int16_t kMinusTenth = -17;     // -0.1, the flap factor's step

inline constexpr double kUndefined = -9999.99;

// Temporaries.
inline constexpr std::int16_t kT0 = -500;
inline constexpr std::int16_t kT1 = -501;
inline constexpr std::int16_t kT2 = -502;
inline constexpr std::int16_t kT3 = -503;
inline constexpr std::int16_t kT4 = -504;
inline constexpr std::int16_t kT5 = -505;
inline constexpr std::int16_t kT6 = -506;
inline constexpr std::int16_t kT9 = -509;
inline constexpr std::int16_t kT10 = -510;
inline constexpr std::int16_t kT11 = -511;
inline constexpr std::int16_t kT12 = -512;

// Built-in operations.
inline constexpr std::int16_t kAdd = -1;
inline constexpr std::int16_t kSubtract = -2;
inline constexpr std::int16_t kMultiply = -3;
inline constexpr std::int16_t kDivide = -4;
inline constexpr std::int16_t kCopy = -5;
inline constexpr std::int16_t kPower = -6;
inline constexpr std::int16_t kScaledPower = -7;
inline constexpr std::int16_t kNegatedScaledPower = -8;
inline constexpr std::int16_t kLog = -9;
inline constexpr std::int16_t kExp = -10;
inline constexpr std::int16_t kMachToTasFps = -11;
inline constexpr std::int16_t kFpsToKnots = -12;
inline constexpr std::int16_t kSearchInRange = -13;
inline constexpr std::int16_t kTemperatureRatioRoot = -14;
inline constexpr std::int16_t kTasEasRatio = -15;
inline constexpr std::int16_t kHumidity = -16;
inline constexpr std::int16_t kSineComponent = -17;
inline constexpr std::int16_t kCosineComponent = -18;
inline constexpr std::int16_t kSignedFactor = -19;
inline constexpr std::int16_t kCasToTas = -20;
inline constexpr std::int16_t kCelsiusToFahrenheit = -21;
inline constexpr std::int16_t kDensityAltitudeOp = -22;
inline constexpr std::int16_t kPopError = -23;
inline constexpr std::int16_t kFahrenheitToCelsius = -24;
inline constexpr std::int16_t kTasToCas = -25;
inline constexpr std::int16_t kCasToMach = -26;
inline constexpr std::int16_t kTasToMach = -27;
inline constexpr std::int16_t kMachToCas = -28;
inline constexpr std::int16_t kStandardTemperature = -29;
inline constexpr std::int16_t kTemperatureAtAltitude = -30;
inline constexpr std::int16_t kPressureAltitudeOp = -31;
inline constexpr std::int16_t kDensityRatio = -32;
inline constexpr std::int16_t kRangeFactor = -33;
inline constexpr std::int16_t kTemperatureDeviation = -34;
inline constexpr std::int16_t kMachToTasKnots = -35;
inline constexpr std::int16_t kSine = -36;
inline constexpr std::int16_t kCosine = -37;
inline constexpr std::int16_t kTangent = -38;
inline constexpr std::int16_t kTruncate = -39;
inline constexpr std::int16_t kRound = -40;
inline constexpr std::int16_t kWindComponents = -41;
inline constexpr std::int16_t kMinimum = -42;
inline constexpr std::int16_t kMaximum = -43;
inline constexpr std::int16_t kAbsolute = -44;
inline constexpr std::int16_t kSearch = -45;
inline constexpr std::int16_t kCriticalWindAngles = -46;

// Branch kinds; going on to the next step is a step's default kind, 0.
inline constexpr std::int16_t kIfLess = 1;
inline constexpr std::int16_t kIfLessOrEqual = 2;
inline constexpr std::int16_t kIfEqual = 3;
inline constexpr std::int16_t kIfGreaterOrEqual = 4;
inline constexpr std::int16_t kIfGreater = 5;
inline constexpr std::int16_t kIfDifferent = 6;
inline constexpr std::int16_t kJumpToMode = 7;
inline constexpr std::int16_t kJumpToStepInVariable = 8;    // step index from a variable
inline constexpr std::int16_t kJumpToModeInVariable = 9;    // mode id from a variable
inline constexpr std::int16_t kJumpToBothInVariables = 10;  // both from variables

// Polyindex operation encodings besides the plain number.
inline constexpr std::int16_t kPolyindexFrom1000 = -1000;  // -1000 - n evaluates polyindex n
inline constexpr std::int16_t kPolyindexFrom2000 = -2000;  // -2000 - n evaluates polyindex n
// -150 - k evaluates the polyindex whose number temporary k holds.
inline constexpr std::int16_t kPolyindexFromTemporary = -150;

inline constexpr std::int16_t kCategoryClimb = 0;
inline constexpr std::int16_t kCategoryCruise = 1;
inline constexpr std::int16_t kCategoryTakeoff = 3;
inline constexpr std::int16_t kCategoryUtility = 5;
inline constexpr std::int16_t kStandardMode = 2;

inline modelkit::Input real_input(std::int16_t id, const char* name, const char* units,
                                  double minimum, double maximum, double default_value) {
    modelkit::Input input{
        .id = id, .name = name, .units = units, .type = modelkit::InputType::real};
    input.real_minimum = minimum;
    input.real_maximum = maximum;
    input.real_default = default_value;
    return input;
}

inline modelkit::Output real_output(std::int16_t id, const char* name, const char* units) {
    return modelkit::Output{
        .id = id, .name = name, .units = units, .type = modelkit::InputType::real};
}

inline modelkit::Step copy_step(std::int16_t result, std::int16_t from) {
    return modelkit::Step{.result_id = result, .operation = kCopy, .operands = {from}};
}

// Copies `from` into `result` and goes on at `target` when the value is the
// undefined one: a failed step leaves -9999.99, which a later step would
// otherwise take for a number.
inline modelkit::Step skip_if_undefined(std::int16_t result, std::int16_t from,
                                        std::int16_t target) {
    return modelkit::Step{.result_id = result,
                          .branch_kind = kIfEqual,
                          .compare_id = kUndefinedValue,
                          .target_step = target,
                          .operation = kCopy,
                          .operands = {from}};
}

inline modelkit::Mode utility(std::int16_t id, const char* name) {
    return modelkit::Mode{
        .id = id,
        .descriptor = {.category = kCategoryUtility, .name = name, .type_mask = kStandardMode}};
}

}  // namespace sample_models::authoring
