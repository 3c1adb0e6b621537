/*
 * Checks the reading and writing of model files by parsing known bytes into an aircraft record and
 * comparing the record, or the bytes it is written back as, with what went in. Small bodies are
 * laid out by hand with Bytes, put into a temporary FILE and read through RecordReader and
 * ACFT_read_body; later tests use files written by the model kit. A file is a 35-byte header and
 * then a body, so the header is read first and leaves the file at the body. The fixture owns the
 * model information that records point to, so records must not outlive it.
 */
#include "model_file.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "common/model_aircraft.h"
#include "common/temp_dir.h"
#include "modelkit/model_writer.h"
#include "models/sample_model.h"
#include "parametric/parametric_model.h"
#include "record_io.h"
#include "side_files.h"

namespace {

namespace fs = std::filesystem;
using orvan::BodyReadResult;
using orvan::ModelInfo;
using orvan::RecordReader;

// Bytes placed by hand: little-endian under 'P', big-endian under 'A'.
class Bytes {
  public:
    // The byte order of numbers is fixed here. A letter other than 'A' gives little-endian.
    explicit Bytes(char creator) : big_(creator == 'A') {}

    // Appends the letter as the file's first byte. It does not change the byte order, so the
    // constructor has to be given the same letter.
    Bytes& creator(char letter) { return raw(letter); }
    Bytes& raw(char c) {
        data.push_back(static_cast<std::uint8_t>(c));
        return *this;
    }
    // s, f and d add 2, 4 and 8 bytes, with no padding between fields. For example, s(71) adds the
    // hex bytes 47 00 under 'P' and 00 47 under 'A'.
    Bytes& s(std::int16_t value) { return number(value); }
    Bytes& f(float value) { return number(value); }
    Bytes& d(double value) { return number(value); }
    // A truth value is a single letter in the file, not a 0 or 1 byte.
    Bytes& boolean(bool value) { return raw(value ? 'T' : 'F'); }
    // Adds exactly width bytes: a longer text is cut and a shorter one is filled up with zeros, so
    // "LB" at width 20 gives 2 letters and 18 zeros. A text as long as the width gets no
    // terminator.
    Bytes& text(std::string_view value, std::size_t width) {
        for (std::size_t i = 0; i < width; ++i) raw(i < value.size() ? value[i] : '\0');
        return *this;
    }
    Bytes& zeros(std::size_t n) {
        data.insert(data.end(), n, 0);
        return *this;
    }

    std::vector<std::uint8_t> data;

  private:
    template <typename T>
    Bytes& number(T value) {
        // The size of T decides the width of the field, which is why the public methods take exact
        // types and convert before they call this.
        std::uint8_t little[sizeof(T)];
        std::memcpy(little, &value, sizeof(T));  // the test hosts are little-endian
        if (big_) std::reverse(std::begin(little), std::end(little));
        data.insert(data.end(), std::begin(little), std::end(little));
        return *this;
    }
    bool big_;
};

constexpr std::int16_t kModelId = 71;

// The block is 282 bytes long: 40 for the title, 4 x 20 for the prefixes, 2 x 80 for the
// descriptions and 2 for the value. The tests that compute offsets or sizes with 282 depend on
// this sum.
void put_model_info(Bytes& b) {
    b.text("TEST TWIN", 40).text("PX  ", 20).text("  EQ", 20).text("IX", 20).text("LM", 20);
    b.text("First line", 80).text("Second line", 80).s(3);
}

// Holds the same content as put_model_info, field for field. A body is written from the
// information the record points to, so a difference here, even in the blanks of "PX  ", would
// break the byte-for-byte test.
ModelInfo registry_info() {
    ModelInfo info;
    info.title.assign("TEST TWIN");
    info.prefixes[0].assign("PX  ");
    info.prefixes[1].assign("  EQ");
    info.prefixes[2].assign("IX");
    info.prefixes[3].assign("LM");
    info.descriptions[0].assign("First line");
    info.descriptions[1].assign("Second line");
    info.value = 3;
    return info;
}

// Model id 71; constants 0 = 1.0 and -3 = 2.5; mode 5001 with a real input
// 101 (1000 to 5000, default 3000), an enumerated input 102 (items 1 "UP" and
// 2 "DOWN", default 1), a real output 201 and two steps, the last an end marker.
std::vector<std::uint8_t> sample_body(char creator) {
    Bytes b(creator);
    b.s(kModelId);
    put_model_info(b);
    // Each constant is a 16-bit id and a double, 10 bytes together. The negative id checks that
    // the sign survives in both byte orders.
    b.s(2).s(0).d(1.0).s(-3).d(2.5);
    b.s(1).s(5001);
    b.s(3).text("TAKEOFF", 40).s(2).s(0).boolean(true);
    b.s(2);
    // The fields shared by both kinds of input come first: id, name, units, then the iterate flag,
    // order and step, then the type. Type 0 is a real, so minimum, maximum and default follow as
    // doubles.
    b.s(101).text("GROSS WEIGHT", 40).text("LB", 20).boolean(false).s(0).d(0.0).s(0);
    b.d(1000.0).d(5000.0).d(3000.0);
    // Type 1 has no range. After the type come the default 1, the item count 2 and the items, each
    // an id and a 40-byte label.
    b.s(102).text("FLAPS", 40).text("", 20).boolean(true).s(1).d(5.0).s(1);
    b.s(1).s(2).s(1).text("UP", 40).s(2).text("DOWN", 40);
    b.s(1).s(201).text("GROUND ROLL", 40).text("FT", 20).s(0);
    b.s(2);
    // A step is 14 fields of 16 bits, 28 bytes. By the order that expect_mode uses, 201 is the
    // result, -5 the operation and 101 the first operand.
    for (const std::int16_t field : {201, 0, 0, 0, -5, 101, 0, 0, 0, 0, 0, 0, 0, 0}) b.s(field);
    // The end marker has the size of a full step too: 2 bytes for -1 and 26 zeros make 28.
    b.s(-1).zeros(26);
    return b.data;
}

// The shortest complete body. Both counts are present although they are zero, because the reader
// takes them in any case.
std::vector<std::uint8_t> empty_body() {
    Bytes b('P');
    b.s(kModelId);
    put_model_info(b);
    b.s(0).s(0);
    return b.data;
}

// A 35-byte header followed by one zeroed record. The stride has to be the record size of the kind
// of table for the reader to count one record.
std::vector<std::uint8_t> table_file(float version, std::string_view date, std::size_t stride) {
    Bytes b('P');
    b.creator('P').text(date, 26).f(0.0f).f(version).zeros(stride);
    return b.data;
}

// unique_ptr does not call its deleter on a null pointer, so a failed open never reaches fclose,
// which must not be given null.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

File file_with(const std::vector<std::uint8_t>& bytes) {
    // std::tmpfile deletes its file on closing, so these files need no clean-up.
    File file(std::tmpfile());
    // An empty vector may have a null data(), so the write is skipped for it.
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), file.get());
    // Besides going back to byte 0, this is the positioning call that C stdio requires between a
    // write and a read on one stream.
    std::rewind(file.get());
    return file;
}

