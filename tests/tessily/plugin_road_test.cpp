// The plug-in as the engine drives it: discovered in a model directory,
// described, opened, calculated and closed through the engine library's
// exported interface; and loaded by path beside this program's own copy
// of the support library.
#include <dlfcn.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "chartkit/collection_writer.h"
#include "engine_session.h"
#include "orvan32.h"
#include "orvan_plugin.h"
#include "support/air_data.h"
#include "tessily_fixtures.h"

namespace {

namespace fs = std::filesystem;
using tessily_test::set_defaults;
using tessily_test::TempDirectory;

constexpr std::int16_t kTessilyId = 165;
// This id must stay absent from the plug-in's own modes. The test that uses it also spells it out
// as 7999 in the expected error text, so the two change together.
constexpr std::int16_t kUnbuiltMode = 7999;

// The model's description with one more mode that has no computation.
tessilykit::Description with_unbuilt_mode() {
    tessilykit::Description d = tessily_data::tessily_description();
    tessilykit::Mode mode;
    mode.id = kUnbuiltMode;
    mode.category = 5;
    mode.name = "NOT BUILT";
    d.modes.push_back(mode);
    return d;
}

// Reads the whole file unchanged for an exact comparison. A file that cannot be opened gives an
// empty vector, not an error.
std::vector<std::uint8_t> file_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A model directory holding the plug-in and its data, the engine started on it.
class Engine : public testing::Test {
  protected:
    // Prepares the directory but leaves starting the engine to the test, so a test can replace the
    // description or the charts first.
    void SetUp() override {
        tessily_test::write_model_directory(dir_.path(), tessily_data::ChartVariant::plausible);
        fs::copy_file(TESSILY_PLUGIN, dir_.path() / "tessily.so");
    }
    // The engine's state belongs to its library, not to the fixture, so it has to be shut down
    // before the next test. The check covers a test that stopped before starting it. The directory
    // member still exists at this point.
    void TearDown() override {
        if (ORVAN_is_initialized() != 0) ORVAN_kill();
    }
    // A failed assertion here leaves this helper only; the calling test goes on.
    void init(const std::string& directory) { ASSERT_EQ(ORVAN_init(directory.c_str()), 0); }
    // The aircraft opened, and made current, on a collection of its own.
    std::int16_t open_with(const chartkit::Collection& charts) {
        // Replaces the collection written by SetUp before the engine opens the aircraft, so the
        // aircraft reads the changed charts. The checks below are EXPECTs because an ASSERT cannot
        // be used in a function that returns a value.
        chartkit::write_collection(charts, dir_.path() / "Tessily.col", 'P');
        EXPECT_EQ(ORVAN_init(dir_.with_separator().c_str()), 0);
        const std::int16_t aircraft = ORVAN_open_aircraft(kTessilyId, 0);
        EXPECT_GT(aircraft, 0);
        EXPECT_EQ(ORVAN_set_current_aircraft(aircraft), 0);
        return aircraft;
    }

