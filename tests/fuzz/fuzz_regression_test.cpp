// Replays through each fuzz target the inputs it once failed on and the
// sample files its runs start from; a finding stops the test as it stopped
// the fuzzer.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/file_bytes.h"
#include "fuzz_targets.h"

namespace {

namespace fs = std::filesystem;
using Target = std::function<int(const std::uint8_t*, std::size_t)>;
using Bytes = std::vector<std::uint8_t>;
using test_support::ReadFileBytes;

// The files of one target's regression directory, sorted for a stable order.
std::vector<fs::path> Regressions(const std::string& target) {
    std::vector<fs::path> files;
    const fs::path directory = fs::path(ORVAN_FUZZ_REGRESSIONS) / target;
    if (!fs::is_directory(directory)) return files;
    for (const auto& entry : fs::directory_iterator(directory)) {
        if (entry.is_regular_file()) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

void Replay(const Target& target, const std::string& name, const std::vector<Bytes>& seeds) {
    for (const fs::path& file : Regressions(name)) {
        const Bytes input = ReadFileBytes(file);
        SCOPED_TRACE(file.string());
        EXPECT_EQ(target(input.data(), input.size()), 0);
    }
    for (const Bytes& seed : seeds) EXPECT_EQ(target(seed.data(), seed.size()), 0);
}

Bytes Sample(const char* name) {
    return ReadFileBytes(fs::path(ORVAN_SAMPLE_DIR) / name);
}

Bytes SampleChart(const char* name) {
    return ReadFileBytes(fs::path(ORVAN_SAMPLE_CHART_DIR) / name);
}

TEST(FuzzRegressions, ChartCollection) {
    Replay(orvan_fuzz::ChartCollection, "chart_collection",
           {SampleChart("sample_charts.col"), SampleChart("legacy_charts.col"),
            SampleChart("small_charts.col")});
}

// Seeds of the sample files, each the number of the file it replaces, then
// that file.
std::vector<Bytes> NumberedSamples(const std::vector<const char*>& files) {
    std::vector<Bytes> seeds;
    for (std::size_t i = 0; i < files.size(); ++i) {
        Bytes seed{static_cast<std::uint8_t>(i)};
        const Bytes file = Sample(files[i]);
        seed.insert(seed.end(), file.begin(), file.end());
        seeds.push_back(std::move(seed));
    }
    return seeds;
}

TEST(FuzzRegressions, ModelDirectory) {
    Replay(orvan_fuzz::ModelDirectory, "model_directory",
           NumberedSamples({"sample.fpx", "sample.plm", "sample.pnx", "sample.pxf", "sample.pyf"}));
}

TEST(FuzzRegressions, ParametricDirectory) {
    // A seed is 7 x the rotorcraft's number plus the number of the file it
    // replaces, then that file: every rotorcraft's data, configuration and
    // model files.
    std::vector<Bytes> seeds;
    // The sample directory's two, then the tests' two.
    const char* rotorcraft[] = {"rotor1", "rotor2", "rotorh", "rotorl"};
    const char* extensions[] = {".xpt", ".cfg", ".apx"};
    for (std::uint8_t r = 0; r < std::size(rotorcraft); ++r) {
        const fs::path directory = r < 2 ? ORVAN_SAMPLE_DIR : ORVAN_TEST_MODEL_DIR;
        for (std::uint8_t f = 0; f < std::size(extensions); ++f) {
            Bytes seed{static_cast<std::uint8_t>(7 * r + f)};
            const Bytes file =
                ReadFileBytes(directory / (std::string(rotorcraft[r]) + extensions[f]));
            EXPECT_FALSE(file.empty()) << rotorcraft[r] << extensions[f];
            seed.insert(seed.end(), file.begin(), file.end());
            seeds.push_back(std::move(seed));
        }
    }
    Replay(orvan_fuzz::ParametricDirectory, "parametric_directory", seeds);
}

// The table files are all under fuzz/regressions/table_file/: the seed
// run and the inputs that once failed.
TEST(FuzzRegressions, TableFileWorkbook) {
    Replay(orvan_fuzz::TableFileWorkbook, "table_file", {});
}

// Table runs whose texts hold any byte: the seeds and the inputs that once
// failed, all under fuzz/regressions/table_file_writer/.
TEST(FuzzRegressions, TableFileTexts) {
    EXPECT_FALSE(Regressions("table_file_writer").empty());
    Replay(orvan_fuzz::TableFileTexts, "table_file_writer", {});
}

// Page texts and user-dirs.dirs files: all under fuzz/regressions/page_documents/.
TEST(FuzzRegressions, PageTextsAndDocuments) {
    Replay(orvan_fuzz::PageTextsAndDocuments, "page_documents", {});
}

TEST(FuzzRegressions, TessilyDirectory) {
    Replay(orvan_fuzz::TessilyDirectory, "tessily_directory",
           NumberedSamples({"Tessily.mdl", "Tessily.col"}));
}

TEST(FuzzRegressions, FileRecords) {
    Replay(orvan_fuzz::FileRecords, "file_records",
           {Sample("sample.fpx"), SampleChart("small_charts.col")});
}

}  // namespace