std::vector<std::uint8_t> contents(std::FILE* file) {
    std::rewind(file);
    std::vector<std::uint8_t> bytes;
    // c is an int so that the byte 0xFF, read as 255, is not mistaken for EOF.
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) {
        bytes.push_back(static_cast<std::uint8_t>(c));
    }
    return bytes;
}

std::vector<std::uint8_t> contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_file(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    // Opening truncates the file, so a shorter content written over a longer one leaves no old
    // tail. The tests that cut files on disk rely on this.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

class ModelFileTest : public ::testing::Test {
  protected:
    // The bytes start directly at the body, so the creator and version that a header would supply
    // come in as arguments. Type 's' gives a step-programmed aircraft and 'a' a parametric one.
    // The file is closed on return, so the record must be usable without it.
    BodyReadResult read_body(const std::vector<std::uint8_t>& bytes, char creator,
                             float model_version = 4.07f, char type = 's') {
        File file = file_with(bytes);
        RecordReader reader(file.get(), creator);
        return orvan::ACFT_read_body(reader, directory_, model_version, type, &info_);
    }

    test_support::TempDir temp_{"model_file_test"};
    // Initialised from temp_, which therefore has to stay declared above it.
    fs::path directory_ = temp_.path();
    ModelInfo info_ = registry_info();
};

// Header

TEST_F(ModelFileTest, HeaderGivesCreatorDateAndBothFloatsInEitherByteOrder) {
    for (const char creator : {'P', 'A'}) {
        Bytes b(creator);
        // 1 + 26 + 4 + 4 bytes make the 35 of the header. The two floats differ, so reading them
        // in the wrong order would show, and the id behind them shows that the reader stops before
        // the body.
        b.creator(creator).text("Tue Mar 07 14:22:10 1995", 26).f(1.25f).f(4.99f);
        b.s(kModelId);
        File file = file_with(b.data);
        const auto header = orvan::read_model_file_header(file.get());
        ASSERT_TRUE(header.has_value()) << creator;
        EXPECT_EQ(header->creator, creator);
        EXPECT_EQ(header->date.view(), "Tue Mar 07 14:22:10 1995");
        EXPECT_EQ(header->unused, 1.25f);
        EXPECT_EQ(header->version, 4.99f);
        EXPECT_EQ(std::ftell(file.get()), 35);  // left at the body
    }
}

TEST_F(ModelFileTest, HeaderCutShortOrUnderAnUnknownCreatorIsRefused) {
    Bytes b('P');
    b.creator('P').text("date", 26).f(0.0f).f(4.07f);
    // Tries the lengths 0 to 34: one missing byte is enough for a refusal.
    for (std::size_t length = 0; length < b.data.size(); ++length) {
        File file = file_with({b.data.begin(), b.data.begin() + static_cast<long>(length)});
        EXPECT_FALSE(orvan::read_model_file_header(file.get()).has_value()) << length;
    }
    // These headers are complete and only the first byte is wrong, so the refusal can come from
    // the letter alone.
    for (const char creator : {'Z', 'X', '\0'}) {
        std::vector<std::uint8_t> bytes = b.data;
        bytes[0] = static_cast<std::uint8_t>(creator);
        File file = file_with(bytes);
        EXPECT_FALSE(orvan::read_model_file_header(file.get()).has_value()) << creator;
    }
    EXPECT_FALSE(orvan::read_model_file_header(nullptr).has_value());
}

TEST_F(ModelFileTest, HeaderWrittenReadsBack) {
    File file(std::tmpfile());
    orvan::RecordWriter writer(file.get());
    orvan::ModelFileHeader header;
    header.creator = 'A';  // written in host formats all the same
    header.date.assign("Fri Nov 11 09:23:23 1994");
    header.unused = 2.5f;
    header.version = 4.07f;
    ASSERT_TRUE(orvan::write_model_file_header(writer, header));
    // There is no rewind between writing and reading here, so the header calls have to get back to
    // byte 0 by themselves.
    const auto back = orvan::read_model_file_header(file.get());
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->creator, 'P');
    EXPECT_EQ(back->date, header.date);
    EXPECT_EQ(back->unused, 2.5f);
    EXPECT_EQ(back->version, 4.07f);
}

