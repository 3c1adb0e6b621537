// The sample step-programmed model "SAMPLE TWIN TRAINER": invented data whose
// answers are known in closed form (see sample_model.cpp beside each table).
// Its tables cover every input's declared range, so that every mode computes
// every output anywhere inside its limits. Files: sample.fpx with sample.pyf,
// sample.pxf, sample.pnx and sample.plm; the model information names them by
// the upper-case prefix "SAMPLE".
#pragma once

#include <cstdint>

#include "modelkit/model_description.h"

namespace sample_models {

inline constexpr std::int16_t kSampleModelId = 71;

// Modes.
inline constexpr std::int16_t kTakeoffMode = 5001;     // takeoff ground roll and distance
inline constexpr std::int16_t kCruiseMode = 3001;      // endurance and range
inline constexpr std::int16_t kUtilityMode = 7001;     // temperature conversion
inline constexpr std::int16_t kAirspeedMode = 7002;    // airspeeds, density altitude and wind
inline constexpr std::int16_t kAtmosphereMode = 7005;  // standard-atmosphere built-ins
inline constexpr std::int16_t kAirspeedsMode = 7006;   // every airspeed conversion, range factor
inline constexpr std::int16_t kWindSectorMode = 7007;  // worst wind components over a sector

// Takeoff inputs (one of every input type) and outputs.
inline constexpr std::int16_t kGrossWeight = 101;         // real, LB
inline constexpr std::int16_t kFlapSetting = 102;         // enumeration, item ids 1 and 2
inline constexpr std::int16_t kOperatingEngines = 103;    // integer, 1 or 2
inline constexpr std::int16_t kRunwaySlope = 104;         // enumeration of real values, percent
inline constexpr std::int16_t kPressureAltitude = 105;    // real, FT
inline constexpr std::int16_t kTakeoffTemperature = 106;  // real, C
inline constexpr std::int16_t kGroundRoll = 201;
inline constexpr std::int16_t kTakeoffDistance = 202;
inline constexpr std::int16_t kDensityFactor = 203;
inline constexpr std::int16_t kAirDistance = 204;  // lift-off to 50 ft
inline constexpr std::int16_t kEngineFactor = 205;
inline constexpr std::int16_t kFlapSettingOut = 206;  // enumeration output

// Cruise inputs and outputs.
inline constexpr std::int16_t kTrueAirspeed = 111;   // KT
inline constexpr std::int16_t kFuelFlow = 112;       // LB/HR
inline constexpr std::int16_t kFuelQuantity = 113;   // LB
inline constexpr std::int16_t kEndurance = 231;      // HR
inline constexpr std::int16_t kRange = 232;          // NM
inline constexpr std::int16_t kSpecificRange = 233;  // NM/LB

// Utility input and output.
inline constexpr std::int16_t kOutsideAirTemperature = 121;  // C
inline constexpr std::int16_t kTemperatureFahrenheit = 221;  // F

// Airspeed-and-wind inputs and outputs.
inline constexpr std::int16_t kCalibratedAirspeed = 131;  // KT
inline constexpr std::int16_t kWindAltitude = 132;        // FT, pressure altitude
inline constexpr std::int16_t kWindTemperature = 133;     // C
inline constexpr std::int16_t kWindDirection = 134;       // DEG, the wind blows from
inline constexpr std::int16_t kWindSpeed = 135;           // KT
inline constexpr std::int16_t kGustSpeed = 136;           // KT
inline constexpr std::int16_t kRunwayHeading = 137;       // DEG
inline constexpr std::int16_t kTrueAirspeedOut = 241;     // KT
inline constexpr std::int16_t kMachNumber = 242;
inline constexpr std::int16_t kDensityAltitude = 243;      // FT
inline constexpr std::int16_t kHeadwindComponent = 1627;   // KT, negative for a tailwind
inline constexpr std::int16_t kCrosswindComponent = 1628;  // KT
inline constexpr std::int16_t kGustIncrement = 692;        // KT

// Atmosphere inputs and outputs.
inline constexpr std::int16_t kAtmosphereAltitude = 161;      // FT, pressure altitude
inline constexpr std::int16_t kAtmosphereTemperature = 162;   // C
inline constexpr std::int16_t kDewPoint = 163;                // C
inline constexpr std::int16_t kSecondAltitude = 164;          // FT
inline constexpr std::int16_t kStandardTemperatureOut = 281;  // C
inline constexpr std::int16_t kDeviationOut = 282;            // C
inline constexpr std::int16_t kSecondTemperatureOut = 283;    // C
inline constexpr std::int16_t kDensityRatioOut = 284;
inline constexpr std::int16_t kTemperatureRatioRootOut = 285;
inline constexpr std::int16_t kTasEasRatioOut = 286;
inline constexpr std::int16_t kDensityAltitudeOut = 287;       // FT
inline constexpr std::int16_t kPressureAltitudeBackOut = 288;  // FT
inline constexpr std::int16_t kRelativeHumidityOut = 289;      // percent

// Airspeed-conversion inputs and outputs.
inline constexpr std::int16_t kConversionCas = 171;        // KT
inline constexpr std::int16_t kConversionAltitude = 172;   // FT
inline constexpr std::int16_t kConversionDeviation = 173;  // C, ISA deviation
inline constexpr std::int16_t kWindAngle = 174;            // DEG off the nose
inline constexpr std::int16_t kConversionWind = 175;       // KT
inline constexpr std::int16_t kMachOut = 291;
inline constexpr std::int16_t kTasFromMachFpsOut = 292;  // KT, through ft/s
inline constexpr std::int16_t kTasFromMachOut = 293;     // KT
inline constexpr std::int16_t kTasFromCasOut = 294;      // KT
inline constexpr std::int16_t kMachFromTasOut = 295;
inline constexpr std::int16_t kCasFromMachOut = 296;  // KT
inline constexpr std::int16_t kCasFromTasOut = 297;   // KT
inline constexpr std::int16_t kRangeFactorOut = 298;  // ground speed / TAS

// Wind-sector inputs and outputs (besides 1627, 1628 and 692).
inline constexpr std::int16_t kSectorFrom = 181;          // DEG
inline constexpr std::int16_t kSectorTo = 182;            // DEG, clockwise from kSectorFrom
inline constexpr std::int16_t kSectorWind = 183;          // KT
inline constexpr std::int16_t kSectorGust = 184;          // KT
inline constexpr std::int16_t kSectorHeading = 185;       // DEG
inline constexpr std::int16_t kCriticalHeadAngle = 311;   // DEG, relative
inline constexpr std::int16_t kCriticalCrossAngle = 312;  // DEG, relative

// Polyindex numbers.
inline constexpr std::int16_t kTakeoffDistancePolyindex = 1;  // chain of two stages
inline constexpr std::int16_t kGroundRollPolyindex = 2;       // one stage
inline constexpr std::int16_t kDensityFactorPolyindex = 3;    // through index table 1
inline constexpr std::int16_t kEngineFactorPolyindex = 18;    // one or two engines only
inline constexpr std::int16_t kGroundSpeedPolyindex = 19;     // a range factor above 0 only

modelkit::Model sample_model();

}  // namespace sample_models
