#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "aircraft_list.h"
#include "aircraft_record.h"
#include "orvan_warnings.h"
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
constexpr std::string_view kPowerShortText = " NOT COMPUTED: ONE ENGINE CANNOT HOLD THE CONDITION";
constexpr std::string_view kNoWeightText = " NOT COMPUTED: NO WEIGHT LETS ONE ENGINE HOLD IT";
constexpr std::int16_t kSpecificRangeOutput = 1077;
// A weight the model cannot compute with: it refuses the calculation.
constexpr std::int16_t kRefusedCode = ORVAN_FAILURE;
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
constexpr std::string_view kAboveText = " ABOVE ";
constexpr std::string_view kNeverExceedWords = "NEVER-EXCEED SPEED";
constexpr std::string_view kPowerAvailableWords = "POWER AVAILABLE";
constexpr std::string_view kAirspeedWords = "AIRSPEED";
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
constexpr std::int16_t kNeverExceedOutput = 1765;
constexpr std::int16_t kPowerAvailableOutput = 1785;
constexpr std::int16_t kFuelFlowOutput = 673;

class Bridge {
  public:
    Bridge(AircraftRecord& record, ParametricModel& model) : rec_(record), m_(model) {}

    // False, with an error text naming the input, when the mode's weight is
    // 0 or less: no rotor holds it and no power is known for it.
    bool weight_refused(std::int16_t mode);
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
    void copy_airspeeds() {
        ConditionBlock& c = m_.conditions;
        const double second = input(kSecondAirspeedInput);
        const double first = input(kAirspeedInput);
        c.airspeed2 = apx_undefined(second) ? first : second;
        c.airspeed3 = c.airspeed2;
        c.airspeed = first;
    }
    void copy_common_inputs();
    // A warning for each output of the mode that a result one unit cannot
    // give feeds, naming it.
    template <std::size_t N>
    void warn_unheld(const std::vector<ApxUnheldResult>& unheld,
                     const std::array<std::int16_t, N>& ids);
    template <std::size_t N>
    void write_results(const ApxResultBlock<N>& results, const std::array<std::int16_t, N>& ids) {
        for (std::size_t k = 0; k < N; ++k) output(ids[k], results[k]);
    }
    template <typename Results, std::size_t N>
    void write_entries(const std::array<std::vector<double>, kEntryResultArrays>& arrays,
                       const std::array<EntryOutput, N>& table) {
        for (const EntryOutput& e : table) {
            const std::vector<double>& array = arrays[static_cast<std::size_t>(e.array)];
            if (e.entry >= array.size()) continue;
            output(e.first, array[e.entry]);
            if (e.second != 0) output(e.second, array[e.entry]);
        }
    }
    template <typename Results>
    void write_entry_results(const Results& res, bool mode7023);
    // The name the mode gives an input or output, or `fallback` where it
    // lists none.
    template <typename Entry>
    std::string name_in(std::vector<Entry> FlightMode::*list, std::int16_t id,
                        std::string_view fallback) const;
    std::string input_name(std::int16_t id, std::string_view fallback) const {
        return name_in(&FlightMode::inputs, id, fallback);
    }
    std::string output_name(std::int16_t id, std::string_view fallback) const {
        return name_in(&FlightMode::outputs, id, fallback);
    }
    // A warning that value (an input or output of the mode) passed limit,
    // naming both, when both are known.
    void warn_above(std::int32_t kind, std::string_view what, double value,
                    std::string_view limit_name, double limit);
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
    const FlightMode* mode = rec_.mode();
    if (mode == nullptr) return;
    for (const ApxUnheldResult& u : unheld) {
        if (u.result < 0 || static_cast<std::size_t>(u.result) >= N) continue;
        const std::int16_t id = ids[static_cast<std::size_t>(u.result)];
        const auto entry =
            std::find_if(mode->outputs.begin(), mode->outputs.end(),
                         [id](const OutputDefinitionEntry& o) { return o.id == id; });
        if (entry == mode->outputs.end()) continue;
        // No weight: the weight not computed against the power available;
        // else the power required above the power available.
        const bool no_weight = u.reason == ApxUnheldReason::no_weight;
        const std::string text = std::string(entry->definition.name.view())
                                     .append(no_weight ? kNoWeightText : kPowerShortText);
        rec_.warnings.push_back(ModelWarning{
            .kind = ORVAN_WARNING_NOTE,
            .text = FixedText<ModelWarning::kTextWidth>(text),
            .first_value = no_weight ? kApxUndefined : u.required,
            .relation = no_weight ? ORVAN_RELATION_FIRST_NOT_COMPUTED : ORVAN_RELATION_GREATER,
            .second_value = u.available});
    }
}

