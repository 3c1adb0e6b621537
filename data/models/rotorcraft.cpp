#include "models/rotorcraft.h"

#include <cctype>
#include <cmath>
#include <fstream>
#include <map>
#include <numbers>
#include <set>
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

std::vector<Input> point_inputs(const Weights& w, double ceiling) {
    return {real_input(kGrossWeight, "GROSS WEIGHT", "LB", w.low, w.high, w.start),
            real_input(kPressureAltitude, "PRESSURE ALTITUDE", "FT", -1000.0, ceiling, 0.0),
            real_input(kTemperature, "OUTSIDE AIR TEMPERATURE", "C", -50.0, 50.0, 15.0)};
}

// The climb rate is the mode's own: a hover climbs vertically, a cruise
// climbs at its airspeed.
std::vector<Input> common_inputs(const Input& climb) {
    return {climb,
            real_input(kExtraDragArea, "ADDITIONAL DRAG AREA", "FT2", 0.0, 50.0, 0.0),
            switch_input(kStoresOption, "EXTERNAL STORES"),
            switch_input(kAntiIceOption, "ENGINE ANTI-ICE")};
}

// Names and units of the outputs the parametric model writes, but for the
// per-entry results of modes 7023 and 7024, which are named after the
// model's list entries. Powers are per cent of one engine's rated power.
const std::map<std::int16_t, std::pair<const char*, const char*>>& output_names() {
    static const std::map<std::int16_t, std::pair<const char*, const char*>> names{
        {415, {"PRESSURE ALTITUDE", "FT"}},
        {661, {"FUEL USED", "LB"}},
        {673, {"FUEL FLOW", "LB/HR"}},
        {674, {"FUEL FLOW ONE ENGINE", "LB/HR"}},
        {1077, {"SPECIFIC RANGE", "NM/LB"}},
        {1090, {"EQUIVALENT AIRSPEED", "KT"}},
        {1099, {"TRUE AIRSPEED", "KT"}},
        {1163, {"ENDURANCE", "MIN"}},
        {1180, {"TEMPERATURE FACTOR", ""}},
        {1182, {"POWER REQUIRED", "%"}},
        {1324, {"HOVER POWER REQUIRED OGE", "%"}},
        {1702, {"HOVER POWER IGE AT MAXIMUM WEIGHT", "%"}},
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
        {1768, {"ALTERNATE RATING POWER", "%"}},
        {1769, {"ALTERNATE RATING POWER ONE ENGINE", "%"}},
        {1770, {"ALTERNATE RATING POWER LAST CONDITION", "%"}},
        {1771, {"MEAN CONDITION", ""}},
        {1772, {"FIRST CONDITION", ""}},
        {1773, {"LAST CONDITION", ""}},
        {1774, {"HOVER POWER AT LIMITING WEIGHT", "%"}},
        {1775, {"HOVER POWER AT ALLOWED WEIGHT OGE", "%"}},
        {1778, {"HOVER POWER ALLOWED OGE ONE ENGINE", "%"}},
        {1779, {"HOVER POWER ALLOWED OGE LAST", "%"}},
        {1780, {"HOVER POWER AT ALLOWED WEIGHT IGE", "%"}},
        {1783, {"HOVER POWER ALLOWED IGE ONE ENGINE", "%"}},
        {1784, {"HOVER POWER ALLOWED IGE LAST", "%"}},
        {1785, {"POWER AVAILABLE", "%"}},
        {1788, {"POWER AVAILABLE ONE ENGINE", "%"}},
        {1789, {"POWER AVAILABLE LAST CONDITION", "%"}},
        {1791, {"TEMPERATURE FACTOR FIRST CONDITION", ""}},
        {1792, {"TEMPERATURE FACTOR LAST CONDITION", ""}},
        {1796, {"POWER REQUIRED ONE ENGINE", "%"}},
        {1797, {"HOVER POWER IGE ONE ENGINE COPY", "%"}},
        {1798, {"HOVER POWER REQUIRED IGE", "%"}},
        {1799, {"HOVER POWER IGE ONE ENGINE", "%"}},
        {1804, {"HOVER POWER OGE ONE ENGINE", "%"}},
        {1875, {"OPTIMUM ALTITUDE", "FT"}},
        {1876, {"STALL LIMIT SPEED", "KT"}},
        {1877, {"FLAT PITCH FUEL FLOW", "LB/HR"}},
        {1878, {"GROUND IDLE FUEL FLOW", "LB/HR"}},
        {1879, {"FLIGHT IDLE FUEL FLOW", "LB/HR"}},
        {1884, {"AIRSPEED CORRECTION IN CLIMB", "KT"}},
        {1885, {"AIRSPEED CORRECTION IN LEVEL FLIGHT", "KT"}},
        {1886, {"LEAST-POWER SPEED MAX WEIGHT ONE ENG", "KT"}},
        {1887, {"LEAST-POWER SPEED MAX WEIGHT LAST", "KT"}},
        {1888, {"CORRECTED LEAST-POWER SPEED", "KT"}},
    };
    return names;
}

