// The parametric kit: its writer against the hand-written data files, its
// configuration text, and the rotor series fitted for the samples.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/parametric_fixtures.h"
#include "models/rotorcraft.h"
#include "paramkit/least_squares.h"
#include "paramkit/rotor_fit.h"
#include "paramkit/xpt_writer.h"

namespace {

namespace fx = parametric_fixtures;
using paramkit::Curve;
using paramkit::Increment;
using paramkit::Series2;

// Builds an increment of kind 1 and leaves the members not named here at their defaults. Arguments
// run side, index, factor, fixed: constant(1, 1, 4, 0.5) is side 1, constant index 1, factor 4 and
// a fixed part of 0.5.
Increment constant(std::int16_t side, std::int16_t index, double factor, double fixed) {
    Increment b;
    b.kind = 1;
    b.side = side;
    b.constant_index = index;
    b.constant_factor = factor;
    b.fixed_increment = fixed;
    return b;
}

// A series with a single coefficient, one row by one column; scales and factor keep their
// defaults.
Series2 one(double c) {
    Series2 s;
    s.c = {{c}};
    return s;
}

// The description of the hand-written smallest version 2.9 file.
paramkit::XptData minimal29() {
    // The numbers must match the hand-written fixture of the same name field for field. They are
    // all exact binary fractions, such as 0.03125 = 1/32, so no decimal rounding can disturb the
    // byte comparison.
    paramkit::XptData d;
    d.major = 2;
    d.minor = 9;
    d.name = "MIN";
    d.ground_effect_law = 1;
    d.rotor_diameter = 40.0;
    d.tip_speed = 700.0;
    d.solidity = 0.0625;
    d.disk_area = 1250.0;
    d.download_fraction = 0.03125;
    d.second_diameter = 8.0;
    d.airframe_drag_area = 16.0;
    d.drag_area_allowance = 1.0;
    d.surfaces[0] = {1.0, 10.0, 6.0, 0.5};
    d.climb_efficiency = 0.75;
    d.unit_count = 2;
    d.tag = "TG";
    d.transmission_efficiency = 0.5;
    d.accessory_power = 4.0;
    d.referred_scale = 1.0;
    d.referred_exp = {0.5, 1.0, 0.0, 0.0, 0.0};
    d.ooge_height = 100.0;
    d.ground_effect_offset = 2.0;
    d.ground_effect_weight = 0.25;
    d.hover.scale1 = 100.0;
    d.hover.scale2 = 2.0;
    d.hover.scale3 = 0.25;
    d.hover.factor = 8.0;
    d.hover.c = {{{1.0, 3.0}}, {{5.0, 6.0}}};
    d.mu_threshold = 0.0625;
    d.power_type = 3;
    d.temperature_factor.limits = {0.0, 0.0, 50.0, -50.0};
    d.temperature_factor.scale1 = 100.0;
    d.temperature_factor.scale2 = 10.0;
    d.temperature_factor.c = {{1.0}, {-0.5}};
    d.base_increment = 0.5;
    Increment kind5;
    kind5.kind = 5;
    kind5.side = 1;
    kind5.fixed_increment = 3.0;
    // Version 2.9 needs exactly two passes, here of five increments each. The first pass has side
    // 0 and the second side 1, and a negative index and a kind 5 entry are mixed in so that these
    // cases reach the writer too.
    d.increment_passes = {
        {constant(0, 0, 0, 0), constant(0, 1, 0, 0), constant(0, -1, 2, 1), constant(0, 0, 0, 0),
         constant(0, 0, 0, 0)},
        {constant(1, 0, 0, 0), constant(1, 0, 0, 0), constant(1, 0, 0, 0), kind5,
         constant(1, 1, 4, 0.5)}};
    d.increment_constants = {3.0, 4.0};
    d.option_increment = 0.5;
    d.list2_polys = {one(1.0), one(1.0), one(2.0)};
    d.fuel_flow_type = 2;
    d.correction_e = {10.0, 12.0};
    d.envelope_params = {0.5, 1.0, -50.0};
    d.polar.curves = {Curve{1.0, {{0.0, 1.0}, {1.0, 2.0}}}, Curve{2.0, {{0.0, 3.0}, {2.0, 4.0}}}};
    return d;
}

// The offset of the first byte that differs, or the shorter length.
std::size_t first_difference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    // With both ends given, std::mismatch stops at the shorter vector. For {1, 2, 3} and {1, 2} it
    // returns 2, the shorter length, so a pure prefix counts as having no differing byte.
    const auto [here, there] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    return static_cast<std::size_t>(here - a.begin());
}