    TempDirectory dir_;
};

TEST_F(Engine, DiscoversTheModelInTheSampleDirectory) {
    // This test reads the sample directory, not the temporary one. Other models may be found there
    // too, so it looks for this model's id and does not check how many there are.
    init(std::string(SAMPLE_MODEL_DIR) + "/");
    std::set<std::int16_t> ids;
    for (std::int16_t n = 0; n < ORVAN_get_number_of_models(); ++n) {
        ids.insert(ORVAN_get_nth_model_id(n));
    }
    EXPECT_EQ(ids.count(kTessilyId), 1u);
    // The sizes leave room for 40 and 80 characters and the closing zero.
    char title[41] = {};
    char line1[81] = {};
    char line2[81] = {};
    ASSERT_EQ(ORVAN_get_model_info(kTessilyId, title, line1, line2), 0);
    EXPECT_STREQ(title, "TESSILY FOUR-ENGINE TURBOPROP");
    EXPECT_STREQ(line1, "TO 1T-TESSILY-1-1 15 MAR 2019 Chg 3 1 SEP 2021 Sup 1 10 JAN 2022");
    EXPECT_STREQ(line2, "TESSILY PERFORMANCE MODEL - TAKEOFF, LANDING, CLIMB, CRUISE, DESCENT");
}

TEST_F(Engine, ReportsVersionsAndDates) {
    init(dir_.with_separator());
    double model_version = 0.0;
    double data_version = 0.0;
    char model_date[27] = {};
    char data_date[27] = {};
    ASSERT_EQ(
        ORVAN_show_version_info(kTessilyId, &model_version, &data_version, model_date, data_date),
        0);
    EXPECT_EQ(model_version, 4.02);
    EXPECT_EQ(data_version, 2.1);
    // The model date is checked by length alone: 24 characters is the usual C time text without
    // its line break. The test that loads the plug-in by path also checks that it starts with a
    // weekday.
    EXPECT_EQ(std::strlen(model_date), 24u);
    EXPECT_STREQ(data_date, "DATA OF 10 JAN 2022");
}

TEST_F(Engine, ListsThe39ModesWithTheirInputsAndOutputs) {
    init(dir_.with_separator());
    const std::int16_t aircraft = ORVAN_open_aircraft(kTessilyId, 0);
    ASSERT_GT(aircraft, 0);
    ASSERT_EQ(ORVAN_set_current_aircraft(aircraft), 0);
    // The same description that the model directory was written from serves as the expected
    // result, so the engine's answers are checked against the source of the file.
    const tessilykit::Description description = tessily_data::tessily_description();
    std::int16_t modes = 0;
    // The engine counts modes by category, so the total is the sum over categories 0 to 7.
    for (std::int16_t category = 0; category < 8; ++category) {
        modes = static_cast<std::int16_t>(modes + ORVAN_get_number_of_modes(category, 31));
    }
    EXPECT_EQ(modes, 39);
    for (const tessilykit::Mode& mode : description.modes) {
        char name[41] = {};
        std::int16_t mask = 0;
        ASSERT_EQ(ORVAN_get_mode_info(mode.id, name, &mask), 0) << mode.id;
        EXPECT_EQ(std::string(name), mode.name);
        // The input and output queries below take no mode and answer for the current one, so the
        // mode has to be selected first.
        ASSERT_EQ(ORVAN_set_flight_mode(mode.id), 0) << mode.id;
        ASSERT_EQ(ORVAN_get_number_of_inputs(), static_cast<std::int16_t>(mode.inputs.size()));
        for (std::size_t i = 0; i < mode.inputs.size(); ++i) {
            // Comparing by position checks the order of the ids as well as their presence.
            EXPECT_EQ(ORVAN_get_nth_input_id(static_cast<std::int16_t>(i)), mode.inputs[i].id);
        }
        ASSERT_EQ(ORVAN_get_number_of_outputs(), static_cast<std::int16_t>(mode.outputs.size()));
        for (std::size_t i = 0; i < mode.outputs.size(); ++i) {
            EXPECT_EQ(ORVAN_get_nth_output_id(static_cast<std::int16_t>(i)), mode.outputs[i].id);
        }
    }
    EXPECT_EQ(ORVAN_close_aircraft(aircraft), 0);
}

TEST_F(Engine, ModeWithoutItsComputationAnswersAsAnUnknownMode) {
    // Overwrites the description from SetUp before the engine starts, so the extra mode is part of
    // what it reads.
    tessilykit::write_description(with_unbuilt_mode(), dir_.path() / "Tessily.mdl");
    init(dir_.with_separator());
    const std::int16_t aircraft = ORVAN_open_aircraft(kTessilyId, 0);
    ASSERT_GT(aircraft, 0);
    ASSERT_EQ(ORVAN_set_current_aircraft(aircraft), 0);
    // Selecting the mode succeeds because the description lists it; the missing computation shows
    // only when it is calculated.
    ASSERT_EQ(ORVAN_set_flight_mode(kUnbuiltMode), 0);
    EXPECT_EQ(ORVAN_calc(), -19);
    ASSERT_EQ(ORVAN_get_number_of_errors(), 1);
    char text[81] = {};
    ASSERT_EQ(ORVAN_get_nth_error_string(0, text), 0);
    EXPECT_STREQ(text, "Error : Invalid mode '7999' in ORVAN_calculate ");
    EXPECT_EQ(ORVAN_close_aircraft(aircraft), 0);
}

TEST_F(Engine, EveryAircraftClosedInEitherOrderWritesItsUserCopy) {
    init(dir_.with_separator());
    const fs::path copy = dir_.path() / "Tessily.mdu";
    // Runs once with the first aircraft closed first and once with the second, since the charts
    // must outlive whichever closes first.
    for (bool first_closes_first : {true, false}) {
        const std::int16_t first = ORVAN_open_aircraft(kTessilyId, 1);
        const std::int16_t second = ORVAN_open_aircraft(kTessilyId, 1);
        ASSERT_GT(first, 0);
        ASSERT_GT(second, 0);
        ASSERT_EQ(ORVAN_close_aircraft(first_closes_first ? first : second), 0);
        ASSERT_TRUE(fs::exists(copy));
        // Removing the copy makes the later check meaningful: the file can be there again only if
        // the second close writes it too.
        fs::remove(copy);
        // The aircraft left open still computes with the charts.
        ASSERT_EQ(ORVAN_set_current_aircraft(first_closes_first ? second : first), 0);
        // Mode 7283 with a balance of 22 and a weight of 120000 is a calculation known to succeed,
        // so a failure here points to charts closed too early.
        ASSERT_EQ(ORVAN_set_flight_mode(7283), 0);
        ASSERT_EQ(ORVAN_set_input(484, 22.0), 0);
        ASSERT_EQ(ORVAN_set_input(730, 120000.0), 0);
        EXPECT_EQ(ORVAN_calc(), 0);
        ASSERT_EQ(ORVAN_close_aircraft(first_closes_first ? second : first), 0);
        EXPECT_TRUE(fs::exists(copy));
        fs::remove(copy);
    }
}

TEST_F(Engine, UserCopyRecordsTheNamesAndSwitchesTheEngineLeft) {
    // One mode with one input and one output keeps the file short enough to spell out byte by byte
    // below.
    tessilykit::Description d;
    d.modelName = "ONE";
    tessilykit::Mode mode;
    mode.id = 7283;
    mode.category = 5;
    mode.name = "CG";
    tessilykit::Input cg;
    cg.id = 484;
    cg.name = "CG";
    cg.units = "% MAC";
    cg.defaultValue = 22;
    cg.minimum = 10;
    cg.maximum = 40;
    mode.inputs = {cg};
    tessilykit::Output area;
    area.id = 8002;
    area.name = "AREA";
    mode.outputs = {area};
    d.modes = {mode};
    tessilykit::write_description(d, dir_.path() / "Tessily.mdl");
    init(dir_.with_separator());
    const std::int16_t aircraft = ORVAN_open_aircraft(kTessilyId, 1);
    ASSERT_GT(aircraft, 0);
    ASSERT_EQ(ORVAN_set_current_aircraft(aircraft), 0);
    // The name and the switch are changed through the engine after opening. The copy must show
    // these values, not those of the description file.
    ASSERT_EQ(ORVAN_set_mode_info(7283, "CG LIMITS"), 0);
    ASSERT_EQ(ORVAN_turn_mode_off(7283), 0);
    ASSERT_EQ(ORVAN_close_aircraft(aircraft), 0);

    std::vector<std::uint8_t> expected;
    // Writes a text padded with zeros to a fixed width. The text must not be longer than the
    // width, because the unsigned subtraction would wrap round to a huge count.
    const auto text = [&](const std::string& s, std::size_t width) {
        expected.insert(expected.end(), s.begin(), s.end());
        expected.insert(expected.end(), width - s.size(), 0);
    };
    // Low byte first: 7283 is 0x1C73 and becomes 0x73, 0x1C.
    const auto shrt = [&](std::uint16_t v) {
        expected.push_back(static_cast<std::uint8_t>(v & 0xFF));
        expected.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    // Copies the bits of the double into an integer and writes them low byte first, so the
    // expected bytes do not depend on the machine's own byte order.
    const auto dbl = [&](double v) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &v, 8);
        for (int i = 0; i < 8; ++i) expected.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
    };
    // The file has no gaps between its fields: 29 bytes of heading and mode count, 47 for the
    // mode, 68 for the input, 144 for its three items and 66 for the output, 354 in all.
    expected.push_back('P');
    text("MDL - USER MODIFIED FILES", 26);
    shrt(1);
    // The F is the mode switched off, and the name is the new one, not the CG of the description.
    shrt(7283), shrt(5), shrt(2), expected.push_back('F'), text("CG LIMITS", 40);
    shrt(1), shrt(484), text("CG", 40), text("% MAC", 20), shrt(0), shrt(3);
    // A range input has three items, its default, minimum and maximum, each a value followed by a
    // label of 40 bytes, here empty.
    dbl(22), text("", 40), dbl(10), text("", 40), dbl(40), text("", 40);
    shrt(1), shrt(8002), text("AREA", 40), text("", 20), shrt(0);
    EXPECT_EQ(file_bytes(dir_.path() / "Tessily.mdu"), expected);
}

