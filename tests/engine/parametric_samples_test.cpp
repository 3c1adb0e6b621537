// The sample rotorcraft as a user meets them through the exported
// interface: every mode computes every output it lists, at its defaults and
// with each real input alone anywhere in its declared range; no two outputs
// of a mode share a name; powers are per cent of one engine's rated power;
// the cruise speeds agree with each other.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "models/rotorcraft.h"
#include "orvan32.h"
#include "sample_rotorcraft_fixture.h"

namespace {

struct RealInput {
    std::int16_t id;
    double minimum, maximum, start;
};

class SampleRotorcraft : public sample_rotorcraft::Fixture {
  protected:
    SampleRotorcraft() : Fixture("parametric_samples") {}

    // The current mode's real inputs; the whole-number switches stay 0.
    static std::vector<RealInput> real_inputs() {
        std::vector<RealInput> inputs;
        for (std::int16_t n = 0; n < ORVAN_get_number_of_inputs(); ++n) {
            const std::int16_t id = ORVAN_get_nth_input_id(n);
            std::int16_t type = -1;
            char name[ORVAN_NAME_SIZE] = {};
            char units[ORVAN_UNITS_SIZE] = {};
            ORVAN_get_input_info(id, &type, name, units);
            RealInput input{id, 0.0, 0.0, 0.0};
            if (type == ORVAN_REAL) {
                ORVAN_get_double_input_info(id, &input.minimum, &input.maximum, &input.start);
                inputs.push_back(input);
            } else {
                ORVAN_set_input(id, 0.0);
            }
        }
        return inputs;
    }

    // Calculates with every real input at its default but the one given.
    static std::map<int, double> calc(const std::vector<RealInput>& inputs, std::int16_t id = -1,
                                      double value = 0.0) {
        for (const RealInput& input : inputs) {
            ORVAN_set_input(input.id, input.id == id ? value : input.start);
        }
        EXPECT_EQ(ORVAN_calc(), ORVAN_OK);
        std::map<int, double> outputs;
        for (std::int16_t n = 0; n < ORVAN_get_number_of_outputs(); ++n) {
            const std::int16_t output = ORVAN_get_nth_output_id(n);
            double v = 0.0;
            ORVAN_get_output(output, &v);
            outputs[output] = v;
        }
        return outputs;
    }

