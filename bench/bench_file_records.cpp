// Reading typed records through the FIL_ readers, one creator letter at a
// time, against a plain copy-and-byte-swap loop over the same bytes. Each
// letter reports its time over that of P (little-endian IEEE, the host's own
// formats) and over the copy loop; B (IBM with EBCDIC texts) also over C (IBM
// with ASCII texts), from the fastest passes of each timed in the same run.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

#include "fastest.h"
#include "support/file_records.h"

namespace {

constexpr std::size_t kTextWidth = 40;  // bytes
constexpr std::size_t kRecordBytes =
    2 + 4 + 4 + 8 + kTextWidth;              // short, long, float, double, text
constexpr std::size_t kFileBytes = 1 << 20;  // 1 MB
constexpr std::size_t kRecordCount = kFileBytes / kRecordBytes;

// Random numeric bytes (any bit pattern is a valid field) and printable text.
std::vector<std::uint8_t> make_records() {
    std::mt19937 random(20240611u);
    std::uniform_int_distribution<int> any_byte(0, 255);
    std::uniform_int_distribution<int> printable(0x20, 0x7E);
    std::vector<std::uint8_t> bytes(kRecordCount * kRecordBytes);
    for (std::size_t r = 0; r < kRecordCount; ++r) {
        std::uint8_t* record = bytes.data() + r * kRecordBytes;
        for (std::size_t i = 0; i < kRecordBytes - kTextWidth; ++i) {
            record[i] = static_cast<std::uint8_t>(any_byte(random));
        }
        for (std::size_t i = kRecordBytes - kTextWidth; i < kRecordBytes; ++i) {
            record[i] = static_cast<std::uint8_t>(printable(random));
        }
    }
    return bytes;
}

const std::vector<std::uint8_t>& records() {
    static const std::vector<std::uint8_t> bytes = make_records();
    return bytes;
}

// One pass over every record of the stream under the creator letter.
void read_all(std::FILE* stream, char creator) {
    std::int16_t short_value = 0;
    std::int32_t long_value = 0;
    float float_value = 0;
    double double_value = 0;
    char text[kTextWidth + 1];
    std::rewind(stream);
    for (std::size_t r = 0; r < kRecordCount; ++r) {
        FIL_read_short(stream, &short_value, creator);
        FIL_read_long(stream, &long_value, creator);
        FIL_read_float(stream, &float_value, creator);
        FIL_read_double(stream, &double_value, creator);
        FIL_read_string(stream, text, kTextWidth, creator);
        benchmark::DoNotOptimize(short_value);
        benchmark::DoNotOptimize(long_value);
        benchmark::DoNotOptimize(float_value);
        benchmark::DoNotOptimize(double_value);
        benchmark::DoNotOptimize(text);
    }
}

void copy_and_swap(const std::vector<std::uint8_t>& bytes);

double fastest_pass(std::FILE* stream, char creator) {
    return bench::fastest_seconds([&] { read_all(stream, creator); }, 10, 1);
}

void BM_ReadRecords(benchmark::State& state, char creator) {
    std::vector<std::uint8_t> bytes = records();
    std::FILE* stream = fmemopen(bytes.data(), bytes.size(), "rb");
    if (stream == nullptr) {
        state.SkipWithError("fmemopen failed");
        return;
    }
    for (auto _ : state) read_all(stream, creator);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));

    const double own = fastest_pass(stream, creator);
    state.counters["times_P"] = own / fastest_pass(stream, 'P');
    state.counters["times_copy"] =
        own / bench::fastest_seconds([&] { copy_and_swap(records()); }, 10, 1);
    if (creator == 'B') state.counters["times_C"] = own / fastest_pass(stream, 'C');
    std::fclose(stream);
}

template <typename T>
T load_swapped(const std::uint8_t* bytes) {
    std::uint8_t reversed[sizeof(T)];
    for (std::size_t i = 0; i < sizeof(T); ++i) reversed[i] = bytes[sizeof(T) - 1 - i];
    T value;
    std::memcpy(&value, reversed, sizeof(T));
    return value;
}

void copy_and_swap(const std::vector<std::uint8_t>& bytes) {
    char text[kTextWidth + 1];
    const std::uint8_t* p = bytes.data();
    for (std::size_t r = 0; r < kRecordCount; ++r) {
        benchmark::DoNotOptimize(load_swapped<std::int16_t>(p));
        benchmark::DoNotOptimize(load_swapped<std::int32_t>(p + 2));
        benchmark::DoNotOptimize(load_swapped<float>(p + 6));
        benchmark::DoNotOptimize(load_swapped<double>(p + 10));
        std::memcpy(text, p + 18, kTextWidth);
        text[kTextWidth] = '\0';
        benchmark::DoNotOptimize(text);
        p += kRecordBytes;
    }
}

void BM_CopyAndSwapBaseline(benchmark::State& state) {
    const std::vector<std::uint8_t>& bytes = records();
    for (auto _ : state) copy_and_swap(bytes);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

}  // namespace

BENCHMARK_CAPTURE(BM_ReadRecords, P_little_ieee, 'P')->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadRecords, A_big_ieee, 'A')->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadRecords, C_ibm, 'C')->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadRecords, B_ibm_ebcdic, 'B')->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadRecords, V_vax, 'V')->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyAndSwapBaseline)->Unit(benchmark::kMillisecond);