TEST_F(ModelFileTest, VersionsBelowFiveAreRead) {
    struct Case {
        float version;
        bool supported;
    };
    // The limit 5.0 is itself excluded. NaN compares false with every number, so the check has to
    // be of the form version < 5; written as !(version >= 5) it would let NaN through.
    for (const Case c : {Case{4.07f, true}, Case{4.99f, true}, Case{0.0f, true}, Case{5.0f, false},
                         Case{5.3f, false}, Case{std::numeric_limits<float>::quiet_NaN(), false},
                         Case{std::numeric_limits<float>::infinity(), false}}) {
        EXPECT_EQ(orvan::model_version_supported(c.version), c.supported) << c.version;
    }
}

// Body

TEST_F(ModelFileTest, BodyWithoutConstantsOrModesIsIdInformationAndTwoZeroCounts) {
    const std::vector<std::uint8_t> bytes = empty_body();
    ASSERT_EQ(bytes.size(), 2u + 282u + 2u + 2u);
    File file = file_with(bytes);
    RecordReader reader(file.get(), 'P');
    const BodyReadResult result = orvan::ACFT_read_body(reader, directory_, 4.07f, 's', &info_);
    ASSERT_NE(result.record, nullptr);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.record->model_id, kModelId);
    EXPECT_TRUE(result.record->constants.empty());
    EXPECT_TRUE(result.record->modes.empty());
    // The position shows that the reader took both counts and nothing beyond them.
    EXPECT_EQ(std::ftell(file.get()), static_cast<long>(bytes.size()));
}

TEST_F(ModelFileTest, BodyReadsConstantsAndModesInEitherByteOrder) {
    for (const char creator : {'P', 'A'}) {
        const BodyReadResult result = read_body(sample_body(creator), creator);
        ASSERT_NE(result.record, nullptr) << creator;
        const orvan::AircraftRecord& record = *result.record;
        EXPECT_EQ(record.model_id, kModelId);
        EXPECT_EQ(record.model_info, &info_);  // the registry's, borrowed
        ASSERT_EQ(record.constants.size(), 2u);
        EXPECT_EQ(static_cast<std::int16_t>(record.constants[1].id), -3);
        EXPECT_EQ(record.constants[1].value, 2.5);
        ASSERT_EQ(record.modes.size(), 1u);
        const orvan::FlightMode& mode = record.modes[0];
        EXPECT_EQ(mode.id, 5001);
        EXPECT_EQ(mode.descriptor.name.view(), "TAKEOFF");
        EXPECT_TRUE(mode.descriptor.enabled);
        ASSERT_EQ(mode.inputs.size(), 2u);
        EXPECT_EQ(mode.inputs[0].definition.real_default, 3000.0);
        EXPECT_EQ(mode.inputs[1].definition.iterate_step, 5.0);
        ASSERT_EQ(mode.inputs[1].definition.items.size(), 2u);
        EXPECT_EQ(mode.inputs[1].definition.items[1].label.view(), "DOWN");
        ASSERT_EQ(mode.outputs.size(), 1u);
        EXPECT_EQ(mode.outputs[0].definition.units.view(), "FT");
        ASSERT_EQ(mode.steps.size(), 2u);
        EXPECT_EQ(mode.steps[0].fields[4], -5);
        EXPECT_EQ(mode.steps[1].fields[0], -1);
        // Reading a body does not choose a mode, even when there is just one.
        EXPECT_FALSE(record.current_mode.has_value());
    }
}

TEST_F(ModelFileTest, BodyWrittenBackIsByteForByteTheBodyRead) {
    // Only 'P' is used, because the writer produces host formats whatever was read; an 'A' body
    // would come back with its numbers in the other order.
    const std::vector<std::uint8_t> original = sample_body('P');
    const BodyReadResult result = read_body(original, 'P');
    ASSERT_NE(result.record, nullptr);
    File out(std::tmpfile());
    orvan::RecordWriter writer(out.get());
    ASSERT_TRUE(orvan::ACFT_write_body(writer, result.record.get()));
    EXPECT_EQ(contents(out.get()), original);
}

TEST_F(ModelFileTest, BodyWithoutModelInformationWritesZeros) {
    orvan::AircraftRecord record;
    record.model_id = 9;
    File out(std::tmpfile());
    orvan::RecordWriter writer(out.get());
    ASSERT_TRUE(orvan::ACFT_write_body(writer, &record));
    // The id takes 2 bytes, the absent model information 282 zeros and the two zero counts 4, so
    // 288 in all. Id 9 is stored low byte first, which puts the 9 at index 0.
    std::vector<std::uint8_t> expected(2 + 282 + 4, 0);
    expected[0] = 9;
    EXPECT_EQ(contents(out.get()), expected);
    // A null record is accepted and counts as success.
    EXPECT_TRUE(orvan::ACFT_write_body(writer, nullptr));
}

