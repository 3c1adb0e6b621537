// Opening the sample twin rotorcraft's parametric model (data file, list
// arrays, configuration file and the defaults of opening) against reading the
// same two files' bytes raw from the page cache.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "fastest.h"
#include "models/rotorcraft.h"
#include "parametric/cfg_reader.h"
#include "parametric/model_lists.h"
#include "parametric/parametric_model.h"
#include "parametric/xpt_reader.h"

namespace {

namespace fs = std::filesystem;

struct SampleDirectory {
    fs::path directory = fs::temp_directory_path() / "orvan_bench_parametric_open";
    fs::path xpt = directory / "rotor2.xpt";
    fs::path cfg = directory / "rotor2.cfg";

    SampleDirectory() {
        fs::remove_all(directory);
        sample_models::write_parametric_sample(sample_models::twin_rotorcraft(), directory);
    }
    ~SampleDirectory() { fs::remove_all(directory); }
};

const SampleDirectory& fixture() {
    static const SampleDirectory dir;
    return dir;
}

void open_model(const SampleDirectory& dir) {
    orvan::ParametricOpenResult opened =
        orvan::APX_open_model(dir.xpt, dir.cfg, sample_models::kTwinRotorcraftId);
    benchmark::DoNotOptimize(opened.model.get());
}

std::int64_t read_raw(const SampleDirectory& dir, std::vector<char>& buffer) {
    std::int64_t bytes = 0;
    for (const fs::path& path : {dir.xpt, dir.cfg}) {
        std::ifstream in(path, std::ios::binary);
        buffer.assign(std::istreambuf_iterator<char>(in), {});
        bytes += static_cast<std::int64_t>(buffer.size());
        benchmark::DoNotOptimize(buffer.data());
    }
    return bytes;
}

// Reports the open's time over the raw read's ("times_raw"; the goal is
// within 2), from the fastest of each timed in the same run.
void BM_OpenParametricModel(benchmark::State& state) {
    const SampleDirectory& dir = fixture();
    for (auto _ : state) open_model(dir);
    std::vector<char> buffer;
    state.counters["times_raw"] = bench::fastest_seconds([&] { open_model(dir); }) /
                                  bench::fastest_seconds([&] { read_raw(dir, buffer); });
}
BENCHMARK(BM_OpenParametricModel)->Unit(benchmark::kMicrosecond);

void BM_ReadSameBytesRaw(benchmark::State& state) {
    const SampleDirectory& dir = fixture();
    std::vector<char> buffer;
    std::int64_t bytes = 0;
    for (auto _ : state) bytes = read_raw(dir, buffer);
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ReadSameBytesRaw)->Unit(benchmark::kMicrosecond);

// The two readers alone, to show where the time of an open goes.
void BM_ReadDataFileOnly(benchmark::State& state) {
    const SampleDirectory& dir = fixture();
    for (auto _ : state) {
        orvan::ApxModelData data;
        std::FILE* file = std::fopen(dir.xpt.c_str(), "rb");
        orvan::APX_read_xpt(file, data);
        std::fclose(file);
        benchmark::DoNotOptimize(data.name.data());
    }
}
BENCHMARK(BM_ReadDataFileOnly)->Unit(benchmark::kMicrosecond);

void BM_ReadConfigurationOnly(benchmark::State& state) {
    const SampleDirectory& dir = fixture();
    orvan::ParametricModel model;
    model.data.list1.resize(3);
    model.data.list2.resize(3);
    orvan::APX_setup_list_arrays(model);
    for (auto _ : state) {
        orvan::APX_read_cfg(dir.cfg, model);
        benchmark::DoNotOptimize(model.flags5048.data());
    }
}
BENCHMARK(BM_ReadConfigurationOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
