/*
 * Runs the modelkit program as a separate process and checks which files it leaves, then looks at
 * the directories the build filled with sample and test models. Expected names come from the same
 * sample_models lists for the program runs and for the test directory, so a model added there is
 * expected in both. The program tests share a fixture that gives each test its own temporary
 * directory and turns an argument string into an exit status. The directory tests run nothing
 * themselves and need the build to have written the models first.
 */
#include <gtest/gtest.h>

#include "models/rotorcraft.h"
#include "models/sample_models.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "common/file_bytes.h"
#include "common/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Kept as sets because std::includes needs sorted ranges and the comparisons with names_in are set
// against set.
const std::set<std::string> kSampleFiles{"sample.fpx", "sample.pyf", "sample.pxf", "sample.pnx",
                                         "sample.plm"};
const std::set<std::string> kParametricFiles{"rotor1.apx", "rotor1.xpt", "rotor1.cfg",
                                             "rotor2.apx", "rotor2.xpt", "rotor2.cfg"};

// Every file of the models that only the tests open: the step-language
// exercises and the models of the opening defaults.
std::set<std::string> test_model_files() {
    // A set merges equal names, so two models sharing a file name would lower the count of 19 that
    // a test below expects.
    std::set<std::string> names;
    for (const auto& model : sample_models::test_models()) {
        for (const char* extension : {".fpx", ".pyf", ".pxf", ".pnx", ".plm"}) {
            names.insert(model.file_name + extension);
        }
    }
    for (const auto& sample : sample_models::defaults_models()) {
        for (const std::string& name : sample_models::parametric_file_names(sample)) {
            names.insert(name);
        }
    }
    return names;
}

// Looks at one level only and lists subdirectories by name too, so an unexpected folder breaks an
// equality check. A missing directory makes the iterator throw, which fails the test.
std::set<std::string> names_in(const fs::path& directory) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// Built by appending: g++ 12 warns falsely (-Wrestrict) on a literal
// prepended to a temporary string.
std::string quoted(const fs::path& path) {
    std::string text = "\"";
    text += path.string();
    text += '"';
    return text;
}

// Each test gets a fresh fixture object, and with it a directory of its own.
class ModelkitProgram : public ::testing::Test {
  protected:
    // Returns the raw status of std::system, so callers compare it with zero and nothing else. The
    // arguments pass through a shell, which is why paths go through quoted() first; the program's
    // output is discarded.
    int run(const std::string& arguments) {
        const std::string command =
            std::string("\"") + MODELKIT_PROGRAM + "\" " + arguments + " >/dev/null 2>&1";
        return std::system(command.c_str());
    }

    test_support::TempDir temp_{"modelkit_program"};
    // Must stay below temp_, since members are initialised in the order of declaration and this
    // one reads temp_. The directory is only named here, not created, so the program has to make
    // it.
    fs::path directory_ = temp_.path() / "out";
};

TEST_F(ModelkitProgram, WritesTheSampleFilesIntoANewDirectory) {
    ASSERT_EQ(run(quoted(directory_)), 0);
    std::set<std::string> expected = kSampleFiles;
    for (const auto& sample : sample_models::parametric_samples()) {
        for (const std::string& name : sample_models::parametric_file_names(sample)) {
            expected.insert(name);
        }
    }
    EXPECT_EQ(names_in(directory_), expected);
}

TEST_F(ModelkitProgram, WritesOnlyTheTestModelsWhenAskedFor) {
    ASSERT_EQ(run(quoted(directory_) + " --test-models"), 0);
    const std::set<std::string> expected = test_model_files();
    // Pins the count separately: comparing the two sets alone would still pass if a model vanished
    // from the shared list and from the output together.
    EXPECT_EQ(expected.size(), 19u);
    EXPECT_EQ(names_in(directory_), expected);
}