TEST_F(ModelFileTest, TableDataNewerThanTheModelFileIsMinusTwentyFiveWithTheRecord) {
    struct Case {
        float model_version;
        float data_version;
        std::int16_t status;
    };
    // Only data newer than the model is flagged; equal or older data gives 0. Data of version 5.3
    // gives -25 as well, so the limit of five for model files does not turn table files away. The
    // status is a warning here, since the record is still returned.
    for (const Case c : {Case{4.07f, 4.5f, -25}, Case{4.07f, 4.07f, 0}, Case{4.99f, 4.5f, 0},
                         Case{4.07f, 5.3f, -25}}) {
        write_file(directory_ / "eq.pyf",
                   table_file(c.data_version, "Mon Jan 02 10:00:00 1995", 122));
        const BodyReadResult result = read_body(empty_body(), 'P', c.model_version);
        EXPECT_EQ(result.status, c.status) << c.model_version << " " << c.data_version;
        EXPECT_NE(result.record, nullptr);
        EXPECT_EQ(result.data_version, c.data_version);
        EXPECT_EQ(result.data_date.view(), "Mon Jan 02 10:00:00 1995");
    }
}

TEST_F(ModelFileTest, TableFilesAreFoundWhateverTheCaseOfTheirNames) {
    // The names come from the prefixes without their outer blanks: "  EQ" finds eq.pyf and "PX  "
    // finds PX.PXF. Each file holds one record of its own kind, with strides 122, 76 and 1512.
    write_file(directory_ / "eq.pyf", table_file(4.0f, "eq", 122));
    write_file(directory_ / "PX.PXF", table_file(4.0f, "px", 76));
    write_file(directory_ / "Ix.pnx", table_file(4.0f, "ix", 1512));
    // ".plm" missing: its set stays absent.
    const BodyReadResult result = read_body(empty_body(), 'P');
    ASSERT_NE(result.record, nullptr);
    EXPECT_NE(result.record->equations, nullptr);
    EXPECT_NE(result.record->polyindexes, nullptr);
    EXPECT_NE(result.record->indexes, nullptr);
    EXPECT_EQ(result.record->limits, nullptr);
    EXPECT_EQ(result.record->equations->count(), 1);
    EXPECT_EQ(result.record->equations->stride(), 122);
    EXPECT_EQ(result.record->indexes->stride(), 1512);
}

TEST_F(ModelFileTest, WithoutAnEquationFileThereIsNoDataVersionToCompare) {
    // The directory holds no table files. A missing set is a null pointer and not a failure, and
    // the data version and date keep their empty values.
    const BodyReadResult result = read_body(empty_body(), 'P', 0.5f);
    EXPECT_EQ(result.status, 0);
    ASSERT_NE(result.record, nullptr);
    EXPECT_EQ(result.record->equations, nullptr);
    EXPECT_EQ(result.data_version, 0.0f);
    EXPECT_EQ(result.data_date.view(), "");
}

TEST_F(ModelFileTest, SideFileLookUpPrefersTheExactSpelling) {
    // The three spellings have to be three separate files, so this test needs a case-sensitive
    // file system.
    write_file(directory_ / "MODEL.fpu", {1});
    write_file(directory_ / "model.fpu", {2});
    write_file(directory_ / "Model.FPU", {3});
    // The blank after "model" is dropped before the comparison, which makes this an exact match
    // although two other spellings exist.
    EXPECT_EQ(orvan::find_side_file(directory_, "model ", ".fpu"), directory_ / "model.fpu");
    // No file is spelled this way, so the match ignores case. MODEL.fpu is expected, which is also
    // the first of the three in byte order.
    EXPECT_EQ(orvan::find_side_file(directory_, "mODEL", ".fpu"), directory_ / "MODEL.fpu");
    // Without a match the answer is the name as it was asked for, so the caller finds out on
    // opening it. A directory that does not exist is treated the same way and does not throw.
    EXPECT_EQ(orvan::find_side_file(directory_, "other", ".fpu"), directory_ / "other.fpu");
    EXPECT_EQ(orvan::find_side_file(directory_ / "missing", "x", ".cfg"),
              directory_ / "missing" / "x.cfg");
}

// Refusals

TEST_F(ModelFileTest, BodyCutShortAtAnyLengthIsRefused) {
    for (const char creator : {'P', 'A'}) {
        const std::vector<std::uint8_t> whole = sample_body(creator);
        // The sample body is 745 bytes long, so 0 to 744 are tried. Even a cut inside the zeros of
        // the end marker is refused: no partly filled record is handed out.
        for (std::size_t length = 0; length < whole.size(); ++length) {
            const BodyReadResult result =
                read_body({whole.begin(), whole.begin() + static_cast<long>(length)}, creator);
            EXPECT_EQ(result.record, nullptr) << length;
            EXPECT_EQ(result.status, orvan::kBodyDamaged) << length;
        }
    }
}

