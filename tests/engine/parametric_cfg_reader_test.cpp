// The ".cfg" reader and the defaults of opening.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "parametric/cfg_reader.h"
#include "parametric/model_lists.h"
#include "parametric/parametric_model.h"
#include "common/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using orvan::ParametricModel;

// Writes small configuration texts to a temporary file, reads them into a ParametricModel and
// checks where each number lands. The texts are built from shared pieces: specific_head() for the
// conditions, flag_lines() for the request flags, then the entry lines a test adds. The format
// goes by line position, so one line too many or too few shifts all that follows.
// model_with_lists() has to size the lists before reading, because their lengths decide how many
// entry lines belong to each. The remaining tests call the field functions, the opening defaults
// and the list arrays directly, without a file.
class CfgReader : public ::testing::Test {
  protected:

    // Reads text as a configuration file into model.
    void read(const std::string& text, ParametricModel& model) {
        {
            // The inner block closes the stream before the reader opens the file; otherwise text
            // could still sit in the buffer. Binary mode keeps the line ends as the test wrote
            // them.
            std::ofstream out(path_, std::ios::binary);
            out << text;
        }
        ASSERT_TRUE(orvan::APX_read_cfg(path_, model));
    }

    test_support::TempDir temp_{"cfg_reader"};
    fs::path path_ = temp_.path() / "model.cfg";
};

// Body lines 1 to 10 of a specific-layout file.
std::string specific_head() {
    // The word in brackets marks the specific layout, whose body starts on the next line. The
    // counted layout has two header lines instead.
    return "; sample [specific]\n"
           "22000,5,1.5,0.02\n"
           "ignored\n"
           "1,17000,2,3,4,5,16000\n"
           "2,0,-1,3\n"
           "1,1,0,-1\n"
           "900\n"
           "95,1.25,0.75\n"
           "1,0,1,0,1,10.5,20.5,30.5\n"
           "1.1,1.2,1.3\n"
           "ignored\n";
}

// Body lines 11 to 44: the flags of 5048, 6007 and 3158/7176, numbered so
// that every flag holds its own number plus the mode's base.
std::string flag_lines() {
    std::string text;
    // Writes flags first to last, per_line to a line, with a shorter last line if they do not
    // divide evenly. For example, lines(100, 33, 38, 2) gives "133,134", "135,136" and "137,138".
    const auto lines = [&](int base, int first, int last, int per_line) {
        for (int f = first; f <= last; f += per_line) {
            for (int k = 0; k < per_line && f + k <= last; ++k) {
                if (k > 0) text += ',';
                text += std::to_string(base + f + k);
            }
            text += '\n';
        }
    };
    lines(100, 0, 32, 3);
    lines(100, 33, 38, 2);
    lines(200, 0, 17, 3);
    lines(200, 18, 18, 1);
    lines(300, 0, 20, 3);
    // Written by hand because flag 21 has no place here: the numbers go from 320 straight to 322.
    text += "322,323,324\n";
    lines(300, 25, 34, 2);
    return text;
}

// The set-up call gives the flag and result arrays one element per list entry, so it must follow
// the two resizes.
ParametricModel model_with_lists(std::size_t list1, std::size_t list2) {
    ParametricModel model;
    model.data.list1.resize(list1);
    model.data.list2.resize(list2);
    orvan::APX_setup_list_arrays(model);
    return model;
}

// Fields count from 0 and keep their blanks. A field past the last one is empty, and a line feed
// ends the search: in "1,2\n,3" field 1 is "2" and field 2 is empty, although a 3 follows.
TEST(CfgFields, FieldsEndAtCommasLineFeedsOrTheEnd) {
    struct Case {
        std::int16_t n;
        const char* line;
        const char* field;
    };
    for (const Case& c : {Case{0, "1,2,3", "1"}, Case{2, "1,2,3", "3"}, Case{3, "1,2,3", ""},
                          Case{1, " a , b ,c", " b "}, Case{1, "1,2\n,3", "2"},
                          Case{2, "1,2\n,3", ""}, Case{0, "", ""}, Case{1, "1,,3", ""}}) {
        EXPECT_EQ(orvan::APX_get_field(c.n, c.line), c.field) << c.line << " field " << c.n;
    }
}

