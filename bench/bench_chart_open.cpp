// Opening a chart collection of about 5 MB (many families of long curves,
// one chart each) against reading the same bytes raw into memory. The open
// benchmark reports how many raw reads one open costs ("times_raw"), from
// the fastest open and the fastest raw read, which are the least disturbed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "chartcol.h"
#include "chartkit/collection_writer.h"
#include "charts/sample_charts.h"

namespace {

constexpr std::int32_t kFamilies = 430;  // about 11.6 kB each with its chart
constexpr std::int32_t kCurvesPerFamily = 10;
constexpr std::int32_t kPointsPerCurve = 20;
constexpr int kRawSamples = 50;  // raw reads timed for the ratio

// The bulk collection, written once per process and removed at exit.
class BulkFile {
  public:
    BulkFile()
        : path_(std::filesystem::temp_directory_path() /
                ("bench_chart_open_" + std::to_string(::getpid()) + ".col")) {
        chartkit::write_collection(
            sample_charts::bulk_collection(kFamilies, kCurvesPerFamily, kPointsPerCurve), path_,
            'P');
    }
    ~BulkFile() {
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }
    std::string path() const { return path_.string(); }
    std::uintmax_t size() const { return std::filesystem::file_size(path_); }

  private:
    std::filesystem::path path_;
};

const BulkFile& bulk_file() {
    static const BulkFile file;
    return file;
}

std::vector<char> read_raw(const std::string& path) {
    std::vector<char> bytes;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return bytes;
    char block[1 << 16];
    for (std::size_t n; (n = std::fread(block, 1, sizeof block, file)) > 0;) {
        bytes.insert(bytes.end(), block, block + n);
    }
    std::fclose(file);
    return bytes;
}

double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double fastest_raw_read(const std::string& path) {
    double fastest = std::numeric_limits<double>::infinity();
    for (int i = 0; i < kRawSamples; ++i) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(read_raw(path));
        fastest = std::min(fastest, seconds_since(start));
    }
    return fastest;
}

void BM_OpenCollection(benchmark::State& state) {
    const std::string path = bulk_file().path();
    double fastest = std::numeric_limits<double>::infinity();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        chartlib::ChartCollection collection(1);
        if (!collection.Read(path.c_str())) state.SkipWithError("the bulk collection was refused");
        benchmark::DoNotOptimize(collection.GetNumberOfCharts());
        fastest = std::min(fastest, seconds_since(start));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bulk_file().size()));
    if (state.iterations() > 0) state.counters["times_raw"] = fastest / fastest_raw_read(path);
}
BENCHMARK(BM_OpenCollection)->Unit(benchmark::kMillisecond);

void BM_ReadRawBytes(benchmark::State& state) {
    const std::string path = bulk_file().path();
    for (auto _ : state) benchmark::DoNotOptimize(read_raw(path));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bulk_file().size()));
}
BENCHMARK(BM_ReadRawBytes)->Unit(benchmark::kMillisecond);

}  // namespace
