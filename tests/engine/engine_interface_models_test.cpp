// Model discovery and the model-level exports.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "common/engine_release.h"
#include "common/temp_dir.h"
#include "modelkit/model_writer.h"
#include "models/sample_model.h"
#include "models/sample_models.h"
#include "orvan32.h"

namespace fs = std::filesystem;

namespace {

constexpr std::int16_t kPluginModelId = 901;  // what the test plug-in describes

// Fixture for tests that build their own set of models. It writes nothing by itself: a test places
// variants of the sample model and plug-in libraries in the directory, calls init(), and then
// looks at what was registered.
class ModelDiscovery : public ::testing::Test {
  protected:
    void TearDown() override {
        test_support::release_engine();
        // The environment outlives a test, and a failed ASSERT can leave a test before its own
        // unsetenv, so the variable is cleared here as well.
        unsetenv("ORVAN_TEST_PLUGIN_INFO_ANSWER");
    }

    // Copies the sample model and changes what must differ between models in one directory: file
    // name, id, title and table prefixes. For "b" the four tables are named "bt", so variants do
    // not overwrite each other's files.
    static modelkit::Model variant(const std::string& file_name, std::int16_t model_id,
                                   const std::string& title) {
        modelkit::Model model = sample_models::sample_model();
        model.file_name = file_name;
        model.model_id = model_id;
        model.info.title = title;
        model.info.prefixes = {file_name + "t", file_name + "t", file_name + "t", file_name + "t"};
        return model;
    }

    // Writes the model's five files; the model file takes the extension given.
    void write(const modelkit::Model& model, const std::string& extension = ".fpx") {
        modelkit::write_model(model, directory_);
        // write_model produces an .fpx file, so another extension is given by renaming. With
        // ".apx" the same content is registered as a parametric model.
        if (extension != ".fpx") {
            fs::rename(directory_ / (model.file_name + ".fpx"),
                       directory_ / (model.file_name + extension));
        }
    }
    // Throws if the name is already taken, so a test that swaps libraries has to remove the old
    // one first.
    void copy_plugin(const char* library, const std::string& name) {
        fs::copy_file(library, directory_ / name);
    }

    // Returns the status instead of asserting, so the calling test can stop at once when the start
    // fails.
    std::int16_t init() { return ORVAN_init((directory_.string() + "/").c_str()); }

    // Gives the ids in order of registration and keeps duplicates, so the tests can check both.
    std::vector<std::int16_t> model_ids() {
        std::vector<std::int16_t> ids;
        for (std::int16_t n = 0; n < ORVAN_get_number_of_models(); ++n) {
            ids.push_back(ORVAN_get_nth_model_id(n));
        }
        return ids;
    }

