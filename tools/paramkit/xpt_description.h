// Plain descriptions of a parametric model's data file and configuration
// file, as the kit authors them. These are the kit's own types: the files they
// turn into are read back only by the engine's readers, never by this code.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace paramkit {

// factor x sum c[i] (x / scale)^i
struct Series1 {
    std::array<double, 2> limits{};
    double scale = 1.0;
    double factor = 1.0;
    std::vector<double> c{};  // degree = size - 1
};

// factor x sum c[i][j] (u / scale1)^i (v / scale2)^j; every row the same length.
struct Series2 {
    std::array<double, 4> limits{};
    double scale1 = 1.0;
    double scale2 = 1.0;
    double factor = 1.0;
    std::vector<std::vector<double>> c{};
};

// factor x sum c[i][j][k] (u / scale1)^i (v / scale2)^j (w / scale3)^k
struct Series3 {
    std::array<double, 6> limits{};  // written for the fuel-flow series only
    double scale1 = 1.0;
    double scale2 = 1.0;
    double scale3 = 1.0;
    double factor = 1.0;
    std::vector<std::vector<std::vector<double>>> c{};
};

struct Curve {
    double parameter = 0.0;
    std::vector<std::pair<double, double>> points{};  // (x, y), x rising
};

struct Family {
    std::int16_t max_point = 0;  // 0: the largest point count less one
    std::vector<Curve> curves{};
};

struct Entry {
    std::string name{};  // at most 13 characters
    double value = 0.0;
};

// One increment block description of a pass.
struct Increment {
    std::int16_t kind = 1;  // 0 table, 1 constant
    std::int16_t side = 0;
    std::int16_t form = 0;
    std::vector<std::int16_t> table_forms{};  // one per list-1 entry (from 2.4)
    std::int16_t selection = 0;
    std::vector<double> lower{};  // per table written
    std::vector<double> upper{};
    std::vector<Series2> polys{};
    std::vector<Family> families{};
    std::int16_t constant_index = 0;
    double constant_factor = 0.0;
    double fixed_increment = 0.0;
};

struct Poly1Record {
    std::string first_name{};  // at most 10 characters
    std::string second_name{};
    Series1 series{};
};

struct LiftingSurface {
    double lift_coefficient = 0.0, area = 0.0, aspect_ratio = 0.0, reference_drag_area = 0.0;
};

struct XptData {
    std::int16_t major = 2, minor = 9;
    std::string name{};  // at most 30 characters
    std::int16_t ground_effect_law = 1;
    double rotor_diameter = 0.0, tip_speed = 0.0, solidity = 0.0;
    double disk_area = 0.0, download_fraction = 0.0, second_diameter = 0.0;
    std::array<double, 20> spare{};
    double airframe_drag_area = 0.0, drag_area_allowance = 0.0;
    std::array<LiftingSurface, 2> surfaces{};
    double climb_efficiency = 0.8;
    std::int16_t unit_count = 1;
    std::string tag{};  // at most 5 characters
    double transmission_efficiency = 1.0, accessory_power = 0.0;
    double referred_scale = 1.0;
    std::array<double, 5> referred_exp{};
    double ooge_height = 0.0, ground_effect_offset = 0.0, ground_effect_weight = 0.0;
    Series3 hover{};
    double mu_threshold = 0.0;
    Series3 forward{};
    std::int16_t power_type = 0;
    std::vector<Entry> list1{};
    Series2 power_a{}, power_b{};          // power type 0
    std::vector<Series2> power_tables{};   // power type 1, one per list-1 entry
    Series2 power_referred{};              // power type 2
    double power_referred_upper = 0.0;
    Series2 temperature_factor{};  // c[i][j]: i over temperature
    double base_increment = 0.0;
    // One or two passes of up to five block descriptions each (tables 0 to 4,
    // those the version has).
    std::vector<std::vector<Increment>> increment_passes{};
    std::array<double, 2> increment_constants{};
    double option_increment = 0.0;
    std::vector<Entry> list2{};
    std::array<Series2, 3> list2_polys{};
    std::int16_t fuel_flow_type = 0;
    Series3 fuel_flow{};
    Series1 referred_flow{};
    std::array<Family, 5> altitude_families{};  // A to E
    std::array<double, 2> correction_d{}, correction_e{};  // divisor, reference
    Family spare_curves{};
    std::array<double, 3> envelope_params{};
    Family envelope{};
    std::vector<Poly1Record> poly1_records{};
    Family polar{};
};

// The configuration file, item by item. Flags per mode, in their numbering.
struct CfgData {
    bool specific = true;  // else the counted layout
    std::array<std::int16_t, 2> header{};  // counted layout: either above 0 is extended
    double max_weight = 0.0, height_above_ground = 0.0, base_drag_area = 0.0,
           extra_download = 0.0;
    double start_weight = 0.0, landing_weight = 0.0;
    std::array<std::int16_t, 4> line4{}, line5{};
    double fuel_flow = 0.0;
    double rotor_speed = 0.0, first_condition = 0.0, last_condition = 0.0;
    std::array<std::int16_t, 5> options{};
    std::array<double, 3> settings{};
    double fuel_flow_factor = 0.0, power_required_factor = 0.0, power_available_factor = 0.0;
    std::array<std::int16_t, 39> flags5048{};
    std::array<std::int16_t, 19> flags6007{};
    std::array<std::int16_t, 37> flags_cruise{};
    // Modes 7024 and 7023: per entry of list 1 and list 2, three flags each.
    std::array<std::vector<std::array<std::int16_t, 3>>, 2> list1_flags{};  // [7024, 7023]
    std::array<std::vector<std::array<std::int16_t, 3>>, 2> list2_flags{};
    std::array<std::array<std::int16_t, 8>, 2> scalar_flags{};
};

}  // namespace paramkit
