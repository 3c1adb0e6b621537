// The engine's calculators for the calculators program's tests: the real
// engine library bound by name, and a scripted stand-in for the searches.
#pragma once

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "box_texts.h"

#include "engine_calculators.h"
#include "engine_library.h"

namespace sidecalc_test {

inline sidecalc::EngineLibrary& RealEngine() {
    static sidecalc::EngineLibrary engine(SIDECALC_ENGINE_LIBRARY);
    return engine;
}

// Density ratio and density altitude from functions the test gives; the
// other calculators answer 0.
class ScriptedEngine final : public sidecalc::EngineCalculators {
  public:
    std::function<double(double, double)> ratio = [](double, double) { return 0.0; };
    std::function<double(double, double)> density_altitude = [](double, double) { return 0.0; };

    double ConvertAirspeed(sidecalc::SpeedKind, double, sidecalc::SpeedKind, double,
                           double) override {
        return 0.0;
    }
    double DensityRatio(double altitude, double temperature) override {
        return ratio(altitude, temperature);
    }
    double DensityAltitude(double altitude, double deviation) override {
        return density_altitude(altitude, deviation);
    }
    double StatuteToNauticalMiles(double) override { return 0.0; }
    double NauticalToStatuteMiles(double) override { return 0.0; }
};

// The action refused with a message holding words, naming box.
inline void ExpectRefusal(const sidecalc::Outcome& outcome, const std::string& words,
                          const char* box) {
    ASSERT_TRUE(outcome.refusal);
    EXPECT_NE(outcome.refusal->message.find(words), std::string::npos) << outcome.refusal->message;
    EXPECT_EQ(outcome.refusal->box, box);
}

}  // namespace sidecalc_test
