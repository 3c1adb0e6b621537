/*
 * Checks the byte forms of modelkit's table files and model file, the names those files get on
 * disk, and the inputs the emitters refuse. The first tests build their data from one tiny model
 * and compare sizes and single bytes at computed offsets, so a shift in any earlier part of a file
 * shows up as a wrong byte. The write test then compares one file on disk with the in-memory
 * bytes, which ties the disk path to the layout checks. The refusal tests need no model: they hand
 * over-long or mismatched records straight to an emitter and expect a particular exception type.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

#include "modelkit/byte_emitter.h"
#include "modelkit/model_writer.h"
#include "modelkit/record_emitter.h"

#include "common/file_bytes.h"
#include "common/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using modelkit::ByteOrder;
using modelkit::TableFile;
using Bytes = std::vector<std::uint8_t>;

// Two polyindexes and one limit give non-empty tables, while equations and indexes stay empty.
// Sizes elsewhere depend on this: the limits file is expected to hold 35 + 2 * 202 = 439 bytes,
// one stride for record zero and one for the limit.
modelkit::Model small_model() {
    modelkit::Model model;
    model.file_name = "tiny";
    model.header = {.date = "D", .version = 2.5f};
    // The two bytes differ, so the model file test can tell 01 02 from 02 01.
    model.model_id = 0x0102;
    // Stray blanks and mixed case are deliberate: file names must come out trimmed and lower case,
    // while the model file keeps the text as given.
    model.info.prefixes = {"  PXF ", "Pyf", "PNX", "PLM  "};
    model.tables.header = {.date = "D", .version = 1.0f};
    model.tables.polyindexes = {{.index = 1, .name = "FIRST"}, {.index = 2, .name = "SECOND"}};
    model.tables.limits = {{.next = 3}};
    return model;
}

// The cast folds the 16-bit pattern back to a signed value, so FF FF reads as -1. A short buffer
// makes at() throw, which fails the test instead of reading past the end.
std::int16_t little_short(const Bytes& b, std::size_t offset) {
    return static_cast<std::int16_t>(b.at(offset) | (b.at(offset + 1) << 8));
}

TEST(TableFileBytes, PlacesRecordKAt35PlusKStridesAfterAZeroRecordZeroStretch) {
    const Bytes bytes = modelkit::table_file_bytes(small_model().tables, TableFile::polyindexes,
                                                   ByteOrder::little_endian);
    ASSERT_EQ(bytes.size(), 35u + 3u * 76u);
    EXPECT_EQ(bytes[0], 'P');
    // Record zero fills offsets 35 to 110, so record 1 starts at 111 and its index number lies at
    // 115.
    for (std::size_t i = 35; i < 35 + 76; ++i) EXPECT_EQ(bytes[i], 0) << "offset " << i;
    EXPECT_EQ(little_short(bytes, 35 + 76 + 4), 1);      // record 1's index number
    EXPECT_EQ(bytes[35 + 76 + 26], 'F');                 // record 1's name
    EXPECT_EQ(little_short(bytes, 35 + 2 * 76 + 4), 2);  // record 2's index number
    EXPECT_EQ(bytes[35 + 2 * 76 + 26], 'S');
}

TEST(TableFileBytes, HoldsHeaderAndRecordZeroStretchAloneWhenEmpty) {
    const modelkit::Tables tables = small_model().tables;
    const struct {
        TableFile file;
        std::size_t stride;
    } cases[] = {{TableFile::equations, 122},
                 {TableFile::polyindexes, 76},
                 {TableFile::indexes, 1512},
                 {TableFile::limits, 202}};
    modelkit::Tables empty;
    for (const auto& c : cases) {
        // Even a table without records keeps one stride for record zero, so that record k stays at
        // 35 + k * stride.
        EXPECT_EQ(modelkit::table_file_bytes(empty, c.file, ByteOrder::big_endian).size(),
                  35 + c.stride);
    }
    EXPECT_EQ(modelkit::table_file_bytes(tables, TableFile::limits, ByteOrder::big_endian).size(),
              35u + 2u * 202u);
}

TEST(ModelFileBytes, PutsTheBodyAfterThe35ByteHeader) {
    const Bytes bytes = modelkit::model_file_bytes(small_model(), ByteOrder::big_endian);
    // header 35, model id 2, model information 282, two zero counts
    ASSERT_EQ(bytes.size(), 35u + 2u + 282u + 2u + 2u);
    EXPECT_EQ(bytes[0], 'A');
    EXPECT_EQ(bytes[35], 0x01);
    EXPECT_EQ(bytes[36], 0x02);
    // The model information starts at 35 + 2 = 37, and its second prefix lies 60 bytes in. The
    // lower-case 'y' that follows shows that writing leaves the case alone.
    EXPECT_EQ(bytes[37 + 60], 'P');  // second prefix, as given
    EXPECT_EQ(bytes[37 + 61], 'y');
}

TEST(TableFileNames, AreTheTrimmedLowerCasePrefixesOfTheirOwnSlot) {
    const modelkit::ModelInfo info = small_model().info;
    // The slots don't follow the order of the table files: polyindexes take the first prefix and
    // equations the second.
    EXPECT_EQ(modelkit::table_file_name(info, TableFile::polyindexes), "pxf.pxf");
    EXPECT_EQ(modelkit::table_file_name(info, TableFile::equations), "pyf.pyf");
    EXPECT_EQ(modelkit::table_file_name(info, TableFile::indexes), "pnx.pnx");
    EXPECT_EQ(modelkit::table_file_name(info, TableFile::limits), "plm.plm");
}

TEST(WriteModel, WritesTheFiveFilesWithTheirBytes) {
    const test_support::TempDir temp("modelkit_write_model");
    // The test doesn't create this directory, so write_model has to.
    const fs::path directory = temp.path() / "sub";
    const modelkit::Model model = small_model();
    modelkit::write_model(model, directory, ByteOrder::big_endian);
    for (const char* name : {"tiny.fpx", "pxf.pxf", "pyf.pyf", "pnx.pnx", "plm.plm"}) {
        EXPECT_TRUE(fs::exists(directory / name)) << name;
    }
    const Bytes written = test_support::ReadFileBytes(directory / "pxf.pxf");
    EXPECT_EQ(written, modelkit::table_file_bytes(model.tables, TableFile::polyindexes,
                                                  ByteOrder::big_endian));
}

TEST(RecordRefusal, RefusesTextLongerThanItsField) {
    modelkit::ByteEmitter out(ByteOrder::little_endian);
    EXPECT_THROW(out.put_text("ABCDEF", 5), std::length_error);
    out.put_text("ABCDE", 5);  // exactly full: no terminator in the file
    // Five bytes, not more, also shows that the refused text before it left nothing behind.
    EXPECT_EQ(out.size(), 5u);
}

TEST(RecordRefusal, RefusesLimitWithMoreThanSixteenPointsOrUnmatchedBounds) {
    modelkit::ByteEmitter out(ByteOrder::little_endian);
    // All three curves have 17 points, so only the count can cause the refusal, not a mismatch.
    const modelkit::Limit too_long{.abscissae = std::vector<float>(17, 0.0f),
                                   .lows = std::vector<float>(17, 0.0f),
                                   .highs = std::vector<float>(17, 0.0f)};
    EXPECT_THROW(modelkit::emit_limit(out, too_long), std::invalid_argument);
    const modelkit::Limit unmatched{
        .abscissae = {1.0f, 2.0f}, .lows = {0.0f}, .highs = {1.0f, 2.0f}};
    EXPECT_THROW(modelkit::emit_limit(out, unmatched), std::invalid_argument);
}

TEST(RecordRefusal, RefusesIndexGridBeyondFortyRowsOrSixteenColumns) {
    modelkit::ByteEmitter out(ByteOrder::little_endian);
    const modelkit::IndexTable wide{.first_values = {1.0f},
                                    .second_values = std::vector<float>(17, 0.0f)};
    EXPECT_THROW(modelkit::emit_index(out, wide), std::invalid_argument);
    // Both axes are short enough here; only the grid row, with 17 cells, breaks the limit of
    // sixteen.
    const modelkit::IndexTable wide_row{.first_values = {1.0f},
                                        .second_values = {1.0f},
                                        .grid = {std::vector<std::int16_t>(17, 1)}};
    EXPECT_THROW(modelkit::emit_index(out, wide_row), std::invalid_argument);
}

}  // namespace