TEST_F(Engine, MissingCollectionRefusesTheAircraft) {
    init(dir_.with_separator());
    // The collection is removed after the engine has started, so it is the opening of the aircraft
    // that has to notice. The count below shows that no half-opened aircraft stays behind.
    fs::remove(dir_.path() / "Tessily.col");
    EXPECT_LT(ORVAN_open_aircraft(kTessilyId, 0), 0);
    EXPECT_EQ(ORVAN_get_number_of_aircraft(), 0);
}

// A collection of an earlier version, without the charts of the two- and
// three-engine given-airspeed roads 320 to 328: a cruise that reaches one
// fails, and its error text names the chart it lacks.
TEST_F(Engine, AChartTheCollectionLacksIsNamedInTheFailure) {
    chartkit::Collection charts =
        tessily_data::tessily_charts(tessily_data::ChartVariant::plausible);
    std::erase_if(charts.charts,
                  [](const chartkit::Chart& chart) { return chart.id >= 320 && chart.id <= 328; });
    const std::int16_t aircraft = open_with(charts);
    ASSERT_GT(aircraft, 0);
    struct Case {
        std::int16_t mode;
        double drag_index;  // the band picks the road
        const char* text;
    };
    const Case cases[] = {
        {3209, 800, "Error : Chart 325 is not in the chart collection "},   // road D
        {3191, 1200, "Error : Chart 322 is not in the chart collection "},  // road E
    };
    for (const Case& c : cases) {
        ASSERT_EQ(ORVAN_set_flight_mode(c.mode), 0);
        // The defaults have to be set before the drag index, or they would overwrite it.
        set_defaults();
        ASSERT_EQ(ORVAN_set_input(581, c.drag_index), 0);
        EXPECT_EQ(ORVAN_calc(), -1) << c.mode;
        std::vector<std::string> texts;
        // A failure may leave several texts, so all are gathered and the expected one may stand at
        // any place among them.
        for (std::int16_t n = 0; n < ORVAN_get_number_of_errors(); ++n) {
            char text[81] = {};
            ORVAN_get_nth_error_string(n, text);
            texts.emplace_back(text);
        }
        // The comparison is exact, including the space at the end of the expected text.
        EXPECT_NE(std::find(texts.begin(), texts.end(), c.text), texts.end())
            << c.mode << ": " << testing::PrintToString(texts);
    }
    EXPECT_EQ(ORVAN_close_aircraft(aircraft), 0);
}

