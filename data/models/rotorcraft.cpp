#include "models/rotorcraft.h"

#include <cctype>
#include <cmath>
#include <fstream>
#include <map>
#include <numbers>
#include <stdexcept>
#include <string>
#include <utility>

#include "modelkit/model_writer.h"
#include "paramkit/xpt_writer.h"

namespace sample_models {

namespace {

using modelkit::Input;
using modelkit::InputType;
using modelkit::Mode;
using modelkit::Output;
using paramkit::Curve;
using paramkit::Family;
using paramkit::Increment;
using paramkit::Series2;

// Inputs the parametric model reads by id.
constexpr std::int16_t kGrossWeight = 730;
constexpr std::int16_t kPressureAltitude = 417;
constexpr std::int16_t kTemperature = 1144;
constexpr std::int16_t kFirstCondition = 1772;
constexpr std::int16_t kLastCondition = 1773;
constexpr std::int16_t kAirspeed = 1090;
constexpr std::int16_t kSecondAirspeed = 1762;
constexpr std::int16_t kTime = 1163;
constexpr std::int16_t kFuel = 661;
constexpr std::int16_t kClimbRate = 969;
constexpr std::int16_t kExtraDragArea = 1709;
constexpr std::int16_t kStoresOption = 422;
constexpr std::int16_t kAntiIceOption = 1711;
constexpr std::int16_t kWindSpeed = 1306;      // the polar pick's value
constexpr std::int16_t kWindDirection = 1346;  // the polar pick's angle

Input real_input(std::int16_t id, std::string name, std::string units, double low, double high,
                 double start) {
    Input input;
    input.id = id;
    input.name = std::move(name);
    input.units = std::move(units);
    input.type = InputType::real;
    input.real_minimum = low;
    input.real_maximum = high;
    input.real_default = start;
    return input;
}

Input switch_input(std::int16_t id, std::string name) {
    Input input;
    input.id = id;
    input.name = std::move(name);
    input.type = InputType::integer;
    input.integer_minimum = 0;
    input.integer_maximum = 1;
    return input;
}

struct Weights {
    double low, high, start;
};

std::vector<Input> point_inputs(const Weights& w) {
    return {real_input(kGrossWeight, "GROSS WEIGHT", "LB", w.low, w.high, w.start),
            real_input(kPressureAltitude, "PRESSURE ALTITUDE", "FT", -1000.0, 20000.0, 0.0),
            real_input(kTemperature, "OUTSIDE AIR TEMPERATURE", "C", -50.0, 50.0, 15.0)};
}

std::vector<Input> common_inputs() {
    return {real_input(kClimbRate, "RATE OF CLIMB", "FT/MIN", -3000.0, 3000.0, 0.0),
            real_input(kExtraDragArea, "ADDITIONAL DRAG AREA", "FT2", 0.0, 50.0, 0.0),
            switch_input(kStoresOption, "EXTERNAL STORES"),
            switch_input(kAntiIceOption, "ENGINE ANTI-ICE")};
}

// Names and units of the outputs the parametric model writes.
const std::map<std::int16_t, std::pair<const char*, const char*>>& output_names() {
    static const std::map<std::int16_t, std::pair<const char*, const char*>> names{
        {415, {"PRESSURE ALTITUDE", "FT"}},
        {661, {"FUEL USED", "LB"}},
        {673, {"FUEL FLOW", "LB/HR"}},
        {674, {"FUEL FLOW ONE ENGINE", "LB/HR"}},
        {1000, {"LIMIT 4 VALUES", ""}},
        {1077, {"SPECIFIC RANGE", "NM/LB"}},
        {1090, {"EQUIVALENT AIRSPEED", "KT"}},
        {1099, {"TRUE AIRSPEED", "KT"}},
        {1163, {"ENDURANCE", "MIN"}},
        {1180, {"TEMPERATURE FACTOR", ""}},
        {1182, {"POWER REQUIRED", "SHP"}},
        {1324, {"HOVER POWER REQUIRED OGE", "SHP"}},
        {1702, {"POWER REQUIRED AT MAXIMUM WEIGHT", "SHP"}},
        {1721, {"WIND CATEGORY", ""}},
        {1725, {"MAXIMUM HOVER WEIGHT OGE", "LB"}},
        {1726, {"MAXIMUM HOVER WEIGHT IGE", "LB"}},
        {1731, {"MAX HOVER WEIGHT OGE ONE ENGINE", "LB"}},
        {1732, {"MAX HOVER WEIGHT IGE ONE ENGINE", "LB"}},
        {1733, {"MAX HOVER WEIGHT OGE LAST CONDITION", "LB"}},
        {1734, {"MAX HOVER WEIGHT IGE LAST CONDITION", "LB"}},
        {1735, {"MAXIMUM WEIGHT ONE ENGINE", "LB"}},
        {1736, {"MAXIMUM WEIGHT LAST CONDITION", "LB"}},
        {1737, {"LEAST-POWER SPEED", "KT"}},
        {1740, {"LEAST-POWER SPEED ONE ENGINE", "KT"}},
        {1741, {"LEAST-POWER SPEED LAST CONDITION", "KT"}},
        {1745, {"BEST-RANGE SPEED", "KT"}},
        {1748, {"BEST-RANGE SPEED ONE ENGINE", "KT"}},
        {1749, {"BEST-RANGE SPEED LAST CONDITION", "KT"}},
        {1750, {"MAXIMUM SPEED ALL ENGINES", "KT"}},
        {1754, {"MAXIMUM SPEED ONE ENGINE", "KT"}},
        {1755, {"MAXIMUM SPEED LAST CONDITION", "KT"}},
        {1759, {"MINIMUM SPEED ONE ENGINE", "KT"}},
        {1760, {"MINIMUM SPEED LAST CONDITION", "KT"}},
        {1761, {"AIRSPEED FIRST CONDITION", "KT"}},
        {1762, {"AIRSPEED LAST CONDITION", "KT"}},
        {1763, {"TRUE AIRSPEED FIRST CONDITION", "KT"}},
        {1764, {"TRUE AIRSPEED LAST CONDITION", "KT"}},
        {1765, {"NEVER-EXCEED SPEED", "KT"}},
        {1766, {"LIMIT SPEED", "KT"}},
        {1767, {"POWER-OFF NEVER-EXCEED SPEED", "KT"}},
        {1768, {"POWER AVAILABLE VARIANT 1", "SHP"}},
        {1769, {"POWER AVAILABLE VARIANT 1 ONE ENGINE", "SHP"}},
        {1770, {"POWER AVAILABLE VARIANT 1 LAST", "SHP"}},
        {1771, {"MEAN CONDITION", ""}},
        {1772, {"FIRST CONDITION", ""}},
        {1773, {"LAST CONDITION", ""}},
        {1774, {"HOVER POWER AT LIMITING WEIGHT", "SHP"}},
        {1775, {"HOVER POWER AT ALLOWED WEIGHT OGE", "SHP"}},
        {1778, {"HOVER POWER ALLOWED OGE ONE ENGINE", "SHP"}},
        {1779, {"HOVER POWER ALLOWED OGE LAST", "SHP"}},
        {1780, {"HOVER POWER AT ALLOWED WEIGHT IGE", "SHP"}},
        {1783, {"HOVER POWER ALLOWED IGE ONE ENGINE", "SHP"}},
        {1784, {"HOVER POWER ALLOWED IGE LAST", "SHP"}},
        {1785, {"POWER AVAILABLE", "SHP"}},
        {1788, {"POWER AVAILABLE ONE ENGINE", "SHP"}},
        {1789, {"POWER AVAILABLE LAST CONDITION", "SHP"}},
        {1791, {"TEMPERATURE FACTOR FIRST CONDITION", ""}},
        {1792, {"TEMPERATURE FACTOR LAST CONDITION", ""}},
        {1796, {"POWER REQUIRED ONE ENGINE", "SHP"}},
        {1797, {"HOVER POWER IGE ONE ENGINE COPY", "SHP"}},
        {1798, {"HOVER POWER REQUIRED IGE", "SHP"}},
        {1799, {"HOVER POWER IGE ONE ENGINE", "SHP"}},
        {1804, {"HOVER POWER OGE ONE ENGINE", "SHP"}},
        {1807, {"LIMIT 3 VALUE", "SHP"}},
        {1808, {"LIMIT 2 VALUE", "SHP"}},
        {1809, {"LIMIT 1 VALUE", "SHP"}},
        {1811, {"LIMIT 3 HOVER WEIGHT OGE ONE ENGINE", "LB"}},
        {1812, {"LIMIT 2 HOVER WEIGHT OGE ONE ENGINE", "LB"}},
        {1813, {"LIMIT 1 HOVER WEIGHT OGE ONE ENGINE", "LB"}},
        {1815, {"LIMIT 3 HOVER WEIGHT 0 FT ONE ENGINE", "LB"}},
        {1816, {"LIMIT 2 HOVER WEIGHT 0 FT ONE ENGINE", "LB"}},
        {1817, {"LIMIT 1 HOVER WEIGHT 0 FT ONE ENGINE", "LB"}},
        {1818, {"SETTING 3 POWER AVAILABLE", "SHP"}},
        {1819, {"SETTING 2 POWER AVAILABLE", "SHP"}},
        {1820, {"SETTING 1 POWER AVAILABLE", "SHP"}},
        {1821, {"SETTING 3 HOVER WEIGHT OGE ONE ENGINE", "LB"}},
        {1822, {"SETTING 2 HOVER WEIGHT OGE ONE ENGINE", "LB"}},
        {1823, {"SETTING 1 HOVER WEIGHT OGE TWO ENGINES", "LB"}},
        {1824, {"SETTING 3 HOVER WEIGHT 0 FT ONE ENGINE", "LB"}},
        {1825, {"SETTING 2 HOVER WEIGHT 0 FT ONE ENGINE", "LB"}},
        {1826, {"SETTING 1 HOVER WEIGHT 0 FT TWO ENGINES", "LB"}},
        {1831, {"LIMIT 3 MAX SPEED ONE ENGINE", "KT"}},
        {1832, {"LIMIT 2 MAX SPEED ONE ENGINE", "KT"}},
        {1833, {"LIMIT 1 MAX SPEED ONE ENGINE", "KT"}},
        {1834, {"SETTING 3 MAX SPEED ONE ENGINE", "KT"}},
        {1835, {"SETTING 2 MAX SPEED ONE ENGINE", "KT"}},
        {1836, {"SETTING 1 MAX SPEED TWO ENGINES", "KT"}},
        {1838, {"LIMIT 3 CLIMB RATE ONE ENGINE", "FT/MIN"}},
        {1839, {"LIMIT 2 CLIMB RATE ONE ENGINE", "FT/MIN"}},
        {1840, {"LIMIT 1 CLIMB RATE ONE ENGINE", "FT/MIN"}},
        {1841, {"SETTING 3 CLIMB RATE ONE ENGINE", "FT/MIN"}},
        {1842, {"SETTING 2 CLIMB RATE ONE ENGINE", "FT/MIN"}},
        {1843, {"SETTING 1 CLIMB RATE TWO ENGINES", "FT/MIN"}},
        {1844, {"LIMIT 3 VALUE", "SHP"}},
        {1845, {"LIMIT 1 VALUE", "SHP"}},
        {1846, {"LIMIT 2 VALUE", "SHP"}},
        {1847, {"LIMIT 3 HOVER WEIGHT OGE TWO ENGINES", "LB"}},
        {1848, {"LIMIT 1 HOVER WEIGHT OGE TWO ENGINES", "LB"}},
        {1849, {"LIMIT 2 HOVER WEIGHT OGE ONE ENGINE", "LB"}},
        {1850, {"LIMIT 3 HOVER WEIGHT 0 FT TWO ENGINES", "LB"}},
        {1851, {"LIMIT 1 HOVER WEIGHT 0 FT TWO ENGINES", "LB"}},
        {1852, {"LIMIT 2 HOVER WEIGHT 0 FT ONE ENGINE", "LB"}},
        {1853, {"SETTING 3 POWER AVAILABLE", "SHP"}},
        {1854, {"SETTING 2 POWER AVAILABLE", "SHP"}},
        {1855, {"SETTING 3 HOVER WEIGHT OGE TWO ENGINES", "LB"}},
        {1856, {"SETTING 2 HOVER WEIGHT OGE TWO ENGINES", "LB"}},
        {1857, {"SETTING 3 HOVER WEIGHT 0 FT TWO ENGINES", "LB"}},
        {1858, {"SETTING 2 HOVER WEIGHT 0 FT TWO ENGINES", "LB"}},
        {1859, {"LIMIT 3 MAX SPEED TWO ENGINES", "KT"}},
        {1860, {"LIMIT 1 MAX SPEED TWO ENGINES", "KT"}},
        {1861, {"LIMIT 2 MAX SPEED ONE ENGINE", "KT"}},
        {1862, {"LIMIT 3 CLIMB RATE TWO ENGINES", "FT/MIN"}},
        {1863, {"LIMIT 1 CLIMB RATE TWO ENGINES", "FT/MIN"}},
        {1864, {"LIMIT 2 CLIMB RATE ONE ENGINE", "FT/MIN"}},
        {1865, {"SETTING 3 MAX SPEED TWO ENGINES", "KT"}},
        {1866, {"SETTING 2 MAX SPEED TWO ENGINES", "KT"}},
        {1867, {"SETTING 3 MAX SPEED ONE ENGINE", "KT"}},
        {1868, {"SETTING 2 MAX SPEED ONE ENGINE", "KT"}},
        {1869, {"SETTING 1 MAX SPEED ONE ENGINE", "KT"}},
        {1870, {"SETTING 3 CLIMB RATE TWO ENGINES", "FT/MIN"}},
        {1871, {"SETTING 2 CLIMB RATE TWO ENGINES", "FT/MIN"}},
        {1872, {"SETTING 3 CLIMB RATE ONE ENGINE", "FT/MIN"}},
        {1873, {"SETTING 2 CLIMB RATE ONE ENGINE", "FT/MIN"}},
        {1874, {"SETTING 1 CLIMB RATE ONE ENGINE", "FT/MIN"}},
        {1889, {"SETTING 3 HOVER WEIGHT 0 FT ONE ENGINE", "LB"}},
        {1891, {"SETTING 2 HOVER WEIGHT 0 FT ONE ENGINE", "LB"}},
        {1893, {"SETTING 1 HOVER WEIGHT 0 FT ONE ENGINE", "LB"}},
        {1894, {"SETTING 3 HOVER WEIGHT OGE ONE ENGINE", "LB"}},
        {1896, {"SETTING 2 HOVER WEIGHT OGE ONE ENGINE", "LB"}},
        {1898, {"SETTING 1 HOVER WEIGHT OGE ONE ENGINE", "LB"}},
        {1875, {"OPTIMUM ALTITUDE", "FT"}},
        {1876, {"STALL LIMIT SPEED", "KT"}},
        {1877, {"SECOND-LIST SERIES 2", ""}},
        {1878, {"SECOND-LIST SERIES 0", ""}},
        {1879, {"SECOND-LIST SERIES 1", ""}},
        {1884, {"AIRSPEED CORRECTION 3", "KT"}},
        {1885, {"AIRSPEED CORRECTION 2", "KT"}},
        {1886, {"LEAST-POWER SPEED MAX WEIGHT ONE ENG", "KT"}},
        {1887, {"LEAST-POWER SPEED MAX WEIGHT LAST", "KT"}},
        {1888, {"FIT VALUE AT LEAST-POWER SPEED", ""}},
    };
    return names;
}

std::vector<Output> outputs(const std::vector<std::int16_t>& ids) {
    std::vector<Output> list;
    for (std::int16_t id : ids) {
        Output output;
        output.id = id;
        const auto it = output_names().find(id);
        if (it != output_names().end()) {
            output.name = it->second.first;
            output.units = it->second.second;
        } else {
            output.name = "RESULT " + std::to_string(id);
        }
        list.push_back(output);
    }
    return list;
}

Mode mode(std::int16_t id, std::int16_t category, std::string name, std::vector<Input> inputs,
          const std::vector<std::int16_t>& output_ids) {
    Mode m;
    m.id = id;
    m.descriptor.category = category;
    m.descriptor.name = std::move(name);
    m.inputs = std::move(inputs);
    for (Input& input : common_inputs()) m.inputs.push_back(input);
    m.outputs = outputs(output_ids);
    return m;
}

constexpr std::int16_t kCruiseCategory = 1;
constexpr std::int16_t kTakeoffCategory = 3;
constexpr std::int16_t kLandingCategory = 4;
constexpr std::int16_t kUtilityCategory = 5;

const std::vector<std::int16_t> kOutputs5048{
    1785, 1768, 1780, 1775, 1798, 1324, 1726, 1725, 1737, 1745, 1759, 1760, 1754, 1755,
    1771, 1180, 1788, 1789, 1769, 1770, 1783, 1784, 1778, 1779, 1799, 1796, 1797, 1804,
    1732, 1734, 1731, 1733, 1740, 1741, 1748, 1749, 1791, 1792, 1702, 1721, 1772, 1773};
const std::vector<std::int16_t> kOutputs6007{1726, 1725, 1785, 1798, 1324, 1771,
                                             1180, 1732, 1734, 1731, 1733, 1788,
                                             1789, 1799, 1804, 1791, 1792, 1721};
const std::vector<std::int16_t> kOutputsCruise{
    1765, 1767, 1766, 1750, 1090, 1099, 1182, 673,  1771, 1180, 1785, 1768, 1737, 1888,
    1745, 1759, 1760, 1754, 1755, 1735, 1736, 1886, 1887, 1761, 1762, 1763, 1764, 1796,
    674,  1791, 1792, 1788, 1789, 1769, 1770, 1740, 1741, 1748, 1749, 415,  1077};
const std::vector<std::int16_t> kOutputs7023{
    1182, 673,  1163, 661,  1875, 1876, 1884, 1885, 1820, 1869, 1836, 1874, 1843, 1854,
    1819, 1868, 1835, 1866, 1873, 1842, 1871, 1853, 1818, 1867, 1834, 1865, 1872, 1841,
    1870, 1845, 1809, 1833, 1860, 1840, 1863, 1846, 1808, 1861, 1832, 1864, 1839, 1844,
    1807, 1831, 1859, 1838, 1862, 1000};
const std::vector<std::int16_t> kOutputs7024{
    1182, 1774, 1879, 1878, 1877, 1721, 1820, 1898, 1823, 1893, 1826, 1854, 1819, 1896,
    1822, 1856, 1891, 1825, 1858, 1853, 1818, 1894, 1821, 1855, 1889, 1824, 1857, 1845,
    1809, 1813, 1848, 1817, 1851, 1846, 1808, 1849, 1812, 1852, 1816, 1844, 1807, 1811,
    1847, 1815, 1850, 1000};

std::vector<Mode> parametric_modes(const Weights& w) {
    auto with = [&](std::vector<Input> extra) {
        std::vector<Input> inputs = point_inputs(w);
        for (Input& input : extra) inputs.push_back(input);
        return inputs;
    };
    const Input airspeed = real_input(kAirspeed, "EQUIVALENT AIRSPEED", "KT", 0.0, 200.0, 100.0);
    const Input wind = real_input(kWindSpeed, "WIND SPEED", "KT", 0.0, 60.0, 10.0);
    const Input direction = real_input(kWindDirection, "RELATIVE WIND DIRECTION", "DEG", 0.0, 360.0, 0.0);
    const Input second = real_input(kSecondAirspeed, "SECOND AIRSPEED", "KT", 0.0, 200.0, 100.0);
    return {
        mode(kHoverTakeoffMode, kTakeoffCategory, "HOVER TAKEOFF",
             with({real_input(kFirstCondition, "FIRST CONDITION", "", 0.0, 2.0, 1.0),
                   real_input(kLastCondition, "LAST CONDITION", "", 0.0, 2.0, 1.0), wind,
                   direction}),
             kOutputs5048),
        mode(kHoverLandingMode, kLandingCategory, "HOVER LANDING", with({wind, direction}),
             kOutputs6007),
        mode(kCruiseMode3158, kCruiseCategory, "CRUISE", with({airspeed, second}),
             kOutputsCruise),
        mode(kCruiseMode7176, kUtilityCategory, "CRUISE SPEEDS", with({airspeed, second}),
             kOutputsCruise),
        mode(kCruiseTableMode, kUtilityCategory, "CRUISE BY POWER SETTING",
             with({real_input(kTime, "TIME", "MIN", 0.0, 600.0, 60.0),
                   real_input(kFuel, "FUEL", "LB", 0.0, 5000.0, 2000.0), airspeed, second}),
             kOutputs7023),
        mode(kHoverTableMode, kUtilityCategory, "HOVER BY POWER SETTING", with({direction}),
             kOutputs7024),
    };
}

modelkit::Model model_file(std::string file_name, std::int16_t id, std::string title,
                           const Weights& w) {
    modelkit::Model model;
    model.file_name = file_name;
    model.extension = ".apx";
    model.header.date = "Mon Mar 02 10:00:00 2026";
    model.header.version = 4.07f;
    model.model_id = id;
    model.info.title = std::move(title);
    std::string prefix = file_name;
    for (char& c : prefix) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    model.info.prefixes = {prefix, prefix, prefix, prefix};
    model.info.descriptions = {"PARAMETRIC ROTORCRAFT MODEL", "SAMPLE DATA FROM TEXTBOOK FORMULAS"};
    model.modes = parametric_modes(w);
    return model;
}

Series2 series2(double scale1, double scale2, double factor, std::vector<std::vector<double>> c) {
    Series2 s;
    s.scale1 = scale1;
    s.scale2 = scale2;
    s.factor = factor;
    s.c = std::move(c);
    return s;
}

// A speed limit falling with density altitude (x, ft), one curve per weight.
Family speed_limit_family(double sea_level, double per_10000_ft, double per_1000_lb) {
    Family f;
    for (double weight : {12000.0, 16000.0, 20000.0}) {
        Curve c;
        c.parameter = weight;
        for (double h : {0.0, 5000.0, 10000.0, 15000.0, 20000.0}) {
            const double v = sea_level - per_10000_ft * h / 10000.0 -
                             per_1000_lb * (weight - 12000.0) / 1000.0;
            c.points.emplace_back(h, v);
        }
        f.curves.push_back(c);
    }
    return f;
}

// Wind limits around the aircraft: radius (kt) by relative direction (deg),
// one curve per category.
Family wind_polar() {
    Family f;
    const double radii[] = {17.0, 30.0, 45.0};
    for (int k = 0; k < 3; ++k) {
        Curve c;
        c.parameter = k + 1.0;
        for (double angle = 0.0; angle <= 360.0; angle += 45.0) {
            // Weaker limits from the side than from ahead.
            const double r = radii[k] * (1.0 - 0.25 * std::fabs(std::sin(angle * std::numbers::pi / 180.0)));
            c.points.emplace_back(angle, r);
        }
        f.curves.push_back(c);
    }
    return f;
}

// Percentage of power available lost with engine anti-ice, by pressure
// altitude (x) and temperature (parameter).
Family anti_ice_loss() {
    Family f;
    for (double t : {-30.0, -10.0, 5.0}) {
        Curve c;
        c.parameter = t;
        for (double h : {0.0, 10000.0, 20000.0}) c.points.emplace_back(h, 3.0 + 0.05 * (t + 30.0) + h / 10000.0);
        f.curves.push_back(c);
    }
    return f;
}

Increment constant(std::int16_t side, std::int16_t index, double factor, double fixed,
                   std::size_t entries) {
    Increment b;
    b.kind = 1;
    b.side = side;
    b.table_forms.assign(entries, 0);
    b.constant_index = index;
    b.constant_factor = factor;
    b.fixed_increment = fixed;
    return b;
}

// Option items: stores (0, drag power on side 0), a particle separator (1,
// a constant loss on side 1), a hoist (2, side 0), engine anti-ice (3, a
// percentage of power available per setting on side 1), stores and hoist
// together (4, side 0). The second pass gives each table's other side.
std::vector<std::vector<Increment>> increment_passes(std::size_t entries) {
    Increment stores;
    stores.kind = 0;
    stores.side = 0;
    stores.table_forms.assign(entries, 0);
    stores.selection = 0;
    stores.lower = {-50.0};
    stores.upper = {50.0};
    stores.polys = {series2(10000.0, 100.0, 10.0, {{6.0, 0.0}, {0.5, 0.0}})};
    stores.fixed_increment = 12.0;

    Increment anti_ice;
    anti_ice.kind = 0;
    anti_ice.side = 1;
    anti_ice.form = 1;
    anti_ice.table_forms.assign(entries, 1);
    anti_ice.selection = 1;
    anti_ice.families.assign(entries, anti_ice_loss());
    anti_ice.fixed_increment = 20.0;

    Increment combined = stores;
    combined.polys = {series2(10000.0, 100.0, 10.0, {{9.0, 0.0}, {0.8, 0.0}})};
    combined.fixed_increment = 0.0;

    std::vector<Increment> first{stores, constant(1, 0, 1.0, 0.0, entries),
                                 constant(0, 1, 0.5, 8.0, entries), anti_ice, combined};
    std::vector<Increment> second{constant(1, -1, 0.0, 0.0, entries),
                                  constant(0, 0, 0.0, 0.0, entries),
                                  constant(1, 1, 0.0, 0.0, entries),
                                  constant(0, 0, 0.0, 0.0, entries),
                                  constant(1, 0, 0.0, 0.0, entries)};
    return {first, second};
}

struct Airframe {
    double diameter, tip_speed, solidity, drag_area, download;
    std::int16_t units;
    double transmission_efficiency, accessory_power;
};

paramkit::XptData rotor_data(const std::string& name, const Airframe& a,
                             const paramkit::RotorCoefficients& rotor) {
    paramkit::XptData d;
    d.major = 2;
    d.minor = 9;
    d.name = name;
    d.ground_effect_law = 1;
    d.rotor_diameter = a.diameter;
    d.tip_speed = a.tip_speed;
    d.solidity = a.solidity;
    d.disk_area = std::numbers::pi * a.diameter * a.diameter / 4.0;
    d.download_fraction = a.download;
    d.second_diameter = a.diameter * 0.19;  // the tail rotor
    d.airframe_drag_area = a.drag_area;
    d.climb_efficiency = 0.85;
    d.unit_count = a.units;
    d.tag = "SMPL";
    d.transmission_efficiency = a.transmission_efficiency;
    d.accessory_power = a.accessory_power;
    d.referred_scale = 1.0;
    d.referred_exp = {0.5, 0.5, 1.0, 0.5, 1.0};
    d.ooge_height = a.diameter * 1.5;
    d.ground_effect_offset = 5.0;
    d.ground_effect_weight = 0.0;
    d.hover = paramkit::fit_hover_series(rotor);
    d.mu_threshold = 0.05;
    d.forward = paramkit::fit_forward_series(rotor);
    // Temperature factor: 1.03 - 0.002 t, temperature clamped to -50..50 C,
    // never below a tenth of the condition.
    d.temperature_factor = series2(100.0, 10.0, 1.0, {{1.03}, {-0.2}});
    d.temperature_factor.limits = {0.0, 0.0, 50.0, -50.0};
    d.base_increment = 0.0;
    d.increment_constants = {45.0, 80.0};
    d.option_increment = 25.0;
    // Fit 0 to 2 of the second list: idle fuel flows per engine by pressure
    // altitude and temperature.
    d.list2_polys = {series2(10000.0, 100.0, 100.0, {{1.5, 0.05}, {-0.15, 0.0}}),
                     series2(10000.0, 100.0, 100.0, {{2.0, 0.05}, {-0.2, 0.0}}),
                     series2(10000.0, 100.0, 100.0, {{2.6, 0.05}, {-0.25, 0.0}})};
    for (Series2& s : d.list2_polys) s.limits = {0.0, 20000.0, -50.0, 50.0};
    d.altitude_families = {speed_limit_family(155.0, 15.0, 1.5), speed_limit_family(135.0, 12.0, 1.0),
                           speed_limit_family(150.0, 14.0, 1.5), speed_limit_family(160.0, 15.0, 1.5),
                           speed_limit_family(152.0, 10.0, 1.0)};
    d.correction_d = {0.0, 0.0};
    d.correction_e = {-1000.0, 16000.0};  // 1 kt less per 1000 lb over 16000 lb
    d.spare_curves.curves = {Curve{1.0, {{0.0, 0.0}, {1.0, 1.0}}}};
    d.envelope_params = {0.5, 1.0, -40.0};
    d.envelope = speed_limit_family(150.0, 10.0, 1.0);
    // Airspeed corrections: indicated to calibrated and back.
    d.poly1_records = {
        {"IAS", "CAS", {{0.0, 200.0}, 100.0, 100.0, {0.02, 0.99}}},
        {"CAS", "IAS", {{0.0, 200.0}, 100.0, 100.0, {-0.02, 1.01}}},
        {"IAS", "CAS2", {{0.0, 200.0}, 100.0, 100.0, {0.03, 0.985, 0.01}}},
        {"IAS", "CAS3", {{0.0, 200.0}, 100.0, 100.0, {-0.01, 1.005}}},
    };
    d.polar = wind_polar();
    return d;
}

template <std::size_t N>
std::array<std::int16_t, N> all_on() {
    std::array<std::int16_t, N> flags{};
    flags.fill(1);
    return flags;
}

// Every result asked for; full rotor speed, both conditions and every factor 1.
paramkit::CfgData all_requested(std::size_t list1, std::size_t list2) {
    paramkit::CfgData c;
    c.rotor_speed = 100.0;
    c.first_condition = 1.0;
    c.last_condition = 1.0;
    c.fuel_flow_factor = 1.0;
    c.power_required_factor = 1.0;
    c.power_available_factor = 1.0;
    c.flags5048 = all_on<39>();
    c.flags6007 = all_on<19>();
    c.flags_cruise = all_on<37>();
    for (int mode = 0; mode < 2; ++mode) {
        c.list1_flags[static_cast<std::size_t>(mode)].assign(list1, {1, 1, 1});
        c.list2_flags[static_cast<std::size_t>(mode)].assign(list2, {1, 1, 1});
        c.scalar_flags[static_cast<std::size_t>(mode)] = all_on<8>();
    }
    return c;
}

ParametricSample make_twin_rotorcraft() {
    ParametricSample s;
    s.rotor = {0.0826, 0.0095, 1.15, 1.5};
    const Airframe twin{53.7, 725.0, 0.0826, 32.0, 0.03, 2, 0.96, 60.0};
    s.xpt = rotor_data("SAMPLE TWIN ROTORCRAFT", twin, s.rotor);
    s.xpt.power_type = 0;
    s.xpt.list1 = {{"MCP", 1.0}, {"IRP", 1.08}, {"OEI 2.5 MIN", 1.2}};
    // Unit power q = 1000 s (1.09 - 0.003 t), then q (1 - 0.28 h' + 0.02 h'^2)
    // with h' the pressure altitude in 10000 ft.
    s.xpt.power_a = series2(1.0, 100.0, 1000.0, {{0.0, 0.0}, {1.09, -0.3}});
    s.xpt.power_b = series2(1000.0, 10000.0, 1000.0, {{0.0, 0.0, 0.0}, {1.0, -0.28, 0.02}});
    s.xpt.power_a.limits = {0.8, 1.3, -50.0, 50.0};
    s.xpt.power_b.limits = {0.0, 2000.0, 0.0, 20000.0};
    s.xpt.increment_passes = increment_passes(s.xpt.list1.size());
    s.xpt.list2 = {{"XMSN TWIN", 1250.0}, {"XMSN OEI", 1450.0}, {"ENG LIMIT", 1600.0}};
    // Fuel flow per engine: 100 (1.6 + 3.7 p' + 0.8 h' + 0.1 t'), p' the
    // power in 1000 hp, h' the altitude in 10000 ft, t' the temperature in 100 C.
    s.xpt.fuel_flow_type = 0;
    s.xpt.fuel_flow.scale1 = 10000.0;
    s.xpt.fuel_flow.scale2 = 100.0;
    s.xpt.fuel_flow.scale3 = 1000.0;
    s.xpt.fuel_flow.factor = 100.0;
    s.xpt.fuel_flow.limits = {0.0, 20000.0, -50.0, 50.0, 0.0, 2000.0};
    s.xpt.fuel_flow.c = {{{1.6, 3.7}, {0.1, 0.0}}, {{0.5, 0.0}, {0.0, 0.0}}};

    s.cfg = all_requested(s.xpt.list1.size(), s.xpt.list2.size());
    s.cfg.specific = true;
    s.cfg.max_weight = 22000.0;
    s.cfg.height_above_ground = 5.0;
    s.cfg.start_weight = 17000.0;
    s.cfg.landing_weight = 16000.0;
    s.cfg.line4 = {2, 0, 1, 0};  // one engine: OEI rating under the OEI limit; two: MCP
    s.cfg.line5 = {2, 1, 1, 0};  // the second variant: IRP on two engines
    s.cfg.fuel_flow = 900.0;

    s.model = model_file("rotor2", kTwinRotorcraftId, "SAMPLE TWIN ROTORCRAFT",
                         {10000.0, 22000.0, 17000.0});
    return s;
}

ParametricSample make_single_rotorcraft() {
    ParametricSample s;
    s.rotor = {0.07, 0.0095, 1.15, 1.5};
    const Airframe single{35.0, 700.0, 0.07, 11.0, 0.03, 1, 0.97, 20.0};
    s.xpt = rotor_data("SAMPLE SINGLE ROTORCRAFT", single, s.rotor);
    s.xpt.power_type = 1;
    s.xpt.list1 = {{"MCP", 0.0}, {"TAKEOFF", 0.0}};
    // One series per rating over pressure altitude (10000 ft) and temperature
    // (100 C): 600 or 680 hp at sea level, falling with both.
    s.xpt.power_tables = {series2(10000.0, 100.0, 100.0, {{6.2, -1.2}, {-1.6, 0.0}, {0.1, 0.0}}),
                          series2(10000.0, 100.0, 100.0, {{7.0, -1.4}, {-1.8, 0.0}, {0.1, 0.0}})};
    for (Series2& table : s.xpt.power_tables) table.limits = {0.0, 20000.0, -50.0, 50.0};
    s.xpt.increment_passes = increment_passes(s.xpt.list1.size());
    s.xpt.list2 = {{"XMSN LIMIT", 620.0}};
    // Referred fuel flow: 100 (1.3 + 3.9 p') against referred power p' in 1000 hp.
    s.xpt.fuel_flow_type = 1;
    s.xpt.referred_flow = {{0.0, 1000.0}, 1000.0, 100.0, {1.3, 3.9}};

    s.cfg = all_requested(s.xpt.list1.size(), s.xpt.list2.size());
    s.cfg.specific = false;
    s.cfg.header = {0, 1};  // counted and extended
    s.cfg.max_weight = 5800.0;
    s.cfg.height_above_ground = 4.0;
    s.cfg.start_weight = 5000.0;
    s.cfg.landing_weight = 4800.0;
    s.cfg.line4 = {1, 1, 0, 0};
    s.cfg.line5 = {0, 0, -1, -1};
    s.cfg.fuel_flow = 250.0;

    s.model = model_file("rotor1", kSingleRotorcraftId, "SAMPLE SINGLE ROTORCRAFT",
                         {3000.0, 6000.0, 5000.0});
    return s;
}

}  // namespace

// The fits take a while: each sample is authored once.
ParametricSample twin_rotorcraft() {
    static const ParametricSample sample = make_twin_rotorcraft();
    return sample;
}

ParametricSample single_rotorcraft() {
    static const ParametricSample sample = make_single_rotorcraft();
    return sample;
}

namespace {

// The twin's data under another id, with a configuration that leaves the
// cruise weight and the rotor speed to the defaults of opening.
ParametricSample defaults_model(std::int16_t id, const std::string& file_name) {
    ParametricSample s = twin_rotorcraft();
    s.cfg.start_weight = 0.0;
    s.cfg.rotor_speed = 0.0;
    s.cfg.line4 = {1, 1, 1, 1};
    s.cfg.line5 = {1, 1, 1, 1};
    s.model = model_file(file_name, id, "DEFAULTS OF MODEL " + std::to_string(id),
                         {10000.0, 22000.0, 17000.0});
    return s;
}

}  // namespace

std::vector<ParametricSample> parametric_samples() {
    return {twin_rotorcraft(), single_rotorcraft()};
}

std::vector<ParametricSample> defaults_models() {
    return {defaults_model(kLightDefaultsId, "rotorl"),
            defaults_model(kHeavyDefaultsId, "rotorh")};
}

std::vector<std::string> parametric_file_names(const ParametricSample& sample) {
    std::vector<std::string> names = modelkit::file_names(sample.model);
    names.push_back(sample.model.file_name + ".xpt");
    names.push_back(sample.model.file_name + ".cfg");
    return names;
}

void write_parametric_sample(const ParametricSample& sample,
                             const std::filesystem::path& directory) {
    modelkit::write_model(sample.model, directory);
    const std::vector<std::uint8_t> bytes = paramkit::xpt_bytes(sample.xpt);
    const auto write = [&](const std::string& name, const char* data, std::size_t size) {
        std::ofstream file(directory / name, std::ios::binary | std::ios::trunc);
        file.write(data, static_cast<std::streamsize>(size));
        if (!file) throw std::runtime_error("cannot write " + (directory / name).string());
    };
    write(sample.model.file_name + ".xpt", reinterpret_cast<const char*>(bytes.data()),
          bytes.size());
    const std::string text = paramkit::cfg_text(sample.cfg);
    write(sample.model.file_name + ".cfg", text.data(), text.size());
}

void write_parametric_samples(const std::filesystem::path& directory) {
    for (const ParametricSample& sample : parametric_samples()) {
        write_parametric_sample(sample, directory);
    }
}

void write_defaults_models(const std::filesystem::path& directory) {
    for (const ParametricSample& sample : defaults_models()) {
        write_parametric_sample(sample, directory);
    }
}

}  // namespace sample_models
