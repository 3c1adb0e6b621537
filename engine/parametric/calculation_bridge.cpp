#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "aircraft_list.h"
#include "aircraft_record.h"
#include "orvan_warnings.h"
#include "parametric/bridge_warnings.h"
#include "parametric/computations.h"
#include "parametric/parametric_constants.h"
#include "parametric/parametric_model.h"
#include "step_variables.h"
#include "support/classic_format.h"
#include "support/narrowing.h"

namespace orvan {

namespace {

constexpr std::int16_t kNoDataCode = -1;
constexpr const char* kNoDataText = "No parametric data file: nothing was calculated";

constexpr std::int16_t kMode5048 = 5048;
constexpr std::int16_t kMode6007 = 6007;
constexpr std::int16_t kMode3158 = 3158;
constexpr std::int16_t kMode7176 = 7176;
constexpr std::int16_t kMode7023 = 7023;
constexpr std::int16_t kMode7024 = 7024;

// Inputs by variable id.
constexpr std::int16_t kWeightInput = 730;
constexpr std::int16_t kAltitudeInput = 417;
constexpr std::int16_t kTemperatureInput = 1144;
constexpr std::int16_t kFirstConditionInput = 1772;
constexpr std::int16_t kLastConditionInput = 1773;
constexpr std::int16_t kAirspeedInput = 1090;
constexpr std::int16_t kSecondAirspeedInput = 1762;
constexpr std::int16_t kTimeInput = 1163;
constexpr std::int16_t kFuelInput = 661;
constexpr std::int16_t kClimbRateInput = 969;
constexpr std::int16_t kPolarAngleInput = 1346;
constexpr std::int16_t kPolarValueInput = 1306;
constexpr std::int16_t kExtraDragAreaInput = 1709;
constexpr std::array<std::int16_t, kOptionCount> kOptionInputs{422, 1704, 744, 1711, 1705};
constexpr std::array<std::int16_t, kSettingCount> kSettingInputs{1710, 1793, 1801, 1880, 1881};

// Outputs of the modes with fixed result blocks, by result number.
constexpr std::array<std::int16_t, kResults5048> kOutputs5048{
    1785, 1768, 1780, 1775, 1798, 1324, 1726, 1725, 1737, 1745, 1759, 1760, 1754,
    1755, 1771, 1180, 1788, 1789, 1769, 1770, 1783, 1784, 1778, 1779, 1799, 1804,
    1732, 1734, 1731, 1733, 1740, 1741, 1748, 1749, 1791, 1792, 1702, 1721};
// Result 24 of mode 5048 also goes to these two outputs.
constexpr std::array<std::int16_t, 2> kMoreOutputsOf5048Result24{1796, 1797};
constexpr std::array<std::int16_t, kResults6007> kOutputs6007{
    1726, 1725, 1785, 1798, 1324, 1771, 1180, 1732, 1734,
    1731, 1733, 1788, 1789, 1799, 1804, 1791, 1792, 1721};
constexpr std::array<std::int16_t, kResultsCruise> kOutputsCruise{
    1765, 1767, 1766, 1750, 1090, 1099, 1182, 673,  1771, 1180, 1785, 1768, 1737,
    1888, 1745, 1759, 1760, 1754, 1755, 1735, 1736, 1886, 1887, 1761, 1762, 1763,
    1764, 1796, 674,  1791, 1792, 1788, 1789, 1769, 1770, 1740, 1741, 1748, 1749};
constexpr std::int16_t kCruiseAltitudeOutput = 415;
// What a wanted one-unit output that one unit cannot give says after its
// name: the power required above the power available (per cent), or no
// weight at which that power holds the condition.
constexpr std::string_view kPowerShortText = "ONE ENGINE CANNOT HOLD THE CONDITION";
constexpr std::string_view kNoWeightText = "NO WEIGHT LETS ONE ENGINE HOLD IT";
constexpr std::int16_t kSpecificRangeOutput = 1077;
// Inputs the model cannot compute with: no rotor holds a weight of 0 or
// less, nor flies a negative airspeed; a negative time or fuel would give a
// negative fuel used or endurance. (input, the modes that read it, whether 0
// is refused too, its name where the mode gives none).
struct RefusedInput {
    std::int16_t id;
    std::array<std::int16_t, 6> modes;  // 0: none
    bool zero_refused;
    std::string_view words;
};
constexpr std::array<RefusedInput, 5> kRefusedInputs{{
    {kWeightInput, {kMode5048, kMode6007, kMode3158, kMode7176, kMode7023, kMode7024}, true,
     "GROSS WEIGHT"},
    {kAirspeedInput, {kMode3158, kMode7176, kMode7023}, false, "EQUIVALENT AIRSPEED"},
    {kSecondAirspeedInput, {kMode3158, kMode7176, kMode7023}, false, "EQUIVALENT AIRSPEED"},
    {kTimeInput, {kMode7023}, false, "TIME"},
    {kFuelInput, {kMode7023}, false, "FUEL"},
}};
// A refused input makes the calculation fail.
constexpr std::int16_t kRefusedCode = ORVAN_FAILURE;
// Outputs whose quantity no aircraft has below 0: powers, weights, fuel
// flows, speeds (the input speeds echoed aside, which are refused below 0),
// the endurance, fuel used and specific range. Beyond the reach of the
// model's data its formulas may give such a number below 0 all the same.
constexpr std::array<std::int16_t, 58> kNeverNegativeOutputs{
    // powers
    1182, 1324, 1702, 1768, 1769, 1770, 1774, 1775, 1778, 1779, 1780, 1783, 1784, 1785, 1788,
    1789, 1796, 1797, 1798, 1799, 1804,
    // weights
    1725, 1726, 1731, 1732, 1733, 1734, 1735, 1736,
    // fuel flows
    673, 674, 1877, 1878, 1879,
    // speeds
    1099, 1737, 1740, 1741, 1745, 1748, 1749, 1750, 1754, 1755, 1759, 1760, 1763, 1764, 1765,
    1766, 1767, 1876, 1886, 1887, 1888,
    // endurance, fuel used, specific range
    1163, 661, 1077};
constexpr std::string_view kBeyondDataText = "BEYOND THE MODEL'S DATA";
constexpr std::string_view kNotCheckedText = " NOT CHECKED: BEYOND THE MODEL'S DATA";
// Cruise results held against their limits: the airspeeds (results 4 and
// 24) against the never-exceed speed (result 0) and the maximum speed with
// every engine (result 3), the power required against the power available
// with every engine (6, 10) and with one (27, 31).
constexpr int kNeverExceedResult = 0;
constexpr int kAllEnginesSpeedResult = 3;
constexpr int kAirspeedResult = 4;
constexpr int kOneEngineAirspeedResult = 24;
constexpr int kRequiredResult = 6;
constexpr int kAvailableResult = 10;
constexpr int kOneEngineRequiredResult = 27;
constexpr int kOneEngineAvailableResult = 31;
constexpr int kTrueAirspeedResult = 5;
constexpr int kFuelFlowResult = 7;
// Hover powers required held against the capped power available of their
// condition: (power required, power available) by result number; the middle
// condition's only with more than one unit (with one they are copies).
struct HeldPair {
    int value;
    int limit;
};
constexpr std::array<HeldPair, 2> kHover5048OneUnit{{{25, 16}, {24, 16}}};
constexpr std::array<HeldPair, 2> kHover5048AllUnits{{{5, 0}, {4, 0}}};
constexpr std::array<HeldPair, 2> kHover6007OneUnit{{{14, 11}, {13, 11}}};
constexpr std::array<HeldPair, 2> kHover6007AllUnits{{{4, 2}, {3, 2}}};
constexpr std::string_view kNeverExceedWords = "NEVER-EXCEED SPEED";
constexpr std::string_view kStallLimitWords = "STALL LIMIT SPEED";
constexpr std::string_view kPowerAvailableWords = "POWER AVAILABLE";
constexpr std::string_view kAirspeedWords = "EQUIVALENT AIRSPEED";
constexpr std::string_view kPowerRequiredWords = "POWER REQUIRED";
constexpr std::int16_t kEchoFirstCondition = 1772;
constexpr std::int16_t kEchoLastCondition = 1773;

// Per-entry outputs of modes 7023 and 7024: (array r, entry e, output ids).
struct EntryOutput {
    int array;
    std::size_t entry;
    std::int16_t first;
    std::int16_t second;  // 0: none
};

constexpr std::array<EntryOutput, 15> kList1Outputs7023{{
    {0, 0, 1820, 0}, {1, 0, 1869, 0}, {2, 0, 1836, 0}, {3, 0, 1874, 0}, {4, 0, 1843, 0},
    {0, 1, 1854, 1819}, {1, 1, 1868, 1835}, {2, 1, 1866, 0}, {3, 1, 1873, 1842}, {4, 1, 1871, 0},
    {0, 2, 1853, 1818}, {1, 2, 1867, 1834}, {2, 2, 1865, 0}, {3, 2, 1872, 1841}, {4, 2, 1870, 0},
}};
constexpr std::array<EntryOutput, 15> kList1Outputs7024{{
    {0, 0, 1820, 0}, {1, 0, 1898, 0}, {2, 0, 1823, 0}, {3, 0, 1893, 0}, {4, 0, 1826, 0},
    {0, 1, 1854, 1819}, {1, 1, 1896, 1822}, {2, 1, 1856, 0}, {3, 1, 1891, 1825}, {4, 1, 1858, 0},
    {0, 2, 1853, 1818}, {1, 2, 1894, 1821}, {2, 2, 1855, 0}, {3, 2, 1889, 1824}, {4, 2, 1857, 0},
}};
// Second list of three or more entries.
constexpr std::array<EntryOutput, 13> kLongList2Outputs7023{{
    {0, 0, 1845, 1809}, {1, 0, 1833, 0}, {2, 0, 1860, 0}, {3, 0, 1840, 0}, {4, 0, 1863, 0},
    {0, 1, 1846, 1808}, {1, 1, 1861, 1832}, {3, 1, 1864, 1839},
    {0, 2, 1844, 1807}, {1, 2, 1831, 0}, {2, 2, 1859, 0}, {3, 2, 1838, 0}, {4, 2, 1862, 0},
}};
constexpr std::array<EntryOutput, 13> kLongList2Outputs7024{{
    {0, 0, 1845, 1809}, {1, 0, 1813, 0}, {2, 0, 1848, 0}, {3, 0, 1817, 0}, {4, 0, 1851, 0},
    {0, 1, 1846, 1808}, {1, 1, 1849, 1812}, {3, 1, 1852, 1816},
    {0, 2, 1844, 1807}, {1, 2, 1811, 0}, {2, 2, 1847, 0}, {3, 2, 1815, 0}, {4, 2, 1850, 0},
}};
// Second list of one or two entries.
constexpr std::array<EntryOutput, 6> kShortList2Outputs7023{{
    {0, 0, 1846, 0}, {1, 0, 1861, 0}, {3, 0, 1864, 0},
    {0, 1, 1845, 0}, {2, 1, 1860, 0}, {4, 1, 1863, 0},
}};
constexpr std::array<EntryOutput, 6> kShortList2Outputs7024{{
    {0, 0, 1846, 0}, {1, 0, 1849, 0}, {3, 0, 1852, 0},
    {0, 1, 1845, 0}, {2, 1, 1848, 0}, {4, 1, 1851, 0},
}};
// Entry 3 of a second list of four or more: its five values in this order,
// each to the same output.
constexpr std::array<int, 5> kFourthEntryOrder{0, 1, 3, 2, 4};
constexpr std::int16_t kFourthEntryOutput = 1000;

constexpr std::array<std::int16_t, 6> kScalarOutputs7023{1163, 661, 1875, 1876, 1884, 1885};
constexpr std::array<std::int16_t, 5> kScalarOutputs7024{1774, 1879, 1878, 1877, 1721};
constexpr std::int16_t kPowerOutput = 1182;
// Mode 7023's stall limit speed: its scalar result 3, asked for by flag 5.
constexpr std::int16_t kStallLimitOutput = 1876;
constexpr std::size_t kStallLimitScalarFlag = 5;
constexpr std::int16_t kFuelFlowOutput = 673;

// Per-entry arrays of modes 7023 and 7024 whose values cannot be negative:
// 7023's powers and maximum speeds (its climb rates have signs), every one
// of 7024's (powers and hover weights).
constexpr std::array<bool, kEntryResultArrays> kNeverNegative7023{true, true, true, false, false};
constexpr std::array<bool, kEntryResultArrays> kNeverNegative7024{true, true, true, true, true};
// The request flag array of each per-entry result array.
constexpr std::array<std::size_t, kEntryResultArrays> kEntryFlagOfArray{0, 1, 2, 1, 2};

bool never_negative(std::int16_t id) {
    return std::find(kNeverNegativeOutputs.begin(), kNeverNegativeOutputs.end(), id) !=
           kNeverNegativeOutputs.end();
}

LimitOperand input_operand(std::int16_t id, double value, std::string_view words) {
    return {LimitOperand::Side::input, id, value, words};
}

LimitOperand output_operand(std::int16_t id, double value, std::string_view words) {
    return {LimitOperand::Side::output, id, value, words};
}

class Bridge {
  public:
    Bridge(AircraftRecord& record, ParametricModel& model)
        : rec_(record), m_(model), warnings_(record) {}

