// Turn radius, turn rate and the bank for a standard or half-rate turn, by
// bank angle or load factor, with the speed in ft/s or in knots.
#include <cmath>

#include "support/air_data.h"
#include "support/navigation.h"
#include "support/units.h"

namespace {

// The radius and rate formulas use g in ft/s^2, so a speed reaching them must already be in ft/s.
// The knots routines convert first.
constexpr double kGravity = 32.174049;                 // ft/s^2
constexpr double kTurnRateFactor = 1843.437217447936;  // deg/s per (ft/s^2 / ft/s): g * 180/pi
constexpr double kRadPerDegree = units::kRadiansPerDegree;
// Below this bank the tangent nears zero. It is the divisor in radius_for, so the radius would
// grow without bound.
constexpr float kMinBank = 1.0f;        // deg
constexpr float kMaxBank = 90.0f;       // deg, excluded
// A load factor of exactly 1 is level flight: load_factor_root gives 0 and radius_for would divide
// by it.
constexpr float kMinLoadFactor = 1.0f;  // excluded
constexpr float kMinTurnSpeed = 1.0f;   // ft/s
constexpr double kStandardRate = 3.0;   // deg/s
constexpr double kHalfRate = 1.5;       // deg/s
// What a failed routine with no stated result returns; callers discard it.
constexpr float kNoResult = 0.0f;
// A refused radius comes back as 1 from the load-factor and selector routines, but as 0 from
// CLC_turn_radius_bank. The error word, not the value, tells failure.
constexpr float kFailedRadius = 1.0f;

bool bank_out_of_range(float bank) {
    return bank < kMinBank || bank >= kMaxBank;
}

float tan_bank(float bank) {
    return static_cast<float>(std::tan(bank * kRadPerDegree));
}

// In a level turn the load factor is 1/cos(bank), so this root equals the tangent of the bank and
// can stand in for tan_bank. A load factor of 2 gives sqrt(3) = 1.732, the tangent of 60 degrees.
float load_factor_root(float load_factor) {
    return static_cast<float>(std::sqrt(load_factor * load_factor - 1.0f));
}

// V^2 / (g * tan(bank)), in feet. 200 ft/s at 45 degrees gives 40000 / 32.174 = about 1243 ft.
float radius_for(float speed, float tangent) {
    const float speed_squared = speed * speed;
    return static_cast<float>(speed_squared / (tangent * kGravity));
}

float rate_for(float speed, float tangent) {
    return static_cast<float>(tangent * kTurnRateFactor / speed);
}

// Solves rate_for for the bank: tan(bank) = rate * speed / factor. At 200 ft/s and 3 deg/s that is
// 600 / 1843.44 = 0.3255, a bank of about 18 degrees.
float bank_for_rate(float speed, double rate, std::int16_t* error) {
    *error = 0;
    if (speed < kMinTurnSpeed) {
        *error = CLC_ERR_TURN_PERFORMANCE;
        // A refused speed is handed back unchanged instead of a bank.
        return speed;
    }
    return static_cast<float>(std::atan(rate * speed / kTurnRateFactor) / kRadPerDegree);
}

}  // namespace

float CLC_turn_radius_load_factor(float speed, float load_factor, std::int16_t* error) {
    if (load_factor <= kMinLoadFactor) {
        *error = CLC_ERR_TURN_PERFORMANCE;
        return kFailedRadius;
    }
    *error = 0;
    return radius_for(speed, load_factor_root(load_factor));
}

float CLC_turn_radius_bank(float speed, float bank, std::int16_t* error) {
    *error = 0;
    if (bank_out_of_range(bank)) {
        *error = CLC_ERR_TURN_PERFORMANCE;
        return kNoResult;
    }
    return radius_for(speed, tan_bank(bank));
}