TEST_F(ModelkitProgram, MarksFilesWithTheCreatorLetterOfTheChosenByteOrder) {
    // The parent "out" doesn't exist yet either, so this run must create two levels.
    ASSERT_EQ(run(quoted(directory_ / "p")), 0);
    ASSERT_EQ(run(quoted(directory_ / "a") + " --big-endian"), 0);
    for (const std::string& name : kSampleFiles) {
        const auto little = test_support::ReadFileBytes(directory_ / "p" / name);
        const auto big = test_support::ReadFileBytes(directory_ / "a" / name);
        // An assertion that stops the test, because reading byte 0 of an empty file would be out
        // of range.
        ASSERT_FALSE(little.empty()) << name;
        ASSERT_FALSE(big.empty()) << name;
        EXPECT_EQ(little[0], 'P') << name;
        EXPECT_EQ(big[0], 'A') << name;
        // Byte order may change the order of bytes within a field but never the length of a file.
        EXPECT_EQ(little.size(), big.size()) << name;
    }
}

TEST_F(ModelkitProgram, RefusesAnUnknownOptionAndAMissingDirectory) {
    EXPECT_NE(run(""), 0);
    EXPECT_NE(run(quoted(directory_) + " --middle-endian"), 0);
    EXPECT_NE(run(quoted(directory_) + " --big-endian --test-models"), 0);
    // Checked after the refused runs: options must be judged before the output directory is made.
    EXPECT_FALSE(fs::exists(directory_));
}

TEST(SampleModelDirectory, TheBuildWroteTheSampleFiles) {
    const std::set<std::string> present = names_in(SAMPLE_MODEL_DIR);
    // Inclusion rather than equality, as the directory also holds other files, such as the
    // plug-in.
    EXPECT_TRUE(
        std::includes(present.begin(), present.end(), kSampleFiles.begin(), kSampleFiles.end()));
    EXPECT_TRUE(std::includes(present.begin(), present.end(), kParametricFiles.begin(),
                              kParametricFiles.end()));
}

// A user picks from the sample directory: it holds the step-programmed twin
// trainer, the two rotorcraft and the Tessily plug-in with their data, and
// none of the models that exist only to exercise the engine, which the build
// writes into the tests' directory.
TEST(SampleModelDirectory, HoldsOnlyTheSampleAircraftAndTheTestsHoldTheRest) {
    std::set<std::string> model_files;
    for (const std::string& name : names_in(SAMPLE_MODEL_DIR)) {
        // Only these three extensions mark a model a user can open; tables and other data files
        // beside them are skipped here.
        const std::string extension = fs::path(name).extension().string();
        if (extension == ".fpx" || extension == ".apx" || extension == ".so") {
            model_files.insert(name);
        }
    }
    EXPECT_EQ(model_files,
              (std::set<std::string>{"sample.fpx", "rotor1.apx", "rotor2.apx", "tessily.so"}));
    const std::set<std::string> present = names_in(SAMPLE_MODEL_DIR);
    for (const std::string& name : test_model_files()) EXPECT_EQ(present.count(name), 0u) << name;
    // Full equality, so a leftover file of a removed test model fails here as well.
    EXPECT_EQ(names_in(TEST_MODEL_DIR), test_model_files());
}

// The folder the run command opens shows a user model files only: no build
// files (CMakeFiles, cmake_install.cmake) and no other folder.
TEST(SampleModelDirectory, HoldsNothingButModelFilesAndTheirData) {
    const std::set<std::string> extensions{".fpx", ".pyf", ".pxf", ".pnx", ".plm", ".apx",
                                           ".xpt", ".cfg", ".so",  ".mdl", ".col"};
    for (const auto& entry : fs::directory_iterator(SAMPLE_MODEL_DIR)) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(entry.is_regular_file()) << name;
        // The extension is compared whole and with its case, so "sample.FPX" or a name without an
        // extension would fail.
        EXPECT_EQ(extensions.count(entry.path().extension().string()), 1u) << name;
    }
}

}  // namespace