Output output(std::int16_t id, std::string name, std::string units) {
    Output o;
    o.id = id;
    o.name = std::move(name);
    o.units = std::move(units);
    return o;
}

std::vector<Output> outputs(const std::vector<std::int16_t>& ids) {
    std::vector<Output> list;
    for (std::int16_t id : ids) {
        const auto& [name, units] = output_names().at(id);
        list.push_back(output(id, name, units));
    }
    return list;
}

constexpr std::int16_t kWindOutput = 1721;  // the wind category, or the wind limit
constexpr std::int16_t kCruiseCategory = 1;
constexpr std::int16_t kTakeoffCategory = 3;
constexpr std::int16_t kLandingCategory = 4;
constexpr std::int16_t kUtilityCategory = 5;

// Every output each mode may write, in the order the modes list them.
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
const std::vector<std::int16_t> kScalars7023{1182, 673, 1163, 661, 1875, 1876, 1884, 1885};
const std::vector<std::int16_t> kScalars7024{1182, 1774, 1879, 1878, 1877, 1721};

// The speeds mode 5048 gives at the cruise point, a point the mode neither
// shows nor sets: the last cruise calculation leaves it, or the opening
// defaults (20000 lb, more than the single ever weighs). The samples do not
// ask for them (flags 27 to 36).
const std::set<std::int16_t> kCruisePointSpeeds5048{1737, 1740, 1741, 1745, 1748,
                                                    1749, 1754, 1755, 1759, 1760};

// What a model of one engine never computes: the mean and the last
// condition, and in cruise the searches that only a second engine runs.
const std::set<std::int16_t> kMultiEngineOnly{
    1733, 1734, 1735, 1736, 1741, 1749, 1754, 1755, 1759, 1760, 1762, 1764,
    1770, 1771, 1779, 1784, 1789, 1792, 1886, 1887, 1888};

std::vector<std::int16_t> computed(const std::vector<std::int16_t>& ids, bool multi_engine,
                                   const std::set<std::int16_t>& not_requested = {}) {
    std::vector<std::int16_t> kept;
    for (std::int16_t id : ids) {
        if (not_requested.count(id) != 0) continue;
        if (multi_engine || kMultiEngineOnly.count(id) == 0) kept.push_back(id);
    }
    return kept;
}

// Where the bridge puts per-entry result r of list entry e in modes 7023
// and 7024: the first id holds it, a second one a copy.
struct EntrySlot {
    int result;
    std::size_t entry;
    std::vector<std::int16_t> cruise_ids;  // mode 7023
    std::vector<std::int16_t> hover_ids;   // mode 7024
};