void expect_same_bytes(const std::vector<std::uint8_t>& written,
                       const std::vector<std::uint8_t>& expected) {
    // The size check is needed as well, because the offset check alone accepts a file that is cut
    // short. When bytes do differ, the failure message of the second check shows the offset.
    EXPECT_EQ(written.size(), expected.size());
    EXPECT_EQ(first_difference(written, expected), std::min(written.size(), expected.size()));
}

TEST(ParamkitWriter, WritesTheHandWrittenNewestFileByteForByte) {
    expect_same_bytes(paramkit::xpt_bytes(minimal29()), fx::bytes(fx::minimal29()));
}

TEST(ParamkitWriter, WritesEachPowerAndFuelFlowSectionByteForByte) {
    // Starts from the smallest file and changes only the list, the power section and the fuel flow
    // section, so a difference in bytes points to one of these.
    paramkit::XptData d = minimal29();
    d.list1 = {{"A", 1.0}};
    for (auto& pass : d.increment_passes) {
        // Each increment in both passes gets one table form to go with the single list entry added
        // above.
        for (Increment& b : pass) b.table_forms = {0};
    }
    d.power_type = 1;
    Series2 table;
    table.scale1 = 10.0;
    table.scale2 = 100.0;
    table.factor = 3.0;
    table.c = {{1.0, 0.25}};
    d.power_tables = {table};
    d.fuel_flow_type = 1;
    d.referred_flow = {{0.0, 100.0}, 100.0, 5.0, {1.0, 0.25}};
    expect_same_bytes(paramkit::xpt_bytes(d),
                      fx::bytes(fx::with_list_of_one(fx::kPowerType1, fx::kFuelType1)));
}

TEST(ParamkitWriter, RefusesWhatTheFormatCannotHold) {
    paramkit::XptData d = minimal29();
    // Each refusal changes one thing in an otherwise valid description, so the exception can have
    // only that cause.
    d.increment_passes.pop_back();  // version 2.9 has two passes
    EXPECT_THROW(paramkit::xpt_bytes(d), std::invalid_argument);
    d = minimal29();
    // Rows of unequal length: two coefficients in the first and one in the second.
    d.temperature_factor.c = {{1.0, 2.0}, {3.0}};
    EXPECT_THROW(paramkit::xpt_bytes(d), std::invalid_argument);
}

TEST(ParamkitConfiguration, BothLayoutsHaveTheirHeadAndItemCount) {
    paramkit::CfgData c;
    // Two lists of two entries each, which gives the factors in the line counts below.
    c.list1_flags = {std::vector<std::array<std::int16_t, 3>>(2),
                     std::vector<std::array<std::int16_t, 3>>(2)};
    // Counts newline characters, so a last line without its newline would make the total one too
    // small.
    const auto count = [](const std::string& text) {
        return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    };
    const std::string specific = paramkit::cfg_text(c);
    EXPECT_EQ(specific.substr(0, 11), "[specific]\n");
    // Head, 44 body lines, 2 x (2 entry lines + scalars), the last line.
    EXPECT_EQ(count(specific), 1 + 44 + 2 * 3 + 1);
    c.specific = false;
    c.header = {0, 1};
    const std::string counted = paramkit::cfg_text(c);
    EXPECT_EQ(counted.substr(0, 4), "0,1\n");
    // Comes to 55 lines, three more than the other layout.
    EXPECT_EQ(count(counted), 2 + 44 + 1 + 2 * 3 + 1 + 1);
}