template <typename Results>
void Bridge::write_entry_results(const Results& res, bool mode7023) {
    const std::size_t list2 = m_.data.list2.size();
    write_entries<Results>(res.list1Results, mode7023 ? kList1Outputs7023 : kList1Outputs7024);
    if (list2 >= 3) {
        write_entries<Results>(res.list2Results,
                               mode7023 ? kLongList2Outputs7023 : kLongList2Outputs7024);
    } else {
        write_entries<Results>(res.list2Results,
                               mode7023 ? kShortList2Outputs7023 : kShortList2Outputs7024);
    }
    if (list2 >= 4) {
        for (int array : kFourthEntryOrder) {
            const auto& values = res.list2Results[static_cast<std::size_t>(array)];
            if (values.size() > 3) output(kFourthEntryOutput, values[3]);
        }
    }
}

template <typename Entry>
std::string Bridge::name_in(std::vector<Entry> FlightMode::*list, std::int16_t id,
                            std::string_view fallback) const {
    const FlightMode* mode = rec_.mode();
    if (mode != nullptr) {
        for (const Entry& e : mode->*list) {
            if (e.id == static_cast<std::uint16_t>(id)) return std::string(e.definition.name.view());
        }
    }
    return std::string(fallback);
}

void Bridge::warn_above(std::int32_t kind, std::string_view what, double value,
                        std::string_view limit_name, double limit) {
    if (apx_undefined(value) || apx_undefined(limit) || !(value > limit)) return;
    const std::string text = std::string(what).append(kAboveText).append(limit_name);
    rec_.warnings.push_back(ModelWarning{.kind = kind,
                                         .text = FixedText<ModelWarning::kTextWidth>(text),
                                         .first_value = value,
                                         .relation = ORVAN_RELATION_GREATER,
                                         .second_value = limit});
}

// A cruise the aircraft cannot hold still answers its numbers (the speeds
// and weights it can fly come with them), and says which limit it passes.
void Bridge::warn_cruise_limits() {
    const auto& r = m_.resultsCruise;
    const auto at = [&](int k) { return r[static_cast<std::size_t>(k)]; };
    const std::string vne = output_name(kNeverExceedOutput, kNeverExceedWords);
    const std::string airspeed = input_name(kAirspeedInput, kAirspeedWords);
    warn_above(ORVAN_WARNING_INPUT_OUTPUT, airspeed, at(kAirspeedResult), vne,
               at(kNeverExceedResult));
    warn_above(ORVAN_WARNING_INPUT_OUTPUT, airspeed, at(kAirspeedResult),
               output_name(kOutputsCruise[kAllEnginesSpeedResult], kNeverExceedWords),
               at(kAllEnginesSpeedResult));
    warn_above(ORVAN_WARNING_OUTPUT_OUTPUT, output_name(kPowerOutput, kPowerRequiredWords),
               at(kRequiredResult),
               output_name(kOutputsCruise[kAvailableResult], kPowerAvailableWords),
               at(kAvailableResult));
    if (m_.data.unitCount <= 1) return;
    warn_above(ORVAN_WARNING_INPUT_OUTPUT, input_name(kSecondAirspeedInput, kAirspeedWords),
               at(kOneEngineAirspeedResult), vne, at(kNeverExceedResult));
    warn_above(ORVAN_WARNING_OUTPUT_OUTPUT,
               output_name(kOutputsCruise[kOneEngineRequiredResult], kPowerRequiredWords),
               at(kOneEngineRequiredResult),
               output_name(kOutputsCruise[kOneEngineAvailableResult], kPowerAvailableWords),
               at(kOneEngineAvailableResult));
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
            warn_above(ORVAN_WARNING_OUTPUT_OUTPUT, output_name(ids[value], kPowerRequiredWords),
                       results[value], output_name(ids[limit], kPowerAvailableWords),
                       results[limit]);
        }
    };
    check(one_unit);
    if (m_.data.unitCount > 1) check(all_units);
}

void Bridge::run_5048() {
    ConditionBlock& c = m_.conditions;
    copy_point(c.takeoffPoint);
    c.firstCondition = input(kFirstConditionInput);
    c.lastCondition = input(kLastConditionInput);
    APX_compute_5048(c, m_.results5048, m_.flags5048, m_.data);
    write_results(m_.results5048, kOutputs5048);
    warn_hover_limits(m_.results5048, kOutputs5048, kHover5048OneUnit, kHover5048AllUnits);
    for (std::int16_t id : kMoreOutputsOf5048Result24) output(id, m_.results5048[24]);
    output(kEchoFirstCondition, c.firstCondition);
    output(kEchoLastCondition, c.lastCondition);
}