// A collection whose maximum power chart (chart 2) ends at 22,000 ft, as a
// flight manual's may: the cruises above it compute by their own charts,
// as they would without the limit, and warn that the maximum power
// available was not checked, naming the output held against it.
TEST_F(Engine, ACruiseAboveTheReachOfALimitsChartComputesAndSaysTheLimitWasNotChecked) {
    constexpr double kChartEnd = 22000.0;
    chartkit::Collection charts =
        tessily_data::tessily_charts(tessily_data::ChartVariant::plausible);
    // The iterator stays valid below because the loop changes the families and leaves the list of
    // charts alone.
    const auto chart = std::find_if(charts.charts.begin(), charts.charts.end(),
                                    [](const chartkit::Chart& c) { return c.id == 2; });
    ASSERT_NE(chart, charts.charts.end());
    // Curves are held in families beside the charts, and a chart names its families by id in its
    // panels. Families that chart 2 does not name keep all their points.
    for (chartkit::Family& family : charts.families) {
        if (std::find(chart->panels.begin(), chart->panels.end(), family.id) == chart->panels.end())
            continue;
        for (chartkit::Curve& curve : family.curves) {
            // Points beyond 22000 go and a point at 22000 stays, so the chart's reach ends exactly
            // there, as the expected warning says.
            std::erase_if(curve.points, [](const chartkit::Point& p) { return p.x > kChartEnd; });
        }
    }
    const std::int16_t aircraft = open_with(charts);
    ASSERT_GT(aircraft, 0);
    const std::string not_checked = "Maximum Power Available not checked: chart 2 ends at 22000 FT";
    struct Case {
        std::int16_t mode;
        double altitude;
    };
    // The first two altitudes lie above the chart's end and must warn. The third, 20000 ft, lies
    // within it and shows that the warning is absent when the limit can be checked.
    for (const Case& c : {Case{3196, 30000}, Case{3121, 26000}, Case{3121, 20000}}) {
        SCOPED_TRACE(std::to_string(c.mode) + " at " + std::to_string(c.altitude) + " ft");
        ASSERT_EQ(ORVAN_set_flight_mode(c.mode), 0);
        set_defaults();
        ASSERT_EQ(ORVAN_set_input(417, c.altitude), 0);
        ASSERT_EQ(ORVAN_calc(), 0);
        EXPECT_EQ(ORVAN_get_number_of_errors(), 0);
        double shp = 0.0;
        ASSERT_EQ(ORVAN_get_output(1052, &shp), 0);
        EXPECT_GT(shp, 0.0);
        bool warned = false;
        for (std::int16_t n = 0; n < ORVAN_get_number_of_warnings(); ++n) {
            std::int32_t kind = 0;
            char text[81] = {};
            double first = 0.0;
            std::int32_t relation = 0;
            double second = 0.0;
            ASSERT_EQ(ORVAN_get_nth_warning(n, &kind, text, &first, &relation, &second), 0);
            // Other warnings may be present and are passed over; the fields below are checked for
            // this one alone.
            if (text != not_checked) continue;
            warned = true;
            EXPECT_EQ(kind, ORVAN_WARNING_OUTPUT_THRESHOLD);
            // The first value is the id of the output concerned, stored as a double. The second
            // would be the limit, which is undefined because it was not computed.
            EXPECT_EQ(first, 1052.0);
            EXPECT_EQ(relation, ORVAN_RELATION_SECOND_NOT_COMPUTED);
            EXPECT_EQ(second, ORVAN_UNDEFINED);
        }
        EXPECT_EQ(warned, c.altitude > kChartEnd);
    }
    EXPECT_EQ(ORVAN_close_aircraft(aircraft), 0);
}

