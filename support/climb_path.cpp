// Climb and descent paths flown for a given time at a constant value of one
// speed kind, the other speeds following the altitude.
#include <cmath>

#include "support/air_data.h"
#include "support/navigation.h"

namespace {

constexpr double kConvergedHeight = 0.5;  // ft between the heights of two passes
// Each pass doubles the sub-steps; past this many passes (32768 sub-steps) the
// last result stands, so arguments that never settle (NaN) still end.
constexpr int kMaxPasses = 16;

enum class PathDirection { kClimb, kDescent };

struct Speeds {
    float cas;
    float tas;
    float mach;
    float kind5;
};

struct PassResult {
    double horizontal;  // ft
    double vertical;    // ft
    Speeds speeds;      // at the end of the pass
};

struct PathSetup {
    std::int16_t kind;
    float altitude;   // ft
    float deviation;  // degC
    float cos_angle;
    float sin_angle;
    float duration;  // s
    PathDirection direction;
};

void convert(const PathSetup& setup, float altitude, Speeds& speeds, std::int16_t* error) {
    CLC_convert_airspeed(setup.kind, altitude, setup.deviation, &speeds.cas, &speeds.tas,
                         &speeds.mach, &speeds.kind5, error);
}

// One pass of `steps` equal time steps from the starting altitude and speeds,
// each step flown at the true airspeed of its start.
PassResult fly_pass(const PathSetup& setup, const Speeds& start, int steps, std::int16_t* error) {
    PassResult pass{0.0, 0.0, start};
    float altitude = setup.altitude;
    const float dt = setup.duration / static_cast<float>(steps);
    for (int i = 0; i < steps; ++i) {
        const float leg = dt * pass.speeds.tas;
        pass.horizontal += leg * setup.cos_angle;
        pass.vertical += leg * setup.sin_angle;
        const float climb = leg * setup.sin_angle;
        altitude = setup.direction == PathDirection::kClimb ? altitude + climb : altitude - climb;
        convert(setup, altitude, pass.speeds, error);
    }
    return pass;
}

void fly_path(PathDirection direction, std::int16_t kind, float altitude, float deviation,
              Speeds start, float path_angle, float duration, float* horizontal, float* height,
              float* cas_out, float* tas_out, float* mach_out, float* kind5_out,
              std::int16_t* error) {
    *horizontal = *height = *cas_out = *tas_out = *mach_out = *kind5_out = 0.0f;
    const double gamma = std::fabs(path_angle);
    const PathSetup setup{kind,
                          altitude,
                          deviation,
                          static_cast<float>(std::cos(gamma)),
                          static_cast<float>(std::sin(gamma)),
                          duration,
                          direction};
    convert(setup, altitude, start, error);

    // Every pass starts from the same state, with twice the sub-steps of the
    // one before, until two successive heights agree.
    PassResult last = fly_pass(setup, start, 1, error);
    int steps = 1;
    for (int pass = 1; pass < kMaxPasses; ++pass) {
        steps *= 2;
        const PassResult next = fly_pass(setup, start, steps, error);
        const bool converged = std::fabs(next.vertical - last.vertical) <= kConvergedHeight;
        last = next;
        if (converged) break;
    }
    *horizontal = static_cast<float>(last.horizontal);
    *height = static_cast<float>(last.vertical);
    *cas_out = last.speeds.cas;
    *tas_out = last.speeds.tas;
    *mach_out = last.speeds.mach;
    *kind5_out = last.speeds.kind5;
}

}  // namespace

void CLC_climb_path(std::int16_t kind, float altitude, float deviation, float cas, float tas,
                    float mach, float kind5, float path_angle, float duration, float* horizontal,
                    float* height, float* cas_out, float* tas_out, float* mach_out,
                    float* kind5_out, std::int16_t* error) {
    fly_path(PathDirection::kClimb, kind, altitude, deviation, Speeds{cas, tas, mach, kind5},
             path_angle, duration, horizontal, height, cas_out, tas_out, mach_out, kind5_out,
             error);
}

void CLC_descent_path(std::int16_t kind, float altitude, float deviation, float cas, float tas,
                      float mach, float kind5, float path_angle, float duration, float* horizontal,
                      float* height, float* cas_out, float* tas_out, float* mach_out,
                      float* kind5_out, std::int16_t* error) {
    fly_path(PathDirection::kDescent, kind, altitude, deviation, Speeds{cas, tas, mach, kind5},
             path_angle, duration, horizontal, height, cas_out, tas_out, mach_out, kind5_out,
             error);
}
