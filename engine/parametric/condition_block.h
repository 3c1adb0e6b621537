// What a parametric calculation starts from and gives back: the condition
// block (configuration values, opening defaults and copied inputs), the request
// flags of every mode and the result blocks the outputs are copied from.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace orvan {

struct ApxPoint {
    double weight = 0.0;
    double pressureAltitude = 0.0;  // feet
    double temperature = 0.0;       // degrees Celsius
};

inline constexpr std::size_t kOptionCount = 5;
inline constexpr std::size_t kSettingCount = 5;

struct ConditionBlock {
    double rotorSpeed = 0.0;  // per cent
    double weight = 0.0;
    double extraDragArea = 0.0;
    double airspeed = 0.0;
    double airspeed2 = 0.0;
    double airspeed3 = 0.0;
    double climbRate = 0.0;  // feet per minute
    double pressureAltitude = 0.0;
    double temperature = 0.0;
    double firstCondition = 0.0;
    double lastCondition = 0.0;
    std::array<std::int16_t, kOptionCount> options{};
    std::array<double, kSettingCount> settings{};
    double fuelFlowFactor = 0.0;
    double powerAvailableFactor = 0.0;
    double powerRequiredFactor = 0.0;
    double maxWeight = 0.0;
    double baseDragArea = 0.0;
    double extraDownload = 0.0;
    double heightAboveGround = 0.0;
    // Entry selections, [set][kind][variant]: kind 0 indexes list 1, kind 1
    // list 2 (negative: no list-2 limit); set 1 one unit, set 0 two units.
    std::int8_t configIndex[2][2][2] = {};
    double polarValue = 0.0;
    double polarAngle = 0.0;
    ApxPoint takeoffPoint;
    ApxPoint landingPoint;
    ApxPoint cruisePoint;
    double fuelFlow = 0.0;
    double timeHours = 0.0;
    double fuelAmount = 0.0;
};

// Request flags of the modes with fixed results, numbered as the
// configuration file gives them; results numbered from 0.
inline constexpr std::size_t kFlags5048 = 39;
inline constexpr std::size_t kFlags6007 = 19;
inline constexpr std::size_t kFlagsCruise = 37;  // modes 3158 and 7176
inline constexpr std::size_t kResults5048 = 38;
inline constexpr std::size_t kResults6007 = 18;
inline constexpr std::size_t kResultsCruise = 39;

template <std::size_t N>
using ApxRequestFlags = std::array<std::int16_t, N>;
template <std::size_t N>
using ApxResultBlock = std::array<double, N>;

inline constexpr std::size_t kEntryFlagArrays = 3;
inline constexpr std::size_t kEntryScalarFlags = 8;
inline constexpr std::size_t kEntryResultArrays = 5;

// Request flags of modes 7023 and 7024: one element per list entry.
struct ApxEntryFlags {
    std::array<std::vector<std::int16_t>, kEntryFlagArrays> list1Flags;
    std::array<std::vector<std::int16_t>, kEntryFlagArrays> list2Flags;
    std::array<std::int16_t, kEntryScalarFlags> scalarFlags{};
};

// Results of modes 7023 (six scalar results) and 7024 (five).
template <std::size_t Scalars>
struct ApxEntryResults {
    double result0 = 0.0;
    double result1 = 0.0;
    std::array<std::vector<double>, kEntryResultArrays> list1Results;
    std::array<std::vector<double>, kEntryResultArrays> list2Results;
    std::array<double, Scalars> scalarResults{};
};

using ApxEntryResults7023 = ApxEntryResults<6>;
using ApxEntryResults7024 = ApxEntryResults<5>;

// Model ids whose aircraft open with defaults of their own.
inline constexpr std::int16_t kLightModelFirst = 100;
inline constexpr std::int16_t kLightModelLast = 104;
inline constexpr std::int16_t kHeavyModelA = 105;
inline constexpr std::int16_t kHeavyModelB = 112;
inline constexpr double kLightCruiseWeight = 3000.0;
inline constexpr double kHeavyCruiseWeight = 42000.0;
inline constexpr double kOtherWeight = 20000.0;
inline constexpr double kDefaultRotorSpeed = 100.0;
inline constexpr double kDefaultFactor = 1.0;

// Applies the defaults of opening after the configuration file was read: the
// model-id defaults while weight is 0.0, then rotor speed, the three factors
// and both conditions where the file left them 0.0.
void APX_apply_opening_defaults(ConditionBlock& conditions, std::int16_t model_id);

}  // namespace orvan