const std::vector<EntrySlot> kFirstListSlots{
    {0, 0, {1820}, {1820}},             {1, 0, {1869}, {1898}},
    {2, 0, {1836}, {1823}},             {3, 0, {1874}, {1893}},
    {4, 0, {1843}, {1826}},             {0, 1, {1854, 1819}, {1854, 1819}},
    {1, 1, {1868, 1835}, {1896, 1822}}, {2, 1, {1866}, {1856}},
    {3, 1, {1873, 1842}, {1891, 1825}}, {4, 1, {1871}, {1858}},
    {0, 2, {1853, 1818}, {1853, 1818}}, {1, 2, {1867, 1834}, {1894, 1821}},
    {2, 2, {1865}, {1855}},             {3, 2, {1872, 1841}, {1889, 1824}},
    {4, 2, {1870}, {1857}}};
// A second list of three or more entries.
const std::vector<EntrySlot> kSecondListSlots{
    {0, 0, {1845, 1809}, {1845, 1809}}, {1, 0, {1833}, {1813}},
    {2, 0, {1860}, {1848}},             {3, 0, {1840}, {1817}},
    {4, 0, {1863}, {1851}},             {0, 1, {1846, 1808}, {1846, 1808}},
    {1, 1, {1861, 1832}, {1849, 1812}}, {3, 1, {1864, 1839}, {1852, 1816}},
    {0, 2, {1844, 1807}, {1844, 1807}}, {1, 2, {1831}, {1811}},
    {2, 2, {1859}, {1847}},             {3, 2, {1838}, {1815}},
    {4, 2, {1862}, {1850}}};
// A second list of one or two entries.
const std::vector<EntrySlot> kShortSecondListSlots{
    {0, 0, {1846}, {1846}}, {1, 0, {1861}, {1849}}, {3, 0, {1864}, {1852}},
    {0, 1, {1845}, {1845}}, {2, 1, {1860}, {1848}}, {4, 1, {1863}, {1851}}};

// Results 0 to 4 of an entry: its power, then a speed (7023) or a hover
// weight out of ground effect (7024) and a climb rate (7023) or a hover
// weight at 0 ft (7024), each with one engine and with two.
Output entry_output(std::int16_t id, const paramkit::Entry& entry, bool second_list, bool hover,
                    const EntrySlot& slot, bool multi_engine) {
    std::string name = entry.name;
    std::string units = "%";
    if (slot.result == 0) {
        name += second_list ? " POWER" : " POWER AVAILABLE";
    } else if (slot.result == 1 || slot.result == 2) {
        name += hover ? " HOVER WT OGE" : " MAX SPEED";
        units = hover ? "LB" : "KT";
    } else {
        name += hover ? " HOVER WT 0 FT" : " CLIMB RATE";
        units = hover ? "LB" : "FT/MIN";
    }
    if (multi_engine && slot.result != 0) name += slot.result % 2 == 1 ? " ONE ENG" : " TWO ENG";
    return output(id, name, units);
}

// The outputs of mode 7023 or 7024 for the model's lists: entries the lists
// lack are not written, and a model of one engine writes its two-engine
// results as copies of the one-engine ones, which it does not list.
std::vector<Output> entry_mode_outputs(const paramkit::XptData& xpt, const paramkit::CfgData& cfg,
                                       bool hover) {
    const bool multi_engine = xpt.unit_count > 1;
    std::vector<std::int16_t> scalars = kScalars7024;
    if (!hover) {
        // Scalar k of mode 7023 answers its request flag k.
        scalars.clear();
        for (std::size_t k = 0; k < kScalars7023.size(); ++k) {
            if (cfg.scalar_flags[1][k] != 0) scalars.push_back(kScalars7023[k]);
        }
    }
    std::vector<Output> list = outputs(scalars);
    // In the hover tables the polar answers the wind limit at the wind's
    // direction, not a category.
    for (Output& o : list) {
        if (hover && o.id == kWindOutput) o = output(kWindOutput, "WIND LIMIT", "KT");
    }
    const auto add = [&](const std::vector<EntrySlot>& slots, const std::vector<paramkit::Entry>& entries,
                         bool second_list) {
        for (const EntrySlot& slot : slots) {
            if (slot.entry >= entries.size()) continue;
            if (!multi_engine && (slot.result == 2 || slot.result == 4)) continue;
            const std::vector<std::int16_t>& ids = hover ? slot.hover_ids : slot.cruise_ids;
            for (std::size_t k = 0; k < ids.size(); ++k) {
                Output o = entry_output(ids[k], entries[slot.entry], second_list, hover, slot,
                                        multi_engine);
                if (k > 0) o.name += " COPY";
                list.push_back(o);
            }
        }
    };
    add(kFirstListSlots, xpt.list1, false);
    add(xpt.list2.size() >= 3 ? kSecondListSlots : kShortSecondListSlots, xpt.list2, true);
    return list;
}