TEST_F(ModelFileTest, NegativeOrImpossibleCountsAreRefused) {
    // The count of constants follows the id and the model information, at bytes 284 and 285.
    constexpr std::size_t kConstantCountAt = 2 + 282;
    for (const std::int16_t count : {-1, -32768, 1000, 32767}) {  // 1000 x 10 bytes: past the end
        std::vector<std::uint8_t> bytes = sample_body('P');
        // The low byte goes first, as under 'P': 1000 is hex 03E8 and is stored as E8 03. The mask
        // also serves negative counts, so -1 becomes FF FF.
        bytes[kConstantCountAt] = static_cast<std::uint8_t>(count & 0xFF);
        bytes[kConstantCountAt + 1] = static_cast<std::uint8_t>((count >> 8) & 0xFF);
        const BodyReadResult result = read_body(bytes, 'P');
        EXPECT_EQ(result.record, nullptr) << count;
        EXPECT_EQ(result.status, orvan::kBodyDamaged) << count;
    }
}

TEST_F(ModelFileTest, UnknownCreatorOrMissingModelInformationIsRefused) {
    EXPECT_EQ(read_body(sample_body('P'), 'Z').status, orvan::kBodyDamaged);
    EXPECT_EQ(read_body(sample_body('P'), 'X').record, nullptr);

    // The body is intact here and only the information pointer is null, which is reported with a
    // status constant of its own.
    File file = file_with(sample_body('P'));
    RecordReader reader(file.get(), 'P');
    const BodyReadResult result = orvan::ACFT_read_body(reader, directory_, 4.07f, 's', nullptr);
    EXPECT_EQ(result.record, nullptr);
    EXPECT_EQ(result.status, orvan::kBodyNoModelInfo);
}

TEST_F(ModelFileTest, RandomCorruptionNeverReadsOutOfStep) {
    const std::vector<std::uint8_t> whole = sample_body('P');
    // With a fixed seed the same changes come back in each run on one standard library. Another
    // library may map the engine's numbers differently, so the test counts no exact number of
    // refusals.
    std::mt19937 random(20240611u);
    std::uniform_int_distribution<std::size_t> position(0, whole.size() - 1);
    // The distribution is over int because uniform_int_distribution is not defined for 8-bit
    // types.
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> flips(1, 8);
    int refused = 0;
    for (int round = 0; round < 2000; ++round) {
        std::vector<std::uint8_t> bytes = whole;
        for (int i = flips(random); i > 0; --i) {
            bytes[position(random)] = static_cast<std::uint8_t>(byte(random));
        }
        const BodyReadResult result = read_body(bytes, 'P');
        // A changed letter or double can leave a body readable, so both outcomes are allowed. -25
        // cannot come up, since there is no table file to compare with.
        EXPECT_TRUE(result.status == 0 || result.status == orvan::kBodyDamaged);
        // Record and status have to agree: a record comes with 0 and a refusal comes without a
        // record.
        EXPECT_EQ(result.record == nullptr, result.status != 0);
        if (result.record == nullptr) ++refused;
    }
    // Without a single refusal the changes would not have reached the checks on structure, and the
    // loop would prove little.
    EXPECT_GT(refused, 0);
}

// User copy

TEST_F(ModelFileTest, UserCopyReadsBackWithItsHeaderAndTheUsersChanges) {
    BodyReadResult result = read_body(sample_body('P'), 'P');
    ASSERT_NE(result.record, nullptr);
    // A reference into the record, so the assignments below change what write_user_copy will
    // write.
    orvan::InputDefinition& weight = result.record->modes[0].inputs[0].definition;
    weight.real_minimum = 1500.0;
    weight.real_default = 2500.0;
    weight.iterate = true;
    weight.iterate_step = 250.0;

    const fs::path path = directory_ / "sample.fpu";
    // An earlier copy is already in place, so the write has to replace it, and no .partial file
    // may be left beside it.
    write_file(path, {'O', 'L', 'D'});
    ASSERT_TRUE(orvan::write_user_copy(path, *result.record));
    EXPECT_FALSE(fs::exists(directory_ / "sample.fpu.partial"));

    const std::vector<std::uint8_t> bytes = contents(path);
    ASSERT_GE(bytes.size(), 35u);
    Bytes head('P');
    // The width of 30 covers the 26-byte date and the 4-byte unused float together: the text has
    // 25 letters, and the zeros after it read as 0.0f. With the creator and the version this makes
    // 35 bytes.
    head.creator('P').text("FPU - USER MODIFIED FILES", 30).f(4.07f);
    EXPECT_TRUE(std::equal(head.data.begin(), head.data.end(), bytes.begin()));

    File file(std::fopen(path.c_str(), "rb"));
    const auto header = orvan::read_model_file_header(file.get());
    ASSERT_TRUE(header.has_value());
    EXPECT_EQ(header->date.view(), "FPU - USER MODIFIED FILES");
    EXPECT_EQ(header->unused, 0.0f);
    EXPECT_EQ(header->version, 4.07f);

    // The header reader has left the file at byte 35, so the body reader carries on from there
    // without a seek.
    RecordReader reader(file.get(), header->creator);
    const BodyReadResult back =
        orvan::ACFT_read_body(reader, directory_, header->version, 's', &info_);
    ASSERT_NE(back.record, nullptr);
    EXPECT_EQ(back.record->model_id, kModelId);
    EXPECT_EQ(back.record->constants, result.record->constants);
    EXPECT_EQ(back.record->modes, result.record->modes);
    EXPECT_EQ(back.record->modes[0].inputs[0].definition.real_minimum, 1500.0);
    EXPECT_EQ(back.record->modes[0].inputs[0].definition.real_default, 2500.0);
}