TEST(LeastSquares, RecoversAnExactLineAndRefusesTooFewRows) {
    // Rows are {1, t} for t = 0, 1, 2 with right sides 1, 3, 5, so the line is 1 + 2t and the
    // solution is exactly intercept 1 and slope 2.
    const std::vector<double> x = paramkit::least_squares({{1, 0}, {1, 1}, {1, 2}}, {1, 3, 5});
    EXPECT_NEAR(x[0], 1.0, 1e-12);
    EXPECT_NEAR(x[1], 2.0, 1e-12);
    // One row can't settle three unknowns, so the call must throw rather than return one of many
    // solutions.
    EXPECT_THROW(paramkit::least_squares({{1, 0, 0}}, {1}), std::invalid_argument);
}

// Momentum theory in hover: C_P = k C_T^1.5 / sqrt(2) + solidity Cd0 / 8.
TEST(RotorFit, HoverInflowAndPowerMatchMomentumTheory) {
    // In hover the inflow is sqrt(C_T / 2), here sqrt(0.004), about 0.0632.
    EXPECT_NEAR(paramkit::induced_inflow(0.008, 0.0), std::sqrt(0.004), 1e-12);
    // At high advance ratio the inflow tends to C_T / (2 mu).
    EXPECT_NEAR(paramkit::induced_inflow(0.008, 0.4), 0.008 / 0.8, 2e-5);
    const paramkit::RotorCoefficients rotor{0.08, 0.01, 1.15, 0.0};
    const double ct = 0.006;
    // The induced part is about 3.78e-4 and the profile part 1e-4, so the expected coefficient is
    // about 4.78e-4.
    EXPECT_NEAR(paramkit::rotor_power_coefficient(rotor, 100.0, 0.0, ct),
                1.15 * std::pow(ct, 1.5) / std::sqrt(2.0) + 0.08 * 0.01 / 8.0, 1e-15);
}

TEST(RotorFit, FittedSeriesStayWithinTwoPerCentOfTheFormulas) {
    const sample_models::ParametricSample twin = sample_models::twin_rotorcraft();
    for (double n : {95.0, 100.0, 105.0}) {
        for (double ct = 0.003; ct <= 0.012; ct += 0.001) {
            const double hover = paramkit::rotor_power_coefficient(twin.rotor, n, 0.0, ct);
            // The tolerance is relative, two per cent of the formula's own value, so small
            // coefficients are held as tightly as large ones.
            EXPECT_NEAR(paramkit::series_value(twin.xpt.hover, n, 0.0, ct), hover, 0.02 * hover);
            // Advance ratio zero is left to the hover series above; the forward series is checked
            // from 0.05 on.
            for (double mu = 0.05; mu <= 0.45; mu += 0.05) {
                const double forward = paramkit::rotor_power_coefficient(twin.rotor, n, mu, ct);
                EXPECT_NEAR(paramkit::series_value(twin.xpt.forward, n, mu, ct), forward,
                            0.02 * forward)
                    << "n " << n << " mu " << mu << " ct " << ct;
            }
        }
    }
}

TEST(SampleRotorcraft, FilesAreNamedByTheirPrefix) {
    const sample_models::ParametricSample twin = sample_models::twin_rotorcraft();
    const std::vector<std::string> names = sample_models::parametric_file_names(twin);
    // Only the place of the .apx file is fixed, at the front; the others are looked up wherever
    // they stand.
    EXPECT_EQ(names.front(), "rotor2.apx");
    EXPECT_NE(std::find(names.begin(), names.end(), "rotor2.xpt"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "rotor2.cfg"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "rotor2.pnx"), names.end());
}

}  // namespace