// Leading blanks and one sign are accepted, and conversion stops at the first character that does
// not fit. So "2.9" is the integer 2, while "x7" and "--1" have no leading number and give 0.
TEST(CfgFields, ConversionsTakeTheLeadingNumberOrZero) {
    EXPECT_EQ(orvan::APX_field_integer("  -12abc"), -12);
    EXPECT_EQ(orvan::APX_field_integer("+7"), 7);
    EXPECT_EQ(orvan::APX_field_integer("x7"), 0);
    EXPECT_EQ(orvan::APX_field_integer("2.9"), 2);
    EXPECT_EQ(orvan::APX_field_real(" 1.5e2,"), 150.0);
    EXPECT_EQ(orvan::APX_field_real("-0.25x"), -0.25);
    EXPECT_EQ(orvan::APX_field_real("+.5"), 0.5);
    EXPECT_EQ(orvan::APX_field_real("abc"), 0.0);
    EXPECT_EQ(orvan::APX_field_real("--1"), 0.0);
    // Far below the smallest double, so the value underflows to 0.
    EXPECT_EQ(orvan::APX_field_real("1e-400"), 0.0);
}

TEST_F(CfgReader, SpecificLayoutFillsTheConditionsFromBodyLineTwo) {
    ParametricModel m = model_with_lists(0, 0);
    read(specific_head() + flag_lines(), m);
    const orvan::ConditionBlock& c = m.conditions;
    EXPECT_EQ(c.maxWeight, 22000.0);
    EXPECT_EQ(c.heightAboveGround, 5.0);
    EXPECT_EQ(m.data.heightAboveGroundCopy, 5.0);
    EXPECT_EQ(c.baseDragArea, 1.5);
    EXPECT_EQ(c.extraDownload, 0.02);
    EXPECT_EQ(c.takeoffPoint.weight, 17000.0);
    EXPECT_EQ(c.cruisePoint.weight, 17000.0);
    EXPECT_EQ(c.landingPoint.weight, 16000.0);
    EXPECT_EQ(c.configIndex[1][0][0], 2);
    EXPECT_EQ(c.configIndex[0][0][0], 0);
    EXPECT_EQ(c.configIndex[1][1][0], -1);
    EXPECT_EQ(c.configIndex[0][1][0], 3);
    EXPECT_EQ(c.configIndex[1][0][1], 1);
    EXPECT_EQ(c.configIndex[0][1][1], -1);
    EXPECT_EQ(c.fuelFlow, 900.0);
    EXPECT_EQ(c.rotorSpeed, 95.0);
    EXPECT_EQ(c.firstCondition, 1.25);
    EXPECT_EQ(c.lastCondition, 0.75);
    EXPECT_EQ(c.options, (std::array<std::int16_t, 5>{1, 0, 1, 0, 1}));
    EXPECT_EQ(c.settings[0], 10.5);
    EXPECT_EQ(c.settings[2], 30.5);
    EXPECT_EQ(c.settings[3], 0.0);
    EXPECT_EQ(c.fuelFlowFactor, 1.1);
    EXPECT_EQ(c.powerRequiredFactor, 1.2);
    EXPECT_EQ(c.powerAvailableFactor, 1.3);
}

TEST_F(CfgReader, RequestFlagsTakeTheirLinesInOrder) {
    ParametricModel m = model_with_lists(0, 0);
    // A marker value: if the reader touched this flag, the 77 would be gone.
    m.flagsCruise[21] = 77;  // only the extended layout sets it
    read(specific_head() + flag_lines(), m);
    for (std::size_t f = 0; f < m.flags5048.size(); ++f) {
        EXPECT_EQ(m.flags5048[f], 100 + static_cast<int>(f)) << f;
    }
    for (std::size_t f = 0; f < m.flags6007.size(); ++f) {
        EXPECT_EQ(m.flags6007[f], 200 + static_cast<int>(f)) << f;
    }
    // Stops at 35 because flags 35 and 36 come only with the extended layout.
    for (std::size_t f = 0; f < 35; ++f) {
        if (f == 21) continue;
        EXPECT_EQ(m.flagsCruise[f], 300 + static_cast<int>(f)) << f;
    }
    EXPECT_EQ(m.flagsCruise[21], 77);
}