// Answers for the mode that is current when it is called. The buffer starts empty, so a query that
// writes nothing gives an empty name.
std::string output_name(std::int16_t id) {
    std::int16_t type = 0;
    char name[41] = {};
    char units[21] = {};
    ORVAN_get_output_info(id, &type, name, units);
    return name;
}

// Its first Calc converts the calibrated airspeed it opens with, and both
// calibrated airspeeds it gives are named apart.
TEST_F(Engine, AirspeedConversionOpensOnCalibratedAirspeed) {
    init(dir_.with_separator());
    const std::int16_t aircraft = ORVAN_open_aircraft(kTessilyId, 0);
    ASSERT_GT(aircraft, 0);
    ASSERT_EQ(ORVAN_set_current_aircraft(aircraft), 0);
    ASSERT_EQ(ORVAN_set_flight_mode(7175), 0);
    std::int16_t count = 0;
    std::int16_t position = -1;
    ASSERT_EQ(ORVAN_get_input_enum_info(1549, &count, &position), 0);
    // The engine reports the chosen item by its position in the list. The id has to be looked up
    // from that, and it is the id, 2, that the label query takes.
    EXPECT_EQ(ORVAN_get_nth_input_enum_item_id(1549, position), 2);
    char label[41] = {};
    ASSERT_EQ(ORVAN_get_input_enum_item_info(1549, 2, label), 0);
    EXPECT_STREQ(label, "CALIBRATED AIRSPEED");
    set_defaults();
    EXPECT_EQ(ORVAN_calc(), 0);
    EXPECT_EQ(ORVAN_get_number_of_errors(), 0);
    for (std::int16_t id : {1099, 1085, 1094, 1090}) {
        // Starting from undefined means an output that could not be read fails the check, just as
        // one that was not computed does.
        double value = ORVAN_UNDEFINED;
        ORVAN_get_output(id, &value);
        EXPECT_NE(value, ORVAN_UNDEFINED) << id;
    }
    double given = 0.0;
    double converted = 0.0;
    ORVAN_get_output(1085, &given);
    ORVAN_get_output(1090, &converted);
    // Converting a calibrated airspeed to a calibrated airspeed must give back the same number, so
    // both are compared exactly with the opening value of 200.
    EXPECT_EQ(given, 200.0);  // the speed to convert
    EXPECT_EQ(converted, 200.0);
    EXPECT_NE(output_name(1085), output_name(1090));
    EXPECT_EQ(ORVAN_close_aircraft(aircraft), 0);
}