Mode mode(std::int16_t id, std::int16_t category, std::string name, std::vector<Input> inputs,
          const Input& climb, std::vector<Output> mode_outputs) {
    Mode m;
    m.id = id;
    m.descriptor.category = category;
    m.descriptor.name = std::move(name);
    m.inputs = std::move(inputs);
    for (Input& input : common_inputs(climb)) m.inputs.push_back(input);
    m.outputs = std::move(mode_outputs);
    return m;
}

std::vector<Mode> parametric_modes(const Weights& w, double cruise_ceiling,
                                   const paramkit::XptData& xpt, const paramkit::CfgData& cfg) {
    const bool multi_engine = xpt.unit_count > 1;
    auto with = [&](std::vector<Input> extra, double ceiling = 20000.0) {
        std::vector<Input> inputs = point_inputs(w, ceiling);
        for (Input& input : extra) inputs.push_back(input);
        return inputs;
    };
    // Descending faster than 1000 ft/min the rotor would need no power at
    // the light weights (the fitted power turns negative): the rotor then
    // leaves the states the power formulas describe.
    const Input climb = real_input(kClimbRate, "RATE OF CLIMB", "FT/MIN", -1000.0, 3000.0, 0.0);
    // The cruise modes' first condition flies on one engine, which climbs at
    // no more than about 500 ft/min at the default weight.
    const Input cruise_climb = real_input(kClimbRate, "RATE OF CLIMB", "FT/MIN", -1000.0, 500.0, 0.0);
    const Input wind = real_input(kWindSpeed, "WIND SPEED", "KT", 0.0, 60.0, 10.0);
    const Input direction = real_input(kWindDirection, "RELATIVE WIND DIRECTION", "DEG", 0.0, 360.0, 0.0);
    // With one engine every condition flies the one airspeed: the second
    // input, which would take its place, is not offered.
    std::vector<Input> airspeeds{real_input(kAirspeed, "EQUIVALENT AIRSPEED", "KT", 0.0, 200.0, 100.0)};
    if (multi_engine) {
        airspeeds.push_back(
            real_input(kSecondAirspeed, "EQUIVALENT AIRSPEED ONE ENGINE", "KT", 0.0, 120.0, 100.0));
    }
    std::vector<Input> cruise_table{real_input(kTime, "TIME", "MIN", 0.0, 600.0, 60.0),
                                    real_input(kFuel, "FUEL", "LB", 0.0, 5000.0, 2000.0)};
    cruise_table.insert(cruise_table.end(), airspeeds.begin(), airspeeds.end());
    return {
        mode(kHoverTakeoffMode, kTakeoffCategory, "HOVER TAKEOFF",
             with({real_input(kFirstCondition, "FIRST CONDITION", "", 0.0, 2.0, 1.0),
                   real_input(kLastCondition, "LAST CONDITION", "", 0.0, 2.0, 1.0), wind,
                   direction}),
             climb, outputs(computed(kOutputs5048, multi_engine, kCruisePointSpeeds5048))),
        mode(kHoverLandingMode, kLandingCategory, "HOVER LANDING", with({wind, direction}),
             climb, outputs(computed(kOutputs6007, multi_engine))),
        mode(kCruiseMode3158, kCruiseCategory, "CRUISE", with(airspeeds, cruise_ceiling),
             cruise_climb, outputs(computed(kOutputsCruise, multi_engine))),
        mode(kCruiseMode7176, kUtilityCategory, "CRUISE SPEEDS", with(airspeeds, cruise_ceiling),
             cruise_climb, outputs(computed(kOutputsCruise, multi_engine))),
        mode(kCruiseTableMode, kUtilityCategory, "CRUISE BY POWER SETTING", with(cruise_table),
             climb, entry_mode_outputs(xpt, cfg, false)),
        mode(kHoverTableMode, kUtilityCategory, "HOVER BY POWER SETTING", with({direction}),
             climb, entry_mode_outputs(xpt, cfg, true)),
    };
}

