/*
 * Builds the description of the performance modes: for each one its category, type bits, inputs
 * with defaults and limits, and outputs. Two catalogues, filled on first use and constant
 * afterwards, hold the input and output definitions by id. mode() copies the definitions a mode
 * names and applies its overrides to the copies; the add_ functions append the modes of one
 * category each, and tessily_description() joins them under the model's header. An id absent from
 * its catalogue throws while the description is built, so a mistyped id does not end up as a gap
 * in a mode.
 */
#include "tessily/tessily_model.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <utility>

#include "tessily/tessily_aircraft.h"

namespace tessily_data {

namespace {

using tessilykit::Choice;
using tessilykit::Input;
using tessilykit::Mode;
using tessilykit::Output;

// Unscoped, so that an enumerator converts to the 16-bit category mode() takes. The numbers go
// into the description and do not follow the order in which all_modes() lists the groups.
enum Category : std::int16_t {
    kClimb = 0,
    kCruise = 1,
    kDescent = 2,
    kTakeoff = 3,
    kLanding = 4,
    kUtility = 5,
};

// Mode type bits.
constexpr std::int16_t kStandard = 2;
// The bits are distinct powers of two that a mode's mask joins with |: each mode here has
// kStandard, and a ceiling climb has 2 + 4 + 8 = 14.
constexpr std::int16_t kAirspeed = 4;
constexpr std::int16_t kAltitude = 8;

// A numeric input: type and choices keep the values a new Input has. Nothing here checks that the
// default lies between the limits, so a new entry must see to that itself.
Input range(std::int16_t id, std::string name, std::string units, double value, double minimum,
            double maximum) {
    Input input;
    input.id = id;
    input.name = std::move(name);
    input.units = std::move(units);
    input.defaultValue = value;
    input.minimum = minimum;
    input.maximum = maximum;
    return input;
}

// A list input whose default is the choice of the given id or value: the
// file stores the default as that choice's position, counted from 0.
Input list(std::int16_t id, std::string name, std::string units, std::int16_t type,
           double default_choice, std::vector<Choice> choices) {
    Input input;
    input.id = id;
    input.name = std::move(name);
    input.units = std::move(units);
    input.type = type;
    const auto at = std::find_if(choices.begin(), choices.end(), [&](const Choice& c) {
        return c.value == default_choice;
    });
    if (at == choices.end()) throw std::logic_error("default is not a choice");
    // The position has to be taken before the choices are moved away below. The speed type's
    // default 2 among 1, 2, 3 and 5 is stored as 1, and a default of 5 would be stored as 3.
    input.defaultValue = static_cast<double>(at - choices.begin());
    input.choices = std::move(choices);
    return input;
}

// Every input of the model as most modes use it; modes override defaults
// and limits where their charts need others.
const std::map<std::int16_t, Input>& input_catalogue() {
    // Built by the first call and shared by later ones; callers get a const reference and copy an
    // entry before changing it.
    static const std::map<std::int16_t, Input> inputs = [] {
        std::map<std::int16_t, Input> m;
        // The id is read as the key before the assignment moves the input's contents. A second
        // entry with the same id would silently replace the first.
        const auto add = [&m](Input input) { m[input.id] = std::move(input); };
        add(range(730, "GROSS WEIGHT", "LB", 120000, 70000, 155000));
        add(range(484, "CENTER OF GRAVITY", "% MAC", 22, 10, 40));
        add(list(1016, "RUNWAY SURFACE CONDITION", "CODE", tessilykit::kChoiceIds, 0,
                 {{0, "DRY"},
                  {1, "WET"},
                  {2, "WATER/SLUSH TO 0.25 IN"},
                  {3, "WATER/SLUSH TO 0.5 IN"},
                  {4, "WATER/SLUSH OVER 0.75 IN"},
                  {5, "PACKED SNOW"},
                  {6, "LOOSE SNOW"},
                  {7, "ICE"}}));
        add(range(981, "RUNWAY CONDITION READING", "RCR", 23, 2, 26));
        add(list(8401, "TAKEOFF SPEED SCHEDULE", "", tessilykit::kChoiceIds, 1,
                 {{1, "SIMPLIFIED"}, {2, "ALTERNATE"}}));
        add(range(1144, "OUTSIDE AIR TEMPERATURE", "DEG C", 15, -54, 54));
        // These are field altitudes: the landing modes use them as they stand, the takeoff modes
        // stop at 9000 ft, and the utility modes that take an altitude replace them with 0 to
        // 40,000 ft.
        add(range(956, "PRESSURE ALTITUDE", "FT", 0, -1000, 10000));
        // The 5 degree limit serves the takeoff modes; the two stall speed modes raise it to 60.
        add(range(448, "BANK ANGLE", "DEG", 5, 0, 5));
        add(list(421, "ENGINE BLEED AIR", "", tessilykit::kChoiceIds, 0, {{0, "OFF"}, {1, "ON"}}));
        add(range(1073, "RUNWAY SLOPE", "PERCENT", 0, -2, 2));
        // Shorter runways than 6000 ft leave the field length at the rotation
        // speed longer than the runway, and the decision speed above VR.
        add(range(1013, "RUNWAY LENGTH", "FT", 8000, 6000, 15000));
        add(range(581, "DRAG INDEX", "", 0, 0, 1500));
        add(range(579, "OBSTACLE DISTANCE FROM RUNWAY END", "FT", 1500, 0, 20000));
        add(range(935, "OBSTACLE HEIGHT", "FT", 50, 0, 1000));
        add(range(1622, "WIND DIRECTION FROM", "DEG", 0, 0, 360));
        add(range(1623, "WIND DIRECTION TO", "DEG", 0, 0, 360));
        // The takeoff and landing wind charts end at a 40 kt headwind.
        add(range(1624, "WIND SPEED", "KTS", 0, 0, 40));
        add(range(1625, "GUST SPEED", "KTS", 0, 0, 40));
        add(range(1626, "RUNWAY HEADING", "DEG", 0, 0, 360));
        add(range(1052, "SHAFT HORSEPOWER", "SHP", 4300, 1500, 5000));
        add(range(1228, "TURBINE INLET TEMPERATURE", "DEG C", 970, 800, 1083));
        add(list(1393, "FIELD LENGTH FACTOR", "", tessilykit::kChoiceIds, 0,
                 {{0, "NONE"}, {1, "APPLY 1.67"}}));
        add(range(419, "INITIAL PRESSURE ALTITUDE", "FT", 0, 0, 35000));
        add(range(417, "ENDING PRESSURE ALTITUDE", "FT", 20000, 0, 35000));
        // Three ids carry the name TEMPERATURE DEVIATION with the same limits: 1142 for climbs and
        // descents, 1139 for the cruises whose speed is not given, and 1550 for the airspeed
        // conversion. Only the id tells them apart.
        add(range(1142, "TEMPERATURE DEVIATION", "DEG C", 0, -30, 30));
        add(range(1139, "TEMPERATURE DEVIATION", "DEG C", 0, -30, 30));
        add(range(1085, "CALIBRATED AIRSPEED", "KCAS", 200, 100, 350));
        add(range(1138, "OUTSIDE AIR TEMPERATURE", "DEG C", -25, -60, 40));
        add(range(1083, "SPEED TO CONVERT", "KTS OR MACH", 200, 0, 600));
        add(list(1549, "SPEED TYPE", "", tessilykit::kChoiceIds, 2,
                 {{1, "TRUE AIRSPEED"},
                  {2, "CALIBRATED AIRSPEED"},
                  {3, "MACH NUMBER"},
                  {5, "INDICATED AIRSPEED"}}));
        add(range(1550, "TEMPERATURE DEVIATION", "DEG C", 0, -30, 30));
        add(range(1254, "INDICATED OUTSIDE AIR TEMP", "DEG C", 0, -60, 50));
        add(range(1133, "OUTSIDE AIR TEMPERATURE", "DEG C", 15, -60, 50));
        // The fuel utilities: 734 is the weight before the fuel is burnt, 731
        // the weight after it.
        add(range(731, "ENDING GROSS WEIGHT", "LB", 100000, 70000, 155000));
        add(range(734, "INITIAL GROSS WEIGHT", "LB", 120000, 70000, 155000));
        // The defaults of the two weights and the fuel fit one another: 120,000 lb less 20,000 lb
        // of fuel leaves 100,000 lb. A change to one calls for a change to another.
        add(range(1356, "FUEL", "LB", 20000, 0, 70000));
        add(list(928, "CONFIGURATION", "", tessilykit::kChoiceValues, 1,
                 {{1, "CRUISE"}, {2, "TAKEOFF"}, {3, "APPROACH"}, {4, "POWER ON"}}));
        add(list(8197, "FUEL GRADE", "", tessilykit::kChoiceValues, 1,
                 {{1, "JP-4"}, {2, "JP-5"}, {3, "JP-8"}}));
        add(range(1617, "FUEL VOLUME", "GAL", 1000, 0, 10000));
        return m;
    }();
    return inputs;
}

// Names and units only, since a result has no limits here. Names repeat, as with 566 and 1990 or
// 1085 and 1090, so an output is found by id. An id may mean something else than it does among the
// inputs: 1550 is a temperature deviation there and the indicated minus the actual outside air
// temperature here.
const std::map<std::int16_t, std::pair<const char*, const char*>>& output_catalogue() {
    static const std::map<std::int16_t, std::pair<const char*, const char*>> outputs = {
        {1228, {"TURBINE INLET TEMPERATURE", "DEG C"}},
        {1259, {"DRAG INDEX BAND", ""}},
        {659, {"FWD CG LIMIT", "% MAC"}},
        {8196, {"FWD GEAR DOWN CG LIMIT", "% MAC"}},
        {658, {"AFT CG LIMIT", "% MAC"}},
        {1014, {"RSC FACTOR", ""}},
        {1052, {"SHAFT HORSEPOWER", "SHP"}},
        {8198, {"95 PERCENT SHP", "SHP"}},
        {566, {"DENSITY ALTITUDE", "FT"}},
        {1990, {"DENSITY ALTITUDE", "FT"}},
        {1269, {"VMC AIR", "KCAS"}},
        {1262, {"VMC AIR - TAKEOFF FLAPS", "KCAS"}},
        {1279, {"VMC GROUND", "KCAS"}},
        {992, {"ROTATION SPEED (VR)", "KCAS"}},
        {1007, {"MAXIMUM ROTATION SPEED (VRO)", "KCAS"}},
        {8400, {"LIFT-OFF SPEED - 3 ENGINES", "KCAS"}},
        {1093, {"LIFT-OFF SPEED", "KCAS"}},
        {8193, {"OBSTACLE CLEARANCE SPEED", "KCAS"}},
        {506, {"CLIMB-OUT SPEED", "KCAS"}},
        {558, {"DECISION SPEED (VD)", "KCAS"}},
        {577, {"CRITICAL FIELD LENGTH", "FT"}},
        {557, {"GROUND RUN TO VR", "FT"}},
        {8194, {"GROUND RUN TO VRO", "FT"}},
        {718, {"LIFT-OFF DISTANCE - 3 ENGINES", "FT"}},
        {1512, {"LIFT-OFF DISTANCE", "FT"}},
        {485, {"DISTANCE TO 80 KNOTS", "FT"}},
        {8195, {"RCR FACTOR", ""}},
        {972, {"RATE OF CLIMB - 4 ENGINES", "FT/MIN"}},
        {1428, {"RATE OF CLIMB - 3 ENGINES", "FT/MIN"}},
        {496, {"CLIMB-OUT FACTOR", ""}},
        {934, {"LIFT-OFF TO OBSTACLE - 3 ENGINES", "FT"}},
        {574, {"LIFT-OFF TO OBSTACLE", "FT"}},
        {750, {"HEIGHT AT OBSTACLE - 3 ENGINES", "FT"}},
        {747, {"HEIGHT AT OBSTACLE - 4 ENGINES", "FT"}},
        {8038, {"OBSTACLE CLEARANCE - 3 ENGINES", "FT"}},
        {746, {"OBSTACLE CLEARANCE - 4 ENGINES", "FT"}},
        {1627, {"HEADWIND", "KTS"}},
        {692, {"GUST INCREMENT", "KTS"}},
        {1628, {"CROSSWIND", "KTS"}},
        {895, {"MIN RECOMMENDED RCR", "RCR"}},
        {8001, {"CROSSWIND FLAG", ""}},
        {8002, {"CG AREA", ""}},
        {8003, {"RCR FLAG", ""}},
        {8004, {"TIT FLAG", ""}},
        {8005, {"SHP FLAG", ""}},
        {8006, {"VR SET TO VRO FLAG", ""}},
        {8007, {"FIELD LENGTH FLAG", ""}},
        {8008, {"OBSTACLE FLAG - 3 ENGINES", ""}},
        {8009, {"WATER/SLUSH FLAG", ""}},
        {8010, {"SPEED SCHEDULE USED", ""}},
        {8011, {"VD RAISED FLAG", ""}},
        {8012, {"CRITICAL FIELD LENGTH FLAG", ""}},
        {8013, {"ICY RUNWAY FLAG", ""}},
        {8014, {"OBSTACLE FLAG - 4 ENGINES", ""}},
        {8015, {"HEIGHT CAPPED FLAG", ""}},
        // 1.35 and 1.30 times the landing stall speed: the aircraft
        // approaches at least as fast as it crosses the threshold.
        {8183, {"APPROACH SPEED", "KCAS"}},
        {1470, {"THRESHOLD SPEED", "KCAS"}},
        {1444, {"STALL SPEED", "KCAS"}},
        {708, {"LANDING DISTANCE", "FT"}},
        {805, {"LANDING GROUND ROLL", "FT"}},
        {695, {"GROUND ROLL T/O-APP FLAPS", "FT"}},
        {432, {"APPROACH SPEED - NO FLAP", "KCAS"}},
        {429, {"TOUCHDOWN SPEED - NO FLAP", "KCAS"}},
        {789, {"NO FLAP FACTOR", ""}},
        {700, {"LANDING DISTANCE - NO FLAP", "FT"}},
        {415, {"PRESSURE ALTITUDE", "FT"}},
        {1991, {"WEIGHT-TEMPERATURE INDEX", ""}},
        {570, {"DISTANCE", "NM"}},
        {661, {"FUEL", "LB"}},
        {1163, {"TIME", "MIN"}},
        {1085, {"CALIBRATED AIRSPEED", "KCAS"}},
        {1090, {"CALIBRATED AIRSPEED", "KCAS"}},
        {1099, {"TRUE AIRSPEED", "KTAS"}},
        {8199, {"SHP CHANGE PER DEG C", "SHP/DEG C"}},
        {673, {"TOTAL FUEL FLOW", "LB/HR"}},
        {1077, {"SPECIFIC RANGE", "NM/LB"}},
        {1992, {"MACH NUMBER", ""}},
        {1094, {"MACH NUMBER", ""}},
        {1133, {"OUTSIDE AIR TEMPERATURE", "DEG C"}},
        {1550, {"INDICATED OAT MINUS OAT", "DEG C"}},
        {1139, {"TEMPERATURE DEVIATION", "DEG C"}},
        {664, {"FUEL FLOW PER ENGINE", "LB/HR"}},
        {1356, {"FUEL", "LB"}},
        {734, {"INITIAL GROSS WEIGHT", "LB"}},
        {731, {"ENDING GROSS WEIGHT", "LB"}},
        {1765, {"MAX POWER - BLEED ON", "SHP"}},
        {1753, {"MAX POWER - BLEED OFF", "SHP"}},
        {1614, {"FUEL DENSITY", "LB/GAL"}},
        {1190, {"FUEL WEIGHT", "LB"}},
        {584, {"EFFECTIVE GROSS WEIGHT", "LB"}},
        {8404, {"STALL SPEED - FLAPS 100%", "KCAS"}},
        {8403, {"STALL SPEED - FLAPS 50%", "KCAS"}},
        {8402, {"STALL SPEED - FLAPS 25%", "KCAS"}},
        {8418, {"STALL SPEED - FLAPS 100% IN TURN", "KCAS"}},
        {8421, {"STALL SPEED - FLAPS 50% IN TURN", "KCAS"}},
        {8419, {"STALL SPEED - FLAPS 25% IN TURN", "KCAS"}},
        {8420, {"STALL SPEED - FLAPS UP IN TURN", "KCAS"}},
        {8182, {"APPROACH SPEED 1.42 VS", "KCAS"}},
        {979, {"BRAKE ENERGY LIMIT SPEED", "KCAS"}},
        {969, {"TIRE SPEED LIMIT", "KGS"}},
        {1423, {"MAXIMUM BRAKING SPEED", "KCAS"}},
    };
    return outputs;
}

// An input that differs from the catalogue in its default and limits.
struct Override {
    // All three numbers replace the catalogue's together, so an override that changes only one has
    // to repeat the other two.
    std::int16_t id;
    // Stored as it stands, without list()'s search, so a list input would need a position here;
    // the overrides below name numeric inputs only.
    double value;
    double minimum;
    double maximum;
};

// Inputs and outputs keep the order of the id lists. An override whose id is not among the inputs
// has no effect and raises no error, so check the ids when moving an override to another mode.
Mode mode(std::int16_t id, std::int16_t category, std::string name, std::int16_t mask,
          std::initializer_list<std::int16_t> inputs, std::initializer_list<std::int16_t> outputs,
          std::initializer_list<Override> overrides = {}) {
    Mode m;
    m.id = id;
    m.category = category;
    m.name = std::move(name);
    m.typeMask = mask;
    for (std::int16_t input_id : inputs) {
        const auto it = input_catalogue().find(input_id);
        if (it == input_catalogue().end()) throw std::logic_error("no such input");
        // A copy: overrides must change this mode's input and leave the catalogue as it is for the
        // others.
        Input input = it->second;
        for (const Override& o : overrides) {
            // The search goes on after a match, so the last override of an id wins.
            if (o.id != input_id) continue;
            input.defaultValue = o.value;
            input.minimum = o.minimum;
            input.maximum = o.maximum;
        }
        m.inputs.push_back(std::move(input));
    }
    for (std::int16_t output_id : outputs) {
        const auto it = output_catalogue().find(output_id);
        if (it == output_catalogue().end()) throw std::logic_error("no such output");
        Output output;
        output.id = output_id;
        output.name = it->second.first;
        output.units = it->second.second;
        m.outputs.push_back(std::move(output));
    }
    return m;
}

// Shared by the two full takeoff modes so that their results stay in the same order. The array
// behind an initializer_list initialised in this way lives as long as the list, here to the end of
// the program.
const std::initializer_list<std::int16_t> kTakeoffOutputsTail = {
    1259, 659,  8196, 658,  1014, 1052, 8198, 566,  1269, 1262, 1279, 992,  1007, 8400,
    1093, 8193, 506,  558,  577,  557,  8194, 718,  1512, 485,  8195, 972,  1428, 496,
    934,  574,  750,  747,  8038, 746,  1627, 692,  1628, 895,  8001, 8002, 8003, 8004,
    8005, 8006, 8007, 8008, 8014, 8009, 8010, 8011, 8012, 8013, 8015};

std::vector<std::int16_t> takeoff_outputs(bool with_tit) {
    std::vector<std::int16_t> ids;
    // With the shaft horsepower given, the turbine inlet temperature is a result and leads the
    // list; with the temperature given, it is an input and is left out.
    if (with_tit) ids.push_back(1228);
    ids.insert(ids.end(), kTakeoffOutputsTail.begin(), kTakeoffOutputsTail.end());
    return ids;
}

// Does for a list assembled at run time what mode() does for a braced one, which is why the two
// full takeoff modes are first made with no outputs. It appends to those already present, works on
// its own copy of the mode, and throws std::out_of_range for an unknown id.
Mode with_outputs(Mode m, const std::vector<std::int16_t>& ids) {
    for (std::int16_t output_id : ids) {
        const auto& entry = output_catalogue().at(output_id);
        Output output;
        output.id = output_id;
        output.name = entry.first;
        output.units = entry.second;
        m.outputs.push_back(std::move(output));
    }
    return m;
}

void add_takeoff_modes(std::vector<Mode>& modes) {
    const std::initializer_list<std::int16_t> common = {730,  484,  1016, 981,  8401, 1144, 956,
                                                        448,  421,  1073, 1013, 581,  579,  935,
                                                        1622, 1623, 1624, 1625, 1626};
    // The takeoff charts hold days from -30 C (colder, the minimum control
    // speed in the air passes the rotation speed) up to a density altitude
    // of 12000 ft, which 9000 ft reaches on a 15 C day.
    const std::initializer_list<Override> charted = {{1144, 15, -30, 54}, {956, 0, -1000, 9000}};
    // This mode and the next share their inputs and differ in the last one, pushed on afterwards:
    // here the shaft horsepower, there the turbine inlet temperature.
    Mode shp =
        mode(5075, kTakeoff, "TAKEOFF - SHP GIVEN", kStandard | kAirspeed, common, {}, charted);
    // The takeoff charts are drawn for takeoff power, 3000 SHP and more: with
    // less the field length at the rotation speed outgrows the runway.
    Input takeoff_shp = input_catalogue().at(1052);
    takeoff_shp.minimum = 3000;
    shp.inputs.push_back(takeoff_shp);
    modes.push_back(with_outputs(shp, takeoff_outputs(true)));
    Mode tit =
        mode(5076, kTakeoff, "TAKEOFF - TIT GIVEN", kStandard | kAirspeed, common, {}, charted);
    Input takeoff_tit = input_catalogue().at(1228);
    takeoff_tit.defaultValue = 900;
    tit.inputs.push_back(takeoff_tit);
    modes.push_back(with_outputs(tit, takeoff_outputs(false)));
    // The wind inputs bring the headwind, gust and crosswind outputs with them; the maximum effort
    // mode after it takes no wind and lists none of these.
    modes.push_back(mode(5025, kTakeoff, "TAKEOFF - SHORT FIELD", kStandard | kAirspeed,
                         {1052, 730, 1144, 956, 1073, 1622, 1623, 1624, 1625, 1626},
                         {1007, 1093, 506, 1990, 1512, 574, 1627, 692, 1628, 8001}, charted));
    modes.push_back(mode(5059, kTakeoff, "TAKEOFF - MAXIMUM EFFORT", kStandard | kAirspeed,
                         {1052, 730, 1144, 956, 1073}, {1007, 8400, 8193, 1990, 1512, 574},
                         charted));
}

void add_climb_modes(std::vector<Mode>& modes) {
    // Only a climb to the ceiling reads its density altitude from the charts:
    // the climbs to a given altitude do not list it.
    const std::initializer_list<std::int16_t> to_altitude = {415, 1991, 1259, 570,
                                                             661, 1163, 1085, 1099};
    const std::initializer_list<std::int16_t> to_ceiling = {415, 566,  1991, 1259, 570,
                                                            661, 1163, 1085, 1099};
    const struct {
        std::int16_t id;
        const char* name;
        bool to_ceiling;
        bool with_tit;
    } climbs[] = {
        {2058, "CLIMB - 4 ENGINES", false, false},
        {2150, "CLIMB - 3 ENGINES", false, false},
        {2149, "CLIMB - 2 ENGINES", false, false},
        {2124, "CLIMB TO CEILING - 4 ENGINES", true, true},
        {2148, "CLIMB TO CEILING - 3 ENGINES", true, false},
        {2147, "CLIMB TO CEILING - 2 ENGINES", true, false},
    };
    for (const auto& c : climbs) {
        const std::int16_t mask =
            c.to_ceiling ? kStandard | kAirspeed | kAltitude : kStandard | kAirspeed;
        // 417, the ending altitude, is left out for a ceiling climb, whose end is a result (415)
        // and not a choice.
        Mode m = c.to_ceiling
                     ? mode(c.id, kClimb, c.name, mask, {419, 581, 730, 1142}, to_ceiling)
                     : mode(c.id, kClimb, c.name, mask, {419, 417, 581, 730, 1142}, to_altitude);
        if (c.with_tit) {
            m.inputs.push_back(input_catalogue().at(1228));
            // Light and warmer than ISA +15 the four-engine ceiling's density
            // altitude nears the tropopause, where two pressure altitudes
            // share it: the chart ends at ISA +15.
            for (Input& input : m.inputs) {
                // m holds its own copies, so the other climbs keep the limit of 30 deg C; the
                // default of 0 and the minimum of -30 stand.
                if (input.id == 1142) input.maximum = 15;
            }
        }
        modes.push_back(std::move(m));
    }
}

void add_cruise_modes(std::vector<Mode>& modes) {
    // A given airspeed up to the maximum operating speed.
    const double vmo = aircraft::kMaximumOperatingSpeed;
    const struct {
        std::int16_t id;
        const char* name;
        // Only the value 1 is told apart below: band-speed and weight-speed cruises have the same
        // inputs and outputs and differ in id, name and default altitude and weight.
        int family;  // 0 band speed, 1 given speed, 2 weight speed
        // The default altitude and weight: a cruise the engines operating
        // hold within their maximum power, the faster schedules and fewer
        // engines lower and lighter.
        double altitude;
        double weight;
    } cruises[] = {
        {3145, "CRUISE - DRAG INDEX SPEED - 4 ENGINES", 0, 15000, 100000},
        {3199, "CRUISE - DRAG INDEX SPEED - 3 ENGINES", 0, 10000, 90000},
        {3196, "CRUISE - DRAG INDEX SPEED - 2 ENGINES", 0, 2000, 70000},
        {3121, "CRUISE - GIVEN AIRSPEED - 4 ENGINES", 1, 20000, 120000},
        {3191, "CRUISE - GIVEN AIRSPEED - 3 ENGINES", 1, 20000, 120000},
        // Two engines hold a lower speed lower down; on a cold day at sea
        // level the density altitude falls below the power charts.
        {3209, "CRUISE - GIVEN AIRSPEED - 2 ENGINES", 1, 10000, 120000},
        {3188, "CRUISE - WEIGHT SPEED - 4 ENGINES", 2, 20000, 120000},
        {3047, "CRUISE - WEIGHT SPEED - 3 ENGINES", 2, 20000, 100000},
        {3208, "CRUISE - WEIGHT SPEED - 2 ENGINES", 2, 10000, 90000},
    };
    for (const auto& c : cruises) {
        const Override altitude{417, c.altitude, c.id == 3209 ? 500.0 : 0.0, 35000};
        const Override weight{730, c.weight, 70000, 155000};
        // Has to come before the family test: 3209 is of family 1 too and would otherwise lose its
        // own temperature and speed defaults. Its -5 deg C suits its 10,000 ft, where the standard
        // atmosphere has about 15 - 2 * 10 = -5; the catalogue's -25 suits 20,000 ft in the same
        // way.
        if (c.id == 3209) {
            modes.push_back(mode(c.id, kCruise, c.name, kStandard, {417, 581, 730, 1085, 1138},
                                 {415, 1990, 1259, 1052, 1228, 673, 1077, 1992, 1099},
                                 {altitude, weight, {1085, 150, 100, vmo}, {1138, -5, -60, 40}}));
        } else if (c.family == 1) {
            modes.push_back(
                mode(c.id, kCruise, c.name, kStandard, {417, 581, 730, 1085, 1138},
                     {415, 1990, 1259, 1052, 1228, 673, 1077, 1992, 1099},
                     {altitude, weight, {1085, c.id == 3191 ? 180.0 : 200.0, 100, vmo}}));
        } else {
            // Here the speed is a result (1090 and 1099) and not an input, and the temperature is
            // given as a deviation in place of an outside air temperature.
            modes.push_back(
                mode(c.id, kCruise, c.name, kStandard | kAirspeed, {417, 581, 730, 1139},
                     {415, 1259, 1052, 8199, 673, 1077, 1090, 1099}, {altitude, weight}));
        }
    }
}

void add_descent_modes(std::vector<Mode>& modes) {
    // A descent needs the catalogue's altitudes turned round: those start at 0 and end at 20,000
    // ft, as a climb does.
    const std::initializer_list<Override> altitudes = {{419, 25000, 0, 35000}, {417, 0, 0, 35000}};
    const struct {
        std::int16_t id;
        const char* name;
    } descents[] = {
        {4031, "DESCENT - NORMAL"},
        {4042, "DESCENT - MACH 0.711"},
        {4079, "DESCENT - MAXIMUM RANGE"},
        {4002, "DESCENT - 300 KCAS"},
    };
    // Mach 0.711 reaches the maximum operating speed at about 24,700 ft: the
    // Mach descent starts above it, so that the speed it gives stays within.
    const std::initializer_list<Override> above_crossover = {{419, 25000, 25000, 35000},
                                                             {417, 0, 0, 35000}};
    // The four modes have the same inputs and outputs, in the same order; only the Mach descent
    // has other altitude limits, with 25,000 ft both its default and its lowest start.
    for (const auto& d : descents) {
        modes.push_back(mode(d.id, kDescent, d.name, kStandard | kAirspeed, {419, 417, 730, 1142},
                             {570, 661, 1163, 1090, 1099},
                             d.id == 4042 ? above_crossover : altitudes));
    }
}

void add_landing_modes(std::vector<Mode>& modes) {
    // Landings start from a lighter default than the catalogue's 120,000 lb; the limits are
    // repeated unchanged.
    const Override landing_weight{730, 100000, 70000, 155000};
    modes.push_back(mode(6019, kLanding, "LANDING - FLAPS 100%", kStandard | kAirspeed,
                         {730, 956, 1144, 981, 1073, 581, 1393, 1622, 1623, 1624, 1625, 1626},
                         {1259, 8183, 1470, 1444, 8195, 895, 1990, 708, 805, 695, 1627, 692, 1628,
                          8003, 8004, 8005, 8006},
                         {landing_weight}));
    // Takes the inputs of the full-flap landing except the field length factor (1393), and lists
    // its own approach and touchdown speeds, 432 and 429, in place of 8183, 1470 and 1444.
    modes.push_back(mode(6005, kLanding, "LANDING - NO FLAP", kStandard | kAirspeed,
                         {730, 956, 1144, 981, 1073, 581, 1622, 1623, 1624, 1625, 1626},
                         {1259, 432, 429, 8195, 895, 1990, 789, 700, 1627, 692, 1628, 8003, 8004},
                         {landing_weight}));
}

void add_utility_modes(std::vector<Mode>& modes) {
    const Override high_altitude{956, 20000, 0, 40000};
    // These are the catalogue's numbers written out, so the stall speed modes keep them if the
    // catalogue's default weight changes.
    const Override cruise_weight{730, 120000, 70000, 155000};
    // 1090 has to stay last in the outputs, because the renaming below takes outputs.back().
    // Without the new name two results would read CALIBRATED AIRSPEED. The renaming touches this
    // mode's copy only.
    Mode conversion = mode(7175, kUtility, "AIRSPEED CONVERSION", kStandard | kAirspeed,
                           {956, 1083, 1549, 1550}, {1099, 1085, 1094, 1090}, {high_altitude});
    // Its second calibrated airspeed is the one the conversion reports: the
    // speed given for a calibrated or indicated one, else the converted one.
    conversion.outputs.back().name = "CALIBRATED AIRSPEED OF CONVERSION";
    modes.push_back(std::move(conversion));
    modes.push_back(mode(7197, kUtility, "FUEL WEIGHT FROM VOLUME", kStandard, {1144, 8197, 1617},
                         {1614, 1190}));
    // Asks for no bleed setting, because it reports the power with bleed on and with bleed off
    // side by side.
    modes.push_back(mode(7182, kUtility, "MAXIMUM POWER AVAILABLE", kStandard, {956}, {1765, 1753},
                         {high_altitude}));
    modes.push_back(mode(7223, kUtility, "TEMPERATURE FROM INDICATED OAT", kStandard,
                         {1085, 956, 1254}, {1094, 1133, 1550, 1139}, {high_altitude}));
    // Bank goes from 0, wings level, up to 60 degrees, where a level turn doubles the load on the
    // wing (1 / cos 60 = 2).
    modes.push_back(mode(7240, kUtility, "STALL SPEEDS", kStandard | kAirspeed,
                         {448, 730, 928, 1052, 581}, {584, 1259, 8404, 8403, 8402, 1444},
                         {{448, 0, 0, 60}, cruise_weight}));
    modes.push_back(mode(7277, kUtility, "BRAKE AND TIRE SPEED LIMITS", kStandard, {730, 1144},
                         {979, 969, 1423}));
    modes.push_back(mode(7260, kUtility, "APPROACH SPEEDS", kStandard | kAirspeed, {730},
                         {1470, 8183, 8182, 432}, {{730, 100000, 70000, 155000}}));
    // This mode and the next two turn one relation round: weight before, weight after and fuel,
    // two of them given and the third returned. The altitude, configuration and drag index inputs
    // are the same in all three.
    modes.push_back(mode(7280, kUtility, "FUEL BETWEEN GROSS WEIGHTS", kStandard,
                         {734, 731, 956, 928, 581}, {1259, 1356}, {high_altitude}));
    modes.push_back(mode(7279, kUtility, "INITIAL GROSS WEIGHT FROM FUEL", kStandard,
                         {1356, 731, 956, 928, 581}, {1259, 734}, {high_altitude}));
    modes.push_back(mode(7278, kUtility, "ENDING GROSS WEIGHT FROM FUEL", kStandard,
                         {1356, 734, 956, 928, 581}, {1259, 731}, {high_altitude}));
    modes.push_back(mode(7244, kUtility, "STALL SPEEDS IN TURNS", kStandard | kAirspeed,
                         {730, 448, 928, 1052}, {8418, 8421, 8419, 8420},
                         {{448, 30, 0, 60}, cruise_weight}));
    // This mode and the next are each other's reverse: 1228 in and 1052 out here, the other way
    // round there, with Mach number and fuel flow reported by both. The default of -25 deg C goes
    // with the default 20,000 ft, where the standard atmosphere has about that.
    modes.push_back(mode(7281, kUtility, "SHP FROM TIT", kStandard, {1085, 956, 1133, 1228},
                         {1992, 1052, 664}, {high_altitude, {1133, -25, -60, 50}}));
    modes.push_back(mode(7282, kUtility, "TIT FROM SHP", kStandard, {1085, 956, 1133, 1052},
                         {1992, 1228, 664},
                         {high_altitude, {1133, -25, -60, 50}, {1052, 3000, 1500, 5000}}));
    modes.push_back(mode(7283, kUtility, "CENTER OF GRAVITY LIMITS", kStandard, {484, 730},
                         {659, 8196, 658, 8002}));
}

// The modes in the order the description file lists them.
std::vector<Mode> all_modes() {
    // The order of these calls is the order in the file: takeoff comes first although its category
    // number is 3.
    std::vector<Mode> modes;
    add_takeoff_modes(modes);
    add_climb_modes(modes);
    add_cruise_modes(modes);
    add_descent_modes(modes);
    add_landing_modes(modes);
    add_utility_modes(modes);
    return modes;
}

}  // namespace

// Every call builds a new description; only the catalogues are kept. An unknown id, or a list
// default that is not a choice, in the tables above throws out of this call.
tessilykit::Description tessily_description() {
    tessilykit::Description d;
    d.headerText = "TESSILY MODEL DESCRIPTION";
    d.headerNumber = 1.0;
    d.headerValue = 4;
    d.modelName = "TESSILY FOUR-ENGINE TURBOPROP";
    d.modelDescription = "TESSILY PERFORMANCE MODEL - TAKEOFF, LANDING, CLIMB, CRUISE, DESCENT";
    d.modes = all_modes();
    return d;
}

}  // namespace tessily_data