TEST_F(ModelFileTest, FailedUserCopyLeavesTheEarlierCopy) {
    const fs::path path = directory_ / "sample.fpu";
    write_file(path, {'O', 'L', 'D'});
    orvan::AircraftRecord too_many;
    too_many.constants.resize(40000);  // more than a 16-bit count can say
    EXPECT_FALSE(orvan::write_user_copy(path, too_many));
    // The count is refused without harm to the file already at the path, so the user keeps the
    // earlier changes.
    EXPECT_EQ(contents(path), (std::vector<std::uint8_t>{'O', 'L', 'D'}));
    EXPECT_FALSE(fs::exists(directory_ / "sample.fpu.partial"));

    // A missing directory is reported by false and not by an exception.
    EXPECT_FALSE(orvan::write_user_copy(directory_ / "missing" / "x.fpu", orvan::AircraftRecord{}));
}

// Parametric model

TEST_F(ModelFileTest, ParametricBodyGetsTheFixedDataDateAndVersion) {
    write_file(directory_ / "eq.pyf", table_file(4.5f, "ignored", 122));
    // Data of version 4.5 against a model of 4.07 would give -25 for type 's', so status 0 below
    // shows that eq.pyf plays no part for type 'a'.
    const BodyReadResult result = read_body(empty_body(), 'P', 4.07f, 'a');
    ASSERT_NE(result.record, nullptr);
    EXPECT_EQ(result.status, 0);  // the table files are not a parametric model's
    EXPECT_EQ(result.data_version, 2.0f);
    EXPECT_EQ(result.data_date.view(), "UNKNOWN CREATED BY HALLVIK");
    EXPECT_EQ(result.record->equations, nullptr);
    // Without a data file the aircraft has its own empty model.
    ASSERT_NE(result.record->parametric, nullptr);
    // data_read tells an aircraft without a data file from one whose data was read.
    EXPECT_FALSE(result.record->parametric->data_read);
    EXPECT_EQ(result.record->parametric->data.list1Names, "");
}

TEST_F(ModelFileTest, StepProgrammedBodyHasNoParametricModel) {
    const BodyReadResult result = read_body(empty_body(), 'P');
    ASSERT_NE(result.record, nullptr);
    EXPECT_EQ(result.record->parametric, nullptr);
}

// The data file is named after the first prefix, "PX  ". A missing one is accepted, as the test
// two above shows, but one that is present and cut short refuses the whole aircraft.
TEST_F(ModelFileTest, ParametricBodyWithADamagedDataFileIsRefused) {
    // Two bytes of a version and nothing more.
    write_file(directory_ / "px.xpt", {2, 0, 9, 0});
    const BodyReadResult result = read_body(empty_body(), 'P', 4.07f, 'a');
    EXPECT_EQ(result.record, nullptr);
    EXPECT_EQ(result.status, orvan::kBodyDamaged);
}

// The sample model of the model kit, written by code that shares nothing with
// the readers.

using test_support::info_from;

bool is_enumeration(modelkit::InputType type) {
    return type == modelkit::InputType::enum_id || type == modelkit::InputType::enum_value;
}

// For types without items the list read must be empty, whatever the description holds. A failed
// ASSERT leaves only this helper, not the test that called it, so later checks still run.
void expect_items(const std::vector<modelkit::EnumItem>& described,
                  const std::vector<orvan::EnumItem>& read, modelkit::InputType type) {
    ASSERT_EQ(read.size(), is_enumeration(type) ? described.size() : 0u);
    for (std::size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(read[i].label.view(), described[i].label);
        // Which of id and value is meaningful depends on the type, so only that one is compared.
        if (type == modelkit::InputType::enum_id) {
            EXPECT_EQ(read[i].id, described[i].id);
        } else {
            EXPECT_EQ(read[i].value, described[i].value);
        }
    }
}

void expect_input(const modelkit::Input& described, const orvan::InputDefinitionEntry& read) {
    const orvan::InputDefinition& definition = read.definition;
    EXPECT_EQ(read.id, described.id);
    EXPECT_EQ(definition.name.view(), described.name);
    EXPECT_EQ(definition.units.view(), described.units);
    EXPECT_EQ(definition.iterate, described.iterate);
    EXPECT_EQ(definition.iterate_order, described.iterate_order);
    EXPECT_EQ(definition.iterate_step, described.iterate_step);
    EXPECT_EQ(definition.type, static_cast<std::int16_t>(described.type));
    // Limits and default are kept in separate fields for each type, so only those that belong to
    // the described type are compared. The default case serves both enumeration types.
    switch (described.type) {
        case modelkit::InputType::real:
            EXPECT_EQ(definition.real_minimum, described.real_minimum);
            EXPECT_EQ(definition.real_maximum, described.real_maximum);
            EXPECT_EQ(definition.real_default, described.real_default);
            break;
        case modelkit::InputType::integer:
            EXPECT_EQ(definition.integer_minimum, described.integer_minimum);
            EXPECT_EQ(definition.integer_maximum, described.integer_maximum);
            EXPECT_EQ(definition.integer_default, described.integer_default);
            break;
        default:
            EXPECT_EQ(definition.enum_default, described.enum_default);
            break;
    }
    expect_items(described.items, definition.items, described.type);
}