TEST_F(CfgReader, EntryItemsSpanOneLinePerListEntry) {
    // 7024: list 1 (3 lines), list 2 (2 lines), scalars; 7023 the same; a last line.
    ParametricModel m = model_with_lists(3, 2);
    // Markers again, in the two places this layout must leave alone.
    m.entryFlags7024.scalarFlags[5] = 55;
    m.entryFlags7023.scalarFlags[6] = 66;
    read(specific_head() + flag_lines() +
             "1,2,3\n4,5,6\n7,8,9\n10,11,12\n13,14,15\n21,22,23,24,25,26\n"
             "31,32,33\n34,35,36\n37,38,39\n40,41,42\n43,44,45\n51,52,53,54,55,56\n"
             "61,62\n",
         m);
    const auto& f4 = m.entryFlags7024;
    // Each line belongs to one list entry and its three numbers go to three arrays. The lines
    // "1,2,3", "4,5,6" and "7,8,9" therefore give list1Flags[0] the first column: 1, 4, 7.
    EXPECT_EQ(f4.list1Flags[0], (std::vector<std::int16_t>{1, 4, 7}));
    EXPECT_EQ(f4.list1Flags[2], (std::vector<std::int16_t>{3, 6, 9}));
    EXPECT_EQ(f4.list2Flags[1], (std::vector<std::int16_t>{11, 14}));
    EXPECT_EQ(f4.scalarFlags[4], 25);
    // The six scalars of 7024 fill places 0 to 4 and then 6, so the sixth number, 26, skips place
    // 5. Those of 7023 fill 0 to 5 without a gap.
    EXPECT_EQ(f4.scalarFlags[6], 26);
    EXPECT_EQ(f4.scalarFlags[5], 55);  // the extended layout's
    const auto& f3 = m.entryFlags7023;
    EXPECT_EQ(f3.list1Flags[1], (std::vector<std::int16_t>{32, 35, 38}));
    EXPECT_EQ(f3.list2Flags[2], (std::vector<std::int16_t>{42, 45}));
    EXPECT_EQ(f3.scalarFlags[5], 56);
    EXPECT_EQ(f3.scalarFlags[6], 66);  // the last line is read but not used
}

TEST_F(CfgReader, CountedLayoutWithAHeaderNumberAboveZeroIsExtended) {
    ParametricModel m = model_with_lists(1, 1);
    std::string body = specific_head();
    body.erase(0, body.find('\n') + 1);  // drop the "[specific]" line
    // The second number of the header, 1, makes the layout extended. That adds a line for cruise
    // flags 21, 35 and 36, a line for scalar 5 of 7024 (513), and gives the last line a use as
    // scalars 6 and 7 of 7023.
    read("0,1\nnot used\n" + body + flag_lines() +
             "421,435,436\n1,2,3\n4,5,6\n7,8,9,10,11,12\n513\n"
             "21,22,23\n24,25,26\n31,32,33,34,35,36\n67,68\n",
         m);
    EXPECT_EQ(m.conditions.maxWeight, 22000.0);
    EXPECT_EQ(m.flagsCruise[21], 421);
    EXPECT_EQ(m.flagsCruise[35], 435);
    EXPECT_EQ(m.flagsCruise[36], 436);
    EXPECT_EQ(m.entryFlags7024.list1Flags[0][0], 1);
    EXPECT_EQ(m.entryFlags7024.list2Flags[2][0], 6);
    EXPECT_EQ(m.entryFlags7024.scalarFlags[6], 12);
    EXPECT_EQ(m.entryFlags7024.scalarFlags[5], 513);
    EXPECT_EQ(m.entryFlags7023.list1Flags[0][0], 21);
    EXPECT_EQ(m.entryFlags7023.scalarFlags[5], 36);
    EXPECT_EQ(m.entryFlags7023.scalarFlags[6], 67);
    EXPECT_EQ(m.entryFlags7023.scalarFlags[7], 68);
}

TEST_F(CfgReader, CountedLayoutWithZeroHeaderSkipsTheExtendedItems) {
    ParametricModel m = model_with_lists(0, 0);
    std::string body = specific_head();
    body.erase(0, body.find('\n') + 1);
    // With a second header number of 0 the entry lines follow the flags at once. Both lists are
    // empty, so each mode has just its scalar line.
    read("0,0\nnot used\n" + body + flag_lines() + "1,2,3,4,5,6\n7,8,9,10,11,12\n13,14\n", m);
    EXPECT_EQ(m.flagsCruise[21], 0);
    EXPECT_EQ(m.entryFlags7024.scalarFlags[0], 1);
    EXPECT_EQ(m.entryFlags7024.scalarFlags[6], 6);
    EXPECT_EQ(m.entryFlags7024.scalarFlags[5], 0);
    EXPECT_EQ(m.entryFlags7023.scalarFlags[0], 7);
    EXPECT_EQ(m.entryFlags7023.scalarFlags[6], 0);
}