    // Whether the model computes the mode; any other mode only takes the
    // common inputs.
    static bool computes(std::int16_t mode);
    // Each real input of the mode beyond its declared limits, said.
    void warn_beyond_declared_limits() { warnings_.beyond_declared_limits(); }
    // True, with an error text naming each, when an input the mode reads
    // holds a value the model cannot compute with.
    bool refused(std::int16_t mode);
    void run(std::int16_t mode);

  private:
    double input(std::int16_t id) const { return ACFT_get_input_value(&rec_, id); }
    void output(std::int16_t id, double value) { ACFT_set_output_value(&rec_, id, value); }
    void copy_if_defined(std::int16_t id, double& field) const {
        const double value = input(id);
        if (!apx_undefined(value)) field = value;
    }
    void copy_if_defined(std::int16_t id, std::int16_t& field) const {
        const double value = input(id);
        // Whole numbers: truncated toward zero, the low 16 bits kept.
        if (!apx_undefined(value)) field = narrowing::low16(value);
    }
    void copy_point(ApxPoint& point) const {
        point.weight = input(kWeightInput);
        point.pressureAltitude = input(kAltitudeInput);
        point.temperature = input(kTemperatureInput);
    }
    // The input the one-engine airspeed comes from: its own where defined,
    // else the airspeed's.
    std::int16_t second_airspeed_input() const {
        return apx_undefined(input(kSecondAirspeedInput)) ? kAirspeedInput : kSecondAirspeedInput;
    }
    void copy_airspeeds() {
        ConditionBlock& c = m_.conditions;
        c.airspeed2 = input(second_airspeed_input());
        c.airspeed3 = c.airspeed2;
        c.airspeed = input(kAirspeedInput);
    }
    void copy_common_inputs();
    // A warning for each output of the mode that a result one unit cannot
    // give feeds, naming it.
    template <std::size_t N>
    void warn_unheld(const std::vector<ApxUnheldResult>& unheld,
                     const std::array<std::int16_t, N>& ids);
    // A value below 0 of a quantity that cannot be: the formulas gave it
    // beyond the reach of the model's data. It is left undefined, and each
    // output it goes to says so. True when it was.
    bool undefined_if_negative(double& value, std::initializer_list<std::int16_t> ids);
    // Each value whose output (ids, in step) cannot be below 0, checked.
    void keep_possible(std::span<double> values, std::span<const std::int16_t> ids) {
        for (std::size_t k = 0; k < values.size() && k < ids.size(); ++k) {
            if (never_negative(ids[k])) undefined_if_negative(values[k], {ids[k]});
        }
    }
    // A limit not shown as an output: undefined, and said to be unchecked,
    // where the formulas give it below 0.
    double known_limit(double value, std::string_view words);
    template <std::size_t N>
    void write_results(const ApxResultBlock<N>& results, const std::array<std::int16_t, N>& ids) {
        for (std::size_t k = 0; k < N; ++k) output(ids[k], results[k]);
    }
    // The per-entry results the table names, each checked: one below 0
    // where its quantity cannot be, or one asked for and not computed (the
    // formulas found no number), is left undefined and said to be.
    template <std::size_t N>
    void write_entries(const std::array<std::vector<double>, kEntryResultArrays>& arrays,
                       const std::array<std::vector<std::int16_t>, kEntryFlagArrays>& flags,
                       const std::array<EntryOutput, N>& table,
                       const std::array<bool, kEntryResultArrays>& possible) {
        for (const EntryOutput& e : table) {
            const auto index = static_cast<std::size_t>(e.array);
            const std::vector<double>& array = arrays[index];
            if (e.entry >= array.size()) continue;
            double value = array[e.entry];
            const std::vector<std::int16_t>& asked = flags[kEntryFlagOfArray[index]];
            const bool dropped = possible[index] && undefined_if_negative(value, {e.first, e.second});
            if (!dropped && apx_undefined(value) && e.entry < asked.size() && asked[e.entry] != 0) {
                for (std::int16_t id : {e.first, e.second}) {
                    if (id != 0) warnings_.not_computed(id, kBeyondDataText);
                }
            }
            output(e.first, value);
            if (e.second != 0) output(e.second, value);
        }
    }
    template <typename Results>
    void write_entry_results(const Results& res, const ApxEntryFlags& flags, bool mode7023);
    // The airspeeds the condition of a cruise by power setting flies, with
    // the inputs they come from.
    std::vector<LimitOperand> flown_airspeeds() const;
    void warn_cruise_limits();
    template <std::size_t N, std::size_t M>
    void warn_hover_limits(const ApxResultBlock<N>& results, const std::array<std::int16_t, N>& ids,
                           const std::array<HeldPair, M>& one_unit,
                           const std::array<HeldPair, M>& all_units);
    void run_5048();
    void run_6007();
    void run_cruise();
    void run_7023();
    void run_7024();