    static std::vector<std::int16_t> modes() {
        std::vector<std::int16_t> ids;
        for (std::int16_t category = ORVAN_CLIMB; category <= ORVAN_LOITER; ++category) {
            for (std::int16_t n = 0; n < ORVAN_get_number_of_modes(category, ORVAN_ALL_MODES);
                 ++n) {
                ids.push_back(ORVAN_get_nth_mode_id(category, ORVAN_ALL_MODES, n));
            }
        }
        return ids;
    }

};

const std::int16_t kSamples[] = {sample_models::kTwinRotorcraftId,
                                 sample_models::kSingleRotorcraftId};

bool computed(double v) {
    return v != ORVAN_UNDEFINED && std::isfinite(v);
}

// The parametric model reports no error texts, so an output it leaves
// undefined could never say why: each one must compute. Each mode starts
// from a fresh opening, where the condition block holds only the opening
// defaults, whatever mode a user picks first.
TEST_F(SampleRotorcraft, EveryListedOutputComputesAtTheDefaultsAndAcrossEachRange) {
    for (std::int16_t model : kSamples) {
        const std::int16_t aircraft = ORVAN_open_aircraft(model, 0);
        ASSERT_GT(aircraft, 0);
        ASSERT_EQ(ORVAN_set_current_aircraft(aircraft), ORVAN_OK);
        const std::vector<std::int16_t> ids = modes();
        ORVAN_close_aircraft(aircraft);
        ASSERT_EQ(ids.size(), 6u) << model;
        for (std::int16_t mode : ids) {
            open_in(model, mode);
            const std::vector<RealInput> inputs = real_inputs();
            for (const auto& [id, v] : calc(inputs)) {
                EXPECT_TRUE(computed(v)) << model << " mode " << mode << " output " << id;
            }
            for (const RealInput& input : inputs) {
                for (int k = 0; k <= 4; ++k) {
                    const double x = input.minimum + (input.maximum - input.minimum) * k / 4.0;
                    for (const auto& [id, v] : calc(inputs, input.id, x)) {
                        EXPECT_TRUE(computed(v)) << model << " mode " << mode << " input "
                                                 << input.id << " = " << x << " output " << id;
                    }
                }
            }
        }
    }
}

TEST_F(SampleRotorcraft, NoTwoOutputsOfAModeShareAName) {
    for (std::int16_t model : kSamples) {
        const std::int16_t aircraft = ORVAN_open_aircraft(model, 0);
        ASSERT_GT(aircraft, 0);
        ASSERT_EQ(ORVAN_set_current_aircraft(aircraft), ORVAN_OK);
        for (std::int16_t mode : modes()) {
            ASSERT_EQ(ORVAN_set_flight_mode(mode), ORVAN_OK);
            std::set<std::string> names;
            for (std::int16_t n = 0; n < ORVAN_get_number_of_outputs(); ++n) {
                std::int16_t type = 0;
                char name[ORVAN_NAME_SIZE] = {};
                char units[ORVAN_UNITS_SIZE] = {};
                ORVAN_get_output_info(ORVAN_get_nth_output_id(n), &type, name, units);
                EXPECT_TRUE(names.insert(name).second) << model << " mode " << mode << ": " << name;
            }
        }
        ORVAN_close_aircraft(aircraft);
    }
}

// With every engine the maximum speed is at least the best-range speed,
// which is at least the least-power speed; one engine flies no faster than
// all of them. Checked at the defaults and along the weight and altitude.
TEST_F(SampleRotorcraft, CruiseSpeedsAgree) {
    for (std::int16_t model : kSamples) {
        open_in(model, sample_models::kCruiseMode3158);
        const std::vector<RealInput> inputs = real_inputs();
        for (const RealInput& input : inputs) {
            if (input.id != 730 && input.id != 417) continue;
            for (int k = 0; k <= 4; ++k) {
                const double x = input.minimum + (input.maximum - input.minimum) * k / 4.0;
                const auto out = calc(inputs, input.id, x);
                const double all_engines = out.at(1750);
                EXPECT_GE(all_engines, out.at(1745))
                    << model << " input " << input.id << " = " << x;
                EXPECT_GE(out.at(1745), out.at(1737))
                    << model << " input " << input.id << " = " << x;
                if (out.count(1754) != 0) {
                    EXPECT_LE(out.at(1754), all_engines)
                        << model << " input " << input.id << " = " << x;
                    EXPECT_LE(out.at(1755), all_engines)
                        << model << " input " << input.id << " = " << x;
                }
            }
        }
    }
}

// The first power setting of each sample at sea level on a standard day,
// hovering: the authored unit power plus the accessories, through the
// transmission, over one engine's rated power. Twin: 1000 (1.09 - 0.003 x 15)
// hp, 60 hp of accessories, efficiency 0.96, 1150 hp rated. Single:
// 100 (6.2 - 1.2 x 0.15) hp, 20 hp, 0.97, 640 hp.
TEST_F(SampleRotorcraft, PowersArePerCentOfOneEnginesRatedPower) {
    const struct {
        std::int16_t model;
        double per_cent;
    } cases[] = {
        {sample_models::kTwinRotorcraftId,
         (1000.0 * (1.09 - 0.045) + 60.0) / (0.96 * 1150.0) * 100.0},
        {sample_models::kSingleRotorcraftId,
         (100.0 * (6.2 - 0.18) + 20.0) / (0.97 * 640.0) * 100.0},
    };
    for (const auto& c : cases) {
        open_in(c.model, sample_models::kHoverTableMode);
        const std::vector<RealInput> inputs = real_inputs();
        calc(inputs, 417, 0.0);
        const auto out = calc(inputs, 1144, 15.0);
        EXPECT_NEAR(out.at(1820), c.per_cent, 1e-9 * c.per_cent) << c.model;
    }
}

}  // namespace
