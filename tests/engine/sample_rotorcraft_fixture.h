// The sample rotorcraft written into a scratch model directory and the
// engine initialised on it; an aircraft of a sample opened afresh in a mode.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "common/engine_release.h"
#include "common/temp_dir.h"
#include "models/rotorcraft.h"
#include "orvan32.h"

namespace sample_rotorcraft {

class Fixture : public ::testing::Test {
  protected:
    explicit Fixture(const char* directory) : directory_(directory) {}

    void SetUp() override {
        sample_models::write_parametric_samples(directory_.path());
        ASSERT_EQ(ORVAN_init((directory_.path().string() + "/").c_str()), ORVAN_OK);
    }
    void TearDown() override { test_support::release_engine(); }

    // Opens the model's aircraft afresh and makes the mode current.
    void open_in(std::int16_t model, std::int16_t mode) {
        if (aircraft_ > 0) ORVAN_close_aircraft(aircraft_);
        aircraft_ = ORVAN_open_aircraft(model, 0);
        ASSERT_GT(aircraft_, 0);
        ASSERT_EQ(ORVAN_set_current_aircraft(aircraft_), ORVAN_OK);
        ASSERT_EQ(ORVAN_set_flight_mode(mode), ORVAN_OK);
    }

    test_support::TempDir directory_;
    std::int16_t aircraft_ = 0;
};

}  // namespace sample_rotorcraft
