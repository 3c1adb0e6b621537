// Sample rotorcraft whose data file carries hostile degrees: each is refused
// as a damaged model file, naming the series, at once and without claiming
// memory the file does not hold.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "common/engine_release.h"
#include "common/file_bytes.h"
#include "common/temp_dir.h"
#include "models/rotorcraft.h"
#include "orvan32.h"
#include "parametric/xpt_reader.h"

namespace {

namespace fs = std::filesystem;
using Bytes = test_support::FileBytes;

// The hover series' three degrees in a version 2.9 data file follow the
// version (4 bytes), the name (30), the ground-effect law (2), 19 reals of
// rotor and airframe (152), the two lifting surfaces (64), the climb
// efficiency (8), the unit count (2), the tag (5) and 15 reals of power and
// ground effect (120).
constexpr std::streamoff kHoverDegreesAt = 4 + 30 + 2 + 152 + 64 + 8 + 2 + 5 + 120;

// Little-endian, as the data file holds its shorts.
void put_short(Bytes& bytes, std::streamoff at, std::int16_t value) {
    const auto bits = static_cast<std::uint16_t>(value);
    bytes[static_cast<std::size_t>(at)] = static_cast<std::uint8_t>(bits & 0xFF);
    bytes[static_cast<std::size_t>(at) + 1] = static_cast<std::uint8_t>(bits >> 8);
}

std::int16_t get_short(const Bytes& bytes, std::streamoff at) {
    const unsigned low = bytes[static_cast<std::size_t>(at)];
    const unsigned high = bytes[static_cast<std::size_t>(at) + 1];
    return static_cast<std::int16_t>(low | (high << 8));
}

struct Closer {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

struct HostileDegrees {
    const char* what;
    std::int16_t degrees[3];
    const char* error;  // what the reader says
};

// A degree of -1 empties a series, so the reader takes the sample's hover
// coefficients for the fields after it and meets a forward-series degree no
// file may hold; the largest degree asks for more than any sample holds.
const std::vector<HostileDegrees> kCases{
    {"-1 between two large degrees", {17000, -1, 17000}, "forward series: degree below -1"},
    {"-1 first", {-1, 17000, 17000}, "forward series: degree below -1"},
    {"-1 last", {17000, 17000, -1}, "forward series: degree below -1"},
    {"32767 first", {32767, 0, 3}, "hover series: more than the file holds"},
    {"32767 last", {1, 0, 32767}, "hover series: more than the file holds"},
};

class HostileRotorcraftData : public ::testing::Test {
  protected:
    void SetUp() override {
        sample_models::write_parametric_samples(directory_);
        const sample_models::ParametricSample twin = sample_models::twin_rotorcraft();
        for (const std::string& name : sample_models::parametric_file_names(twin)) {
            if (fs::path(name).extension() == ".xpt") xpt_ = directory_ / name;
        }
        sample_ = test_support::ReadFileBytes(xpt_);
        // The offset is right: the sample's own hover degrees lie there.
        const auto& hover = twin.xpt.hover.c;
        ASSERT_EQ(get_short(sample_, kHoverDegreesAt), static_cast<int>(hover.size()) - 1);
        ASSERT_EQ(get_short(sample_, kHoverDegreesAt + 2), static_cast<int>(hover[0].size()) - 1);
        ASSERT_EQ(get_short(sample_, kHoverDegreesAt + 4),
                  static_cast<int>(hover[0][0].size()) - 1);
    }
    void TearDown() override {
        test_support::release_engine();
    }

    void write_with(const HostileDegrees& c) {
        Bytes bytes = sample_;
        for (int k = 0; k < 3; ++k) put_short(bytes, kHoverDegreesAt + 2 * k, c.degrees[k]);
        test_support::WriteFileBytes(xpt_, bytes);
    }

    test_support::TempDir temp_{"hostile_rotorcraft"};
    fs::path directory_ = temp_.path();
    fs::path xpt_;
    Bytes sample_;
};

TEST_F(HostileRotorcraftData, TheReaderRefusesHostileDegreesNamingTheField) {
    for (const HostileDegrees& c : kCases) {
        SCOPED_TRACE(c.what);
        write_with(c);
        std::unique_ptr<std::FILE, Closer> file(std::fopen(xpt_.c_str(), "rb"));
        ASSERT_NE(file, nullptr);
        orvan::ApxModelData data;
        const orvan::XptResult result = orvan::APX_read_xpt(file.get(), data);
        EXPECT_NE(result.status, orvan::XptStatus::read);
        EXPECT_EQ(result.error, c.error);
        // Nothing was allocated for the series past what its degrees make empty.
        EXPECT_TRUE(data.hoverPoly.planes.empty());
    }
}

TEST_F(HostileRotorcraftData, OpeningAnswersDamagedModelFileQuickly) {
    for (const HostileDegrees& c : kCases) {
        SCOPED_TRACE(c.what);
        write_with(c);
        ASSERT_EQ(ORVAN_init((directory_.string() + "/").c_str()), ORVAN_OK);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(ORVAN_open_aircraft(sample_models::kTwinRotorcraftId, 0),
                  ORVAN_DAMAGED_MODEL_FILE);
        // Reading a few kilobytes: far under a second even with sanitizers.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
        ORVAN_kill();
    }
}

}  // namespace