void Bridge::run_6007() {
    copy_point(m_.conditions.landingPoint);
    APX_compute_6007(m_.conditions, m_.results6007, m_.flags6007, m_.data);
    write_results(m_.results6007, kOutputs6007);
    warn_hover_limits(m_.results6007, kOutputs6007, kHover6007OneUnit, kHover6007AllUnits);
}

void Bridge::run_cruise() {
    ConditionBlock& c = m_.conditions;
    copy_airspeeds();
    copy_point(c.cruisePoint);
    APX_compute_3158(c, m_.resultsCruise, m_.flagsCruise, m_.data, m_.unheldCruise);
    const auto& r = m_.resultsCruise;
    write_results(r, kOutputsCruise);
    warn_unheld(m_.unheldCruise, kOutputsCruise);
    warn_cruise_limits();
    output(kCruiseAltitudeOutput, c.cruisePoint.pressureAltitude);
    // True airspeed over fuel flow; no range without both, or without flow.
    const bool range = !apx_undefined(r[5]) && !apx_undefined(r[7]) && r[7] != 0.0;
    output(kSpecificRangeOutput, range ? r[5] / r[7] : kApxUndefined);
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
    output(kPowerOutput, res.result0);
    output(kFuelFlowOutput, res.result1);
    const double endurance = res.scalarResults[0];
    output(kScalarOutputs7023[0],
           apx_undefined(endurance) ? kApxUndefined : endurance * kApxMinutesPerHour);
    for (std::size_t k = 1; k < kScalarOutputs7023.size(); ++k) {
        output(kScalarOutputs7023[k], res.scalarResults[k]);
    }
    write_entry_results(res, true);
    warn_above(ORVAN_WARNING_OUTPUT_THRESHOLD, output_name(kPowerOutput, kPowerRequiredWords),
               res.result0, output_name(kPowerAvailableOutput, kPowerAvailableWords),
               m_.limits7023.powerAvailable);
    const std::int16_t airspeed = m_.data.unitCount > 1 ? kAirspeedInput : kSecondAirspeedInput;
    warn_above(ORVAN_WARNING_INPUT_THRESHOLD, input_name(airspeed, input_name(kAirspeedInput, kAirspeedWords)),
               m_.data.unitCount > 1 ? c.airspeed : c.airspeed2,
               output_name(kNeverExceedOutput, kNeverExceedWords), m_.limits7023.neverExceedSpeed);
}

void Bridge::run_7024() {
    ConditionBlock& c = m_.conditions;
    copy_point(c.landingPoint);
    copy_point(c.takeoffPoint);
    ApxEntryResults7024& res = m_.entryResults7024;
    APX_compute_7024(c, res, m_.entryFlags7024, m_.data, m_.limits7024);
    output(kPowerOutput, res.result0);
    for (std::size_t k = 0; k < kScalarOutputs7024.size(); ++k) {
        output(kScalarOutputs7024[k], res.scalarResults[k]);
    }
    write_entry_results(res, false);
    warn_above(ORVAN_WARNING_OUTPUT_THRESHOLD, output_name(kPowerOutput, kPowerRequiredWords),
               res.result0, kPowerAvailableWords, m_.limits7024.powerAvailable);
}

bool Bridge::weight_refused(std::int16_t mode) {
    switch (mode) {
        case kMode5048:
        case kMode6007:
        case kMode3158:
        case kMode7176:
        case kMode7023:
        case kMode7024: break;
        default: return false;
    }
    const double weight = input(kWeightInput);
    if (apx_undefined(weight) || weight > 0.0) return false;
    const std::string name = input_name(kWeightInput, "GROSS WEIGHT");
    rec_.errors.add(kRefusedCode,
                    format_classic("Input value of %.15g is not above 0 for ID %d - %.*s", weight,
                                   kWeightInput, static_cast<int>(name.size()), name.data()));
    return true;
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
    if (bridge.weight_refused(id)) return kRefusedCode;
    bridge.run(id);
    return 0;
}

std::int16_t APX_calc(std::int16_t aircraft_id) {
    AircraftRecord* record = ACFT_find(aircraft_id);
    if (record == nullptr) return -1;
    return APX_calc_aircraft(*record);
}

}  // namespace orvan