    AircraftRecord& rec_;
    ParametricModel& m_;
    BridgeWarnings warnings_;
};

void Bridge::copy_common_inputs() {
    ConditionBlock& c = m_.conditions;
    for (std::size_t k = 0; k < kOptionCount; ++k) copy_if_defined(kOptionInputs[k], c.options[k]);
    for (std::size_t k = 0; k < kSettingCount; ++k) {
        copy_if_defined(kSettingInputs[k], c.settings[k]);
    }
    copy_if_defined(kClimbRateInput, c.climbRate);
    copy_if_defined(kPolarAngleInput, c.polarAngle);
    copy_if_defined(kPolarValueInput, c.polarValue);
    copy_if_defined(kExtraDragAreaInput, c.extraDragArea);
}

template <std::size_t N>
void Bridge::warn_unheld(const std::vector<ApxUnheldResult>& unheld,
                         const std::array<std::int16_t, N>& ids) {
    for (const ApxUnheldResult& u : unheld) {
        if (u.result < 0 || static_cast<std::size_t>(u.result) >= N) continue;
        const std::int16_t id = ids[static_cast<std::size_t>(u.result)];
        // No weight: the weight not computed against the power available;
        // else the power required above the power available.
        if (u.reason == ApxUnheldReason::no_weight) {
            warnings_.not_computed(id, kNoWeightText, kApxUndefined,
                                   ORVAN_RELATION_FIRST_NOT_COMPUTED, u.available);
        } else {
            warnings_.not_computed(id, kPowerShortText, u.required, ORVAN_RELATION_GREATER,
                                   u.available);
        }
    }
}

bool Bridge::undefined_if_negative(double& value, std::initializer_list<std::int16_t> ids) {
    if (apx_undefined(value) || !(value < 0.0)) return false;
    value = kApxUndefined;
    for (std::int16_t id : ids) {
        if (id != 0) warnings_.not_computed(id, kBeyondDataText);
    }
    return true;
}

double Bridge::known_limit(double value, std::string_view words) {
    if (apx_undefined(value) || !(value < 0.0)) return value;
    warnings_.note(std::string(words).append(kNotCheckedText));
    return kApxUndefined;
}

template <typename Results>
void Bridge::write_entry_results(const Results& res, const ApxEntryFlags& flags, bool mode7023) {
    const std::size_t list2 = m_.data.list2.size();
    const auto& possible = mode7023 ? kNeverNegative7023 : kNeverNegative7024;
    write_entries(res.list1Results, flags.list1Flags,
                  mode7023 ? kList1Outputs7023 : kList1Outputs7024, possible);
    if (list2 >= 3) {
        write_entries(res.list2Results, flags.list2Flags,
                      mode7023 ? kLongList2Outputs7023 : kLongList2Outputs7024, possible);
    } else {
        write_entries(res.list2Results, flags.list2Flags,
                      mode7023 ? kShortList2Outputs7023 : kShortList2Outputs7024, possible);
    }
    if (list2 >= 4) {
        for (int array : kFourthEntryOrder) {
            const auto index = static_cast<std::size_t>(array);
            const auto& values = res.list2Results[index];
            if (values.size() <= 3) continue;
            double value = values[3];
            if (possible[index]) undefined_if_negative(value, {kFourthEntryOutput});
            output(kFourthEntryOutput, value);
        }
    }
}

// A cruise the aircraft cannot hold still answers its numbers (the speeds
// and weights it can fly come with them), and says which limit it passes.
void Bridge::warn_cruise_limits() {
    const auto& r = m_.resultsCruise;
    const auto at = [&](int k) { return r[static_cast<std::size_t>(k)]; };
    const auto shown = [&](int k, std::string_view words) {
        return output_operand(kOutputsCruise[static_cast<std::size_t>(k)], at(k), words);
    };
    const LimitOperand vne = shown(kNeverExceedResult, kNeverExceedWords);
    const LimitOperand airspeed = input_operand(kAirspeedInput, at(kAirspeedResult), kAirspeedWords);
    warnings_.above(airspeed, vne);
    warnings_.above(airspeed, shown(kAllEnginesSpeedResult, "MAXIMUM SPEED ALL ENGINES"));
    warnings_.above(shown(kRequiredResult, kPowerRequiredWords),
                    shown(kAvailableResult, kPowerAvailableWords));
    if (m_.data.unitCount <= 1) return;
    warnings_.above(
        input_operand(second_airspeed_input(), at(kOneEngineAirspeedResult), kAirspeedWords), vne);
    warnings_.above(shown(kOneEngineRequiredResult, kPowerRequiredWords),
                    shown(kOneEngineAvailableResult, kPowerAvailableWords));
}

// A hover the power available cannot hold still answers its numbers (the
// weights it can hold come with them), and says so.
template <std::size_t N, std::size_t M>
void Bridge::warn_hover_limits(const ApxResultBlock<N>& results,
                               const std::array<std::int16_t, N>& ids,
                               const std::array<HeldPair, M>& one_unit,
                               const std::array<HeldPair, M>& all_units) {
    const auto check = [&](const std::array<HeldPair, M>& pairs) {
        for (const HeldPair& p : pairs) {
            const auto value = static_cast<std::size_t>(p.value);
            const auto limit = static_cast<std::size_t>(p.limit);
            warnings_.above(output_operand(ids[value], results[value], kPowerRequiredWords),
                            output_operand(ids[limit], results[limit], kPowerAvailableWords));
        }
    };
    check(one_unit);
    if (m_.data.unitCount > 1) check(all_units);
}

std::vector<LimitOperand> Bridge::flown_airspeeds() const {
    const ConditionBlock& c = m_.conditions;
    const std::int16_t second = second_airspeed_input();
    // One unit flies the one-engine airspeed alone; more fly the airspeed,
    // and one of them the one-engine airspeed where it has its own input.
    if (m_.data.unitCount <= 1) return {input_operand(second, c.airspeed2, kAirspeedWords)};
    std::vector<LimitOperand> flown{input_operand(kAirspeedInput, c.airspeed, kAirspeedWords)};
    if (second != kAirspeedInput) flown.push_back(input_operand(second, c.airspeed2, kAirspeedWords));
    return flown;
}

void Bridge::run_5048() {
    ConditionBlock& c = m_.conditions;
    copy_point(c.takeoffPoint);
    c.firstCondition = input(kFirstConditionInput);
    c.lastCondition = input(kLastConditionInput);
    APX_compute_5048(c, m_.results5048, m_.flags5048, m_.data);
    auto& r = m_.results5048;
    undefined_if_negative(r[24], {kOutputs5048[24], kMoreOutputsOf5048Result24[0],
                                  kMoreOutputsOf5048Result24[1]});
    keep_possible(r, kOutputs5048);
    write_results(r, kOutputs5048);
    warn_hover_limits(r, kOutputs5048, kHover5048OneUnit, kHover5048AllUnits);
    for (std::int16_t id : kMoreOutputsOf5048Result24) output(id, r[24]);
    output(kEchoFirstCondition, c.firstCondition);
    output(kEchoLastCondition, c.lastCondition);
}

void Bridge::run_6007() {
    copy_point(m_.conditions.landingPoint);
    APX_compute_6007(m_.conditions, m_.results6007, m_.flags6007, m_.data);
    keep_possible(m_.results6007, kOutputs6007);
    write_results(m_.results6007, kOutputs6007);
    warn_hover_limits(m_.results6007, kOutputs6007, kHover6007OneUnit, kHover6007AllUnits);
}

void Bridge::run_cruise() {
    ConditionBlock& c = m_.conditions;
    copy_airspeeds();
    copy_point(c.cruisePoint);
    APX_compute_3158(c, m_.resultsCruise, m_.flagsCruise, m_.data, m_.unheldCruise);
    auto& r = m_.resultsCruise;
    const double tas = r[kTrueAirspeedResult];
    const double flow = r[kFuelFlowResult];
    keep_possible(r, kOutputsCruise);
    // True airspeed over fuel flow; no range without both, or without flow,
    // and none from a fuel flow beyond the model's data.
    const bool range = !apx_undefined(tas) && !apx_undefined(flow) && flow != 0.0;
    double specific_range = range ? tas / flow : kApxUndefined;
    if (range && apx_undefined(r[kFuelFlowResult])) {
        specific_range = kApxUndefined;
        warnings_.not_computed(kSpecificRangeOutput, kBeyondDataText);
    } else {
        undefined_if_negative(specific_range, {kSpecificRangeOutput});
    }
    write_results(r, kOutputsCruise);
    warn_unheld(m_.unheldCruise, kOutputsCruise);
    warn_cruise_limits();
    output(kCruiseAltitudeOutput, c.cruisePoint.pressureAltitude);
    output(kSpecificRangeOutput, specific_range);
}

void Bridge::run_7023() {
    ConditionBlock& c = m_.conditions;
    copy_point(c.cruisePoint);
    const double time = input(kTimeInput);
    c.timeHours = apx_undefined(time) ? kApxUndefined : time / kApxMinutesPerHour;
    c.fuelAmount = input(kFuelInput);
    copy_airspeeds();
    ApxEntryResults7023& res = m_.entryResults7023;
    APX_compute_7023(c, res, m_.entryFlags7023, m_.data, m_.limits7023);
    undefined_if_negative(res.result0, {kPowerOutput});
    undefined_if_negative(res.result1, {kFuelFlowOutput});
    output(kPowerOutput, res.result0);
    output(kFuelFlowOutput, res.result1);
    double endurance = res.scalarResults[0];
    if (!apx_undefined(endurance)) endurance *= kApxMinutesPerHour;
    undefined_if_negative(endurance, {kScalarOutputs7023[0]});
    output(kScalarOutputs7023[0], endurance);
    // The endurance above, in minutes; the rest as the mode gives them.
    keep_possible(std::span(res.scalarResults).subspan(1), std::span(kScalarOutputs7023).subspan(1));
    for (std::size_t k = 1; k < kScalarOutputs7023.size(); ++k) {
        output(kScalarOutputs7023[k], res.scalarResults[k]);
    }
    write_entry_results(res, m_.entryFlags7023, true);
    const ApxCruiseLimits& limits = m_.limits7023;
    warnings_.above(output_operand(kPowerOutput, res.result0, kPowerRequiredWords),
                    output_operand(0, known_limit(limits.powerAvailable, kPowerAvailableWords),
                                   kPowerAvailableWords));
    const LimitOperand vne =
        output_operand(0, known_limit(limits.neverExceedSpeed, kNeverExceedWords), kNeverExceedWords);
    // The stall limit speed is an output where the mode asks for it.
    const bool stall_shown = m_.entryFlags7023.scalarFlags[kStallLimitScalarFlag] != 0;
    const LimitOperand stall = output_operand(stall_shown ? kStallLimitOutput : 0,
                                              known_limit(limits.stallLimitSpeed, kStallLimitWords),
                                              kStallLimitWords);
    for (const LimitOperand& airspeed : flown_airspeeds()) {
        warnings_.above(airspeed, vne);
        warnings_.above(airspeed, stall);
    }
}

void Bridge::run_7024() {
    ConditionBlock& c = m_.conditions;
    copy_point(c.landingPoint);
    copy_point(c.takeoffPoint);
    ApxEntryResults7024& res = m_.entryResults7024;
    APX_compute_7024(c, res, m_.entryFlags7024, m_.data, m_.limits7024);
    undefined_if_negative(res.result0, {kPowerOutput});
    output(kPowerOutput, res.result0);
    keep_possible(res.scalarResults, kScalarOutputs7024);
    for (std::size_t k = 0; k < kScalarOutputs7024.size(); ++k) {
        output(kScalarOutputs7024[k], res.scalarResults[k]);
    }
    write_entry_results(res, m_.entryFlags7024, false);
    warnings_.above(output_operand(kPowerOutput, res.result0, kPowerRequiredWords),
                    output_operand(0, known_limit(m_.limits7024.powerAvailable, kPowerAvailableWords),
                                   kPowerAvailableWords));
}

bool Bridge::computes(std::int16_t mode) {
    switch (mode) {
        case kMode5048:
        case kMode6007:
        case kMode3158:
        case kMode7176:
        case kMode7023:
        case kMode7024: return true;
        default: return false;
    }
}

bool Bridge::refused(std::int16_t mode) {
    bool refused = false;
    for (const RefusedInput& r : kRefusedInputs) {
        if (std::find(r.modes.begin(), r.modes.end(), mode) == r.modes.end()) continue;
        const double value = input(r.id);
        if (apx_undefined(value) || value > 0.0 || (value == 0.0 && !r.zero_refused)) continue;
        const std::string name = warnings_.input_name(r.id, r.words);
        const int width = static_cast<int>(name.size());
        rec_.errors.add(kRefusedCode,
                        r.zero_refused
                            ? format_classic("Input value of %.15g is not above 0 for ID %d - %.*s",
                                             value, r.id, width, name.data())
                            : format_classic("Input value of %.15g is below 0 for ID %d - %.*s",
                                             value, r.id, width, name.data()));
        refused = true;
    }
    return refused;
}

void Bridge::run(std::int16_t mode) {
    copy_common_inputs();
    // Each calculation starts from the data as read: a search that left the
    // working tip speed changed does not carry into this one.
    m_.data.tipSpeed = m_.data.tipSpeed100;
    switch (mode) {
        case kMode5048: run_5048(); break;
        case kMode6007: run_6007(); break;
        case kMode3158:
        case kMode7176: run_cruise(); break;
        case kMode7023: run_7023(); break;
        case kMode7024: run_7024(); break;
        default: break;
    }
}

}  // namespace

std::int16_t APX_calc_aircraft(AircraftRecord& record) {
    record.errors.clear();
    record.warnings.clear();
    const FlightMode* mode = record.mode();
    if (mode == nullptr || record.parametric == nullptr) return 0;
    ParametricModel& model = *record.parametric;
    // Without its data file the model has nothing to compute with: every
    // output stays undefined, and the error list says why.
    if (!model.data_read) {
        record.errors.add(kNoDataCode, kNoDataText);
        return 0;
    }
    Bridge bridge(record, model);
    const auto id = static_cast<std::int16_t>(mode->id);
    if (Bridge::computes(id)) {
        bridge.warn_beyond_declared_limits();
        if (bridge.refused(id)) return kRefusedCode;
    }
    bridge.run(id);
    return 0;
}

std::int16_t APX_calc(std::int16_t aircraft_id) {
    AircraftRecord* record = ACFT_find(aircraft_id);
    if (record == nullptr) return -1;
    return APX_calc_aircraft(*record);
}

}  // namespace orvan