void expect_mode(const modelkit::Mode& described, const orvan::FlightMode& read) {
    EXPECT_EQ(read.id, described.id);
    EXPECT_EQ(read.descriptor.category, described.descriptor.category);
    EXPECT_EQ(read.descriptor.name.view(), described.descriptor.name);
    EXPECT_EQ(read.descriptor.type_mask, described.descriptor.type_mask);
    EXPECT_EQ(read.descriptor.old_mode_id, described.descriptor.old_mode_id);
    EXPECT_EQ(read.descriptor.enabled, described.descriptor.enabled);
    // The sizes are asserted before the loop because its index runs over the list read and is used
    // on the described one as well.
    ASSERT_EQ(read.inputs.size(), described.inputs.size());
    for (std::size_t i = 0; i < read.inputs.size(); ++i) {
        expect_input(described.inputs[i], read.inputs[i]);
    }
    ASSERT_EQ(read.outputs.size(), described.outputs.size());
    for (std::size_t i = 0; i < read.outputs.size(); ++i) {
        const modelkit::Output& output = described.outputs[i];
        EXPECT_EQ(read.outputs[i].id, output.id);
        EXPECT_EQ(read.outputs[i].definition.name.view(), output.name);
        EXPECT_EQ(read.outputs[i].definition.units.view(), output.units);
        EXPECT_EQ(read.outputs[i].definition.type, static_cast<std::int16_t>(output.type));
        expect_items(output.items, read.outputs[i].definition.items, output.type);
    }
    ASSERT_EQ(read.steps.size(), described.steps.size());
    for (std::size_t i = 0; i < read.steps.size(); ++i) {
        const modelkit::Step& step = described.steps[i];
        // Puts the named parts into file order: 0 to 4 are listed here, the operands start at 5
        // and the error code is at 13, which leaves room for eight operands. Places not listed
        // start as zero.
        std::array<std::int16_t, 14> fields{step.result_id, step.branch_kind, step.compare_id,
                                            step.target_step, step.operation};
        std::copy(step.operands.begin(), step.operands.end(), fields.begin() + 5);
        fields[13] = step.error_code;
        EXPECT_EQ(read.steps[i].fields, fields) << "mode " << described.id << " step " << i;
    }
}

class SampleModelFile : public ModelFileTest {
  protected:
    void SetUp() override {
        ModelFileTest::SetUp();
        sample_ = sample_models::sample_model();
        // Replaces the hand-made information of the base class. Table file names are formed from
        // its prefixes, so it has to be the sample's before a file is opened.
        info_ = info_from(sample_.info);
    }

    // Writes the model file together with its table files, and returns the path of the model file.
    // The tables are found later through directory_.
    fs::path write_sample(modelkit::ByteOrder order) {
        modelkit::write_model(sample_, directory_, order);
        return directory_ / modelkit::model_file_name(sample_);
    }

    // Header and body of a model file, as an aircraft is opened.
    BodyReadResult open_file(const fs::path& path) {
        return test_support::read_model_file(path, directory_, &info_);
    }

    void expect_sample(const BodyReadResult& result) {
        ASSERT_NE(result.record, nullptr);
        // Status 0 also means that the sample's tables are not newer than its model file, which
        // would give -25.
        EXPECT_EQ(result.status, 0);
        const orvan::AircraftRecord& record = *result.record;
        EXPECT_EQ(record.model_id, sample_.model_id);
        ASSERT_EQ(record.constants.size(), sample_.constants.size());
        for (std::size_t i = 0; i < record.constants.size(); ++i) {
            EXPECT_EQ(static_cast<std::int16_t>(record.constants[i].id), sample_.constants[i].id);
            EXPECT_EQ(record.constants[i].value, sample_.constants[i].value);
        }
        ASSERT_EQ(record.modes.size(), sample_.modes.size());
        for (std::size_t i = 0; i < record.modes.size(); ++i) {
            expect_mode(sample_.modes[i], record.modes[i]);
        }
        // These two come from the header of the tables, not from the model file's own header.
        EXPECT_EQ(result.data_version, sample_.tables.header.version);
        EXPECT_EQ(result.data_date.view(), sample_.tables.header.date);
        const modelkit::Tables& tables = sample_.tables;
        ASSERT_NE(record.equations, nullptr);
        ASSERT_NE(record.polyindexes, nullptr);
        ASSERT_NE(record.indexes, nullptr);
        ASSERT_NE(record.limits, nullptr);
        // Each table holds one record more than is described, because record 0 comes before the
        // described ones. Description k is therefore found at k + 1, so the first polyindex is
        // at(1).
        EXPECT_EQ(static_cast<std::size_t>(record.equations->count()), tables.equations.size() + 1);
        EXPECT_EQ(static_cast<std::size_t>(record.polyindexes->count()),
                  tables.polyindexes.size() + 1);
        EXPECT_EQ(static_cast<std::size_t>(record.indexes->count()), tables.indexes.size() + 1);
        EXPECT_EQ(static_cast<std::size_t>(record.limits->count()), tables.limits.size() + 1);
        for (std::size_t k = 0; k < tables.polyindexes.size(); ++k) {
            const orvan::Polyindex& polyindex = record.polyindexes->at(k + 1);
            EXPECT_EQ(polyindex.index, tables.polyindexes[k].index);
            EXPECT_EQ(polyindex.equations, tables.polyindexes[k].equations);
            EXPECT_EQ(polyindex.limits, tables.polyindexes[k].limits);
            EXPECT_EQ(polyindex.name.view(), tables.polyindexes[k].name);
        }
    }

