// Every mode of every sample aircraft at random points inside its declared
// limits, all inputs varied together (a real input anywhere in its range, an
// integer any whole value within its limits, an enumeration any of its
// items), through the engine library as a front end calls it. A calculation
// may fail and say why; one that answers success holds only numbers the
// aircraft can fly: no output undefined without a warning that names it, no
// negative distance, time, fuel, fuel flow, weight or power, and no flight
// speed of 0 or less. The points repeat on every machine: a fixed seed, and
// the generator's own numbers turned into values here, not by a library's
// distributions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "sample_aircraft_access.h"

namespace {

using namespace sample_access;

constexpr int kPointsPerMode = 1000;
constexpr std::uint32_t kSeed = 63;
constexpr int kReportsPerMode = 3;  // failing cases shown in full; the rest counted

// What an output holds, by its units and name, for the checks of its sign.
enum class Quantity {
    unchecked,     // altitudes, temperatures, components, factors, flags
    not_negative,  // a distance, time, fuel, fuel flow, weight or power
    flight_speed,  // an airspeed or Mach number: above 0
};

bool names(const Output& output, const char* words) {
    return output.name.find(words) != std::string::npos;
}

Quantity quantity_of(const Output& output) {
    const std::string& u = output.units;
    if (u == "MIN" || u == "HR" || u == "SEC") return Quantity::not_negative;  // a time
    if (u == "LB" || u == "LB/HR") return Quantity::not_negative;  // weight, fuel, fuel flow
    if (u == "NM") return Quantity::not_negative;                  // a distance flown
    if (u == "SHP" || u == "HP" || (u == "%" && names(output, "POWER"))) {
        return Quantity::not_negative;
    }
    if (u == "FT") {
        // A runway or air distance; altitudes, heights and clearances have signs.
        for (const char* words : {"DISTANCE", "ROLL", "RUN", "LENGTH", "TO OBSTACLE"}) {
            if (names(output, words)) return Quantity::not_negative;
        }
        return Quantity::unchecked;
    }
    const bool knots =
        u == "KT" || u == "KTS" || u == "KCAS" || u == "KTAS" || u == "KIAS" || u == "KEAS";
    if (knots) {
        // Winds and differences of speeds have signs.
        for (const char* words : {"WIND", "GUST", "CORRECTION", "INCREMENT", "DIFFERENCE"}) {
            if (names(output, words)) return Quantity::unchecked;
        }
        // A rotorcraft that holds the condition in a hover has a least
        // speed of 0.
        if (names(output, "MINIMUM SPEED")) return Quantity::not_negative;
        return Quantity::flight_speed;
    }
    if ((u.empty() || u == "MACH") && names(output, "MACH")) return Quantity::flight_speed;
    return Quantity::unchecked;
}

// One number in [0, 1) from the generator's 32-bit output.
double unit(std::mt19937& generator) {
    return static_cast<double>(generator()) / 4294967296.0;
}

// Every input of the mode at a random value inside its declared limits.
std::map<std::int16_t, double> random_point(const Mode& mode, std::mt19937& generator) {
    std::map<std::int16_t, double> point;
    for (const Input& input : mode.inputs) {
        double value = input.default_value;
        if (input.type == ORVAN_REAL) {
            value = input.minimum + unit(generator) * (input.maximum - input.minimum);
        } else if (input.type == ORVAN_INTEGER) {
            const auto span = static_cast<std::uint32_t>(input.maximum - input.minimum + 1.0);
            value = input.minimum + static_cast<double>(generator() % std::max(span, 1u));
        } else if (!input.choices.empty()) {
            value = input.choices[generator() % input.choices.size()];
        }
        point[input.id] = value;
    }
    return point;
}

// Whether the warning names the output: in its text, or as the output it
// compares (kinds 1 and 2 by their first operand, 1 and 3 by their second).
bool names_output(const Warning& warning, const Output& output) {
    if (warning.text.find(output.name) != std::string::npos) return true;
    const double id = output.id;
    const bool first = warning.kind == ORVAN_WARNING_OUTPUT_OUTPUT ||
                       warning.kind == ORVAN_WARNING_OUTPUT_THRESHOLD;
    const bool second =
        warning.kind == ORVAN_WARNING_OUTPUT_OUTPUT || warning.kind == ORVAN_WARNING_INPUT_OUTPUT;
    return (first && warning.first == id) || (second && warning.second == id);
}

// What is wrong with one output of a success, or empty.
std::string fault(const Output& output, double value, const Result& result) {
    if (value == ORVAN_UNDEFINED) {
        const bool named = std::any_of(
            result.warning_records.begin(), result.warning_records.end(),
            [&output](const Warning& warning) { return names_output(warning, output); });
        return named ? std::string() : "undefined without a warning that names it";
    }
    switch (quantity_of(output)) {
        case Quantity::not_negative:
            return value < 0.0 ? "negative" : std::string();
        case Quantity::flight_speed:
            return value <= 0.0 ? "a flight speed of 0 or less" : std::string();
        case Quantity::unchecked:
            return {};
    }
    return {};
}

// The calculation's texts, each warning with its kind and operands.
std::string said(const Result& result) {
    std::string text;
    for (int n = 0; n < result.errors; ++n) text.append("; error: ").append(result.texts.at(n));
    for (const Warning& warning : result.warning_records) {
        text.append("; warning: ").append(warning.text).append(" (kind ");
        text.append(std::to_string(warning.kind)).append(", ");
        text.append(std::to_string(warning.first)).append(" ");
        text.append(std::to_string(warning.relation)).append(" ");
        text.append(std::to_string(warning.second)).append(")");
    }
    return text;
}

// The count of faults per mode, printed at the end so that every mode that
// still gives one can be seen at once.
struct ModeFaults {
    std::string where;
    int successes = 0;
    int faults = 0;
};

TEST_F(SampleAircraft, RandomPointsInsideTheDeclaredLimitsSucceedOnlyWithNumbersTheAircraftCanFly) {
    std::mt19937 generator(kSeed);
    std::vector<ModeFaults> table;
    int calculations = 0;
    int successes = 0;
    for (const Aircraft& aircraft : aircraft_) {
        make_current(aircraft);
        for (const Mode& mode : aircraft.modes) {
            ModeFaults faults;
            faults.where = aircraft.title + ", mode " + std::to_string(mode.id) + " " + mode.name;
            for (int n = 0; n < kPointsPerMode; ++n) {
                const std::map<std::int16_t, double> point = random_point(mode, generator);
                const Result result = calculate(mode, point);
                ++calculations;
                if (result.status < 0) continue;
                ++successes;
                ++faults.successes;
                for (const Output& output : mode.outputs) {
                    const double value = result.outputs.at(output.id);
                    const std::string wrong = fault(output, value, result);
                    if (wrong.empty()) continue;
                    if (++faults.faults > kReportsPerMode) continue;
                    ADD_FAILURE() << aircraft.title << ", " << describe(mode, point) << ": status "
                                  << result.status << ", " << output.name << " (" << output.units
                                  << ") = " << value << ": " << wrong << said(result);
                }
            }
            table.push_back(faults);
        }
    }
    std::printf("random sweep: %d calculations, %d successes\n", calculations, successes);
    for (const ModeFaults& faults : table) {
        if (faults.faults == 0) continue;
        std::printf("  %-70s %5d faults in %4d successes\n", faults.where.c_str(), faults.faults,
                    faults.successes);
    }
    EXPECT_GT(successes, 0);
}

}  // namespace