// A climb to an altitude never reads a density altitude: only the climbs to
// the ceiling list it, and there it computes.
TEST_F(Engine, OnlyClimbsToTheCeilingListTheDensityAltitude) {
    init(dir_.with_separator());
    const std::int16_t aircraft = ORVAN_open_aircraft(kTessilyId, 0);
    ASSERT_GT(aircraft, 0);
    ASSERT_EQ(ORVAN_set_current_aircraft(aircraft), 0);
    // The three climbs to an altitude come first, then the three to the ceiling.
    const struct {
        std::int16_t mode;
        bool lists;
    } climbs[] = {{2058, false}, {2150, false}, {2149, false},
                  {2124, true},  {2148, true},  {2147, true}};
    for (const auto& c : climbs) {
        ASSERT_EQ(ORVAN_set_flight_mode(c.mode), 0);
        bool listed = false;
        for (std::int16_t n = 0; n < ORVAN_get_number_of_outputs(); ++n) {
            // Once the id has been seen the flag stays set for the rest of the loop.
            listed = listed || ORVAN_get_nth_output_id(n) == 566;
        }
        EXPECT_EQ(listed, c.lists) << c.mode;
        set_defaults();
        EXPECT_EQ(ORVAN_calc(), 0) << c.mode;
        // Goes through whatever the mode lists, so for the ceiling climbs this includes the
        // density altitude itself.
        for (std::int16_t n = 0; n < ORVAN_get_number_of_outputs(); ++n) {
            double value = ORVAN_UNDEFINED;
            ORVAN_get_output(ORVAN_get_nth_output_id(n), &value);
            EXPECT_NE(value, ORVAN_UNDEFINED) << c.mode << " output " << ORVAN_get_nth_output_id(n);
        }
    }
    EXPECT_EQ(ORVAN_close_aircraft(aircraft), 0);
}