    modelkit::Model sample_;
};

TEST_F(SampleModelFile, ReadsBackAsDescribedInEitherByteOrder) {
    // Both orders use the same directory and file names, so the second round overwrites the files
    // of the first.
    for (const auto order : {modelkit::ByteOrder::little_endian, modelkit::ByteOrder::big_endian}) {
        SCOPED_TRACE(order == modelkit::ByteOrder::big_endian ? "big-endian" : "little-endian");
        expect_sample(open_file(write_sample(order)));
    }
}

TEST_F(SampleModelFile, BodyWrittenAgainIsByteIdenticalAndSoIsItsUserCopy) {
    const fs::path path = write_sample(modelkit::ByteOrder::little_endian);
    const BodyReadResult result = open_file(path);
    ASSERT_NE(result.record, nullptr);
    File out(std::tmpfile());
    orvan::RecordWriter writer(out.get());
    ASSERT_TRUE(orvan::ACFT_write_body(writer, result.record.get()));
    const std::vector<std::uint8_t> file = contents(path);
    // The 35 header bytes are skipped, since ACFT_write_body writes the body alone.
    EXPECT_EQ(contents(out.get()), std::vector<std::uint8_t>(file.begin() + 35, file.end()));

    const fs::path copy = directory_ / "sample.fpu";
    ASSERT_TRUE(orvan::write_user_copy(copy, *result.record));
    const BodyReadResult again = open_file(copy);
    ASSERT_NE(again.record, nullptr);
    const fs::path second = directory_ / "second.fpu";
    // A user copy has a header of its own, so it is not compared with the model file but with a
    // copy made from the copy: a second round trip must change nothing.
    ASSERT_TRUE(orvan::write_user_copy(second, *again.record));
    EXPECT_EQ(contents(second), contents(copy));
}

TEST_F(SampleModelFile, EveryFileCutShortAtAnyLengthIsSurvived) {
    write_sample(modelkit::ByteOrder::big_endian);
    for (const std::string& name : modelkit::file_names(sample_)) {
        SCOPED_TRACE(name);
        const fs::path path = directory_ / name;
        const std::vector<std::uint8_t> whole = contents(path);
        const bool model_file = name.ends_with(".fpx");
        // Cuts the file at each length short of the whole and opens the aircraft anew each time,
        // while the other files stay intact.
        for (std::size_t length = 0; length < whole.size(); ++length) {
            write_file(path, {whole.begin(), whole.begin() + static_cast<long>(length)});
            const BodyReadResult result =
                open_file(directory_ / modelkit::model_file_name(sample_));
            if (model_file) {
                ASSERT_EQ(result.record, nullptr) << length;
            } else {
                // A table file cut short loses records, never the aircraft.
                ASSERT_NE(result.record, nullptr) << length;
                // What the loads return is ignored. Numbers that now lie past the end of the
                // shortened table are among those asked for, and the call has to come back all the
                // same.
                for (std::int16_t n = 0; n < 8; ++n) {
                    orvan::ACFT_load_equation(result.record.get(), n);
                    orvan::ACFT_load_polyindex(result.record.get(), n);
                    orvan::ACFT_load_index(result.record.get(), n);
                    orvan::ACFT_load_limit(result.record.get(), n);
                }
            }
        }
        // Puts the whole file back, so that only one file at a time is damaged.
        write_file(path, whole);
    }
}

TEST_F(SampleModelFile, EveryFileSurvivesRandomCorruption) {
    write_sample(modelkit::ByteOrder::little_endian);
    std::mt19937 random(7081994u);
    for (const std::string& name : modelkit::file_names(sample_)) {
        SCOPED_TRACE(name);
        const fs::path path = directory_ / name;
        const std::vector<std::uint8_t> whole = contents(path);
        // The file must not be empty here: size() - 1 would wrap round to the largest size_t.
        std::uniform_int_distribution<std::size_t> position(0, whole.size() - 1);
        std::uniform_int_distribution<int> byte(0, 255);
        for (int round = 0; round < 300; ++round) {
            std::vector<std::uint8_t> bytes = whole;
            // Up to four bytes change in a round, since a position can be drawn twice.
            for (int i = 0; i < 4; ++i) {
                bytes[position(random)] = static_cast<std::uint8_t>(byte(random));
            }
            write_file(path, bytes);
            const BodyReadResult result =
                open_file(directory_ / modelkit::model_file_name(sample_));
            // -25 goes with a record, because a changed version can make the table data look newer
            // than the model. Any other status but 0 has to come without one.
            ASSERT_EQ(result.record == nullptr, result.status != 0 && result.status != -25);
            if (result.record == nullptr) continue;
            // Starts at -1 to include a number below the first record. The loads run on damaged
            // tables, and again it only matters that they return.
            for (std::int16_t n = -1; n < 8; ++n) {
                orvan::ACFT_load_equation(result.record.get(), n);
                orvan::ACFT_load_polyindex(result.record.get(), n);
                orvan::ACFT_load_index(result.record.get(), n);
                orvan::ACFT_load_limit(result.record.get(), n);
            }
        }
        write_file(path, whole);
    }
}

}  // namespace
