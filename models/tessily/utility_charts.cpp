// Utility modes that read plain charts at a gross weight or an altitude:
// 7182, 7197, 7240, 7244, 7260, 7277; and 7283, the centre of gravity among
// its limits.
#include <cmath>
#include <span>
#include <vector>

#include "chart_access.h"
#include "family_buffers.h"
#include "input_checks.h"
#include "plugin_values.h"
#include "record_access.h"
#include "utility_modes.h"

namespace tessily {

namespace {

constexpr std::uint16_t kPressureAltitude = 956;
constexpr std::uint16_t kOat = 1144;
constexpr std::uint16_t kFuelGrade = 8197;
constexpr std::uint16_t kFuelVolume = 1617;
constexpr std::uint16_t kGrossWeight = 730;
constexpr std::uint16_t kBank = 448;
constexpr std::uint16_t kConfiguration = 928;
constexpr std::uint16_t kShp = 1052;

constexpr double kPowerOnConfiguration = 4.0;
constexpr double kPowerCorrectionPer1000Shp = 8.0;  // kt
constexpr double kHighBandCorrection = 5.0;         // kt, bands 4 and 5
constexpr double kPi = 3.141592654;                 // as the bank correction writes it

void start(PluginBlock* block) {
    BeginComputation(block, UtilityMessageBuffer);
}

// One look-up; a failure adds the message and sets the status.
bool look_up(ChartId chart, double x, double z, double* value, std::int16_t& status,
             PluginBlock* block) {
    if (LookUpY(chart, x, z, value, UtilityMessageBuffer, block)) return true;
    status = -1;
    return false;
}

// input 1052 / 1000 x 8 in the power-on configuration, else 0; undefined
// unless both inputs pass their checks.
double power_correction(double configuration, double shp, PluginBlock* block) {
    if (CheckInputRange(kConfiguration, block) != 0 || CheckInputRange(kShp, block) != 0) {
        return kUndefined;
    }
    return configuration == kPowerOnConfiguration ? shp / 1000.0 * kPowerCorrectionPer1000Shp : 0.0;
}

double corrected(double value, double correction) {
    return is_undefined(value) ? kUndefined : value - correction;
}

// One row of a mode that only reads charts: the chart, its Z (the value of
// input z_input, or the fixed z when z_input is kFixedZ) and the output
// written.
constexpr std::uint16_t kFixedZ = 0;

struct ChartRead {
    ChartId chart;
    std::uint16_t z_input;
    double z;
    std::uint16_t output;
};

// Reads every row's chart at X = input x_input, each look-up whatever the
// others give, and writes the outputs in the order of the rows.
std::int16_t read_charts(std::uint16_t x_input, std::span<const ChartRead> reads,
                         PluginBlock* block) {
    const double x = GetInputValue(x_input, block);
    std::vector<double> z;
    for (const ChartRead& read : reads) {
        z.push_back(read.z_input != kFixedZ ? GetInputValue(read.z_input, block) : read.z);
    }
    start(block);
    std::int16_t status = 0;
    std::vector<double> values(reads.size(), kUndefined);
    for (std::size_t i = 0; i < reads.size(); ++i) {
        look_up(reads[i].chart, x, z[i], &values[i], status, block);
    }
    for (std::size_t i = 0; i < reads.size(); ++i) {
        SetOutputValue(reads[i].output, values[i], block);
    }
    return status;
}

}  // namespace

std::int16_t ComputeUtilityMode7182(PluginBlock* block) {
    // Maximum power with bleed air on, then off.
    static constexpr ChartRead kReads[] = {{2, kFixedZ, 1.0, 1765}, {2, kFixedZ, 0.0, 1753}};
    return read_charts(kPressureAltitude, kReads, block);
}

std::int16_t ComputeUtilityMode7197(PluginBlock* block) {
    const double oat = GetInputValue(kOat, block);
    const double grade = GetInputValue(kFuelGrade, block);
    const double volume = GetInputValue(kFuelVolume, block);
    start(block);
    std::int16_t status = 0;
    double density = kUndefined;
    double weight = kUndefined;
    if (look_up(1, oat, grade, &density, status, block)) {
        if (CheckInputRange(kFuelVolume, block) == 0) {
            weight = density * volume;
        } else {
            status = -1;
        }
    }
    SetOutputValues({{1614, density}, {1190, weight}}, block);
    return status;
}

std::int16_t ComputeUtilityMode7240(PluginBlock* block) {
    const double bank = GetInputValue(kBank, block);
    const double gw = GetInputValue(kGrossWeight, block);
    const double configuration = GetInputValue(kConfiguration, block);
    const double shp = GetInputValue(kShp, block);
    const double banded = GetInputValue(kBandedInput, block);
    start(block);
    std::int16_t status = 0;
    double band = kUndefined;
    double band_value = kUndefined;
    double band_correction = kUndefined;
    if (BandOfInput581(banded, &band, &band_value, block) == 0) {
        band_correction = band == 4.0 || band == 5.0 ? kHighBandCorrection : 0.0;
    } else {
        status = -1;
    }
    double effective = kUndefined;
    if (CheckInputRange(kBank, block) == 0) effective = gw / std::cos(bank * kPi / 180.0);
    const double power = power_correction(configuration, shp, block);
    double speeds[4] = {kUndefined, kUndefined, kUndefined, kUndefined};
    const double flaps[4] = {0.0, 10.0, 18.0, 40.0};
    for (int i = 0; i < 4; ++i) look_up(33, effective, flaps[i], &speeds[i], status, block);
    const bool both = !is_undefined(power) && !is_undefined(band_correction);
    for (double& speed : speeds) {
        speed = both ? corrected(speed, power - band_correction) : kUndefined;
    }
    SetOutputValues({{584, effective},
                     {1259, band},
                     {8404, speeds[3]},
                     {8403, speeds[2]},
                     {8402, speeds[1]},
                     {1444, speeds[0]}},
                    block);
    return status;
}

std::int16_t ComputeUtilityMode7244(PluginBlock* block) {
    const double gw = GetInputValue(kGrossWeight, block);
    const double bank = GetInputValue(kBank, block);
    const double configuration = GetInputValue(kConfiguration, block);
    const double shp = GetInputValue(kShp, block);
    start(block);
    std::int16_t status = 0;
    // Charts 162, 163, 164 and 273 give outputs 8420, 8419, 8421 and 8418.
    double speeds[4] = {kUndefined, kUndefined, kUndefined, kUndefined};
    const double power = power_correction(configuration, shp, block);
    if (!is_undefined(power)) {
        const ChartId charts[4] = {162, 163, 164, 273};
        for (int i = 0; i < 4; ++i) {
            if (!look_up(charts[i], gw, bank, &speeds[i], status, block)) break;
            speeds[i] = corrected(speeds[i], power);
        }
    }
    SetOutputValues({{8418, speeds[3]}, {8421, speeds[2]}, {8419, speeds[1]}, {8420, speeds[0]}},
                    block);
    return status;
}

std::int16_t ComputeUtilityMode7260(PluginBlock* block) {
    // Approach speeds at four stall-speed factors.
    static constexpr ChartRead kReads[] = {{166, kFixedZ, 1.3, 1470},
                                           {166, kFixedZ, 1.35, 8183},
                                           {166, kFixedZ, 1.42, 8182},
                                           {166, kFixedZ, 1.52, 432}};
    return read_charts(kGrossWeight, kReads, block);
}

std::int16_t ComputeUtilityMode7277(PluginBlock* block) {
    // Brake energy, tire and maximum braking speeds.
    static constexpr ChartRead kReads[] = {
        {280, kFixedZ, 0.0, 979}, {281, kOat, 0.0, 969}, {282, kOat, 0.0, 1423}};
    return read_charts(kGrossWeight, kReads, block);
}

std::int16_t ComputeUtilityMode7283(PluginBlock* block) {
    const double cg = GetInputValue(kCgInput, block);
    const double gw = GetInputValue(kGrossWeight, block);
    start(block);
    std::int16_t status = 0;
    double forward = kUndefined;
    double gear_down = kUndefined;
    double aft = kUndefined;
    double area = 99.0;
    if (FindCgArea(cg, gw, &forward, &gear_down, &aft, &area, block) != 0) status = -1;
    SetOutputValues({{659, forward}, {8196, gear_down}, {658, aft}, {8002, area}}, block);
    return status;
}

}  // namespace tessily