float CLC_turn_radius(float speed, float value, std::uint8_t selector, std::int16_t* error) {
    *error = 0;
    // Only the masked bits choose the case, so other bits set in the selector have no effect.
    switch (selector & CLC_TURN_PERFORMANCE_MASK) {
        case CLC_TURN_BY_BANK:
            return radius_for(speed, tan_bank(value));
        case CLC_TURN_BY_LOAD_FACTOR:
            return radius_for(speed, load_factor_root(value));
        default:
            *error = CLC_ERR_TURN_PERFORMANCE;
            return kFailedRadius;
    }
}

float CLC_turn_rate_load_factor(float speed, float load_factor, std::int16_t* error) {
    *error = 0;
    if (load_factor <= kMinLoadFactor) {
        *error = CLC_ERR_TURN_PERFORMANCE;
        return kNoResult;
    }
    return rate_for(speed, load_factor_root(load_factor));
}

float CLC_turn_rate_bank(float speed, float bank, std::int16_t* error) {
    *error = 0;
    if (bank_out_of_range(bank)) {
        *error = CLC_ERR_TURN_PERFORMANCE;
        return kNoResult;
    }
    return rate_for(speed, tan_bank(bank));
}

// The selector decides whether value is read as a bank in degrees or as a load factor. An unknown
// selector returns 0 here, where CLC_turn_radius returns 1.
float CLC_turn_rate(float speed, float value, std::uint8_t selector, std::int16_t* error) {
    *error = 0;
    switch (selector & CLC_TURN_PERFORMANCE_MASK) {
        case CLC_TURN_BY_BANK:
            return rate_for(speed, tan_bank(value));
        case CLC_TURN_BY_LOAD_FACTOR:
            return rate_for(speed, load_factor_root(value));
        default:
            *error = CLC_ERR_TURN_PERFORMANCE;
            return kNoResult;
    }
}

float CLC_standard_rate_bank(float speed, std::int16_t* error) {
    return bank_for_rate(speed, kStandardRate, error);
}

float CLC_half_rate_bank(float speed, std::int16_t* error) {
    return bank_for_rate(speed, kHalfRate, error);
}

float CLC_turn_radius_bank_knots(float speed_kt, float bank, std::int16_t* error) {
    *error = 0;
    return CLC_turn_radius_bank(CLC_knots_to_fps(speed_kt), bank, error);
}

float CLC_turn_radius_load_factor_knots(float speed_kt, float load_factor, std::int16_t* error) {
    *error = 0;
    return CLC_turn_radius_load_factor(CLC_knots_to_fps(speed_kt), load_factor, error);
}

float CLC_turn_radius_knots(float speed_kt, float value, std::uint8_t selector,
                            std::int16_t* error) {
    *error = 0;
    return CLC_turn_radius(CLC_knots_to_fps(speed_kt), value, selector, error);
}

float CLC_turn_rate_bank_knots(float speed_kt, float bank, std::int16_t* error) {
    *error = 0;
    return CLC_turn_rate_bank(CLC_knots_to_fps(speed_kt), bank, error);
}

float CLC_turn_rate_load_factor_knots(float speed_kt, float load_factor, std::int16_t* error) {
    *error = 0;
    return CLC_turn_rate_load_factor(CLC_knots_to_fps(speed_kt), load_factor, error);
}

float CLC_turn_rate_knots(float speed_kt, float value, std::uint8_t selector, std::int16_t* error) {
    *error = 0;
    return CLC_turn_rate(CLC_knots_to_fps(speed_kt), value, selector, error);
}

// The minimum speed is tested after the conversion, in ft/s: 0.5 kt is about 0.84 ft/s and is
// refused. The value then returned is that ft/s figure, not the knots passed in.
float CLC_standard_rate_bank_knots(float speed_kt, std::int16_t* error) {
    *error = 0;
    return CLC_standard_rate_bank(CLC_knots_to_fps(speed_kt), error);
}

float CLC_half_rate_bank_knots(float speed_kt, std::int16_t* error) {
    *error = 0;
    return CLC_half_rate_bank(CLC_knots_to_fps(speed_kt), error);
}