// The plug-in loaded by path, its entry points called as the engine calls them.
class LoadedPlugin : public testing::Test {
  protected:
    void SetUp() override {
        tessily_test::write_model_directory(dir_.path(), tessily_data::ChartVariant::plausible);
        // Local loading keeps the plug-in's symbols from being offered to libraries loaded later.
        // Resolving everything now makes a missing symbol fail here, where its message can be
        // shown, and not at a first call.
        handle_ = dlopen(TESSILY_PLUGIN, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle_, nullptr) << dlerror();
        open_ = reinterpret_cast<ORVAN_open_fn>(dlsym(handle_, "ORVAN_open"));
        close_ = reinterpret_cast<ORVAN_close_fn>(dlsym(handle_, "ORVAN_close"));
        calculate_ = reinterpret_cast<ORVAN_calculate_fn>(dlsym(handle_, "ORVAN_calculate"));
        info_ = reinterpret_cast<ORVAN_info_fn>(dlsym(handle_, "ORVAN_info"));
        // The tests call through these pointers without checking them again; a failed assertion in
        // SetUp keeps the test body from running.
        ASSERT_TRUE(open_ && close_ && calculate_ && info_);
    }
    // The four function pointers are useless after this. The handle is null when loading failed,
    // and closing a null handle is not allowed.
    void TearDown() override {
        if (handle_ != nullptr) dlclose(handle_);
    }

    TempDirectory dir_;
    void* handle_ = nullptr;
    ORVAN_open_fn open_ = nullptr;
    ORVAN_close_fn close_ = nullptr;
    ORVAN_calculate_fn calculate_ = nullptr;
    ORVAN_info_fn info_ = nullptr;
};

TEST_F(LoadedPlugin, KeepsItsOwnAirDataBlock) {
    // Counts are compared with this starting value because other code in the program may already
    // be a user. If it is 0, the values seen here are 0 after opening, 1 after the program's own
    // init and still 1 after the plug-in closes.
    const std::int32_t own = CLC_user_count();
    PluginBlock* block = nullptr;
    ASSERT_EQ(open_(dir_.with_separator().c_str(), 0, &block), 0);
    EXPECT_EQ(CLC_user_count(), own);  // the plug-in's user went to its own block
    ASSERT_EQ(CLC_init(), 0);
    ASSERT_EQ(close_(&block), 0);
    EXPECT_EQ(block, nullptr);
    EXPECT_EQ(CLC_user_count(), own + 1);  // its close removed its own user only
    // Gives back the user added above, so the count ends where it began.
    CLC_term();
}

TEST_F(LoadedPlugin, DescribesItself) {
    std::int16_t id = 0;
    char title[41] = {};
    char line1[81] = {};
    char line2[81] = {};
    char model_date[27] = {};
    char data_date[27] = {};
    double model_version = 0.0;
    double data_version = 0.0;
    // The directory is passed without a separator at its end, while other tests pass one; both
    // forms must work.
    ASSERT_EQ(info_(dir_.path().c_str(), &id, title, line1, line2, &model_version, model_date,
                    &data_version, data_date),
              0);
    EXPECT_EQ(id, 165);
    EXPECT_EQ(model_version, 4.02);
    EXPECT_EQ(std::strlen(model_date), 24u);
    const std::string names = "SunMonTueWedThuFriSat";
    EXPECT_NE(names.find(std::string(model_date, 3)), std::string::npos);
    EXPECT_EQ(info_((dir_.path() / "none").c_str(), &id, title, line1, line2, &model_version,
                    model_date, &data_version, data_date),
              -1);
}