// The cruise ceiling bounds the pressure altitude of the cruise modes.
modelkit::Model model_file(std::string file_name, std::int16_t id, std::string title,
                           const Weights& w, double cruise_ceiling, const paramkit::XptData& xpt,
                           const paramkit::CfgData& cfg) {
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
    model.modes = parametric_modes(w, cruise_ceiling, xpt, cfg);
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
// one curve per category, 1 to 3; a wind beyond the last limit falls in
// category 0, no category, on a curve beyond any wind. The hover tables'
// search for where the category becomes 0 then finds the wind limit.
Family wind_polar() {
    Family f;
    const double radii[] = {17.0, 30.0, 45.0, 200.0};
    const double categories[] = {1.0, 2.0, 3.0, 0.0};
    for (int k = 0; k < 4; ++k) {
        Curve c;
        c.parameter = categories[k];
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

// Option items, in per cent of one engine's rated power: stores (0, drag
// power on side 0), a particle separator (1, a constant loss on side 1), a
// hoist (2, side 0), engine anti-ice (3, a percentage of power available per
// setting on side 1), stores and hoist together (4, side 0). The second pass
// gives each table's other side.
std::vector<std::vector<Increment>> increment_passes(std::size_t entries) {
    Increment stores;
    stores.kind = 0;
    stores.side = 0;
    stores.table_forms.assign(entries, 0);
    stores.selection = 0;
    stores.lower = {-50.0};
    stores.upper = {50.0};
    stores.polys = {series2(10000.0, 100.0, 1.0, {{6.0, 0.0}, {0.5, 0.0}})};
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
    combined.polys = {series2(10000.0, 100.0, 1.0, {{9.0, 0.0}, {0.8, 0.0}})};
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
    double rated_power;  // shaft horsepower of one engine at 100 per cent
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
    // The model's powers are per cent of one engine's rated power, as torque
    // is in a rotorcraft manual: the divisor of the power conversion turns
    // rotor and accessory horsepower into that per cent.
    d.transmission_efficiency = a.transmission_efficiency * a.rated_power / 100.0;
    d.accessory_power = a.accessory_power;
    d.referred_scale = 1.0;
    d.referred_exp = {0.5, 0.5, 1.0, 0.5, 1.0};
    d.ooge_height = a.diameter * 1.5;
    // The rotor stands a quarter of its diameter above the skids, whose
    // height above ground the hover modes take.
    d.ground_effect_offset = a.diameter * 0.25;
    d.ground_effect_weight = 0.0;
    d.hover = paramkit::fit_hover_series(rotor);
    d.mu_threshold = 0.05;
    d.forward = paramkit::fit_forward_series(rotor);
    // Temperature factor: 1.03 - 0.002 t, temperature clamped to -50..50 C,
    // never below a tenth of the condition.
    d.temperature_factor = series2(100.0, 10.0, 1.0, {{1.03}, {-0.2}});
    d.temperature_factor.limits = {0.0, 0.0, 50.0, -50.0};
    d.base_increment = 0.0;
    d.increment_constants = {4.0, 7.0};
    d.option_increment = 2.0;
    // Fit 0 to 2 of the second list: the fuel flows at ground idle, at flight
    // idle and at full rotor speed with flat pitch (lb/hr per engine, the
    // engine counts them for all engines), by pressure altitude and
    // temperature.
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
    for (std::size_t flag = 27; flag <= 36; ++flag) c.flags5048[flag] = 0;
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
    s.rotor = {0.065, 0.0065, 1.15, 0.1};
    const Airframe twin{53.7, 700.0, 0.065, 32.0, 0.03, 2, 0.96, 60.0, 1150.0};
    s.xpt = rotor_data("SAMPLE TWIN ROTORCRAFT", twin, s.rotor);
    // The never-exceed speed lies above every speed the power allows in
    // level flight (at least about 4 kt at 22000 lb near sea level), as in
    // a flight manual, where no cruise speed passes it.
    s.xpt.altitude_families[0] = speed_limit_family(178.0, 15.0, 1.5);
    s.xpt.power_type = 0;
    s.xpt.list1 = {{"MCP", 1.0}, {"IRP", 1.08}, {"OEI 2.5 MIN", 1.3}};
    // Unit power q = 1000 s (1.09 - 0.003 t), then q (1 - 0.28 h' + 0.02 h'^2)
    // with h' the pressure altitude in 10000 ft; the conversion makes the
    // MCP about 100 per cent of the rated power at sea level.
    s.xpt.power_a = series2(1.0, 100.0, 1000.0, {{0.0, 0.0}, {1.09, -0.3}});
    s.xpt.power_b = series2(1000.0, 10000.0, 1000.0, {{0.0, 0.0, 0.0}, {1.0, -0.28, 0.02}});
    s.xpt.power_a.limits = {0.8, 1.3, -50.0, 50.0};
    s.xpt.power_b.limits = {0.0, 2000.0, 0.0, 20000.0};
    s.xpt.increment_passes = increment_passes(s.xpt.list1.size());
    // Per-engine limits: the transmission with both engines and with one,
    // and the engine itself.
    s.xpt.list2 = {{"XMSN TWIN", 110.0}, {"XMSN OEI", 130.0}, {"ENG LIMIT", 145.0}};
    // Fuel flow per engine: 100 (1.6 + 3.7 p' + 0.15 h'^2 + 0.1 t'), p' the
    // power in 1000 hp, h' the altitude in 10000 ft, t' the temperature in
    // 100 C: range is best near 16000 ft.
    s.xpt.fuel_flow_type = 0;
    s.xpt.fuel_flow.scale1 = 10000.0;
    s.xpt.fuel_flow.scale2 = 100.0;
    s.xpt.fuel_flow.scale3 = 1000.0;
    s.xpt.fuel_flow.factor = 100.0;
    s.xpt.fuel_flow.limits = {0.0, 20000.0, -50.0, 50.0, 0.0, 2000.0};
    s.xpt.fuel_flow.c = {{{1.6, 3.7}, {0.1, 0.0}}, {{0.0, 0.0}, {0.0, 0.0}}, {{0.15, 0.0}, {0.0, 0.0}}};

    s.cfg = all_requested(s.xpt.list1.size(), s.xpt.list2.size());
    s.cfg.specific = false;
    s.cfg.header = {1, 0};  // counted and extended: the requests only that layout gives
    s.cfg.max_weight = 22000.0;
    s.cfg.height_above_ground = 5.0;
    s.cfg.start_weight = 17000.0;
    s.cfg.landing_weight = 16000.0;
    s.cfg.line4 = {2, 0, 1, 0};  // one engine: OEI rating under the OEI limit; two: MCP
    s.cfg.line5 = {2, 1, 1, 0};  // the second variant: IRP on two engines
    s.cfg.fuel_flow = 900.0;

    // One engine holds 17000 lb level up to about 9000 ft: the cruise modes,
    // whose first and last conditions fly on one engine, stop there.
    s.model = model_file("rotor2", kTwinRotorcraftId, "SAMPLE TWIN ROTORCRAFT",
                         {13000.0, 22000.0, 17000.0}, 9000.0, s.xpt, s.cfg);
    return s;
}

ParametricSample make_single_rotorcraft() {
    ParametricSample s;
    s.rotor = {0.05, 0.006, 1.15, 0.1};
    const Airframe single{35.0, 640.0, 0.05, 11.0, 0.03, 1, 0.97, 20.0, 640.0};
    s.xpt = rotor_data("SAMPLE SINGLE ROTORCRAFT", single, s.rotor);
    s.xpt.power_type = 1;
    s.xpt.list1 = {{"MCP", 0.0}, {"TAKEOFF", 0.0}};
    // One series per rating over pressure altitude (10000 ft) and temperature
    // (100 C): 600 or 680 hp at sea level, falling with both; the conversion
    // makes them about 100 and 113 per cent of the rated power.
    s.xpt.power_tables = {series2(10000.0, 100.0, 100.0, {{6.2, -1.2}, {-1.6, 0.0}, {0.1, 0.0}}),
                          series2(10000.0, 100.0, 100.0, {{7.0, -1.4}, {-1.8, 0.0}, {0.1, 0.0}})};
    for (Series2& table : s.xpt.power_tables) table.limits = {0.0, 20000.0, -50.0, 50.0};
    s.xpt.increment_passes = increment_passes(s.xpt.list1.size());
    s.xpt.list2 = {{"XMSN LIMIT", 100.0}};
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
    // The optimum altitude search weighs range against fuel flow alone, not
    // against the power available; with a fuel flow referred to the air
    // (falling with altitude as an engine's does) range keeps improving and
    // the search walks far past the data, so it is not asked for.
    s.cfg.scalar_flags[1][4] = 0;

    s.model = model_file("rotor1", kSingleRotorcraftId, "SAMPLE SINGLE ROTORCRAFT",
                         {3500.0, 6000.0, 5000.0}, 20000.0, s.xpt, s.cfg);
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
// cruise weight and the rotor speed to the defaults of opening, in the
// layout the sample aircraft do not use.
ParametricSample defaults_model(std::int16_t id, const std::string& file_name) {
    ParametricSample s = twin_rotorcraft();
    s.cfg.specific = true;
    s.cfg.start_weight = 0.0;
    s.cfg.rotor_speed = 0.0;
    s.cfg.line4 = {1, 1, 1, 1};
    s.cfg.line5 = {1, 1, 1, 1};
    s.model = model_file(file_name, id, "DEFAULTS OF MODEL " + std::to_string(id),
                         {13000.0, 22000.0, 17000.0}, 9000.0, s.xpt, s.cfg);
    return s;
}

}  // namespace

ParametricSample listing_every_output(ParametricSample sample) {
    const std::size_t list1 = sample.xpt.list1.size();
    const std::size_t list2 = sample.xpt.list2.size();
    const paramkit::CfgData requested = all_requested(list1, list2);
    sample.cfg.flags5048 = all_on<39>();
    sample.cfg.flags6007 = requested.flags6007;
    sample.cfg.flags_cruise = requested.flags_cruise;
    sample.cfg.list1_flags = requested.list1_flags;
    sample.cfg.list2_flags = requested.list2_flags;
    sample.cfg.scalar_flags = requested.scalar_flags;
    // Every id the bridge writes in modes 7023 and 7024, whatever the lists.
    const auto every_entry_output = [](const std::vector<std::int16_t>& scalars, bool hover) {
        std::set<std::int16_t> ids(scalars.begin(), scalars.end());
        for (const auto* slots : {&kFirstListSlots, &kSecondListSlots, &kShortSecondListSlots}) {
            for (const EntrySlot& slot : *slots) {
                for (std::int16_t id : hover ? slot.hover_ids : slot.cruise_ids) ids.insert(id);
            }
        }
        ids.insert(1000);
        std::vector<Output> list;
        for (std::int16_t id : ids) list.push_back(output(id, "RESULT " + std::to_string(id), ""));
        return list;
    };
    for (Mode& m : sample.model.modes) {
        if (m.id == kHoverTakeoffMode) m.outputs = outputs(kOutputs5048);
        if (m.id == kHoverLandingMode) m.outputs = outputs(kOutputs6007);
        if (m.id == kCruiseMode3158 || m.id == kCruiseMode7176) m.outputs = outputs(kOutputsCruise);
        if (m.id == kCruiseTableMode) m.outputs = every_entry_output(kScalars7023, false);
        if (m.id == kHoverTableMode) m.outputs = every_entry_output(kScalars7024, true);
    }
    return sample;
}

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
