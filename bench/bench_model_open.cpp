// Opening a step-programmed model whose four table files are near their slot
// counts (model file header, body and every table record), against reading
// the same five files' bytes raw from the page cache. The open reports its
// time over the raw read's ("times_raw"), from the fastest of each timed in
// the same run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "fastest.h"
#include "model_file.h"
#include "modelkit/model_writer.h"
#include "models/sample_model.h"
#include "record_io.h"
#include "record_stream.h"

namespace {

namespace fs = std::filesystem;

// The sample model with its tables filled up to a few records short of each
// set's slots (7100, 950, 80, 400, record 0 included).
modelkit::Model big_model() {
    modelkit::Model model = sample_models::sample_model();
    modelkit::Tables& t = model.tables;
    const auto fill = [](auto& records, std::size_t target) {
        const auto first = records.front();
        while (records.size() < target) records.push_back(first);
    };
    fill(t.equations, 7090);
    fill(t.polyindexes, 940);
    fill(t.indexes, 78);
    fill(t.limits, 390);
    return model;
}

struct BigModelDirectory {
    fs::path directory = fs::temp_directory_path() / "orvan_bench_model_open";
    fs::path model_file;

    BigModelDirectory() {
        fs::remove_all(directory);
        const modelkit::Model model = big_model();
        modelkit::write_model(model, directory);
        model_file = directory / (model.file_name + ".fpx");
    }
    ~BigModelDirectory() { fs::remove_all(directory); }
};

const BigModelDirectory& fixture() {
    static const BigModelDirectory dir;
    return dir;
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

void open_model(const BigModelDirectory& dir) {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(dir.model_file.c_str(), "rb"));
    const auto header = orvan::read_model_file_header(file.get());
    orvan::RecordReader reader(file.get(), header->creator);
    // The registry's model information is the body's own; read it ahead.
    const long body = std::ftell(file.get());
    reader.read_short();
    orvan::ModelInfo info;
    orvan::read(reader, info);
    std::fseek(file.get(), body, SEEK_SET);
    auto result = orvan::ACFT_read_body(reader, dir.directory, header->version, 'f', &info);
    benchmark::DoNotOptimize(result.record.get());
}

// Bytes read.
std::int64_t read_raw(const BigModelDirectory& dir, std::vector<char>& buffer) {
    std::int64_t bytes = 0;
    for (const auto& entry : fs::directory_iterator(dir.directory)) {
        std::ifstream in(entry.path(), std::ios::binary);
        buffer.assign(std::istreambuf_iterator<char>(in), {});
        bytes += static_cast<std::int64_t>(buffer.size());
        benchmark::DoNotOptimize(buffer.data());
    }
    return bytes;
}

void BM_OpenModel(benchmark::State& state) {
    const BigModelDirectory& dir = fixture();
    for (auto _ : state) open_model(dir);
    std::vector<char> buffer;
    state.counters["times_raw"] = bench::fastest_seconds([&] { open_model(dir); }, 10, 1) /
                                  bench::fastest_seconds([&] { read_raw(dir, buffer); }, 10, 1);
}
BENCHMARK(BM_OpenModel)->Unit(benchmark::kMillisecond);

void BM_ReadSameBytesRaw(benchmark::State& state) {
    const BigModelDirectory& dir = fixture();
    std::vector<char> buffer;
    std::int64_t bytes = 0;
    for (auto _ : state) bytes = read_raw(dir, buffer);
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ReadSameBytesRaw)->Unit(benchmark::kMillisecond);

}  // namespace
