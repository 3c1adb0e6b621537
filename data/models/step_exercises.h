// "STEP LANGUAGE EXERCISES": the twin trainer's test twin, for the tests'
// model directory only. It carries the twin trainer's tables, a climb-rate
// table besides, and the programs that exist to exercise the step language
// rather than to serve a user: every built-in, branch kind and polyindex
// encoding, jumps into other modes and back, a loop whose count outlives the
// run, searches that can fail, a withdrawn error and a mode without steps.
// Files: steps.fpx with steps.pyf, steps.pxf, steps.pnx and steps.plm.
#pragma once

#include <cstdint>

#include "modelkit/model_description.h"

namespace sample_models {

inline constexpr std::int16_t kStepExercisesModelId = 72;

// Modes. The cruise and utility modes carry the twin trainer's ids, inputs
// and outputs with programs of their own.
inline constexpr std::int16_t kEmptyMode = 1001;            // no steps at all
inline constexpr std::int16_t kJumpingCruiseMode = 3001;    // jumps into 7001 and stays there
inline constexpr std::int16_t kCountingMode = 7001;         // temperature and a counting loop
inline constexpr std::int16_t kArithmeticMode = 7003;       // arithmetic, signs, a withdrawn error
inline constexpr std::int16_t kAnglesMode = 7004;           // trigonometry, rounding, temperatures
inline constexpr std::int16_t kRelayAtmosphereMode = 7005;  // the atmosphere and a relay step
inline constexpr std::int16_t kSearchMode = 7008;           // inverse searches; relays through
                                                            // 7004 and 7005 and back

// The counting mode's output besides the temperature.
inline constexpr std::int16_t kLoopCount = 222;

// Arithmetic inputs and outputs.
inline constexpr std::int16_t kArgumentX = 141;
inline constexpr std::int16_t kArgumentY = 142;
inline constexpr std::int16_t kArgumentZ = 143;
inline constexpr std::int16_t kSum = 251;              // X + Y
inline constexpr std::int16_t kDifference = 252;       // X - Y
inline constexpr std::int16_t kProduct = 253;          // X Y
inline constexpr std::int16_t kPowerOut = 254;         // X^Y
inline constexpr std::int16_t kScaledPowerOut = 255;   // Z X^Y
inline constexpr std::int16_t kNegatedPowerOut = 256;  // -(Z X^Y)
inline constexpr std::int16_t kLogarithmOut = 257;     // ln(e^X Y) = X + ln Y
inline constexpr std::int16_t kSignedFactorOut = 258;  // (X/Y Z + 1) 1.5, or (X/Z Y + 1) 1.5
inline constexpr std::int16_t kMinimumOut = 259;       // min(X, Y)
inline constexpr std::int16_t kMaximumOut = 260;       // max(X, Y)
inline constexpr std::int16_t kAbsoluteOut = 261;      // |X - Y|
inline constexpr std::int16_t kRatioOut = 262;         // X / Y, 0 when Y = 0
inline constexpr std::int16_t kSignOut = 263;          // sign of X - Y: -1, 0 or 1
inline constexpr std::int16_t kMultipleOut = 264;      // 1.5 max(1, ceil(X / 1.5))

// Angle-and-temperature inputs and outputs.
inline constexpr std::int16_t kAngle = 151;  // DEG
inline constexpr std::int16_t kValue = 152;
inline constexpr std::int16_t kOffset = 153;
inline constexpr std::int16_t kCelsius = 154;  // C
inline constexpr std::int16_t kBase = 155;     // the offset components' base, never 0
inline constexpr std::int16_t kSineOut = 271;
inline constexpr std::int16_t kCosineOut = 272;
inline constexpr std::int16_t kTangentOut = 273;
inline constexpr std::int16_t kSineComponentOut = 274;
inline constexpr std::int16_t kCosineComponentOut = 275;
inline constexpr std::int16_t kTruncatedOut = 276;
inline constexpr std::int16_t kRoundedOut = 277;
inline constexpr std::int16_t kFahrenheitOut = 278;   // F
inline constexpr std::int16_t kCelsiusBackOut = 279;  // C

// Search inputs and outputs.
inline constexpr std::int16_t kTargetClimbRate = 191;     // FT/MIN
inline constexpr std::int16_t kSearchTemperature = 192;   // C
inline constexpr std::int16_t kSearchWeight = 193;        // LB
inline constexpr std::int16_t kSearchAltitude = 194;      // FT
inline constexpr std::int16_t kTargetGroundRoll = 195;    // FT
inline constexpr std::int16_t kWeightForClimbOut = 321;   // LB
inline constexpr std::int16_t kAltitudeForRollOut = 322;  // FT
inline constexpr std::int16_t kClimbRateOut = 323;        // FT/MIN
inline constexpr std::int16_t kSearchDensityFactorOut = 324;
inline constexpr std::int16_t kRollAtFoundAltitudeOut = 325;      // FT
inline constexpr std::int16_t kDistanceAtFoundAltitudeOut = 326;  // FT

modelkit::Model step_exercises_model();

}  // namespace sample_models