    test_support::TempDir temp_{"engine_interface_models"};
    fs::path directory_ = temp_.path();
};

using Ids = std::vector<std::int16_t>;

// The model with id 72 is written first, yet 73 comes first in the list because it is parametric.
// The order thus follows the kind of model, neither the time of writing nor the id.
TEST_F(ModelDiscovery, RegistersParametricThenStepProgrammedThenPlugIns) {
    write(variant("b", 72, "MODEL B"));
    write(variant("a", 73, "MODEL A"), ".apx");
    copy_plugin(ORVAN_TEST_PLUGIN, "c.so");
    ASSERT_EQ(init(), ORVAN_OK);
    EXPECT_EQ(model_ids(), (Ids{73, 72, kPluginModelId}));

    char prefix[ORVAN_PREFIX_SIZE];
    // For the plug-in the table prefix must come back empty. By then the buffer holds "bt" from
    // the model before, so the check shows that the engine really writes the empty string.
    char table[ORVAN_PREFIX_SIZE] = "unchanged";
    const std::vector<std::pair<std::string, std::string>> expected{
        {"a", "at"}, {"b", "bt"}, {"c", ""}};
    for (std::int16_t n = 0; n < 3; ++n) {
        ASSERT_EQ(ORVAN_get_nth_model_file_prefixes(n, prefix, table), ORVAN_OK);
        EXPECT_EQ(prefix, expected[n].first);
        EXPECT_EQ(table, expected[n].second);
        // The export with one output must agree with the first output of the export with two.
        ASSERT_EQ(ORVAN_get_nth_model_file_prefix(n, prefix), ORVAN_OK);
        EXPECT_EQ(prefix, expected[n].first);
    }
    // Three models give the indexes 0 to 2. The null check below uses index 0, so the index cannot
    // be the cause of that refusal.
    EXPECT_EQ(ORVAN_get_nth_model_file_prefix(3, prefix), ORVAN_BAD_INDEX);
    EXPECT_EQ(ORVAN_get_nth_model_file_prefix(-1, prefix), ORVAN_BAD_INDEX);
    EXPECT_EQ(ORVAN_get_nth_model_file_prefix(0, nullptr), ORVAN_BAD_ARGUMENT);
    EXPECT_EQ(ORVAN_get_nth_model_id(3), ORVAN_BAD_INDEX);
}

// Both models stay in the list and can be reached by index, but a look-up by id finds the one
// registered last.
TEST_F(ModelDiscovery, LaterOfTwoModelsWithOneIdWinsEveryLookup) {
    write(variant("d1", 72, "FIRST"));
    write(variant("d2", 72, "SECOND"));
    ASSERT_EQ(init(), ORVAN_OK);
    EXPECT_EQ(model_ids(), (Ids{72, 72}));
    char title[ORVAN_NAME_SIZE], line1[ORVAN_DESCRIPTION_SIZE], line2[ORVAN_DESCRIPTION_SIZE];
    ASSERT_EQ(ORVAN_get_model_info(72, title, line1, line2), ORVAN_OK);
    EXPECT_STREQ(title, "SECOND");
}

TEST_F(ModelDiscovery, PlugInIsRegisteredUnlessEntryPointsLackOrInfoRefuses) {
    struct Case {
        const char* library;
        // Value for the environment variable, or null to leave it unset. The row with "-5" still
        // expects the plug-in to be registered.
        const char* info_answer;
        Ids expected;
    };
    const std::vector<Case> cases{
        {ORVAN_TEST_PLUGIN, nullptr, {kPluginModelId}},
        {ORVAN_TEST_PLUGIN, "-5", {kPluginModelId}},
        {ORVAN_TEST_PLUGIN_NOINFO, nullptr, {}},
        {ORVAN_TEST_PLUGIN_MISSING_ENTRY, nullptr, {}},
    };
    // A model file that is valid in every round, so init has something to register even when the
    // plug-in is turned down.
    write(variant("m", 72, "MODEL"));
    for (const Case& c : cases) {
        // Set before init(), since that is when the plug-in is examined.
        if (c.info_answer != nullptr) setenv("ORVAN_TEST_PLUGIN_INFO_ANSWER", c.info_answer, 1);
        copy_plugin(c.library, "p.so");
        ASSERT_EQ(init(), ORVAN_OK) << c.library;
        // The model file comes before the plug-in in the list, so 72 leads and the ids of the case
        // follow.
        Ids expected{72};
        expected.insert(expected.end(), c.expected.begin(), c.expected.end());
        EXPECT_EQ(model_ids(), expected)
            << c.library << " " << (c.info_answer ? c.info_answer : "");
        // Without this the next round's init would answer that the engine is already initialised.
        // The library is removed afterwards because the next copy_file would throw on an existing
        // target.
        ASSERT_EQ(ORVAN_kill(), ORVAN_OK);
        fs::remove(directory_ / "p.so");
        unsetenv("ORVAN_TEST_PLUGIN_INFO_ANSWER");
    }
}

TEST_F(ModelDiscovery, ModelFileNeedsItsFourTablesUnderTheEquationPrefix) {
    // Every table file under the ".pyf" prefix: registered, though the other
    // prefixes name files that do not exist.
    modelkit::Model good = variant("good", 72, "GOOD");
    // Puts all four tables on disk under "goodt"; the second write below relies on them.
    write(good);
    modelkit::Model renamed = good;
    // The second prefix is the one that counts. Writing this version replaces good.fpx and creates
    // files under the other three names, which are then deleted. What remains is a model file
    // naming three missing tables, beside a full set under "goodt".
    renamed.info.prefixes = {"gone1", "goodt", "gone2", "gone3"};
    write(renamed);
    for (const char* gone : {"gone1.pxf", "gone2.pnx", "gone3.plm"}) fs::remove(directory_ / gone);
    // One of the four missing: skipped.
    write(variant("short", 73, "SHORT"));
    // The other three tables remain, so a single missing one is enough to keep the model out.
    fs::remove(directory_ / "shortt.plm");
    ASSERT_EQ(init(), ORVAN_OK);
    EXPECT_EQ(model_ids(), (Ids{72}));
}

TEST_F(ModelDiscovery, ModelFileVersionBelowFiveIsAccepted) {
    struct Case {
        const char* name;
        float version;
        bool registered;
    };
    const std::vector<Case> cases{
        {"v407", 4.07f, true}, {"v499", 4.99f, true}, {"v500", 5.0f, false}, {"v530", 5.3f, false}};
    // Raised before each use, so the models get 101 to 104. Refused versions use up a number too,
    // which leaves {101, 102} as the expected list.
    std::int16_t id = 100;
    Ids expected;
    for (const Case& c : cases) {
        modelkit::Model model = variant(c.name, ++id, c.name);
        // Changes the version of the model file alone; the tables keep theirs, so the data cannot
        // be the reason for a refusal.
        model.header.version = c.version;
        write(model);
        if (c.registered) expected.push_back(id);
    }
    ASSERT_EQ(init(), ORVAN_OK);
    EXPECT_EQ(model_ids(), expected);
}

TEST_F(ModelDiscovery, NameContainingThePlugInSuffixIsExaminedByItsOwnExtension) {
    // The name contains ".so" but its extension is ".txt", so it must not be taken for a plug-in.
    std::ofstream(directory_ / "notes.so.txt") << "not a model";
    write(variant("m", 72, "MODEL"));
    ASSERT_EQ(init(), ORVAN_OK);
    EXPECT_EQ(model_ids(), (Ids{72}));
}

TEST_F(ModelDiscovery, ModelInfoComesFromTheModelFileOrThePlugIn) {
    write(variant("m", 72, "MODEL M"));
    copy_plugin(ORVAN_TEST_PLUGIN, "p.so");
    ASSERT_EQ(init(), ORVAN_OK);
    char title[ORVAN_NAME_SIZE], line1[ORVAN_DESCRIPTION_SIZE], line2[ORVAN_DESCRIPTION_SIZE];
    ASSERT_EQ(ORVAN_get_model_info(72, title, line1, line2), ORVAN_OK);
    EXPECT_STREQ(title, "MODEL M");
    EXPECT_STREQ(line1, "INVENTED STEP-PROGRAMMED MODEL");
    EXPECT_STREQ(line2, "TABLES IN CLOSED FORM, NOT FOR FLIGHT");
    ASSERT_EQ(ORVAN_get_model_info(kPluginModelId, title, line1, line2), ORVAN_OK);
    EXPECT_STREQ(title, "TEST PLUG-IN MODEL");
    EXPECT_STREQ(line1, "A tiny model for the plug-in host");
    EXPECT_STREQ(line2, "Second description line");
    // This export answers ORVAN_UNKNOWN_ID for an id without a model, whereas opening and asking
    // for versions answer ORVAN_UNKNOWN_MODEL.
    EXPECT_EQ(ORVAN_get_model_info(999, title, line1, line2), ORVAN_UNKNOWN_ID);
    EXPECT_EQ(ORVAN_get_model_info(72, title, nullptr, line2), ORVAN_BAD_ARGUMENT);
}

// Adds a helper that asks for a model's versions and dates in one call and keeps the status with
// them, so a test can also check what a refused call wrote.
class ModelVersionInfo : public ModelDiscovery {
  protected:
    struct Answer {
        std::int16_t status;
        double model_version = -1.0;
        double data_version = -1.0;
        std::string model_date;
        std::string data_date;
    };
    Answer ask(std::int16_t model_id) {
        Answer answer{};
        answer.model_version = -1.0;
        answer.data_version = -1.0;
        // Filled beforehand so that a date the engine did not write can be told from one it did;
        // the -1.0 of the versions serves the same end.
        char model_date[ORVAN_DATE_SIZE] = "untouched";
        char data_date[ORVAN_DATE_SIZE] = "untouched";
        answer.status = ORVAN_show_version_info(model_id, &answer.model_version,
                                                &answer.data_version, model_date, data_date);
        answer.model_date = model_date;
        answer.data_date = data_date;
        return answer;
    }
};

constexpr const char* kSampleDate = "Tue Mar 04 09:30:00 2025";  // the sample's files

// The same content written as .fpx reports data version 4.0 and the sample's date. The values
// expected here are therefore not read from the tables but are fixed for parametric models.
TEST_F(ModelVersionInfo, ParametricModelHasFixedDataVersionAndDate) {
    write(variant("a", 73, "PARAMETRIC"), ".apx");
    ASSERT_EQ(init(), ORVAN_OK);
    const Answer answer = ask(73);
    EXPECT_EQ(answer.status, ORVAN_OK);
    // The file stores the version as a float, and 4.07f widened to double is not equal to the
    // double 4.07, hence the cast.
    EXPECT_EQ(answer.model_version, static_cast<double>(4.07f));
    EXPECT_EQ(answer.model_date, kSampleDate);
    EXPECT_EQ(answer.data_version, 2.0);
    EXPECT_EQ(answer.data_date, "Fri Nov 11 09:23:23 1994");
}

TEST_F(ModelVersionInfo, StepProgrammedModelComparesWithItsIndexTableVersion) {
    write(variant("ok", 72, "CURRENT DATA"));
    modelkit::Model newer = variant("new", 74, "NEWER DATA");
    // Whole parts are compared: 5 from 5.3 is above 4 from 4.07, so the data counts as newer. In
    // the first model 4 meets 4, which is accepted.
    newer.tables.header.version = 5.3f;
    newer.tables.header.date = "Wed Jan 01 00:00:00 2031";
    write(newer);
    ASSERT_EQ(init(), ORVAN_OK);

    Answer answer = ask(72);
    EXPECT_EQ(answer.status, ORVAN_OK);
    EXPECT_EQ(answer.model_version, static_cast<double>(4.07f));
    EXPECT_EQ(answer.data_version, 4.0);
    EXPECT_EQ(answer.data_date, kSampleDate);

    answer = ask(74);
    EXPECT_EQ(answer.status, ORVAN_DATA_NEWER);
    // The status is a warning here, not a refusal to answer: version and date are filled in all
    // the same.
    EXPECT_EQ(answer.data_version, static_cast<double>(5.3f));
    EXPECT_EQ(answer.data_date, "Wed Jan 01 00:00:00 2031");
}

// The data version's integer part is taken from a file or from the caller's
// value: NaN has none, and values far beyond any integer still compare.
TEST_F(ModelVersionInfo, DataVersionOfAnySizeIsComparedWithoutConversionFaults) {
    // The whole part of 1e10 does not fit a 32-bit integer and NaN has none, so these values go
    // wrong if converted before being compared. Large values and infinity count as newer; NaN and
    // large negative ones do not.
    const struct {
        const char* name;
        float version;
        std::int16_t status;
    } files[] = {
        {"nan", std::numeric_limits<float>::quiet_NaN(), ORVAN_OK},
        {"huge", 1e10f, ORVAN_DATA_NEWER},
        {"tiny", -1e10f, ORVAN_OK},
        {"inf", std::numeric_limits<float>::infinity(), ORVAN_DATA_NEWER},
    };
    // The four files take 80 to 83, which leaves 84 for the model called "gone".
    std::int16_t id = 80;
    for (const auto& f : files) {
        modelkit::Model model = variant(f.name, id++, "ODD DATA");
        model.tables.header.version = f.version;
        write(model);
    }
    write(variant("gone", id, "NO INDEX TABLE"));
    ASSERT_EQ(init(), ORVAN_OK);
    // Starts again at 80 to ask in the order of writing. After the loop id is back at 84, which
    // the calls further down rely on.
    id = 80;
    for (const auto& f : files) {
        const Answer answer = ask(id++);
        EXPECT_EQ(answer.status, f.status) << f.name;
        // NaN is not equal to itself, so the test compares whether both sides are NaN and not the
        // values.
        EXPECT_EQ(std::isnan(answer.data_version), std::isnan(f.version)) << f.name;
    }

    // Without its index table the caller's value stands in for the data version.
    fs::remove(directory_ / "gonet.pnx");
    for (const double callers : {1e300, -1e300, std::numeric_limits<double>::quiet_NaN()}) {
        double model_version = 0.0;
        double data_version = callers;
        char model_date[ORVAN_DATE_SIZE] = "";
        char data_date[ORVAN_DATE_SIZE] = "";
        const std::int16_t status =
            ORVAN_show_version_info(id, &model_version, &data_version, model_date, data_date);
        // The comparison is false for NaN and for -1e300, so 1e300 alone is expected to count as
        // newer.
        EXPECT_EQ(status, callers > 1.0 ? ORVAN_DATA_NEWER : ORVAN_OK) << callers;
        EXPECT_STREQ(data_date, "");
    }
}

TEST_F(ModelVersionInfo, PlugInModelAnswersWhatItsInfoGave) {
    copy_plugin(ORVAN_TEST_PLUGIN, "p.so");
    ASSERT_EQ(init(), ORVAN_OK);
    const Answer answer = ask(kPluginModelId);
    EXPECT_EQ(answer.status, ORVAN_OK);
    // 1.25 and 2.5 are exact in binary, so no cast is needed. The data version is the higher one
    // and the status is still ORVAN_OK: for plug-ins the two are passed on without being compared.
    EXPECT_EQ(answer.model_version, 1.25);
    EXPECT_EQ(answer.data_version, 2.5);
    EXPECT_EQ(answer.model_date, "Mon Jan 05 10:00:00 2026");
    EXPECT_EQ(answer.data_date, "Tue Feb 10 11:30:00 2026");
}

TEST_F(ModelVersionInfo, UnknownModelOrMissingFileWritesNothing) {
    write(variant("m", 72, "MODEL"));
    ASSERT_EQ(init(), ORVAN_OK);
    Answer answer = ask(999);
    EXPECT_EQ(answer.status, ORVAN_UNKNOWN_MODEL);
    EXPECT_EQ(answer.model_date, "untouched");
    // The model stays registered after its file is gone, so the answer changes from unknown model
    // to file failure. Both refusals must leave the caller's values as they were.
    fs::remove(directory_ / "m.fpx");
    answer = ask(72);
    EXPECT_EQ(answer.status, ORVAN_FILE_FAILURE);
    EXPECT_EQ(answer.model_version, -1.0);
    EXPECT_EQ(answer.model_date, "untouched");
}

}  // namespace