TEST_F(LoadedPlugin, FailedSecondOpenKeepsTheFirstAircraftsCharts) {
    PluginBlock* first = nullptr;
    ASSERT_EQ(open_(dir_.with_separator().c_str(), 0, &first), 0);
    // This directory has a description but no chart collection, so the open gets as far as the
    // charts and fails there.
    TempDirectory broken;
    tessilykit::write_description(tessily_data::tessily_description(),
                                  broken.path() / "Tessily.mdl");
    // A pointer that is neither null nor usable: finding null afterwards proves that the failed
    // open wrote to it.
    PluginBlock* second = reinterpret_cast<PluginBlock*>(0x1);
    EXPECT_EQ(open_(broken.with_separator().c_str(), 0, &second), -1);
    EXPECT_EQ(second, nullptr);
    // The first record's calculation still reaches its charts.
    first->current_mode_id = 7283;
    // Without the engine, the record is filled in directly. The first item of a range input is its
    // default.
    for (std::int16_t m = 0; m < first->mode_count; ++m) {
        PluginModeEntry& mode = first->modes[m];
        if (mode.mode_id != 7283) continue;
        for (std::int16_t i = 0; i < mode.input_count; ++i) {
            mode.inputs[i].value = mode.inputs[i].items[0].value;
        }
    }
    EXPECT_EQ(calculate_(first), 0);
    EXPECT_EQ(close_(&first), 0);
}

TEST_F(LoadedPlugin, UnknownOrRepeatedCloseFreesNothing) {
    PluginBlock* block = nullptr;
    ASSERT_EQ(open_(dir_.with_separator().c_str(), 0, &block), 0);
    // Closing sets the caller's pointer to null, so a second pointer is needed to offer the old
    // address again. The record behind it is gone, so the plug-in can recognise it only by its
    // address.
    PluginBlock* alias = block;
    ASSERT_EQ(close_(&block), 0);
    EXPECT_EQ(close_(&alias), -1);
    PluginBlock* none = nullptr;
    // A null record counts as nothing to do and succeeds, unlike the stale one.
    EXPECT_EQ(close_(&none), 0);
}

TEST_F(LoadedPlugin, LongDirectoriesAreNotCutShort) {
    // Adds directories of 28 characters until the path has at least 300, well past what the
    // record's directory field can hold.
    fs::path deep = dir_.path();
    while (deep.string().size() < 300) deep /= "a_rather_long_directory_name";
    fs::create_directories(deep);
    tessily_test::write_model_directory(deep, tessily_data::ChartVariant::plausible);
    PluginBlock* block = nullptr;
    ASSERT_EQ(open_(deep.c_str(), 1, &block), 0);
    // The field in the record is cut at 255 characters. The user copy still has to arrive in the
    // full directory, so the plug-in cannot rely on this field for the path when it closes.
    EXPECT_EQ(std::strlen(block->model_directory), 255u);
    ASSERT_EQ(close_(&block), 0);
    EXPECT_TRUE(fs::exists(deep / "Tessily.mdu"));
}

TEST_F(LoadedPlugin, RecordsWithoutModesAnswerInvalidMode) {
    PluginBlock* block = nullptr;
    ASSERT_EQ(open_(dir_.with_separator().c_str(), 0, &block), 0);
    // Set directly in the record, since the engine would not select a mode that the description
    // lacks.
    block->current_mode_id = -1;
    EXPECT_EQ(calculate_(block), -19);
    ASSERT_EQ(block->error_count, 1);
    EXPECT_STREQ(block->errors[0], "Error : Invalid mode '-1' in ORVAN_calculate ");
    block->current_mode_id = 1234;
    EXPECT_EQ(calculate_(block), -19);
    // Calling again adds a second error and keeps the first: the plug-in does not clear the list
    // between calculations.
    EXPECT_EQ(block->error_count, 2);
    EXPECT_EQ(close_(&block), 0);
}

}  // namespace
