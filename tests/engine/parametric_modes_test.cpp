// The six modes of the sample parametric rotorcraft through the engine's
// exported interface.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "models/rotorcraft.h"
#include "orvan32.h"

namespace fs = std::filesystem;

namespace {

class ParametricModes : public ::testing::Test {
  protected:
    void SetUp() override {
        directory_ = fs::temp_directory_path() /
                     ("parametric_modes_" + std::to_string(::getpid()) + "_" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        sample_models::write_parametric_samples(directory_);
        ASSERT_EQ(ORVAN_init((directory_.string() + "/").c_str()), ORVAN_OK);
    }
    void TearDown() override {
        while (ORVAN_Init_Count(0) > 0) {
        }
        ORVAN_Init_Count(1);
        ORVAN_kill();
        fs::remove_all(directory_);
    }

    // Opens the model's aircraft and makes it current.
    std::int16_t open(std::int16_t model_id) {
        const std::int16_t aircraft = ORVAN_open_aircraft(model_id, 0);
        EXPECT_GT(aircraft, 0);
        EXPECT_EQ(ORVAN_set_current_aircraft(aircraft), ORVAN_OK);
        return aircraft;
    }

    // Calculates the mode with the inputs given (others at their defaults)
    // and returns every output by id.
    std::map<int, double> calc(std::int16_t mode, const std::map<int, double>& inputs = {}) {
        EXPECT_EQ(ORVAN_set_flight_mode(mode), ORVAN_OK);
        for (std::int16_t n = 0; n < ORVAN_get_number_of_inputs(); ++n) {
            const std::int16_t id = ORVAN_get_nth_input_id(n);
            double minimum = 0, maximum = 0, start = 0;
            ORVAN_get_double_input_info(id, &minimum, &maximum, &start);
            const auto given = inputs.find(id);
            ORVAN_set_input(id, given != inputs.end() ? given->second : start);
        }
        EXPECT_EQ(ORVAN_calc(), ORVAN_OK);
        std::map<int, double> outputs;
        for (std::int16_t n = 0; n < ORVAN_get_number_of_outputs(); ++n) {
            const std::int16_t id = ORVAN_get_nth_output_id(n);
            double value = 0.0;
            ORVAN_get_output(id, &value);
            outputs[id] = value;
        }
        return outputs;
    }

    fs::path directory_;
};

TEST_F(ParametricModes, Print) {
    open(sample_models::kTwinRotorcraftId);
    for (std::int16_t mode : {5048, 6007, 3158, 7176, 7023, 7024}) {
        const auto out = calc(mode);
        std::printf("mode %d\n", mode);
        for (const auto& [id, v] : out) std::printf("  %d %.3f\n", id, v);
    }
}

}  // namespace