TEST_F(CfgReader, LinesPastTheEndReadAsEmpty) {
    // Ends after body line 9: the flags read 0, not line 9's values again.
    ParametricModel m = model_with_lists(2, 1);
    std::string head = specific_head();
    head.erase(head.rfind("ignored\n"));
    read(head, m);
    EXPECT_EQ(m.conditions.powerAvailableFactor, 1.3);
    EXPECT_EQ(m.flags5048[0], 0);
    EXPECT_EQ(m.flagsCruise[34], 0);
    // The entry arrays keep the sizes of the lists even when the file has no lines for them.
    EXPECT_EQ(m.entryFlags7024.list1Flags[0][1], 0);
}

TEST_F(CfgReader, CarriageReturnsAndNarrowingAndShortLines) {
    ParametricModel m = model_with_lists(0, 0);
    std::string text = specific_head();
    // Windows line ends throughout; an entry selection of 300 keeps its low
    // byte (44); a flag of 70000 its low 16 bits (4464); a line with two of
    // three flags gives the third 0.
    std::string crlf;
    for (char c : text) {
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    crlf.replace(crlf.find("2,0,-1,3"), 8, "300,0,-1,3");
    std::string flags = flag_lines();
    // Replaces the first flag line up to its line feed, so the second line still starts with flag
    // 3.
    flags.replace(0, flags.find('\n'), "70000,5");
    read(crlf + flags, m);
    // 300 - 256 = 44, while the flag below is 70000 - 65536 = 4464. The fields after each of them
    // are unaffected.
    EXPECT_EQ(m.conditions.configIndex[1][0][0], 44);
    EXPECT_EQ(m.conditions.configIndex[0][1][0], 3);
    // The last field of its line, so a carriage return follows the number and must not disturb it.
    EXPECT_EQ(m.conditions.lastCondition, 0.75);
    EXPECT_EQ(m.flags5048[0], 4464);
    EXPECT_EQ(m.flags5048[1], 5);
    EXPECT_EQ(m.flags5048[2], 0);
    EXPECT_EQ(m.flags5048[3], 103);
}

TEST_F(CfgReader, ALineLongerThanOneReadIsTakenAsTwoLines) {
    ParametricModel m = model_with_lists(0, 0);
    std::string text = specific_head();
    // Body line 2 (ignored) grows to 498 + 3 characters: its last three become
    // body line 3, so every later line moves up by one.
    text.replace(text.find("ignored\n"), 7, std::string(498, 'x') + "1,9");
    read(text, m);
    EXPECT_EQ(m.conditions.takeoffPoint.weight, 9.0);
    EXPECT_EQ(m.conditions.configIndex[1][0][0], 1);  // was line 3
    EXPECT_EQ(m.conditions.fuelFlow, 1.0);      // was line 5
    EXPECT_EQ(m.conditions.rotorSpeed, 900.0);  // was line 6
}

TEST_F(CfgReader, AMissingOrUnreadableFileChangesNothing) {
    ParametricModel m = model_with_lists(0, 0);
    m.conditions.maxWeight = 5.0;
    // Calls the reader directly because read() asserts success.
    EXPECT_FALSE(orvan::APX_read_cfg(path_.string() + ".none", m));
    EXPECT_EQ(m.conditions.maxWeight, 5.0);
    fs::create_directories(path_);  // opens, but reads fail
    EXPECT_FALSE(orvan::APX_read_cfg(path_, m));
    EXPECT_EQ(m.conditions.maxWeight, 5.0);
}

TEST(OpeningDefaults, FollowTheModelId) {
    struct Case {
        std::int16_t model_id;
        double cruise_weight;
        double weight;
        std::int8_t set0[2][2];  // configIndex[0][kind][variant]
        std::int8_t set1[2][2];
    };
    // The ids sit at the edges of the groups: 100 and 104 get the light defaults, 105 and 112 the
    // heavy ones. 106 lies between those two and still gets the general ones, like 150.
    for (const Case& c : {Case{100, 3000.0, 0.0, {{0, 0}, {0, 0}}, {{2, 0}, {2, 0}}},
                          Case{104, 3000.0, 0.0, {{0, 0}, {0, 0}}, {{2, 0}, {2, 0}}},
                          Case{105, 42000.0, 0.0, {{2, 0}, {1, 1}}, {{2, 0}, {0, 0}}},
                          Case{112, 42000.0, 0.0, {{2, 0}, {1, 1}}, {{2, 0}, {0, 0}}},
                          Case{106, 20000.0, 20000.0, {{7, 7}, {7, 7}}, {{7, 7}, {7, 7}}},
                          Case{150, 20000.0, 20000.0, {{7, 7}, {7, 7}}, {{7, 7}, {7, 7}}}}) {
        orvan::ConditionBlock block;
        for (auto& set : block.configIndex) {
            for (auto& kind : set) {
                // 7 is no default, so it shows which selections were written: the special ids
                // replace all eight, 106 and 150 none.
                for (auto& variant : kind) variant = 7;
            }
        }
        // Not zero, to show that the default replaces a cruise weight that is already there.
        block.cruisePoint.weight = 1.0;
        block.rotorSpeed = 95.0;
        orvan::APX_apply_opening_defaults(block, c.model_id);
        EXPECT_EQ(block.cruisePoint.weight, c.cruise_weight) << c.model_id;
        EXPECT_EQ(block.weight, c.weight) << c.model_id;
        for (int kind = 0; kind < 2; ++kind) {
            for (int variant = 0; variant < 2; ++variant) {
                EXPECT_EQ(block.configIndex[0][kind][variant], c.set0[kind][variant]) << c.model_id;
                EXPECT_EQ(block.configIndex[1][kind][variant], c.set1[kind][variant]) << c.model_id;
            }
        }
        EXPECT_EQ(block.rotorSpeed, 95.0);  // given by the file
        // No file supplied the factors and conditions of this block, so they must come out as 1.
        EXPECT_EQ(block.fuelFlowFactor, 1.0);
        EXPECT_EQ(block.powerAvailableFactor, 1.0);
        EXPECT_EQ(block.powerRequiredFactor, 1.0);
        EXPECT_EQ(block.firstCondition, 1.0);
        EXPECT_EQ(block.lastCondition, 1.0);
    }
}

// The weight decides only about the id's own defaults. Id 101 lies between 100 and 104, which both
// set a cruise weight of 3000, yet the 7 stays; the rotor speed is still filled in.
TEST(OpeningDefaults, ApplyOnlyWhileTheWeightIsZero) {
    orvan::ConditionBlock block;
    block.weight = 20000.0;
    block.cruisePoint.weight = 7.0;
    orvan::APX_apply_opening_defaults(block, 101);
    EXPECT_EQ(block.cruisePoint.weight, 7.0);
    EXPECT_EQ(block.rotorSpeed, 100.0);
}

TEST(ListArrays, JoinedNamesAndArraysFollowTheLists) {
    ParametricModel m;
    // Empty lists join to an empty string, without a comma.
    EXPECT_EQ(orvan::APX_join_list1_names(m.data), "");
    // The third name has 13 characters and must appear in full in the joined names.
    m.data.list1 = {{"GEAR", 0.0}, {"FLAPS", 0.0}, {"ABCDEFGHIJKLM", 0.0}};
    m.data.list2 = {{"ONE", 0.0}};
    orvan::APX_setup_list_arrays(m);
    EXPECT_EQ(m.data.list1Names, "GEAR,FLAPS,ABCDEFGHIJKLM");
    EXPECT_EQ(m.data.list2Names, "ONE");
    EXPECT_EQ(m.entryResults7023.list1Results[4].size(), 3u);
    EXPECT_EQ(m.entryResults7024.list2Results[0].size(), 1u);
    EXPECT_EQ(m.entryFlags7023.list1Flags[2].size(), 3u);
    m.entryResults7024.list1Results[0][1] = 5.0;
    m.data.list1.resize(1);
    orvan::APX_setup_list_arrays(m);  // an earlier set-up is replaced, zero again
    EXPECT_EQ(m.entryResults7024.list1Results[0], (std::vector<double>{0.0}));
    orvan::APX_free_list_arrays(m);
    // Freeing empties the flag arrays as well as the results.
    EXPECT_TRUE(m.entryFlags7024.list2Flags[0].empty());
}

}  // namespace
